/*
 * Runs drags with fed mouse and key input and checks the exact order of target calls, the result
 * code and the effect the source gets back. A press and a long enough move on the source call
 * DoDragDrop from inside the mouse-move handler, and the input still waiting then steers the drag
 * until it returns. Targets and source write to one shared log, so their order relative to each
 * other is tested too. The fixture registers its targets with a format of 0; a test that drags
 * first assigns new ones in place.
 */
#include "platform/ui/drag_drop.h"
#include "platform/ui/timers.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

// A target that logs its calls and takes `format`: Ctrl copies, otherwise it moves when
// allowed, else copies or links.
class LogTarget : public TDropTarget {
 public:
  // The log is borrowed and must outlive the target. Registration refers to the target by address,
  // so assigning a new LogTarget over an existing one changes its format and greed without
  // registering again.
  LogTarget(std::string name, std::vector<std::string>* log, TClipboardFormat format, bool greedy = false)
      : name_(std::move(name)), log_(log), format_(format), greedy_(greedy) {}
  void DragEnter(TDataObject& data, UINT keys, TPoint p, UINT& effect) override {
    // Decided once per entry and kept, because DragOver gets no data object to ask.
    accepts_ = data.HasFormat(format_);
    // effect comes in as the set the source allows and goes out as the one choice: 3 (copy or
    // move) comes in, 2 (move) goes out.
    effect = Choose(keys, effect);
    log_->push_back(name_ + ":enter " + std::to_string(effect));
  }
  void DragOver(UINT keys, TPoint p, UINT& effect) override {
    effect = Choose(keys, effect);
    log_->push_back(name_ + ":over " + std::to_string(effect));
  }
  void DragLeave() override { log_->push_back(name_ + ":leave"); }
  void Drop(TDataObject& data, UINT keys, TPoint p, UINT& effect) override {
    effect = Choose(keys, effect);
    log_->push_back(name_ + ":drop " + data.GetData(format_).value_or("?") + " " + std::to_string(effect) + " at " +
                    std::to_string(p.x) + "," + std::to_string(p.y));
  }

 private:
  // The allowed set is a bit mask. Allowed 3 gives 1 with Ctrl and 2 without; allowed 4 gives 4
  // either way, since Ctrl counts just when copy is in the set.
  UINT Choose(UINT keys, UINT allowed) const {
    if (!accepts_) return DROPEFFECT_NONE;
    if (greedy_) return DROPEFFECT_MOVE;  // whatever the source allows
    if ((keys & MK_CONTROL) && (allowed & DROPEFFECT_COPY)) return DROPEFFECT_COPY;
    for (UINT e : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK})
      if (allowed & e) return e;
    return DROPEFFECT_NONE;
  }
  std::string name_;
  std::vector<std::string>* log_;
  TClipboardFormat format_;
  bool greedy_ = false;
  // Stays false until a DragEnter finds the format, so a target that was not entered answers none.
  bool accepts_ = false;
};

