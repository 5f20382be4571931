/*
 * Recovers the transparency of a picture by drawing it once over black and once over white and
 * comparing the pixels. SplitPictureAlpha returns one alpha byte per pixel and a bitmap of colours
 * freed from the background; PictureAlphaToPNGStream interleaves the two into an RGBA PNG.
 * PartialAlphaPNGStream joins both steps for pictures with partial alpha. The item's brush is
 * changed during the split and put back afterwards.
 */
#include "export/core/support/picture_alpha.h"

#include <algorithm>
#include <cstdint>

#include "export/core/support/image_support.h"
#include "export/core/support/png_chunks.h"
#include "platform/graphics/graphic_draw.h"

namespace ox {

namespace {

// The item's bitmap drawn over a solid brush of `colour`.
std::unique_ptr<platform::TBitmap> DrawnOverSoftMaskColour(const ToxCustomDocumentEngine& Engine, ToxImageItem& Item,
                                                           platform::TColor colour) {
  // GetImageBitmap fills the background with the item's brush, so the brush is overwritten here.
  // The caller has to save and restore it.
  Item.Brush.SetStyle(platform::bsSolid);
  Item.Brush.SetColor(colour);
  return GetImageBitmap(Engine, Item);
}

bool HasSoftMaskPixelFormat(platform::TPixelFormat format) {
  // Other formats get no split. pfCustom qualifies because GetImageBitmap draws it in 24 bits.
  return format == platform::pf24bit || format == platform::pf32bit || format == platform::pfCustom ||
         format == platform::pfDevice;
}

}  // namespace

std::optional<ToxPictureAlpha> SplitPictureAlpha(const ToxCustomDocumentEngine& Engine, ToxImageItem& Item) {
  platform::TGraphic* picture = Engine.GetImageResource(Item.IndexNo);
  if (!picture || picture->Empty() || !picture->Transparent()) return std::nullopt;
  if (!HasSoftMaskPixelFormat(Item.Settings.ImagePixelFormat)) return std::nullopt;
  platform::TBrush brush;
  brush.Assign(Item.Brush);
  std::unique_ptr<platform::TBitmap> overBlack = DrawnOverSoftMaskColour(Engine, Item, platform::clBlack);
  const std::unique_ptr<platform::TBitmap> overWhite = DrawnOverSoftMaskColour(Engine, Item, platform::clWhite);
  // Restored before the size checks, so that the early returns below leave the item with its own
  // brush too.
  Item.Brush.Assign(brush);
  const Integer w = overBlack->Width(), h = overBlack->Height();
  if (overBlack->Empty() || overWhite->Width() != w || overWhite->Height() != h) return std::nullopt;

  ToxPictureAlpha mask;
  mask.Alpha.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  bool covers = true;
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      const auto black = static_cast<std::uint32_t>(overBlack->GetPixel(x, y));
      const auto white = static_cast<std::uint32_t>(overWhite->GetPixel(x, y));
      // Over black a channel is a * c, over white a * c + (1 - a) * 255.
      int alpha = 0;
      // The difference between the drawings is the share of background showing through. With 100
      // over black and 227 over white, alpha is 255 - 127 = 128. The most opaque channel decides,
      // and the clamp absorbs a white value below the black one.
      for (int shift = 0; shift < 24; shift += 8) {
        const int b = static_cast<int>((black >> shift) & 0xFF), wh = static_cast<int>((white >> shift) & 0xFF);
        alpha = std::max(alpha, 255 - std::clamp(wh - b, 0, 255));
      }
      mask.Alpha.push_back(static_cast<char>(alpha));
      if (alpha == 255) continue;
      covers = false;
      std::uint32_t colour = 0;
      // Undoes the blending with black: 100 at alpha 128 gives (25500 + 64) / 128 = 199. Adding
      // half of alpha rounds the quotient, and the cap holds it in a byte. At alpha 0 the loop is
      // skipped, which avoids dividing by zero and leaves the colour black.
      for (int shift = 0; shift < 24 && alpha > 0; shift += 8) {
        const int b = static_cast<int>((black >> shift) & 0xFF);
        colour |= static_cast<std::uint32_t>(std::min(255, (b * 255 + alpha / 2) / alpha)) << shift;
      }
      overBlack->SetPixel(x, y, static_cast<platform::TColor>(colour));
    }
  // A fully opaque picture needs no mask, so it is reported like one that cannot be split.
  if (covers) return std::nullopt;
  overBlack->Modified();
  mask.Colours = std::move(overBlack);
  return mask;
}

std::unique_ptr<ToxExtMemStream> PictureAlphaToPNGStream(const ToxPictureAlpha& Picture) {
  auto stream = std::make_unique<ToxExtMemStream>();
  const platform::TBitmap& colours = *Picture.Colours;
  const auto width = static_cast<std::size_t>(colours.Width()), height = static_cast<std::size_t>(colours.Height());
  WritePNGSignature(*stream);
  // Colour type 6 is RGB with alpha, four bytes a pixel.
  WritePNGChunk(*stream, "IHDR", PNGHeaderData(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 6));
  const std::string rgb = BitmapRGBPixels(colours);
  std::string rows;
  rows.reserve(height * (4 * width + 1));
  for (std::size_t y = 0; y < height; ++y) {
    rows += '\0';
    for (std::size_t x = 0; x < width; ++x) {
      // Both sources run row by row from the top without padding, so one index serves them: times
      // 3 for the colours, as it is for the alpha.
      rows.append(rgb, 3 * (y * width + x), 3);
      rows += Picture.Alpha[y * width + x];
    }
  }
  WritePNGImageData(*stream, rows);
  WritePNGChunk(*stream, "IEND", {});
  stream->SetPosition(0);
  return stream;
}

std::unique_ptr<ToxExtMemStream> PartialAlphaPNGStream(const ToxCustomDocumentEngine& Engine, ToxImageItem& Item) {
  const platform::TGraphic* picture = Engine.GetImageResource(Item.IndexNo);
  // Tested first to spare two drawings. A null result means that no stream was made.
  if (!picture || !platform::HasPartialAlpha(*picture)) return nullptr;
  const std::optional<ToxPictureAlpha> split = SplitPictureAlpha(Engine, Item);
  if (!split) return nullptr;
  return PictureAlphaToPNGStream(*split);
}

}  // namespace ox
