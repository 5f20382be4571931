// The shape hooks: lines, rectangles, rounded rectangles, ellipses, polygons, Bezier curves,
// arcs, chords and pies, each one block of operators, or figures added to the path while one is
// being built.
#include <cmath>
#include <numbers>

#include "export/core/support/export_utils.h"
#include "export/pdf/pdf_engine.h"

namespace ox {

namespace {

// The control-point factor of a quarter ellipse, 4/3 (sqrt 2 - 1).
constexpr double kEllipseFactor = 0.5522847498;

bool PenVisible(const platform::TPen& pen) { return pen.Width() != 0 && pen.Style() != platform::psClear; }
bool BrushVisible(const platform::TBrush* brush) { return brush && brush->Style() != platform::bsClear; }

// The exact comparison picks the shorter "y" form, where the end point also serves as second
// control point. Neither form moves first: the curve starts at the current point.
std::string GetBezierOperator(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (x2 == x3 && y2 == y3)
    return FormatNumber(x1) + " " + FormatNumber(y1) + " " + FormatNumber(x3) + " " + FormatNumber(y3) + " y";
  return FormatNumber(x1) + " " + FormatNumber(y1) + " " + FormatNumber(x2) + " " + FormatNumber(y2) + " " +
         FormatNumber(x3) + " " + FormatNumber(y3) + " c";
}

// Degrees from 0 to below 360, counter-clockwise from the positive x axis.
double GetPointAngle(double cx, double cy, double x, double y) {
  const double dx = x - cx, dy = y - cy;
  // atan answers -90 to 90, so the other angles are shifted: (1, -1) from the centre gives -45 +
  // 360 = 315, and (-1, 1) gives -45 + 180 = 135.
  if (dx > 0) {
    const double angle = std::atan(dy / dx) * 180 / std::numbers::pi;
    return angle < 0 ? angle + 360 : angle;
  }
  if (dx < 0) return std::atan(dy / dx) * 180 / std::numbers::pi + 180;
  return dy > 0 ? 90 : 270;
}

// One cubic Bezier of the ellipse (cx, cy, rx, ry) from parameter angle a1 to a2 (degrees).
std::string GetArcSegment(double cx, double cy, double rx, double ry, double a1, double a2) {
  const double t1 = a1 * std::numbers::pi / 180, t2 = a2 * std::numbers::pi / 180, half = (t2 - t1) / 2;
  // The length of the control arms: a 90 degree segment has half = 45 degrees and k = 4/3 * 0.2929
  // / 0.7071 = 0.5523, the value of kEllipseFactor. Equal angles would divide 0 by 0, so the
  // caller must pass two different ones.
  const double k = 4.0 / 3.0 * (1 - std::cos(half)) / std::sin(half);
  const double x1 = cx + rx * std::cos(t1), y1 = cy + ry * std::sin(t1);
  const double x2 = cx + rx * std::cos(t2), y2 = cy + ry * std::sin(t2);
  return GetBezierOperator(x1 - k * rx * std::sin(t1), y1 + k * ry * std::cos(t1), x2 + k * rx * std::sin(t2),
                           y2 - k * ry * std::cos(t2), x2, y2);
}

}  // namespace

// Empty for an invisible brush, so that RenderPolygon can put the result before its figure without
// a test.
std::string ToxCustomPDFEngine::FillOperators(const platform::TBrush* Brush) {
  if (!BrushVisible(Brush)) return {};
  if (Brush->Style() == platform::bsSolid) return ColorToRGBText(Brush->Color()) + " rg ";
  return HatchOperators(*Brush);
}

void ToxCustomPDFEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  if (pathStatus_ == psPathBegins) {
    // While a path is built the pen is ignored. Only a figure's first line writes its start; later
    // ones are taken to begin where the last one ended, and X1 and Y1 are not looked at.
    if (firstPoint_) {
      path_ += PointText(X1, Y1) + " m " + PointText(X2, Y2) + " l ";
      // Kept in pixels: RenderPathItem converts it when it draws a closed clip path back to its
      // start.
      initialPos_ = MakePoint(X1, Y1);
      firstPoint_ = false;
    } else {
      path_ += PointText(X2, Y2) + " l ";
    }
    return;
  }
  if (Pen.Style() == platform::psClear) return;
  const std::string block = StrokeOperators(Pen) + PointText(X1, Y1) + " m " + PointText(X2, Y2) + " l " +
                            GetPaintOperator(&Pen, nullptr, false);
  // Inside a clip the pen settings stay in force until CloseClipStates writes its "Q"; elsewhere
  // the block restores the state itself.
  AppendContent(isClipState_ ? "\r\n" + block + "\r\n" : "\r\nq " + block + "\r\nQ");
}

