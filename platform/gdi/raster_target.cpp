/*
 * Reads and writes 24- and 32-bit pixel rows as 0x00RRGGBB values, and implements the bitmap
 * objects that own such rows or 1-bit ones. A target is a plain view: pixel and span access turn
 * coordinates into an address through topRow and rowStep without checking them, so callers must
 * stay inside width and height. The bitmap classes do check, and give 0 for a pixel outside. The
 * creation functions return handle 0 for a refused size, before any object is built and
 * registered.
 */
#include "platform/gdi/raster_target.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {
namespace {

// Larger surfaces are refused (a bitmap of 0 x 0 pixels is made instead).
constexpr std::size_t kMaxSurfaceBytes = std::size_t{1} << 30;

// Both sides are bounded before they are multiplied, so the product fits even a 32-bit size_t.
// Four bytes per pixel are counted whatever the depth: 32767 x 8192 needs 1,073,709,056 bytes and
// passes, 32767 x 8193 does not.
bool SurfaceSizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= kMaxSurfaceBytes;
}

}  // namespace

std::uint32_t TRasterTarget::Load(int x, int y) const {
  const std::uint8_t* row = Row(y);
  if (bitsPerPixel == 32) {
    std::uint32_t v;
    std::memcpy(&v, row + static_cast<std::size_t>(x) * 4, 4);
    // The X byte is undefined to callers, so it is masked off and both depths give equal values
    // for equal colours.
    return v & 0xFFFFFF;
  }
  const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
  return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

void TRasterTarget::Store(int x, int y, std::uint32_t value) const {
  std::uint8_t* row = Row(y);
  if (bitsPerPixel == 32) {
    value &= 0xFFFFFF;
    std::memcpy(row + static_cast<std::size_t>(x) * 4, &value, 4);
    return;
  }
  std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
  p[2] = static_cast<std::uint8_t>(value >> 16);
}

// 24-bit rows are copied four pixels (three 32-bit words) at a time, the byte order being
// that of little-endian words; the last pixels go one at a time.
void TRasterTarget::LoadSpan(int x0, int x1, int y, std::uint32_t* values) const {
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x0) * (bitsPerPixel / 8);
  const int count = x1 - x0;
  if (bitsPerPixel == 32) {
    for (int i = 0; i < count; ++i, p += 4) {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      values[i] = v & 0xFFFFFF;
    }
    return;
  }
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= count; i += 4, p += 12) {
      std::uint32_t w0, w1, w2;
      std::memcpy(&w0, p, 4);
      std::memcpy(&w1, p + 4, 4);
      std::memcpy(&w2, p + 8, 4);
      // From low byte to high, w0 holds B0 G0 R0 B1, w1 holds G1 R1 B2 G2 and w2 holds R2 B3 G3
      // R3. Pixel 1 thus takes its blue from the top of w0 and its green and red from the low half
      // of w1.
      values[i] = w0 & 0xFFFFFF;
      values[i + 1] = (w0 >> 24) | ((w1 & 0xFFFF) << 8);
      values[i + 2] = (w1 >> 16) | ((w2 & 0xFF) << 16);
      values[i + 3] = w2 >> 8;
    }
  }
  // Handles the 0 to 3 pixels left over, or the whole span on a big-endian machine.
  for (; i < count; ++i, p += 3) values[i] = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

void TRasterTarget::StoreSpan(int x0, int x1, int y, const std::uint32_t* values) const {
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x0) * (bitsPerPixel / 8);
  const int count = x1 - x0;
  if (bitsPerPixel == 32) {
    for (int i = 0; i < count; ++i, p += 4) {
      const std::uint32_t value = values[i] & 0xFFFFFF;
      std::memcpy(p, &value, 4);
    }
    return;
  }
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= count; i += 4, p += 12) {
      // The masks matter here: a stray top byte in a or c would be ORed into the blue of the next
      // pixel.
      const std::uint32_t a = values[i] & 0xFFFFFF, b = values[i + 1] & 0xFFFFFF;
      const std::uint32_t c = values[i + 2] & 0xFFFFFF, d = values[i + 3] & 0xFFFFFF;
      // Three word stores: a 12-byte copy of a local array goes through the stack.
      const std::uint32_t w0 = a | (b << 24), w1 = (b >> 8) | (c << 16), w2 = (c >> 16) | (d << 8);
      std::memcpy(p, &w0, 4);
      std::memcpy(p + 4, &w1, 4);
      std::memcpy(p + 8, &w2, 4);
    }
  }
  for (; i < count; ++i, p += 3) {
    const std::uint32_t value = values[i];
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
  }
}

