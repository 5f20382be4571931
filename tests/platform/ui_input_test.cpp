/*
 * Feeds mouse, key, wheel and input-method events and checks which control gets them, in which
 * coordinates and in which order. Events fed through the headless backend wait in a queue until
 * Pump hands them out, so a test can line up several before any handler runs. The clock is moved
 * by hand, which makes double-click and hint times exact. Most handlers just append text to a
 * vector, and the tests compare the whole sequence.
 */
#include "platform/ui/input_method.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/window_input.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiInputTest = UiTest;

// Records the mouse events of a control as "name:event x,y".
struct MouseLog {
  std::vector<std::string> lines;
  // The handlers keep a pointer to this log, so it must stay in place while the control can still
  // get mouse events.
  void Attach(TControl& c, const std::string& name) {
    c.OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState s, Integer x, Integer y) {
      // The second press of a double click arrives as a press with ssDouble set. The button is
      // printed as its number, 0 for mbLeft.
      lines.push_back(name + (s.Contains(ssDouble) ? ":dblpress " : ":down ") + std::to_string(b) + " " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, Integer x, Integer y) {
      lines.push_back(name + ":up " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseMove = [this, name](TObject*, TShiftState, Integer x, Integer y) {
      lines.push_back(name + ":move " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnClick = [this, name](TObject*) { lines.push_back(name + ":click"); };
    c.OnDblClick = [this, name](TObject*) { lines.push_back(name + ":dblclick"); };
  }
};

// A graphic control has no window of its own; its mouse events come through the window of its
// parent.
class Box : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
};

TEST_F(UiInputTest, MouseReachesTheControlUnderIt) {
  auto form = MakeForm(100, 100, 200, 150);
  TCustomControl win(form.get());
  win.SetParent(form.get());
  win.SetBounds(10, 10, 50, 50);
  Box box(form.get());
  box.SetParent(&win);
  // Relative to win, so the box starts at 100 + 10 + 20 = 130 on the screen in both directions.
  box.SetBounds(20, 20, 10, 10);
  MouseLog log;
  log.Attach(*form, "form");
  log.Attach(win, "win");
  log.Attach(box, "box");

  H().MouseMove({115, 115});  // win at 5,5
  H().MouseMove({135, 135});  // box at 5,5 (win 25,25)
  H().MouseMove({170, 170});  // form at 70,70
  H().Pump();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"win:move 5,5", "box:move 5,5", "form:move 70,70"}));

  log.lines.clear();
  win.SetEnabled(false);  // a disabled window passes the mouse to its parent
  H().Click(mbLeft, {115, 115});
  H().Pump();
  // The form sits at 100, so 115 becomes 15. The click is reported before the up.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"form:down 0 15,15", "form:click", "form:up 15,15"}));
}

// A form of 200 x 100 with two windows of 50 x 50: "L" at (0, 0) and "R" at (100, 0), whose
// mouse events are logged.
class TwoWindowsTest : public UiInputTest {
 protected:
  void SetUp() override {
    UiInputTest::SetUp();
    form = MakeForm(0, 0, 200, 100);
    left = std::make_unique<TCustomControl>(form.get());
    right = std::make_unique<TCustomControl>(form.get());
    left->SetParent(form.get());
    right->SetParent(form.get());
    left->SetBounds(0, 0, 50, 50);
    right->SetBounds(100, 0, 50, 50);
    log.Attach(*left, "L");
    log.Attach(*right, "R");
  }
  // The two windows go before the form that owns them, so it does not free objects the unique_ptrs
  // still hold.
  void TearDown() override {
    left.reset();
    right.reset();
    form.reset();
    UiInputTest::TearDown();
  }
  std::unique_ptr<TForm> form;
  std::unique_ptr<TCustomControl> left, right;
  MouseLog log;
};

