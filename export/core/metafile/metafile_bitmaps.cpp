// Bitmaps of a metafile: blits with a device-independent bitmap become image items whose
// pictures go to the engine's image resources (a blit onto exactly the previous picture is
// merged into it with its raster operation, and the strips of a banded SETDIBITSTODEVICE are
// joined into one picture; an ALPHABLEND keeps its picture's alpha, for the engines that show
// it); blits without a bitmap are fills; two records make pattern brushes. A blit's picture is
// the part of its bitmap that its source rectangle copies.
//
// Every DIB is decoded by the platform's codec straight from the record's checked header and
// bits (all header sizes, bit fields, both row orders), so nothing is read past the record.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/metafile/blit_part.h"
#include "export/core/metafile/metafile_processor.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/alpha_blend_picture.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

using platform::TEmfDib;

// More pattern tiles than this over one fill are not placed (the fill's colour stays).
constexpr Int64 kMaxPatternTiles = 4096;

bool IsZero(const ToxRect& r) { return r == ToxRect{}; }

ToxRect ToRect(const platform::TRect& r) {
  return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
          static_cast<double>(r.bottom)};
}

// The decoded picture of a DIB; `rows`, when given, replaces the header's height (a strip of
// a banded picture whose header names the whole picture). Raises on bad data.
platform::TPixelSurface DecodeRecordDib(const TEmfDib& dib, std::uint32_t rows = 0) {
  if (rows == 0 || dib.bmi.size() < sizeof(platform::BITMAPINFOHEADER)) {
    return platform::DecodeDib(dib.bmi.data(), dib.bmi.size(), dib.bits.data(), dib.bits.size()).surface;
  }
  std::vector<platform::Byte> info(dib.bmi.begin(), dib.bmi.end());
  platform::BITMAPINFOHEADER header;
  std::memcpy(&header, info.data(), sizeof header);
  if (header.biSize >= sizeof header && rows < static_cast<std::uint32_t>(std::abs(header.biHeight))) {
    header.biHeight = header.biHeight < 0 ? -static_cast<std::int32_t>(rows) : static_cast<std::int32_t>(rows);
    std::memcpy(info.data(), &header, sizeof header);
  }
  return platform::DecodeDib(info.data(), info.size(), dib.bits.data(), dib.bits.size()).surface;
}

// The picture in 24 bits: a blit would take a 1-bit picture for a monochrome bitmap and draw
// it in the destination's text and background colours instead of its own colour table.
platform::TPixelSurface TrueColour(const platform::TPixelSurface& surface) {
  platform::TPixelSurface out(surface.Width(), surface.Height(), 24);
  if (surface.Empty()) return out;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(surface.Width()));
  for (int y = 0; y < surface.Height(); ++y) {
    surface.ReadRow(y, row.data());
    out.WriteRow(y, row.data());
  }
  return out;
}

std::unique_ptr<platform::TBitmap> BitmapOf(platform::TPixelSurface surface) {
  auto bitmap = std::make_unique<platform::TBitmap>();
  bitmap->SetSurface(std::move(surface));
  return bitmap;
}

constexpr std::uint32_t kSrcAnd = 0x8800C6, kSrcPaint = 0xEE0086, kSrcInvert = 0x660046;

bool SameSize(const platform::TPixelSurface& a, const platform::TPixelSurface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height();
}

// The colours of a mask pair's second picture with the transparency of its first: a white mask
// pixel (the destination stays) is fully transparent, any other fully opaque. A 1-bit mask
// holds no partial coverage: what the recorder composited is kept as it came. Null unless the
// mask is black and white and the colours are black wherever it is white (ORed or XORed there,
// they would change the destination).
std::unique_ptr<platform::TPngImage> PictureWithinMask(const platform::TPixelSurface& colours,
                                                       const platform::TPixelSurface& mask) {
  const int width = colours.Width(), height = colours.Height();
  platform::TPixelSurface pixels(width, height, 32);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width)), maskRow(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    colours.ReadRow(y, row.data());
    mask.ReadRow(y, maskRow.data());
    for (int x = 0; x < width; ++x) {
      std::uint32_t& pixel = row[static_cast<std::size_t>(x)];
      const std::uint32_t maskColour = maskRow[static_cast<std::size_t>(x)] & 0xFFFFFF;
      const bool stays = maskColour == 0xFFFFFF;
      if ((!stays && maskColour != 0) || (stays && (pixel & 0xFFFFFF) != 0)) return nullptr;
      pixel = stays ? 0 : (pixel | 0xFF000000u);
    }
    pixels.WriteRow(y, row.data());
  }
  auto picture = std::make_unique<platform::TPngImage>();
  picture->SetSurface(std::move(pixels), true);
  return picture;
}

