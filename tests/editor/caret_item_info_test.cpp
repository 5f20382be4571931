// What the editor tells about the caret: its line and column, and the caret item's text read
// in each of its forms (UTF-16, 8-bit, raw bytes) and changed through them.
#include <gtest/gtest.h>

#include "foundation/zt_error.h"
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "model/items/bullet_items.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

class CaretItemInfo : public EditCaseFixture {
 protected:
  std::string LineCol() {
    Integer line = -1, column = -1;
    edit->GetCurrentLineCol(line, column);
    return std::to_string(line) + ":" + std::to_string(column);
  }
};

TEST_F(CaretItemInfo, LineAndColumnCountFormattedLinesAndCaretPlaces) {
  Para(*edit, u"ab");
  Para(*edit, u"cd");
  Cont(*edit, u"ef");  // the same line as "cd"
  Marker(*edit);
  Cont(*edit, u"gh");
  Ready();
  const struct {
    Integer item, offs;
    const char* want;
  } rows[] = {
      {0, 1, "1:1"}, {0, 3, "1:3"}, {1, 1, "2:1"},
      {2, 2, "2:4"},  // "cde|f": the item border is one place
      {2, 3, "2:5"},
      {4, 1, "3:1"},  // the list marker is no place
      {4, 2, "3:2"},
  };
  for (const auto& r : rows) {
    PutCaret(r.item, r.offs);
    EXPECT_EQ(LineCol(), r.want) << r.item << ":" << r.offs;
  }
}

TEST_F(CaretItemInfo, AWrappedParagraphHasALineEachAndColumnsRestart) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"word ";
  Para(*edit, text.c_str());
  Ready();
  ASSERT_GE(Doc().DrawItems.Count(), 2);
  const Integer secondLineStart = Doc().DrawItems[1]->Offs;  // 1-based item offset
  PutCaret(0, secondLineStart + 1);
  EXPECT_EQ(LineCol(), "2:2");
  PutCaret(0, 2);
  EXPECT_EQ(LineCol(), "1:2");
}

TEST_F(CaretItemInfo, TextInfoOfATextItemAndErrorsForOtherItems) {
  Para(*edit, u"ab");
  Doc().GetItem(0)->Tag = u"t";
  edit->AddItem(u"", std::make_unique<TZTBulletItemInfo>(edit->ZTData, 0, nullptr, ztvaBaseline));
  Ready();
  PutCaret(0, 2);
  std::u16string text;
  TZTTag tag;
  edit->GetCurrentTextInfo(text, tag);
  EXPECT_EQ(text, u"ab");
  EXPECT_EQ(tag, u"t");
  PutCaret(1, 1);
  EXPECT_THROW(edit->GetCurrentTextInfo(text, tag), EZentrovaError);
}

// "é" is 0xE9 in code page 1252; "€" is 0x80.
TEST_F(CaretItemInfo, TextInEachFormOfAnEightBitAndAUnicodeItem) {
  Para(*edit, u"\u00e9\u20ac", kAnsi);
  Para(*edit, u"\u00e9\u0416");  // Cyrillic Zhe has no 1252 form
  Ready();
  PutCaret(0, 1);
  EXPECT_EQ(edit->GetCurrentItemTextA(), "\xE9\x80");
  EXPECT_EQ(edit->GetCurrentItemTextR(), "\xE9\x80");
  EXPECT_EQ(edit->GetCurrentItemTextW(), u"\u00e9\u20ac");
  PutCaret(1, 1);
  EXPECT_EQ(edit->GetCurrentItemTextR(), UnicodeToRaw(u"\u00e9\u0416"));
  EXPECT_EQ(edit->GetCurrentItemTextA(), "\xE9?");

  // Setting: 8-bit text goes into a Unicode item converted; raw bytes go in as they are.
  edit->SetCurrentItemTextA("\x80x");
  EXPECT_EQ(edit->GetCurrentItemTextW(), u"\u20acx");
  EXPECT_EQ(NewestGroup(), "13/");
  PutCaret(1, 3);
  edit->SetCurrentItemTextR(UnicodeToRaw(u"\u0416"));
  EXPECT_EQ(edit->GetCurrentItemTextW(), u"\u0416");
  EXPECT_EQ(Caret(), "1:2");  // the caret was beyond the new end
  edit->Undo();
  EXPECT_EQ(edit->GetCurrentItemTextW(), u"\u20acx");
  PutCaret(0, 1);
  edit->SetCurrentItemTextR("ab\xE9");
  EXPECT_EQ(Doc().GetItemTextW(0), u"ab\u00e9");
  edit->SetCurrentItemTextW(u"\u20ac");
  EXPECT_EQ(Doc().GetItemTextR(0), "\x80");
}

