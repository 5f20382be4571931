// Device context: drawing operations turned into device-space figures and regions, and paths.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster_text.h"

namespace platform {
namespace {

// Turns logical drawing calls into device-space figures or clipped device regions and hands them
// to the Render* hooks. Lines and shapes become figures; while a path is recording they are stored
// in state_.path instead of drawn, and the fill and stroke choice waits for the call that consumes
// the path. Area operations bypass the path and go through FillRegionWith. A path must run through
// BeginPath, drawing and EndPath before it can be filled, stroked or made a clip, and each of
// those uses it up.
constexpr std::uint8_t kPatCopy = 0xF0;
constexpr std::uint8_t kDstInvert = 0x55;

enum TBoxShape { kRectangle, kEllipse, kRoundRect, kChord, kPie };

TFigure OpenFigure(std::vector<TDPoint> points) { return TFigure{std::move(points), false}; }

// Erodes a region by w pixels horizontally and h vertically.
TRegion Eroded(const TRegion& region, int w, int h) {
  // A pixel survives only if its neighbours up to w left and right are in the region too, found by
  // intersecting shifted copies. A span 0..10 with w = 2 becomes 1..9 after the shifts by 1 and
  // 2..8 after those by 2.
  TRegion result = region;
  // The steps between are needed: shifting by w alone would step over gaps narrower than w.
  for (int d = 1; d <= w && !result.Empty(); ++d) {
    for (int sign : {-1, 1}) {
      TRegion shifted = region;
      if (shifted.Offset(sign * d, 0)) result = TRegion::Combine(result, shifted, RGN_AND);
    }
  }
  // The vertical pass starts from the horizontal result, so together they test a whole box of
  // neighbours, diagonals included.
  TRegion horizontal = result;
  for (int d = 1; d <= h && !result.Empty(); ++d) {
    for (int sign : {-1, 1}) {
      TRegion shifted = horizontal;
      if (shifted.Offset(0, sign * d)) result = TRegion::Combine(result, shifted, RGN_AND);
    }
  }
  return result;
}

}  // namespace

std::vector<TDPoint> TDeviceContext::MapPoints(const TPoint* points, int count) const {
  std::vector<TDPoint> out;
  // A negative count would become a huge size in the cast; as 0 it gives an empty list.
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) out.push_back(MapRounded(points[i].x, points[i].y));
  return out;
}

void TDeviceContext::Emit(TFigureList figures, bool fill, bool stroke) {
  if (PathRecording()) {
    for (TFigure& f : figures) {
      // Points are already in device coordinates, so later mapping changes do not alter a recorded
      // path.
      if (!f.points.empty()) state_.path.figures.push_back(std::move(f));
    }
    // Figures added here are complete: a following LineTo starts a new figure even if it begins
    // where the last one ended.
    state_.path.figureOpen = false;
    return;
  }
  RenderFigures(figures, fill, stroke);
}

// Lines that start at the current position: in a path they extend the open figure.
void TDeviceContext::AddLinePoints(TFigureList& figures, const std::vector<TDPoint>& points, bool continueFigure) {
  if (points.empty()) return;
  if (PathRecording()) {
    TDCPath& path = state_.path;
    // The line joins the open figure only if it starts exactly at that figure's last point. From
    // (0,0), LineTo(10,0) and LineTo(10,10) make one figure of three points; a current position
    // changed in between makes two figures.
    if (continueFigure && path.figureOpen && !path.figures.empty() && !path.figures.back().points.empty() &&
        path.figures.back().points.back() == points.front()) {
      auto& target = path.figures.back().points;
      // The first point is already the figure's last, so it is skipped.
      target.insert(target.end(), points.begin() + 1, points.end());
    } else {
      path.figures.push_back(OpenFigure(points));
    }
    // Left open so that the next line can extend it and CloseFigure accepts it.
    path.figureOpen = true;
    return;
  }
  // Outside a path the figure goes to the caller. While recording, the caller's list stays empty,
  // which is how it knows there is nothing to render.
  figures.push_back(OpenFigure(points));
}

// ---- lines and curves ----

