// Page geometry: where each page lies on the client area in the three views (page view,
// continuous view, free page positions), which page lies at a point or holds a drawing item,
// the rectangle scalers, and the conversion of a client point into a point of the active inner
// editor's document.
#include <algorithm>
#include <cmath>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

// ---- Scalers.

TRect TNimbaraEdit::ScaleRect(const TRect& r, float ratioX, float ratioY) {
  // Each edge is scaled and rounded on its own, so rectangles that share an edge still share it
  // afterwards, while equal widths may differ by one. At ratio 1.3, edges 1, 2 and 3 become 1, 3
  // and 4.
  return TRect{RoundInt(r.left * static_cast<Extended>(ratioX)), RoundInt(r.top * static_cast<Extended>(ratioY)),
               RoundInt(r.right * static_cast<Extended>(ratioX)), RoundInt(r.bottom * static_cast<Extended>(ratioY))};
}

// The ratios are divisors here, so neither may be zero. Rounding makes the round trip inexact: 4
// scaled by 0.3 gives 1, and 1 scaled back gives 3.
TRect TNimbaraEdit::ScaleRectOut(const TRect& r, float ratioX, float ratioY) {
  return TRect{RoundInt(r.left / static_cast<Extended>(ratioX)), RoundInt(r.top / static_cast<Extended>(ratioY)),
               RoundInt(r.right / static_cast<Extended>(ratioX)), RoundInt(r.bottom / static_cast<Extended>(ratioY))};
}

// ---- Page rectangles on the client area.

Integer TNimbaraEdit::TextPageCount() const {
  // Drops trailing pages that have no starting item (a negative entry) but keeps page 1. Starts of
  // 0, 7, -1 give 2.
  Integer count = FPageCount;
  while (count > 1 && FPages.PageStartDrawItemNo[static_cast<std::size_t>(count - 1)] < 0) --count;
  return count;
}

// Centres the page column, but never left of the side bound. With a client width of 1000 and a
// bound of 20, a page 600 wide starts at 200 and one 1100 wide starts at 20 instead of -50.
float TNimbaraEdit::ColumnLeft() const {
  return std::max((GetClientWidth() - FPageWidthPix) / 2.0f, static_cast<float>(FPageProperty->BoundLeftRight()));
}

// Expects a rectangle that already has the centred column, the page gap and the scroll offset
// applied, and only shifts it; this is why nmbaphCenter needs no work.
void TNimbaraEdit::AlignPageRect(TRect& r) const {
  const Integer bound = FPageProperty->BoundLeftRight();
  const bool autoWidth = FPageProperty->AutoWidth();
  switch (FViewProperty->AlignPageH()) {
    case nmbaphLeft:
      if (autoWidth)
        OffsetRect(r, bound - r.left, 0);
      else
        OffsetRect(r, r.left > bound ? -r.left : -bound, 0);
      break;
    case nmbaphRight: {
      const Integer right = GetClientWidth() - bound;
      // Without auto width, the page moves only if the space to its right exceeds the bound. With
      // client width 1000 and bound 20, a right edge at 800 moves to 980, while a page reaching
      // past the client area stays where scrolling put it.
      if (autoWidth || GetClientWidth() - r.right > bound) OffsetRect(r, right - r.right, 0);
      break;
    }
    case nmbaphCenter:
      break;
  }
  // Takes off the one gap that the callers put above the first page; gaps between later pages
  // remain.
  if (FViewProperty->AlignPageV() == nmbapvTop) OffsetRect(r, 0, -RoundInt(PageGap()));
}

