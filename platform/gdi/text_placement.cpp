/*
 * Lays out one line of text in a device context's font and reports where each character and glyph
 * lands. The GetCharacterPlacement entry points go through PlaceOnDc, which finds the font and
 * calls PlaceText. There Analyse tags units with face and script, BidiRuns yields visual runs, and
 * ShapePiece shapes each stretch of one face and script; the advances are then summed into caret
 * positions and a fit count. Working arrays and the entry points' placement are kept per thread,
 * so a result must be copied out before that thread places another text.
 */
#include "platform/gdi/text_placement.h"

#include <hb-icu.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/gdi/font_text.h"
#include "platform/gdi/shaping_buffer.h"
#include "platform/rtl/unicode_props.h"

namespace platform {
namespace {

// 16,777,216 units. PlaceText refuses longer text before it sizes the per-unit arrays, which keeps
// unit indexes and cluster numbers well inside an int.
constexpr std::size_t kMaxPlacedText = 1u << 24;

struct TChar {
  char32_t cp = 0;
  // Analyse gives the low half of a pair 0, and the loops over units use that to pass over it.
  int units = 1;          // 1, or 2 for a surrogate pair (then the next unit is its low half)
  int slot = 0;           // face slot
  UScriptCode script = USCRIPT_COMMON;
  bool zeroWidth = false; // marks, controls: no share of a cluster's width
};

// Covers nonspacing and enclosing marks. Spacing combining marks (category Mc) return false: they
// occupy room of their own and can take a share of a cluster's width.
bool IsZeroWidthMark(char32_t c) {
  const std::int32_t mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  return (mask & (U_GC_MN_MASK | U_GC_ME_MASK)) != 0;
}

// Characters by logical unit; only the first unit of a pair is filled in.
void Analyse(const TFontInstance& font, std::u16string_view text, std::vector<TChar>& chars) {
  chars.assign(text.size(), TChar{});
  int previousSlot = 0;
  UScriptCode runScript = USCRIPT_COMMON;
  for (std::size_t i = 0; i < text.size(); ++i) {
    TChar& ch = chars[i];
    ch.cp = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // U+1F600 arrives as D83D DE00: 0x3D << 10 is 0xF400, the low half adds 0x200, and 0x10000
      // brings the sum to 0x1F600. An unpaired surrogate skips this and stays a one-unit
      // character.
      ch.cp = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ch.units = 2;
    }
    const bool mark = IsZeroWidthMark(ch.cp);
    ch.zeroWidth = mark || font.IsSilentControl(ch.cp);
    TFontInstance::TGlyphRef ref = font.Glyph(ch.cp);
    ch.slot = ref.slot;
    // A mark stays in its base's face when that face has it.
    if (mark && previousSlot != ch.slot) {
      // PlaceText cuts pieces where the slot changes, so a mark left in another face would be
      // shaped apart from its base and could not be positioned on it.
      const TFontInstance* base = font.SlotInstance(previousSlot);
      if (base && base->Face().GlyphIndex(ch.cp) != 0) ch.slot = previousSlot;
    }
    // Set after the override, so a second mark follows the face the first one ended up in.
    previousSlot = ch.slot;
    UErrorCode error = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(static_cast<UChar32>(ch.cp), &error);
    // Spaces, punctuation and marks continue the script before them; otherwise a space between two
    // Hebrew words would cut the text into separate pieces.
    if (U_FAILURE(error) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) script = runScript;
    ch.script = runScript = script;
    if (ch.units == 2) {
      // The low half keeps the full code point, slot and script, so ClassOf later gives both
      // halves the same class.
      chars[i + 1] = ch;
      chars[i + 1].units = 0;
      ++i;
    }
  }
  // Leading common characters take the first real script.
  UScriptCode first = USCRIPT_COMMON;
  // In "(abc" the bracket is still common after the pass above and becomes Latin here, so it is
  // shaped together with the word. Text without a real script stays common.
  for (const TChar& ch : chars)
    if (ch.script != USCRIPT_COMMON) {
      first = ch.script;
      break;
    }
  for (TChar& ch : chars) {
    if (ch.script != USCRIPT_COMMON) break;
    ch.script = first;
  }
}

// A stretch of logical units with one direction. The runs themselves are stored in visual order,
// left to right.
struct TRun {
  int start = 0, length = 0;
  bool rtl = false;
};

// The working memory of placing one text, kept per thread and reused: placing a long line
// into fresh memory every time costs more in page faults than the shaping itself.
struct TWorkspace {
  // ubidi_open gives null when it runs out of memory; BidiRuns tests for that and falls back to a
  // single run.
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi{ubidi_open(), ubidi_close};
  std::vector<TChar> chars;
  std::vector<UBiDiLevel> levels;
  std::vector<TRun> runs;
  std::vector<std::pair<int, int>> pieces;
  std::vector<int> advance;       // by logical unit
  std::vector<std::uint8_t> rtlUnit;
  std::vector<std::int64_t> cellX;
  std::vector<std::int64_t> clusterWidth;
  std::vector<int> clusterUnits;
  std::vector<int> takers;
  std::vector<hb_feature_t> features;
};

// PlaceText holds references into this one instance while ShapePiece runs on it. ShapePiece may
// fill `advance`, but changing `pieces` or `chars` there would break the loops that are reading
// them.
TWorkspace& Workspace() {
  thread_local TWorkspace workspace;
  return workspace;
}

// Visual runs into `runs`: one left-to-right run without reordering.
void BidiRuns(std::u16string_view text, bool reorder, bool rtlParagraph, TWorkspace& w) {
  const int n = static_cast<int>(text.size());
  // Level 0 throughout is what remains when reordering is off or ICU fails.
  w.levels.assign(text.size(), 0);
  w.runs.clear();
  UErrorCode error = U_ZERO_ERROR;
  if (reorder && w.bidi)
    ubidi_setPara(w.bidi.get(), reinterpret_cast<const UChar*>(text.data()), n, rtlParagraph ? 1 : 0, nullptr, &error);
  const UBiDiLevel* resolved = reorder && w.bidi && U_SUCCESS(error) ? ubidi_getLevels(w.bidi.get(), &error) : nullptr;
  const int count = U_SUCCESS(error) && resolved ? ubidi_countRuns(w.bidi.get(), &error) : 0;
  if (!reorder || U_FAILURE(error) || count <= 0) {
    // The fallback run is right to left only when reordering was requested for a right-to-left
    // paragraph.
    w.runs.push_back(TRun{0, n, reorder && rtlParagraph});
    return;
  }
  // The level array belongs to the UBiDi object and is overwritten with its next paragraph, hence
  // the copy.
  std::copy(resolved, resolved + n, w.levels.begin());
  for (int i = 0; i < count; ++i) {
    int32_t start = 0, length = 0;
    // ICU numbers visual runs from the left, while start and length refer to logical units.
    UBiDiDirection dir = ubidi_getVisualRun(w.bidi.get(), i, &start, &length);
    w.runs.push_back(TRun{start, length, dir == UBIDI_RTL});
  }
}

// The level is tested first, so neutrals inside right-to-left text count as right to left. Digits
// there sit at an even level and still reach the switch. Without reordering the levels are 0 and
// the character's own direction decides.
char ClassOf(char32_t c, UBiDiLevel level) {
  if (level & 1) return GCPCLASS_HEBREW;
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_LEFT_TO_RIGHT: return GCPCLASS_LATIN;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC: return GCPCLASS_HEBREW;
    case U_EUROPEAN_NUMBER: return GCPCLASS_LATINNUMBER;
    case U_ARABIC_NUMBER: return GCPCLASS_LOCALNUMBER;
    default: return GCPCLASS_NEUTRAL;
  }
}