bool TDeviceContext::LineTo(int x, int y) {
  TFigureList figures;
  TPoint from = state_.currentPosition;
  AddLinePoints(figures, {MapRounded(from.x, from.y), MapRounded(x, y)}, true);
  // Kept in logical units, so the next line starts from it under whatever mapping is then set.
  state_.currentPosition = {x, y};
  if (!figures.empty()) RenderFigures(figures, false, true);
  return true;
}

bool TDeviceContext::Polyline(const TPoint* points, int count) {
  // The current position is neither used nor moved here, hence the need for two points; PolylineTo
  // brings its own start and accepts one.
  if (!points || count < 2) return false;
  Emit({OpenFigure(MapPoints(points, count))}, false, true);
  return true;
}

bool TDeviceContext::PolylineTo(const TPoint* points, int count) {
  if (!points || count < 1) return false;
  std::vector<TDPoint> line{MapRounded(state_.currentPosition.x, state_.currentPosition.y)};
  std::vector<TDPoint> rest = MapPoints(points, count);
  line.insert(line.end(), rest.begin(), rest.end());
  TFigureList figures;
  AddLinePoints(figures, line, true);
  state_.currentPosition = points[count - 1];
  if (!figures.empty()) RenderFigures(figures, false, true);
  return true;
}

bool TDeviceContext::PolyPolyline(const TPoint* points, const std::uint32_t* counts, int polylineCount) {
  if (!points || !counts || polylineCount <= 0) return false;
  TFigureList figures;
  std::size_t offset = 0;
  for (int i = 0; i < polylineCount; ++i) {
    // A short polyline anywhere in the list fails the call before Emit, so none of them is drawn
    // or recorded.
    if (counts[i] < 2) return false;
    figures.push_back(OpenFigure(MapPoints(points + offset, static_cast<int>(counts[i]))));
    offset += counts[i];
  }
  Emit(std::move(figures), false, true);
  return true;
}

bool TDeviceContext::PolyBezier(const TPoint* points, int count) {
  // One start point plus three per curve: 4, 7, 10 and so on.
  if (!points || count < 4 || (count - 1) % 3 != 0) return false;
  std::vector<TDPoint> mapped = MapPoints(points, count), line{mapped[0]};
  // Each curve starts at the end of the one before. With 7 points, i is 1 and then 4, using points
  // 0 to 3 and 3 to 6.
  for (int i = 1; i + 2 < count; i += 3) AppendBezier(line, mapped[i - 1], mapped[i], mapped[i + 1], mapped[i + 2]);
  Emit({OpenFigure(std::move(line))}, false, true);
  return true;
}

bool TDeviceContext::PolyBezierTo(const TPoint* points, int count) {
  if (!points || count < 3 || count % 3 != 0) return false;
  std::vector<TDPoint> mapped = MapPoints(points, count);
  TDPoint start = MapRounded(state_.currentPosition.x, state_.currentPosition.y);
  std::vector<TDPoint> line{start};
  for (int i = 0; i + 2 < count; i += 3) {
    // The first curve starts at the current position, later ones at the previous end point: with 6
    // points the second starts at mapped[2].
    AppendBezier(line, i == 0 ? start : mapped[i - 1], mapped[i], mapped[i + 1], mapped[i + 2]);
  }
  TFigureList figures;
  AddLinePoints(figures, line, true);
  state_.currentPosition = points[count - 1];
  if (!figures.empty()) RenderFigures(figures, false, true);
  return true;
}

