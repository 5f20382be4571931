// Device-independent bitmaps made to order for the bitmap record tests: any header size (40,
// 108 V4, 124 V5), 1 to 32 bits, bit fields, either row order, with pixels of a fixed pattern
// so that two decoders can be compared pixel by pixel.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace ox_test {

struct TDibForm {
  int width = 4;
  int height = 3;  // negative: top-down rows
  int bitCount = 24;
  std::uint32_t compression = 0;  // BI_RGB or BI_BITFIELDS (3)
  std::uint32_t headerSize = 40;
  std::vector<std::uint32_t> masks;  // red, green, blue with BI_BITFIELDS
  int colours = 0;                   // palette entries (0: all 2^bitCount for indexed formats)
  std::string name;
};

class TDib {
 public:
  explicit TDib(const TDibForm& form) : form_(form) {
    const bool indexed = form.bitCount <= 8;
    const int colours = indexed ? (form.colours ? form.colours : 1 << form.bitCount) : 0;
    std::vector<platform::Byte> header(form.headerSize, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(header.data() + at, &v, 4); };
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(header.data() + at, &v, 2); };
    put32(0, form.headerSize);
    put32(4, static_cast<std::uint32_t>(form.width));
    put32(8, static_cast<std::uint32_t>(form.height));
    put16(12, 1);
    put16(14, static_cast<std::uint16_t>(form.bitCount));
    put32(16, form.compression);
    put32(32, form.colours ? static_cast<std::uint32_t>(form.colours) : 0);
    const bool fields = form.compression == 3;
    if (fields && form.headerSize >= 56)
      for (std::size_t i = 0; i < form.masks.size() && i < 3; ++i) put32(40 + 4 * i, form.masks[i]);
    if (form.headerSize >= 108) put32(56, 0x73524742);  // LCS_sRGB
    info = header;
    if (fields && form.headerSize == 40)
      for (std::uint32_t m : form.masks) Append(info, m);
    for (int i = 0; i < colours; ++i) {
      const platform::Byte entry[4] = {static_cast<platform::Byte>(i * 37), static_cast<platform::Byte>(255 - i * 11),
                                       static_cast<platform::Byte>(i * 73 + 5), 0};
      info.insert(info.end(), entry, entry + 4);
    }
    const int rows = form.height < 0 ? -form.height : form.height;
    const std::size_t stride = ((static_cast<std::size_t>(form.width) * form.bitCount + 31) / 32) * 4;
    bits.assign(stride * rows, 0);
    for (int r = 0; r < rows; ++r) {
      platform::Byte* row = bits.data() + stride * r;
      for (int x = 0; x < form.width; ++x) {
        const std::uint32_t v = Value(x, r, colours);
        switch (form.bitCount) {
          case 1: row[x / 8] |= static_cast<platform::Byte>((v & 1) << (7 - x % 8)); break;
          case 4: row[x / 2] |= static_cast<platform::Byte>((v & 15) << (x % 2 ? 0 : 4)); break;
          case 8: row[x] = static_cast<platform::Byte>(v); break;
          case 16: std::memcpy(row + 2 * x, &v, 2); break;
          case 24: std::memcpy(row + 3 * x, &v, 3); break;
          case 32: std::memcpy(row + 4 * x, &v, 4); break;
        }
      }
    }
  }

  // The BITMAPINFO as a BMP file holds it, with the file header in front (for outside decoders).
  std::string BmpFile() const {
    std::string file = "BM";
    const auto put = [&file](std::uint32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
    put(static_cast<std::uint32_t>(14 + info.size() + bits.size()));
    put(0);
    put(static_cast<std::uint32_t>(14 + info.size()));
    file.append(info.begin(), info.end());
    file.append(bits.begin(), bits.end());
    return file;
  }

  // Rows first .. first + rows - 1 of the bits (counted as they are stored) as a picture of its
  // own, as a banding producer sends them.
  TDib Band(int first, int rows) const {
    TDibForm form = form_;
    form.height = form_.height < 0 ? -rows : rows;
    TDib band(form);
    const std::size_t stride = bits.size() / static_cast<std::size_t>(form_.height < 0 ? -form_.height : form_.height);
    band.bits.assign(bits.begin() + static_cast<std::ptrdiff_t>(stride * first),
                     bits.begin() + static_cast<std::ptrdiff_t>(stride * (first + rows)));
    return band;
  }

  std::vector<platform::Byte> info;
  std::vector<platform::Byte> bits;

 private:
  static void Append(std::vector<platform::Byte>& v, std::uint32_t value) {
    const auto* p = reinterpret_cast<const platform::Byte*>(&value);
    v.insert(v.end(), p, p + 4);
  }
  std::uint32_t Value(int x, int r, int colours) const {
    if (colours) return static_cast<std::uint32_t>(x + 2 * r) % static_cast<std::uint32_t>(colours);
    if (form_.bitCount == 16) return static_cast<std::uint32_t>((x * 2731 + r * 9973 + 17) & 0xFFFF);
    return (static_cast<std::uint32_t>(x * 40 + 3) & 0xFF) | (static_cast<std::uint32_t>(r * 60 + 7) & 0xFF) << 8 |
           (static_cast<std::uint32_t>((x + r) * 20 + 11) & 0xFF) << 16 | (form_.bitCount == 32 ? 0xFF000000u : 0);
  }
  TDibForm form_;
};

}  // namespace ox_test