void ToxCustomPDFEngine::RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                         double Y2) {
  // "re" starts from the lower left corner, and Y2 is the lower edge because pixels count
  // downwards. The sides are lengths: PixelToPointX serves for the width only as long as it adds
  // no offset.
  const std::string figure = FormatNumber(PixelToPointX(X1)) + " " + FormatNumber(PixelToPointY(Y2)) + " " +
                             FormatNumber(PixelToPointX(X2 - X1)) + " " + FormatNumber(PixelToPointHeight(Y2 - Y1)) +
                             " re";
  if (pathStatus_ == psPathBegins) {
    path_ += figure + " ";
    return;
  }
  std::string block;
  // Painting ends a path, so the figure is written once for each pass; the fill goes first, so
  // that the outline lies over it.
  if (BrushVisible(Brush)) block += FillOperators(Brush) + figure + " f ";
  if (Pen.Style() != platform::psClear) block += StrokeOperators(Pen) + figure + " s";
  WriteWrapped(block);
}

// X3 and Y3 are the full width and height of the corner ellipse, halved to radii below. The
// outline starts after the top left corner, runs clockwise on the page and ends at its starting
// point.
std::string ToxCustomPDFEngine::RoundRectPath(double X1, double Y1, double X2, double Y2, double X3, double Y3) const {
  // A corner larger than the rectangle's extent is cut to that extent + 1.
  if (X3 > std::fabs(X2 - X1)) X3 = std::fabs(X2 - X1) + 1;
  if (Y3 > std::fabs(Y2 - Y1)) Y3 = std::fabs(Y2 - Y1) + 1;
  const double left = PixelToPointX(std::min(X1, X2)), right = PixelToPointX(std::max(X1, X2));
  const double top = PixelToPointY(std::min(Y1, Y2)), bottom = PixelToPointY(std::max(Y1, Y2));
  const double rx = PixelToPointX(X3) / 2, ry = PixelToPointHeight(Y3) / 2;
  // How far a control point lies from the curve's end towards the corner: with rx = 10 it is 5.52,
  // which leaves 4.48 to the corner.
  const double kx = kEllipseFactor * rx, ky = kEllipseFactor * ry;
  const auto point = [](double x, double y) { return FormatNumber(x) + " " + FormatNumber(y); };
  return point(left + rx, top) + " m " + point(right - rx, top) + " l " +
         GetBezierOperator(right - rx + kx, top, right, top - ry + ky, right, top - ry) + " " +
         point(right, bottom + ry) + " l " +
         GetBezierOperator(right, bottom + ry - ky, right - rx + kx, bottom, right - rx, bottom) + " " +
         point(left + rx, bottom) + " l " +
         GetBezierOperator(left + rx - kx, bottom, left, bottom + ry - ky, left, bottom + ry) + " " +
         point(left, top - ry) + " l " + GetBezierOperator(left, top - ry + ky, left + rx - kx, top, left + rx, top);
}

void ToxCustomPDFEngine::RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                         double Y2, double X3, double Y3) {
  const std::string figure = RoundRectPath(X1, Y1, X2, Y2, X3, Y3);
  std::string block;
  if (BrushVisible(Brush)) block += FillOperators(Brush) + figure + " f ";
  if (Pen.Style() != platform::psClear) block += StrokeOperators(Pen) + figure + " s";
  WriteWrapped(block);
}

