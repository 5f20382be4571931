// The screen painter of the page-layout editor: every visible page composed into the back
// buffer over the workspace, with the edit-mode marks (margins, header and footer bands, page
// breaks of the continuous view) and the page borders; only the repainted rectangle is copied
// to the window.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "pageeditor/canvas_state.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "pageeditor/printer_metrics.h"
#include "platform/printing/printer.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_registry.h"
#include "tables/table_settings.h"
#include "viewer/viewer_data.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The styled-line kind and period of a pen style (0 period: solid; -1 kind: no line).
void LineKindOf(TPenStyle style, Integer width, Integer& kind, Integer& period) {
  // Set first, because the solid and clear cases leave it at 0. The other periods grow with the
  // pen: a dash of width 2 repeats every 12 pixels.
  period = 0;
  switch (style) {
    case psDash: kind = ztslDashes, period = 6 * width; break;
    case psDot: kind = ztslDots, period = 4 * width; break;
    case psDashDot: kind = ztslDashDot, period = 14 * width; break;
    case psDashDotDot: kind = ztslDashDotDot, period = 16 * width; break;
    case psClear: kind = -1; break;
    default: kind = ztslSolid; break;
  }
}

}  // namespace

// Draws the styled line across the page at y, then the title in a filled box that touches the line
// from below or from above. The title is trimmed of spaces first, and a blank one leaves just the
// line. A clear pen (kind -1) drops the line but not the title.
void TNimbaraEdit::DrawBandLine(TCanvas& canvas, TPen& pen, const std::u16string& title, TFont& titleFont,
                                TColor titleColor, const TRect& page, Integer y, bool labelBelow) {
  Integer kind = 0, period = 0;
  const Integer width = std::max(pen.Width(), 1);
  LineKindOf(pen.Style(), width, kind, period);
  TZTGraphicInterface* gi = FZentrovaEdit->Style()->GraphicInterface();
  if (kind >= 0) DrawStyledHorizontalLine(&canvas, pen.Color(), kind, width, page.left, page.right, y, period, gi);
  std::u16string text = title;
  while (!text.empty() && text.back() == u' ') text.pop_back();
  while (!text.empty() && text.front() == u' ') text.erase(text.begin());
  if (text.empty()) return;
  canvas.Font().Assign(titleFont);
  // A negative height is brought from the title font's own resolution to 96 per inch: -20 at 120
  // becomes -16. Other heights stay as assigned.
  if (canvas.Font().Height() < 0)
    canvas.Font().SetHeight(MulDiv(canvas.Font().Height(), 96, std::max(titleFont.PixelsPerInch(), 1)));
  const TSize size = canvas.TextExtent(text);
  if (page.Width() < size.cx + 20) return;
  // The box is the text height plus 6. Above the line it ends exactly at y: with y = 100 and a
  // text height of 14 it runs from 80 to 100.
  const Integer top = labelBelow ? y : y - size.cy - 6;
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(pen.Color());
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(titleColor);
  canvas.Rectangle(page.left + 10, top, page.left + size.cx + 20, top + size.cy + 6);
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(page.left + 15, top + 3, text);
}

