// Rectangle arithmetic of the page-layout editor (the desktop's rectangle functions) and its
// rounding of lengths to pixels.
#pragma once

#include <algorithm>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/types.h"

namespace nmb {

// To the nearest pixel, ties to even.
inline platform::Integer RoundInt(platform::Extended v) { return static_cast<platform::Integer>(platform::Round(v)); }

// No area: right <= left or bottom <= top.
inline bool IsRectEmpty(const platform::TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The common part; empty (0, 0, 0, 0) and false when the two do not overlap.
inline bool IntersectRect(platform::TRect& dst, const platform::TRect& a, const platform::TRect& b) {
  const platform::TRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                          std::min(a.bottom, b.bottom)};
  dst = IsRectEmpty(r) ? platform::TRect{} : r;
  return !IsRectEmpty(r);
}

// The smallest rectangle holding both; an empty one counts as nothing.
inline platform::TRect UnionRect(const platform::TRect& a, const platform::TRect& b) {
  if (IsRectEmpty(a)) return b;
  if (IsRectEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

inline platform::TRect Bounds(platform::Integer left, platform::Integer top, platform::Integer width,
                              platform::Integer height) {
  return {left, top, left + width, top + height};
}

inline void OffsetRect(platform::TRect& r, platform::Integer dx, platform::Integer dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

// Right and bottom edges excluded.
inline bool PtInRect(const platform::TRect& r, platform::TPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Whether two rectangles overlap; a zero-wide or zero-high one (a caret line) counts as one
// pixel wide or high.
inline bool RectsMeet(platform::TRect a, platform::TRect b) {
  for (platform::TRect* r : {&a, &b}) {
    if (r->right == r->left) ++r->right;
    if (r->bottom == r->top) ++r->bottom;
  }
  platform::TRect common;
  return IntersectRect(common, a, b);
}

}  // namespace nmb
