#include "export/pdf/string_analyzer.h"

#include <algorithm>

#include "export/core/support/screen_values.h"
#include "export/pdf/map_font.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/sysutils.h"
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

// The candidates for a run that its font cannot show, in the order the analysis tries them.
class TFallback {
 public:
  TFallback(ToxMapFont& map, platform::TFont& font, const UnicodeString& run) : map_(map), font_(font), run_(run) {}

  // The next font to try, or null when every candidate has been tried.
  std::unique_ptr<platform::TFont> Next() {
    if (usedIndex_ < static_cast<Integer>(map_.AllUsedFonts().size())) {
      std::unique_ptr<platform::TFont> next = map_.GetNextFontFromUsedList(font_, usedIndex_);
      if (!font_.Name().starts_with('@') && next->Name().starts_with('@')) next->SetName(next->Name().substr(1));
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

 private:
  static std::size_t installedCount() { return SystemFontList().size(); }

  ToxMapFont& map_;
  platform::TFont& font_;
  const UnicodeString& run_;
  Integer usedIndex_ = 0, installedIndex_ = 0;
  bool mappedTried_ = false;
};

bool IsLatin1(const char16_t* text, int n) {
  for (int i = 0; i < n; ++i)
    if (text[i] < 0x20 || text[i] > 0xFF) return false;
  return true;
}

}  // namespace

std::vector<UnicodeString> GlyphTexts(const UnicodeString& Text, const ToxWordArray& LogClust, std::size_t GlyphCount) {
  std::vector<UnicodeString> texts(GlyphCount);
  const std::size_t n = std::min(Text.size(), LogClust.size());
  for (std::size_t i = 0; i < n;) {
    std::size_t end = i + 1;
    while (end < n && LogClust[end] == LogClust[i]) ++end;
    const std::size_t lead = LogClust[i];
    if (lead < GlyphCount) texts[lead] += Text.substr(i, end - i);
    i = end;
  }
  return texts;
}

void ToxStringAnalyzer::StringAnalyze(const UnicodeString& AText, TBiDiMode ABiDiMode, platform::TFont& AFont,
                                      const ToxScriptRunCallback& AScriptRunCallback, ToxMapFont& AMapFont) {
  if (AText.empty() || !AScriptRunCallback) return;
  mapFont_ = &AMapFont;
  const bool rtl = ABiDiMode == bdRightToLeft || ABiDiMode == bdRightToLeftNoAlign || ABiDiMode == bdRightToLeftReadingOnly;
  platform::SCRIPT_CONTROL control;
  platform::SCRIPT_STATE state;
  state.uBidiLevel = rtl ? 1 : 0;
  platform::ScriptApplyDigitSubstitution(nullptr, &control, &state);

  const int length = static_cast<int>(AText.size());
  std::vector<platform::SCRIPT_ITEM> items;
  int count = 0;
  for (int maxItems = 2;; maxItems *= 2) {
    items.assign(static_cast<std::size_t>(maxItems), platform::SCRIPT_ITEM{});
    const platform::HRESULT result =
        platform::ScriptItemize(AText.data(), length, maxItems, &control, &state, items.data(), &count);
    if (result == platform::E_OUTOFMEMORY) continue;
    if (platform::FAILED(result)) count = 0;
    break;
  }
  if (count <= 0) return;
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(count) + 1, 0);
  for (int k = 0; k <= count; ++k) levels[static_cast<std::size_t>(k)] = items[static_cast<std::size_t>(k)].a.s.uBidiLevel;
  std::vector<int> visualToLogical(static_cast<std::size_t>(count) + 1, 0);
  platform::ScriptLayout(count + 1, levels.data(), visualToLogical.data(), nullptr);

  TShapingContext context;
  auto current = std::make_unique<platform::TFont>();
  current->Assign(AFont);
  bool fontChanged = false;
  platform::SCRIPT_CACHE cache = nullptr;
  Integer glyphCounter = 0;
  const bool latin = AMapFont.IsLatinUnicodeRangePresent(AFont);

