/*
 * Checks how text is put into ZTF lines and decoded again. A record ends at its line break, so CR
 * and LF inside a field travel as bytes 1 and 2, and ZTFToString restores them as it decodes UTF-8
 * or the ANSI code page.
 */
#include "foundation/ztf/ztf_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

using namespace std::string_literals;

TEST(ZTFLines, WriteAndWriteLine) {
  platform::TStringStream s;
  ZTFWrite(s, "-8 1");
  ZTFWriteLine(s, " 3 1");
  ZTFWriteLine(s, "");
  EXPECT_EQ(s.DataString(), "-8 1 3 1\r\n\r\n");
}

struct LineXCase {
  // With unicode set, these bytes are UTF-16 units, low byte first: "A\0" is the one unit U+0041.
  std::string text;
  bool unicode;
  // Counts only together with unicode: "a\0b" with this flag alone still comes out as text.
  bool hexUnicode;
  std::string expected;
};

TEST(ZTFLines, WriteLineXForms) {
  const LineXCase cases[] = {
      {"abc", false, false, "abc\r\n"},
      {"a\0b"s, false, true, "a?b\r\n"},      // NUL becomes "?"
      {"A\0"s, true, true, "4100\r\n"},       // hex in storage order
      {"A\0"s, true, false, "A\0\x29\x20"s},  // raw UTF-16, ended by U+2029, no CR LF
      {"\0\0B\0"s, true, false, "?\0B\0\x29\x20"s},
      {"\0\x01"s, true, true, "0001\r\n"},  // only a whole zero code unit is replaced
      {"", true, true, "\r\n"},
      {"", true, false, "\x29\x20"},
  };
  for (const auto& c : cases) {
    platform::TStringStream s;
    ZTFWriteLineX(s, c.text, c.unicode, c.hexUnicode);
    EXPECT_EQ(s.DataString(), c.expected) << "unicode " << c.unicode << " hex " << c.hexUnicode;
  }
}

// An empty string becomes a bare 0, so the text "0" needs its quotes to stay distinct. A quote
// inside the text is doubled.
TEST(ZTFLines, QuotedStringFields) {
  const struct {
    std::u16string s;
    std::string expected;
  } cases[] = {
      {u"", "0"},
      {u"0", "\"0\""},
      {u"say \"hi\"", "\"say \"\"hi\"\"\""},
      {u"a\r\nb", "\"a\x01\x02" "b\""},
      {u"\u00e9\u20ac", "\"\xc3\xa9\xe2\x82\xac\""},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeZTFQuotedString(c.s), c.expected);
}

TEST(ZTFLines, StringToZTFHasNoQuotesAndNoLineBreaks) {
  EXPECT_EQ(StringToZTF(u"x\"\r\n\u00e9"), "x\"\x01\x02\xc3\xa9");
  // The literals are split because a hex escape takes in the hex digits after it: "\x01b" would be
  // the single character 0x1B.
  EXPECT_EQ(EncodeZTFLineBreaks("a\rb\nc\r\n"), "a\x01" "b\x02" "c\x01\x02");
  EXPECT_EQ(DecodeZTFLineBreaks("a\x01" "b\x02" "c\x03"), "a\rb\nc\x03");
}

TEST(ZTFLines, ToStringDecodesUtf8OrTheAnsiCodePage) {
  EXPECT_EQ(ZTFToString("a\x01\x02\xc3\xa9", true), u"a\r\n\u00e9");
  EXPECT_EQ(ZTFToString("", true), u"");
  // Invalid UTF-8 gives the empty string.
  for (const std::string& bad : {"\xc3"s, "a\x80"s, "\xc0\xaf"s, "\xed\xa0\x80"s, "\xf4\x90\x80\x80"s}) {
    // In order: a cut-off sequence, a stray continuation byte, an overlong form, a surrogate and a
    // value above U+10FFFF.
    EXPECT_EQ(ZTFToString(bad, true), u"") << bad;
  }

  // The code page outlives this test, so it is put back at the end; the next check needs it to be
  // 1252 on entry.
  const platform::Cardinal previous = platform::GetACP();
  EXPECT_EQ(ZTFToString("\xe9\x01", false), u"\u00e9\r");  // 1252
  platform::SetSystemAnsiCodePage(1251);
  EXPECT_EQ(ZTFToString("\xe9", false), u"\u0439");
  platform::SetSystemAnsiCodePage(previous);
}

}  // namespace
}  // namespace zt
