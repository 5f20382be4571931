/*
 * Renders the stored picture of an image item into a bitmap or metafile and encodes bitmaps as
 * PNG, GIF or JPEG streams. ImageBitmapLayout first decides the size of the bitmap and the place
 * of the picture, depending on the item's settings and on what the engine can do itself;
 * GetImageBitmap then draws just the requested window of that layout. The encoders work on any
 * bitmap and rewind their streams, so callers read from the start. A missing picture gives an
 * empty object, not a null pointer.
 */
#include "export/core/support/image_support.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "export/core/engine/document_engine.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/png_chunks.h"
#include "export/core/support/rotated_bitmaps.h"
#include "platform/graphics/gif_writer.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

Integer RoundPixels(double value) { return static_cast<Integer>(platform::Round(value)); }

// Resizes the bitmap and covers it with the brush (the platform fills new pixels white).
void ResizeAndFill(platform::TBitmap& bitmap, Integer width, Integer height, const platform::TBrush& brush) {
  bitmap.SetSize(width, height);
  platform::TCanvas* canvas = bitmap.Canvas();
  canvas->Brush().Assign(brush);
  canvas->FillRect(platform::TRect{0, 0, width, height});
}

// The bitmap GetImageBitmap makes, as its size and where the picture goes in it.
struct TImageBitmapLayout {
  Integer Width = 0, Height = 0;
  // May reach outside the bitmap: a picture 140 wide centred in an item 100 wide starts at -20,
  // and drawing cuts both sides.
  platform::TRect Picture;
};

TImageBitmapLayout ImageBitmapLayout(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item,
                                     const platform::TGraphic& Picture) {
  const ToxImageSettings& settings = Item.Settings;
  const ToxCapabilities caps = Engine.Capabilities();
  const bool engineStretches = caps.Contains(ckImageStretch), engineFrames = caps.Contains(ckImageFrame);
  const Integer pw = Picture.Width(), ph = Picture.Height();
  const Integer sw = RoundPixels(Item.Width), sh = RoundPixels(Item.Height);
  const double dw = Item.DisplayRect.Right - Item.DisplayRect.Left, dh = Item.DisplayRect.Bottom - Item.DisplayRect.Top;
  // Places the picture at its own size, unscaled, in a bitmap of w by h.
  const auto at = [pw, ph](Integer w, Integer h, Integer x, Integer y) {
    return TImageBitmapLayout{w, h, platform::TRect{x, y, x + pw, y + ph}};
  };

  // AutoSize wins over the other settings. Here the scaling is done in the bitmap, so the picture
  // fills it exactly.
  if (settings.AutoSize || (settings.Stretch && !engineStretches)) return {sw, sh, platform::TRect{0, 0, sw, sh}};
  // The engine scales, so the picture's own pixels are kept and Center plays no part.
  if (settings.Stretch) return at(pw, ph, 0, 0);
  if (!settings.Center) {
    // Each axis is settled alone: a picture of 50 by 300 in an item of 200 by 100 gives a bitmap
    // of 50 by 100, without a margin on the right and with the excess height cut.
    if (engineFrames) return at(dw >= pw ? pw : sw, dh >= ph ? ph : sh, 0, 0);
    return at(sw, sh, 0, 0);
  }
  const Integer cx = RoundPixels((sw - pw) / 2.0), cy = RoundPixels((sh - ph) / 2.0);
  if (!engineFrames) return at(sw, sh, cx, cy);
  // The picture fits with room on both axes, so the bitmap holds no margin.
  if (dw > pw && dh > ph) return at(pw, ph, 0, 0);
  if (dw < pw && dh < ph) return at(sw, sh, cx, cy);
  // Only the width is too large: a picture of 140 by 50 in an item of 100 by 80 gives a bitmap of
  // 100 by 50 with the picture at x -20.
  if (dw < pw) return at(sw, ph, cx, 0);
  // What remains is a width that fits with a height that is too large, or a side equal to the
  // item's. A picture of 100 by 120 in an item of 140 by 80 gives 100 by 80 with the picture at y
  // -20.
  return at(pw, sh, 0, cy);
}

}  // namespace

