// The font of text list markers: "Arial" at 8 points unless changed.
#pragma once

#include "platform/classes/class_info.h"
#include "platform/graphics/graphics_objects.h"

namespace zt {

class TZTMarkerFont : public platform::TFont {
 public:
  TZTMarkerFont();

  // Published properties; the name is stored only when it is not exactly "Arial", the height
  // only when the size is not 8.
  static const platform::TClassInfo& StaticClassInfo();

  // Size 8, colour clWindowText, DEFAULT_CHARSET, no style and the name "Arial" (any case).
  bool IsDefault() const;
  // Same height, style, colour and charset; names equal without case.
  bool IsEqual(const platform::TFont& font) const;
};

}  // namespace zt
