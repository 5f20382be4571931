// Measuring and drawing item text through the graphics interface: zero-width characters
// (U+200B, U+2060) take no width, caret positions come from character placement, and a part
// of an item can be drawn with the shaping of the whole item.
#pragma once

#include <string_view>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/text/item_options.h"

namespace zt {

// Extent of UTF-16 text less the widths of its zero-width characters.
void GetTextExtentNoZeroWidth(TCanvas* canvas, const char16_t* str, Integer count, TZTGraphicInterface* gi,
                              TSize& size);
// Width of the whole item text.
Integer GetItemTextWidth(std::string_view text, TCanvas* canvas, TZTItemOptions flags, TZTGraphicInterface* gi);
// How many characters of `count` (raw item text: bytes, or UTF-16LE code units when Unicode)
// fit into maxExtent, and the extent of those; pdx (optional, count entries) receives the
// cumulative extents with zero-width characters taking none.
void GetTextExtentExRaw(TCanvas* canvas, std::string_view raw, Integer count, TZTItemOptions flags, Integer maxExtent,
                        Integer* pdx, Integer& fit, TSize& size, TZTGraphicInterface* gi);
// The same for `count` code units of UTF-16 text.
void GetTextExtentExUnits(TCanvas* canvas, const char16_t* str, Integer count, Integer maxExtent, Integer* pdx,
                          Integer& fit, TSize& size, TZTGraphicInterface* gi);
void GetItemTextExtentEx(TCanvas* canvas, std::string_view text, TZTItemOptions flags, Integer maxExtent, Integer* pdx,
                         Integer& fit, TSize& size, TZTGraphicInterface* gi);
// Caret x positions of the length + 1 character boundaries, relative to the start of the
// text; false when character placement is unavailable.
bool GetCharacterPositions(TCanvas* canvas, std::string_view text, Integer* positions, TZTItemOptions flags,
                           TZTGraphicInterface* gi);
// The visual cell of every character (length entries; x relative to the start of the text):
// where it lies and whether it reads right to left. A character without a cell of its own gets
// width 0 at the cell of the character before it. False when placement is unavailable.
struct TZTCharCell {
  Integer Left = 0, Width = 0;
  bool RightToLeft = false;
};
bool GetCharacterCells(TCanvas* canvas, std::string_view text, TZTCharCell* cells, TZTItemOptions flags,
                       TZTGraphicInterface* gi);
// Left and right x of characters start .. start + count - 1 (start 1-based); false when
// placement is unavailable (nothing set then).
bool GetTextRangeCoords(TCanvas* canvas, std::string_view text, Integer start, Integer count, TZTItemOptions flags,
                        Integer& left, Integer& right, TZTGraphicInterface* gi);
// Advances (length entries) and glyph indices (room for 2 * length) of the whole text.
bool GetItemTextGlyphs(TCanvas* canvas, std::string_view text, Integer* advances, char16_t* glyphs,
                       TZTItemOptions flags, Integer& glyphCount, TZTGraphicInterface* gi);
// Draws characters firstChar .. lastChar (1-based) of the item at (x, y) with the placement
// of the whole text measured on measureCanvas; false when usePlacement is off or placement
// fails (the caller then draws without it). `scaled`: the drawing canvas is not the canvas the
// text was measured on (which is enlarged by CanvasScaleFactor).
bool TryDrawTextPart(TCanvas* measureCanvas, TCanvas* drawCanvas, std::string_view text, TZTItemOptions flags,
                     Integer firstChar, Integer lastChar, Integer x, Integer y, bool scaled, bool usePlacement,
                     TZTGraphicInterface* gi);

}  // namespace zt
