// The character cell of the pinned test font, Courier New 10 (the installed Liberation Mono,
// fixed advance): "W"'s width and the line height, in screen pixels.
#pragma once

#include "export/core/support/font_services.h"

namespace ox_test {

inline platform::TSize PinnedCell() {
  platform::TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  return ox::GetTextExtent(u"W", font);
}

}  // namespace ox_test
