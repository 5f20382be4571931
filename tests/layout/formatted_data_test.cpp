// Formatted document state, drawing item classes and offsets, selection and hyperlink state.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/styles/para_styles.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {
namespace {

// Checks the state a formatted document keeps between layout passes: drawing items, offsets,
// selection and hyperlink ranges. No pass runs here; the tests put drawing items in by hand, call
// one operation and compare the fields it leaves. Selection and hyperlink ranges are held as
// drawing item numbers, while other lookups take item numbers, so an item split in pieces is what
// tells the two apart. The tests share no document, so their order does not matter.
TEST(FormattedData, NewAndClearedState) {
  TFmtData doc;
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  EXPECT_EQ(doc.DocumentHeight, 0);
  EXPECT_EQ(doc.TextWidth, -1);
  EXPECT_EQ(doc.DocumentWidth, -1);
  EXPECT_EQ(doc.LastItemFormatted, -1);
  EXPECT_EQ(doc.FSelStartNo, -1);
  doc.AddNLA("abc", 0, 0);
  // Stands in for a layout pass: one piece covering characters 1 to 3 of "abc". Together with
  // LastItemFormatted = 0 it makes the document count as formatted before the clear.
  doc.DrawItems.Add(DI(0, 1, 3, true));
  doc.LastItemFormatted = 0;
  doc.LastDIMovedAbove = 0;
  doc.State.Include(ztstDrawHover);
  doc.FSelectingInfo = std::make_unique<TZTSelectingInfo>();
  EXPECT_TRUE(doc.IsFormatted());
  doc.ClearTemporal();
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  // A cleared layout still has its margins, 7 + 8 = 15, unlike the new document above, whose
  // height is 0.
  EXPECT_EQ(doc.DocumentHeight, 7 + 8);
  EXPECT_EQ(doc.LastItemFormatted, -1);
  EXPECT_EQ(doc.LastDIMovedAbove, -1);
  EXPECT_FALSE(doc.State.Contains(ztstDrawHover));
  EXPECT_FALSE(doc.FSelectingInfo);
  EXPECT_FALSE(doc.IsFormatted());
  EXPECT_EQ(doc.ItemCount(), 1);  // items are kept
}

TEST(FormattedData, ClearRemovesItemsAndRestoresClearingState) {
  TFmtData doc;
  doc.AddNLA("abc", 0, 0);
  doc.FSoftPageBreaks = std::make_unique<TZTSoftPageBreakList>(1);
  doc.FSelStartNo = 0;
  doc.Clear();
  EXPECT_EQ(doc.ItemCount(), 0);
  EXPECT_EQ(doc.GetSoftPageBreaks(), nullptr);
  EXPECT_EQ(doc.FSelStartNo, -1);
  EXPECT_FALSE(doc.State.Contains(ztstClearing));
  // Clear() has to leave this flag as it found it: off after the first call, still on after this
  // one. Otherwise a clear nested in another would end the outer one's state too early.
  doc.State.Include(ztstClearing);
  doc.Clear();
  EXPECT_TRUE(doc.State.Contains(ztstClearing));
}

TEST(FormattedData, StandardDrawLineInfoClass) {
  struct Case {
    const char* name;
    bool floating;
    Integer styleNo;
    int spacingType;  // TZTLineSpacingType, or an out-of-range value
    Integer spacing;
    TZTAlignment align;
    // A reference, because classes are told apart by address; a copy of the descriptor would never
    // compare equal.
    const TZTDrawLineInfoClass& expected;
  };
  // The rows show the order of choice. Floating beats everything, then exact and at-least spacing
  // win over justify, and so does 150 percent. Only neutral spacing (100 percent, or 0 between
  // lines) lets the alignment decide, and there a list marker takes the justify class even when
  // aligned left.
  const Case cases[] = {
      {"floating wins", true, ztsnPicture, ztlsLineHeightExact, 20, ztaJustify,
       TZTFloatingDrawLineInfo::StaticDrawItemClass()},
      {"at least", false, 0, ztlsLineHeightAtLeast, 20, ztaLeft, TZTComplexLineHeightDrawLineInfo::StaticDrawItemClass()},
      {"exact", false, 0, ztlsLineHeightExact, 20, ztaJustify, TZTComplexLineHeightDrawLineInfo::StaticDrawItemClass()},
      {"percent 150", false, 0, ztlsPercent, 150, ztaJustify, TZTSimpleLineHeightDrawLineInfo::StaticDrawItemClass()},
      {"percent 100", false, 0, ztlsPercent, 100, ztaLeft, TZTDrawLineInfo::StaticDrawItemClass()},
      {"percent 100 justify", false, 0, ztlsPercent, 100, ztaJustify, TZTJustifyDrawLineInfo::StaticDrawItemClass()},
      {"space between 3", false, 0, ztlsSpaceBetween, 3, ztaLeft, TZTSimpleLineHeightDrawLineInfo::StaticDrawItemClass()},
      {"space between 0", false, 0, ztlsSpaceBetween, 0, ztaRight, TZTDrawLineInfo::StaticDrawItemClass()},
      {"list marker", false, ztsnListMarker, ztlsPercent, 100, ztaLeft, TZTJustifyDrawLineInfo::StaticDrawItemClass()},
  };
  TFmtData doc;
  TZTStyle sheet;
  for (const Case& c : cases) {
    TParaInfo* para = sheet.ParaStyles()->Items(0);
    // All rows write to the same paragraph style, so each must set type, spacing and alignment or
    // it would inherit the values of the row before.
    para->SetLineSpacingType(static_cast<TZTLineSpacingType>(c.spacingType));
    para->SetLineSpacing(c.spacing);
    para->SetAlignment(c.align);
    auto item = NonText(doc, c.styleNo, 0);
    item->floating = c.floating;
    const TZTDrawLineInfoClass& cls = doc.GetStandardDrawLineInfoClass(*item, *para);
    EXPECT_EQ(&cls, &c.expected) << c.name << ": got " << cls.name;
    EXPECT_NE(cls.create(), nullptr) << c.name;
  }
}

TEST(FormattedData, UnknownLineSpacingTypeFallsBackToPlainClass) {
  for (int type : {-1, 4, 9, 255}) {
    // With percent spacing, 150 would give the simple line height class; an unknown type makes the
    // spacing irrelevant.
    const TZTDrawLineInfoClass& cls = ChooseDrawLineInfoClass(false, type, 150, true);
    EXPECT_EQ(&cls, &TZTDrawLineInfo::StaticDrawItemClass()) << type;
  }
  // Floating is decided before the spacing type is looked at, so an unknown type does not matter
  // here.
  EXPECT_EQ(&ChooseDrawLineInfoClass(true, 9, 150, true), &TZTFloatingDrawLineInfo::StaticDrawItemClass());
}

// Items: 0 "Hello" (text), 1 picture, 2 "ab cd" split in two pieces.
void ThreeItems(TFmtData& doc) {
  doc.AddNLA("Hello", 0, 0);
  doc.AddItem(u"", NonText(doc, ztsnPicture, -1));
  doc.AddNLA("ab cd", 0, 0);
  // Text offsets count from 1, so the second piece of "ab cd" starts at 1 + 3 = 4. The picture
  // keeps offset and length 0 and continues the line of "Hello".
  doc.DrawItems.Add(DI(0, 1, 5, true));
  doc.DrawItems.Add(DI(1));
  doc.DrawItems.Add(DI(2, 1, 3, true));
  doc.DrawItems.Add(DI(2, 4, 2, true));
}

TEST(FormattedData, OffsetsAndItemLookup) {
  TFmtData doc;
  ThreeItems(doc);
  // These offsets are relative to the drawing item, not to its item. Text runs from 1 to length +
  // 1, so the last piece ends at 2 + 1 = 3 although it starts at offset 4 of item 2. A non-text
  // item runs from 0 to 1.
  EXPECT_EQ((std::vector<Integer>{doc.GetOffsBeforeDrawItem(0), doc.GetOffsAfterDrawItem(0),
                                  doc.GetOffsBeforeDrawItem(1), doc.GetOffsAfterDrawItem(1),
                                  doc.GetOffsAfterDrawItem(3)}),
            (std::vector<Integer>{1, 6, 0, 1, 3}));
  EXPECT_THROW(doc.GetOffsAfterDrawItem(4), platform::EListError);
  struct Case {
    Integer itemNo, firstDrawItem;
  };
  // A split item answers with its first piece: item 2 has drawing items 2 and 3, and the result is
  // 2.
  for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, -1}})
    EXPECT_EQ(doc.FindDrawItemByItem(c.itemNo), c.firstDrawItem) << c.itemNo;
  struct PartCase {
    Integer itemNo, offs, part;
  };
  // Here offsets count within the whole item. Offset 4 is both the end of the first piece and the
  // start of the second, and it belongs to the first; 5 and 6 fall in the second.
  for (const PartCase& c : {PartCase{-1, 1, -1}, PartCase{9, 1, -1}, PartCase{0, 3, 0}, PartCase{1, 1, 0},
                            PartCase{2, 1, 0}, PartCase{2, 4, 0}, PartCase{2, 5, 1}, PartCase{2, 6, 1}})
    EXPECT_EQ(doc.GetItemPart(c.itemNo, c.offs), c.part) << c.itemNo << "/" << c.offs;
}