TEST_F(CaretItemInfo, ItemModifyBracketReformatsAroundTheChangedItem) {
  Para(*edit, u"ab");
  auto pic = std::make_unique<TZTGraphicItemInfo>(edit->ZTData,
                                                  std::make_unique<platform::TBitmap>(10, 10, platform::pf24bit),
                                                  ztvaBaseline);
  pic->ParaNo = -1;
  edit->AddItem(u"", std::move(pic));
  Cont(*edit, u"cd");
  Ready();
  PutCaret(1, 1);
  auto* item = static_cast<TZTGraphicItemInfo*>(Doc().GetItem(1));
  ASSERT_EQ(edit->GetCurrentItem(), item);
  const Integer textLeft = Doc().DrawItems[FindDrawItemByItem(Doc(), 2)]->Left;
  Integer data = -1;
  edit->BeginCurrentItemModify(data);
  EXPECT_GT(data, 0);  // the picture's minimal width
  item->ImageWidth = 40;
  edit->EndCurrentItemModify(data);
  EXPECT_EQ(Doc().DrawItems[FindDrawItemByItem(Doc(), 2)]->Left, textLeft + 30);
  EXPECT_EQ(edit->GetCurrentItem(), item);
}

class ClearTextFlowTest : public CaretItemInfo {
 protected:
  // A 20 x 80 box floating on the left, a line beside it, then the paragraph "bb".
  void Build() {
    auto box = std::make_unique<TZTGraphicItemInfo>(
        edit->ZTData, std::make_unique<platform::TBitmap>(20, 80, platform::pf24bit), ztvaLeft);
    edit->AddItem(u"", std::move(box));
    Cont(*edit, u"aa");
    Para(*edit, u"bb");
    Ready();
  }
  Integer LeftOf(Integer itemNo) { return Doc().DrawItems[FindDrawItemByItem(Doc(), itemNo)]->Left; }
};

TEST_F(ClearTextFlowTest, AParagraphBesideABoxMovesBelowItAndBack) {
  Build();
  const Integer beside = LeftOf(2);
  PutCaret(2, 1);
  edit->ClearTextFlow(true, false);
  EXPECT_TRUE(Doc().GetItem(2)->ClearLeft());
  EXPECT_FALSE(Doc().GetItem(2)->ClearRight());
  EXPECT_EQ(NewestGroup(), "13/");
  const Integer below = LeftOf(2);
  EXPECT_LT(below, beside);
  EXPECT_GT(Doc().DrawItems[FindDrawItemByItem(Doc(), 2)]->Top, 80);
  // Taking the flag away lets the paragraph flow back beside the box.
  edit->ClearTextFlow(false, false);
  EXPECT_FALSE(Doc().GetItem(2)->ClearLeft());
  EXPECT_EQ(LeftOf(2), beside);
  edit->Undo();
  EXPECT_TRUE(Doc().GetItem(2)->ClearLeft());
}

TEST_F(ClearTextFlowTest, TheFlagsGoOnTheParagraphOfTheSelectionStartOrItsMarker) {
  Para(*edit, u"ab");
  Marker(*edit);
  Cont(*edit, u"cd");
  Para(*edit, u"ef");
  Ready();
  Select(2, 2, 3, 1);
  edit->ClearTextFlow(false, true);
  EXPECT_TRUE(Doc().GetItem(1)->ClearRight());  // the marker carries the paragraph's flags
  EXPECT_FALSE(Doc().GetItem(3)->ClearRight());
  const Integer groups = Doc().UndoList->Count();
  edit->ClearTextFlow(false, true);  // unchanged: nothing to undo
  EXPECT_EQ(Doc().UndoList->Count(), groups);
}

}  // namespace
}  // namespace zt::edit_test