std::uint32_t TBitmapObject::PixelValue(int x, int y) const {
  TRasterTarget* t = const_cast<TBitmapObject*>(this)->Target();
  // A format without a target gives 0 everywhere unless its class overrides this method.
  if (!t || x < 0 || y < 0 || x >= t->width || y >= t->height) return 0;
  return t->Load(x, y);
}

TSurfaceBitmap::TSurfaceBitmap(int width, int height, int bitsPerPixel, bool bottomUp) {
  width = std::clamp(width, 0, 32767);
  height = std::clamp(height, 0, 32767);
  bitsPerPixel = bitsPerPixel == 24 ? 24 : 32;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, so the stride
  // is 16.
  std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) / 8 + 3) & ~std::size_t{3};
  if (stride * static_cast<std::size_t>(height) > kMaxSurfaceBytes) width = height = 0, stride = 0;
  // topRow will point into this vector, so it must not be resized afterwards.
  bits_.assign(stride * static_cast<std::size_t>(height), 0);
  target_.width = width;
  target_.height = height;
  target_.bitsPerPixel = bitsPerPixel;
  // An empty surface keeps a null topRow, which makes Drawable() false.
  if (height == 0 || width == 0) {
    target_.topRow = nullptr;
    target_.rowStep = static_cast<std::ptrdiff_t>(stride);
  } else if (bottomUp) {
    // The top row is the last one in memory. With 3 rows of 16 bytes, topRow is at offset 32 and
    // rowStep is -16, so row 2 lands at offset 0.
    target_.topRow = bits_.data() + stride * static_cast<std::size_t>(height - 1);
    target_.rowStep = -static_cast<std::ptrdiff_t>(stride);
  } else {
    target_.topRow = bits_.data();
    target_.rowStep = static_cast<std::ptrdiff_t>(stride);
  }
}

std::uint32_t TSurfaceBitmap::PixelValue(int x, int y) const {
  if (x < 0 || y < 0 || x >= target_.width || y >= target_.height) return 0;
  return target_.Load(x, y);
}

// rowBytes_ is computed from the clamped width_, which works because width_ is declared before it.
// A width of 10 gives 2 bytes per row.
TMonoBitmap::TMonoBitmap(int width, int height, const std::uint8_t* bits, int rowBytes)
    : width_(std::clamp(width, 0, 32767)), height_(std::clamp(height, 0, 32767)), rowBytes_((width_ + 7) / 8) {
  bits_.assign(static_cast<std::size_t>(rowBytes_) * static_cast<std::size_t>(height_), 0);
  // Source rows too short for the width are ignored as a whole, leaving the bitmap zero. Longer
  // ones lose their padding, since only rowBytes_ bytes of each are copied.
  if (bits && rowBytes >= rowBytes_) {
    for (int y = 0; y < height_; ++y) {
      std::memcpy(bits_.data() + static_cast<std::size_t>(y) * rowBytes_,
                  bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes), rowBytes_);
    }
  }
}

bool TMonoBitmap::Bit(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  // Pixel 10 is in byte 1, shifted right by 5; SetBit reaches the same bit with the mask 0x20.
  return (bits_[static_cast<std::size_t>(y) * rowBytes_ + x / 8] >> (7 - x % 8)) & 1;
}

void TMonoBitmap::SetBit(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t& b = bits_[static_cast<std::size_t>(y) * rowBytes_ + x / 8];
  std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  b = on ? (b | mask) : (b & ~mask);
}

std::uint32_t TMonoBitmap::PixelValue(int x, int y) const { return Bit(x, y) ? 0xFFFFFF : 0; }

std::shared_ptr<TBitmapObject> FindBitmap(HBITMAP handle) {
  return FindGdiObjectAs<TBitmapObject>(handle, TGdiObjectKind::Bitmap);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (!SurfaceSizeOk(width, height)) return 0;
  return RegisterGdiObject(std::make_shared<TSurfaceBitmap>(width, height, 32));
}

HBITMAP CreateSurfaceBitmap(int width, int height, int bitsPerPixel, bool bottomUp, TRasterTarget* target) {
  if (!SurfaceSizeOk(width, height)) return 0;
  auto bitmap = std::make_shared<TSurfaceBitmap>(width, height, bitsPerPixel, bottomUp);
  // The caller gets a copy of the view, not of the pixels: its topRow is valid only while the
  // bitmap object lives.
  if (target) *target = *bitmap->Target();
  return RegisterGdiObject(bitmap);
}

HBITMAP CreateMonoBitmap(int width, int height, const std::uint8_t* bits, int rowBytes) {
  // No byte limit is needed here: the largest 1-bit bitmap takes 4096 x 32767 bytes, about 128 MB.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return 0;
  return RegisterGdiObject(std::make_shared<TMonoBitmap>(width, height, bits, rowBytes));
}

}  // namespace platform
