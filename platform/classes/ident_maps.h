// Integer values that streams write as identifiers (colours, cursors, character sets).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace platform {

struct TIdentMapEntry {
  Integer value;
  const char* name;
};
using TIdentMap = std::span<const TIdentMapEntry>;

// Case-insensitive lookup of a name; false when the map has none.
bool IdentToInt(std::string_view ident, Integer& value, TIdentMap map);
// The first name of a value; false when the map has none.
bool IntToIdent(Integer value, std::string& ident, TIdentMap map);

// "clBlack" .. "clWhite", the system colours ("clBtnFace" ...), "clNone", "clDefault".
TIdentMap ColorIdents();
// "crDefault", "crArrow" ... (the standard cursors, 0 down to -22).
TIdentMap CursorIdents();
// "ANSI_CHARSET" ... "OEM_CHARSET".
TIdentMap CharsetIdents();

}  // namespace platform
