/*
 * Sets out how the ZTF readers take a line apart. They share a TZTFCursor: a reader starts at pos,
 * takes one field and steps over at most one space after it, so calls in a row read neighbouring
 * fields. The last test feeds the output of MakeZTFQuotedString to the readers, which ties the two
 * sides of the format together.
 */
#include "foundation/ztf/ztf_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ztf/ztf_lines.h"

namespace zt {
namespace {

using namespace std::string_literals;

struct IntegerCase {
  std::string line;
  bool ok;
  platform::Integer value;  // when ok
  // Where the cursor ends: after the number and one space on success, at the character that
  // stopped the reading on failure.
  std::size_t pos;
};

TEST(ZTFReading, ReadInteger) {
  const IntegerCase cases[] = {
      {"-12 x", true, -12, 4},
      {"12x", false, 0, 2},
      {"x12", false, 0, 0},
      {"", false, 0, 0},
      {"7", true, 7, 1},
      {"0 ", true, 0, 2},
      {"- 5", true, 0, 2},  // "-" then a space reads as 0
      {"-", true, 0, 1},
      {"1  2", true, 1, 2},  // only one space is consumed
      {"2147483647 ", true, 2147483647, 11},
      {"-2147483648", true, -2147483647 - 1, 11},
      {"2147483648", false, 0, 9},  // overflow stops at the digit that does not fit
      {"-2147483649", false, 0, 10},
      {"99999999999999999999", false, 0, 9},
      {"3\0 4"s, false, 0, 1},
  };
  for (const auto& c : cases) {
    TZTFCursor p(c.line);
    // 99 marks the variable as untouched: a failed read, even one that stops after valid digits,
    // must not store a partial number.
    platform::Integer value = 99;
    EXPECT_EQ(ZTFReadInteger(p, value), c.ok) << c.line;
    EXPECT_EQ(p.pos, c.pos) << c.line;
    EXPECT_EQ(value, c.ok ? c.value : 99) << c.line;
  }
}

TEST(ZTFReading, ReadTokenSkipsOneSpace) {
  // The first read takes seven letters and a space, to 8. The second finds a space at once, fails,
  // but still steps to 9, so the third can read "x" and end at 10.
  TZTFCursor p("TBitmap  x");
  std::string s;
  EXPECT_TRUE(ZTFReadToken(p, s));
  EXPECT_EQ(s, "TBitmap");
  EXPECT_FALSE(ZTFReadToken(p, s));  // the second space starts an empty token
  EXPECT_EQ(s, "");
  EXPECT_TRUE(ZTFReadToken(p, s));
  EXPECT_EQ(s, "x");
  EXPECT_TRUE(p.AtEnd());
  EXPECT_FALSE(ZTFReadToken(p, s));
  EXPECT_EQ(p.pos, 10u);
}

TEST(ZTFReading, ReadQuotedString) {
  const struct {
    std::string line;
    std::string expected;
    std::size_t pos;
  } cases[] = {
      {"\"ab\" 5", "ab", 5},
      {"\"a\"\"b\"", "a\"b", 6},
      {"\"\"", "", 2},
      {"\"\"\"\"", "\"", 4},
      {"\"open", "open", 5},  // no closing quote: to the end of the line
      {"\"a\0b\" "s, "a\0b"s, 6},
      {"\"x\"\"", "x\"", 4},
      {"plain", "", 0},
      {" x", "", 1},  // not quoted: the space at the cursor is still skipped
  };
  for (const auto& c : cases) {
    TZTFCursor p(c.line);
    // The old content must go even when no quote opens the field: "plain" gives an empty string
    // and leaves the cursor at 0.
    std::string s = "junk";
    ZTFReadQuotedString(p, s);
    EXPECT_EQ(s, c.expected) << c.line;
    EXPECT_EQ(p.pos, c.pos) << c.line;
  }
}

// A bare 0 stands for the empty string, while a quoted "0" is that text. An empty line or a
// leading space holds no field, so the read fails.
TEST(ZTFReading, ReadString) {
  const struct {
    std::string line;
    bool allowQuoted;
    bool ok;
    std::u16string expected;
  } cases[] = {
      {"\"0\"", true, true, u"0"},
      {"0", true, true, u""},
      {"", true, false, u""},
      {" x", true, false, u""},
      {"\"\"", true, true, u""},
      {"name\x01\x02 rest", true, true, u"name\r\n"},
      {"\"a b\"", false, true, u"\"a"},  // quotes taken as bytes of a token
      {"\"caf\xc3\xa9\"", true, true, u"caf\u00e9"},
  };
  for (const auto& c : cases) {
    TZTFCursor p(c.line);
    std::u16string s = u"junk";
    EXPECT_EQ(ZTFReadString(p, c.allowQuoted, true, s), c.ok) << c.line;
    // After a failure the content of s is left open; callers must go by the return value.
    if (c.ok) {
      EXPECT_EQ(s, c.expected) << c.line;
    }
  }
}

TEST(ZTFReading, QuotedStringsRoundTripThroughALine) {
  const std::u16string values[] = {u"", u"0", u"plain", u"\"", u"\"\"x\"", u"two words", u"a\r\nb\rc\n",
                                   u"\u00e9\u4e2d\U0001F600", u"-12", u"end\" ",
                                   std::u16string(u"nul\0inside", 10)};
  std::string line;
  for (const auto& v : values) line += MakeZTFQuotedString(v) + " ";
  line += "42";
  // A raw CR or LF in a value would split the record in two.
  ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);

  TZTFCursor p(line);
  for (const auto& v : values) {
    std::u16string s;
    ASSERT_TRUE(ZTFReadString(p, true, true, s));
    EXPECT_EQ(s, v);
  }
  // The 42 is reached only if the strings before it used up exactly their own fields and
  // separating spaces.
  platform::Integer tail = 0;
  EXPECT_TRUE(ZTFReadInteger(p, tail));
  EXPECT_EQ(tail, 42);
  EXPECT_TRUE(p.AtEnd());
}

}  // namespace
}  // namespace zt
