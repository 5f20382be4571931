// The background picture of a document area: one owned picture and how it is placed.
#pragma once

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace zt {

class TCustomZTData;

enum TBackgroundStyle {
  bsNoBitmap, bsStretched, bsTiled, bsTiledAndScrolled, bsCentered, bsTopLeft, bsTopRight, bsBottomLeft,
  bsBottomRight
};

class TZTBackground {
 public:
  // With createBitmap, Image starts as a new empty bitmap.
  explicit TZTBackground(bool createBitmap);
  ~TZTBackground();
  TZTBackground(const TZTBackground&) = delete;
  TZTBackground& operator=(const TZTBackground&) = delete;

  TBackgroundStyle Style = bsNoBitmap;

  platform::TGraphic* Image() const { return image_.get(); }
  // A palette-adjusted copy of Image (drawn instead of it when present).
  platform::TGraphic* ImageCopy() const { return imageCopy_.get(); }
  // Image when it is a bitmap, else nullptr.
  platform::TBitmap* Bitmap() const;
  // Image as a bitmap; a new empty bitmap replaces an image that is missing or not a bitmap.
  platform::TBitmap& EnsureBitmap();

  void FreeImage();
  // Copies `image` (nothing when it already is Image; nullptr only frees).
  void AssignImage(const platform::TGraphic* image, TCustomZTData* data);
  // Takes `image` as Image.
  void TakeImage(std::unique_ptr<platform::TGraphic> image, TCustomZTData* data);

  // No picture to place: bsNoBitmap and no image or an empty one.
  bool Empty() const;
  // A picture is placed: not bsNoBitmap and a non-empty image.
  bool Visible() const;

 private:
  std::unique_ptr<platform::TGraphic> imageCopy_;
  std::unique_ptr<platform::TGraphic> image_;
};

}  // namespace zt
