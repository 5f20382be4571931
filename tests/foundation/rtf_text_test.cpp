#include "foundation/text/rtf_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/streams.h"

namespace zt {
namespace {

using namespace std::string_literals;

TEST(RTFStringA, Escaping) {
  struct {
    std::string in;
    bool isRTFCode, useKeywords, hexSpecial;
    std::string out;
  } cases[] = {
      {R"(\{})", false, false, false, R"(\\\{\})"},
      {R"(\{})", false, false, true, R"(\'5c\'7b\'7d)"},
      {R"({\b x})", true, false, false, R"({\b x})"},  // RTF code passes as it is
      {R"({\b x})", true, false, true, R"({\b x})"},
      {"a\x01\tb\x7f", false, false, false, R"(a\'01\'09b)"
                                            "\x7f"},
      {"\x95\xA0\xE9", false, true, false, R"(\bullet \~\'e9)"},
      {"\x95\xA0\xE9", false, false, false, R"(\'95\'a0\'e9)"},
      {"\x95\xA0", true, true, false, R"(\bullet \~)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeRTFStringA(c.in, c.isRTFCode, c.useKeywords, c.hexSpecial), c.out) << c.in;
  }
}

std::string WriteToString(const std::u16string& s, platform::Cardinal codePage, bool hexSpecial,
                          bool doubleBackslashes, bool isRTFCode, bool ansiAlternative, bool uc1) {
  std::string raw;
  for (char16_t c : s) {
    raw += static_cast<char>(c & 0xFF);
    raw += static_cast<char>(c >> 8);
  }
  platform::TStringStream stream;
  WriteRTFUnicodeString(stream, raw, codePage, hexSpecial, doubleBackslashes, isRTFCode, ansiAlternative, uc1);
  return stream.DataString();
}

TEST(RTFUnicode, AsciiIsEscapedOnEveryPath) {
  EXPECT_EQ(MakeRTFString(u"a{b}\\", 1252, true, false, false, false), R"(a\{b\}\\)");
  EXPECT_EQ(MakeRTFString(u"a{b}\\", 1252, true, true, false, false), R"(a\'7bb\'7d\'5c)");
  EXPECT_EQ(MakeRTFString(u"{\\b}", 1252, true, false, true, false), R"({\b})");
  EXPECT_EQ(WriteToString(u"a\\{\t", 1252, false, true, false, false, true), R"(a\\\\\{\'09)");
  EXPECT_EQ(WriteToString(u"\\", 1252, false, true, true, false, true), R"(\)");
}

TEST(RTFUnicode, Keywords) {
  EXPECT_EQ(MakeRTFStringDup(u"\u2014\u00a0\u00ad\u2002\u201cq\u201d\u0095", 1252, true),
            R"(\emdash \~\-{\enspace }\ldblquote q\rdblquote \bullet )");
  // Inside RTF code they are ordinary characters.
  EXPECT_EQ(MakeRTFString(u"\u2014", 1252, true, false, true, false), R"(\u8212 \'97)");
}

TEST(RTFUnicode, SignedCodesAndUnmappableAlternative) {
  EXPECT_EQ(MakeRTFStringDup(u"\u4e2d", 1252, true), R"(\u20013 ?)");
  EXPECT_EQ(MakeRTFStringDup(u"\ufffd", 1252, true), R"(\u-3 ?)");
  EXPECT_EQ(MakeRTFStringDup(u"\u00e9", 1252, true), R"(\u233 \'e9)");
  // Without an alternative only the code is written.
  EXPECT_EQ(MakeRTFString(u"\u4e2d", 1252, false, false, false, false), R"(\u20013 )");
  // An alternative without UC1 starts from a count of 0 and restores it at the end.
  EXPECT_EQ(MakeRTFString(u"\u4e2dx", 1252, false, false, false, true), R"(\uc1\u20013 ?x\uc0 )");
}

TEST(RTFUnicode, DoubleByteAlternativeChangesCount) {
  // Shift-JIS: U+4E2D is 92 86; U+8868 is 95 5C, whose bytes must not turn into "\bullet"
  // or a bare backslash.
  EXPECT_EQ(MakeRTFStringDup(u"\u4e2d\u8868a", 932, true), R"(\uc2\u20013 \'92\'86\u-30616 \'95\'5ca\uc1 )");
  // Back to one byte inside the text: the count follows, nothing to restore at the end.
  EXPECT_EQ(MakeRTFStringDup(u"\u4e2d\u00e9", 932, true), R"(\uc2\u20013 \'92\'86\uc1\u233 ?)");
}

TEST(RTFUnicode, RawInput) {
  // Code unit 0 is written as \u0; an odd trailing byte is ignored.
  EXPECT_EQ(WriteToString(u"\0"s + u"a", 1252, false, false, false, false, false), R"(\u0 a)");
  std::string raw = "a\0b"s;
  platform::TStringStream stream;
  WriteRTFUnicodeString(stream, raw, 1252, false, false, false, true, true);
  EXPECT_EQ(stream.DataString(), "a");
  // The two halves of a surrogate pair each get their code.
  EXPECT_EQ(MakeRTFString(u"\U0001F600", 1252, false, false, false, false), R"(\u-10179 \u-8704 )");
}

}  // namespace
}  // namespace zt
