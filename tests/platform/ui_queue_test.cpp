/*
 * Checks the order in which the message queue hands out posted messages, input, paints and timers,
 * and what happens to them when a window is destroyed, a quit is posted or a handler throws. Time
 * is simulated: SetNow moves the clock without delivering anything, Pump delivers what is waiting,
 * and Advance moves the clock and delivers along the way. The tests watch messages through the
 * application's OnMessage or at the window itself, where TimerForm logs its timer messages.
 */
#include "platform/ui/timers.h"
#include "platform/ui/window_registry.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiQueueTest = UiTest;

// The sources are made ready in nearly the reverse of the expected order, so arrival order alone
// cannot pass. The second posted message even overtakes the mouse move that came before it.
TEST_F(UiQueueTest, RetrievalOrderIsPostedInputPaintTimer) {
  auto form = MakeForm();
  HWND wnd = form->Handle();
  SetTimer(wnd, 7, 10);
  H().SetNow(H().Now() + 10);  // the timer is due, nobody pumped yet
  form->Invalidate();
  PostMessage(wnd, WM_USER + 1);
  H().MouseMove(TPoint{150, 150});
  PostMessage(wnd, WM_USER + 2);

  std::vector<UINT> order;
  Application().OnMessage = [&](TMsg& msg, bool&) { order.push_back(msg.message); };
  H().Pump();
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(UiQueueTest, SendIsSynchronousAndPostWaitsForThePump) {
  auto form = MakeForm();
  std::vector<UINT> seen;
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg >= WM_USER) {
      seen.push_back(m.Msg);
      m.Result = 42;
    } else {
      // Calls WndProc directly, because Perform would come back into this handler.
      form->WndProc(m);
    }
  };
  EXPECT_EQ(SendMessage(form->Handle(), WM_USER + 5), 42);
  EXPECT_EQ(form->Perform(WM_USER + 6), 42);
  EXPECT_TRUE(PostMessage(form->Handle(), WM_USER + 7));
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 5, WM_USER + 6}));
  H().Pump();
  EXPECT_EQ(seen.back(), WM_USER + 7u);
  // The handler refers to seen, which is destroyed before form, so it is detached before the form
  // goes.
  form->WindowProc = nullptr;
}

TEST_F(UiQueueTest, MessagesOfADestroyedWindowAreDropped) {
  auto form = MakeForm();
  HWND wnd = form->Handle();
  PostMessage(wnd, WM_USER);
  SetTimer(wnd, 1, 5);
  form.reset();
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  EXPECT_FALSE(TimerExists(wnd, 1));
  EXPECT_FALSE(PostMessage(wnd, WM_USER));
  EXPECT_EQ(SendMessage(wnd, WM_USER), 0);
  H().Advance(20);  // nothing left to deliver
}

TEST_F(UiQueueTest, QuitEndsTheRun) {
  auto form = MakeForm();
  int handled = 0;
  Application().OnMessage = [&](TMsg& msg, bool&) { ++handled; };
  PostMessage(form->Handle(), WM_USER);
  // The quit takes effect at its place between the two posts: Run returns after the first message
  // and leaves the second queued for the later Pump.
  PostQuitMessage(0);
  PostMessage(form->Handle(), WM_USER);
  Application().Run();
  EXPECT_TRUE(Application().Terminated());
  EXPECT_EQ(handled, 1);
  Application().ResetTerminated();
  H().Pump();
  EXPECT_EQ(handled, 2);
}

TEST_F(UiQueueTest, HandlerExceptionsReachHandleException) {
  auto form = MakeForm();
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_USER) throw EInvalidOperation("boom");
    form->WndProc(m);
  };
  PostMessage(form->Handle(), WM_USER);
  // Shows that the exception from the first message does not stop the delivery of the second.
  PostMessage(form->Handle(), WM_USER + 1);
  H().Pump();
  EXPECT_EQ(Application().LastException(), "boom");
  EXPECT_EQ(QueuedMessageCount(), 0u);  // the pump went on
  form->WindowProc = nullptr;
}

