// The viewer document's font-information cache: which kind the options choose, one cache per
// pass shared by nested passes and sub-documents, canvases released when the pass ends, and
// entries measured again after the text styles change.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "tests/layout/formatted_data_test_support.h"
#include "viewer/viewer_font_cache.h"
#include "viewer/viewer_options.h"

namespace zt {
namespace {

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
  int created = 0, destroyed = 0;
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

// A root document keeping its cache as the viewer's document data does.
class TViewerDoc : public fmt_test::TFmtData {
 public:
  explicit TViewerDoc(TZTStyle* s) {
    style = s;
    options = ZTDefaultOptions;
  }
  void CreateFontInfoCache(platform::TCanvas* c, platform::TCanvas* f) override {
    ++creates;
    fontCache.Create(c, f);
  }
  TZTFontInfoCache* GetFontInfoCache(platform::TCanvas* c, platform::TCanvas* f, TCustomZTFormattedData* d) override {
    return fontCache.Get(c, f, d);
  }
  void DestroyFontInfoCache(TZTFontInfoCache*& cache) override { fontCache.Destroy(cache); }

  TZTViewerFontCache fontCache{*this};
  int creates = 0;
};

// A document nested in the root (a cell): everything goes through the root.
class TSubDoc : public fmt_test::TFmtData {
 public:
  explicit TSubDoc(TViewerDoc& root) : root_(root) { style = root.style; }
  TCustomZTData* GetRootData() override { return &root_; }
  TCustomZTData* GetAbsoluteRootData() override { return &root_; }

 private:
  TViewerDoc& root_;
};

class ViewerFontCache : public ::testing::Test {
 protected:
  void SetUp() override {
    TFontInfos* s = sheet_.TextStyles();
    s->Clear();
    for (int i = 0; i < 10; ++i)
      s->AddFont(i % 2 ? "Liberation Sans" : "Liberation Serif", 8 + 2 * i, 0, platform::clNone, {})->SetUnicode(true);
    sheet_.ParaStyles()->Clear();
    sheet_.ParaStyles()->Add();
    canvas_ = gi().CreateCompatibleCanvas(nullptr);
    gi().created = gi().destroyed = 0;
  }
  void TearDown() override {
    gi().DestroyCompatibleCanvas(canvas_);
    ZTIsNT = true;
  }
  TCountingGI& gi() { return sheet_.gi(); }
  // One paragraph per text style.
  void Fill(TViewerDoc& doc) {
    for (Integer i = 0; i < 10; ++i) doc.AddNL(u"word word", i, 0);
  }

  TSheet sheet_;
  TCanvas* canvas_ = nullptr;
};

TEST_F(ViewerFontCache, OptionsAndSystemChooseTheKind) {
  struct Case {
    TZTOptions options;
    bool nt, fast;
  };
  const Case cases[] = {{ZTDefaultOptions, true, true},
                        {ZTDefaultOptions & ~ztoFastFormatting, true, false},
                        {ZTDefaultOptions, false, false},
                        {ztoFastFormatting, true, true},
                        {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.options << " nt " << c.nt);
    ZTIsNT = c.nt;
    EXPECT_EQ(UsesFastFontInfoCache(c.options), c.fast);
    TViewerDoc doc(&sheet_);
    doc.options = c.options;
    doc.flags.Include(ztflCanUseCustomPPI);
    auto cache = MakeViewerFontInfoCache(doc, canvas_, canvas_, &doc);
    EXPECT_EQ(dynamic_cast<TZTFontInfoCacheFast*>(cache.get()) != nullptr, c.fast);
    EXPECT_EQ(dynamic_cast<TZTFontInfoCacheLowResource*>(cache.get()) != nullptr, !c.fast);
    EXPECT_EQ(cache->Owner(), &doc);
    EXPECT_EQ(cache->ZTStyle(), &sheet_);
    EXPECT_FALSE(cache->Scaled());
  }
}

TEST_F(ViewerFontCache, MeasuringAndDrawingCanvasesAreKeptApart) {
  TViewerDoc doc(&sheet_);
  TCanvas* format = gi().CreateCompatibleCanvas(nullptr);
  doc.fontCache.Create(canvas_, format);
  TZTFontInfoCache* cache = doc.GetFontInfoCache(canvas_, format, &doc);
  EXPECT_EQ(cache->Canvas(), format);
  EXPECT_EQ(cache->DrawCanvas(), canvas_);
  EXPECT_TRUE(cache->Scaled());
  doc.DestroyFontInfoCache(cache);
  gi().DestroyCompatibleCanvas(format);
}

// A pass makes the cache; nested passes and sub-documents share it; the last pass frees it.
TEST_F(ViewerFontCache, OneCachePerPassSharedByNestedPasses) {
  TViewerDoc doc(&sheet_);
  TSubDoc cell(doc);
  doc.CreateFontInfoCache(canvas_, canvas_);
  TZTFontInfoCache* outer = doc.GetFontInfoCache(canvas_, canvas_, &doc);
  ASSERT_NE(outer, nullptr);
  TZTFontInfoCacheItem* entry = outer->Items(3);
  const int canvases = gi().created;
  EXPECT_EQ(canvases, 1);

  // A cell formatted inside the pass: its hooks reach the root's cache and leave it alive.
  cell.CreateFontInfoCache(canvas_, canvas_);
  TZTFontInfoCache* inCell = cell.GetFontInfoCache(canvas_, canvas_, &cell);
  EXPECT_EQ(inCell, outer);
  EXPECT_EQ(inCell->Items(3), entry);  // filled once, reused
  cell.DestroyFontInfoCache(inCell);
  EXPECT_EQ(inCell, outer);  // not the cell's to free
  EXPECT_EQ(doc.fontCache.Current(), outer);

  // The root formatted again inside its own pass shares the cache instead of freeing it.
  doc.CreateFontInfoCache(canvas_, canvas_);
  TZTFontInfoCache* inner = doc.GetFontInfoCache(canvas_, canvas_, &doc);
  EXPECT_EQ(inner, outer);
  EXPECT_EQ(inner->Items(3), entry);
  doc.DestroyFontInfoCache(inner);
  EXPECT_EQ(inner, nullptr);
  EXPECT_EQ(doc.fontCache.Current(), outer);
  EXPECT_EQ(outer->Items(3)->TextMetric.tmHeight, entry->TextMetric.tmHeight);
  EXPECT_EQ(gi().created, canvases);

  doc.DestroyFontInfoCache(outer);
  EXPECT_EQ(outer, nullptr);
  EXPECT_EQ(doc.fontCache.Current(), nullptr);
  EXPECT_EQ(gi().destroyed, gi().created);
}

// Without a running pass a caller gets a cache of its own and frees it itself.
TEST_F(ViewerFontCache, CacheWithoutAPassBelongsToTheCaller) {
  TViewerDoc doc(&sheet_);
  TSubDoc cell(doc);
  TZTFontInfoCache* mine = cell.GetFontInfoCache(canvas_, canvas_, &cell);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->Owner(), &cell);
  EXPECT_EQ(doc.fontCache.Current(), nullptr);
  TZTFontInfoCache* copy = mine;
  doc.DestroyFontInfoCache(copy);  // the root does not free the cell's cache
  EXPECT_EQ(copy, mine);
  mine->Items(0);
  cell.DestroyFontInfoCache(mine);
  EXPECT_EQ(mine, nullptr);
  EXPECT_EQ(gi().destroyed, gi().created);

