/*
 * Runs a drop-down list combo whose list is a child of the form, while the combo itself keeps the
 * focus and the mouse capture. Two indexes matter: itemIndex_ is the settled choice, and the
 * list's own index is only a highlight while the list is down. Mouse and keys move the highlight,
 * and CloseUp(true) hands it to UserSelect, which settles it and fires the events; CloseUp(false)
 * drops it. Changing the items closes the list, because it shows a copy of the texts.
 */
#include "platform/ui/std_lists_combo.h"

#include <algorithm>

#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/std_draw.h"

namespace platform {

namespace {
// Function key codes are consecutive, so F4 is three after F1.
constexpr Word kVkF4 = VK_F1 + 3;
}  // namespace

// The list a combo box drops down: a plain-bordered list box on the combo's form that
// draws the combo's items. The combo keeps the focus and the mouse while it shows.
class TComboDropList : public TListBox {
 public:
  explicit TComboDropList(TComboBox& combo) : combo_(combo) {
    SetTabStop(false);
    SetVisible(false);
  }

  void MouseDown(TMouseButton, TShiftState, Integer x, Integer y) override {
    // A press only moves the highlight; the choice is made on release.
    Integer i = ItemAtPos(TPoint{x, y}, true);
    if (i >= 0) SetItemIndex(i);
  }
  void MouseUp(TMouseButton button, TShiftState, Integer x, Integer y) override {
    if (button != mbLeft || !combo_.DroppedDown()) return;
    Integer i = ItemAtPos(TPoint{x, y}, true);
    if (i >= 0) SetItemIndex(i);
    // A release on no item closes the list without choosing.
    combo_.CloseUp(i >= 0);
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TListBox::CreateParams(params);
    // Swaps the sunken edge for a thin border, which PlaceList counts as 2 pixels of the height.
    params.ExStyle &= ~WS_EX_CLIENTEDGE;
    params.Style |= WS_BORDER;
  }
  void DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state) override {
    state.Exclude(odFocused);
    // Drawing goes back to the combo's virtual DrawItem, so a descendant's drawing shows in the
    // rows as well as in the field.
    combo_.DrawItem(canvas, index, rect, state);
  }

 private:
  TComboBox& combo_;
};

TComboBox::TComboBox(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
  // SetDroppedDown and CloseUp take and release the capture themselves.
  ControlStyle().Exclude(csCaptureMouse);
  items_.OnChange = [this](TControlItems::TChange change, Integer index) { ItemsChanged(change, index); };
}

TComboBox::~TComboBox() {
  // The callback captures this, so it is detached first. The list holds a reference to the combo
  // and goes while the combo's members still exist.
  items_.OnChange = nullptr;
  list_.reset();
}

void TComboBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

TListBox* TComboBox::DropList() const { return list_.get(); }

void TComboBox::ItemsChanged(TControlItems::TChange change, Integer index) {
  // FollowItemIndex leaves the index alone for Cleared, so that case is set to -1 here.
  itemIndex_ = change == TControlItems::TChange::Cleared ? -1 : FollowItemIndex(itemIndex_, change, index);
  if (dropped_) CloseUp(false);
  Invalidate();
}

void TComboBox::SetItemIndex(Integer index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  // Keeps the highlight in step when code sets the index while the list is down.
  if (dropped_ && list_) list_->SetItemIndex(index);
  Invalidate();
}

std::u16string TComboBox::Text() const { return itemIndex_ >= 0 ? items_[itemIndex_] : std::u16string(); }

// IndexOf gives -1 for an unknown text, which clears the selection.
void TComboBox::SetText(const std::u16string& text) { SetItemIndex(items_.IndexOf(text)); }

void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  Invalidate();
}

