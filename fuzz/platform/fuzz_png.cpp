// Loads the input as a PNG picture (its pixels must survive our own write/read round trip),
// through the content-detecting picture loader and as a GIF (which RTF pictures may hold).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/graphics/gif_reader.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMaxImageBytes(16 << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    TStringStream stream(bytes);
    TPngImage png;
    png.LoadFromStream(stream);
    if (stream.Position() > static_cast<Int64>(size)) __builtin_trap();
    TStringStream saved;
    png.SaveToStream(saved);
    saved.SetPosition(0);
    TPngImage back;
    back.LoadFromStream(saved);
    const TPixelSurface& a = png.Surface();
    const TPixelSurface& b = back.Surface();
    if (a.BitsSize() != b.BitsSize() || back.Transparent() != png.Transparent() ||
        (a.BitsSize() > 0 && std::memcmp(a.Bits(), b.Bits(), a.BitsSize()) != 0)) {
      __builtin_trap();
    }
    TPixelSurface target(8, 8, 32);
    png.DrawOnto(target, TRect{8, 0, 0, 8}, TStretchFilter::Bilinear);
  } catch (const Exception&) {
  }
  try {
    TStringStream stream(bytes);
    TPicture picture;
    picture.LoadFromStream(stream);
  } catch (const Exception&) {
  }
  try {
    const std::unique_ptr<TBitmap> gif = ReadGif(data, size);
    if (gif->Width() <= 0 || gif->Height() <= 0) __builtin_trap();
  } catch (const Exception&) {
  }
  return 0;
}
