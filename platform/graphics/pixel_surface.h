// A block of pixels laid out like a device-independent bitmap: 1, 4, 8, 16, 24 or 32 bits per
// pixel, rows padded to 4 bytes and stored bottom-up (the top row is at the end of the
// buffer), a colour table for 1-8 bits and bit fields for 16 bits.
//
// Colours at the API are 0x00BBGGRR. Decoded rows (ReadRow/WriteRow) are 32-bit values
// 0xAARRGGBB, i.e. the bytes B, G, R, A in memory like a 32-bit surface row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/rtl/types.h"

namespace platform {

// The largest pixel buffer a surface may hold (bytes); larger requests raise EOutOfResources.
Int64 MaxImageBytes();
// Changes the limit (tests and fuzz targets lower it). Values below 1 MiB are raised to it.
void SetMaxImageBytes(Int64 bytes);

// Channel masks of a 16- or 32-bit pixel.
struct TBitFields {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t alpha = 0;
  friend bool operator==(const TBitFields&, const TBitFields&) = default;
};
constexpr TBitFields kBitFields555{0x7C00, 0x03E0, 0x001F, 0};
constexpr TBitFields kBitFields565{0xF800, 0x07E0, 0x001F, 0};
constexpr TBitFields kBitFields888{0xFF0000, 0x00FF00, 0x0000FF, 0};

// True when every mask is one run of set bits (or zero) fitting `bitCount` bits and the
// colour masks do not overlap.
bool ValidBitFields(const TBitFields& masks, int bitCount);

// Bytes per row of a DIB, 4-byte aligned; -1 when the width is negative or too large.
Int64 DibStride(Int64 width, int bitCount);

// The default colour table of an indexed format: black/white for 1 bit, the 16 standard colours
// for 4 bits, and for 8 bits those 16 followed by a 6x6x6 colour cube and 24 greys.
std::vector<RGBQUAD> DefaultPalette(int bitCount);
// The index of the table entry nearest to `rgb` (squared RGB distance; first of equals).
int NearestPaletteIndex(const std::vector<RGBQUAD>& palette, std::uint32_t rgb);

// Allocates like std::allocator but leaves bytes made by resize uninitialised: pixel buffers
// that a decoder fills completely are not cleared first.
template <class T>
struct TNoInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TNoInitAllocator<U>;
  };
  TNoInitAllocator() = default;
  template <class U>
  TNoInitAllocator(const TNoInitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class TPixelSurface {
 public:
  TPixelSurface() = default;
  // Zero-filled pixels; see Reset.
  TPixelSurface(int width, int height, int bitCount);

  // New size and format, zero-filled; indexed formats get DefaultPalette, 16 bits 555 fields.
  // EOutOfResources when the buffer would exceed MaxImageBytes; EInvalidGraphicOperation for a
  // negative size or a bit count other than 1, 4, 8, 16, 24, 32.
  void Reset(int width, int height, int bitCount);
  // The same, but only the padding at the end of each row is cleared: for decoders that then
  // write every pixel (a surface that was not completely written must be dropped).
  void ResetForOverwrite(int width, int height, int bitCount);
  void Clear() { Reset(0, 0, bitCount_); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  bool Indexed() const { return bitCount_ <= 8; }
  // Bytes per row (positive; rows are 4-byte aligned).
  std::size_t Stride() const { return stride_; }

  // Row `row` counted from the top; the rows lie bottom-up, so ScanLine(0) is the last row of
  // the buffer and ScanLine(1) = ScanLine(0) - Stride(). No range check (see TBitmap::ScanLine).
  Byte* ScanLine(int row) { return bits_.data() + static_cast<std::size_t>(height_ - 1 - row) * stride_; }
  const Byte* ScanLine(int row) const { return bits_.data() + static_cast<std::size_t>(height_ - 1 - row) * stride_; }
  // The whole buffer in DIB order (bottom row first).
  Byte* Bits() { return bits_.data(); }
  const Byte* Bits() const { return bits_.data(); }
  std::size_t BitsSize() const { return bits_.size(); }

  // Colour table of indexed formats (at most 2^bitCount entries; pixel values past its end
  // read as black).
  const std::vector<RGBQUAD>& Palette() const { return palette_; }
  void SetPalette(std::vector<RGBQUAD> palette);
  // Channel masks of 16-bit pixels (default 555). 32-bit pixels are always B, G, R, A bytes.
  const TBitFields& BitFields() const { return bitFields_; }
  // EInvalidGraphicOperation unless 16 bits per pixel and ValidBitFields.
  void SetBitFields(const TBitFields& masks);

  // The colour of a pixel (0x00BBGGRR); 0xFFFFFFFF (CLR_INVALID) outside the surface.
  std::uint32_t GetPixel(int x, int y) const;
  // Sets a pixel to `rgb` (0x00BBGGRR), the nearest table entry for indexed formats; the
  // fourth byte of a 32-bit pixel is set to 0. Outside the surface nothing happens.
  void SetPixel(int x, int y, std::uint32_t rgb);
  // The raw pixel value (palette index, packed 16-bit value, 0xAARRGGBB for 24/32 bits).
  std::uint32_t GetPixelValue(int x, int y) const;
  void SetPixelValue(int x, int y, std::uint32_t value);

  // Decodes row `row` into `width` values 0xAARRGGBB (alpha 255 except for 32-bit pixels,
  // whose fourth byte is passed on).
  void ReadRow(int row, std::uint32_t* out) const;
  // Encodes `width` values 0xAARRGGBB into row `row` (nearest entries for indexed formats;
  // alpha kept for 32 bits only).
  void WriteRow(int row, const std::uint32_t* in);

  // Fills every pixel with `rgb` (0x00BBGGRR; 32 bits: fourth byte `alpha`).
  void Fill(std::uint32_t rgb, Byte alpha = 0);

  // The same picture at another bit count. Indexed to indexed keeps the indices while the
  // table fits; other conversions to indexed formats use the picture's own colours when they
  // fit the table (4 and 8 bits), else DefaultPalette with the nearest entry. `masks` picks the
  // 16-bit layout.
  TPixelSurface ConvertedTo(int bitCount, const TBitFields& masks = kBitFields555) const;
  // The same picture as 8-bit pixels on `palette` (its first 256 entries): each pixel the
  // nearest entry (NearestPaletteIndex).
  TPixelSurface OnPalette(const std::vector<RGBQUAD>& palette) const;
  // Copies the top-left part of `source` (same bit count, table and fields) into this surface.
  void CopyOverlap(const TPixelSurface& source);

 private:
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 32;
  std::size_t stride_ = 0;
  void Allocate(int width, int height, int bitCount, bool clear);

  std::vector<Byte, TNoInitAllocator<Byte>> bits_;
  std::vector<RGBQUAD> palette_;
  TBitFields bitFields_ = kBitFields555;
};

// Expands a channel of `value` selected by `mask` to 0..255 (rounded); 0 for an empty mask.
Byte ExtractChannel(std::uint32_t value, std::uint32_t mask);
// Packs a 0..255 channel into the bits of `mask` (rounded).
std::uint32_t PackChannel(Byte channel, std::uint32_t mask);

}  // namespace platform
