// The base's shape hooks: every figure is drawn into a bitmap of its own that covers it, pen
// included, and handed to RenderBitmap. Writers that cannot draw a kind of figure natively get it
// as a picture this way.
//
// What holds for every bitmap made here:
// - It is 24 bits per pixel, transparent outside the figure: it starts in a key colour unlike
//   the pen's and the brush's, which is its fixed transparent colour.
// - Its top-left pixel lies at the (X, Y) handed to RenderBitmap; the figure's bounding box is
//   widened by half the pen's width on every side, so horizontal and vertical lines keep their
//   thickness and thick outlines are not cut.
// - It reaches at most one page beyond each edge of the page: what lies further is not drawn.
#include <algorithm>
#include <cmath>
#include <limits>

#include "export/core/engine/document_engine.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

using platform::TBitmap;
using platform::TBrush;
using platform::TPen;
using platform::TPoint;

bool PenVisible(const TPen& pen) { return pen.Style() != platform::psClear && pen.Width() != 0; }

// Pixels the pen reaches beyond the figure's outline; a pen wider than any bitmap could hold is
// cut so the sums below stay in range.
Integer PenMargin(const TPen& pen) {
  constexpr Integer kWidestPen = 1 << 20;
  return PenVisible(pen) ? std::clamp<Integer>(pen.Width(), 1, kWidestPen) / 2 : 0;
}

// One side of a figure's bitmap: its extent plus the margins, kept within Integer so an absurd
// figure reaches the bitmap as a size it refuses rather than as a wrapped one.
Integer BitmapSide(double extent, Integer margin, Integer extra) {
  const double side = std::fabs(extent) + 2.0 * margin + extra;
  return static_cast<Integer>(std::min(std::round(side), static_cast<double>(std::numeric_limits<Integer>::max())));
}

// A colour that neither the pen nor the brush draws with.
TColor KeyColour(const TPen& pen, const TBrush* brush) {
  static constexpr TColor candidates[] = {0x00FE01FE, 0x0001FE01, 0x00FD02FC};
  for (TColor c : candidates)
    if (c != pen.Color() && (!brush || c != brush->Color())) return c;
  return candidates[2];
}

// The figure's bitmap with its page position.
class TShapeBitmap {
 public:
  // Covers the box (Left, Top) .. (Right, Bottom) plus Margin on every side and Extra more to
  // the right and below; drawing coordinates are page coordinates less Origin().
  TShapeBitmap(double left, double top, double right, double bottom, Integer margin, Integer extra, const TPen& pen,
               const TBrush* brush)
      : left_(left), top_(top), margin_(margin) {
    const Integer width = BitmapSide(right - left, margin, extra);
    const Integer height = BitmapSide(bottom - top, margin, extra);
    bitmap_.SetPixelFormat(platform::pf24bit);
    bitmap_.SetSize(width, height);
    const TColor key = KeyColour(pen, brush);
    platform::TCanvas& canvas = *bitmap_.Canvas();
    canvas.Brush().SetColor(key);
    canvas.Brush().SetStyle(platform::bsSolid);
    canvas.FillRect(platform::TRect{0, 0, width, height});
    bitmap_.SetTransparentColor(key);
    bitmap_.SetTransparent(true);
    canvas.Pen().Assign(pen);
    if (brush)
      canvas.Brush().Assign(*brush);
    else
      canvas.Brush().SetStyle(platform::bsClear);
  }

  platform::TCanvas& Canvas() { return *bitmap_.Canvas(); }
  Integer X(double x) const { return static_cast<Integer>(platform::Round(x - left_)) + margin_; }
  Integer Y(double y) const { return static_cast<Integer>(platform::Round(y - top_)) + margin_; }
  TPoint Point(const ToxPoint& p) const { return TPoint{X(p.X), Y(p.Y)}; }

  // The finished picture and its page position.
  TBitmap& Finished() {
    bitmap_.Modified();
    return bitmap_;
  }
  double Left() const { return left_ - margin_; }
  double Top() const { return top_ - margin_; }

 private:
  TBitmap bitmap_;
  double left_, top_;
  Integer margin_;
};

struct TBox {
  double left, top, right, bottom;
};

TBox BoxOf(const ToxPoint* points, std::size_t count) {
  TBox box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (std::size_t i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].X);
    box.top = std::min(box.top, points[i].Y);
    box.right = std::max(box.right, points[i].X);
    box.bottom = std::max(box.bottom, points[i].Y);
  }
  return box;
}