// One shaping buffer per thread, reused.
hb_buffer_t* ShapingBuffer() {
  thread_local TThreadShapingBuffer holder;
  // Reset also drops the direction, script and language of the last piece. It wipes the thread's
  // single buffer, so glyphs of one piece must be read before the next call.
  hb_buffer_reset(holder.buffer);
  return holder.buffer;
}

// Shapes the logical units [start, start+length) that share one face and script: appends the
// glyphs in visual order to `out` and gives each unit its share of its cluster's width in
// `advance` (by logical unit of the whole text).
void ShapePiece(const TFontInstance& font, int start, int length, bool rtl, std::uint32_t flags, TPlacement& out,
                TWorkspace& w) {
  const std::vector<TChar>& chars = w.chars;
  std::vector<int>& advance = w.advance;
  const int slot = chars[static_cast<std::size_t>(start)].slot;
  const TFontInstance& face = *font.SlotInstance(slot);
  hb_buffer_t* buffer = ShapingBuffer();
  hb_buffer_pre_allocate(buffer, static_cast<unsigned int>(length));
  // Marks keep a cluster value apart from their base unless shaping merges them, and the values
  // stay monotone, so each cluster covers one contiguous range of units.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  for (int i = start; i < start + length; ++i) {
    const TChar& ch = chars[static_cast<std::size_t>(i)];
    if (ch.units == 0) continue;
    // Cluster values count from the start of the piece, a pair using the index of its high half;
    // `start` is added back when the glyphs are read.
    hb_buffer_add(buffer, font.ShownCharacter(ch.cp), static_cast<unsigned int>(i - start));
  }
  // hb_buffer_add leaves the content type unset, and hb_shape expects Unicode content.
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, hb_icu_script_to_script(chars[static_cast<std::size_t>(start)].script));
  hb_buffer_set_language(buffer, hb_language_get_default());
  // Only switch features off: switched on over the whole buffer, positional features such as
  // 'init' would apply to every glyph.
  std::vector<hb_feature_t>& features = w.features;
  features.clear();
  // Value 0 from position 0 to UINT_MAX disables the feature for the entire buffer.
  auto off = [&](hb_tag_t tag) { features.push_back(hb_feature_t{tag, 0, 0, UINT_MAX}); };
  if (!(flags & GCP_LIGATE)) {
    off(HB_TAG('l', 'i', 'g', 'a'));
    off(HB_TAG('c', 'l', 'i', 'g'));
  }
  if (!(flags & GCP_USEKERNING)) off(HB_TAG('k', 'e', 'r', 'n'));
  if (!(flags & GCP_GLYPHSHAPE)) {
    for (hb_tag_t tag : {HB_TAG('i', 'n', 'i', 't'), HB_TAG('m', 'e', 'd', 'i'), HB_TAG('f', 'i', 'n', 'a'),
                         HB_TAG('i', 's', 'o', 'l'), HB_TAG('r', 'l', 'i', 'g'), HB_TAG('c', 'a', 'l', 't')})
      off(tag);
  }
  hb_shape(face.Face().ShapingFont(), buffer, features.data(), static_cast<unsigned int>(features.size()));

  unsigned int count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  const std::size_t firstGlyph = out.glyphs.size();
  const double xScale = face.AdvanceScale(), yScale = face.VerticalScale();
  std::vector<std::int64_t>& clusterWidth = w.clusterWidth;
  std::vector<int>& clusterUnits = w.clusterUnits;  // > 0 where a cluster starts
  clusterWidth.assign(static_cast<std::size_t>(length), 0);
  clusterUnits.assign(static_cast<std::size_t>(length), 0);
  for (unsigned int g = 0; g < count; ++g) {
    // Clamped to the last unit of the piece so the value can index the per-unit arrays.
    const std::size_t cluster = std::min<std::size_t>(info[g].cluster, static_cast<std::size_t>(length - 1));
    // Just a start marker for now; the spreading loop replaces it with the cluster's length.
    clusterUnits[cluster] = 1;
    TGlyphPlace place;
    place.cluster = start + static_cast<int>(cluster);
    place.advance = face.ScaleAdvance(pos[g].x_advance);
    // Unmapped controls take no width, as in the extent functions.
    place.silent = face.IsSilentControl(chars[static_cast<std::size_t>(place.cluster)].cp) && info[g].codepoint == 0;
    place.xOffset = pos[g].x_offset * xScale;
    // HarfBuzz offsets grow upwards, TGlyphPlace offsets downwards.
    place.yOffset = -pos[g].y_offset * yScale;
    clusterWidth[cluster] += place.silent ? 0 : place.advance;
    // After shaping, `codepoint` holds a glyph id of this face, no longer a character.
    out.glyphs.push_back(info[g].codepoint);
    out.glyphSlots.push_back(static_cast<std::uint8_t>(slot));
    out.glyphPlaces.push_back(place);
  }
  // `info` and `pos` point into the buffer and must not be read after this.
  hb_buffer_clear_contents(buffer);

  // Spread each cluster's width over its characters that take width.
  std::vector<int>& takers = w.takers;
  // Each pass handles one cluster, from c up to the next start marker. With markers {1,0,0,1} the
  // first cluster covers units 0 to 2 and the second unit 3, giving lengths 3 and 1.
  for (int c = 0; c < length;) {
    int end = c + 1;
    while (end < length && clusterUnits[static_cast<std::size_t>(end)] == 0) ++end;
    clusterUnits[static_cast<std::size_t>(c)] = end - c;
    takers.clear();
    for (int i = c; i < end; ++i) {
      const TChar& ch = chars[static_cast<std::size_t>(start + i)];
      if (ch.units != 0 && !ch.zeroWidth) takers.push_back(i);
    }
    // A cluster of nothing but marks or controls puts its width on its first unit, so the advances
    // still add up to the shaped width.
    if (takers.empty()) takers.push_back(c);
    // From here to the end of the loop body, `w` is this cluster's width and hides the workspace.
    const std::int64_t w = clusterWidth[static_cast<std::size_t>(c)];
    const std::int64_t k = static_cast<std::int64_t>(takers.size());
    // Differences of running totals lose nothing to rounding: width 10 over 3 takers gives 3, 3
    // and 4. Units that are not takers keep the 0 set by PlaceText.
    for (std::int64_t t = 0; t < k; ++t)
      advance[static_cast<std::size_t>(start + takers[static_cast<std::size_t>(t)])] =
          static_cast<int>(w * (t + 1) / k - w * t / k);
    c = end;
  }
  // A second pass is needed because cluster lengths are known only after all glyphs have been
  // read.
  for (std::size_t g = firstGlyph; g < out.glyphPlaces.size(); ++g) {
    TGlyphPlace& place = out.glyphPlaces[g];
    place.clusterUnits = clusterUnits[static_cast<std::size_t>(place.cluster - start)];
  }
}

}  // namespace

