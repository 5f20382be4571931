/*
 * Turns ellipses, arcs, rounded rectangles and Bezier curves into vertex lists, and composes,
 * inverts and rounds coordinate maps. The builders append to the caller's vector and keep no state
 * between calls; marking a figure closed is left to the caller. The fractional builders pick their
 * segment counts from the size of the curve. The pixel builders instead sample one quadrant in
 * steps below half a pixel, round it and mirror it into the other three.
 */
#include "platform/gdi/device_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Segments for a full ellipse of the given radii: chords stay within about a quarter pixel.
int EllipseSegments(double rx, double ry) {
  double r = std::max(std::fabs(rx), std::fabs(ry));
  // The negated test also sends a NaN radius here.
  if (!(r > 0.5)) return 8;
  // The gap between chord and curve is about r*pi^2/(2*n^2), which this n makes 1/4. Radius 100
  // gives 44.4, cut to 44.
  double n = std::numbers::pi * std::sqrt(2.0 * r);
  // A multiple of four keeps the extreme points and the symmetry of the ellipse.
  return (static_cast<int>(std::clamp(n, 8.0, 4096.0)) + 3) / 4 * 4;
}

}  // namespace

bool TAffine::Invert() {
  double det = Determinant();
  if (det == 0 || !std::isfinite(det)) return false;
  // The offsets need the old matrix, so the inverse is built aside and copied over at the end.
  TAffine inv;
  inv.m11 = m22 / det;
  inv.m12 = -m12 / det;
  inv.m21 = -m21 / det;
  inv.m22 = m11 / det;
  inv.dx = (m21 * dy - m22 * dx) / det;
  inv.dy = (m12 * dx - m11 * dy) / det;
  *this = inv;
  return true;
}

// Points are row vectors, so a's offset also passes through b's linear part: a shift by 10 and
// then a doubling gives dx 20, the reverse order 10.
TAffine TAffine::Then(const TAffine& a, const TAffine& b) {
  TAffine r;
  r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
  r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
  r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
  r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
  r.dx = a.dx * b.m11 + a.dy * b.m21 + b.dx;
  r.dy = a.dx * b.m12 + a.dy * b.m22 + b.dy;
  return r;
}

XFORM TAffine::ToXform() const {
  XFORM x;
  x.eM11 = static_cast<float>(m11);
  x.eM12 = static_cast<float>(m12);
  x.eM21 = static_cast<float>(m21);
  x.eM22 = static_cast<float>(m22);
  x.eDx = static_cast<float>(dx);
  x.eDy = static_cast<float>(dy);
  return x;
}

// -2.5 gives -2 here, where std::round would give -3.
double RoundCoordinate(double v) { return std::floor(v + 0.5); }

int ToDeviceInt(double v) {
  constexpr double limit = 1 << 30;
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(RoundCoordinate(v), -limit, limit));
}

void AppendEllipseArc(std::vector<TDPoint>& out, double left, double top, double right, double bottom, double start,
                      double sweep) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double rx = (right - left) / 2, ry = (bottom - top) / 2;
  int full = EllipseSegments(rx, ry);
  // The arc gets its share of the full count, rounded up: 1 radian of 44 segments gives
  // ceil(7.003) = 8. A zero sweep still yields two equal points.
  int n = std::max(1, static_cast<int>(std::ceil(full * std::fabs(sweep) / (2 * std::numbers::pi))));
  for (int i = 0; i <= n; ++i) {
    double t = start + sweep * i / n;
    out.push_back({cx + rx * std::cos(t), cy - ry * std::sin(t)});
  }
}

void AppendEllipse(std::vector<TDPoint>& out, double left, double top, double right, double bottom) {
  // The last point of a full sweep may differ from the first by rounding error, so it is dropped
  // without comparing.
  AppendEllipseArc(out, left, top, right, bottom, 0, 2 * std::numbers::pi);
  out.pop_back();  // the closing point repeats the first
}

double EllipseAngleTowards(double left, double top, double right, double bottom, double x, double y) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double rx = std::fabs(right - left) / 2, ry = std::fabs(bottom - top) / 2;
  double dx = x - cx, dy = y - cy;
  // Dividing by the radii turns the ellipse into a unit circle. In the box (0,0)-(20,10), the
  // point (20,0) becomes (1,-1), hence pi/4. A flat axis stays unscaled.
  if (rx > 0) dx /= rx;
  if (ry > 0) dy /= ry;
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(-dy, dx);
}

void AppendRoundRect(std::vector<TDPoint>& out, double left, double top, double right, double bottom, double cw,
                     double ch) {
  double w = right - left, h = bottom - top;
  // cw and ch are full corner widths and heights, not radii. The clamp needs right >= left and
  // bottom >= top.
  cw = std::clamp(std::fabs(cw), 0.0, w);
  ch = std::clamp(std::fabs(ch), 0.0, h);
  if (cw < 1 || ch < 1) {
    out.push_back({left, top});
    out.push_back({right, top});
    out.push_back({right, bottom});
    out.push_back({left, bottom});
    return;
  }
  // Corners: top-right (0..90 degrees), top-left, bottom-left, bottom-right.
  AppendEllipseArc(out, right - cw, top, right, top + ch, 0, std::numbers::pi / 2);
  // Joining one arc's end to the next arc's start draws the straight sides.
  AppendEllipseArc(out, left, top, left + cw, top + ch, std::numbers::pi / 2, std::numbers::pi / 2);
  AppendEllipseArc(out, left, bottom - ch, left + cw, bottom, std::numbers::pi, std::numbers::pi / 2);
  AppendEllipseArc(out, right - cw, bottom - ch, right, bottom, 3 * std::numbers::pi / 2, std::numbers::pi / 2);
}

