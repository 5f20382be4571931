// Records of image objects already written, so that a picture placed again is written once:
// ToxPDFImageSettings for a page image (one variant of a stored picture), ToxPDFThumbnailItem
// for a page thumbnail.
#pragma once

#include "export/core/items/page_items.h"
#include "export/core/settings/image_settings.h"

namespace ox {

class ToxPDFImageSettings : public ToxImageSettings {
 public:
  // Whether the item, drawn from a stored picture of W0 x H0 pixels, gives the same image data
  // as this variant: same format, JPEG quality (for JPEG), pixel format, source resolution and
  // AutoSize, and a size that matches by the Stretch and Center rules. Exact pixel comparisons.
  bool IsEqual(const ToxImageItem& Item, double W0, double H0) const;

  Integer ObjNo = 0;
  double ImageWidth = 0, ImageHeight = 0;      // the item's Width and Height when written
  double DisplayWidth = 0, DisplayHeight = 0;  // its display rectangle's; kept, not consulted
};

class ToxPDFThumbnailItem : public ToxDocumentItem {
 public:
  // Same pixel and output formats, and same quality when both are JPEG.
  bool IsEqual(const ToxPDFThumbnailItem& Other) const;

  ToxOutputImageFormat OutputImageFormat = ifBMP;
  platform::TPixelFormat ImagePixelFormat = platform::pf24bit;
  Integer JPEGQuality = 100;
  Integer IndexNo = -1;  // the stored picture
  Integer ObjNo = 0;     // 0 until the thumbnail's page ends
};

}  // namespace ox
