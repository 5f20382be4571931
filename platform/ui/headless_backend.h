// The back end without a display: the caller owns the clock and feeds input; beeps, cursor
// shapes and caret changes are recorded instead of shown.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/control_types.h"
#include "platform/ui/themes.h"
#include "platform/ui/ui_backend.h"

namespace platform {

class TDialogResponder;

class THeadlessBackend : public TUiBackend {
 public:
  Int64 Now() const override { return now_; }
  void SetNow(Int64 ms) { now_ = ms; }
  // Moves the clock forward by `ms`, stopping at every timer due on the way and handling the
  // messages ready at that time (timers fire at their own times, in order).
  void Advance(Int64 ms);
  // Handles every message ready now.
  void Pump();

  // Input at screen coordinates (queued; run Pump or Advance to deliver it).
  void MouseMove(TPoint screen);
  void MouseDown(TMouseButton button, TPoint screen);
  void MouseUp(TMouseButton button, TPoint screen);
  // Press and release at one point.
  void Click(TMouseButton button, TPoint screen);
  void Wheel(Integer delta, TPoint screen);
  void KeyDown(Word vk);
  void KeyUp(Word vk);
  void Char(WideChar ch);
  // Key down, the character (when not 0), key up.
  void PressKey(Word vk, WideChar ch = 0);

  // Called when a modal form has nothing left to handle; it may feed input, set the form's
  // ModalResult or advance time. Returning false (or no handler) cancels the form.
  std::function<bool(TCustomForm& form)> OnModalIdle;
  bool ModalIdle(TCustomForm& form) override { return OnModalIdle ? OnModalIdle(form) : false; }

  void Beep(UINT kind) override { beeps_.push_back(kind); }
  const std::vector<UINT>& Beeps() const { return beeps_; }
  void CursorChanged(Integer cursor) override { cursor_ = cursor; }
  Integer Cursor() const { return cursor_; }
  void CaretChanged(const TCaretState& caret) override { ++caretChanges_; }
  Integer CaretChanges() const { return caretChanges_; }

  Integer SystemMetric(int index) const override;
  void SetSystemMetric(int index, Integer value) { metrics_[index] = value; }
  UINT DefaultDoubleClickTime() const override { return doubleClickTime_; }
  void SetDefaultDoubleClickTime(UINT ms) { doubleClickTime_ = ms; }
  Integer WheelScrollLines() const override { return wheelLines_; }
  void SetWheelScrollLines(Integer lines) { wheelLines_ = lines; }

  // ---- Menus ----
  // Called for every popup menu shown, with the menu and its screen point: the item the user
  // picks (null: the menu is closed without a choice). No handler: closed without a choice.
  // Menus shown are counted either way.
  std::function<TMenuItem*(TPopupMenu& menu, TPoint screen)> OnPopupMenu;
  TMenuItem* RunPopupMenu(TPopupMenu& menu, TPoint screen) override {
    ++menusShown_;
    return OnPopupMenu ? OnPopupMenu(menu, screen) : nullptr;
  }
  Integer MenusShown() const { return menusShown_; }

  // ---- Visual style ----
  // No theme, unless a test installs a service that stands in for a desktop's (null: none
  // again). Controls holding handles of the old service must have closed them or be gone.
  void SetThemeService(std::unique_ptr<TThemeService> service) { themes_ = std::move(service); }
  TThemeService& Themes() override { return themes_ ? *themes_ : TUiBackend::Themes(); }

  // ---- Dialogs and drag and drop ----
  // The responder answering dialogs and modal forms (not owned; responder.h attaches itself).
  // Without one every dialog raises EUnexpectedDialog.
  void SetResponder(TDialogResponder* responder) { responder_ = responder; }
  TDialogResponder* Responder() const { return responder_; }
  bool RunFileDialog(TFileDialogRequest& request) override;
  bool RunFontDialog(TFontDialogRequest& request) override;
  bool RunColorDialog(TColorDialogRequest& request) override;
  Integer RunMessageBox(const TMessageBoxRequest& request) override;
  // Called when a drag has no queued input left; it may feed input. Returning false (or no
  // handler) cancels the drag.
  std::function<bool()> OnDragIdle;
  bool DragIdle() override { return OnDragIdle ? OnDragIdle() : false; }

 private:
  TDialogResponder* responder_ = nullptr;
  std::unique_ptr<TThemeService> themes_;
  Int64 now_ = 1000;
  std::vector<UINT> beeps_;
  Integer cursor_ = 0;
  Integer caretChanges_ = 0;
  Integer menusShown_ = 0;
  std::map<int, Integer> metrics_;
  UINT doubleClickTime_ = 500;
  Integer wheelLines_ = 3;
};

// The headless back end, installing a fresh one when another kind is in use.
THeadlessBackend& Headless();

}  // namespace platform
