#include "export/pdf/string_analyzer.h"

#include <algorithm>
#include <optional>

#include "export/core/support/screen_values.h"
#include "export/pdf/map_font.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/unicode_props.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/font_linking.h"
#include "platform/script/script_processor.h"

namespace ox {
namespace {

// The screen context with the run's font selected, taken when the first run needs shaping and
// again when shaping asks for it.
class TShapingContext {
 public:
  TShapingContext() = default;
  ~TShapingContext() { Release(); }
  TShapingContext(const TShapingContext&) = delete;
  TShapingContext& operator=(const TShapingContext&) = delete;

  void Take(platform::TFont& font) {
    Release();
    dc_ = platform::GetDC(0);
    if (dc_) old_ = platform::SelectObject(dc_, font.Handle());
  }
  void Select(platform::TFont& font) {
    if (!dc_) {
      Take(font);
    } else {
      platform::SelectObject(dc_, font.Handle());
    }
  }
  platform::HDC dc() const { return dc_; }

 private:
  void Release() {
    if (!dc_) return;
    platform::SelectObject(dc_, old_);
    platform::ReleaseDC(0, dc_);
    dc_ = nullptr;
  }
  platform::HDC dc_ = nullptr;
  platform::HGDIOBJ old_ = 0;
};

bool SameTextCaseless(const std::string& a, const std::string& b) { return platform::UpperCase(a) == platform::UpperCase(b); }

// The candidates for a run that its font cannot show, in the order the analysis tries them. Only
// fonts with outlines the writer embeds can be written; a font that shaped East Asian text before is no
// candidate for text of another script, whose code pages it covers too.
class TFallback {
 public:
  TFallback(ToxMapFont& map, platform::TFont& font, const UnicodeString& run) : map_(map), font_(font), run_(run) {}

  // The next font to try, or null when every candidate has been tried.
  std::unique_ptr<platform::TFont> Next() {
    std::unique_ptr<platform::TFont> next = NextCandidate();
    while (next && !map_.HasEmbeddableOutlines(*next)) next = NextCandidate();
    return next;
  }

 private:
  std::unique_ptr<platform::TFont> NextCandidate() {
    while (usedIndex_ < static_cast<Integer>(map_.AllUsedFonts().size())) {
      std::unique_ptr<platform::TFont> next = map_.GetNextFontFromUsedList(font_, usedIndex_);
      if (!font_.Name().starts_with('@') && next->Name().starts_with('@')) next->SetName(next->Name().substr(1));
      if (!EastAsianText() && map_.IsEastAsianFont(*next)) continue;
      return next;
    }
    if (!mappedTried_) {
      mappedTried_ = true;
      std::unique_ptr<platform::TFont> next = map_.GetMappedFont(run_, font_);
      if (map_.PrevCodePages() == 0 || SameTextCaseless(next->Name(), font_.Name()))
        next = map_.GetNextInstalledFont(font_, installedIndex_);
      return next;
    }
    const Integer before = installedIndex_;
    std::unique_ptr<platform::TFont> next = map_.GetNextInstalledFont(font_, installedIndex_);
    // Past the list the walk answers with the text's own font, which was tried first.
    if (next && before >= 0 && static_cast<std::size_t>(before) >= installedCount()) return nullptr;
    return next;
  }

  // The run's script is East Asian: its code pages are those alone.
  bool EastAsianText() {
    if (!eastAsian_) {
      const std::optional<std::uint32_t> pages = map_.TextCodePages(run_, font_);
      eastAsian_ = pages && (platform::ScriptCodePages(*pages) & platform::kEastAsianCodePages) != 0;
    }
    return *eastAsian_;
  }

  static std::size_t installedCount() { return SystemFontList().size(); }

