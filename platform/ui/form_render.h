// Screenshots: a windowed control (usually a form) with everything on it, as the screen
// would show it.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/ui/win_control.h"

namespace platform {

// Paints what is pending, then composes the control's frame, back buffer, scroll bars, what
// the control draws over its frame (WM_NCPAINT, wParam the context of its window's rectangle)
// and windowed children (each clipped to its parent's client area) into `out`, sized to the
// control. Hidden children are left out. Makes the handles if needed.
void RenderControl(TWinControl& control, TBitmap& out);

}  // namespace platform
