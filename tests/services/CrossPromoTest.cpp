/*
 * Runs the cross-promotion panel against canned feeds and icons and checks which game it shows,
 * what a press opens and what it logs. Each test registers its feed first, then loads the promo
 * scene and lets frames pass, because the answer has to be in place before the panel asks for it.
 * Shown() folds the panel's alpha and link into one string, so a hidden panel and a wrong page
 * fail the same comparison. The rotation lives in the static CrossPromo::pickGame, which outlasts
 * a scene load, so loading the scene again moves on to the next game.
 */
#include "services/CrossPromo.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"
#include "support/ServicesScene.h"

namespace {
const std::string kFeed = "https://feeds.example.com/web.xml";

// The link goes into the XML as it is, so it must hold no markup characters such as & or <.
std::string Game(int id, const std::string& link) {
  return "<game id=\"" + std::to_string(id) + "\"><thumbURL>https://img.example.com/" +
         std::to_string(id) + ".png</thumbURL><Link>" + link + "</Link></game>";
}
std::string Page(int id) {
  return "https://store.example.com/game" + std::to_string(id);
}
// A feed of `count` games (no count element when count is 0) with the usual pages.
std::string Feed(int count, int games) {
  std::string xml = "<games>";
  // The announced count and the listed games are independent: Feed(2, 5) announces two games but
  // lists five, and Feed(0, 5) lists five and announces nothing.
  if (count) xml += "<count id=\"" + std::to_string(count) + "\"/>";
  for (int i = 1; i <= games; ++i) xml += Game(i, Page(i));
  return xml + "</games>";
}

class CrossPromoTest : public ServicesScene {
protected:
  void SetUp() override {
    ServicesScene::SetUp();
    // Icons 1 to 5 share the bytes of one image, so a feed of up to five games needs no icon of
    // its own. A test that wants a bad icon replaces its address after this.
    std::ifstream in(TestsDir() / "services/fixtures/icon.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    for (int i = 1; i <= 5; ++i)
      Serve("https://img.example.com/" + std::to_string(i) + ".png", bytes.str());
  }
  // A screen that carries the panel, once its downloads are through.
  void OpenScreen() {
    LoadFixture("services/fixtures/promo.json");
    Frames(4);
  }
  std::string Shown() {
    return Shown_() ? Get<std::string>("/Promo", "CrossPromo.link") : "hidden";
  }
  // Only an alpha of exactly 1 counts as shown; a half-faded panel is reported as hidden.
  bool Shown_() { return Get<float>("/Promo", "CanvasGroup.alpha") == 1.0f; }
};

// Five loads over three games give 1, 2, 3 and then wrap to 1, 2, which is why the last icon is
// 2.png.
TEST_F(CrossPromoTest, RotatesOverScreens) {
  Serve(kFeed, Feed(3, 3));
  std::vector<std::string> shown;
  for (int screen = 0; screen < 5; ++screen) {
    OpenScreen();
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{Page(1), Page(2), Page(3), Page(1), Page(2)}));
  EXPECT_EQ(Get<std::string>("/Promo", "CrossPromo.thumbURL"), "https://img.example.com/2.png");
  EXPECT_TRUE(Debug::Contains("starting thumb setting : https://img.example.com/2.png"));
}

// Five games are listed, so only a fallback count of three explains page 1, not page 4, on the
// fourth screen.
TEST_F(CrossPromoTest, WithoutACountRotatesOverThree) {
  Serve(kFeed, Feed(0, 5));
  std::vector<std::string> shown;
  for (int screen = 0; screen < 4; ++screen) {
    OpenScreen();
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{Page(1), Page(2), Page(3), Page(1)}));
}

TEST_F(CrossPromoTest, ASmallerCountStartsOver) {
  // Position 4 lies beyond the count of 2. The feed does list five games, so it is the count that
  // sends the panel back to game 1.
  CrossPromo::pickGame = 4;
  Serve(kFeed, Feed(2, 5));
  OpenScreen();
  EXPECT_EQ(Shown(), Page(1));
  EXPECT_EQ(Get<int>("/Promo", "CrossPromo.countAds"), 2);
}

TEST_F(CrossPromoTest, SkipsThisGame) {
  Serve(kFeed, "<games><count id='2'/>" +
                   Game(1, "https://store.example.com/?id=com.citydrive.game") + Game(2, Page(2)) +
                   "</games>");
  OpenScreen();
  // Game 1 links to this game, so the panel fetches the feed again for game 2; the extra frames
  // leave room for that second round.
  Frames(3);
  EXPECT_TRUE(Debug::Contains("ICON name matched"));
  EXPECT_EQ(Shown(), Page(2));
  EXPECT_EQ(Requests(kFeed), 2);
}

TEST_F(CrossPromoTest, StopsWhenEveryGameIsThisGame) {
  const std::string self = "https://store.example.com/?id=com.citydrive.game";
  Serve(kFeed, "<games><count id='2'/>" + Game(1, self) + Game(2, self) + "</games>");
  OpenScreen();
  // Long enough for an endless refetch to show up as more than 1 + 2 = 3 requests.
  Advance(2);
  EXPECT_EQ(Requests(kFeed), 3) << "the first fetch and one more per game";
  EXPECT_TRUE(Debug::Contains("every promoted game is this game"));
  EXPECT_EQ(Shown(), "hidden");
}

TEST_F(CrossPromoTest, PressOpensThePageAndMovesOn) {
  Serve(kFeed, Feed(3, 3));
  OpenScreen();
  Press("/Promo");
  EXPECT_FALSE(Shown_()) << "hidden while the next one loads";
  Frames(4);
  EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{Page(1)});
  EXPECT_EQ(Shown(), Page(2));
}

