/*
 * Turns geometric figures into pixel coverage: fills and wide strokes go through cairo into a byte
 * mask, one-pixel lines through an integer line walker that returns a list of plots. Figures are
 * first cut to a guard box a little larger than the mask, so far-away coordinates never reach
 * cairo, and a figure with a non-finite point is skipped whole. Cairo draws straight into the
 * mask's own bytes, and the row spans are widened afterwards. Line plots are gathered in a list,
 * which is either sorted at the end or replaced midway by a grid with a cell per pixel.
 */
#include "platform/gdi/raster_mask.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Closed on all four sides: a point exactly on an edge counts as inside.
struct TBox {
  double x0, y0, x1, y1;
  bool Inside(const TDPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

TBox Guard(const TRect& bounds, double margin) {
  return {bounds.left - margin, bounds.top - margin, bounds.right + margin, bounds.bottom + margin};
}

bool Finite(const TDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Sutherland-Hodgman against one edge of the box; keeps winding numbers inside the box.
std::vector<TDPoint> ClipAgainst(const std::vector<TDPoint>& in, int edge, double v) {
  // Edges 0 to 3 are the left, right, top and bottom limits, and v is the limit's coordinate.
  // Points keep their order, so the result is again a polygon.
  std::vector<TDPoint> out;
  std::size_t n = in.size();
  auto inside = [&](const TDPoint& p) {
    switch (edge) {
      case 0: return p.x >= v;
      case 1: return p.x <= v;
      case 2: return p.y >= v;
      default: return p.y <= v;
    }
  };
  // Called only when one end is inside and the other is not, so the divisor cannot be zero. With
  // the left limit v = 0, a = (-2, 0) and b = (2, 4), t is 2 / 4 = 0.5 and the crossing is (0, 2).
  auto cross = [&](const TDPoint& a, const TDPoint& b) {
    double t = edge < 2 ? (v - a.x) / (b.x - a.x) : (v - a.y) / (b.y - a.y);
    return TDPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  for (std::size_t i = 0; i < n; ++i) {
    const TDPoint& cur = in[i];
    // For i = 0 this is the last point, which closes the polygon without a repeated first vertex.
    const TDPoint& prev = in[(i + n - 1) % n];
    bool ci = inside(cur), pi = inside(prev);
    if (ci) {
      // On the way in, the crossing must come before the current point, or the outline would fold
      // back on itself.
      if (!pi) out.push_back(cross(prev, cur));
      out.push_back(cur);
    } else if (pi) {
      out.push_back(cross(prev, cur));
    }
  }
  return out;
}

std::vector<TDPoint> ClipPolygon(const std::vector<TDPoint>& points, const TBox& box) {
  // Common case: a figure wholly inside the box is returned unchanged, with no rounding from
  // computed crossings.
  if (std::all_of(points.begin(), points.end(), [&](const TDPoint& p) { return box.Inside(p); })) return points;
  std::vector<TDPoint> p = points;
  p = ClipAgainst(p, 0, box.x0);
  if (!p.empty()) p = ClipAgainst(p, 1, box.x1);
  if (!p.empty()) p = ClipAgainst(p, 2, box.y0);
  if (!p.empty()) p = ClipAgainst(p, 3, box.y1);
  return p;
}

// Liang-Barsky: the part of segment a-b inside the box.
bool ClipSegment(TDPoint& a, TDPoint& b, const TBox& box) {
  // t0 and t1 bound the part still kept, as fractions of the way from a to b. Each test narrows
  // them by one side of the box: p < 0 means the segment enters across that side, p > 0 that it
  // leaves. For x from -10 to 30 and a box from 0 to 20, t0 becomes 0.25 and t1 0.75, which leaves
  // 0 to 20.
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  auto test = [&](double p, double q) {
    // Parallel to this side: there is no crossing to compute, so the segment is kept or dropped by
    // which side of it a lies on.
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!test(-dx, a.x - box.x0) || !test(dx, box.x1 - a.x) || !test(-dy, a.y - box.y0) || !test(dy, box.y1 - a.y)) {
    return false;
  }
  // Both ends are computed from the original a before either is overwritten. On a false return a
  // and b are untouched.
  TDPoint na{a.x + t0 * dx, a.y + t0 * dy}, nb{a.x + t1 * dx, a.y + t1 * dy};
  a = na;
  b = nb;
  return true;
}

// Ties a cairo context to the mask's bytes for the length of one drawing call. Nothing is copied,
// so the mask must outlive this object and must not be empty. Without antialiasing and with an
// opaque source, drawn bytes become 255, which is kCoverOn.
struct TCairoMask {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  explicit TCairoMask(TCoverageMask& mask) : owner(&mask) {
    const TRect& b = mask.Bounds();
    surface = cairo_image_surface_create_for_data(mask.Data(), CAIRO_FORMAT_A8, b.right - b.left, b.bottom - b.top,
                                                  mask.Stride());
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
  }
  TCoverageMask* owner = nullptr;
  ~TCairoMask() {
    // Cairo does not report which rows it changed, so the spans are opened to full width;
    // otherwise painting would skip the new pixels.
    if (owner) owner->TouchAll();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
  }
};

}  // namespace

// Empty bounds leave the stride at 0 and the vectors empty, so callers test Empty() before using
// rows. The stride comes from cairo, which demands its own row alignment, and may exceed the
// width.
TCoverageMask::TCoverageMask(const TRect& bounds) : bounds_(bounds) {
  if (Empty()) return;
  stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, bounds.right - bounds.left);
  data_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(bounds.bottom - bounds.top), 0);
  // A fresh row has lo = right and hi = left, an inverted span that yields no columns until
  // TouchAll opens it.
  spanLo_.assign(static_cast<std::size_t>(bounds.bottom - bounds.top), bounds.right);
  spanHi_.assign(static_cast<std::size_t>(bounds.bottom - bounds.top), bounds.left);
}

void TCoverageMask::TouchAll() {
  std::fill(spanLo_.begin(), spanLo_.end(), bounds_.left);
  std::fill(spanHi_.begin(), spanHi_.end(), bounds_.right);
}

void TCoverageMask::Subtract(const TCoverageMask& other) {
  // Bytes are matched by offset, so masks of different sizes are not combined. Spans stay as they
  // were: they may be wider than the set pixels, never narrower.
  if (other.data_.size() != data_.size()) return;
  for (std::size_t i = 0; i < data_.size(); ++i) {
    if (other.data_[i]) data_[i] = 0;
  }
}

void FillFigures(TCoverageMask& mask, const TFigureList& figures, int fillMode) {
  if (mask.Empty()) return;
  TBox guard = Guard(mask.Bounds(), 2);
  // Drawing is complete only once this object is destroyed at the end of the function, where it
  // flushes the surface and opens the spans.
  TCairoMask c(mask);
  cairo_set_fill_rule(c.cr, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  // Integer points are pixel centres, as for outlines: a pixel is filled when its centre lies
  // inside (left and top edges included).
  double ox = mask.Bounds().left - 0.5, oy = mask.Bounds().top - 0.5;
  // The figures are gathered into one path and filled once, so the fill rule acts across them:
  // under even-odd, a figure inside another cuts a hole.
  for (const TFigure& f : figures) {
    if (f.points.size() < 3 || !std::all_of(f.points.begin(), f.points.end(), Finite)) continue;
    std::vector<TDPoint> poly = ClipPolygon(f.points, guard);
    if (poly.size() < 3) continue;
    // Subtracting ox puts an integer coordinate on a pixel centre: with bounds.left = 10, x = 12
    // becomes 2.5, the middle of column 2.
    cairo_move_to(c.cr, poly[0].x - ox, poly[0].y - oy);
    for (std::size_t i = 1; i < poly.size(); ++i) cairo_line_to(c.cr, poly[i].x - ox, poly[i].y - oy);
    cairo_close_path(c.cr);
  }
  cairo_fill(c.cr);
}

void StrokeFigures(TCoverageMask& mask, const TFigureList& figures, const TStrokeStyle& style) {
  if (mask.Empty()) return;
  // The margin grows with the pen width, so the caps cairo puts on cut ends fall outside the mask.
  TBox guard = Guard(mask.Bounds(), style.width + 4);
  TCairoMask c(mask);
  cairo_set_line_width(c.cr, style.width);
  // A cap or join value that matches neither test is drawn round, and so is the style's default of
  // 0.
  cairo_set_line_cap(c.cr, style.cap == 0x200   ? CAIRO_LINE_CAP_BUTT
                           : style.cap == 0x100 ? CAIRO_LINE_CAP_SQUARE
                                                : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(c.cr, style.join == 0x1000   ? CAIRO_LINE_JOIN_BEVEL
                            : style.join == 0x2000 ? CAIRO_LINE_JOIN_MITER
                                                   : CAIRO_LINE_JOIN_ROUND);
  // The limit is a ratio of miter length to line width, which cannot be less than 1.
  cairo_set_miter_limit(c.cr, std::max(1.0, style.miterLimit));
  if (!style.dashes.empty()) cairo_set_dash(c.cr, style.dashes.data(), static_cast<int>(style.dashes.size()), 0);
  // Pixel centres lie half a pixel from the corners.
  double ox = mask.Bounds().left - 0.5, oy = mask.Bounds().top - 0.5;
  for (const TFigure& f : figures) {
    const std::vector<TDPoint>& pts = f.points;
    if (pts.empty() || !std::all_of(pts.begin(), pts.end(), Finite)) continue;
    if (std::all_of(pts.begin(), pts.end(), [&](const TDPoint& p) { return guard.Inside(p); })) {
      cairo_move_to(c.cr, pts[0].x - ox, pts[0].y - oy);
      for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(c.cr, pts[i].x - ox, pts[i].y - oy);
      if (f.closed) cairo_close_path(c.cr);
      // A lone point gets a zero-length segment, which cairo draws as a dot when the cap is round.
      if (pts.size() == 1) cairo_line_to(c.cr, pts[0].x - ox, pts[0].y - oy);
      continue;
    }
    // Far-away geometry: only the parts near the mask, as open runs.
    std::size_t n = pts.size(), segments = f.closed ? n : n - 1;
    bool running = false;
    TDPoint last{};
    for (std::size_t i = 0; i < segments; ++i) {
      TDPoint a = pts[i], b = pts[(i + 1) % n];
      if (!ClipSegment(a, b, guard)) {
        running = false;
        continue;
      }
      // A new run starts after a dropped segment or a cut end. Otherwise the path goes on, so that
      // cairo makes a join at the shared vertex instead of two caps.
      if (!running || !(a == last)) cairo_move_to(c.cr, a.x - ox, a.y - oy);
      cairo_line_to(c.cr, b.x - ox, b.y - oy);
      running = (b == pts[(i + 1) % n]);
      last = b;
    }
  }
  cairo_stroke(c.cr);
}

namespace {

// Walks line segments and collects their pixels. `step` is the style position at the start of the
// current segment and carries over between segments and figures. Pixels go to `plots` until there
// are gridFrom of them, and from then on to `grid`.
struct TLinePainter {
  TRect bounds;
  const std::vector<std::uint8_t>& onOff;  // per style step: 1 = on
  std::vector<TPlot>& plots;
  long long step = 0;
  // Figures crossing the bounds many times (thousands of segments) plot far more pixels than
  // the bounds hold: past this many plots they go to a cell per pixel of the bounds instead.
  std::size_t gridFrom = 0;
  std::vector<std::uint8_t> grid{};

  std::size_t Width() const { return static_cast<std::size_t>(bounds.right - bounds.left); }
  std::uint8_t& Cell(int x, int y) {
    return grid[static_cast<std::size_t>(y - bounds.top) * Width() + static_cast<std::size_t>(x - bounds.left)];
  }

  void Plot(long long x, long long y, long long k) {
    if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return;
    bool on = onOff.empty() || onOff[static_cast<std::size_t>((step + k) % static_cast<long long>(onOff.size()))];
    const TPlot plot{static_cast<int>(x), static_cast<int>(y), on ? kCoverOn : kCoverGap};
    if (!grid.empty()) {
      std::uint8_t& cell = Cell(plot.x, plot.y);
      // The larger value stays, so kCoverOn (255) wins over kCoverGap (128) in either order. Zero
      // marks a cell never plotted.
      cell = std::max(cell, plot.value);
      return;
    }
    plots.push_back(plot);
    if (plots.size() >= gridFrom) {
      grid.assign(Width() * static_cast<std::size_t>(bounds.bottom - bounds.top), 0);
      // The plots so far move into the grid and the list is emptied, because TakeGrid later fills
      // the same list with the result.
      for (const TPlot& p : plots) Cell(p.x, p.y) = std::max(Cell(p.x, p.y), p.value);
      plots.clear();
    }
  }

  // The pixels of the grid, by row and column (as the sorted plots would be).
  void TakeGrid() {
    for (int y = bounds.top; y < bounds.bottom; ++y)
      for (int x = bounds.left; x < bounds.right; ++x)
        if (const std::uint8_t value = Cell(x, y)) plots.push_back({x, y, value});
  }

  // Pixels k = 0 .. n-1 of the line from (x0, y0) to (x1, y1), the end point excluded; only the
  // steps that can fall inside the bounds are visited.
  void Segment(long long x0, long long y0, long long x1, long long y1) {
    long long dx = x1 - x0, dy = y1 - y0;
    long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    long long n = std::max(adx, ady);
    if (n == 0) return;
    const TRect& b = bounds;
    bool xMajor = adx >= ady;
    long long major0 = xMajor ? x0 : y0, smajor = xMajor ? sx : sy;
    long long lo = xMajor ? b.left : b.top, hi = xMajor ? b.right : b.bottom;
    long long kFrom, kTo;
    // Finds the k whose major coordinate lies in [lo, hi). Going down from 12 with lo = 0 and hi =
    // 10, k runs from 3 to 12, which gives pixels 9 to 0.
    if (smajor > 0) {
      kFrom = lo - major0;
      kTo = hi - major0;
    } else {
      kFrom = major0 - hi + 1;
      kTo = major0 - lo + 1;
    }
    kFrom = std::max(kFrom, 0LL);
    kTo = std::min(kTo, n);
    long long amaj = xMajor ? adx : ady, amin = xMajor ? ady : adx;
    for (long long k = kFrom; k < kTo; ++k) {
      // Rounds k * amin / amaj to the nearest integer, a tie going towards the start. For amaj = 4
      // and amin = 2, k = 0 to 3 gives 0, 0, 1, 1.
      long long minor = (2 * k * amin + amaj - 1) / (2 * amaj);
      if (xMajor) {
        Plot(x0 + sx * k, y0 + sy * minor, k);
      } else {
        Plot(x0 + sx * minor, y0 + sy * k, k);
      }
    }
    // Advances by the full length, skipped pixels included, so the dashes do not shift with the
    // bounds.
    step += n;
  }
};

// Each pixel once, by row and column; where a gap and a dash meet, the dash wins. The plots are
// put into their rows first (they lie inside bounds): a segment plots a row's pixels in one
// direction, so most rows are in order, or in the reverse order, already.
void SortPlotsOnce(std::vector<TPlot>& plots, const TRect& bounds) {
  // At the same pixel the larger value sorts first, and std::unique below keeps the first of
  // equals; this is how a dash beats a gap.
  const auto before = [](const TPlot& a, const TPlot& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.x != b.x) return a.x < b.x;
    return a.value > b.value;
  };
  const auto after = [&](const TPlot& a, const TPlot& b) { return before(b, a); };
  constexpr std::size_t kFewPlots = 64;
  if (plots.size() <= kFewPlots) {
    std::sort(plots.begin(), plots.end(), before);
  } else {
    // Counting sort by row. Counts are stored one slot late, so the running sum turns rowEnd[r]
    // into the start of row r, and placing the plots moves it on to the row's end. Rows of 3 and 2
    // plots give 0,3,2, then 0,3,5, then 3,5,5.
    std::vector<std::size_t> rowEnd(static_cast<std::size_t>(bounds.bottom - bounds.top) + 1, 0);
    for (const TPlot& p : plots) ++rowEnd[static_cast<std::size_t>(p.y - bounds.top) + 1];
    for (std::size_t r = 1; r < rowEnd.size(); ++r) rowEnd[r] += rowEnd[r - 1];
    std::vector<TPlot> rows(plots.size());
    for (const TPlot& p : plots) rows[rowEnd[static_cast<std::size_t>(p.y - bounds.top)]++] = p;
    for (std::size_t r = 0, from = 0; r + 1 < rowEnd.size(); from = rowEnd[r++]) {
      const auto first = rows.begin() + static_cast<std::ptrdiff_t>(from);
      const auto last = rows.begin() + static_cast<std::ptrdiff_t>(rowEnd[r]);
      if (std::is_sorted(first, last, before)) continue;
      if (std::is_sorted(first, last, after))
        std::reverse(first, last);
      else
        std::sort(first, last, before);
    }
    plots.swap(rows);
  }
  plots.erase(std::unique(plots.begin(), plots.end(),
                          [](const TPlot& a, const TPlot& b) { return a.x == b.x && a.y == b.y; }),
              plots.end());
}

// Rounds halves up: 2.5 gives 3 and -2.5 gives -2. The limit of 2^29 keeps differences within
// 2^30, so the product 2 * k * amin in Segment stays within 2^61 and fits in 64 bits. The input
// must be finite.
long long LineCoordinate(double v) {
  constexpr double limit = 1 << 29;
  return static_cast<long long>(std::clamp(std::floor(v + 0.5), -limit, limit));
}

}  // namespace

std::vector<TPlot> DrawCosmeticFigures(const TRect& bounds, const TFigureList& figures,
                                       const std::vector<int>& pattern) {
  std::vector<TPlot> plots;
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return plots;
  std::vector<std::uint8_t> onOff;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Each run becomes that many steps, at least one, so the table is never empty for a non-empty
    // pattern: {3, 1} gives 1,1,1,0.
    int run = std::clamp(pattern[i], 1, 1024);
    onOff.insert(onOff.end(), static_cast<std::size_t>(run), i % 2 == 0 ? 1 : 0);
  }
  TLinePainter painter{bounds, onOff, plots};
  const std::size_t area = static_cast<std::size_t>(bounds.right - bounds.left) * static_cast<std::size_t>(bounds.bottom - bounds.top);
  // The switch comes at a sixteenth of the area but not before 4096 plots: bounds of 1024 by 1024
  // switch at 65536.
  painter.gridFrom = std::max<std::size_t>(area / 16, 4096);
  for (const TFigure& f : figures) {
    const std::vector<TDPoint>& pts = f.points;
    if (pts.size() < 2 || !std::all_of(pts.begin(), pts.end(), Finite)) continue;
    std::size_t n = pts.size(), segments = f.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const TDPoint& a = pts[i];
      const TDPoint& b = pts[(i + 1) % n];
      painter.Segment(LineCoordinate(a.x), LineCoordinate(a.y), LineCoordinate(b.x), LineCoordinate(b.y));
    }
  }
  // The grid is read out in row and column order with one entry per pixel, so it needs no sorting.
  if (!painter.grid.empty()) {
    painter.TakeGrid();
    return plots;
  }
  SortPlotsOnce(plots, bounds);
  return plots;
}

void SubtractPlots(TCoverageMask& mask, const std::vector<TPlot>& plots) {
  const TRect& b = mask.Bounds();
  for (const TPlot& p : plots) {
    // Gap plots clear the mask just as painted ones do, and plots outside its bounds are ignored.
    if (p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom) mask.Row(p.y)[p.x - b.left] = 0;
  }
}

}  // namespace platform
