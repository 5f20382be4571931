/*
 * Decides whether a side image already written can serve another drawing of a picture: the
 * settings are compared first, then the sizes, under rules that depend on Stretch and Center.
 */
#include "export/formats/html/html_image_settings.h"

namespace ox {

bool ToxHTMLImageSettings::IsEqual(const ToxImageItem& AObject, double AOriginalWidth, double AOriginalHeight) const {
  const ToxImageSettings& s = AObject.Settings;
  if (s.OutputImageFormat() != OutputImageFormat()) return false;
  if (s.OutputImageFormat() == ifJPEG && s.JPEGQuality() != JPEGQuality()) return false;
  if (s.ImagePixelFormat != ImagePixelFormat || s.SourceDPI != SourceDPI || s.AutoSize != AutoSize) return false;
  const bool sameSizeAsItem = ImageWidth == AObject.Width && ImageHeight == AObject.Height;
  if (Stretch != s.Stretch) {
    // The unstretched one must show the picture at its own size.
    if (Stretch) return AObject.Width == AOriginalWidth && AObject.Height == AOriginalHeight;
    return ImageWidth == AOriginalWidth && ImageHeight == AOriginalHeight;
  }
  // Two stretched pictures match at any size.
  if (Stretch) return true;
  // Centring changes nothing where the picture fills its item exactly, as 100 by 50 in 100 by 50.
  if (Center != s.Center) return sameSizeAsItem && AObject.Width == AOriginalWidth && AObject.Height == AOriginalHeight;
  return sameSizeAsItem;
}

}  // namespace ox
