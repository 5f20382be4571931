// Hit testing, words and selection by the mouse on documents laid out with the fake
// fixed-advance font (style 0: 10 pixels a character; left margin 5, top margin 7), and on
// right-to-left and mixed lines laid out in DejaVu Sans.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/layout/installed_faces.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using platform::mbLeft;
using platform::ssDouble;
using platform::ssLeft;
using platform::ssShift;
using platform::TShiftState;

// A document whose hit testing measures with the fake font, with mouse-event counters.
class TMouseDoc : public TLayDoc {
 public:
  // Plain assignment drops whatever options the base set. Selection needs ztoAllowSelection here;
  // one test clears it again to see that nothing gets selected.
  TMouseDoc() { options = ztoAllowSelection | ztoDblClickSelectsWord; }
  // The same measurer lays the text out in TLayDoc::Format_, so points map back to characters with
  // the very advances that placed them. With a different one the expected offsets would drift.
  TZTLineMeasurer* HitTestMeasurer() override { return &measurer; }
  // The full stop is a delimiter, so "de.fg" counts as two words, "de" and "fg".
  std::u16string GetDelimiters() override { return u" .;,"; }
  bool IsAssignedZTDblClick() override { return true; }
  void DoZTDblClick(const std::u16string& word, Integer styleNo) override { dblClicked = word; }
  // Starts as a mark no word can equal, because an empty string is a valid report: a double click
  // on a space passes one.
  std::u16string dblClicked = u"-";
};

// Item and offset of the start (s, so) and of the end (e, eo). Offsets are caret positions counted
// from 1, so the end lies one past the last selected character: (0, 2)..(0, 3) in "abc" holds just
// the b.
struct SelBounds {
  Integer s, so, e, eo;
  bool operator==(const SelBounds&) const = default;
};
// Lets googletest print the two bounds when a comparison fails, instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const SelBounds& p) {
  return os << "(" << p.s << ", " << p.so << ")..(" << p.e << ", " << p.eo << ")";
}
SelBounds Selection(const TCustomZTFormattedData& doc) {
  SelBounds p{};
  GetSelectionBounds(doc, p.s, p.so, p.e, p.eo, true);
  return p;
}

// Character c (0-based) of line l: its left and right halves.
Integer Left(Integer c) { return 5 + 10 * c + 2; }
// Only for 10 pixel characters. Character 1 covers x from 15 to 24, so Left(1) = 17 gives the
// position before it, offset 2, and Right(1) = 23 the one after it, offset 3. Points in the 20
// pixel style are worked out by hand in the cases.
Integer Right(Integer c) { return 5 + 10 * c + 8; }
Integer LineY(Integer l) { return 7 + 10 * l + 5; }

// "abc de.fg" + "hij" (style 1, 20 pixels a character) on one line, then "klm nop".
class MouseTest : public ::testing::Test {
 protected:
  // The first line takes 9 * 10 + 3 * 20 = 150 of the 300 pixels, so nothing wraps; item 0 starts
  // at x = 5 and item 1 at x = 95. Every coordinate in the tests rests on this layout, and a
  // failed assertion here keeps the test body from running.
  void SetUp() override {
    doc.textWidth = 300;
    doc.Text(u"abc de.fg");
    doc.Cont(u"hij", 1);
    doc.Text(u"klm nop");
    doc.Format();
    ASSERT_EQ(doc.Lines(), (std::vector<std::string>{"abc de.fg|hij", "klm nop"}));
  }
  // Googletest builds a new fixture for each test, so selection, options and mouse state never
  // carry over from one test to the next.
  TMouseDoc doc;
};

