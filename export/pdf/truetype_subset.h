// Reading TrueType font programs for embedding: the Windows Unicode character map, a member of
// a collection as a font file of its own, and subsets that keep only the outlines of the glyphs
// a document uses.
//
// What holds:
// - Every offset, length, count and index read from the font is checked against the bytes
//   given before it is used; a font that fails a check gives an error that names the table or
//   record, its offset and what is wrong, and never a read outside the bytes.
// - A subset keeps every glyph slot, so glyph ids do not change: glyphs that are not kept have
//   an empty outline and zero metrics (glyphs without an outline in the font, like the space,
//   count as kept) (the last long metric keeps the advance the glyphs after
//   it share), and the Windows character map (format 4) maps only characters of kept glyphs;
//   other maps are copied. It keeps the ten tables the embedding needs (cmap, cvt, fpgm, glyf,
//   head, hhea, hmtx, loca, maxp, prep) where the font has them, with the loca format of the
//   source, every table's checksum computed over its new bytes and head.checkSumAdjustment
//   set so that the file's 32-bit words add up to 0xB1B0AFBA.
// - Composite glyphs bring their components along, at any depth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ox {

using TTrueTypeCmap = std::vector<std::pair<std::uint32_t, std::uint16_t>>;  // character code, glyph

// The (character, glyph) pairs of the first Windows Unicode character map (platform 3,
// encoding 1 or 0, in record order) of the font whose table directory lies at `offset`, in
// segment order. Only format 4 maps are read; a font without one gives an empty map.
bool ReadTrueTypeCmap(std::string_view data, std::uint32_t offset, TTrueTypeCmap& out, std::string& error);

// The offset of the member table directory of collection `data` whose directory starts at
// `memberOffset` (when it is one of the collection's members), or of the member whose PostScript
// name, with "-" read as " ", equals `name`; nullopt when `data` is no collection or neither
// finds a member.
std::optional<std::uint32_t> FindCollectionMember(std::string_view data, std::uint32_t memberOffset,
                                                  std::u16string_view name, std::string& error);

// The bytes of table `tag` (big-endian, 'CFF ' is 0x43464620) of the font whose table directory
// lies at `offset`; false with an error for a malformed directory or a font without the table.
bool ReadFontTable(std::string_view data, std::uint32_t offset, std::uint32_t tag, std::string_view& out,
                   std::string& error);

// The font whose table directory lies at `offset` of `data` as a file of its own: its tables
// copied in directory order with new offsets. False with an error for a malformed font.
bool ExtractTrueTypeFont(std::string_view data, std::uint32_t offset, std::string& out, std::string& error);

// A subset of the font at `offset` that keeps the outlines of the glyphs in `used` (ids not
// below the glyph count are ignored) and of their components. False with an error for a font
// that is malformed or has no TrueType outlines (glyf and loca).
bool SubsetTrueTypeFont(std::string_view data, std::uint32_t offset, const std::vector<std::uint16_t>& used,
                        std::string& out, std::string& error);

// The sum of the big-endian 32-bit words of `bytes`, the last one padded with zeros.
std::uint32_t TrueTypeChecksum(std::string_view bytes);

}  // namespace ox