  for (int i = 0; i < count; ++i) {
    const int k = visualToLogical[static_cast<std::size_t>(i)];
    if (k < 0 || k >= count) continue;
    const int start = items[static_cast<std::size_t>(k)].iCharPos, end = items[static_cast<std::size_t>(k) + 1].iCharPos;
    const int n = end - start;
    if (n <= 0) continue;
    const UnicodeString run = AText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n));
    const bool complex = platform::ScriptIsComplex(run.data(), n, platform::SIC_COMPLEX) == platform::S_OK;
    ToxRunInfo info;
    info.StartPos = start;
    info.EndPos = end;

    if (!rtl && latin && !complex && IsLatin1(run.data(), n)) {
      info.MappedFontName = AFont.Name();
      std::unique_ptr<ToxGlyphInfoList> none;
      AScriptRunCallback(run, i, count, none, info, ToxWordArray(static_cast<std::size_t>(n), 0));
      continue;
    }

    if (fontChanged || !context.dc()) {
      current->Assign(AFont);
      context.Select(AFont);
      fontChanged = false;
    }
    platform::SCRIPT_ANALYSIS analysis = items[static_cast<std::size_t>(k)].a;
    TFallback fallback(AMapFont, AFont, run);
    std::vector<std::uint16_t> glyphs, clusters(static_cast<std::size_t>(n));
    std::vector<platform::SCRIPT_VISATTR> visAttr;
    int glyphCount = 0, maxGlyphs = n, pending = 0;
    bool shaped = false;
    for (;;) {
      if (cache) platform::ScriptFreeCache(&cache);
      glyphs.assign(static_cast<std::size_t>(maxGlyphs), 0);
      visAttr.assign(static_cast<std::size_t>(maxGlyphs), platform::SCRIPT_VISATTR{});
      const platform::HRESULT result = platform::ScriptShape(context.dc(), &cache, run.data(), n, maxGlyphs, &analysis,
                                                             glyphs.data(), clusters.data(), visAttr.data(), &glyphCount);
      if (result == platform::E_OUTOFMEMORY) {
        maxGlyphs = std::max(maxGlyphs + 1, glyphCount);
        continue;
      }
      if (result == platform::E_PENDING && ++pending <= 2) {
        context.Take(*current);
        continue;
      }
      const bool missing = std::any_of(glyphs.begin(), glyphs.begin() + std::clamp(glyphCount, 0, maxGlyphs),
                                       [](std::uint16_t g) { return g == 0; });
      if (result == platform::S_OK && !missing) {
        shaped = true;
        break;
      }
      // The font lacks the script or some glyphs: the next candidate. Any other result counts
      // the same way, so shaping always ends.
      std::unique_ptr<platform::TFont> next = fallback.Next();
      if (!next) break;
      current = std::move(next);
      context.Select(*current);
      fontChanged = true;
      info.IsFontMapped = true;
    }

    info.MappedFontName = current->Name();
    info.ScriptProcessingRequired = true;
    if (complex) {
      info.GlyphType.Include(gdComplex);
    } else if (glyphCount < n) {
      info.GlyphType.Include(gdLigature);
    }
    if (analysis.fRTL) info.GlyphType.Include(gdRTL);
    if (!shaped) continue;

    AMapFont.AddUsedFont(current->Name());
    std::vector<int> advances(static_cast<std::size_t>(glyphCount));
    platform::ScriptPlace(context.dc(), &cache, glyphs.data(), glyphCount, visAttr.data(), &analysis, advances.data(),
                          nullptr, nullptr);
    auto list = std::make_unique<ToxGlyphInfoList>();
    list->reserve(static_cast<std::size_t>(glyphCount));
    for (int g = 0; g < glyphCount; ++g) {
      platform::ABC abc;
      platform::ScriptGetGlyphABCWidth(context.dc(), &cache, glyphs[static_cast<std::size_t>(g)], &abc);
      list->emplace_back(glyphs[static_cast<std::size_t>(g)], advances[static_cast<std::size_t>(g)],
                         ToxABC{abc.abcA, static_cast<Integer>(abc.abcB), abc.abcC}, glyphCounter++, current->Name());
      ToxScriptVisAttrs attrs;
      const platform::SCRIPT_VISATTR& v = visAttr[static_cast<std::size_t>(g)];
      if (v.fClusterStart) attrs.Include(svClusterStart);
      if (v.fDiacritic) attrs.Include(svDiacritic);
      if (v.fZeroWidth) attrs.Include(svZeroWidth);
      info.VisAttr.push_back(attrs);
    }
    AScriptRunCallback(run, i, count, list, info, ToxWordArray(clusters.begin(), clusters.end()));
  }
  if (cache) platform::ScriptFreeCache(&cache);
}

}  // namespace ox