TEST_F(TwoWindowsTest, CaptureKeepsTheMouseUntilRelease) {
  H().MouseDown(mbLeft, {10, 10});
  H().Pump();
  // The press alone takes the capture; no handler asks for it.
  EXPECT_EQ(GetCapture(), left->Handle());
  EXPECT_TRUE(left->MouseCapture());
  H().MouseMove({120, 10});  // over R, still to L
  H().MouseUp(mbLeft, {120, 10});
  H().Pump();
  EXPECT_EQ(GetCapture(), 0u);
  // Released outside: no click.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"L:down 0 10,10", "L:move 120,10", "L:up 120,10"}));

  log.lines.clear();
  H().MouseMove({120, 10});
  H().Pump();
  // The same place as before, but without a capture the window under the pointer gets it: 120 -
  // 100 = 20.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"R:move 20,10"}));
}

// A press handler that hands the press on to another window (as a cell editor opened by the
// press takes it), which captures the mouse: the release and moves a busy program finds queued
// behind the press go to that window, at its own coordinates, until it lets the mouse go.
TEST_F(TwoWindowsTest, InputQueuedBeforeACaptureGoesToTheCapturingWindow) {
  // Replaces the handler set by Attach, which is why this line in the log has no button number.
  left->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer x, Integer y) {
    log.lines.push_back("L:down " + std::to_string(x) + "," + std::to_string(y));
    // Perform calls the window directly and does not queue, so R has the capture before the next
    // queued event is handled.
    right->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  };
  H().MouseDown(mbLeft, {10, 10});
  // Queued while nothing was captured. The receiver is chosen when the event is handled, so it
  // goes to R at 20 - 100 = -80.
  H().MouseMove({20, 12});
  H().MouseUp(mbLeft, {20, 12});
  // The release before it ended the capture, so this goes to the window under the pointer again.
  H().MouseMove({30, 14});
  H().Pump();
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"L:down 10,10", "R:down 0 5,5", "R:move -80,12", "R:up -80,12",
                                                 "L:move 30,14"}));
}

TEST_F(UiInputTest, GraphicControlsCaptureThroughTheirParent) {
  auto form = MakeForm(0, 0, 200, 100);
  Box box(form.get());
  box.SetParent(form.get());
  box.SetBounds(10, 10, 20, 20);
  MouseLog log;
  log.Attach(box, "box");
  log.Attach(*form, "form");
  H().MouseDown(mbLeft, {15, 15});
  // Far outside the box, which still gets it at 100 - 10 = 90 and 80 - 10 = 70. As the release is
  // outside too, no click follows.
  H().MouseMove({100, 80});
  H().MouseUp(mbLeft, {100, 80});
  H().MouseMove({100, 80});
  H().Pump();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"box:down 0 5,5", "box:move 90,70", "box:up 90,70",
                                                 "form:move 100,80"}));
}

TEST_F(UiInputTest, DoubleClicksFollowTheDoubleClickTime) {
  auto form = MakeForm(0, 0, 100, 100);
  MouseLog log;
  log.Attach(*form, "f");
  struct Case {
    const char* name;
    Int64 gap;
    TPoint second;
    bool dbl;
  };
  // The time limit is inclusive: a gap of 500 still counts and 600 does not. A distance of 2
  // pixels is within the box and 3 is not.
  const Case cases[] = {
      {"quick", 100, {10, 10}, true},
      {"at the limit", 500, {10, 10}, true},
      {"too slow", 600, {10, 10}, false},
      {"moved too far", 100, {13, 10}, false},
      {"within the box", 100, {12, 12}, true},
  };
  // Check the messages themselves with a table of gaps.
  std::vector<UINT> kinds;
  // Watches the raw messages, since the kind of the second press is what the cases compare.
  Application().OnMessage = [&](TMsg& m, bool&) {
    if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) kinds.push_back(m.message);
  };
  for (const Case& c : cases) {
    // Otherwise the first press of a case could pair with the last press of the case before.
    ResetClickTracking();
    kinds.clear();
    H().Click(mbLeft, {10, 10});
    // The clock moves between two clicks that are both handled later by one Pump, so the time that
    // counts is when a click was fed, not when it is handled.
    H().SetNow(H().Now() + c.gap);
    H().Click(mbLeft, c.second);
    H().Pump();
    H().SetNow(H().Now() + 2000);
    EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, c.dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN})) << c.name;
  }
  // A third quick press after a double click is a plain press.
  ResetClickTracking();
  kinds.clear();
  log.lines.clear();
  for (int i = 0; i < 3; ++i) {
    H().Click(mbLeft, {10, 10});
    H().SetNow(H().Now() + 50);
  }
  H().Pump();
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
  // The second press reports the double click before the press itself, and its release gives no
  // further click.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"f:down 0 10,10", "f:click", "f:up 10,10", "f:dblclick",
                                                 "f:dblpress 0 10,10", "f:up 10,10", "f:down 0 10,10",
                                                 "f:click", "f:up 10,10"}));
  SetDoubleClickTime(50);
  EXPECT_EQ(GetDoubleClickTime(), 50u);
}

