// The selection model on documents laid out with the fake fixed-advance font.
#include "layout/selection.h"

#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "layout/draw_item_lookup.h"
#include "platform/ui/controls.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

// Holds either item positions or drawing item positions, which differ once a text wraps or an item
// is hidden. Which of the two is meant depends on the helper that filled it, so compare like with
// like.
struct Sel {
  Integer s, so, e, eo;
  bool operator==(const Sel&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Sel& p) {
  return os << "(" << p.s << ", " << p.so << ")..(" << p.e << ", " << p.eo << ")";
}

// Answers in item positions. With normalize the earlier end comes first; without it the anchor
// does, which shows the direction of the selection.
Sel Items(const TCustomZTFormattedData& doc, bool normalize = true) {
  Sel r{};
  GetSelectionBounds(doc, r.s, r.so, r.e, r.eo, normalize);
  return r;
}
// The raw fields count drawing items, the pieces of the layout, with offsets inside the piece.
Sel Draw(const TCustomZTFormattedData& doc) { return {doc.FSelStartNo, doc.FSelStartOffs, doc.FSelEndNo, doc.FSelEndOffs}; }
// Writes the fields directly, past the clamping and events of SetSelectionBounds, so a test can
// set up states which that call would change.
void SetDraw(TCustomZTFormattedData& doc, Sel s) {
  doc.FSelStartNo = s.s;
  doc.FSelStartOffs = s.so;
  doc.FSelEndNo = s.e;
  doc.FSelEndOffs = s.eo;
}

class TSelDoc : public TLayDoc {
 public:
  void DoOnSelection(bool) override { ++onSelection; }
  int onSelection = 0;
};

// A non-text item with an inner selection, an embedded control, and cleared soft page breaks.
class TInnerStub : public TBoxStub {
 public:
  using TBoxStub::TBoxStub;
  bool PartiallySelected() const override { return inner; }
  // Clearing the flag and counting the call lets a test see that the document itself dropped the
  // inner selection.
  void DeselectPartial() override {
    inner = false;
    ++deselected;
  }
  // The null check matters because control starts as null, and a question about no control would
  // otherwise match.
  bool OwnsControl(platform::TControl* c) const override { return c && c == control; }
  bool inner = false;
  int deselected = 0;
  platform::TControl* control = nullptr;
};

// "abc" + "de" (style 1) on one line, then the paragraph "xyz".
class SelectionOneLine : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Text(u"abc");
    doc.Cont(u"de", 1);
    doc.Text(u"xyz");
    doc.Format();
    // No item wraps or is hidden here, so item and drawing item numbers agree, and the tests on
    // this fixture use them interchangeably.
    ASSERT_EQ(doc.Lines(), (Lines{"abc|de", "xyz"}));
  }
  TSelDoc doc;
};

// A selection is empty when both ends are the same caret place. After "abc" (0, 4) and before "de"
// (1, 1) are one place on a line, in either direction, but the end of "de" and the start of "xyz"
// are separated by a paragraph break, which counts as selected.
TEST_F(SelectionOneLine, EmptySelectionRule) {
  struct Case {
    const char* name;
    Sel draw;
    bool exists;
  } cases[] = {
      {"caret", {0, 2, 0, 2}, false},
      {"end of a piece to the start of the next on the line", {0, 4, 1, 1}, false},
      {"the same backwards", {1, 1, 0, 4}, false},
      {"across a line start", {1, 3, 2, 1}, true},
      {"one character", {0, 2, 0, 3}, true},
      {"one character into the next piece", {0, 4, 1, 2}, true},
      {"no end", {0, 1, -1, 0}, false},
  };
  for (const Case& c : cases) {
    SetDraw(doc, c.draw);
    // The call without reset goes first, since the one with reset may wipe the fields that the
    // next check compares.
    EXPECT_EQ(SelectionExists(doc, false, false), c.exists) << c.name;
    EXPECT_EQ(Draw(doc), c.draw) << c.name << ": kept without reset";
    EXPECT_EQ(SelectionExists(doc, true, false), c.exists) << c.name;
    if (!c.exists && c.draw.e >= 0) {
      EXPECT_EQ(doc.FSelStartNo, -1) << c.name << ": reset drops it";
    }
  }
  // A mouse selection in progress keeps its empty selection.
  SetDraw(doc, {0, 4, 1, 1});
  // Resetting here would lose the anchor while the mouse is still being dragged.
  doc.State.Include(ztstMakingSelection);
  EXPECT_FALSE(SelectionExists(doc, true, false));
  EXPECT_EQ(doc.FSelStartNo, 0);
}

