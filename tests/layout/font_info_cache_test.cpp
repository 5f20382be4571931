// The formatting pass's font cache: entries equal direct measuring with real fonts, applying
// happens once per style (fast) or per style change (low resource), entries are refilled for
// another rotation, direction, resolution or style object, and scaled measuring is divided back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "layout/font_info_cache.h"
#include "layout/lines/line_layout_measurer.h"
#include "platform/gdi/font_instance.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

// The real interface counting canvases; optionally with fixed metrics or no outline metrics.
class TCountingGI : public TZTWinGraphicInterface {
 public:
  TCanvas* CreateCompatibleCanvas(TCanvas* canvas) override {
    ++created;
    return TZTWinGraphicInterface::CreateCompatibleCanvas(canvas);
  }
  void DestroyCompatibleCanvas(TCanvas* canvas) override {
    if (canvas) ++destroyed;
    TZTWinGraphicInterface::DestroyCompatibleCanvas(canvas);
  }
  bool GetTextMetrics(TCanvas* canvas, platform::TEXTMETRICW& tm) override {
    if (!fixed) return TZTWinGraphicInterface::GetTextMetrics(canvas, tm);
    tm = platform::TEXTMETRICW{};
    tm.tmHeight = 1850, tm.tmAscent = 1500, tm.tmDescent = 350;
    return true;
  }
  void GetTextExtentPoint32_(TCanvas* canvas, const char16_t* s, Integer n, TSize& size) override {
    if (fixed) size = TSize{333, 1849};
    else TZTWinGraphicInterface::GetTextExtentPoint32_(canvas, s, n, size);
  }
  void GetTextExtentExPoint_W(TCanvas* canvas, const char16_t* s, Integer n, Integer maxExtent, Integer* fit,
                              Integer* pdx, TSize& size) override {
    if (advance > 0) {
      size.cx = platform::AccumulateExtents(n, maxExtent, fit, pdx, [&](int) -> std::int64_t { return advance; });
      return;
    }
    if (extents.empty()) return TZTWinGraphicInterface::GetTextExtentExPoint_W(canvas, s, n, maxExtent, fit, pdx, size);
    std::copy_n(extents.begin(), n, pdx);
  }
  Cardinal GetOutlineTextMetrics(TCanvas* canvas, Cardinal size, platform::OUTLINETEXTMETRICW* otm) override {
    return noOutline ? 0 : TZTWinGraphicInterface::GetOutlineTextMetrics(canvas, size, otm);
  }
  Integer created = 0, destroyed = 0;
  bool fixed = false, noOutline = false;
  std::vector<Integer> extents;  // when given: the extents measured, whatever the text
  // When given: every character's advance, added up as the platform adds them (32-bit extents).
  Integer advance = 0;
};

class TSheet : public TZTStyle {
 public:
  TSheet() : TZTStyle(nullptr, Classes()) {}
  TCountingGI& gi() { return static_cast<TCountingGI&>(*GraphicInterface()); }

 private:
  static TZTStyleClasses Classes() {
    TZTStyleClasses c;
    c.graphicInterface = std::make_unique<TCountingGI>();
    return c;
  }
};

enum { kSerif, kSansBold, kSuper, kSub, kShifted };

class FontCache : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    TFontInfos* s = sheet_.TextStyles();
    s->Clear();
    s->AddFont("Liberation Serif", 12, 0, platform::clNone, {});
    s->AddFont("Liberation Sans", 20, 0, platform::clNone, {platform::fsBold});
    s->AddFont("Liberation Serif", 24, 0, platform::clNone, {})->SetSubSuperScriptType(ztsssSuperScript);
    s->AddFont("Liberation Sans", 24, 0, platform::clNone, {})->SetSubSuperScriptType(ztsssSubscript);
    s->AddFont("Liberation Mono", 10, 0, platform::clNone, {})->SetVShift(50);
    canvas_ = gi().CreateCompatibleCanvas(nullptr);
    gi().created = 0;
    sheet_.OnApplyStyle = [this](TZTStyle*, TCanvas*, Integer, bool&) { ++applies_; };
  }
  void TearDown() override {
    cache_.reset();
    gi().DestroyCompatibleCanvas(canvas_);
  }
  TCountingGI& gi() { return sheet_.gi(); }
  TZTFontInfoCache& Cache(TCanvas* draw = nullptr) {
    cache_ = MakeFontInfoCache(GetParam(), &owner_, &sheet_, draw ? draw : canvas_, canvas_, false);
    return *cache_;
  }

  TSheet sheet_;
  TCanvas* canvas_ = nullptr;
  std::unique_ptr<TZTFontInfoCache> cache_;
  int owner_ = 0;
  Integer applies_ = 0;
};

