// The WMF player: the object table (pens, brushes, fonts, palettes, regions), region records
// and bitmaps.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/raster_dib.h"
#include "platform/gdi/region.h"
#include "platform/metafile/metafile_dib.h"
#include "platform/metafile/wmf_player_impl.h"
#include "platform/metafile/wmf_records.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace platform::wmf_detail {

namespace {

// Creation records fill slots_, and later records name an object only by its index there, so a
// record whose object cannot be built still takes a slot. Regions are kept as logical rectangles
// and become a temporary GDI region at each use, under the mapping in force at that moment. Bitmap
// records are brought to a DIB header and bits and mostly drawn through DrawDib, while the forms
// without a bitmap end in PatBlt. The pixel limit bounds the memory DibOfBitmap16 allocates; 8192
// x 8192 just passes.
constexpr std::size_t kMaxWmfBitmapPixels = 1u << 26;


std::u16string FaceName(std::span<const Byte> bytes, Byte charset) {
  // The name ends at a zero byte, at the field's size or at the end of the record, so a missing
  // terminator is no error.
  std::size_t n = 0;
  while (n < bytes.size() && n < kWmfFaceNameSize && bytes[n]) ++n;
  // Symbol fonts and charsets without a valid code page fall back to the system's ANSI code page.
  const Cardinal cp = CharsetToCodePageTCI(charset);
  return AnsiToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), n),
                    cp != 0 && charset != SYMBOL_CHARSET && IsValidCodePage(cp) ? cp : CP_ACP);
}

}  // namespace

std::optional<TDibBytes> DibOfBitmap16(std::span<const Byte> bytes, std::size_t headerGap) {
  // The header takes 10 bytes; `headerGap` is what lies between it and the rows, 18 bytes for a
  // pattern brush.
  if (bytes.size() < 10 + headerGap) return std::nullopt;
  std::int16_t width, height, widthBytes;
  std::memcpy(&width, bytes.data() + 2, 2);
  std::memcpy(&height, bytes.data() + 4, 2);
  std::memcpy(&widthBytes, bytes.data() + 6, 2);
  const Byte planes = bytes[8], bitsPixel = bytes[9];
  if (width <= 0 || height <= 0 || planes != 1 || (bitsPixel != 1 && bitsPixel != 24 && bitsPixel != 32))
    return std::nullopt;
  if (std::size_t(width) * std::size_t(height) > kMaxWmfBitmapPixels) return std::nullopt;
  const std::size_t rowBytes = (std::size_t(width) * bitsPixel + 7) / 8;
  // DIB rows are padded to 4 bytes: 5 pixels of 24 bits use 15 bytes in a row of 16. The source
  // rows have their own length, widthBytes, so they are copied one by one.
  const std::size_t stride = (std::size_t(width) * bitsPixel + 31) / 32 * 4;
  const std::span<const Byte> rows = bytes.subspan(10 + headerGap);
  // widthBytes is at least rowBytes, thus at least 1, when the division is reached. Dividing also
  // avoids a product of two values from the file.
  if (widthBytes < 0 || std::size_t(widthBytes) < rowBytes || rows.size() / std::size_t(widthBytes) < std::size_t(height))
    return std::nullopt;
  BITMAPINFOHEADER h;
  h.biWidth = width;
  h.biHeight = -height;  // device bitmaps are stored top row first
  h.biBitCount = bitsPixel;
  TDibBytes dib;
  dib.info.resize(sizeof h);
  // A one-bit DIB needs a two-entry colour table behind its header. It is appended after the room
  // made for the header, which is filled in below.
  if (bitsPixel == 1) {
    const Byte table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    dib.info.insert(dib.info.end(), table, table + 8);
  }
  std::memcpy(dib.info.data(), &h, sizeof h);
  // Zero filling gives the padding at the end of each row a defined value.
  dib.bits.assign(stride * std::size_t(height), 0);
  for (int y = 0; y < height; ++y)
    std::memcpy(dib.bits.data() + stride * y, rows.data() + std::size_t(widthBytes) * y, rowBytes);
  return dib;
}

// ---- the object table ----

void TWmfPlayer::Add(TWmfSlot slot) {
  if (!free_.empty()) {
    // The set is ordered, so its first element is the lowest free index: after deleting 5 and then
    // 2, the next object becomes 2. The metafile's own numbering relies on this rule.
    slots_[*free_.begin()] = std::move(slot);
    free_.erase(free_.begin());
  } else if (slots_.size() < kWmfMaxObjectSlots) {
    slots_.push_back(std::move(slot));
  } else if (slot.handle) {
    // A full table has no place for the object, so its handle is released here; no slot would own
    // it.
    DeleteObject(slot.handle);
  }
}

