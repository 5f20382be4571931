/*
 * Checks where the keyboard focus goes on Tab, arrow keys, direct calls and changes to the
 * controls, using one form with a nested panel. Keys wait in the queue and take effect on Pump,
 * while SetFocus acts at once. The controls write their focus messages and enter and exit events
 * to one log, which fixes the order between them.
 */
#include "platform/ui/window_registry.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

// A form with A, B, a panel P (no tab stop) holding D and E, and C, in that tab order.
class UiFocusTest : public UiTest {
 protected:
  // The creation order gives the tab order A, B, P, C, with D and E inside P. One test calls this
  // again to get a fresh form.
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(0, 0, 300, 200);
    a = new LogControl(form.get(), form.get(), &log, "A", {0, 0, 20, 20});
    b = new LogControl(form.get(), form.get(), &log, "B", {30, 0, 50, 20});
    p = new LogControl(form.get(), form.get(), &log, "P", {0, 50, 200, 150}, false);
    d = new LogControl(form.get(), p, &log, "D", {0, 0, 20, 20});
    e = new LogControl(form.get(), p, &log, "E", {30, 0, 50, 20});
    c = new LogControl(form.get(), form.get(), &log, "C", {60, 0, 80, 20});
  }
  std::string Focused() {
    // The result is empty when the focus is on no known control.
    TWinControl* f = FindControl(GetFocus());
    return f ? f->Name() : "";
  }
  void Tab(bool shift = false) {
    // Shift goes down and up in the same queue as Tab, so it is held at the moment Tab is handled.
    if (shift) H().KeyDown(VK_SHIFT);
    H().PressKey(VK_TAB);
    if (shift) H().KeyUp(VK_SHIFT);
    H().Pump();
  }

  std::vector<std::string> log;
  std::unique_ptr<TForm> form;
  // Owned by the form and set anew by each SetUp.
  LogControl *a, *b, *p, *d, *e, *c;
};

TEST_F(UiFocusTest, TabWalksTheTabOrderAndWraps) {
  a->SetFocus();
  std::vector<std::string> seen;
  for (int i = 0; i < 6; ++i) {
    Tab();
    seen.push_back(Focused());
  }
  // P is not a stop itself, but its children take its place in the walk. The sixth Tab has wrapped
  // round to B, where the backward walk starts.
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "D", "E", "C", "A", "B"}));
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    Tab(true);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", "E"}));
}

TEST_F(UiFocusTest, TabOrderSkipsWhatCannotTakeFocus) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> order;  // focus after each Tab from A
  };
  // The changes capture the fixture, not the pointers, so they act on the controls of the latest
  // SetUp. C at 0 gives C, A, B, P, hence B, D, E, C, A from A. An order of 99 is past the end and
  // puts B last. Hiding or disabling P also takes out D and E.
  const std::vector<Case> cases = {
      {"C moved first", [&] { c->SetTabOrder(0); }, {"B", "D", "E", "C", "A"}},
      {"B last", [&] { b->SetTabOrder(99); }, {"D", "E", "C", "B", "A"}},
      {"B disabled", [&] { b->SetEnabled(false); }, {"D", "E", "C", "A"}},
      {"panel hidden", [&] { p->Hide(); }, {"B", "C", "A"}},
      {"panel disabled", [&] { p->SetEnabled(false); }, {"B", "C", "A"}},
      {"E not a tab stop", [&] { e->SetTabStop(false); }, {"B", "D", "C", "A"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Replaces the form, so no case inherits the change made by the one before.
    SetUp();
    k.change();
    a->SetFocus();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < k.order.size(); ++i) {
      Tab();
      seen.push_back(Focused());
    }
    EXPECT_EQ(seen, k.order);
  }
}

TEST_F(UiFocusTest, FocusMessagesAndEnterExitOrder) {
  a->SetFocus();
  log.clear();
  d->SetFocus();
  // The window messages come first, then the exits and enters. Containers are entered from outside
  // in, and further down left from inside out: E before P.
  EXPECT_EQ(log, (std::vector<std::string>{"A:killfocus", "D:setfocus", "A:exit", "P:enter", "D:enter"}));
  log.clear();
  e->SetFocus();  // P stays entered
  EXPECT_EQ(log, (std::vector<std::string>{"D:killfocus", "E:setfocus", "D:exit", "E:enter"}));
  log.clear();
  c->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"E:killfocus", "C:setfocus", "E:exit", "P:exit", "C:enter"}));
  EXPECT_EQ(form->ActiveControl(), c);
  EXPECT_TRUE(c->Focused());
}

TEST_F(UiFocusTest, ControlsThatWantTabGetTheKey) {
  a->dlgCode = DLGC_WANTTAB;
  a->SetFocus();
  log.clear();
  Tab();
  EXPECT_EQ(Focused(), "A");
  EXPECT_EQ(log, (std::vector<std::string>{"A:keydown 9"}));
  b->SetFocus();
  log.clear();
  H().PressKey(VK_RIGHT);  // arrows move among siblings unless wanted
  H().Pump();
  // P gets the focus although it is no tab stop: arrows go by siblings, not by stops.
  EXPECT_EQ(Focused(), "P");
  b->dlgCode = DLGC_WANTARROWS;
  b->SetFocus();
  H().PressKey(VK_RIGHT);
  H().Pump();
  EXPECT_EQ(Focused(), "B");
}

TEST_F(UiFocusTest, HidingDisablingOrFreeingTheFocusedControlLeavesTheFocusOnTheForm) {
  d->SetFocus();
  log.clear();
  p->Hide();
  EXPECT_EQ(GetFocus(), form->Handle());
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"D:killfocus", "D:exit", "P:exit"}));
  // A control inside a hidden parent cannot take the focus, even if it is not hidden itself.
  EXPECT_THROW(d->SetFocus(), EInvalidOperation);

  b->SetFocus();
  b->SetEnabled(false);
  EXPECT_EQ(GetFocus(), form->Handle());

  c->SetFocus();
  // Deleted while focused, so the form must drop its active control; c must not be used after
  // this.
  delete c;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(GetFocus(), form->Handle());
  Tab();
  // With B disabled, P hidden and C gone, A is the one stop left.
  EXPECT_EQ(Focused(), "A");
}

TEST_F(UiFocusTest, ShowingAFormFocusesItsActiveControlOrTheFirstTabStop) {
  TForm second;
  // Declared after the form and so destroyed before it, which keeps the owner from freeing a local
  // object.
  LogControl x(&second, &second, nullptr, "X", {0, 0, 10, 10});
  LogControl y(&second, &second, nullptr, "Y", {0, 0, 10, 10});
  second.Show();
  EXPECT_EQ(Focused(), "X");
  EXPECT_EQ(Screen().ActiveForm(), &second);
  second.SetActiveControl(&y);
  EXPECT_EQ(Focused(), "Y");
  form->Activate();
  EXPECT_EQ(Screen().ActiveForm(), form.get());
  second.Activate();
  EXPECT_EQ(Focused(), "Y");  // remembered
  // The active control must belong to the form it is set on.
  EXPECT_THROW(second.SetActiveControl(a), EInvalidOperation);
}

}  // namespace
}  // namespace platform::uitest
