/*
 * Counts nested formatting passes so that they share one font cache, which lives until the last of
 * them ends. While it exists, Get lends it out; otherwise Get hands over a new cache that must be
 * given back through Destroy.
 */
#include "viewer/viewer_font_cache.h"

#include "foundation/zt_settings.h"

namespace zt {

bool UsesFastFontInfoCache(TZTOptions options) { return (options & ztoFastFormatting) != 0 && ZTIsNT; }

std::unique_ptr<TZTFontInfoCache> MakeViewerFontInfoCache(TCustomZTFormattedData& doc, platform::TCanvas* canvas,
                                                          platform::TCanvas* formatCanvas,
                                                          TCustomZTFormattedData* data) {
  return MakeFontInfoCache(UsesFastFontInfoCache(doc.GetOptions()), data, doc.GetZTStyle(), canvas, formatCanvas,
                           data->GetFlags().Contains(ztflCanUseCustomPPI));
}

void TZTViewerFontCache::Create(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) {
  // Replacing the cache while an outer pass measures with it would leave that pass with a
  // freed cache: an inner pass shares it instead.
  if (!cache_ || users_ == 0) cache_ = MakeViewerFontInfoCache(doc_, canvas, formatCanvas, &doc_);
  // An outer and an inner pass make 2; the inner Destroy leaves 1 and the outer one frees the
  // cache.
  ++users_;
}

TZTFontInfoCache* TZTViewerFontCache::Get(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                          TCustomZTFormattedData* data) {
  if (cache_) return cache_.get();
  // release() passes ownership to the caller.
  return MakeViewerFontInfoCache(doc_, canvas, formatCanvas, data ? data : &doc_).release();
}

void TZTViewerFontCache::Destroy(TZTFontInfoCache*& cache) {
  if (!cache) return;
  // Get does not raise users_, so each return of the shared cache must match a Create.
  if (cache == cache_.get()) {
    cache = nullptr;
    if (users_ > 0) --users_;
    if (users_ == 0) cache_.reset();
    return;
  }
  if (cache->Owner() != &doc_) return;
  delete cache;
  cache = nullptr;
}

void TZTViewerFontCache::Invalidate() {
  if (cache_) cache_->Clear();
}

void TZTViewerFontCache::Reset() {
  cache_.reset();
  users_ = 0;
}

}  // namespace zt
