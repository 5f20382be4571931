/*
 * Set operations on pixel regions kept as banded rectangle lists. Combine and FromRects sweep
 * downwards over the rows where their input changes, work out one sorted span list per stretch of
 * rows, and pass it to TRegionBuilder::AddBand. The builder lengthens its last band when the next
 * one repeats it, and Finish moves the collected list into a TRegion. Point and rectangle queries
 * rely on that ordering to binary search, so code that adds to rects_ has to keep it.
 */
#include "platform/gdi/region.h"

#include <algorithm>

#include "platform/gdi/region_builder.h"

namespace platform {
namespace {

// With both values held to 2^27, the difference of two coordinates is at most 2^28 and fits an
// int.
int ClampCoordinate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -kRegionCoordinateLimit, kRegionCoordinateLimit));
}

// A view of one band's run inside a region's own vector; it dangles once that vector is changed or
// destroyed.
struct TBand {
  int top, bottom;
  const TRect* rects;
  std::size_t count;
};

// Bands do not overlap, so a run of rectangles with the same top is exactly one band.
std::vector<TBand> BandsOf(const std::vector<TRect>& rects) {
  std::vector<TBand> bands;
  std::size_t i = 0;
  while (i < rects.size()) {
    std::size_t j = i;
    while (j < rects.size() && rects[j].top == rects[i].top) ++j;
    bands.push_back({rects[i].top, rects[i].bottom, rects.data() + i, j - i});
    i = j;
  }
  return bands;
}

// The result is false when both inputs are false, in the default case too, so nothing outside both
// operands is ever added.
bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Combines two sorted span lists of one band.
void CombineSpans(const TRect* a, std::size_t na, const TRect* b, std::size_t nb, int mode, TSpanList& out) {
  out.clear();
  std::size_t i = 0, j = 0;
  bool inA = false, inB = false, inside = false;
  int start = 0;
  while (i < na || j < nb) {
    // The next edge of a list is its current span's right side when inside it, otherwise the left
    // side. A finished list reports 2^40, beyond any coordinate; the loop condition leaves at
    // least one real edge, so the minimum fits an int.
    long long nextA = i < na ? (inA ? a[i].right : a[i].left) : (1LL << 40);
    long long nextB = j < nb ? (inB ? b[j].right : b[j].left) : (1LL << 40);
    int x = static_cast<int>(std::min(nextA, nextB));
    // Edges at the same x are toggled in both lists before the mode is applied. For RGN_OR of
    // [0,5) and [5,9), A ends and B starts at 5, the state stays inside, and one span [0,9)
    // results instead of two touching ones.
    if (nextA == x) {
      if (inA) ++i;
      inA = !inA;
    }
    if (nextB == x) {
      if (inB) ++j;
      inB = !inB;
    }
    bool now = Apply(mode, inA, inB);
    if (now != inside) {
      if (now) {
        start = x;
      } else {
        out.push_back({start, x});
      }
      inside = now;
    }
  }
}

}  // namespace

// Empty bands are not recorded. The gap still prevents a merge, because the next band's top then
// differs from lastBottom_: after rows 0..5 and an empty 5..8, a band at 8 does not match 5.
void TRegionBuilder::AddBand(int top, int bottom, const TSpanList& spans) {
  if (top >= bottom || spans.empty()) return;
  if (hasLast_ && lastBottom_ == top && spans.size() == rects_.size() - lastStart_) {
    bool same = true;
    for (std::size_t k = 0; k < spans.size() && same; ++k) {
      const TRect& r = rects_[lastStart_ + k];
      same = r.left == spans[k].first && r.right == spans[k].second;
    }
    if (same) {
      for (std::size_t k = lastStart_; k < rects_.size(); ++k) rects_[k].bottom = bottom;
      lastBottom_ = bottom;
      return;
    }
  }
  lastStart_ = rects_.size();
  for (const auto& s : spans) {
    // The lastStart_ test confines merging to this band; without it the first span could widen a
    // rectangle of the band above.
    if (!rects_.empty() && rects_.size() > lastStart_ && rects_.back().right >= s.first) {
      rects_.back().right = std::max(rects_.back().right, s.second);  // touching spans merge
    } else if (s.first < s.second) {
      rects_.push_back({s.first, top, s.second, bottom});
    }
  }
  hasLast_ = rects_.size() > lastStart_;
  lastBottom_ = bottom;
}

// Clearing hasLast_ makes the emptied builder usable again, since the stale lastStart_ is then not
// read before AddBand sets it.
TRegion TRegionBuilder::Finish() {
  TRegion r;
  r.rects_ = std::move(rects_);
  rects_.clear();
  hasLast_ = false;
  return r;
}