bool TDeviceContext::PolyDraw(const TPoint* points, const std::uint8_t* types, int count) {
  if (!points || !types || count < 0) return false;
  // Check the types first: nothing is drawn for a malformed list.
  for (int i = 0; i < count; ++i) {
    std::uint8_t t = types[i] & ~PT_CLOSEFIGURE;
    if (t == PT_BEZIERTO) {
      // Bezier points must come in threes, each with the Bezier type; the close flag is masked off
      // for the test. The jump of 2 plus the loop's own step moves past the group.
      if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
          (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO) {
        return false;
      }
      i += 2;
    } else if (t != PT_MOVETO && t != PT_LINETO) {
      return false;
    }
  }
  TFigureList figures;
  TPoint current = state_.currentPosition;
  TDPoint figureStart = MapRounded(current.x, current.y);
  std::vector<TDPoint> line{figureStart};
  bool first = true;
  auto flush = [&](bool closed) {
    // A lone start point draws nothing, so repeated moves leave no figures behind.
    if (line.size() >= 2) {
      // Only the first figure starts at the old current position, so only it may continue a figure
      // already open in the path.
      if (first && !closed) {
        AddLinePoints(figures, line, true);
      } else if (PathRecording()) {
        state_.path.figures.push_back({line, closed});
        // An unclosed figure stays open, so lines after this call can extend it.
        state_.path.figureOpen = !closed;
      } else {
        figures.push_back({line, closed});
      }
    }
    first = false;
  };
  for (int i = 0; i < count; ++i) {
    std::uint8_t t = types[i] & ~PT_CLOSEFIGURE;
    bool close = (types[i] & PT_CLOSEFIGURE) != 0;
    if (t == PT_MOVETO) {
      // A move ends the running figure without closing it.
      flush(false);
      current = points[i];
      figureStart = MapRounded(current.x, current.y);
      line = {figureStart};
      continue;
    }
    if (t == PT_LINETO) {
      line.push_back(MapRounded(points[i].x, points[i].y));
      current = points[i];
    } else {
      TDPoint p1 = MapRounded(points[i].x, points[i].y), p2 = MapRounded(points[i + 1].x, points[i + 1].y),
              p3 = MapRounded(points[i + 2].x, points[i + 2].y);
      AppendBezier(line, line.back(), p1, p2, p3);
      current = points[i + 2];
      // For a curve the close flag counts only on its third point.
      close = (types[i + 2] & PT_CLOSEFIGURE) != 0;
      i += 2;
    }
    if (close) {
      flush(true);
      // Lines that follow a close without a move start again from the figure's first point.
      line = {figureStart};
    }
  }
  // Flushes the last unclosed figure; straight after a close only the start point is left, and it
  // is dropped.
  flush(false);
  state_.currentPosition = current;
  if (!figures.empty()) RenderFigures(figures, false, true);
  return true;
}

// The arc of the ellipse in the box from the radial through the start point to the radial
// through the end point, in the arc direction; `center` receives the box centre.
bool TDeviceContext::ArcPoints(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
                               std::vector<TDPoint>& out, TDPoint& center) {
  bool ccw = state_.arcDirection == AD_COUNTERCLOCKWISE;
  auto sweepOf = [ccw](double ts, double te) {
    // The sweep is made strictly positive for counterclockwise and strictly negative for
    // clockwise. A difference of -pi becomes +pi counterclockwise and stays -pi clockwise. Equal
    // angles give a full turn, and the small tolerance treats rounding noise as equal.
    double sweep = te - ts;
    if (ccw) {
      while (sweep <= 1e-12) sweep += 2 * std::numbers::pi;
    } else {
      while (sweep >= -1e-12) sweep -= 2 * std::numbers::pi;
    }
    return sweep;
  };
  if (toDevice_.AxisAligned()) {
    TDPoint a = MapRounded(left, top), b = MapRounded(right, bottom);
    double l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), bt = std::max(a.y, b.y);
    // Compatible boxes leave out the right and bottom edges: device edges 0 and 10 give an ellipse
    // from 0 to 9.
    if (state_.boxMode != GM_ADVANCED) {
      r -= 1;
      bt -= 1;
    }
    // A box one pixel wide still passes with r equal to l; one of zero width gives r below l and
    // has no arc.
    if (r < l || bt < t) return false;
    TDPoint s = MapRounded(xStart, yStart), e = MapRounded(xEnd, yEnd);
    double ts = EllipseAngleTowards(l, t, r, bt, s.x, s.y), te = EllipseAngleTowards(l, t, r, bt, e.x, e.y);
    AppendEllipseArc(out, l, t, r, bt, ts, sweepOf(ts, te));
    center = {(l + r) / 2, (t + bt) / 2};
    return true;
  }
  if (toDevice_.Determinant() < 0) ccw = !ccw;
  // Under rotation or shear the arc is built on the full logical box, without the one-pixel cut,
  // and its points are then mapped unrounded.
  double l = std::min(left, right), r = std::max(left, right), t = std::min(top, bottom), bt = std::max(top, bottom);
  double ts = EllipseAngleTowards(l, t, r, bt, xStart, yStart), te = EllipseAngleTowards(l, t, r, bt, xEnd, yEnd);
  std::vector<TDPoint> logical;
  AppendEllipseArc(logical, l, t, r, bt, ts, sweepOf(ts, te));
  for (const TDPoint& p : logical) out.push_back(toDevice_.Apply(p.x, p.y));
  center = toDevice_.Apply((l + r) / 2, (t + bt) / 2);
  return true;
}