// The item shows only where the copied part lands in its destination.
void PlaceItem(ToxImageItem& item, const TBlitPlace& place) {
  if (place.left == 0 && place.top == 0 && place.right == 1 && place.bottom == 1) return;
  const auto span = [](double& start, double& extent, double from, double to) {
    start += extent * from;
    extent *= to - from;
  };
  span(item.X, item.Width, place.left, place.right);
  span(item.Y, item.Height, place.top, place.bottom);
  ToxRect& shown = item.DisplayRect;
  double width = shown.Right - shown.Left, height = shown.Bottom - shown.Top;
  span(shown.Left, width, place.left, place.right);
  span(shown.Top, height, place.top, place.bottom);
  shown.Right = shown.Left + width;
  shown.Bottom = shown.Top + height;
}

bool IsFillRop(std::uint32_t rop) {
  switch (rop) {
    case 0x000042:  // BLACKNESS
    case 0x1100A6:  // NOTSRCERASE
    case 0x330008:  // NOTSRCCOPY
    case 0x440328:  // SRCERASE
    case 0x550009:  // DSTINVERT
    case 0x5A0049:  // PATINVERT
    case 0x660046:  // SRCINVERT
    case 0x8800C6:  // SRCAND
    case 0xBB0226:  // MERGEPAINT
    case 0xC000CA:  // MERGECOPY
    case 0xCC0020:  // SRCCOPY
    case 0xEE0086:  // SRCPAINT
    case 0xF00021:  // PATCOPY
    case 0xFB0A09:  // PATPAINT
    case 0xFF0062:  // WHITENESS
      return true;
    default: return false;
  }
}

}  // namespace

std::shared_ptr<ToxImageItem> ToxMetafileProcessor::NewImageItem() {
  auto item = std::make_shared<ToxImageItem>();
  item->Settings.Assign(FEngine.imageSettings_);
  if (!item->Settings.AutoSize) item->Settings.Stretch = true;
  item->IndexNo = FEngine.imageResources_->AddEmpty();
  return item;
}

void ToxMetafileProcessor::BitmapRecord(const TRecord& r) {
  namespace p = platform;
  const auto view = p::EmfBlit(r);
  if (!view) return Fail(view.Error());
  const bool hasBitmap = view->source.Present() && !view->source.bits.empty();
  try {
    switch (r.type) {
      case p::EMR_BITBLT: BitBlt(r, *view); return;
      case p::EMR_SETDIBITSTODEVICE: SetDIBitsToDevice(r, *view); return;
      default:
        if (hasBitmap) {
          if (FProcessImage) StretchImage(r, *view);
        } else if (r.type != p::EMR_TRANSPARENTBLT && r.type != p::EMR_ALPHABLEND) {
          SourcelessBlit(r.type == p::EMR_STRETCHBLT ? ToRect(EmfBoundsRect(view->bounds))
                                                      : LogicalRectToPage(EmfBoundsRect(view->bounds)));
        }
        return;
    }
  } catch (const std::exception& error) {
    LeaveOutPicture(r, error.what());
  }
}

void ToxMetafileProcessor::LeaveOutPicture(const TRecord& r, const std::string& why) {
  Fail(platform::EmfRecordError(r, "the bitmap was left out: " + why));
  FEngine.contentWarnings_.push_back("A picture was left out of a page: " + why);
}

// ---- fills ----

void ToxMetafileProcessor::SourcelessBlit(const ToxRect& R) {
  bool textBefore = false;
  if (FProcessText) {
    const bool sorted = FEngine.sortTextItems_;
    textBefore = sorted ? (FEngine.currentTextItems_ && !FEngine.currentTextItems_->empty())
                        : (FEngine.currentDocumentItems_ && !FEngine.currentDocumentItems_->empty());
  }
  if (textBefore || FProcessShape) {
    FStretchBltRect = R;
    FJustProcessedStretchBltShape = true;
  }
  EmitBlitFillRect();
}

