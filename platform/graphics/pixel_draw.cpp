/*
 * Paints a rectangle of one surface onto a rectangle of another, scaling, mirroring and blending
 * on the way. StretchSurface first has MakeAxis build, for each axis, tables that map the target
 * pixels left after clipping to source indices, so the pixel loop does no scaling arithmetic. It
 * then walks the target rows from the top, takes decoded source rows from RowCache, picks or mixes
 * a colour and hands it with its coverage to Blend. Colours travel between these steps as
 * 0xAARRGGBB.
 */
#include "platform/graphics/pixel_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// One axis of the mapping from target pixels to source pixels.
struct Axis {
  int targetStart = 0;  // first target pixel drawn
  int targetEnd = 0;    // one past the last
  std::vector<int> first;     // source index per target pixel (nearest, or left of the pair)
  std::vector<int> second;    // bilinear: right/lower neighbour
  std::vector<int> weight;    // bilinear: weight of `second`, 0..256
};

// Maps target range [clipStart, clipEnd) of a destination [destStart, destStart + destLength)
// (destLength may be negative: mirrored) to source [srcStart, srcStart + srcLength).
bool MakeAxis(Int64 destStart, Int64 destLength, Int64 srcStart, Int64 srcLength, int sourceSize, int clipStart, int clipEnd,
              bool bilinear, Axis& axis) {
  bool mirror = false;
  Int64 lo = destStart, length = destLength;
  // A negative length runs leftwards from its start: start 20 and length -10 become lo 10 and
  // length 10, mirrored. A negative source length toggles the flag again, so two mirrored
  // rectangles cancel out.
  if (length < 0) {
    lo += length;
    length = -length;
    mirror = true;
  }
  Int64 sLo = srcStart, sLength = srcLength;
  if (sLength < 0) {
    sLo += sLength;
    sLength = -sLength;
    mirror = !mirror;
  }
  if (length == 0 || sLength == 0 || sourceSize <= 0) return false;
  const Int64 start = std::max<Int64>(lo, clipStart);
  const Int64 end = std::min<Int64>(lo + length, clipEnd);
  if (start >= end) return false;
  axis.targetStart = static_cast<int>(start);
  axis.targetEnd = static_cast<int>(end);
  // The tables cover only the clipped range, so entry 0 belongs to targetStart and not to the
  // destination's edge.
  const std::size_t count = static_cast<std::size_t>(end - start);
  axis.first.resize(count);
  if (bilinear) {
    axis.second.resize(count);
    axis.weight.resize(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    // The offset is measured from the unclipped edge, so a clip hides pixels without shifting
    // which source pixel the others sample.
    Int64 u = start + static_cast<Int64>(i) - lo;
    if (mirror) u = length - 1 - u;
    if (!bilinear) {
      // Samples at the target pixel's centre, (2u + 1) / (2 * length). Stretching 2 source pixels
      // to 4 gives 2/8, 6/8, 10/8 and 14/8, so indices 0, 0, 1, 1. The 128-bit product keeps large
      // rectangles from overflowing.
      const Int64 s = sLo + static_cast<Int64>(static_cast<__int128>(2 * u + 1) * sLength / (2 * length));
      axis.first[i] = static_cast<int>(std::clamp<Int64>(s, 0, sourceSize - 1));
    } else {
      // Centre of the target pixel in source coordinates, in 1/256 steps; neighbours stay
      // inside the source rectangle (and the source).
      const Int64 pos = static_cast<Int64>(static_cast<__int128>(2 * u + 1) * sLength * 256 / (2 * length)) - 128;
      // Division truncates towards zero, so negative positions need their own floor to keep the
      // weight in 0..255. In the 2 to 4 stretch, u = 0 gives pos -64, floor -1 and weight 192;
      // both neighbours then clamp to pixel 0.
      const Int64 floorPos = pos >= 0 ? pos / 256 : -((-pos + 255) / 256);
      const Int64 w = pos - floorPos * 256;
      Int64 minS = std::max<Int64>(sLo, 0), maxS = std::min<Int64>(sLo + sLength, sourceSize) - 1;
      // The source rectangle lies wholly outside the source. Falling back to the full range keeps
      // the bounds in order, as std::clamp requires, and yields the nearest edge pixel.
      if (maxS < minS) {
        minS = 0;
        maxS = sourceSize - 1;
      }
      const Int64 s0 = std::clamp<Int64>(sLo + floorPos, minS, maxS);
      const Int64 s1 = std::clamp<Int64>(sLo + floorPos + 1, minS, maxS);
      axis.first[i] = static_cast<int>(s0);
      axis.second[i] = static_cast<int>(s1);
      axis.weight[i] = static_cast<int>(w);
    }
  }
  return true;
}

// Decoded source rows (0xAARRGGBB), kept for reuse by the next target row.
class RowCache {
 public:
  explicit RowCache(const TPixelSurface& source) : source_(source) {
    for (auto& slot : slots_) slot.data.resize(static_cast<std::size_t>(source.Width()));
  }
  const std::uint32_t* Row(int y) {
    for (auto& slot : slots_) {
      if (slot.row == y) return slot.data.data();
    }
    // A hit leaves next_ alone, so a miss refills the slot that was loaded longest ago. With rows
    // 0 and 1 held, asking for 1 and then 2 decodes only row 2, over row 0, and the pointer to row
    // 1 stays usable.
    Slot& slot = slots_[next_];
    next_ ^= 1;
    slot.row = y;
    source_.ReadRow(y, slot.data.data());
    return slot.data.data();
  }

 private:
  struct Slot {
    // Source indices are clamped to 0 or more, so -1 marks a slot that matches no request.
    int row = -1;
    std::vector<std::uint32_t> data;
  };
  const TPixelSurface& source_;
  Slot slots_[2];
  int next_ = 0;
};

inline std::uint32_t Coverage(std::uint32_t argb, const TSurfaceDrawOptions& options, std::uint32_t keyArgb) {
  switch (options.transparency) {
    case TTransparency::Opaque: return 255;
    case TTransparency::Alpha: return argb >> 24;
    case TTransparency::KeyColour: return (argb & 0xFFFFFF) == keyArgb ? 0 : 255;
  }
  return 255;
}

// The weights a and 255 - a add up to 255, and 127 rounds the quotient: s 200, d 100, a 128 gives
// 38427 / 255 = 150.
inline Byte Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  return static_cast<Byte>((s * a + d * (255 - a) + 127) / 255);
}