// Fills `out` in two stages: runs and pieces are shaped and given visual cells first, then carets,
// classes and the fit are derived from the finished cell widths. The second stage needs all cells,
// since in reordered text a unit's position depends on units that come later logically.
bool PlaceText(const TFontInstance& font, std::u16string_view text, std::uint32_t flags, bool rtlParagraph, int maxExtent,
               TPlacement& out) {
  // The vectors are emptied, not freed: a placement reused for the next text keeps its memory.
  out.visualText.clear();
  out.glyphs.clear();
  out.glyphSlots.clear();
  out.glyphPlaces.clear();
  out.width = 0;
  out.maxFit = 0;
  const int n = static_cast<int>(text.size());
  if (text.size() > kMaxPlacedText) return false;
  out.order.assign(text.size(), 0);
  out.dx.assign(text.size(), 0);
  out.caret.assign(text.size(), 0);
  out.classes.assign(text.size(), GCPCLASS_NEUTRAL);
  out.maxFit = n;
  if (n == 0) return true;
  out.visualText.reserve(text.size());
  out.glyphs.reserve(text.size());
  out.glyphSlots.reserve(text.size());
  out.glyphPlaces.reserve(text.size());

  TWorkspace& w = Workspace();
  Analyse(font, text, w.chars);
  const std::vector<TChar>& chars = w.chars;
  BidiRuns(text, (flags & GCP_REORDER) != 0, rtlParagraph, w);
  const std::vector<UBiDiLevel>& levels = w.levels;
  std::vector<int>& advance = w.advance;
  // Zeroed for the whole text, because ShapePiece writes only the units that take width.
  advance.assign(text.size(), 0);
  std::vector<std::uint8_t>& rtlUnit = w.rtlUnit;
  rtlUnit.assign(text.size(), 0);
  int visual = 0;
  for (const TRun& run : w.runs) {
    // Pieces of one face and script, in logical order.
    std::vector<std::pair<int, int>>& pieces = w.pieces;
    pieces.clear();
    for (int i = run.start; i < run.start + run.length;) {
      int end = i + 1;
      const TChar& a = chars[static_cast<std::size_t>(i)];
      while (end < run.start + run.length) {
        const TChar& b = chars[static_cast<std::size_t>(end)];
        // A low half never ends a piece, so surrogate pairs are not split.
        if (b.units != 0 && (b.slot != a.slot || b.script != a.script)) break;
        ++end;
      }
      pieces.emplace_back(i, end - i);
      i = end;
    }
    // Pieces were collected in logical order; in a right-to-left run the last one stands leftmost.
    // ShapePiece appends glyphs in visual order within a piece, so this keeps the whole glyph list
    // visual.
    if (run.rtl) std::reverse(pieces.begin(), pieces.end());
    for (const auto& [start, length] : pieces) {
      ShapePiece(font, start, length, run.rtl, flags, out, w);
      // Cells in visual order; a surrogate pair keeps its two units in memory order.
      auto place = [&](int i) {
        const TChar& ch = chars[static_cast<std::size_t>(i)];
        for (int u = 0; u < ch.units; ++u) {
          const std::size_t unit = static_cast<std::size_t>(i + u);
          rtlUnit[unit] = run.rtl;
          // `order` and `dx` are indexed differently: by logical unit and by visual cell. Three
          // units in a right-to-left run starting at cell 0 get order {2,1,0}, and dx[0] is the
          // advance of unit 2.
          out.order[unit] = static_cast<std::uint32_t>(visual);
          out.dx[static_cast<std::size_t>(visual)] = advance[unit];
          out.visualText += text[unit];
          ++visual;
        }
      };
      if (run.rtl) {
        for (int i = start + length - 1; i >= start; --i)
          if (chars[static_cast<std::size_t>(i)].units != 0) place(i);
      } else {
        for (int i = start; i < start + length; ++i)
          if (chars[static_cast<std::size_t>(i)].units != 0) place(i);
      }
    }
  }

  std::vector<std::int64_t>& cellX = w.cellX;
  // Left edges of the cells plus the right end: dx {5,7,3} gives {0,5,12,15}, and the last entry
  // is the total width.
  cellX.assign(text.size() + 1, 0);
  for (int v = 0; v < n; ++v) cellX[static_cast<std::size_t>(v) + 1] = cellX[static_cast<std::size_t>(v)] + out.dx[static_cast<std::size_t>(v)];
  out.width = cellX[text.size()];
  std::int64_t logicalExtent = 0;
  bool fitting = true;
  out.maxFit = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t u = static_cast<std::size_t>(i);
    const std::size_t cell = out.order[u];
    out.classes[u] = ClassOf(chars[u].cp, levels[u]);
    // The leading edge is the right side of a right-to-left cell. With the edges {0,5,12,15}, a
    // unit in cell 2 has its caret at 15 when right to left and at 12 otherwise.
    const std::int64_t x = rtlUnit[u] ? cellX[cell + 1] : cellX[cell];
    out.caret[u] = static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT_MIN, INT_MAX));
    logicalExtent += advance[u];
    // With advances {5,7,3} and maxExtent 12, two units fit, as an exact fit counts. The first
    // unit that exceeds the limit ends the count for good, even if later units have no width.
    if (fitting && (!(flags & GCP_MAXEXTENT) || logicalExtent <= maxExtent)) {
      ++out.maxFit;
    } else {
      fitting = false;
    }
  }
  return true;
}

