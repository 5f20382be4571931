/*
 * Runs a scrolling list box on top of an item list that reports its own changes. Those reports
 * keep the selection flags, focus item, range anchor and first visible row in line with the items.
 * Mouse and keyboard input is turned into an item index and goes through UserSelect, which applies
 * the modifier rules, scrolls and repaints; Ctrl+keys and Space are handled directly in KeyDown.
 * The scroll position lives in topIndex_ and is mirrored to the window's scroll bar once a handle
 * exists.
 */
#include "platform/ui/std_lists.h"

#include <algorithm>

#include "platform/ui/input_state.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/std_draw.h"

namespace platform {

TListBox::TListBox(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 120, 97);
  SetColor(clWindow);
  SetTabStop(true);
  items_.OnChange = [this](TControlItems::TChange change, Integer index) { ItemsChanged(change, index); };
}

// items_ outlives selected_ during member destruction, so a late notification must not reach this
// object.
TListBox::~TListBox() { items_.OnChange = nullptr; }

void TListBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

// UpdateScrollBar does nothing without a handle, so a range built up earlier is first applied
// here.
void TListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBar();
}

// Called after the list has changed. In multi-select mode selected_ must gain or lose its flag at
// the same index, or later flags would belong to the wrong items.
void TListBox::ItemsChanged(TControlItems::TChange change, Integer index) {
  switch (change) {
    case TControlItems::TChange::Inserted:
      if (multiSelect_) selected_.insert(selected_.begin() + index, false);
      itemIndex_ = FollowItemIndex(itemIndex_, change, index);
      anchor_ = FollowItemIndex(anchor_, change, index);
      break;
    case TControlItems::TChange::Deleted:
      if (multiSelect_) selected_.erase(selected_.begin() + index);
      itemIndex_ = FollowItemIndex(itemIndex_, change, index);
      anchor_ = FollowItemIndex(anchor_, change, index);
      break;
    case TControlItems::TChange::Cleared:
      // Sized from the current count, so the one-flag-per-item rule holds whatever the list now
      // contains.
      selected_.assign(multiSelect_ ? items_.Count() : 0, false);
      itemIndex_ = anchor_ = -1;
      topIndex_ = 0;
      break;
    case TControlItems::TChange::Changed:
      break;
  }
  // Removing items can leave the first row past the new maximum: with 20 items and 6 visible rows
  // the limit is 14, with 10 items it is 4.
  topIndex_ = std::clamp(topIndex_, 0, MaxTopIndex());
  UpdateScrollBar();
  Invalidate();
}

Integer TListBox::VisibleRows() const { return std::max(ClientHeight() / std::max(itemHeight_, 1), 1); }

Integer TListBox::MaxTopIndex() const { return std::max(items_.Count() - VisibleRows(), 0); }

void TListBox::UpdateScrollBar() {
  // Setting the range can show or hide the bar, which resizes the client area and comes back
  // through WM_SIZE; the flag stops that recursion.
  if (!HandleAllocated() || updatingScroll_) return;
  updatingScroll_ = true;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = std::max(items_.Count() - 1, 0);
  si.nPage = static_cast<UINT>(VisibleRows());
  si.nPos = topIndex_;
  SetScrollInfo(Handle(), SB_VERT, si, true);
  updatingScroll_ = false;
}

void TListBox::SetItemIndex(Integer index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  if (multiSelect_) {
    // In multi-select mode this adds the item to the selection and leaves the other flags as they
    // are.
    itemIndex_ = anchor_ = index;
    if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
  } else {
    if (index == itemIndex_) return;
    itemIndex_ = anchor_ = index;
  }
  MakeVisible(index);
  Invalidate();
}

void TListBox::SetItemHeight(Integer height) {
  // A height of at least 1 keeps the division in ItemAtPos valid.
  height = std::max(height, 1);
  if (height == itemHeight_) return;
  itemHeight_ = height;
  topIndex_ = std::clamp(topIndex_, 0, MaxTopIndex());
  UpdateScrollBar();
  Invalidate();
}

void TListBox::SetTopIndex(Integer index) {
  index = std::clamp(index, 0, MaxTopIndex());
  if (index == topIndex_) return;
  topIndex_ = index;
  if (HandleAllocated()) SetScrollPos(Handle(), SB_VERT, topIndex_, true);
  Invalidate();
}

// Scrolls by the least amount needed. With 6 rows and top 0, index 8 gives top 8 - 6 + 1 = 3,
// which makes it the last full row.
void TListBox::MakeVisible(Integer index) {
  if (index < 0) return;
  if (index < topIndex_) SetTopIndex(index);
  else if (index >= topIndex_ + VisibleRows()) SetTopIndex(index - VisibleRows() + 1);
}