// What the entry must hold, measured directly on a fresh canvas.
struct Direct {
  platform::TEXTMETRICW tm{};
  TSize dash{};
  Integer offset = 0, scriptHeight = 0;
};
Direct Measure(TSheet& sheet, Integer styleNo, Integer ppi = 96) {
  TZTGraphicInterface* gi = sheet.GraphicInterface();
  TCanvas* c = gi->CreateCompatibleCanvas(nullptr);
  c->Font().SetPixelsPerInch(ppi);
  Direct d;
  TFontInfo* fi = sheet.TextStyles()->Items(styleNo);
  sheet.ApplyStyle(c, styleNo, ztbdUnspecified, false, nullptr, true, false);
  TZTExtraFontInfo extra;
  if (fi->SubSuperScriptType() != ztsssNormal) {
    auto otm = AllocOutlineTextMetrics(c, gi);
    EXPECT_TRUE(otm.has_value());
    const bool sub = fi->SubSuperScriptType() == ztsssSubscript;
    d.scriptHeight = extra.ScriptHeight = sub ? otm->otmptSubscriptSize.y : otm->otmptSuperscriptSize.y;
    d.offset = sub ? -otm->otmptSubscriptOffset.y : otm->otmTextMetrics.tmAscent - otm->otmptSuperscriptOffset.y;
    sheet.ApplyStyle(c, styleNo, ztbdUnspecified, false, &extra, false, false);
  }
  gi->GetTextMetrics(c, d.tm);
  gi->GetTextExtentPoint32_(c, u"-", 1, d.dash);
  d.offset += platform::MulDiv(d.tm.tmHeight, fi->VShift(), 100);
  gi->DestroyCompatibleCanvas(c);
  return d;
}

TEST_P(FontCache, EntriesEqualDirectMeasuring) {
  TZTFontInfoCache& cache = Cache();
  for (Integer styleNo : {kSerif, kSansBold, kSuper, kSub, kShifted}) {
    SCOPED_TRACE(styleNo);
    const Direct d = Measure(sheet_, styleNo);
    const TZTFontInfoCacheItem& e = *cache.Items(styleNo);
    EXPECT_EQ(e.FontInfo, sheet_.TextStyles()->Items(styleNo));
    EXPECT_GT(e.TextMetric.tmHeight, 10);
    EXPECT_EQ(e.TextMetric.tmHeight, d.tm.tmHeight);
    EXPECT_EQ(e.TextMetric.tmAscent, d.tm.tmAscent);
    EXPECT_EQ(e.TextMetric.tmDescent, d.tm.tmDescent);
    EXPECT_EQ(e.TextMetric.tmAveCharWidth, d.tm.tmAveCharWidth);
    EXPECT_EQ(e.HyphenWidth, d.dash.cx);
    EXPECT_EQ(e.EmptyLineHeight, d.dash.cy);
    EXPECT_EQ(e.VerticalOffset, d.offset);
    EXPECT_EQ(e.ExtraFontInfo.ScriptHeight, d.scriptHeight);
    // The entry's canvas holds the style's font, reduced for scripts.
    if (d.scriptHeight) {
      EXPECT_EQ(e.Canvas->Font().Height(), -d.scriptHeight);
    }
  }
  EXPECT_GT(cache.Items(kSuper)->VerticalOffset, 0);
  EXPECT_LT(cache.Items(kSub)->VerticalOffset, 0);
  EXPECT_EQ(cache.Items(kShifted)->VerticalOffset, platform::MulDiv(cache.Items(kShifted)->TextMetric.tmHeight, 50, 100));
}

TEST_P(FontCache, InvalidStyleNumbersShareTheErrorStyleEntry) {
  TZTFontInfoCache& cache = Cache();
  TZTFontInfoCacheItem* e = cache.Items(-1);
  EXPECT_EQ(cache.Items(99), e);
  EXPECT_EQ(e->FontInfo, sheet_.TextStyles()->InvalidItem());
  EXPECT_NE(e, cache.Items(kSerif));
  EXPECT_GT(e->TextMetric.tmHeight, 0);
}

