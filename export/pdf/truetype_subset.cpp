/*
 * Cuts TrueType fonts down to a set of glyphs, rebuilds a single font from a directory in larger
 * data, and looks up character maps, tables and collection members. The public functions wrap the
 * raw bytes in a TReader, then let ReadDirectory check that the tables lie inside the data; later
 * reads at table offsets rely on that check. Subsetting reads the outline locations, widens the
 * glyph set until it holds the components of its composites, rebuilds glyf, loca, hmtx and cmap,
 * and hands the tables to WriteFontFile. Glyph numbers never change: a dropped glyph only loses
 * its bytes, so references by number stay valid. Parsing failures are reported through a false or
 * empty result and an error text.
 */
#include "export/pdf/truetype_subset.h"

#include <algorithm>
#include <array>

namespace ox {
namespace {

// Packs four characters with the first in the highest byte, so comparing two tags as numbers sorts
// them like their text. The array size of 5 counts the closing NUL, so shorter tags need trailing
// blanks, as in "cvt ".
constexpr std::uint32_t Tag(const char (&t)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(t[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(t[2])) << 8 | static_cast<unsigned char>(t[3]);
}

constexpr std::uint32_t kCmap = Tag("cmap"), kGlyf = Tag("glyf"), kHead = Tag("head"), kLoca = Tag("loca"),
                        kMaxp = Tag("maxp"), kHmtx = Tag("hmtx"), kName = Tag("name"), kTtcf = Tag("ttcf");
// The tables a subset keeps, in tag order.
constexpr std::array<std::uint32_t, 10> kSubsetTables = {Tag("cmap"), Tag("cvt "), Tag("fpgm"), Tag("glyf"), Tag("head"),
                                                         Tag("hhea"), Tag("hmtx"), Tag("loca"), Tag("maxp"), Tag("prep")};
constexpr std::uint32_t kHeadLength = 54;
// Upper bound on the table count ReadDirectory accepts, which limits how much a damaged header can
// make it read.
constexpr std::uint32_t kMaxTables = 4096;

std::string TagText(std::uint32_t tag) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((tag >> shift) & 0xFF);
    // Bytes outside printable ASCII become '?', so a damaged tag can't put control characters into
    // an error message. Where char is signed, bytes from 0x80 up are negative and fail the first
    // test; where it is unsigned, they fail the second.
    text += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return "'" + text + "'";
}

// Big-endian reads at checked positions.
class TReader {
 public:
  explicit TReader(std::string_view data) : data_(data) {}
  std::uint64_t Size() const { return data_.size(); }
  // Compares by subtraction, after making sure that `at` is within the data, so that a huge `at`
  // or `count` can't wrap round and pass. With 100 bytes, Has(90, 10) holds and Has(90, 11) does
  // not; Has(100, 0) holds as well.
  bool Has(std::uint64_t at, std::uint64_t count) const { return at <= data_.size() && count <= data_.size() - at; }
  // U16 and U32 do no bounds check of their own: the caller must have covered the position with
  // Has or with a table length that ReadDirectory accepted.
  std::uint16_t U16(std::uint64_t at) const {
    return static_cast<std::uint16_t>(Byte(at) << 8 | Byte(at + 1));
  }
  std::uint32_t U32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(Byte(at)) << 24 | static_cast<std::uint32_t>(Byte(at + 1)) << 16 |
           static_cast<std::uint32_t>(Byte(at + 2)) << 8 | Byte(at + 3);
  }
  // A view into the source data, not a copy, so it is valid only as long as that data.
  std::string_view Bytes(std::uint64_t at, std::uint64_t count) const { return data_.substr(at, count); }