void ToxMetafileProcessor::EmitBlitFillRect() {
  // The first few fills after a text may be its underline or strike-out.
  if (FJustProcessedTextItem > 0 && FJustProcessedStretchBltShape) {
    --FJustProcessedTextItem;
    if (DetectUnderlineStrike()) {
      FJustProcessedStretchBltShape = false;
      return;
    }
  }
  if (!FJustProcessedStretchBltShape || !FProcessShape) return;
  const double fx = FactorX(), fy = FactorY();
  const ToxPoint p0{FStretchBltRect.Left * fx + FStartX, FStretchBltRect.Top * fy + FStartY};
  const ToxPoint p1{FStretchBltRect.Right * fx + FStartX, FStretchBltRect.Bottom * fy + FStartY};
  std::shared_ptr<ToxShapeItem> item;
  if (p0.X == p1.X || p0.Y == p1.Y) {
    item = NewShape(stLine);
    item->Pen.SetColor(FCurrentBrush.Color());
  } else {
    item = NewShape(stRectangle);
    if (FBKMode == 2) {
      item->Pen.SetColor(FBKColor);
    } else {
      item->Brush->SetColor(FCurrentBrush.Color());
      item->Pen.SetStyle(platform::psClear);
    }
    if (FROP2 == 13) item->Pen.SetColor(item->Brush->Color());  // R2_COPYPEN
  }
  item->SetPoints({p0, p1});
  AppendItem(std::move(item));
  FJustProcessedStretchBltShape = false;
}

// ---- BITBLT ----

void ToxMetafileProcessor::BitBlt(const TRecord& r, const platform::TEmfBlitView& view) {
  const auto* b = r.As<platform::EMRBITBLT>();
  const bool hasBitmap = view.source.Present() && !view.source.bits.empty();
  if (hasBitmap) {
    if (!FProcessImage) return;
    const platform::TRect bounds = EmfBoundsRect(view.bounds);
    auto item = NewImageItem();
    const ToxRect rect3 = LogicalRectToPage(bounds);
    const ToxPoint uv = LogicalToPage(b->xDest, b->yDest);
    const ToxPoint wh = LogicalToPageExtent(b->cxDest, b->cyDest);
    item->X = uv.X;
    item->Y = uv.Y;
    item->Width = rect3.Right - rect3.Left;
    item->Height = rect3.Bottom - rect3.Top;
    item->DisplayRect = ToxRect{uv.X, uv.Y, uv.X + item->Width, uv.Y + item->Height};
    if (FIsClipRect) FClipRect = ToRect(bounds);
    if (!IsZero(FClipRect)) {
      if (FClipRect.Left != uv.X || FClipRect.Top != uv.Y) item->Settings.Center = true;
      if (rect3.Left == FClipRect.Left && rect3.Top == FClipRect.Top) {
        item->X = FClipRect.Left;
        item->Y = FClipRect.Top;
      }
      FClipRect = ToxRect{};
    } else if (wh.X != item->Width || wh.Y != item->Height) {
      item->Settings.Stretch = true;
    }
    item->X += FStartX;
    item->Y += FStartY;
    platform::TPixelSurface part;
    try {
      part = DecodeRecordDib(view.source);
    } catch (...) {
      FEngine.imageResources_->RemoveLast();
      throw;
    }
    const TBlitPlace place = PlaceOfPart(view.sourcePart, part.Width(), part.Height());
    if (place.Empty()) {
      FEngine.imageResources_->RemoveLast();  // nothing copied: no item
      return;
    }
    PlaceItem(*item, place);
    FEngine.imageResources_->SetGraphic(item->IndexNo, BitmapOf(CopiedPart(std::move(part), place)));
    AppendItem(std::move(item));
    return;
  }
  if (!FProcessShape || !IsFillRop(b->dwRop)) return;
  const ToxPoint p0 = LogicalToPage(b->xDest, b->yDest);
  const ToxPoint p1 = LogicalToPage(static_cast<double>(b->xDest) + b->cxDest, static_cast<double>(b->yDest) + b->cyDest);
  auto item = NewShape(stRectangle);
  item->Pen.SetStyle(platform::psClear);
  platform::TBitmap* pattern = item->Brush->Bitmap();
  if (FBKMode == 1 && pattern) item->Brush->SetColor(FTextColor);
  item->SetPoints({{p0.X + FStartX, p0.Y + FStartY}, {p1.X + FStartX, p1.Y + FStartY}});
  AppendItem(std::move(item));
  if (pattern) TilePattern(p0, p1, *pattern);
}

