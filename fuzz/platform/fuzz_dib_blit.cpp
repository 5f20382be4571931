// DIB headers, colour tables and bits from outside bytes (metafile image records) drawn onto a
// small raster surface: no read may leave the given buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_dc.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 20) return 0;
  // Layout: 2 bytes info size, 16 bytes of blit geometry, then info and bits.
  std::size_t infoSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 18);
  std::int16_t g[8];
  std::memcpy(g, data + 2, sizeof g);
  std::vector<std::uint8_t> info(data + 18, data + 18 + infoSize);
  std::vector<std::uint8_t> bits(data + 18 + infoSize, data + size);
  static HDC dc = CreateSurfaceDC(16, 16);
  dc->StretchDIBits(g[0] % 32, g[1] % 32, g[2] % 64, g[3] % 64, g[4], g[5], g[6] % 256, g[7] % 256, bits.data(),
                    bits.size(), info.data(), info.size(), g[0] & 1 ? DIB_PAL_COLORS : DIB_RGB_COLORS,
                    (g[1] & 1) ? SRCCOPY : 0x00B8074A);
  dc->SetDIBitsToDevice(g[1] % 32, g[0] % 32, g[3] % 64, g[2] % 64, g[5], g[4], static_cast<std::uint16_t>(g[6]),
                        static_cast<std::uint16_t>(g[7]), bits.data(), bits.size(), info.data(), info.size(),
                        DIB_RGB_COLORS);
  return 0;
}