// Deselects from inside the selection event, as a handler might. The base call counts first, so an
// inner Deselect that raised the event again would show as a count above one.
class TReenteringData : public TFmtData {
 public:
  void DoSelect() override {
    TFmtData::DoSelect();
    if (reenter) Deselect(nullptr, true);  // re-entry returns at once
  }
  bool reenter = true;
};

TEST(FormattedData, DeselectAndSelectAll) {
  TReenteringData doc;
  ThreeItems(doc);
  doc.FSelStartNo = 1;
  doc.FSelEndNo = 2;
  doc.FSelEndOffs = 2;
  doc.State.Include(ztstMakingSelection);
  doc.Deselect(nullptr, true);
  EXPECT_EQ(doc.selectEvents, 1);
  EXPECT_EQ((std::vector<Integer>{doc.FSelStartNo, doc.FSelEndNo, doc.FSelStartOffs, doc.FSelEndOffs}),
            (std::vector<Integer>{-1, -1, 0, 0}));
  EXPECT_FALSE(doc.State.Contains(ztstMakingSelection));
  EXPECT_FALSE(doc.State.Contains(ztstDeselecting));
  // With re-entry left on, an event raised by SelectAll would deselect at once and wipe the range
  // checked below.
  doc.reenter = false;
  doc.SelectAll();
  // The end is drawing item 3, not an item number, and its offset is the one after that piece: 2 +
  // 1 = 3.
  EXPECT_EQ((std::vector<Integer>{doc.FSelStartNo, doc.FSelStartOffs, doc.FSelEndNo, doc.FSelEndOffs}),
            (std::vector<Integer>{0, 1, 3, 3}));
}

