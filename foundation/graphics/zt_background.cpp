/*
 * Owns the picture of a background and answers questions about how it is placed. Methods that
 * replace or free the picture also drop imageCopy_, because Shown prefers that copy and would
 * otherwise go on giving the old picture. The queries combine Style with the state of the picture
 * and rely on enum order: the styles from bsCentered on are those that may leave part of the area
 * uncovered.
 */
#include "foundation/graphics/zt_background.h"

#include "foundation/graphics/drawing_helpers.h"

namespace zt {

TZTBackground::TZTBackground(bool createBitmap) {
  if (createBitmap) image_ = std::make_unique<platform::TBitmap>();
}

TZTBackground::~TZTBackground() = default;

platform::TBitmap* TZTBackground::Bitmap() const { return dynamic_cast<platform::TBitmap*>(image_.get()); }

platform::TBitmap& TZTBackground::EnsureBitmap() {
  if (platform::TBitmap* b = Bitmap()) return *b;
  auto bmp = std::make_unique<platform::TBitmap>();
  // The reference is taken before the move and stays valid, since moving the pointer does not move
  // the bitmap.
  platform::TBitmap& ref = *bmp;
  imageCopy_.reset();
  image_ = std::move(bmp);
  return ref;
}

void TZTBackground::FreeImage() {
  imageCopy_.reset();
  image_.reset();
}

void TZTBackground::AssignImage(const platform::TGraphic* image, TCustomZTData* /*data*/) {
  if (image == image_.get()) return;
  FreeImage();
  if (!image) return;
  image_ = image->Clone();
  // Carries the source's transparency setting over to the clone explicitly.
  image_->SetTransparent(image->Transparent());
}

void TZTBackground::TakeImage(std::unique_ptr<platform::TGraphic> image, TCustomZTData* /*data*/) {
  if (image.get() == image_.get()) {
    // Both pointers own the same object here, so the parameter must let go or it would delete the
    // current picture on return.
    image.release();
    return;
  }
  FreeImage();
  image_ = std::move(image);
}

bool TZTBackground::Empty() const { return Style == bsNoBitmap && (!image_ || image_->Empty()); }

bool TZTBackground::Visible() const { return Style != bsNoBitmap && image_ && !image_->Empty(); }

bool TZTBackground::IsSemitransparent() const {
  return (image_ && !image_->Empty() && IsGraphicTransparent(image_.get())) || Style >= bsCentered;
}

bool TZTBackground::ScrollRequiresFullRedraw() const {
  if (!image_ || image_->Empty()) return false;
  return Style != bsNoBitmap && Style != bsTiledAndScrolled;
}

TZTItemBackgroundStyle TZTBackground::ItemBackStyle() const {
  switch (Style) {
    case bsNoBitmap: return ztbsColor;
    case bsStretched: return ztbsStretched;
    case bsTiled:
    case bsTiledAndScrolled: return ztbsTiled;
    default: return ztbsCentered;
  }
}

// Not an exact inverse of ItemBackStyle: bsTiledAndScrolled comes back as bsTiled, and the corner
// styles come back as bsCentered.
void TZTBackground::SetItemBackStyle(TZTItemBackgroundStyle value) {
  switch (value) {
    case ztbsColor: Style = bsNoBitmap; break;
    case ztbsStretched: Style = bsStretched; break;
    case ztbsCentered: Style = bsCentered; break;
    default: Style = bsTiled; break;
  }
}

void TZTBackground::UpdatePaletted(TZTPaletteAction /*paletteAction*/) { imageCopy_.reset(); }

}  // namespace zt
