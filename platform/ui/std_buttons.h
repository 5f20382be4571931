// Push button, check box and radio button.
#pragma once

#include <functional>

#include <string>

#include "platform/ui/forms.h"
#include "platform/ui/std_draw.h"

namespace platform {

// Shared behaviour of the buttons: focus on click, a pressed look while the left button or
// Space is held, repaint on focus and enabled changes. Painted as disabled when any parent is
// disabled.
class TButtonControl : public TCustomControl {
 public:
  explicit TButtonControl(TComponent* owner = nullptr);
  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyUp(Word& key, TShiftState shift) override;
  bool Pressed() const { return pressed_; }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void SetPressed(bool pressed);
  // Check box and radio button look: background, the glyph at the left, the caption beside it
  // and the focus frame around the caption.
  void PaintGlyphAndCaption(Integer glyphSize,
                            const std::function<void(TCanvas&, Integer x, Integer y, bool enabled)>& drawGlyph);

 private:
  bool pressed_ = false;
  bool spaceDown_ = false;
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner = nullptr);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // Drawn with a dark frame (as is a focused button).
  bool Default() const { return default_; }
  void SetDefault(bool v);
  // Marks the button that answers Escape (kept for the form's dialog keys).
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  // Set as the parent form's ModalResult on a click.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  void Click() override;
  // Enter clicks a focused button (Space clicks every button).
  void KeyDown(Word& key, TShiftState shift) override;
  // Enter anywhere on the form clicks the default button, Escape the cancel button.
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* owner = nullptr);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TCheckBoxState State() const { return state_; }
  // Fires OnClick when the state changes.
  void SetState(TCheckBoxState state);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  // Clicks cycle unchecked, checked, grayed when set (else unchecked, checked).
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }
  // The next state in the click cycle.
  void Toggle();
  // A user click: toggles.
  void Click() override;

 protected:
  void Paint() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
};

// Radio buttons with the same parent form one group: checking one unchecks the others.
// Arrow keys move to the next radio button of the group and check it.
class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner = nullptr);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  bool Checked() const { return checked_; }
  // Checking unchecks the siblings and fires OnClick; only the checked button of a group is
  // a tab stop.
  void SetChecked(bool v);
  void Click() override;
  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;

 protected:
  void Paint() override;

 private:
  bool checked_ = false;
};

// The text and glyph layout the check box and radio button share: the glyph's left edge and
// the caption's rectangle within `client`.
void CheckLayout(TCanvas& c, const TRect& client, Integer glyphSize, const std::u16string& caption,
                 TPoint& glyphPos, TRect& textRect);

}  // namespace platform