TEST_F(UiInputTest, KeyStateFollowsTheMessageBeingHandled) {
  auto form = MakeForm(0, 0, 100, 100);
  std::vector<std::string> seen;
  form->OnKeyDown = [&](TObject*, Word& key, TShiftState shift) {
    // GetKeyState goes with the messages handled so far, GetAsyncKeyState with the input fed so
    // far. Shift is already fed as released when these handlers run, so no entry says async-shift.
    seen.push_back(std::to_string(key) + (shift.Contains(ssShift) ? "+shift" : "") +
                   (GetKeyState(key) < 0 ? " down" : " up") + (GetAsyncKeyState(VK_SHIFT) < 0 ? " async-shift" : ""));
  };
  WideChar typed = 0;
  form->OnKeyPress = [&](TObject*, WideChar& ch) { typed = ch; };
  H().KeyDown(VK_SHIFT);
  H().PressKey('A', u'A');
  H().KeyUp(VK_SHIFT);
  EXPECT_GE(GetAsyncKeyState('A'), 0);  // released ahead of the queue
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);   // the queue has not been handled
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"16+shift down", "65+shift down"}));
  EXPECT_EQ(typed, u'A');
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // The low bit is the toggle state and the sign tells whether the key is down.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  H().PressKey(VK_CAPITAL);
  H().Pump();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);  // toggled
  std::array<Byte, 256> state{};
  GetKeyboardState(state);
  // Toggled but no longer down: the low bit is set and the high bit is clear.
  EXPECT_EQ(state[VK_CAPITAL], 1);
}

TEST_F(UiInputTest, WheelGoesToTheFocusedControlAndUpToItsParent) {
  auto form = MakeForm(0, 0, 100, 100);
  TCustomControl inner(form.get());
  inner.SetParent(form.get());
  inner.SetBounds(0, 0, 50, 50);
  inner.SetTabStop(true);
  inner.SetFocus();
  std::vector<std::string> seen;
  // Leaves handled false, so the event goes on to the form.
  inner.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { seen.push_back("inner down"); };
  form->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint p, bool& handled) {
    seen.push_back("form down " + std::to_string(p.x));
    handled = true;
  };
  inner.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
    seen.push_back("inner up");
    // Handled here, so the form is not asked; it would have no handler for this direction anyway.
    handled = true;
  };
  // The pointer at (70,70) is outside inner, which gets the wheel all the same because it has the
  // focus.
  H().Wheel(-WHEEL_DELTA, {70, 70});
  H().Wheel(60, {70, 70});  // half a notch: nothing yet
  // Completes the notch: 60 + 60 is one WHEEL_DELTA of 120, so exactly one event results.
  H().Wheel(60, {70, 70});
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"inner down", "form down 70", "inner up"}));
}

