// What one formatting pass measures and completes lines with: the format canvas (a screen
// canvas when the document has none), the font-information cache shared with the root
// document, the line measurer on it and the standard line completion. Full and partial passes
// both make one for their time.
#pragma once

#include "layout/format_pass.h"
#include "layout/lines/line_completion.h"
#include "layout/lines/line_layout_measurer.h"

namespace zt {

class TZTPassMeasuring {
 public:
  // canvas: the canvas to measure on; null: the document's format canvas. The document must
  // have a style sheet. With privateCache the measuring keeps a font-information cache of its
  // own instead of the document's, so that passes may come and go while it lives.
  TZTPassMeasuring(TCustomZTFormattedData& data, platform::TCanvas* canvas, bool absRotation,
                   bool privateCache = false);
  ~TZTPassMeasuring();
  TZTPassMeasuring(const TZTPassMeasuring&) = delete;
  TZTPassMeasuring& operator=(const TZTPassMeasuring&) = delete;

  platform::TCanvas* Canvas() const { return canvas_; }
  TZTFontInfoCache& Cache() { return *cache_; }
  TZTCacheLineMeasurer& Measurer() { return *measurer_; }
  TZTFormatServices Services() { return TZTFormatServices{measurer_.get(), &completer_}; }

 private:
  TCustomZTFormattedData& data_;
  TZTGraphicInterface* gi_;
  platform::TCanvas* canvas_ = nullptr;
  platform::TCanvas* screen_ = nullptr;  // made for a document without a canvas
  TZTFontInfoCache* cache_ = nullptr;
  std::unique_ptr<TZTFontInfoCache> ownCache_;  // with privateCache
  TZTDocRotation oldRotation_ = ztrotNone;  // of a cache shared with an outer pass
  std::unique_ptr<TZTCacheLineMeasurer> measurer_;
  TZTStandardLineCompleter completer_;
};

}  // namespace zt
