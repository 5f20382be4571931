// Pictures of embedded controls for printing: standard controls drawn from their properties,
// graphic controls asked to paint themselves, other windowed controls rendered as the screen
// shows them.
#pragma once

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/controls.h"

namespace zt {

// A new bitmap of the control's size with the control drawn at (0, 0); nullptr for a control
// of no size.
std::unique_ptr<platform::TBitmap> GetControlImage(platform::TControl& Control);

// Draws the control at (X, Y) of the canvas, by class (first match): button, memo, edit, panel (its
// windowed children drawn again on top by this routine), graphic control, other windowed
// control. Anything else is not drawn.
void DrawControlImage(platform::TControl& Control, platform::TCanvas& Canvas, platform::Integer X,
                      platform::Integer Y);

}  // namespace zt