// The word is the one around the character at the hit position. On a delimiter it is empty and its
// offset is the hit itself; at the end of an item, where no character follows, it is the word that
// ends there. So x = 151, the right half of j (135 to 154), gives offset 4 and still "hij".
TEST_F(MouseTest, HitTestingAndWordsUnderPoints) {
  struct Case {
    const char* name;
    Integer x, y;
    Integer itemNo, offs;  // GetItemAt
    std::u16string word;   // FindWordAtR
    Integer wordOffs;
  } cases[] = {
      {"left half of the first character", Left(0), LineY(0), 0, 1, u"abc", 1},
      {"right half of b", Right(1), LineY(0), 0, 3, u"abc", 1},
      {"on the space", Left(3), LineY(0), 0, 4, u"", 4},
      {"inside de, before the full stop", Left(5), LineY(0), 0, 6, u"de", 5},
      {"on the full stop", Left(6), LineY(0), 0, 7, u"", 7},
      {"after the full stop, the word runs to the item end", Left(8), LineY(0), 0, 9, u"fg", 8},
      {"second item, wider font", 5 + 90 + 20 + 4, LineY(0), 1, 2, u"hij", 1},
      {"right half of the last character of the line", 5 + 90 + 40 + 16, LineY(0), 1, 4, u"hij", 1},
      {"second line", Right(5), LineY(1), 2, 7, u"nop", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // -2 is neither an expected item nor the -1 that means nothing was hit, so an output left
    // unwritten shows up as a failure.
    Integer itemNo = -2, offs = -2;
    doc.GetItemAt(c.x, c.y, itemNo, offs);
    EXPECT_EQ(itemNo, c.itemNo);
    EXPECT_EQ(offs, c.offs);
    TZTRawByteString word;
    Integer styleNo = -5, wItem = -1, wOffs = -1;
    TCustomZTFormattedData* data = nullptr;
    ASSERT_TRUE(doc.FindWordAtR(word, c.x, c.y, styleNo, wItem, wOffs, data));
    EXPECT_EQ(data, &doc);
    EXPECT_EQ(wItem, c.itemNo);
    // The word arrives as raw bytes and has to be converted before comparing; the text styles of
    // TLayDoc are Unicode.
    EXPECT_EQ(RawToUnicode(word), c.word);
    EXPECT_EQ(wOffs, c.wordOffs);
  }
  Integer itemNo = 0, offs = 0;
  // The two lines end at y = 27, so 500 is far below them.
  doc.GetItemAt(Left(0), 500, itemNo, offs);
  EXPECT_EQ(itemNo, -1) << "below the text nothing is hit strictly";
}

TEST_F(MouseTest, WordBoundsInsideDrawingItems) {
  // di numbers drawing items, which match the items one to one in this layout. ws is the first
  // character of the word and we is one past its last: "de" is 5 to 7.
  struct Case {
    Integer di, offs;
    bool inside;
    Integer ws, we;
  } cases[] = {
      {0, 2, true, 1, 4},   // a|bc
      {0, 1, false, 1, 4},  // before the first character: not strictly inside
      {0, 6, true, 5, 7},   // d|e.
      {0, 9, true, 8, 10},  // f|g
      {0, 4, false, 1, 4},  // abc| : the space follows
      {1, 3, true, 1, 4},   // hi|j
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.di << "/" << c.offs);
    EXPECT_EQ(doc.IsInsideWord(c.di, c.offs), c.inside);
    // Bounds are asked only for positions strictly inside a word; in the other rows ws and we go
    // unused.
    if (!c.inside) continue;
    Integer ws = 0, we = 0;
    doc.GetWordBoundsInDrawItem(c.di, c.offs, ws, we);
    EXPECT_EQ(ws, c.ws);
    EXPECT_EQ(we, c.we);
  }
}

TEST_F(MouseTest, CharacterSelectionByDragging) {
  // Plain character mode: the ends stay exactly where the mouse was, offset 2 in item 0 and offset
  // 6 in item 2, with no snapping to words.
  doc.GetZTStyle()->SetSelectionMode(ztsmChar);
  doc.MouseDown(mbLeft, TShiftState{ssLeft}, Left(1), LineY(0));
  EXPECT_TRUE(doc.State.Contains(ztstMakingSelection));
  doc.MouseMove(TShiftState{ssLeft}, Left(5), LineY(1));
  doc.MouseUp(mbLeft, TShiftState{}, Left(5), LineY(1));
  EXPECT_FALSE(doc.State.Contains(ztstMakingSelection));
  EXPECT_EQ(Selection(doc), (SelBounds{0, 2, 2, 6}));
  EXPECT_GE(doc.selectEvents, 1);
}

