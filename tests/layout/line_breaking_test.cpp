#include "layout/lines/line_breaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/item_text.h"

namespace zt {
namespace {

TEST(LineBreakClass, CodeUnitsAndRangeEdges) {
  struct Case {
    char16_t ch;
    TZTLineBreakClass cls;
  };
  const Case cases[] = {
      {u'(', lbOP},    {u')', lbCL},    {u'"', lbQU},    {0x00A0, lbGL},  {u'$', lbGL},    {u'?', lbEX},
      {u'/', lbSY},    {u'+', lbPR},    {0x00A3, lbPR},  {u'%', lbPO},    {u'0', lbNU},    {u'9', lbNU},
      {u'a', lbAL},    {u' ', lbAL},    {u'\r', lbAL},   {u'\n', lbAL},   {u',', lbAL},    {u'.', lbAL},
      {u'!', lbAL},    {0x4E00, lbID},  {0x9FA5, lbID},  {0x9FA6, lbAL},  {0xAC00, lbID},  {0xD7A3, lbID},
      {0xD7A4, lbAL},  {0x2026, lbIN},  {u'-', lbHY},    {0x00AD, lbBA},  {u'\t', lbBA},   {0x2014, lbB2},
      {0x200B, lbZW},  {0x0000, lbCM},  {0x0301, lbCM},  {0x3001, lbCL},  {0x3002, lbCL},  {0x3005, lbNS},
      {0x3041, lbNS},  {0x3042, lbID},  {0xFF08, lbOP},  {0xFFFF, lbAL},  {0x2060, lbGL},  {0x206A, lbCM},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLineBreakClass(c.ch), c.cls) << std::hex << int(c.ch);
}

TEST(LineBreakClass, NoCodeUnitIsInfixSeparator) {
  for (unsigned c = 0; c <= 0xFFFF; ++c) ASSERT_NE(GetLineBreakClass(static_cast<char16_t>(c)), lbIS) << c;
}

TEST(LineBreakPairs, MeaningfulPairs) {
  EXPECT_EQ(GetLineBreakAction(lbAL, lbAL), lbaIndirect);  // words break at spaces only
  EXPECT_EQ(GetLineBreakAction(lbID, lbID), lbaDirect);    // ideographs break anywhere
  EXPECT_EQ(GetLineBreakAction(lbOP, lbAL), lbaProhibited);
  EXPECT_EQ(GetLineBreakAction(lbOP, lbCM), lbaIndirect);
  EXPECT_EQ(GetLineBreakAction(lbID, lbCL), lbaProhibited);
  EXPECT_EQ(GetLineBreakAction(lbZW, lbCL), lbaDirect);
  EXPECT_EQ(GetLineBreakAction(lbPR, lbNU), lbaIndirect);
  EXPECT_EQ(GetLineBreakAction(lbNU, lbPO), lbaIndirect);
  EXPECT_EQ(GetLineBreakAction(lbHY, lbAL), lbaDirect);
  EXPECT_EQ(GetLineBreakAction(lbB2, lbB2), lbaProhibited);
  EXPECT_EQ(GetLineBreakAction(lbAL, lbZW), lbaProhibited);
  EXPECT_EQ(GetLineBreakAction(lbBB, lbAL), lbaIndirect);
  EXPECT_EQ(GetLineBreakAction(lbAL, lbBB), lbaDirect);
}

struct PrevCase {
  const char16_t* text;
  int index;
  bool atEnd;
  bool skipSpaces;
  int expected;
};

TEST(FindPrevLineBreak, Cases) {
  const PrevCase cases[] = {
      {u"ab", 1, false, false, -1},             // two letters without a space
      {u"a b", 2, false, false, 1},             // the space stays on the line
      {u"a  b", 3, false, false, 2},            // so do all spaces of the run
      {u"hello world", 8, false, false, 5},
      {u"well-known", 7, false, false, 4},      // after the hyphen
      {u"\u4E2D\u6587\u5B57", 2, false, false, 1},  // between ideographs
      {u"\u4E2D\u6587", 1, false, false, 0},
      {u"\u4E2D\u6587\u3002", 2, false, false, 0},  // never before the ideographic full stop
      {u"(\u4E2D", 1, false, false, -1},         // never after opening punctuation
      {u"a (b", 3, false, false, 1},            // "(b" moves as a whole
      {u"\u00A3100", 3, false, false, -1},      // prefix and number stay together
      {u"100%", 3, false, false, -1},           // number and postfix stay together
      {u"100% x", 5, false, false, 4},
      {u"ab cd ", 5, true, false, 2},           // the trailing space is not considered
      {u"a ", 1, true, false, -1},              // stepping back to index 0
      {u" ", 0, true, false, -1},               // stepping back before the text
      {u"  ", 1, true, false, -1},
      {u"ab  ", 3, false, true, -1},            // skipping spaces back to "b"
      {u"a b  ", 4, false, true, 1},
      {u"   ", 2, false, true, -1},             // only spaces: the index stays
      {u"a b", 3, false, false, 1},             // index at the end reads the terminator
      {u"a b", 10, false, false, 1},            // beyond the end: taken as the end
      {u"a b", -1, false, false, -1},
      {u"a b", 0, false, false, -1},
  };
  for (const PrevCase& c : cases) {
    // A heap block of exactly the text's size, so that a read outside it is caught.
    const std::vector<char16_t> text(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(FindPrevLineBreak(text.data(), static_cast<int>(text.size()), c.index, c.atEnd, c.skipSpaces),
              c.expected)
        << "index " << c.index << " of text of length " << text.size();
  }
}

TEST(FindPrevLineBreak, EmptyOrMissingText) {
  const char16_t text[] = u"ab";
  EXPECT_EQ(FindPrevLineBreak(nullptr, 2, 1, false, false), -1);
  EXPECT_EQ(FindPrevLineBreak(text, 0, 0, true, true), -1);
  EXPECT_EQ(FindPrevLineBreak(text, -3, 0, false, false), -1);
}

struct FirstCase {
  const char16_t* text;
  char16_t prev;
  bool afterSpace;
  int expected;
  char16_t lastChar;
};

TEST(FindFirstLineBreak, Cases) {
  const FirstCase cases[] = {
      {u"a b", 0, false, 1, 0},                     // break after the space, space not counted
      {u"a  b", 0, false, 1, 0},
      {u"   ", 0, false, 0, u' '},                  // spaces only
      {u"abc", 0, false, 3, u'c'},                  // no opportunity
      {u"ab  ", 0, false, 2, u'b'},
      {u"\u4E2D\u6587", 0, false, 1, 0},            // between ideographs
      {u"\u6587", 0x4E2D, false, 0, 0},             // before the item, after an ideograph
      {u"b c", u'a', true, -1, 0},                  // break before the item, after the space
      {u"b c", u'a', false, 1, 0},
      {u" b", u'a', false, 0, 0},
      {u")", u'a', false, 1, u')'},                 // never before closing punctuation
      {u"100% x", 0, false, 4, 0},
  };
  for (const FirstCase& c : cases) {
    char16_t last = u'?';
    EXPECT_EQ(FindFirstLineBreak(UnicodeToRaw(c.text), c.prev, c.afterSpace, last), c.expected)
        << std::u16string(c.text).size();
    EXPECT_EQ(last, c.lastChar);
  }
}

TEST(FindFirstLineBreak, EmptyAndOddText) {
  char16_t last = u'x';
  EXPECT_EQ(FindFirstLineBreak("", 0, false, last), 0);
  EXPECT_EQ(last, u'x');  // left as it was
  EXPECT_EQ(FindFirstLineBreak("a", 0, false, last), 0);  // one byte is no character
  std::string odd = UnicodeToRaw(u"a b") + "X";
  EXPECT_EQ(FindFirstLineBreak(odd, 0, false, last), 1);
  EXPECT_EQ(last, 0);
}

// Thai words (น้ำ ที่ นี่ ดื่ม, breaks at 3, 6 and 9) break where the dictionary divides them,
// counted from the part searched; the class table alone finds no break in them.
TEST(DictionaryBreaks, SearchesCountTheDictionarysBreaks) {
  const std::u16string text = u"xx น้ำที่นี่ดื่ม";  // the Thai letters from 3 on
  const std::vector<std::int32_t> breaks = {6, 9, 12};
  const TZTWordBreaks whole{breaks, 0}, fromThai{breaks, 3};
  EXPECT_EQ(FindPrevLineBreak(text.data() + 3, 13, 11, false, false), -1);
  EXPECT_EQ(FindPrevLineBreak(text.data() + 3, 13, 11, false, false, fromThai), 8);  // up to นี่
  EXPECT_EQ(FindPrevLineBreak(text.data() + 3, 13, 8, false, false, fromThai), 5);   // a break at 8 is not before it
  EXPECT_EQ(FindPrevLineBreak(text.data() + 3, 13, 2, false, false, fromThai), -1);
  EXPECT_EQ(FindPrevLineBreak(text.data(), 16, 5, false, false, whole), 2);  // the space before the Thai
  char16_t last = 0;
  EXPECT_EQ(FindFirstLineBreak(std::u16string_view(text).substr(3), 0, false, last), 13);
  EXPECT_EQ(FindFirstLineBreak(std::u16string_view(text).substr(3), 0, false, last, fromThai), 3);
  EXPECT_EQ(FindFirstLineBreak(std::u16string_view(text).substr(7), u'\u0E33', false, last, TZTWordBreaks{breaks, 7}), 2);
  EXPECT_EQ(fromThai.LastIn(1, 100), 9);
  EXPECT_EQ(fromThai.FirstFrom(4), 6);
  EXPECT_EQ(fromThai.FirstFrom(10), -1);
  EXPECT_EQ(whole.LastIn(7, 8), -1);
}

}  // namespace
}  // namespace zt
