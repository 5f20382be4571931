/*
 * Rewrites a name-keyed CFF font program so that unused glyphs shrink to a one-byte charstring
 * while every glyph keeps its number. ReadFont walks the header and the INDEXes, each starting
 * where the one before ends, and records positions in the caller's bytes. SubsetCffFont then
 * collects the charset, encoding and private data, builds a new CharStrings INDEX and joins the
 * pieces in a fixed order. Rewritten offsets take a fixed five bytes, so dictionaries can be
 * measured before the positions are known. A step that finds malformed data returns false and
 * describes it in error.
 */
#include "export/pdf/cff_subset.h"

#include <algorithm>
#include <cstddef>

namespace ox {
namespace {

// Operators of the dictionaries; two-byte operators (escape 12) are 0x0C00 + their second byte.
constexpr std::uint32_t kOpCharset = 15, kOpEncoding = 16, kOpCharStrings = 17, kOpPrivate = 18, kOpSubrs = 19;
constexpr std::uint32_t kOpCharstringType = 0x0C06, kOpROS = 0x0C1E;
// A dictionary's operand stack holds at most 48 operands.
constexpr std::size_t kMostOperands = 48;
// The Type 2 operator endchar, on its own a complete glyph program that draws nothing.
constexpr char kEndChar = 14;

// Checked reads of the program's bytes.
class TCffBytes {
 public:
  // The bytes are borrowed, so the caller's program must outlive this object and the views taken
  // from it.
  explicit TCffBytes(std::string_view data) : data_(data) {}
  std::uint64_t Size() const { return data_.size(); }
  // Compares by subtraction, so a huge count cannot wrap around: with 10 bytes, at 8 leaves 2, and
  // any larger count fails. The first test keeps the subtraction itself from going below 0.
  bool Has(std::uint64_t at, std::uint64_t count) const { return at <= data_.size() && count <= data_.size() - at; }
  // Does no range check; callers ask Has first or stay inside a range already checked. The cast
  // makes byte 0xFF read as 255 and not as a negative char.
  std::uint32_t U8(std::uint64_t at) const { return static_cast<unsigned char>(data_[at]); }
  std::uint32_t U16(std::uint64_t at) const { return U8(at) << 8 | U8(at + 1); }
  // A big-endian unsigned number of `size` (1 to 4) bytes.
  std::uint32_t Offset(std::uint64_t at, std::uint32_t size) const {
    // The bytes 01 02 with size 2 give 1 * 256 + 2 = 258.
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < size; ++i) value = value << 8 | U8(at + i);
    return value;
  }
  std::string_view Bytes(std::uint64_t at, std::uint64_t count) const { return data_.substr(at, count); }

