/*
 * Serialises drawing calls into one growing byte buffer that starts with zeroed space for the
 * metafile header. A record is opened by Start, which writes its type and an empty size, filled by
 * Put, and sealed by Finish, which pads it, patches the size and updates the record and handle
 * counts. Methods with variable parts work out their offsets first, then write the parts in that
 * same order with the same padding. IncludeBounds gathers the drawn area separately, since adding
 * a record does not touch it. Close must come last: it writes the final record and fills in the
 * header from the collected totals.
 */
#include "platform/metafile/emf_writer.h"

#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include "platform/graphics/graphic_errors.h"

namespace platform {
namespace {

// The largest multiple of four that fits in 32 bits. Record sizes, offsets and the header's byte
// count are 32-bit fields, and a limit that is itself a multiple of four leaves room for padding.
constexpr std::uint32_t kMaxBytes = 0xFFFFFFFCu;
constexpr std::size_t kInitialCapacity = 64 * 1024;

// Rounds up to a multiple of four: 5 becomes 8, while 8 stays 8.
std::size_t Round4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Lists the record types that carry a new object's index directly after type and size. Finish
// relies on that position, so a type added here must have the same layout.
bool CreatesObject(std::uint32_t type) {
  switch (type) {
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEPALETTE:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEPEN:
    case EMR_CREATECOLORSPACE:
    case EMR_CREATECOLORSPACEW: return true;
    default: return false;
  }
}

}  // namespace

// One inch is 2540 units, so 96 pixels give 2540 and 1 pixel gives 26 (26.458 rounded). Halves
// round away from zero, the same way for negative coordinates.
std::int32_t EmfPixelsToHimetric(std::int32_t pixels) {
  return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / kEmfReferencePixelsPerInch));
}

// Undoes the pixel conversion for whole pixels: 26 gives 0.98, which rounds back to 1. The other
// direction loses detail, since a pixel covers about 26 units.
std::int32_t EmfHimetricToPixels(std::int32_t himetric) {
  return static_cast<std::int32_t>(std::lround(himetric * double{kEmfReferencePixelsPerInch} / 2540.0));
}

TEmfWriter::TEmfWriter(TEmfWriterOptions options) : options_(std::move(options)) {
  // The header: fixed fields, then the description; completed by Close.
  std::u16string& d = options_.description;
  buffer_.reserve(kInitialCapacity);  // a page of text, without growing from a few bytes
  // Resizing zero-fills the header space, which Close overwrites once the totals are known.
  // Rounding the length up makes the first record start on a multiple of four, which PadTo4
  // depends on.
  buffer_.resize(Round4(sizeof(ENHMETAHEADER) + d.size() * 2));
  if (!d.empty()) std::memcpy(buffer_.data() + sizeof(ENHMETAHEADER), d.data(), d.size() * 2);
}

// Returns an offset rather than a pointer, because later Puts may reallocate the buffer. The size
// stays 0 until Finish is called with this offset. A closed writer throws before anything is
// appended.
std::size_t TEmfWriter::Start(std::uint32_t type) {
  if (closed_) throw std::logic_error("metafile writer is closed");
  const std::size_t start = buffer_.size();
  EMR emr{type, 0};
  Put(&emr, sizeof emr);
  return start;
}

void TEmfWriter::Put(const void* data, std::size_t size) {
  // Empty spans may carry a null pointer, so they leave before any pointer arithmetic.
  if (size == 0) return;
  // Compares against the space left instead of adding the sizes, so a huge size cannot wrap around
  // and pass.
  if (size > kMaxBytes - buffer_.size()) throw EOutOfResources("Out of system resources");
  const auto* bytes = static_cast<const Byte*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + size);  // no zero fill before the copy
}

// Pads by the position in the whole buffer. That equals padding within the record because records
// begin on multiples of four. It adds 0 to 3 bytes, so calling it when already aligned is
// harmless.
void TEmfWriter::PadTo4() {
  static const Byte zeros[4] = {};
  Put(zeros, Round4(buffer_.size()) - buffer_.size());
}

