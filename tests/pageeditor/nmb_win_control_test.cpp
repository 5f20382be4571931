// The base of controls on pages: settings passed on to page-control children, the zoom and
// canvas-offset messages, mouse routing to children with enter and leave, repaints through
// the host, and messages that come back while the children are busy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pageeditor/nimbara_types.h"
#include "pageeditor/nmb_win_control.h"
#include "platform/ui/std_buttons.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// A page control that logs the messages of interest by name and can answer caret questions.
class LoggedPageControl : public TNMBWinControl {
 public:
  // The control sits on the test's stack with its parent still alive, so it goes before TearDown
  // releases host. A null log turns logging off; a given one must be declared before the control
  // so that it outlives it.
  LoggedPageControl(TWinControl* parent, std::vector<std::string>* log, std::string name, TRect bounds)
      : log_(log), name_(std::move(name)) {
    SetParent(parent);
    SetBoundsRect(bounds);
  }
  // The order matters: the log sees every message first, a swallowed move then stops before
  // onMessage and the inherited handling, and onMessage runs before the control itself has acted
  // on the message.
  void WndProc(TMessage& m) override {
    if (log_) {
      if (m.Msg == CM_MOUSEENTER) log_->push_back(name_ + ":enter");
      if (m.Msg == CM_MOUSELEAVE) log_->push_back(name_ + ":leave");
      if (m.Msg == WM_MOUSEMOVE)
        log_->push_back(name_ + ":move " + std::to_string(GetXLParam(m.LParam)) + "," +
                        std::to_string(GetYLParam(m.LParam)));
    }
    // Taken here: the window layer's own pointer tracking stays out of the log.
    if (swallowMoves && m.Msg == WM_MOUSEMOVE) return;
    if (onMessage) onMessage(m);
    TNMBWinControl::WndProc(m);
  }
  TPoint CaretPos() override { return caret; }
  Integer CaretHeight() override { return 12; }
  // Counts each request and still passes it on, so tests can tell a setter that changed something
  // from one that found the same value.
  void Invalidate() override {
    ++invalidations;
    TNMBWinControl::Invalidate();
  }
  int invalidations = 0;
  bool swallowMoves = false;
  bool Selected() override { return true; }
  // Starts at the same (-1, -1) that host answers when no child has the focus, so a test sets
  // another point to tell the two answers apart.
  TPoint caret{-1, -1};
  std::function<void(TMessage&)> onMessage;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class PageControlTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    host = std::make_unique<TNMBWinControl>();
    host->SetParent(form.get());
    host->SetBounds(10, 10, 200, 150);
    host->HandleNeeded();
    H().Pump();
  }
  // The host goes first, while the form it is parented to still exists.
  void TearDown() override {
    host.reset();
    form.reset();
    UiTest::TearDown();
  }
  std::unique_ptr<TForm> form;
  std::unique_ptr<TNMBWinControl> host;
};

TEST_F(PageControlTest, BorderWidthsStayWithinZeroToThree) {
  LoggedPageControl c(host.get(), nullptr, "c", TRect{0, 0, 30, 30});
  // Leaves out whatever repaints the constructor's SetParent and SetBoundsRect asked for.
  c.invalidations = 0;
  c.SetEnabledBorderWidth(7);
  EXPECT_EQ(c.EnabledBorderWidth(), 3);
  c.SetFocusedBorderWidth(-2);
  EXPECT_EQ(c.FocusedBorderWidth(), 0);
  EXPECT_EQ(c.invalidations, 2);
  c.SetEnabledBorderWidth(3);  // the same width again: nothing to repaint
  // The value is limited before it is compared: 9 becomes 3, which is already the width, so no
  // repaint is counted.
  c.SetEnabledBorderWidth(9);
  // The count stays at 2 because clRed is already the colour; clGreen below differs and brings it
  // to 3.
  c.SetMouseInBorderColor(clRed);
  EXPECT_EQ(c.invalidations, 2);
  c.SetMouseInBorderColor(clGreen);
  EXPECT_EQ(c.invalidations, 3);
  EXPECT_EQ(c.EnabledBorderColor(), RGB(127, 159, 191));
  EXPECT_EQ(c.DisabledBorderColor(), RGB(215, 216, 184));
}

