/*
 * Picks the window system in two steps: a cheap look at the environment, then GTK's own attempt to
 * open the display, with the headless back end when either fails.
 */
#include "platform/ui/gtk/backend_choice.h"

#include <cstdlib>

#include "platform/ui/gtk/gtk_backend.h"
#include "platform/ui/headless_backend.h"

namespace platform {
namespace {

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

TUiBackendKind InstallUiBackend() {
  if (DisplayNamed() && gtk_init_check(nullptr, nullptr)) {
    SetUiBackend(std::make_unique<TGtkBackend>());
    return TUiBackendKind::Gtk;
  }
  SetUiBackend(std::make_unique<THeadlessBackend>());
  return TUiBackendKind::Headless;
}

}  // namespace platform
