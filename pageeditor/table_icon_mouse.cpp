// The mouse and the table icon. Moving over a table shows its icon at the table's corner and
// keeps it while the mouse stays on the table; the icon then waits out its delay so that the
// mouse can reach it. Over the icon the cursor is the icon's own, and the document under it
// hears nothing of the mouse: a press (or a double click) on the icon goes to the main editor
// and leaves the document's caret, selection and objects alone. The press is a click when
// someone listens for it (OnTableIconClick, or the icon's menu for the right button): the release
// over the icon fires OnTableIconClick with the icon's corner and, for the right button, pops
// the icon's menu up instead of the context menu.
#include <utility>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/clock.h"
#include "platform/ui/popup_menu.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The cursor over the table icon.
constexpr platform::TCursor crTableHint = 1981;

}  // namespace

bool TNimbaraEdit::TableIconAt(Integer x, Integer y) const {
  return FViewProperty->UseTableIcons() && FTableIcon.item && !IsRectEmpty(FTableIcon.realRect) &&
         PtInRect(FTableIcon.realRect, TPoint{x, y});
}

bool TNimbaraEdit::TableIconClickAt(TMouseButton button, Integer x, Integer y) const {
  if (!TableIconAt(x, y)) return false;
  return (button == mbRight && dynamic_cast<TPopupMenu*>(FViewProperty->TableIconPopupMenu())) ||
         static_cast<bool>(OnTableIconClick);
}

bool TNimbaraEdit::TrackTableIcon(const TMousePoint& m, Integer x, Integer y, platform::TCursor& cursor) {
  if (!FViewProperty->UseTableIcons()) return false;
  if (TableIconAt(x, y)) {
    cursor = crTableHint;
    return true;
  }
  if (!m.onPage) return false;
  const bool onTable = m.data && m.itemNo >= 0 && dynamic_cast<TZTTableItemInfo*>(m.data->GetItem(m.itemNo));
  if (!onTable) {
    // The icon stays for its delay; the caret ticks count it down from now on.
    FTableIcon.perCursor = false;
    return false;
  }
  if (FTableIcon.item == m.data->GetItem(m.itemNo)) {
    // The icon's delay counts from the mouse's last move over its table.
    const bool shown = FTableIcon.perCursor;
    FTableIcon.perCursor = true;
    FTableIcon.beginTime = GetTickCount64();
    FTableIcon.shownFor = 0;
    if (shown) return false;
  } else {
    SetTableIcon(m.data, m.itemNo, true);
  }
  UpdateBuffer();
  return false;
}

bool TNimbaraEdit::ReleaseTableIcon(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  const bool pressed = std::exchange(FTableIcon.pressed, false);
  if (!pressed || !TableIconClickAt(button, x, y)) return false;
  const TRect icon = FTableIcon.realRect;
  if (OnTableIconClick) OnTableIconClick(this, button, shift, icon.left, icon.top, FPageNoMouseMove);
  auto* menu = dynamic_cast<TPopupMenu*>(FViewProperty->TableIconPopupMenu());
  if (menu && button == mbRight) {
    SetMouseCapture(false);
    menu->SetPopupComponent(this);
    const TPoint screen = ClientToScreen(TPoint{x, y});
    menu->Popup(screen.x, screen.y);
  }
  return true;
}

}  // namespace nmb