 private:
  std::uint32_t Byte(std::uint64_t at) const { return static_cast<unsigned char>(data_[at]); }
  std::string_view data_;
};

// PutU16 and PutU32 overwrite bytes that must already exist, while the Append functions grow the
// string. Both write the high byte first and drop bits above the field's width.
void PutU16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>((value >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}
void PutU32(std::string& out, std::size_t at, std::uint32_t value) {
  PutU16(out, at, value >> 16);
  PutU16(out, at + 2, value & 0xFFFF);
}
void AppendU16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}
void AppendU32(std::string& out, std::uint32_t value) {
  AppendU16(out, value >> 16);
  AppendU16(out, value & 0xFFFF);
}
void PadTo(std::string& out, std::size_t multiple) {
  while (out.size() % multiple != 0) out.push_back('\0');
}

// The fields stand in the order of a directory record, which ReadDirectory uses to fill them by
// position. `offset` counts from the start of the whole data, not from the directory, so members
// of a collection can share tables.
struct TTable {
  std::uint32_t tag = 0, checksum = 0, offset = 0, length = 0;
};

// The table directory at `offset`: every record must lie inside the data.
bool ReadDirectory(const TReader& r, std::uint32_t offset, std::vector<TTable>& tables, std::string& error) {
  const std::string where = "table directory at offset " + std::to_string(offset);
  // The header is 12 bytes, followed by records of 16 bytes each. The header must be checked
  // before the count is read from it, and the records before the loop reads them.
  if (!r.Has(offset, 12)) {
    error = where + ": the directory header lies outside the font data";
    return false;
  }
  const std::uint32_t count = r.U16(offset + 4);
  if (count == 0 || count > kMaxTables) {
    error = where + ": " + std::to_string(count) + " tables";
    return false;
  }
  if (!r.Has(offset + 12, std::uint64_t{count} * 16)) {
    error = where + ": the " + std::to_string(count) + " table records lie outside the font data";
    return false;
  }
  tables.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t at = offset + 12 + std::uint64_t{i} * 16;
    TTable table{r.U32(at), r.U32(at + 4), r.U32(at + 8), r.U32(at + 12)};
    // Later code reads inside [offset, offset + length) without asking again, so a single bad
    // record rejects the whole directory, even if the caller would never use that table.
    if (!r.Has(table.offset, table.length)) {
      error = where + ": table " + TagText(table.tag) + " (record at offset " + std::to_string(at) + ", offset " +
              std::to_string(table.offset) + ", length " + std::to_string(table.length) +
              ") lies outside the font data";
      return false;
    }
    tables.push_back(table);
  }
  return true;
}

// Returns the first record with the tag, or null. The pointer goes into `tables`, so the vector
// must not grow or die while it is in use.
const TTable* FindTable(const std::vector<TTable>& tables, std::uint32_t tag) {
  for (const TTable& table : tables)
    if (table.tag == tag) return &table;
  return nullptr;
}

// The glyph count from maxp.
bool ReadGlyphCount(const TReader& r, const std::vector<TTable>& tables, std::uint16_t& count, std::string& error) {
  const TTable* maxp = FindTable(tables, kMaxp);
  if (!maxp) {
    error = "the font has no 'maxp' table";
    return false;
  }
  // The count is the 16-bit value at bytes 4 and 5, so 6 bytes are enough whatever the table's
  // version.
  if (maxp->length < 6) {
    error = "'maxp' table at offset " + std::to_string(maxp->offset) + ": " + std::to_string(maxp->length) +
            " bytes are too few for the glyph count";
    return false;
  }
  count = r.U16(maxp->offset + 4);
  return true;
}

// What the subsetter reads of the source: glyph count, loca format and the glyph locations.
struct TOutlines {
  std::uint16_t numGlyphs = 0;
  bool longLoca = false;
  // Points into the table vector passed to ReadOutlines, which must outlive this struct.
  const TTable* glyf = nullptr;
  std::vector<std::uint32_t> starts;  // numGlyphs + 1 byte offsets inside glyf, rising
};