// Marks the header and footer boundaries in edit mode, measured from the page's top and bottom at
// the page's zoom. The active editor decides which area is shaded and which titles are used; the
// part being edited stays unshaded.
void TNimbaraEdit::DrawScreenBands(TCanvas& canvas, Integer pageNo, const TRect& page) {
  if (FViewProperty->ViewMode() != nmbvmEditMode || !FZentrovaEdit) return;
  const Extended z = GetZoomPercent(pageNo) / 100.0;
  const Integer headerY = page.top + RoundInt(GetHeaderOffs() * z);
  const Integer footerY = page.bottom - RoundInt(GetFooterOffs() * z);
  TNMBViewProperty& v = *FViewProperty;
  // While the header or footer is edited, the shade covers the main text between the two lines,
  // and the titles sit on the inner side of the lines, below the header's and above the footer's.
  if (FActiveEditor == FZTHeader || FActiveEditor == FZTFooter) {
    if (v.MainDocumentShade()) {
      TColor color = FZentrovaEdit->Color();
      // An editor without a colour of its own takes the one of its style for shading.
      if (color == clNone) color = FZentrovaEdit->Style()->Color();
      ShadeRectangle(&canvas, TRect{page.left, headerY, page.right, footerY}, color);
    }
    DrawBandLine(canvas, v.HeaderPen(), v.HeaderTitle(), v.HeaderTitleFont(), v.HeaderTitleColor(), page, headerY,
                 true);
    DrawBandLine(canvas, v.FooterPen(), v.FooterTitle(), v.FooterTitleFont(), v.FooterTitleColor(), page, footerY,
                 false);
    return;
  }
  if (FActiveEditor != FZentrovaEdit) return;
  if (v.HeaderFooterShade()) {
    TColor color = FZentrovaEdit->Color();
    if (color == clNone) color = FZentrovaEdit->Style()->Color();
    ShadeRectangle(&canvas, TRect{page.left, page.top, page.right, headerY}, color);
    ShadeRectangle(&canvas, TRect{page.left, footerY, page.right, page.bottom}, color);
  }
  // The main title goes on the outer side of both lines, inside the header and footer bands, so it
  // does not cover the text being edited.
  DrawBandLine(canvas, v.MainPen(), v.MainTitle(), v.MainTitleFont(), v.MainTitleColor(), page, headerY, false);
  DrawBandLine(canvas, v.MainPen(), v.MainTitle(), v.MainTitleFont(), v.MainTitleColor(), page, footerY, true);
}

