/*
 * Pumps messages one step at a time: pending synchronised calls go first, then at most one message
 * is taken from the queue and dispatched. When a step finds nothing, Run and HandleMessage call
 * OnIdle, poll the back end and may then wait for input or the next timer. The hint methods share
 * one timer and one remembered control, which ControlDestroying forgets when that control goes.
 */
#include "platform/ui/application.h"

#include "platform/rtl/synchronize.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/panning_window.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_backend.h"

namespace platform {

TApplication& Application() {
  static TApplication* app = new TApplication(nullptr);  // lives as long as the process
  return *app;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

bool TApplication::Step() {
  // Worker threads' synchronised calls count as handled messages.
  if (CheckSynchronize()) return true;
  TMsg msg;
  if (!PeekMessage(msg, true)) return false;
  if (msg.message == WM_QUIT) {
    // Quitting counts as a handled step, so the pump loops come straight back to their test of
    // terminated_.
    terminated_ = true;
    return true;
  }
  // A key ends panning and does nothing more.
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && PanningControl()) {
    StopPanning();
    return true;
  }
  bool handled = false;
  try {
    if (OnMessage) OnMessage(msg, handled);
    if (!handled) DispatchMessage(msg);
  } catch (const std::exception& e) {
    HandleException(e);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (!terminated_ && Step()) {
  }
}

void TApplication::HandleMessage() {
  if (Step()) return;
  bool done = true;
  // An OnIdle that clears done makes this call return without a wait, so the caller's next call
  // can go on with idle work.
  if (OnIdle) OnIdle(this, done);
  UiBackend().PollEvents();
  if (done && !Step()) {
    std::optional<Int64> due = NextTimerDue();
    // A timer due at 1500 with the clock at 1200 gives a wait of 300; an overdue one gives 0, and
    // -1 stands for no timer.
    Int64 wait = due ? std::max<Int64>(*due - UiBackend().Now(), 0) : -1;
    UiBackend().WaitForEvents(wait);
  }
}

void TApplication::Run() {
  while (!terminated_) {
    if (Step()) continue;
    bool done = true;
    if (OnIdle) OnIdle(this, done);
    UiBackend().PollEvents();
    if (Step()) continue;
    std::optional<Int64> due = NextTimerDue();
    Int64 wait = due ? std::max<Int64>(*due - UiBackend().Now(), 0) : -1;
    if (!UiBackend().WaitForEvents(wait)) break;
  }
}

void TApplication::Terminate() { terminated_ = true; }

void TApplication::HandleException(const std::exception& e) {
  // With a handler set, lastException_ keeps its former text and the back end is not told.
  if (OnException) {
    OnException(this, e);
    return;
  }
  lastException_ = e.what();
  UiBackend().ReportException(lastException_);
}

void TApplication::MouseEntered(TControl* control) {
  if (hintTimer_) KillTimer(0, hintTimer_);
  hintTimer_ = 0;
  if (!activeHint_.empty()) {
    activeHint_.clear();
    if (OnHint) OnHint(this);
  }
  hintControl_ = control;
  if (showHint_ && control && control->ShowHint() && !control->Hint().empty())
    hintTimer_ = SetTimer(0, 0, hintPause_, [this](HWND, UINT, WPARAM, Cardinal) { HintTimerFired(); });
}

void TApplication::HintTimerFired() {
  KillTimer(0, hintTimer_);
  hintTimer_ = 0;
  // The mouse may have moved on during the pause.
  if (!hintControl_ || Screen().MouseControl() != hintControl_) return;
  activeHint_ = hintControl_->Hint();
  if (OnHint) OnHint(this);
}

void TApplication::CancelHint() {
  if (hintTimer_) KillTimer(0, hintTimer_);
  hintTimer_ = 0;
  if (activeHint_.empty()) return;
  activeHint_.clear();
  if (OnHint) OnHint(this);
}

void TApplication::ActivateHint(TPoint screenPos) {
  TControl* control = Screen().WindowFromPoint(screenPos);
  // A child found at the point is taken in place of its window.
  if (auto* window = dynamic_cast<TWinControl*>(control))
    if (TControl* inner = window->ControlAtPos(window->ScreenToClient(screenPos), false)) control = inner;
  if (!showHint_ || !control || !control->ShowHint()) return;
  if (hintTimer_) KillTimer(0, hintTimer_);
  hintTimer_ = 0;
  hintControl_ = control;
  activeHint_ = control->Hint();
  if (OnHint) OnHint(this);
}

void TApplication::ControlDestroying(TControl* control) {
  if (hintControl_ == control) {
    hintControl_ = nullptr;
    if (hintTimer_) KillTimer(0, hintTimer_);
    hintTimer_ = 0;
    activeHint_.clear();
  }
  // Comparing as TControl pointers avoids a cast down to a form already being destroyed.
  if (static_cast<TControl*>(mainForm_) == control) mainForm_ = nullptr;
}

}  // namespace platform
