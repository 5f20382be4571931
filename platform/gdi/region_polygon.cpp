// Polygons to regions: a pixel belongs to the region when its integer point lies inside
// (points on left and top edges included, on right and bottom edges not).
#include <algorithm>
#include <cmath>

#include "platform/gdi/region.h"
#include "platform/gdi/region_builder.h"

namespace platform {
namespace {

struct TEdge {
  double x0, y0, x1, y1;
  int dir;
  long long rowStart, rowEnd;  // rows r with y0 <= r < y1 (y0 < y1 after ordering)
};

struct TCrossing {
  double x;
  int dir;
};

long long CeilRow(double v) {
  constexpr double lim = static_cast<double>(kRegionCoordinateLimit);
  return static_cast<long long>(std::ceil(std::clamp(v, -lim - 1, lim + 1)));
}

double XAt(const TEdge& e, double y) { return e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0); }

void SpansAt(const std::vector<const TEdge*>& active, double yc, int fillMode, int xMin, int xMax,
             std::vector<TCrossing>& crossings, TSpanList& spans) {
  crossings.clear();
  for (const TEdge* e : active) crossings.push_back({XAt(*e, yc), e->dir});
  std::sort(crossings.begin(), crossings.end(), [](const TCrossing& a, const TCrossing& b) { return a.x < b.x; });
  spans.clear();
  auto add = [&](double xa, double xb) {
    long long l = std::max<long long>(CeilRow(xa), xMin);
    long long r = std::min<long long>(CeilRow(xb), xMax);
    if (l >= r) return;
    if (!spans.empty() && l <= spans.back().second) {
      spans.back().second = std::max<int>(spans.back().second, static_cast<int>(r));
    } else {
      spans.push_back({static_cast<int>(l), static_cast<int>(r)});
    }
  };
  if (fillMode == WINDING) {
    int winding = 0;
    double start = 0;
    for (const TCrossing& c : crossings) {
      int before = winding;
      winding += c.dir;
      if (before == 0 && winding != 0) start = c.x;
      if (before != 0 && winding == 0) add(start, c.x);
    }
  } else {
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) add(crossings[i].x, crossings[i + 1].x);
  }
}

// The first row after `a` (at most `b`) at which the edge enters another pixel column. Rows in
// between share the edge's column, since its x moves monotonically.
long long ColumnChangeRow(const TEdge& e, long long a, long long b) {
  if (e.x0 == e.x1) return b;
  const long long column = CeilRow(XAt(e, static_cast<double>(a)));
  const double rowsPerX = (e.y1 - e.y0) / (e.x1 - e.x0);
  double boundary;  // the y where x leaves the column (c-1, c]
  long long next;
  if (e.x1 > e.x0) {
    boundary = e.y0 + (static_cast<double>(column) - e.x0) * rowsPerX;
    next = static_cast<long long>(std::floor(std::clamp(boundary, static_cast<double>(a), static_cast<double>(b)))) + 1;
  } else {
    boundary = e.y0 + (static_cast<double>(column) - 1 - e.x0) * rowsPerX;
    next = static_cast<long long>(std::ceil(std::clamp(boundary, static_cast<double>(a), static_cast<double>(b))));
  }
  next = std::clamp(next, a + 1, b);
  // Rounding can put the boundary late: then search for the last row still in the column.
  auto inColumn = [&](long long row) { return CeilRow(XAt(e, static_cast<double>(row))) == column; };
  if (inColumn(next - 1)) return next;
  long long lo = a + 1, hi = next - 1;  // row lo - 1 is in the column, row hi is not
  while (lo < hi) {
    long long mid = lo + (hi - lo) / 2;
    if (inColumn(mid)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

constexpr long long kWorkLimit = 1LL << 22;

// Adds the rows [r0, r1) crossed by slanted edges, one band per stretch of rows in which no edge
// changes its pixel column (every row of such a stretch has the same spans), so steep edges over
// tall stretches cost one sample per column change rather than one per row.
bool AddSlantedBand(const std::vector<const TEdge*>& active, long long r0, long long r1, int fillMode, int xMin,
                    int xMax, long long& work, TRegionBuilder& builder) {
  std::vector<TCrossing> crossings;
  TSpanList spans;
  for (long long a = r0; a < r1;) {
    work += 2 * static_cast<long long>(active.size()) + 1;
    if (work > kWorkLimit) return false;
    long long b = r1;
    for (const TEdge* e : active) b = std::min(b, ColumnChangeRow(*e, a, b));
    SpansAt(active, static_cast<double>(a), fillMode, xMin, xMax, crossings, spans);
    builder.AddBand(static_cast<int>(a), static_cast<int>(b), spans);
    a = b;
  }
  return true;
}

}  // namespace

std::optional<TRegion> TRegion::FromPolygons(const std::vector<std::vector<TDPoint>>& polygons, int fillMode,
                                             const TRect* limit) {
  long long rowMin = -kRegionCoordinateLimit, rowMax = kRegionCoordinateLimit;
  int xMin = -kRegionCoordinateLimit, xMax = kRegionCoordinateLimit;
  if (limit) {
    rowMin = std::max<long long>(rowMin, limit->top);
    rowMax = std::min<long long>(rowMax, limit->bottom);
    xMin = std::max(xMin, limit->left);
    xMax = std::min(xMax, limit->right);
  }
  std::vector<TEdge> edges;
  for (const auto& poly : polygons) {
    std::size_t n = poly.size();
    if (n < 2) continue;
    for (std::size_t i = 0; i < n; ++i) {
      TDPoint p = poly[i], q = poly[(i + 1) % n];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) continue;
      if (p.y == q.y) continue;
      int dir = q.y > p.y ? 1 : -1;
      if (dir < 0) std::swap(p, q);
      TEdge e{p.x, p.y, q.x, q.y, dir, CeilRow(p.y), CeilRow(q.y)};
      e.rowStart = std::max(e.rowStart, rowMin);
      e.rowEnd = std::min(e.rowEnd, rowMax);
      if (e.rowStart < e.rowEnd) edges.push_back(e);
    }
  }
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.rowStart < b.rowStart; });
  std::vector<long long> rows;
  for (const TEdge& e : edges) {
    rows.push_back(e.rowStart);
    rows.push_back(e.rowEnd);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  long long work = 0;
  std::size_t next = 0;
  std::vector<const TEdge*> active;
  std::vector<TCrossing> crossings;
  TSpanList spans;
  TRegionBuilder builder;
  for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
    long long r0 = rows[k], r1 = rows[k + 1];
    std::erase_if(active, [r0](const TEdge* e) { return e->rowEnd <= r0; });
    while (next < edges.size() && edges[next].rowStart <= r0) active.push_back(&edges[next++]);
    if (active.empty()) continue;
    bool vertical = std::all_of(active.begin(), active.end(), [](const TEdge* e) { return e->x0 == e->x1; });
    if (vertical) {
      work += static_cast<long long>(active.size());
      if (work > kWorkLimit) return std::nullopt;
      SpansAt(active, static_cast<double>(r0), fillMode, xMin, xMax, crossings, spans);
      builder.AddBand(static_cast<int>(r0), static_cast<int>(r1), spans);
      continue;
    }
    if (!AddSlantedBand(active, r0, r1, fillMode, xMin, xMax, work, builder)) return std::nullopt;
  }
  return builder.Finish();
}

}  // namespace platform
