// Middle-button panning in the demo on a real X display: a middle click on the pages shows the
// panning window at the pointer (a screenshot has its round face there), the pointer moved below
// it scrolls the pages down with the pointer showing the way, and a left click ends it: the
// window goes and the pages stay where they are.
#include <string>

#include "app/demo_form.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/ui/panning_window.h"
#include "tests/peer/gtk/gtk_demo_fixture.h"

namespace platform {
namespace {

class GtkPanningPeer : public GtkDemoFormTest {
 protected:
  void SetUp() override {
    GtkDemoFormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowDemo();
  }
  void TearDown() override {
    StopPanning();
    GtkDemoFormTest::TearDown();
  }
  bool Move(TPoint p) { return Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}); }
};

TEST_F(GtkPanningPeer, AMiddleClickOnThePagesPansThemTowardThePointer) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_TRUE(PumpUntil([&] { return edit.PageCount() >= 2 && edit.Showing(); }));
  const TPoint press = edit.ClientToScreen(TPoint{edit.ClientWidth() / 2, edit.ClientHeight() / 3});
  ASSERT_TRUE(Move(press));
  Pump(300);
  const Shot before = TakeShot();
  ASSERT_TRUE(before.valid);
  ASSERT_TRUE(Xdotool({"click", "2"}));
  ASSERT_TRUE(PumpUntil([&] { return PanningControl() == &edit; })) << "no panning started";
  const TRect window = PanningWindowBounds();
  EXPECT_EQ(window.left + window.Width() / 2, press.x);
  EXPECT_EQ(window.top + window.Height() / 2, press.y);
  // The window's face shows at the pointer: its rim differs from the page under it.
  ASSERT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && s.At(TPoint{press.x, window.top}) != before.At(TPoint{press.x, window.top});
  })) << "the panning window never showed";

  const Integer top = edit.VScrollPos();
  ASSERT_TRUE(Move(TPoint{press.x, press.y + 120}));
  EXPECT_TRUE(PumpUntil([&] { return edit.VScrollPos() > top + 5; })) << "the pages did not scroll down";
  EXPECT_EQ(Screen().CurrentCursor(), crSizeNS);

  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return PanningControl() == nullptr; })) << "a click did not end panning";
  const Integer stopped = edit.VScrollPos();
  Pump(500);
  EXPECT_EQ(edit.VScrollPos(), stopped);
}

}  // namespace
}  // namespace platform
