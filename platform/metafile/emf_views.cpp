/*
 * Turns raw metafile records into views whose counts and offsets have been checked. The parsers
 * test the record type and call CheckFixed before they read fixed fields, then test each variable
 * part with Fits before pointing a span or TEmfArray at it. Bitmaps in blits, brushes and pens go
 * through ReadDib, and both kinds of text record go through ReadText. Failures carry a message
 * built by Fail, and nothing is kept between calls. ValidateEmfRecord runs the matching parser and
 * keeps only its outcome.
 */
#include "platform/metafile/emf_views.h"

#include <algorithm>

#include "platform/metafile/metafile_dib.h"

namespace platform {
namespace {

// Copies the value out because `at` may come from the file and need not be aligned. It does no
// range check, so the caller must already have shown that four bytes at `at` are inside the
// record.
std::uint32_t RecordU32(const TEmfRecord& r, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, r.data + at, 4);
  return v;
}

RECTL RectAt(const TEmfRecord& r, std::size_t at) {
  RECTL v;
  std::memcpy(&v, r.data + at, sizeof v);
  return v;
}

// Whether `length` bytes from `offset` lie inside the record.
bool Fits(const TEmfRecord& r, std::uint64_t offset, std::uint64_t length) {
  // The offset is tested first so that the subtraction cannot wrap, and offset + length is never
  // formed. With size 100 and offset 96, length 4 passes and length 8 fails. A zero length at
  // offset 100 passes too.
  return offset <= r.size && length <= r.size - offset;
}

TEmfStatus Fail(const TEmfRecord& r, const std::string& what) {
  return TEmfStatus::Fail(EmfRecordError(r, what), r.offset);
}

// Must succeed before a parser reads fixed fields through RecordU32, RectAt or a struct pointer,
// as those reads make no check of their own.
TEmfStatus CheckFixed(const TEmfRecord& r) {
  if (r.size < EmfRecordMinSize(r.type)) return Fail(r, "the record is shorter than its fixed part");
  return {};
}

// Fills `out` with spans into the record, or leaves it without a bitmap when cbBmi is 0. That
// counts as success, since a record may omit its bitmap; the offsets are then ignored, but a
// nonzero cbBits is an error.
TEmfStatus ReadDib(const TEmfRecord& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                   std::uint32_t cbBits, std::uint32_t usage, TEmfDib& out) {
  out = TEmfDib{};
  out.usage = usage;
  if (cbBmi == 0) {
    if (cbBits != 0) return Fail(r, "bitmap bits without a bitmap header");
    return {};
  }
  if (!Fits(r, offBmi, cbBmi)) return Fail(r, "the bitmap header lies outside the record");
  // Twelve bytes are the smallest header, the core form, and this also guarantees the four bytes
  // of biSize read next.
  if (cbBmi < sizeof(BITMAPCOREHEADER)) return Fail(r, "the bitmap header is too short");
  const std::uint32_t biSize = RecordU32(r, offBmi);
  // biSize must stay within cbBmi because it tells where the header ends. With cbBmi 40, a biSize
  // of 40 passes, while 124 would claim bytes outside the header block.
  if (biSize < sizeof(BITMAPCOREHEADER) || biSize > cbBmi) return Fail(r, "the bitmap header size is wrong");
  if (!Fits(r, offBits, cbBits)) return Fail(r, "the bitmap bits lie outside the record");
  out.bmi = std::span<const Byte>(r.data + offBmi, cbBmi);
  out.bits = std::span<const Byte>(r.data + offBits, cbBits);
  return {};
}

// The EMRTEXT at `at`; without a stored rectangle (ETO_NO_RECT outside POLYTEXTOUT) it is 24
// bytes long, else 40.
TEmfStatus ReadText(const TEmfRecord& r, std::size_t at, bool wide, bool rectStored, TEmfText& out) {
  // 24 bytes cover the short layout: reference, nChars, offString, options and offDx. The options
  // have to be read before it is known whether a rectangle follows and the longer layout must be
  // checked.
  if (!Fits(r, at, 24)) return Fail(r, "the text fields lie outside the record");
  out = TEmfText{};
  std::memcpy(&out.reference, r.data + at, sizeof(POINTL));
  const std::uint32_t nChars = RecordU32(r, at + 8);
  const std::uint32_t offString = RecordU32(r, at + 12);
  out.options = RecordU32(r, at + 16);
  out.wide = wide;
  // The advance offset directly follows the options at +20 when no rectangle is stored. A 16-byte
  // rectangle moves it to +36.
  std::size_t offDxAt = at + 20;
  if (rectStored || (out.options & ETO_NO_RECT) == 0) {
    if (!Fits(r, at, sizeof(EMRTEXT))) return Fail(r, "the text fields lie outside the record");
    out.rect = RectAt(r, at + 20);
    offDxAt = at + 36;
  }
  const std::uint32_t offDx = RecordU32(r, offDxAt);
  // With no characters the string and advance offsets are not examined, so an empty text with
  // stray offsets is still accepted and its arrays stay empty.
  if (nChars > 0) {
    const std::uint64_t bytes = std::uint64_t{nChars} * (wide ? 2 : 1);
    if (!Fits(r, offString, bytes)) return Fail(r, "the string lies outside the record");
    if (wide)
      out.text = TEmfArray<char16_t>(r.data + offString, nChars);
    else
      out.ansiText = TEmfArray<Byte>(r.data + offString, nChars);
    if (offDx != 0) {
      // ETO_PDY stores an x and a y advance for each character: 5 characters then need 10 values,
      // or 40 bytes. The product is made in 64 bits so that a huge nChars cannot wrap and pass the
      // check.
      const std::uint64_t count = std::uint64_t{nChars} * ((out.options & ETO_PDY) ? 2 : 1);
      if (!Fits(r, offDx, count * 4)) return Fail(r, "the advances lie outside the record");
      out.dx = TEmfArray<std::int32_t>(r.data + offDx, static_cast<std::size_t>(count));
    }
  }
  return {};
}

bool IsWideText(std::uint32_t type) { return type == EMR_EXTTEXTOUTW || type == EMR_POLYTEXTOUTW; }

}  // namespace

