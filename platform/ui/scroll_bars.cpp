/*
 * Keeps range, page, position, visibility and enabled state for each bar in the window's record.
 * Changes to range, page or position all go through SetScrollInfo, which stores the masked fields,
 * clamps them together and then decides whether the bar shows. ShowScrollBar and EnableScrollBar
 * set their flag directly, and a later range or page change may override it.
 */
#include "platform/ui/scroll_bars.h"

#include <algorithm>

#include "platform/ui/ui_backend.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

// SB_HORZ and SB_VERT index the record's array directly, so any other value, SB_BOTH included, is
// turned away before the access.
TScrollBarState* Bar(HWND wnd, int bar) {
  TWindowRecord* rec = FindWindowRecord(wnd);
  if (!rec || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &rec->bars[bar];
}

// Caps the page at the range length, then the position at the last place where a full page fits.
// With range 0..99 and page 10, top is 99 - 9 = 90, so position 95 becomes 90. A page of 0 acts
// like 1 and allows 99. The 64-bit sums keep extreme ranges from overflowing.
void Clamp(SCROLLINFO& si) {
  Int64 span = static_cast<Int64>(si.nMax) - si.nMin + 1;
  if (span < 0) span = 0;
  si.nPage = static_cast<UINT>(std::min<Int64>(si.nPage, span));
  Int64 top = static_cast<Int64>(si.nMax) - std::max<Int64>(static_cast<Int64>(si.nPage) - 1, 0);
  Int64 pos = std::clamp<Int64>(si.nPos, si.nMin, std::max<Int64>(top, si.nMin));
  si.nPos = static_cast<Integer>(pos);
}

// True when the page is smaller than the number of positions: for 0..99 a page of 99 still
// scrolls, a page of 100 does not.
bool CanScroll(const SCROLLINFO& si) {
  return si.nMax > si.nMin && static_cast<Int64>(si.nPage) <= static_cast<Int64>(si.nMax) - si.nMin;
}

void SetVisible(HWND wnd, TScrollBarState& b, bool visible) {
  // Stops repeated calls from announcing a client area change that did not happen.
  if (b.visible == visible) return;
  b.visible = visible;
  if (TWinControl* c = FindControl(wnd)) c->ClientAreaChanged();
  UiBackend().WindowChanged(wnd);
}

}  // namespace

Integer SetScrollInfo(HWND wnd, int bar, const SCROLLINFO& info, bool redraw) {
  TScrollBarState* b = Bar(wnd, bar);
  if (!b) return 0;
  SCROLLINFO& si = b->info;
  if (info.fMask & SIF_RANGE) {
    si.nMin = info.nMin;
    // A reversed range collapses to the single position nMin: 5..3 becomes 5..5.
    si.nMax = std::max(info.nMax, info.nMin);
  }
  if (info.fMask & SIF_PAGE) si.nPage = info.nPage;
  if (info.fMask & SIF_POS) si.nPos = info.nPos;
  Clamp(si);
  si.nTrackPos = si.nPos;
  // A call that sets only the position leaves visibility and enabled state alone.
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    if (CanScroll(si)) {
      b->enabled = true;
      SetVisible(wnd, *b, true);
    } else if (info.fMask & SIF_DISABLENOSCROLL) {
      b->enabled = false;
      SetVisible(wnd, *b, true);
    } else {
      SetVisible(wnd, *b, false);
    }
  }
  if (redraw) UiBackend().WindowChanged(wnd);
  return si.nPos;
}

bool GetScrollInfo(HWND wnd, int bar, SCROLLINFO& info) {
  TScrollBarState* b = Bar(wnd, bar);
  if (!b) return false;
  UINT mask = info.fMask;
  if (mask & SIF_RANGE) {
    info.nMin = b->info.nMin;
    info.nMax = b->info.nMax;
  }
  if (mask & SIF_PAGE) info.nPage = b->info.nPage;
  if (mask & SIF_POS) info.nPos = b->info.nPos;
  if (mask & SIF_TRACKPOS) info.nTrackPos = b->info.nTrackPos;
  return true;
}

Integer SetScrollPos(HWND wnd, int bar, Integer pos, bool redraw) {
  TScrollBarState* b = Bar(wnd, bar);
  if (!b) return 0;
  // Read before SetScrollInfo overwrites it, as that call answers the new position instead.
  Integer old = b->info.nPos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(wnd, bar, si, redraw);
  return old;
}

Integer GetScrollPos(HWND wnd, int bar) {
  TScrollBarState* b = Bar(wnd, bar);
  return b ? b->info.nPos : 0;
}

bool SetScrollRange(HWND wnd, int bar, Integer minPos, Integer maxPos, bool redraw) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  if (!Bar(wnd, bar)) return false;
  SetScrollInfo(wnd, bar, si, redraw);
  return true;
}

bool GetScrollRange(HWND wnd, int bar, Integer* minPos, Integer* maxPos) {
  TScrollBarState* b = Bar(wnd, bar);
  if (!b) return false;
  if (minPos) *minPos = b->info.nMin;
  if (maxPos) *maxPos = b->info.nMax;
  return true;
}

bool ShowScrollBar(HWND wnd, int bar, bool show) {
  if (bar == SB_BOTH) return ShowScrollBar(wnd, SB_HORZ, show) && ShowScrollBar(wnd, SB_VERT, show);
  TScrollBarState* b = Bar(wnd, bar);
  if (!b) return false;
  SetVisible(wnd, *b, show);
  return true;
}

bool EnableScrollBar(HWND wnd, int bar, UINT arrows) {
  if (bar == SB_BOTH) return EnableScrollBar(wnd, SB_HORZ, arrows) && EnableScrollBar(wnd, SB_VERT, arrows);
  TScrollBarState* b = Bar(wnd, bar);
  if (!b) return false;
  // Any value but ESB_DISABLE_BOTH enables the whole bar; single arrows are not tracked.
  b->enabled = arrows != ESB_DISABLE_BOTH;
  UiBackend().WindowChanged(wnd);
  return true;
}

bool IsScrollBarVisible(HWND wnd, int bar) {
  TScrollBarState* b = Bar(wnd, bar);
  return b && b->visible;
}

bool IsScrollBarEnabled(HWND wnd, int bar) {
  TScrollBarState* b = Bar(wnd, bar);
  return b && b->enabled;
}

}  // namespace platform
