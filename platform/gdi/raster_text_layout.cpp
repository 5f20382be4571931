/*
 * Turns a run of UTF-16 text into glyphs with text-space positions, along with the total width and
 * rise. LayoutText chooses between a simple pass, which puts one glyph after another in the given
 * order, and a complex one, which takes shaped and reordered glyphs from PlaceText. If the complex
 * pass fails, its partial result is dropped and the simple pass runs instead. MeasureTextAsDrawn
 * uses the same test and the same placement for left-to-right text, so that measured extents agree
 * with what is drawn.
 */
#include "platform/gdi/raster_text_layout.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string_view>

#include "platform/gdi/text_placement.h"
#include "platform/rtl/unicode_props.h"

namespace platform {
namespace {

bool IsCombiningMark(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_MN_MASK | U_GC_MC_MASK | U_GC_ME_MASK)) != 0;
}

bool IsComplexChar(char32_t c) {
  if (c < 0x0300) return false;
  // The joiners are neither marks nor of a direction listed below, so they need a test of their
  // own.
  if (c == 0x200C || c == 0x200D) return true;  // joiners
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
    case U_LEFT_TO_RIGHT_ISOLATE:
    case U_RIGHT_TO_LEFT_ISOLATE:
    case U_FIRST_STRONG_ISOLATE:
    case U_POP_DIRECTIONAL_ISOLATE: return true;
    default: break;
  }
  if (IsCombiningMark(c)) return true;
  // Scripts whose letters change shape or order (Indic, South-East Asian, Tibetan, Mongolian,
  // conjoining Hangul jamo).
  return (c >= 0x0900 && c <= 0x109F) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x1700 && c <= 0x1CFF) ||
         (c >= 0xA800 && c <= 0xABFF);
}

// Walks the text in logical order with a running pen position. Entries in dx replace the font's
// advance and charExtra altogether.
void LayoutSimple(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                  int charExtra, TRasterTextLayout& out) {
  const bool glyphIndex = (options & ETO_GLYPH_INDEX) != 0, pdy = (options & ETO_PDY) != 0;
  // With ETO_PDY, dx holds a horizontal and a vertical step for each unit.
  const std::size_t step = pdy ? 2 : 1;
  out.glyphs.reserve(static_cast<std::size_t>(count));
  double x = 0, y = 0;
  for (int i = 0; i < count;) {
    TLaidGlyph g;
    int units = 1, advance = 0;
    bool visible = true;
    if (glyphIndex) {
      g.glyph = text[i];
      // Each unit is a glyph number here, not a character, so surrogates are not paired and the
      // slot keeps its default.
      advance = font.ScaleAdvance(font.Face().AdvanceUnits(g.glyph)) + charExtra;
    } else {
      const char32_t c = CodePointAt(text, count, i, units);
      const TFontInstance::TGlyphRef ref = font.Glyph(c);
      g.glyph = ref.glyph;
      g.slot = ref.slot;
      advance = ref.advance + charExtra;
      // A control character the font has no glyph for is not drawn, but its advance still moves
      // the pen.
      visible = !(ref.glyph == 0 && font.IsSilentControl(c));
    }
    g.x = x;
    g.y = y;
    if (visible) out.glyphs.push_back(g);
    if (dx) {
      double ax = 0, ay = 0;
      // A surrogate pair is one glyph with two dx entries, so both are added: 7 and 3 move the pen
      // by 10.
      for (int u = i; u < i + units; ++u) {
        ax += dx[static_cast<std::size_t>(u) * step];
        if (pdy) ay += dx[static_cast<std::size_t>(u) * step + 1];
      }
      x += ax;
      // Vertical steps count upwards while text space has y downwards.
      y -= ay;
    } else {
      x += advance;
    }
    i += units;
  }
  out.width = x;
  out.rise = y;
}

// The low half of a surrogate pair: its advance is in the pair's first unit.
bool IsSecondHalf(const char16_t* text, std::size_t u) { return u > 0 && IsLowSurrogate(text[u]) && IsHighSurrogate(text[u - 1]); }