void TListBox::SetMultiSelect(bool v) {
  if (v == multiSelect_) return;
  multiSelect_ = v;
  // Turning the mode on carries the single selected item over; turning it off drops the flags, and
  // itemIndex_ alone decides the selection again.
  selected_.assign(v ? items_.Count() : 0, false);
  if (v && itemIndex_ >= 0) selected_[static_cast<std::size_t>(itemIndex_)] = true;
  Invalidate();
}

bool TListBox::Selected(Integer index) const {
  if (index < 0 || index >= items_.Count()) return false;
  return multiSelect_ ? selected_[static_cast<std::size_t>(index)] : index == itemIndex_;
}

void TListBox::SetSelected(Integer index, bool selected) {
  if (index < 0 || index >= items_.Count()) return;
  if (multiSelect_) {
    selected_[static_cast<std::size_t>(index)] = selected;
  } else if (selected) {
    itemIndex_ = index;
  } else if (itemIndex_ == index) {
    itemIndex_ = -1;
  }
  Invalidate();
}

Integer TListBox::SelCount() const {
  if (!multiSelect_) return itemIndex_ >= 0 ? 1 : 0;
  return static_cast<Integer>(std::count(selected_.begin(), selected_.end(), true));
}

void TListBox::ClearSelection() {
  // The focus item and anchor stay in multi-select mode, so keyboard movement continues from the
  // same place.
  if (multiSelect_) selected_.assign(selected_.size(), false);
  else itemIndex_ = -1;
  Invalidate();
}

void TListBox::SelectAll() {
  if (!multiSelect_) return;
  selected_.assign(selected_.size(), true);
  Invalidate();
}

void TListBox::SetStyle(TListBoxStyle style) {
  style_ = style;
  Invalidate();
}

Integer TListBox::ItemAtPos(TPoint p, bool existing) const {
  Integer n = items_.Count();
  if (n == 0) return -1;
  bool inside = p.x >= 0 && p.x < ClientWidth() && p.y >= 0 && p.y < ClientHeight();
  // Plain division would round -1 / 16 to row 0. This form rounds down, so with height 16 y = -1
  // to -16 give row -1 and y = -17 gives row -2.
  Integer row = p.y >= 0 ? p.y / itemHeight_ : -1 - (-p.y - 1) / itemHeight_;
  Integer index = topIndex_ + row;
  if (existing) return inside && index >= 0 && index < n ? index : -1;
  return std::clamp(index, 0, n - 1);
}

TRect TListBox::ItemRect(Integer index) const {
  Integer top = (index - topIndex_) * itemHeight_;
  return TRect{0, top, ClientWidth(), top + itemHeight_};
}

// Accepts its ends in either order. It writes to selected_, so it may be called only in
// multi-select mode.
void TListBox::SelectRange(Integer a, Integer b, bool keepOthers) {
  if (!keepOthers) selected_.assign(selected_.size(), false);
  for (Integer i = std::min(a, b); i <= std::max(a, b); ++i)
    if (i >= 0 && i < items_.Count()) selected_[static_cast<std::size_t>(i)] = true;
}