void TNimbaraEdit::DrawMarginMarks(TCanvas& canvas, Integer pageNo, const TRect& page) {
  if (FViewProperty->ViewMode() != nmbvmEditMode || !FViewProperty->MarginsRectVisible()) return;
  const Extended z = GetZoomPercent(pageNo) / 100.0;
  // The length by which the marks reach past the margin corners, scaled with the page; at 150
  // percent 22.5 rounds to the even 22.
  const Integer len = RoundInt(15 * z);
  const Integer left = page.left + RoundInt(FLeftMargin100Pix * z), right = page.right - RoundInt(FRightMargin100Pix * z);
  const Integer top = page.top + RoundInt(FTopMargin100Pix * z), bottom = page.bottom - RoundInt(FBottomMargin100Pix * z);
  canvas.Pen().Assign(FViewProperty->MarginsPen());
  auto line = [&](Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  // The marks run past the top and bottom margins but are held to the page's edges, so a margin
  // smaller than len does not push them into the workspace.
  const Integer y1 = std::max(top - len, page.top), y2 = std::min(bottom + len, page.bottom);
  line(left, y1, left, y2);
  line(right, y1, right, y2);
  // Where the header or footer reaches deeper than the margin, the text area does not begin at the
  // margin line. Just the two stubs outside the left and right margins are drawn then, instead of
  // a line across the page.
  auto across = [&](Integer y, bool bandTaller) {
    if (bandTaller) {
      line(std::max(left - len, page.left), y, left, y);
      line(right, y, std::min(right + len, page.right), y);
    } else {
      line(std::max(left - len, page.left), y, std::min(right + len, page.right), y);
    }
  };
  across(top, GetHeaderOffs() > FTopMargin100Pix);
  across(bottom, GetFooterOffs() > FBottomMargin100Pix);
}

// Draws a mark at each page start of the continuous strip that falls near the repainted rectangle.
// The canvas is zoomed for the whole loop, so positions are divided by z beforehand and
// RestoreCanvasZoom must run before anything else draws in pixels.
void TNimbaraEdit::DrawPageBreakMarks(TCanvas& canvas, const TRect& strip, const TRect& paint, float z) {
  auto& doc = *FZentrovaEdit->ZTData;
  const TNMBZoomInfo zoom = ZoomCanvas(canvas, z, z);
  const Integer x1 = RoundInt(strip.left / z), x2 = RoundInt(strip.right / z);
  // The strip's text starts at the header offset with the first slice's top: a break goes
  // where its page's first line lands.
  const auto& slices = FPages.FZTPageRectArray;
  // With strip.top 50, z 0.5, a header offset of 40 and a first slice at 0 this is 140; a slice
  // starting at 900 then has its mark at 1040, which is pixel 520.
  const Extended top100 = strip.top / static_cast<Extended>(z) + GetHeaderOffs() - slices[0].top;
  // Only the marks inside the repainted rectangle: the first page whose break may show is
  // found by bisection over the slices (they ascend).
  const Extended firstY = paint.top / static_cast<Extended>(z) - top100 - 20;
  // lo and hi are zero-based slice indexes. The search starts at 1 because page 1 has no break
  // above it, and hi = FPageCount stands for no match. With tops 0, 900, 1800, 2700, 3600 and
  // firstY 2000 it ends at index 3, so the loop starts with page 4.
  Integer lo = 1, hi = FPageCount;
  while (lo < hi) {
    const Integer mid = (lo + hi) / 2;
    if (slices[static_cast<std::size_t>(mid)].top < firstY) lo = mid + 1; else hi = mid;
  }
  for (Integer pageNo = std::max(lo + 1, 2); pageNo <= FPageCount; ++pageNo) {
    const auto i = static_cast<std::size_t>(pageNo - 1);
    const Integer y = RoundInt(top100 + slices[i].top);
    // y is in unzoomed units and paint in pixels, hence the multiplication. Since the slices
    // ascend, the later marks lie lower still and the loop can stop.
    if (y * z > paint.bottom + 20) break;
    const Integer item = FPages.PageStartItemNo[i];
    // A break is hard when the page's first item asks for a page break before it. A negative item
    // number counts as soft and is tested first, so the document is not asked about it.
    const bool soft = !(item >= 0 && doc.GetItemPageBreakBefore(item));
    TNMBPageBreak& mark = soft ? FPageProperty->SoftPageBreak() : FPageProperty->PageBreak();
    // A handler replaces the built-in line and label for this mark. It draws on the zoomed canvas,
    // and x1, x2 and y are in that canvas's units.
    if (OnDrawPageBreak) {
      OnDrawPageBreak(this, &canvas, x1, x2, y, soft);
      continue;
    }
    canvas.Pen().Assign(mark.Pen());
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
    if (mark.Text().empty()) continue;
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(7);
    canvas.Font().SetStyle(TFontStyles{});
    canvas.Font().SetColor(mark.Pen().Color());
    const TSize size = canvas.TextExtent(mark.Text());
    Integer x = (x1 + x2 - size.cx) / 2;
    // Left and right labels stand mostly outside the strip: for x1 = 0 and a text 40 wide, x is
    // -34 and the text ends 6 units inside the edge. A right label starts 3 past x2.
    if (mark.Alignment() == taLeftJustify) x = x1 + 6 - size.cx;
    if (mark.Alignment() == taRightJustify) x = x2 + 3;
    const Integer ty = y - size.cy / 2;
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clInfoBk);
    canvas.RoundRect(x - 3, ty - 3, x + size.cx + 3, ty + size.cy + 3, 3, 3);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(x, ty, mark.Text());
  }
  RestoreCanvasZoom(canvas, zoom);
}

void TNimbaraEdit::DrawPrintableArea(TCanvas& canvas, const TRect& page) {
  TPen& pen = FPageProperty->PrintableAreaPen();
  // Tested before the printer is touched: a clear pen or a system without printers returns without
  // asking for a printer handle.
  if (pen.Style() == psClear || Printer().PrinterCount() == 0) return;
  UpdatePrinterMetrics(Printer().Handle());
  const TNMBPrinterMetrics& m = PrinterMetrics();
  if (m.PrinterPhysicalWidth <= 0 || m.PrinterPhysicalHeight <= 0) return;
  // The offset is carried over in proportion to the paper: on a page drawn 800 pixels wide, 120 of
  // 4960 device pixels become 19.
  const Integer dx = RoundInt(static_cast<Extended>(page.Width()) * m.PrinterOffsetX / m.PrinterPhysicalWidth);
  const Integer dy = RoundInt(static_cast<Extended>(page.Height()) * m.PrinterOffsetY / m.PrinterPhysicalHeight);
  canvas.Pen().Assign(pen);
  canvas.Brush().SetStyle(bsClear);
  canvas.Rectangle(page.left + dx, page.top + dy, page.right - dx, page.bottom - dy);
}