TEST_F(SelectionOneLine, SetSelectionBoundsClampsAndNormalises) {
  struct Case {
    const char* name;
    Sel in, normalised, raw;
  } cases[] = {
      {"forward", {0, 2, 2, 3}, {0, 2, 2, 3}, {0, 2, 2, 3}},
      {"start after end", {2, 3, 0, 2}, {0, 2, 2, 3}, {2, 3, 0, 2}},
      {"offsets outside the text are clamped", {2, 0, 2, 99}, {2, 1, 2, 4}, {2, 1, 2, 4}},
      {"a non-existing item drops the selection", {0, 1, 9, 1}, {-1, 0, -1, 0}, {-1, 0, -1, 0}},
  };
  for (const Case& c : cases) {
    const int events = doc.selectEvents, notes = doc.onSelection;
    SetSelectionBounds(doc, c.in.s, c.in.so, c.in.e, c.in.eo);
    Sel n = Items(doc), r = Items(doc, false);
    // Without a selection only the item numbers are compared, so the offsets are evened out first.
    if (n.s < 0) n.so = n.eo = r.so = r.eo = 0;
    EXPECT_EQ(n, c.normalised) << c.name;
    EXPECT_EQ(r, c.raw) << c.name;
    // Equal ends count as forward, and so does the dropped selection, whose item numbers are both
    // -1.
    EXPECT_EQ(IsSelectionForward(doc), c.raw.s < c.raw.e || (c.raw.s == c.raw.e && c.raw.eo >= c.raw.so)) << c.name;
    // One event and one notification follow each call, even when the selection is dropped.
    EXPECT_EQ(doc.selectEvents, events + 1) << c.name;
    EXPECT_EQ(doc.onSelection, notes + 1) << c.name;
  }
}

TEST_F(SelectionOneLine, MembershipAndRectangle) {
  // Covers "bc" and "d". The ends (0, 2) and (1, 2) belong to it only when borders count, while
  // (0, 3) and (1, 1) lie strictly inside.
  SetSelectionBounds(doc, 0, 2, 1, 2);
  struct Case {
    Integer item, offs;
    bool withBorders, strict;
  } cases[] = {{0, 1, false, false}, {0, 2, true, false}, {0, 3, true, true},
               {1, 1, true, true},   {1, 2, true, false}, {2, 1, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Item_InsideSelection(doc, c.item, c.offs, true), c.withBorders) << c.item << "," << c.offs;
    EXPECT_EQ(Item_InsideSelection(doc, c.item, c.offs, false), c.strict) << c.item << "," << c.offs;
  }
  EXPECT_TRUE(IsDrawItemPosInsideSelection(doc, 1, 1, false));
  EXPECT_FALSE(IsDrawItemPosInsideSelection(doc, 2, 1, true));
  EXPECT_FALSE(IsMultiParagraphSelection(doc));

  TRect r;
  // The rectangle takes whole pieces: its left side is that of "abc", although the selection
  // starts one letter later.
  GetSelectionClientRect(doc, r);
  const TZTDrawLineInfo* a = doc.DrawItems[0];
  const TZTDrawLineInfo* d = doc.DrawItems[1];
  EXPECT_EQ(r, (TRect{a->Left, a->Top, d->Left + d->Width, std::max(a->Top + a->Height, d->Top + d->Height)}));

  doc.Deselect(nullptr, false);
  EXPECT_FALSE(Item_InsideSelection(doc, 0, 2, true));
  GetSelectionClientRect(doc, r);
  // With nothing selected the answer is the whole view.
  EXPECT_EQ(r, (TRect{0, 0, doc.GetWidth(), doc.GetHeight()}));
}

TEST_F(SelectionOneLine, SelectAllAndLineNumbers) {
  doc.SelectAll();
  EXPECT_EQ(Items(doc), (Sel{0, 1, 2, 4}));
  EXPECT_TRUE(IsMultiParagraphSelection(doc));
  // Lines are numbered from 1, which leaves 0 for an item that does not exist.
  EXPECT_EQ(GetLineNo(doc, 0, 1), 1);
  EXPECT_EQ(GetLineNo(doc, 1, 3), 1);
  EXPECT_EQ(GetLineNo(doc, 2, 1), 2);
  EXPECT_EQ(GetLineNo(doc, 7, 1), 0);
}

// "aaaa bbbb cccc" wraps after "bbbb " (the space stays on the first line); then "xyz", then "qq".
class SelectionWrappedPara : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.Text(u"aaaa bbbb cccc");
    doc.Text(u"xyz");
    doc.Text(u"qq");
    doc.Format();
    // The first line holds ten characters, so item offset 11 is offset 1 of drawing item 1. "xyz"
    // is then drawing item 2 and "qq" is 3.
    ASSERT_EQ(doc.Lines(), (Lines{"aaaa bbbb ", "cccc", "xyz", "qq"}));
  }
  TSelDoc doc;
};

