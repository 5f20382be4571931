// The options of a text item holding ANSI bytes and of one holding UTF-16LE.
#pragma once

#include "foundation/text/item_options.h"

namespace zt::item_text_test {

inline const TZTItemOptions kAnsi{};
inline const TZTItemOptions kUnicode{ztioUnicode};

}  // namespace zt::item_text_test