// Source at (10,10)-(90,90), target A at (100,10)-(180,90) with a child window, target B
// at (200,10)-(280,90) taking another format. Moving the pressed mouse 5 pixels on the
// source starts a drag of "payload".
class UiDlgDragDropTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetDragDrop();
    format = RegisterClipboardFormat("UiDlg Drag Format");
    form = MakeForm(0, 0, 300, 200);
    source = Child(form.get(), 10, 10);
    a = Child(form.get(), 100, 10);
    aChild = Child(a, 20, 20, 30);
    b = Child(form.get(), 200, 10);
    // Kept in the source's own coordinates: a press at (20,20) on the form is (10,10) here.
    source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer x, Integer y) { start = {x, y}; };
    source->OnMouseMove = [this](TObject*, TShiftState shift, Integer x, Integer y) {
      // Only the horizontal distance counts. dragging stays set after the drag, so a test that
      // wants another one must clear it first.
      if (!shift.Contains(ssLeft) || std::abs(x - start.x) < 5 || dragging) return;
      dragging = true;
      TMemoryDataObject data;
      data.SetData(format, "payload");
      TDropSource dropSource;
      // Blocks until the drag ends, so data and dropSource can live on the stack, and the line
      // logged next comes after the target's last call.
      result = DoDragDrop(data, dropSource, okEffects, effect);
      log.push_back("source:done " + std::to_string(effect));
    };
    // No expected log contains this entry; it would show up if the release that ends a drag also
    // clicked the source.
    source->OnClick = [this](TObject*) { log.push_back("source:click"); };
    ASSERT_TRUE(RegisterDragDrop(*a, &targetA));
    ASSERT_TRUE(RegisterDragDrop(*b, &targetB));
  }
  void TearDown() override {
    ResetDragDrop();
    UiTest::TearDown();
  }
  TCustomControl* Child(TWinControl* parent, Integer x, Integer y, Integer size = 80) {
    auto* c = new TCustomControl(form.get());
    // The form owns the control, so nobody else deletes it. The position is relative to parent:
    // aChild at (20,20) in A covers (120,30)-(150,60) of the form.
    c->SetParent(parent);
    c->SetBounds(x, y, size, size);
    return c;
  }
  // Press on the source and move far enough to start the drag.
  void StartDrag() {
    // Both events wait in the queue; the drag begins when the test pumps. The move is 10 pixels,
    // twice the needed distance.
    H().MouseDown(mbLeft, {20, 20});
    H().MouseMove({30, 20});
  }

  std::vector<std::string> log;
  TClipboardFormat format = 0;
  std::unique_ptr<TForm> form;
  TCustomControl *source = nullptr, *a = nullptr, *aChild = nullptr, *b = nullptr;
  LogTarget targetA{"A", &log, 0}, targetB{"B", &log, 0};
  UINT okEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  TPoint start;
  bool dragging = false;
  Integer result = 0;
  // A value no test expects, so a first drag that failed to write its effect would be noticed.
  UINT effect = 99;
};

