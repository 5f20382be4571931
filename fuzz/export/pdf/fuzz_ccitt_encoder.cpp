// Encodes arbitrary bilevel pictures as fax data: the first byte sets the width (1 to 256), the
// rest are the pixels, one bit each. Nothing reads outside the picture, and Group 4 data always
// end in the end-of-facsimile block followed by fewer than 8 padding bits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/pdf/ccitt_encoder.h"

using namespace ox;

namespace {

bool EndsWithEndOfBlock(const std::string& data) {
  const std::size_t bits = data.size() * 8;
  const auto bit = [&](std::size_t i) { return (static_cast<unsigned char>(data[i / 8]) >> (7 - i % 8) & 1) != 0; };
  std::size_t last = bits;
  while (last > 0 && !bit(last - 1)) --last;
  if (bits - last >= 8 || last < 24) return false;
  for (std::size_t i = 0; i < 24; ++i)
    if (bit(last - 24 + i) != (i == 11 || i == 23)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  ToxFaxPixels pixels;
  pixels.Width = data[0] + 1;
  pixels.Height = static_cast<Integer>((size - 1) * 8 / static_cast<std::size_t>(pixels.Width));
  for (Integer i = 0; i < pixels.Width * pixels.Height; ++i)
    pixels.Black.push_back(data[1 + i / 8] >> (7 - i % 8) & 1);
  EncodeCCITT(pixels, ifCCITT3);
  if (!EndsWithEndOfBlock(EncodeCCITT(pixels, ifCCITT4))) __builtin_trap();
  return 0;
}