std::unique_ptr<platform::TBitmap> GetImageBitmap(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item,
                                                  const platform::TRect& Window, platform::TPoint& Origin) {
  auto bitmap = std::make_unique<platform::TBitmap>();
  Origin = platform::TPoint{0, 0};
  platform::TGraphic* picture = Engine.GetImageResource(Item.IndexNo);
  if (!picture || picture->Empty()) return bitmap;
  const ToxImageSettings& settings = Item.Settings;
  const TImageBitmapLayout layout = ImageBitmapLayout(Engine, Item, *picture);
  // The window is cut to the layout before the bitmap is sized, so an oversized window costs no
  // memory. Origin stays 0, 0 when nothing is left.
  const Integer left = std::max<Integer>(Window.left, 0), top = std::max<Integer>(Window.top, 0);
  const Integer right = std::min(Window.right, layout.Width), bottom = std::min(Window.bottom, layout.Height);
  if (right <= left || bottom <= top) return bitmap;
  Origin = platform::TPoint{left, top};

  // pfCustom names no concrete layout, so 24-bit is used for it.
  bitmap->SetPixelFormat(settings.ImagePixelFormat == platform::pfCustom ? platform::pf24bit : settings.ImagePixelFormat);
  ResizeAndFill(*bitmap, right - left, bottom - top, Item.Brush);
  if (settings.Transparent) bitmap->SetTransparentColor(Item.Brush.Color());
  const platform::TRect& at = layout.Picture;
  // Shifting the picture by the window's corner yields the same pixels as the whole bitmap: with
  // left 10, a picture at 0 is drawn from -10.
  bitmap->Canvas()->StretchDraw(platform::TRect{at.left - left, at.top - top, at.right - left, at.bottom - top}, picture);
  bitmap->Modified();
  return bitmap;
}

std::unique_ptr<platform::TBitmap> GetImageBitmap(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item) {
  platform::TPoint origin;
  // The largest integer stands for no limit, since the window is cut to the layout's size.
  constexpr Integer kWhole = std::numeric_limits<Integer>::max();
  return GetImageBitmap(Engine, Item, platform::TRect{0, 0, kWhole, kWhole}, origin);
}

std::unique_ptr<platform::TMetafile> GetImageMetafile(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item) {
  auto metafile = std::make_unique<platform::TMetafile>();
  platform::TGraphic* picture = Engine.GetImageResource(Item.IndexNo);
  if (!picture || picture->Empty()) return metafile;
  const ToxImageSettings& settings = Item.Settings;
  const bool engineStretches = Engine.Capabilities().Contains(ckImageStretch);
  const Integer pw = picture->Width(), ph = picture->Height();
  const Integer sw = RoundPixels(Item.Width), sh = RoundPixels(Item.Height);
  // True when the engine will scale the picture: the metafile then takes the picture's size and
  // centring is skipped. AutoSize overrules it.
  const bool ownSize = settings.Stretch && engineStretches && !settings.AutoSize;
  const Integer w = ownSize ? pw : sw, h = ownSize ? ph : sh;
  metafile->SetSize(w, h);
  // The canvas is a local object, destroyed before the caller can use the metafile.
  platform::TMetafileCanvas canvas(*metafile);
  canvas.Brush().Assign(Item.Brush);
  canvas.FillRect(platform::TRect{0, 0, w, h});
  if (settings.AutoSize || (settings.Stretch && !engineStretches)) {
    DrawGraphic(canvas, platform::TRect{0, 0, sw, sh}, *picture);
  } else {
    // Negative when the picture is larger than the item, so that it overhangs equally on both
    // sides.
    const Integer x = settings.Center && !ownSize ? RoundPixels((sw - pw) / 2.0) : 0;
    const Integer y = settings.Center && !ownSize ? RoundPixels((sh - ph) / 2.0) : 0;
    DrawGraphic(canvas, platform::TRect{x, y, x + pw, y + ph}, *picture);
  }
  return metafile;
}

std::unique_ptr<platform::TBitmap> GetTextBitmap(ToxTextItem& Item) {
  auto bitmap = std::make_unique<platform::TBitmap>();
  const UnicodeString line = Item.Lines.Get(0);
  // The font must be on the canvas before the call below, which is given no font of its own.
  bitmap->Canvas()->Font().Assign(Item.Font);
  // The item's X and Y are moved by this call, so calling GetTextBitmap again for the same item
  // would start from the moved position.
  DrawRotatedTextBitmap(line, Item.RotationAngle, *bitmap, Item.X, Item.Y, Item.HorizontalScale);
  return bitmap;
}

// The result refers to one of the two arguments, so both must outlive its use. Copy is left
// untouched when Bitmap is already 24-bit.
const platform::TBitmap& Bitmap24(const platform::TBitmap& Bitmap, platform::TBitmap& Copy) {
  if (Bitmap.PixelFormat() == platform::pf24bit) return Bitmap;
  Copy.Assign(Bitmap);
  Copy.SetPixelFormat(platform::pf24bit);
  return Copy;
}

std::string BitmapRGBPixels(const platform::TBitmap& Bitmap) {
  platform::TBitmap copy;
  const platform::TBitmap* source = &Bitmap24(Bitmap, copy);
  const auto width = static_cast<std::size_t>(source->Width());
  std::string pixels;
  pixels.reserve(width * 3 * static_cast<std::size_t>(source->Height()));
  for (Integer y = 0; y < source->Height(); ++y) {
    // Rows are fetched one at a time because a bitmap's rows may be padded, while the result has
    // no padding. The bytes 10, 20, 30 are stored as 30, 20, 10.
    const Byte* row = source->ScanLine(y);  // blue, green, red
    for (std::size_t x = 0; x < width; ++x) {
      pixels += static_cast<char>(row[3 * x + 2]);
      pixels += static_cast<char>(row[3 * x + 1]);
      pixels += static_cast<char>(row[3 * x]);
    }
  }
  return pixels;
}

