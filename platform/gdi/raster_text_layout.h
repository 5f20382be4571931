// Where the glyphs of one ExtTextOut call go, in text space: logical units along the baseline
// from the text's origin (x) and downwards across it (y).
//
// - Simple text (no right-to-left or complex-script characters; in a right-to-left paragraph
//   only strong left-to-right characters): one glyph per character, each
//   advancing by its dx entry, or by the font's advance plus the character extra - the numbers
//   GetTextExtentExPointW adds up, so drawing lands on the measured extents.
// - Text with right-to-left or complex-script characters is reordered and shaped (PlaceText
//   with GCP_REORDER | GCP_GLYPHSHAPE | GCP_LIGATE | GCP_DIACRITIC, as GetCharacterPlacement is
//   asked by the layout code): visual cells advance by the dx of their logical characters, or
//   by the placement's advances plus the character extra; the glyphs of a cluster (ligatures,
//   marks) sit at the left edge of the cluster's cells with their shaped offsets.
// - ETO_GLYPH_INDEX: the values are glyph ids of the font's own face (slot 0), drawn in the
//   given order. Glyphs of fallback faces (TPlacement::glyphSlots other than 0) cannot be named
//   by a 16-bit id.
//
// dx (optional) holds one advance per UTF-16 unit in logical order (a surrogate pair advances
// by the sum of its two entries); with ETO_PDY it holds (x, y) pairs, y counting upwards. dx
// replaces the character extra.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/font_instance.h"

namespace platform {

struct TLaidGlyph {
  std::uint32_t glyph = 0;
  int slot = 0;  // face slot of the font (see TFontInstance::SlotInstance)
  double x = 0, y = 0;
};

struct TRasterTextLayout {
  std::vector<TLaidGlyph> glyphs;
  double width = 0;  // advance width: the pen's end position along the baseline
  double rise = 0;   // the pen's end position across the baseline (ETO_PDY), downwards
};

// Shaping flags used for drawing complex text.
constexpr std::uint32_t kDrawPlacementFlags = 0x132;  // GCP_REORDER | GCP_GLYPHSHAPE | GCP_LIGATE | GCP_DIACRITIC

// True when the text has characters that need reordering or shaping: right-to-left or
// explicit directional characters, combining marks, joiners, complex scripts; in a
// right-to-left paragraph also neutrals and numbers (they may move).
bool NeedsComplexLayout(const char16_t* text, int count, bool rtlParagraph);

// Lays out `count` units of `text`; options: ETO_GLYPH_INDEX, ETO_PDY, ETO_IGNORELANGUAGE
// (no reordering or shaping). rtlParagraph gives the paragraph direction for reordering.
void LayoutText(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                int charExtra, bool rtlParagraph, TRasterTextLayout& out);

// Cumulative extents of text as LayoutText draws it without dx: text with complex characters
// (NeedsComplexLayout for a left-to-right paragraph; the paragraph direction moves characters
// but does not change their widths) by its shaped advances, the width of each cluster spread
// over its base characters; other text by the font's advance table. Same contract as
// TFontInstance::MeasureText: `extra` follows every character (not the low half of a
// surrogate pair), dx[i] (optional) = extent of units 0..i, *fit (optional) = units whose
// extent is <= maxExtent; returns the whole width.
int MeasureTextAsDrawn(const TFontInstance& font, const char16_t* text, int count, int extra, int maxExtent, int* fit,
                       int* dx);

}  // namespace platform
