// Style lengths written as CSS lengths.
#pragma once

#include <string>

#include "foundation/styles/style_items.h"

namespace zt {

// Pixel units (or no sheet): the length in screen pixels and "px". Twips: points to one
// decimal place (halves to even), the decimal only when it is not 0, and "pt": 210 gives
// "10.5pt", 219 "11pt", -15 "-0.8pt".
std::string ZTCSSSize(const IZTStyleSheet* sheet, TZTStyleLength value);

}  // namespace zt
