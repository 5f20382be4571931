// Decodes the input as a BMP file, a packed DIB and an icon. Whatever decodes must survive a
// write/read round trip unchanged, conversions and stretched drawing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace platform;

namespace {

// Encodes the surface, decodes the result and traps unless the decoder used up the whole file and
// gave back the same size and pixel bytes.
void CheckRoundTrip(const TPixelSurface& s) {
  const std::string file = EncodeBmp(s);
  const TDecodedDib back = DecodeBmp(reinterpret_cast<const Byte*>(file.data()), file.size());
  // The sizes are compared before memcmp, so its length holds for both buffers; an empty surface
  // skips it.
  if (back.consumed != file.size() || back.surface.BitsSize() != s.BitsSize() ||
      back.surface.Width() != s.Width() || back.surface.Height() != s.Height() ||
      (s.BitsSize() > 0 && std::memcmp(back.surface.Bits(), s.Bits(), s.BitsSize()) != 0)) {
    __builtin_trap();
  }
}

void Exercise(const TBitmap& bitmap) {
  CheckRoundTrip(bitmap.Surface());
  TPixelSurface target(16, 16, 32);
  // On the 16-pixel-wide target this rectangle sticks out 3 pixels on the left and 3 on the right,
  // so drawing has to clip.
  bitmap.DrawOnto(target, TRect{-3, 2, 19, 11}, TStretchFilter::Bilinear);
  if (bitmap.Width() <= 256 && bitmap.Height() <= 256) {
    TBitmap copy;
    copy.Assign(bitmap);
    // An 8-bit bitmap goes to 4-bit, anything else to 8-bit, so the first conversion always
    // changes the format.
    copy.SetPixelFormat(bitmap.PixelFormat() == pf8bit ? pf4bit : pf8bit);
    copy.SetPixelFormat(pf16bit);
    copy.SetMonochrome(true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // 16 << 20 is 16 MiB, set once before the first input.
  SetMaxImageBytes(16 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Each decoder has its own try block, so a refusal by one still lets the next run.
  try {
    TStringStream stream(bytes);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    if (stream.Position() > static_cast<Int64>(size)) __builtin_trap();
    Exercise(bitmap);
  } catch (const Exception&) {
  }
  try {
    TBitmap bitmap;
    bitmap.LoadFromPackedDib(data, size);
    Exercise(bitmap);
  } catch (const Exception&) {
  }
  try {
    TStringStream stream(bytes);
    TIcon icon;
    icon.LoadFromStream(stream);
    TPixelSurface target(8, 8, 24);
    icon.DrawOnto(target, TRect{0, 0, 8, 8});
  } catch (const Exception&) {
  }
  return 0;
}
