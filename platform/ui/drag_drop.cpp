/*
 * Runs a drag inside the process by taking over the message loop until the source says drop or
 * cancel. DoDragDrop passes the drag to the back end, whose default leads to DragLoop. For each
 * input message the loop asks the source whether to go on, then Track finds the registered window
 * under the pointer and sends its target enter, over or leave. Targets live in one map from window
 * handle to target, and the loop keeps only the handle, looking the target up again for each call.
 */
#include "platform/ui/drag_drop.h"

#include <algorithm>

#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

std::map<HWND, TDropTarget*>& Targets() {
  static std::map<HWND, TDropTarget*> targets;
  return targets;
}

// Builds the MK_* flags from any key query. DragKeyState asks for the state as of the current
// message, AsyncDragKeyState for the state right now, which is needed when no message is queued to
// carry one.
template <typename KeyDown>
UINT KeyStateFrom(KeyDown down) {
  UINT k = 0;
  if (down(VK_LBUTTON)) k |= MK_LBUTTON;
  if (down(VK_RBUTTON)) k |= MK_RBUTTON;
  if (down(VK_MBUTTON)) k |= MK_MBUTTON;
  if (down(VK_SHIFT)) k |= MK_SHIFT;
  if (down(VK_CONTROL)) k |= MK_CONTROL;
  if (down(VK_MENU)) k |= MK_ALT;
  return k;
}

UINT AsyncDragKeyState() {
  return KeyStateFrom([](Integer vk) { return GetAsyncKeyState(vk) < 0; });
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }
bool IsMouseMessage(UINT m) { return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || m == WM_MOUSELEAVE; }

// One drag in the model loop.
class DragLoop {
 public:
  DragLoop(TDataObject& data, TDropSource& source, UINT okEffects)
      : data_(data), source_(source), ok_(okEffects) {}

  Integer Run(UINT& effect) {
    effect = DROPEFFECT_NONE;
    ReleaseCapture();
    try {
      // Tracking once before any input lets a target that is already under the pointer get its
      // DragEnter. It may also hand the drag to the back end, which is why the loop tests handed_
      // first on every pass.
      Track(GetMessagePos(), DragKeyState());  // where the drag started
      for (;;) {
        if (handed_) return HandedOver(effect);
        TMsg msg;
        if (!PeekMessage(msg, true)) {
          // Nothing queued: the key state as it is now decides, then the back end may wait.
          Integer r = source_.QueryContinueDrag(false, AsyncDragKeyState());
          if (r == DRAGDROP_S_CANCEL) return Cancel();
          if (r == DRAGDROP_S_DROP) return Drop(GetCursorPos(), AsyncDragKeyState(), effect);
          if (!UiBackend().DragIdle()) return Cancel();
          continue;
        }
        if (msg.message == WM_QUIT) {
          // The quit message was taken off the queue here, so it is posted again for the outer
          // message loop, which still has to end.
          PostQuitMessage(static_cast<Integer>(msg.wParam));
          return Cancel();
        }
        if (!IsMouseMessage(msg.message) && !IsKeyMessage(msg.message)) {
          DispatchMessage(msg);
          // A resting pointer is reported again after every timer tick, so a target that
          // scrolls while the drag is held near its edge keeps doing so.
          if (msg.message == WM_TIMER && over_) Track(GetCursorPos(), DragKeyState());
          continue;
        }
        // Input belongs to the drag while it runs (PeekMessage applied its key state).
        UINT keys = DragKeyState();
        // An Escape pressed while Alt is down arrives as WM_SYSKEYDOWN, so both key-down messages
        // count. Releasing the key does not cancel.
        bool escape = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
        Integer r = source_.QueryContinueDrag(escape, keys);
        if (r == DRAGDROP_S_CANCEL) return Cancel();
        if (r == DRAGDROP_S_DROP) return Drop(msg.pt, keys, effect);
        // Leaving every window of the program leaves the target too.
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_MOUSELEAVE || IsKeyMessage(msg.message)) Track(msg.pt, keys);
      }
    } catch (...) {
      Leave();
      Restore();
      throw;
    }
  }

 private:
  // Looking the target up by handle each time gives null when it was revoked or its window
  // destroyed during the drag, so no old pointer is called.
  TDropTarget* Target() const { return over_ ? DropTargetOf(over_) : nullptr; }

  // Can be called twice in a row: over_ is 0 after the first call, so no second DragLeave goes
  // out.
  void Leave() {
    if (TDropTarget* t = Target()) t->DragLeave();
    over_ = 0;
    shown_ = DROPEFFECT_NONE;
  }

  // The pointer is at `p`: enter, leave or move over targets; out of every window of the
  // program the back end may take the drag over.
  void Track(TPoint p, UINT keys) {
    HWND wnd = DropWindowAt(p);
    if (!wnd && !Screen().WindowFromPoint(p)) {
      Leave();
      UINT e = DROPEFFECT_NONE;
      // An empty result means the back end declined. The drag then stays in this loop with no
      // target, and Feedback below shows that nothing can be dropped here.
      if (std::optional<Integer> r = UiBackend().DragLeftProgram(data_, ok_, e)) {
        handed_ = r;
        handedEffect_ = e & ok_;
        return;
      }
    }
    UINT e = ok_;
    if (wnd != over_) {
      Leave();
      over_ = wnd;
      if (TDropTarget* t = Target()) {
        t->DragEnter(data_, keys, p, e);
        // Only allowed effects survive. With okEffects 5 (copy and link) and a target answering 2
        // (move), 2 & 5 is 0, so the pointer shows no-drop and a release here cancels.
        shown_ = e & ok_;
      }
    } else if (TDropTarget* t = Target()) {
      t->DragOver(keys, p, e);
      shown_ = e & ok_;
    }
    Feedback();
  }

  void Feedback() {
    if (source_.GiveFeedback(shown_) != DRAGDROP_S_USEDEFAULTCURSORS) return;
    UiBackend().CursorChanged(shown_ == DROPEFFECT_NONE ? crNoDrop : crDrag);
  }

  // Feedback sends its cursors straight to the back end, past TScreen::ShowCursorFor, so the
  // normal cursor has to be sent the same way.
  void Restore() { UiBackend().CursorChanged(Screen().CurrentCursor()); }

  Integer Cancel() {
    Leave();
    Restore();
    return DRAGDROP_S_CANCEL;
  }

  // The back end ended the drag.
  Integer HandedOver(UINT& effect) {
    Restore();
    // A drop whose effect came out as none is reported as a cancel, so callers never see
    // DRAGDROP_S_DROP together with DROPEFFECT_NONE.
    effect = *handed_ == DRAGDROP_S_DROP ? handedEffect_ : DROPEFFECT_NONE;
    return effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
  }

  Integer Drop(TPoint p, UINT keys, UINT& effect) {
    // The button can come up over a window that no move was tracked for. Tracking first gives that
    // target its DragEnter and a fresh shown_, and may hand the drag over, hence the test that
    // follows.
    if (DropWindowAt(p) != over_) Track(p, keys);
    if (handed_) return HandedOver(effect);
    TDropTarget* t = Target();
    // A target that refused the last offer gets DragLeave through Cancel instead of Drop.
    if (!t || shown_ == DROPEFFECT_NONE) return Cancel();
    UINT e = ok_;
    // Cleared before the call so that, if Drop throws, the handler in Run does not send this
    // target a DragLeave as well.
    over_ = 0;
    t->Drop(data_, keys, p, e);
    Restore();
    effect = e & ok_;
    return effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
  }

  TDataObject& data_;
  TDropSource& source_;
  UINT ok_;
  HWND over_ = 0;
  UINT shown_ = DROPEFFECT_NONE;
  std::optional<Integer> handed_;  // the back end's result once it took the drag over
  UINT handedEffect_ = DROPEFFECT_NONE;
};

}  // namespace