  TZTFontInfoCache* rootOwn = doc.GetFontInfoCache(canvas_, canvas_, &doc);
  EXPECT_EQ(rootOwn->Owner(), &doc);
  EXPECT_EQ(doc.fontCache.Current(), nullptr);
  doc.DestroyFontInfoCache(rootOwn);
  EXPECT_EQ(rootOwn, nullptr);
  TZTFontInfoCache* none = nullptr;
  doc.DestroyFontInfoCache(none);  // nothing to free
}

// Whole formatting passes: the fast cache takes one canvas per style used and gives them all
// back; the low-resource cache takes none.
TEST_F(ViewerFontCache, FormattingPassesCreateAndReleaseCanvases) {
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast);
    gi().created = gi().destroyed = 0;
    TViewerDoc doc(&sheet_);
    if (!fast) doc.options &= ~ztoFastFormatting;
    Fill(doc);
    doc.Format();
    ASSERT_GT(doc.DrawItems.Count(), 0);
    EXPECT_EQ(doc.creates, 1);
    EXPECT_EQ(doc.fontCache.Current(), nullptr);
    EXPECT_EQ(gi().created, fast ? 10 : 0);
    EXPECT_EQ(gi().destroyed, gi().created);
    // A second pass makes its own cache again.
    doc.Format();
    EXPECT_EQ(doc.creates, 2);
    EXPECT_EQ(gi().created, fast ? 20 : 0);
    EXPECT_EQ(gi().destroyed, gi().created);
  }
}

// Both kinds lay a document out the same way.
TEST_F(ViewerFontCache, BothKindsGiveTheSameLayout) {
  TViewerDoc fast(&sheet_), low(&sheet_);
  low.options &= ~ztoFastFormatting;
  Fill(fast);
  Fill(low);
  fast.Format();
  low.Format();
  ASSERT_EQ(fast.DrawItems.Count(), low.DrawItems.Count());
  for (Integer i = 0; i < fast.DrawItems.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fast.DrawItems[i]->Left, low.DrawItems[i]->Left);
    EXPECT_EQ(fast.DrawItems[i]->Top, low.DrawItems[i]->Top);
    EXPECT_EQ(fast.DrawItems[i]->Width, low.DrawItems[i]->Width);
    EXPECT_EQ(fast.DrawItems[i]->Height, low.DrawItems[i]->Height);
  }
  EXPECT_EQ(fast.DocumentHeight, low.DocumentHeight);
}

// A text style grown between passes is measured anew; inside a pass Invalidate does it.
TEST_F(ViewerFontCache, StyleChangesAreMeasuredAgain) {
  TViewerDoc doc(&sheet_);
  Fill(doc);
  doc.Format();
  const Integer height = doc.DocumentHeight;
  sheet_.TextStyles()->Items(0)->SetSize(40);
  doc.Format();
  EXPECT_GT(doc.DocumentHeight, height + 20);

  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast);
    doc.options = fast ? ZTDefaultOptions : ZTDefaultOptions & ~ztoFastFormatting;
    sheet_.TextStyles()->Items(0)->SetSize(10);
    doc.CreateFontInfoCache(canvas_, canvas_);
    TZTFontInfoCache* cache = doc.GetFontInfoCache(canvas_, canvas_, &doc);
    const Integer small = cache->Items(0)->TextMetric.tmHeight;
    sheet_.TextStyles()->Items(0)->SetSize(30);
    doc.fontCache.Invalidate();
    cache->LastTextStyle = -1;
    EXPECT_GT(cache->Items(0)->TextMetric.tmHeight, small * 2);
    doc.DestroyFontInfoCache(cache);
    EXPECT_EQ(gi().destroyed, gi().created);
  }
}

}  // namespace
}  // namespace zt