// Fills `o` only after checking what it depends on: head gives the width of the loca entries, maxp
// their number, and glyf the upper bound of their values. On failure `o` may be partly filled and
// must not be used.
bool ReadOutlines(const TReader& r, const std::vector<TTable>& tables, TOutlines& o, std::string& error) {
  const TTable* head = FindTable(tables, kHead);
  const TTable* loca = FindTable(tables, kLoca);
  o.glyf = FindTable(tables, kGlyf);
  if (!o.glyf || !loca) {
    error = "the font has no TrueType outlines (no 'glyf' or 'loca' table)";
    return false;
  }
  if (!head || head->length < kHeadLength) {
    error = head ? "'head' table at offset " + std::to_string(head->offset) + ": " + std::to_string(head->length) +
                       " bytes, fewer than 54"
                 : "the font has no 'head' table";
    return false;
  }
  const std::uint16_t format = r.U16(head->offset + 50);
  if (format > 1) {
    error = "'head' table at offset " + std::to_string(head->offset) + ": unknown loca format " + std::to_string(format);
    return false;
  }
  o.longLoca = format == 1;
  if (!ReadGlyphCount(r, tables, o.numGlyphs, error)) return false;
  const std::uint64_t entry = o.longLoca ? 4 : 2;
  // One entry more than there are glyphs, because a glyph ends where the next one starts. With 100
  // glyphs the short format needs 101 * 2 = 202 bytes and the long one 404.
  const std::uint64_t needed = (std::uint64_t{o.numGlyphs} + 1) * entry;
  if (loca->length < needed) {
    error = "'loca' table at offset " + std::to_string(loca->offset) + ": " + std::to_string(loca->length) +
            " bytes, fewer than the " + std::to_string(needed) + " that " + std::to_string(o.numGlyphs) + " glyphs need";
    return false;
  }
  o.starts.resize(std::size_t{o.numGlyphs} + 1);
  // The 32-bit counter matters: with 65,535 glyphs a 16-bit one would wrap before passing the last
  // index.
  for (std::uint32_t i = 0; i <= o.numGlyphs; ++i) {
    const std::uint64_t at = loca->offset + i * entry;
    // The short format stores half the byte offset, so an entry of 50 means byte 100.
    const std::uint64_t value = o.longLoca ? r.U32(at) : std::uint64_t{r.U16(at)} * 2;
    // Rising values no greater than the glyf length let later code compute a glyph's size as
    // starts[g + 1] - starts[g] without underflow and read it inside the data. Equal neighbours
    // are allowed and mean an empty glyph.
    if (value > o.glyf->length || (i > 0 && value < o.starts[i - 1])) {
      error = "'loca' table at offset " + std::to_string(loca->offset) + ": entry " + std::to_string(i) + " (" +
              std::to_string(value) + ") " + (value > o.glyf->length ? "points past the 'glyf' table" : "goes backwards");
      return false;
    }
    o.starts[i] = static_cast<std::uint32_t>(value);
  }
  return true;
}

// Marks the components of composite glyph `g` (and theirs) as kept.
bool AddComponents(const TReader& r, const TOutlines& o, std::uint16_t g, std::vector<bool>& keep,
                   std::vector<std::uint16_t>& work, std::string& error) {
  const std::uint64_t start = std::uint64_t{o.glyf->offset} + o.starts[g];
  const std::uint64_t end = std::uint64_t{o.glyf->offset} + o.starts[std::size_t{g} + 1];
  if (end - start < 10) return true;  // empty (or too short to be a glyph: copied as it is)
  // The first field is the signed contour count; a negative one marks a composite glyph, whose
  // component records begin after the 10-byte header. Simple glyphs refer to no others.
  if (static_cast<std::int16_t>(r.U16(start)) >= 0) return true;
  std::uint64_t at = start + 10;
  for (;;) {
    if (at + 4 > end) {
      error = "'glyf' table: composite glyph " + std::to_string(g) + " at offset " + std::to_string(start) +
              ": a component record at offset " + std::to_string(at) + " runs past the glyph";
      return false;
    }
    const std::uint16_t flags = r.U16(at), component = r.U16(at + 2);
    if (component >= o.numGlyphs) {
      error = "'glyf' table: composite glyph " + std::to_string(g) + " at offset " + std::to_string(start) +
              ": component glyph " + std::to_string(component) + " is not below the glyph count " +
              std::to_string(o.numGlyphs);
      return false;
    }
    // Marking a glyph before queueing it means each one enters `work` at most once, so composites
    // that refer to each other in a circle still come to an end.
    if (!keep[component]) {
      keep[component] = true;
      work.push_back(component);
    }
    if (!(flags & 0x20)) return true;  // MORE_COMPONENTS
    // Steps over a record whose size depends on its flags: 4 bytes of flags and glyph number, 4 or
    // 2 of arguments, then 2, 4, 8 or no bytes of scaling. Flags 0x29 (more components, word
    // arguments, one scale) give 4 + 4 + 2 = 10 bytes. A wrong step would take the next flags and
    // glyph number from the middle of a record.
    at += 4 + ((flags & 0x01) ? 4 : 2);  // ARG_1_AND_2_ARE_WORDS
    if (flags & 0x08) {
      at += 2;  // WE_HAVE_A_SCALE
    } else if (flags & 0x40) {
      at += 4;  // WE_HAVE_AN_X_AND_Y_SCALE
    } else if (flags & 0x80) {
      at += 8;  // WE_HAVE_A_TWO_BY_TWO
    }
  }
}