void TEmfWriter::Finish(std::size_t start) {
  PadTo4();
  // Taken after padding, so the stored size includes the fill bytes and a reader can step from one
  // record to the next by adding it.
  const auto size = static_cast<std::uint32_t>(buffer_.size() - start);
  std::memcpy(buffer_.data() + start + 4, &size, 4);
  std::uint32_t type;
  std::memcpy(&type, buffer_.data() + start, 4);
  // The index sits at bytes 8 to 11, so a record shorter than 12 bytes has none to read.
  if (CreatesObject(type) && size >= 12) {
    std::uint32_t ih;
    std::memcpy(&ih, buffer_.data() + start + 8, 4);
    // Keeps the handle count one above the highest index used: creating index 3 raises it to 4,
    // and reusing index 1 later changes nothing. Stock objects take no slot in the table and are
    // skipped.
    if (!IsEmfStockObject(ih) && ih >= handles_) handles_ = ih + 1;
  }
  ++records_;
}

void TEmfWriter::AddBytes(std::uint32_t type, const void* fixed, std::size_t fixedSize, std::span<const Byte> tail) {
  // Without this check the subtraction below would wrap to a huge size.
  if (fixedSize < sizeof(EMR)) throw std::invalid_argument("metafile record without its type and size");
  const std::size_t start = Start(type);
  // Skips the caller's own type and size, since Start has already written them; whatever `fixed`
  // holds there is ignored. With 12 fixed bytes and a 5-byte tail the record is 17 bytes, padded
  // to 20.
  Put(static_cast<const Byte*>(fixed) + sizeof(EMR), fixedSize - sizeof(EMR));
  Put(tail);
  Finish(start);
}

void TEmfWriter::AddEmpty(std::uint32_t type) { Finish(Start(type)); }

void TEmfWriter::AddValue(std::uint32_t type, std::uint32_t value) {
  const std::size_t start = Start(type);
  Put(&value, 4);
  Finish(start);
}

void TEmfWriter::ExtTextOutW(const RECTL& bounds, std::uint32_t graphicsMode, float exScale, float eyScale,
                             POINTL reference, std::uint32_t options, const RECTL* rect, std::u16string_view text,
                             std::span<const std::int32_t> dx) {
  EMREXTTEXTOUTW r{};
  r.rclBounds = bounds;
  r.iGraphicsMode = graphicsMode;
  r.exScale = exScale;
  r.eyScale = eyScale;
  r.emrtext.ptlReference = reference;
  r.emrtext.nChars = static_cast<std::uint32_t>(text.size());
  r.emrtext.fOptions = options & ~ETO_NO_RECT;  // the rectangle is always stored
  r.emrtext.rcl = rect ? *rect : RECTL{0, 0, -1, -1};
  // Offsets count from the start of the record, type and size included, so the text begins right
  // after the full structure.
  r.emrtext.offString = sizeof(EMREXTTEXTOUTW);
  // Must match the PadTo4 after the text below. Three characters take 6 bytes, padded to 8, so the
  // advances start 8 bytes past the structure.
  r.emrtext.offDx = dx.empty() ? 0 : static_cast<std::uint32_t>(sizeof(EMREXTTEXTOUTW) + Round4(text.size() * 2));
  const std::size_t start = Start(EMR_EXTTEXTOUTW);
  Put(reinterpret_cast<const Byte*>(&r) + sizeof(EMR), sizeof r - sizeof(EMR));
  Put(text.data(), text.size() * 2);
  PadTo4();
  Put(dx.data(), dx.size_bytes());
  Finish(start);
}

// Both point widths share the same fixed part; just the bytes per point differ. The caller has to
// pass a type that matches the point width, as the two are not compared here.
template <class P>
void TEmfWriter::PolyOf(std::uint32_t type, const RECTL& bounds, std::span<const P> points) {
  EMRPOLYLINE r{};
  r.rclBounds = bounds;
  r.cptl = static_cast<std::uint32_t>(points.size());
  AddBytes(type, &r, sizeof r, std::span<const Byte>(reinterpret_cast<const Byte*>(points.data()), points.size_bytes()));
}