// Copies at most 40 bytes and leaves what the stored header lacks at zero. A result with biSize 0
// means that there was no usable header.
BITMAPINFOHEADER TEmfDib::InfoHeader() const {
  BITMAPINFOHEADER h{};
  h.biSize = 0;
  if (bmi.size() < sizeof(BITMAPCOREHEADER)) return h;
  std::uint32_t size;
  std::memcpy(&size, bmi.data(), 4);
  // The core form has 16-bit dimensions and no compression field, which stays zero. The returned
  // biSize is 40 although the stored header has 12 bytes, so a color table must be located from
  // the size in `bmi`, not from this result.
  if (size == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, bmi.data(), sizeof core);
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = core.bcWidth;
    h.biHeight = core.bcHeight;
    h.biPlanes = core.bcPlanes;
    h.biBitCount = core.bcBitCount;
    return h;
  }
  // Longer headers are cut to the common 40 bytes but keep their own biSize: a 124-byte header
  // yields 40 copied bytes and biSize 124.
  std::memcpy(&h, bmi.data(), std::min<std::size_t>({size, bmi.size(), sizeof h}));
  return h;
}

TEmfResult<TEmfExtTextOutView> EmfExtTextOut(const TEmfRecord& r) {
  if (r.type != EMR_EXTTEXTOUTW && r.type != EMR_EXTTEXTOUTA) return Fail(r, "not a text record");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  TEmfExtTextOutView view;
  // The A and W records are read through the same struct; only the character width differs, and
  // ReadText gets that from the record type.
  view.record = reinterpret_cast<const EMREXTTEXTOUTW*>(r.data);
  if (TEmfStatus s = ReadText(r, offsetof(EMREXTTEXTOUTW, emrtext), IsWideText(r.type), false, view.text); !s) return s;
  return view;
}

TEmfResult<std::vector<TEmfText>> EmfPolyTextOut(const TEmfRecord& r) {
  if (r.type != EMR_POLYTEXTOUTW && r.type != EMR_POLYTEXTOUTA) return Fail(r, "not a text record");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  const std::uint32_t count = RecordU32(r, offsetof(EMRPOLYTEXTOUTW, cStrings));
  // Checking the whole EMRTEXT array first also bounds the allocation below. A count of 1000 needs
  // 40000 bytes in the record, so a small record cannot request a huge vector.
  if (!Fits(r, sizeof(EMRPOLYTEXTOUTW), std::uint64_t{count} * sizeof(EMRTEXT))) {
    return Fail(r, "the strings lie outside the record");
  }
  std::vector<TEmfText> texts(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = sizeof(EMRPOLYTEXTOUTW) + std::size_t{i} * sizeof(EMRTEXT);
    // One bad string fails the whole record, so callers never receive a partial list.
    if (TEmfStatus s = ReadText(r, at, IsWideText(r.type), true, texts[i]); !s) return s;
  }
  return texts;
}