TEST_F(CrossPromoTest, APressOnTheHiddenPanelOpensNothing) {
  Serve(kFeed, Feed(3, 3));
  LoadFixture("services/fixtures/promo.json");
  Press("/Promo");  // before its first feed
  Frames(4);
  // The first of these two presses opens page 1 and hides the panel at once, so the second lands
  // on a hidden panel. Three presses in all open one page.
  Press("/Promo");
  Press("/Promo");
  Frames(4);
  EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{Page(1)});
  EXPECT_EQ(Shown(), Page(2));
}

TEST_F(CrossPromoTest, RefusesPagesThatAreNotWebAddresses) {
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd"}) {
    Serve(kFeed, "<games><count id='1'/>" + Game(1, link) + "</games>");
    OpenScreen();
    // The link is accepted and shown like any other; the refusal comes with the press. A count of
    // 1 makes both rounds land on game 1.
    ASSERT_EQ(Shown(), link);
    // Drops the previous round's log, so the refusal found below belongs to this press.
    Debug::Clear();
    Press("/Promo");
    EXPECT_TRUE(Debug::Contains(std::string("refused to open \"") + link)) << link;
  }
  EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(CrossPromoTest, FeedAddressFollowsThePlatform) {
  Application::SetPlatformOverride(RuntimePlatform::Android);
  Serve("https://feeds.example.com/android.xml", Feed(3, 3));
  OpenScreen();
  EXPECT_EQ(Shown(), Page(1));
  EXPECT_EQ(Requests(kFeed), 0);
}

struct BadFeed {
  const char* feed;
  const char* logged;
};

// WithParamInterface adds the parameter to a fixture that is already a testing::Test;
// TestWithParam would bring in a second Test base.
class BadFeedTest : public CrossPromoTest, public testing::WithParamInterface<BadFeed> {};

TEST_P(BadFeedTest, ShowsNothingAndSaysWhy) {
  Serve(kFeed, GetParam().feed);
  OpenScreen();
  EXPECT_EQ(Shown(), "hidden");
  EXPECT_TRUE(Debug::Contains(GetParam().logged)) << GetParam().feed;
}

// The id cases cover a missing attribute, a number out of range (70000 is above 65535) and text
// that is no number. The last feed has an icon but no link.
INSTANTIATE_TEST_SUITE_P(
    Feeds, BadFeedTest,
    testing::Values(
        BadFeed{"<games><game id='1'>",
                "cross-promotion feed https://feeds.example.com/web.xml: not well-formed XML"},
        BadFeed{"<games><count/><game id='1'><thumbURL>x</thumbURL><Link>y</Link></game></games>",
                "a \"count\" element has no 16-bit \"id\""},
        BadFeed{"<games><count id='70000'/></games>", "a \"count\" element has no 16-bit \"id\""},
        BadFeed{"<games><game><thumbURL>x</thumbURL><Link>y</Link></game></games>",
                "a \"game\" element has no 16-bit \"id\""},
        BadFeed{"<games><game id='one'/></games>", "a \"game\" element has no 16-bit \"id\""},
        BadFeed{
            "<games><game id='1'><thumbURL>https://img.example.com/1.png</thumbURL></game></games>",
            "game 1 lacks its \"thumbURL\" or \"Link\""}));

TEST_F(CrossPromoTest, FeedDownloadErrorKeepsThePanelHidden) {
  FailDownload(kFeed, "HTTP 500");
  OpenScreen();
  EXPECT_EQ(Shown(), "hidden");
  EXPECT_TRUE(Debug::Contains("ICON ERROR: HTTP 500"));
}

TEST_F(CrossPromoTest, FailedThumbnailKeepsThePanelHidden) {
  Serve(kFeed, Feed(3, 3));
  FailDownload("https://img.example.com/1.png", "HTTP 404");
  OpenScreen();
  EXPECT_EQ(Shown(), "hidden");
  Serve("https://img.example.com/1.png", "not an image");
  LoadFixture("services/fixtures/promo.json");
  // Puts the rotation back on game 1, whose address now answers with bytes that are no image. Game
  // 2 would have a valid icon and show.
  CrossPromo::pickGame = 0;
  Frames(4);
  EXPECT_EQ(Shown(), "hidden");
  EXPECT_TRUE(
      Debug::Contains("cross-promotion icon https://img.example.com/1.png: cannot decode image"));
}
// A hostile feed: thousands of copies of one entry.
TEST_F(CrossPromoTest, ManyMatchingEntriesDownloadOneIcon) {
  std::string feed = "<games><count id='1'/>";
  for (int i = 0; i < 3000; ++i) feed += Game(1, Page(1));
  Serve(kFeed, feed + "</games>");
  OpenScreen();
  EXPECT_EQ(Shown(), Page(1));
  EXPECT_EQ(Requests("https://img.example.com/1.png"), 1);
}

// Only the header of a PNG: its size is read before any pixel is decoded.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the leading zero bytes; built from the bare literal, the string
  // would end at the first of them and be empty.
  png += std::string("\0\0\0\x0dIHDR", 8);
  // Each side is written high byte first: 4096 is 0x1000, so its bytes are 00 00 10 00.
  for (uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((side >> shift) & 0xff);
  png += std::string("\x08\x06\0\0\0", 5);
  return png + std::string(4, '\0');
}

TEST_F(CrossPromoTest, AnIconTooLargeIsNotDecoded) {
  Serve(kFeed, Feed(3, 3));
  Serve("https://img.example.com/1.png", PngHeader(4096, 4096));
  OpenScreen();
  EXPECT_EQ(Shown(), "hidden");
  EXPECT_TRUE(
      Debug::Contains("cross-promotion icon https://img.example.com/1.png: cannot decode "
                      "image: 4096 x 4096 is larger than 1024 x 1024"));
}
}  // namespace