bool TDeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  std::vector<TDPoint> points;
  TDPoint center;
  // An empty box draws nothing but still counts as success.
  if (!ArcPoints(left, top, right, bottom, xStart, yStart, xEnd, yEnd, points, center)) return true;
  Emit({OpenFigure(std::move(points))}, false, true);
  return true;
}

bool TDeviceContext::ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  // Starting the list with the current position makes the joining line and the arc one figure.
  std::vector<TDPoint> points{MapRounded(state_.currentPosition.x, state_.currentPosition.y)};
  TDPoint center;
  if (!ArcPoints(left, top, right, bottom, xStart, yStart, xEnd, yEnd, points, center)) return true;
  TFigureList figures;
  AddLinePoints(figures, points, true);
  // The current position becomes the arc's end (device point mapped back).
  TAffine inverse = toDevice_;
  // If the mapping cannot be inverted, the current position stays where it was.
  if (inverse.Invert()) {
    TDPoint end = inverse.Apply(points.back().x, points.back().y);
    state_.currentPosition = {ToDeviceInt(end.x), ToDeviceInt(end.y)};
  }
  if (!figures.empty()) RenderFigures(figures, false, true);
  return true;
}

// ---- filled shapes ----

bool TDeviceContext::BuildBoxShape(int kind, int left, int top, int right, int bottom, int a, int b, int c, int d,
                                   TFigureList& out) {
  // What a to d mean depends on the kind: the two radial points for chords and pies, the corner
  // ellipse's width and height in a and b for round rectangles, unused for the rest. False means
  // an empty box, with nothing added to `out`.
  TFigure figure;
  figure.closed = true;
  std::vector<TDPoint>& pts = figure.points;
  if (kind == kChord || kind == kPie) {
    TDPoint center;
    // Holds the first place for the centre, which is known only after ArcPoints has run. The
    // closed outline then goes from the centre to the arc's start, along the arc and back.
    if (kind == kPie) pts.push_back({});
    if (!ArcPoints(left, top, right, bottom, a, b, c, d, pts, center)) return false;
    if (kind == kPie) pts[0] = center;
    out.push_back(std::move(figure));
    return true;
  }
  bool aligned = toDevice_.AxisAligned();
  double l, t, r, bt;
  if (aligned) {
    TDPoint p = MapRounded(left, top), q = MapRounded(right, bottom);
    l = std::min(p.x, q.x);
    r = std::max(p.x, q.x);
    t = std::min(p.y, q.y);
    bt = std::max(p.y, q.y);
    if (state_.boxMode != GM_ADVANCED) {
      r -= 1;  // right and bottom edges are not part of the shape
      bt -= 1;
    }
    if (r < l || bt < t) return false;
    // An inside-frame pen stays within the box.
    if (state_.pen && state_.pen->StyleKind() == PS_INSIDEFRAME) {
      // The outline moves in by half the pen's extra width: a 5 pixel pen gives 2 on each side, a
      // 1 pixel pen 0. The limit of half the box keeps the edges from crossing.
      double w = std::max(1.0, std::round(LogicalLengthToDevice(state_.pen->width)));
      double inset = std::min({(w - 1) / 2, (r - l) / 2, (bt - t) / 2});
      l += inset;
      t += inset;
      r -= inset;
      bt -= inset;
    }
  } else {
    // Here the shape is built in logical units and mapped below; neither the one-pixel cut nor the
    // pen inset applies.
    l = std::min(left, right);
    r = std::max(left, right);
    t = std::min(top, bottom);
    bt = std::max(top, bottom);
  }
  switch (kind) {
    case kRectangle:
      pts = {{l, t}, {r, t}, {r, bt}, {l, bt}};
      break;
    case kEllipse:
      // The pixel form is tried only for axis-parallel mappings; the curve is used when it is not
      // possible or returns false.
      if (!aligned || !AppendPixelEllipse(pts, l, t, r, bt)) AppendEllipse(pts, l, t, r, bt);
      break;
    default: {
      double cw = a, ch = b;
      if (aligned) {
        // The box is already in device units, so the corner size must be too. The absolute value
        // keeps mirrored axes from making it negative.
        cw = std::fabs(a * toDevice_.m11);
        ch = std::fabs(b * toDevice_.m22);
      }
      if (!aligned || !AppendPixelRoundRect(pts, l, t, r, bt, cw, ch)) AppendRoundRect(pts, l, t, r, bt, cw, ch);
      break;
    }
  }
  if (!aligned) {
    for (TDPoint& p : pts) {
      p = toDevice_.Apply(p.x, p.y);
      // Only rectangle corners are rounded; curve points keep their fractions.
      if (kind == kRectangle) p = {RoundCoordinate(p.x), RoundCoordinate(p.y)};
    }
  }
  out.push_back(std::move(figure));
  return true;
}

