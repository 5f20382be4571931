// The recording context's areas, images and text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/raster_ops.h"
#include "platform/gdi/raster_text.h"
#include "platform/gdi/region.h"
#include "platform/metafile/left_out_picture.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/metafile_dib.h"

namespace platform {

namespace {

// Gives a blit record with no source: all fields not set here stay zero, and the source transform
// is the identity. RecordBlit starts from the same record and adds the source's colour fields.
EMRBITBLT PatternBlit(const RECTL& bounds, int x, int y, int width, int height, std::uint32_t rop) {
  EMRBITBLT record{};
  record.rclBounds = bounds;
  record.xDest = x;
  record.yDest = y;
  record.cxDest = width;
  record.cyDest = height;
  record.dwRop = rop;
  record.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
  return record;
}

}  // namespace

RECTL TMetafileDC::BlitBounds(int x, int y, int width, int height) const {
  RECTL box = DeviceBoxOf(x, y, static_cast<double>(x) + width, static_cast<double>(y) + height);
  if (box.right > box.left) --box.right;
  if (box.bottom > box.top) --box.bottom;
  return box;
}

// The empty header and bits make this a BITBLT without a source, so the result depends only on the
// rop, the destination and the brush selected in the metafile at that point.
void TMetafileDC::RecordPatternFill(const RECTL& bounds, int x, int y, int width, int height, std::uint32_t rop) {
  writer_.BitBlt(PatternBlit(bounds, x, y, width, height, rop), {}, {});
}

// The records must come in this order: create or find the brush, select it, fill, select the old
// brush again, then delete a temporary one. The caller clears lastBrush_ before its base call, so
// a brush found there belongs to this very fill.
bool TMetafileDC::RecordBrushFills(HBRUSH brush, const std::vector<TRect>& rects, const RECTL& bounds) {
  // A hollow brush paints nothing; recorded as a pattern fill, readers fill the area with
  // whatever colour the brush names.
  if (const auto object = FindBrush(brush); object && object->style == BS_NULL) return true;
  const HBRUSH current = State().brushHandle;
  std::uint32_t index = 0;
  bool temporary = false;
  // Brush values this small are not handles but a system colour index plus one, so ObjectIndex has
  // nothing to look up. The colour comes from what the base call painted with; if it painted
  // nothing, there is nothing to record.
  if (brush >= 1 && brush <= 31) {
    // A system colour: a brush of that colour just for these fills.
    if (!lastBrush_) return false;
    index = FreeIndex();
    writer_.CreateBrushIndirect(index, *lastBrush_);
    temporary = true;
  } else if (brush != current) {
    index = ObjectIndex(brush);
    if (!index) return false;
  }
  // An index of 0 here means that the brush is already the current one, so no select records are
  // written on either side of the fills.
  if (index) SelectIndex(index);
  for (const TRect& r : rects) RecordPatternFill(bounds, r.left, r.top, r.Width(), r.Height(), PATCOPY);
  if (index) {
    // Playback must go on with the brush that State() names, or later shapes would be filled with
    // this one. A context whose brush handle is still 0 goes back to the stock white brush.
    if (const std::uint32_t back = current ? ObjectIndex(current) : EmfStockObject(WHITE_BRUSH)) SelectIndex(back);
  }
  // Deleted only after the old brush is selected again, so the record never names an object still
  // in use. Releasing the index lets a later object take it.
  if (temporary) {
    writer_.AddValue(EMR_DELETEOBJECT, index);
    ReleaseIndex(index);
  }
  return true;
}

// ---- areas: source-less BITBLT records ----

bool TMetafileDC::FillRect(const TRect& rect, HBRUSH brush) {
  // The pattern for most area calls: BeginBounds, the base call, which reports what it draws
  // through the Render overrides, then EndBounds. The extent must be taken even if nothing is
  // recorded afterwards.
  BeginBounds();
  // Without this, a system colour fill that painted nothing would pick up the brush of an earlier
  // call.
  lastBrush_.reset();
  const bool ok = TMeasureDC::FillRect(rect, brush);
  const RECTL bounds = EndBounds();
  if (ok && Recording() && rect.right > rect.left && rect.bottom > rect.top)
    RecordBrushFills(brush, {rect}, bounds);
  return ok;
}

bool TMetafileDC::FrameRect(const TRect& rect, HBRUSH brush) {
  BeginBounds();
  lastBrush_.reset();
  const bool ok = TMeasureDC::FrameRect(rect, brush);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording() || rect.right <= rect.left || rect.bottom <= rect.top) return ok;
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // The frame is recorded as strips one logical unit thick. For 0,0,10,5 the top covers rows 0..1
  // and the bottom 4..5, each over the full width; the sides then take rows 1..4, so no corner is
  // filled twice.
  std::vector<TRect> sides{{l, t, r, t + 1}, {l, b - 1, r, b}};
  // Up to a height of 2 the top and bottom strips already cover the whole rectangle, and the side
  // strips would be empty.
  if (b - t > 2) {
    sides.push_back({l, t + 1, l + 1, b - 1});
    sides.push_back({r - 1, t + 1, r, b - 1});
  }
  RecordBrushFills(brush, sides, bounds);
  return ok;
}