namespace {

constexpr double kMaxPixelRadius = 4096;

// Rounds away from the centre c (2c integral), so that mirrored points round to mirrored pixels.
double RoundAway(double v, double c) { return v >= c ? std::floor(v + 0.5) : std::ceil(v - 0.5); }

// The first quadrant of the ellipse (centre cx, cy; radii a, b) from (cx + a, cy) to (cx, cy - b).
std::vector<TDPoint> PixelQuadrant(double cx, double cy, double a, double b) {
  std::vector<TDPoint> q;
  // Radius 10 gives 33 steps of about 0.48 pixel, so rounded neighbours differ by at most one in x
  // and in y.
  int n = static_cast<int>(std::ceil(std::numbers::pi * std::max({a, b, 1.0}))) + 1;
  for (int i = 0; i <= n; ++i) {
    double t = (std::numbers::pi / 2) * i / n;
    TDPoint p{RoundAway(cx + a * std::cos(t), cx), RoundAway(cy - b * std::sin(t), cy)};
    if (q.empty() || !(q.back() == p)) q.push_back(p);
  }
  return q;
}

// Comparing only from start on keeps the first point even if it equals one already in out.
void PushUnique(std::vector<TDPoint>& out, std::size_t start, TDPoint p) {
  if (out.size() > start && out.back() == p) return;
  out.push_back(p);
}

}  // namespace

bool AppendPixelEllipse(std::vector<TDPoint>& out, double left, double top, double right, double bottom) {
  double a = (right - left) / 2, b = (bottom - top) / 2;
  if (!(a >= 0 && b >= 0) || a > kMaxPixelRadius || b > kMaxPixelRadius) return false;
  // Corners as large as the box leave no straight sides.
  return AppendPixelRoundRect(out, left, top, right, bottom, right - left, bottom - top);
}

bool AppendPixelRoundRect(std::vector<TDPoint>& out, double left, double top, double right, double bottom, double cw,
                          double ch) {
  double w = right - left, h = bottom - top;
  if (!(w >= 0 && h >= 0)) return false;
  double a = std::clamp(std::fabs(cw), 0.0, w) / 2, b = std::clamp(std::fabs(ch), 0.0, h) / 2;
  if (a > kMaxPixelRadius || b > kMaxPixelRadius) return false;
  std::vector<TDPoint> q = PixelQuadrant(right - a, top + b, a, b);
  double mx = left + right, my = top + bottom;  // twice the box centre
  std::size_t start = out.size();
  for (const TDPoint& p : q) PushUnique(out, start, p);
  // Every second quadrant runs backwards to continue where the last one ended. In a box 0..10 wide
  // both meet at x = 5 and the repeat is dropped.
  for (auto it = q.rbegin(); it != q.rend(); ++it) PushUnique(out, start, {mx - it->x, it->y});
  for (const TDPoint& p : q) PushUnique(out, start, {mx - p.x, my - p.y});
  for (auto it = q.rbegin(); it != q.rend(); ++it) PushUnique(out, start, {it->x, my - it->y});
  // A one-pixel shape keeps its single point.
  if (out.size() - start > 1 && out.back() == out[start]) out.pop_back();
  return true;
}

void AppendBezier(std::vector<TDPoint>& out, TDPoint p0, TDPoint p1, TDPoint p2, TDPoint p3) {
  // Distance of the control points from the chord decides the number of segments.
  double d = std::max({std::fabs(p0.x - 2 * p1.x + p2.x), std::fabs(p0.y - 2 * p1.y + p2.y),
                       std::fabs(p1.x - 2 * p2.x + p3.x), std::fabs(p1.y - 2 * p2.y + p3.y)});
  int n = 1;
  // The chord error per axis is at most 0.75*d/n^2, so n = sqrt(3*d) holds it to 1/4 below the
  // cap: d = 12 gives 6 segments.
  if (d > 0.25 && std::isfinite(d)) n = static_cast<int>(std::clamp(std::ceil(std::sqrt(d * 3)), 1.0, 256.0));
  // Starting at 1 lets chained curves share their joints; t = 1 lands on p3.
  for (int i = 1; i <= n; ++i) {
    double t = static_cast<double>(i) / n, u = 1 - t;
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + e * p3.x, a * p0.y + b * p1.y + c * p2.y + e * p3.y});
  }
}

// Without points the four outputs stay unchanged.
bool FiguresBounds(const TFigureList& figures, double& left, double& top, double& right, double& bottom) {
  bool any = false;
  for (const TFigure& f : figures) {
    for (const TDPoint& p : f.points) {
      if (!any) {
        left = right = p.x;
        top = bottom = p.y;
        any = true;
      } else {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
    }
  }
  return any;
}

}  // namespace platform
