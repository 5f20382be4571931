/*
 * Clips a blit's source rectangle to the picture and copies out the pixels that remain.
 * PlaceOfPart works out each axis on its own, and CopiedPart then relies on the resulting pixel
 * range lying inside that same picture.
 */
#include "export/core/metafile/blit_part.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace ox {

TBlitPlace PlaceOfPart(const platform::TEmfBlitSource& source, int pictureWidth, int pictureHeight) {
  TBlitPlace place;
  // A zero extent would make the span below zero and divide by it.
  if (source.width == 0 || source.height == 0) {
    place.width = place.height = 0;
    return place;
  }
  // Along one axis: the rectangle's pixels [low, high) and the part of them inside [0, size),
  // as fractions from the end the copy starts at (the high end for a negative extent).
  const auto axis = [](std::int64_t start, std::int64_t extent, int size, double& from, double& to, int& at,
                       int& length) {
    // Summed in 64 bits so that start + extent cannot overflow.
    const std::int64_t low = std::min(start, start + extent), high = std::max(start, start + extent);
    const std::int64_t first = std::clamp<std::int64_t>(low, 0, size), last = std::clamp<std::int64_t>(high, 0, size);
    at = static_cast<int>(first);
    length = static_cast<int>(std::max<std::int64_t>(last - first, 0));
    const double span = static_cast<double>(high - low);
    // With start -2, extent 8 and size 10, low is -2 and first is 0, so from is 0.25 and to is 1.
    from = static_cast<double>(first - low) / span;
    to = static_cast<double>(last - low) / span;
    // Start 6 with extent -8 covers the same pixels from the other end, so 0.25 to 1 becomes 0 to
    // 0.75.
    if (extent < 0) std::tie(from, to) = std::pair(1 - to, 1 - from);
    return first == low && last == high && low == 0 && high == size;
  };
  // Both calls stand apart from the && below, which could otherwise skip the second and leave y
  // and height unset.
  const bool wholeWidth = axis(source.x, source.width, pictureWidth, place.left, place.right, place.x, place.width);
  const bool wholeHeight = axis(source.y, source.height, pictureHeight, place.top, place.bottom, place.y, place.height);
  place.whole = wholeWidth && wholeHeight;
  return place;
}

platform::TPixelSurface CopiedPart(platform::TPixelSurface picture, const TBlitPlace& place) {
  if (place.whole) return picture;
  platform::TPixelSurface part;
  if (place.Empty()) return part;
  part.Reset(place.width, place.height, picture.BitCount());
  // Pixels are copied as raw values, so they need the same palette or bit fields to keep their
  // colours.
  if (picture.Indexed()) part.SetPalette(picture.Palette());
  if (picture.BitCount() == 16) part.SetBitFields(picture.BitFields());
  if (picture.BitCount() >= 8) {
    const std::size_t bytesPerPixel = static_cast<std::size_t>(picture.BitCount() / 8);
    for (int y = 0; y < place.height; ++y)
      std::memcpy(part.ScanLine(y), picture.ScanLine(place.y + y) + static_cast<std::size_t>(place.x) * bytesPerPixel,
                  static_cast<std::size_t>(place.width) * bytesPerPixel);
    return part;
  }
  // Below 8 bits several pixels share a byte and place.x may fall inside one, so whole bytes
  // cannot be copied.
  for (int y = 0; y < place.height; ++y)
    for (int x = 0; x < place.width; ++x) part.SetPixelValue(x, y, picture.GetPixelValue(place.x + x, place.y + y));
  return part;
}

}  // namespace ox
