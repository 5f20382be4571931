// Item <-> drawing-item positions, line ranges, the visible band and hit testing with the fake
// fixed-advance font.
#include "layout/draw_item_lookup.h"

#include <gtest/gtest.h>

#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

struct Pos {
  Integer no, offs;
  bool operator==(const Pos&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pos& p) { return os << "(" << p.no << ", " << p.offs << ")"; }

// Passes the fake measurer, so character widths are known and the expected offsets can be worked
// out by hand.
Pos Hit(TLayDoc& doc, Integer x, Integer y, bool strict = false, bool ignoreFloating = false) {
  Pos p{};
  FindDrawItemForSel(doc, x, y, p.no, p.offs, strict, ignoreFloating, false, false, &doc.measurer);
  return p;
}

// Starts from (-1, -1), so a lookup that writes nothing cannot pass for a real position such as
// (0, 0).
Pos ToDraw(TLayDoc& doc, Integer itemNo, Integer itemOffs, TZTDrawItemPosition how) {
  Pos p{-1, -1};
  Item2DrawItem(doc, itemNo, itemOffs, p.no, p.offs, how);
  return p;
}

void AddBox(TLayDoc& doc, Integer w, Integer h) { doc.AddItem(u"", std::make_unique<TBoxStub>(&doc, w, h)); }

// "abc" (10 px a character) then "de" in style 1 (20 px) on one line; "xyz" on the next.
class TwoLines : public ::testing::Test {
 protected:
  // The layout is asserted first, because the tests name drawing items by index: "abc" is 0, "de"
  // is 1 and "xyz" is 2. Text offsets start at 1 and run to length + 1, so the end of "abc" is 4.
  void SetUp() override {
    doc.Text(u"abc");
    doc.Cont(u"de", 1);
    doc.Text(u"xyz");
    doc.Format();
    ASSERT_EQ(doc.Lines(), (Lines{"abc|de", "xyz"}));
  }
  TLayDoc doc;
};

TEST_F(TwoLines, ClicksSelectBoundariesAndLineEnds) {
  const TZTDrawLineInfo* a = doc.DrawItems[0];
  const TZTDrawLineInfo* x = doc.DrawItems[2];
  const Integer y0 = a->Top + 2, y1 = x->Top + 2;
  // The boundaries of "abc" lie 0, 10, 20 and 30 pixels from its left. A click at 14 is nearer to
  // 10 and gives offset 2, 15 is a tie that stays at 2, and 16 gives 3. In "de" the step is 20, so
  // 21 gives offset 2. Clicks above or below the document go to the first or last line, where x
  // still decides.
  struct Case {
    const char* name;
    Integer x, y;
    Pos expected;
  } cases[] = {
      {"left of the line start", 0, y0, {0, 1}},
      {"right of the line end", 400, y0, {1, 3}},
      {"nearer to the second boundary", a->Left + 14, y0, {0, 2}},
      {"a tie keeps the earlier boundary", a->Left + 15, y0, {0, 2}},
      {"just past the middle", a->Left + 16, y0, {0, 3}},
      {"second piece, other font", doc.DrawItems[1]->Left + 21, y0, {1, 2}},
      {"second line start", 0, y1, {2, 1}},
      {"second line end", 400, y1, {2, 4}},
      {"below the document", 0, 10000, {2, 1}},
      {"above the document", 400, -50, {1, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hit(doc, c.x, c.y), c.expected) << c.name;
}

TEST_F(TwoLines, MeasuresOnTheFormatCanvasWithoutMeasurer) {
  // The screen font's widths are unknown here; the line ends and the order are not.
  const TZTDrawLineInfo* a = doc.DrawItems[0];
  const Integer y = a->Top + 2;
  Pos p{}, q{};
  FindDrawItemForSel(doc, 400, y, p.no, p.offs, false, false, false, false);
  EXPECT_EQ(p, (Pos{1, 3}));
  FindDrawItemForSel(doc, a->Left - 1, y, p.no, p.offs, false, false, false, false);
  EXPECT_EQ(p, (Pos{0, 1}));
  // With unknown widths the test can just require that a click further right does not give a
  // smaller offset, and that both stay within 1 to 4, the range for "abc".
  FindDrawItemForSel(doc, a->Left + 12, y, p.no, p.offs, false, false, false, false);
  FindDrawItemForSel(doc, a->Left + 25, y, q.no, q.offs, false, false, false, false);
  EXPECT_EQ(p.no, 0);
  EXPECT_EQ(q.no, 0);
  EXPECT_LE(p.offs, q.offs);
  EXPECT_GE(p.offs, 1);
  EXPECT_LE(q.offs, 4);
}

TEST_F(TwoLines, StrictMissAndEmptyDocument) {
  // A strict search reports a miss as (-1, -1) where the ordinary one would settle on the end of
  // the line.
  EXPECT_EQ(Hit(doc, 400, doc.DrawItems[0]->Top + 2, true), (Pos{-1, -1}));
  EXPECT_EQ(Hit(doc, doc.DrawItems[0]->Left + 1, doc.DrawItems[0]->Top + 2, true), (Pos{0, 1}));
  TLayDoc empty;
  EXPECT_EQ(Hit(empty, 5, 5), (Pos{-1, -1}));
  EXPECT_EQ(empty.GetFirstItemVisible(), -1);
  EXPECT_EQ(empty.GetLastItemVisible(), -1);
  EXPECT_EQ(FindDrawItemAt(empty, 5, 5), -1);
  EXPECT_EQ(doc.GetFirstItemVisible(), 0);
  EXPECT_EQ(doc.GetLastItemVisible(), 2);
}

TEST_F(TwoLines, LineRangesAndItemMapping) {
  Integer first = -1, last = -1;
  // Lines count from 1 while drawing items count from 0, and the range includes both ends.
  GetLineDrawItemRange(doc, 1, first, last);
  EXPECT_EQ((Pos{first, last}), (Pos{0, 1}));
  GetLineDrawItemRange(doc, 2, first, last);
  EXPECT_EQ((Pos{first, last}), (Pos{2, 2}));
  Integer itemNo = 0, itemOffs = 0;
  DrawItem2Item(doc, 1, 2, itemNo, itemOffs);
  EXPECT_EQ((Pos{itemNo, itemOffs}), (Pos{1, 2}));
  // The drawing items end at index 2, so 3 is out of range and answers with item -1 instead of
  // failing.
  DrawItem2Item(doc, 3, 1, itemNo, itemOffs);
  EXPECT_EQ(itemNo, -1);
  Item2FirstDrawItem(doc, 2, first);
  Item2LastDrawItem(doc, 1, last);
  EXPECT_EQ((Pos{first, last}), (Pos{2, 1}));
  Item2FirstDrawItem(doc, -1, first);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(FindDrawItemByItem(doc, 2), 2);
  EXPECT_EQ(FindDrawItemByItem(doc, 7), -1);
}

TEST_F(TwoLines, SelectionStoredAsItemsAndRestored) {
  // A selection made backwards, starting in "xyz" and ending in "de". With false as the last
  // argument the bounds keep that direction; StoreSelBounds is given true and returns them in
  // document order.
  doc.FSelStartNo = 2;
  doc.FSelStartOffs = 2;
  doc.FSelEndNo = 1;
  doc.FSelEndOffs = 2;
  Integer s = 0, e = 0, so = 0, eo = 0;
  GetSelBounds(doc, s, e, so, eo, false);
  EXPECT_EQ((Pos{s, so}), (Pos{2, 2}));
  StoreSelBounds(doc, s, e, so, eo, true);
  EXPECT_EQ((Pos{s, so}), (Pos{1, 2}));
  EXPECT_EQ((Pos{e, eo}), (Pos{2, 2}));
  // Clears the selection, so the values checked next can come just from RestoreSelBounds. Each
  // item has one drawing item here, which is why item and drawing item numbers agree.
  doc.Deselect(nullptr, false);
  RestoreSelBounds(doc, s, e, so, eo);
  EXPECT_EQ((Pos{doc.FSelStartNo, doc.FSelStartOffs}), (Pos{1, 2}));
  EXPECT_EQ((Pos{doc.FSelEndNo, doc.FSelEndOffs}), (Pos{2, 2}));
  // Same drawing item: the smaller offset first.
  doc.FSelStartNo = doc.FSelEndNo = 0;
  doc.FSelStartOffs = 4;
  doc.FSelEndOffs = 1;
  GetSelBounds(doc, s, e, so, eo, true);
  EXPECT_EQ((Pos{so, eo}), (Pos{1, 4}));
}

TEST(DrawItemLookup, PictureHalvesSwapInRightToLeftParagraph) {
  for (const bool rtl : {false, true}) {
    TLayDoc doc;
    // The direction has to be set before Format, since the layout is made from the paragraph
    // style.
    if (rtl) doc.sheet.ParaStyles()->Items(0)->SetBiDiMode(ztbdRightToLeft);
    doc.Text(u"ab");
    AddBox(doc, 40, 20);
    doc.Format();
    ASSERT_EQ(doc.Lines(), (Lines{"ab|#1"}));
    const TZTDrawLineInfo* pic = doc.DrawItems[1];
    const Integer y = pic->Top + 5;
    // A picture has two positions, 0 before it and 1 after it, and the nearer half decides. In a
    // right-to-left paragraph "before" is the right side, so the left half gives 1.
    EXPECT_EQ(Hit(doc, pic->Left + 3, y), (Pos{1, rtl ? 1 : 0})) << rtl;
    EXPECT_EQ(Hit(doc, pic->Left + pic->Width - 3, y), (Pos{1, rtl ? 0 : 1})) << rtl;
    EXPECT_EQ(FindDrawItemAt(doc, pic->Left + 3, y), 1);
    EXPECT_EQ(FindDrawItemAt(doc, pic->Left + pic->Width, y), -1);  // right edge excluded
  }
}

TEST(DrawItemLookup, RightToLeftLineInVisualOrder) {
  // Pieces placed right to left: the visually first (leftmost) is the logical last.
  TLayDoc doc;
  doc.sheet.ParaStyles()->Items(0)->SetBiDiMode(ztbdRightToLeft);
  doc.Text(u"ab");
  doc.Cont(u"cd");
  // The pieces are placed by hand instead of by Format: item 0 covers x 60 to 80 and item 1 covers
  // 20 to 40, so x 45 falls into the gap between them.
  doc.DrawItems.Add(DI(0, 1, 2, true, 0));
  doc.DrawItems.Add(DI(1, 1, 2, false, 0));
  doc.DrawItems[0]->Left = 60;
  doc.DrawItems[1]->Left = 20;
  for (Integer i = 0; i < 2; ++i) {
    doc.DrawItems[i]->Width = 20;
    doc.DrawItems[i]->Height = 10;
  }
  EXPECT_EQ(Hit(doc, 0, 5).no, 1);     // left of the line: the leftmost piece
  EXPECT_EQ(Hit(doc, 45, 5).no, 1);    // between the pieces: the one to the left
  EXPECT_EQ(Hit(doc, 65, 5).no, 0);
  EXPECT_EQ(Hit(doc, 500, 5).no, 0);   // right of the line: the rightmost piece
}

TEST(DrawItemLookup, ClickOnListMarkerGoesToTextAfterIt) {
  TLayDoc doc;
  doc.AddItem(u"", NonText(doc, ztsnListMarker, 0));
  doc.Cont(u"text");
  // The marker covers x 5 to 25 and the text 25 to 65, both from y 7 to 17. Clicks at 8 and 22
  // both hit the marker and move to the start of the text; 47 is 22 pixels into the text, nearest
  // to the boundary at 20, hence offset 3.
  doc.DrawItems.Add(DI<TZTJustifyDrawLineInfo>(0, 0, 0, true, 7));
  doc.DrawItems.Add(DI(1, 1, 4, false, 7));
  doc.DrawItems[0]->Left = 5;
  doc.DrawItems[0]->Width = 20;
  doc.DrawItems[1]->Left = 25;
  doc.DrawItems[1]->Width = 40;
  for (Integer i = 0; i < 2; ++i) doc.DrawItems[i]->Height = 10;
  EXPECT_EQ(Hit(doc, 8, 10), (Pos{1, 1}));
  EXPECT_EQ(Hit(doc, 22, 10), (Pos{1, 1}));
  EXPECT_EQ(Hit(doc, 8, 10, true), (Pos{0, 0}));  // a strict hit stays on the marker
  EXPECT_EQ(Hit(doc, 47, 10), (Pos{1, 3}));
}

TEST(DrawItemLookup, HiddenItemMapsToShownNeighbours) {
  TLayDoc doc;
  // Hidden text gets no drawing item, so items 0 and 2 become drawing items 0 and 1, and items 1
  // and 3 have none.
  doc.sheet.TextStyles()->Items(1)->SetOptions(TZTTextOptions{ztteoHidden});
  doc.Text(u"ab");
  doc.Cont(u"hid", 1);
  doc.Cont(u"cd");
  doc.Cont(u"end", 1);
  doc.Format();
  ASSERT_EQ(doc.Lines(), (Lines{"ab|cd"}));
  // "Below" takes the start of the next shown item and "above" the end of the previous one, offset
  // 3 after "ab". A strict lookup accepts neither and returns -1.
  EXPECT_EQ(ToDraw(doc, 1, 2, ztdpBetterBelow), (Pos{1, 1}));
  EXPECT_EQ(ToDraw(doc, 1, 2, ztdpBetterAbove), (Pos{0, 3}));
  EXPECT_EQ(ToDraw(doc, 1, 2, ztdpStrict).no, -1);
  // Nothing shown after the last item: the end of the previous one.
  EXPECT_EQ(ToDraw(doc, 3, 1, ztdpBetterBelow), (Pos{1, 3}));
  Integer d = -1;
  // For a hidden item this gives the next shown drawing item, not -1.
  Item2FirstDrawItem(doc, 1, d);
  EXPECT_EQ(d, 1);
}

TEST(DrawItemLookup, OffsetsAtSpacesDroppedAtWraps) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aaa bbb ccc");
  doc.Text(u"x");
  doc.Cont(u"aaaaaaa ");
  doc.Cont(u"bbbbbb");
  doc.Format();
  ASSERT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "x|aaaaaaa", "bbbbbb"}));
  // The dropped space is character 8 of item 0. Offset 8 lies before it and stays at the end of
  // "aaa bbb"; offset 9 lies after it and moves on to "ccc". In item 2 the space is the last
  // character, so offset 9 has no piece of its own and goes to the next item.
  struct Case {
    const char* name;
    Integer itemNo, itemOffs;
    Pos expected;
  } cases[] = {
      {"before the dropped space: end of the piece", 0, 8, {0, 8}},
      {"after the dropped space: start of the next piece", 0, 9, {1, 1}},
      {"inside the next piece", 0, 10, {1, 2}},
      {"after a dropped trailing space: start of the next item", 2, 9, {4, 1}},
      {"before a dropped trailing space", 2, 8, {3, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(ToDraw(doc, c.itemNo, c.itemOffs, ztdpStrict), c.expected) << c.name;
  // A click right of a line with a dropped space selects the end of its last piece.
  EXPECT_EQ(Hit(doc, 400, doc.DrawItems[0]->Top + 1), (Pos{0, 8}));
}

// Line 0: text 0..50 with a floating box 60..100 x 0..40 anchored in it; lines 1 and 2 beside
// the box; line 3 below it.
class Floats : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Text(u"aaaaa");
    doc.AddItem(u"", NonText(doc, ztsnPicture, -1));
    doc.Text(u"bbbbb");
    doc.Text(u"ccccc");
    doc.Text(u"ddddd");
    auto line = [&](Integer itemNo, Integer top, bool beside) {
      auto d = DI(itemNo, 1, 5, true, top);
      d->Width = 50;
      d->Height = 10;
      d->FloatingAboveUsed = beside;
      doc.DrawItems.Add(std::move(d));
    };
    line(0, 0, false);
    auto f = std::make_unique<TZTFloatingDrawLineInfo>();
    f->ItemNo = 1;
    // Left is the anchor's place in the line, while the box itself starts at FloatLeft and ends at
    // 60 + 40 = 100.
    f->Left = 50;
    f->FloatLeft = 60;
    f->FloatWidth = 40;
    f->FloatHeight = 40;
    doc.DrawItems.Add(std::move(f));
    line(2, 10, true);
    line(3, 20, true);
    line(4, 50, false);
  }
  TLayDoc doc;
};

TEST_F(Floats, BoxUnderPointWins) {
  EXPECT_EQ(FindFloatingAt(doc, 3, 70, 25), 1);
  // The box includes its right and bottom edges, unlike an ordinary drawing item, whose right edge
  // is excluded.
  EXPECT_EQ(FindFloatingAt(doc, 3, 100, 40), 1);  // edges included
  EXPECT_EQ(FindFloatingAt(doc, 3, 101, 25), -1);
  EXPECT_EQ(FindFloatingAt(doc, 4, 70, 55), -1);
  EXPECT_EQ(FindDrawItemAt(doc, 70, 25), 1);
  EXPECT_EQ(FindDrawItemAt(doc, 10, 25), 3);
  EXPECT_EQ(FindDrawItemAt(doc, 10, 55), 4);
  EXPECT_EQ(Hit(doc, 70, 25), (Pos{1, 1}));
  // With floats ignored, the point belongs to the line at top 20. It lies right of that line's 50
  // pixels, so the result is its end, offset 5 + 1 = 6.
  EXPECT_EQ(Hit(doc, 70, 25, false, true), (Pos{3, 6}));
}

}  // namespace
}  // namespace zt::fmt_test