// Style sequence and the applies / canvases it costs: fast applies once per style, low
// resource on every change of style and makes no canvas.
TEST_P(FontCache, HitsAndMisses) {
  struct Step {
    Integer styleNo, fastApplies, lowApplies;
  };
  const std::vector<Step> steps = {
      {kSerif, 1, 1}, {kSerif, 0, 0}, {kSansBold, 1, 1}, {kSerif, 0, 1}, {kSansBold, 0, 1}, {kSansBold, 0, 0},
      {kSuper, 2, 3},  // scripts: full size for the metrics, then reduced
      {kSuper, 0, 0}, {kSerif, 0, 1}, {kSuper, 0, 1},
  };
  TZTFontInfoCache& cache = Cache();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    applies_ = 0;
    TZTFontInfoCacheItem* e = cache.Items(steps[i].styleNo);
    EXPECT_EQ(applies_, GetParam() ? steps[i].fastApplies : steps[i].lowApplies);
    EXPECT_EQ(e->Canvas == canvas_, !GetParam());
  }
  EXPECT_EQ(gi().created, GetParam() ? 3 : 0);
  cache_.reset();
  EXPECT_EQ(gi().destroyed, gi().created);
}

// The pass says the canvas font changed (LastTextStyle -1): the low-resource cache applies again.
TEST_P(FontCache, LowResourceReappliesAfterForeignFontChange) {
  TZTFontInfoCache& cache = Cache();
  cache.Items(kSerif);
  canvas_->Font().SetName("Liberation Mono");
  cache.LastTextStyle = -1;
  applies_ = 0;
  TZTFontInfoCacheItem* e = cache.Items(kSerif);
  EXPECT_EQ(applies_, GetParam() ? 0 : 1);
  EXPECT_EQ(e->Canvas->Font().Name(), "Liberation Serif");
}

TEST_P(FontCache, RotationRefillsWithTheSameOffsets) {
  TZTFontInfoCache& cache = Cache();
  std::vector<TZTFontInfoCacheItem> before;
  for (Integer s : {kSerif, kSuper, kSub, kShifted}) before.push_back(*cache.Items(s));
  cache.Rotation = ztrot90;
  std::size_t i = 0;
  for (Integer s : {kSerif, kSuper, kSub, kShifted}) {
    SCOPED_TRACE(s);
    const TZTFontInfoCacheItem& e = *cache.Items(s);
    EXPECT_EQ(e.Rotation, ztrot90);
    EXPECT_EQ(e.VerticalOffset, before[i].VerticalOffset);
    EXPECT_EQ(e.ExtraFontInfo.ScriptHeight, before[i].ExtraFontInfo.ScriptHeight);
    EXPECT_EQ(e.TextMetric.tmHeight, before[i].TextMetric.tmHeight);
    ++i;
  }
}

TEST_P(FontCache, ParagraphDirectionIsAppliedUnlessIgnored) {
  TZTFontInfoCache& cache = Cache();
  cache.Items(kSerif);
  cache.CurParaBiDiMode = ztbdRightToLeft;
  TZTFontInfoCacheItem* e = cache.Items(kSerif);
  EXPECT_EQ(e->LastBiDiMode, ztbdRightToLeft);
  EXPECT_EQ(gi().GetTextAlign(e->Canvas) & platform::TA_RTLREADING, platform::TA_RTLREADING);
  cache.IgnoreParaBiDiMode = true;
  cache.CurParaBiDiMode = ztbdLeftToRight;
  e = cache.Items(kSerif);
  EXPECT_EQ(e->LastBiDiMode, ztbdRightToLeft);
  cache.IgnoreParaBiDiMode = false;
  e = cache.Items(kSerif);
  EXPECT_EQ(e->LastBiDiMode, ztbdLeftToRight);
  EXPECT_EQ(gi().GetTextAlign(e->Canvas) & platform::TA_RTLREADING, 0u);
}

TEST_P(FontCache, ResolutionChangeRefillsEntries) {
  TZTFontInfoCache& cache = Cache();
  const Integer h96 = cache.Items(kSerif)->TextMetric.tmHeight;
  canvas_->Font().SetPixelsPerInch(192);
  const TZTFontInfoCacheItem& e = *cache.Items(kSerif);
  EXPECT_EQ(e.PixelsPerInch, 192);
  EXPECT_NEAR(e.TextMetric.tmHeight, 2 * h96, 2);
  EXPECT_EQ(e.TextMetric.tmHeight, Measure(sheet_, kSerif, 192).tm.tmHeight);
}

TEST_P(FontCache, StyleChangesNeedClearDeletedStylesAreNotReused) {
  TZTFontInfoCache& cache = Cache();
  const Integer h12 = cache.Items(kSerif)->TextMetric.tmHeight;
  sheet_.TextStyles()->Items(kSerif)->SetSize(24);
  cache.Clear();
  EXPECT_GT(cache.Items(kSerif)->TextMetric.tmHeight, h12 * 3 / 2);
  // Style 0 freed: slot 0 now belongs to the former style 1.
  cache.Items(kSansBold);
  sheet_.DeleteTextStyle(kSerif);
  const TZTFontInfoCacheItem& e = *cache.Items(0);
  EXPECT_EQ(e.FontInfo, sheet_.TextStyles()->Items(0));
  EXPECT_EQ(e.TextMetric.tmHeight, Measure(sheet_, 0).tm.tmHeight);
  // A style added after the cache was made gets its own entry, not the error style's.
  const Integer added = sheet_.AddTextStyle();
  EXPECT_EQ(cache.Items(added)->FontInfo, sheet_.TextStyles()->Items(added));
  EXPECT_NE(cache.Items(added), cache.Items(-1));
}