// Calls on one thread return the same object, so a second PlaceText into it overwrites the first
// result.
TPlacement& ScratchPlacement() {
  thread_local TPlacement placement;
  return placement;
}

namespace {

bool ParagraphIsRtl(HDC dc) { return dc && (dc->GetTextAlign() & TA_RTLREADING) != 0; }

// Returns 0 without setting `height` when the context has no usable font or the text is too long.
std::uint32_t PlaceOnDc(HDC dc, std::u16string_view text, int maxExtent, std::uint32_t flags, TPlacement& placement,
                        int& height) {
  const TFontObject* font = SelectedFontObject(dc);
  const TFontInstance* instance = font ? font->Instance() : nullptr;
  if (!instance || !PlaceText(*instance, text, flags, ParagraphIsRtl(dc), maxExtent, placement)) return 0;
  height = font->TextMetrics().tmHeight;
  // Width 70000 with height 16 packs as 4464 in the low word and 16 in the high word; the full
  // width stays in placement.width.
  return static_cast<std::uint32_t>(placement.width & 0xFFFF) | (static_cast<std::uint32_t>(height & 0xFFFF) << 16);
}

// Copies the glyphs when there is room; false otherwise.
bool CopyGlyphs(const TPlacement& placement, char16_t* glyphs, std::uint32_t& room) {
  // `room` is the capacity on entry and the glyph count on return. A null `glyphs` skips the
  // capacity test and just reports the count, and ids are stored as 16 bits.
  const std::uint32_t needed = static_cast<std::uint32_t>(placement.glyphs.size());
  if (glyphs && room < needed) {
    room = needed;
    return false;
  }
  if (glyphs)
    for (std::uint32_t g = 0; g < needed; ++g) glyphs[g] = static_cast<char16_t>(placement.glyphs[g]);
  room = needed;
  return true;
}

}  // namespace