TEST_F(SelectionWrappedPara, ExpandToParagraph) {
  SetSelectionBounds(doc, 0, 7, 0, 8);
  // With true, a selection within one paragraph is left alone; with false it widens to the full 14
  // characters, offsets 1 to 15.
  EXPECT_FALSE(ExpandSelectionToParagraph(doc, true));
  EXPECT_EQ(Items(doc), (Sel{0, 7, 0, 8}));
  EXPECT_TRUE(ExpandSelectionToParagraph(doc, false));
  EXPECT_EQ(Items(doc), (Sel{0, 1, 0, 15}));

  // Backwards from "xyz" into "cccc": both ends widen, the anchor stays the later end.
  SetSelectionBounds(doc, 1, 2, 0, 12);
  EXPECT_TRUE(ExpandSelectionToParagraph(doc, true));
  EXPECT_EQ(Items(doc, false), (Sel{1, 4, 0, 1}));

  // A caret never expands.
  SetDraw(doc, {1, 2, 1, 2});
  EXPECT_FALSE(ExpandSelectionToParagraph(doc, false));
  EXPECT_EQ(Draw(doc), (Sel{1, 2, 1, 2}));
}

TEST_F(SelectionWrappedPara, ExpandToLinesAndSelectLine) {
  SetSelectionBounds(doc, 0, 7, 0, 12);  // "bbbb" .. "cccc"
  ExpandSelectionToLines(doc, false);
  // Item offset 12 lies in "cccc", so the end moves to offset 5 of drawing item 1, after its
  // fourth letter.
  EXPECT_EQ(Draw(doc), (Sel{0, 1, 1, 5}));

  SetSelectionBounds(doc, 0, 12, 2, 1);  // anchor in "cccc", end in "qq"
  ExpandSelectionToLines(doc, true);
  // With true the result shrinks to the anchor's line, however far the other end reached.
  EXPECT_EQ(Draw(doc), (Sel{1, 1, 1, 5}));

  SelectLine(doc, 0, 12);
  // The position is given in the item, but the selection covers just the wrapped line that
  // contains it.
  EXPECT_EQ(Items(doc), (Sel{0, 11, 0, 15}));
  SelectLine(doc, 2, 2);  // the last line
  EXPECT_EQ(Items(doc), (Sel{2, 1, 2, 3}));
  EXPECT_EQ(GetLineNo(doc, 0, 12), 2);
  EXPECT_EQ(GetLineNo(doc, 1, 1), 3);
}

TEST(SelectionItems, PictureBetweenTexts) {
  TSelDoc doc;
  doc.Text(u"ab");
  doc.AddItem(u"", std::make_unique<TBoxStub>(&doc, 20, 10));
  doc.Cont(u"cd");
  doc.Format();
  ASSERT_EQ(doc.Lines(), (Lines{"ab|#1|cd"}));
  // A non-text item has offset 0 before it and 1 after it. An end that merely touches a neighbour,
  // such as (0, 3) after "ab" or (2, 1) before "cd", does not count that neighbour as selected. In
  // the table, -1 means no single item.
  struct Case {
    const char* name;
    Sel sel;
    Integer single;
  } cases[] = {
      {"the picture from 0 to 1", {1, 0, 1, 1}, 1},
      {"from the end of the text before to the picture's end", {0, 3, 1, 1}, 1},
      {"from the end of the text before to the start of the text after", {0, 3, 2, 1}, 1},
      {"the text before only", {0, 1, 1, 0}, 0},
      {"text and picture", {0, 2, 1, 1}, -1},
      {"across the picture", {0, 1, 2, 2}, -1},
  };
  for (const Case& c : cases) {
    SetSelectionBounds(doc, c.sel.s, c.sel.so, c.sel.e, c.sel.eo);
    TCustomZTData* owner = nullptr;
    Integer itemNo = -1;
    EXPECT_EQ(GetSingleSelectedItem(doc, owner, itemNo), c.single >= 0) << c.name;
    EXPECT_EQ(itemNo, c.single) << c.name;
    EXPECT_EQ(owner, c.single >= 0 ? &doc : nullptr) << c.name;
  }
  SetSelectionBounds(doc, 0, 1, 2, 2);
  // The selection runs across the picture, so both of its offsets are strictly inside.
  EXPECT_TRUE(Item_InsideSelection(doc, 1, 0, false));
  EXPECT_TRUE(Item_InsideSelection(doc, 1, 1, false));
  EXPECT_EQ(GetSelectedImage(doc), nullptr);
}

