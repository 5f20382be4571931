/*
 * Checks how item text becomes the text that is drawn, and how raw Unicode text becomes HTML. The
 * display tests pass raw two-byte or eight-bit strings to GetDisplayText, or to GetDisplayTextEx
 * where two one-based offsets must follow the characters that are removed. The set of visible
 * special characters and the system code page are process-wide, so these tests share a fixture
 * that puts both back. The HTML tests need neither setting and run one table through the entity
 * writer and the UTF-8 writer.
 */
#include "foundation/text/display_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/item_text.h"
#include "foundation/zt_settings.h"
#include "platform/rtl/codepage.h"
#include "tests/foundation/unicode_item_bytes.h"

namespace zt {
namespace {

using namespace std::string_literals;

using item_text_test::Raw;

// Restores the process-wide settings a test changes.
class DisplayTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before each test body and put back in TearDown, which runs even when an assertion ends
    // the body early, so no test sees another's settings.
    savedVisible_ = ZTVisibleSpecialCharacters;
    savedACP_ = platform::GetACP();
  }
  void TearDown() override {
    ZTVisibleSpecialCharacters = savedVisible_;
    platform::SetSystemAnsiCodePage(savedACP_);
  }
  TZTVisibleSpecialCharacters savedVisible_;
  platform::Cardinal savedACP_ = 0;
};

TEST_F(DisplayTextTest, HiddenSoftHyphenBecomesZeroWidthSpaceAndCanBeRemoved) {
  const std::string text = Raw(u"ab\u00ADcd");
  EXPECT_EQ(GetDisplayText(text, false, true, false, false, false), Raw(u"ab\u200Bcd"));

  std::string result;
  int offset1 = 4;  // before "c"
  int offset2 = 6;  // after "d"
  // The argument after the offsets asks for removal instead of a zero width space. The soft hyphen
  // is character 3, so the offsets 4 and 6 behind it each drop by one.
  GetDisplayTextEx(text, false, true, false, result, offset1, offset2, true, false);
  EXPECT_EQ(result, Raw(u"abcd"));
  EXPECT_EQ(offset1, 3);
  EXPECT_EQ(offset2, 5);

  offset1 = 1;  // offsets before the removed character stay
  offset2 = 3;
  GetDisplayTextEx(text, false, true, false, result, offset1, offset2, true, false);
  EXPECT_EQ(offset1, 1);
  EXPECT_EQ(offset2, 3);
}

// The zero width characters stand at 1, 3, 5, 6 and 8. Two of them precede "b", so 4 becomes 2;
// all five precede the end, so 9 becomes 4.
TEST_F(DisplayTextTest, RemovingSeveralZeroWidthCharactersShiftsOffsetsByEach) {
  const std::string text = Raw(u"\u200Ba\u2060b\u200B\u200Bc\u2060");
  std::string result;
  int offset1 = 4;  // before "b"
  int offset2 = 9;  // after the end
  GetDisplayTextEx(text, false, true, false, result, offset1, offset2, true, false);
  EXPECT_EQ(result, Raw(u"abc"));
  EXPECT_EQ(offset1, 2);
  EXPECT_EQ(offset2, 4);
}

// The sign U+00AC appears only if the last argument asks for special characters and the global set
// holds ztvcSoftHyphen. If either is lacking, the hyphen is hidden as a zero width space.
TEST_F(DisplayTextTest, SoftHyphenShownOnlyWhenVisibleSpecialCharactersHaveIt) {
  const std::string text = Raw(u"a\u00ADb");
  ZTVisibleSpecialCharacters = TZTVisibleSpecialCharacters::All();
  EXPECT_EQ(GetDisplayText(text, false, true, false, false, true), Raw(u"a\u00ACb"));
  EXPECT_EQ(GetDisplayText(text, false, true, false, false, false), Raw(u"a\u200Bb"));
  ZTVisibleSpecialCharacters.Exclude(ztvcSoftHyphen);
  EXPECT_EQ(GetDisplayText(text, false, true, false, false, true), Raw(u"a\u200Bb"));
}

// The first two calls differ only in the fourth argument, which saves a soft hyphen at the very
// end from removal. The third call shows that it does nothing for one in the middle.
TEST_F(DisplayTextTest, FinalSoftHyphenOfADrawnPartStays) {
  const std::string text = Raw(u"ab\u00AD");
  EXPECT_EQ(GetDisplayText(text, false, true, true, true, false), Raw(u"ab\u00AD"));
  EXPECT_EQ(GetDisplayText(text, false, true, false, true, false), Raw(u"ab"));
  EXPECT_EQ(GetDisplayText(Raw(u"a\u00ADb"), false, true, true, false, false), Raw(u"a\u200Bb"));
}

TEST_F(DisplayTextTest, NonBreakingHyphenBecomesHyphenMinus) {
  EXPECT_EQ(GetDisplayText(Raw(u"e\u2011mail"), false, true, false, false, false), Raw(u"e-mail"));
}

