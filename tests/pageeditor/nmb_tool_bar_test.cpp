// The tool bar under the mouse: pressing, grouping and releasing buttons, the button events,
// the hint strip, the pointer leaving, and how it looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pageeditor/nmb_tool_bar.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/form_render.h"
#include "tests/platform/ui_test_support.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;

// Five buttons in three columns (two rows), 26 x 26 each, a 20-pixel hint strip below.
class ToolBarTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(100, 100, 300, 200);
    bar = std::make_unique<TNMBToolBar>();
    bar->SetParent(form.get());
    for (const char16_t* caption : {u"Zoom in", u"Zoom out", u"Pages", u"Width", u"Print"})
      bar->Buttons().Add()->SetCaption(caption);
    bar->SetButtonCol(3);
    bar->SetAutoSize(true);
    bar->OnClickButton = [this](TObject*, TNMBToolButton* b) { clicks.push_back(b ? b->Index() : -1); };
    bar->OnEnterButton = [this](TObject*, TNMBToolButton* b) { entered.push_back(b ? b->Index() : -1); };
    H().Pump();
  }
  void TearDown() override {
    bar.reset();
    form.reset();
    UiTest::TearDown();
  }
  TPoint Centre(Integer index) const {
    const TRect r = bar->ButtonRect(index);
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Click(Integer index) {
    const TPoint p = Centre(index);
    bar->MouseDown(mbLeft, {}, p.x, p.y);
    bar->MouseUp(mbLeft, {}, p.x, p.y);
  }
  TNMBToolButton* B(Integer i) { return bar->Buttons().Items(i); }

  std::unique_ptr<TForm> form;
  std::unique_ptr<TNMBToolBar> bar;
  std::vector<Integer> clicks, entered;
};

TEST_F(ToolBarTest, AGroupKeepsOneButtonDownUnlessAllMayBeUp) {
  B(0)->SetGroupIndex(1);
  B(1)->SetGroupIndex(1);
  Click(0);
  EXPECT_TRUE(B(0)->Down());
  Click(1);
  EXPECT_FALSE(B(0)->Down());
  EXPECT_TRUE(B(1)->Down());
  Click(1);
  EXPECT_TRUE(B(1)->Down());
  B(1)->SetAllowAllUp(true);
  Click(1);
  EXPECT_FALSE(B(1)->Down());
  Click(1);
  EXPECT_TRUE(B(1)->Down());
  // A button without a group comes back up when the mouse is let go.
  Click(2);
  EXPECT_FALSE(B(2)->Down());
  EXPECT_EQ(clicks, (std::vector<Integer>{0, 1, 1, 1, 1, 2}));
}

TEST_F(ToolBarTest, DisabledButtonsAreClickedLikeAnyOther) {
  B(3)->SetEnabled(false);
  Click(3);
  EXPECT_EQ(clicks, (std::vector<Integer>{3}));
  // A click beside every button reports none.
  bar->MouseUp(mbLeft, {}, bar->Width() - 2, Centre(4).y);
  EXPECT_EQ(clicks, (std::vector<Integer>{3, -1}));
}

TEST_F(ToolBarTest, MovingOverButtonsEntersEachOnceAndEmptyCellsCountAsNone) {
  const TPoint a = Centre(0), b = Centre(4);
  bar->MouseMove({}, a.x, a.y);
  bar->MouseMove({}, a.x + 1, a.y);
  EXPECT_EQ(bar->MouseIndexDown(), 0);
  bar->MouseMove({}, b.x, b.y);
  EXPECT_EQ(bar->MouseIndexDown(), 4);
  // The third cell of the second row holds no button.
  const TRect last = bar->ButtonRect(4);
  bar->MouseMove({}, last.right + 10, b.y);
  EXPECT_EQ(bar->MouseIndexDown(), -1);
  EXPECT_EQ(entered, (std::vector<Integer>{0, 4}));
}

