// Plain text from outside: UTF-8 with and without a signature, UTF-16 in both byte orders, mixed
// line ends, NUL bytes, one very long line and malformed UTF-8. Every input loads, and the text
// saved back holds every character that came in.
#include <gtest/gtest.h>

#include "interchange/text/plain_text.h"
#include "tests/interchange/writer_test_support.h"

namespace zt {
namespace {

using namespace writer_test;
using Lines = std::vector<std::string>;

// The signature argument is false, so no FF FE stands in front and the bytes compare directly with
// what Utf16Le makes.
std::string SavedUtf16(TWriterDoc& doc) {
  platform::TStringStream s;
  EXPECT_TRUE(doc.SaveTextToStream("", s, 0, false, false, true, false, 0));
  return s.DataString();
}

// Shifting puts the low byte first on a host of either byte order: U+0416 gives 16 04. Code units
// are not paired or checked, so a test can feed in a lone surrogate.
std::string Utf16Le(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST(PlainTextForeignInput, EightBitLoads) {
  struct Case {
    const char* name;
    std::string bytes;
    platform::Cardinal codePage;
    Lines expected;
  };
  // A mark in the bytes overrides the code page argument, so several cases pass 1252 and still
  // expect Unicode decoding. FF FE 61 has an odd length, so it is read in 1252 and the mark
  // becomes the text U+00FF U+00FE. Among the line ends, LF CR counts as one break, and the two
  // CRs after "e" leave two empty paragraphs.
  const Case cases[] = {
      {"UTF-8 without a signature", "a\xC3\xA9" "b", 65001, {"0/0 a\xC3\xA9" "b"}},
      {"UTF-8 signature is not text", "\xEF\xBB\xBF" "ab\r\ncd", 65001, {"0/0 ab", "0/0 cd"}},
      {"line ends mixed", "a\rb\nc\r\nd\n\re\r\r", 1252, {"0/0 a", "0/0 b", "0/0 c", "0/0 d", "0/0 e", "0/0 ", "0/0 "}},
      {"NUL bytes", std::string("a\0\0b", 4), 1252, {"0/0 a??b"}},
      {"a UTF-8 signature names the encoding", "\xEF\xBB\xBF" "a\xC3\xA9", 1252, {"0/0 a\xC3\xA9"}},
      {"a UTF-16 mark names the encoding", "\xFF\xFE" + Utf16Le(u"a\u0416\r\nb"), 1252, {"0/0 a\xD0\x96", "0/0 b"}},
      {"big-endian too", std::string("\xFE\xFF\0a\0\r\0b", 8), 1252, {"0/0 a", "0/0 b"}},
      {"an odd length is no UTF-16", std::string("\xFF\xFE" "a", 3), 1252, {"0/0 \xC3\xBF\xC3\xBE" "a"}},
      {"malformed UTF-8 keeps its neighbours", "ab\xC3(cd\xFF" "e", 65001, {"0/0 ab\xEF\xBF\xBD(cd\xEF\xBF\xBD" "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWriterDoc doc;
    platform::TStringStream in(c.bytes);
    EXPECT_TRUE(doc.LoadTextFromStream(in, 0, 0, false, c.codePage));
    EXPECT_EQ(DumpItems(doc), c.expected);
  }
}

TEST(PlainTextForeignInput, SignedTextGoesIntoAnEightBitStyleInItsCodePage) {
  TWriterDoc doc;
  TFontInfo* cyrillic = doc.sheet.TextStyles()->Add();
  cyrillic->SetUnicode(false);
  cyrillic->SetCharset(204);
  const Integer styleNo = doc.sheet.TextStyles()->Count() - 1;
  platform::TStringStream utf8("\xEF\xBB\xBF\xD0\x96");
  ASSERT_TRUE(doc.LoadTextFromStream(utf8, styleNo, 0, false, 1252));
  platform::TStringStream utf16("\xFF\xFE" + Utf16Le(u"\u0416"));
  ASSERT_TRUE(doc.LoadTextFromStream(utf16, styleNo, 0, false, 1252));
  ASSERT_EQ(doc.ItemCount(), 2);
  // C6 is U+0416 in code page 1251, which charset 204 selects. Code page 1252, passed to both
  // loads, lacks that letter, so the byte shows a conversion through the style's charset.
  EXPECT_EQ(doc.GetItem(0)->ItemText, "\xC6");
  EXPECT_EQ(doc.GetItem(1)->ItemText, "\xC6");
}

TEST(PlainTextForeignInput, Utf16Loads) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines expected;
  };
  // The explicit lengths keep what follows the first NUL, where a plain literal would end: "0/0 "
  // plus a, NUL and b make 7. Unlike the 8-bit load, this one keeps NUL.
  const Case cases[] = {
      {"little-endian with a mark", "\xFF\xFE" + Utf16Le(u"a\u00E9\r\nb"), {"0/0 a\xC3\xA9", "0/0 b"}},
      {"big-endian with a mark", std::string("\xFE\xFF\0a\0\r\0b", 8), {"0/0 a", "0/0 b"}},
      {"no mark is little-endian", Utf16Le(u"x\ny"), {"0/0 x", "0/0 y"}},
      {"NUL code units stay", Utf16Le(std::u16string(u"a\0b", 3)), {std::string("0/0 a\0b", 7)}},
      {"a lone surrogate stays", Utf16Le(u"a\xD800" u"b"), {"0/0 a\xEF\xBF\xBD" "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWriterDoc doc;
    platform::TStringStream in(c.bytes);
    EXPECT_TRUE(doc.LoadTextFromStreamW(in, 0, 0, false));
    EXPECT_EQ(DumpItems(doc), c.expected);
  }
}

TEST(PlainTextForeignInput, OneMegabyteLineComesBackWhole) {
  TWriterDoc doc;
  std::u16string line(1 << 20, u'x');
  // One character beyond Latin-1 among 1,048,576 code units makes any narrowing on the way in or
  // out show in the final comparison.
  line[12345] = u'\u0416';
  platform::TStringStream in(Utf16Le(line));
  ASSERT_TRUE(doc.LoadTextFromStreamW(in, 0, 0, false));
  EXPECT_EQ(doc.ItemCount(), 1);
  EXPECT_EQ(SavedUtf16(doc), Utf16Le(line));
}

}  // namespace
}  // namespace zt
