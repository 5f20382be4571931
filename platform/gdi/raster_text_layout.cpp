#include "platform/gdi/raster_text_layout.h"

#include <hb-icu.h>
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "platform/gdi/text_placement.h"

namespace platform {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point starting at unit i and the number of units it takes.
char32_t CodePointAt(const char16_t* text, int count, int i, int& units) {
  units = 1;
  if (IsHigh(text[i]) && i + 1 < count && IsLow(text[i + 1])) {
    units = 2;
    return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  }
  return text[i];
}

bool IsMark(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_MN_MASK | U_GC_MC_MASK | U_GC_ME_MASK)) != 0;
}

bool IsComplexChar(char32_t c) {
  if (c < 0x0300) return false;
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
  if (IsMark(c)) return true;
  // Scripts whose letters change shape or order (Indic, South-East Asian, Tibetan, Mongolian,
  // conjoining Hangul jamo).
  return (c >= 0x0900 && c <= 0x109F) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x1700 && c <= 0x1CFF) ||
         (c >= 0xA800 && c <= 0xABFF);
}

struct TThreadBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~TThreadBuffer() { hb_buffer_destroy(buffer); }
};

hb_buffer_t* ShapingBuffer() {
  thread_local TThreadBuffer holder;
  hb_buffer_reset(holder.buffer);
  return holder.buffer;
}

void LayoutSimple(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                  int charExtra, TTextLayout& out) {
  const bool glyphIndex = (options & ETO_GLYPH_INDEX) != 0, pdy = (options & ETO_PDY) != 0;
  const std::size_t step = pdy ? 2 : 1;
  out.glyphs.reserve(static_cast<std::size_t>(count));
  double x = 0, y = 0;
  for (int i = 0; i < count;) {
    TLaidGlyph g;
    int units = 1, advance = 0;
    bool visible = true;
    if (glyphIndex) {
      g.glyph = text[i];
      advance = font.ScaleAdvance(font.Face().AdvanceUnits(g.glyph)) + charExtra;
    } else {
      const char32_t c = CodePointAt(text, count, i, units);
      const TFontInstance::TGlyphRef ref = font.Glyph(c);
      g.glyph = ref.glyph;
      g.slot = ref.slot;
      advance = ref.advance + charExtra;
      visible = !(ref.glyph == 0 && IsControlChar(c));  // unmapped controls show nothing
    }
    g.x = x;
    g.y = y;
    if (visible) out.glyphs.push_back(g);
    if (dx) {
      double ax = 0, ay = 0;
      for (int u = i; u < i + units; ++u) {
        ax += dx[static_cast<std::size_t>(u) * step];
        if (pdy) ay += dx[static_cast<std::size_t>(u) * step + 1];
      }
      x += ax;
      y -= ay;
    } else {
      x += advance;
    }
    i += units;
  }
  out.width = x;
  out.rise = y;
}

struct TChar {
  char32_t cp = 0;
  int units = 0;  // 0 for the low half of a surrogate pair
  int slot = 0;
  UScriptCode script = USCRIPT_COMMON;
};

// Characters by logical unit: face slot (a mark stays with its base's face when it has the
// mark) and script (common and inherited characters take the script before them).
std::vector<TChar> Analyse(const TFontInstance& font, const char16_t* text, int count) {
  std::vector<TChar> chars(static_cast<std::size_t>(count));
  int previousSlot = 0;
  UScriptCode runScript = USCRIPT_COMMON;
  for (int i = 0; i < count;) {
    TChar& ch = chars[static_cast<std::size_t>(i)];
    ch.cp = CodePointAt(text, count, i, ch.units);
    ch.slot = font.Glyph(ch.cp).slot;
    if (IsMark(ch.cp) && previousSlot != ch.slot) {
      const TFontInstance* base = font.SlotInstance(previousSlot);
      if (base && base->Face().GlyphIndex(ch.cp) != 0) ch.slot = previousSlot;
    }
    previousSlot = ch.slot;
    UErrorCode error = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(static_cast<UChar32>(ch.cp), &error);
    if (U_FAILURE(error) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) script = runScript;
    ch.script = runScript = script;
    i += ch.units;
  }
  for (TChar& ch : chars) {
    if (ch.units == 0) continue;
    if (ch.script != USCRIPT_COMMON) {
      const UScriptCode first = ch.script;
      for (TChar& c : chars) {
        if (c.script != USCRIPT_COMMON) break;
        c.script = first;
      }
      break;
    }
  }
  return chars;
}