void ToxMetafileProcessor::TilePattern(const ToxPoint& p0, const ToxPoint& p1, platform::TBitmap& pattern) {
  const double w = pattern.Width(), h = pattern.Height();
  if (w <= 0 || h <= 0) return;
  const double left = std::min(p0.X, p1.X), right = std::max(p0.X, p1.X);
  const double top = std::min(p0.Y, p1.Y), bottom = std::max(p0.Y, p1.Y);
  const Int64 columns = static_cast<Int64>(std::ceil((right - left) / w));
  const Int64 rows = static_cast<Int64>(std::ceil((bottom - top) / h));
  if (columns <= 0 || rows <= 0) return;
  if (columns > kMaxPatternTiles || rows > kMaxPatternTiles || columns * rows > kMaxPatternTiles) {
    Fail("a pattern fill of " + std::to_string(columns * rows) + " tiles was left as a plain fill");
    return;
  }
  const auto round = [](double v) { return static_cast<Integer>(platform::Round(v)); };
  auto clip = std::make_shared<ToxClipItem>();
  clip->Mode = 1;  // RGN_AND
  clip->ClipRects.push_back(platform::TRect{round(left + FStartX), round(top + FStartY), round(right + FStartX),
                                            round(bottom + FStartY)});
  AppendItem(std::move(clip));
  auto copy = std::make_unique<platform::TBitmap>();
  copy->Assign(pattern);
  const Integer index = FEngine.imageResources_->AddGraphic(std::move(copy));
  // Row by row, so the tiles cover the whole area (the clip cuts the last row and column).
  for (Int64 row = 0; row < rows; ++row) {
    for (Int64 column = 0; column < columns; ++column) {
      auto tile = std::make_shared<ToxImageItem>();
      tile->Settings.Assign(FEngine.imageSettings_);
      tile->Settings.Stretch = true;
      if (FBKMode == 1) tile->Settings.Transparent = true;
      tile->IndexNo = index;
      tile->Width = w;
      tile->Height = h;
      tile->X = left + column * w + FStartX;
      tile->Y = top + row * h + FStartY;
      tile->DisplayRect = ToxRect{tile->X, tile->Y, tile->X + w, tile->Y + h};
      AppendItem(std::move(tile));
    }
  }
  auto restore = std::make_shared<ToxClipItem>();
  restore->Restore = true;
  AppendItem(std::move(restore));
}

// ---- STRETCHBLT, MASKBLT, STRETCHDIBITS, TRANSPARENTBLT ----