TEST(FormattedData, PartialSelectedItem) {
  TFmtData doc;
  ThreeItems(doc);
  TCustomZTItemInfo* table = doc.GetItem(1);
  doc.SetPartialSelectedItem(table);
  EXPECT_EQ(doc.PartialSelectedItem(), table);
  doc.SetPartialSelectedItem(table);  // unchanged: no event
  EXPECT_EQ(doc.selectEvents, 2);     // Deselect's and the setter's
  // The partly selected item belongs to the selection, so it must be forgotten here too.
  doc.Deselect(nullptr, false);
  EXPECT_EQ(doc.PartialSelectedItem(), nullptr);
}

TEST(FormattedData, JumpRangeFollowsEqualTags) {
  TFmtData doc;
  for (const char* t : {"a", "b", "c", "d"}) doc.AddNLA(t, 0, -1);
  doc.SetItemTag(1, u"link");
  doc.SetItemTag(2, u"link");
  for (Integer i = 0; i < 4; ++i) doc.DrawItems.Add(DI(i, 1, 1, i == 0));
  doc.DrawItems.Insert(2, DI(1, 1, 0));  // items 1 and 2 have two pieces in between
  // Index 3 is item 2, the far end of the range. The search goes back over both pieces of item 1
  // (2 and 1) and stops at item 0, which has no tag; item 3 ends it on the other side.
  doc.LastJumpDIMovedAboveFirst = 3;
  doc.ExpandLastJumpMovedAbove();
  EXPECT_EQ(doc.LastJumpDIMovedAboveFirst, 1);
  EXPECT_EQ(doc.LastJumpDIMovedAboveLast, 3);
  doc.LastJumpDIMovedAboveFirst = 0;  // no tag: the drawing item alone
  doc.ExpandLastJumpMovedAbove();
  EXPECT_EQ(doc.LastJumpDIMovedAboveLast, 0);
  doc.State.Include(ztstDrawHover);
  doc.ClearJumps(true);
  // The field starts at 0, so -1 shows that the mouse-leave call was really made.
  EXPECT_EQ(doc.lastMouseMoveId, -1);
  EXPECT_FALSE(doc.State.Contains(ztstDrawHover));
  EXPECT_EQ((std::vector<Integer>{doc.LastJumpDIMovedAboveFirst, doc.LastJumpDIMovedAboveLast,
                                  doc.LastJumpDIDowned}),
            (std::vector<Integer>{-1, -1, -1}));
}