TEST_F(UiDlgDragDropTest, DropsBetweenControlsWithEffects) {
  struct Case {
    const char* name;
    UINT okEffects;
    std::function<void(THeadlessBackend&)> input;  // after StartDrag
    Integer result;
    UINT effect;
    std::vector<std::string> log;
    bool greedyA = false;
  };
  // The numbers in the logs are effects: 0 none, 1 copy, 2 move, 4 link. The first move over a
  // target is an enter and a later one an over. A release gives a drop if the target's effect is
  // usable, else a leave and a cancelled drag.
  const std::vector<Case> cases = {
      {"move onto A", DROPEFFECT_COPY | DROPEFFECT_MOVE,
       [](THeadlessBackend& h) {
         h.MouseMove({120, 15});
         h.MouseMove({125, 15});
         h.MouseUp(mbLeft, {125, 15});
       },
       DRAGDROP_S_DROP, DROPEFFECT_MOVE, {"A:enter 2", "A:over 2", "A:drop payload 2 at 125,15", "source:done 2"}},
      {"ctrl copies", DROPEFFECT_COPY | DROPEFFECT_MOVE,
       [](THeadlessBackend& h) {
         h.MouseMove({120, 15});
         // The pointer rests, yet the key change alone makes the target choose again: over 1 after
         // enter 2.
         h.KeyDown(VK_CONTROL);
         h.MouseUp(mbLeft, {120, 15});
         // Comes after the release, so it cannot change the effect of the drop; it leaves Ctrl up
         // for the next case.
         h.KeyUp(VK_CONTROL);
       },
       DRAGDROP_S_DROP, DROPEFFECT_COPY, {"A:enter 2", "A:over 1", "A:drop payload 1 at 120,15", "source:done 1"}},
      {"only link allowed", DROPEFFECT_LINK,
       [](THeadlessBackend& h) { h.Click(mbLeft, {150, 50}); },
       DRAGDROP_S_DROP, DROPEFFECT_LINK, {"A:enter 4", "A:drop payload 4 at 150,50", "source:done 4"}},
      {"child window drops on its registered parent", DROPEFFECT_COPY,
       [](THeadlessBackend& h) {
         // The child has no registration of its own, so the search goes up to A. The drop point
         // stays 130,40 and is not converted to A's coordinates.
         h.MouseMove({130, 40});  // A's child
         h.MouseUp(mbLeft, {130, 40});
       },
       DRAGDROP_S_DROP, DROPEFFECT_COPY, {"A:enter 1", "A:drop payload 1 at 130,40", "source:done 1"}},
      {"through A to B, which refuses", DROPEFFECT_COPY | DROPEFFECT_MOVE,
       [](THeadlessBackend& h) {
         h.MouseMove({120, 15});
         // B takes another format and answers 0. A is left before B is entered, and the release
         // then gives B a leave instead of a drop.
         h.MouseMove({220, 15});
         h.MouseUp(mbLeft, {220, 15});
       },
       DRAGDROP_S_CANCEL, DROPEFFECT_NONE, {"A:enter 2", "A:leave", "B:enter 0", "B:leave", "source:done 0"}},
      {"escape cancels", DROPEFFECT_COPY | DROPEFFECT_MOVE,
       [](THeadlessBackend& h) {
         h.MouseMove({120, 15});
         h.PressKey(VK_ESCAPE);
         // The drag is already over here; the release puts the button up again for the checks
         // below and the next case.
         h.MouseUp(mbLeft, {120, 15});
       },
       DRAGDROP_S_CANCEL, DROPEFFECT_NONE, {"A:enter 2", "A:leave", "source:done 0"}},
      {"an effect the source does not allow is no drop", DROPEFFECT_COPY,
       [](THeadlessBackend& h) {
         // A is greedy and answers 2 while the source allows 1. The two share no bit, so the
         // release counts as refused.
         h.MouseMove({120, 15});
         h.MouseUp(mbLeft, {120, 15});
       },
       DRAGDROP_S_CANCEL, DROPEFFECT_NONE, {"A:enter 2", "A:leave", "source:done 0"}, true},
      {"released over no target", DROPEFFECT_COPY,
       [](THeadlessBackend& h) {
         // On the form below the source, where no window is registered, so no target is called.
         h.MouseMove({50, 150});
         h.MouseUp(mbLeft, {50, 150});
       },
       DRAGDROP_S_CANCEL, DROPEFFECT_NONE, {"source:done 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    dragging = false;
    // Assigned in place, since the registration made in SetUp still points at this object.
    targetA = LogTarget("A", &log, format, c.greedyA);
    targetB = LogTarget("B", &log, RegisterClipboardFormat("UiDlg Other Drag Format"));
    okEffects = c.okEffects;
    StartDrag();
    // Queued before the pump as well: the drag starts inside Pump and takes these events from the
    // queue itself.
    c.input(H());
    H().Pump();
    // Without a started drag, result and effect would still hold the values of the case before.
    EXPECT_TRUE(dragging);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(effect, c.effect);
    EXPECT_EQ(log, c.log);
    // The drag took the capture and the release: no click on the source afterwards.
    EXPECT_EQ(GetCapture(), 0u);
    // GetKeyState is negative while a key is down.
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  }
}

TEST_F(UiDlgDragDropTest, IdleHookFeedsInputWhileTheDragWaits) {
  targetA = LogTarget("A", &log, format);
  int turns = 0;
  // Called when the drag has run out of input. Returning true means that input was supplied and
  // the drag goes on; turn 1 moves onto A and turn 2 releases.
  H().OnDragIdle = [&turns, this]() {
    ++turns;
    if (turns == 1) H().MouseMove({140, 30});
    if (turns == 2) H().MouseUp(mbLeft, {140, 30});
    return turns <= 2;
  };
  StartDrag();
  H().Pump();
  EXPECT_EQ(result, DRAGDROP_S_DROP);
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter 2", "A:drop payload 2 at 140,30", "source:done 2"}));

  // No input and an idle hook with nothing to offer: the drag is cancelled.
  log.clear();
  dragging = false;
  H().OnDragIdle = nullptr;
  H().MouseDown(mbLeft, {20, 20});
  H().Pump();
  H().MouseMove({120, 20});  // over A, captured by the source: the drag starts there
  H().Pump();
  EXPECT_EQ(result, DRAGDROP_S_CANCEL);
  // A is entered although no move follows the start, so the drag looks at where the pointer
  // already is.
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter 2", "A:leave", "source:done 0"}));
}

TEST_F(UiDlgDragDropTest, ARestingPointerIsReportedAgainAfterEachTimerTick) {
  targetA = LogTarget("A", &log, format);
  Integer ticks = 0;
  ASSERT_NE(SetTimer(a->Handle(), 7, 100, [&ticks](HWND, UINT, WPARAM, Cardinal) { ++ticks; }), 0u);
  int turns = 0;
  H().OnDragIdle = [&turns, this]() {
    ++turns;
    if (turns == 1) H().MouseMove({140, 30});  // over A
    // Moves the fake clock by one timer period. Turns 2 and 3 give one tick each, and each tick is
    // followed by an over at the unmoved pointer.
    if (turns == 2 || turns == 3) H().SetNow(H().Now() + 100);
    if (turns == 4) H().MouseUp(mbLeft, {140, 30});
    return turns <= 4;
  };
  StartDrag();
  H().Pump();
  // The callback refers to the local ticks, so the timer must be gone before the test returns.
  KillTimer(a->Handle(), 7);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter 2", "A:over 2", "A:over 2", "A:drop payload 2 at 140,30",
                                           "source:done 2"}));
}