void ToxMetafileProcessor::StretchImage(const TRecord& r, const platform::TEmfBlitView& view) {
  namespace p = platform;
  std::int32_t xDest = 0, yDest = 0, cxDest = 0, cyDest = 0, cxSrc = 0, cySrc = 0;
  std::uint32_t rop = p::SRCCOPY;
  if (r.type == p::EMR_MASKBLT) {
    const auto* m = r.As<p::EMRMASKBLT>();
    xDest = m->xDest, yDest = m->yDest, cxDest = m->cxDest, cyDest = m->cyDest, rop = m->dwRop;
  } else if (r.type == p::EMR_STRETCHDIBITS) {
    const auto* s = r.As<p::EMRSTRETCHDIBITS>();
    xDest = s->xDest, yDest = s->yDest, cxDest = s->cxDest, cyDest = s->cyDest, rop = s->dwRop;
    cxSrc = s->cxSrc, cySrc = s->cySrc;
  } else {  // STRETCHBLT, ALPHABLEND, TRANSPARENTBLT
    const auto* s = r.As<p::EMRSTRETCHBLT>();
    xDest = s->xDest, yDest = s->yDest, cxDest = s->cxDest, cyDest = s->cyDest, cxSrc = s->cxSrc, cySrc = s->cySrc;
    if (r.type == p::EMR_STRETCHBLT) rop = s->dwRop;
  }
  const p::TRect bounds = EmfBoundsRect(view.bounds);
  auto item = NewImageItem();
  const ToxRect rect3 = LogicalRectToPage(bounds);
  const ToxPoint uv = LogicalToPage(xDest, yDest);
  const ToxPoint wh = LogicalToPageExtent(cxDest, cyDest);
  const bool mask = r.type == p::EMR_MASKBLT, dibits = r.type == p::EMR_STRETCHDIBITS;
  item->X = uv.X;
  item->Y = uv.Y;
  if (mask) {
    item->Width = rect3.Right - rect3.Left;
    item->Height = rect3.Bottom - rect3.Top;
    item->DisplayRect = ToxRect{uv.X, uv.Y, uv.X + item->Width, uv.Y + item->Height};
  } else {
    if (!dibits && !IsZero(FClipRect)) FClipRect = ToRect(bounds);
    item->Width = wh.X;
    item->Height = wh.Y;
    item->DisplayRect = dibits ? ToxRect{uv.X, uv.Y, uv.X + wh.X, uv.Y + wh.Y}
                               : ToxRect{uv.X, uv.Y, uv.X + std::fabs(wh.X), uv.Y + std::fabs(wh.Y)};
  }
  if (dibits || FIsClipRect) FClipRect = ToRect(bounds);
  if (!IsZero(FClipRect)) {
    if (FClipRect.Left != uv.X || FClipRect.Top != uv.Y) item->Settings.Center = true;
    if (rect3.Left == FClipRect.Left && rect3.Top == FClipRect.Top) {
      item->X = FClipRect.Left;
      item->Y = FClipRect.Top;
    }
    const double clipWidth = FClipRect.Right - FClipRect.Left, clipHeight = FClipRect.Bottom - FClipRect.Top;
    if (dibits) {
      item->Width = clipWidth * FactorX();
      item->Height = clipHeight * FactorY();
    } else {
      item->Width = clipWidth;
      item->Height = clipHeight;
    }
    if (!mask && !dibits) {
      // A source and destination of opposite directions mirror the picture.
      if (static_cast<Int64>(cxSrc) * cxDest < 0) item->Width = -item->Width;
      if (static_cast<Int64>(cySrc) * cyDest < 0) item->Height = -item->Height;
    }
    if (mask) FClipRect = ToxRect{};
  } else if (mask) {
    if (wh.X != item->Width || wh.Y != item->Height) item->Settings.Stretch = true;
    item->X = rect3.Left;
    item->Y = rect3.Top;
  } else {
    item->Settings.Stretch = true;
  }
  item->X += FStartX;
  item->Y += FStartY;
  if (r.type == p::EMR_TRANSPARENTBLT) {
    // The colour to leave out travels as the item's brush colour.
    item->Settings.Transparent = true;
    item->Brush.SetColor(static_cast<TColor>(r.As<p::EMRTRANSPARENTBLT>()->dwRop & 0xFFFFFF));
  }
  if (r.type == p::EMR_ALPHABLEND) {
    // Blended over what lies below: never merged into the previous picture.
    const p::BITMAPINFOHEADER header = view.source.InfoHeader();
    PlaceItem(*item, PlaceOfPart(view.sourcePart, header.biWidth, std::abs(header.biHeight)));
    AlphaImage(*r.As<p::EMRALPHABLEND>(), view.source, std::move(item));
    return;
  }
  p::TPixelSurface decoded;
  try {
    decoded = DecodeRecordDib(view.source);
  } catch (...) {
    FEngine.imageResources_->RemoveLast();  // the item's reserved slot
    throw;
  }
  const TBlitPlace place = PlaceOfPart(view.sourcePart, decoded.Width(), decoded.Height());
  PlaceItem(*item, place);
  const Integer k = FindMergeImage(ToxRect{item->X, item->Y, item->X + item->Width, item->Y + item->Height});
  const Integer mergeWith = k != -1 ? k : item->IndexNo;
  MergeImageWithRop(rop, mergeWith, CopiedPart(std::move(decoded), place), std::move(item));
}

Integer ToxMetafileProcessor::FindMergeImage(const ToxRect& rect) const {
  const ToxItemList* list = FEngine.currentDocumentItems_;
  if (!list || list->empty()) return -1;
  const auto* last = dynamic_cast<const ToxImageItem*>(list->back().get());
  if (!last || dynamic_cast<const ToxImageStream*>(last)) return -1;
  if (last->X != rect.Left || last->Y != rect.Top) return -1;
  if (last->Width != static_cast<double>(platform::Round(rect.Right - rect.Left))) return -1;
  if (last->Height != static_cast<double>(platform::Round(rect.Bottom - rect.Top))) return -1;
  return last->IndexNo;
}