void TNimbaraEdit::WidenInnerEditors() {
  auto& state = FZentrovaEdit->ZTData->State;
  // A flag already set belongs to a caller, and the Exclude below would clear it too early, so
  // nothing is done then. The new width is 100 more than the page width tested here, which lets
  // later paints return at once until the page grows.
  if (state.Contains(ztstSkipFormatting) || FZentrovaEdit->Width() >= FPageWidth100Pix) return;
  // Only the windows grow: the documents keep their text width, so nothing is formatted and
  // the change handlers stay quiet.
  state.Include(ztstSkipFormatting);
  const TFlagScope busyScroll(fBusyScroll, true);
  try {
    for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter, ZTNPaint})
      if (e) e->SetBounds(e->Left(), e->Top(), FPageWidth100Pix + 100, e->Height());
  } catch (...) {
    // The flag is set by hand and must be cleared on this path too, or formatting would stay
    // switched off after a failed resize.
    state.Exclude(ztstSkipFormatting);
    throw;
  }
  state.Exclude(ztstSkipFormatting);
}

Integer TNimbaraEdit::FirstPageNear(Integer y) const {
  // In the page view the pages stand at fixed steps: the first one that may reach y is found
  // by arithmetic, so painting does not walk the pages above the view.
  if (FViewProperty->FreePosPage() || FPageProperty->ShowPageBreaks()) return 1;
  const Extended step = PageGap() + FPageHeightPix;
  // The quotient is a zero-based position used as a page number, which starts one page early as
  // slack: y = 2500, offset 500 and step 1010 give 2.97, so page 2 although y falls on the third
  // step. The upper bound is at least 1, as clamp needs its bounds in order.
  const Integer k = static_cast<Integer>(std::floor((y + FOffsetDocY) / step));
  return std::clamp(k, 1, std::max(FPageCount, 1));
}