template <class P>
void TEmfWriter::PolyPolyOf(std::uint32_t type, const RECTL& bounds, std::span<const std::uint32_t> counts,
                            std::span<const P> points) {
  // Summed in 64 bits so that large counts cannot wrap around to a matching total. Counts 3 and 4
  // need exactly 7 points.
  if (std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}) != points.size()) {
    throw std::invalid_argument("polygon counts do not add up to the points");
  }
  EMRPOLYPOLYLINE r{};
  r.rclBounds = bounds;
  r.nPolys = static_cast<std::uint32_t>(counts.size());
  r.cptl = static_cast<std::uint32_t>(points.size());
  const std::size_t start = Start(type);
  Put(reinterpret_cast<const Byte*>(&r) + sizeof(EMR), sizeof r - sizeof(EMR));
  Put(counts.data(), counts.size_bytes());
  Put(points.data(), points.size_bytes());
  Finish(start);
}

template <class P>
void TEmfWriter::PolyDrawOf(std::uint32_t type, const RECTL& bounds, std::span<const P> points,
                            std::span<const Byte> types) {
  if (types.size() != points.size()) throw std::invalid_argument("one point type per point");
  EMRPOLYDRAW r{};
  r.rclBounds = bounds;
  r.cptl = static_cast<std::uint32_t>(points.size());
  const std::size_t start = Start(type);
  Put(reinterpret_cast<const Byte*>(&r) + sizeof(EMR), sizeof r - sizeof(EMR));
  // Points go before the types: the one-byte types may end off a 4-byte boundary, and Finish then
  // pads them. Five points leave 5 type bytes and 3 fill bytes.
  Put(points.data(), points.size_bytes());
  Put(types);
  Finish(start);
}

void TEmfWriter::Poly(std::uint32_t type, const RECTL& bounds, std::span<const POINTS> points) {
  PolyOf(type, bounds, points);
}
void TEmfWriter::Poly(std::uint32_t type, const RECTL& bounds, std::span<const POINTL> points) {
  PolyOf(type, bounds, points);
}
void TEmfWriter::PolyPoly(std::uint32_t type, const RECTL& bounds, std::span<const std::uint32_t> counts,
                          std::span<const POINTS> points) {
  PolyPolyOf(type, bounds, counts, points);
}
void TEmfWriter::PolyPoly(std::uint32_t type, const RECTL& bounds, std::span<const std::uint32_t> counts,
                          std::span<const POINTL> points) {
  PolyPolyOf(type, bounds, counts, points);
}
void TEmfWriter::PolyDraw(const RECTL& bounds, std::span<const POINTS> points, std::span<const Byte> types) {
  PolyDrawOf(EMR_POLYDRAW16, bounds, points, types);
}
void TEmfWriter::PolyDraw(const RECTL& bounds, std::span<const POINTL> points, std::span<const Byte> types) {
  PolyDrawOf(EMR_POLYDRAW, bounds, points, types);
}

// Takes `fixed` by value because it overwrites the offsets and sizes in it; the caller's structure
// stays as it was.
template <class T>
void TEmfWriter::Blit(std::uint32_t type, T fixed, std::span<const Byte> bmi, std::span<const Byte> bits,
                      std::span<const Byte> maskBmi, std::span<const Byte> maskBits) {
  std::size_t at = sizeof(T);
  // Hands out positions in the order of the calls. The size stored is the real one, while `at`
  // advances by the padded one: with a 40-byte `bmi` and 10 bytes of `bits`, the bits start at
  // sizeof(T) + 40 and the next part 12 bytes later.
  const auto place = [&at](std::span<const Byte> part, std::uint32_t& off, std::uint32_t& cb) {
    off = part.empty() ? 0 : static_cast<std::uint32_t>(at);
    cb = static_cast<std::uint32_t>(part.size());
    at += Round4(part.size());
  };
  // Bits cannot be interpreted without their BITMAPINFO, so they are dropped along with it.
  if (bmi.empty()) bits = {};
  place(bmi, fixed.offBmiSrc, fixed.cbBmiSrc);
  place(bits, fixed.offBitsSrc, fixed.cbBitsSrc);
  // The mask fields exist in this one structure, so the branch has to be removed at compile time
  // for the others.
  if constexpr (std::is_same_v<T, EMRMASKBLT>) {
    if (maskBmi.empty()) maskBits = {};
    place(maskBmi, fixed.offBmiMask, fixed.cbBmiMask);
    place(maskBits, fixed.offBitsMask, fixed.cbBitsMask);
  }
  const std::size_t start = Start(type);
  Put(reinterpret_cast<const Byte*>(&fixed) + sizeof(EMR), sizeof(T) - sizeof(EMR));
  // Same order and padding as the `place` calls above, or the stored offsets would point at the
  // wrong bytes. Empty parts add nothing, which covers the records without a mask.
  for (std::span<const Byte> part : {bmi, bits, maskBmi, maskBits}) {
    Put(part);
    PadTo4();
  }
  Finish(start);
}

