// The font-information cache a viewer's document keeps for its formatting passes. The root
// document makes one per pass (CreateFontInfoCache), every document formatted during that pass
// gets it (GetFontInfoCache) and the pass ends by handing it back (DestroyFontInfoCache).
//
// The viewer's document data overrides its three hooks with the members of the same names:
//   void CreateFontInfoCache(TCanvas* c, TCanvas* f) override { fontCache_.Create(c, f); }
//   TZTFontInfoCache* GetFontInfoCache(TCanvas* c, TCanvas* f, TCustomZTFormattedData* d)
//       override { return fontCache_.Get(c, f, d); }
//   void DestroyFontInfoCache(TZTFontInfoCache*& cache) override { fontCache_.Destroy(cache); }
#pragma once

#include <memory>

#include "layout/font_info_cache.h"
#include "layout/formatted_data.h"

namespace zt {

// Whether the viewer's options ask for the fast cache (one canvas per style); it is used on
// systems of the NT family only.
bool UsesFastFontInfoCache(TZTOptions options);

// A new cache for `data` (its Owner), chosen by `doc`'s options, on `doc`'s style sheet:
// measuring on formatCanvas, drawing on canvas, custom resolution from data's flags.
std::unique_ptr<TZTFontInfoCache> MakeViewerFontInfoCache(TCustomZTFormattedData& doc, platform::TCanvas* canvas,
                                                          platform::TCanvas* formatCanvas,
                                                          TCustomZTFormattedData* data);

class TZTViewerFontCache {
 public:
  // doc: the document keeping the cache (the viewer's root document).
  explicit TZTViewerFontCache(TCustomZTFormattedData& doc) : doc_(doc) {}
  TZTViewerFontCache(const TZTViewerFontCache&) = delete;
  TZTViewerFontCache& operator=(const TZTViewerFontCache&) = delete;

  // A pass starts: a new cache is made, unless an outer pass of the document still uses its
  // cache, which is then shared.
  void Create(platform::TCanvas* canvas, platform::TCanvas* formatCanvas);
  // The document's cache when it has one; otherwise a new cache owned by `data`, which hands it
  // back through its own DestroyFontInfoCache.
  TZTFontInfoCache* Get(platform::TCanvas* canvas, platform::TCanvas* formatCanvas, TCustomZTFormattedData* data);
  // A pass ends. The document's own cache is freed when its last pass ends; a cache owned by
  // the document otherwise is freed at once; others are left alone. `cache` is nulled when
  // this document answered for it.
  void Destroy(TZTFontInfoCache*& cache);

  // The cache of the running pass, or null.
  TZTFontInfoCache* Current() const { return cache_.get(); }
  // Text styles changed while a pass holds the cache: every entry is measured again.
  void Invalidate();
  // Frees the cache whatever uses it (the document goes away).
  void Reset();

 private:
  TCustomZTFormattedData& doc_;
  std::unique_ptr<TZTFontInfoCache> cache_;
  int users_ = 0;  // passes between Create and Destroy
};

}  // namespace zt