void TComboBox::SetItemHeight(Integer height) {
  // PlaceList divides by this height, so it must not fall to 0.
  itemHeight_ = std::max(height, 1);
  Invalidate();
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::Select() {
  if (OnSelect) OnSelect(this);
}

void TComboBox::UserSelect(Integer index) {
  if (index < 0 || index >= items_.Count() || index == itemIndex_) return;
  // Stored before the events fire, so handlers already read the new selection.
  itemIndex_ = index;
  Invalidate();
  Change();
  Select();
}

void TComboBox::PlaceList() {
  // The list is parented to the form, or else to the topmost parent, so that it can reach beyond
  // the combo's own container. With no host it is not placed, and SetDroppedDown then stays
  // closed.
  TWinControl* host = GetParentForm(this);
  if (!host) {
    host = Parent();
    while (host && host->Parent()) host = host->Parent();
  }
  if (!host) return;
  if (!list_) list_ = std::make_unique<TComboDropList>(*this);
  list_->SetParent(host);
  list_->Font().Assign(Font());
  list_->SetItemHeight(itemHeight_);
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<std::size_t>(items_.Count()));
  for (Integer i = 0; i < items_.Count(); ++i) texts.push_back(items_[i]);
  // Only the texts are copied. Item data stays with the combo, whose DrawItem reads it from its
  // own items.
  list_->Items().SetStrings(texts);
  // An empty combo still shows one blank row. With 20 items, a count of 8 and rows of 16, the
  // height is 8 * 16 + 2 = 130.
  Integer rows = std::clamp(items_.Count(), 1, dropDownCount_);
  Integer height = rows * itemHeight_ + 2;
  // Client origin of the combo in host coordinates; taking off the border width gives its outer
  // corner.
  TPoint below = host->ScreenToClient(ClientToScreen(TPoint{0, 0}));
  Integer edge = BorderWidth();
  Integer left = below.x - edge, top = below.y - edge + Height();
  // Above the field when it does not fit below but fits there; else fewer rows below.
  if (top + height > host->ClientHeight()) {
    // top - Height() is the field's upper edge. With a host 300 high, a field at 250 that is 21
    // high and a list of 130, top is 271; 271 + 130 overflows, 271 - 21 - 130 = 120 fits, so the
    // list goes to 120.
    if (top - Height() - height >= 0) {
      top = top - Height() - height;
    } else {
      rows = std::max((host->ClientHeight() - top - 2) / itemHeight_, 1);
      height = rows * itemHeight_ + 2;
    }
  }
  list_->SetBounds(left, top, Width(), height);
  list_->BringToFront();
  list_->Show();
  list_->SetItemIndex(itemIndex_);
}

void TComboBox::SetDroppedDown(bool dropped) {
  if (dropped == dropped_) return;
  if (!dropped) {
    CloseUp(false);
    return;
  }
  // dropped_ is still false here, so a handler that fills the items does not trigger the close in
  // ItemsChanged.
  if (OnDropDown) OnDropDown(this);
  PlaceList();
  if (!list_ || !list_->Parent()) return;
  dropped_ = true;
  SetMouseCapture(true);
  Invalidate();
}

void TComboBox::CloseUp(bool accept) {
  if (!dropped_) return;
  // Cleared first, so a nested CloseUp set off by hiding the list or releasing the capture returns
  // at once.
  dropped_ = false;
  Integer chosen = list_ ? list_->ItemIndex() : -1;
  if (list_) list_->Hide();
  if (MouseCapture()) SetMouseCapture(false);
  Invalidate();
  // Fires before the choice is settled, so the handler still sees the old ItemIndex. UserSelect
  // checks the range again in case the handler changed the items.
  if (OnCloseUp) OnCloseUp(this);
  if (accept) UserSelect(chosen);
}

