/*
 * Checks what a checkpoint copy carries over, and how unused styles are removed from a style sheet
 * without breaking the references to them. Removal runs in a fixed order: Init prepares one flag
 * per style, the items mark the styles they use, ConvertFlagsToShifts deletes the unmarked styles
 * and turns the flags into new numbers, and UpdateStyles renumbers the items. Marking has to be
 * finished before the conversion, because the same lists hold flags before it and shifts after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/items/zt_text_items.h"
#include "model/zt_checkpoints.h"

namespace zt {
namespace {

std::vector<Integer> Values(const TZTIntegerList& l) { return l.Values(); }

// A sheet with `text` text styles, `para` paragraph styles and no list styles, none standard.
struct Sheet {
  Sheet(int text, int para) {
    sheet.TextStyles()->Clear();
    sheet.ParaStyles()->Clear();
    sheet.ListStyles()->Clear();
    for (int i = 0; i < text; ++i) {
      TFontInfo* f = sheet.TextStyles()->Add();
      // Init marks standard styles as used, so a standard one would survive and upset the expected
      // counts.
      f->SetStandard(false);
      f->SetStyleName("t" + std::to_string(i));
    }
    for (int i = 0; i < para; ++i) {
      TParaInfo* p = sheet.ParaStyles()->Add();
      p->SetStandard(false);
      p->SetStyleName("p" + std::to_string(i));
    }
    // The default Unicode style is marked by Init as well, so none is set here.
    sheet.SetDefUnicodeStyle(-1);
  }
  TZTStyle sheet;
};

TEST(ZTCheckpoint, CopyHasNameFlagsAndTagButNoLinks) {
  TZTCPInfo other, cp;
  TZTTextItemInfo item(nullptr);
  cp.Name = u"anchor";
  cp.RaiseEvent = true;
  cp.Persistent = true;
  cp.Tag = u"t";
  // Copied links would make two checkpoints claim one place in a chain, so the copy must come out
  // detached.
  cp.Next = cp.Prev = &other;
  cp.ItemInfo = &item;
  cp.ItemNo = 4;
  auto copy = cp.CreateCopy(true);
  EXPECT_EQ(copy->Name, u"anchor");
  EXPECT_TRUE(copy->RaiseEvent);
  EXPECT_TRUE(copy->Persistent);
  EXPECT_EQ(copy->Tag, u"t");
  EXPECT_EQ(copy->Next, nullptr);
  EXPECT_EQ(copy->Prev, nullptr);
  EXPECT_EQ(copy->ItemInfo, nullptr);
  EXPECT_EQ(copy->ItemNo, -1);
}

TEST(ZTDeleteUnusedStyles, TextStylesMarkedThenShiftedAndItemsRenumbered) {
  Sheet s(5, 2);
  // Style 2 is also marked by item b, so this reference survives and has to follow its target from
  // 2 to 1.
  s.sheet.TextStyles()->Items(4)->SetBaseStyleNo(2);
  s.sheet.TextStyles()->Items(0)->SetNextStyleNo(1);  // points at a deleted style
  TZTDeleteUnusedStylesData data(true, false, false);
  data.Init(s.sheet);
  EXPECT_EQ(Values(data.UsedTextStyles()), (std::vector<Integer>{0, 0, 0, 0, 0}));
  // Paragraph styles are not being deleted in this run, so Init marks them all as used.
  EXPECT_EQ(Values(data.UsedParaStyles()), (std::vector<Integer>{1, 1}));

  TZTTextItemInfo a(nullptr), b(nullptr), c(nullptr), d(nullptr);
  a.StyleNo = 0;
  b.StyleNo = 2;
  c.StyleNo = 4;
  c.ParaNo = 1;
  d.StyleNo = ZTParaDefaultStyleNo;
  for (auto* item : {&a, &b, &c, &d}) item->MarkStylesInUse(data);
  EXPECT_EQ(Values(data.UsedTextStyles()), (std::vector<Integer>{1, 0, 1, 0, 1}));

  data.ConvertFlagsToShifts(s.sheet);
  EXPECT_TRUE(data.ConvertedToShifts());
  // A kept style now holds its new number plus one and a deleted style holds 0. Old style 4 has
  // the value 3, so it becomes style 2.
  EXPECT_EQ(Values(data.UsedTextStyles()), (std::vector<Integer>{1, 0, 2, 0, 3}));
  ASSERT_EQ(s.sheet.TextStyles()->Count(), 3);
  EXPECT_EQ(s.sheet.TextStyles()->Items(1)->StyleName(), "t2");
  EXPECT_EQ(s.sheet.TextStyles()->Items(2)->BaseStyleNo(), 1);
  EXPECT_EQ(s.sheet.TextStyles()->Items(0)->NextStyleNo(), -1);
  EXPECT_EQ(s.sheet.ParaStyles()->Count(), 2);

  for (auto* item : {&a, &b, &c, &d}) item->UpdateStyles(data);
  EXPECT_EQ(a.StyleNo, 0);
  EXPECT_EQ(b.StyleNo, 1);
  EXPECT_EQ(c.StyleNo, 2);
  EXPECT_EQ(c.ParaNo, 1);
  EXPECT_EQ(d.StyleNo, ZTParaDefaultStyleNo);

  // The lists still have five entries while the sheet has three styles, so a second pass would
  // delete or renumber the wrong ones.
  data.ConvertFlagsToShifts(s.sheet);  // runs once
  EXPECT_EQ(s.sheet.TextStyles()->Count(), 3);
}

TEST(ZTDeleteUnusedStyles, InitMarksStandardAndDefaultUnicodeStyles) {
  Sheet s(4, 1);
  s.sheet.TextStyles()->Items(3)->SetStandard(true);
  s.sheet.SetDefUnicodeStyle(1);
  TZTDeleteUnusedStylesData data(true, true, false);
  data.Init(s.sheet);
  EXPECT_EQ(Values(data.UsedTextStyles()), (std::vector<Integer>{0, 1, 0, 1}));
  EXPECT_EQ(Values(data.UsedParaStyles()), (std::vector<Integer>{0}));

  Sheet beyond(2, 1);
  // With only two text styles, number 5 points at nothing: Init resets it to -1 and marks no
  // style.
  beyond.sheet.SetDefUnicodeStyle(5);
  TZTDeleteUnusedStylesData data2(true, false, false);
  data2.Init(beyond.sheet);
  EXPECT_EQ(beyond.sheet.DefUnicodeStyle(), -1);
  EXPECT_EQ(Values(data2.UsedTextStyles()), (std::vector<Integer>{0, 0}));
}

// Text styles 5, 6 and 7 are kept and become 0, 1 and 2, so a default of 5 turns into 0, while the
// default of 10 matches no style and turns into -1. Paragraph style 2 moves to 1, and its
// reference to itself moves along.
TEST(ZTDeleteUnusedStyles, ParagraphDefaultStyleRenumbered) {
  Sheet s(8, 3);
  s.sheet.ParaStyles()->Items(0)->SetDefStyleNo(10);  // beyond the text styles
  s.sheet.ParaStyles()->Items(2)->SetDefStyleNo(5);
  s.sheet.ParaStyles()->Items(2)->SetNextParaNo(2);
  TZTDeleteUnusedStylesData data(true, true, false);
  data.Init(s.sheet);
  for (Integer i : {5, 6, 7}) TZTDeleteUnusedStylesData::MarkUsed(data.UsedTextStyles(), i);
  for (Integer i : {0, 2}) TZTDeleteUnusedStylesData::MarkUsed(data.UsedParaStyles(), i);
  data.ConvertFlagsToShifts(s.sheet);
  ASSERT_EQ(s.sheet.ParaStyles()->Count(), 2);
  EXPECT_EQ(s.sheet.ParaStyles()->Items(0)->DefStyleNo(), -1);
  EXPECT_EQ(s.sheet.ParaStyles()->Items(1)->DefStyleNo(), 0);
  EXPECT_EQ(s.sheet.ParaStyles()->Items(1)->NextParaNo(), 1);
}

// The paragraph style stays, but its default refers to the text list, where style 2 becomes 0.
TEST(ZTDeleteUnusedStyles, OnlyTextStylesStillFixesParagraphDefaults) {
  Sheet s(3, 1);
  s.sheet.ParaStyles()->Items(0)->SetDefStyleNo(2);
  TZTDeleteUnusedStylesData data(true, false, false);
  data.Init(s.sheet);
  TZTDeleteUnusedStylesData::MarkUsed(data.UsedTextStyles(), 2);
  data.ConvertFlagsToShifts(s.sheet);
  EXPECT_EQ(s.sheet.ParaStyles()->Items(0)->DefStyleNo(), 0);
}

TEST(ZTDeleteUnusedStyles, OnlyParagraphStylesLeavesTextReferences) {
  Sheet s(3, 3);
  TZTDeleteUnusedStylesData data(false, true, false);
  data.Init(s.sheet);
  TZTTextItemInfo item(nullptr);
  item.StyleNo = 2;
  item.ParaNo = 2;
  item.MarkStylesInUse(data);
  data.ConvertFlagsToShifts(s.sheet);
  item.UpdateStyles(data);
  EXPECT_EQ(item.StyleNo, 2);
  EXPECT_EQ(item.ParaNo, 0);
  EXPECT_EQ(s.sheet.TextStyles()->Count(), 3);
  EXPECT_EQ(s.sheet.ParaStyles()->Count(), 1);
}

// A three-entry list has indexes 0..2, so -1 and 3 lie just outside it. Negative style numbers
// refer to no entry and pass through NewStyleNo unchanged.
TEST(ZTDeleteUnusedStyles, MarkingIgnoresNumbersOutsideTheList) {
  TZTIntegerList list(3, 0);
  TZTDeleteUnusedStylesData::MarkUsed(list, -1);
  TZTDeleteUnusedStylesData::MarkUsed(list, 3);
  EXPECT_TRUE(list.AreAllEqualTo(0));
  EXPECT_EQ(TZTDeleteUnusedStylesData::NewStyleNo(list, -4), -4);
}

}  // namespace
}  // namespace zt