struct TShapedGlyph {
  std::uint32_t glyph;
  int cluster;         // first logical unit of the cluster
  double advance;      // logical units, rounded per glyph as the placement does
  double xOffset, yOffset;
};

// Shapes the units [start, end), which share one face and script; glyphs in visual order.
void ShapePiece(const TFontInstance& font, const std::vector<TChar>& chars, int start, int end, bool rtl,
                std::vector<TShapedGlyph>& out) {
  const TChar& first = chars[static_cast<std::size_t>(start)];
  const TFontInstance* face = font.SlotInstance(first.slot);
  if (!face) return;
  hb_buffer_t* buffer = ShapingBuffer();
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  for (int i = start; i < end; ++i) {
    const TChar& ch = chars[static_cast<std::size_t>(i)];
    if (ch.units != 0) hb_buffer_add(buffer, face->Face().CharmapCode(ch.cp), static_cast<unsigned int>(i));
  }
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, hb_icu_script_to_script(first.script));
  hb_buffer_set_language(buffer, hb_language_get_default());
  // As placed for drawing: ligatures and contextual forms on, kerning off.
  const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, 0, UINT_MAX};
  hb_shape(face->Face().ShapingFont(), buffer, &noKerning, 1);
  unsigned int n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
  const double xScale = face->AdvanceScale(), yScale = face->VerticalScale();
  for (unsigned int g = 0; g < n; ++g) {
    const int cluster = std::clamp(static_cast<int>(info[g].cluster), start, end - 1);
    out.push_back(TShapedGlyph{info[g].codepoint, cluster, static_cast<double>(face->ScaleAdvance(pos[g].x_advance)),
                               pos[g].x_offset * xScale, -pos[g].y_offset * yScale});
  }
  hb_buffer_clear_contents(buffer);
}

