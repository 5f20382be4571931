/*
 * Runs top-level windows: showing, closing, modal loops, keyboard navigation and the focus within
 * a form, plus the one TScreen that records which form is active and which control the mouse is
 * over. Forms join the screen's list when constructed and leave it when destroyed. That list is
 * also the stacking order, back to front, so hit testing reads it from the end. SetActiveForm
 * tells forms that they gain or lose activation, and FocusChanged tells controls that they are
 * entered or left.
 */
#include "platform/ui/forms.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/ui_backend.h"
#include "platform/ui/window_registry.h"

namespace platform {

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {
  ControlStyle().Include(csAcceptsControls);
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
  Screen().RemoveForm(this);
  DestroyHandle();
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // A form is a top-level window of its own, so the child style is replaced by the popup style.
  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
}

// Centring and OnShow happen only when the form was hidden; on a visible form this just raises and
// activates it. Activation comes last because it may focus the form's own window, which needs the
// handle and visibility set above.
void TCustomForm::Show() {
  bool wasVisible = Visible();
  if (!wasVisible && position_ == poScreenCenter)
    SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
  SetVisible(true);
  HandleNeeded();
  Screen().BringToFront(this);
  if (!wasVisible) DoShow();
  Activate();
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

// OnClose may change the action, and caNone keeps the form open. A modal form only records a
// result here, closing the main form ends the application, and other forms are hidden or released.
void TCustomForm::Close() {
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (modal_) {
    // A result that was already set, for example by a button, is kept. Only an undecided form
    // becomes mrCancel.
    if (action != caNone && modalResult_ == mrNone) modalResult_ = mrCancel;
    return;  // ShowModal hides the form
  }
  if (action != caNone && Application().MainForm() == this) {
    Application().Terminate();
    return;
  }
  if (action == caHide || action == caMinimize) Hide();
  if (action == caFree) Release();
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // Only forms that are enabled now are listed, which makes nested dialogs work. If B is modal
  // over A and opens C, C disables B alone, so closing C enables B while A stays disabled until B
  // closes.
  std::vector<TCustomForm*> disabled;
  for (TCustomForm* f : Screen().Forms())
    if (f != this && f->Enabled()) disabled.push_back(f);
  for (TCustomForm* f : disabled) f->SetEnabled(false);
  TCustomForm* previous = Screen().ActiveForm();
  modal_ = true;
  modalResult_ = mrNone;
  auto restore = [&] {
    modal_ = false;
    Hide();
    // Walks the live forms and uses the saved pointers only for comparison, so a form destroyed
    // during the modal loop is not touched here.
    for (TCustomForm* f : Screen().Forms())
      if (std::find(disabled.begin(), disabled.end(), f) != disabled.end()) f->SetEnabled(true);
    if (previous && previous != this && previous->Visible() &&
        std::find(Screen().Forms().begin(), Screen().Forms().end(), previous) != Screen().Forms().end())
      previous->Activate();
  };
  try {
    Show();
    while (modalResult_ == mrNone) {
      if (Application().Step()) continue;
      // When there is nothing to process, the back end may wait. If it returns false the dialog
      // ends as cancelled, since otherwise the loop would spin without end. The result is tested
      // again because it may have been set during that call.
      if (!UiBackend().ModalIdle(*this) && modalResult_ == mrNone) modalResult_ = mrCancel;
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return modalResult_;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  if (HandleAllocated()) UiBackend().WindowChanged(Handle());
}

void TCustomForm::SetWindowState(TWindowState state) {
  if (state == windowState_) return;
  windowState_ = state;
  if (HandleAllocated()) UiBackend().WindowChanged(Handle());
}

// Deletion is posted rather than done at once, so handlers of this form that are still running can
// return before CM_RELEASE deletes it.
void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE); }

bool TCustomForm::Active() const { return Screen().ActiveForm() == this; }

void TCustomForm::Activate() {
  Screen().SetActiveForm(this);
  // The control that was active last is preferred, then the first one in tab order, and the form's
  // own window takes the focus when there is neither.
  if (activeControl_ && activeControl_->CanFocus()) {
    activeControl_->SetFocus();
    return;
  }
  if (TWinControl* first = FindNextControl(nullptr, true, true, false))
    first->SetFocus();
  else if (Visible())
    ::platform::SetFocus(Handle());
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control && (control == this || !ContainsControl(control)))
    throw EInvalidOperation("Invalid ActiveControl value");
  // On an active, visible form the field is left alone and the focus is moved instead.
  // FocusChanged is what updates activeControl_ and notifies the controls. Otherwise the choice is
  // only stored, for Activate to use later.
  if (control && Active() && Visible()) {
    control->SetFocus();
    return;
  }
  activeControl_ = control;
}

void TCustomForm::FocusChanged(TWinControl* control) {
  TWinControl* next = control == this ? nullptr : control;
  TWinControl* old = activeControl_;
  if (old == next) return;
  // Set before any message goes out, so exit and enter handlers already see the new active
  // control.
  activeControl_ = next;
  // The nearest window containing both stays entered.
  TWinControl* common = old;
  while (common && !(next ? common->ContainsControl(next) : false)) common = common->Parent();
  // Exits run from the inside out. Moving from an edit in panel P to one in panel R, both on panel
  // Q, sends CM_EXIT to the edit and P, then CM_ENTER to R and the new edit. Q contains both and
  // gets neither.
  for (TWinControl* c = old; c && c != common && c != this; c = c->Parent()) c->Perform(CM_EXIT);
  std::vector<TWinControl*> enter;
  for (TWinControl* c = next; c && c != common && c != this; c = c->Parent()) enter.push_back(c);
  // The list was gathered from the inside out, so it is walked backwards to enter the outermost
  // container first.
  for (auto it = enter.rbegin(); it != enter.rend(); ++it) (*it)->Perform(CM_ENTER);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(next));
}