TEST(SelectionItems, ListMarkerIsNeverAnEnd) {
  TSelDoc doc;
  auto marker = std::make_unique<TBoxStub>(&doc, 10, 10);
  // The style number is what turns this stub into a list marker; paragraph style 0 makes it start
  // the paragraph.
  marker->StyleNo = ztsnListMarker;
  marker->ParaNo = 0;
  doc.AddItem(u"", std::move(marker));
  doc.Cont(u"abc");
  doc.Format();
  ASSERT_EQ(doc.Lines(), (Lines{"#0|abc"}));
  SetSelectionBounds(doc, 0, 0, 1, 3);
  // The start moves off the marker to the first caret position of the text.
  EXPECT_EQ(Items(doc), (Sel{1, 1, 1, 3}));
  // Right after the marker the boundary is not a caret.
  SetDraw(doc, {0, 1, 1, 1});
  EXPECT_TRUE(IsDrawItemLineStartOrAfterMarker(doc, 1));
  // These two places touch on one line and would be empty between ordinary items, but the marker
  // makes the selection count as existing.
  EXPECT_TRUE(SelectionExists(doc, false, false));
}

TEST(SelectionItems, HiddenItemEndsMoveToTheNextShownItem) {
  TSelDoc doc;
  TFontInfo* hidden = doc.sheet.TextStyles()->Add();
  hidden->SetUnicode(true);
  hidden->SetOptions({ztteoHidden});
  doc.Text(u"abc");
  doc.Cont(u"hid", 2);
  doc.Cont(u"de");
  doc.Format();
  // The hidden text gets no drawing item, so drawing item 1 is item 2.
  ASSERT_EQ(doc.Lines(), (Lines{"abc|de"}));
  SetSelectionBounds(doc, 1, 1, 1, 3);
  // Both ends fall in the hidden text and move to the start of "de", which leaves an empty
  // selection.
  EXPECT_EQ(Items(doc), (Sel{2, 1, 2, 1}));
  EXPECT_FALSE(SelectionExists(doc, true, false));
  SetSelectionBounds(doc, 0, 2, 2, 2);
  // A hidden item between the ends still belongs to the selection.
  EXPECT_TRUE(Item_InsideSelection(doc, 1, 2, false));
}

TEST(SelectionItems, PartiallySelectedItemAndControl) {
  TSelDoc doc;
  doc.Text(u"ab");
  auto inner = std::make_unique<TInnerStub>(&doc, 20, 10);
  TInnerStub* box = inner.get();
  doc.AddItem(u"", std::move(inner));
  doc.Format();

  box->inner = true;
  doc.SetPartialSelectedItem(box);
  // The last argument decides whether a selection inside an item counts.
  EXPECT_TRUE(SelectionExists(doc, false, true));
  EXPECT_FALSE(SelectionExists(doc, false, false));
  SetSelectionBounds(doc, 0, 1, 0, 2);
  // Setting an ordinary selection first ends the inner one, so the two do not exist side by side.
  EXPECT_EQ(box->deselected, 1);
  EXPECT_EQ(doc.PartialSelectedItem(), nullptr);

  platform::TControl control, other;
  box->control = &control;
  EXPECT_FALSE(SelectControl(doc, &other));
  EXPECT_TRUE(SelectControl(doc, &control));
  // Selecting a control selects the item that owns it, from offset 0 to 1.
  EXPECT_EQ(Items(doc), (Sel{1, 0, 1, 1}));
}

TEST(SelectionItems, DeleteParasReformatsAndDeselects) {
  TSelDoc doc;
  doc.sheet.TextStyles()->Items(1)->SetJump(true);
  doc.Text(u"aaaa bbbb cccc");
  doc.Text(u"xy");
  doc.Cont(u"z", 1);
  doc.Text(u"qq");
  doc.Cont(u"L", 1);
  doc.Format();
  doc.SelectAll();
  // The whole paragraph "xyz" goes, which is items 1 and 2, and the count falls from five to
  // three.
  DeleteParas(doc, 2, 2, TZTFormatServices{&doc.measurer, nullptr});
  EXPECT_EQ(doc.ItemCount(), 3);
  EXPECT_EQ(doc.Lines(), (Lines{"aaaa bbbb ", "cccc", "qq|L"}));
  // The selection covered the deleted items, so it must be dropped.
  EXPECT_EQ(doc.FSelStartNo, -1);
  EXPECT_EQ(doc.nJmps, 1);  // the deleted paragraph's link is gone
  // The position of "qq" after the deletion must match the one a full format gives next, so any
  // shift left over from the removed line would show.
  const Integer top = doc.DrawItems[2]->Top;
  doc.Format();
  EXPECT_EQ(doc.DrawItems[2]->Top, top);
}

}  // namespace
}  // namespace zt::fmt_test