bool LayoutComplex(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                   int charExtra, bool rtlParagraph, TTextLayout& out) {
  TPlacement placement;
  if (!PlaceText(font, std::u16string_view(text, static_cast<std::size_t>(count)), kDrawPlacementFlags, rtlParagraph, 0,
                 placement))
    return false;
  const std::size_t n = static_cast<std::size_t>(count);
  if (placement.order.size() != n || placement.dx.size() != n || placement.classes.size() != n) return false;
  std::vector<int> unitAt(n, -1);
  for (std::size_t u = 0; u < n; ++u) {
    const std::uint32_t v = placement.order[u];
    if (v >= n || unitAt[v] >= 0) return false;
    unitAt[v] = static_cast<int>(u);
  }
  const std::vector<TChar> chars = Analyse(font, text, count);

  // Cell edges in visual order.
  const bool pdy = (options & ETO_PDY) != 0;
  const std::size_t step = pdy ? 2 : 1;
  std::vector<double> cellX(n + 1, 0), cellY(n + 1, 0);
  for (std::size_t v = 0; v < n; ++v) {
    const std::size_t u = static_cast<std::size_t>(unitAt[v]);
    double ax, ay = 0;
    if (dx) {
      ax = dx[u * step];
      if (pdy) ay = dx[u * step + 1];
    } else {
      ax = placement.dx[v] + (chars[u].units != 0 ? charExtra : 0);
    }
    cellX[v + 1] = cellX[v] + ax;
    cellY[v + 1] = cellY[v] - ay;
  }
  out.width = cellX[n];
  out.rise = cellY[n];

  // Visual runs: characters whose logical positions follow one another in one direction.
  struct TRun {
    int start, end;
    bool rtl;
  };
  std::vector<TRun> runs;
  for (std::size_t v = 0; v < n; ++v) {
    const int s = unitAt[v];
    const TChar& ch = chars[static_cast<std::size_t>(s)];
    if (ch.units == 0) continue;
    const bool rtl = placement.classes[static_cast<std::size_t>(s)] == GCPCLASS_HEBREW;
    if (!runs.empty() && runs.back().rtl == rtl) {
      TRun& run = runs.back();
      if (!rtl && s == run.end) {
        run.end = s + ch.units;
        continue;
      }
      if (rtl && s + ch.units == run.start) {
        run.start = s;
        continue;
      }
    }
    runs.push_back(TRun{s, s + ch.units, rtl});
  }

  std::vector<TShapedGlyph> shaped;
  for (const TRun& run : runs) {
    // Pieces of one face and script, shaped in visual order.
    std::vector<std::pair<int, int>> pieces;
    for (int i = run.start; i < run.end;) {
      const TChar& a = chars[static_cast<std::size_t>(i)];
      int end = i + a.units;
      while (end < run.end) {
        const TChar& b = chars[static_cast<std::size_t>(end)];
        if (b.slot != a.slot || b.script != a.script) break;
        end += b.units;
      }
      pieces.emplace_back(i, end);
      i = end;
    }
    if (run.rtl) std::reverse(pieces.begin(), pieces.end());
    for (const auto& [start, end] : pieces) {
      shaped.clear();
      ShapePiece(font, chars, start, end, run.rtl, shaped);
      // Cluster starts in logical order give each cluster's units.
      std::vector<int> starts;
      for (const TShapedGlyph& g : shaped) starts.push_back(g.cluster);
      std::sort(starts.begin(), starts.end());
      starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
      const int slot = chars[static_cast<std::size_t>(start)].slot;
      int current = -1;
      double x0 = 0, y0 = 0, pen = 0;
      for (const TShapedGlyph& g : shaped) {
        if (g.cluster != current) {
          current = g.cluster;
          const auto next = std::upper_bound(starts.begin(), starts.end(), g.cluster);
          const int clusterEnd = next == starts.end() ? end : *next;
          std::uint32_t left = placement.order[static_cast<std::size_t>(g.cluster)];
          for (int u = g.cluster; u < clusterEnd; ++u) left = std::min(left, placement.order[static_cast<std::size_t>(u)]);
          x0 = cellX[left];
          y0 = cellY[left];
          pen = 0;
        }
        const TChar& ch = chars[static_cast<std::size_t>(g.cluster)];
        if (!(g.glyph == 0 && IsControlChar(ch.cp)))
          out.glyphs.push_back(TLaidGlyph{g.glyph, slot, x0 + pen + g.xOffset, y0 + g.yOffset});
        pen += g.advance;
      }
    }
  }
  return true;
}

}  // namespace

bool NeedsComplexLayout(const char16_t* text, int count, bool rtlParagraph) {
  for (int i = 0; i < count;) {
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

void LayoutText(const TFontInstance& font, const char16_t* text, int count, std::uint32_t options, const int* dx,
                int charExtra, bool rtlParagraph, TTextLayout& out) {
  out = TTextLayout();
  if (count <= 0 || !text) return;
  const bool complex = !(options & (ETO_GLYPH_INDEX | ETO_IGNORELANGUAGE)) && NeedsComplexLayout(text, count, rtlParagraph);
  if (complex) {
    if (LayoutComplex(font, text, count, options, dx, charExtra, rtlParagraph, out)) return;
    out = TTextLayout();
  }
  LayoutSimple(font, text, count, options, dx, charExtra, out);
}

}  // namespace platform