// Page numbers start at 1, and a number out of range gives an empty rectangle. Free pages use
// their own position and zoom and skip the alignment step.
TRect TNimbaraEdit::GetPageClientRect(Integer pageNo) const {
  if (pageNo < 1 || pageNo > FPageCount) return TRect{};
  const auto i = static_cast<std::size_t>(pageNo - 1);
  if (FViewProperty->FreePosPage()) {
    const Extended z = FPages.PageZoomPercent[i];
    return Bounds(RoundInt(FPages.PagePos[i].x - FOffsetDocX), RoundInt(FPages.PagePos[i].y - FOffsetDocY),
                  RoundInt(FPageWidth100Pix * z / 100), RoundInt(z * FPageHeight100Pix / 100));
  }
  const Extended g = PageGap(), zoom = FViewProperty->ZoomPercent();
  const Integer left = RoundInt(ColumnLeft() - FOffsetDocX);
  TRect r;
  if (FPageProperty->ShowPageBreaks()) {
    const auto& slices = FPages.FZTPageRectArray;
    // Heights are summed at 100% and scaled once, so rounding errors do not add up from page to
    // page. Only page 1 includes the top margin and only the last page the bottom one. With gap
    // 10, zoom 50, top margin 100 and a first slice of 800, page 1 is 450 high from 10, and page 2
    // starts at 460.
    Extended y = pageNo == 1 ? 0 : FTopMargin100Pix;
    for (std::size_t k = 0; k < i; ++k) y += slices[k].Height();
    Extended h = slices[i].Height();
    if (pageNo == 1) h += FTopMargin100Pix;
    if (pageNo == FPageCount) h += FBottomMargin100Pix;
    r = Bounds(left, RoundInt(g + zoom * y / 100 - FOffsetDocY), FPageWidthPix, RoundInt(zoom * h / 100));
  } else {
    // One gap lies above each page: with gap 10 and page height 500, page 3 starts at 1030 before
    // scrolling.
    r = Bounds(left, RoundInt(g * pageNo + (pageNo - 1) * static_cast<Extended>(FPageHeightPix) - FOffsetDocY),
               FPageWidthPix, FPageHeightPix);
  }
  AlignPageRect(r);
  return r;
}

TRect TNimbaraEdit::GetContinuousRect() const {
  if (!FPageProperty->ShowPageBreaks() || !FZentrovaEdit) return TRect{};
  TRect r = Bounds(RoundInt(ColumnLeft() - FOffsetDocX), RoundInt(PageGap() - FOffsetDocY), FPageWidthPix,
                   RoundInt(FZentrovaEdit->DocumentHeight() * static_cast<Extended>(FViewProperty->ZoomPercent()) / 100));
  AlignPageRect(r);
  return r;
}

TRect TNimbaraEdit::RectRich(Integer pageNo) const {
  if (pageNo < 1 || pageNo > FPageCount || !FZentrovaEdit) return TRect{};
  TRect r = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)];
  // Moves the slice from document to editor client coordinates. The vertical scroll position
  // counts small steps, so it is multiplied by the step size first.
  OffsetRect(r, FZentrovaEdit->HScrollPos(), -FZentrovaEdit->VScrollPos() * FZentrovaEdit->VSmallStep());
  return r;
}

// ---- Page lookup.

Integer TNimbaraEdit::GetClosestPageAt(TPoint pt) const {
  // The point must already include the document offsets, as FOffsetDocX and FOffsetDocY are not
  // applied here. Where no page is hit, the free and continuous views return the current page,
  // while page view clamps to the nearest number.
  if (FPageCount <= 0) return FCurrentPage;
  const TNMBPageRecords& p = FPages;
  if (FViewProperty->FreePosPage()) {
    // The order list is walked from its end, so among overlapping pages the one whose order stands
    // last wins, and equal orders go to the lower page number. Without orders, a single pass takes
    // the first page hit.
    const bool orders = FPageProperty->UsePageOrders() && p.countPO > 0;
    for (Integer pass = orders ? p.countPO - 1 : 0; pass >= 0; --pass) {
      for (Integer page = 0; page < FPageCount; ++page) {
        const auto i = static_cast<std::size_t>(page);
        if (orders && p.UsePageOrders[i] != p.ListPOrder[static_cast<std::size_t>(pass)]) continue;
        const Extended z = p.PageZoomPercent[i];
        const TRect r = Bounds(p.PagePos[i].x, p.PagePos[i].y, RoundInt(FPageWidth100Pix * z / 100),
                               RoundInt(FPageHeight100Pix * z / 100));
        if (PtInRect(r, pt)) return page + 1;
      }
    }
    return FCurrentPage;
  }
  if (FPageProperty->ShowPageBreaks()) {
    Extended y = FTopMarginPix;
    // The gap counts only for centred pages, because AlignPageRect removes it for top alignment.
    if (FViewProperty->AlignPageV() == nmbapvCenter) y += PageGap();
    for (Integer page = 0; page < FPageCount; ++page) {
      const Integer h = RoundInt(p.FZTPageRectArray[static_cast<std::size_t>(page)].Height() *
                          static_cast<Extended>(FViewProperty->ZoomPercent()) / 100);
      if (y <= pt.y && pt.y < y + h) return page + 1;
      y += h;
    }
    return FCurrentPage;
  }
  // The minimum of 1 prevents division by zero. With gap 10 and height 500 the step is 510, so y
  // 1030 gives page 3; the gap above a page counts as part of it.
  const Integer step = std::max(RoundInt(PageGap() + FPageHeightPix), 1);
  return std::clamp(pt.y / step + 1, 1, FPageCount);
}