Integer TComboBox::ListItemAt(TPoint p) const {
  if (!list_ || !list_->Parent()) return -2;
  // The point is relative to the combo, which holds the capture, so both sides are compared in
  // screen coordinates. The list's Left and Top are relative to its parent, hence the parent's
  // conversion.
  TPoint s = ClientToScreen(p);
  TPoint origin = list_->Parent()->ClientToScreen(TPoint{list_->Left(), list_->Top()});
  if (s.x < origin.x || s.y < origin.y || s.x >= origin.x + list_->Width() || s.y >= origin.y + list_->Height())
    return -2;
  return list_->ItemAtPos(list_->ScreenToClient(s), true);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) {
    if (!dropped_) {
      if (!Focused() && CanFocus()) SetFocus();
      // Opens only with the focus in hand, since losing the focus closes the list.
      if (Focused()) SetDroppedDown(true);
    } else {
      Integer i = ListItemAt(TPoint{x, y});
      if (i >= 0) list_->SetItemIndex(i);
      else if (i == -2) CloseUp(false);  // on the field (toggles) or outside
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TComboBox::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (dropped_) {
    Integer i = ListItemAt(TPoint{x, y});
    if (i >= 0 && i != list_->ItemIndex()) list_->SetItemIndex(i);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TComboBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (dropped_ && button == mbLeft) {
    Integer i = ListItemAt(TPoint{x, y});
    // The release after the opening press usually lands on the field, gives -2, and so leaves the
    // list open.
    if (i >= 0) {
      list_->SetItemIndex(i);
      CloseUp(true);
    } else if (!MouseCapture()) {
      SetMouseCapture(true);  // the release ended the capture; the list keeps the mouse
    }
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

bool TComboBox::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  if (dropped_) return list_->DoMouseWheel(shift, wheelDelta, mousePos);
  Integer n = items_.Count();
  // Moves one item per message whatever the size of the delta. From -1 either direction lands on
  // item 0.
  if (n > 0) UserSelect(std::clamp(itemIndex_ + (wheelDelta < 0 ? 1 : -1), 0, n - 1));
  return true;
}

void TComboBox::KeyDown(Word& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // A zero key means the inherited handling has consumed it.
  if (key == 0) return;
  bool alt = shift.Contains(ssAlt);
  if (key == kVkF4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    // Closing by F4 or Alt with an arrow accepts the highlight, as Enter does.
    if (dropped_) CloseUp(true);
    else SetDroppedDown(true);
    key = 0;
    return;
  }
  if (dropped_ && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseUp(key == VK_RETURN);
    key = 0;
    return;
  }
  Integer n = items_.Count();
  if (n == 0) return;
  // While the list is down the keys move its highlight and fire no change events; closed, they
  // change the selection itself.
  Integer cur = dropped_ ? list_->ItemIndex() : itemIndex_;
  // One row less than a full page keeps a row of the old page in view.
  Integer page = dropped_ ? std::max(list_->VisibleRows() - 1, 1) : 1;
  Integer target;
  switch (key) {
    case VK_UP: case VK_LEFT: target = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: case VK_RIGHT: target = cur + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    case VK_PRIOR: target = cur - page; break;
    case VK_NEXT: target = cur + page; break;
    default: return;
  }
  key = 0;
  // Turns overshoots into the ends: from item 3 with a page of 7, Page Up gives -4 and so item 0.
  target = std::clamp(target, 0, n - 1);
  if (dropped_) list_->SetItemIndex(target);
  else UserSelect(target);
}

void TComboBox::KeyPress(WideChar& key) {
  TCustomControl::KeyPress(key);
  if (key == 0) return;
  // The search starts after the current item, so repeating a letter steps through the items that
  // begin with it.
  Integer i = FindItemByChar(items_, dropped_ ? list_->ItemIndex() : itemIndex_, key);
  if (i < 0) return;
  key = 0;
  if (dropped_) list_->SetItemIndex(i);
  else UserSelect(i);
}

void TComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // All keys are claimed only while the list is down, so that Enter and Esc reach KeyDown;
      // otherwise they stay with the form.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
      return;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case CM_CANCELMODE:
      CloseUp(false);
      Invalidate();
      break;
    case WM_SETFOCUS:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
      if (!Visible()) CloseUp(false);
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

TRect TComboBox::ButtonRect() const {
  TRect c = ClientRect();
  Integer w = std::min(GetSystemMetrics(SM_CXVSCROLL), c.Width());
  return TRect{c.right - w, c.top, c.right, c.bottom};
}

void TComboBox::DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state) {
  if (style_ == csOwnerDrawFixed && OnDrawItem) {
    canvas.FillRect(rect);
    OnDrawItem(this, canvas, index, rect, state);
    return;
  }
  DrawListItemText(canvas, rect, index >= 0 ? items_[index] : std::u16string(), !state.Contains(odDisabled));
}

void TComboBox::Paint() {
  TCanvas& c = *Canvas();
  TRect client = ClientRect();
  TRect button = ButtonRect();
  bool enabled = EnabledChain();
  FillSolid(c, TRect{client.left, client.top, button.left, client.bottom}, enabled ? Color() : clBtnFace);
  TRect face = DrawButtonFace(c, button, dropped_, false);
  DrawDropDownArrow(c, face, enabled);
  TRect field{client.left + 1, client.top + 1, button.left - 1, client.bottom - 1};
  if (field.right <= field.left || field.bottom <= field.top) return;
  // While the list is down the highlight is shown there, so the field is painted plain.
  bool focused = Focused() && !dropped_;
  TOwnerDrawState state{odComboBoxEdit};
  if (focused) state.Include(odSelected), state.Include(odFocused);
  if (!enabled) state.Include(odDisabled);
  // DrawItem fills the background with the current brush, so the colours must be set before the
  // call.
  c.Brush().SetColor(focused ? clHighlight : (enabled ? Color() : clBtnFace));
  c.Font().SetColor(focused ? clHighlightText : Font().Color());
  // With nothing selected DrawItem is skipped, so owner-draw handlers get no index of -1 from the
  // field.
  if (itemIndex_ >= 0) DrawItem(c, itemIndex_, field, state);
  else c.FillRect(field);
  c.Brush().SetColor(Color());
  c.Font().SetColor(Font().Color());
  if (focused) DrawFocusRectangle(c, field);
}

}  // namespace platform
