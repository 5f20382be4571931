/*
 * Brings a control tree's painting up to date, then assembles it into one 32-bit bitmap from the
 * controls' back buffers. RenderControl sizes the bitmap and starts Compose, which calls itself
 * for visible windowed children. Each control is laid down as frame, back buffer, scroll bars, its
 * own frame drawing and then its children, and each stage may cover the one before. The clip
 * rectangle shrinks on the way down, so a child stays inside its parent's client area.
 */
#include "platform/ui/form_render.h"

#include <algorithm>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/input_state.h"
#include "platform/ui/scroll_bars.h"

namespace platform {
namespace {

// A hidden child is skipped together with everything on it, which matches what Compose leaves out.
void PaintPending(TWinControl& c) {
  c.Update();
  for (Integer i = 0; i < c.ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(c.Controls(i)); w && w->Visible()) PaintPending(*w);
}

// Rectangles that do not meet give one with left >= right or top >= bottom. Callers test for that
// or loop over an empty range.
TRect Intersect(const TRect& a, const TRect& b) {
  return TRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void FillArea(TBitmap& out, const TRect& r, const TRect& clip, TColor color) {
  TRect a = Intersect(r, clip);
  if (a.left >= a.right || a.top >= a.bottom) return;
  std::uint32_t rgb = ColorToRGB(color);
  // ColorToRGB has red in the low byte while the bitmap's pixels have blue there, so red and blue
  // swap: pure red 0x0000FF becomes 0xFF0000.
  std::uint32_t px = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
  for (Integer y = a.top; y < a.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(out.ScanLine(y));
    std::fill(row + a.left, row + a.right, px);
  }
}

// A framed control may draw over its frame: WM_NCPAINT with the context of its window's
// rectangle (the origin at its top-left corner, clipped to what shows) in wParam.
void PaintNonClient(TWinControl& c, TBitmap& out, Integer x, Integer y, const TRect& outer) {
  if (c.BorderWidth() == 0) return;
  HDC dc = out.Canvas()->Handle();
  if (!dc) return;
  const int saved = SaveDC(dc);
  // The clip is set while the origin is still the bitmap's, because outer is in bitmap
  // coordinates. Moving the origin first would shift it by (x, y). RestoreDC then undoes both for
  // the next control.
  IntersectClipRect(dc, outer.left, outer.top, outer.right, outer.bottom);
  SetViewportOrgEx(dc, x, y, nullptr);
  c.Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(dc), 0);
  RestoreDC(dc, saved);
}

// Draws `c` with its top-left window corner at (x, y) of `out`, inside `clip`.
void Compose(TWinControl& c, TBitmap& out, Integer x, Integer y, const TRect& clip) {
  TRect outer = Intersect(TRect{x, y, x + c.Width(), y + c.Height()}, clip);
  if (outer.left >= outer.right || outer.top >= outer.bottom) return;
  Integer b = c.BorderWidth();
  if (b > 0) {
    // The whole window is filled with the frame colour, then the part inset by b with the
    // control's colour, which leaves a ring b pixels wide.
    FillArea(out, TRect{x, y, x + c.Width(), y + c.Height()}, outer, b == 2 ? clBtnShadow : clWindowFrame);
    FillArea(out, TRect{x + b, y + b, x + c.Width() - b, y + c.Height() - b}, outer, c.Color());
  }
  TRect client = c.ClientRect();
  Integer cx = x + b, cy = y + b;
  TRect clientOnOut = Intersect(TRect{cx, cy, cx + client.right, cy + client.bottom}, outer);
  TBitmap& buf = c.BackBuffer();
  for (Integer row = clientOnOut.top; row < clientOnOut.bottom; ++row) {
    Integer sy = row - cy;
    // The back buffer can be smaller than the client area. Pixels it lacks keep what is already in
    // the bitmap.
    if (sy >= buf.Height()) break;
    auto* dst = reinterpret_cast<std::uint32_t*>(out.ScanLine(row));
    const auto* src = reinterpret_cast<const std::uint32_t*>(buf.ScanLine(sy));
    for (Integer col = clientOnOut.left; col < clientOnOut.right; ++col) {
      Integer sx = col - cx;
      if (sx < buf.Width()) dst[col] = src[sx];
    }
  }
  // Scroll bars: a track with a thumb.
  if (c.HandleAllocated()) {
    Integer vw = GetSystemMetrics(SM_CXVSCROLL), hh = GetSystemMetrics(SM_CYHSCROLL);
    for (int bar : {SB_VERT, SB_HORZ}) {
      if (!IsScrollBarVisible(c.Handle(), bar)) continue;
      TRect track = bar == SB_VERT ? TRect{cx + client.right, cy, cx + client.right + vw, cy + client.bottom}
                                   : TRect{cx, cy + client.bottom, cx + client.right, cy + client.bottom + hh};
      FillArea(out, track, outer, clScrollBar);
      SCROLLINFO si;
      si.fMask = SIF_ALL;
      GetScrollInfo(c.Handle(), bar, si);
      Int64 span = static_cast<Int64>(si.nMax) - si.nMin + 1;
      // An empty range or a disabled bar shows only its track.
      if (span <= 0 || !IsScrollBarEnabled(c.Handle(), bar)) continue;
      Integer len = bar == SB_VERT ? track.Height() : track.Width();
      // The thumb's share of the track is the page's share of the range, at least 8 pixels but no
      // longer than the track. With a track of 100, a range of 0 to 199 and a page of 50, it is
      // 100 * 50 / 200 = 25. At position 75 it starts at 75 * 75 / 150 = 37.
      Integer thumb = std::max<Integer>(static_cast<Integer>(len * static_cast<Int64>(std::max<UINT>(si.nPage, 1)) / span), 8);
      thumb = std::min(thumb, len);
      Integer start = static_cast<Integer>((len - thumb) * static_cast<Int64>(si.nPos - si.nMin) /
                                           std::max<Int64>(span - std::max<UINT>(si.nPage, 1), 1));
      start = std::clamp(start, 0, len - thumb);
      TRect t = bar == SB_VERT ? TRect{track.left, track.top + start, track.right, track.top + start + thumb}
                               : TRect{track.left + start, track.top, track.left + start + thumb, track.bottom};
      FillArea(out, t, outer, clBtnFace);
    }
    if (IsScrollBarVisible(c.Handle(), SB_VERT) && IsScrollBarVisible(c.Handle(), SB_HORZ))
      FillArea(out, TRect{cx + client.right, cy + client.bottom, cx + client.right + vw, cy + client.bottom + hh},
               outer, clBtnFace);
  }
  if (c.HandleAllocated()) PaintNonClient(c, out, x, y, outer);
  TRect childClip = Intersect(TRect{cx, cy, cx + client.right, cy + client.bottom}, outer);
  // Later children are drawn over earlier ones, the same order in which DeepestAt in forms.cpp
  // treats the last child as topmost.
  for (Integer i = 0; i < c.ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(c.Controls(i));
    if (w && w->Visible()) Compose(*w, out, cx + w->Left(), cy + w->Top(), childClip);
  }
}

}  // namespace

void RenderControl(TWinControl& control, TBitmap& out) {
  control.HandleNeeded();
  PaintPending(control);
  // Compose and FillArea write rows as 32-bit pixels, so this format must be set before either
  // runs.
  out.SetPixelFormat(pf32bit);
  out.SetSize(control.Width(), control.Height());
  if (control.Width() == 0 || control.Height() == 0) return;
  Compose(control, out, 0, 0, TRect{0, 0, control.Width(), control.Height()});
  out.Modified();
}

}  // namespace platform