bool TNimbaraEdit::GetPageAt(Integer x, Integer y, Integer& pageNo) const {
  const TRect client = GetClientRect();
  const Integer cx = x - client.left, cy = y - client.top;
  // The lookup needs the scrolled point, while the hit test below needs the plain client point.
  // pageNo is filled in even when the result is false.
  pageNo = GetClosestPageAt(TPoint{RoundInt(cx + FOffsetDocX), RoundInt(cy + FOffsetDocY)});
  return PtInRect(GetPageClientRect(pageNo), TPoint{cx, cy});
}

Integer TNimbaraEdit::GetZTPageNoEx(Integer drawItemNo) const {
  if (FPageCount <= 0) return 0;
  const TNMBPageRecords& p = FPages;
  const Integer count = TextPageCount();
  for (Integer page = 1; page < count; ++page) {
    const auto i = static_cast<std::size_t>(page);
    const Integer start = p.PageStartDrawItemNo[i - 1], next = p.PageStartDrawItemNo[i];
    if (start <= drawItemNo && drawItemNo < next) return page;
    // An item that starts the next page from inside a table began earlier, so it belongs to the
    // page before the break. With starts 0, 5, 9 and page 2 starting inside item 5, item 5 gives
    // page 1; otherwise it gives page 2.
    if (drawItemNo == next && p.StartsInsideTable(i)) return page;
  }
  return count == 1 || drawItemNo < p.PageStartDrawItemNo[static_cast<std::size_t>(count - 1)] ? 1 : count;
}

Integer TNimbaraEdit::GetZTPageNo(TPoint pt) const {
  if (FPageCount <= 0) return 0;
  const auto& slices = FPages.FZTPageRectArray;
  const Integer count = TextPageCount();
  if (pt.y >= 0 && pt.y < slices[0].top) return 1;
  for (Integer page = 0; page < count; ++page) {
    const TRect& r = slices[static_cast<std::size_t>(page)];
    if (r.top <= pt.y && pt.y < r.bottom) return page + 1;
    // Space between two slices belongs to the lower page: if one ends at 800 and the next begins
    // at 820, y 810 gives the second.
    if (page > 0 && slices[static_cast<std::size_t>(page - 1)].bottom <= pt.y && pt.y < r.top) return page + 1;
  }
  return pt.y >= slices[static_cast<std::size_t>(count - 1)].bottom ? count : 1;
}

bool TNimbaraEdit::IsNotFormattingEx(TCustomZentrovaEdit* zte) {
  if (!zte) return true;
  if (zte->ZTData->State.Contains(ztstFormattingPart)) return false;
  // Each open cell editor below the editor, and the table it edits.
  for (const TZTScroller* s = zte; s; s = dynamic_cast<const TZTScroller*>(s->InplaceEditor())) {
    auto* table = dynamic_cast<TZTTableItemInfo*>(s->ChosenItem());
    // A table blocks only while it has a cell editor open; the walk ends at the first level
    // without one.
    if (table && s->InplaceEditor() && table->State.Contains(zttsInplaceIsReformatting)) return false;
  }
  return true;
}