bool TDeviceContext::Polygon(const TPoint* points, int count) {
  // Two points are enough, as the figure is marked closed.
  if (!points || count < 2) return false;
  Emit({TFigure{MapPoints(points, count), true}}, true, true);
  return true;
}

bool TDeviceContext::PolyPolygon(const TPoint* points, const int* counts, int polygonCount) {
  if (!points || !counts || polygonCount <= 0) return false;
  TFigureList figures;
  std::size_t offset = 0;
  for (int i = 0; i < polygonCount; ++i) {
    if (counts[i] < 2) return false;
    figures.push_back({MapPoints(points + offset, counts[i]), true});
    offset += static_cast<std::size_t>(counts[i]);
  }
  // All polygons go out in one list, so the back end can apply the fill mode across their
  // overlaps.
  Emit(std::move(figures), true, true);
  return true;
}

bool TDeviceContext::Rectangle(int left, int top, int right, int bottom) {
  TFigureList figures;
  // As with the other box shapes, an empty box is skipped and the call still succeeds.
  if (BuildBoxShape(kRectangle, left, top, right, bottom, 0, 0, 0, 0, figures)) Emit(std::move(figures), true, true);
  return true;
}

bool TDeviceContext::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  TFigureList figures;
  if (BuildBoxShape(kRoundRect, left, top, right, bottom, width, height, 0, 0, figures)) {
    Emit(std::move(figures), true, true);
  }
  return true;
}

bool TDeviceContext::Ellipse(int left, int top, int right, int bottom) {
  TFigureList figures;
  if (BuildBoxShape(kEllipse, left, top, right, bottom, 0, 0, 0, 0, figures)) Emit(std::move(figures), true, true);
  return true;
}

bool TDeviceContext::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  TFigureList figures;
  if (BuildBoxShape(kChord, left, top, right, bottom, xStart, yStart, xEnd, yEnd, figures)) {
    Emit(std::move(figures), true, true);
  }
  return true;
}

bool TDeviceContext::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  TFigureList figures;
  if (BuildBoxShape(kPie, left, top, right, bottom, xStart, yStart, xEnd, yEnd, figures)) {
    Emit(std::move(figures), true, true);
  }
  return true;
}

// ---- areas ----

// Brush handles may also be a system colour index + 1 (COLOR_WINDOW + 1 and the like).
static std::shared_ptr<TBrushObject> BrushOrSystemColor(HBRUSH handle) {
  // Handles in this range are not looked up as brushes: handle 6 is system colour 5, COLOR_WINDOW.
  // A temporary brush is made for it, with the colour's top byte cleared.
  if (handle >= 1 && handle <= 31) {
    auto brush = std::make_shared<TBrushObject>();
    brush->color = ColorToRGB(SystemColor(static_cast<int>(handle) - 1)) & 0xFFFFFF;
    return brush;
  }
  return FindBrush(handle);
}