// Lays out shaped text from PlaceText's result. It returns false when that result is missing or
// inconsistent, possibly after adding some glyphs to `out`.
bool LayoutComplex(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                   int charExtra, bool rtlParagraph, TRasterTextLayout& out) {
  TPlacement& placement = ScratchPlacement();
  if (!PlaceText(font, std::u16string_view(text, static_cast<std::size_t>(count)), kDrawPlacementFlags, rtlParagraph, 0,
                 placement))
    return false;
  const std::size_t n = static_cast<std::size_t>(count);
  if (placement.order.size() != n || placement.dx.size() != n || placement.glyphSlots.size() != placement.glyphs.size() ||
      placement.glyphPlaces.size() != placement.glyphs.size())
    return false;
  // Inverts `order`, which gives each unit's visual position: {1, 2, 0} becomes {2, 0, 1}.
  // Rejecting values that are out of range or repeated proves it is a permutation, so no -1 is
  // left to index with below.
  std::vector<int> unitAt(n, -1);
  for (std::size_t u = 0; u < n; ++u) {
    const std::uint32_t v = placement.order[u];
    if (v >= n || unitAt[v] >= 0) return false;
    unitAt[v] = static_cast<int>(u);
  }

  // Cell edges in visual order.
  const bool pdy = (options & ETO_PDY) != 0;
  const std::size_t step = pdy ? 2 : 1;
  std::vector<double> cellX(n + 1, 0), cellY(n + 1, 0);
  for (std::size_t v = 0; v < n; ++v) {
    const std::size_t u = static_cast<std::size_t>(unitAt[v]);
    double ax, ay = 0;
    // The caller's dx is in logical order and is indexed by unit, while the placement's own
    // advances are in visual order.
    if (dx) {
      ax = dx[u * step];
      if (pdy) ay = dx[u * step + 1];
    } else {
      ax = placement.dx[v] + (IsSecondHalf(text, u) ? 0 : charExtra);
    }
    // Cell v lies between edges v and v + 1: advances 5 and 7 give the edges 0, 5 and 12.
    cellX[v + 1] = cellX[v] + ax;
    cellY[v + 1] = cellY[v] - ay;
  }
  out.width = cellX[n];
  out.rise = cellY[n];

  // Each cluster's glyphs from the left edge of its cells.
  out.glyphs.reserve(placement.glyphs.size());
  int current = -1;
  double x0 = 0, y0 = 0, pen = 0;
  for (std::size_t g = 0; g < placement.glyphs.size(); ++g) {
    const TGlyphPlace& place = placement.glyphPlaces[g];
    // The pen restarts with each new cluster, so a cluster's glyphs must be adjacent in the list.
    if (place.cluster != current) {
      if (place.cluster < 0 || place.clusterUnits <= 0 ||
          static_cast<std::size_t>(place.cluster) + static_cast<std::size_t>(place.clusterUnits) > n)
        return false;
      current = place.cluster;
      // In right-to-left text the first unit is not the leftmost one. For units at visual
      // positions 4 and 3, the cluster starts at the left edge of cell 3.
      std::uint32_t left = placement.order[static_cast<std::size_t>(current)];
      for (int u = current; u < current + place.clusterUnits; ++u)
        left = std::min(left, placement.order[static_cast<std::size_t>(u)]);
      x0 = cellX[left];
      y0 = cellY[left];
      pen = 0;
    }
    if (!place.silent)
      out.glyphs.push_back(
          TLaidGlyph{placement.glyphs[g], placement.glyphSlots[g], x0 + pen + place.xOffset, y0 + place.yOffset});
    // Silent glyphs advance the pen too, so the ones after them keep their place.
    pen += place.advance;
  }
  return true;
}

}  // namespace

bool NeedsComplexLayout(const char16_t* text, int count, bool rtlParagraph) {
  for (int i = 0; i < count;) {
    // In a left-to-right paragraph such characters never need shaping or reordering. In a
    // right-to-left one even a space or digit can move, so "abc" stays simple but "abc 1" does
    // not.
    if (text[i] < 0x0300 && !rtlParagraph) {
      ++i;
      continue;
    }
    int units = 1;
    const char32_t c = CodePointAt(text, count, i, units);
    if (IsComplexChar(c)) return true;
    // In a right-to-left paragraph only strong left-to-right text keeps its order.
    if (rtlParagraph && u_charDirection(static_cast<UChar32>(c)) != U_LEFT_TO_RIGHT) return true;
    i += units;
  }
  return false;
}

int MeasureTextAsDrawn(const TFontInstance& font, const char16_t* text, int count, int extra, int maxExtent, int* fit,
                       int* dx) {
  TPlacement& placement = ScratchPlacement();
  // The order of these tests matters: placing the text is the costly step, and runs only for text
  // that needs it.
  if (count <= 0 || !text || !NeedsComplexLayout(text, count, false) ||
      !PlaceText(font, std::u16string_view(text, static_cast<std::size_t>(count)), kDrawPlacementFlags, false, 0,
                 placement))
    return font.MeasureText(text, count, extra, maxExtent, fit, dx);
  // The placement gives every unit a cell of its own: its logical advance.
  return AccumulateExtents(count, maxExtent, fit, dx, [&](int u) -> std::int64_t {
    const std::size_t unit = static_cast<std::size_t>(u);
    // Extents are accumulated in logical order, so each unit's advance is looked up through its
    // visual position: with order {1, 2, 0} and advances {4, 5, 6}, unit 0 gets 5.
    return placement.dx[placement.order[unit]] + (IsSecondHalf(text, unit) ? 0 : extra);
  });
}

void LayoutText(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                int charExtra, bool rtlParagraph, TRasterTextLayout& out) {
  out = TRasterTextLayout();
  if (count <= 0 || !text) return;
  // Glyph indices cannot be analysed as characters, and ETO_IGNORELANGUAGE asks for no language
  // processing, so both go straight to the simple pass.
  const bool complex = !(options & (ETO_GLYPH_INDEX | ETO_IGNORELANGUAGE)) && NeedsComplexLayout(text, count, rtlParagraph);
  if (complex) {
    if (LayoutComplex(font, text, count, options, dx, charExtra, rtlParagraph, out)) return;
    // Clears glyphs the failed pass may have added, which would otherwise be drawn twice.
    out = TRasterTextLayout();
  }
  LayoutSimple(font, text, count, options, dx, charExtra, out);
}

}  // namespace platform