// ---- Client points into documents.

Integer TNimbaraEdit::PageClientToDocument(Integer x, Integer y, bool& inTextArea, bool& inLeft, bool& inPageArea,
                                           TPoint& point) {
  // Set first, so that the early return hands the input back unchanged.
  point = TPoint{x, y};
  if (IsNotReady()) return y;
  const TRect client = GetClientRect();
  const Integer px0 = x - client.left, py0 = y - client.top;
  Integer pageNo = GetClosestPageAt(TPoint{RoundInt(px0 + FOffsetDocX), RoundInt(py0 + FOffsetDocY)});

  const bool header = FActiveEditor && FActiveEditor == FZTHeader;
  const bool footer = FActiveEditor && FActiveEditor == FZTFooter && !header;
  const bool note = FActiveEditor && FActiveEditor == FZTNote && FZTNote && FCurrentNote;
  const bool mainActive = !header && !footer && !note;
  // The note's part on the page pointed at (its first part when the page shows none).
  TNotePlace notePlace;
  // Distance at 100% from the page top to y 0 of the active editor's document. For a note part at
  // 700 that starts 120 into the note, with top margin 5, it is 575, so page y 700 maps to 125.
  Integer s = 0;
  if (header) {
    s = GetHeaderY100Pix() - FZTHeader->TopMargin();
  } else if (footer) {
    s = FPageHeight100Pix - FooterVisibleHeight() - FZTFooter->TopMargin();
  } else if (note) {
    // May change the page, so it has to run before the zoom and page rectangle are fetched.
    if (NotePlaceFor(FCurrentNote, pageNo, -1, notePlace)) pageNo = notePlace.PageNo;
    s = notePlace.Rect.top - notePlace.From - FZTNote->TopMargin();
  } else {
    s = GetHeaderOffs() - FTopMargin100Pix;
  }

  const Extended z = GetZoomPercent(pageNo) / 100.0;
  const TRect r = GetPageClientRect(pageNo);
  inPageArea = PtInRect(r, TPoint{px0, py0});
  Integer px = px0 - r.left;
  Integer py = py0 - r.top - RoundInt(s * z);
  // From here cx and cy are held within the allowed area and become the returned point, while px
  // and py stay unclamped for the area tests.
  Integer cx = std::max(px, FLeftMarginPix);
  cx = std::min(cx, FViewProperty->WorkArea() == nmbwaTextRect ? r.Width() + FLeftMarginPix - FRightMarginPix
                                                                : r.Width() + FLeftMarginPix);
  Integer cy = py;
  const bool pageView = !FPageProperty->ShowPageBreaks();
  const Integer heading = pageNo >= 1 && pageNo <= FPageCount ? FPages.PageHeader[static_cast<std::size_t>(pageNo - 1)] : 0;
  if ((pageView && mainActive) || (!pageView && pageNo == 1)) {
    cy = std::min(std::max(py, heading + FTopMarginPix), heading + r.Height() + FTopMarginPix);
  } else if (!pageView) {
    cy = std::min(std::max(py, heading), heading + r.Height());
  }
  // Compared before dividing by the zoom, since rounding could hide the difference: at zoom 4, 99
  // and 100 both become 25.
  inLeft = px < cx;
  cx = RoundInt(cx / z);
  cy = RoundInt(cy / z);
  px = RoundInt(px / z);
  py = RoundInt(py / z);

  TRect t;
  if (header || footer || note) {
    TZentrovaEdit* e = header ? FZTHeader : footer ? FZTFooter : FZTNote;
    const Integer h = header ? GetHeaderOffs() - GetHeaderY100Pix()
                      : footer ? FooterVisibleHeight() - GetFooterY100Pix()
                               : notePlace.Rect.Height();
    t = Bounds(e->LeftMargin(), e->TopMargin() + (note ? notePlace.From : 0), e->MinTextWidth(), h);
    // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    cy = std::clamp(py, t.top, std::max(t.top, t.bottom));
  } else {
    t = RectRich(pageNo);
    cx += t.left - FLeftMargin100Pix;
    px += t.left - FLeftMargin100Pix;
    cy += t.top;
    py += t.top;
    // The top margin is removed only where the page rectangle contains it. In page view at 100%,
    // with header offset and top margin both 100, a point 150 below the page top on a slice at 800
    // becomes 850.
    if (pageView || pageNo == 1) {
      cy -= FTopMargin100Pix;
      py -= FTopMargin100Pix;
    }
  }
  inTextArea = inPageArea && t.left <= px && px <= t.right && t.top <= py && py <= t.bottom;
  point = TPoint{cx, cy};
  return cy;
}