bool TDeviceContext::FillRegionWith(const TRegion& deviceRegion, const TBrushObject* brush, std::uint8_t rop3) {
  // The hook is not called for an empty region, and a fully clipped fill counts as success.
  if (!deviceRegion.Empty()) RenderRegion(deviceRegion, brush, rop3);
  return true;
}

bool TDeviceContext::FillRect(const TRect& rect, HBRUSH handle) {
  // This local pointer keeps the brush alive while the raw pointer is passed down.
  std::shared_ptr<TBrushObject> brush = BrushOrSystemColor(handle);
  if (!brush) return false;
  return FillRegionWith(DeviceRegionOfRect(rect), brush.get(), kPatCopy);
}

bool TDeviceContext::FrameRect(const TRect& rect, HBRUSH handle) {
  std::shared_ptr<TBrushObject> brush = BrushOrSystemColor(handle);
  if (!brush) return false;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return true;
  TRegion outer = DeviceRegionOfRect(rect);
  // The inset is one logical unit, so at a scale of 3 the frame is three pixels thick. Both
  // regions are already clipped, so the difference leaves no false edge along the clip.
  TRegion inner = DeviceRegionOfRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
  return FillRegionWith(TRegion::Combine(outer, inner, RGN_DIFF), brush.get(), kPatCopy);
}

bool TDeviceContext::InvertRect(const TRect& rect) {
  // Inversion uses no pattern, so no brush is passed and the selected ROP2 plays no part.
  return FillRegionWith(DeviceRegionOfRect(rect), nullptr, kDstInvert);
}

bool TDeviceContext::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
  std::uint8_t index = Rop3Index(rop);
  // There is no source here, so an operation that needs one is refused before anything is drawn.
  if (Rop3UsesSource(index)) return false;
  // The sums are made in 64 bits and clamped, so large sizes cannot overflow. Negative sizes are
  // put in order: x = 10 with width -4 covers 6 to 10.
  long long r = static_cast<long long>(x) + width, b = static_cast<long long>(y) + height;
  TRect rect{std::min<int>(x, static_cast<int>(std::clamp<long long>(r, INT32_MIN, INT32_MAX))),
             std::min<int>(y, static_cast<int>(std::clamp<long long>(b, INT32_MIN, INT32_MAX))),
             std::max<int>(x, static_cast<int>(std::clamp<long long>(r, INT32_MIN, INT32_MAX))),
             std::max<int>(y, static_cast<int>(std::clamp<long long>(b, INT32_MIN, INT32_MAX)))};
  return FillRegionWith(DeviceRegionOfRect(rect), state_.brush.get(), index);
}

bool TDeviceContext::FillRgn(HRGN region, HBRUSH handle) {
  std::shared_ptr<TRegionObject> r = FindRegion(region);
  std::shared_ptr<TBrushObject> brush = BrushOrSystemColor(handle);
  if (!r || !brush) return false;
  // The region is already in device coordinates, so it is clipped but not mapped.
  return FillRegionWith(TRegion::Combine(r->region, EffectiveClip(), RGN_AND), brush.get(), kPatCopy);
}

bool TDeviceContext::FrameRgn(HRGN region, HBRUSH handle, int width, int height) {
  std::shared_ptr<TRegionObject> r = FindRegion(region);
  std::shared_ptr<TBrushObject> brush = BrushOrSystemColor(handle);
  if (!r || !brush) return false;
  TDPoint vw = toDevice_.ApplyVector(width, 0), vh = toDevice_.ApplyVector(0, height);
  // The thickness is given in logical units: width 2 at a scale of 1.5 gives 3 pixels. The minimum
  // keeps the frame visible, and the maximum bounds the number of passes in Eroded.
  int w = std::clamp(static_cast<int>(std::lround(std::hypot(vw.x, vw.y))), 1, 1024);
  int h = std::clamp(static_cast<int>(std::lround(std::hypot(vh.x, vh.y))), 1, 1024);
  // The frame lies inside the region. It is clipped only afterwards, so the clip's edge does not
  // get a frame of its own.
  TRegion frame = TRegion::Combine(r->region, Eroded(r->region, w, h), RGN_DIFF);
  return FillRegionWith(TRegion::Combine(frame, EffectiveClip(), RGN_AND), brush.get(), kPatCopy);
}