// The press lands at offset 2. Dragging to offset 6 in "de" moves both ends outwards, the anchor
// back to 1 and the end on to 7. Dragging back into "abc" must undo the anchor's move too, leaving
// 2 to 3.
TEST_F(MouseTest, WordModeSnapsToWordsAndReleasesInsideTheFirstWord) {
  doc.GetZTStyle()->SetSelectionMode(ztsmWord);
  doc.MouseDown(mbLeft, TShiftState{ssLeft}, Left(1), LineY(0));  // a|bc
  doc.MouseMove(TShiftState{ssLeft}, Left(5), LineY(0));           // d|e
  EXPECT_EQ(Selection(doc), (SelBounds{0, 1, 0, 7})) << "from the first word's start to the end of de";
  doc.MouseMove(TShiftState{ssLeft}, Left(2), LineY(0));           // ab|c: back in the first word
  EXPECT_EQ(Selection(doc), (SelBounds{0, 2, 0, 3})) << "the anchor returns to the clicked position";
  doc.MouseUp(mbLeft, TShiftState{}, Left(2), LineY(0));
}

TEST_F(MouseTest, LineSelectionFromTheLeftMargin) {
  doc.GetZTStyle()->SetSelectionMode(ztsmChar);
  doc.MouseDown(mbLeft, TShiftState{ssLeft}, 2, LineY(0));
  EXPECT_TRUE(doc.State.Contains(ztstLineSelection));
  EXPECT_EQ(Selection(doc), (SelBounds{0, 1, 1, 4})) << "the clicked line";
  doc.MouseMove(TShiftState{ssLeft}, 2, LineY(1));
  doc.MouseUp(mbLeft, TShiftState{}, 2, LineY(1));
  EXPECT_EQ(Selection(doc), (SelBounds{0, 1, 2, 8})) << "whole lines";
  EXPECT_FALSE(doc.State.Contains(ztstLineSelection));
}

TEST_F(MouseTest, ShiftClickExtendsFromTheAnchor) {
  doc.GetZTStyle()->SetSelectionMode(ztsmChar);
  doc.MouseDown(mbLeft, TShiftState{ssLeft}, Left(1), LineY(0));
  doc.MouseMove(TShiftState{ssLeft}, Left(4), LineY(0));
  doc.MouseUp(mbLeft, TShiftState{}, Left(4), LineY(0));
  ASSERT_EQ(Selection(doc), (SelBounds{0, 2, 0, 5}));
  // Without shift this press would set a new anchor. With it the anchor stays at offset 2 of item
  // 0 and only the end moves, from offset 5 of item 0 to offset 3 of item 2.
  doc.MouseDown(mbLeft, TShiftState{ssLeft, ssShift}, Left(2), LineY(1));
  doc.MouseUp(mbLeft, TShiftState{ssShift}, Left(2), LineY(1));
  EXPECT_EQ(Selection(doc), (SelBounds{0, 2, 2, 3}));
}

TEST_F(MouseTest, DoubleClickSelectsTheWordAndTripleClickTheParagraph) {
  doc.DblClickAt(TPoint{Left(5), LineY(0)});
  EXPECT_EQ(Selection(doc), (SelBounds{0, 5, 0, 7}));
  EXPECT_EQ(doc.dblClicked, u"de");
  // Takes no point, so it has to follow the double click. The paragraph is items 0 and 1, since
  // Cont adds its text to the paragraph before it.
  doc.TripleClick();
  EXPECT_EQ(Selection(doc), (SelBounds{0, 1, 1, 4}));
  // The handler is still called when there is no word: the empty string replaces the "de" of the
  // first double click.
  doc.DblClickAt(TPoint{Left(3), LineY(1)});  // the space
  EXPECT_EQ(doc.dblClicked, u"");
}

