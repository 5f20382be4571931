/*
 * Turns mouse and keyboard input into a pressed look and clicks for push buttons, check boxes and
 * radio buttons. TButtonControl holds the shared part: the mouse handlers track the pressed state,
 * and releasing Space calls Click. TButton adds the form's modal result and the Enter and Escape
 * keys. Check boxes and radio buttons change state in Click, and their state setters then call
 * TButtonControl::Click, so setting a new state from code (for a radio button, checking it) raises
 * a click too.
 */
#include "platform/ui/std_buttons.h"

#include <algorithm>

namespace platform {

// ---- TButtonControl

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
  SetTabStop(true);
  ControlStyle().Exclude(csDoubleClicks);  // a fast second click is another click
}

void TButtonControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (m.Msg == WM_KILLFOCUS) {
        // Forgets a held Space, so its release after focus has left and returned does not click.
        spaceDown_ = false;
        SetPressed(false);
      }
      Invalidate();
      break;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TButtonControl::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Invalidate();
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft && EnabledChain()) {
    if (CanFocus() && !Focused()) SetFocus();
    SetPressed(true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseMove(TShiftState shift, Integer x, Integer y) {
  // While the left button is held, the pressed look follows the pointer in and out. The right and
  // bottom edges are outside: in a client area 75 wide from 0, x = 74 is in and 75 is out.
  if (MouseCapture() && shift.Contains(ssLeft)) {
    TRect r = ClientRect();
    SetPressed(x >= r.left && x < r.right && y >= r.top && y < r.bottom);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // Cleared before the inherited handler, so whatever runs from there finds the button already up.
  if (button == mbLeft) SetPressed(false);
  TCustomControl::MouseUp(button, shift, x, y);
}

void TButtonControl::KeyDown(Word& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // Tested after the inherited handler, which gets the key by reference and can set it to 0 to
  // stop the press. Repeats from a held key change nothing, as SetPressed ignores an equal state.
  if (key == VK_SPACE && EnabledChain()) {
    spaceDown_ = true;
    SetPressed(true);
  }
}

void TButtonControl::KeyUp(Word& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // Requires the press to have started here: a Space pressed in another control and released in
  // this one does not click.
  if (key == VK_SPACE && spaceDown_) {
    spaceDown_ = false;
    SetPressed(false);
    if (EnabledChain()) Click();
  }
}

// Centres glyph and caption vertically, with a 4-pixel gap between them. In a 97 by 17 client at
// 0,0 with a 13-pixel glyph and a 40 by 13 caption, the glyph is at 0,2 and the text rectangle is
// 17,2 to 59,15. The right side stops at the client's edge.
void CheckLayout(TCanvas& c, const TRect& client, Integer glyphSize, const std::u16string& caption,
                 TPoint& glyphPos, TRect& textRect) {
  glyphPos = TPoint{client.left, client.top + (client.Height() - glyphSize) / 2};
  TSize ext = CaptionExtent(c, caption);
  Integer left = client.left + glyphSize + 4;
  Integer top = client.top + (client.Height() - ext.cy) / 2;
  textRect = TRect{left, top, std::min(client.right, left + ext.cx + 2), top + ext.cy};
}

void TButtonControl::PaintGlyphAndCaption(
    Integer glyphSize, const std::function<void(TCanvas&, Integer x, Integer y, bool enabled)>& drawGlyph) {
  TCanvas& c = *Canvas();
  TRect client = ClientRect();
  bool enabled = EnabledChain();
  c.Brush().SetColor(Color());
  c.FillRect(client);
  TPoint glyph;
  TRect text;
  CheckLayout(c, client, glyphSize, Caption(), glyph, text);
  drawGlyph(c, glyph.x, glyph.y, enabled);
  // The text rectangle is two pixels wider than the caption; starting one pixel in leaves room for
  // the focus rectangle on both sides.
  DrawCaption(c, TRect{text.left + 1, text.top, text.right, text.bottom}, Caption(), 0, enabled);
  if (Focused()) DrawFocusRectangle(c, TRect{text.left, text.top - 1, text.right, text.bottom + 1});
}

// ---- TButton

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  Invalidate();
}

void TButton::Click() {
  // Set before the inherited Click, so code run from there sees the result and can still change
  // it. mrNone leaves the form untouched.
  if (modalResult_ != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // A focused button answers Enter itself rather than the form's default button.
      if (m.WParam == VK_RETURN) {
        m.Result = 1;
        return;
      }
      break;
    case CM_DIALOGKEY:
      // Lets a button act without having focus: Enter for the default one, Escape for the cancel
      // one. A disabled button passes the message on, and Result 1 marks it as handled.
      if (((m.WParam == VK_RETURN && default_) || (m.WParam == VK_ESCAPE && cancel_)) && EnabledChain()) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  TButtonControl::WndProc(m);
}

void TButton::KeyDown(Word& key, TShiftState shift) {
  TButtonControl::KeyDown(key, shift);
  // Enter clicks as the key goes down, while Space waits for its release.
  if (key == VK_RETURN && EnabledChain()) Click();
}

void TButton::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  bool enabled = EnabledChain();
  // A focused button gets the default look too, whatever default_ says.
  TRect content = DrawButtonFace(c, r, Pressed(), default_ || Focused(), Color());
  c.Font().Assign(Font());
  c.Font().SetColor(clBtnText);
  DrawCaption(c, content, Caption(), kTextCenter | kTextVCenter, enabled);
  if (Focused()) {
    // The focus rectangle grows by a pixel on each side when pressed: on a 75 by 25 button it goes
    // from 4,4..71,21 to 3,3..72,22.
    Integer inset = Pressed() ? 3 : 4;
    DrawFocusRectangle(c, TRect{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset});
  }
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == state_) return;
  state_ = state;
  Invalidate();
  // The base version is named because TCheckBox::Click would toggle again.
  TButtonControl::Click();
}

// Cycles unchecked, checked, grayed, unchecked; grayed is skipped unless allowed, but a box
// already grayed can still leave that state.
void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCheckBox::Click() { Toggle(); }

void TCheckBox::Paint() {
  PaintGlyphAndCaption(kCheckSize, [this](TCanvas& c, Integer x, Integer y, bool enabled) {
    DrawCheckBox(c, x, y, state_, enabled, Pressed());
  });
}

// ---- TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

// The group is every radio button directly on the same parent. Checking one clears the others and
// leaves it the group's only tab stop. checked_ changes first, so a click handler that checks the
// same button again returns at once.
void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Invalidate();
  std::vector<TRadioButton*> others;
  if (Parent())
    for (Integer i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* rb = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); rb && rb != this) others.push_back(rb);
  if (!v) {
    // No button of the group checked: Tab reaches each again.
    if (std::none_of(others.begin(), others.end(), [](TRadioButton* rb) { return rb->checked_; })) {
      SetTabStop(true);
      for (TRadioButton* rb : others) rb->SetTabStop(true);
    }
    return;
  }
  for (TRadioButton* rb : others) {
    rb->SetTabStop(false);
    if (rb->checked_) {
      // Written directly, so the button losing its check raises no click.
      rb->checked_ = false;
      rb->Invalidate();
    }
  }
  SetTabStop(true);
  TButtonControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::WndProc(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Asks for the arrow keys, which would otherwise serve dialog navigation and not reach
    // KeyDown.
    m.Result = DLGC_WANTARROWS;
    return;
  }
  TButtonControl::WndProc(m);
}