TEST_F(PageControlTest, ZoomAndOffsetMessagesReachEveryChild) {
  LoggedPageControl child(host.get(), nullptr, "child", TRect{5, 7, 55, 37});
  // The message carries the scale in ten-thousandths, horizontal first: 15000 / 10000 = 1.5.
  // Taking it also marks the receiver and its page children as ParentNMB.
  host->Perform(WM_NMBZOOM, 15000, 15000);
  EXPECT_TRUE(host->ParentNMB());
  EXPECT_FLOAT_EQ(host->ScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(host->ScaleY(), 1.5f);
  EXPECT_FLOAT_EQ(child.ScaleX(), 1.5f);
  EXPECT_TRUE(child.ParentNMB());
  // A child gets the offset plus its own position in host: 10 + 5 = 15 and 20 + 7 = 27. The
  // position is not multiplied by the 1.5 zoom set above, unlike in the screen offsets of the next
  // test.
  host->Perform(WM_NMBCANVASOFFSET, 10, 20);
  EXPECT_EQ(host->CanvasOffX(), 10);
  EXPECT_EQ(child.CanvasOffX(), 15);
  EXPECT_EQ(child.CanvasOffY(), 27);
}

TEST_F(PageControlTest, SettersPassTheirValueOnToPageChildren) {
  LoggedPageControl child(host.get(), nullptr, "child", TRect{3, 5, 20, 20});
  // A child that is no page control, which the setters have to pass over while they walk host's
  // children.
  TButton other(nullptr);
  other.SetParent(host.get());
  // The scales come before the screen offsets because a child's offset is worked out with them:
  // vertically 200 + 5 x 2.0 = 210.
  host->SetScaleX(1.5f);
  host->SetScaleY(2.0f);
  host->SetScreenOffX(100);  // 100 + 3 x 1.5 = 104.5, to the even neighbour
  host->SetScreenOffY(200);
  host->SetNMBWidth(300);
  host->SetPrinting(true);
  host->SetRotation(zt::ztrot90);
  EXPECT_EQ(child.ScreenOffX(), 104);
  EXPECT_EQ(child.ScreenOffY(), 210);
  EXPECT_EQ(child.NMBWidth(), 300);
  EXPECT_TRUE(child.Printing());
  EXPECT_EQ(child.Rotation(), zt::ztrot90);
  other.SetParent(nullptr);
}

TEST_F(PageControlTest, MouseMessagesGoToTheChildUnderThePointer) {
  std::vector<std::string> log;
  LoggedPageControl a(host.get(), &log, "a", TRect{10, 10, 60, 60});
  LoggedPageControl b(host.get(), &log, "b", TRect{100, 10, 150, 60});
  a.swallowMoves = b.swallowMoves = true;
  int ownMoves = 0;
  host->OnMouseMove = [&](TObject*, TShiftState, Integer, Integer) { ++ownMoves; };
  // Children receive the point relative to their own corner: (20, 25) less a's (10, 10) is (10,
  // 15). The second move stays inside a, so it brings no second enter.
  host->Perform(WM_MOUSEMOVE, 0, MakeLParam(20, 25));
  host->Perform(WM_MOUSEMOVE, 0, MakeLParam(21, 25));
  host->Perform(WM_MOUSEMOVE, 0, MakeLParam(110, 11));
  EXPECT_EQ(host->MouseControl(), &b);
  // (80, 80) lies below both children, so b gets its leave here and host becomes its own
  // MouseControl.
  host->Perform(WM_MOUSEMOVE, 0, MakeLParam(80, 80));
  EXPECT_EQ(host->MouseControl(), host.get());
  // The pointer was already over no child, so this clears MouseControl without adding another
  // leave to the log.
  host->Perform(CM_MOUSELEAVE);
  EXPECT_EQ(host->MouseControl(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:move 10,15", "a:move 11,15", "a:leave", "b:enter",
                                           "b:move 10,1", "b:leave"}));
  // Only the move over no child reached the control itself.
  EXPECT_EQ(ownMoves, 1);
  EXPECT_FALSE(host->MouseIn());  // the leave message
}

TEST_F(PageControlTest, EnteringAndLeavingMarkTheControlUnlessDesigned) {
  int entered = 0, left = 0;
  host->OnMouseEnter = [&](TObject*) { ++entered; };
  host->OnMouseLeave = [&](TObject*) { ++left; };
  host->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(host->MouseIn());
  host->Perform(CM_MOUSELEAVE);
  EXPECT_FALSE(host->MouseIn());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
  // In design state the enter message neither sets MouseIn nor fires the event, so the count stays
  // at 1.
  host->SetComponentState(csDesigning, true);
  host->Perform(CM_MOUSEENTER);
  EXPECT_FALSE(host->MouseIn());
  EXPECT_EQ(entered, 1);
}

