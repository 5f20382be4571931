// Device-space geometry shared by the device context and its back ends: points with fractions,
// figures (polylines, open or closed), affine maps, and the curve builders (ellipses, arcs,
// rounded rectangles, Bezier curves) that turn shapes into figures.
//
// A figure vertex at an integer point v means "the pixel v" for outlines and "the corner v" for
// fills, as in polygon drawing: the outline of (0,0)-(10,0)-(10,10)-(0,10) touches columns 0 and
// 10, its fill covers columns 0..9.
#pragma once

#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

struct TDPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const TDPoint&, const TDPoint&) = default;
};

struct TFigure {
  std::vector<TDPoint> points;
  bool closed = false;
};
using TFigureList = std::vector<TFigure>;

// x' = x*m11 + y*m21 + dx, y' = x*m12 + y*m22 + dy (the XFORM convention).
struct TAffine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  TDPoint Apply(double x, double y) const { return {x * m11 + y * m21 + dx, x * m12 + y * m22 + dy}; }
  // The linear part only (for vectors and lengths).
  TDPoint ApplyVector(double x, double y) const { return {x * m11 + y * m21, x * m12 + y * m22}; }
  double Determinant() const { return m11 * m22 - m12 * m21; }
  // No rotation or shear: axis-parallel rectangles stay axis-parallel.
  bool AxisAligned() const { return m12 == 0 && m21 == 0; }
  // False (and no change) when the map cannot be inverted.
  bool Invert();
  // The map that applies `first`, then `second`.
  static TAffine Then(const TAffine& first, const TAffine& second);
  static TAffine FromXform(const XFORM& x) { return {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy}; }
  XFORM ToXform() const;
};

// Rounds as the device mapping does: to the nearest integer, halves upwards.
double RoundCoordinate(double v);
// The rounded value as an int, clamped to +-2^30 so that later arithmetic cannot overflow.
int ToDeviceInt(double v);

// Appends points of a closed ellipse inside the box (left, top)-(right, bottom), starting at the
// right-most point, going counterclockwise on screen (y grows downwards).
void AppendEllipse(std::vector<TDPoint>& out, double left, double top, double right, double bottom);
// Appends the elliptic arc of that box from angle `start` sweeping `sweep` radians (positive =
// counterclockwise on screen). The angles are parametric angles of the ellipse.
void AppendEllipseArc(std::vector<TDPoint>& out, double left, double top, double right, double bottom, double start,
                      double sweep);
// The parametric angle at which the ray from the box centre through (x, y) meets the ellipse.
double EllipseAngleTowards(double left, double top, double right, double bottom, double x, double y);
// Appends a rounded rectangle with corner ellipses of width cw and height ch (closed figure,
// clockwise from the top edge).
void AppendRoundRect(std::vector<TDPoint>& out, double left, double top, double right, double bottom, double cw,
                     double ch);
// Pixel outlines of axis-parallel ellipses and rounded rectangles (box corners are pixel
// centres): integer points, neighbouring points adjacent, mirror-symmetric about the box centre,
// closed figure going counterclockwise on screen from the right-most point. False (nothing
// appended) when the shape is too large for a pixel outline.
bool AppendPixelEllipse(std::vector<TDPoint>& out, double left, double top, double right, double bottom);
bool AppendPixelRoundRect(std::vector<TDPoint>& out, double left, double top, double right, double bottom, double cw,
                          double ch);
// Appends the cubic Bezier curve p0..p3 without p0.
void AppendBezier(std::vector<TDPoint>& out, TDPoint p0, TDPoint p1, TDPoint p2, TDPoint p3);

// Bounding box of the figures (empty figures ignored); false when there is no point.
bool FiguresBounds(const TFigureList& figures, double& left, double& top, double& right, double& bottom);

}  // namespace platform