void TListBox::UserSelect(Integer index, TShiftState shift, bool fromMouse) {
  if (index < 0 || index >= items_.Count()) return;
  // Copied so that the end of the method can tell whether anything really changed; an unchanged
  // selection neither repaints nor clicks.
  std::vector<bool> before = selected_;
  Integer oldIndex = itemIndex_;
  if (!multiSelect_) {
    itemIndex_ = anchor_ = index;
  } else if (shift.Contains(ssShift)) {
    // The anchor is not moved, so successive ranges share one start: from anchor 3, Shift+click on
    // 6 selects 3 to 6, then on 4 selects 3 to 4.
    SelectRange(anchor_ < 0 ? index : anchor_, index, shift.Contains(ssCtrl) && fromMouse);
    itemIndex_ = index;
  } else if (shift.Contains(ssCtrl)) {
    if (fromMouse) selected_[static_cast<std::size_t>(index)] = !selected_[static_cast<std::size_t>(index)];
    itemIndex_ = anchor_ = index;
  } else {
    SelectRange(index, index, false);
    itemIndex_ = anchor_ = index;
  }
  MakeVisible(index);
  if (itemIndex_ != oldIndex || selected_ != before) {
    Invalidate();
    if (!fromMouse) Click();  // mouse selections click on release
  }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) SetFocus();
    Integer index = ItemAtPos(TPoint{x, y}, true);
    if (index >= 0) UserSelect(index, shift, true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
  // Dragging with the button down moves a single selection along.
  if (!multiSelect_ && shift.Contains(ssLeft) && MouseCapture()) {
    // Asks for the nearest row, so dragging above or below the client area reaches hidden items,
    // and UserSelect scrolls them into view.
    Integer index = ItemAtPos(TPoint{x, y}, false);
    if (index >= 0 && index != itemIndex_) UserSelect(index, TShiftState{}, true);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TListBox::KeyDown(Word& key, TShiftState shift) {
  // The inherited handling comes first and may consume the key by setting it to 0.
  TCustomControl::KeyDown(key, shift);
  Integer n = items_.Count();
  if (key == 0 || n == 0) return;
  Integer cur = itemIndex_, rows = VisibleRows();
  Integer target = -1;
  switch (key) {
    case VK_UP: target = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN: target = cur + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    // Paging keeps one row of overlap: with 6 rows, item 10 goes to 5. The clamp below handles
    // results outside the list.
    case VK_PRIOR: target = cur < 0 ? 0 : cur - (rows - 1); break;
    case VK_NEXT: target = cur + (rows - 1); break;
    case VK_SPACE:
      if (multiSelect_ && cur >= 0) {
        selected_[static_cast<std::size_t>(cur)] = !selected_[static_cast<std::size_t>(cur)];
        anchor_ = cur;
        Invalidate();
        Click();
        key = 0;
      }
      return;
    default: return;
  }
  key = 0;
  target = std::clamp(target, 0, n - 1);
  if (multiSelect_ && shift.Contains(ssCtrl) && !shift.Contains(ssShift)) {
    // anchor_ stays too, so a later Shift+key still extends from the old start.
    itemIndex_ = target;  // the focus item moves, the selection stays
    MakeVisible(target);
    Invalidate();
    return;
  }
  UserSelect(target, shift, false);
}

void TListBox::KeyPress(WideChar& key) {
  TCustomControl::KeyPress(key);
  // Space belongs to the toggle in KeyDown, so it does not start a search.
  if (key == 0 || key == u' ') return;
  Integer index = FindItemByChar(items_, itemIndex_, key);
  if (index >= 0) {
    UserSelect(index, TShiftState{}, false);
    key = 0;
  }
}

bool TListBox::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // A positive delta scrolls up; one notch of 120 moves three rows, and SetTopIndex clamps the
  // result.
  SetTopIndex(topIndex_ - wheelDelta / WHEEL_DELTA * 3);
  return true;
}

void TListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Without this answer a dialog would use the arrow keys to move between controls.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_VSCROLL: {
      Integer rows = VisibleRows();
      switch (LoWord(m.WParam)) {
        case SB_LINEUP: SetTopIndex(topIndex_ - 1); break;
        case SB_LINEDOWN: SetTopIndex(topIndex_ + 1); break;
        case SB_PAGEUP: SetTopIndex(topIndex_ - rows); break;
        case SB_PAGEDOWN: SetTopIndex(topIndex_ + rows); break;
        case SB_TOP: SetTopIndex(0); break;
        case SB_BOTTOM: SetTopIndex(MaxTopIndex()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si;
          si.fMask = SIF_TRACKPOS;
          // The message carries only 16 bits of position, so the full value is read from the
          // scroll bar.
          GetScrollInfo(Handle(), SB_VERT, si);
          SetTopIndex(si.nTrackPos);
          break;
        }
        default: break;
      }
      return;
    }
    case WM_SIZE:
      topIndex_ = std::clamp(topIndex_, 0, MaxTopIndex());
      UpdateScrollBar();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TListBox::DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state) {
  // Owner-draw style without a handler falls through to the standard text.
  if (style_ == lbOwnerDrawFixed && OnDrawItem) {
    canvas.FillRect(rect);
    OnDrawItem(this, canvas, index, rect, state);
    return;
  }
  DrawListItemText(canvas, rect, items_[index], !state.Contains(odDisabled));
}

void TListBox::Paint() {
  TCanvas& c = *Canvas();
  TRect client = ClientRect();
  FillSolid(c, client, Color());
  bool enabled = EnabledChain();
  // Stops at the first row starting below the client area, so a partly visible last row is still
  // drawn.
  for (Integer i = topIndex_; i < items_.Count(); ++i) {
    TRect r = ItemRect(i);
    if (r.top >= client.bottom) break;
    TOwnerDrawState state;
    bool sel = Selected(i);
    if (sel) state.Include(odSelected);
    if (!enabled) state.Include(odDisabled);
    if (i == itemIndex_ && Focused()) state.Include(odFocused);
    // Set before DrawItem, because both drawing styles take the item's colours from the canvas.
    c.Brush().SetColor(sel ? clHighlight : Color());
    c.Font().SetColor(sel ? clHighlightText : Font().Color());
    DrawItem(c, i, r, state);
  }
  c.Brush().SetColor(Color());
  c.Font().SetColor(Font().Color());
  if (Focused()) {
    // With no focus item the rectangle marks the first visible row, so keyboard focus still shows.
    Integer focusIndex = itemIndex_ >= 0 ? itemIndex_ : topIndex_;
    DrawFocusRectangle(c, ItemRect(focusIndex));
  }
}

}  // namespace platform
