// The misspelled word at the caret: inside or right after a word that live spelling marked, or,
// with the caret on a picture, a marked word opening the text after it on the same line; its text
// (converted from 8-bit text too), its style, its selection, and the context menu placed below it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout/draw_item_lookup.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

class MisspellingTest : public EditCaseFixture {
 protected:
  // 0 "helo world" | 1 picture, 2 "wrld ok" (8-bit) | 3 picture | 4 "ba", 5 picture; the marks
  // cover "helo", "wrld" and "ba".
  void SetUp() override {
    EditCaseFixture::SetUp();
    Para(*edit, u"helo world");
    Picture(0);
    Cont(*edit, u"wrld ok", kAnsi);
    Picture(0);
    Para(*edit, u"ba");
    Picture(-1);
    Ready();
    Doc().GetItem(0)->AddMisspelling(1, 4);
    Doc().GetItem(2)->AddMisspelling(1, 4);
    Doc().GetItem(4)->AddMisspelling(1, 2);
  }
  void Picture(Integer paraNo) {
    auto pic = std::make_unique<TZTGraphicItemInfo>(
        edit->ZTData, std::make_unique<platform::TBitmap>(10, 10, platform::pf24bit), ztvaBaseline);
    pic->ParaNo = paraNo;
    edit->AddItem(u"", std::move(pic));
  }
  // "word/style", or "-" when there is none.
  std::string At(Integer itemNo, Integer offs) {
    PutCaret(itemNo, offs);
    std::u16string word;
    Integer styleNo = -100;
    if (!edit->GetCurrentMisspelling(false, word, styleNo)) return "-";
    return Utf8(word) + "/" + std::to_string(styleNo);
  }
};

TEST_F(MisspellingTest, TheMarkedWordAtTheCaret) {
  const struct {
    Integer itemNo, offs;
    std::string want;
  } rows[] = {
      {0, 1, "helo/0"},
      {0, 3, "helo/0"},
      {0, 5, "helo/0"},  // right after the word
      {0, 7, "-"},
      {1, 0, "wrld/" + std::to_string(kAnsi)},  // the picture before a marked word on its line
      {1, 1, "wrld/" + std::to_string(kAnsi)},
      {2, 6, "-"},
      {3, 1, "-"},  // the marked word after this picture starts a new line
      {5, 1, "-"},  // the last item
  };
  for (const auto& r : rows) EXPECT_EQ(At(r.itemNo, r.offs), r.want) << r.itemNo << ":" << r.offs;
}

TEST_F(MisspellingTest, SelectingTheWord) {
  PutCaret(1, 1);
  std::u16string word;
  Integer styleNo = -1;
  ASSERT_TRUE(edit->GetCurrentMisspelling(true, word, styleNo));
  EXPECT_EQ(Selection(), "2:1-2:5");
  EXPECT_EQ(word, u"wrld");
}

TEST_F(MisspellingTest, TheContextMenuOpensBelowTheWord) {
  Integer left = 0, top = 0;
  ASSERT_TRUE(edit->GetItemClientCoords(2, left, top));
  const Integer bottom = top + Doc().DrawItems[FindDrawItemByItem(Doc(), 2)]->Height;
  PutCaret(1, 1);
  platform::TPoint p{40, 3};
  edit->AdjustPopupMenuPos(p);
  EXPECT_EQ(p, (platform::TPoint{40, bottom}));
  // Without a marked word at the caret the menu stays where it was asked for.
  PutCaret(0, 7);
  p = {40, 3};
  edit->AdjustPopupMenuPos(p);
  EXPECT_EQ(p, (platform::TPoint{40, 3}));
}

}  // namespace
}  // namespace zt::edit_test