void TEmfWriter::BitBlt(const EMRBITBLT& fixed, std::span<const Byte> bmi, std::span<const Byte> bits) {
  Blit(EMR_BITBLT, fixed, bmi, bits);
}
void TEmfWriter::StretchBlt(const EMRSTRETCHBLT& fixed, std::span<const Byte> bmi, std::span<const Byte> bits) {
  Blit(EMR_STRETCHBLT, fixed, bmi, bits);
}
void TEmfWriter::AlphaBlend(const EMRALPHABLEND& fixed, std::span<const Byte> bmi, std::span<const Byte> bits) {
  Blit(EMR_ALPHABLEND, fixed, bmi, bits);
}
void TEmfWriter::MaskBlt(const EMRMASKBLT& fixed, std::span<const Byte> bmi, std::span<const Byte> bits,
                         std::span<const Byte> maskBmi, std::span<const Byte> maskBits) {
  Blit(EMR_MASKBLT, fixed, bmi, bits, maskBmi, maskBits);
}
void TEmfWriter::SetDIBitsToDevice(const EMRSETDIBITSTODEVICE& fixed, std::span<const Byte> bmi,
                                   std::span<const Byte> bits) {
  Blit(EMR_SETDIBITSTODEVICE, fixed, bmi, bits);
}
void TEmfWriter::StretchDIBits(const EMRSTRETCHDIBITS& fixed, std::span<const Byte> bmi, std::span<const Byte> bits) {
  Blit(EMR_STRETCHDIBITS, fixed, bmi, bits);
}

void TEmfWriter::CreatePen(std::uint32_t ihPen, const LOGPEN& pen) {
  EMRCREATEPEN r{};
  r.ihPen = ihPen;
  r.lopn = pen;
  Add(EMR_CREATEPEN, r);
}

void TEmfWriter::ExtCreatePen(std::uint32_t ihPen, const EXTLOGPEN32& pen, std::span<const std::uint32_t> styleEntries,
                              std::span<const Byte> bmi, std::span<const Byte> bits) {
  EMREXTCREATEPEN r{};
  r.ihPen = ihPen;
  r.elp = pen;
  // The count comes from the span, replacing whatever `pen` holds, so it agrees with the entries
  // written below.
  r.elp.elpNumEntries = static_cast<std::uint32_t>(styleEntries.size());
  if (bmi.empty()) bits = {};
  // The style entries come between the structure and the bitmap: two 4-byte entries move `bmi` to
  // sizeof r + 8.
  std::size_t at = sizeof r + styleEntries.size_bytes();
  r.offBmi = bmi.empty() ? 0 : static_cast<std::uint32_t>(at);
  r.cbBmi = static_cast<std::uint32_t>(bmi.size());
  at += Round4(bmi.size());
  r.offBits = bits.empty() ? 0 : static_cast<std::uint32_t>(at);
  r.cbBits = static_cast<std::uint32_t>(bits.size());
  const std::size_t start = Start(EMR_EXTCREATEPEN);
  Put(reinterpret_cast<const Byte*>(&r) + sizeof(EMR), sizeof r - sizeof(EMR));
  Put(styleEntries.data(), styleEntries.size_bytes());
  Put(bmi);
  PadTo4();
  Put(bits);
  Finish(start);
}

void TEmfWriter::CreateBrushIndirect(std::uint32_t ihBrush, const LOGBRUSH& brush) {
  EMRCREATEBRUSHINDIRECT r{};
  r.ihBrush = ihBrush;
  r.lb = brush;
  Add(EMR_CREATEBRUSHINDIRECT, r);
}

