#include "platform/rtl/unicode_props.h"

#include <unicode/uchar.h>

namespace platform {

TStrongDirection StrongDirectionOf(char32_t c) {
  if (c > 0x10FFFF) return TStrongDirection::None;
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_LEFT_TO_RIGHT:
      return TStrongDirection::LeftToRight;
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
      return TStrongDirection::RightToLeft;
    default:
      return TStrongDirection::None;
  }
}

}  // namespace platform