void ToxMetafileProcessor::MergeImageWithRop(std::uint32_t rop, Integer index, platform::TPixelSurface decoded,
                                             std::shared_ptr<ToxImageItem> item) {
  ToxImageResources& resources = *FEngine.imageResources_;
  if (decoded.Empty()) {
    resources.RemoveLast();  // nothing to draw: no item
    return;
  }
  const bool paintsOntoMask =
      index == FMaskIndex && index != item->IndexNo && (rop == kSrcPaint || rop == kSrcInvert);
  if (paintsOntoMask && SameSize(FMask, decoded)) {
    // The mask pair of a transparent picture: the colours where the mask is black, see-through
    // where it is white.
    if (std::unique_ptr<platform::TPngImage> picture = PictureWithinMask(decoded, FMask)) {
      resources.SetGraphic(index, std::move(picture));
      resources.RemoveLast();
      FMaskIndex = -1;
      return;
    }
  }
  FMaskIndex = -1;
  if (rop == kSrcAnd && decoded.BitCount() == 1 && index == item->IndexNo) {
    FMaskIndex = index;
    FMask = decoded;
  }
  platform::TBitmap source;
  source.SetSurface(TrueColour(decoded));
  const platform::TRect whole{0, 0, source.Width(), source.Height()};
  auto* existing = dynamic_cast<platform::TBitmap*>(resources.Graphic(index));
  if (existing && index != item->IndexNo) {
    // Onto the previous picture: the new item and its reserved slot go.
    auto merged = std::make_unique<platform::TBitmap>();
    merged->Assign(*existing);
    merged->Canvas()->SetCopyMode(rop);
    merged->Canvas()->CopyRect(whole, source.Canvas(), whole);
    resources.SetGraphic(index, std::move(merged));
    resources.RemoveLast();
    return;
  }
  auto target = std::make_unique<platform::TBitmap>(source.Width(), source.Height(), platform::pf24bit);
  target->Canvas()->SetCopyMode(rop);
  target->Canvas()->CopyRect(whole, source.Canvas(), whole);
  resources.SetGraphic(item->IndexNo, std::move(target));
  AppendItem(std::move(item));
}

void ToxMetafileProcessor::AlphaImage(const platform::EMRALPHABLEND& record, const TEmfDib& dib,
                                      std::shared_ptr<ToxImageItem> item) {
  FMaskIndex = -1;
  ToxImageResources& resources = *FEngine.imageResources_;
  std::optional<platform::TPixelSurface> pixels = platform::AlphaBlendPicture(record, dib);
  if (!pixels) {
    resources.RemoveLast();  // nothing to draw: no item
    return;
  }
  auto picture = std::make_unique<platform::TPngImage>();
  picture->SetSurface(std::move(*pixels), true);
  resources.SetGraphic(item->IndexNo, std::move(picture));
  AppendItem(std::move(item));
}

// ---- SETDIBITSTODEVICE ----

void ToxMetafileProcessor::SetDIBitsToDevice(const TRecord& r, const platform::TEmfBlitView& view) {
  const auto* s = r.As<platform::EMRSETDIBITSTODEVICE>();
  if (!view.source.Present() || view.source.bits.empty()) {
    SourcelessBlit(LogicalRectToPage(EmfBoundsRect(view.bounds)));
    return;
  }
  if (!FProcessImage) return;
  if (s->iStartScan == 0) {
    // As the device draws it: from the destination's corner, a device pixel for each of the
    // bitmap's (the record's bounds are device units already, moved as the corner is).
    if (s->cxSrc <= 0 || s->cySrc <= 0) return;
    auto item = NewImageItem();
    const ToxPoint corner = LogicalToPage(s->xDest, s->yDest);
    item->X = corner.X + FStartX;
    item->Y = corner.Y + FStartY;
    item->Width = s->cxSrc * FactorX();
    item->Height = s->cySrc * FactorY();
    item->DisplayRect = ToxRect{corner.X, corner.Y, corner.X + item->Width, corner.Y + item->Height};
    const Integer slot = item->IndexNo;
    AppendItem(std::move(item));
    // A first band that gives no picture takes its item and slot away again. A picture sent
    // whole shows the part its source rectangle copies; the first band of one sent in bands
    // holds fewer scans than its header's rows, or (a header of the band's rows) fewer than
    // its source rectangle reaches, the later bands' rows lying beyond those it has.
    const std::int64_t rows = std::abs(static_cast<std::int64_t>(view.source.InfoHeader().biHeight));
    const bool whole = s->cScans >= rows && std::int64_t{s->ySrc} + s->cySrc <= std::int64_t{s->cScans};
    bool decoded = false;
    try {
      AppendBitmapStrip(view.source, s->cScans, whole ? &view.sourcePart : nullptr);
      decoded = FEngine.imageResources_->Graphic(slot) != nullptr;
    } catch (...) {
      DropLastImage();
      throw;
    }
    if (!decoded) DropLastImage();
    return;
  }
  AppendBitmapStrip(view.source, s->cScans);
  if (FEngine.currentDocumentItems_ && !FEngine.currentDocumentItems_->empty()) {
    auto* last = dynamic_cast<ToxImageItem*>(FEngine.currentDocumentItems_->back().get());
    if (last)
      if (platform::TGraphic* picture = FEngine.imageResources_->Graphic(last->IndexNo)) {
        last->Height = picture->Height();
        last->DisplayRect.Bottom = last->DisplayRect.Top + last->Height;
      }
  }
}