// The largest power of two not above `count` (at least 1) and its base-2 logarithm, as the
// binary-search fields of the table directory and of format 4 maps want them.
std::pair<std::uint32_t, std::uint32_t> BinarySearchSteps(std::uint32_t count) {
  std::uint32_t power = 1, log2 = 0;
  // For 10 the loop goes 1, 2, 4, 8 and stops because 16 is above 10, giving {8, 3}.
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  return {power, log2};
}

struct TOutTable {
  std::uint32_t tag;
  std::string bytes;
};

// The font file of `tables`: directory sorted by tag, every table 4-byte aligned with its own
// checksum, and head.checkSumAdjustment fixed.
std::string WriteFontFile(std::vector<TOutTable> tables) {
  std::sort(tables.begin(), tables.end(), [](const TOutTable& a, const TOutTable& b) { return a.tag < b.tag; });
  const auto n = static_cast<std::uint32_t>(tables.size());
  const auto [power, log2] = BinarySearchSteps(n);
  std::string out;
  AppendU32(out, 0x00010000);
  AppendU16(out, n);
  // The three search fields: with 10 tables they are 8 * 16 = 128, 3 and 160 - 128 = 32.
  AppendU16(out, power * 16);
  AppendU16(out, log2);
  AppendU16(out, n * 16 - power * 16);
  // Table data begins right after the directory; 10 tables put the first at 12 + 160 = 172.
  std::size_t offset = 12 + std::size_t{n} * 16;
  std::size_t headAt = 0;
  bool hasHead = false;
  for (TOutTable& table : tables) {
    // The adjustment field at byte 8 must be zero while head's own checksum and the sum of the
    // whole file are taken, so the source font's value is cleared first.
    if (table.tag == kHead && table.bytes.size() >= 12) PutU32(table.bytes, 8, 0);
    AppendU32(out, table.tag);
    AppendU32(out, TrueTypeChecksum(table.bytes));
    AppendU32(out, static_cast<std::uint32_t>(offset));
    // The unpadded length is recorded; only the next offset is rounded up to 4, so a 5-byte table
    // has length 5 and takes 8 bytes.
    AppendU32(out, static_cast<std::uint32_t>(table.bytes.size()));
    if (table.tag == kHead && table.bytes.size() >= 12) {
      headAt = offset;
      hasHead = true;
    }
    offset += (table.bytes.size() + 3) / 4 * 4;
  }
  for (const TOutTable& table : tables) {
    out += table.bytes;
    PadTo(out, 4);
  }
  // Must come last, when every byte including padding is in place. The field then makes the 32-bit
  // sum over the whole file equal 0xB1B0AFBA; the subtraction may wrap, which is intended for
  // unsigned values.
  if (hasHead) PutU32(out, headAt + 8, 0xB1B0AFBAu - TrueTypeChecksum(out));
  return out;
}

}  // namespace

// Adds the bytes as big-endian 32-bit words, wrapping modulo 2^32.
std::uint32_t TrueTypeChecksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4)
    sum += static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 2])) << 8 |
           static_cast<unsigned char>(bytes[i + 3]);
  // One to three left-over bytes count as a word filled up with zeros: 01 02 adds 0x01020000. That
  // is why a table's checksum is the same with or without its padding.
  std::uint32_t last = 0;
  for (int shift = 24; i < bytes.size(); ++i, shift -= 8)
    last |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << shift;
  return sum + last;
}

