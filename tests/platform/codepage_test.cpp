/*
 * Checks conversion between bytes in many code pages and UTF-16, in both directions, and the
 * mapping between Windows or Mac character sets and code pages. The tables separate text that
 * converts exactly both ways from text that loses something when written or when read, and each
 * test loops over one of them. Further tests take every byte of the single-byte pages, malformed
 * UTF-8 and UTF-16, long text and parallel use. The system ANSI code page is state of the whole
 * process; tests that change it use a fixture that sets it back to 1252.
 */
#include "platform/rtl/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/charset.h"

namespace platform {
namespace {

// Two tests walk this list. A page of one byte per character gets the full 256-byte round trip,
// and a double-byte page added here must also be named in EveryListedPageIsValid, or the size
// expected there will be 1.
constexpr Cardinal kAllPages[] = {874,   932,   936,   949,   950,   1250,  1251,  1252,  1253,  1254,
                                  1255,  1256,  1257,  1258,  437,   850,   852,   866,   10000, 20127,
                                  20866, 28591, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599,
                                  28603, 28605, 1361,  65001, 10001, 10002, 10003, 10006,
                                  10007, 10008, 10029, 10081, 10004, 10005, 10021};

// Puts the system ANSI code page back after each test.
class CodePageTest : public ::testing::Test {
 protected:
  // The pseudo pages and the fallback for unknown pages depend on this setting, so a value left
  // behind would change the results of later tests.
  void TearDown() override { SetSystemAnsiCodePage(1252); }
};

// Comparing hex text instead of raw strings keeps control codes and bytes that are not valid UTF-8
// readable in a failure. The loop variable is unsigned so that the shift cannot yield a negative
// index: 0xE9 becomes "E9 ".
std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
    s += ' ';
  }
  return s;
}

// Prints each code unit as four digits, highest first, so U+20AC gives "20AC ". A character above
// U+FFFF shows as its two surrogates.
std::string Hex(std::u16string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (char16_t c : text) {
    for (int shift = 12; shift >= 0; shift -= 4) s += digits[(c >> shift) & 15];
    s += ' ';
  }
  return s;
}

// Bytes and text must be exact inverses of each other. A mapping that works in one direction only
// belongs in the encode or decode table, or the second half of the test fails.
struct RoundTripCase {
  Cardinal codePage;
  std::string bytes;
  std::u16string text;
};