  ToxMapFont& map_;
  platform::TFont& font_;
  const UnicodeString& run_;
  Integer usedIndex_ = 0, installedIndex_ = 0;
  bool mappedTried_ = false;
  std::optional<bool> eastAsian_;
};

bool IsLatin1(const char16_t* text, int n) {
  for (int i = 0; i < n; ++i)
    if (text[i] < 0x20 || text[i] > 0xFF) return false;
  return true;
}

// C0 control characters have no glyph to show: they are left out of the runs.
bool IsC0Control(char16_t c) { return c < 0x20; }

// The length in UTF-16 units of the character at `at` that ends by `end` at the latest: a base
// with its combining marks, a surrogate pair, a joined sequence. Fallback never parts them.
int CharacterLength(const UnicodeString& text, int at, int end) {
  const std::size_t after = platform::GraphemeBoundaryAfter(text, static_cast<std::size_t>(at));
  return std::max(1, std::min(end, static_cast<int>(after)) - at);
}

// A run ready for the callback.
struct TAnalysedRun {
  UnicodeString text;
  ToxRunInfo info;
  std::unique_ptr<ToxGlyphInfoList> glyphs;  // null for an unshaped run
  ToxWordArray clusters;
};
using TAnalysedRuns = std::vector<TAnalysedRun>;

// Shapes the pieces of a line in the text's font or in fallback fonts. A piece that the text's
// font does not show whole is cut into the stretches it has, which stay in it, and the ones it
// lacks; each of those goes to the first font that has it whole, down to single characters, and
// a character that no font has is drawn with the text's font, as its missing glyph (glyph 0), so
// that it keeps its place.
class TRunShaper {
 public:
  TRunShaper(platform::TFont& font, ToxMapFont& map) : font_(font), map_(map) {}
  ~TRunShaper() {
    if (cache_) platform::ScriptFreeCache(&cache_);
  }
  TRunShaper(const TRunShaper&) = delete;
  TRunShaper& operator=(const TRunShaper&) = delete;

  enum class TOnFailure { SplitByCoverage, SplitIntoCharacters, DrawMissingGlyphs };

  // Shapes text[start, start + n) and appends its runs in logical order.
  void ShapePiece(const UnicodeString& text, int start, int n, const platform::SCRIPT_ANALYSIS& analysis,
                  TOnFailure onFailure, TAnalysedRuns& out) {
    const UnicodeString piece = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n));
    if (ShapeAndAppend(font_, piece, start, analysis, true, false, out)) return;
    const bool oneCharacter = n <= CharacterLength(text, start, start + n);
    if (onFailure == TOnFailure::SplitByCoverage && !oneCharacter) {
      SplitByCoverage(text, start, n, analysis, out);
      return;
    }
    TFallback fallback(map_, font_, piece);
    while (std::unique_ptr<platform::TFont> next = fallback.Next()) {
      if (ShapeAndAppend(*next, piece, start, analysis, true, true, out)) {
        map_.AddUsedFont(next->Name());
        return;
      }
    }
    if (onFailure != TOnFailure::SplitIntoCharacters || oneCharacter) {
      ShapeAndAppend(font_, piece, start, analysis, false, false, out);
      return;
    }
    for (int at = start; at < start + n;) {
      const int length = CharacterLength(text, at, start + n);
      ShapePiece(text, at, length, analysis, TOnFailure::DrawMissingGlyphs, out);
      at += length;
    }
  }

 private:
  struct TShaped {
    std::vector<std::uint16_t> glyphs;
    std::vector<std::uint32_t> clusters;
    std::vector<platform::SCRIPT_VISATTR> visAttr;
    int count = 0;
    bool ok = false, complete = false;
  };

  TShaped Shape(platform::TFont& font, const UnicodeString& piece, platform::SCRIPT_ANALYSIS& analysis) {
    TShaped r;
    const int n = static_cast<int>(piece.size());
    context_.Select(font);
    r.clusters.assign(static_cast<std::size_t>(n), 0);
    int maxGlyphs = n, pending = 0;
    for (;;) {
      if (cache_) platform::ScriptFreeCache(&cache_);
      r.glyphs.assign(static_cast<std::size_t>(maxGlyphs), 0);
      r.visAttr.assign(static_cast<std::size_t>(maxGlyphs), platform::SCRIPT_VISATTR{});
      const platform::HRESULT result = platform::ScriptShape(context_.dc(), &cache_, piece.data(), n, maxGlyphs, &analysis,
                                                             r.glyphs.data(), r.clusters.data(), r.visAttr.data(), &r.count);
      if (result == platform::E_OUTOFMEMORY) {
        maxGlyphs = std::max(maxGlyphs + 1, r.count);
        continue;
      }
      if (result == platform::E_PENDING && ++pending <= 2) {
        context_.Take(font);
        continue;
      }
      // Any other result than S_OK counts as a failure of the font, so shaping always ends.
      r.ok = result == platform::S_OK && r.count > 0 && r.count <= maxGlyphs;
      r.complete = r.ok && std::none_of(r.glyphs.begin(), r.glyphs.begin() + r.count, [](std::uint16_t g) { return g == 0; });
      return r;
    }
  }

