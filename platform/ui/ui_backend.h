// The window system under the control layer. The control layer keeps the model (handles,
// queue, timers, focus, capture, key state, caret, scroll bars); a back end supplies time,
// shows what the model says (windows, caret, cursor, beeps) and feeds native input into the
// queue through the input functions of window_input.h.
#pragma once

#include <optional>

#include <memory>
#include <string>

#include "platform/rtl/types.h"
#include "platform/ui/messages.h"

namespace platform {

class TClipboardModel;
class TWinControl;
class TCustomForm;
struct TFileDialogRequest;
struct TFontDialogRequest;
struct TColorDialogRequest;
struct TMessageBoxRequest;
struct TPrintJobRequest;
class TDataObject;
class TDropSource;
class TMenuItem;
class TPopupMenu;
class TThemeService;

struct TCaretState {
  HWND owner = 0;       // 0: no caret
  Integer width = 0;
  Integer height = 0;
  TPoint pos;           // client coordinates of owner
  Integer hideCount = 1;  // shown when 0; a new caret starts hidden
  bool Visible() const { return owner != 0 && hideCount == 0; }
};

class TUiBackend {
 public:
  virtual ~TUiBackend() = default;

  // Milliseconds of the back end's clock; message times and timers use it.
  virtual Int64 Now() const = 0;
  // Blocks until native input may have arrived or `timeoutMs` (-1: no limit) passed; false
  // when there is nothing to wait for (headless: always).
  virtual bool WaitForEvents(Int64 timeoutMs) { return false; }
  // Moves native input into the queue (headless: nothing, input is fed directly).
  virtual void PollEvents() {}
  // A modal form waits with nothing queued: wait for input (or answer it); false when nothing
  // can come, which cancels the form.
  virtual bool ModalIdle(TCustomForm& form) { return WaitForEvents(-1); }

  // Window notifications from the model.
  virtual void WindowCreated(HWND wnd, TWinControl* control) {}
  virtual void WindowDestroyed(HWND wnd) {}
  virtual void WindowChanged(HWND wnd) {}  // bounds, visibility, scroll bars
  // The window painted into its back buffer; a display copies it out.
  virtual void WindowPainted(HWND wnd, const TRect& area) {}

  virtual void CaretChanged(const TCaretState& caret) {}
  // The window asked for its composition window somewhere else (input_method.h).
  virtual void CompositionWindowChanged(HWND wnd) {}
  virtual void CursorChanged(Integer cursor) {}
  virtual void CaptureChanged(HWND wnd) {}
  virtual void Beep(UINT kind) = 0;
  // A handler's exception that no OnException took (TApplication::HandleException): a desktop
  // shows its message to the user; the headless back end leaves it to LastException.
  virtual void ReportException(const std::string& message) {}

  virtual Integer SystemMetric(int index) const;
  virtual UINT DefaultDoubleClickTime() const { return 500; }
  virtual UINT DefaultCaretBlinkTime() const { return 530; }
  // Lines per wheel notch; negative: a page per notch.
  virtual Integer WheelScrollLines() const { return 3; }
  virtual TClipboardModel& Clipboard();

  // ---- Dialogs (dialogs.h) and drag and drop (drag_drop.h) ----
  // Common dialogs: true when the user accepted; the answer is written into the request.
  // The base shows nothing and answers as if cancelled.
  virtual bool RunFileDialog(TFileDialogRequest& request) { return false; }
  virtual bool RunFontDialog(TFontDialogRequest& request) { return false; }
  virtual bool RunColorDialog(TColorDialogRequest& request) { return false; }
  // The result of the pressed button (IDOK, IDYES, ...). The base answers the cancel result,
  // else the default button (dialogs.cpp).
  virtual Integer RunMessageBox(const TMessageBoxRequest& request);
  // Runs a drag from this process (DROPEFFECT_* in `effect`; DRAGDROP_S_DROP or
  // DRAGDROP_S_CANCEL). The base runs the in-process model loop over the queued input
  // (drag_drop.cpp); a native back end may run the desktop's drag instead.
  virtual Integer DoDragDrop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect);
  // The model drag loop has nothing queued: wait for input; false cancels the drag.
  virtual bool DragIdle() { return WaitForEvents(-1); }
  // The model drag's pointer left every window of the program: a desktop back end may carry
  // the drag on among other programs to its end and answer the drag's result (DRAGDROP_S_DROP
  // or DRAGDROP_S_CANCEL, the effect in `effect`); nothing lets the model loop go on.
  virtual std::optional<Integer> DragLeftProgram(TDataObject& data, UINT okEffects, UINT& effect) {
    return std::nullopt;
  }
  // A window became (or stopped being) a drop target; a native back end accepts desktop
  // drops on it and forwards them to DropTargetOf(wnd).
  virtual void DropTargetChanged(HWND wnd, bool registered) {}

  // ---- Menus (popup_menu.h) ----
  // Shows the menu at the screen point until it closes; the item the user chose, or null. The
  // base shows nothing and answers null.
  virtual TMenuItem* RunPopupMenu(TPopupMenu& menu, TPoint screen) { return nullptr; }

  // ---- Visual style (themes.h) ----
  // The desktop's theme for controls that paint themselves. The base has none.
  virtual TThemeService& Themes();

  // ---- Printing (printer.h) ----
  // The printer wrote a job (a PDF file): a desktop back end shows the system's print dialog and
  // sends the pages chosen there to the printer chosen there, on the job's paper. True when the
  // printing system took the job; cancelling the dialog sends nothing, and a job the printer
  // refuses or that fails is reported to the user and answers false. The base has no printing
  // of its own and sends nothing.
  virtual bool PrintFile(const TPrintJobRequest& job) { return false; }
};

// The back end in use; a headless one is installed on first use when none was set.
TUiBackend& UiBackend();
// Installs `backend` (null: back to a fresh headless one) and shows the screen's cursor through
// it. Windows made before stay known to the model but the new back end is not told about them;
// change back ends between tests only.
void SetUiBackend(std::unique_ptr<TUiBackend> backend);

}  // namespace platform
