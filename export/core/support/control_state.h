// Enabling and disabling a group of dialog controls at once.
#pragma once

#include "platform/ui/win_control.h"

namespace ox {

// Every control inside Container, and inside its children that hold controls, takes Enabled;
// edit and combo boxes also take ControlColors[Enabled] as their colour. Container itself is
// left as it is.
void EnableControls(platform::TWinControl& Container, bool Enabled);

}  // namespace ox