bool TDeviceContext::PaintRgn(HRGN region) {
  std::shared_ptr<TRegionObject> r = FindRegion(region);
  if (!r) return false;
  // Unlike FillRgn, which always copies the brush, this follows the selected ROP2.
  return FillRegionWith(TRegion::Combine(r->region, EffectiveClip(), RGN_AND), state_.brush.get(),
                        Rop2ToRop3Index(state_.rop2));
}

bool TDeviceContext::InvertRgn(HRGN region) {
  std::shared_ptr<TRegionObject> r = FindRegion(region);
  if (!r) return false;
  return FillRegionWith(TRegion::Combine(r->region, EffectiveClip(), RGN_AND), nullptr, kDstInvert);
}

bool TDeviceContext::DrawFocusRect(const TRect& rect) {
  TRect device;
  if (!DeviceRectOf(rect, device)) {
    // The frame can only be axis-parallel, so a rotated rectangle gets the box around its four
    // mapped corners.
    TDPoint c[4] = {toDevice_.Apply(rect.left, rect.top), toDevice_.Apply(rect.right, rect.top),
                    toDevice_.Apply(rect.left, rect.bottom), toDevice_.Apply(rect.right, rect.bottom)};
    double l = c[0].x, r = l, t = c[0].y, b = t;
    for (const TDPoint& p : c) {
      l = std::min(l, p.x);
      r = std::max(r, p.x);
      t = std::min(t, p.y);
      b = std::max(b, p.y);
    }
    device = {ToDeviceInt(l), ToDeviceInt(t), ToDeviceInt(r), ToDeviceInt(b)};
  }
  // The whole rectangle and the clip are passed apart; cutting the rectangle first would put frame
  // lines along the clip's edge.
  if (device.right > device.left && device.bottom > device.top) RenderFocusFrame(device, EffectiveClip());
  return true;
}

// ---- pixels and images: nothing to draw on here ----

COLORREF TDeviceContext::SetPixel(int, int, COLORREF) { return CLR_INVALID; }
COLORREF TDeviceContext::GetPixel(int, int) const { return CLR_INVALID; }

bool TDeviceContext::BitBlt(int, int, int, int, TDeviceContext* source, int, int, std::uint32_t rop) {
  // A missing source is accepted only if the operation does not use it: PATCOPY succeeds without
  // one, SRCCOPY fails. StretchBlt follows the same rule.
  return source || !Rop3UsesSource(Rop3Index(rop));
}

bool TDeviceContext::StretchBlt(int, int, int, int, TDeviceContext* source, int, int, int, int, std::uint32_t rop) {
  return source || !Rop3UsesSource(Rop3Index(rop));
}

bool TDeviceContext::MaskBlt(int, int, int, int, TDeviceContext* source, int, int, HBITMAP, int, int,
                             std::uint32_t rop) {
  // The code holds two operations, foreground and background, and without a source neither may
  // need one.
  return source || (!Rop3UsesSource(Rop3Index(rop)) && !Rop3UsesSource(static_cast<std::uint8_t>(rop >> 24)));
}

int TDeviceContext::StretchDIBits(int, int, int, int, int, int, int, int heightSrc, const void* bits, std::size_t,
                                  const void* info, std::size_t, std::uint32_t, std::uint32_t) {
  // Reports the lines as if drawn; a mirrored source has a negative height, hence the absolute
  // value.
  return bits && info ? std::abs(heightSrc) : 0;
}

int TDeviceContext::SetDIBitsToDevice(int, int, int, int, int, int, std::uint32_t, std::uint32_t scanLines,
                                      const void* bits, std::size_t, const void* info, std::size_t, std::uint32_t) {
  return bits && info ? static_cast<int>(scanLines) : 0;
}

bool TDeviceContext::AlphaBlendDIBits(int, int, int, int, const BITMAPINFOHEADER&, const void*, std::size_t) {
  return false;
}