// ---- Document points into client points.

TPoint TNimbaraEdit::ZTtoNMBPoint(TPoint p, TZentrovaEdit* editor, bool samePage, Integer& pageNo) {
  // The reverse of PageClientToDocument. With samePage set, the caller's pageNo is used for main
  // text; a note may still replace it with the page of the part found.
  if (IsNotReady() || !editor) return p;
  const TPoint d = editor->ClientToDocument(p);
  if (!samePage) pageNo = FCurrentPage;
  Extended x = 0, y = 0;
  Integer h = 0;
  if (editor == FZTHeader) {
    x = d.x - editor->LeftMargin();
    y = GetHeaderY100Pix() + d.y - editor->TopMargin();
  } else if (editor == FZTFooter) {
    x = d.x - editor->LeftMargin();
    y = d.y + FPageHeight100Pix - editor->TopMargin() - FooterVisibleHeight();
  } else if (editor == FZTNote && FCurrentNote) {
    // The note's part that holds the point.
    TNotePlace place;
    if (NotePlaceFor(FCurrentNote, pageNo, std::max(d.y - editor->TopMargin(), 0), place)) pageNo = place.PageNo;
    x = d.x + place.Rect.left - editor->LeftMargin();
    y = d.y + place.Rect.top - place.From - editor->TopMargin();
  } else {
    // Adding 2 makes a point just above a slice boundary count for the next page: if a slice
    // starts at 800, y 798 already selects it.
    if (!samePage) pageNo = GetZTPageNo(TPoint{d.x, d.y + 2});
    // The slice in the editor's client coordinates, as the point.
    const TRect r = RectRich(pageNo);
    x = p.x - r.left;
    y = p.y - r.top;
    h = GetHeaderOffs();
  }
  Extended left = 0, top = 0;
  if (FViewProperty->FreePosPage()) {
    const Extended z = GetZoomPercent(pageNo) / 100.0;
    x *= z;
    y *= z;
    left = FLeftMargin100Pix * z;
    top = h * z;
  } else {
    const Extended z = FViewProperty->ZoomPercent() / 100.0;
    x *= z;
    y *= z;
    left = FLeftMarginPix;
    // In the continuous view, rectangles after page 1 have no top margin, so it is taken off the
    // header offset. With offset 120, margin 100 and zoom 50, page 1 adds 60 and page 2 adds 10.
    top = (!FPageProperty->ShowPageBreaks() || pageNo == 1 ? h : h - FTopMargin100Pix) * z;
  }
  const TRect page = GetPageClientRect(pageNo);
  return TPoint{RoundInt(page.left + x + left), RoundInt(page.top + y + top)};
}

TPoint TNimbaraEdit::ConvertZTtoNMB(TPoint p) {
  Integer pageNo = FCurrentPage;
  // The page is worked out from the point and then dropped. With no active editor the point comes
  // back unchanged.
  return ZTtoNMBPoint(p, FActiveEditor, false, pageNo);
}

TPoint TNimbaraEdit::ConvertNMBtoZT(TPoint p, bool& inTextArea, bool& inLeft, bool& inPageArea) {
  TPoint point;
  PageClientToDocument(p.x, p.y, inTextArea, inLeft, inPageArea, point);
  return point;
}

}  // namespace nmb