// Composes the pages that meet the paint rectangle, in one of three layouts: one continuous strip,
// pages stacked by order, or pages in sequence. With free positions the workspace is filled first
// and the pages go over it; otherwise just the gaps and the sides of the page column are filled,
// so no page is painted over by the background.
void TNimbaraEdit::PaintPagesInto(TCanvas& canvas, const TRect& paint, const TRect& client) {
  const bool freePos = FViewProperty->FreePosPage();
  const bool continuous = FPageProperty->ShowPageBreaks() && !freePos;
  if (freePos) PageBG(canvas, paint);
  const bool preview = FViewProperty->ViewMode() == nmbvmPreviewMode;
  const TPenStyle gridPen = zt::TableGridPenStyle;
  // The grid style is a shared setting of the tables, not of this canvas. It is put back after the
  // pages are drawn, so code between here and there must not return early.
  if (preview) zt::TableGridPenStyle = psClear;
  TRect column{};
  // Draws one page clipped to the paint rectangle, with its marks on top, and returns false
  // without drawing when they do not meet. The Hl fields are set before PaintPage so that they
  // describe the page being painted.
  auto paintOne = [&](Integer pageNo, const TRect& page) {
    TRect inter;
    if (!IntersectRect(inter, page, paint)) return false;
    const float z = GetZoomPercent(pageNo) / 100;
    HlOffsetX = page.left;
    HlOffsetY = page.top;
    HlCanvas = &canvas;
    HlPaintRect = inter;
    PaintPage(pageNo, canvas, z, z, page, inter, client, 0, 0, false);
    DrawMarginMarks(canvas, pageNo, page);
    DrawPrintableArea(canvas, page);
    DrawScreenBands(canvas, pageNo, page);
    return true;
  };
  auto border = [&](const TRect& page) {
    canvas.Pen().Assign(FPageProperty->BorderPen());
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(page);
  };
  // A partial repaint tells a preview which pages it touched (a full redraw tells it once, after).
  auto painted = [&](Integer pageNo) {
    if (!isFullRedraw && PSPaintPage) PSPaintPage(this, pageNo);
  };
  if (continuous) {
    // The document as one strip: page 1 with its slice running to the document's end.
    const TRect strip = GetContinuousRect();
    column = strip;
    const bool shown = paintOne(1, strip);
    TRect gap;
    if (IntersectRect(gap, TRect{strip.left, strip.bottom, strip.right, paint.bottom}, paint)) PageBG(canvas, gap);
    border(strip);
    if (shown) painted(1);
    DrawPageBreakMarks(canvas, strip, paint, FViewProperty->ZoomPercent() / 100);
  } else if (freePos && FPageProperty->UsePageOrders() && FPages.countPO > 0) {
    // Pages stacked by their order: lower orders first, so higher ones lie on top.
    for (Integer pass = 0; pass < FPages.countPO; ++pass) {
      const Integer order = FPages.ListPOrder[static_cast<std::size_t>(pass)];
      for (Integer pageNo = 1; pageNo <= FPageCount; ++pageNo) {
        // Each pass draws the pages of one order value, so pages sharing an order keep their page
        // sequence, and the later page lies on top.
        if (FPages.UsePageOrders[static_cast<std::size_t>(pageNo - 1)] != order) continue;
        const TRect page = GetPageClientRect(pageNo);
        if (!paintOne(pageNo, page)) continue;
        border(page);
        DrawTableIcon(canvas, pageNo);
        painted(pageNo);
      }
    }
  } else {
    bool seen = false;
    for (Integer pageNo = FirstPageNear(paint.top); pageNo <= FPageCount; ++pageNo) {
      const TRect page = GetPageClientRect(pageNo);
      const bool shown = paintOne(pageNo, page);
      if (!freePos) {
        // The workspace gap below the page (to the paint bottom after the last page).
        const Integer gapBottom = pageNo == FPageCount ? paint.bottom : RoundInt(page.bottom + PageGap());
        TRect gap;
        if (IntersectRect(gap, TRect{page.left, page.bottom, page.right, gapBottom}, paint)) PageBG(canvas, gap);
        if (pageNo == 1) {
          if (IntersectRect(gap, TRect{page.left, paint.top, page.right, page.top}, paint)) PageBG(canvas, gap);
        }
        // Grows the column downwards page by page, keeping the first visited page's left, top and
        // right. Zero width means no page has been added yet.
        column = column.Width() ? TRect{column.left, column.top, column.right, page.bottom}
                                : TRect{page.left, page.top, page.right, page.bottom};
      }
      if (shown) {
        border(page);
        DrawTableIcon(canvas, pageNo);
        painted(pageNo);
        seen = true;
      }
      // FirstPageNear may start above the view, so a miss ends the loop only once a page has been
      // shown.
      if (!shown && seen) break;
    }
  }
  if (preview) zt::TableGridPenStyle = gridPen;
  // With free positions the background was already laid under the pages, and filling the sides now
  // would cover pages standing there.
  if (freePos || column.Width() <= 0) return;
  // The workspace left and right of (and above) the page column.
  TRect side;
  if (IntersectRect(side, TRect{paint.left, paint.top, column.left, paint.bottom}, paint)) PageBG(canvas, side);
  if (IntersectRect(side, TRect{column.right, paint.top, paint.right, paint.bottom}, paint)) PageBG(canvas, side);
  if (IntersectRect(side, TRect{column.left, paint.top, column.right, std::min(column.top, paint.bottom)}, paint))
    PageBG(canvas, side);
}

