// EMF to WMF: lines, shapes, polygons, paths, region fills and bitmaps.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/dib_codec.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/metafile/alpha_blend_picture.h"
#include "platform/metafile/metafile_dib.h"
#include "platform/metafile/wmf_from_emf_impl.h"

namespace platform::wmf_detail {

namespace {

// The point count goes into a signed 16-bit parameter, so one polyline or polygon record holds at
// most 32767 points.
constexpr std::size_t kMaxPolyPoints = 32767;

// Takes 64 bits so that a 32-bit value is compared before it is narrowed.
bool Fits16(std::int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Points go in as x then y, in drawing order, unlike the box and position parameters, which are
// written last one first. Returns the same `p`, so the call can stand inside Record().
TWmfParams& AddPoints(TWmfParams& p, const std::vector<POINTS>& points) {
  for (const POINTS& q : points) p.Add(q.x).Add(q.y);
  return p;
}

}  // namespace

// ---- figures ----

std::vector<TDPoint> TEmfToWmf::ArcUnits(const RECTL& box, const POINTL& start, const POINTL& end) const {
  // The box may come with its edges swapped. They are sorted here so that both radii below are
  // zero or more.
  const double l = std::min(box.left, box.right), r = std::max(box.left, box.right);
  const double t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
  const double ts = EllipseAngleTowards(l, t, r, b, start.x, start.y);
  const double te = EllipseAngleTowards(l, t, r, b, end.x, end.y);
  // The direction counts on the device: a mirroring mapping turns it round in logical space.
  bool ccw = emf_.arcDirection != AD_CLOCKWISE;
  // The angles are measured in logical space, where a mirrored axis makes a counterclockwise
  // device arc run clockwise. A negative determinant means just that.
  if (toUnits_.Determinant() < 0) ccw = !ccw;
  // The sweep is brought to the sign of the direction. From 0 to a quarter turn it is pi/2
  // counterclockwise and pi/2 - 2pi = -3pi/2 clockwise. Equal angles give a whole turn rather than
  // nothing, which EllipseUnits relies on.
  double sweep = te - ts;
  if (ccw) {
    while (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
  } else {
    while (sweep >= -1e-12) sweep -= 2 * std::numbers::pi;
  }
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  const double radius = std::max(rx * ScaleX(), ry * ScaleY());
  // Segments for a full turn, chosen so that a chord leaves the curve by about a quarter of a
  // unit: the step is 2/sqrt(2r), and r * step^2 / 8 = 1/4. A radius of 200 gives pi * 20 = 62.8,
  // so a quarter arc takes 16 segments and 17 points. The clamp keeps tiny arcs round and huge
  // ones short.
  const double full = std::clamp(std::numbers::pi * std::sqrt(2 * std::max(radius, 1.0)), 8.0, 1024.0);
  const int n = std::max(1, static_cast<int>(std::ceil(full * std::fabs(sweep) / (2 * std::numbers::pi))));
  std::vector<TDPoint> out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = ts + sweep * i / n;
    // Angles count with y upwards while the box has y downwards, hence the minus. Each point is
    // mapped on its own, so rotation and shear come out right.
    out.push_back(Units(cx + rx * std::cos(a), cy - ry * std::sin(a)));
  }
  return out;
}

std::vector<TDPoint> TEmfToWmf::EllipseUnits(const RECTL& box) const {
  // The sum is taken in 64 bits because two 32-bit edges can overflow. The exact height of this
  // point matters little: it only sets where the full turn starts.
  const POINTL right{std::max(box.left, box.right), static_cast<std::int32_t>((std::int64_t{box.top} + box.bottom) / 2)};
  std::vector<TDPoint> out = ArcUnits(box, right, right);
  // With start equal to end the arc makes a full turn, and its last point repeats the first. The
  // polygon closes itself, so the duplicate goes.
  out.pop_back();
  return out;
}

std::vector<TDPoint> TEmfToWmf::RoundRectUnits(const RECTL& box, const SIZEL& corner) const {
  std::vector<TDPoint> logical;
  // The outline is built in logical space and mapped afterwards, so that the corners turn and
  // shear together with the box.
  AppendRoundRect(logical, std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                  std::max(box.top, box.bottom), corner.cx, corner.cy);
  std::vector<TDPoint> out;
  out.reserve(logical.size());
  for (const TDPoint& p : logical) out.push_back(Units(p.x, p.y));
  return out;
}

void TEmfToWmf::Polyline(const std::vector<TDPoint>& units) {
  if (units.size() < 2) return;
  std::vector<POINTS> points;
  points.reserve(units.size());
  for (const TDPoint& p : units) points.push_back(Pt(p));
  // Long lines go in pieces that share their end points.
  for (std::size_t start = 0; start + 1 < points.size(); start += kMaxPolyPoints - 1) {
    const std::size_t n = std::min(kMaxPolyPoints, points.size() - start);
    std::vector<POINTS> part(points.begin() + static_cast<std::ptrdiff_t>(start),
                             points.begin() + static_cast<std::ptrdiff_t>(start + n));
    TWmfParams p;
    p.Add(static_cast<int>(n));
    out_.Record(META_POLYLINE, AddPoints(p, part));
  }
}

void TEmfToWmf::Polygon(const std::vector<TDPoint>& units) {
  if (units.size() < 2) return;
  // A polygon cannot be cut into pieces as a line can, since each piece would be filled by itself.
  // The poly-polygon record takes counts up to 65535, so a larger one goes there as a single
  // figure.
  if (units.size() > kMaxPolyPoints) {
    PolyPolygon({TFigure{units, true}});
    return;
  }
  std::vector<POINTS> points;
  points.reserve(units.size());
  for (const TDPoint& p : units) points.push_back(Pt(p));
  TWmfParams p;
  p.Add(static_cast<int>(points.size()));
  out_.Record(META_POLYGON, AddPoints(p, points));
}

// All figures go into one record, because the fill mode decides over them together: a hole drawn
// as a polygon of its own would be filled. The layout is the number of figures, then every count,
// then the points of all figures in the same order.
void TEmfToWmf::PolyPolygon(const TFigureList& figures) {
  std::vector<POINTS> points;
  std::vector<int> counts;
  for (const TFigure& f : figures) {
    if (f.points.size() < 2) continue;
    // One figure too many or too long drops the whole record, not just that figure.
    if (f.points.size() > 0xFFFF || counts.size() >= 0xFFFF) return;  // not expressible
    counts.push_back(static_cast<int>(f.points.size()));
    for (const TDPoint& q : f.points) points.push_back(Pt(q));
  }
  if (counts.empty()) return;
  TWmfParams p;
  p.Add(static_cast<int>(counts.size()));
  for (int c : counts) p.Add(c);
  out_.Record(META_POLYPOLYGON, AddPoints(p, points));
}

// Takes a finished figure, either into the open path or straight to a record. In a path the line
// collected so far ends first, as an open figure of its own, and a new one begins at the current
// position, which the figure itself does not move.
void TEmfToWmf::Figure(std::vector<TDPoint> units, bool closed) {
  if (pathOpen_) {
    if (pathFigure_.size() > 1) path_.push_back({std::move(pathFigure_), false});
    path_.push_back({std::move(units), closed});
    pathFigure_ = {Units(emf_.position.x, emf_.position.y)};
    return;
  }
  if (closed) Polygon(units);
  else Polyline(units);
}

// Common end of the *TO records. `units` are the points after the current position, without the
// position itself. `logicalEnd` becomes the new position, kept in logical units because a later
// record may be mapped differently.
void TEmfToWmf::LinesFromPosition(const std::vector<TDPoint>& units, const TDPoint& logicalEnd) {
  // Must be read before the position is overwritten on the next line.
  const TDPoint start = Units(emf_.position.x, emf_.position.y);
  emf_.position = logicalEnd;
  if (units.empty()) return;
  if (pathOpen_) {
    if (pathFigure_.empty()) pathFigure_.push_back(start);
    pathFigure_.insert(pathFigure_.end(), units.begin(), units.end());
    return;
  }
  std::vector<TDPoint> line{start};
  line.insert(line.end(), units.begin(), units.end());
  Polyline(line);
  // META_POLYLINE neither uses nor changes the player's current position, so the move has to be
  // recorded separately.
  MoveTo(Pt(units.back()));
}

void TEmfToWmf::PaintPath(std::uint32_t type) {
  // The path is used up by painting: its state is reset before anything is drawn, also when there
  // is nothing to draw. Only figures already in `path_` count; points still in `pathFigure_` are
  // discarded.
  TFigureList figures = std::move(path_);
  path_.clear();
  pathFigure_.clear();
  pathOpen_ = false;
  if (figures.empty()) return;
  // The fill uses a null pen because a polygon record would also outline its figures, closing the
  // open ones. The outline follows below as polylines, where an open figure stays open.
  if (type != EMR_STROKEPATH) WithObject(EmfStockObject(NULL_PEN), [&] { PolyPolygon(figures); });
  if (type == EMR_FILLPATH) return;
  for (TFigure& f : figures) {
    // A polyline does not close itself, so the first point is repeated at the end.
    if (f.closed && !f.points.empty()) f.points.push_back(f.points.front());
    Polyline(f.points);
  }
}

// ---- shapes ----

void TEmfToWmf::Box(Word function, const RECTL& box, const TRect* extra) {
  const TRect r = UnitBox(box.left, box.top, box.right, box.bottom);
  TWmfParams p;
  if (extra) p.Add(extra->bottom).Add(extra->right);
  // WMF parameters run from last to first, so a box is written bottom, right, top, left.
  p.Add(r.bottom).Add(r.right).Add(r.top).Add(r.left);
  out_.Record(function, p);
}

void TEmfToWmf::ArcRecord(std::uint32_t type, const EMRARC& a) {
  // Both points are already in units here, so exchanging them is enough to reverse the arc. The
  // mirroring test of ArcUnits, which works in logical space, is not needed.
  POINTS start = Pt(a.ptlStart.x, a.ptlStart.y), end = Pt(a.ptlEnd.x, a.ptlEnd.y);
  if (emf_.arcDirection == AD_CLOCKWISE) std::swap(start, end);  // WMF arcs run counterclockwise
  const TRect r = UnitBox(a.rclBox.left, a.rclBox.top, a.rclBox.right, a.rclBox.bottom);
  TWmfParams p;
  p.Add(end.y).Add(end.x).Add(start.y).Add(start.x).Add(r.bottom).Add(r.right).Add(r.top).Add(r.left);
  out_.Record(type == EMR_ARC ? META_ARC : type == EMR_CHORD ? META_CHORD : META_PIE, p);
}

bool TEmfToWmf::Shape(const TEmfRecord& r) {
  // Box records can only describe upright boxes, and they cannot join a path collected here. In
  // either case the shape is built from points and handed to Figure().
  const bool direct = Aligned() && !pathOpen_;
  switch (r.type) {
    case EMR_LINETO: {
      const POINTL p = r.As<EMRLINETO>()->ptl;
      if (pathOpen_) {
        if (pathFigure_.empty()) pathFigure_.push_back(Units(emf_.position.x, emf_.position.y));
        pathFigure_.push_back(Units(p.x, p.y));
      } else {
        // META_LINETO starts from the player's position, which may lag behind the EMF's. It is
        // brought up to date first, and `dc_.position` then follows the line.
        SyncPosition(Pt(emf_.position.x, emf_.position.y));
        const POINTS to = Pt(p.x, p.y);
        TWmfParams params;
        params.Add(to.y).Add(to.x);
        out_.Record(META_LINETO, params);
        dc_.position = to;
      }
      emf_.position = {double(p.x), double(p.y)};
      return true;
    }
    case EMR_SETPIXELV: {
      const auto* s = r.As<EMRSETPIXELV>();
      const POINTS at = Pt(s->ptlPixel.x, s->ptlPixel.y);
      TWmfParams p;
      p.Add32(s->crColor).Add(at.y).Add(at.x);
      out_.Record(META_SETPIXEL, p);
      return true;
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE: {
      // Rectangle and ellipse records share one layout, so either can be read through this type.
      const RECTL& b = r.As<EMRELLIPSE>()->rclBox;
      if (direct) {
        Box(r.type == EMR_RECTANGLE ? META_RECTANGLE : META_ELLIPSE, b);
      } else if (r.type == EMR_RECTANGLE) {
        // The four corners are mapped one by one, so a rotated rectangle becomes a slanted polygon
        // and not its bounding box.
        Figure({Units(b.left, b.top), Units(b.right, b.top), Units(b.right, b.bottom), Units(b.left, b.bottom)}, true);
      } else {
        Figure(EllipseUnits(b), true);
      }
      return true;
    }
    case EMR_ROUNDRECT: {
      const auto* e = r.As<EMRROUNDRECT>();
      if (!direct) {
        Figure(RoundRectUnits(e->rclBox, e->szlCorner), true);
        return true;
      }
      const TRect corner{0, 0, Length16(e->szlCorner.cx, ScaleX()), Length16(e->szlCorner.cy, ScaleY())};
      TWmfParams p;
      const TRect b = UnitBox(e->rclBox.left, e->rclBox.top, e->rclBox.right, e->rclBox.bottom);
      p.Add(corner.bottom).Add(corner.right).Add(b.bottom).Add(b.right).Add(b.top).Add(b.left);
      out_.Record(META_ROUNDRECT, p);
      return true;
    }
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE: {
      const auto* a = r.As<EMRARC>();
      if (direct) {
        ArcRecord(r.type, *a);
        return true;
      }
      std::vector<TDPoint> points = ArcUnits(a->rclBox, a->ptlStart, a->ptlEnd);
      if (r.type == EMR_PIE) {
        const RECTL& b = a->rclBox;
        // With the centre as first point, closing the figure draws both radii of the pie. A chord
        // closes straight from end to start, and an arc stays open.
        points.insert(points.begin(), Units((double(b.left) + b.right) / 2, (double(b.top) + b.bottom) / 2));
      }
      Figure(std::move(points), r.type != EMR_ARC);
      return true;
    }
    case EMR_ARCTO: {
      const auto* a = r.As<EMRARC>();
      const std::vector<TDPoint> points = ArcUnits(a->rclBox, a->ptlStart, a->ptlEnd);
      TAffine back = toUnits_;
      TDPoint end = emf_.position;
      // The new position is the arc's real end on the ellipse, not `ptlEnd`, which only gives a
      // direction. It is known in units and has to be mapped back. If the mapping has no inverse,
      // the old position is kept.
      if (back.Invert()) end = back.Apply(points.back().x, points.back().y);
      LinesFromPosition(points, end);
      return true;
    }
    default: return true;
  }
}

bool TEmfToWmf::Poly(const TEmfRecord& r) {
  auto v = EmfPoly(r);
  // False marks a malformed record. Records that are merely left out return true.
  if (!v) return false;
  const std::size_t n = v->PointCount();
  std::vector<TDPoint> units;
  units.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint p = v->Point(i);
    units.push_back(Units(p.x, p.y));
  }
  // Needs at least one point; the callers check `n` first.
  const auto last = [&]() {
    const TPoint p = v->Point(n - 1);
    return TDPoint{double(p.x), double(p.y)};
  };
  // Bezier points after a start point: flattened.
  const auto flatten = [&](TDPoint start, std::size_t from) {
    std::vector<TDPoint> out{start};
    // Takes three points per curve, each starting where the last one ended: 7 points from index 1
    // make two curves. One or two points left over are ignored.
    for (std::size_t i = from; i + 2 < units.size(); i += 3) AppendBezier(out, out.back(), units[i], units[i + 1], units[i + 2]);
    return out;
  };
  switch (r.type) {
    case EMR_POLYLINE: case EMR_POLYLINE16: Figure(std::move(units), false); return true;
    case EMR_POLYGON: case EMR_POLYGON16: Figure(std::move(units), true); return true;
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
      if (n >= 4) Figure(flatten(units.front(), 1), false);
      return true;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16:
      if (n > 0) LinesFromPosition(units, last());
      return true;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: {
      if (n < 3) return true;
      std::vector<TDPoint> curve = flatten(Units(emf_.position.x, emf_.position.y), 0);
      // LinesFromPosition puts the start point in front itself, so it would appear twice.
      curve.erase(curve.begin());
      LinesFromPosition(curve, last());
      return true;
    }
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16: {
      const bool closed = r.type == EMR_POLYPOLYGON || r.type == EMR_POLYPOLYGON16;
      TFigureList figures;
      std::size_t at = 0;
      for (std::uint32_t count : v->polyCounts) {
        TFigure f;
        f.closed = closed;
        // The counts are taken as adding up to no more than the points read; nothing here checks
        // them again.
        f.points.assign(units.begin() + static_cast<std::ptrdiff_t>(at),
                        units.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        figures.push_back(std::move(f));
      }
      // Polygons outside a path stay together so that overlaps fill as one shape. Polylines and
      // path figures have no such tie and go one by one.
      if (closed && !pathOpen_) {
        PolyPolygon(figures);
      } else {
        for (TFigure& f : figures) Figure(std::move(f.points), closed);
      }
      return true;
    }
    default: break;  // POLYDRAW, POLYDRAW16
  }
  if (n == 0 || v->pointTypes.size() != n) return true;
  TFigureList figures;
  std::vector<TDPoint> line{Units(emf_.position.x, emf_.position.y)};
  TDPoint figureStart = line.front();
  // A lone start point is no figure. `line` is left as it is, so whoever goes on after a flush
  // sets it anew.
  auto flush = [&](bool closed) {
    if (line.size() > 1) figures.push_back({line, closed});
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Byte type = v->pointTypes[i];
    bool close = (type & PT_CLOSEFIGURE) != 0;
    switch (type & ~PT_CLOSEFIGURE) {
      case PT_MOVETO:
        flush(false);
        line = {units[i]};
        figureStart = units[i];
        break;
      case PT_LINETO: line.push_back(units[i]); break;
      case PT_BEZIERTO:
        if (i + 2 >= n) return true;  // an unfinished curve draws nothing more
        AppendBezier(line, line.back(), units[i], units[i + 1], units[i + 2]);
        // The close flag of a curve sits on its last point, not on the first one read above. The
        // index then skips the two further points, and the loop adds the third step.
        close = (v->pointTypes[i + 2] & PT_CLOSEFIGURE) != 0;
        i += 2;
        break;
      default: return true;
    }
    if (close) {
      flush(true);
      // After closing, drawing goes on from the start of the figure. Move, line, line with close
      // give one closed figure of three points, and the single point left here is dropped by the
      // last flush.
      line = {figureStart};
    }
  }
  flush(false);
  emf_.position = last();
  for (TFigure& f : figures) {
    if (pathOpen_) {
      path_.push_back(std::move(f));
      continue;
    }
    // These records draw lines only, so a closed figure becomes a polyline back to its start and
    // not a polygon, which would be filled.
    if (f.closed) f.points.push_back(f.points.front());
    Polyline(f.points);
  }
  if (pathOpen_) pathFigure_ = {Units(emf_.position.x, emf_.position.y)};
  else MoveTo(Pt(emf_.position.x, emf_.position.y));
  return true;
}

// ---- regions and bitmaps ----

void TEmfToWmf::PatBlt(const TRect& u, std::uint32_t rop) {
  TWmfParams p;
  // The difference of two 16-bit edges can need 17 bits: from -30000 to 30000 is 60000, which is
  // cut to 32767.
  p.Add32(rop).Add(std::clamp(u.bottom - u.top, -32768, 32767)).Add(std::clamp(u.right - u.left, -32768, 32767));
  p.Add(u.top).Add(u.left);
  out_.Record(META_PATBLT, p);
}

bool TEmfToWmf::RegionPaint(const TEmfRecord& r) {
  auto v = EmfRegion(r);
  if (!v) return false;
  if (r.type == EMR_FRAMERGN || v->data.empty()) return true;  // frames are not expressible
  // Reference pixels into units.
  std::vector<TRect> rects;
  rects.reserve(v->rects.size());
  for (const RECTL& px : v->rects) {
    // Edges are converted, not sizes, so rectangles that touch in pixels get the same edge in
    // units and no gap opens between them. At 15 units per pixel, the edge at pixel 10 lands on
    // 150.
    rects.push_back(TRect{Clamp16(px.left * unitsPerPixelX_), Clamp16(px.top * unitsPerPixelY_),
                          Clamp16(px.right * unitsPerPixelX_), Clamp16(px.bottom * unitsPerPixelY_)});
  }
  const auto fill = [&](std::uint32_t rop) {
    for (const TRect& u : rects) PatBlt(u, rop);
  };
  // Inverting relies on the rectangles not overlapping, since a second pass would undo the first.
  // Painting takes the brush already selected, while a region fill names its own, selected only
  // for these blits.
  if (r.type == EMR_INVERTRGN) fill(DSTINVERT);
  else if (r.type == EMR_PAINTRGN) fill(PATCOPY);
  else WithObject(v->ihBrush, [&] { fill(PATCOPY); });
  return true;
}

bool TEmfToWmf::Blit(const TEmfRecord& r) {
  auto v = EmfBlit(r);
  if (!v) return false;
  const TEmfDib& s = v->source;
  // The destination in units; flips stay (negative sizes).
  auto dest = [&](double x, double y, double cx, double cy) {
    // Under rotation or shear only the upright box around the target can be given, and flips are
    // lost with it.
    if (!Aligned()) return UnitBox(x, y, x + cx, y + cy);
    const POINTS a = Pt(x, y), b = Pt(x + cx, y + cy);
    return TRect{a.x, a.y, b.x, b.y};
  };
  // A packed DIB (`usage` colours) stretched into `d`.
  auto stretchDib = [&](const TRect& d, const std::vector<Byte>& dib, std::uint32_t usage, std::int64_t xs,
                        std::int64_t ys, std::int64_t ws, std::int64_t hs, std::uint32_t rop) {
    // A source rectangle beyond 16 bits is left out, since clamping it would show another part of
    // the picture.
    if (!Fits16(xs) || !Fits16(ys) || !Fits16(ws) || !Fits16(hs)) return;
    if (!SplitPackedDib(dib, usage)) return;  // a header a WMF reader cannot take apart
    TWmfParams p;
    // Last parameter first again: operation, colour usage, source height, width, y, x, then the
    // same four for the destination, and the DIB behind them.
    p.Add32(rop).Add(static_cast<int>(usage)).Add(static_cast<int>(hs)).Add(static_cast<int>(ws));
    p.Add(static_cast<int>(ys)).Add(static_cast<int>(xs));
    p.Add(std::clamp(d.bottom - d.top, -32768, 32767)).Add(std::clamp(d.right - d.left, -32768, 32767));
    p.Add(d.top).Add(d.left).Bytes(dib);
    out_.Record(META_STRETCHDIB, p);
  };
  // The record's source rectangle, its rows counted as META_STRETCHDIB counts them (from the
  // bottom of a bottom-up bitmap).
  auto stretch = [&](const TRect& d, std::uint32_t rop) {
    if (!s.Present()) return;
    // Header and colours directly followed by the bits make the packed DIB that the record
    // carries.
    std::vector<Byte> dib(s.bmi.begin(), s.bmi.end());
    dib.insert(dib.end(), s.bits.begin(), s.bits.end());
    const TEmfBlitSource& part = v->sourcePart;
    // Counted from the other end, 20 rows that begin at row 10 of 100 begin at row 70.
    stretchDib(d, dib, s.usage, part.x, RowFromOtherEnd(part.y, part.height, s.InfoHeader().biHeight), part.width,
               part.height, rop);
  };
  switch (r.type) {
    case EMR_BITBLT: {
      const auto* b = r.As<EMRBITBLT>();
      const TRect d = dest(b->xDest, b->yDest, b->cxDest, b->cyDest);
      // Without a source the operation involves only brush and destination, which is a pattern
      // blit.
      if (!s.Present()) PatBlt(d, b->dwRop);
      else stretch(d, b->dwRop);
      return true;
    }
    case EMR_STRETCHBLT: {
      const auto* b = r.As<EMRSTRETCHBLT>();
      const TRect d = dest(b->xDest, b->yDest, b->cxDest, b->cyDest);
      if (!s.Present()) PatBlt(d, b->dwRop);
      else stretch(d, b->dwRop);
      return true;
    }
    case EMR_MASKBLT: {  // without its mask
      const auto* b = r.As<EMRMASKBLT>();
      // The top byte of a MaskBlt operation belongs to the masked-out pixels. Cutting it off
      // leaves the ordinary operation: 0xAACC0020 becomes 0xCC0020, SRCCOPY.
      stretch(dest(b->xDest, b->yDest, b->cxDest, b->cyDest), b->dwRop & 0xFFFFFF);
      return true;
    }
    case EMR_STRETCHDIBITS: {
      const auto* b = r.As<EMRSTRETCHDIBITS>();
      stretch(dest(b->xDest, b->yDest, b->cxDest, b->cyDest), b->dwRop);
      return true;
    }
    case EMR_SETDIBITSTODEVICE: {
      // Pixels one to one: the size is in reference pixels.
      const auto* b = r.As<EMRSETDIBITSTODEVICE>();
      if (b->iStartScan != 0) return true;
      const POINTS a = Pt(b->xDest, b->yDest);
      // Only the corner goes through the mapping. 100 source pixels at 15 units per pixel are 1500
      // units wide, whatever the logical scale.
      const TRect d{a.x, a.y, Clamp16(a.x + b->cxSrc * unitsPerPixelX_), Clamp16(a.y + b->cySrc * unitsPerPixelY_)};
      stretch(d, SRCCOPY);
      return true;
    }
    case EMR_ALPHABLEND: {
      // WMF has no alpha: the mask pair that pictures with transparency take where alpha
      // cannot be kept.
      const auto* b = r.As<EMRALPHABLEND>();
      const std::optional<TPixelSurface> picture = AlphaBlendPicture(*b, s);
      if (!picture) return true;
      const TMaskPair pair = MaskPairOf(TGraphic::TDrawSource{&*picture, TTransparency::Alpha, 0});
      const TRect d = dest(b->xDest, b->yDest, b->cxDest, b->cyDest);
      // The order matters: the mask first blackens the place of the picture and keeps the rest,
      // then the image is ORed in. The other way round, the mask would erase the image.
      for (const auto& [surface, rop] : {std::pair{&pair.mask, SRCAND}, std::pair{&pair.image, SRCPAINT}}) {
        const std::string packed = EncodePackedDib(*surface);
        stretchDib(d, std::vector<Byte>(packed.begin(), packed.end()), DIB_RGB_COLORS, 0, 0, surface->Width(),
                   surface->Height(), rop);
      }
      return true;
    }
    default: return true;  // PLGBLT, TRANSPARENTBLT are not expressible
  }
}

}  // namespace platform::wmf_detail