std::unique_ptr<ToxExtMemStream> BitmapToPNGStream(const platform::TBitmap& Bitmap, TColor TransparentColor) {
  auto stream = std::make_unique<ToxExtMemStream>();
  const auto width = static_cast<std::size_t>(Bitmap.Width());
  WritePNGSignature(*stream);
  WritePNGChunk(*stream, "IHDR", PNGHeaderData(static_cast<std::uint32_t>(width),
                                               static_cast<std::uint32_t>(Bitmap.Height()), 2));
  const std::uint32_t rgb = platform::ColorToRGB(TransparentColor);
  std::string trns;
  // For RGB images tRNS holds three 16-bit samples, high byte first, so each 8-bit channel follows
  // a zero byte. Pure red becomes 00 FF 00 00 00 00.
  for (int shift : {0, 8, 16}) {
    trns += '\0';
    trns += static_cast<char>((rgb >> shift) & 0xFF);
  }
  WritePNGChunk(*stream, "tRNS", trns);
  const std::string pixels = BitmapRGBPixels(Bitmap);
  std::string rows;
  rows.reserve(pixels.size() + static_cast<std::size_t>(Bitmap.Height()));
  // Every PNG row starts with its filter type, 0 for none, so a row two pixels wide takes 7 bytes.
  // With a width of zero there are no pixels, and the loop with its zero step is not entered.
  for (std::size_t at = 0; at < pixels.size(); at += 3 * width) {
    rows += '\0';
    rows.append(pixels, at, 3 * width);
  }
  WritePNGImageData(*stream, rows);
  WritePNGChunk(*stream, "IEND", {});
  stream->SetPosition(0);
  return stream;
}

void DrawGraphic(platform::TCanvas& Canvas, const platform::TRect& Rect, platform::TGraphic& Graphic) {
  if (auto* metafile = dynamic_cast<platform::TMetafile*>(&Graphic)) {
    // A metafile without a handle draws nothing, and it does not fall through to StretchDraw.
    if (metafile->Handle()) platform::PlayEnhMetaFile(Canvas.Handle(), metafile->Handle(), &Rect);
    return;
  }
  Canvas.StretchDraw(Rect, &Graphic);
}

std::unique_ptr<platform::TMemoryStream> BitmapToGIFStream(const platform::TBitmap& Bitmap) {
  auto stream = std::make_unique<platform::TMemoryStream>();
  if (Bitmap.Empty()) return stream;
  platform::WriteGif(Bitmap.Surface(), *stream);
  stream->SetPosition(0);
  return stream;
}

std::unique_ptr<platform::TMemoryStream> BitmapToJPEGStream(const platform::TBitmap& Bitmap, Integer Quality) {
  auto stream = std::make_unique<platform::TMemoryStream>();
  if (Bitmap.Empty()) return stream;
  platform::TJPEGImage jpeg;
  jpeg.SetCompressionQuality(Quality);
  if (Bitmap.Height() == 1) {
    // The caller's bitmap is const, so a copy is made taller. The added row is not part of the
    // picture.
    platform::TBitmap taller;
    taller.Assign(Bitmap);
    taller.SetSize(Bitmap.Width(), 2);
    jpeg.Assign(taller);
  } else {
    jpeg.Assign(Bitmap);
  }
  jpeg.SaveToStream(*stream);
  stream->SetPosition(0);
  return stream;
}

void AddMetafileImageItem(ToxCustomDocumentEngine& Engine, platform::TMetafile& Metafile, double X, double Y,
                          bool UseAsResource) {
  const auto emf = Metafile.EnhMetaFile();
  // The header and end-of-file records are counted too, so two records or fewer mean that nothing
  // was drawn.
  if (!emf || emf->Header().nRecords <= 2) return;
  // The position is converted from the engine's unit, while the metafile's width and height are
  // added as pixels.
  const double x = Engine.UnitToPixelsX(X) + Engine.BandRect().Left, y = Engine.UnitToPixelsY(Y) + Engine.BandRect().Top;
  auto item = std::make_shared<ToxImageItem>(MakeRect(x, y, x + Metafile.Width(), y + Metafile.Height()));
  item->Settings.SetOutputImageFormat(ifMetafile);
  item->IndexNo = Engine.StoreImage(Metafile, UseAsResource);
  // A negative index means the picture was not stored. The item is dropped before the engine sees
  // it.
  if (item->IndexNo < 0) return;
  Engine.AddDocumentItem(item);
}

}  // namespace ox