// ---- timers ----

struct Fired {
  WPARAM id;
  Int64 at;
  friend bool operator==(const Fired&, const Fired&) = default;
};

class TimerForm : public TForm {
 public:
  std::vector<Fired> fired;
  std::function<void(WPARAM)> onTimer;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_TIMER) {
      // Logged before onTimer runs, so a firing whose handler kills the timer still counts.
      fired.push_back({m.WParam, GetMessageTime()});
      if (onTimer) onTimer(m.WParam);
      return;
    }
    TForm::WndProc(m);
  }
};

TEST_F(UiQueueTest, TimersFireAtTheirTimesInOrder) {
  TimerForm form;
  form.Show();
  Int64 t0 = H().Now();
  SetTimer(form.Handle(), 'A', 30);
  SetTimer(form.Handle(), 'B', 50);
  SetTimer(form.Handle(), 'C', 20);
  // Intervals of 30, 50 and 20 ms give 3 + 2 + 5 = 10 firings within 100 ms.
  H().Advance(100);
  // Ties go to the timer that was armed first.
  std::vector<Fired> expected = {{'C', 20}, {'A', 30}, {'C', 40}, {'B', 50}, {'A', 60},
                                 {'C', 60}, {'C', 80}, {'A', 90}, {'B', 100}, {'C', 100}};
  for (Fired& f : expected) f.at += t0;
  EXPECT_EQ(form.fired, expected);
}

TEST_F(UiQueueTest, TimerTable) {
  struct Case {
    const char* name;
    std::function<void(TimerForm&)> act;
    std::vector<Fired> expected;  // times relative to the start
  };
  const std::vector<Case> cases = {
      {"late pump gives one message, re-armed from retrieval",
       [&](TimerForm& f) {
         SetTimer(f.Handle(), 1, 10);
         // The due times 10 to 50 pass without a pump. The single message comes at 55, and the
         // next is due at 55 + 10 = 65, just as the advance ends.
         H().SetNow(H().Now() + 55);
         H().Advance(10);
       },
       {{1, 55}, {1, 65}}},
      {"setting again restarts the interval",
       [&](TimerForm& f) {
         SetTimer(f.Handle(), 1, 10);
         H().Advance(8);
         // At 8 ms the pending due time of 10 is replaced by 8 + 10 = 18. The advance ends at 20,
         // before the next one at 28.
         SetTimer(f.Handle(), 1, 10);
         H().Advance(12);
       },
       {{1, 18}}},
      {"killed in its own handler fires once",
       [&](TimerForm& f) {
         f.onTimer = [&f](WPARAM id) { KillTimer(f.Handle(), id); };
         SetTimer(f.Handle(), 3, 5);
         H().Advance(50);
       },
       {{3, 5}}},
      {"zero elapse counts as 1 ms",
       [&](TimerForm& f) {
         SetTimer(f.Handle(), 4, 0);
         H().Advance(2);
       },
       {{4, 1}, {4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerForm form;
    form.Show();
    Int64 t0 = H().Now();
    c.act(form);
    std::vector<Fired> expected = c.expected;
    for (Fired& f : expected) f.at += t0;
    EXPECT_EQ(form.fired, expected);
  }
}

TEST_F(UiQueueTest, TimerErrors) {
  EXPECT_EQ(SetTimer(0x7FFFFFF, 1, 10), 0u);  // unknown window
  EXPECT_EQ(SetTimer(0, 1, 10), 0u);          // thread timer without callback
  EXPECT_FALSE(KillTimer(0x7FFFFFF, 1));
  int calls = 0;
  // Without a window the requested id of 0 is replaced by a generated one, and KillTimer needs
  // that returned id.
  WPARAM id = SetTimer(0, 0, 10, [&](HWND, UINT, WPARAM, Cardinal) { ++calls; });
  EXPECT_NE(id, 0u);
  H().Advance(25);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(KillTimer(0, id));
}

}  // namespace
}  // namespace platform::uitest
