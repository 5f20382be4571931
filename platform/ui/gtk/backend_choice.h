// Choosing the window-system back end when a program starts.
#pragma once

namespace platform {

enum class TUiBackendKind { Headless, Gtk };

// Installs the back end for a program with a user: GTK 3 when a display is present (DISPLAY
// or WAYLAND_DISPLAY is set and GTK can open it), else the headless one. Call it once, before
// any window exists. Tests install the headless back end themselves.
TUiBackendKind InstallUiBackend();

}  // namespace platform
