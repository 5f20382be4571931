// UTF-16 text as the bytes a Unicode text item holds.
#pragma once

#include <string>
#include <string_view>

#include "foundation/text/item_text.h"

namespace zt::item_text_test {

inline std::string Raw(std::u16string_view s) { return UnicodeToRaw(s); }

}  // namespace zt::item_text_test
