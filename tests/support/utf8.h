// UTF-16 text as UTF-8, so that expectations can be written as ordinary string literals.
#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/codepage.h"

namespace zt_test {

inline std::string Utf8(std::u16string_view text) { return platform::UTF16ToUTF8(text); }

}  // namespace zt_test
