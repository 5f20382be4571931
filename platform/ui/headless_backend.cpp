/*
 * Runs the UI model without a display, on a clock that the caller moves. The input methods hand
 * mouse and key events to the shared input functions; Pump then steps the application until
 * nothing is ready, and Advance does the same at each timer's due time on its way to the target.
 * Dialogs go to the responder and raise an exception when there is none.
 */
#include "platform/ui/headless_backend.h"

#include "platform/ui/application.h"
#include "platform/ui/responder.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_input.h"

namespace platform {

// A headless back end already in use is kept, with its clock and records; only another kind is
// replaced.
THeadlessBackend& Headless() {
  if (auto* h = dynamic_cast<THeadlessBackend*>(&UiBackend())) return *h;
  SetUiBackend(std::make_unique<THeadlessBackend>());
  return static_cast<THeadlessBackend&>(UiBackend());
}

void THeadlessBackend::Pump() {
  while (Application().Step()) {
  }
}

void THeadlessBackend::Advance(Int64 ms) {
  // From 1000, Advance(250) aims at 1250: a timer due at 1100 and again at 1200 is handled at
  // those times, one due at 1300 waits. A negative step counts as 0.
  Int64 target = now_ + (ms > 0 ? ms : 0);
  Pump();
  for (;;) {
    std::optional<Int64> due = NextTimerDue();
    if (!due || *due > target) break;
    // Without this exit a timer that stays due would keep the loop turning at one time.
    if (*due <= now_) break;  // nothing handles it (cannot happen while Step runs)
    now_ = *due;
    Pump();
  }
  now_ = target;
  Pump();
}

void THeadlessBackend::MouseMove(TPoint screen) { InputMouseMove(screen); }
void THeadlessBackend::MouseDown(TMouseButton button, TPoint screen) { InputMouseButton(button, true, screen); }
void THeadlessBackend::MouseUp(TMouseButton button, TPoint screen) { InputMouseButton(button, false, screen); }

void THeadlessBackend::Click(TMouseButton button, TPoint screen) {
  InputMouseButton(button, true, screen);
  InputMouseButton(button, false, screen);
}

void THeadlessBackend::Wheel(Integer delta, TPoint screen) { InputMouseWheel(delta, screen); }
void THeadlessBackend::KeyDown(Word vk) { InputKey(vk, true); }
void THeadlessBackend::KeyUp(Word vk) { InputKey(vk, false); }
void THeadlessBackend::Char(WideChar ch) { InputChar(ch); }

void THeadlessBackend::PressKey(Word vk, WideChar ch) {
  InputKey(vk, true);
  if (ch) InputChar(ch);
  InputKey(vk, false);
}

Integer THeadlessBackend::SystemMetric(int index) const {
  // A metric set to 0 still wins over the base class's value.
  auto it = metrics_.find(index);
  return it != metrics_.end() ? it->second : TUiBackend::SystemMetric(index);
}

// ---- Dialogs: the responder answers, or nothing was expected ----

bool THeadlessBackend::RunFileDialog(TFileDialogRequest& request) {
  if (!responder_) throw EUnexpectedDialog("Unexpected dialog: " + DescribeRequest(request));
  return responder_->FileDialog(request);
}

bool THeadlessBackend::RunFontDialog(TFontDialogRequest& request) {
  if (!responder_) throw EUnexpectedDialog("Unexpected dialog: " + DescribeRequest(request));
  return responder_->FontDialog(request);
}

bool THeadlessBackend::RunColorDialog(TColorDialogRequest& request) {
  if (!responder_) throw EUnexpectedDialog("Unexpected dialog: " + DescribeRequest(request));
  return responder_->ColorDialog(request);
}

Integer THeadlessBackend::RunMessageBox(const TMessageBoxRequest& request) {
  if (!responder_) throw EUnexpectedDialog("Unexpected dialog: " + DescribeRequest(request));
  return responder_->MessageBox(request);
}

}  // namespace platform
