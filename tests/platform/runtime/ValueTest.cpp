/*
 * Pins down what the JSON reader accepts, how it words its errors, and which numbers convert to
 * C++ types. The parse tests feed text to Value::Parse and check the value, its text written back,
 * or the message of the std::runtime_error thrown. The conversion test builds values directly and
 * expects ValueAs to throw FieldError for whatever the target type cannot hold, instead of
 * rounding or wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Reflection.h"
#include "platform/runtime/Value.h"

namespace {
// Builds balanced arrays, so depth is the one thing that can be wrong with them: Nested(2) is
// "[[]]".
std::string Nested(size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}
}  // namespace

TEST(ValueParse, NestingStopsAtItsLimitWithAClearError) {
  // The limit is inclusive: 128 levels parse and 129 do not.
  EXPECT_NO_THROW(Value::Parse(Nested(Value::kMaxDepth)));
  // The two large depths would threaten the stack of a recursive reader that failed to stop at its
  // limit.
  for (size_t depth : {Value::kMaxDepth + 1, size_t(20000), size_t(100000)}) {
    try {
      Value::Parse(Nested(depth));
      ADD_FAILURE() << depth << " levels parsed";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "arrays and objects nest deeper than 128 levels");
    }
  }
  // This text is also malformed from its second brace, so just the exception type is checked, not
  // the message.
  EXPECT_THROW(Value::Parse(std::string(100000, '{')), std::runtime_error);
}

TEST(ValueParse, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
  for (int keys : {3, 100000}) {
    // With keys = 3 the text is k0: -1, k1: 1, k2: 2, k0: 0. It must give three members, k0 still
    // first but now 0, and k2 last with 2.
    std::string json = "{ \"k0\": -1";
    for (int i = 1; i < keys; ++i) json += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
    json += ", \"k0\": 0 }";
    Value v = Value::Parse(json);
    ASSERT_EQ(v.members().size(), size_t(keys));
    EXPECT_EQ(v.members().front().first, "k0");
    EXPECT_EQ(v.Find("k0")->asNumber(), 0);
    EXPECT_EQ(v.members().back().second.asNumber(), keys - 1);
  }
}

TEST(ValueParse, SyntaxErrorsAndOverflowingNumbersSayWhat) {
  // Columns count from 1. "[1, 2" has five characters, so its missing bracket is reported at
  // column 6, just past the end; in the last text column 7 is the 1 that stands where a colon
  // should.
  for (auto [bad, says] :
       {std::pair{"{ \"a\": 1e400 }", "number overflow parsing '1e400'"},
        std::pair{"[1, 2", "line 1, column 6"}, std::pair{"{ \"a\" 1 }", "line 1, column 7"}}) {
    try {
      Value::Parse(bad);
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
}

// What the reader accepts is JSON with comments, as the scene files have always been read.
TEST(ValueParse, ReadsJsonWithCommentsAndNothingElse) {
  // Each text is compared after being written back, so equal meaning is enough: an escaped slash
  // returns plain, a surrogate pair becomes one four-byte character, and 2^64 is written as a
  // double. A number too small for a double, 1e-400, reads as 0, while one too large is an error.
  for (auto [text, reads] : {
           std::pair{"\xEF\xBB\xBF{ \"a\": 1 }", R"({"a":1})"},
           std::pair{"// heading\n[1, /* two */ 2] // end", "[1,2]"},
           std::pair{R"("\"\\\/\b\f\n\r\t")", R"("\"\\/\b\f\n\r\t")"},
           std::pair{R"("\u00e9\u20AC\ud83d\ude00")", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
           std::pair{"\"caf\xC3\xA9\"", "\"caf\xC3\xA9\""},
           std::pair{"[-0, 0.5e1, 1E-2, 18446744073709551616, 1e-400]",
                     "[0,5,0.01,1.8446744073709552e+19,0]"},
           std::pair{" { \"a\" : [ ] , \"b\" : { } } ", R"({"a":[],"b":{}})"},
           std::pair{"[true, false, null]", "[true,false,null]"},
       }) {
    try {
      EXPECT_EQ(Value::Parse(text).ToJson(), reads) << text;
    } catch (const std::runtime_error& e) {
      ADD_FAILURE() << text << ": " << e.what();
    }
  }
  // Besides broken syntax, the list holds strings that fail on their characters: a raw tab, lone
  // surrogates, and bytes that are not valid UTF-8, such as cut-off or overlong sequences.
  for (const char* bad : {"",
                          "[1,]",
                          "{\"a\":1,}",
                          "01",
                          "1.",
                          ".5",
                          "+1",
                          "-",
                          "1e",
                          "[1] 2",
                          "tru",
                          "nul",
                          "/ 1",
                          "/* open",
                          "'a'",
                          "\"tab\there\"",
                          "\"\\x\"",
                          "\"\\u12G4\"",
                          "\"\\ud83d\"",
                          "\"\\ude00\"",
                          "\"\xC3\"",
                          "\"\xC0\xAF\"",
                          "\"\xED\xA0\x80\"",
                          "\"\xF5\x80\x80\x80\"",
                          "{\"a\" 1}",
                          "{1: 2}",
                          "[1 2]",
                          "\"open"}) {
    try {
      Value::Parse(bad);
      ADD_FAILURE() << "read: " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("parse error at line ")) << e.what();
    }
  }
}

