// Reducing a picture's colours to a table of at most 256. Colours that each cover at least a
// thousandth of the picture (a page's white, black text, a coloured band; 64 at most) keep an
// exact entry of their own. The others are grouped by median cut: they are counted in cells of
// 5 bits a channel; the group whose colours spread most (the largest sum of squared distances
// from its mean) is cut in two at its pixels' median along its widest channel, until the table
// is full or no group can be cut; each group's entry is the mean of its pixels' own colours.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/rtl/types.h"

namespace platform {

struct TReducedColours {
  std::vector<Byte> indices;     // one per pixel, as the pixels were given
  std::vector<RGBQUAD> colours;  // at most the number asked for
};

// `pixels` are 0xAARRGGBB (alpha ignored); `most` is 1 .. 256.
TReducedColours MedianCut(const std::vector<std::uint32_t>& pixels, int most);

}  // namespace platform
