// The zoom of the page-layout editor: the percent each zoom mode gives at several client sizes
// (an A4 page of 794 x 1123 pixels, bounds of 20 pixels), applying it, and the zoom setter's
// limits.
#include <gtest/gtest.h>

#include "platform/ui/input_state.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;
using zt::TZTZoomMode;

struct ZoomCase {
  Integer width, height;  // control size; the client area is 17 pixels smaller each way
  TZTZoomMode mode;
  double forMode;  // ZoomForMode
  double applied;  // the view's zoom after ApplyZoomMode
};

TEST_F(NimbaraTest, EachZoomModeAtThreeClientSizes) {
  const ZoomCase cases[] = {
      // Full page: the page and the gaps above and below it fit the client area.
      {850, 700, zt::ztzmFullPage, 58.5554600, 58.5554600},
      {417, 317, zt::ztzmFullPage, 25.6233878, 25.6233878},
      {1600, 1200, zt::ztzmFullPage, 101.5477214, 101.5477214},
      // Page width: (client width - 2 x 20 - 2) x 100 / 794, rounded.
      {850, 700, zt::ztzmPageWidth, 100, 100},
      {417, 317, zt::ztzmPageWidth, 45, 45},
      {1600, 1200, zt::ztzmPageWidth, 194, 194},
      // Custom keeps the percent that was set.
      {850, 700, zt::ztzmCustom, 150, 150},
      {417, 317, zt::ztzmCustom, 150, 150},
      {1600, 1200, zt::ztzmCustom, 150, 150},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " + std::to_string(c.mode));
    TNMBViewProperty& view = edit->ViewProperty();
    view.SetZoomPercent(150);
    SetSize(c.width, c.height);
    EXPECT_EQ(edit->GetClientWidth(), c.width - 17);
    EXPECT_EQ(edit->GetClientHeight(), c.height - 17);
    EXPECT_NEAR(edit->ZoomForMode(c.mode, 150), c.forMode, 1e-4);
    view.StoreZoomMode(c.mode);
    edit->ApplyZoomMode();
    EXPECT_NEAR(view.ZoomPercent(), c.applied, 1e-4);
    EXPECT_EQ(view.ZoomMode(), c.mode);
    EXPECT_EQ(edit->PageWidthPix(), static_cast<Integer>(Round(794 * static_cast<Extended>(view.ZoomPercent()) / 100)));
    EXPECT_EQ(edit->ZentrovaEdit()->DocParameters().ZoomMode(), c.mode);
  }
}

TEST_F(NimbaraTest, ClientAreasTooSmallForAPageGiveTheSmallestZoom) {
  // A client area 2 pixels high makes the first estimate 0; one with no area at all makes it
  // negative. Neither divides by zero; the setter raises the result to 1.
  for (const auto& [w, h] : {std::pair{117, 19}, std::pair{17, 17}, std::pair{60, 19}}) {
    SetSize(w, h);
    const float full = edit->ZoomForMode(zt::ztzmFullPage, 100);
    EXPECT_LE(full, 0.0f);
    edit->ViewProperty().StoreZoomMode(zt::ztzmFullPage);
    edit->ApplyZoomMode();
    EXPECT_EQ(edit->ViewProperty().ZoomPercent(), 1.0f);
    edit->ViewProperty().StoreZoomMode(zt::ztzmPageWidth);
    edit->ApplyZoomMode();
    EXPECT_GE(edit->ViewProperty().ZoomPercent(), 1.0f);
  }
}

TEST_F(NimbaraTest, TheZoomSetterMakesTheModeCustomAndKeepsAtLeastOne) {
  TNMBViewProperty& view = edit->ViewProperty();
  int changes = 0;
  edit->OnZoomChanged = [&](TObject*) { ++changes; };
  view.SetZoomPercent(0);
  EXPECT_EQ(view.ZoomPercent(), 1.0f);
  EXPECT_EQ(view.ZoomMode(), zt::ztzmCustom);
  view.SetZoomPercent(-5);
  EXPECT_EQ(view.ZoomPercent(), 1.0f);
  view.SetZoomPercent(200);
  EXPECT_EQ(edit->PageWidthPix(), 1588);
  EXPECT_EQ(edit->LeftMarginPix(), 264);
  EXPECT_EQ(edit->ZentrovaEdit()->DocParameters().ZoomPercent(), 200);
  EXPECT_EQ(changes, 2);
  // Setting the mode applies its zoom at once.
  view.SetZoomMode(zt::ztzmPageWidth);
  EXPECT_EQ(view.ZoomPercent(), 100.0f);
  EXPECT_EQ(view.ZoomMode(), zt::ztzmPageWidth);
}

TEST_F(NimbaraTest, InPageWidthModeTheHorizontalBarIsOff) {
  edit->ViewProperty().SetZoomMode(zt::ztzmPageWidth);
  EXPECT_EQ(edit->GetHMaxScrollPos(), 0);
  EXPECT_FALSE(edit->ScrollBarH()->Enabled());
  edit->ViewProperty().SetZoomPercent(300);
  EXPECT_EQ(edit->GetHMaxScrollPos(), 2 * 20 + edit->PageWidthPix() - 1);
  EXPECT_TRUE(edit->ScrollBarH()->Enabled());
}

TEST_F(NimbaraTest, PreviewModeUsesItsOwnZoom) {
  TNMBViewProperty& view = edit->ViewProperty();
  std::vector<int> modes;
  edit->OnChangeViewModeAfter = [&](TObject*, TNMBViewMode m) { modes.push_back(m); };
  view.SetViewMode(nmbvmPreviewMode);
  EXPECT_EQ(view.ZoomMode(), zt::ztzmFullPage);
  EXPECT_NEAR(view.ZoomPercent(), 58.5554600, 1e-4);
  EXPECT_TRUE(edit->isStopCursor());
  EXPECT_EQ(edit->Cursor(), 102);
  view.SetViewMode(nmbvmEditMode);
  EXPECT_EQ(view.ZoomMode(), zt::ztzmPageWidth);
  EXPECT_EQ(view.ZoomPercent(), 100.0f);
  EXPECT_FALSE(edit->isStopCursor());
  EXPECT_EQ(modes, (std::vector<int>{nmbvmPreviewMode, nmbvmEditMode}));
}

// The pointer resting left of the page keeps no zoom cursor once the edit mode is back: the
// mode change looks at the pointer as a mouse move would, and there the line-select arrow shows.
TEST_F(NimbaraTest, BackInEditModeThePointerLosesTheZoomCursorAtOnce) {
  TNMBViewProperty& view = edit->ViewProperty();
  SetCursorPos(edit->ClientToScreen(TPoint{5, 5}));
  view.SetViewMode(nmbvmPreviewMode);
  ASSERT_EQ(edit->Cursor(), 102);
  view.SetViewMode(nmbvmEditMode);
  EXPECT_EQ(edit->Cursor(), zt::crFlipArrow);
}

}  // namespace
}  // namespace nmb::test