TEST(SelectingInfo, WordPositions) {
  TZTSelectingInfo s;
  s.DrawItemSNo = 2;
  s.DrawItemSOffs = 4;
  s.DrawItemSWordOffs1 = 3;
  s.DrawItemSWordOffs2 = 6;
  // InitE puts the end word on the start word, so both are now 3 to 6 in drawing item 2. The end
  // state becomes "in word" even though the start is outside.
  s.InitE(ztsesOutsideWord);
  EXPECT_EQ(s.SWordState, ztsesOutsideWord);
  EXPECT_EQ(s.EWordState, ztsesInWord);
  EXPECT_TRUE(s.AreWordsEqual());
  EXPECT_TRUE(s.IsEWord(2, 3, 6));
  struct Case {
    Integer no, offs;
    bool in, below, above;
  };
  // Both word bounds count as inside. The drawing item number is compared before the offset: 3/1
  // is below although 1 < 3, and 1/9 is above although 9 > 6.
  for (const Case& c : {Case{2, 3, true, false, false}, Case{2, 6, true, false, false},
                        Case{2, 7, false, true, false}, Case{2, 2, false, false, true},
                        Case{3, 1, false, true, false}, Case{1, 9, false, false, true}}) {
    EXPECT_EQ(s.IsInSWord(c.no, c.offs), c.in) << c.no << "/" << c.offs;
    EXPECT_EQ(s.IsBelowSWord(c.no, c.offs), c.below) << c.no << "/" << c.offs;
    EXPECT_EQ(s.IsAboveSWord(c.no, c.offs), c.above) << c.no << "/" << c.offs;
  }
  s.DrawItemENo = 3;
  s.DrawItemEOffs = 5;
  EXPECT_FALSE(s.AreWordsEqual());
  EXPECT_TRUE(s.IsEFreeStateNeeded(3, 2));   // below the start word, before the end
  EXPECT_FALSE(s.IsEFreeStateNeeded(3, 8));  // below, after the end
  EXPECT_FALSE(s.IsEFreeStateNeeded(1, 1));  // above, before the end
  // Paragraph mode is carried over to the end, where the outside-word state above became "in
  // word".
  s.InitE(ztsesParaMode);
  EXPECT_EQ(s.EWordState, ztsesParaMode);
}

}  // namespace
}  // namespace zt::fmt_test
