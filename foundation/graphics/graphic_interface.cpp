/*
 * Gives the interface its ready-made bodies: simple shapes and pictures are passed straight to the
 * canvas, while the helpers for text size, lines, carets and guides are put together from the
 * interface's own calls. Because those helpers go through virtual methods, a device layer that
 * overrides MoveTo, LineTo or the text extent call changes them too. No state is kept here; pen,
 * brush and font are whatever the canvas holds at the time.
 */
#include "foundation/graphics/graphic_interface.h"

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"

namespace zt {

Cardinal TZTGraphicInterface::GetFontHandle(TCanvas* canvas) { return canvas->Font().Handle(); }

void TZTGraphicInterface::FillRect(TCanvas* canvas, const TRect& r) { canvas->FillRect(r); }

void TZTGraphicInterface::Rectangle(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
  canvas->Rectangle(x1, y1, x2, y2);
}

void TZTGraphicInterface::Polygon(TCanvas* canvas, const std::vector<TPoint>& points) { canvas->Polygon(points); }

void TZTGraphicInterface::DrawFocusRect(TCanvas* canvas, const TRect& rect) { canvas->DrawFocusRect(rect); }

void TZTGraphicInterface::MoveTo(TCanvas* canvas, Integer x, Integer y) { canvas->MoveTo(x, y); }

void TZTGraphicInterface::LineTo(TCanvas* canvas, Integer x, Integer y) { canvas->LineTo(x, y); }

void TZTGraphicInterface::DrawGraphic(TCanvas* canvas, Integer x, Integer y, platform::TGraphic* graphic) {
  canvas->Draw(x, y, graphic);
}

void TZTGraphicInterface::StretchDrawGraphic(TCanvas* canvas, const TRect& r, platform::TGraphic* graphic) {
  canvas->StretchDraw(r, graphic);
}

void TZTGraphicInterface::PrintBitmap(TCanvas* canvas, const TRect& r, platform::TBitmap* bmp) {
  // Goes through the virtual stretch call, so overriding that one changes bitmap printing as well.
  StretchDrawGraphic(canvas, r, bmp);
}

void TZTGraphicInterface::CopyRect(TCanvas* destCanvas, const TRect& dest, TCanvas* sourceCanvas, const TRect& source) {
  destCanvas->CopyRect(dest, sourceCanvas, source);
}

Integer TZTGraphicInterface::TextWidth(TCanvas* canvas, const std::u16string& s) {
  TSize size;
  GetTextExtentPoint32_(canvas, s.data(), static_cast<Integer>(s.size()), size);
  return size.cx;
}

Integer TZTGraphicInterface::TextHeight(TCanvas* canvas, const std::u16string& s) {
  TSize size;
  GetTextExtentPoint32_(canvas, s.data(), static_cast<Integer>(s.size()), size);
  return size.cy;
}

void TZTGraphicInterface::Ellipse(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
  canvas->Ellipse(x1, y1, x2, y2);
}

void TZTGraphicInterface::Line(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
  MoveTo(canvas, x1, y1);
  LineTo(canvas, x2, y2);
}

void TZTGraphicInterface::LineDragDropCaret(TCanvas* canvas, Integer x, Integer y1, Integer y2) {
  for (Integer y = y1; y <= y2; ++y)
    if (y % 2 == 0) Line(canvas, x, y, x + 2, y);
}

void TZTGraphicInterface::DrawTableResizeVLine(TCanvas* canvas, Integer x, Integer y1, Integer y2) {
  // Only the start of a group of three short lines is tested against y2, so the last group can run
  // past it: 0 to 10 gives lines at 0, 2, 4, 8, 10 and 12.
  for (Integer y = y1; y < y2; y += 8)
    for (Integer k = 0; k <= 4; k += 2) Line(canvas, x, y + k, x, y + k + 1);
}

void TZTGraphicInterface::DrawTableResizeHLine(TCanvas* canvas, Integer x1, Integer x2, Integer y) {
  for (Integer x = x1; x < x2; x += 8)
    for (Integer k = 0; k <= 4; k += 2) Line(canvas, x + k, y, x + k + 1, y);
}

void TZTGraphicInterface::MoveWindowOrgAdvanced(TCanvas* canvas, Integer dx, Integer dy) {
  if (IsAdvancedGraphicsMode(canvas)) {
    platform::XFORM xform{1, 0, 0, 1, static_cast<float>(dx), static_cast<float>(dy)};
    ModifyWorldTransform(canvas, xform);
  } else {
    // The window origin moves against the shift: with origin 0 and dx 10 it becomes -10, so x 0 is
    // drawn 10 logical units further along.
    TPoint origin;
    GetWindowOrgEx(canvas, origin);
    SetWindowOrgEx(canvas, origin.x - dx, origin.y - dy, nullptr);
  }
}

}  // namespace zt
