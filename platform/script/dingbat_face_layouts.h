// The layouts of Wingdings 2, Wingdings 3 and Webdings (see symbol_layouts.h): the character each
// code shows, generated from a table of the faces' codes by tools/make_dingbat_face_layouts.py.
#pragma once

#include <array>

#include "platform/script/symbol_layouts.h"

namespace platform {

// A layout's characters at the codes 0x20-0xFF; 0 where the code shows nothing of its own.
using TCodeTable = std::array<char32_t, 0xFF - 0x20 + 1>;

// The table of one of those three layouts; null for every other layout.
const TCodeTable* DingbatFaceLayout(TCodeLayout layout);

}  // namespace platform