namespace {

// The pairs of the first Windows Unicode or symbol map (format 4) of the font's cmap table, and
// its encoding id (kNoWindowsCmap when the font has no such map).
constexpr std::uint32_t kNoWindowsCmap = 0x10000;

// Having no cmap table, no matching record or a map of another format is not an error: the result
// is true, with no pairs and kNoWindowsCmap. False is returned for a damaged table only, and then
// `encodingId` may already be set.
bool ReadWindowsCmap(const TReader& r, const std::vector<TTable>& tables, TTrueTypeCmap& out, std::uint32_t& encodingId,
                     std::string& error) {
  out.clear();
  encodingId = kNoWindowsCmap;
  const TTable* cmap = FindTable(tables, kCmap);
  if (!cmap) return true;
  const std::string where = "'cmap' table at offset " + std::to_string(cmap->offset);
  const std::uint64_t base = cmap->offset, size = cmap->length;
  if (size < 4) {
    error = where + ": " + std::to_string(size) + " bytes hold no header";
    return false;
  }
  const std::uint32_t records = r.U16(base + 2);
  if (4 + std::uint64_t{records} * 8 > size) {
    error = where + ": the " + std::to_string(records) + " encoding records run past the table";
    return false;
  }
  std::uint64_t sub = 0;
  bool found = false;
  std::uint32_t foundEncoding = kNoWindowsCmap;
  // The first matching record decides, whether symbol (0) or Unicode (1), and later ones aren't
  // tried even if its format turns out not to be 4.
  for (std::uint32_t i = 0; i < records && !found; ++i) {
    const std::uint64_t at = base + 4 + std::uint64_t{i} * 8;
    const std::uint16_t platform = r.U16(at), encoding = r.U16(at + 2);
    if (platform == 3 && (encoding == 1 || encoding == 0)) {
      sub = r.U32(at + 4);
      found = true;
      foundEncoding = encoding;
    }
  }
  if (!found) return true;
  const std::string subWhere = where + ": subtable at offset " + std::to_string(base + sub);
  if (sub + 14 > size) {
    error = subWhere + " lies outside the table";
    return false;
  }
  const std::uint64_t at = base + sub;
  const std::uint16_t format = r.U16(at);
  if (format != 4) return true;  // only format 4 maps are read
  encodingId = foundEncoding;
  const std::uint64_t length = r.U16(at + 2);
  const std::uint32_t segCount = r.U16(at + 6) / 2u;
  // 14 bytes of header, 2 of padding and four 16-bit arrays with one entry per segment make 16 + 8
  // * segCount. Passing this check keeps the array reads below inside the table and keeps the
  // glyph array size from going negative.
  if (length < 16 + std::uint64_t{segCount} * 8 || sub + length > size) {
    error = subWhere + ": length " + std::to_string(length) + " does not hold " + std::to_string(segCount) +
            " segments inside the table";
    return false;
  }
  // The arrays follow each other: ends, a 2-byte pad, starts, deltas, range offsets, then glyph
  // ids. With 3 segments they begin at bytes 14, 22, 28, 34 and 40 of the map.
  const std::uint64_t ends = at + 14, starts = ends + 2 + std::uint64_t{segCount} * 2;
  const std::uint64_t deltas = starts + std::uint64_t{segCount} * 2, ranges = deltas + std::uint64_t{segCount} * 2;
  const std::uint64_t glyphIds = ranges + std::uint64_t{segCount} * 2;
  const std::uint64_t glyphIdCount = (at + length - glyphIds) / 2;
  // Segments come in rising order; a malformed map's overlapping segments keep their first
  // mapping of a code, so no code appears twice and the map stays within 65,535 codes.
  std::uint32_t nextCode = 0;
  for (std::uint32_t i = 0; i < segCount; ++i) {
    const std::uint32_t end = r.U16(ends + i * 2), start = r.U16(starts + i * 2);
    const std::uint16_t delta = r.U16(deltas + i * 2), rangeOffset = r.U16(ranges + i * 2);
    // If 10-20 is followed by 15-30, the second segment starts at 21. Stopping below 0xFFFF leaves
    // out the closing segment's code.
    for (std::uint32_t c = std::max(start, nextCode); c <= end && c < 0xFFFF; ++c) {
      // Advanced before the index check below, so a code skipped there also counts as taken and no
      // later segment maps it.
      nextCode = c + 1;
      std::uint32_t glyph = 0;
      if (rangeOffset == 0) {
        // The delta works modulo 65,536: code 65 with delta 65,507 gives 65,572, which is glyph
        // 36.
        glyph = (delta + c) & 0xFFFF;
      } else {
        // The index counts from this segment's idRangeOffset entry into the glyph array.
        const std::int64_t index = rangeOffset / 2 + std::int64_t{i} - segCount + (c - start);
        // For segment 1 of 3 with range offset 4 and the third code of the segment, the index is 2
        // + 1 - 3 + 2 = 2. It goes negative when the offset points back into the range offsets,
        // and too high when it points past the map; such codes get no pair.
        if (index < 0 || static_cast<std::uint64_t>(index) >= glyphIdCount) continue;
        glyph = r.U16(glyphIds + static_cast<std::uint64_t>(index) * 2);
        // Glyph 0 means "missing" and must stay 0, so the delta is added to other values only.
        if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
      }
      out.emplace_back(c, static_cast<std::uint16_t>(glyph));
    }
  }
  return true;
}


// A cmap table of one Windows format 4 map (encoding `encodingId`) holding the pairs whose glyph
// is kept: a segment per run of codes whose glyphs follow each other, then the closing 0xFFFF.
std::string SubsetCmapTable(const TTrueTypeCmap& pairs, std::uint32_t encodingId, const std::vector<bool>& keep) {
  struct TSegment {
    std::uint32_t start, end, glyph;
  };
  std::vector<TSegment> segments;
  for (const auto& [code, glyph] : pairs) {
    if (glyph == 0 || glyph >= keep.size() || !keep[glyph] || code >= 0xFFFF) continue;
    // Both the code and the glyph must continue the run, because one delta serves a whole segment.
    // 65, 66 and 67 mapped to 36, 37 and 50 give the segments 65-66 and 67-67.
    if (!segments.empty() && segments.back().end + 1 == code &&
        segments.back().glyph + (code - segments.back().start) == glyph) {
      segments.back().end = code;
    } else {
      segments.push_back({code, code, glyph});
    }
  }
  segments.push_back({0xFFFF, 0xFFFF, 1});  // maps 0xFFFF to glyph 0
  const auto count = static_cast<std::uint32_t>(segments.size());
  const auto [power, log2] = BinarySearchSteps(count);
  std::string sub;
  AppendU16(sub, 4);
  AppendU16(sub, 16 + count * 8);
  AppendU16(sub, 0);
  AppendU16(sub, count * 2);
  // The search fields count bytes of 16-bit entries: 3 segments give 4, 1 and 6 - 4 = 2.
  AppendU16(sub, power * 2);
  AppendU16(sub, log2);
  AppendU16(sub, count * 2 - power * 2);
  for (const TSegment& segment : segments) AppendU16(sub, segment.end);
  AppendU16(sub, 0);
  for (const TSegment& segment : segments) AppendU16(sub, segment.start);
  // The delta is taken modulo 65,536, the reverse of the reading side: glyph 36 for code 65 is
  // stored as 65,507.
  for (const TSegment& segment : segments) AppendU16(sub, (segment.glyph - segment.start) & 0xFFFF);
  // Zero range offsets tell readers to use the delta alone, so no glyph array follows and the
  // length is just 16 + 8 * count.
  for (std::uint32_t i = 0; i < count; ++i) AppendU16(sub, 0);
  std::string table;
  AppendU16(table, 0);
  AppendU16(table, 1);
  AppendU16(table, 3);
  AppendU16(table, encodingId);
  // The map starts after the 4-byte header and the single 8-byte encoding record.
  AppendU32(table, 12);
  return table + sub;
}

// The hmtx table with the metrics of glyphs that are not kept set to zero. The last long metric
// keeps its advance, which the glyphs after it share. Entries past the table's end are left
// alone (the table is copied as it is where hhea does not describe it).
std::string SubsetMetricsTable(const TReader& r, const std::vector<TTable>& tables, const TTable& hmtx,
                               std::uint16_t numGlyphs, const std::vector<bool>& keep) {
  std::string out(r.Bytes(hmtx.offset, hmtx.length));
  const TTable* hhea = FindTable(tables, Tag("hhea"));
  if (!hhea || hhea->length < 36) return out;
  // The number of leading 4-byte entries (advance, then side bearing); the glyphs after them have
  // only a 2-byte bearing.
  const std::uint32_t longMetrics = r.U16(hhea->offset + 34);
  if (longMetrics == 0 || longMetrics > numGlyphs) return out;
  for (std::uint32_t g = 0; g < numGlyphs; ++g) {
    if (keep[g]) continue;
    const bool isLong = g < longMetrics;
    // With 3 long metrics and 5 glyphs, glyph 0 clears bytes 0-3, glyph 2 only its bearing at
    // 10-11, and glyph 4 the bytes at 12 + 1 * 2 = 14. The table keeps its size, so the entries of
    // kept glyphs don't move.
    const std::uint64_t at = isLong ? std::uint64_t{g} * 4 : std::uint64_t{longMetrics} * 4 + (g - longMetrics) * 2;
    const std::uint64_t count = isLong && g + 1 < longMetrics ? 4 : 2;
    const std::uint64_t bearing = isLong && g + 1 == longMetrics ? at + 2 : at;
    // Positions rise with the glyph number, so nothing after the first entry past the end could
    // fit either.
    if (bearing + count > out.size()) break;
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(bearing), count, '\0');
  }
  return out;
}

}  // namespace

