// Top-level windows: TCustomForm / TForm, and the process-wide TScreen.
#pragma once

#include <vector>

#include "platform/ui/win_control.h"

namespace platform {

using TModalResult = Integer;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
// Where a form goes when it is shown: where its bounds put it, or centred on the screen.
enum TPosition { poDesigned, poScreenCenter };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TPaintEvent = TNotifyEvent;

class TCustomForm : public TWinControl {
 public:
  // A new form is hidden; Show makes it the active form.
  explicit TCustomForm(TComponent* owner = nullptr);
  ~TCustomForm() override;

  bool Showing() const override { return Visible(); }
  // Shows the form (centred first with poScreenCenter) and makes it the active form; DoShow
  // runs when it was hidden.
  void Show();
  // OnClose decides; unless it answers caNone, closing the application's main form
  // terminates the application. WM_CLOSE (the window's close box) calls Close.
  void Close();
  // Frees the form once the messages queued before are handled.
  void Release();
  // Shows the form, disables the other forms and pumps until ModalResult is set (Close sets
  // mrCancel). When nothing is left to handle the back end's ModalIdle gets a turn (a scripted
  // responder answers there); when it has nothing to offer the form ends with mrCancel.
  // EInvalidOperation "Cannot make a visible window modal" for a shown form.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool Modal() const { return modal_; }

  TWinControl* ActiveControl() const { return activeControl_; }
  // Focuses `control` when the form is active; otherwise it gets the focus on activation.
  void SetActiveControl(TWinControl* control);
  bool Active() const;
  void Activate();
  // A windowed control of this form got the focus: CM_EXIT up the old chain, CM_ENTER down
  // the new one, OnEnter/OnExit through them.
  void FocusChanged(TWinControl* control);
  // A control is going away or can no longer be focused.
  void ControlRemoved(TControl* control);
  void ForgetActiveControl() { activeControl_ = nullptr; }

  // Kept by the model and shown by the back end (a desktop maximises or minimises the
  // window; its new size comes back as bounds). The headless back end keeps the bounds.
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  // The window's frame (bsSizeable by default): bsSizeable and bsSizeToolWin let the user
  // resize it, bsDialog, bsSingle and bsToolWindow do not, tool windows get a small frame and
  // bsNone none. The model only keeps it; the back end frames the window.
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }

  TCanvas* Canvas() { return canvas_.get(); }
  void WndProc(TMessage& message) override;

  TNotifyEvent OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  TCloseEvent OnClose;

 protected:
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(HDC dc) override;
  virtual void Paint();
  // The form was hidden and is shown now: fires OnShow.
  virtual void DoShow();

 private:
  TWinControl* activeControl_ = nullptr;
  std::unique_ptr<TCanvas> canvas_;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  TWindowState windowState_ = wsNormal;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

class TScreen {
 public:
  // Forms in z-order, the topmost last.
  const std::vector<TCustomForm*>& Forms() const { return forms_; }
  Integer FormCount() const { return static_cast<Integer>(forms_.size()); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;
  // crDefault: each control's own cursor; anything else overrides them all.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // The cursor the pointer shows now (after Screen.Cursor and the control under it).
  TCursor CurrentCursor() const { return shown_; }
  Integer Width() const;
  Integer Height() const;
  Integer PixelsPerInch() const { return 96; }

  // The control under the mouse (CM_MOUSEENTER / CM_MOUSELEAVE follow it).
  TControl* MouseControl() const { return mouseControl_; }
  void SetMouseControl(TControl* control);
  // The cursor for `control` (Screen.Cursor wins when set).
  void ShowCursorFor(TControl* control);

  // Used by forms and controls.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void BringToFront(TCustomForm* form);
  void SetActiveForm(TCustomForm* form);
  void ControlDestroying(TControl* control);
  // The topmost shown window (deepest enabled child) under a screen point, or null.
  TWinControl* WindowFromPoint(TPoint screen) const;

 private:
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TControl* mouseControl_ = nullptr;
  TCursor cursor_ = crDefault;
  TCursor shown_ = crDefault;
};

TScreen& Screen();

}  // namespace platform
