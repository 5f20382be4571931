// The settings of one side image that the HTML and SVG engines write for a picture: the
// conversion settings it was made with, its file and the sizes it was made for. A picture drawn
// again is shown from an earlier side image whenever IsEqual says it shows what the new item
// asks for.
#pragma once

#include <string>

#include "export/core/items/page_items.h"
#include "export/core/settings/image_settings.h"

namespace ox {

class ToxHTMLImageSettings : public ToxImageSettings {
 public:
  // True when this side image shows the item's picture as the item asks for: the same format,
  // quality (JPEG only), pixel format, source resolution and AutoSize, and sizes that agree
  // (AOriginalWidth, AOriginalHeight: the stored picture's size).
  bool IsEqual(const ToxImageItem& AObject, double AOriginalWidth, double AOriginalHeight) const;

  std::string FileName;  // full name
  double DispWidth = 0, DispHeight = 0, ImageWidth = 0, ImageHeight = 0;
};

}  // namespace ox
