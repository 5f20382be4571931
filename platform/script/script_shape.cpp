// Shaping and placing with HarfBuzz on the face of the context's font, in the face's design
// units, scaled to the font's size when the glyphs are placed.
#include <hb-icu.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/font_text.h"
#include "platform/gdi/shaping_buffer.h"
#include "platform/rtl/unicode_props.h"
#include "platform/script/script_processor.h"

namespace platform {

// Carries one shaping from ScriptShape to ScriptPlace, and the next ScriptShape overwrites it. The
// face is not owned and serves only for comparing addresses.
struct TScriptCache {
  const TFontFace* face = nullptr;
  // The last shaping: glyphs and their positions in design units.
  std::vector<std::uint16_t> glyphs;
  // Parallel to glyphs: the same index in both is the same glyph.
  std::vector<hb_glyph_position_t> positions;
};

namespace {

const TFontInstance* ContextFont(HDC dc) {
  const TFontObject* font = SelectedFontObject(dc);
  return font ? font->Instance() : nullptr;
}

int RoundToInt(double x) { return static_cast<int>(std::lround(x)); }

// A + B + C always adds up to the advance, so C takes up the rounding. Advance 10, bearing 1 and
// width 7 give C = 2; a width of 11 gives C = -2, ink reaching past the advance. Without extents A
// and B stay 0 and C is the whole advance.
ABC GlyphABC(const TFontInstance& font, hb_codepoint_t glyph, int advance) {
  hb_glyph_extents_t extents{};
  ABC abc;
  if (hb_font_get_glyph_extents(font.Face().ShapingFont(), glyph, &extents)) {
    abc.abcA = RoundToInt(extents.x_bearing * font.AdvanceScale());
    abc.abcB = static_cast<unsigned int>(std::max(0, RoundToInt(extents.width * font.AdvanceScale())));
  }
  abc.abcC = advance - abc.abcA - static_cast<int>(abc.abcB);
  return abc;
}

}  // namespace

HRESULT ScriptShape(HDC dc, SCRIPT_CACHE* cache, const char16_t* chars, int count, int maxGlyphs,
                    SCRIPT_ANALYSIS* analysis, std::uint16_t* glyphs, std::uint32_t* logClust,
                    SCRIPT_VISATTR* visAttr, int* glyphCount) {
  if (!cache || !chars || count <= 0 || maxGlyphs < 0 || !analysis || !glyphs || !logClust || !visAttr || !glyphCount)
    return E_INVALIDARG;
  const TFontInstance* font = ContextFont(dc);
  if (!font) return E_INVALIDARG;
  const TFontFace& face = font->Face();

  // The buffer is shared by all shapings on this thread, so the reset must come first to clear the
  // previous run's text and settings.
  thread_local TThreadShapingBuffer holder;
  hb_buffer_t* buffer = holder.buffer;
  hb_buffer_reset(buffer);
  hb_buffer_pre_allocate(buffer, static_cast<unsigned int>(count));
  // The cluster value is the index of the character's first UTF-16 unit. A surrogate pair adds one
  // entry, so its second unit has no cluster of its own.
  for (int i = 0, units = 1; i < count; i += units)
    hb_buffer_add(buffer, font->ShownCharacter(CodePointAt(chars, count, i, units)),
                  static_cast<unsigned int>(i));
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_set_direction(buffer, analysis->fRTL ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, hb_icu_script_to_script(static_cast<UScriptCode>(analysis->eScript)));
  hb_buffer_set_language(buffer, hb_language_get_default());
  // The cluster loop below needs this level: it keeps cluster values monotone, so glyphs of one
  // cluster stand side by side, and it keeps a base and its marks in one cluster.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
  hb_shape(face.ShapingFont(), buffer, nullptr, 0);

  unsigned int n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
  *glyphCount = static_cast<int>(n);
  // The glyph count is already stored, so the caller can learn the size needed; the arrays and the
  // cache are still untouched.
  if (static_cast<int>(n) > maxGlyphs) return E_OUTOFMEMORY;

  // Made at the first shaping that fits and owned by the caller's handle until ScriptFreeCache.
  if (!*cache) *cache = new TScriptCache;
  TScriptCache& c = **cache;
  c.face = &face;
  c.glyphs.resize(n);
  c.positions.assign(pos, pos + n);

  hb_face_t* hbFace = hb_font_get_face(face.ShapingFont());
  for (unsigned int g = 0; g < n; ++g) {
    // Glyph numbers are stored in 16 bits; a larger one is held at 0xFFFF instead of wrapping
    // round to another glyph.
    glyphs[g] = static_cast<std::uint16_t>(std::min<hb_codepoint_t>(info[g].codepoint, 0xFFFF));
    c.glyphs[g] = glyphs[g];
    visAttr[g] = SCRIPT_VISATTR{};
    visAttr[g].fDiacritic = hb_ot_layout_get_glyph_class(hbFace, info[g].codepoint) == HB_OT_LAYOUT_GLYPH_CLASS_MARK;
    visAttr[g].fZeroWidth = pos[g].x_advance == 0;
  }
  // Clusters: the glyphs of one cluster share its first unit; clusters rise in glyph order left
  // to right and fall right to left. A unit belongs to the cluster with the greatest first unit
  // at or before it.
  std::fill(logClust, logClust + count, 0);
  // -1 marks a unit that starts no cluster; the last loop gives it the glyph of the unit before
  // it.
  std::vector<int> glyphOfUnit(static_cast<std::size_t>(count), -1);
  // Three units shaped right to left into glyphs of clusters 2, 0, 0: unit 2 gets glyph 0, unit 0
  // gets glyph 2 (the rightmost of its cluster), and unit 1 inherits from unit 0, so logClust is
  // {2, 2, 0}.
  for (unsigned int g = 0; g < n;) {
    unsigned int end = g;
    while (end < n && info[end].cluster == info[g].cluster) ++end;
    // The cluster's glyph that comes first in logical order.
    const unsigned int lead = analysis->fRTL ? end - 1 : g;
    visAttr[lead].fClusterStart = true;
    const unsigned int unit = info[g].cluster;
    if (unit < static_cast<unsigned int>(count)) glyphOfUnit[unit] = static_cast<int>(lead);
    g = end;
  }
  int current = 0;
  for (int i = 0; i < count; ++i) {
    if (glyphOfUnit[static_cast<std::size_t>(i)] >= 0) current = glyphOfUnit[static_cast<std::size_t>(i)];
    logClust[i] = static_cast<std::uint32_t>(current);
  }
  return S_OK;
}

HRESULT ScriptPlace(HDC dc, SCRIPT_CACHE* cache, const std::uint16_t* glyphs, int count, const SCRIPT_VISATTR*,
                    SCRIPT_ANALYSIS*, int* advance, GOFFSET* offsets, ABC* abc) {
  if (!glyphs || count < 0 || !advance) return E_INVALIDARG;
  const TFontInstance* font = ContextFont(dc);
  if (!font) return E_INVALIDARG;
  const TScriptCache* c = cache ? *cache : nullptr;
  // The stored positions serve only when face, count and every glyph match the last shaping.
  // Otherwise each glyph gets its plain advance from the face, with no kerning and zero offsets.
  const bool shaped = c && c->face == &font->Face() && static_cast<int>(c->glyphs.size()) == count &&
                      std::equal(glyphs, glyphs + count, c->glyphs.begin());
  std::int64_t total = 0;
  for (int g = 0; g < count; ++g) {
    const int units = shaped ? c->positions[static_cast<std::size_t>(g)].x_advance : font->Face().AdvanceUnits(glyphs[g]);
    advance[g] = font->ScaleAdvance(units);
    // Sums the rounded advances, so the ABC width of the run agrees with the advances handed out.
    total += advance[g];
    if (offsets) {
      offsets[g] = GOFFSET{};
      if (shaped) {
        offsets[g].du = RoundToInt(c->positions[static_cast<std::size_t>(g)].x_offset * font->AdvanceScale());
        offsets[g].dv = RoundToInt(c->positions[static_cast<std::size_t>(g)].y_offset * font->VerticalScale());
      }
    }
  }
  if (abc) {
    *abc = ABC{};
    // A comes from the first glyph in visual order, C from the last, and B is what remains.
    // Advances 10 and 12 with A = 1 and C = -2 give B = 22 - 1 + 2 = 23.
    if (count > 0) {
      abc->abcA = GlyphABC(*font, glyphs[0], advance[0]).abcA;
      abc->abcC = GlyphABC(*font, glyphs[count - 1], advance[count - 1]).abcC;
    }
    abc->abcB = static_cast<unsigned int>(std::max<std::int64_t>(0, total - abc->abcA - abc->abcC));
  }
  return S_OK;
}

HRESULT ScriptGetGlyphABCWidth(HDC dc, SCRIPT_CACHE*, std::uint16_t glyph, ABC* abc) {
  const TFontInstance* font = ContextFont(dc);
  if (!font || !abc) return E_INVALIDARG;
  *abc = GlyphABC(*font, glyph, font->ScaleAdvance(font->Face().AdvanceUnits(glyph)));
  return S_OK;
}

HRESULT ScriptFreeCache(SCRIPT_CACHE* cache) {
  if (!cache) return E_INVALIDARG;
  // Deleting a null cache does nothing, and clearing the handle makes a second call harmless and
  // lets ScriptShape start a new cache.
  delete *cache;
  *cache = nullptr;
  return S_OK;
}

}  // namespace platform