TEST(ValueParse, MinusZeroWrittenWholeIsZero) {
  // Zero and minus zero compare equal, so the sign bit is what tells them apart. Without a
  // fraction the sign is dropped; with one it is kept.
  EXPECT_FALSE(std::signbit(Value::Parse("-0").asNumber()));
  EXPECT_TRUE(std::signbit(Value::Parse("-0.0").asNumber()));
}

TEST(ValueParse, ErrorsSayTheLineAndColumn) {
  try {
    // The count restarts on each line: eight spaces, then 2 in column 9, a space, and 3 in column
    // 11.
    Value::Parse("{\n  \"a\": [1,\n        2 3] }");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "parse error at line 3, column 11: unexpected '3'; expected ',' or ']'");
  }
}

enum class Gear { Low, High };

TEST(ValueAs, NumbersConvertOnlyWhenTheyFit) {
  // Both ends of the range belong to it; 2147483648, one past the upper end, is refused below.
  EXPECT_EQ(ValueAs<int>(Value(-2147483648.0)), std::numeric_limits<int>::min());
  EXPECT_EQ(ValueAs<int>(Value(2147483647.0)), std::numeric_limits<int>::max());
  EXPECT_EQ(ValueAs<long long>(Value(-9223372036854775808.0)),
            std::numeric_limits<long long>::min());
  EXPECT_EQ(ValueAs<Gear>(Value(1)), Gear::High);
  EXPECT_FLOAT_EQ(ValueAs<float>(Value(-3.4e38)), -3.4e38f);
  EXPECT_THROW(ValueAs<int>(Value(2147483648.0)), FieldError);
  EXPECT_THROW(ValueAs<int>(Value(3e9)), FieldError);
  EXPECT_THROW(ValueAs<int>(Value(1e18)), FieldError);
  // A fraction is refused, not cut to 2.
  EXPECT_THROW(ValueAs<int>(Value(2.7)), FieldError);
  EXPECT_THROW(ValueAs<unsigned>(Value(-1)), FieldError);
  // This is 2^63, one more than the largest long long. That maximum itself rounds to 2^63 as a
  // double, so a check of "not greater than the maximum" made in doubles would let this value
  // through.
  EXPECT_THROW(ValueAs<long long>(Value(9223372036854775808.0)), FieldError);
  EXPECT_THROW(ValueAs<Gear>(Value(1e19)), FieldError);
  // Finite as a double but far beyond the float range, so a plain cast could not hold it.
  EXPECT_THROW(ValueAs<float>(Value(1e308)), FieldError);
  EXPECT_THROW(ValueAs<Color>(Value::Parse("[1e19, 0, 0]")), FieldError);
  EXPECT_THROW(ValueAs<Color>(Value::Parse("[0.5, -0.1, 0]")), FieldError);
  EXPECT_THROW(ValueAs<Vector3>(Value::Parse("[0, 1e308, 0]")), FieldError);
}
