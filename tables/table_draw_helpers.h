// Small drawing helpers shared by the table's background code.
#pragma once

#include "platform/rtl/types.h"

namespace zt {

// r moved by (dx, dy).
inline platform::TRect ShiftedRect(const platform::TRect& r, platform::Integer dx, platform::Integer dy) {
  return platform::TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Whether a clip rectangle is all zeros, which stands for no clipping.
inline bool IsNoClip(const platform::TRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// The RGB value of a colour (system colours resolved); clNone stays clNone.
inline platform::TColor RGBOrNone(platform::TColor c) {
  return c == platform::clNone ? c : static_cast<platform::TColor>(platform::ColorToRGB(c));
}

}  // namespace zt
