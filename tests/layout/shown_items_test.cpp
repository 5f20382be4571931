// Items as shown (hidden ones skipped), paragraph lookup and line indents.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {
namespace {

// Text styles: 0 plain, 1 hidden. Paragraph styles: 0 plain, 1 indented (left 10, right 20,
// first 30), 2 like 1 but right-to-left. List 0, level 0: left 40, first 15, marker 5.
struct TSheet {
  // The sheet sits in the base struct, so it is built before the document of TDoc and outlives it.
  // The document only holds a pointer to it.
  TZTStyle sheet;
  TSheet() {
    sheet.TextStyles()->Clear();
    for (int i = 0; i < 2; ++i) sheet.TextStyles()->Add()->SetUnicode(false);
    TZTTextOptions hidden;
    hidden.Include(ztteoHidden);
    sheet.TextStyles()->Items(1)->SetOptions(hidden);
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add();
    // Both indented styles get the same numbers, so any difference between styles 1 and 2 in the
    // expected indents comes from the text direction alone.
    for (int i = 0; i < 2; ++i) {
      TParaInfo* p = sheet.ParaStyles()->Add();
      p->SetLeftIndent(10);
      p->SetRightIndent(20);
      p->SetFirstIndent(30);
      if (i == 1) p->SetBiDiMode(ztbdRightToLeft);
    }
    TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
    level->SetLeftIndent(40);
    level->SetFirstIndent(15);
    level->SetMarkerIndent(5);
  }
};

struct TDoc : TSheet {
  TFmtData doc;
  TDoc() { doc.style = &sheet; }
  // Adds a marker of the one list and level in the sheet. ParaNo is set before the item is handed
  // over, because AddItemR takes ownership and m is empty afterwards.
  void Marker(Integer paraNo) {
    auto m = std::make_unique<TZTMarkerItemInfo>(&doc, 0, 0, 0, false);
    m->ParaNo = paraNo;
    doc.AddItemR({}, std::move(m));
  }
  // Works on an item already added, so it must follow the AddNLA call that made the item.
  void BR(Integer itemNo) { doc.GetItem(itemNo)->SetBR(true); }
};

// One document is queried item by item against a table, then through the calls that work on
// ranges. The hidden items stand at the document start, at a paragraph start and inside a
// paragraph.
TEST(ShownItems, HiddenItemsAndShownStarts) {
  TDoc t;
  TFmtData& doc = t.doc;
  // Hiding the paragraph's first item moves the shown start to item 1, which keeps paragraph style
  // 1 although it was added with -1.
  doc.AddNLA("hidden start", 1, 1);                   // 0 (paragraph style 1)
  doc.AddNLA("shown", 0, -1);                         // 1
  doc.AddNLA("tail", 0, -1);                          // 2
  doc.AddItem(u"", NonText(doc, ztsnBreak, -1, false, true));  // 3 full width, same para
  doc.AddNLA("after rule", 0, -1);                    // 4 starts a paragraph (style 0)
  t.Marker(0);                                        // 5: only hidden text follows
  doc.AddNLA("h", 1, -1);                             // 6
  // Item 8 goes on with this hidden picture's paragraph. With 5 to 7 hidden, item 8 becomes the
  // shown start and its previous shown item is 4.
  doc.AddItem(u"", NonText(doc, ztsnPicture, 0, true));  // 7 hidden picture, new para
  doc.AddNLA("x", 0, -1);                             // 8
  // The newLine column equals paraStart in this table because no item here is given a BR. A -1 in
  // prev or next means that there is no shown item on that side.
  struct Case {
    Integer itemNo;
    bool hidden, paraStart, newLine;
    Integer shownParaNo, paraStartItem, prev, next;
  };
  const Case cases[] = {
      {0, true, true, true, 1, 0, -1, 1},   {1, false, true, true, 1, 1, -1, 2},
      {2, false, false, false, 1, 1, 1, 3}, {3, false, false, false, 1, 1, 2, 4},
      {4, false, true, true, 0, 4, 3, 8},   {5, true, true, true, 0, 5, 4, 8},
      {6, true, false, false, 0, 5, 4, 8},  {7, true, true, true, 0, 7, 4, 8},
      {8, false, true, true, 0, 8, 4, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.IsItemHiddenInView(c.itemNo), c.hidden) << c.itemNo;
    // This call gets the item without its position, so it cannot see what follows. The marker at 5
    // is hidden only because of the hidden text after it, so just the call by item number reports
    // it.
    EXPECT_EQ(doc.IsItemInfoHiddenInView(*doc.GetItem(c.itemNo)), c.hidden && c.itemNo != 5) << c.itemNo;
    EXPECT_EQ(doc.IsShownParaStart(c.itemNo), c.paraStart) << c.itemNo;
    EXPECT_EQ(doc.IsShownFromNewLine(c.itemNo), c.newLine) << c.itemNo;
    EXPECT_EQ(doc.GetShownItemParaNo(c.itemNo), c.shownParaNo) << c.itemNo;
    EXPECT_EQ(doc.GetShownParaStartItemNo(c.itemNo), c.paraStartItem) << c.itemNo;
    EXPECT_EQ(doc.GetPrevShownItemNo(c.itemNo), c.prev) << c.itemNo;
    EXPECT_EQ(doc.GetNextShownItemNo(c.itemNo), c.next) << c.itemNo;
  }
  EXPECT_EQ(doc.GetFirstShownItemNo(), 1);
  EXPECT_EQ(doc.GetLastShownItemNo(), 8);
  // Items 5 and 6 make up the line and both are hidden. From item 0 the answer is false, since the
  // shown item 1 goes on with that line.
  EXPECT_TRUE(doc.IsLineHiddenFrom(5));
  EXPECT_FALSE(doc.IsLineHiddenFrom(0));
  // The next shown item after 4 is 8, which starts a shown paragraph. After 1 it is 2, which does
  // not.
  EXPECT_TRUE(doc.IsNextShownParaStart(4));
  EXPECT_FALSE(doc.IsNextShownParaStart(1));
  EXPECT_TRUE(doc.IsNextShownFromNewLine(8));  // none follows
  Integer first = 0, last = 0;
  // The range stops at the shown start 1, leaving out the hidden item 0, and ends at 3 because
  // item 4 starts a paragraph.
  doc.ExpandToShownPara(2, 2, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  // A hidden item has no shown line of its own. The range from 5 grows back to the shown line
  // start 4 and on to 7, just before the next shown line start at 8.
  doc.ExpandToShownLines(5, 5, first, last);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 7);
}

TEST(ShownItems, ShowHiddenTextMakesEverythingShown) {
  TDoc t;
  TFmtData& doc = t.doc;
  // With this option the shown queries must agree with the plain ones, even for items 0 and 2,
  // which use the hidden text style.
  doc.options = ztoShowHiddenText;
  doc.AddNLA("a", 1, 1);
  doc.AddNLA("b", 0, -1);
  doc.AddNLA("c", 1, 0);
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    EXPECT_FALSE(doc.IsItemHiddenInView(i));
    EXPECT_EQ(doc.IsShownParaStart(i), doc.IsParaStart(i));
    EXPECT_EQ(doc.GetShownItemParaNo(i), doc.GetItemPara(i));
  }
  // The hidden-style item 0 counts as the paragraph's start here, where otherwise item 1 would.
  EXPECT_EQ(doc.GetShownParaStartItemNo(1), 0);
}

