// Connects a form window's GDK signals to the model's input (gtk_window_events.cpp).
#pragma once

#include "platform/ui/gtk/gtk_backend.h"

namespace platform {

// Connects the signals of the window, its drawing area and its input method context; the
// handlers ignore a window whose handle the model has already released.
void ConnectWindowSignals(TGtkBackend::Window& w);

}  // namespace platform