TBox BoxOf(double x1, double y1, double x2, double y2) {
  return TBox{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A figure reaching far past its page (a line of 600,000 pixels) is drawn only as far as one
// page beyond each edge, so its bitmap stays within nine pages however far its points lie;
// false when nothing of it is left.
bool LimitToPage(TBox& box, const ToxPageSettings* page) {
  if (!page || !(page->Width() > 0) || !(page->Height() > 0)) return true;
  const double width = page->Width(), height = page->Height();
  box.left = std::max(box.left, -width);
  box.top = std::max(box.top, -height);
  box.right = std::min(box.right, 2 * width);
  box.bottom = std::min(box.bottom, 2 * height);
  return box.left <= box.right && box.top <= box.bottom;
}

bool Shows(const TPen& pen, const TBrush* brush) {
  return PenVisible(pen) || (brush && brush->Style() != platform::bsClear);
}

// The bitmap of a figure defined by a box; none when the figure would not show.
std::unique_ptr<TShapeBitmap> BoxShape(const ToxPageSettings* page, const TPen& pen, const TBrush* brush, double x1,
                                       double y1, double x2, double y2) {
  if (!Shows(pen, brush)) return nullptr;
  TBox box = BoxOf(x1, y1, x2, y2);
  if (!LimitToPage(box, page)) return nullptr;
  return std::make_unique<TShapeBitmap>(box.left, box.top, box.right, box.bottom, PenMargin(pen), 0, pen, brush);
}

}  // namespace

void ToxCustomDocumentEngine::RenderLine(TPen& Pen, double X1, double Y1, double X2, double Y2) {
  if (!PenVisible(Pen)) return;
  TBox box = BoxOf(X1, Y1, X2, Y2);
  if (!LimitToPage(box, CurrentPageSettings())) return;
  // One pixel more each way: the line's last pixel and the width of a horizontal or vertical
  // line lie inside.
  TShapeBitmap shape(box.left, box.top, box.right, box.bottom, PenMargin(Pen), 1, Pen, nullptr);
  platform::TCanvas& c = shape.Canvas();
  c.MoveTo(shape.X(X1), shape.Y(Y1));
  c.LineTo(shape.X(X2), shape.Y(Y2));
  RenderBitmap(shape.Finished(), shape.Left(), shape.Top());
}

void ToxCustomDocumentEngine::RenderRectangle(TPen& Pen, TBrush* Brush, double X1, double Y1, double X2, double Y2) {
  if (auto shape = BoxShape(CurrentPageSettings(), Pen, Brush, X1, Y1, X2, Y2)) {
    shape->Canvas().Rectangle(shape->X(X1), shape->Y(Y1), shape->X(X2), shape->Y(Y2));
    RenderBitmap(shape->Finished(), shape->Left(), shape->Top());
  }
}

void ToxCustomDocumentEngine::RenderRoundRect(TPen& Pen, TBrush* Brush, double X1, double Y1, double X2, double Y2,
                                              double X3, double Y3) {
  const auto w = static_cast<Integer>(platform::Round(X3)), h = static_cast<Integer>(platform::Round(Y3));
  if (auto shape = BoxShape(CurrentPageSettings(), Pen, Brush, X1, Y1, X2, Y2)) {
    shape->Canvas().RoundRect(shape->X(X1), shape->Y(Y1), shape->X(X2), shape->Y(Y2), w, h);
    RenderBitmap(shape->Finished(), shape->Left(), shape->Top());
  }
}

void ToxCustomDocumentEngine::RenderEllipse(TPen& Pen, TBrush* Brush, double X1, double Y1, double X2, double Y2) {
  if (auto shape = BoxShape(CurrentPageSettings(), Pen, Brush, X1, Y1, X2, Y2)) {
    shape->Canvas().Ellipse(shape->X(X1), shape->Y(Y1), shape->X(X2), shape->Y(Y2));
    RenderBitmap(shape->Finished(), shape->Left(), shape->Top());
  }
}

void ToxCustomDocumentEngine::RenderArc(TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                                        double X4, double Y4) {
  if (auto shape = BoxShape(CurrentPageSettings(), Pen, nullptr, X1, Y1, X2, Y2)) {
    shape->Canvas().Arc(shape->X(X1), shape->Y(Y1), shape->X(X2), shape->Y(Y2), shape->X(X3), shape->Y(Y3),
                        shape->X(X4), shape->Y(Y4));
    RenderBitmap(shape->Finished(), shape->Left(), shape->Top());
  }
}

void ToxCustomDocumentEngine::RenderPie(TPen& Pen, TBrush* Brush, double X1, double Y1, double X2, double Y2,
                                        double X3, double Y3, double X4, double Y4) {
  if (auto shape = BoxShape(CurrentPageSettings(), Pen, Brush, X1, Y1, X2, Y2)) {
    shape->Canvas().Pie(shape->X(X1), shape->Y(Y1), shape->X(X2), shape->Y(Y2), shape->X(X3), shape->Y(Y3),
                        shape->X(X4), shape->Y(Y4));
    RenderBitmap(shape->Finished(), shape->Left(), shape->Top());
  }
}

void ToxCustomDocumentEngine::RenderChord(TPen& Pen, TBrush* Brush, double X1, double Y1, double X2, double Y2,
                                          double X3, double Y3, double X4, double Y4) {
  if (auto shape = BoxShape(CurrentPageSettings(), Pen, Brush, X1, Y1, X2, Y2)) {
    shape->Canvas().Chord(shape->X(X1), shape->Y(Y1), shape->X(X2), shape->Y(Y2), shape->X(X3), shape->Y(Y3),
                        shape->X(X4), shape->Y(Y4));
    RenderBitmap(shape->Finished(), shape->Left(), shape->Top());
  }
}

void ToxCustomDocumentEngine::RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, TPen& Pen) {
  const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(NoPoints, 0)));
  if (n < 4 || !PenVisible(Pen)) return;
  TBox box = BoxOf(Points.data(), n);
  if (!LimitToPage(box, CurrentPageSettings())) return;
  TShapeBitmap shape(box.left, box.top, box.right, box.bottom, PenMargin(Pen), 1, Pen, nullptr);
  std::vector<TPoint> points;
  for (std::size_t i = 0; i < n; ++i) points.push_back(shape.Point(Points[i]));
  shape.Canvas().PolyBezier(points);
  RenderBitmap(shape.Finished(), shape.Left(), shape.Top());
}

void ToxCustomDocumentEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, TBrush* Brush, TPen& Pen,
                                            bool IsClosed) {
  const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(NoPoints, 0)));
  TBrush* fill = IsClosed ? Brush : nullptr;
  if (n < 2 || !Shows(Pen, fill)) return;
  TBox box = BoxOf(Points.data(), n);
  if (!LimitToPage(box, CurrentPageSettings())) return;
  TShapeBitmap shape(box.left, box.top, box.right, box.bottom, PenMargin(Pen), 2, Pen, fill);
  std::vector<TPoint> points;
  for (std::size_t i = 0; i < n; ++i) points.push_back(shape.Point(Points[i]));
  if (IsClosed)
    shape.Canvas().Polygon(points);
  else
    shape.Canvas().Polyline(points);
  RenderBitmap(shape.Finished(), shape.Left(), shape.Top());
}

namespace {

// Draws figures of `counts` points each as one poly-polygon (filled by `alternate` or winding).
void DrawPolyPolygon(platform::TCanvas& canvas, const std::vector<TPoint>& points, const std::vector<int>& counts,
                     bool alternate) {
  platform::HDC dc = canvas.Handle();
  platform::SetPolyFillMode(dc, alternate ? platform::ALTERNATE : platform::WINDING);
  platform::PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
}

}  // namespace

void ToxCustomDocumentEngine::RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed) {
  if (Item.Shapes.empty()) return;
  TPen& pen = Item.Shapes.front()->Pen;
  TBrush* brush = IsClosed ? Item.Shapes.front()->Brush.get() : nullptr;
  if (!Shows(pen, brush)) return;
  // The figures in order, a closed one with its first point repeated at its end.
  ToxPoints all;
  std::vector<int> counts;
  for (const auto& figure : Item.Shapes) {
    const ToxPoints& p = figure->GetPoints();
    if (p.empty()) continue;
    all.insert(all.end(), p.begin(), p.end());
    if (IsClosed) all.push_back(p.front());
    counts.push_back(static_cast<int>(p.size() + (IsClosed ? 1 : 0)));
  }
  if (all.empty()) return;
  TBox box = BoxOf(all.data(), all.size());
  if (!LimitToPage(box, CurrentPageSettings())) return;
  TShapeBitmap shape(box.left, box.top, box.right, box.bottom, PenMargin(pen), 2, pen, brush);
  std::vector<TPoint> points;
  for (const ToxPoint& p : all) points.push_back(shape.Point(p));
  if (IsClosed) {
    DrawPolyPolygon(shape.Canvas(), points, counts, Item.FillAlternate);
  } else {
    std::size_t start = 0;
    for (int count : counts) {
      shape.Canvas().Polyline(std::vector<TPoint>(points.begin() + static_cast<std::ptrdiff_t>(start),
                                                  points.begin() + static_cast<std::ptrdiff_t>(start + count)));
      start += static_cast<std::size_t>(count);
    }
  }
  RenderBitmap(shape.Finished(), shape.Left(), shape.Top());
}

void ToxCustomDocumentEngine::RenderPolyPolygonItem(ToxPolyPolygonItem& Item) {
  // The polygon counts as far as the points reach.
  std::vector<int> counts;
  std::size_t total = 0;
  for (Integer i = 1; i <= Item.NoPoly && i < static_cast<Integer>(Item.NoPoints.size()); ++i) {
    const Integer count = Item.NoPoints[static_cast<std::size_t>(i)];
    if (count <= 0 || total + static_cast<std::size_t>(count) > Item.Points.size()) break;
    counts.push_back(static_cast<int>(count));
    total += static_cast<std::size_t>(count);
  }
  if (total == 0 || !Shows(Item.Pen, &Item.Brush)) return;
  TBox box = BoxOf(Item.Points.data(), total);
  if (!LimitToPage(box, CurrentPageSettings())) return;
  TShapeBitmap shape(box.left, box.top, box.right, box.bottom, PenMargin(Item.Pen), 2, Item.Pen, &Item.Brush);
  std::vector<TPoint> points;
  for (std::size_t i = 0; i < total; ++i) points.push_back(shape.Point(Item.Points[i]));
  DrawPolyPolygon(shape.Canvas(), points, counts, Item.FillAlternate);
  RenderBitmap(shape.Finished(), shape.Left(), shape.Top());
}

}  // namespace ox