// The type sets two independent choices: the point size, and whether the points stand alone,
// follow a table of polygon counts, or are followed by one type byte each.
TEmfResult<TEmfPolyView> EmfPoly(const TEmfRecord& r) {
  TEmfPolyView view;
  view.type = r.type;
  bool polyPoly = false, draw = false;
  switch (r.type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: break;
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: view.shortPoints = true; break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: polyPoly = true; break;
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: polyPoly = view.shortPoints = true; break;
    case EMR_POLYDRAW: draw = true; break;
    case EMR_POLYDRAW16: draw = view.shortPoints = true; break;
    default: return Fail(r, "not a poly record");
  }
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  view.bounds = RectAt(r, 8);
  const std::uint64_t pointSize = view.shortPoints ? sizeof(POINTS) : sizeof(POINTL);
  std::size_t pointsAt = sizeof(EMRPOLYLINE);
  // Offset 24 holds the point count for the plain and draw forms. In the polygon-list forms it
  // holds the number of polygons, and the point count comes at 28.
  std::uint32_t total = RecordU32(r, 24);
  if (polyPoly) {
    const std::uint32_t nPolys = RecordU32(r, 24);
    total = RecordU32(r, 28);
    if (!Fits(r, sizeof(EMRPOLYPOLYLINE), std::uint64_t{nPolys} * 4 + std::uint64_t{total} * pointSize)) {
      return Fail(r, "the polygon counts and points lie outside the record");
    }
    view.polyCounts = TEmfArray<std::uint32_t>(r.data + sizeof(EMRPOLYPOLYLINE), nPolys);
    // A 64-bit sum cannot wrap into a false match: counts 0xFFFFFFFF and 2 would give 1 in 32
    // bits. Counts 3 and 4 require a total of 7, which lets callers walk the points polygon by
    // polygon without passing the end.
    std::uint64_t sum = 0;
    for (std::uint32_t count : view.polyCounts) sum += count;
    if (sum != total) return Fail(r, "the polygon counts do not add up to the point count");
    pointsAt = sizeof(EMRPOLYPOLYLINE) + std::size_t{nPolys} * 4;
  } else {
    const std::uint64_t typeBytes = draw ? total : 0;
    if (!Fits(r, pointsAt, std::uint64_t{total} * pointSize + typeBytes)) return Fail(r, "the points lie outside the record");
    // The type bytes come after all the points. Three 16-bit points take 12 bytes, so their types
    // are the 3 bytes starting at pointsAt + 12.
    if (draw) view.pointTypes = TEmfArray<Byte>(r.data + pointsAt + total * pointSize, total);
  }
  if (view.shortPoints)
    view.points16 = TEmfArray<POINTS>(r.data + pointsAt, total);
  else
    view.points32 = TEmfArray<POINTL>(r.data + pointsAt, total);
  return view;
}

// EmfBlit uses this as its gate, and its switch reads the types without a case of their own as
// EMRSTRETCHBLT. A type added here with another layout needs its own case there.
bool IsEmfBlitRecord(std::uint32_t type) {
  switch (type) {
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: return true;
    default: return false;
  }
}