TWmfSlot* TWmfPlayer::Slot(Word index) {
  // Callers pass over the null result, so a wrong index does not end playback. The pointer holds
  // only until Add grows the table.
  return index < slots_.size() && slots_[index].kind != TSlotKind::Empty ? &slots_[index] : nullptr;
}

bool TWmfPlayer::Create(const TWmfRecord& r) {
  TWmfSlot slot;
  // Stays so unless a case below builds something, which keeps the indexes of later objects right.
  // A malformed record returns before Add.
  slot.kind = TSlotKind::Placeholder;
  switch (r.function) {
    case META_CREATEPENINDIRECT: {
      if (!r.Has(5)) return false;
      // The width is a point in the record, of which only x counts; word 2 is skipped and the
      // colour follows in words 3 and 4.
      const LOGPEN pen{r.W(0), {r.S(1), 0}, r.L(3)};
      slot.kind = TSlotKind::Pen;
      slot.handle = CreatePenIndirect(&pen);
      break;
    }
    case META_CREATEBRUSHINDIRECT: {
      if (!r.Has(4)) return false;
      LOGBRUSH brush{r.W(0), r.L(1), r.W(3)};
      if (brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED) brush.lbStyle = BS_SOLID;  // no bitmap here
      slot.kind = TSlotKind::Brush;
      slot.handle = CreateBrushIndirect(&brush);
      break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
      if (!r.Has(2)) return false;
      // With BS_PATTERN the record's usage word is ignored and the colour table is taken as RGB.
      const std::uint32_t usage = r.W(0) == BS_PATTERN ? DIB_RGB_COLORS : r.W(1);
      const std::optional<TPackedDib> dib = SplitPackedDib(r.From(2), usage);
      if (!dib) return false;
      BITMAPINFOHEADER h{};
      // Copies no more than there is; with a shorter header the remaining fields stay zero.
      std::memcpy(&h, dib->info.data(), std::min<std::size_t>(dib->info.size(), sizeof h));
      slot.kind = TSlotKind::Brush;
      slot.handle = PatternBrushFromDib(dib->info, dib->bits, usage, r.W(0) == BS_PATTERN && h.biBitCount == 1);
      break;
    }
    case META_CREATEPATTERNBRUSH: {
      // A device bitmap, 18 bytes the format reserves, then its bits.
      if (const std::optional<TDibBytes> dib = DibOfBitmap16(r.From(0), 18)) {
        // If the bitmap cannot be converted, the slot remains a placeholder without a handle, and
        // selecting it does nothing.
        slot.kind = TSlotKind::Brush;
        slot.handle = PatternBrushFromDib(dib->info, dib->bits, DIB_RGB_COLORS, false);
      }
      break;
    }
    case META_CREATEFONTINDIRECT: {
      if (!r.Has(kWmfFontFixedSize / 2)) return false;
      // Five words of numbers come first, then eight single-byte fields, so the face name starts
      // at word 9.
      const std::span<const Byte> b = r.From(5);
      LOGFONTW font{};
      font.lfHeight = r.S(0);
      font.lfWidth = r.S(1);
      font.lfEscapement = r.S(2);
      font.lfOrientation = r.S(3);
      font.lfWeight = r.S(4);
      font.lfItalic = b[0];
      font.lfUnderline = b[1];
      font.lfStrikeOut = b[2];
      font.lfCharSet = b[3];
      font.lfOutPrecision = b[4];
      font.lfClipPrecision = b[5];
      font.lfQuality = b[6];
      font.lfPitchAndFamily = b[7];
      // The charset must have been read by now, as it decides the code page of the name.
      const std::u16string face = FaceName(r.From(9), font.lfCharSet);
      // At least one unit of the zeroed array is left untouched, so a long name is cut but still
      // terminated.
      std::memcpy(font.lfFaceName, face.data(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1) * 2);
      slot.kind = TSlotKind::Font;
      // Text records hold bytes, so the charset is kept with the font for Select to put into
      // charset_.
      slot.charset = font.lfCharSet;
      slot.handle = CreateFontIndirectW(font);
      break;
    }
    case META_CREATEPALETTE: {
      if (!r.Has(2)) return false;
      const std::size_t count = r.W(1);
      if (!r.Has(2 + 2 * count)) return false;
      // There is room for one entry even when the count is 0, because LOGPALETTE itself contains
      // one. 16 entries take 4 + 64 = 68 bytes.
      std::vector<Byte> bytes(4 + std::max<std::size_t>(count, 1) * sizeof(PALETTEENTRY));
      auto* pal = reinterpret_cast<LOGPALETTE*>(bytes.data());
      pal->palVersion = 0x300;
      pal->palNumEntries = static_cast<Word>(count);
      if (count) std::memcpy(pal->palPalEntry, r.From(2).data(), count * sizeof(PALETTEENTRY));
      slot.kind = TSlotKind::Palette;
      slot.handle = CreatePalette(pal);
      break;
    }
    case META_CREATEREGION: {
      // nextInChain, type, count (2 words), size, scan count, largest scan, bounding box; then
      // scans: count, top, bottom, count / 2 pairs of left and right, count again.
      if (!r.Has(11)) return false;
      const int scans = r.S(5);
      if (scans < 0) return false;
      std::size_t at = 11;
      for (int s = 0; s < scans; ++s) {
        if (!r.Has(at + 3)) return false;
        const std::size_t count = r.W(at);
        // Left and right come in pairs, so an odd count is malformed. The check covers the three
        // leading words, the pairs and the closing count.
        if (count % 2 || !r.Has(at + 3 + count + 1)) return false;
        const int top = r.S(at + 1), bottom = r.S(at + 2);
        for (std::size_t i = 0; i < count; i += 2)
          slot.region.push_back(TRect{r.S(at + 3 + i), top, r.S(at + 4 + i), bottom});
        // A scan with a count of 4 gives two rectangles and takes 8 words, so the scan after the
        // one at word 11 starts at word 19.
        at += 3 + count + 1;
      }
      // The slot has no handle; DeviceRegion builds one from the rectangles when a record needs
      // it.
      slot.kind = TSlotKind::Region;
      break;
    }
    default: break;
  }
  Add(std::move(slot));
  return true;
}