TEST_F(MouseTest, NothingIsSelectedWithoutAllowSelection) {
  // Cleared after SetUp has formatted the document, so the layout and the points stay valid. Both
  // ways to select are tried, the drag and SelectWordAt.
  doc.options = 0;
  doc.MouseDown(mbLeft, TShiftState{ssLeft}, Left(1), LineY(0));
  doc.MouseMove(TShiftState{ssLeft}, Left(5), LineY(1));
  doc.MouseUp(mbLeft, TShiftState{}, Left(5), LineY(1));
  EXPECT_FALSE(SelectionExists(doc, false, false));
  doc.SelectWordAt(Left(1), LineY(0));
  EXPECT_FALSE(SelectionExists(doc, false, false));
}

}  // namespace
}  // namespace zt::fmt_test

namespace zt::fmt_test {
namespace {

// A 30 x 20 box floating at the left, then "abc def" flowing beside it.
TEST(MouseFloatTest, HitTestingFindsFloatingBoxesUnlessIgnored) {
  TMouseDoc doc;
  doc.textWidth = 300;
  auto box = std::make_unique<TBoxStub>(&doc, 30, 20);
  // This alignment makes the box float. It covers x from 5 to 34 and y from 7 to 26, two text
  // lines high.
  box->VAlign = ztvaLeft;
  box->ParaNo = 0;
  doc.AddItem(u"", std::move(box));
  doc.Text(u"abc def");
  doc.Format();
  // Looked up by item number, since the box may have a drawing item of its own, and the exact left
  // edge of the text is left to the layout.
  const TZTDrawLineInfo* text = nullptr;
  for (Integer i = 0; i < doc.DrawItems.Count(); ++i)
    if (doc.DrawItems[i]->ItemNo == 1) text = doc.DrawItems[i];
  ASSERT_NE(text, nullptr);
  ASSERT_GE(text->Left, 5 + 30) << "the text flows beside the box";
  struct Case {
    const char* name;
    Integer x, y;
    bool ignoreFloating;
    Integer itemNo, offs;
  } cases[] = {
      {"a floating box is hit after it, left half too", 5 + 5, 7 + 5, false, 0, 1},
      {"right half of the box", 5 + 25, 7 + 15, false, 0, 1},
      {"the box ignored: the text nearest", 5 + 25, 7 + 5, true, 1, 1},
      {"the text beside the box", text->Left + 12, text->Top + 2, false, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCustomZTFormattedData* data = nullptr;
    Integer itemNo = -2, offs = -2;
    // Starts true so that the check for false below proves the call has written it.
    bool inOwner = true;
    doc.GetItemAtEx(c.x, c.y, data, itemNo, offs, false, false, inOwner, c.ignoreFloating, false);
    EXPECT_EQ(data, &doc);
    EXPECT_EQ(itemNo, c.itemNo);
    EXPECT_EQ(offs, c.offs);
    EXPECT_FALSE(inOwner);
  }
}

}  // namespace
}  // namespace zt::fmt_test

namespace zt::fmt_test {
namespace {

// ---- Bidirectional lines in real metrics

struct TBidiMouseSheet {
  // A base listed before TFmtData, so the style sheet is built before the document and destroyed
  // after it.
  TZTStyle sheet;
};

// One paragraph in DejaVu Sans 12 on one line: left-to-right or right-to-left (right-aligned).
class TBidiMouseDoc : public TBidiMouseSheet, public TFmtData {
 public:
  // Formats at once, so the document is ready for painting and hit testing as soon as it is built.
  // No fake measurer takes part: letters have their real widths, and tests must find them from the
  // painted ink.
  TBidiMouseDoc(std::u16string_view text, TZTBiDiMode direction) {
    TFontInfos* fonts = sheet.TextStyles();
    fonts->Clear();
    TFontInfo* f = fonts->Add();
    f->SetFontName("DejaVu Sans");
    f->SetSize(12);
    f->SetUnicode(true);
    sheet.ParaStyles()->Clear();
    TParaInfo* para = sheet.ParaStyles()->Add();
    para->SetBiDiMode(direction);
    if (direction == ztbdRightToLeft) para->SetAlignment(ztaRight);
    style = &sheet;
    options = ztoFastFormatting | ztoAllowSelection;
    flags.Include(ztflTrim);
    AddNL(text, 0, 0);
    Format();
  }
  std::u16string GetDelimiters() override { return u" .;,"; }