TEmfResult<TEmfBlitView> EmfBlit(const TEmfRecord& r) {
  TEmfBlitView view;
  view.type = r.type;
  if (!IsEmfBlitRecord(r.type)) return Fail(r, "not a bitmap record");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  view.bounds = RectAt(r, 8);
  TEmfStatus status;
  const auto source = [&](const auto* p) {
    status = ReadDib(r, p->offBmiSrc, p->cbBmiSrc, p->offBitsSrc, p->cbBitsSrc, p->iUsageSrc, view.source);
  };
  const auto mask = [&](const auto* p) {
    // Skipped once the source has failed, so that the first error is the one reported.
    if (status) status = ReadDib(r, p->offBmiMask, p->cbBmiMask, p->offBitsMask, p->cbBitsMask, p->iUsageMask, view.mask);
  };
  // The source rectangle as the record gives it; `fromBottom` for the DIB records.
  TEmfBlitSource& part = view.sourcePart;
  bool fromBottom = false;
  const auto rectangle = [&part](std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    part = {x, y, width, height};
  };
  switch (r.type) {
    case EMR_BITBLT: {
      const auto* b = r.As<EMRBITBLT>();
      source(b);
      // BITBLT and MASKBLT copy without scaling and store no source extents, so the destination
      // extents serve for both.
      rectangle(b->xSrc, b->ySrc, b->cxDest, b->cyDest);
      break;
    }
    case EMR_MASKBLT: {
      const auto* b = r.As<EMRMASKBLT>();
      source(b);
      mask(b);
      rectangle(b->xSrc, b->ySrc, b->cxDest, b->cyDest);
      break;
    }
    case EMR_PLGBLT: {
      const auto* b = r.As<EMRPLGBLT>();
      source(b);
      mask(b);
      rectangle(b->xSrc, b->ySrc, b->cxSrc, b->cySrc);
      break;
    }
    case EMR_SETDIBITSTODEVICE: {
      const auto* b = r.As<EMRSETDIBITSTODEVICE>();
      source(b);
      rectangle(b->xSrc, b->ySrc, b->cxSrc, b->cySrc);
      fromBottom = true;
      break;
    }
    case EMR_STRETCHDIBITS: {
      const auto* b = r.As<EMRSTRETCHDIBITS>();
      source(b);
      rectangle(b->xSrc, b->ySrc, b->cxSrc, b->cySrc);
      fromBottom = true;
      break;
    }
    // STRETCHBLT, ALPHABLEND and TRANSPARENTBLT arrive here and are read through one struct.
    default: {
      const auto* b = r.As<EMRSTRETCHBLT>();
      source(b);
      rectangle(b->xSrc, b->ySrc, b->cxSrc, b->cySrc);
      break;
    }
  }
  if (!status) return status;
  // Has to follow the status check, because the height comes from the header that ReadDib
  // accepted, and the rectangle, because it needs part.height. biHeight is passed with its sign,
  // which distinguishes bottom-up from top-down bitmaps.
  if (fromBottom) part.y = RowFromOtherEnd(part.y, part.height, view.source.InfoHeader().biHeight);
  return view;
}

TEmfResult<TEmfPatternBrushView> EmfPatternBrush(const TEmfRecord& r) {
  if (r.type != EMR_CREATEMONOBRUSH && r.type != EMR_CREATEDIBPATTERNBRUSHPT) return Fail(r, "not a pattern brush");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  TEmfPatternBrushView view;
  // Both brush types are read through this one struct.
  view.record = r.As<EMRCREATEDIBPATTERNBRUSHPT>();
  const auto* p = view.record;
  if (TEmfStatus s = ReadDib(r, p->offBmi, p->cbBmi, p->offBits, p->cbBits, p->iUsage, view.pattern); !s) return s;
  return view;
}

TEmfResult<TEmfExtPenView> EmfExtCreatePen(const TEmfRecord& r) {
  if (r.type != EMR_EXTCREATEPEN) return Fail(r, "not an extended pen");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  TEmfExtPenView view;
  view.record = r.As<EMREXTCREATEPEN>();
  const auto* p = view.record;
  // Style entries are 4 bytes each and start right after the struct, so 3 entries need 12 more
  // bytes.
  if (!Fits(r, sizeof(EMREXTCREATEPEN), std::uint64_t{p->elp.elpNumEntries} * 4)) {
    return Fail(r, "the style entries lie outside the record");
  }
  view.styleEntries = TEmfArray<std::uint32_t>(r.data + sizeof(EMREXTCREATEPEN), p->elp.elpNumEntries);
  // A pen record has no usage field, hence the fixed DIB_RGB_COLORS. A pen without a bitmap
  // succeeds with an empty pattern.
  if (TEmfStatus s = ReadDib(r, p->offBmi, p->cbBmi, p->offBits, p->cbBits, DIB_RGB_COLORS, view.pattern); !s) return s;
  return view;
}