bool TDeviceContext::GdiComment(std::span<const Byte>) { return false; }

// ---- text ----

bool TDeviceContext::ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text,
                                 int count, const int* dx) {
  // Null text is allowed with a count of 0, so a call can fill just the opaque rectangle.
  if (count < 0 || (count > 0 && !text)) return false;
  if ((options & ETO_OPAQUE) && rect) {
    // A temporary brush with the background colour, needed only during the fill; the selected
    // brush is not touched.
    TBrushObject background;
    background.color = state_.bkColor;
    FillRegionWith(DeviceRegionOfRect(*rect), &background, kPatCopy);
  }
  // The current position moves as on the raster back end, which works out the end point
  // without drawing when given no surface.
  if ((state_.textAlign & TA_UPDATECP) && count > 0)
    DrawRasterText(nullptr, TextJobOf(*this, x, y, options, text, count, dx), &state_.currentPosition);
  return true;
}

// ---- paths ----

bool TDeviceContext::BeginPath() {
  // Any earlier path, recording or finished, is discarded.
  state_.path = TDCPath{};
  state_.path.mode = TDCPath::TMode::Recording;
  return true;
}

bool TDeviceContext::EndPath() {
  if (state_.path.mode != TDCPath::TMode::Recording) return false;
  state_.path.mode = TDCPath::TMode::Finished;
  state_.path.figureOpen = false;
  return true;
}

bool TDeviceContext::CloseFigure() {
  TDCPath& path = state_.path;
  // Needs a figure left open by a line call, so a second close in a row fails.
  if (path.mode != TDCPath::TMode::Recording || path.figures.empty() || !path.figureOpen) return false;
  // Only the flag is set; no closing point is added.
  path.figures.back().closed = true;
  path.figureOpen = false;
  return true;
}

bool TDeviceContext::AbortPath() {
  state_.path = TDCPath{};
  return true;
}

bool TDeviceContext::FillPath() {
  if (state_.path.mode != TDCPath::TMode::Finished) return false;
  // The figures are moved out and the path reset before rendering, so the hook sees a context
  // without a path and the path is used up. StrokePath and StrokeAndFillPath do the same.
  TFigureList figures = std::move(state_.path.figures);
  state_.path = TDCPath{};
  RenderFigures(figures, true, false);
  return true;
}

bool TDeviceContext::StrokePath() {
  if (state_.path.mode != TDCPath::TMode::Finished) return false;
  TFigureList figures = std::move(state_.path.figures);
  state_.path = TDCPath{};
  RenderFigures(figures, false, true);
  return true;
}

bool TDeviceContext::StrokeAndFillPath() {
  if (state_.path.mode != TDCPath::TMode::Finished) return false;
  TFigureList figures = std::move(state_.path.figures);
  state_.path = TDCPath{};
  RenderFigures(figures, true, true);
  return true;
}

bool TDeviceContext::SelectClipPath(int mode) {
  // A bad mode is refused before the path is touched, so it can still be used.
  if (state_.path.mode != TDCPath::TMode::Finished || mode < RGN_AND || mode > RGN_COPY) return false;
  std::vector<std::vector<TDPoint>> polygons;
  for (const TFigure& f : state_.path.figures) polygons.push_back(f.points);
  // From here on the path is gone, even if no region can be built from it.
  state_.path = TDCPath{};
  TRect limit = DeviceBounds();
  // The fill mode at this moment decides the inside, not the one set while recording, and the
  // result is limited to the device.
  std::optional<TRegion> region = TRegion::FromPolygons(polygons, state_.polyFillMode, &limit);
  if (!region) return false;
  if (mode == RGN_COPY || !state_.clip) {
    // With no clip yet, modes other than RGN_COPY combine with the whole device.
    TRegion base = state_.clip ? *state_.clip : TRegion(DeviceBounds());
    state_.clip = std::make_shared<TRegion>(mode == RGN_COPY ? *region : TRegion::Combine(base, *region, mode));
  } else {
    state_.clip = std::make_shared<TRegion>(TRegion::Combine(*state_.clip, *region, mode));
  }
  return true;
}

}  // namespace platform