TEST_F(UiInputTest, TheDesktopsWheelGoesToTheControlUnderThePointerAndUpToItsParent) {
  auto form = MakeForm(0, 0, 100, 100);
  TCustomControl focused(form.get()), pointed(form.get());
  for (TCustomControl* c : {&focused, &pointed}) {
    c->SetParent(form.get());
    c->SetTabStop(true);
  }
  focused.SetBounds(0, 0, 50, 50);
  pointed.SetBounds(0, 50, 50, 50);
  // Has the focus but must get no wheel event below, and must keep the focus.
  focused.SetFocus();
  std::vector<std::string> seen;
  focused.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { seen.push_back("focused"); };
  pointed.OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { seen.push_back("pointed"); };
  form->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint p, bool& handled) {
    seen.push_back("form " + std::to_string(p.y));
    handled = true;
  };
  // With true as the last argument the pointer decides. (10,70) lies in pointed, which leaves the
  // event unhandled, so the form sees it at y 70 as well.
  InputMouseWheel(-WHEEL_DELTA, {10, 70}, true);
  // Over no control of the form: the form's own.
  InputMouseWheel(-WHEEL_DELTA, {70, 20}, true);
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"pointed", "form 70", "form 20"}));
  EXPECT_TRUE(focused.Focused());
}

TEST_F(UiInputTest, CursorEnterLeaveAndHints) {
  auto form = MakeForm(0, 0, 200, 100);
  TCustomControl a(form.get());
  a.SetParent(form.get());
  a.SetBounds(0, 0, 50, 50);
  a.SetCursor(crHandPoint);
  a.SetHint(u"hello");
  a.SetShowHint(true);
  std::vector<std::string> seen;
  a.OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
  a.OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
  H().MouseMove({10, 10});
  H().Pump();
  EXPECT_EQ(H().Cursor(), crHandPoint);
  EXPECT_EQ(Screen().CurrentCursor(), crHandPoint);
  // The hint waits 500 ms in all: nothing after 400, shown after 100 more.
  H().Advance(400);
  EXPECT_EQ(Application().ActiveHint(), u"");
  H().Advance(100);
  EXPECT_EQ(Application().ActiveHint(), u"hello");
  a.SetCursor(crIBeam);  // changing the cursor under the mouse shows at once
  EXPECT_EQ(H().Cursor(), crIBeam);
  // A cursor set on the screen wins over that of the control; crDefault gives way to the control
  // again.
  Screen().SetCursor(crHourGlass);
  EXPECT_EQ(H().Cursor(), crHourGlass);
  Screen().SetCursor(crDefault);
  // Leaves the control, which resets the cursor, takes the hint away and fires the leave event.
  H().MouseMove({100, 10});
  H().Pump();
  EXPECT_EQ(H().Cursor(), crDefault);
  EXPECT_EQ(Application().ActiveHint(), u"");
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
}

// A back end installed later shows the cursor the screen shows, also when the pointer then moves
// over the same control (which changes nothing the screen would tell).
TEST_F(UiInputTest, ABackEndInstalledLaterShowsTheScreensCursor) {
  auto form = MakeForm(0, 0, 200, 100);
  TCustomControl a(form.get());
  a.SetParent(form.get());
  a.SetBounds(0, 0, 50, 50);
  a.SetCursor(crIBeam);
  H().MouseMove({10, 10});
  H().Pump();
  ASSERT_EQ(H().Cursor(), crIBeam);
  // From here on H() is the new back end, which has seen no mouse movement yet but must already
  // show the cursor.
  SetUiBackend(std::make_unique<THeadlessBackend>());
  EXPECT_EQ(H().Cursor(), crIBeam);
  H().MouseMove({12, 10});
  H().Pump();
  EXPECT_EQ(H().Cursor(), crIBeam);
}

// A control may show or hide its hint at once (no pause), for the control under a point.
TEST_F(UiInputTest, HintsActivatedAndCancelledAtOnce) {
  auto form = MakeForm(0, 0, 200, 100);
  TCustomControl a(form.get()), quiet(form.get());
  a.SetParent(form.get());
  a.SetBounds(0, 0, 50, 50);
  a.SetHint(u"now");
  a.SetShowHint(true);
  quiet.SetParent(form.get());
  quiet.SetBounds(60, 0, 50, 50);
  // Has a text but SetShowHint was not called, so the hint must not appear.
  quiet.SetHint(u"never");
  int hints = 0;
  Application().OnHint = [&](TObject*) { ++hints; };
  Application().ActivateHint(form->ClientToScreen({10, 10}));
  EXPECT_EQ(Application().ActiveHint(), u"now");
  Application().ActivateHint(form->ClientToScreen({70, 10}));  // hints off there
  // A point without a hint to show leaves the earlier one in place and fires no event.
  EXPECT_EQ(Application().ActiveHint(), u"now");
  Application().CancelHint();
  EXPECT_EQ(Application().ActiveHint(), u"");
  Application().CancelHint();  // nothing shown: no event
  // One event for showing and one for hiding.
  EXPECT_EQ(hints, 2);
  // The handler refers to the local hints, so it must not outlast the test.
  Application().OnHint = nullptr;
}