std::u16string TEmfFontView::FaceName() const {
  const char16_t* begin = logFont.lfFaceName;
  // The search stops at the end of the array, so a name that fills all 32 units without a NUL is
  // returned whole.
  return std::u16string(begin, std::find(begin, begin + LF_FACESIZE, u'\0'));
}

// The record has no field naming its form, so the size decides, tested from the longest form down.
// Anything shorter than both limits stays a plain LOGFONTW with empty fullName and style.
TEmfResult<TEmfFontView> EmfExtCreateFont(const TEmfRecord& r) {
  if (r.type != EMR_EXTCREATEFONTINDIRECTW) return Fail(r, "not a font record");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  TEmfFontView view;
  view.ihFont = RecordU32(r, 8);
  std::memcpy(&view.logFont, r.data + 12, sizeof(LOGFONTW));
  if (r.size >= kEmfFontRecordEnumLogFontSize) {
    const std::uint32_t axes = RecordU32(r, 12 + sizeof(ENUMLOGFONTEXW) + 4);
    // The axis count is capped as well as fitted to the record: 2 axes need 8 bytes after the
    // fixed part of this form.
    if (axes > MM_MAX_NUMAXES || !Fits(r, kEmfFontRecordEnumLogFontSize, std::uint64_t{axes} * 4)) {
      return Fail(r, "the design vector lies outside the record");
    }
    view.form = TEmfFontForm::EnumLogFontExDv;
  } else if (r.size >= kEmfFontRecordExtLogFontSize) {
    view.form = TEmfFontForm::ExtLogFont;
  }
  if (view.form != TEmfFontForm::LogFont) {
    // Makes no range check and relies on the size test that chose the form. A field without a NUL
    // keeps its full width.
    const auto text = [&](std::size_t at, std::size_t units) {
      std::u16string s(units, u'\0');
      std::memcpy(s.data(), r.data + at, units * 2);
      s.resize(s.find(u'\0') == std::u16string::npos ? units : s.find(u'\0'));
      return s;
    };
    // Both longer forms begin with the same fields: LOGFONTW takes 92 bytes, so the full name
    // starts at 12 + 92 = 104 and the style 128 bytes later, at 232.
    view.fullName = text(12 + sizeof(LOGFONTW), LF_FULLFACESIZE);
    view.style = text(12 + sizeof(LOGFONTW) + 2 * LF_FULLFACESIZE, LF_FACESIZE);
  }
  return view;
}

TEmfResult<TEmfRegionView> EmfRegion(const TEmfRecord& r) {
  TEmfRegionView view;
  view.type = r.type;
  std::size_t dataAt = 0;
  std::uint32_t cb = 0;
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  switch (r.type) {
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
      view.bounds = RectAt(r, 8);
      cb = RecordU32(r, 24);
      // Each record has different fields before its region data, so the start depends on the type.
      // PAINTRGN shares the INVERTRGN layout.
      dataAt = r.type == EMR_FILLRGN ? sizeof(EMRFILLRGN) : r.type == EMR_FRAMERGN ? sizeof(EMRFRAMERGN) : sizeof(EMRINVERTRGN);
      if (r.type == EMR_FILLRGN || r.type == EMR_FRAMERGN) view.ihBrush = RecordU32(r, 28);
      if (r.type == EMR_FRAMERGN) std::memcpy(&view.stroke, r.data + 32, sizeof(SIZEL));
      break;
    case EMR_EXTSELECTCLIPRGN:
      cb = RecordU32(r, 8);
      view.mode = RecordU32(r, 12);
      dataAt = sizeof(EMREXTSELECTCLIPRGN);
      break;
    default: return Fail(r, "not a region record");
  }
  if (!Fits(r, dataAt, cb)) return Fail(r, "the region data lie outside the record");
  // A record without region data is valid and returns with `data` and `rects` empty.
  if (cb == 0) return view;
  if (cb < sizeof(RGNDATAHEADER)) return Fail(r, "the region data are too short");
  std::memcpy(&view.header, r.data + dataAt, sizeof(RGNDATAHEADER));
  // The upper bound also keeps the subtraction below from wrapping. With cb 64 and dwSize 32, 32
  // bytes remain, so nCount may be at most 2.
  if (view.header.dwSize < sizeof(RGNDATAHEADER) || view.header.dwSize > cb) return Fail(r, "the region header size is wrong");
  if (std::uint64_t{view.header.nCount} * sizeof(RECTL) > cb - view.header.dwSize) {
    return Fail(r, "the region rectangles exceed the region data");
  }
  view.data = std::span<const Byte>(r.data + dataAt, cb);
  // The rectangles start after dwSize bytes, not after sizeof(RGNDATAHEADER), so a longer header
  // is skipped correctly.
  view.rects = TEmfArray<RECTL>(r.data + dataAt + view.header.dwSize, view.header.nCount);
  if (r.type == EMR_EXTSELECTCLIPRGN) view.bounds = view.header.rcBound;
  return view;
}