// The two brush record types share this layout, so the caller's `type` alone tells them apart.
void TEmfWriter::CreatePatternBrush(std::uint32_t type, std::uint32_t ihBrush, std::uint32_t usage,
                                   std::span<const Byte> bmi, std::span<const Byte> bits) {
  EMRCREATEDIBPATTERNBRUSHPT r{};
  r.ihBrush = ihBrush;
  r.iUsage = usage;
  if (bmi.empty()) bits = {};
  r.offBmi = bmi.empty() ? 0 : static_cast<std::uint32_t>(sizeof r);
  r.cbBmi = static_cast<std::uint32_t>(bmi.size());
  r.offBits = bits.empty() ? 0 : static_cast<std::uint32_t>(sizeof r + Round4(bmi.size()));
  r.cbBits = static_cast<std::uint32_t>(bits.size());
  const std::size_t start = Start(type);
  Put(reinterpret_cast<const Byte*>(&r) + sizeof(EMR), sizeof r - sizeof(EMR));
  Put(bmi);
  PadTo4();
  Put(bits);
  Finish(start);
}

void TEmfWriter::ExtCreateFontIndirectW(std::uint32_t ihFont, const LOGFONTW& font) {
  EMREXTCREATEFONTINDIRECTW r{};
  r.ihFont = ihFont;
  r.elfw = font;
  Add(EMR_EXTCREATEFONTINDIRECTW, r);
}

void TEmfWriter::ExtCreateFontIndirectW(std::uint32_t ihFont, const EXTLOGFONTW& font) {
  struct {
    EMR emr;
    std::uint32_t ihFont;
    EXTLOGFONTW elfw;
  } r{};
  // Stops the build if the local structure's layout ever drifts from the expected record size.
  static_assert(sizeof r == kEmfFontRecordExtLogFontSize);
  r.ihFont = ihFont;
  r.elfw = font;
  AddBytes(EMR_EXTCREATEFONTINDIRECTW, &r, sizeof r);
}

void TEmfWriter::CreatePalette(std::uint32_t ihPal, std::span<const PALETTEENTRY> entries) {
  EMRCREATEPALETTE r{};
  r.ihPal = ihPal;
  // The count field has 16 bits, so longer palettes are cut: 70000 entries are stored as 65535.
  // The tail below uses the clamped count, which keeps count and data in step.
  r.palNumEntries = static_cast<Word>(std::min<std::size_t>(entries.size(), 0xFFFF));
  AddBytes(EMR_CREATEPALETTE, &r, sizeof r,
           std::span<const Byte>(reinterpret_cast<const Byte*>(entries.data()), r.palNumEntries * sizeof(PALETTEENTRY)));
}

void TEmfWriter::ExtSelectClipRgn(std::uint32_t mode, std::span<const Byte> rgnData) {
  EMREXTSELECTCLIPRGN r{};
  // Holds the unpadded length, as in the other region records; fill bytes added by Finish count in
  // the record size alone.
  r.cbRgnData = static_cast<std::uint32_t>(rgnData.size());
  r.iMode = mode;
  AddBytes(EMR_EXTSELECTCLIPRGN, &r, sizeof r, rgnData);
}

void TEmfWriter::FillRgn(const RECTL& bounds, std::uint32_t ihBrush, std::span<const Byte> rgnData) {
  EMRFILLRGN r{};
  r.rclBounds = bounds;
  r.cbRgnData = static_cast<std::uint32_t>(rgnData.size());
  r.ihBrush = ihBrush;
  AddBytes(EMR_FILLRGN, &r, sizeof r, rgnData);
}

void TEmfWriter::FrameRgn(const RECTL& bounds, std::uint32_t ihBrush, SIZEL stroke, std::span<const Byte> rgnData) {
  EMRFRAMERGN r{};
  r.rclBounds = bounds;
  r.cbRgnData = static_cast<std::uint32_t>(rgnData.size());
  r.ihBrush = ihBrush;
  r.szlStroke = stroke;
  AddBytes(EMR_FRAMERGN, &r, sizeof r, rgnData);
}

void TEmfWriter::InvertRgn(const RECTL& bounds, std::span<const Byte> rgnData) {
  EMRINVERTRGN r{};
  r.rclBounds = bounds;
  r.cbRgnData = static_cast<std::uint32_t>(rgnData.size());
  AddBytes(EMR_INVERTRGN, &r, sizeof r, rgnData);
}

void TEmfWriter::GdiComment(std::span<const Byte> data) {
  EMRGDICOMMENT r{};
  // The exact length lets a reader tell the comment's bytes from the padding: 5 bytes of data keep
  // a count of 5 though 8 are stored.
  r.cbData = static_cast<std::uint32_t>(data.size());
  AddBytes(EMR_GDICOMMENT, &r, sizeof r, data);
}

