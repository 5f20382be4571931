// A control that counts the theme changes (WM_THEMECHANGED) its window is told of.
#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/win_control.h"

namespace zt_test {

class ThemeWatcher : public platform::TCustomControl {
 public:
  using platform::TCustomControl::TCustomControl;
  int changes = 0;
  void WndProc(platform::TMessage& m) override {
    if (m.Msg == platform::WM_THEMECHANGED) ++changes;
    platform::TCustomControl::WndProc(m);
  }
};

}  // namespace zt_test