std::uint32_t GetCharacterPlacementW(HDC dc, const char16_t* text, int count, int maxExtent, GCP_RESULTSW* results,
                                     std::uint32_t flags) {
  if (count < 0 || (count > 0 && !text)) return 0;
  TPlacement& placement = ScratchPlacement();
  int height = 0;
  const std::uint32_t result = PlaceOnDc(dc, std::u16string_view(text ? text : u"", static_cast<std::size_t>(count)), maxExtent,
                                         flags, placement, height);
  if (result == 0 || !results) return result;
  // Done before the other arrays are written, so when the glyph array is too small the caller
  // receives the needed count and nothing else.
  if (!CopyGlyphs(placement, results->lpGlyphs, results->nGlyphs)) return 0;
  const std::size_t n = static_cast<std::size_t>(count);
  // Each non-null array must have room for `count` entries; lStructSize is not consulted.
  if (results->lpOrder) std::copy_n(placement.order.begin(), n, results->lpOrder);
  if (results->lpDx) std::copy_n(placement.dx.begin(), n, results->lpDx);
  if (results->lpCaretPos) std::copy_n(placement.caret.begin(), n, results->lpCaretPos);
  if (results->lpClass) std::copy_n(placement.classes.begin(), n, results->lpClass);
  if (results->lpOutString) std::copy_n(placement.visualText.begin(), n, results->lpOutString);
  results->nMaxFit = placement.maxFit;
  return result;
}