TRegion::TRegion(const TRect& rect) {
  TRect r{ClampCoordinate(rect.left), ClampCoordinate(rect.top), ClampCoordinate(rect.right),
          ClampCoordinate(rect.bottom)};
  if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

int TRegion::Complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TRect TRegion::Box() const {
  if (rects_.empty()) return {};
  // Band order puts the extreme rows in the first and last rectangles; left and right need the
  // full scan.
  TRect box{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const TRect& r : rects_) {
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
  }
  return box;
}

bool TRegion::Contains(int x, int y) const {
  // Bottoms never decrease along the list, so the search lands on the first band ending below y,
  // the sole one that can hold the row.
  auto it = std::partition_point(rects_.begin(), rects_.end(), [y](const TRect& r) { return r.bottom <= y; });
  for (; it != rects_.end() && it->top <= y; ++it) {
    if (x >= it->left && x < it->right) return true;
    if (it->left > x) break;
  }
  return false;
}

bool TRegion::Intersects(const TRect& rect) const {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
  auto it = std::partition_point(rects_.begin(), rects_.end(),
                                 [&rect](const TRect& r) { return r.bottom <= rect.top; });
  // The rectangle may cross several bands, so passing its right side in one band must not end the
  // scan.
  for (; it != rects_.end() && it->top < rect.bottom; ++it) {
    if (it->left < rect.right && it->right > rect.left) return true;
  }
  return false;
}

bool TRegion::Offset(int dx, int dy) {
  if (rects_.empty()) return true;
  TRect box = Box();
  // The bounding box is tested in 64 bits before anything moves, so a refused offset leaves the
  // region whole.
  auto inRange = [](std::int64_t v) { return v >= -kRegionCoordinateLimit && v <= kRegionCoordinateLimit; };
  if (!inRange(std::int64_t{box.left} + dx) || !inRange(std::int64_t{box.right} + dx) ||
      !inRange(std::int64_t{box.top} + dy) || !inRange(std::int64_t{box.bottom} + dy)) {
    return false;
  }
  for (TRect& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  return true;
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, int mode) {
  if (mode == RGN_COPY) return a;
  // Two rectangles (or an empty side) meet in at most one rectangle: no band sweep needed.
  if (mode == RGN_AND && a.rects_.size() <= 1 && b.rects_.size() <= 1) {
    TRegion out;
    if (a.rects_.empty() || b.rects_.empty()) return out;
    const TRect &ra = a.rects_[0], &rb = b.rects_[0];
    const TRect r{std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
                  std::min(ra.bottom, rb.bottom)};
    // Touching rectangles share no pixel: [0,10) and [10,20) give left 10 and right 10, hence an
    // empty region.
    if (r.left < r.right && r.top < r.bottom) out.rects_.push_back(r);
    return out;
  }
  std::vector<TBand> ba = BandsOf(a.rects_), bb = BandsOf(b.rects_);
  TRegionBuilder builder;
  TSpanList spans;
  std::size_t ia = 0, ib = 0;
  long long y = -(1LL << 40);
  if (!ba.empty()) y = ba[0].top;
  if (!bb.empty()) y = ba.empty() ? bb[0].top : std::min<long long>(y, bb[0].top);
  while (ia < ba.size() || ib < bb.size()) {
    // Finished bands are passed one at a time, and the loop condition is checked again before
    // either list is indexed.
    if (ia < ba.size() && ba[ia].bottom <= y) {
      ++ia;
      continue;
    }
    if (ib < bb.size() && bb[ib].bottom <= y) {
      ++ib;
      continue;
    }
    const TBand* A = ia < ba.size() ? &ba[ia] : nullptr;
    const TBand* B = ib < bb.size() ? &bb[ib] : nullptr;
    bool activeA = A && A->top <= y, activeB = B && B->top <= y;
    long long next = 1LL << 40;
    // The step ends at the nearest row where a band starts or stops. With a on rows 0..10 and b on
    // 5..15, the steps are 0..5, 5..10 and 10..15; a gap in both lists is jumped without output.
    if (A) next = std::min<long long>(next, activeA ? A->bottom : A->top);
    if (B) next = std::min<long long>(next, activeB ? B->bottom : B->top);
    if (activeA || activeB) {
      CombineSpans(activeA ? A->rects : nullptr, activeA ? A->count : 0, activeB ? B->rects : nullptr,
                   activeB ? B->count : 0, mode, spans);
      builder.AddBand(static_cast<int>(y), static_cast<int>(next), spans);
    }
    y = next;
  }
  return builder.Finish();
}

std::optional<TRegion> TRegion::FromRects(const std::vector<TRect>& input) {
  std::vector<TRect> rects;
  rects.reserve(input.size());
  for (const TRect& r : input) {
    // A rectangle wholly beyond the limit collapses to zero size here and is dropped.
    TRect c{ClampCoordinate(r.left), ClampCoordinate(r.top), ClampCoordinate(r.right), ClampCoordinate(r.bottom)};
    if (c.left < c.right && c.top < c.bottom) rects.push_back(c);
  }
  std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) { return a.top < b.top; });
  std::vector<int> ys;
  ys.reserve(rects.size() * 2);
  for (const TRect& r : rects) {
    ys.push_back(r.top);
    ys.push_back(r.bottom);
  }
  // Between neighbouring values of ys no rectangle starts or ends, so one span list holds for all
  // rows of that stretch.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  // Sweep downwards keeping the rectangles that span the current band.
  constexpr std::size_t kWorkLimit = std::size_t{1} << 24;
  std::size_t work = 0, next = 0;
  std::vector<const TRect*> active;
  std::vector<std::pair<int, int>> intervals;
  TSpanList spans;
  TRegionBuilder builder;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    int y = ys[k];
    std::erase_if(active, [y](const TRect* r) { return r->bottom <= y; });
    while (next < rects.size() && rects[next].top <= y) active.push_back(&rects[next++]);
    // Cost is the active count plus one per band. 4095 nested rectangles with distinct tops and
    // bottoms cost 16777214 and pass; 4096 exceed 2^24 and give nothing.
    work += active.size() + 1;
    if (work > kWorkLimit) return std::nullopt;
    if (active.empty()) continue;
    intervals.clear();
    for (const TRect* r : active) intervals.push_back({r->left, r->right});
    std::sort(intervals.begin(), intervals.end());
    spans.clear();
    for (const auto& iv : intervals) {
      // Touching intervals join as well as overlapping ones, and the max keeps a contained
      // interval such as [2,4) from shortening [0,10).
      if (!spans.empty() && iv.first <= spans.back().second) {
        spans.back().second = std::max(spans.back().second, iv.second);
      } else {
        spans.push_back(iv);
      }
    }
    builder.AddBand(y, ys[k + 1], spans);
  }
  return builder.Finish();
}

}  // namespace platform
