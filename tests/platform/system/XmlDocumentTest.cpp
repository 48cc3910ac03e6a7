/*
 * Checks that XmlDocument parses text, selects nodes by a slash-separated path and says where
 * parsing failed. A test loads a document, selects nodes from it and reads their attributes and
 * child text, where anything absent comes back as nullopt. Loading again replaces what was there,
 * and a failed load leaves nothing to select.
 */
#include "platform/system/XmlDocument.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

namespace {
// Mixes the awkward cases: count elements on both sides of the games, padded text, a bare
// ampersand inside CDATA, and markup and an entity inside a link.
const char* kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<games>
  <count id="2"/>
  <game id="1">
    <thumbURL> https://cdn.example/one.png </thumbURL>
    <Link>https://store.example/one</Link>
  </game>
  <game id="2" extra="x">
    <thumbURL><![CDATA[https://cdn.example/two.png?a=1&b=2]]></thumbURL>
    <Link>https://store.example/<b>two</b>?x=&amp;</Link>
  </game>
  <count id="3"/>
</games>)";

TEST(XmlDocumentTest, ReadsAFeed) {
  XmlDocument document;
  ASSERT_TRUE(document.Load(kFeed)) << document.error();
  EXPECT_EQ(document.error(), "");

  const auto counts = document.SelectNodes("games/count");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[1].attribute("id"), "3");

  const auto games = document.SelectNodes("games/game");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].name(), "game");
  EXPECT_EQ(games[0].attribute("id"), "1");
  // The padding is kept; trimming is up to the caller.
  EXPECT_EQ(games[0].childText("thumbURL"), " https://cdn.example/one.png ");
  EXPECT_EQ(games[0].childText("Link"), "https://store.example/one");
  EXPECT_EQ(games[1].childText("thumbURL"), "https://cdn.example/two.png?a=1&b=2");
  // Text inside nested elements is joined in order: the address, "two" from the b element, then
  // "?x=&" with the entity decoded.
  EXPECT_EQ(games[1].childText("Link"), "https://store.example/two?x=&");
  EXPECT_EQ(games[0].attribute("extra"), std::nullopt);
  EXPECT_EQ(games[0].childText("link"), std::nullopt);  // names match case and all
  EXPECT_EQ(games[0].childText("missing"), std::nullopt);
}

TEST(XmlDocumentTest, PathsSelectDirectChildrenOnly) {
  XmlDocument document;
  ASSERT_TRUE(document.Load(R"(<games>
      <game id="1"/><group><game id="nested"/></group><game id="2">text</game></games>)"));
  std::vector<std::string> ids;
  for (const XmlNode& game : document.SelectNodes("games/game"))
    ids.push_back(*game.attribute("id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(document.SelectNodes("games/game")[1].text(), "text");

  ASSERT_TRUE(document.Load("<feed><games><game/></games></feed>"));
  // The first name in a path is the document element, here feed, so games is not searched for
  // deeper down.
  EXPECT_TRUE(document.SelectNodes("games/game").empty());
}

TEST(XmlDocumentTest, MalformedTextSaysWhatAndWhere) {
  struct Case {
    std::string text;
    std::string where;
    std::string what;
  };
  for (const Case& c : {
           Case{"<games>\n  <game></games>", "line 2, column 11 (offset 18)", "mismatch"},
           Case{"<games><game id=1/></games>", "line 1, column 17 (offset 16)", "attribute"},
           Case{"", "offset 0", "No document element"},
           Case{"<games>", "line 1, column 7 (offset 6)", "mismatch"},
       }) {
    SCOPED_TRACE(c.text);
    XmlDocument document;
    // A good load comes first, to show that the failed one clears its nodes.
    ASSERT_TRUE(document.Load("<games><game/></games>"));
    EXPECT_FALSE(document.Load(c.text));
    EXPECT_NE(document.error().find(c.where), std::string::npos) << document.error();
    EXPECT_NE(document.error().find(c.what), std::string::npos) << document.error();
    EXPECT_TRUE(document.SelectNodes("games/game").empty());
  }
}

TEST(XmlDocumentTest, AnInvalidPathSelectsNothingAndLogs) {
  Debug::Clear();
  XmlDocument document;
  ASSERT_TRUE(document.Load("<games><game/></games>"));
  EXPECT_TRUE(document.SelectNodes("games/[").empty());
  EXPECT_TRUE(Debug::Contains("invalid XML path \"games/[\""));
}
}  // namespace
