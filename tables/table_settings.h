// Process-wide settings of every table: the pen and colour of the dotted grid that shows
// invisible borders while a table is edited (the program sets them once, before painting), and
// what a page being painted tells its tables of its foot.
#pragma once

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/types.h"

namespace zt {

// The grid's pen style in an editable editor, and elsewhere (clear: no grid lines).
inline platform::TPenStyle TableGridPenStyle = platform::psDot;
inline platform::TPenStyle TableGridPenStyleReadOnly = platform::psClear;
inline platform::TColor TableGridColor = platform::clBtnFace;

// Set while a page whose foot cuts a line taller than the room is painted: the clip's bottom is
// the page's foot, and a cell's first line shown that reaches below it, at any depth, is shown as
// far as the page goes with its words standing above the foot.
inline bool TableClipAtTallLineFoot = false;

}  // namespace zt
