/*
 * Owns the back end in use and gives the base class's default answers: fixed metrics, the shared
 * clipboard model and a theme service without themes. UiBackend creates a headless back end on
 * demand, and SetUiBackend swaps it.
 */
#include "platform/ui/ui_backend.h"

#include "platform/clipboard/clipboard.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/themes.h"

namespace platform {
namespace {

std::unique_ptr<TUiBackend>& Current() {
  // Never destroyed, so code running in static destructors at exit can still reach the back end.
  static std::unique_ptr<TUiBackend>* backend = new std::unique_ptr<TUiBackend>();
  return *backend;
}

}  // namespace

Integer TUiBackend::SystemMetric(int index) const {
  switch (index) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_MOUSEWHEELPRESENT: return 1;
    default: return 0;
  }
}

TClipboardModel& TUiBackend::Clipboard() { return TClipboardModel::Instance(); }

TThemeService& TUiBackend::Themes() {
  static TThemeService* none = new TThemeService();
  return *none;
}

TUiBackend& UiBackend() {
  if (!Current()) Current() = std::make_unique<THeadlessBackend>();
  return *Current();
}

void SetUiBackend(std::unique_ptr<TUiBackend> backend) {
  // This destroys the previous back end, so references obtained from UiBackend() earlier end here.
  // After a null, the call below installs the headless one.
  Current() = std::move(backend);
  // The screen tells a back end only of changes: the new one starts with the cursor shown.
  UiBackend().CursorChanged(Screen().CurrentCursor());
}

}  // namespace platform