// Four quarter curves, clockwise from the middle of the top edge. Without MoveToStart the first
// one starts at the path's current point, wherever that is.
std::string ToxCustomPDFEngine::EllipsePath(double X1, double Y1, double X2, double Y2, bool MoveToStart) const {
  const double left = PixelToPointX(std::min(X1, X2)), right = PixelToPointX(std::max(X1, X2));
  const double top = PixelToPointY(std::min(Y1, Y2)), bottom = PixelToPointY(std::max(Y1, Y2));
  const double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (top - bottom) / 2;
  const double kx = kEllipseFactor * rx, ky = kEllipseFactor * ry;
  std::string text;
  if (MoveToStart) text = FormatNumber(cx) + " " + FormatNumber(top) + " m ";
  text += GetBezierOperator(cx + kx, top, right, cy + ky, right, cy) + " ";
  text += GetBezierOperator(right, cy - ky, cx + kx, bottom, cx, bottom) + " ";
  text += GetBezierOperator(cx - kx, bottom, left, cy - ky, left, cy) + " ";
  text += GetBezierOperator(left, cy + ky, cx - kx, top, cx, top) + " ";
  return text;
}

void ToxCustomPDFEngine::RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                       double Y2) {
  if (pathStatus_ == psPathBegins) {
    path_ += EllipsePath(X1, Y1, X2, Y2, firstPoint_);
    if (firstPoint_) initialPos_ = MakePoint((X1 + X2) / 2, std::min(Y1, Y2));
    firstPoint_ = false;
    return;
  }
  const std::string figure = EllipsePath(X1, Y1, X2, Y2, true);
  std::string block;
  if (BrushVisible(Brush))
    block += Brush->Style() == platform::bsSolid ? FillOperators(Brush) + figure + " f "
                                                 : FillOperators(Brush) + figure + " f";
  if (Pen.Style() != platform::psClear) block += StrokeOperators(Pen) + figure + " s";
  WriteWrapped(block);
}

void ToxCustomPDFEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush,
                                       platform::TPen& Pen, bool IsClosed) {
  const auto count = static_cast<std::size_t>(std::clamp<Integer>(NoPoints, 0, static_cast<Integer>(Points.size())));
  if (count == 0) return;
  if (pathStatus_ == psPathBegins) {
    if (firstPoint_) {
      path_ += PointText(Points[0].X, Points[0].Y) + " m ";
      initialPos_ = Points[0];
      firstPoint_ = false;
    }
    // In a figure already begun, Points[0] is taken to be the current point and is not written.
    // IsClosed has no effect here, as closing is left to the path items.
    for (std::size_t i = 1; i < count; ++i) path_ += PointText(Points[i].X, Points[i].Y) + " l ";
    return;
  }
  std::string figure = PointText(Points[0].X, Points[0].Y) + " m ";
  for (std::size_t i = 1; i < count; ++i) figure += PointText(Points[i].X, Points[i].Y) + " l ";
  const bool stroke = Pen.Style() != platform::psClear;
  if (!IsClosed) {
    if (stroke) WriteWrapped(StrokeOperators(Pen) + figure + " S ");
    return;
  }
  // The closing edge is written out, which is why "S" is enough for the stroke: three points give
  // one "m" and three "l".
  figure += PointText(Points[0].X, Points[0].Y) + " l ";
  const bool fill = BrushVisible(Brush);
  if (!fill && !stroke) return;
  const std::string paint = fill && stroke ? " B " : fill ? " f " : " S ";
  WriteWrapped(FillOperators(Brush) + (stroke ? StrokeOperators(Pen) : std::string()) + figure + paint);
}

void ToxCustomPDFEngine::RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, platform::TPen& Pen) {
  const Integer count = std::clamp<Integer>(NoPoints, 0, static_cast<Integer>(Points.size()));
  if (count <= 3) return;
  const auto point = [&](Integer i) { return PointText(Points[i].X, Points[i].Y); };
  std::string curves;
  // Points come as one start and three for each curve; a rest that makes no full curve is dropped.
  // With 9 points, 3 * (8 / 3) = 6, so i takes 1 and 4, and points 7 and 8 go unused.
  for (Integer i = 1; i <= 3 * ((count - 1) / 3); i += 3)
    curves += point(i) + " " + point(i + 1) + " " + point(i + 2) + " c ";
  if (pathStatus_ == psPathBegins) {
    if (firstPoint_) {
      path_ += point(0) + " m ";
      initialPos_ = Points[0];
      firstPoint_ = false;
    }
    path_ += curves;
    return;
  }
  // Tested after the path branch: a path takes the curves even when the pen is invisible.
  if (!PenVisible(Pen)) return;
  const std::string block = StrokeOperators(Pen) + point(0) + " m " + curves;
  AppendContent(isClipState_ ? "\r\n" + block + "S\r\n" : "\r\nq\r\n" + block + "S\r\nQ");
}