// Carries the paint rectangle over to the same height on each page in view, cut to the client
// area. If the edited page starts at 200 and the paint at 250, dy is 50, and a page starting at
// 1210 gets its band at 1260. There must be at least one page, as the clamp's upper bound is
// FPageCount; UpdateRect checks this first.
std::vector<TRect> TNimbaraEdit::BandOnVisiblePages(const TRect& paint, const TRect& client) const {
  std::vector<TRect> bands;
  const TRect edited = GetPageClientRect(std::clamp(FPageNoEditor, 1, FPageCount));
  const Integer dy = paint.top - edited.top;
  for (Integer pageNo = FirstPageNear(client.top); pageNo <= FPageCount; ++pageNo) {
    const TRect page = GetPageClientRect(pageNo);
    if (page.top > client.bottom) break;
    TRect band{paint.left, page.top + dy, paint.right, page.top + dy + paint.Height()}, shown;
    if (IntersectRect(shown, band, client)) bands.push_back(shown);
  }
  return bands;
}

// Repaints a client rectangle by way of the back buffer: the pages go into bClientRect, then the
// render controls and the scroll hint, then the OnPaint handler draws, and last the same area of
// the window is invalidated. The pending refresh is cleared before the checks, so a call that
// returns early drops it as well.
void TNimbaraEdit::UpdateRect(const TRect& paintRectArg) {
  // Taken before the dirty rectangle is reset: callers pass FRefreshRect itself.
  const TRect paintRect = paintRectArg;
  FRefreshRect = TRect{-1, -1, -1, -1};
  isRefresh = false;
  if (!FCanUpdate || !Parent()) return;
  if (IsNotReady()) {
    PageBG(*Canvas(), GetClientRect());
    return;
  }
  if (!bClientRect || FZentrovaEdit->HScrollPos() != 0 || !IsNotFormatting()) return;
  WidenInnerEditors();
  const TRect client = GetClientRect();
  // Compared before the rectangle is widened, since the widened one is cut back to the client and
  // could equal it for a slightly smaller request.
  const bool full = paintRect == client;
  TRect paint{paintRect.left - 3, paintRect.top - 3, paintRect.right + 3, paintRect.bottom + 3};
  if (!IntersectRect(paint, paint, client)) return;
  // From here paint counts from the back buffer's origin; onWindow below is the same area moved
  // back to client coordinates.
  OffsetRect(paint, -client.left, -client.top);
  const TRect local{0, 0, client.Width(), client.Height()};
  TCanvas& canvas = *bClientRect->Canvas();
  {
    const TFlagScope caret(fBusyCaret, true);
    // With FCanUpdate off, an UpdateRect call made while the pages are drawn returns at its first
    // check instead of painting into the same buffer. The scope closes before OnPaint is called.
    const TFlagScope update(FCanUpdate, false);
    // Emptied before drawing, because NoteRenderControl adds the controls again as they are met;
    // CopyRenderControls then handles just those of this paint.
    RControls.clear();
    PlaceTableIcon();
    if (FPageCount < 1) {
      PageBG(canvas, local);
    } else if (full || !(FActiveEditor == FZTHeader || FActiveEditor == FZTFooter)) {
      PaintPagesInto(canvas, paint, local);
    } else {
      // A header or footer change shows on every page: the same band of each visible page.
      for (const TRect& band : BandOnVisiblePages(paint, local)) PaintPagesInto(canvas, band, local);
    }
    CopyRenderControls(canvas, paint, false);
    DrawScrollHint(canvas);
  }
  if (OnPaint) OnPaint(this, &canvas, true, paint);
  TRect onWindow = paint;
  OffsetRect(onWindow, client.left, client.top);
  // The repainted area has overwritten the caret, so it is recorded as not shown and its painted
  // rectangle is forgotten.
  if (RectsMeet(FCaretRect, paint) && !fBusyCaret) {
    FShowCaret = false;
    FPaintedCaretRect = TRect{};
  }
  if (HandleAllocated()) InvalidateRect(Handle(), &onWindow);
  RedrawDragDropCaret();
  // Runs after the pages are done because it copies the controls' pictures over the whole client
  // area, not just the repainted part, using the list this paint collected.
  PrepareVideo();
  Canvas()->Font().SetPixelsPerInch(Screen().PixelsPerInch());
  // The smart popup button of the active editor shows over the pages: it paints again.
  if (TZentrovaZTData* root = ActiveRootData()) root->RepaintSmartPopup();
}

}  // namespace nmb
