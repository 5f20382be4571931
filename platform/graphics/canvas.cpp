/*
 * Draws on a device context with the canvas's own font, pen and brush. Each drawing method starts
 * with Handle(), which makes a context if there is none and selects whatever objects are not yet
 * selected; with no context the method does nothing or returns a default value. A change to the
 * font, pen or brush only clears its flag, so the object is selected again at the next Handle().
 * The objects found in the context at first are remembered and put back when it is detached,
 * refreshed or the canvas is destroyed.
 */
#include "platform/graphics/canvas.h"

#include <cstring>

#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/graphic_draw.h"

namespace platform {

TCanvas::TCanvas() {
  // A changed object is selected again before the next drawing.
  font_.OnChange = [this](TGraphicsObject&) { fontSelected_ = false; };
  pen_.OnChange = [this](TGraphicsObject&) { penSelected_ = false; };
  brush_.OnChange = [this](TGraphicsObject&) { brushSelected_ = false; };
}

TCanvas::~TCanvas() {
  // The callbacks capture this canvas, so they are cleared before its members are torn down.
  font_.OnChange = nullptr;
  pen_.OnChange = nullptr;
  brush_.OnChange = nullptr;
  // Runs while font_, pen_ and brush_ still exist, so the context is not left holding objects
  // whose owners are gone.
  DeselectObjects();
}

HDC TCanvas::Handle() {
  // CreateHandle() does nothing in this class, so dc_ can still be null afterwards and callers
  // must test the result.
  if (!dc_) CreateHandle();
  if (dc_) RequireObjects();
  return dc_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  // The saved objects belong to the old context and have to go back before dc_ is replaced.
  DeselectObjects();
  dc_ = dc;
}

void TCanvas::DeselectObjects() {
  if (dc_) {
    // Zero means the canvas has selected no object of this kind, so there is nothing to put back.
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (oldPen_) SelectObject(dc_, oldPen_);
    if (oldBrush_) SelectObject(dc_, oldBrush_);
  }
  oldFont_ = oldPen_ = oldBrush_ = 0;
  fontSelected_ = penSelected_ = brushSelected_ = false;
}

void TCanvas::Refresh() { DeselectObjects(); }

void TCanvas::RequireObjects() {
  if (!fontSelected_) {
    HGDIOBJ old = SelectObject(dc_, font_.Handle());
    // Only the first object displaced is kept. If the font changes later, SelectObject returns the
    // canvas's own earlier font, which must not be restored at the end.
    if (!oldFont_) oldFont_ = old;
    // The text colour is state of the context, not of the font object, so it is set again along
    // with the font.
    SetTextColor(dc_, ColorToRGB(font_.Color()));
    fontSelected_ = true;
  }
  if (!penSelected_) {
    HGDIOBJ old = SelectObject(dc_, pen_.Handle());
    if (!oldPen_) oldPen_ = old;
    // The drawing mode likewise belongs to the context and follows the pen.
    SetROP2(dc_, PenModeToROP2(pen_.Mode()));
    penSelected_ = true;
  }
  if (!brushSelected_) {
    HGDIOBJ old = SelectObject(dc_, brush_.Handle());
    if (!oldBrush_) oldBrush_ = old;
    // Hatched brushes show the brush colour on the background colour; a clear brush leaves
    // the background alone.
    SetBkColor(dc_, ColorToRGB(brush_.Color()));
    SetBkMode(dc_, brush_.Style() == bsSolid ? OPAQUE : TRANSPARENT);
    brushSelected_ = true;
  }
}

TPoint TCanvas::PenPos() {
  TPoint p;
  if (HDC dc = Handle()) GetCurrentPositionEx(dc, &p);
  return p;
}

TRect TCanvas::ClipRect() {
  TRect r;
  if (HDC dc = Handle()) GetClipBox(dc, &r);
  return r;
}

void TCanvas::MoveTo(Integer x, Integer y) {
  if (HDC dc = Handle()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(Integer x, Integer y) {
  // The qualifier is needed because the member of the same name hides the device function; the
  // methods below do the same.
  if (HDC dc = Handle()) platform::LineTo(dc, x, y);
}

void TCanvas::Rectangle(Integer x1, Integer y1, Integer x2, Integer y2) {
  if (HDC dc = Handle()) platform::Rectangle(dc, x1, y1, x2, y2);
}

void TCanvas::RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3) {
  if (HDC dc = Handle()) platform::RoundRect(dc, x1, y1, x2, y2, x3, y3);
}

void TCanvas::Ellipse(Integer x1, Integer y1, Integer x2, Integer y2) {
  if (HDC dc = Handle()) platform::Ellipse(dc, x1, y1, x2, y2);
}

void TCanvas::Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  if (HDC dc = Handle()) platform::Arc(dc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Chord(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  if (HDC dc = Handle()) platform::Chord(dc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
  if (HDC dc = Handle()) platform::Pie(dc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (HDC dc = Handle()) platform::Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (HDC dc = Handle()) platform::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void TCanvas::PolyBezier(const std::vector<TPoint>& points) {
  if (HDC dc = Handle()) platform::PolyBezier(dc, points.data(), static_cast<int>(points.size()));
}

void TCanvas::FillRect(const TRect& r) {
  if (HDC dc = Handle()) platform::FillRect(dc, &r, brush_.Handle());
}

void TCanvas::FrameRect(const TRect& r) {
  if (HDC dc = Handle()) platform::FrameRect(dc, &r, brush_.Handle());
}

void TCanvas::DrawFocusRect(const TRect& r) {
  if (HDC dc = Handle()) platform::DrawFocusRect(dc, &r);
}

TColor TCanvas::Pixel(Integer x, Integer y) {
  HDC dc = Handle();
  return dc ? static_cast<TColor>(GetPixel(dc, x, y)) : clNone;
}

void TCanvas::SetPixel(Integer x, Integer y, TColor color) {
  // Resolves system colours, since the device function takes a plain RGB value.
  if (HDC dc = Handle()) platform::SetPixel(dc, x, y, ColorToRGB(color));
}

void TCanvas::TextOut(Integer x, Integer y, const std::u16string& text) {
  if (HDC dc = Handle()) {
    // The length is counted in UTF-16 units. Whether the background behind the text is filled
    // follows from the mode that RequireObjects() set from the brush.
    ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<int>(text.size()), nullptr);
  }
}

void TCanvas::TextRect(const TRect& r, Integer x, Integer y, const std::u16string& text) {
  if (HDC dc = Handle()) {
    std::uint32_t options = ETO_CLIPPED;
    // The rectangle is filled with the background colour, which RequireObjects() took from the
    // brush; a clear brush leaves it unfilled.
    if (brush_.Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOutW(dc, x, y, options, &r, text.data(), static_cast<int>(text.size()), nullptr);
  }
}

TSize TCanvas::TextExtent(const std::u16string& text) {
  TSize size;
  if (HDC dc = Handle()) GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

void TCanvas::Draw(Integer x, Integer y, TGraphic* graphic) {
  // Drawn at its own size: a 10 x 20 picture at (5, 5) fills the rectangle from (5, 5) to (15,
  // 25).
  if (graphic && !graphic->Empty()) StretchDraw(Rect(x, y, x + graphic->Width(), y + graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  HDC dc = Handle();
  if (dc && graphic) DrawGraphicOnDC(dc, r, *graphic);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* sourceCanvas, const TRect& source) {
  HDC dc = Handle();
  // Going through Handle() lets a source canvas that has no context yet make one. The raster
  // operation comes from this canvas, not from the source.
  HDC src = sourceCanvas ? sourceCanvas->Handle() : nullptr;
  if (!dc || !src) return;
  StretchBlt(dc, dest.left, dest.top, dest.Width(), dest.Height(), src, source.left, source.top, source.Width(),
             source.Height(), copyMode_);
}

}  // namespace platform