bool TMetafileDC::InvertRect(const TRect& rect) {
  BeginBounds();
  const bool ok = TMeasureDC::InvertRect(rect);
  const RECTL bounds = EndBounds();
  // DSTINVERT uses neither brush nor source, so nothing has to be selected first.
  if (ok && Recording()) RecordPatternFill(bounds, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
  return ok;
}

bool TMetafileDC::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
  BeginBounds();
  const bool ok = TMeasureDC::PatBlt(x, y, width, height, rop);
  // The result is dropped because the record gets the whole destination box instead of the extent
  // the base painted. The call still closes the collection begun above.
  EndBounds();
  if (ok && Recording()) {
    const RECTL bounds = BlitBounds(x, y, width, height);
    writer_.IncludeBounds(bounds);
    RecordPatternFill(bounds, x, y, width, height, rop);
  }
  return ok;
}

bool TMetafileDC::FillRgn(HRGN region, HBRUSH brush) {
  BeginBounds();
  const bool ok = TMeasureDC::FillRgn(region, brush);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording()) return ok;
  auto object = FindRegion(region);
  const std::uint32_t index = ObjectIndex(brush);
  // The region's data goes into the record itself, so no region object is made in the metafile.
  // The brush is named by its index and need not be selected; ObjectIndex has to run first, as it
  // may write the brush's creation record.
  if (object && index) writer_.FillRgn(bounds, index, RegionToData(object->region));
  return ok;
}

bool TMetafileDC::PaintRgn(HRGN region) {
  BeginBounds();
  const bool ok = TMeasureDC::PaintRgn(region);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording()) return ok;
  auto object = FindRegion(region);
  const HBRUSH current = State().brushHandle;
  // Recorded as a FILLRGN with the current brush named outright. A brush handle of 0 stands for
  // the stock white brush, as in RecordBrushFills.
  const std::uint32_t index = current ? ObjectIndex(current) : EmfStockObject(WHITE_BRUSH);
  if (object && index) writer_.FillRgn(bounds, index, RegionToData(object->region));
  return ok;
}

bool TMetafileDC::FrameRgn(HRGN region, HBRUSH brush, int width, int height) {
  BeginBounds();
  const bool ok = TMeasureDC::FrameRgn(region, brush, width, height);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording()) return ok;
  auto object = FindRegion(region);
  const std::uint32_t index = ObjectIndex(brush);
  if (object && index) writer_.FrameRgn(bounds, index, SIZEL{width, height}, RegionToData(object->region));
  return ok;
}

bool TMetafileDC::InvertRgn(HRGN region) {
  BeginBounds();
  const bool ok = TMeasureDC::InvertRgn(region);
  const RECTL bounds = EndBounds();
  if (!ok || !Recording()) return ok;
  if (auto object = FindRegion(region)) writer_.InvertRgn(bounds, RegionToData(object->region));
  return ok;
}

// ---- pixels and images ----

COLORREF TMetafileDC::SetPixel(int x, int y, COLORREF color) {
  // The base result is not used: while recording, the colour asked for is returned as given, and
  // after Finish the answer is CLR_INVALID.
  TMeasureDC::SetPixel(x, y, color);
  if (!Recording()) return CLR_INVALID;
  const RECTL bounds = BlitBounds(x, y, 1, 1);
  writer_.IncludeBounds(bounds);
  writer_.Add(EMR_SETPIXELV, EMRSETPIXELV{{}, POINTL{x, y}, color});
  return color;
}