TEST_F(UiDlgDragDropTest, LeavingEveryWindowLeavesTheTarget) {
  targetA = LogTarget("A", &log, format);
  int turns = 0;
  H().OnDragIdle = [&turns, this]() {
    ++turns;
    if (turns == 1) H().MouseMove({140, 30});  // over A
    if (turns == 2) H().MouseMove({500, 30});  // off the form: no window there
    // Coming back is a new enter, not an over, because the target was left in between.
    if (turns == 3) H().MouseMove({150, 30});  // back over A
    if (turns == 4) H().MouseUp(mbLeft, {150, 30});
    return turns <= 4;
  };
  StartDrag();
  H().Pump();
  EXPECT_EQ(result, DRAGDROP_S_DROP);
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter 2", "A:leave", "A:enter 2", "A:drop payload 2 at 150,30",
                                           "source:done 2"}));
}

TEST_F(UiDlgDragDropTest, RegistrationFollowsTheWindow) {
  LogTarget other("X", &log, format);
  EXPECT_FALSE(RegisterDragDrop(*a, &other));  // already registered
  EXPECT_FALSE(RegisterDragDrop(HWND(999999), &other));
  EXPECT_EQ(DropTargetOf(a->Handle()), &targetA);
  // The point lies on A's child, yet the answer is A, the nearest registered window going up.
  EXPECT_EQ(DropWindowAt({130, 40}), a->Handle());
  EXPECT_EQ(DropWindowAt({20, 20}), 0u);
  EXPECT_TRUE(RevokeDragDrop(a->Handle()));
  // A second revoke finds nothing and says so.
  EXPECT_FALSE(RevokeDragDrop(a->Handle()));
  EXPECT_EQ(DropWindowAt({130, 40}), 0u);
  // A destroyed window's registration goes with it.
  HWND bWnd = b->Handle();
  delete b;
  b = nullptr;
  EXPECT_EQ(DropTargetOf(bWnd), nullptr);
  // Nothing allowed: no drag at all.
  TMemoryDataObject data;
  TDropSource dropSource;
  // Starts at neither of the values checked, so the write of none is visible.
  UINT e = 5;
  EXPECT_EQ(DoDragDrop(data, dropSource, DROPEFFECT_NONE, e), DRAGDROP_S_CANCEL);
  EXPECT_EQ(e, DROPEFFECT_NONE);
}

}  // namespace
}  // namespace platform::uitest
