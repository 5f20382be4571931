// Character placement: bidi reordering (ICU) and shaping (HarfBuzz) of a line of text in the
// selected font, the GetCharacterPlacement stand-in.
//
// Results per character: lpOrder[logical] = visual cell; lpDx[visual cell] = advance (a
// cluster's shaped width is spread over its base characters so the advances add up to the
// shaped width; marks, low surrogates and controls get 0); lpClass[logical] = GCPCLASS_* with
// 2 for every character laid out right to left (odd embedding level, so also neutrals inside
// RTL text), 1 for other strong left-to-right characters, 5/4 for European/Arabic digits and
// 3 for other neutrals; lpCaretPos[logical] = x of the character's leading edge; lpOutString
// = the text in visual order. Advances do not include the context's character extra.
//
// Flags: GCP_REORDER reorders by the Unicode bidi algorithm with a left-to-right paragraph
// (right-to-left when the context's text alignment has TA_RTLREADING); without it the text is
// taken in display order. GCP_LIGATE turns on the 'liga'/'clig' features, GCP_USEKERNING
// 'kern', GCP_GLYPHSHAPE the contextual forms; GCP_MAXEXTENT limits nMaxFit to the characters
// whose logical-order extent fits `maxExtent`.
//
// Returns MAKELONG(width, height) with the font's cell height; like GDI the width wraps above
// 65535 (sum lpDx for long lines). Returns 0 on failure, including lpGlyphs with fewer than
// the needed nGlyphs entries (nGlyphs then holds the count needed). Glyph ids of characters
// drawn with a fallback face are that face's ids (TPlacement::glyphSlots tells which).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_instance.h"

namespace platform {

constexpr std::uint32_t GCP_MAXEXTENT = 0x00100000;

struct GCP_RESULTSA {
  std::uint32_t lStructSize = sizeof(GCP_RESULTSA);
  char* lpOutString = nullptr;
  std::uint32_t* lpOrder = nullptr;
  std::int32_t* lpDx = nullptr;
  std::int32_t* lpCaretPos = nullptr;
  char* lpClass = nullptr;
  char16_t* lpGlyphs = nullptr;
  std::uint32_t nGlyphs = 0;
  std::int32_t nMaxFit = 0;
};

// How one shaped glyph sits in its cluster. A cluster's glyphs follow one another; drawn, they
// start at the left edge of the cluster's cells, each moved by the advances of the glyphs before
// it in the cluster and by its own offset.
struct TGlyphPlace {
  std::int32_t cluster = 0;         // first logical unit of the glyph's cluster
  std::int32_t clusterUnits = 1;    // logical units of the cluster
  std::int32_t advance = 0;         // shaped advance, logical units
  bool silent = false;              // an unmapped control character: not drawn, no width in dx
  double xOffset = 0, yOffset = 0;  // shaped offset, logical units, y downwards
};

struct TPlacement {
  std::vector<std::uint32_t> order;     // logical unit -> visual cell
  std::vector<std::int32_t> dx;         // per visual cell
  std::vector<std::int32_t> caret;      // per logical unit
  std::vector<char> classes;            // per logical unit
  std::u16string visualText;
  std::vector<std::uint32_t> glyphs;    // visual order
  std::vector<std::uint8_t> glyphSlots; // face slot of each glyph (see TFontInstance::SlotInstance)
  std::vector<TGlyphPlace> glyphPlaces; // per glyph
  std::int64_t width = 0;
  int maxFit = 0;
};

// Places `text` in `font`; false only for text longer than the shaper takes. `out` keeps the
// memory of its vectors, so a placement reused for line after line allocates nothing new.
bool PlaceText(const TFontInstance& font, std::u16string_view text, std::uint32_t flags, bool rtlParagraph, int maxExtent,
               TPlacement& out);

// A placement of this thread to place text into and read before the next text is placed into
// it; it saves allocating the arrays of long lines anew for every call.
TPlacement& ScratchPlacement();

std::uint32_t GetCharacterPlacementW(HDC dc, const char16_t* text, int count, int maxExtent, GCP_RESULTSW* results,
                                     std::uint32_t flags);
// The A form: bytes through the code page of the font's character set; results per byte (the
// cells of a double-byte character's second byte follow its first with advance 0).
std::uint32_t GetCharacterPlacementA(HDC dc, const char* text, int count, int maxExtent, GCP_RESULTSA* results,
                                     std::uint32_t flags);

}  // namespace platform