// Callers check Recording() and add the bounds to the header first. The dib stays empty when the
// rop needs no source or the source has no bitmap, and the record is then written without one.
void TMetafileDC::RecordBlit(const RECTL& bounds, int x, int y, int width, int height, TDeviceContext* source,
                             int xSrc, int ySrc, int widthSrc, int heightSrc, std::uint32_t rop, bool stretch) {
  TDib dib;
  COLORREF bkColor = 0;
  if (source && Rop3UsesSource(Rop3Index(rop)) && source->State().bitmap) {
    // Sources beyond 64M pixels (256 MB of DIB) are not recorded.
    const std::int64_t w = std::abs(static_cast<std::int64_t>(widthSrc));
    // Extents may be negative for mirroring, so sizes use absolute values, widened to 64 bits
    // first because the lowest int has no positive int counterpart. The product is at most 2^62
    // and cannot overflow. 8192 x 8192 is exactly the limit and is still recorded.
    const std::int64_t h = std::abs(static_cast<std::int64_t>(heightSrc));
    if (w * h > (std::int64_t{1} << 26)) return;
    // The start point goes through the source's own mapping, not this context's. The bits are cut
    // out from there, so the record's source origin stays 0,0.
    const TPoint origin = source->LogicalToDevice(xSrc, ySrc);
    dib = BitmapDib(*source->State().bitmap, origin.x, origin.y, static_cast<int>(w), static_cast<int>(h));
    bkColor = source->GetBkColor();
  }
  EMRSTRETCHBLT record{};
  record.rclBounds = bounds;
  record.xDest = x;
  record.yDest = y;
  record.cxDest = width;
  record.cyDest = height;
  record.dwRop = rop;
  record.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
  record.crBkColorSrc = bkColor;
  record.iUsageSrc = DIB_RGB_COLORS;
  record.cxSrc = widthSrc;
  record.cySrc = heightSrc;
  if (stretch) {
    writer_.StretchBlt(record, dib.info, dib.bits);
  } else {
    // A BITBLT record has no source extents, so the source is taken at the destination's size;
    // only the stretch form carries cxSrc and cySrc.
    EMRBITBLT blit = PatternBlit(bounds, x, y, width, height, rop);
    blit.crBkColorSrc = bkColor;
    blit.iUsageSrc = DIB_RGB_COLORS;
    writer_.BitBlt(blit, dib.info, dib.bits);
  }
}

bool TMetafileDC::BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                         std::uint32_t rop) {
  // The base call decides whether the arguments are acceptable. The record is then built from
  // those arguments, with the full destination box as its bounds.
  const bool ok = TMeasureDC::BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
  if (!ok || !Recording()) return ok;
  const RECTL bounds = BlitBounds(x, y, width, height);
  writer_.IncludeBounds(bounds);
  RecordBlit(bounds, x, y, width, height, source, xSrc, ySrc, width, height, rop, false);
  return ok;
}

bool TMetafileDC::StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                             int widthSrc, int heightSrc, std::uint32_t rop) {
  const bool ok = TMeasureDC::StretchBlt(x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop);
  if (!ok || !Recording()) return ok;
  const RECTL bounds = BlitBounds(x, y, width, height);
  writer_.IncludeBounds(bounds);
  RecordBlit(bounds, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop, true);
  return ok;
}

