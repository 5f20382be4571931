/*
 * Decides whether an image object already written can be drawn again rather than encoded a second
 * time. Both tests compare the encoding settings first, and JPEG quality counts just when the
 * format is JPEG.
 */
#include "export/pdf/pdf_image_settings.h"

namespace ox {

bool ToxPDFImageSettings::IsEqual(const ToxImageItem& Item, double W0, double H0) const {
  const ToxImageSettings& I = Item.Settings;
  if (OutputImageFormat() != I.OutputImageFormat()) return false;
  if (OutputImageFormat() == ifJPEG && JPEGQuality() != I.JPEGQuality()) return false;
  if (ImagePixelFormat != I.ImagePixelFormat || SourceDPI != I.SourceDPI || AutoSize != I.AutoSize) return false;
  if (Stretch != I.Stretch) {
    if (Stretch) return W0 == Item.Width || H0 == Item.Height;
    return W0 == ImageWidth || H0 == ImageHeight;
  }
  // Sizes need no comparison here: the matrix written at each placement scales the shared object.
  if (Stretch) return true;
  if (Center != I.Center)
    return ImageWidth == Item.Width && Item.Width == W0 && ImageHeight == Item.Height && Item.Height == H0;
  return ImageWidth == Item.Width && ImageHeight == Item.Height;
}

bool ToxPDFThumbnailItem::IsEqual(const ToxPDFThumbnailItem& Other) const {
  if (ImagePixelFormat != Other.ImagePixelFormat || OutputImageFormat != Other.OutputImageFormat) return false;
  return OutputImageFormat != ifJPEG || JPEGQuality == Other.JPEGQuality;
}

}  // namespace ox