// A font without a usable Windows map gives true and an empty `out`, so callers must check for
// emptiness as well as for failure.
bool ReadTrueTypeCmap(std::string_view data, std::uint32_t offset, TTrueTypeCmap& out, std::string& error) {
  out.clear();
  const TReader r(data);
  std::vector<TTable> tables;
  std::uint32_t encodingId = 0;
  return ReadDirectory(r, offset, tables, error) && ReadWindowsCmap(r, tables, out, encodingId, error);
}

// Tries the offset against every member first and only then the name. Data that is no collection,
// and a search without a match, give an empty result without touching `error`; only a bad header
// sets it.
std::optional<std::uint32_t> FindCollectionMember(std::string_view data, std::uint32_t memberOffset,
                                                  std::u16string_view name, std::string& error) {
  const TReader r(data);
  if (!r.Has(0, 12) || r.U32(0) != kTtcf) return std::nullopt;
  const std::uint32_t count = r.U32(8);
  if (count == 0 || !r.Has(12, std::uint64_t{count} * 4)) {
    error = "collection header: the " + std::to_string(count) + " member offsets lie outside the data";
    return std::nullopt;
  }
  for (std::uint32_t i = 0; i < count; ++i)
    if (r.U32(12 + i * 4) == memberOffset && memberOffset != 0) return memberOffset;
  // By PostScript name (name id 6), "-" read as a blank.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t member = r.U32(12 + i * 4);
    std::vector<TTable> tables;
    std::string ignored;
    // A member that can't be read is skipped with its error dropped, so that it doesn't hide a
    // later member that matches.
    if (!ReadDirectory(r, member, tables, ignored)) continue;
    const TTable* table = FindTable(tables, kName);
    if (!table || table->length < 6) continue;
    const std::uint64_t base = table->offset;
    const std::uint32_t records = r.U16(base + 2), storage = r.U16(base + 4);
    if (6 + std::uint64_t{records} * 12 > table->length) continue;
    for (std::uint32_t k = 0; k < records; ++k) {
      const std::uint64_t at = base + 6 + std::uint64_t{k} * 12;
      if (r.U16(at + 6) != 6) continue;
      const std::uint16_t platform = r.U16(at), length = r.U16(at + 8), offset = r.U16(at + 10);
      const std::uint64_t text = base + storage + offset;
      // The string must lie inside the name table before it is read. A record that doesn't fit
      // ends the search in this member, because only its first name id 6 record is considered.
      if (std::uint64_t{storage} + offset + length > table->length) break;
      std::u16string ps;
      // Platform 1 stores one byte per character, platforms 0 and 3 two bytes each, high byte
      // first. An odd last byte is ignored.
      if (platform == 1) {
        for (std::uint32_t b = 0; b < length; ++b) ps += static_cast<char16_t>(static_cast<unsigned char>(data[text + b]));
      } else if (platform == 0 || platform == 3) {
        for (std::uint32_t b = 0; b + 1 < length; b += 2) ps += static_cast<char16_t>(r.U16(text + b));
      }
      // Only the font's side is converted: "Sans-Bold" matches the argument u"Sans Bold", while an
      // argument that itself contains "-" can't match.
      std::replace(ps.begin(), ps.end(), u'-', u' ');
      if (ps == name) return member;
      break;  // the first PostScript name record counts
    }
  }
  return std::nullopt;
}