  // The painted words of the line from left to right: column ranges of ink [left, right)
  // split where at least 4 blank columns lie between them.
  std::vector<std::pair<Integer, Integer>> InkWords() {
    const Integer w = GetWidth(), h = DocumentHeight;
    platform::TBitmap bmp(w, h, platform::pf32bit);
    bmp.Canvas()->Brush().SetColor(0xFFFFFF);
    bmp.Canvas()->FillRect(platform::TRect{0, 0, w, h});
    PaintTo(bmp.Canvas(), {}, false, false, false, false, 0, 0, 0, ItemCount() - 1);
    std::vector<std::pair<Integer, Integer>> words;
    // Starts at the gap size so that the first inked column opens a word; otherwise words.back()
    // would be called on an empty vector.
    Integer blank = 4;
    for (Integer x = 0; x < w; ++x) {
      bool ink = false;
      // Any pixel that is not pure white counts, including the pale edges of smoothed letters.
      for (Integer y = 0; y < h && !ink; ++y) ink = bmp.GetPixel(x, y) != 0xFFFFFF;
      if (!ink) {
        ++blank;
        continue;
      }
      // Ink in columns 10 to 12 and again at 15 has two blanks between and stays one word, [10,
      // 16). Four blanks or more start a new one, so gaps between letters must stay narrower than
      // that and spaces must not.
      if (blank >= 4) words.emplace_back(x, x + 1);
      words.back().second = x + 1;
      blank = 0;
    }
    return words;
  }
};

// Hebrew: shin-lamed-vav-mem "peace", ayin-vav-lamed-mem "world"; Arabic: "hello".
const std::u16string kShalom = u"\u05E9\u05DC\u05D5\u05DD", kOlam = u"\u05E2\u05D5\u05DC\u05DD";
const std::u16string kMarhaba = u"\u0645\u0631\u062D\u0628\u0627";

// Sides on the screen, not in reading order: the right end of a Hebrew word is its first letter,
// that of a Latin word its last.
enum TInkSide { kRightEnd, kLeftEnd };

// A point 2 pixels inside the painted word `word` (counted from the left) at one of its ends:
// on the outer half of the word's outermost letter. Expectations are item positions: a point on
// the half of a letter that comes first in its reading direction gives the position before it.
TEST(MouseBidiTest, HitTestingAndWordsOnBidiLines) {
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
  const std::u16string rtlLine = kShalom + u" " + kOlam;                              // 1-4, 6-9
  const std::u16string rtlWithLatin = kShalom + u" abc " + kOlam;                     // 1-4, 6-8, 10-13
  // Within the left-to-right line the two Hebrew words form one right-to-left run, so the second
  // is painted left of the first. The ink words are abc, kOlam, kShalom, def, numbered 0 to 3.
  const std::u16string mixedHebrew = u"abc " + kShalom + u" " + kOlam + u" def";     // 5-8, 10-13
  const std::u16string mixedArabic = u"abc " + kMarhaba + u" def";                    // 5-9
  struct Case {
    const char* name;
    const std::u16string* text;
    TZTBiDiMode direction;
    Integer inkWord;
    TInkSide side;
    Integer offs;          // GetItemAt (item 0)
    std::u16string word;   // FindWordAtR
    Integer wordOffs;
  } cases[] = {
      {"right-to-left: right half of the first letter", &rtlLine, ztbdRightToLeft, 1, kRightEnd, 1, kShalom, 1},
      {"right-to-left: left half of the first word's last letter", &rtlLine, ztbdRightToLeft, 1, kLeftEnd, 5, u"", 5},
      {"right-to-left: right half of the second word's first letter", &rtlLine, ztbdRightToLeft, 0, kRightEnd, 6,
       kOlam, 6},
      {"right-to-left: left half of the last letter", &rtlLine, ztbdRightToLeft, 0, kLeftEnd, 10, kOlam, 6},
      {"right-to-left with Latin: the first word at the right", &rtlWithLatin, ztbdRightToLeft, 2, kRightEnd, 1,
       kShalom, 1},
      {"right-to-left with Latin: left half of a", &rtlWithLatin, ztbdRightToLeft, 1, kLeftEnd, 6, u"abc", 6},
      {"right-to-left with Latin: right half of c", &rtlWithLatin, ztbdRightToLeft, 1, kRightEnd, 9, u"", 9},
      {"right-to-left with Latin: the last word at the left", &rtlWithLatin, ztbdRightToLeft, 0, kRightEnd, 10, kOlam,
       10},
      {"mixed: right half of c", &mixedHebrew, ztbdLeftToRight, 0, kRightEnd, 4, u"", 4},
      {"mixed: right half of the run's first letter", &mixedHebrew, ztbdLeftToRight, 2, kRightEnd, 5, kShalom, 5},
      {"mixed: left half of the first Hebrew word's last letter", &mixedHebrew, ztbdLeftToRight, 2, kLeftEnd, 9, u"",
       9},
      {"mixed: right half of the second Hebrew word's first letter", &mixedHebrew, ztbdLeftToRight, 1, kRightEnd, 10,
       kOlam, 10},
      {"mixed: left half of the run's last letter", &mixedHebrew, ztbdLeftToRight, 1, kLeftEnd, 14, u"", 14},
      {"mixed: left half of d", &mixedHebrew, ztbdLeftToRight, 3, kLeftEnd, 15, u"def", 15},
      {"mixed Arabic: right half of the run's first letter", &mixedArabic, ztbdLeftToRight, 1, kRightEnd, 5, kMarhaba,
       5},
      {"mixed Arabic: left half of d", &mixedArabic, ztbdLeftToRight, 2, kLeftEnd, 11, u"def", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBidiMouseDoc doc(*c.text, c.direction);
    // The checks expect item 0, and y is taken from drawing item 0, so the line must not be split.
    ASSERT_EQ(doc.DrawItems.Count(), 1) << "one piece on one line";
    const auto words = doc.InkWords();
    // Stops before words is indexed out of range, should the ink fall into fewer words than the
    // case expects.
    ASSERT_GT(static_cast<Integer>(words.size()), c.inkWord);
    // The right bound is exclusive, hence 3 rather than 2: for ink [40, 70) the points are 67 and
    // 42, each two pixels in from the outermost inked column.
    const Integer x = c.side == kRightEnd ? words[c.inkWord].second - 3 : words[c.inkWord].first + 2;
    const Integer y = doc.DrawItems[0]->Top + doc.DrawItems[0]->Height / 2;
    Integer itemNo = -2, offs = -2;
    doc.GetItemAt(x, y, itemNo, offs);
    EXPECT_EQ(itemNo, 0);
    EXPECT_EQ(offs, c.offs);
    TZTRawByteString word;
    Integer styleNo = -5, wItem = -1, wOffs = -1;
    TCustomZTFormattedData* data = nullptr;
    ASSERT_TRUE(doc.FindWordAtR(word, x, y, styleNo, wItem, wOffs, data));
    EXPECT_EQ(RawToUnicode(word), c.word);
    EXPECT_EQ(wOffs, c.wordOffs);
    // A double click selects the same word.
    if (c.word.empty()) continue;
    doc.SelectWordAt(x, y);
    Integer s = 0, so = 0, e = 0, eo = 0;
    GetSelectionBounds(doc, s, so, e, eo, true);
    EXPECT_EQ(so, c.wordOffs);
    // The end is one past the word in text order, whichever way it is painted: kOlam at offset 6
    // is selected from 6 to 10.
    EXPECT_EQ(eo, c.wordOffs + static_cast<Integer>(c.word.size()));
  }
}

}  // namespace
}  // namespace zt::fmt_test