bool TMetafileDC::MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                          HBITMAP mask, int xMask, int yMask, std::uint32_t rop) {
  const bool ok = TMeasureDC::MaskBlt(x, y, width, height, source, xSrc, ySrc, mask, xMask, yMask, rop);
  if (!ok || !Recording()) return ok;
  const std::int64_t w = std::abs(static_cast<std::int64_t>(width));
  const std::int64_t h = std::abs(static_cast<std::int64_t>(height));
  if (w * h > (std::int64_t{1} << 26)) return ok;  // not recorded, as for other blits
  TDib dib, maskDib;
  COLORREF bkColor = 0;
  // Unlike RecordBlit, this copies the source's bits without asking whether the rop uses them.
  if (source && source->State().bitmap) {
    const TPoint origin = source->LogicalToDevice(xSrc, ySrc);
    dib = BitmapDib(*source->State().bitmap, origin.x, origin.y, static_cast<int>(w), static_cast<int>(h));
    bkColor = source->GetBkColor();
  }
  // A handle that is no bitmap leaves the mask empty. The mask is cut out at xMask, yMask with the
  // same size as the source, so the record's mask origin stays 0,0.
  if (auto bitmap = FindGdiObjectAs<TBitmapObject>(mask, TGdiObjectKind::Bitmap))
    maskDib = MaskDib(*bitmap, xMask, yMask, static_cast<int>(w), static_cast<int>(h));
  EMRMASKBLT record{};
  record.rclBounds = BlitBounds(x, y, width, height);
  record.xDest = x;
  record.yDest = y;
  record.cxDest = width;
  record.cyDest = height;
  record.dwRop = rop;
  record.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
  record.crBkColorSrc = bkColor;
  record.iUsageSrc = DIB_RGB_COLORS;
  record.iUsageMask = DIB_RGB_COLORS;
  writer_.IncludeBounds(record.rclBounds);
  writer_.MaskBlt(record, dib.info, dib.bits, maskDib.info, maskDib.bits);
  return ok;
}

int TMetafileDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                               const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                               std::uint32_t usage, std::uint32_t rop) {
  const int result = TMeasureDC::StretchDIBits(x, y, width, height, xSrc, ySrc, widthSrc, heightSrc, bits, bitsSize,
                                               info, infoSize, usage, rop);
  if (!result || !Recording()) return result;
  std::string fault;
  const std::optional<TDib> dib = NormalisedDib(info, infoSize, bits, bitsSize, usage, &fault);
  // The bounds are added only further down, so a bitmap left out does not widen the picture.
  if (!dib) return LeaveOutBitmap(fault);
  EMRSTRETCHDIBITS record{};
  record.rclBounds = BlitBounds(x, y, width, height);
  record.xDest = x;
  record.yDest = y;
  // The DIB is stored with the caller's source rectangle beside it, whereas RecordBlit stores only
  // the part it cuts out and keeps the origin at 0.
  record.xSrc = xSrc;
  record.ySrc = ySrc;
  record.cxSrc = widthSrc;
  record.cySrc = heightSrc;
  record.iUsageSrc = usage;
  record.dwRop = rop;
  record.cxDest = width;
  record.cyDest = height;
  writer_.IncludeBounds(record.rclBounds);
  writer_.StretchDIBits(record, dib->info, dib->bits);
  return result;
}

// Returns 0 so that the DIB calls can hand it straight back as their own count of scan lines.
int TMetafileDC::LeaveOutBitmap(const std::string& why) {
  writer_.GdiComment(LeftOutPictureComment(why));
  return 0;
}

bool TMetafileDC::GdiComment(std::span<const Byte> data) {
  if (!Recording()) return false;
  writer_.GdiComment(data);
  return true;
}

bool TMetafileDC::AlphaBlendDIBits(int x, int y, int width, int height, const BITMAPINFOHEADER& header,
                                   const void* bits, std::size_t bitsSize) {
  // The base is not called here, so these checks are the only ones. A negative height is accepted,
  // since it marks a top-down bitmap; the width must be positive.
  if (!Recording() || !bits || header.biSize != sizeof header || header.biBitCount != 32 ||
      header.biCompression != BI_RGB || header.biWidth <= 0 || header.biHeight == 0)
    return false;
  const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(header.biHeight)));
  // Rows of 32-bit pixels need no padding, so 100 x -50 gives 50 rows and 20000 bytes. Even the
  // largest width and height stay just below 2^64.
  const std::uint64_t bytes = static_cast<std::uint64_t>(header.biWidth) * rows * 4;
  // Comparing with bitsSize keeps the span below inside the caller's buffer, and the upper limit
  // lets the size fit the 32-bit biSizeImage.
  if (bytes > bitsSize || bytes > (std::uint64_t{1} << 28)) return false;  // the other blits' 64M-pixel limit
  EMRALPHABLEND record{};
  record.rclBounds = BlitBounds(x, y, width, height);
  record.xDest = x;
  record.yDest = y;
  record.cxDest = width;
  record.cyDest = height;
  record.dwRop = kSourceOverWithAlpha;
  record.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
  record.iUsageSrc = DIB_RGB_COLORS;
  record.cxSrc = header.biWidth;
  // The source height is stored positive; the direction of the rows stays in the sign of biHeight
  // in the stored header.
  record.cySrc = static_cast<std::int32_t>(rows);
  BITMAPINFOHEADER stored = header;
  stored.biSizeImage = static_cast<std::uint32_t>(bytes);
  writer_.IncludeBounds(record.rclBounds);
  // The header span points at a local copy and is good only during this call. Bits beyond the
  // computed size are not passed on.
  writer_.AlphaBlend(record, std::span(reinterpret_cast<const Byte*>(&stored), sizeof stored),
                     std::span(static_cast<const Byte*>(bits), static_cast<std::size_t>(bytes)));
  return true;
}