void TEmfWriter::IncludeBounds(const RECTL& b) {
  if (b.right < b.left || b.bottom < b.top) return;
  // The first area replaces the empty start value instead of being merged with it; otherwise the
  // 0,0 corner would be pulled into every picture. After 10,10,20,20, adding 5,15,12,30 gives
  // 5,10,20,30.
  if (bounds_.right < bounds_.left || bounds_.bottom < bounds_.top) {
    bounds_ = b;
    return;
  }
  bounds_.left = std::min(bounds_.left, b.left);
  bounds_.top = std::min(bounds_.top, b.top);
  bounds_.right = std::max(bounds_.right, b.right);
  bounds_.bottom = std::max(bounds_.bottom, b.bottom);
}

std::vector<Byte> TEmfWriter::Close(std::span<const PALETTEENTRY> palette) {
  // EOF: the palette, then the record size again.
  EMREOF eof{};
  eof.nPalEntries = static_cast<std::uint32_t>(palette.size());
  // The palette follows four DWORDs: type, size, entry count and this offset.
  eof.offPalEntries = 16;
  const std::size_t start = Start(EMR_EOF);
  // Copies the entry count and the palette offset in one go, which relies on the two fields being
  // adjacent.
  Put(&eof.nPalEntries, 8);
  Put(palette.data(), palette.size_bytes());
  // The 4 added is this trailing field itself. Without a palette that makes 8 + 8 + 4 = 20, the
  // same value Finish stores at the front.
  const auto eofSize = static_cast<std::uint32_t>(buffer_.size() - start + 4);
  Put(&eofSize, 4);
  Finish(start);

  ENHMETAHEADER h{};
  h.emr.iType = EMR_HEADER;
  h.emr.nSize = static_cast<std::uint32_t>(Round4(sizeof(ENHMETAHEADER) + options_.description.size() * 2));
  h.rclBounds = bounds_;
  const bool drawn = bounds_.right >= bounds_.left && bounds_.bottom >= bounds_.top;
  // A frame from the options wins, even when nothing was drawn. Otherwise the bounds are converted
  // edge by edge, so a right edge of 95 becomes 2514.
  if (options_.frame) {
    h.rclFrame = *options_.frame;
  } else if (drawn) {
    h.rclFrame = {EmfPixelsToHimetric(bounds_.left), EmfPixelsToHimetric(bounds_.top),
                  EmfPixelsToHimetric(bounds_.right), EmfPixelsToHimetric(bounds_.bottom)};
  } else {
    h.rclFrame = {0, 0, -1, -1};
  }
  // Read after the EOF record is finished, because the byte and record totals include it.
  h.nBytes = static_cast<std::uint32_t>(buffer_.size());
  h.nRecords = records_;
  h.nHandles = static_cast<Word>(std::min<std::uint32_t>(handles_, 0xFFFF));
  // Counted in UTF-16 units, not bytes.
  h.nDescription = static_cast<std::uint32_t>(options_.description.size());
  h.offDescription = options_.description.empty() ? 0 : static_cast<std::uint32_t>(sizeof(ENHMETAHEADER));
  h.nPalEntries = eof.nPalEntries;
  h.szlDevice = options_.devicePixels;
  // Whole millimetres lose precision: 1920 pixels give exactly 508, but 1080 give 285.75, stored
  // as 286. The micrometre field below keeps 285750.
  const auto millimetres = [](std::int32_t pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 25.4 / kEmfReferencePixelsPerInch));
  };
  h.szlMillimeters = {millimetres(options_.devicePixels.cx), millimetres(options_.devicePixels.cy)};
  // Exact, so readers that prefer it keep reference pixels square.
  const auto micrometres = [](std::int32_t pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 25400.0 / kEmfReferencePixelsPerInch));
  };
  h.szlMicrometers = {micrometres(options_.devicePixels.cx), micrometres(options_.devicePixels.cy)};
  // Covers just the fixed header; the description behind it was written by the constructor and
  // stays.
  std::memcpy(buffer_.data(), &h, sizeof h);

  std::vector<Byte> result = std::move(buffer_);
  buffer_.clear();
  // From here on Start throws, so further records and a second Close are refused.
  closed_ = true;
  return result;
}

}  // namespace platform
