// A drawing surface with a current font, pen and brush over a device context. Handle()
// selects the current objects into the context, so code that draws on the handle directly
// draws with them.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/graphics_objects.h"

namespace platform {

class TGraphic;

class TCanvas : public TObject {
 public:
  TCanvas();
  ~TCanvas() override;

  TFont& Font() { return font_; }
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  // The raster operation of CopyRect.
  std::uint32_t CopyMode() const { return copyMode_; }
  void SetCopyMode(std::uint32_t rop) { copyMode_ = rop; }

  // The device context with the current objects selected; null when the canvas has none and
  // cannot make one.
  HDC Handle();
  // Attaches a context the canvas does not own (null detaches and deselects its objects).
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }

  TPoint PenPos();
  void SetPenPos(TPoint p) { MoveTo(p.x, p.y); }
  TRect ClipRect();

  void MoveTo(Integer x, Integer y);
  void LineTo(Integer x, Integer y);
  void Rectangle(Integer x1, Integer y1, Integer x2, Integer y2);
  void Rectangle(const TRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3);
  void Ellipse(Integer x1, Integer y1, Integer x2, Integer y2);
  void Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
  void Chord(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
  void Pie(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
  void Polygon(const std::vector<TPoint>& points);
  void Polyline(const std::vector<TPoint>& points);
  void PolyBezier(const std::vector<TPoint>& points);
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void DrawFocusRect(const TRect& r);
  TColor Pixel(Integer x, Integer y);
  void SetPixel(Integer x, Integer y, TColor color);

  void TextOut(Integer x, Integer y, const std::u16string& text);
  // Text clipped to r, drawn at (x, y).
  void TextRect(const TRect& r, Integer x, Integer y, const std::u16string& text);
  TSize TextExtent(const std::u16string& text);
  Integer TextWidth(const std::u16string& text) { return TextExtent(text).cx; }
  Integer TextHeight(const std::u16string& text) { return TextExtent(text).cy; }

  // Pictures with transparency (a transparent colour, alpha) leave the pixels they do not
  // cover alone (see graphic_draw.h for how each kind of context receives them).
  void Draw(Integer x, Integer y, TGraphic* graphic);
  void StretchDraw(const TRect& r, TGraphic* graphic);
  // Copies source's area of sourceCanvas into dest, stretching as needed, with CopyMode.
  void CopyRect(const TRect& dest, TCanvas* sourceCanvas, const TRect& source);

  void Lock() {}
  void Unlock() {}
  // Deselects the objects, so the next drawing selects them afresh.
  void Refresh();

 protected:
  // Makes a context for a canvas that has none (bitmap canvases override it).
  virtual void CreateHandle() {}
  // Subclasses that own their context free it here.
  virtual void FreeHandle() {}
  void AdoptHandle(HDC dc) { SetHandle(dc); }
  // The attached context without making one.
  HDC CurrentHandle() const { return dc_; }

 private:
  void RequireObjects();
  void DeselectObjects();

  HDC dc_ = nullptr;
  TFont font_;
  TPen pen_;
  TBrush brush_;
  std::uint32_t copyMode_ = SRCCOPY;
  bool fontSelected_ = false, penSelected_ = false, brushSelected_ = false;
  HGDIOBJ oldFont_ = 0, oldPen_ = 0, oldBrush_ = 0;
};

}  // namespace platform
