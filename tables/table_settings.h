// Process-wide settings of every table: the pen and colour of the dotted grid that shows
// invisible borders while a table is edited. The program sets them once, before painting.
#pragma once

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/types.h"

namespace zt {

// The grid's pen style in an editable editor, and elsewhere (clear: no grid lines).
inline platform::TPenStyle TableGridPenStyle = platform::psDot;
inline platform::TPenStyle TableGridPenStyleReadOnly = platform::psClear;
inline platform::TColor TableGridColor = platform::clBtnFace;

}  // namespace zt