void TRadioButton::KeyDown(Word& key, TShiftState shift) {
  TButtonControl::KeyDown(key, shift);
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return;
  if (!Parent()) return;
  // Next (or previous) focusable radio button of the group in tab order, wrapping.
  bool forward = key == VK_RIGHT || key == VK_DOWN;
  std::vector<TRadioButton*> group;
  for (Integer i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* rb = dynamic_cast<TRadioButton*>(Parent()->Controls(i))) group.push_back(rb);
  // Stable, so buttons with equal tab order keep their order on the parent.
  std::stable_sort(group.begin(), group.end(),
                   [](TRadioButton* a, TRadioButton* b) { return a->TabOrder() < b->TabOrder(); });
  auto it = std::find(group.begin(), group.end(), this);
  if (it == group.end()) return;
  std::size_t n = group.size(), at = static_cast<std::size_t>(it - group.begin());
  for (std::size_t step = 1; step < n; ++step) {
    // Adding n before subtracting keeps the unsigned index from going below zero. With three
    // buttons, going back from 0 gives (0 + 3 - 1) % 3 = 2, and going forward from 2 gives 0. As
    // step stays below n, the button never picks itself.
    TRadioButton* next = group[(forward ? at + step : at + n - step) % n];
    if (!next->CanFocus()) continue;
    // Focus moves first, so the click raised by SetChecked runs with the new button focused.
    next->SetFocus();
    next->SetChecked(true);
    break;
  }
  // The arrow counts as used even when no other button could take the focus.
  key = 0;
}

void TRadioButton::Paint() {
  PaintGlyphAndCaption(kRadioSize, [this](TCanvas& c, Integer x, Integer y, bool enabled) {
    DrawRadioCircle(c, x, y, checked_, enabled, Pressed());
  });
}

}  // namespace platform