void ToxMetafileProcessor::DropLastImage() {
  if (FEngine.currentDocumentItems_ && !FEngine.currentDocumentItems_->empty())
    FEngine.currentDocumentItems_->pop_back();
  FEngine.imageResources_->RemoveLast();
}

void ToxMetafileProcessor::AppendBitmapStrip(const TEmfDib& dib, std::uint32_t scans,
                                             const platform::TEmfBlitSource* sourcePart) {
  ToxItemList* list = FEngine.currentDocumentItems_;
  if (!list || list->empty()) return;
  auto* item = dynamic_cast<ToxImageItem*>(list->back().get());
  if (!item || dynamic_cast<ToxImageStream*>(item)) return;
  const std::int32_t headerHeight = dib.InfoHeader().biHeight;
  platform::TPixelSurface strip = DecodeRecordDib(dib, scans);
  if (sourcePart) {
    const TBlitPlace place = PlaceOfPart(*sourcePart, strip.Width(), strip.Height());
    PlaceItem(*item, place);
    strip = CopiedPart(std::move(strip), place);
  }
  if (strip.Empty()) return;
  auto* existing = dynamic_cast<platform::TBitmap*>(FEngine.imageResources_->Graphic(item->IndexNo));
  const bool hasRows = existing && !existing->Empty();
  const int oldHeight = hasRows ? existing->Height() : 0;
  const int width = strip.Width(), height = oldHeight + strip.Height();
  platform::TPixelSurface joined(width, height, 24);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(std::max(width, hasRows ? existing->Width() : 0)));
  // A bottom-up picture arrives bottom band first: each later strip lies above the rows already
  // there. A top-down one arrives top band first: later strips go below.
  const bool bottomUp = headerHeight > 0;
  const int stripTop = bottomUp ? 0 : oldHeight, oldTop = bottomUp ? strip.Height() : 0;
  for (int y = 0; y < strip.Height(); ++y) {
    strip.ReadRow(y, row.data());
    joined.WriteRow(stripTop + y, row.data());
  }
  if (hasRows) {
    const platform::TPixelSurface& old = existing->Surface();
    std::vector<std::uint32_t> oldRow(static_cast<std::size_t>(old.Width()));
    for (int y = 0; y < oldHeight; ++y) {
      old.ReadRow(y, oldRow.data());
      oldRow.resize(static_cast<std::size_t>(width), 0xFFFFFFFFu);
      joined.WriteRow(oldTop + y, oldRow.data());
      oldRow.resize(static_cast<std::size_t>(old.Width()));
    }
  }
  FEngine.imageResources_->SetGraphic(item->IndexNo, BitmapOf(std::move(joined)));
}

// ---- pattern brushes ----

void ToxMetafileProcessor::PatternBrush(const TRecord& r) {
  const auto view = platform::EmfPatternBrush(r);
  if (!view) return Fail(view.Error());
  if (!view->pattern.Present() || view->pattern.bits.empty()) return;
  std::unique_ptr<platform::TBitmap> pattern;
  try {
    pattern = BitmapOf(DecodeRecordDib(view->pattern));
  } catch (const std::exception& error) {
    return LeaveOutPicture(r, error.what());
  }
  auto object = std::make_unique<ToxGDIOBJ>(goBrush);
  object->FBrush.SetBitmap(FEngine.imageResources_->KeepPattern(std::move(pattern)));
  PlaceObject(view->record->ihBrush, std::move(object));
}

}  // namespace ox
