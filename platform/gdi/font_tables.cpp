/*
 * Parses an sfnt font file, single or collection, into a TFontTables. ParseFontTables picks the
 * face, reads its table directory, and hands the bytes of each wanted table to a reader function
 * that copies fields by fixed offset. The directory must be read first, since FontTableBytes looks
 * the tables up in it. A bad directory, head or hhea fails the parse, while OS/2, post and name
 * are optional. All numbers pass through TFontTableReader, which checks bounds and leaves a field
 * untouched when the bytes run out.
 */
#include "platform/gdi/font_tables.h"

#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace platform {
namespace {

// Big-endian reads from a span; reads past the end give false and leave the value alone.
class TFontTableReader {
 public:
  // Only a view is kept, so the font bytes must outlive the reader.
  explicit TFontTableReader(std::span<const Byte> bytes) : bytes_(bytes) {}
  std::size_t Size() const { return bytes_.size(); }
  // Subtracting instead of adding offset and count keeps huge values from wrapping round and
  // passing the test.
  bool Has(std::size_t offset, std::size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
  bool U16(std::size_t offset, std::uint16_t& v) const {
    if (!Has(offset, 2)) return false;
    v = static_cast<std::uint16_t>((bytes_[offset] << 8) | bytes_[offset + 1]);
    return true;
  }
  bool I16(std::size_t offset, std::int16_t& v) const {
    std::uint16_t u = 0;
    if (!U16(offset, u)) return false;
    // The bits are reinterpreted as two's complement: 0xFF38 becomes -200.
    v = static_cast<std::int16_t>(u);
    return true;
  }
  bool U32(std::size_t offset, std::uint32_t& v) const {
    if (!Has(offset, 4)) return false;
    // Each byte is widened to unsigned first, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    v = (static_cast<std::uint32_t>(bytes_[offset]) << 24) | (static_cast<std::uint32_t>(bytes_[offset + 1]) << 16) |
        (static_cast<std::uint32_t>(bytes_[offset + 2]) << 8) | bytes_[offset + 3];
    return true;
  }
  bool I32(std::size_t offset, std::int32_t& v) const {
    std::uint32_t u = 0;
    if (!U32(offset, u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  std::span<const Byte> Sub(std::size_t offset, std::size_t count) const {
    // A range that does not fit gives an empty span, not a shortened one.
    return Has(offset, count) ? bytes_.subspan(offset, count) : std::span<const Byte>();
  }

 private:
  std::span<const Byte> bytes_;
};

constexpr std::uint32_t kTagTtcf = MakeTableTag('t', 't', 'c', 'f');
constexpr std::uint32_t kTagHead = MakeTableTag('h', 'e', 'a', 'd');
constexpr std::uint32_t kTagHhea = MakeTableTag('h', 'h', 'e', 'a');
constexpr std::uint32_t kTagOS2 = MakeTableTag('O', 'S', '/', '2');
constexpr std::uint32_t kTagPost = MakeTableTag('p', 'o', 's', 't');
constexpr std::uint32_t kTagName = MakeTableTag('n', 'a', 'm', 'e');
constexpr std::uint16_t kMaxTables = 1024;

bool ReadDirectory(const TFontTableReader& file, std::uint32_t at, TFontTables& out) {
  std::uint32_t version = 0;
  std::uint16_t count = 0;
  if (!file.U32(at, version) || !file.U16(at + 4, count)) return false;
  // Accepts the three outline font signatures: version 1.0 TrueType, OTTO for CFF outlines and
  // Apple's true.
  if (version != 0x00010000u && version != MakeTableTag('O', 'T', 'T', 'O') && version != MakeTableTag('t', 'r', 'u', 'e')) return false;
  if (count > kMaxTables) return false;
  out.fontOffset = at;
  for (std::uint16_t i = 0; i < count; ++i) {
    // Records of 16 bytes follow a 12-byte header, so the third record starts at at + 44. The
    // checksum at rec + 4 is not read.
    std::size_t rec = static_cast<std::size_t>(at) + 12 + 16u * i;
    TSfntTableRecord r;
    // A directory cut short fails the whole face, unlike a single table that lies outside the
    // file.
    if (!file.U32(rec, r.tag) || !file.U32(rec + 8, r.offset) || !file.U32(rec + 12, r.length)) return false;
    if (!file.Has(r.offset, r.length)) continue;  // a table outside the file is treated as missing
    out.tables.push_back(r);
  }
  return true;
}

bool ReadHead(const TFontTableReader& t, TFontTables& out) {
  std::uint32_t magic = 0;
  if (!t.U32(12, magic) || magic != 0x5F0F3CF5u) return false;
  // The lower bound also keeps zero out, which matters because the metrics code divides by
  // unitsPerEm.
  if (!t.U16(18, out.unitsPerEm) || out.unitsPerEm < 16 || out.unitsPerEm > 16384) return false;
  return t.I16(36, out.xMin) && t.I16(38, out.yMin) && t.I16(40, out.xMax) && t.I16(42, out.yMax) && t.U16(44, out.macStyle) &&
         t.U16(46, out.lowestRecPPEM);
}

bool ReadHhea(const TFontTableReader& t, TFontTables& out) {
  return t.I16(4, out.ascender) && t.I16(6, out.descender) && t.I16(8, out.lineGap) && t.U16(10, out.advanceWidthMax) &&
         t.I16(18, out.caretSlopeRise) && t.I16(20, out.caretSlopeRun);
}

void ReadOS2(const TFontTableReader& t, TFontTables& out) {
  // The first 68 bytes are common to all versions; a shorter table leaves hasOS2 unset and its
  // other fields untouched.
  if (!t.U16(0, out.os2Version) || t.Size() < 68) return;
  out.hasOS2 = true;
  t.I16(2, out.xAvgCharWidth);
  t.U16(4, out.usWeightClass);
  t.U16(6, out.usWidthClass);
  t.U16(8, out.fsType);
  t.I16(10, out.ySubscriptXSize);
  t.I16(12, out.ySubscriptYSize);
  t.I16(14, out.ySubscriptXOffset);
  t.I16(16, out.ySubscriptYOffset);
  t.I16(18, out.ySuperscriptXSize);
  t.I16(20, out.ySuperscriptYSize);
  t.I16(22, out.ySuperscriptXOffset);
  t.I16(24, out.ySuperscriptYOffset);
  t.I16(26, out.yStrikeoutSize);
  t.I16(28, out.yStrikeoutPosition);
  t.I16(30, out.sFamilyClass);
  std::span<const Byte> panose = t.Sub(32, 10);
  for (std::size_t i = 0; i < panose.size(); ++i) out.panose[i] = panose[i];
  // Four 32-bit words at 42, 46, 50 and 54.
  for (int i = 0; i < 4; ++i) t.U32(42 + 4 * i, out.ulUnicodeRange[i]);
  t.U16(62, out.fsSelection);
  t.U16(64, out.usFirstCharIndex);
  t.U16(66, out.usLastCharIndex);
  // Version 0 tables written before the typographic fields existed end here.
  t.I16(68, out.sTypoAscender);
  t.I16(70, out.sTypoDescender);
  t.I16(72, out.sTypoLineGap);
  // If the table ends before these, they keep their earlier values; CellUnits turns to the hhea
  // extent when their sum is not positive.
  t.U16(74, out.usWinAscent);
  t.U16(76, out.usWinDescent);
  // Later fields are read only if the version promises them, even when the table is long enough to
  // hold such bytes.
  if (out.os2Version >= 1) {
    t.U32(78, out.ulCodePageRange[0]);
    t.U32(82, out.ulCodePageRange[1]);
  }
  if (out.os2Version >= 2) {
    t.I16(86, out.sxHeight);
    t.I16(88, out.sCapHeight);
    t.U16(90, out.usDefaultChar);
    t.U16(92, out.usBreakChar);
  }
}

void ReadPost(const TFontTableReader& t, TFontTables& out) {
  // The 16 bytes reach to the end of isFixedPitch, the last field read here.
  if (t.Size() < 16) return;
  out.hasPost = t.I32(4, out.italicAngle) && t.I16(8, out.underlinePosition) && t.I16(10, out.underlineThickness) &&
                t.U32(12, out.isFixedPitch);
}

std::u16string DecodeName(std::uint16_t platformId, std::span<const Byte> bytes) {
  std::u16string text;
  if (platformId == 1) {  // Macintosh Roman
    std::string raw(bytes.begin(), bytes.end());
    MultiByteToWide(10000, raw, text);
    return text;
  }
  // Names on the other platforms are big-endian UTF-16, so the bytes 00 41 give U+0041; an odd
  // last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) text += static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
  return text;
}

// Lower rank is better: Windows US English, other Windows, Unicode, Macintosh English.
int NameRank(std::uint16_t platformId, std::uint16_t encodingId, std::uint16_t languageId) {
  // Encodings 0, 1 and 10 are symbol, basic-plane and full Unicode, all stored as UTF-16; legacy
  // Windows encodings drop through to -1, which ReadNames skips.
  if (platformId == 3 && (encodingId == 1 || encodingId == 0 || encodingId == 10)) return languageId == 0x409 ? 0 : 1;
  if (platformId == 0) return 2;
  if (platformId == 1 && encodingId == 0 && languageId == 0) return 3;
  return -1;
}

void ReadNames(const TFontTableReader& t, TFontTables& out) {
  std::uint16_t count = 0, storage = 0;
  if (!t.U16(2, count) || !t.U16(4, storage)) return;
  // Indexed by name ID, 1 to 4, which is why slot 0 is null and other IDs are skipped before the
  // array is used.
  std::u16string* targets[5] = {nullptr, &out.familyName, &out.styleName, &out.uniqueName, &out.fullName};
  // Starts worse than any rank NameRank returns, so the first acceptable record is taken.
  int best[5] = {99, 99, 99, 99, 99};
  for (std::uint16_t i = 0; i < count; ++i) {
    std::size_t rec = 6 + 12u * i;
    std::uint16_t platformId, encodingId, languageId, nameId, length, offset;
    if (!t.U16(rec, platformId) || !t.U16(rec + 2, encodingId) || !t.U16(rec + 4, languageId) || !t.U16(rec + 6, nameId) ||
        !t.U16(rec + 8, length) || !t.U16(rec + 10, offset))
      return;
    if (nameId < 1 || nameId > 4) continue;
    int rank = NameRank(platformId, encodingId, languageId);
    // The strict comparison keeps the earlier of two records with equal rank.
    if (rank < 0 || rank >= best[nameId]) continue;
    std::size_t start = static_cast<std::size_t>(storage) + offset;
    if (!t.Has(start, length)) continue;
    std::u16string text = DecodeName(platformId, t.Sub(start, length));
    // An empty name does not claim its rank, so a worse-ranked record can still fill the field.
    if (text.empty()) continue;
    *targets[nameId] = std::move(text);
    best[nameId] = rank;
  }
}

}  // namespace

const TSfntTableRecord* TFontTables::Find(std::uint32_t tag) const {
  // Returns the first record if a tag occurs twice. The pointer goes into the tables vector and
  // dies when that is changed or destroyed.
  for (const TSfntTableRecord& r : tables)
    if (r.tag == tag) return &r;
  return nullptr;
}

bool ParseFontTables(std::span<const Byte> bytes, std::uint32_t faceIndex, TFontTables& out) {
  // Cleared first, so nothing from an earlier font survives; after a failure it may hold part of
  // the new one, so callers must check the result.
  out = TFontTables();
  TFontTableReader file(bytes);
  std::uint32_t first = 0;
  if (!file.U32(0, first)) return false;
  std::uint32_t at = 0;
  if (first == kTagTtcf) {
    std::uint32_t count = 0;
    if (!file.U32(8, count) || faceIndex >= count) return false;
    // A collection lists one 32-bit directory offset per face from byte 12, so face 2 is read at
    // 20.
    if (!file.U32(12 + 4 * static_cast<std::size_t>(faceIndex), at)) return false;
    out.isCollection = true;
  } else if (faceIndex != 0) {
    // A plain font file has just face 0.
    return false;
  }
  if (!ReadDirectory(file, at, out)) return false;
  // Table offsets count from the start of the file, in collections too, so the whole span is
  // passed and not the part from at onwards.
  std::span<const Byte> head = FontTableBytes(bytes, out, kTagHead);
  std::span<const Byte> hhea = FontTableBytes(bytes, out, kTagHhea);
  // A missing table comes as an empty span, on which both readers fail; the three readers below
  // simply return.
  if (!ReadHead(TFontTableReader(head), out) || !ReadHhea(TFontTableReader(hhea), out)) return false;
  ReadOS2(TFontTableReader(FontTableBytes(bytes, out, kTagOS2)), out);
  ReadPost(TFontTableReader(FontTableBytes(bytes, out, kTagPost)), out);
  ReadNames(TFontTableReader(FontTableBytes(bytes, out, kTagName)), out);
  return true;
}

std::span<const Byte> FontTableBytes(std::span<const Byte> file, const TFontTables& tables, std::uint32_t tag) {
  const TSfntTableRecord* r = tables.Find(tag);
  // Checked again although ReadDirectory dropped tables outside its file, because a caller may
  // pass a different or shorter span here.
  if (!r || r->offset > file.size() || r->length > file.size() - r->offset) return {};
  return file.subspan(r->offset, r->length);
}

std::vector<Byte> CharsetsFromCodePageRange(std::uint32_t range) {
  struct TBit {
    int bit;
    Byte charset;
  };
  static constexpr TBit kBits[] = {
      {0, ANSI_CHARSET},       {1, EASTEUROPE_CHARSET}, {2, RUSSIAN_CHARSET},     {3, GREEK_CHARSET},
      {4, TURKISH_CHARSET},    {5, HEBREW_CHARSET},     {6, ARABIC_CHARSET},      {7, BALTIC_CHARSET},
      {8, VIETNAMESE_CHARSET}, {16, THAI_CHARSET},      {17, SHIFTJIS_CHARSET},   {18, GB2312_CHARSET},
      {19, HANGEUL_CHARSET},   {20, CHINESEBIG5_CHARSET}, {21, JOHAB_CHARSET},    {29, MAC_CHARSET},
      {31, SYMBOL_CHARSET},
  };
  // The result follows the order of kBits, lowest bit first: 0x80000003 gives ANSI, EASTEUROPE,
  // SYMBOL. Bits without an entry are ignored, so the list can be empty.
  std::vector<Byte> charsets;
  for (const TBit& b : kBits)
    if (range & (1u << b.bit)) charsets.push_back(b.charset);
  return charsets;
}

}  // namespace platform
