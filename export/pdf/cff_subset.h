// Reading CFF font programs (the PostScript outlines of an OpenType font, its 'CFF ' table) for
// embedding, and subsets that keep only the charstrings of the glyphs a document uses.
//
// What holds:
// - Every offset, count, length and index read from the program is checked against the bytes
//   given before it is used; a program that fails a check gives an error that names the
//   structure, its offset and what is wrong, and never a read outside the bytes.
// - A subset keeps every glyph slot, so glyph ids (and the charset's names) do not change: a
//   glyph that is not kept has the one-operator charstring "endchar" (no outline). Glyph 0 is
//   always kept. The global and local subroutines are kept whole, since the kept charstrings
//   may call any of them; so are the header, names, strings, charset and encoding.
// - Only the first font of a program is read, as OpenType has one; a CID-keyed program (its
//   glyphs reached through CIDs and font dictionaries of their own) is not subset.
// - A glyph that draws its accent and base through endchar's four extra operands (the Type 1
//   "seac" of old, which OpenType no longer allows) keeps its own charstring only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ox {

struct TCffFacts {
  std::uint32_t glyphCount = 0;  // charstrings
  bool cidKeyed = false;         // its top dictionary begins with ROS
};

// The facts of the first font of CFF program `cff`; false with an error for a malformed one.
bool ReadCffFacts(std::string_view cff, TCffFacts& facts, std::string& error);

// A subset of the name-keyed CFF program `cff` that keeps the charstrings of the glyphs in
// `used` (ids not below the glyph count are ignored) and of glyph 0. False with an error for a
// program that is malformed or CID-keyed.
bool SubsetCffFont(std::string_view cff, const std::vector<std::uint16_t>& used, std::string& out, std::string& error);

}  // namespace ox