std::string ToxCustomPDFEngine::GetArcPath(const platform::TPen& Pen, double X1, double Y1, double X2, double Y2,
                                           double X3, double Y3, double X4, double Y4) const {
  const double left = PixelToPointX(X1), right = PixelToPointX(X2);
  const double top = PixelToPointY(Y1), bottom = PixelToPointY(Y2);
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double rx = std::fabs(right - left) / 2, ry = std::fabs(top - bottom) / 2;
  // Only the direction of the two points from the centre counts, not their distance. The arc runs
  // counter-clockwise from the first to the second: 300 and 60 become 300 and 420, a sweep of 120.
  // Equal directions give 360, a whole ellipse.
  double alpha = GetPointAngle(cx, cy, PixelToPointX(X3), PixelToPointY(Y3));
  double beta = GetPointAngle(cx, cy, PixelToPointX(X4), PixelToPointY(Y4));
  while (beta <= alpha) beta += 360;
  std::string text;
  // The pen's operators must come before the "m", since PDF allows none between building a path
  // and painting it. Callers may therefore only add further path operators or the paint operator
  // after this text.
  if (Pen.Style() != platform::psClear) text = StrokeOperators(Pen);
  text += FormatNumber(cx + rx * std::cos(alpha * std::numbers::pi / 180)) + " " + FormatNumber(cy + ry * std::sin(alpha * std::numbers::pi / 180)) +
          " m";
  // One cubic follows an ellipse closely for up to a quarter turn, so longer sweeps are split: 120
  // gives 90 and 30, a whole ellipse four pieces of 90.
  while (beta - alpha > 90) {
    text += " " + GetArcSegment(cx, cy, rx, ry, alpha, alpha + 90);
    alpha += 90;
  }
  if (beta != alpha) text += " " + GetArcSegment(cx, cy, rx, ry, alpha, beta);
  return text;
}

void ToxCustomPDFEngine::RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3,
                                   double Y3, double X4, double Y4) {
  if (!PenVisible(Pen)) return;
  WriteWrapped(StrokeOperators(Pen) + GetArcPath(Pen, X1, Y1, X2, Y2, X3, Y3, X4, Y4) + " S");
}

void ToxCustomPDFEngine::RenderChord(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                     double Y2, double X3, double Y3, double X4, double Y4) {
  if (!PenVisible(Pen) && !BrushVisible(Brush)) return;
  // The figure is left open: "f" closes it for filling, and "s" draws the straight line between
  // the arc's ends, which is the chord.
  const std::string figure = GetArcPath(Pen, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  std::string block;
  if (BrushVisible(Brush)) block += FillOperators(Brush) + figure + " f ";
  if (PenVisible(Pen)) block += StrokeOperators(Pen) + figure + " s";
  WriteWrapped(block);
}

void ToxCustomPDFEngine::RenderPie(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                   double Y2, double X3, double Y3, double X4, double Y4) {
  if (!PenVisible(Pen) && !BrushVisible(Brush)) return;
  const double cx = (PixelToPointX(X1) + PixelToPointX(X2)) / 2, cy = (PixelToPointY(Y1) + PixelToPointY(Y2)) / 2;
  // The arc is followed by a line to the centre; the second radius comes from the closing that "f"
  // and "s" do.
  const std::string figure =
      GetArcPath(Pen, X1, Y1, X2, Y2, X3, Y3, X4, Y4) + " " + FormatNumber(cx) + " " + FormatNumber(cy) + " l";
  std::string block;
  if (BrushVisible(Brush)) block += FillOperators(Brush) + figure + " f ";
  if (PenVisible(Pen)) block += StrokeOperators(Pen) + figure + " s";
  WriteWrapped(block);
}

}  // namespace ox
