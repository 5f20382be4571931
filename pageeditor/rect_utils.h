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

}  // namespace nmb
