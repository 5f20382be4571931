// Painting through an off-screen bitmap: the window receives the finished picture in one copy.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl/types.h"

namespace platform {
class TCanvas;
}

namespace zt {

// Paints `paint` into a bitmap of clip's size (its origin standing for clip's top-left) and
// copies it onto canvas at clip's top-left. A platform exception from paint is caught, its
// message kept in error and False answered (the bitmap is still copied); others pass.
bool PaintThroughBitmap(platform::TCanvas* canvas, const platform::TRect& clip,
                        const std::function<void(platform::TCanvas*)>& paint, std::string& error);

// "Error:" and the message in red 10-point Arial on white at the canvas's top-left corner.
void DrawPaintError(platform::TCanvas* canvas, const std::string& message);

}  // namespace zt