// On success `out` is a view into `data` and must not outlive it; on failure it is left unchanged.
bool ReadFontTable(std::string_view data, std::uint32_t offset, std::uint32_t tag, std::string_view& out,
                   std::string& error) {
  const TReader r(data);
  std::vector<TTable> tables;
  if (!ReadDirectory(r, offset, tables, error)) return false;
  const TTable* table = FindTable(tables, tag);
  if (!table) {
    error = "the font has no " + TagText(tag) + " table";
    return false;
  }
  out = r.Bytes(table->offset, table->length);
  return true;
}

// Copies each table of one directory into a file of its own. Since WriteFontFile computes new
// offsets, a collection member comes out without depending on the rest of the collection.
bool ExtractTrueTypeFont(std::string_view data, std::uint32_t offset, std::string& out, std::string& error) {
  const TReader r(data);
  std::vector<TTable> tables;
  if (!ReadDirectory(r, offset, tables, error)) return false;
  std::vector<TOutTable> copied;
  for (const TTable& table : tables) copied.push_back({table.tag, std::string(r.Bytes(table.offset, table.length))});
  out = WriteFontFile(std::move(copied));
  return true;
}

// Numbers in `used` at or above the glyph count are ignored. Glyph 0 gets no special treatment: it
// is kept if it is listed, is a component of a kept glyph or has no outline.
bool SubsetTrueTypeFont(std::string_view data, std::uint32_t offset, const std::vector<std::uint16_t>& used,
                        std::string& out, std::string& error) {
  const TReader r(data);
  std::vector<TTable> tables;
  TOutlines o;
  if (!ReadDirectory(r, offset, tables, error) || !ReadOutlines(r, tables, o, error)) return false;

  std::vector<bool> keep(o.numGlyphs, false);
  std::vector<std::uint16_t> work;
  for (const std::uint16_t g : used)
    if (g < o.numGlyphs && !keep[g]) {
      keep[g] = true;
      work.push_back(g);
    }
  // Each glyph taken from `work` may add its components, so nested composites are followed to any
  // depth. The outlines can't be written before this ends, as a component may have a lower number
  // than its composite.
  while (!work.empty()) {
    const std::uint16_t g = work.back();
    work.pop_back();
    if (!AddComponents(r, o, g, keep, work, error)) return false;
  }
  // Glyphs without an outline (the space) cost nothing to keep, and keep their characters mapped.
  for (std::uint32_t g = 0; g < o.numGlyphs; ++g)
    if (o.starts[g + 1] == o.starts[g]) keep[g] = true;

  // Glyphs stay on even offsets for the short loca format and on multiples of 4 for the long.
  const std::size_t align = o.longLoca ? 4 : 2;
  // loca is written in the source's format because head, which names that format, is copied with
  // its value unchanged.
  std::string glyf, loca;
  // Runs one step past the last glyph to write the closing loca entry. A dropped glyph adds no
  // bytes, so its entry equals the next one: in the short format, a kept 13-byte glyph padded to
  // 14 followed by a dropped one gives 0, 7, 7.
  for (std::uint32_t g = 0; g <= o.numGlyphs; ++g) {
    if (o.longLoca) {
      AppendU32(loca, static_cast<std::uint32_t>(glyf.size()));
    } else {
      // Short entries reach 65,535 * 2 = 131,070 bytes. Without this check a larger offset would
      // be cut to 16 bits and point at another glyph.
      if (glyf.size() / 2 > 0xFFFF) {
        error = "'glyf' table: the kept outlines outgrow the short 'loca' format";
        return false;
      }
      AppendU16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
    }
    if (g == o.numGlyphs) break;
    if (!keep[g]) continue;
    glyf += r.Bytes(std::uint64_t{o.glyf->offset} + o.starts[g], o.starts[g + 1] - o.starts[g]);
    PadTo(glyf, align);
  }

  // The Windows map, rewritten with the kept glyphs only; other maps are copied as they are.
  TTrueTypeCmap cmapPairs;
  std::uint32_t cmapEncoding = kNoWindowsCmap;
  // A damaged map doesn't stop the subsetting. The encoding must be reset because ReadWindowsCmap
  // can set it before failing; otherwise a map without pairs would replace the table instead of
  // the original being copied.
  if (std::string ignored; !ReadWindowsCmap(r, tables, cmapPairs, cmapEncoding, ignored)) cmapEncoding = kNoWindowsCmap;

  std::vector<TOutTable> kept;
  for (const TTable& table : tables) {
    if (std::find(kSubsetTables.begin(), kSubsetTables.end(), table.tag) == kSubsetTables.end()) continue;
    // The first of several tables with one tag wins, the same one FindTable returned when the
    // outlines were read.
    if (std::any_of(kept.begin(), kept.end(), [&](const TOutTable& k) { return k.tag == table.tag; })) continue;
    if (table.tag == kGlyf) {
      kept.push_back({kGlyf, glyf});
    } else if (table.tag == kLoca) {
      kept.push_back({kLoca, loca});
    } else if (table.tag == kHmtx) {
      kept.push_back({kHmtx, SubsetMetricsTable(r, tables, table, o.numGlyphs, keep)});
    } else if (table.tag == kCmap && cmapEncoding != kNoWindowsCmap) {
      kept.push_back({kCmap, SubsetCmapTable(cmapPairs, cmapEncoding, keep)});
    } else {
      // The remaining tables can be copied unchanged because the glyph count and numbering are
      // those of the source.
      kept.push_back({table.tag, std::string(r.Bytes(table.offset, table.length))});
    }
  }
  out = WriteFontFile(std::move(kept));
  return true;
}

}  // namespace ox