// A child that answers a zoom by sending the offset message back to its parent: the parent is
// busy handing the zoom to its children, so the offset waits and is handled right after.
TEST_F(PageControlTest, AMessageThatComesBackWhileBusyIsHandledAfterwards) {
  LoggedPageControl child(host.get(), nullptr, "child", TRect{0, 0, 10, 10});
  int answers = 0;
  child.onMessage = [&](TMessage& m) {
    // Only the first zoom is answered, and answers counts every zoom the child receives; ending at
    // 1 shows that the delayed offset did not make host hand out the zoom again.
    if (m.Msg == WM_NMBZOOM && answers++ == 0) host->Perform(WM_NMBCANVASOFFSET, 40, 50);
  };
  host->Perform(WM_NMBZOOM, 20000, 10000);
  EXPECT_FLOAT_EQ(host->ScaleX(), 2.0f);
  EXPECT_EQ(host->CanvasOffX(), 40);
  EXPECT_EQ(host->CanvasOffY(), 50);
  EXPECT_EQ(answers, 1);
}

TEST_F(PageControlTest, CaretQuestionsGoToTheFocusedChild) {
  LoggedPageControl child(host.get(), nullptr, "child", TRect{0, 0, 30, 30});
  child.SetTabStop(true);
  child.caret = TPoint{3, 4};
  // With the focus on host itself there is no child to ask, so it gives its own answers: (-1, -1),
  // -1 and false.
  host->SetFocus();
  EXPECT_EQ(host->CaretPos(), (TPoint{-1, -1}));
  EXPECT_EQ(host->CaretHeight(), -1);
  EXPECT_FALSE(host->Selected());
  child.SetFocus();
  EXPECT_EQ(host->CaretPos(), (TPoint{3, 4}));
  EXPECT_EQ(host->CaretHeight(), 12);
  EXPECT_TRUE(host->Selected());
}

TEST_F(PageControlTest, OnAPageARepaintIsAskedOfTheParentWindow) {
  std::vector<LPARAM> asked;
  SetMessageWatcher([&](TControl* control, const TMessage& m) {
    if (control == form.get() && m.Msg == WM_NMBREPAINTCONTROL) asked.push_back(m.LParam);
  });
  // Until ParentNMB is set, a repaint stays with the control's own window and the form is asked
  // nothing.
  host->Invalidate();
  H().Pump();
  EXPECT_TRUE(asked.empty());
  host->SetParentNMB(true);
  // Invalidate and a repaint message sent to host directly each lead to one request, with the
  // control's pointer in LParam, hence the two equal entries.
  host->Invalidate();
  host->Perform(WM_NMBREPAINTCONTROL);
  H().Pump();
  EXPECT_EQ(asked, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(host.get()), reinterpret_cast<LPARAM>(host.get())}));
  // The watcher holds a reference to the local asked, so it has to be removed before the test
  // returns.
  SetMessageWatcher(nullptr);
}

TEST_F(NimbaraTest, APageControlInTheDocumentTalksToTheEditor) {
  zt::TZentrovaEdit& main = *edit->ZentrovaEdit();
  auto* outer = new TNMBWinControl(&main);
  outer->SetParent(&main);
  outer->SetBounds(0, 0, 80, 40);
  auto* inner = new TNMBWinControl(outer);
  inner->SetParent(outer);
  inner->SetBounds(5, 5, 20, 20);
  inner->SetTabStop(true);
  // The offset message alone is enough to mark inner as ParentNMB. It goes to inner only, which is
  // why outer is marked by hand below.
  inner->Perform(WM_NMBCANVASOFFSET, 1, 2);
  ASSERT_TRUE(inner->ParentNMB());
  std::vector<LPARAM> asked;
  SetMessageWatcher([&](TControl* control, const TMessage& m) {
    // The request is looked for at the page editor, although outer's direct parent is the inner
    // editor main.
    if (control == edit.get() && m.Msg == WM_NMBREPAINTCONTROL) asked.push_back(m.LParam);
  });
  outer->SetParentNMB(true);
  outer->Invalidate();
  H().Pump();
  EXPECT_EQ(asked, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(outer)}));
  // The focus inside makes the control that sits in the document the current one.
  TControl* told = nullptr;
  edit->OnChangeCurrentControl = [&](TObject*, TControl* c) { told = c; };
  inner->Perform(WM_SETFOCUS);
  EXPECT_EQ(edit->CurControl(), outer);
  EXPECT_EQ(told, outer);
  SetMessageWatcher(nullptr);
}

}  // namespace
}  // namespace nmb::test