// Blends colour `argb` with coverage `a` into the B, G, R(, A) bytes at `p`.
template <int Bytes>
inline void Blend(Byte* p, std::uint32_t argb, std::uint32_t a) {
  if (a == 0) return;
  const std::uint32_t b = argb & 0xFF, g = (argb >> 8) & 0xFF, r = (argb >> 16) & 0xFF;
  if (a == 255) {
    p[0] = static_cast<Byte>(b);
    p[1] = static_cast<Byte>(g);
    p[2] = static_cast<Byte>(r);
    if constexpr (Bytes == 4) p[3] = 255;
    return;
  }
  p[0] = Mix(b, p[0], a);
  p[1] = Mix(g, p[1], a);
  p[2] = Mix(r, p[2], a);
  // The old coverage shows through what the new one leaves: a 128 over 255 gives 128 + 127 = 255,
  // so the sum stays within a byte.
  if constexpr (Bytes == 4) p[3] = static_cast<Byte>(a + (p[3] * (255 - a) + 127) / 255);
}

// Bilinear mix of four pixels; returns 0xAARRGGBB with straight (not premultiplied) colour.
std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10, std::uint32_t p11, int wx, int wy,
                       bool useAlpha) {
  // The four weights add up to 65536, which is why the alpha sum is later shifted down by 16.
  const int w00 = (256 - wx) * (256 - wy), w01 = wx * (256 - wy), w10 = (256 - wx) * wy, w11 = wx * wy;
  const std::uint32_t px[4] = {p00, p01, p10, p11};
  const int w[4] = {w00, w01, w10, w11};
  Int64 alpha = 0, sum[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    // Colours are weighted by their alpha so that transparent neighbours don't tint the result.
    // Opaque red mixed half and half with transparent black stays red 255 at alpha 128.
    const Int64 a = useAlpha ? (px[i] >> 24) : 255;
    alpha += a * w[i];
    for (int c = 0; c < 3; ++c) sum[c] += static_cast<Int64>((px[i] >> (8 * c)) & 0xFF) * a * w[i];
  }
  // Without any alpha there is no colour to recover, and the divisions below would be by zero.
  if (alpha == 0) return 0;
  std::uint32_t out = static_cast<std::uint32_t>((alpha + 32768) >> 16) << 24;
  for (int c = 0; c < 3; ++c) {
    const Int64 v = std::min<Int64>(255, (sum[c] + alpha / 2) / alpha);
    out |= static_cast<std::uint32_t>(v) << (8 * c);
  }
  return out;
}

}  // namespace