 private:
  std::string_view data_;
};

// An INDEX: its objects lie at [starts[i], starts[i + 1]) of the program, and the whole INDEX at
// [begin, end).
struct TCffIndex {
  std::uint64_t begin = 0, end = 0;
  std::vector<std::uint64_t> starts;  // count + 1 absolute positions, rising
  // An empty INDEX has no starts at all, so 1 must not be subtracted from its size.
  std::size_t Count() const { return starts.empty() ? 0 : starts.size() - 1; }
  std::uint64_t Size() const { return end - begin; }
};

// Fills index only as far as the checks succeed, so it is to be used only after a True result.
bool ReadIndex(const TCffBytes& r, std::uint64_t at, const char* what, TCffIndex& index, std::string& error) {
  const std::string where = std::string(what) + " INDEX at offset " + std::to_string(at);
  index = TCffIndex{};
  index.begin = at;
  if (!r.Has(at, 2)) {
    error = where + ": the count lies outside the program";
    return false;
  }
  const std::uint32_t count = r.U16(at);
  // An empty INDEX is just its two count bytes, with neither an offset size nor an offset;
  // WriteIndex writes it the same way.
  if (count == 0) {
    index.end = at + 2;
    return true;
  }
  if (!r.Has(at + 2, 1)) {
    error = where + ": the offset size lies outside the program";
    return false;
  }
  const std::uint32_t offSize = r.U8(at + 2);
  if (offSize < 1 || offSize > 4) {
    error = where + ": offset size " + std::to_string(offSize);
    return false;
  }
  // There is one offset more than objects, the last marking the end of the data. With at = 100,
  // count 2 and offset size 1, the offsets start at 103, the table takes 3 bytes and base is 105,
  // so offset 1 means position 106, the first byte after the table.
  const std::uint64_t offsets = at + 3, table = (std::uint64_t{count} + 1) * offSize;
  if (!r.Has(offsets, table)) {
    error = where + ": the " + std::to_string(count + 1) + " offsets lie outside the program";
    return false;
  }
  // Offsets count from 1 at the byte before the objects' data.
  const std::uint64_t base = offsets + table - 1;
  index.starts.reserve(std::size_t{count} + 1);
  for (std::uint32_t i = 0; i <= count; ++i) {
    const std::uint32_t offset = r.Offset(offsets + std::uint64_t{i} * offSize, offSize);
    const std::uint64_t position = base + offset;
    // Positions that never fall and never pass the program's end let later code take an object as
    // starts[i + 1] - starts[i] bytes without further checks. Equal neighbours are allowed and
    // mean an empty object.
    if ((i == 0 && offset != 1) || (i > 0 && position < index.starts.back()) || position > r.Size()) {
      error = where + ": offset " + std::to_string(i) + " (" + std::to_string(offset) + ") " +
              (i == 0 && offset != 1 ? "is not 1" : position > r.Size() ? "points past the program" : "goes backwards");
      return false;
    }
    index.starts.push_back(position);
  }
  index.end = index.starts.back();
  return true;
}

// One operator of a dictionary with its operands: their bytes as written, and their values
// (reals as their whole part, which no operator read here takes).
struct TDictEntry {
  // Both forms are kept because WriteDict copies the bytes of untouched operands, while the values
  // serve to find offsets and sizes.
  std::uint32_t op = 0;
  std::string operands;
  std::vector<std::int64_t> values;
};

// The length of the real number whose nibbles start at `at` (after its prefix byte 30).
bool RealLength(const TCffBytes& r, std::uint64_t at, std::uint64_t end, std::uint64_t& length) {
  // The number ends with the first byte that has 0xF in either half, and that byte counts: 1.5
  // stored as 1A 5F gives length 2. The caller adds the prefix byte.
  for (std::uint64_t i = at; i < end; ++i) {
    const std::uint32_t b = r.U8(i);
    if ((b >> 4) == 0xF || (b & 0xF) == 0xF) {
      length = i + 1 - at;
      return true;
    }
  }
  return false;
}

// Operands come before their operator, so they gather in entry until a byte from 0 to 21 closes
// it. The caller must have checked that [begin, end) lies inside the program.
bool ReadDict(const TCffBytes& r, std::uint64_t begin, std::uint64_t end, const std::string& where,
              std::vector<TDictEntry>& entries, std::string& error) {
  entries.clear();
  TDictEntry entry;
  for (std::uint64_t at = begin; at < end;) {
    const std::uint32_t b0 = r.U8(at);
    const std::uint64_t start = at;
    std::uint64_t length = 1;
    // Stays 0 for a real number, whose bytes alone are carried over.
    std::int64_t value = 0;
    if (b0 <= 21) {
      entry.op = b0;
      if (b0 == 12) {
        if (at + 1 >= end) {
          error = where + ": an escaped operator at offset " + std::to_string(at) + " runs past the dictionary";
          return false;
        }
        // The bytes 12 30 become 0x0C1E, which is kOpROS; AppendOperator splits the value again.
        entry.op = 0x0C00 | r.U8(at + 1);
        length = 2;
      }
      entries.push_back(std::move(entry));
      // The entry was moved from, so it is made new before it gathers the next operator's
      // operands.
      entry = TDictEntry{};
      at += length;
      continue;
    }
    if (b0 == 28) {
      length = 3;
    } else if (b0 == 29) {
      length = 5;
    } else if (b0 == 30) {
      if (!RealLength(r, at + 1, end, length)) {
        error = where + ": the real number at offset " + std::to_string(at) + " runs past the dictionary";
        return false;
      }
      length += 1;
    } else if (b0 >= 247 && b0 <= 254) {
      length = 2;
    } else if (b0 < 32 || b0 == 255) {
      error = where + ": byte " + std::to_string(b0) + " at offset " + std::to_string(at) + " is no operand or operator";
      return false;
    }
    // Comes before the values are decoded, so that the multi-byte reads below stay inside the
    // dictionary.
    if (length > end - at) {
      error = where + ": the operand at offset " + std::to_string(at) + " runs past the dictionary";
      return false;
    }
    if (b0 == 28) {
      // The signed cast restores negative numbers: FF FE is -2.
      value = static_cast<std::int16_t>(r.U16(at + 1));
    } else if (b0 == 29) {
      value = static_cast<std::int32_t>(r.Offset(at + 1, 4));
    } else if (b0 >= 32 && b0 <= 246) {
      // Byte 32 gives -107, 139 gives 0 and 246 gives 107.
      value = static_cast<std::int64_t>(b0) - 139;
    } else if (b0 >= 247 && b0 <= 250) {
      // Continues where the one-byte form ends: 247 0 gives 108, and 250 255 gives 768 + 255 + 108
      // = 1131.
      value = (static_cast<std::int64_t>(b0) - 247) * 256 + r.U8(at + 1) + 108;
    } else if (b0 >= 251 && b0 <= 254) {
      // The mirror image for negative numbers: 251 0 gives -108 and 254 255 gives -1131.
      value = -(static_cast<std::int64_t>(b0) - 251) * 256 - r.U8(at + 1) - 108;
    }
    // Tested before the operand is added, so 48 pass and the 49th fails.
    if (entry.values.size() >= kMostOperands) {
      error = where + ": more than " + std::to_string(kMostOperands) + " operands before offset " + std::to_string(at);
      return false;
    }
    entry.values.push_back(value);
    entry.operands += r.Bytes(start, length);
    at += length;
  }
  if (!entry.values.empty()) {
    error = where + ": operands without an operator at its end";
    return false;
  }
  return true;
}

// Returns the first entry with the operator, or null. The pointer leads into the vector and holds
// only while that is not changed.
const TDictEntry* FindEntry(const std::vector<TDictEntry>& entries, std::uint32_t op) {
  for (const TDictEntry& e : entries)
    if (e.op == op) return &e;
  return nullptr;
}

void AppendOperator(std::string& out, std::uint32_t op) {
  if (op >= 0x0C00) out.push_back(12);
  out.push_back(static_cast<char>(op & 0xFF));
}

// A whole number as the five-byte operand, so that a dictionary's length does not depend on it.
void AppendFixedInteger(std::string& out, std::int64_t value) {
  // The value must fit 32 signed bits, which SubsetCffFont ensures by its size limit. 1000 is
  // written as 29 0 0 3 232.
  const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  out.push_back(29);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Operators whose operands are written anew, with their new values.
using TReplaced = std::vector<std::pair<std::uint32_t, std::vector<std::int64_t>>>;

// The dictionary again, with the operands of the operators in `replaced`.
std::string WriteDict(const std::vector<TDictEntry>& entries, const TReplaced& replaced) {
  // Entries keep their order, and a replacement for an operator the dictionary lacks is ignored,
  // so nothing is added.
  std::string out;
  for (const TDictEntry& e : entries) {
    const auto it = std::find_if(replaced.begin(), replaced.end(), [&](const auto& r) { return r.first == e.op; });
    if (it == replaced.end()) {
      out += e.operands;
    } else {
      for (const std::int64_t v : it->second) AppendFixedInteger(out, v);
    }
    AppendOperator(out, e.op);
  }
  return out;
}

// An INDEX of `objects` with the smallest offset size that holds them.
std::string WriteIndex(const std::vector<std::string_view>& objects) {
  // The count takes two bytes, so at most 65535 objects fit; the lists passed here are one
  // dictionary or the glyphs of an INDEX that had the same limit.
  std::string out;
  const auto count = static_cast<std::uint32_t>(objects.size());
  out.push_back(static_cast<char>(count >> 8));
  out.push_back(static_cast<char>(count & 0xFF));
  if (count == 0) return out;
  // This becomes the last and largest offset, one more than the data's size: 254 bytes of data
  // give 255 and one-byte offsets, 255 bytes give 256 and need two.
  std::uint64_t total = 1;
  for (const std::string_view o : objects) total += o.size();
  const std::uint32_t offSize = total <= 0xFF ? 1 : total <= 0xFFFF ? 2 : total <= 0xFFFFFF ? 3 : 4;
  out.push_back(static_cast<char>(offSize));
  std::uint64_t offset = 1;
  auto put = [&](std::uint64_t v) {
    for (int shift = static_cast<int>(offSize - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  put(offset);
  // Writes the end of each object, which is the start of the next: sizes 3 and 1 give the offsets
  // 1, 4, 5.
  for (const std::string_view o : objects) put(offset += o.size());
  for (const std::string_view o : objects) out += o;
  return out;
}

// The number of bytes of the charset at `at` for `glyphs` glyphs (glyph 0 has no entry).
bool CharsetLength(const TCffBytes& r, std::uint64_t at, std::uint32_t glyphs, std::uint64_t& length, std::string& error) {
  const std::string where = "charset at offset " + std::to_string(at);
  if (!r.Has(at, 1)) {
    error = where + ": its format lies outside the program";
    return false;
  }
  const std::uint32_t format = r.U8(at);
  const std::uint64_t names = glyphs > 0 ? glyphs - 1 : 0;
  if (format == 0) {
    // Two bytes for each name: 5 glyphs take 1 + 4 * 2 = 9 bytes.
    length = 1 + names * 2;
  } else if (format == 1 || format == 2) {
    const std::uint64_t range = format == 1 ? 3 : 4;
    length = 1;
    // A range names its first glyph and says how many more follow, so it covers at least one and
    // the loop ends. For 229 glyphs in format 1, a single range with 227 more covers all 228
    // names, and length is 4.
    for (std::uint64_t covered = 0; covered < names;) {
      if (!r.Has(at + length, range)) {
        error = where + ": a range at offset " + std::to_string(at + length) + " lies outside the program";
        return false;
      }
      covered += 1 + (format == 1 ? r.U8(at + length + 2) : r.U16(at + length + 2));
      length += range;
    }
  } else {
    error = where + ": unknown format " + std::to_string(format);
    return false;
  }
  // Needed above all for format 0, whose length was computed without reading its entries.
  if (!r.Has(at, length)) {
    error = where + ": its " + std::to_string(length) + " bytes lie outside the program";
    return false;
  }
  return true;
}

// The number of bytes of the encoding at `at`.
bool EncodingLength(const TCffBytes& r, std::uint64_t at, std::uint64_t& length, std::string& error) {
  const std::string where = "encoding at offset " + std::to_string(at);
  if (!r.Has(at, 2)) {
    error = where + ": its header lies outside the program";
    return false;
  }
  const std::uint32_t format = r.U8(at), count = r.U8(at + 1);
  if ((format & 0x7F) > 1) {
    error = where + ": unknown format " + std::to_string(format & 0x7F);
    return false;
  }
  // The low seven bits choose one byte per code or two per range. Format byte 0x80 with 3 codes
  // and 2 supplements takes 2 + 3 + 1 + 2 * 3 = 12 bytes.
  length = 2 + std::uint64_t{count} * ((format & 0x7F) == 0 ? 1 : 2);
  if (format & 0x80) {  // supplements follow
    if (!r.Has(at + length, 1)) {
      error = where + ": its supplement count lies outside the program";
      return false;
    }
    length += 1 + std::uint64_t{r.U8(at + length)} * 3;
  }
  if (!r.Has(at, length)) {
    error = where + ": its " + std::to_string(length) + " bytes lie outside the program";
    return false;
  }
  return true;
}

// What the subsetter reads of a program: its INDEXes and the top dictionary.
struct TCffFont {
  std::uint32_t headerSize = 0;
  TCffIndex names, topDicts, strings, globalSubrs, charStrings;
  std::vector<TDictEntry> top;
};

bool ReadFont(const TCffBytes& r, TCffFont& font, std::string& error) {
  if (!r.Has(0, 4)) {
    error = "header: " + std::to_string(r.Size()) + " bytes are too few";
    return false;
  }
  // Read from the program, as the first INDEX starts where the header ends and a header may be
  // longer than 4 bytes.
  font.headerSize = r.U8(2);
  if (r.U8(0) != 1 || font.headerSize < 4) {
    error = "header: version " + std::to_string(r.U8(0)) + " with header size " + std::to_string(font.headerSize);
    return false;
  }
  if (!ReadIndex(r, font.headerSize, "Name", font.names, error) ||
      !ReadIndex(r, font.names.end, "Top DICT", font.topDicts, error) ||
      !ReadIndex(r, font.topDicts.end, "String", font.strings, error) ||
      !ReadIndex(r, font.strings.end, "Global Subr", font.globalSubrs, error))
    return false;
  // Without this, starts[0] below would read an empty vector. Only the first dictionary is used.
  if (font.topDicts.Count() == 0) {
    error = "Top DICT INDEX at offset " + std::to_string(font.topDicts.begin) + ": no font";
    return false;
  }
  const std::string where = "Top DICT at offset " + std::to_string(font.topDicts.starts[0]);
  if (!ReadDict(r, font.topDicts.starts[0], font.topDicts.starts[1], where, font.top, error)) return false;
  const TDictEntry* charStrings = FindEntry(font.top, kOpCharStrings);
  if (!charStrings || charStrings->values.size() != 1 || charStrings->values[0] <= 0) {
    error = where + ": no CharStrings offset";
    return false;
  }
  return ReadIndex(r, static_cast<std::uint64_t>(charStrings->values[0]), "CharStrings", font.charStrings, error);
}

// Looks at the first entry alone, since ROS has to open the top dictionary of a CID-keyed font.
bool IsCidKeyed(const TCffFont& font) { return !font.top.empty() && font.top.front().op == kOpROS; }

// An offset operand of the top dictionary that names data of the program (not a predefined
// table, whose "offsets" are small numbers): the offset, or 0 where there is none.
std::uint64_t DataOffset(const std::vector<TDictEntry>& top, std::uint32_t op, std::int64_t predefinedUpTo) {
  const TDictEntry* e = FindEntry(top, op);
  if (!e || e->values.size() != 1 || e->values[0] <= predefinedUpTo) return 0;
  return static_cast<std::uint64_t>(e->values[0]);
}

}  // namespace

// facts is written only after the whole read succeeds.
bool ReadCffFacts(std::string_view cff, TCffFacts& facts, std::string& error) {
  const TCffBytes r(cff);
  TCffFont font;
  if (!ReadFont(r, font, error)) return false;
  facts.glyphCount = static_cast<std::uint32_t>(font.charStrings.Count());
  facts.cidKeyed = IsCidKeyed(font);
  return true;
}

// out is left as it was on failure. cff must not be a view of out, because out is cleared while
// pieces of cff are still to be copied.
bool SubsetCffFont(std::string_view cff, const std::vector<std::uint16_t>& used, std::string& out, std::string& error) {
  const TCffBytes r(cff);
  TCffFont font;
  if (!ReadFont(r, font, error)) return false;
  // Such a program also reaches its private data through FDArray and FDSelect, whose offsets are
  // not rewritten here.
  if (IsCidKeyed(font)) {
    error = "the program is CID-keyed";
    return false;
  }
  // A missing operator means type 2, the default. Other types are refused because the byte put in
  // place of unused glyphs is a Type 2 program.
  if (const TDictEntry* type = FindEntry(font.top, kOpCharstringType); type && (type->values.size() != 1 || type->values[0] != 2)) {
    error = "Top DICT: charstrings of a type other than 2";
    return false;
  }
  const auto glyphs = static_cast<std::uint32_t>(font.charStrings.Count());

  // The pieces after the INDEXes that the top dictionary points at, copied as they are.
  std::string_view charset, encoding;
  // Charsets 0 to 2 are predefined and have no data to move. The view then stays empty, which
  // tells topDict to keep the operand as written.
  if (const std::uint64_t at = DataOffset(font.top, kOpCharset, 2)) {
    std::uint64_t length = 0;
    if (!CharsetLength(r, at, glyphs, length, error)) return false;
    charset = r.Bytes(at, length);
  }
  if (const std::uint64_t at = DataOffset(font.top, kOpEncoding, 1)) {
    std::uint64_t length = 0;
    if (!EncodingLength(r, at, length, error)) return false;
    encoding = r.Bytes(at, length);
  }
  std::vector<TDictEntry> priv;
  std::string_view subrs;
  bool hasPrivate = false;
  if (const TDictEntry* e = FindEntry(font.top, kOpPrivate)) {
    // The operands are the size, then the offset. Signs are tested before the casts, which would
    // turn negative numbers into huge ones.
    if (e->values.size() != 2 || e->values[0] < 0 || e->values[1] < 0 ||
        !r.Has(static_cast<std::uint64_t>(e->values[1]), static_cast<std::uint64_t>(e->values[0]))) {
      error = "Top DICT: the Private DICT lies outside the program";
      return false;
    }
    // Kept apart from priv, which is also empty for a Private DICT of size 0 whose operands still
    // need rewriting.
    hasPrivate = true;
    const auto begin = static_cast<std::uint64_t>(e->values[1]);
    const auto end = begin + static_cast<std::uint64_t>(e->values[0]);
    if (!ReadDict(r, begin, end, "Private DICT at offset " + std::to_string(begin), priv, error)) return false;
    if (const TDictEntry* s = FindEntry(priv, kOpSubrs)) {
      if (s->values.size() != 1 || s->values[0] <= 0) {
        error = "Private DICT at offset " + std::to_string(begin) + ": a Subrs offset that is not positive";
        return false;
      }
      TCffIndex local;
      // The Subrs offset counts from the start of the Private DICT, not of the program.
      if (!ReadIndex(r, begin + static_cast<std::uint64_t>(s->values[0]), "Subrs", local, error)) return false;
      subrs = r.Bytes(local.begin, local.Size());
    }
  }

  // Glyph 0, the font's .notdef, always stays. Numbers beyond the last glyph are ignored and
  // duplicates change nothing.
  std::vector<bool> keep(glyphs, false);
  if (glyphs > 0) keep[0] = true;
  for (const std::uint16_t g : used)
    if (g < glyphs) keep[g] = true;
  const std::string_view endChar(&kEndChar, 1);
  std::vector<std::string_view> charStrings;
  charStrings.reserve(glyphs);
  // An unused glyph keeps its place, so the charset and encoding still fit. With 3 glyphs and only
  // 2 in use, glyphs 0 and 2 keep their charstrings and glyph 1 becomes the single byte 14.
  for (std::uint32_t g = 0; g < glyphs; ++g)
    charStrings.push_back(keep[g] ? r.Bytes(font.charStrings.starts[g], font.charStrings.starts[g + 1] - font.charStrings.starts[g])
                                  : endChar);
  const std::string charStringIndex = WriteIndex(charStrings);

  // The private dictionary's length does not depend on its Subrs offset (a fixed-size operand),
  // nor the top dictionary's on its offsets: both are written once to be measured.
  const bool hasSubrs = !subrs.empty();
  const auto privateDictWith = [&](std::int64_t subrsAt) {
    return WriteDict(priv, hasSubrs ? TReplaced{{kOpSubrs, {subrsAt}}} : TReplaced{});
  };
  // The inner call measures the dictionary and the outer one writes that size as the Subrs offset,
  // since the Subrs follow directly: a dictionary of 40 bytes gets the offset 40.
  const std::string privateDict =
      hasPrivate ? privateDictWith(static_cast<std::int64_t>(privateDictWith(0).size())) : std::string();
  const auto topDict = [&](std::int64_t charsetAt, std::int64_t encodingAt, std::int64_t charStringsAt,
                           std::int64_t privateAt) {
    TReplaced replaced{{kOpCharStrings, {charStringsAt}}};
    if (!charset.empty()) replaced.push_back({kOpCharset, {charsetAt}});
    if (!encoding.empty()) replaced.push_back({kOpEncoding, {encodingAt}});
    if (hasPrivate) replaced.push_back({kOpPrivate, {static_cast<std::int64_t>(privateDict.size()), privateAt}});
    return WriteDict(font.top, replaced);
  };
  const std::string measured = topDict(0, 0, 0, 0);
  const std::uint64_t topIndexSize = WriteIndex({measured}).size();
  // Follows the order in which the pieces are appended below, starting after the new 4-byte
  // header; a change to either must be made in both. Names of 20 bytes, a top INDEX of 60, strings
  // of 100 and an empty global INDEX of 2 put the charset at 186.
  const std::uint64_t charsetAt = 4 + font.names.Size() + topIndexSize + font.strings.Size() + font.globalSubrs.Size();
  const std::uint64_t encodingAt = charsetAt + charset.size();
  const std::uint64_t charStringsAt = encodingAt + encoding.size();
  const std::uint64_t privateAt = charStringsAt + charStringIndex.size();
  // The positions are stored as signed 32-bit operands, so the end of the program must stay within
  // that range.
  if (privateAt + privateDict.size() + subrs.size() > 0x7FFFFFFF) {
    error = "the subset would outgrow the offsets of a CFF program";
    return false;
  }
  const std::string top = topDict(static_cast<std::int64_t>(charsetAt), static_cast<std::int64_t>(encodingAt),
                                  static_cast<std::int64_t>(charStringsAt), static_cast<std::int64_t>(privateAt));

  out.clear();
  out.push_back(1);
  out.push_back(static_cast<char>(r.U8(1)));
  out.push_back(4);  // header size
  out.push_back(4);  // offset size of the program's offsets
  out += r.Bytes(font.names.begin, font.names.Size());
  out += WriteIndex({top});
  out += r.Bytes(font.strings.begin, font.strings.Size());
  // Copied whole, like the local Subrs: charstrings call subroutines by numbers biased by the
  // INDEX's count, so dropping any would shift the calls.
  out += r.Bytes(font.globalSubrs.begin, font.globalSubrs.Size());
  out += charset;
  out += encoding;
  out += charStringIndex;
  out += privateDict;
  // Must come right after the private dictionary, whose Subrs offset is its own length.
  out += subrs;
  return true;
}

}  // namespace ox