TEST_P(FontCache, ScaledMeasuringIsDividedBack) {
  gi().fixed = true;
  TCanvas* draw = gi().CreateCompatibleCanvas(nullptr);
  TZTFontInfoCache& cache = Cache(draw);
  ASSERT_TRUE(cache.Scaled());
  sheet_.TextStyles()->Items(kSerif)->SetVShift(100);
  const TZTFontInfoCacheItem& e = *cache.Items(kSerif);
  EXPECT_EQ(e.Canvas->Font().Height(), -platform::MulDiv(12, 9600, 72));
  EXPECT_EQ(e.TextMetric.tmAscent, 15);
  EXPECT_EQ(e.TextMetric.tmHeight, 18);  // 18.5 halves to even
  EXPECT_EQ(e.EmptyLineHeight, 18);
  EXPECT_EQ(e.HyphenWidth, 3);
  EXPECT_EQ(e.TextMetric.tmDescent, 3);  // EmptyLineHeight - ascent
  EXPECT_EQ(e.VerticalOffset, 18);
  cache_.reset();
  gi().DestroyCompatibleCanvas(draw);
}

// Extents on the enlarged canvas come back rounded to the nearest drawing pixel (a negative one
// as the division truncates), zero-width characters taking nothing, large ones exactly.
TEST_P(FontCache, ScaledAdvancesAreDividedBack) {
  gi().extents = {-151, 150, 250, 349, 123456789};
  TCanvas* draw = gi().CreateCompatibleCanvas(nullptr);
  TZTCacheLineMeasurer measurer(Cache(draw), &gi(), 100);
  measurer.SelectStyle(kSerif);
  std::vector<std::int64_t> pdx(5);
  measurer.Advances(u"ab\u200Bcd", 5, pdx.data());
  EXPECT_EQ(pdx, (std::vector<std::int64_t>{-1, 2, 2, 2, 1234567}));
  cache_.reset();
  gi().DestroyCompatibleCanvas(draw);
}

// A run wider than the 32-bit range on the enlarged canvas (some 3 million characters of 11 pt
// text, fewer in a larger font) keeps growing by each character's advance, a zero-width
// character in it taking nothing, although the platform adds a call's advances up in 32 bits.
TEST_P(FontCache, ScaledAdvancesOfAVeryLongRunKeepGrowing) {
  gi().advance = 1000000;  // 10,000 drawing pixels
  TCanvas* draw = gi().CreateCompatibleCanvas(nullptr);
  TZTCacheLineMeasurer measurer(Cache(draw), &gi(), 100);
  measurer.SelectStyle(kSerif);
  std::u16string text(5000, u'a');  // 5 * 10^9 on the enlarged canvas, past 2^32 too
  text[3000] = u'\u200B';
  std::vector<std::int64_t> pdx(text.size()), expected(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) expected[i] = 10000 * static_cast<std::int64_t>(i < 3000 ? i + 1 : i);
  measurer.Advances(text.data(), static_cast<Integer>(text.size()), pdx.data());
  EXPECT_EQ(pdx, expected);
  cache_.reset();
  gi().DestroyCompatibleCanvas(draw);
}

// A font without outline metrics at height -12: superscript height 8, raised by 5.
TEST_P(FontCache, ScriptMetricsWithoutOutlineMetrics) {
  gi().noOutline = true;
  sheet_.TextStyles()->Items(kSuper)->SetSize(9);
  sheet_.TextStyles()->Items(kSub)->SetSize(9);
  TZTFontInfoCache& cache = Cache();
  const TZTFontInfoCacheItem& sup = *cache.Items(kSuper);
  EXPECT_EQ(sup.ExtraFontInfo.ScriptHeight, 8);
  EXPECT_EQ(sup.VerticalOffset, 5);
  EXPECT_EQ(sup.Canvas->Font().Height(), -8);
  const TZTFontInfoCacheItem& sub = *cache.Items(kSub);
  EXPECT_EQ(sub.VerticalOffset, -3);
  EXPECT_EQ(cache.Owner(), &owner_);
}

INSTANTIATE_TEST_SUITE_P(Caches, FontCache, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fast" : "LowResource"; });

}  // namespace
}  // namespace zt