void TCustomForm::ControlRemoved(TControl* control) {
  // Counts the removed control itself as well as everything on it.
  auto inside = [control](const TControl* c) {
    for (; c; c = c->Parent())
      if (c == control) return true;
    return false;
  };
  // The focus leaves first (OnExit runs), then the form forgets the control.
  TWinControl* focused = FindControl(GetFocus());
  if (focused && inside(focused) && control != this) {
    if (Visible() && HandleAllocated())
      ::platform::SetFocus(Handle());
    else
      ::platform::SetFocus(0);
  }
  // The form itself disabled or hidden (under a modal dialog) keeps its active control, which
  // takes the focus again when the form is activated.
  if (control != this && activeControl_ && inside(activeControl_)) activeControl_ = nullptr;
  // A freed focus window took the focus with it: the form keeps it.
  if (GetFocus() == 0 && control != this && Active() && Visible() && HandleAllocated())
    ::platform::SetFocus(Handle());
}

namespace {

// Offers a dialog key to every showing, enabled control inside parent until one takes it.
LRESULT BroadcastDialogKey(TWinControl& parent, const TMessage& m) {
  // Goes depth first and asks a control before its children. A hidden or disabled container shuts
  // out everything on it, and the first nonzero answer ends the search.
  for (Integer i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    if (!child->Visible() || !child->Enabled()) continue;
    if (LRESULT r = child->Perform(CM_DIALOGKEY, m.WParam, m.LParam)) return r;
    if (auto* container = dynamic_cast<TWinControl*>(child))
      if (LRESULT r = BroadcastDialogKey(*container, m)) return r;
  }
  return 0;
}

}  // namespace

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGKEY: {
      Word key = static_cast<Word>(m.WParam);
      bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
      // Tab with Ctrl held is not handled here, so it falls through to the containers below. Shift
      // turns the direction round.
      if (key == VK_TAB && !ctrl) {
        SelectNext(activeControl_, !shift, true);
        m.Result = 1;
      } else if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        if (activeControl_) {
          SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
          m.Result = 1;
        }
      }
      // Otherwise the focused control's containers get a turn (Ctrl+Tab in page controls).
      for (TWinControl* c = activeControl_; !m.Result && c && c != this; c = c->Parent())
        m.Result = c->Perform(CM_DIALOGKEY, m.WParam, m.LParam);
      // Enter and Escape go to the form's default and cancel buttons.
      if (!m.Result && (key == VK_RETURN || key == VK_ESCAPE)) m.Result = BroadcastDialogKey(*this, m);
      return;
    }
    case CM_ACTIVATE:
      if (OnActivate) OnActivate(this);
      return;
    case CM_DEACTIVATE:
      if (OnDeactivate) OnDeactivate(this);
      return;
    case CM_VISIBLECHANGED:
      if (m.WParam == 0) {
        // OnHide runs while the form may still be the active one. Activation and focus are taken
        // away afterwards, so neither stays with a hidden form.
        if (OnHide) OnHide(this);
        if (Active()) Screen().SetActiveForm(nullptr);
        TWinControl* focused = FindControl(GetFocus());
        if (focused && ContainsControl(focused)) ::platform::SetFocus(0);
      }
      return;
    case CM_RELEASE:
      // The object is gone after this line, so nothing may follow it but the return, and callers
      // must not use the form once this message has been handled.
      delete this;
      return;
    case WM_CLOSE:
      Close();
      return;
    case CM_ENABLEDCHANGED:
      TWinControl::WndProc(m);
      // A form disabled under a modal dialog keeps the look its controls had, but whatever
      // repainted meanwhile took the disabled look: enabled again, everything on it repaints.
      if (Enabled()) InvalidateChildren(*this);
      return;
    case CM_TEXTCHANGED:  // the caption is the window's title
      TWinControl::WndProc(m);
      if (HandleAllocated()) UiBackend().WindowChanged(Handle());
      return;
    default:
      TWinControl::WndProc(m);
  }
}

