// What single primitives decide: which items they touch, what they record, and what becomes of
// items the document gives up.
#include <gtest/gtest.h>

#include <vector>

#include "editor/undo_items.h"
#include "foundation/text/item_text.h"
#include "tests/editor/editor_test_support.h"

namespace zt::edit_test {
namespace {

// Tests here build a few items, open an undo group, call a single Do_ primitive, then compare the
// document with what the group recorded. Items are addressed by index, so a primitive that removes
// or merges items shifts the numbers used after it.
class PrimitiveRulesTest : public EditorFixture {
 protected:
  // Dereferences the last group without a check, so Open() has to come first.
  TZTUndoInfos& Group() { return *Doc().UndoList->LastGroup(); }
  void Open() { Doc().BeginUndoSequence(ztutCustom, false); }
  std::vector<Integer> Paras() {
    std::vector<Integer> out;
    for (Integer i = 0; i < Doc().ItemCount(); ++i) out.push_back(Doc().GetItemPara(i));
    return out;
  }
};

TEST_F(PrimitiveRulesTest, TextStyleOfANonTextItemStaysAndNothingIsRecorded) {
  auto box = std::make_unique<TPropItem>(&Doc());
  box->ParaNo = 0;
  Doc().AddItem(u"", std::move(box));
  Open();
  Doc().Do_StyleNo(0, 1);
  EXPECT_EQ(Doc().GetItem(0)->StyleNo, -100);
  EXPECT_EQ(Group().Count(), 0);
}

TEST_F(PrimitiveRulesTest, AProtectedParagraphStyleChangesOnlyBehindTheNewStyle) {
  Doc().AddNL(u"x", 0, 0);
  Doc().AddNL(u"y", 0, -1);
  // Set directly on the item, so the paragraph briefly holds two styles: the list reads 0, 1, 1, 1
  // before the calls below.
  Doc().GetItem(1)->ParaNo = 1;  // style-protected, continuing the paragraph
  Doc().AddNL(u"z", 0, 1);
  Doc().AddNL(u"w", 0, -1);
  Open();
  bool fr = false;
  // Item 0 takes style 2; protected item 1 follows only because the item it continues now has that
  // style.
  EXPECT_TRUE(Doc().Do_Para(0, 1, 2, fr));
  EXPECT_EQ(Paras(), (std::vector<Integer>{2, 2, 1, 1}));
  // Item 2 is protected and opens its paragraph, so it keeps style 1, and item 3, which continues
  // it, keeps 1 as well. The false result reports that the style was not applied.
  EXPECT_FALSE(Doc().Do_Para(2, 3, 0, fr));
  EXPECT_EQ(Paras(), (std::vector<Integer>{2, 2, 1, 1}));
  // Recorded all the same, the whole range.
  ASSERT_EQ(Group().Count(), 2);
  auto* recorded = dynamic_cast<TZTUndoParaListInfo*>(Group().Infos(1));
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->StartItemNo, 2);
  EXPECT_EQ(recorded->List.Count(), 2);
}

TEST_F(PrimitiveRulesTest, ContinuingAnAlreadyContinuingItemStillRecordsAndTakesThePreviousStyle) {
  Doc().AddNL(u"a", 0, 2);
  Doc().AddNL(u"b", 0, -1);
  // Puts the item out of step with item 0, which has style 2, so that taking over the previous
  // style shows.
  Doc().GetItem(1)->ParaNo = 0;
  Open();
  bool fr = false;
  Doc().Do_NewLine(1, true, -1, fr);
  EXPECT_EQ(Doc().GetItemPara(1), 2);
  ASSERT_GE(Group().Count(), 1);
  bool newLine = false;
  // Searches the whole group, because the call may record more than one entry and their order is
  // not fixed here.
  for (Integer i = 0; i < Group().Count(); ++i) newLine |= Group().Infos(i)->Action == ztuNewLine;
  EXPECT_TRUE(newLine);
}

TEST_F(PrimitiveRulesTest, AParagraphFlagAfterAListMarkerGoesOnTheMarker) {
  Doc().AddItemR({}, std::make_unique<TZTMarkerItemInfo>(&Doc(), 0, 0, 0, false));
  Doc().AddMarkerInList(0);
  Doc().AddNL(u"item", 0, -1);
  Open();
  // Aimed at the text, item 1, but the flag belongs to the paragraph's first item, which is the
  // marker.
  Doc().Do_PageBreak(1, true);
  EXPECT_TRUE(Doc().GetItem(0)->PageBreakBefore());
  EXPECT_FALSE(Doc().GetItem(1)->PageBreakBefore());
  Doc().Do_ClearTextFlow(1, true, false);
  EXPECT_TRUE(Doc().GetItem(0)->ClearLeft());
}

TEST_F(PrimitiveRulesTest, JoiningItems) {
  Doc().AddNL(u"ab", 0, 0);
  Doc().AddNL(u"cd", 0, -1);
  Doc().AddNL(u"", 0, 2);
  Doc().GetItem(2)->SetBR(true);
  Doc().GetItem(2)->SetClearRight(true);
  Doc().AddNL(u"ef", 1, -1);
  Open();
  // Joins item 0 with the one after it; both have text style 0, so four items become three.
  Doc().Do_Concate(0);
  ASSERT_EQ(Doc().ItemCount(), 3);
  EXPECT_EQ(Utf8(Doc().GetItemTextW(0)), "abcd");
  Doc().Do_Concate(1);  // an empty item that starts a line: the next one takes the line over
  ASSERT_EQ(Doc().ItemCount(), 2);
  TCustomZTItemInfo* ef = Doc().GetItem(1);
  EXPECT_EQ(Utf8(Doc().GetItemTextW(1)), "ef");
  EXPECT_FALSE(ef->SameAsPrev());
  EXPECT_TRUE(ef->BR());
  EXPECT_TRUE(ef->ClearRight());
  EXPECT_EQ(ef->ParaNo, 2);
  // Items of different kinds stay apart.
  const Integer before = Doc().ItemCount();
  Doc().AddNL(u"8bit", 2, -1);
  Doc().Do_Concate(before - 1);
  EXPECT_EQ(Doc().ItemCount(), before + 1);
}

TEST_F(PrimitiveRulesTest, DeletedItemsAreFreedOrKeptLastFirst) {
  for (const char16_t* t : {u"i0", u"i1", u"i2", u"i3", u"i4", u"i5", u"i6"}) Doc().AddNL(t, 0, 0);
  std::vector<std::string> destroyed;
  // The handler holds a reference to the local vector, so it must be removed before the test
  // returns; the two items left are destroyed later.
  host->OnItemAction = [&](TCustomZentrova*, TZTItemAction action, TCustomZTItemInfo* item, TZTRawByteString& text,
                           TCustomZTData*) {
    if (action == ztiaDestroying) destroyed.push_back(Utf8(RawToUnicode(item->ItemText)));
  };
  // Not recording: freed at once.
  Doc().UndoList->Limit = 0;
  Open();
  bool fr = false;
  Doc().Do_DeleteItems(5, 6, fr);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"i6", "i5"}));
  destroyed.clear();
  // Recording: kept by the undo item, the last one first.
  Doc().UndoList->Limit = -1;
  // A new group is opened after the limit changes, so the next deletion is recorded in it.
  Open();
  Doc().Do_DeleteItems(2, 4, fr);
  ASSERT_EQ(Group().Count(), 1);
  auto* deleted = dynamic_cast<TZTUndoDeleteItemsInfo*>(Group().Infos(0));
  ASSERT_NE(deleted, nullptr);
  ASSERT_EQ(deleted->List.Count(), 3);
  EXPECT_EQ(Utf8(RawToUnicode(deleted->List.Get(0))), "i4");
  EXPECT_EQ(Utf8(RawToUnicode(deleted->List.Get(2))), "i2");
  // Nothing is destroyed yet because the undo item now owns the three items.
  EXPECT_TRUE(destroyed.empty());
  // Freeing the undo item frees what it holds and says so.
  Doc().UndoList->Clear();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"i4", "i3", "i2"}));
  EXPECT_EQ(Doc().ItemCount(), 2);
  host->OnItemAction = nullptr;
}

TEST_F(PrimitiveRulesTest, RangesReportedByUndoItems) {
  Doc().AddNL(u"a", 0, 0);
  Doc().AddNL(u"b", 0, 0);
  Doc().AddNL(u"c", 0, -1);
  Open();
  std::unique_ptr<TCustomZTItemInfo> item = Doc().CreateTextItem(u"", 0, 1, false, false);
  Doc().Do_ReplaceItem(2, item);
  bool fr = false;
  Doc().Do_Para(1, 2, 2, fr);
  // Starting values no range can have, so a result of 0 proves that it was written.
  Integer start = -5, end = -5;
  Group().Infos(0)->SetItemsRange(start, end, Doc());
  EXPECT_EQ(start, 0);  // the replaced item's range is item 0
  EXPECT_EQ(end, 0);
  Group().Infos(1)->SetItemsRange(start, end, Doc());
  EXPECT_EQ(start, 1);
  // Items 1 to 2 were restyled, yet the end is 3, one past the last index of this three-item
  // document; callers must not use it as an item number unchecked.
  EXPECT_EQ(end, 3);
}

}  // namespace
}  // namespace zt::edit_test
