// Floating boxes: placing the box of a left or right floating item and fitting lines beside
// the boxes placed so far.
#pragma once

#include "foundation/device_units.h"
#include "layout/lines/line_layout.h"

namespace zt {

// Places the box of floating drawing item dItemNo with its top at y or lower; y receives the
// final top.
void PlaceFloatingBox(TCustomZTFormattedData& data, TZTLineLayoutState& st, const TZTScreenAndDevice* sad,
                      Integer& y, Integer dItemNo);

}  // namespace zt
