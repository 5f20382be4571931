#include "layout/pass_measuring.h"

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"

namespace zt {

TZTPassMeasuring::TZTPassMeasuring(TCustomZTFormattedData& data, platform::TCanvas* canvas, bool absRotation,
                                   bool privateCache)
    : data_(data), gi_(data.GetZTStyle()->GraphicInterface()) {
  // Measuring is scaled when it happens on another canvas than the drawing one: a separate
  // format canvas, or a canvas given for a document that draws elsewhere.
  platform::TCanvas* draw = data.GetCanvas();
  canvas_ = canvas ? canvas : data.GetFormatCanvasEx(draw);
  if (!canvas_) canvas_ = screen_ = gi_->CreateScreenCanvas();
  if (!draw && !data.GetFormatCanvasEx(nullptr)) draw = canvas_;
  try {
    if (privateCache) {
      ownCache_ = MakeFontInfoCache((data.GetOptions() & ztoFastFormatting) != 0, &data, data.GetZTStyle(), draw,
                                    canvas_, data.GetFlags().Contains(ztflCanUseCustomPPI));
      cache_ = ownCache_.get();
    } else {
      data.CreateFontInfoCache(draw, canvas_);
      cache_ = data.GetFontInfoCache(draw, canvas_, &data);
    }
    oldRotation_ = cache_->Rotation;
    cache_->Rotation = data.GetRealRotation(absRotation);
    measurer_ = std::make_unique<TZTCacheLineMeasurer>(*cache_, gi_, cache_->Scaled() ? CanvasScaleFactor : 1);
  } catch (...) {
    if (cache_ && !ownCache_) data.DestroyFontInfoCache(cache_);
    if (screen_) gi_->DestroyScreenCanvas(screen_);
    throw;
  }
}

TZTPassMeasuring::~TZTPassMeasuring() {
  if (!ownCache_) {
    // An outer pass goes on with the cache as it left it.
    if (cache_->Owner() != &data_) cache_->Rotation = oldRotation_;
    data_.DestroyFontInfoCache(cache_);
  }
  if (screen_) gi_->DestroyScreenCanvas(screen_);
}

}  // namespace zt
