/*
 * Checks the byte strings that hold item text, either one byte per ANSI unit or two bytes per
 * UTF-16 unit with the low byte first. The ItemText functions take one-based character positions
 * and an option set whose Unicode bit selects the form. The conversion tests go between raw bytes,
 * strings and code pages; where the system code page matters, an AnsiCodePage object sets it for
 * the scope. The last tests guess from the content of strings, streams and files whether they hold
 * Unicode text.
 */
#include "foundation/text/item_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/zt_error.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "tests/foundation/text_item_options.h"

namespace zt {
namespace {

using namespace std::string_literals;

using item_text_test::kAnsi;
using item_text_test::kUnicode;

// Sets the system ANSI code page for one test.
class AnsiCodePage {
 public:
  // The member is initialised before the body runs, so it holds the old code page. Objects in
  // nested scopes undo their changes in reverse order.
  explicit AnsiCodePage(platform::Cardinal cp) : saved_(platform::GetACP()) { platform::SetSystemAnsiCodePage(cp); }
  ~AnsiCodePage() { platform::SetSystemAnsiCodePage(saved_); }

 private:
  platform::Cardinal saved_;
};

TEST(ItemText, LengthCountsCharacters) {
  EXPECT_EQ(ItemTextLength("abc", kAnsi), 3);
  // The s suffix is needed: a plain literal with embedded zeros would be cut at the first one.
  EXPECT_EQ(ItemTextLength("a\0b\0"s, kUnicode), 2);
  EXPECT_EQ(ItemTextLength("a\0b"s, kUnicode), 1);  // an odd trailing byte is no character
  EXPECT_EQ(ItemTextLength("", kUnicode), 0);
  // Only the Unicode bit counts.
  EXPECT_EQ(ItemTextLength("a\0b\0"s, TZTItemOptions{ztioSameAsPrev, ztioBR}), 4);
}

TEST(ItemText, CopyOfUnicodeCharacterTwoIsBytesThreeAndFour) {
  EXPECT_EQ(ItemTextCopy("a\0b\0c\0"s, 2, 1, kUnicode), "b\0"s);
  // Five bytes hold two whole characters; the stray "c" is dropped even though the count would
  // reach it.
  EXPECT_EQ(ItemTextCopy("a\0b\0c"s, 2, 5, kUnicode), "b\0"s);  // never half a character
}

// A start below 1 counts as 1 and the count is not reduced for it: (-5, 2) gives "ab". The INT_MAX
// cases make sure that neither start plus count nor the doubling to bytes overflows.
TEST(ItemText, CopyClampsLikeAStringCopy) {
  struct Case {
    int from, count;
    const char* expected;
  };
  const Case cases[] = {
      {2, 3, "bcd"}, {0, 2, "ab"}, {-5, 2, "ab"}, {5, 10, "ef"}, {6, 1, "f"},
      {7, 1, ""},    {3, 0, ""},   {3, -1, ""},   {INT_MAX, INT_MAX, ""}, {1, INT_MAX, "abcdef"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemTextCopy("abcdef", c.from, c.count, kAnsi), c.expected) << c.from << "," << c.count;
    // The expected text is widened char by char, which holds because it is plain ASCII.
    EXPECT_EQ(ItemTextCopy(UnicodeToRaw(u"abcdef"), c.from, c.count, kUnicode),
              UnicodeToRaw(std::u16string(c.expected, c.expected + std::char_traits<char>::length(c.expected))));
  }
}

// Unlike copying, deleting does not move a bad index into the text: index 0 deletes nothing. Only
// the count is limited to what is left.
TEST(ItemText, DeleteIgnoresPositionsOutsideTheText) {
  struct Case {
    int index, count;
    std::u16string expected;
  };
  const Case cases[] = {
      {2, 1, u"ac"}, {2, 100, u"a"}, {0, 1, u"abc"}, {4, 1, u"abc"}, {1, 0, u"abc"}, {3, INT_MAX, u"ab"},
  };
  for (const Case& c : cases) {
    std::string text = UnicodeToRaw(u"abc");
    ItemTextDelete(text, c.index, c.count, kUnicode);
    EXPECT_EQ(text, UnicodeToRaw(c.expected)) << c.index << "," << c.count;
    std::string ansi = "abc";
    ItemTextDelete(ansi, c.index, c.count, kAnsi);
    // Only the length is compared, as the expected text is stored in its UTF-16 form.
    EXPECT_EQ(ansi.size(), c.expected.size());
  }
}

// Index 0 goes to the front and 99 to the end, so the insertion is never lost.
TEST(ItemText, InsertClampsTheIndex) {
  struct Case {
    int index;
    std::u16string expected;
  };
  const Case cases[] = {{1, u"xab"}, {2, u"axb"}, {3, u"abx"}, {0, u"xab"}, {99, u"abx"}};
  for (const Case& c : cases) {
    std::string text = UnicodeToRaw(u"ab");
    ItemTextInsert(UnicodeToRaw(u"x"), text, c.index, kUnicode);
    EXPECT_EQ(text, UnicodeToRaw(c.expected)) << c.index;
  }
  std::string odd = "a\0b"s;  // the stray byte stays behind the inserted character
  ItemTextInsert("x\0"s, odd, 5, kUnicode);
  EXPECT_EQ(odd, "a\0x\0b"s);
  std::string ansi = "ab";
  ItemTextInsert("xy", ansi, 2, kAnsi);
  EXPECT_EQ(ansi, "axyb");
}

// Positions 0 and 4 lie outside the three characters and give false instead of reading past the
// text.
TEST(ItemText, SpaceAt) {
  const std::string raw = "a\0 \0\0 "s;  // 'a', ' ', U+2000
  EXPECT_FALSE(IsItemTextSpaceAt(raw, 1, kUnicode));
  EXPECT_TRUE(IsItemTextSpaceAt(raw, 2, kUnicode));
  EXPECT_FALSE(IsItemTextSpaceAt(raw, 3, kUnicode));  // low byte 0, high byte 32
  EXPECT_FALSE(IsItemTextSpaceAt(raw, 0, kUnicode));
  EXPECT_FALSE(IsItemTextSpaceAt(raw, 4, kUnicode));
  EXPECT_TRUE(IsItemTextSpaceAt("a b", 2, kAnsi));
  EXPECT_FALSE(IsItemTextSpaceAt("a b", 4, kAnsi));
}

// These searches return zero-based indexes and -1 for no match, unlike the one-based item
// positions above.
TEST(ItemText, FindCharAndSubstring) {
  const std::u16string s = u"abcabc";
  EXPECT_EQ(FindCharW(s, u'c'), 2);
  EXPECT_EQ(FindCharW(s, u'x'), -1);
  // The pointer forms stay within the given length: the "c" at index 2 lies just behind it.
  EXPECT_EQ(FindCharW(s.data(), u'c', 2), -1);  // only the first two code units
  EXPECT_EQ(FindCharW(s.data(), u'a', 0), -1);
  EXPECT_EQ(FindCharW(nullptr, u'a', 3), -1);

  EXPECT_EQ(FindSubstringW(s, u"ca"), 2);
  EXPECT_EQ(FindSubstringW(s, u"bc"), 1);
  // The search starts at "cabc", so the result 2 counts from the passed pointer, not from the
  // start of s.
  EXPECT_EQ(FindSubstringW(s.data() + 2, u"bc", 4, 2), 2);  // match at the very end
  EXPECT_EQ(FindSubstringW(s, u"cb"), -1);
  EXPECT_EQ(FindSubstringW(s, u""), -1);
  EXPECT_EQ(FindSubstringW(u"ab", u"abc"), -1);
  // A null pointer gives -1 even with a non-zero length.
  EXPECT_EQ(FindSubstringW(nullptr, u"a", 3, 1), -1);
  EXPECT_EQ(FindSubstringW(s.data(), nullptr, 6, 1), -1);
}

TEST(Conversions, RawAndStringAreLittleEndianCodeUnits) {
  EXPECT_EQ(UnicodeToRaw(u"A\u4E2D"), "A\0\x2D\x4E"s);
  EXPECT_EQ(RawToUnicode("A\0\x2D\x4E"s), u"A\u4E2D");
  EXPECT_EQ(RawToUnicode(""), u"");
}

// The conversions reject a stray byte with an exception, while the ItemText functions above
// tolerate it.
TEST(Conversions, OddByteCountsRaise) {
  try {
    RawToUnicode("abc");
    FAIL() << "no exception";
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Can't perform Unicode operation");
  }
  EXPECT_THROW(RawUnicodeToAnsi(1252, "abc"), EZentrovaError);
  EXPECT_THROW(ItemTextToString("abc", true, 0), EZentrovaError);
}

TEST(Conversions, AnsiToRawUnicode) {
  AnsiCodePage acp(1252);
  EXPECT_EQ(AnsiToRawUnicode(1251, "\xC0"), UnicodeToRaw(u"\u0410"));
  // Code page 0 stands for the system code page, set to 1252 above.
  EXPECT_EQ(AnsiToRawUnicode(0, "\xE9"), UnicodeToRaw(u"\u00E9"));
  // A code page the platform lacks converts with the system code page.
  EXPECT_EQ(AnsiToRawUnicode(12345, "\xE9" "a"), UnicodeToRaw(u"\u00E9a"));
  EXPECT_EQ(AnsiToRawUnicode(1252, ""), "");
  // Two bytes make one character here: 0x83 is a lead byte in code page 932.
  EXPECT_EQ(AnsiToRawUnicode(932, "\x83\x61"), UnicodeToRaw(u"\u30C2"));
  EXPECT_EQ(KeyboardAnsiToRaw("\xE9"), UnicodeToRaw(u"\u00E9"));
  EXPECT_EQ(AnsiToUTF8(1252, "\xE9!"), "\xC3\xA9!");
}

// A character that the code page lacks becomes "?", as U+4E2D does in 1252. An unsupported code
// page falls back to the system one, here too.
TEST(Conversions, RawUnicodeToAnsi) {
  AnsiCodePage acp(1252);
  EXPECT_EQ(RawUnicodeToAnsi(1252, UnicodeToRaw(u"\u00E9\u4E2Dx")), "\xE9?x");
  EXPECT_EQ(RawUnicodeToAnsi(1251, UnicodeToRaw(u"\u0410")), "\xC0");
  EXPECT_EQ(RawUnicodeToAnsi(12345, UnicodeToRaw(u"\u00E9")), "\xE9");
  EXPECT_EQ(RawUnicodeToAnsi(1252, ""), "");
  EXPECT_EQ(StringToItemText(u"\u00E9", false, 1252), "\xE9");
  EXPECT_EQ(StringToItemText(u"\u00E9", true, 1252), UnicodeToRaw(u"\u00E9"));
  EXPECT_EQ(ItemTextToString("\xE9", false, 1252), u"\u00E9");
  EXPECT_EQ(ItemTextToString("\xE9\0"s, true, 1252), u"\u00E9");
}

TEST(Charsets, CodePagesAndLanguages) {
  AnsiCodePage acp(1252);
  struct Case {
    platform::Byte charset;
    platform::Cardinal codePage;
    platform::Integer language;
  };
  // The code pages 0, 1 and 2 are the Windows identifiers for the system ANSI, OEM and Mac code
  // pages, not real code page numbers.
  const Case cases[] = {
      {platform::ANSI_CHARSET, 1252, 0},        {platform::DEFAULT_CHARSET, 0, 0},
      {platform::SYMBOL_CHARSET, 0, 1024},      {platform::MAC_CHARSET, 2, 1024},
      {platform::SHIFTJIS_CHARSET, 932, 1041},  {platform::JOHAB_CHARSET, 1361, 2066},
      {platform::GB2312_CHARSET, 936, 2052},    {platform::CHINESEBIG5_CHARSET, 950, 1028},
      {platform::HEBREW_CHARSET, 1255, 1037},   {platform::ARABIC_CHARSET, 1256, 0},
      {platform::RUSSIAN_CHARSET, 1251, 1049},  {platform::THAI_CHARSET, 874, 1054},
      {platform::EASTEUROPE_CHARSET, 1250, 0},  {254, 1252, 1024},
      {platform::OEM_CHARSET, 1, 1024},         {3, 0, 1024},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharsetToCodePage(c.charset), c.codePage) << int(c.charset);
    EXPECT_EQ(CharsetToLanguage(c.charset), c.language) << int(c.charset);
  }
  // A bare primary language gets the default sublanguage, 1 shifted left by 10: 0x09 becomes
  // 0x0409. 1041 is 0x0411 and already has one.
  EXPECT_EQ(LanguageToLCID(0x09), 0x0409u);
  EXPECT_EQ(LanguageToLCID(1041), 1041u);
  EXPECT_FALSE(CanConvertToCodePage("abc", 1252));
}

TEST(Charsets, MultiByteSystemCodePage) {
  {
    AnsiCodePage acp(932);
    EXPECT_TRUE(IsMultiByteAnsiCodePage());
    // With a single-byte system code page this charset gives 0, the system code page. Under 932
    // that would make some symbol bytes lead bytes and join them with the next, so a fixed
    // single-byte page is returned.
    EXPECT_EQ(CharsetToCodePage(platform::SYMBOL_CHARSET), 1252u);
    EXPECT_EQ(GetKeyboardCodePage(), 932u);
  }
  // The inner object has already restored the code page, so this one saves the original value.
  AnsiCodePage acp(1251);
  EXPECT_FALSE(IsMultiByteAnsiCodePage());
  EXPECT_EQ(GetKeyboardCodePage(), 1251u);
}

// The pointer form returns how many code units to skip and leaves the mark in place. If the mark
// is byte-swapped, the units behind it are swapped in the buffer itself. The string form, used
// further down, also removes the mark.
TEST(ByteOrder, SwapAndSkipMarks) {
  std::u16string s = u"\uFEFFab";
  EXPECT_EQ(SkipByteOrderMark(s.data(), 3), 1);
  EXPECT_EQ(s, u"\uFEFFab");
  s = u"\uFFFE\u6100\u6200";  // "ab" with swapped bytes
  EXPECT_EQ(SkipByteOrderMark(s.data(), 3), 1);
  EXPECT_EQ(s, u"\uFFFEab");
  s = u"ab";
  EXPECT_EQ(SkipByteOrderMark(s.data(), 2), 0);
  EXPECT_EQ(SkipByteOrderMark(s.data(), 0), 0);
  EXPECT_EQ(SkipByteOrderMark(nullptr, 5), 0);
  s = u"\uFFFE\u6100";
  SkipByteOrderMark(s);
  EXPECT_EQ(s, u"a");
  SwapByteOrderW(s.data(), 1);
  EXPECT_EQ(s, u"\u6100");
}

// A byte order mark of either order decides at once; without one, a zero byte after the first two
// marks the text as Unicode. An odd size is reported as such before any of this counts.
TEST(UnicodeTests, Strings) {
  EXPECT_EQ(TestStringUnicode("\xFF\xFE" "A\0"s), ztutUnicode);
  EXPECT_EQ(TestStringUnicode("\xFE\xFF"), ztutUnicode);
  EXPECT_EQ(TestStringUnicode("abcd"), ztutNotUnicode);
  EXPECT_EQ(TestStringUnicode("ab\0d"s), ztutUnicode);
  EXPECT_EQ(TestStringUnicode("\0bcd"s), ztutNotUnicode);  // the first two bytes are not searched
  EXPECT_EQ(TestStringUnicode("abc"), ztutOddSize);
  EXPECT_EQ(TestStringUnicode(""), ztutEmpty);
  // Only the first 500 bytes count.
  std::string longText(600, 'a');
  longText[499] = '\0';
  EXPECT_EQ(TestStringUnicode(longText), ztutUnicode);
  longText[499] = 'a';
  longText[500] = '\0';
  EXPECT_EQ(TestStringUnicode(longText), ztutNotUnicode);
}

// For streams the search covers 500 bytes after the first two, indexes 2 to 501, while the string
// test stops at index 499.
TEST(UnicodeTests, MemoryStreams) {
  struct Case {
    std::string bytes;
    int expected;
  };
  std::string zeroAt501(600, 'a');
  zeroAt501[501] = '\0';  // the last of the 500 bytes after the first two
  std::string zeroAt502(600, 'a');
  zeroAt502[502] = '\0';
  const Case cases[] = {
      {"", ztutEmpty},        {"abc", ztutOddSize},           {"\xFF\xFE", ztutUnicode},
      {"\xFE\xFFxy", ztutUnicode}, {"A\0B\0"s, ztutUnicode},  {"ABCD", ztutNotUnicode},
      {"AB", ztutNotUnicode}, {zeroAt501, ztutUnicode},       {zeroAt502, ztutNotUnicode},
  };
  for (const Case& c : cases) {
    platform::TMemoryStream stream;
    stream.WriteString(c.bytes);
    // Any start position must do: the test looks at the stream from its beginning and comes back
    // here. In the empty case 1 is even past the end.
    stream.SetPosition(1);
    EXPECT_EQ(TestStreamUnicode(stream), c.expected) << c.bytes.size();
    EXPECT_EQ(stream.Position(), 1);  // the test leaves the position where it was
  }
}

// A stream that claims more bytes than it can deliver.
class ShortStream : public platform::TStream {
 public:
  platform::Int64 Read(void*, platform::Int64) override { return 0; }
  platform::Int64 Write(const void*, platform::Int64) override { return 0; }
  // Seeking to the end reports 100, so the size looks even and not empty. The size checks pass,
  // and the failure shows only when Read delivers nothing.
  platform::Int64 Seek(platform::Int64 offset, platform::Word origin) override {
    if (origin == platform::soFromEnd) return 100;
    return origin == platform::soFromBeginning ? offset : 0;
  }
};

TEST(UnicodeTests, UnreadableStream) {
  ShortStream stream;
  EXPECT_EQ(TestStreamUnicode(stream), ztutUnreadable);
}

// Gives each test its own temporary folder, named after the running test, and deletes it with its
// content afterwards.
class UnicodeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zt_item_text_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the bytes exact, since their number and values are what is tested. The
  // temporary stream is closed at the end of its statement, so the file is complete when the path
  // is returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

// "hello!" has six bytes on purpose: with the five of "hello" the odd size would be the answer. A
// missing file or a folder gives a result code, not an exception.
TEST_F(UnicodeFileTest, TestFileUnicode) {
  EXPECT_EQ(TestFileUnicode(Write("u16.txt", "\xFF\xFEh\0i\0"s)), ztutUnicode);
  EXPECT_EQ(TestFileUnicode(Write("ansi.txt", "hello!")), ztutNotUnicode);
  EXPECT_EQ(TestFileUnicode(Write("odd.txt", "hello")), ztutOddSize);
  EXPECT_EQ(TestFileUnicode(Write("empty.txt", "")), ztutEmpty);
  EXPECT_EQ(TestFileUnicode((dir_ / "missing.txt").string()), ztutUnreadable);
  EXPECT_EQ(TestFileUnicode(dir_.string()), ztutUnreadable);  // a folder
}

// Only the three-byte mark counts, and a file holding nothing else is enough. Two of its bytes are
// not, and a file that cannot be opened is simply false.
TEST_F(UnicodeFileTest, IsUTF8File) {
  EXPECT_TRUE(IsUTF8File(Write("bom.txt", "\xEF\xBB\xBFhi")));
  EXPECT_TRUE(IsUTF8File(Write("bomonly.txt", "\xEF\xBB\xBF")));
  EXPECT_FALSE(IsUTF8File(Write("short.txt", "\xEF\xBB")));
  EXPECT_FALSE(IsUTF8File(Write("plain.txt", "hello")));
  EXPECT_FALSE(IsUTF8File((dir_ / "missing.txt").string()));
}

}  // namespace
}  // namespace zt
