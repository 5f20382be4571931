// DIB headers, colour tables and bits from outside bytes recorded by the metafile context
// (STRETCHDIBITS, SETDIBITSTODEVICE and ALPHABLEND):
// no read may leave the given buffers, and the metafile recorded must pass the full check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/metafile_dc.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 20) return 0;
  // Layout: 2 bytes info size, 16 bytes of blit geometry, then info and bits.
  std::size_t infoSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 18);
  std::int16_t g[8];
  std::memcpy(g, data + 2, sizeof g);
  std::vector<std::uint8_t> info(data + 18, data + 18 + infoSize);
  std::vector<std::uint8_t> bits(data + 18 + infoSize, data + size);
  TMetafileDC dc;
  dc.StretchDIBits(g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], bits.data(), bits.size(), info.data(),
                   info.size(), g[0] & 1 ? DIB_PAL_COLORS : DIB_RGB_COLORS, SRCCOPY);
  dc.SetDIBitsToDevice(g[1], g[0], g[3], g[2], g[5], g[4], static_cast<std::uint16_t>(g[6]),
                       static_cast<std::uint16_t>(g[7]), bits.data(), bits.size(), info.data(), info.size(),
                       g[1] & 1 ? DIB_PAL_COLORS : DIB_RGB_COLORS);
  if (info.size() >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, info.data(), sizeof header);
    dc.AlphaBlendDIBits(g[2], g[3], g[0], g[1], header, bits.data(), bits.size());
  }
  const std::vector<Byte> metafile = dc.Finish();
  if (!ValidateEnhMetaFile(metafile).Ok()) std::abort();
  return 0;
}
