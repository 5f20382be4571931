// Loads the input as a PNG picture (drawn at its own size through a small clip, as a page cuts a
// picture larger than itself; its pixels must survive our own write/read round trip), through
// the content-detecting picture loader and as a GIF (which RTF pictures may hold).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/gif_reader.h"
#include "platform/graphics/graphic_draw.h"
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

namespace {

// A small raster context, clipped inside.
struct TClippedPage {
  TClippedPage() : dc(CreateSurfaceDC(16, 16)) { IntersectClipRect(dc, 4, 4, 12, 12); }
  ~TClippedPage() { DeleteDC(dc); }
  TClippedPage(const TClippedPage&) = delete;
  TClippedPage& operator=(const TClippedPage&) = delete;
  HDC dc;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    TStringStream stream(bytes);
    TPngImage png;
    png.LoadFromStream(stream);
    if (stream.Position() > static_cast<Int64>(size)) __builtin_trap();
    {
      const TClippedPage page;
      const int left = -png.Width() / 2, top = -png.Height() / 2;
      DrawGraphicOnDC(page.dc, TRect{left, top, left + png.Width(), top + png.Height()}, png);
    }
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