TEmfResult<TEmfPaletteView> EmfPalette(const TEmfRecord& r) {
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  TEmfPaletteView view;
  // The cases only set where the entries start, how many there are and where they must end; one
  // shared check after the switch covers all three types.
  std::uint64_t at = 0, count = 0, limit = r.size;
  switch (r.type) {
    case EMR_CREATEPALETTE: {
      const auto* p = r.As<EMRCREATEPALETTE>();
      view.ihPal = p->ihPal;
      view.version = p->palVersion;
      at = sizeof(EMRCREATEPALETTE);
      count = p->palNumEntries;
      break;
    }
    case EMR_SETPALETTEENTRIES: {
      const auto* p = r.As<EMRSETPALETTEENTRIES>();
      view.ihPal = p->ihPal;
      view.start = p->iStart;
      at = sizeof(EMRSETPALETTEENTRIES);
      count = p->cEntries;
      break;
    }
    case EMR_EOF: {
      const auto* p = r.As<EMREOF>();
      count = p->nPalEntries;
      at = p->offPalEntries;
      // The last four bytes hold nSizeLast, so entries must end before them. In a 28-byte record
      // with entries at 16 the limit is 24: two entries fit, a third would not.
      limit = r.size - 4;  // nSizeLast
      // The fields before the palette take 16 bytes: type, size, entry count and offset. With no
      // entries the offset is not used and may hold anything.
      if (count != 0 && at < 16) return Fail(r, "the palette overlaps the record's fields");
      break;
    }
    default: return Fail(r, "not a palette record");
  }
  if (count != 0 && (at > limit || count * 4 > limit - at)) return Fail(r, "the palette entries lie outside the record");
  if (count != 0) view.entries = TEmfArray<PALETTEENTRY>(r.data + at, static_cast<std::size_t>(count));
  return view;
}

TEmfResult<std::span<const Byte>> EmfCommentData(const TEmfRecord& r) {
  if (r.type != EMR_GDICOMMENT) return Fail(r, "not a comment");
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  const std::uint32_t cb = RecordU32(r, 8);
  // A count of 0 passes and gives an empty span, which is a success and not an error.
  if (!Fits(r, sizeof(EMRGDICOMMENT), cb)) return Fail(r, "the comment data lie outside the record");
  return std::span<const Byte>(r.data + sizeof(EMRGDICOMMENT), cb);
}

TEmfStatus ValidateEmfRecord(const TEmfRecord& r) {
  if (TEmfStatus s = CheckFixed(r); !s) return s;
  // TEmfResult keeps only the error text, so the record's offset is put back here for the caller.
  const auto status = [](const auto& result, const TEmfRecord& rec) {
    return result ? TEmfStatus{} : TEmfStatus::Fail(result.Error(), rec.offset);
  };
  switch (r.type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: return status(EmfExtTextOut(r), r);
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: return status(EmfPolyTextOut(r), r);
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYDRAW:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
    case EMR_POLYDRAW16: return status(EmfPoly(r), r);
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: return status(EmfBlit(r), r);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: return status(EmfPatternBrush(r), r);
    case EMR_EXTCREATEPEN: return status(EmfExtCreatePen(r), r);
    case EMR_EXTCREATEFONTINDIRECTW: return status(EmfExtCreateFont(r), r);
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
    case EMR_EXTSELECTCLIPRGN: return status(EmfRegion(r), r);
    case EMR_CREATEPALETTE:
    case EMR_SETPALETTEENTRIES:
    case EMR_EOF: return status(EmfPalette(r), r);
    case EMR_GDICOMMENT: return status(EmfCommentData(r), r);
    // Other types pass on the fixed-size check alone. A new parser must be given a case above, or
    // its counts and offsets go unchecked here.
    default: return {};
  }
}

}  // namespace platform
