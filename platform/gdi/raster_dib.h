// A checked view of a device-independent bitmap from outside (metafile records, callers'
// buffers): BI_RGB 1/4/8/16/24/32 bits per pixel and BI_BITFIELDS 16/32, header sizes 12
// (core) and 40 or more. Every length is checked before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

class TPaletteObject;

class TDibView {
 public:
  int Width() const { return width_; }
  // Rows present in the bits (the header's height, or fewer when the bits end early).
  int Rows() const { return rows_; }
  int HeaderHeight() const { return height_; }
  bool BottomUp() const { return bottomUp_; }
  int BitCount() const { return bitCount_; }
  // Row `row` counted in storage order from the start of the bits (for bottom-up DIBs that is
  // the bottom row first). Pixels x0 .. x0+count-1 as 0x00RRGGBB; x outside the row gives 0.
  void ReadStoredRow(int row, int x0, int count, std::uint32_t* out) const;
  // The same with `row` counted from the top of the picture.
  void ReadRow(int row, int x0, int count, std::uint32_t* out) const {
    ReadStoredRow(bottomUp_ ? rows_ - 1 - row : row, x0, count, out);
  }

 private:
  friend std::optional<TDibView> ParseDib(const void*, std::size_t, const void*, std::size_t, std::uint32_t,
                                          const TPaletteObject*, int);
  std::uint32_t Decode(const std::uint8_t* rowBytes, int x) const;

  int width_ = 0, height_ = 0, rows_ = 0, bitCount_ = 0;
  bool bottomUp_ = true;
  bool bitFields_ = false;
  std::uint32_t masks_[3] = {0, 0, 0};
  int shifts_[3] = {0, 0, 0};
  int widths_[3] = {0, 0, 0};
  std::vector<std::uint32_t> palette_;
  const std::uint8_t* bits_ = nullptr;
  std::size_t stride_ = 0;
};

// Parses BITMAPINFO bytes (`info`, `infoSize`) and the pixel bytes. DIB_PAL_COLORS tables index
// `palette`. `maxRows` (when >= 0) limits the rows expected in the bits. Nothing for malformed or
// unsupported data (compressed rows, sizes past the buffers, widths over 65535).
std::optional<TDibView> ParseDib(const void* info, std::size_t infoSize, const void* bits, std::size_t bitsSize,
                                 std::uint32_t usage, const TPaletteObject* palette = nullptr, int maxRows = -1);

// For in-process callers that pass a BITMAPINFO without sizes: the bytes of the header plus its
// colour table, and of the pixel rows, as the header describes them (0 when it is malformed).
std::size_t DibInfoBytes(const void* info);
std::size_t DibBitsBytes(const void* info);

}  // namespace platform