void TCustomForm::PaintWindow(HDC dc) {
  canvas_->SetHandle(dc);
  canvas_->Font().Assign(Font());
  canvas_->Brush().SetColor(Color());
  // The canvas only borrows the context for this paint. The handle is taken back on both ways out,
  // so a throwing OnPaint does not leave the canvas holding it.
  try {
    Paint();
  } catch (...) {
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- TScreen ----

TScreen& Screen() {
  static TScreen* screen = new TScreen;  // lives as long as the process
  return *screen;
}

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  ShowCursorFor(mouseControl_);
}

Integer TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
Integer TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

void TScreen::SetMouseControl(TControl* control) {
  if (control == mouseControl_) return;
  TControl* old = mouseControl_;
  mouseControl_ = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  // The leave handler may move the mouse control again or destroy the new one, in which case
  // ControlDestroying clears the field. The enter message goes out only if the field still names
  // this control.
  if (control && mouseControl_ == control) control->Perform(CM_MOUSEENTER);
  Application().MouseEntered(mouseControl_);
}

void TScreen::ShowCursorFor(TControl* control) {
  // A screen cursor other than crDefault overrides every control's own, and the back end hears
  // only of changes.
  TCursor c = cursor_ != crDefault ? cursor_ : (control ? control->Cursor() : crDefault);
  if (c == shown_) return;
  shown_ = c;
  UiBackend().CursorChanged(c);
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (activeForm_ == form) activeForm_ = nullptr;
}

void TScreen::BringToFront(TCustomForm* form) {
  // Removing the form also clears activeForm_ when it was the active one, so a caller has to
  // activate it afterwards, as Show does.
  RemoveForm(form);
  forms_.push_back(form);
}

void TScreen::SetActiveForm(TCustomForm* form) {
  if (form == activeForm_) return;
  TCustomForm* old = activeForm_;
  // Switched before either message is sent, so Active() gives the new answer in both handlers.
  activeForm_ = form;
  if (old) old->Perform(CM_DEACTIVATE);
  if (form) form->Perform(CM_ACTIVATE);
}

void TScreen::ControlDestroying(TControl* control) {
  if (mouseControl_ == control) mouseControl_ = nullptr;
  // A control can go while its form cannot reach it through its parents any more (an inner
  // control freed after its holder left the form): no form keeps it as its active control.
  for (TCustomForm* form : forms_)
    if (form->ActiveControl() == control) form->ForgetActiveControl();
}

namespace {

TWinControl* DeepestAt(TWinControl* win, TPoint screen) {
  // The last child is topmost, so the search runs backwards. Hidden and disabled children are
  // passed over, and the point then belongs to a sibling beneath them or to win itself.
  for (Integer i = win->ControlCount() - 1; i >= 0; --i) {
    auto* child = dynamic_cast<TWinControl*>(win->Controls(i));
    if (!child || !child->Visible() || !child->Enabled()) continue;
    TPoint p = win->ScreenToClient(screen);
    TRect r = child->BoundsRect();
    TRect client = win->ClientRect();
    if (p.x < client.left || p.y < client.top || p.x >= client.right || p.y >= client.bottom) continue;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return DeepestAt(child, screen);
  }
  return win;
}

}  // namespace

TWinControl* TScreen::WindowFromPoint(TPoint screen) const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
    TCustomForm* form = *it;
    if (!form->Visible() || !form->HandleAllocated()) continue;
    TRect r = form->BoundsRect();
    if (screen.x < r.left || screen.y < r.top || screen.x >= r.right || screen.y >= r.bottom) continue;
    // The topmost visible form at the point decides alone. When it is disabled, as under a modal
    // dialog, the answer is null and the search does not go on to the forms behind it.
    return form->Enabled() ? DeepestAt(form, screen) : nullptr;
  }
  return nullptr;
}

}  // namespace platform