  // Shapes the piece in Font and appends it; false (nothing appended) when shaping fails, or
  // when a glyph is missing and the piece must be whole.
  bool ShapeAndAppend(platform::TFont& Font, const UnicodeString& piece, int start,
                      const platform::SCRIPT_ANALYSIS& itemAnalysis, bool mustBeWhole, bool mapped,
                      TAnalysedRuns& out) {
    platform::SCRIPT_ANALYSIS analysis = itemAnalysis;
    TShaped r = Shape(Font, piece, analysis);
    if (!r.ok || (mustBeWhole && !r.complete)) return false;
    const int n = static_cast<int>(piece.size());
    TAnalysedRun run;
    run.text = piece;
    run.info.StartPos = start;
    run.info.EndPos = start + n;
    run.info.IsFontMapped = mapped;
    run.info.MappedFontName = Font.Name();
    run.info.ScriptProcessingRequired = true;
    if (platform::ScriptIsComplex(piece.data(), n, platform::SIC_COMPLEX) == platform::S_OK) {
      run.info.GlyphType.Include(gdComplex);
    } else if (r.count < n) {
      run.info.GlyphType.Include(gdLigature);
    }
    if (analysis.fRTL) run.info.GlyphType.Include(gdRTL);
    std::vector<int> advances(static_cast<std::size_t>(r.count));
    platform::ScriptPlace(context_.dc(), &cache_, r.glyphs.data(), r.count, r.visAttr.data(), &analysis,
                          advances.data(), nullptr, nullptr);
    run.glyphs = std::make_unique<ToxGlyphInfoList>();
    run.glyphs->reserve(static_cast<std::size_t>(r.count));
    for (int g = 0; g < r.count; ++g) {
      const auto k = static_cast<std::size_t>(g);
      platform::ABC abc;
      platform::ScriptGetGlyphABCWidth(context_.dc(), &cache_, r.glyphs[k], &abc);
      // The running number is given when the line's runs are complete.
      run.glyphs->emplace_back(r.glyphs[k], advances[k], ToxABC{abc.abcA, static_cast<Integer>(abc.abcB), abc.abcC}, 0,
                               Font.Name());
      ToxScriptVisAttrs attrs;
      if (r.visAttr[k].fClusterStart) attrs.Include(svClusterStart);
      if (r.visAttr[k].fDiacritic) attrs.Include(svDiacritic);
      if (r.visAttr[k].fZeroWidth) attrs.Include(svZeroWidth);
      run.info.VisAttr.push_back(attrs);
    }
    run.clusters.assign(r.clusters.begin(), r.clusters.end());
    out.push_back(std::move(run));
    return true;
  }

  // Which characters of the piece the text's font shows: those whose cluster has no missing
  // glyph when the piece is shaped in it.
  std::vector<bool> Coverage(const UnicodeString& piece, const platform::SCRIPT_ANALYSIS& itemAnalysis) {
    platform::SCRIPT_ANALYSIS analysis = itemAnalysis;
    const TShaped r = Shape(font_, piece, analysis);
    std::vector<bool> has(piece.size(), false);
    if (!r.ok) return has;
    const ToxWordArray clusters(r.clusters.begin(), r.clusters.end());
    const auto glyphs = static_cast<std::size_t>(r.count);
    for (const ToxGlyphCluster& c : GlyphClusters(clusters, piece.size(), glyphs, analysis.fRTL)) {
      const bool shown = c.FirstGlyph < c.EndGlyph &&
                         std::none_of(r.glyphs.begin() + static_cast<std::ptrdiff_t>(c.FirstGlyph),
                                      r.glyphs.begin() + static_cast<std::ptrdiff_t>(c.EndGlyph),
                                      [](std::uint16_t g) { return g == 0; });
      std::fill(has.begin() + static_cast<std::ptrdiff_t>(c.FirstChar), has.begin() + static_cast<std::ptrdiff_t>(c.EndChar),
                shown);
    }
    return has;
  }

