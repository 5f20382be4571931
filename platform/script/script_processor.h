// The script processor: itemising a line into runs of one script and one bidi level (ICU),
// ordering the runs for display, shaping a run into glyphs of the font selected into a device
// context and placing them (HarfBuzz). It stands in for the Uniscribe calls that the PDF text
// writer makes, with their names, arguments and results.
//
// What holds:
// - Items cover the text without gaps, in logical order, each of one script and one embedding
//   level; a terminating item at the text's length follows the last one.
// - Shaping uses only the selected font's own face: a character the face lacks becomes glyph 0
//   (no fallback to other faces), so the caller sees what the font can show.
// - Glyphs come in visual order; the cluster map gives, for each character, the glyph that
//   starts its cluster (for a right-to-left run the cluster's rightmost glyph, which comes
//   first in logical order); the first glyph of a cluster in that order carries fClusterStart.
// - Advances and ABC widths are in logical units of the context's font, rounded per glyph;
//   those of ScriptPlace include the shaper's positioning (kerning, marks) of the last
//   shaping in the same cache.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/result_codes.h"

namespace platform {

constexpr HRESULT USP_E_SCRIPT_NOT_IN_FONT = static_cast<HRESULT>(0x80040200);

constexpr std::uint32_t SIC_COMPLEX = 1;

struct SCRIPT_STATE {
  std::uint8_t uBidiLevel = 0;  // the paragraph's level: 1 for right-to-left text
};

struct SCRIPT_CONTROL {};

struct SCRIPT_ANALYSIS {
  std::uint16_t eScript = 0;  // the run's script (an ICU script code)
  bool fRTL = false;          // laid out right to left
  SCRIPT_STATE s;             // s.uBidiLevel: the run's embedding level
};

struct SCRIPT_ITEM {
  int iCharPos = 0;
  SCRIPT_ANALYSIS a;
};

struct SCRIPT_VISATTR {
  bool fClusterStart = false;
  bool fDiacritic = false;
  bool fZeroWidth = false;
};

struct GOFFSET {
  int du = 0, dv = 0;
};

struct ABC {
  int abcA = 0;
  unsigned int abcB = 0;
  int abcC = 0;
};

// Per-font working data of the shaping calls; made by ScriptShape, freed by ScriptFreeCache.
struct TScriptCache;
using SCRIPT_CACHE = TScriptCache*;

// Nothing to apply: digits keep their shapes.
HRESULT ScriptApplyDigitSubstitution(const void* digitSubstitute, SCRIPT_CONTROL* control, SCRIPT_STATE* state);

// Splits text[0 .. length) into items; `items` must hold maxItems entries, the terminating
// one included. E_OUTOFMEMORY when it does not (nothing useful in `items` then),
// E_INVALIDARG for a null or empty text or maxItems < 2.
HRESULT ScriptItemize(const char16_t* text, int length, int maxItems, const SCRIPT_CONTROL* control,
                      const SCRIPT_STATE* state, SCRIPT_ITEM* items, int* itemCount);

// The display order of runs with the given embedding levels: visualToLogical[v] is the run shown
// at visual position v, logicalToVisual (optional) the inverse.
HRESULT ScriptLayout(int runs, const std::uint8_t* levels, int* visualToLogical, int* logicalToVisual);

// S_OK when the text holds a character that needs shaping to be shown right (right-to-left and
// complex scripts, combining marks), S_FALSE otherwise.
HRESULT ScriptIsComplex(const char16_t* text, int length, std::uint32_t flags);

// Shapes chars[0 .. count) in the font selected into dc: glyphs and visual attributes (maxGlyphs
// entries each), the cluster map (count entries) and the glyph count. E_OUTOFMEMORY when the
// glyphs do not fit into maxGlyphs; E_INVALIDARG for bad arguments or a context without font.
// The cluster map's glyph numbers are 32 bits wide: a run may have more than 65,535 glyphs (a
// letter under as many marks).
HRESULT ScriptShape(HDC dc, SCRIPT_CACHE* cache, const char16_t* chars, int count, int maxGlyphs,
                    SCRIPT_ANALYSIS* analysis, std::uint16_t* glyphs, std::uint32_t* logClust,
                    SCRIPT_VISATTR* visAttr, int* glyphCount);

// Advances (and optionally offsets and the ABC width of the whole run) of `count` glyphs.
HRESULT ScriptPlace(HDC dc, SCRIPT_CACHE* cache, const std::uint16_t* glyphs, int count, const SCRIPT_VISATTR* visAttr,
                    SCRIPT_ANALYSIS* analysis, int* advance, GOFFSET* offsets, ABC* abc);

// One glyph's ABC width: A the space before its ink, B the ink, C the rest of the advance.
HRESULT ScriptGetGlyphABCWidth(HDC dc, SCRIPT_CACHE* cache, std::uint16_t glyph, ABC* abc);

HRESULT ScriptFreeCache(SCRIPT_CACHE* cache);

}  // namespace platform
