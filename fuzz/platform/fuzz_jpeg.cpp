// Loads the input as a JPEG picture and draws it small (decoded at an eighth), decodes it (24 bits,
// 8 bits, greys by the input's length), then draws it and compresses it again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMaxImageBytes(16 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    TStringStream stream(std::string(reinterpret_cast<const char*>(data), size));
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    jpeg.SetPixelFormat(size % 3 == 1 ? jf8Bit : jf24Bit);
    jpeg.SetGrayscale(size % 3 == 2);
    TPixelSurface reduced(8, 8, 32);
    jpeg.DrawOnto(reduced, TRect{0, 0, 8, 8});
    jpeg.DIBNeeded();
    const TBitmap& bitmap = jpeg.Bitmap();
    if (bitmap.Width() != jpeg.Width() && bitmap.Width() != 0) __builtin_trap();
    TPixelSurface target(8, 8, 32);
    jpeg.DrawOnto(target, TRect{0, 0, 8, 8});
    if (bitmap.Width() * bitmap.Height() <= 4096) {
      TJPEGImage again;
      again.Assign(bitmap);
      again.SetProgressiveEncoding(size % 2 == 0);
      again.Compress();
    }
  } catch (const Exception&) {
  }
  return 0;
}