TEST_F(ToolBarTest, ThePointerLeavingReleasesTheButtonItHolds) {
  int left = 0, came = 0;
  bar->OnLeave = [&](TObject*) { ++left; };
  bar->OnEnter = [&](TObject*) { ++came; };
  bar->Perform(CM_MOUSEENTER);
  const TPoint p = Centre(2);
  bar->MouseMove({}, p.x, p.y);
  bar->MouseDown(mbLeft, {}, p.x, p.y);
  EXPECT_TRUE(B(2)->Down());
  EXPECT_TRUE(bar->IsMouseDown());
  bar->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(B(2)->Down());
  EXPECT_FALSE(bar->IsMouseDown());
  EXPECT_EQ(bar->MouseIndexDown(), -1);
  EXPECT_EQ(came, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(ToolBarTest, TheImageListIsForgottenWhenItGoesAndHintFontsScale) {
  {
    TImageList images(16, 16);
    bar->SetImageList(&images);
    EXPECT_EQ(bar->ImageList(), &images);
  }
  EXPECT_EQ(bar->ImageList(), nullptr);
  bar->HintFont().SetHeight(-12);
  bar->ChangeScale(3, 2);
  EXPECT_EQ(bar->HintFont().Height(), -18);
  bar->HintFont().SetHeight(14);
  bar->ChangeScale(3, 2);
  EXPECT_EQ(bar->HintFont().Height(), 14);
}

// The bar with a button down, one disabled, the pointer over a third (its caption in the hint
// strip) and coloured images; beside it the same bar with the pointer away ("Cancel").
// The buttons copied into a string list: the list's old entries go, one entry per button in
// order with its caption and the button itself; any other target is refused.
TEST_F(ToolBarTest, TheButtonsGoIntoAStringListInOrder) {
  TStringList list;
  list.Add("old entry");
  bar->Buttons().AssignTo(list);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list[0], "Zoom in");
  EXPECT_EQ(list[4], "Print");
  EXPECT_EQ(list.Objects(2), bar->Buttons().Items(2));
  TNMBButtonCollection empty;
  empty.AssignTo(list);
  EXPECT_EQ(list.Count(), 0);
  TNMBButtonCollection other;  // anything but a string list is refused
  EXPECT_THROW(bar->Buttons().AssignTo(other), EConvertError);
}

TEST_F(ToolBarTest, LooksAsItShould) {
  TImageList images(16, 16);
  const TColor colors[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(200, 160, 0)};
  for (TColor color : colors) {
    TBitmap square;
    square.SetSize(16, 16);
    square.Canvas()->Brush().SetColor(clWhite);
    square.Canvas()->FillRect(TRect{0, 0, 16, 16});
    square.Canvas()->Brush().SetColor(color);
    square.Canvas()->FillRect(TRect{3, 3, 13, 13});
    images.AddMasked(&square, clWhite);
  }
  bar->SetImageList(&images);
  for (Integer i = 0; i < 5; ++i) {
    B(i)->SetImageIndexNormal(i % 4);
    B(i)->SetImageIndexDown(3);
    B(i)->SetImageIndexDisable(i % 4);
  }
  B(1)->SetGroupIndex(2);
  B(1)->SetDown(true);
  B(3)->SetEnabled(false);
  bar->HintFont().SetName("Arial");
  bar->HintFont().SetHeight(-12);
  const TPoint over = Centre(2);
  bar->MouseMove({}, over.x, over.y);
  TBitmap hovered, away;
  RenderControl(*bar, hovered);
  bar->Perform(CM_MOUSELEAVE);
  RenderControl(*bar, away);
  EXPECT_EQ(hovered.Width(), 3 * 26 + 2);
  EXPECT_EQ(hovered.Height(), 2 * 26 + 2 + 20);
  TBitmap sheet;
  sheet.SetSize(2 * hovered.Width() + 4, hovered.Height());
  sheet.Canvas()->Brush().SetColor(clGray);
  sheet.Canvas()->FillRect(TRect{0, 0, sheet.Width(), sheet.Height()});
  sheet.Canvas()->Draw(0, 0, &hovered);
  sheet.Canvas()->Draw(hovered.Width() + 4, 0, &away);
  zt_test::ExpectMatchesGoldenFile(sheet, zt_test::GoldenPath("pageeditor", "tool_bar_looks"));
  bar->SetImageList(nullptr);
}

}  // namespace
}  // namespace nmb::test
