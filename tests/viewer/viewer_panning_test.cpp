// Middle-button panning of a viewer: a middle click pans the viewer itself along the axes its
// scroll bars show (a document taller than the window and narrower: down, not sideways), the
// panning window's arrows and the cursor follow that; a control that is not pannable takes the
// middle button as a plain press.
#include <gtest/gtest.h>

#include "platform/ui/panning_window.h"
#include "platform/ui/scroll_bars.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

using platform::TPoint;

class ViewerPanning : public ViewerTest {
 protected:
  void TearDown() override {
    platform::StopPanning();
    ViewerTest::TearDown();
  }
};

TEST_F(ViewerPanning, AMiddleClickPansTheViewerAlongTheAxesItScrolls) {
  viewer->SetBounds(0, 0, 400, 300);
  for (int i = 0; i < 100; ++i) viewer->AddNL(u"A short line", 0, 0);
  viewer->Format();
  H().Pump();
  ASSERT_GT(viewer->VScrollMax(), 0);
  ASSERT_FALSE(platform::IsScrollBarVisible(viewer->Handle(), platform::SB_HORZ));
  const TPoint press = viewer->ClientToScreen(TPoint{100, 100});
  H().Click(platform::mbMiddle, press);
  H().Pump();
  ASSERT_EQ(platform::PanningControl(), viewer.get());

  // Beside the window: nothing to scroll sideways, so nothing moves and the cursor says so.
  H().MouseMove(TPoint{press.x + 80, press.y});
  H().Advance(500);
  EXPECT_EQ(viewer->VScrollPos(), 0);
  EXPECT_EQ(viewer->HScrollPos(), 0);
  EXPECT_EQ(H().Cursor(), platform::crSizeAll);

  // Below and beside: down only.
  H().MouseMove(TPoint{press.x + 80, press.y + 80});
  H().Advance(500);
  EXPECT_GT(viewer->VScrollPos(), 0);
  EXPECT_EQ(viewer->HScrollPos(), 0);
  EXPECT_EQ(H().Cursor(), platform::crSizeNS);
}

TEST_F(ViewerPanning, AControlThatIsNotPannableTakesTheMiddleButtonAsAPress) {
  int presses = 0;
  platform::TCustomControl plain;
  plain.SetParent(form.get());
  plain.SetBounds(10, 10, 100, 100);
  plain.OnMouseDown = [&](platform::TObject*, platform::TMouseButton button, platform::TShiftState, Integer, Integer) {
    presses += button == platform::mbMiddle;
  };
  H().Click(platform::mbMiddle, plain.ClientToScreen(TPoint{50, 50}));
  H().Pump();
  EXPECT_EQ(platform::PanningControl(), nullptr);
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace zt::viewer_test