int TMetafileDC::SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                                   std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                                   std::size_t infoSize, std::uint32_t usage) {
  const int result = TMeasureDC::SetDIBitsToDevice(x, y, width, height, xSrc, ySrc, startScan, scanLines, bits,
                                                   bitsSize, info, infoSize, usage);
  if (!result || !Recording()) return result;
  // Only whole bitmaps are recorded: their bits are what the header says. One sent in bands of
  // scan lines is left out, and said so once, with its first band.
  if (const std::optional<TSize> size = DibSize(info, infoSize);
      size && (startScan != 0 || scanLines < static_cast<std::uint32_t>(size->cy))) {
    // For a bitmap of 100 rows, a call with start 0 and 40 lines writes the note, and the next one
    // with start 40 ends here in silence. Start 0 with 100 lines goes on to be recorded.
    if (startScan != 0) return 0;
    return LeaveOutBitmap("Bitmap image of " + std::to_string(size->cx) + " x " + std::to_string(size->cy) +
                          " pixels sent in bands of scan lines cannot be kept");
  }
  std::string fault;
  const std::optional<TDib> dib = NormalisedDib(info, infoSize, bits, bitsSize, usage, &fault);
  if (!dib) return LeaveOutBitmap(fault);
  EMRSETDIBITSTODEVICE record{};
  record.rclBounds = BlitBounds(x, y, width, height);
  record.xDest = x;
  record.yDest = y;
  record.xSrc = xSrc;
  record.ySrc = ySrc;
  // This call never stretches, so the source extents are the destination's width and height.
  record.cxSrc = width;
  record.cySrc = height;
  record.iUsageSrc = usage;
  record.iStartScan = 0;
  record.cScans = scanLines;
  writer_.IncludeBounds(record.rclBounds);
  writer_.SetDIBitsToDevice(record, dib->info, dib->bits);
  return result;
}

// ---- text: EXTTEXTOUTW always carries the advances ----