void StretchSurface(const TPixelSurface& source, const TRect& srcRect, TPixelSurface& target, const TRect& dest,
                    const TSurfaceDrawOptions& options, const TRect* clip) {
  if (source.Empty() || target.Empty()) return;
  TRect box{0, 0, target.Width(), target.Height()};
  if (clip) {
    box.left = std::max(box.left, clip->left);
    box.top = std::max(box.top, clip->top);
    box.right = std::min(box.right, clip->right);
    box.bottom = std::min(box.bottom, clip->bottom);
  }
  // A key colour forces nearest sampling: mixed pixels would no longer equal the key and would
  // leave a fringe of it.
  const bool bilinear = options.filter == TStretchFilter::Bilinear && options.transparency != TTransparency::KeyColour;
  Axis ax, ay;
  if (!MakeAxis(dest.left, Int64{dest.right} - dest.left, srcRect.left, Int64{srcRect.right} - srcRect.left,
                source.Width(), box.left, box.right, bilinear, ax) ||
      !MakeAxis(dest.top, Int64{dest.bottom} - dest.top, srcRect.top, Int64{srcRect.bottom} - srcRect.top,
                source.Height(), box.top, box.bottom, bilinear, ay)) {
    return;
  }
  const std::uint32_t key = options.keyColour;
  // Swaps red and blue to match decoded rows: key 0x000000FF becomes 0x00FF0000.
  const std::uint32_t keyArgb = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
  const bool useAlpha = options.transparency == TTransparency::Alpha && source.BitCount() == 32;
  TSurfaceDrawOptions effective = options;
  // Without a fourth byte there is no alpha to apply, so such sources are drawn as opaque.
  if (options.transparency == TTransparency::Alpha && !useAlpha) effective.transparency = TTransparency::Opaque;

  RowCache rows(source);
  const int targetBits = target.BitCount();
  const std::size_t columns = ax.first.size();
  for (std::size_t j = 0; j < ay.first.size(); ++j) {
    const int ty = ay.targetStart + static_cast<int>(j);
    Byte* line = target.ScanLine(ty);
    const std::uint32_t* row0 = rows.Row(ay.first[j]);
    const std::uint32_t* row1 = bilinear ? rows.Row(ay.second[j]) : nullptr;
    for (std::size_t i = 0; i < columns; ++i) {
      const int tx = ax.targetStart + static_cast<int>(i);
      std::uint32_t argb, a;
      if (bilinear) {
        argb = Bilinear(row0[ax.first[i]], row0[ax.second[i]], row1[ax.first[i]], row1[ax.second[i]], ax.weight[i],
                        ay.weight[j], useAlpha);
        a = useAlpha ? argb >> 24 : 255;
      } else {
        argb = row0[ax.first[i]];
        a = Coverage(argb, effective, keyArgb);
      }
      if (targetBits == 32) {
        Blend<4>(line + 4 * static_cast<std::size_t>(tx), argb, a);
      } else if (targetBits == 24) {
        Blend<3>(line + 3 * static_cast<std::size_t>(tx), argb, a);
      } else if (a != 0) {
        // Packed and indexed targets are blended in a temporary B, G, R triple; SetPixel then
        // rounds the result to the channel masks or the nearest table entry.
        const std::uint32_t d = target.GetPixel(tx, ty);
        const std::uint32_t dArgb = 0xFF000000u | ((d & 0xFF) << 16) | (d & 0xFF00) | ((d >> 16) & 0xFF);
        Byte mixed[3] = {static_cast<Byte>(dArgb), static_cast<Byte>(dArgb >> 8), static_cast<Byte>(dArgb >> 16)};
        Blend<3>(mixed, argb, a);
        target.SetPixel(tx, ty, RGB(mixed[2], mixed[1], mixed[0]));
      }
    }
  }
}

}  // namespace platform