  // Cuts the piece into stretches of characters that the text's font has and ones it lacks.
  void SplitByCoverage(const UnicodeString& text, int start, int n, const platform::SCRIPT_ANALYSIS& analysis,
                       TAnalysedRuns& out) {
    const std::vector<bool> has =
        Coverage(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n)), analysis);
    int stretchStart = start;
    bool stretchHas = false;
    auto flush = [&](int end) {
      if (end <= stretchStart) return;
      ShapePiece(text, stretchStart, end - stretchStart, analysis,
                 stretchHas ? TOnFailure::DrawMissingGlyphs : TOnFailure::SplitIntoCharacters, out);
    };
    for (int at = start; at < start + n;) {
      const int length = CharacterLength(text, at, start + n);
      const auto first = has.begin() + (at - start);
      const bool shown = std::all_of(first, first + length, [](bool h) { return h; });
      if (at == start) {
        stretchHas = shown;
      } else if (shown != stretchHas) {
        flush(at);
        stretchStart = at;
        stretchHas = shown;
      }
      at += length;
    }
    flush(start + n);
  }

  platform::TFont& font_;
  ToxMapFont& map_;
  TShapingContext context_;
  platform::SCRIPT_CACHE cache_ = nullptr;
};

}  // namespace

std::vector<ToxGlyphCluster> GlyphClusters(const ToxWordArray& LogClust, std::size_t CharCount, std::size_t GlyphCount,
                                           bool RightToLeft) {
  std::vector<ToxGlyphCluster> clusters;
  const std::size_t n = std::min(CharCount, LogClust.size());
  std::vector<std::uint32_t> leads;  // the glyphs that start a cluster, rising
  for (std::size_t i = 0; i < n;) {
    std::size_t end = i + 1;
    while (end < n && LogClust[end] == LogClust[i]) ++end;
    clusters.push_back({i, end, 0, 0});
    if (LogClust[i] < GlyphCount) leads.push_back(LogClust[i]);
    i = end;
  }
  std::sort(leads.begin(), leads.end());
  leads.erase(std::unique(leads.begin(), leads.end()), leads.end());
  // A cluster's glyphs run from its first glyph to the next cluster's, rightwards in a
  // left-to-right run and leftwards in a right-to-left one.
  for (ToxGlyphCluster& c : clusters) {
    const std::uint32_t lead = LogClust[c.FirstChar];
    if (lead >= GlyphCount) continue;
    const auto at = std::lower_bound(leads.begin(), leads.end(), lead);
    if (RightToLeft) {
      c.FirstGlyph = at == leads.begin() ? 0 : std::size_t{*(at - 1)} + 1;
      c.EndGlyph = std::size_t{lead} + 1;
    } else {
      c.FirstGlyph = lead;
      c.EndGlyph = at + 1 == leads.end() ? GlyphCount : std::size_t{*(at + 1)};
    }
  }
  return clusters;
}

namespace {

// The characters of a cluster: where each starts, and where the last ends.
std::vector<std::size_t> CharacterStarts(const UnicodeString& Text, const ToxGlyphCluster& c) {
  std::vector<std::size_t> starts;
  for (std::size_t i = c.FirstChar; i < c.EndChar;) {
    starts.push_back(i);
    int units = 1;
    platform::CodePointAt(Text.data(), static_cast<int>(Text.size()), static_cast<int>(i), units);
    i += std::min(static_cast<std::size_t>(units), c.EndChar - i);
  }
  starts.push_back(c.EndChar);
  return starts;
}

void AppendPiecesOfLongCluster(const UnicodeString& Text, const ToxGlyphCluster& c, bool RightToLeft,
                               std::vector<ToxGlyphCluster>& out) {
  const std::vector<std::size_t> starts = CharacterStarts(Text, c);
  const std::size_t characters = starts.size() - 1, glyphs = c.EndGlyph - c.FirstGlyph;
  std::size_t next = 0;
  for (std::size_t k = 0; k < glyphs && next < characters; ++k) {
    std::size_t end = k + 1 == glyphs ? characters : next + 1;
    while (end < characters && characters - end > glyphs - 1 - k && starts[end + 1] - starts[next] <= kMaxGlyphTextUnits)
      ++end;
    // Logical glyphs [k, endGlyph).
    const std::size_t endGlyph = end == characters ? glyphs : k + 1;
    ToxGlyphCluster piece{starts[next], starts[end], c.FirstGlyph + k, c.FirstGlyph + endGlyph, true};
    if (RightToLeft) piece.FirstGlyph = c.EndGlyph - endGlyph, piece.EndGlyph = c.EndGlyph - k;
    out.push_back(piece);
    next = end;
  }
}

}  // namespace