// Byte strings and the text they stand for, both ways.
const RoundTripCase kRoundTrips[] = {
    {1252, "\x80 caf\xE9", u"\u20AC caf\u00E9"},
    {1252, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},  // Windows keeps these as C1 controls
    {1250, "\x8A\xB9", u"\u0160\u0105"},
    {1251, "\xC0\xFF", u"\u0410\u044F"},
    {1253, "\xC1\xF9", u"\u0391\u03C9"},
    {1254, "\xD0\xFE", u"\u011E\u015F"},
    {1255, "\xE0\xFA", u"\u05D0\u05EA"},
    {1256, "\xC7\x81", u"\u0627\u067E"},
    {1257, "\xC0\xE8", u"\u0104\u010D"},
    {1258, "\xC3\xD2", u"\u0102\u0309"},
    {874, "\xA1\xE0\x80", u"\u0E01\u0E40\u20AC"},
    {932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
    {932, "\xB1\x5C\x7E", u"\uFF71\\~"},
    {932, "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},  // single bytes of Windows' 932 table
    {936, "\xD6\xD0\xCE\xC4\x80", u"\u4E2D\u6587\u20AC"},
    {949, "\xC7\xD1\xB1\xDB\x81\x41", u"\uD55C\uAE00\uAC02"},
    {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
    {1361, "\x88\x61\xD0\x65", u"\uAC00\uD55C"},
    {1361, "\xF1\x79\xD9\x68\\", u"\u4E00\u203B\\"},
    {10000, "\x80\xA5\xE7", u"\u00C4\u2022\u00C1"},
    {10001, "\x82\xA8\x93\xC7\x82\xDD", u"\u304A\u8AAD\u307F"},  // Mac Japanese: Shift-JIS
    {10002, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
    {10003, "\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
    {10006, "\xA1\xE5\xE9\xC0", u"\u0393\u03B5\u03B9\u03AC"},
    {10007, "\x8F\xF0\xE8\xE2\xE5\xF2", u"\u041F\u0440\u0438\u0432\u0435\u0442"},
    {10008, "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
    {10029, "\xFC\x97" "d\x90", u"\u0141\u00F3d\u017A"},
    {10081, "I\xDF\xDD\xDB", u"I\u015F\u0131\u011F"},
    {10004, "\xE3\xCA\xC7\xC8 \xB1\xB2\xAC\x81", u"\u0643\u062A\u0627\u0628 \u0661\u0662\u060C\u00A0"},
    {10005, "\xF9\xEC\xE5\xED\xA6\x81", u"\u05E9\u05DC\u05D5\u05DD\u20AA\uFB1F"},
    {10021, "\xA1\xD2\xC3\xB6\xE8\xEE", u"\u0E01\u0E32\u0E23\u0E16\u0E48\u2122"},
    {437, "\xC4\xB3\xDA\xC9\x80", u"\u2500\u2502\u250C\u2554\u00C7"},
    {437, "\x1A\x1C\x7F", u"\u001A\u001C\u007F"},  // ASCII controls stay as they are
    {437, "\xE6", u"\u00B5"},                       // micro sign, not the Greek mu
    {850, "\x9B\xD5", u"\u00F8\u0131"},
    {852, "\xA5\xD8", u"\u0105\u011B"},
    {866, "\x80\xEF", u"\u0410\u044F"},
    {20127, "Plain ASCII~", u"Plain ASCII~"},
    {20866, "\xC1\xE1", u"\u0430\u0410"},
    {28591, "\xE9\x85", u"\u00E9\u0085"},
    {28592, "\xB1\xE8", u"\u0105\u010D"},
    {28595, "\xB0\xEF", u"\u0410\u044F"},
    {28597, "\xC1\xF9", u"\u0391\u03C9"},
    {28605, "\xA4\xBD", u"\u20AC\u0153"},
    {65001, "\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u20AC\U0001F600"},
};

TEST_F(CodePageTest, KnownTextConvertsBothWays) {
  for (const RoundTripCase& c : kRoundTrips) {
    SCOPED_TRACE(::testing::Message() << "code page " << c.codePage << " bytes " << Hex(c.bytes));
    UnicodeString text;
    // A page that cannot be converted ends the test here, because the comparisons after it would
    // only repeat the failure.
    ASSERT_TRUE(MultiByteToWide(c.codePage, c.bytes, text));
    EXPECT_EQ(Hex(text), Hex(c.text));
    std::string bytes;
    // Starts as true so that a conversion which never writes the flag is caught when false is
    // expected.
    bool usedDefault = true;
    ASSERT_TRUE(WideToMultiByte(c.codePage, c.text, bytes, &usedDefault));
    EXPECT_EQ(Hex(bytes), Hex(c.bytes));
    EXPECT_FALSE(usedDefault);
  }
}

// For text that the page cannot hold in full, or that looks as if it could not; only the writing
// direction is checked.
struct EncodeCase {
  Cardinal codePage;
  std::u16string text;
  std::string bytes;
  // Tells a question mark put in for a lost character from one that was in the text: "a?b" results
  // from both, with the flag set only in the first case.
  bool usedDefault;
};

// Each lost UTF-16 code unit costs one question mark, so U+1F600, which is a surrogate pair, gives
// two. A lookalike is never used in its place: U+0100 does not become "A". UTF-8 can write any
// character, so only an unpaired surrogate sets the flag there, and it becomes EF BF BD instead of
// a question mark.
const EncodeCase kEncodes[] = {
    {1252, u"a\u4E2Db", "a?b", true},
    {1252, u"a?b", "a?b", false},                   // a real "?" is no default
    {1252, u"\u0100\uFF01", "??", true},            // no best-fit mapping to "A" or "!"
    {1252, u"x\U0001F600", "x??", true},            // one "?" per code unit
    {1252, u"\xD800y", "?y", true},                 // unpaired surrogate
    {932, u"a\uF86F\u2116", "a?\x87\x82", true},       // one-way table entry: read back it would differ
    {437, u"\u20AC\u2500", "?\xC4", true},
    {437, u"\u03BC", "?", true},
    {1251, u"\u00E9", "?", true},
    {1253, u"\u00AA", "?", true},
    {932, u"a\uAC00b", "a?b", true},
    {932, u"\U0001F600", "??", true},
    {932, u"\xDC00\u65E5", "?\x93\xFA", true},
    {932, u"\u00A5", "?", true},                    // no best fit to 0x5C
    {936, u"\uAC00", "?", true},
    {949, u"\u3042", "\xAA\xA2", false},
    {949, u"\u0E01", "?", true},
    {950, u"\u0E01\u4E2D", "?\xA4\xA4", true},
    {1361, u"\u0E01\uAC00", "?\x88\x61", true},
    {1361, u"\U0001F600", "??", true},
    {20127, u"\u00E9", "?", true},
    {28591, u"\u20AC", "?", true},
    {65001, u"a\xD800", "a\xEF\xBF\xBD", true},
};

TEST_F(CodePageTest, UnmappableCharactersBecomeQuestionMarks) {
  for (const EncodeCase& c : kEncodes) {
    SCOPED_TRACE(::testing::Message() << "code page " << c.codePage << " text " << Hex(c.text));
    // Old content shows that the output is replaced and not appended to. The flag starts as the
    // opposite of what is expected, so it has to be written in either case.
    std::string bytes = "stale";
    bool usedDefault = !c.usedDefault;
    ASSERT_TRUE(WideToMultiByte(c.codePage, c.text, bytes, &usedDefault));
    EXPECT_EQ(Hex(bytes), Hex(c.bytes));
    EXPECT_EQ(usedDefault, c.usedDefault);
  }
}

// Only the reading direction is checked, because several of these inputs lose information and
// could not be written back.
struct DecodeCase {
  Cardinal codePage;
  std::string bytes;
  std::u16string text;
};

// How much a bad lead byte swallows is the point of many rows. In 932, 85 40 is a well-formed pair
// without a character and gives one question mark for both bytes. In 936, 81 is followed by 7F,
// which cannot be a trail byte, so only the lead is replaced and 7F is read on its own. A lead
// byte at the very end gives one question mark.
const DecodeCase kDecodes[] = {
    {1253, "a\xD2\xFF\xAA", u"a???"},    // undefined in 1253
    {1255, "\xD9\xE0", u"?\u05D0"},
    {20127, "\x80\xFF", u"??"},
    {874, "\xDB", u"\uF8C1"},            // Windows' own private-use mapping
    {932, "a\x82", u"a?"},               // lead byte cut off at the end
    {932, "\x82\x20x", u"? x"},          // lead byte with an invalid trail byte
    {932, "\x85\x40z", u"?z"},           // well-formed but unassigned pair: one character
    {10001, "\xA0\xFD\xFE\xFF", u"\u00A0\u00A9\u2122\u2026"},  // Apple's single bytes
    {10001, "\x80\x82", u"\\?"},         // Apple's backslash, then a lead byte cut off
    {10004, "\xA0\xA8\xDB", u" (["},          // Mac Arabic's right-to-left forms of ASCII
    {10005, "\xA8\xA9\xC0\xDE", u")(\u05DC\u05B9\u05C7"},  // Mac Hebrew: mirrored brackets, lamed holam, qamats qatan
    {10021, "\x83\x8F\x90\xFF", u"\u0E48\u0E4D??"},  // Mac Thai: tone marks placed otherwise; undefined
    {10001, "\x95\x5C", u"\u8868"},        // a trail byte that is a backslash in ASCII
    {932, "\x82\xA0\x82", u"\u3042?"},
    {936, "\xD6", u"?"},
    {936, "\x81\x7F", u"?\x7F"},
    {949, "\xC7", u"?"},
    {949, "\xC7\x0A", u"?\n"},
    {950, "\xA4", u"?"},
    {950, "\xA4\x30", u"?0"},
    {950, "\x80", u"\u0080"},
    {1361, "\x88", u"?"},
    {1361, "\x88\x20", u"? "},
    {1361, "\x80\x41", u"?A"},           // 0x80 is no lead byte
    {65001, "\xC0\x80", u"\uFFFD\uFFFD"},
    {65001, "\xE4\xB8", u"\uFFFD"},
};

TEST_F(CodePageTest, UndefinedAndTruncatedInputBecomesQuestionMarks) {
  for (const DecodeCase& c : kDecodes) {
    SCOPED_TRACE(::testing::Message() << "code page " << c.codePage << " bytes " << Hex(c.bytes));
    // Leftover text must be gone after the call, even where the input yields nothing but
    // replacements.
    UnicodeString text = u"stale";
    ASSERT_TRUE(MultiByteToWide(c.codePage, c.bytes, text));
    EXPECT_EQ(Hex(text), Hex(c.text));
  }
}

// Bytes of the Mac Thai page that hold a second form of a character another byte holds (tone
// marks placed otherwise): they read as that character, which writes as the other byte.
struct SecondForms {
  Cardinal codePage;
  std::string bytes;
};

// A page without an entry has no second forms, so each of its bytes must come back unchanged
// unless another branch of the round trip accepts it. An entry added here loosens that check for
// its byte.
const SecondForms kSecondForms[] = {
    {10021, "\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8F\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C"},
};

// The byte is cast to char before the search because the string stores char, which may be signed;
// comparing the plain number 0x83 with a stored element could fail.
bool IsSecondForm(Cardinal cp, int byte) {
  for (const SecondForms& s : kSecondForms) {
    if (s.codePage == cp && s.bytes.find(static_cast<char>(byte)) != std::string::npos) return true;
  }
  return false;
}

// Every defined byte of a single-byte page comes back as the same byte, and the ASCII half is
// the identity. A byte that reads as an ASCII character (the Mac Arabic and Hebrew pages'
// right-to-left forms of ASCII) writes back as ASCII, a second form as its first, and a byte
// that stands for two characters (Mac Hebrew's lamed holam) as the bytes of those characters,
// which read as the same two. Text reads as its bytes one by one do.
TEST_F(CodePageTest, SingleBytePagesRoundTripEveryDefinedByte) {
  for (Cardinal cp : kAllPages) {
    // Pages with more than one byte per character are left out, since a lead byte alone is no
    // character there.
    if (CodePageMaxCharSize(cp) != 1) continue;
    SCOPED_TRACE(::testing::Message() << "code page " << cp);
    std::string all;
    UnicodeString byByte;
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      all += byte;
      UnicodeString one;
      ASSERT_TRUE(MultiByteToWide(cp, byte, one));
      // Added before any of the branches below can skip on, so the question marks of undefined
      // bytes are also part of the expected whole text.
      byByte += one;
      if (b < 0x80) {
        EXPECT_EQ(Hex(one), Hex(std::u16string(1, static_cast<char16_t>(b))));
        continue;
      }
      ASSERT_FALSE(one.empty());
      // An undefined byte has nothing to write back. The real question mark, 3F, never gets here
      // because the ASCII branch has already handled it.
      if (one == u"?") continue;
      std::string back;
      bool usedDefault = true;
      WideToMultiByte(cp, one, back, &usedDefault);
      EXPECT_FALSE(usedDefault);
      UnicodeString again;
      ASSERT_TRUE(MultiByteToWide(cp, back, again));
      // One byte has become two characters: in page 10005, C0 reads as U+05DC U+05B9. Writing
      // these gives one byte for each, so the bytes differ from the start and only the text can be
      // compared.
      if (one.size() > 1) {
        EXPECT_EQ(cp, 10005u);
        EXPECT_EQ(back.size(), one.size());
        EXPECT_EQ(Hex(again), Hex(one));
      } else if (one[0] < 0x80) {
        // The right-to-left space A0 of page 10004 reads as a plain space and is therefore written
        // as 20, not as A0.
        EXPECT_EQ(Hex(back), Hex(std::string(1, static_cast<char>(one[0]))));
      } else if (IsSecondForm(cp, b)) {
        // In page 10021 the byte 83 reads as U+0E48, which is written as E8. The bytes must
        // differ; if they ever agree, the entry in the table is out of date.
        EXPECT_NE(Hex(back), Hex(byte));
        EXPECT_EQ(Hex(again), Hex(one));
      } else {
        EXPECT_EQ(Hex(back), Hex(byte)) << "U+" << Hex(one);
      }
    }
    UnicodeString text;
    // Reads all 256 bytes in one call and expects the same text as byte by byte, so no byte may
    // affect how its neighbours are read.
    ASSERT_TRUE(MultiByteToWide(cp, all, text));
    EXPECT_EQ(Hex(text), Hex(byByte));
  }
}

TEST_F(CodePageTest, EveryListedPageIsValid) {
  for (Cardinal cp : kAllPages) {
    EXPECT_TRUE(IsValidCodePage(cp)) << cp;
    // Page 10001 and the three other Mac pages named here count as double-byte although most of
    // the pages from 10000 up are single-byte. UTF-8 is the one page with a size of 4.
    const bool doubleByte = cp == 932 || cp == 936 || cp == 949 || cp == 950 || cp == 1361 || cp == 10001 ||
                            cp == 10002 || cp == 10003 || cp == 10008;
    EXPECT_EQ(CodePageMaxCharSize(cp), cp == 65001 ? 4 : doubleByte ? 2 : 1) << cp;
  }
}

TEST_F(CodePageTest, UnknownCodePageFailsAndLeavesOutputEmpty) {
  // Page 1200 is UTF-16, which is no byte encoding here, and 42 is refused as well although the
  // symbol character set maps to it. The type is spelled out for each value so that the list has
  // one element type.
  for (Cardinal cp : {Cardinal{4}, Cardinal{42}, Cardinal{1200}, Cardinal{10010}, Cardinal{12345},
                      Cardinal{0xFFFFFFFF}}) {
    SCOPED_TRACE(cp);
    EXPECT_FALSE(IsValidCodePage(cp));
    EXPECT_EQ(CodePageMaxCharSize(cp), 0);
    UnicodeString text = u"stale";
    EXPECT_FALSE(MultiByteToWide(cp, "abc", text));
    // A failed call still clears the output, so a caller that ignores the result gets no leftover
    // text.
    EXPECT_TRUE(text.empty());
    std::string bytes = "stale";
    bool usedDefault = true;
    EXPECT_FALSE(WideToMultiByte(cp, u"abc", bytes, &usedDefault));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(usedDefault);
  }
}

TEST_F(CodePageTest, ConvenienceFormsFallBackToTheSystemAnsiCodePage) {
  EXPECT_EQ(AnsiToWide("\x80", 12345), u"\u20AC");
  // The fallback covers only the unknown page. A character that the system page lacks still
  // becomes a question mark, without any report to the caller.
  EXPECT_EQ(WideToAnsi(u"\u20AC\u4E2D", 12345), "\x80?");
  EXPECT_EQ(AnsiToWide("\x93\xFA", 932), u"\u65E5");
  SetSystemAnsiCodePage(1251);
  // The same unknown page now reads C0 as Cyrillic, so the fallback is looked up at each call and
  // not kept from the first one.
  EXPECT_EQ(AnsiToWide("\xC0", 12345), u"\u0410");
  EXPECT_EQ(WideToAnsi(u"\u0410"), "\xC0");
}

TEST_F(CodePageTest, PseudoCodePagesFollowTheSystemSettings) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
  // A pseudo page resolves to the real number behind it, while a real page such as 850 is returned
  // unchanged.
  EXPECT_EQ(ResolveCodePage(CP_ACP), 1252u);
  EXPECT_EQ(ResolveCodePage(CP_OEMCP), 437u);
  EXPECT_EQ(ResolveCodePage(CP_MACCP), 10000u);
  EXPECT_EQ(ResolveCodePage(CP_THREAD_ACP), 1252u);
  EXPECT_EQ(ResolveCodePage(850), 850u);
  EXPECT_EQ(AnsiToWide("\x80", CP_ACP), u"\u20AC");
  EXPECT_EQ(AnsiToWide("\xC4", CP_OEMCP), u"\u2500");
  EXPECT_EQ(AnsiToWide("\x80", CP_MACCP), u"\u00C4");

  SetSystemAnsiCodePage(932);
  EXPECT_EQ(GetACP(), 932u);
  // The size must follow the setting too: a caller that sized a buffer for one byte per character
  // would now be short.
  EXPECT_EQ(CodePageMaxCharSize(CP_ACP), 2);
  EXPECT_EQ(AnsiToWide("\x93\xFA", CP_ACP), u"\u65E5");
  EXPECT_EQ(AnsiToWide("\x93\xFA", CP_THREAD_ACP), u"\u65E5");
  EXPECT_EQ(WideToAnsi(u"\u672C", CP_ACP), "\x96\x7B");

  // Pseudo code pages and unknown pages leave the setting alone.
  SetSystemAnsiCodePage(CP_OEMCP);
  SetSystemAnsiCodePage(777);
  // CP_OEMCP is not resolved to 437 here, and the unknown page 777 causes no error. In both cases
  // the earlier 932 stays.
  EXPECT_EQ(GetACP(), 932u);
}

TEST_F(CodePageTest, Utf8RoundTrip) {
  // The zero is added as a separate character because a string built from a literal would end at
  // it. With it in the middle, the test shows that conversion goes by length and not by
  // terminator.
  const std::u16string text = std::u16string(u"A\u00E9\u20AC\u4E2D\U0001F600") + u'\0' + u"z";
  const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\xF0\x9F\x98\x80" + std::string(1, '\0') + "z";
  EXPECT_EQ(Hex(UTF16ToUTF8(text)), Hex(utf8));
  EXPECT_EQ(Hex(UTF8ToUTF16(utf8)), Hex(text));
  EXPECT_EQ(UTF8ToUTF16(""), u"");
  EXPECT_EQ(UTF16ToUTF8(u""), "");
  UnicodeString viaCodePage;
  ASSERT_TRUE(MultiByteToWide(CP_UTF8, utf8, viaCodePage));
  EXPECT_EQ(viaCodePage, text);
}

TEST_F(CodePageTest, IllFormedUtf8BecomesReplacementCharacters) {
  // The number of replacement characters is the point. The start of a valid sequence that breaks
  // off counts once, so E4 B8 gives one. A byte that could not follow its lead stands alone, so E0
  // 80 80 gives three and F4 90 80 80 gives four.
  const struct {
    std::string utf8;
    std::u16string text;
  } cases[] = {
      {"\x80", u"\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},                       // overlong
      {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},             // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},             // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},   // above U+10FFFF
      {"a\xE4\xB8", u"a\uFFFD"},                           // cut off at the end
      {"a\xE4\xB8z", u"a\uFFFDz"},
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xC3", u"\uFFFD"},
      {"\xC3\xC3\xA9", u"\uFFFD\u00E9"},
      {"\xF0\x9F\x98\x80\xBF", u"\U0001F600\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.utf8));
    EXPECT_EQ(Hex(UTF8ToUTF16(c.utf8)), Hex(c.text));
  }
}

TEST_F(CodePageTest, UnpairedSurrogatesBecomeReplacementCharacters) {
  // A surrogate is replaced only if it has no partner. In D83D D83D DE00 the first unit is alone
  // and becomes EF BF BD, while the second joins with DE00 to form F0 9F 98 80.
  const struct {
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"\xDC00" u"a", "\xEF\xBF\xBD" "a"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.text));
    EXPECT_EQ(Hex(UTF16ToUTF8(c.text)), Hex(c.utf8));
  }
}

TEST_F(CodePageTest, LongMixedTextKeepsItsLength) {
  // Long enough to pass any internal buffer; ASCII prefix, then double-byte text.
  std::string bytes(5000, 'x');
  std::u16string expected(5000, u'x');
  for (int i = 0; i < 3000; ++i) {
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one. Each round adds three bytes and two code units, which makes 14000 bytes and 11000 units
    // in all.
    bytes += "\x93\xFA" "a";
    expected += u"\u65E5a";
  }
  UnicodeString text;
  ASSERT_TRUE(MultiByteToWide(932, bytes, text));
  EXPECT_EQ(text, expected);
  std::string back;
  ASSERT_TRUE(WideToMultiByte(932, text, back));
  // A double-byte pair cut at some inner boundary would turn up here as a question mark or a
  // changed length.
  EXPECT_EQ(back, bytes);
}

TEST_F(CodePageTest, ConversionsRunOnSeveralThreads) {
  // The result is set only after all 200 rounds, so an early return leaves it false. The strings
  // are taken by value, so each thread has its own copy and the converter is all they share.
  auto work = [](Cardinal cp, std::string bytes, std::u16string text, bool* ok) {
    for (int i = 0; i < 200; ++i) {
      UnicodeString decoded;
      std::string encoded;
      if (!MultiByteToWide(cp, bytes, decoded) || decoded != text) return;
      if (!WideToMultiByte(cp, text, encoded) || encoded != bytes) return;
    }
    *ok = true;
  };
  // Each thread writes its own element, and they are read only after all the joins, so no lock is
  // needed.
  bool ok[4] = {};
  std::vector<std::thread> threads;
  threads.emplace_back(work, 932, "\x93\xFA\x96\x7B", u"\u65E5\u672C", &ok[0]);
  // The second thread on page 932 makes two of them use the same page at once, next to others on
  // different pages.
  threads.emplace_back(work, 932, "\x82\xA0", u"\u3042", &ok[1]);
  threads.emplace_back(work, 1251, "\xC0", u"\u0410", &ok[2]);
  threads.emplace_back(work, 1361, "\x88\x61", u"\uAC00", &ok[3]);
  for (std::thread& t : threads) t.join();
  for (bool b : ok) EXPECT_TRUE(b);
}

TEST(CharsetTest, CharsetsTranslateToCodePagesAndBack) {
  // Each row is checked both ways, so a character set and a page may each appear once only. The
  // 437 for the OEM set is the same page that the system OEM setting gives.
  const struct {
    Byte charset;
    Cardinal codePage;
  } cases[] = {
      {ANSI_CHARSET, 1252},       {SHIFTJIS_CHARSET, 932},    {HANGEUL_CHARSET, 949},  {JOHAB_CHARSET, 1361},
      {GB2312_CHARSET, 936},      {CHINESEBIG5_CHARSET, 950}, {GREEK_CHARSET, 1253},   {TURKISH_CHARSET, 1254},
      {VIETNAMESE_CHARSET, 1258}, {HEBREW_CHARSET, 1255},     {ARABIC_CHARSET, 1256},  {BALTIC_CHARSET, 1257},
      {RUSSIAN_CHARSET, 1251},    {THAI_CHARSET, 874},        {EASTEUROPE_CHARSET, 1250},
      {SYMBOL_CHARSET, 42},       {MAC_CHARSET, 10000},       {OEM_CHARSET, 437},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharsetToCodePageTCI(c.charset), c.codePage) << int(c.charset);
    EXPECT_EQ(CodePageToCharset(c.codePage), c.charset) << c.codePage;
  }
  // The default character set names no page of its own and gives 0, as unknown numbers do. Callers
  // have to treat 0 as no answer.
  EXPECT_EQ(CharsetToCodePageTCI(DEFAULT_CHARSET), 0u);
  EXPECT_EQ(CharsetToCodePageTCI(3), 0u);
  EXPECT_EQ(CharsetToCodePageTCI(254), 0u);
  EXPECT_EQ(CodePageToCharset(0), DEFAULT_CHARSET);
  // Page 850 is valid for conversion, yet no character set stands for it. The default set
  // therefore means that nothing matched, not that the page is unknown.
  EXPECT_EQ(CodePageToCharset(850), DEFAULT_CHARSET);
  EXPECT_EQ(CodePageToCharset(65001), DEFAULT_CHARSET);
}

// Every Mac character set of RTF font tables: its code page (0 for the old Mac Johab, which has
// none), the way back, and the Windows character set of its script.
TEST(CharsetTest, MacCharsetsTranslateToTheirCodePages) {
  // The numbers 76 and 90 lie just outside the Mac range of 77 to 89. Outside it, and for 82, the
  // page is 0 and the Windows set is the input unchanged, so a Windows set such as Shift-JIS
  // passes through as it is.
  const struct {
    Byte charset;
    Cardinal codePage;
    Byte windowsCharset;
  } cases[] = {
      {77, 10000, ANSI_CHARSET},      {78, 10001, SHIFTJIS_CHARSET},    {79, 10003, HANGEUL_CHARSET},
      {80, 10008, GB2312_CHARSET},    {81, 10002, CHINESEBIG5_CHARSET}, {82, 0, 82},
      {83, 10005, HEBREW_CHARSET},    {84, 10004, ARABIC_CHARSET},      {85, 10006, GREEK_CHARSET},
      {86, 10081, TURKISH_CHARSET},   {87, 10021, THAI_CHARSET},        {88, 10029, EASTEUROPE_CHARSET},
      {89, 10007, RUSSIAN_CHARSET},   {76, 0, 76},                      {90, 0, 90},
      {SHIFTJIS_CHARSET, 0, SHIFTJIS_CHARSET},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MacCharsetToCodePage(c.charset), c.codePage) << int(c.charset);
    EXPECT_EQ(WindowsCharsetOfMacCharset(c.charset), c.windowsCharset) << int(c.charset);
    // A page of 0 is shared by several rows and cannot lead back to one character set, so the way
    // back is skipped for them.
    if (c.codePage != 0) {
      EXPECT_EQ(CodePageToMacCharset(c.codePage), c.charset) << c.codePage;
    }
  }
  // Only the Mac page 10001 leads to the Mac Japanese set. The Windows page 932 does not, although
  // both hold Shift-JIS.
  EXPECT_EQ(CodePageToMacCharset(932), DEFAULT_CHARSET);
  EXPECT_EQ(CodePageToMacCharset(0), DEFAULT_CHARSET);
}

TEST_F(CodePageTest, CharsetNamesDeclareThePages) {
  // The pseudo pages are resolved before the lookup, so the name is that of the real page behind
  // them, and CP_ACP gives another name once the setting changes below.
  EXPECT_EQ(CodePageCharsetName(CP_ACP), "windows-1252");
  EXPECT_EQ(CodePageCharsetName(1250), "windows-1250");
  EXPECT_EQ(CodePageCharsetName(28592), "ISO-8859-2");
  EXPECT_EQ(CodePageCharsetName(932), "Windows-31J");
  EXPECT_EQ(CodePageCharsetName(CP_OEMCP), "IBM437");
  EXPECT_EQ(CodePageCharsetName(10007), "x-mac-cyrillic");
  EXPECT_EQ(CodePageCharsetName(10004), "x-mac-arabic");
  EXPECT_EQ(CodePageCharsetName(10005), "x-mac-hebrew");
  EXPECT_EQ(CodePageCharsetName(10021), "x-mac-thai");
  EXPECT_EQ(CodePageCharsetName(28602), "");  // no such page
  SetSystemAnsiCodePage(1251);
  EXPECT_EQ(CodePageCharsetName(CP_ACP), "windows-1251");
}

TEST_F(CodePageTest, SystemAnsiCharsetFollowsTheSystemCodePage) {
  EXPECT_EQ(SystemAnsiCharset(), ANSI_CHARSET);
  SetSystemAnsiCodePage(1251);
  EXPECT_EQ(SystemAnsiCharset(), RUSSIAN_CHARSET);
  SetSystemAnsiCodePage(932);
  EXPECT_EQ(SystemAnsiCharset(), SHIFTJIS_CHARSET);
  SetSystemAnsiCodePage(65001);
  // UTF-8 is accepted as the system page but has no character set of its own, so the answer is the
  // default set and not the Shift-JIS of the setting before.
  EXPECT_EQ(SystemAnsiCharset(), DEFAULT_CHARSET);
}

}  // namespace
}  // namespace platform