void TWmfPlayer::Select(Word index) {
  TWmfSlot* s = Slot(index);
  // Placeholders and regions have no handle and leave the current selection as it is.
  if (!s || !s->handle) return;
  if (s->kind == TSlotKind::Palette) {
    SelectPalette(dc_, s->handle, false);
    // Remembered because META_SETPALENTRIES does not name a palette.
    palette_ = s->handle;
    return;
  }
  if (s->kind == TSlotKind::Region) return;
  SelectObject(dc_, s->handle);
  if (s->kind == TSlotKind::Font) charset_ = s->charset;
}

void TWmfPlayer::Delete(Word index) {
  TWmfSlot* s = Slot(index);
  if (!s) return;
  if (s->handle) DeleteObject(s->handle);
  // Must happen before the slot is cleared, or later palette entries would go to a deleted handle.
  if (s->handle == palette_) palette_ = 0;
  *s = TWmfSlot{};
  // Slot has already refused empty slots, so deleting an index twice does not free it twice.
  free_.insert(index);
}

// ---- regions ----

HRGN TWmfPlayer::DeviceRegion(Word index) {
  // The caller owns the handle returned and has to delete it.
  TWmfSlot* s = Slot(index);
  if (!s || s->kind != TSlotKind::Region) return 0;
  std::vector<TRect> device;
  device.reserve(s->region.size());
  for (const TRect& r : s->region) {
    // Two opposite corners are converted and then sorted, since the mapping may flip an axis: a
    // top of 10 and a bottom of 30 may become -10 and -30, which gives -30 to -10.
    TPoint p[2] = {{r.left, r.top}, {r.right, r.bottom}};
    LPtoDP(dc_, p, 2);
    device.push_back(TRect{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x),
                           std::max(p[0].y, p[1].y)});
  }
  std::optional<TRegion> region = TRegion::FromRects(device);
  if (!region) return 0;
  return RegisterGdiObject(std::make_shared<TRegionObject>(std::move(*region)));
}

bool TWmfPlayer::RegionRecord(const TWmfRecord& r) {
  // Framing needs region, brush, height and width; filling needs region and brush; the others need
  // the region alone.
  const std::size_t need = r.function == META_FRAMEREGION ? 4 : r.function == META_FILLREGION ? 2 : 1;
  if (!r.Has(need)) return false;
  const HRGN region = DeviceRegion(r.W(0));
  if (r.function == META_SELECTCLIPREGION) {
    SelectClipRgn(dc_, region);  // no region: back to no clipping
  } else if (region) {
    // Only these two records are sure to have a word 1, so the brush is not looked up for the
    // others.
    const TWmfSlot* brush = r.function == META_FILLREGION || r.function == META_FRAMEREGION ? Slot(r.W(1)) : nullptr;
    switch (r.function) {
      case META_FILLREGION:
        if (brush && brush->kind == TSlotKind::Brush && brush->handle) FillRgn(dc_, region, brush->handle);
        break;
      case META_FRAMEREGION:
        if (brush && brush->kind == TSlotKind::Brush && brush->handle) FrameRgn(dc_, region, brush->handle, r.S(3), r.S(2));
        break;
      case META_INVERTREGION: InvertRgn(dc_, region); break;
      default: PaintRgn(dc_, region); break;
    }
  }
  // The region was built for this one record and is released whichever call used it.
  if (region) DeleteObject(region);
  return true;
}

// ---- bitmaps ----