TEST(ShownItems, AllHidden) {
  TDoc t;
  t.doc.AddNLA("a", 1, 0);
  t.doc.AddNLA("b", 1, 0);
  EXPECT_EQ(t.doc.GetFirstShownItemNo(), -1);
  EXPECT_EQ(t.doc.GetLastShownItemNo(), -1);
  // An empty document gives the same -1 as one with nothing shown, so callers need a single check.
  TFmtData empty;
  EXPECT_EQ(empty.GetFirstShownItemNo(), -1);
}

// The fields stand in the order in which GetLineIndents takes them, so {30, 20, 10} reads first
// 30, right 20, left 10.
struct TIndents {
  TZTStyleLength first, right, left;
  bool operator==(const TIndents&) const = default;
};

// Packs the three results of GetLineIndents into one comparable value. The paragraph start begins
// at -1, not known yet, and is dropped afterwards.
TIndents Indents(TFmtData& doc, Integer itemNo, bool newLine) {
  TIndents r{};
  Integer paraStart = -1;
  doc.GetLineIndents(itemNo, newLine, r.first, r.right, r.left, paraStart);
  return r;
}

TEST(LineIndents, PlainListAndRightToLeftParagraphs) {
  TDoc t;
  TFmtData& doc = t.doc;
  doc.AddNLA("plain", 0, 1);       // 0
  // Passed paragraph number 0, but the BR makes it a line of the paragraph above, so its indents
  // are those of style 1.
  doc.AddNLA("after br", 0, 0);    // 1
  t.BR(1);
  t.Marker(1);                     // 2
  doc.AddNLA("item", 0, -1);       // 3
  doc.AddNLA("item br", 0, 0);     // 4
  t.BR(4);
  t.Marker(2);                     // 5 right to left
  doc.AddNLA("rtl", 0, -1);        // 6
  doc.AddNLA("rtl br", 0, 0);      // 7
  t.BR(7);
  doc.AddItem(u"", NonText(doc, ztsnBreak, 1, false, true));  // 8 full width
  struct Case {
    Integer itemNo;
    bool newLine;
    TIndents expected;
  };
  // The first indent of 30 appears only on the line that opens a plain paragraph. In a list, the
  // marker line takes the marker indent 5 and other lines the level's 40, in place of the
  // paragraph's left 10. Right to left, they replace the right 20 instead: item 5 gives right 5
  // and keeps left 10.
  const Case cases[] = {
      {0, true, {30, 20, 10}},  {0, false, {0, 20, 10}},  {1, true, {0, 20, 10}},
      {2, true, {0, 20, 5}},    {3, false, {0, 20, 40}},  {4, true, {0, 20, 40}},
      {5, true, {0, 5, 10}},    {6, false, {0, 40, 10}},  {7, true, {0, 40, 10}},
      {8, true, {0, 20, 10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Indents(doc, c.itemNo, c.newLine), c.expected) << c.itemNo << (c.newLine ? " new" : " wrap");
  // Compares pointers: the level returned is the one in the sheet, not a copy.
  EXPECT_EQ(doc.GetParaListLevel(3), t.sheet.ListStyles()->Items(0)->Levels().Items(0));
  EXPECT_EQ(doc.GetParaListLevel(0), nullptr);
  // Set back to -1 before each query so that no start found for an earlier item is reused. The
  // call leaves the start it found here, as 2 for item 3, its marker.
  Integer paraStart = -1;
  // Left 10, right 20 and first 30 add up to 60.
  EXPECT_EQ(doc.GetParaIndentsWidth(0, paraStart, nullptr), 60);
  EXPECT_EQ(paraStart, 0);
  paraStart = -1;
  EXPECT_EQ(doc.GetParaIndentsWidth(3, paraStart, nullptr), 40 + 15 + 20);
  EXPECT_EQ(paraStart, 2);
  paraStart = -1;
  // The list's 40 and 15 replace the right indent in this paragraph, so the left 10 is what
  // remains to be added.
  EXPECT_EQ(doc.GetParaIndentsWidth(6, paraStart, nullptr), 40 + 15 + 10);
  paraStart = -1;
  EXPECT_EQ(doc.GetParaIndentsWidth(8, paraStart, nullptr), 30);  // no first indent for full width
}

TEST(LineIndents, FirstParagraphContinuesAList) {
  TDoc t;
  TFmtData& doc = t.doc;
  doc.AddNLA("continued", 0, 1);
  // The flag marks the first paragraph as the rest of one begun elsewhere, so even its opening
  // line loses the first indent of 30.
  doc.State.Include(ztstFirstParaAborted);
  EXPECT_EQ(Indents(doc, 0, true), (TIndents{0, 20, 10}));  // no list answered: plain wrap
  doc.firstListNo = 0;
  doc.firstLevel = 3;  // clamped to the last level
  EXPECT_EQ(Indents(doc, 0, true), (TIndents{0, 20, 40}));
  EXPECT_EQ(doc.GetParaListLevel(0), t.sheet.ListStyles()->Items(0)->Levels().Items(0));
  // Without the flag, firstListNo and firstLevel are ignored although they are still set.
  doc.State.Exclude(ztstFirstParaAborted);
  EXPECT_EQ(Indents(doc, 0, false), (TIndents{0, 20, 10}));
  EXPECT_EQ(doc.GetParaListLevel(0), nullptr);
}

}  // namespace
}  // namespace zt::fmt_test
