// Pixel targets of the raster back end, and the bitmap objects behind HBITMAP.
//
// A target describes pixels the raster device context draws into without owning them: 32-bit
// BGRX rows (24-bit BGR rows are read and written too). Rows may lie top-down or bottom-up:
// rowStep is the byte distance from one row to the next one down, negative for bottom-up DIB
// storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

struct TRasterTarget {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;     // 32 (B, G, R, X bytes) or 24 (B, G, R)
  std::uint8_t* topRow = nullptr;
  std::ptrdiff_t rowStep = 0;  // bytes from row y to row y + 1; negative for bottom-up rows

  std::size_t Stride() const { return static_cast<std::size_t>(rowStep < 0 ? -rowStep : rowStep); }
  std::uint8_t* Row(int y) const { return topRow + static_cast<std::ptrdiff_t>(y) * rowStep; }
  bool Drawable() const {
    return topRow != nullptr && width > 0 && height > 0 && (bitsPerPixel == 32 || bitsPerPixel == 24);
  }
  // Pixel values are 0x00RRGGBB (the byte order of the rows read as little-endian words).
  std::uint32_t Load(int x, int y) const;
  void Store(int x, int y, std::uint32_t value) const;
  // Load and Store over the pixels x0 .. x1 - 1 of row y, for whole-row copies.
  void LoadSpan(int x0, int x1, int y, std::uint32_t* values) const;
  void StoreSpan(int x0, int x1, int y, const std::uint32_t* values) const;
};

// 0x00BBGGRR <-> 0x00RRGGBB.
constexpr std::uint32_t ColorRefToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF PixelToColorRef(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// A bitmap object (HBITMAP). The image module's bitmaps derive from it, so that they can be
// selected into memory device contexts and used as blit sources and brush patterns.
class TBitmapObject : public TGdiObject {
 public:
  TGdiObjectKind Kind() const override { return TGdiObjectKind::Bitmap; }
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int BitsPerPixel() const = 0;
  // The pixels as a drawing target; null when the format cannot be drawn into directly.
  virtual TRasterTarget* Target() = 0;
  // One pixel as 0x00RRGGBB; 1-bit bitmaps give 0 for bit 0 and 0xFFFFFF for bit 1.
  virtual std::uint32_t PixelValue(int x, int y) const;
  bool Monochrome() const { return BitsPerPixel() == 1; }
};

// A 32- or 24-bit bitmap owning its pixels (zero-filled, i.e. black).
class TSurfaceBitmap : public TBitmapObject {
 public:
  // Sizes outside 0..32767 are clamped; bitsPerPixel other than 24 gives 32.
  TSurfaceBitmap(int width, int height, int bitsPerPixel = 32, bool bottomUp = false);
  int Width() const override { return target_.width; }
  int Height() const override { return target_.height; }
  int BitsPerPixel() const override { return target_.bitsPerPixel; }
  TRasterTarget* Target() override { return &target_; }
  std::uint32_t PixelValue(int x, int y) const override;

 private:
  std::vector<std::uint8_t> bits_;
  TRasterTarget target_;
};

// A 1-bit bitmap (bit 1 = white), rows of whole bytes, most significant bit left.
class TMonoBitmap : public TBitmapObject {
 public:
  // `bits`, when given, holds `height` rows of `rowBytes` bytes.
  TMonoBitmap(int width, int height, const std::uint8_t* bits = nullptr, int rowBytes = 0);
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  int BitsPerPixel() const override { return 1; }
  TRasterTarget* Target() override { return nullptr; }
  std::uint32_t PixelValue(int x, int y) const override;
  bool Bit(int x, int y) const;
  void SetBit(int x, int y, bool on);

 private:
  int width_, height_, rowBytes_;
  std::vector<std::uint8_t> bits_;
};

std::shared_ptr<TBitmapObject> FindBitmap(HBITMAP handle);

// The stock index of the 1x1 monochrome bitmap a new memory context holds.
constexpr int kStockDefaultBitmap = 21;
constexpr HBITMAP DefaultBitmapHandle() { return kStockHandleBase | kStockDefaultBitmap; }

// A 32-bit bitmap (black). The context is only looked at for compatibility; 0 for a size
// outside 1..32767.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A 32- or 24-bit bitmap with top-down or bottom-up rows, black; `bits` receives its target.
HBITMAP CreateSurfaceBitmap(int width, int height, int bitsPerPixel = 32, bool bottomUp = false,
                            TRasterTarget* target = nullptr);
// A 1-bit bitmap from rows of `rowBytes` bytes (most significant bit left); bits may be null.
HBITMAP CreateMonoBitmap(int width, int height, const std::uint8_t* bits, int rowBytes);

}  // namespace platform