bool TMetafileDC::ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                              const int* dx) {
  // Calls with a bad count or no text go to the base before anything here reads the characters,
  // and no record is written for them.
  if (count < 0 || (count > 0 && !text)) return TMeasureDC::ExtTextOutW(x, y, options, rect, text, count, dx);
  // Taken before the base call, so the reference point used for the box and the record is the one
  // in force before the text is drawn.
  const TRasterTextJob job = TextJobOf(*this, x, y, options, text, count, dx);
  // The advances: those given, else the font's with the character extra, as measured.
  std::vector<std::int32_t> advances;
  if (count > 0) {
    if (dx) {
      // With ETO_PDY the array holds an x and a y step for each character, so 3 characters bring 6
      // values.
      const std::size_t n = static_cast<std::size_t>(count) * ((options & ETO_PDY) ? 2 : 1);
      advances.assign(dx, dx + n);
    } else {
      std::vector<int> extents(static_cast<std::size_t>(count));
      // Without a usable font the advances stay 0.
      if (!GetTextExtentExPointW(this, text, count, 0, nullptr, extents.data(), nullptr))
        std::fill(extents.begin(), extents.end(), 0);
      advances.resize(extents.size());
      // The measured extents run on from the start of the text, so each advance is the difference
      // to the one before: 7, 15, 20 gives 7, 8, 5.
      for (std::size_t i = 0; i < extents.size(); ++i) advances[i] = extents[i] - (i ? extents[i - 1] : 0);
    }
  }
  BeginBounds();
  const bool ok = TMeasureDC::ExtTextOutW(x, y, options, rect, text, count, dx);
  if (!ok || !Recording()) {
    // Clears what was collected without EndBounds, so text that is not recorded adds nothing to
    // the header's bounds.
    drawn_ = RECTL{0, 0, -1, -1};
    return ok;
  }
  // The text's box: the advances along the baseline, the font's ascent and descent across it.
  if (count > 0) {
    // Summed as integers (exact, as the floating sum of integers is), which takes no
    // floating addition per character.
    std::int64_t sum = 0;
    // In x, y pairs only the x steps make up the width. The test for dx matters: measured advances
    // are single values even if the caller set ETO_PDY.
    if ((options & ETO_PDY) && dx) {
      for (std::size_t i = 0; i < advances.size(); i += 2) sum += advances[i];
    } else {
      for (const std::int32_t advance : advances) sum += advance;
    }
    const double width = static_cast<double>(sum);
    double ascent = 0, descent = 0, escapement = 0;
    if (const auto& font = CurrentFont(); font && font->Kind() == TGdiObjectKind::Font) {
      const auto& object = static_cast<const TFontObject&>(*font);
      ascent = object.TextMetrics().tmAscent;
      descent = object.TextMetrics().tmDescent;
      escapement = object.LogFont().lfEscapement;
    }
    const std::uint32_t align = GetTextAlign();
    const double rx = job.reference.x, ry = job.reference.y;
    double left = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so the full mask has to be tested first or centred
    // text would count as right-aligned.
    if ((align & TA_CENTER) == TA_CENTER) left = -width / 2;
    else if (align & TA_RIGHT) left = -width;
    double top = 0;
    // TA_BASELINE likewise contains the bit of TA_BOTTOM. With ascent 12 and descent 3 the box
    // runs from -12 to 3 for baseline, -15 to 0 for bottom and 0 to 15 for top.
    if ((align & TA_BASELINE) == TA_BASELINE) top = -ascent;
    else if (align & TA_BOTTOM) top = -ascent - descent;
    // Negative advances can make the width negative, so the two sides are put in order.
    const double l = std::min(left, left + width), r = std::max(left, left + width), b = top + ascent + descent;
    if (escapement == 0) {
      AddBounds(DeviceBoxOf(rx + l, ry + top, rx + r, ry + b));
    } else {
      // Escapement turns the box about the reference point, counter-clockwise on the page.
      const double angle = escapement * 3.14159265358979323846 / 1800, c = std::cos(angle), sn = std::sin(angle);
      // lfEscapement counts tenths of a degree, so 900 is a quarter turn, and a corner 10 units
      // along the baseline lands 10 above the reference point. Each corner is added as a single
      // point; together they span the upright box around the turned text.
      for (const auto& [px, py] : {std::pair{l, top}, {r, top}, {l, b}, {r, b}}) {
        const double x1 = rx + px * c + py * sn, y1 = ry - px * sn + py * c;
        AddBounds(DeviceBoxOf(x1, y1, x1, y1));
      }
    }
  }
  // Joins the text box with whatever the base call reported, such as an opaque background.
  const RECTL bounds = EndBounds();
  const bool advanced = GetGraphicsMode() == GM_ADVANCED;
  // The scale is hundredths of a millimetre per logical unit at 96 ppi: about 26.46 when one unit
  // is one pixel. It has meaning only in the compatible graphics mode, so the advanced mode stores
  // 0.
  const float scale = advanced ? 0.0f : static_cast<float>(LogicalLengthToDevice(1.0) * 2540.0 / 96.0);
  // A rectangle given without the opaque or clipped option has no effect on the text, so it is not
  // recorded.
  const bool withRect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
  const RECTL rectl = withRect ? *rect : RECTL{};
  // The record says itself that it reads right to left: players that take the direction from the
  // text records alone, not from the alignment in force, keep it.
  std::uint32_t recorded = (GetTextAlign() & TA_RTLREADING) ? options | ETO_RTLREADING : options;
  // Advances measured here are horizontal only, whatever the caller asked for.
  if (!dx) recorded &= ~ETO_PDY;
  // The count was checked at the top, so the cast cannot wrap, and a null text gets here only with
  // a count of 0.
  writer_.ExtTextOutW(bounds, static_cast<std::uint32_t>(GetGraphicsMode()), scale, scale, job.reference, recorded,
                      withRect ? &rectl : nullptr, std::u16string_view(text ? text : u"", static_cast<std::size_t>(count)),
                      advances);
  return ok;
}

}  // namespace platform