// Both removal and visible special characters are asked for here, yet byte 0xAD, a soft hyphen in
// many code pages, passes through: these replacements belong to Unicode text.
TEST_F(DisplayTextTest, EightBitTextIsNotTouchedWithoutCapitals) {
  const std::string text = "a\xAD\x20\x11";
  std::string result;
  int offset1 = 2, offset2 = 3;
  GetDisplayTextEx(text, false, false, false, result, offset1, offset2, true, true);
  EXPECT_EQ(result, text);
  EXPECT_EQ(offset1, 2);
  EXPECT_EQ(offset2, 3);
}

// Case mapping is one to one. Sharp s stays, since writing it as "SS" would lengthen the text and
// put offsets into it out of step.
TEST_F(DisplayTextTest, CapitalsOfUnicodeTextKeepTheLength) {
  EXPECT_EQ(GetDisplayText(Raw(u"stra\u00DFe \u00E9\u03C9"), true, true, false, false, false),
            Raw(u"STRA\u00DFE \u00C9\u03A9"));
  // The surrogate pair of U+10428 becomes that of U+10400.
  EXPECT_EQ(GetDisplayText(Raw(u"\U00010428"), true, true, false, false, false), Raw(u"\U00010400"));
}

TEST_F(DisplayTextTest, CapitalsOfEightBitTextUseTheSystemCodePage) {
  platform::SetSystemAnsiCodePage(1252);
  // e acute, y diaeresis (capital 0x9F), sharp s (stays), micro sign (capital not in 1252).
  EXPECT_EQ(GetDisplayText("abc\xE9\xFF\xDF\xB5", true, false, false, false, false), "ABC\xC9\x9F\xDF\xB5");
  // In code page 1251 the byte 0xE0 is the Cyrillic small a, whose capital is 0xC0.
  platform::SetSystemAnsiCodePage(1251);
  EXPECT_EQ(GetDisplayText("\xE0z", true, false, false, false, false), "\xC0Z");
}

TEST_F(DisplayTextTest, CapitalsNeverChangeTrailBytesOfDoubleByteCharacters) {
  platform::SetSystemAnsiCodePage(932);
  // U+30C2 is 0x83 0x61 in code page 932: its trail byte is a lower-case "a".
  EXPECT_EQ(GetDisplayText("a\x83\x61" "b", true, false, false, false, false), "A\x83\x61" "B");
  // A lead byte without its trail byte: the text cannot round-trip and stays.
  EXPECT_EQ(GetDisplayText("a\x83", true, false, false, false, false), "a\x83");
}

// Seven bytes are three characters and a stray "X". Removal and capitals work on the whole
// characters, and the stray byte is put back at the end.
TEST_F(DisplayTextTest, OddTrailingByteIsKept) {
  std::string text = Raw(u"a\u200Bb") + "X";
  std::string result;
  int offset1 = 0, offset2 = 0;
  GetDisplayTextEx(text, true, true, false, result, offset1, offset2, true, false);
  EXPECT_EQ(result, Raw(u"AB") + "X");
}

struct HTMLCase {
  std::u16string text;
  bool isHTMLCode;
  bool lastSpaceAsNbsp;
  std::string entities;
  std::string utf8;
};

// A space right after a plain space becomes &nbsp;, so three spaces give " &nbsp; ", while one
// after U+00A0 stays plain. With isHTMLCode markup and spaces pass unchanged, but the entity form
// still encodes characters beyond ASCII. A surrogate pair makes one entity: U+1F600 is 128512.
TEST(HTMLText, EscapesSpacesAndSpecialCharacters) {
  const HTMLCase cases[] = {
      {u"   ", false, false, " &nbsp; ", " &nbsp; "},
      {u"   ", false, true, " &nbsp;&nbsp;", " &nbsp;&nbsp;"},
      {u"a ", false, true, "a&nbsp;", "a&nbsp;"},
      {u"a  b", false, false, "a &nbsp;b", "a &nbsp;b"},
      {u"a&b<c>d", false, false, "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d"},
      {u"<b>  x</b>", true, false, "<b>  x</b>", "<b>  x</b>"},
      {u"a\u00A0 b", false, false, "a&nbsp; b", "a&nbsp; b"},
      {u" \u00E9 ", false, false, " &#233; ", " \xC3\xA9 "},
      {u"\u00E9\u00A0", true, false, "&#233;&nbsp;", "\xC3\xA9\xC2\xA0"},
      {u"\U0001F600", false, false, "&#128512;", "\xF0\x9F\x98\x80"},
      {u"", false, true, "", ""},
  };
  for (const HTMLCase& c : cases) {
    const std::string raw = UnicodeToRaw(c.text);
    EXPECT_EQ(RawUnicodeToHTMLEntities(raw, c.isHTMLCode, c.lastSpaceAsNbsp), c.entities) << c.entities;
    EXPECT_EQ(RawUnicodeToHTMLUTF8(raw, c.isHTMLCode, c.lastSpaceAsNbsp), c.utf8) << c.utf8;
  }
}

// The s suffix keeps the embedded zero, giving three bytes: "a" and half a character. That half
// must not come out as "&lt;".
TEST(HTMLText, OddTrailingByteIsIgnored) {
  EXPECT_EQ(RawUnicodeToHTMLEntities("a\0<"s, false, false), "a");
  EXPECT_EQ(RawUnicodeToHTMLUTF8("a\0<"s, false, false), "a");
}

}  // namespace
}  // namespace zt