TEST_F(UiInputTest, BeepsAndMetricsAreRecorded) {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBeep(MB_OK);
  EXPECT_EQ(H().Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_OK}));
  EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
  // Overrides the default of 4; an unknown index, as below, gives 0.
  H().SetSystemMetric(SM_CXDRAG, 9);
  EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 9);
  EXPECT_EQ(GetSystemMetrics(12345), 0);
}

// Logs the input-method messages an edit box gets and the characters they become.
class ImeLogEdit : public TEdit {
 public:
  using TEdit::TEdit;
  std::vector<std::string> log;
  // Logs before passing the message on, so a message comes ahead of those its default handling
  // causes. Thus imechar stands before the char it turns into.
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case WM_IME_STARTCOMPOSITION: log.push_back("start"); break;
      case WM_IME_ENDCOMPOSITION: log.push_back("end"); break;
      case WM_IME_COMPOSITION: log.push_back("result"); break;
      case WM_IME_CHAR: log.push_back("imechar " + std::to_string(m.WParam)); break;
      case WM_CHAR: log.push_back("char " + std::to_string(m.WParam)); break;
      default: break;
    }
    TEdit::WndProc(m);
  }
};

// Remembers which windows asked for their composition window.
class ImeSpyBackend : public THeadlessBackend {
 public:
  std::vector<HWND> placed;
  // Just records the window, so the test can see which one the call reached.
  void CompositionWindowChanged(HWND wnd) override { placed.push_back(wnd); }
};

TEST_F(UiInputTest, CompositionsReachTheFocusAndBecomeCharactersByDefault) {
  auto spy = std::make_unique<ImeSpyBackend>();
  // Taken before the pointer is moved away; it stays valid while this back end is installed.
  ImeSpyBackend& backend = *spy;
  SetUiBackend(std::move(spy));
  auto form = std::make_unique<TForm>();
  form->SetBounds(100, 100, 200, 150);
  ImeLogEdit& edit = *new ImeLogEdit(form.get());  // the form owns it
  edit.SetParent(form.get());
  edit.SetBounds(10, 10, 150, 24);
  form->Show();
  edit.SetFocus();
  backend.Pump();
  InputImeStartComposition();
  InputImeResult(u"\u65E5\U0001F600");  // a surrogate pair arrives as two units
  InputImeEndComposition();
  backend.Pump();
  // The result becomes one WM_IME_CHAR per UTF-16 unit, and each of those one WM_CHAR. U+65E5 is
  // 26085; U+1F600 splits into D83D and DE00, which are 55357 and 56832.
  EXPECT_EQ(edit.log, (std::vector<std::string>{"start", "result", "imechar 26085", "char 26085", "imechar 55357",
                                                "char 55357", "imechar 56832", "char 56832", "end"}));
  EXPECT_EQ(edit.Text(), u"\u65E5\U0001F600");
  COMPOSITIONFORM place;
  place.dwStyle = CFS_POINT;
  place.ptCurrentPos = {4, 2};
  EXPECT_TRUE(ImmSetCompositionWindow(edit.Handle(), place));
  EXPECT_EQ(backend.placed, std::vector<HWND>{edit.Handle()});
  // Without a focus window nothing is posted.
  SetFocus(0);
  edit.log.clear();
  InputImeStartComposition();
  InputImeResult(u"x");
  backend.Pump();
  EXPECT_TRUE(edit.log.empty());
  // The form is destroyed while its back end is still installed; backend must not be used after
  // the next line.
  form.reset();
  SetUiBackend(nullptr);
}

}  // namespace
}  // namespace platform::uitest
