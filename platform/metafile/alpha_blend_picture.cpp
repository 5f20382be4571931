/*
 * Decodes the record's DIB, cuts the source rectangle to the decoded surface and rewrites that
 * part row by row into a new 32-bit surface, scaling alpha and dividing premultiplied colours back
 * out on the way.
 */
#include "platform/metafile/alpha_blend_picture.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/graphics/dib_codec.h"

namespace platform {

std::optional<TPixelSurface> AlphaBlendPicture(const EMRALPHABLEND& record, const TEmfDib& source) {
  // The four blend bytes, from the lowest: operation, flags, constant alpha, format. 0x01800000 is
  // AC_SRC_OVER at constant alpha 128 with source alpha.
  const std::uint32_t blend = record.dwRop;
  if ((blend & 0xFF) != AC_SRC_OVER || !source.Present()) return std::nullopt;
  const std::uint32_t constant = (blend >> 16) & 0xFF;
  const bool ownAlpha = (blend >> 24 & 0xFF) == AC_SRC_ALPHA && source.InfoHeader().biBitCount == 32;
  TPixelSurface decoded;
  try {
    decoded = DecodeDib(source.bmi.data(), source.bmi.size(), source.bits.data(), source.bits.size()).surface;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const std::int64_t left = std::max<std::int64_t>(record.xSrc, 0), top = std::max<std::int64_t>(record.ySrc, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{record.xSrc} + record.cxSrc, decoded.Width());
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{record.ySrc} + record.cySrc, decoded.Height());
  if (record.cxSrc <= 0 || record.cySrc <= 0 || right <= left || bottom <= top) return std::nullopt;
  const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
  TPixelSurface picture(width, height, 32);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(decoded.Width()));
  for (int y = 0; y < height; ++y) {
    decoded.ReadRow(static_cast<int>(top) + y, row.data());
    std::uint32_t* out = row.data() + left;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = out[x];
      if (!ownAlpha) {
        out[x] = constant << 24 | (argb & 0xFFFFFF);
        continue;
      }
      const std::uint32_t alpha = argb >> 24;
      std::uint32_t straight = (alpha * constant + 127) / 255 << 24;
      // Divides the premultiplication out, rounded: colour 64 under alpha 128 gives (16320 + 64) /
      // 128 = 128. Alpha 0 skips the loop, which avoids a division by zero, and the minimum holds
      // colours greater than their alpha at 255.
      for (int shift = 0; shift < 24 && alpha > 0; shift += 8) {
        const std::uint32_t c = (argb >> shift) & 0xFF;
        straight |= std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha) << shift;
      }
      out[x] = straight;
    }
    picture.WriteRow(y, out);
  }
  return picture;
}

}  // namespace platform