// Places the converted UTF-16 text as the W form does, then translates the per-unit results to
// bytes through `unitOfByte`. The output arrays are sized by `count` bytes, while nGlyphs still
// counts glyphs.
std::uint32_t GetCharacterPlacementA(HDC dc, const char* text, int count, int maxExtent, GCP_RESULTSA* results,
                                     std::uint32_t flags) {
  const TFontObject* font = SelectedFontObject(dc);
  if (!font || count < 0 || (count > 0 && !text)) return 0;
  std::vector<int> unitOfByte;
  const std::u16string wide = FontBytesToText(*font, text, count, &unitOfByte);
  TPlacement& placement = ScratchPlacement();
  int height = 0;
  const std::uint32_t result = PlaceOnDc(dc, wide, maxExtent, flags, placement, height);
  if (result == 0 || !results) return result;
  if (!CopyGlyphs(placement, results->lpGlyphs, results->nGlyphs)) return 0;

  // Bytes of each unit, then cells per byte in the units' visual order.
  const std::size_t units = wide.size();
  std::vector<int> firstByte(units, -1), byteCount(units, 0);
  for (int b = 0; b < count; ++b) {
    const std::size_t u = static_cast<std::size_t>(unitOfByte[static_cast<std::size_t>(b)]);
    // Remembering just the first byte and a count relies on the bytes of one unit being adjacent.
    if (firstByte[u] < 0) firstByte[u] = b;
    ++byteCount[u];
  }
  std::vector<std::size_t> unitAtCell(units);
  // Inverts `order`, so the loop below can walk the cells from left to right.
  for (std::size_t u = 0; u < units; ++u) unitAtCell[placement.order[u]] = u;
  int cell = 0;
  for (std::size_t v = 0; v < units; ++v) {
    const std::size_t u = unitAtCell[v];
    // Bytes of a character stay in memory order even when characters are reversed. If bytes 0 and
    // 1 form unit 0, byte 2 forms unit 1, and the units are right to left, byte 2 gets cell 0 and
    // bytes 0 and 1 get cells 1 and 2.
    for (int k = 0; k < byteCount[u]; ++k, ++cell) {
      const int b = firstByte[u] + k;
      if (results->lpOrder) results->lpOrder[b] = static_cast<std::uint32_t>(cell);
      if (results->lpDx) results->lpDx[cell] = k == 0 ? placement.dx[v] : 0;
      if (results->lpOutString) results->lpOutString[cell] = text[b];
      if (results->lpClass) results->lpClass[b] = placement.classes[u];
      if (results->lpCaretPos) results->lpCaretPos[b] = placement.caret[u];
    }
  }
  // Converts the fit from units to bytes; both bytes of a double-byte character map to the same
  // unit, so they are counted together or not at all.
  int fit = 0;
  while (fit < count && unitOfByte[static_cast<std::size_t>(fit)] < placement.maxFit) ++fit;
  results->nMaxFit = fit;
  return result;
}

}  // namespace platform