std::vector<ToxGlyphCluster> TextClusters(const UnicodeString& Text, const ToxWordArray& LogClust, std::size_t GlyphCount,
                                          bool RightToLeft) {
  std::vector<ToxGlyphCluster> clusters;
  for (const ToxGlyphCluster& c : GlyphClusters(LogClust, Text.size(), GlyphCount, RightToLeft)) {
    if (c.EndChar - c.FirstChar <= kMaxGlyphTextUnits || c.EndGlyph <= c.FirstGlyph + 1)
      clusters.push_back(c);
    else
      AppendPiecesOfLongCluster(Text, c, RightToLeft, clusters);
  }
  return clusters;
}

std::vector<UnicodeString> GlyphTexts(const UnicodeString& Text, const ToxWordArray& LogClust, std::size_t GlyphCount,
                                      bool RightToLeft) {
  std::vector<UnicodeString> texts(GlyphCount);
  for (const ToxGlyphCluster& c : TextClusters(Text, LogClust, GlyphCount, RightToLeft)) {
    if (c.EndGlyph <= c.FirstGlyph) continue;
    std::vector<UnicodeString> characters;
    for (std::size_t i = c.FirstChar; i < c.EndChar;) {
      int units = 1;
      platform::CodePointAt(Text.data(), static_cast<int>(Text.size()), static_cast<int>(i), units);
      const auto length = static_cast<std::size_t>(units);
      characters.push_back(Text.substr(i, std::min(length, c.EndChar - i)));
      i += length;
    }
    const std::size_t glyphs = c.EndGlyph - c.FirstGlyph;
    // The glyph at logical position k of the cluster.
    const auto glyphAt = [&](std::size_t k) { return RightToLeft ? c.EndGlyph - 1 - k : c.FirstGlyph + k; };
    if (characters.size() == glyphs) {
      for (std::size_t k = 0; k < glyphs; ++k) texts[glyphAt(k)] = characters[k];
    } else {
      texts[glyphAt(0)] = Text.substr(c.FirstChar, c.EndChar - c.FirstChar);
    }
  }
  return texts;
}

int ToxStringAnalyzer::Itemize(const UnicodeString& AText, const platform::SCRIPT_STATE& AState,
                               std::vector<platform::SCRIPT_ITEM>& AItems) const {
  const int length = static_cast<int>(AText.size());
  platform::SCRIPT_CONTROL control;
  int count = 0;
  // A line never has more items than characters, so the buffer grows to one item per character
  // and the terminating one at most: an itemizer that still asks for more has failed.
  const int most = length + 1;
  for (int maxItems = std::min(2, most);; maxItems = static_cast<int>(std::min<long long>(2LL * maxItems, most))) {
    AItems.assign(static_cast<std::size_t>(std::max(maxItems, 2)), platform::SCRIPT_ITEM{});
    const platform::HRESULT result = itemizer_(AText.data(), length, maxItems, &control, &AState, AItems.data(), &count);
    if (result == platform::E_OUTOFMEMORY && maxItems < most) continue;
    if (platform::SUCCEEDED(result) && count > 0 && count < maxItems) return count;
    break;
  }
  // Failed: the line is one item of the paragraph's direction, so that its text is still written.
  AItems.assign(2, platform::SCRIPT_ITEM{});
  AItems[0].a.s.uBidiLevel = AState.uBidiLevel & 1;
  AItems[0].a.fRTL = (AState.uBidiLevel & 1) != 0;
  AItems[1].iCharPos = length;
  return 1;
}

