// A formatted root document for benchmarks: one Arial 10 Unicode text style, one paragraph
// style, 600 pixels of text, and one font-information cache for a whole formatting pass (cells
// included), as a viewer keeps it.
#pragma once

#include <memory>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "tables/table_item.h"
#include "viewer/viewer_font_cache.h"

namespace zt::bench {

class TBenchDoc : public TCustomZTFormattedData {
 public:
  TBenchDoc() {
    TFontInfos* fonts = sheet.TextStyles();
    fonts->Clear();
    TFontInfo* f = fonts->Add();
    f->SetFontName("Arial");
    f->SetSize(10);
    f->SetUnicode(true);
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add();
    flags.Include(ztflRoot);
  }
  ~TBenchDoc() override {
    Clear();
    fontCache_.Reset();
  }
  // One font-information cache for a whole pass, cells included, as a viewer keeps it.
  void CreateFontInfoCache(platform::TCanvas* c, platform::TCanvas* f) override { fontCache_.Create(c, f); }
  TZTFontInfoCache* GetFontInfoCache(platform::TCanvas* c, platform::TCanvas* f, TCustomZTFormattedData* d) override {
    return fontCache_.Get(c, f, d);
  }
  void DestroyFontInfoCache(TZTFontInfoCache*& cache) override { fontCache_.Destroy(cache); }
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return &sheet; }
  TZTOptions GetOptions() override { return ztoFastFormatting; }
  Integer GetAreaWidth() override { return GetWidth(); }
  Integer GetAreaHeight() override { return 800; }
  Integer GetLeftMargin() override { return 5; }
  Integer GetRightMargin() override { return 5; }
  Integer GetTopMargin() override { return 5; }
  Integer GetBottomMargin() override { return 5; }
  Integer GetMinTextWidth() override { return 0; }
  Integer GetMaxTextWidth() override { return 0; }
  Integer GetWidth() override { return 610; }
  Integer GetHeight() override { return 800; }
  void SetDocumentAreaSize(Integer, Integer, bool) override {}
  void AdjustVScrollUnits() override {}
  void ScrollTo(Integer, bool) override {}
  void HScrollTo(Integer) override {}
  Integer GetVSmallStep() override { return 10; }
  TZTBackground* GetBackground() override { return nullptr; }

  TZTStyle sheet;
  TZTFlags flags;
  TZTViewerFontCache fontCache_{*this};
};


// A new table appended to data as its own paragraph.
inline TZTTableItemInfo* AddTable(TCustomZTData& data, Integer rows, Integer cols) {
  auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &data);
  TZTTableItemInfo* raw = table.get();
  raw->ParaNo = 0;
  data.AddItem(u"", std::move(table));
  return raw;
}

}  // namespace zt::bench