void TWmfPlayer::DrawDib(int x, int y, int w, int h, int xs, int ys, int ws, int hs, const std::span<const Byte>& info,
                         const std::span<const Byte>& bits, std::uint32_t usage, std::uint32_t rop, bool rowsFromTop) {
  // The clamp brings the 64-bit result back into the range of int. If the header yields no row
  // count, ys is passed on unchanged.
  if (const std::optional<std::int32_t> rows = DibHeaderRows(info.data(), info.size()); rowsFromTop && rows)
    ys = static_cast<int>(std::clamp<std::int64_t>(RowFromOtherEnd(ys, hs, *rows), INT32_MIN, INT32_MAX));
  dc_->StretchDIBits(x, y, w, h, xs, ys, ws, hs, bits.data(), bits.size(), info.data(), info.size(), usage, rop);
}

bool TWmfPlayer::Blit(const TWmfRecord& r) {
  // The forms without a bitmap have exactly the words the function's high byte names.
  const bool noBitmap = r.Words() == static_cast<std::size_t>(r.function >> 8);
  switch (r.function) {
    case META_PATBLT:
      if (!r.Has(6)) return false;
      PatBlt(dc_, r.S(5), r.S(4), r.S(3), r.S(2), r.L(0));
      return true;
    case META_STRETCHDIB: {
      if (!r.Has(11)) return false;
      const std::uint32_t usage = r.W(2);
      const std::optional<TPackedDib> dib = SplitPackedDib(r.From(11), usage);
      if (!dib) return false;
      // Words run backwards through the arguments: source height, width, y and x in 3 to 6, then
      // the destination likewise in 7 to 10.
      DrawDib(r.S(10), r.S(9), r.S(8), r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), dib->info, dib->bits, usage, r.L(0),
              false);
      return true;
    }
    case META_SETDIBTODEV: {
      if (!r.Has(9)) return false;
      const std::uint32_t usage = r.W(0);
      const std::optional<TPackedDib> dib = SplitPackedDib(r.From(9), usage);
      if (!dib) return false;
      // This record gives a first scan and a number of scans, which DrawDib has no parameters for,
      // so it calls the context directly.
      dc_->SetDIBitsToDevice(r.S(8), r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.W(2), r.W(1), dib->bits.data(),
                             dib->bits.size(), dib->info.data(), dib->info.size(), usage);
      return true;
    }
    case META_DIBSTRETCHBLT:
    case META_STRETCHBLT: {
      if (noBitmap) {  // rop, source size and corner, a reserved word, destination
        if (!r.Has(11)) return false;
        PatBlt(dc_, r.S(10), r.S(9), r.S(8), r.S(7), r.L(0));
        return true;
      }
      if (!r.Has(10)) return false;
      // Declared beside `dib` so that the converted bytes live until DrawDib has finished.
      std::optional<TDibBytes> bitmap;
      std::optional<TPackedDib> dib;
      if (r.function == META_DIBSTRETCHBLT) {
        dib = SplitPackedDib(r.From(10), DIB_RGB_COLORS);
        if (!dib) return false;
      } else if ((bitmap = DibOfBitmap16(r.From(10)))) {
        dib = TPackedDib{bitmap->info, bitmap->bits};
      } else {
        return true;  // a device bitmap without colours of its own
      }
      // Without the reserved word, the destination starts one word earlier than in the form above.
      DrawDib(r.S(9), r.S(8), r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.S(2), dib->info, dib->bits, DIB_RGB_COLORS,
              r.L(0), true);
      return true;
    }
    default: {  // META_DIBBITBLT, META_BITBLT
      // META_BITBLT is 0x0922, so a record of exactly 9 words has no bitmap. Its reserved word 4
      // moves the destination to words 5 to 8.
      if (noBitmap) {
        if (!r.Has(9)) return false;
        PatBlt(dc_, r.S(8), r.S(7), r.S(6), r.S(5), r.L(0));
        return true;
      }
      if (!r.Has(8)) return false;
      std::optional<TDibBytes> bitmap;
      std::optional<TPackedDib> dib;
      if (r.function == META_DIBBITBLT) {
        dib = SplitPackedDib(r.From(8), DIB_RGB_COLORS);
        if (!dib) return false;
      } else if ((bitmap = DibOfBitmap16(r.From(8)))) {
        dib = TPackedDib{bitmap->info, bitmap->bits};
      } else {
        return true;
      }
      // There is no separate source size: words 5 and 4 serve as width and height on both sides,
      // so nothing is stretched.
      DrawDib(r.S(7), r.S(6), r.S(5), r.S(4), r.S(3), r.S(2), r.S(5), r.S(4), dib->info, dib->bits, DIB_RGB_COLORS,
              r.L(0), true);
      return true;
    }
  }
}

}  // namespace platform::wmf_detail