void ToxStringAnalyzer::StringAnalyze(const UnicodeString& AText, TBiDiMode ABiDiMode, platform::TFont& AFont,
                                      const ToxScriptRunCallback& AScriptRunCallback, ToxMapFont& AMapFont) {
  if (AText.empty() || !AScriptRunCallback) return;
  mapFont_ = &AMapFont;
  const bool rtl = ReadsRightToLeft(ABiDiMode);
  platform::SCRIPT_CONTROL control;
  platform::SCRIPT_STATE state;
  state.uBidiLevel = rtl ? 1 : 0;
  platform::ScriptApplyDigitSubstitution(nullptr, &control, &state);

  const int length = static_cast<int>(AText.size());
  // Text in a face with CFF outlines is always shaped: its program is reached through glyph ids,
  // which shaping takes from the face's own character map, as the page drew them.
  const bool latin = AMapFont.IsLatinUnicodeRangePresent(AFont) && AMapFont.FontOutlines(AFont) != okCFF;
  // Such a line's items would each be an unshaped run in the text's font, one after the other,
  // which the writer joins into one: it is that one run without being itemized.
  if (!rtl && latin && IsLatin1(AText.data(), length) &&
      platform::ScriptIsComplex(AText.data(), length, platform::SIC_COMPLEX) != platform::S_OK) {
    ToxRunInfo info;
    info.EndPos = length;
    info.MappedFontName = AFont.Name();
    std::unique_ptr<ToxGlyphInfoList> noGlyphs;
    AScriptRunCallback(AText, 0, 1, noGlyphs, info, ToxWordArray(AText.size(), 0));
    return;
  }
  std::vector<platform::SCRIPT_ITEM> items;
  const int count = Itemize(AText, state, items);
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(count) + 1, 0);
  for (int k = 0; k <= count; ++k) levels[static_cast<std::size_t>(k)] = items[static_cast<std::size_t>(k)].a.s.uBidiLevel;
  std::vector<int> visualToLogical(static_cast<std::size_t>(count) + 1, 0);
  platform::ScriptLayout(count + 1, levels.data(), visualToLogical.data(), nullptr);

  TRunShaper shaper(AFont, AMapFont);
  TAnalysedRuns runs;
  for (int i = 0; i < count; ++i) {
    const int k = visualToLogical[static_cast<std::size_t>(i)];
    if (k < 0 || k >= count) continue;
    const platform::SCRIPT_ANALYSIS& analysis = items[static_cast<std::size_t>(k)].a;
    const int itemEnd = items[static_cast<std::size_t>(k) + 1].iCharPos;
    TAnalysedRuns itemRuns;
    // The item's stretches between control characters, each a run of its own.
    for (int start = items[static_cast<std::size_t>(k)].iCharPos; start < itemEnd;) {
      if (IsC0Control(AText[static_cast<std::size_t>(start)])) {
        ++start;
        continue;
      }
      int end = start;
      while (end < itemEnd && !IsC0Control(AText[static_cast<std::size_t>(end)])) ++end;
      const int n = end - start;
      const char16_t* chars = AText.data() + start;
      const bool complex = platform::ScriptIsComplex(chars, n, platform::SIC_COMPLEX) == platform::S_OK;
      if (!rtl && latin && !complex && IsLatin1(chars, n)) {
        TAnalysedRun run;
        run.text = AText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n));
        run.info.StartPos = start;
        run.info.EndPos = end;
        run.info.MappedFontName = AFont.Name();
        run.clusters.assign(static_cast<std::size_t>(n), 0);
        itemRuns.push_back(std::move(run));
      } else {
        shaper.ShapePiece(AText, start, n, analysis, TRunShaper::TOnFailure::SplitByCoverage, itemRuns);
      }
      start = end;
    }
    if (analysis.fRTL) std::reverse(itemRuns.begin(), itemRuns.end());
    for (TAnalysedRun& run : itemRuns) runs.push_back(std::move(run));
  }

  // Glyphs are numbered through the line in visual order.
  Integer glyphCounter = 0;
  for (TAnalysedRun& run : runs) {
    if (!run.glyphs) continue;
    for (ToxGlyphInfo& g : *run.glyphs)
      g = ToxGlyphInfo(g.ID(), g.AdvWidth(), g.ABCWidth(), glyphCounter++, g.FontName());
  }
  const auto runCount = static_cast<Integer>(runs.size());
  for (Integer r = 0; r < runCount; ++r) {
    TAnalysedRun& run = runs[static_cast<std::size_t>(r)];
    AScriptRunCallback(run.text, r, runCount, run.glyphs, run.info, run.clusters);
  }
}

}  // namespace ox