bool TDataObject::HasFormat(TClipboardFormat format) const {
  std::vector<TClipboardFormat> formats = Formats();
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

void TMemoryDataObject::SetData(TClipboardFormat format, std::string bytes) {
  // Replacing the bytes in place keeps the format's position, so Formats() goes on listing formats
  // in the order they were first set.
  for (auto& [f, b] : data_)
    if (f == format) {
      b = std::move(bytes);
      return;
    }
  data_.emplace_back(format, std::move(bytes));
}

std::vector<TClipboardFormat> TMemoryDataObject::Formats() const {
  std::vector<TClipboardFormat> formats;
  for (const auto& [f, b] : data_) formats.push_back(f);
  return formats;
}

std::optional<std::string> TMemoryDataObject::GetData(TClipboardFormat format) const {
  for (const auto& [f, b] : data_)
    if (f == format) return b;
  return std::nullopt;
}

Integer TDropSource::QueryContinueDrag(bool escapePressed, UINT keyState) {
  if (escapePressed) return DRAGDROP_S_CANCEL;
  if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
  return S_OK;
}

bool RegisterDragDrop(HWND wnd, TDropTarget* target) {
  if (!target || !IsWindow(wnd)) return false;
  auto& targets = Targets();
  auto it = targets.find(wnd);
  if (it != targets.end()) return false;
  targets[wnd] = target;
  UiBackend().DropTargetChanged(wnd, true);
  return true;
}

bool RegisterDragDrop(TWinControl& control, TDropTarget* target) { return RegisterDragDrop(control.Handle(), target); }

bool RevokeDragDrop(HWND wnd) {
  // The entry goes first, whether or not the window still exists. The back end is told only about
  // a live window.
  if (Targets().erase(wnd) == 0) return false;
  if (IsWindow(wnd)) UiBackend().DropTargetChanged(wnd, false);
  return true;
}

TDropTarget* DropTargetOf(HWND wnd) {
  auto& targets = Targets();
  auto it = targets.find(wnd);
  if (it == targets.end()) return nullptr;
  // Handles are never reused: a registration of a destroyed window is dropped here.
  if (!IsWindow(wnd)) {
    targets.erase(it);
    return nullptr;
  }
  return it->second;
}

HWND DropWindowAt(TPoint screen) {
  // Starts at the innermost window and climbs, so the nearest registered parent wins over those
  // further out.
  for (TWinControl* c = Screen().WindowFromPoint(screen); c; c = c->Parent())
    if (c->HandleAllocated() && DropTargetOf(c->Handle())) return c->Handle();
  return 0;
}

UINT DragKeyState() {
  return KeyStateFrom([](Integer vk) { return GetKeyState(vk) < 0; });
}

Integer RunModelDragLoop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect) {
  return DragLoop(data, source, okEffects).Run(effect);
}

Integer TUiBackend::DoDragDrop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect) {
  return RunModelDragLoop(data, source, okEffects, effect);
}

Integer DoDragDrop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect) {
  effect = DROPEFFECT_NONE;
  if (okEffects == DROPEFFECT_NONE) return DRAGDROP_S_CANCEL;
  return UiBackend().DoDragDrop(data, source, okEffects, effect);
}

void ResetDragDrop() { Targets().clear(); }

}  // namespace platform
