/*
 * Decodes GIF bytes held in memory through giflib, record by record, into a TBitmap. ReadGif opens
 * giflib on a TGifBytes cursor and loops: an extension may change the transparent index, and the
 * first image descriptor makes ReadImage paint a BGRA screen surface and ends the loop. That index
 * is a local of ReadGif, so an extension counts only when it comes before the image. A record,
 * descriptor or row that giflib cannot read ends in InvalidGif, and TGifCloser releases the handle
 * on the way out.
 */
#include "platform/graphics/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/graphic_errors.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {
namespace {

[[noreturn]] void InvalidGif() { throw EInvalidGraphic("GIF image is not valid"); }

// Read cursor that giflib carries as UserData. `position` stays at or below `size`, which keeps
// the subtraction in ReadGifBytes from wrapping.
struct TGifBytes {
  const Byte* data;
  std::size_t size;
  std::size_t position = 0;
};

// giflib's input: what is left of the bytes, never more.
int ReadGifBytes(GifFileType* gif, GifByteType* out, int count) {
  auto* source = static_cast<TGifBytes*>(gif->UserData);
  // A negative count becomes 0 before the cast would turn it into a huge one. With 10 bytes left
  // and 256 asked for, n is 10, and the short count tells giflib that the data ended.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), source->size - source->position);
  std::memcpy(out, source->data + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}

// Closes the handle when ReadGif returns or throws. It is built after the null check and, being
// declared later, is destroyed before the TGifBytes the handle points to.
struct TGifCloser {
  GifFileType* gif;
  ~TGifCloser() {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// The transparent colour a graphic control extension names, else `transparent` unchanged; the
// extension's remaining blocks are read past.
void ReadExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) InvalidGif();
  // giflib puts the block's length in block[0] and its content after it. If the block cannot be
  // decoded, the earlier index stays.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    GraphicsControlBlock control{};
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
  }
  while (block)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) InvalidGif();
}

// The image's rows, read in the order the file keeps them, on the screen's BGRA surface.
void ReadImage(GifFileType* gif, int transparent, TPixelSurface& screen, bool& anyTransparent) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) InvalidGif();
  const GifImageDesc& image = gif->Image;
  const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
  // The product needs 64 bits: 65535 x 65535 x 4 is 17,179,344,900.
  if (image.Width <= 0 || image.Height <= 0 || Int64{image.Width} * image.Height * 4 > MaxImageBytes()) InvalidGif();
  // With neither a local nor a global table the count is 0, so `colours` is not dereferenced
  // below.
  const int count = colours ? std::clamp(colours->ColorCount, 0, 256) : 0;
  std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
  // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
  // every 2nd from 1.
  const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  const int passes = image.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = image.Interlace ? starts[pass] : 0, step = image.Interlace ? steps[pass] : 1;
    // For 10 interlaced rows the passes visit 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (int row = start; row < image.Height; row += step) {
      if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR) InvalidGif();
      const int y = image.Top + row;
      // A row off the screen must still be decoded first, since giflib hands rows out in sequence.
      if (y < 0 || y >= screen.Height()) continue;
      Byte* out = screen.ScanLine(y);
      for (int x = 0; x < image.Width; ++x) {
        const int at = image.Left + x;
        if (at < 0 || at >= screen.Width()) continue;
        const int index = line[static_cast<std::size_t>(x)];
        Byte* pixel = out + 4 * at;
        // Tested after clipping, so only transparent pixels that land on the screen call for an
        // alpha picture.
        if (index == transparent) {
          anyTransparent = true;
          continue;
        }
        const GifColorType c = index < count ? colours->Colors[index] : GifColorType{0, 0, 0};
        pixel[0] = c.Blue, pixel[1] = c.Green, pixel[2] = c.Red, pixel[3] = 0xFF;
      }
    }
  }
}

}  // namespace

std::unique_ptr<TBitmap> ReadGif(const Byte* data, std::size_t size) {
  TGifBytes source{data, data ? size : 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadGifBytes, &error);
  if (!gif) InvalidGif();
  const TGifCloser closer{gif};
  const int width = gif->SWidth, height = gif->SHeight;
  if (width <= 0 || height <= 0 || Int64{width} * height * 4 > MaxImageBytes()) InvalidGif();
  // Transparent where the image does not paint.
  TPixelSurface screen(width, height, 32);
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) InvalidGif();
    if (type == EXTENSION_RECORD_TYPE) {
      ReadExtension(gif, transparent);
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      bool anyTransparent = false;
      ReadImage(gif, transparent, screen, anyTransparent);
      const GifImageDesc& image = gif->Image;
      // An image 90 wide at Left 0 on a screen 100 wide does not cover it, so the picture keeps
      // its alpha even if no pixel was transparent.
      const bool covers = image.Left <= 0 && image.Top <= 0 && Int64{image.Left} + image.Width >= width &&
                          Int64{image.Top} + image.Height >= height;
      auto bitmap = std::make_unique<TBitmap>();
      if (anyTransparent || !covers) {
        bitmap->SetSurface(std::move(screen));
        bitmap->SetAlphaFormat(afDefined);
      } else {
        bitmap->SetSurface(screen.ConvertedTo(24));
      }
      return bitmap;
    } else if (type == TERMINATE_RECORD_TYPE) {
      InvalidGif();  // no image
    }
  }
}

}  // namespace platform
