// The process-wide registry of window controls hosted in documents of page-layout editors.
// A registered control's window procedure is replaced by the registry's, which shows every
// message to the control's page editor first and then hands it to the procedure the control
// had before.
//
// What holds: at most one entry per window handle (the first registration wins); a control's
// previous procedure is put back when it is unregistered; a message for a window the registry
// does not know goes to the control's own procedure instead of being swallowed.
#pragma once

#include "platform/ui/win_control.h"

namespace nmb {

class TNimbaraEdit;

// Subclasses `control` for `editor`; false (and nothing changed) when its window is already
// registered.
bool RegisterHostedControl(TNimbaraEdit* editor, platform::TWinControl* control);
// Puts the previous procedure back and drops the entry; false when the control has none.
bool UnregisterHostedControl(platform::TWinControl* control);
// Drops every entry of an editor that goes away (the controls get their procedures back).
void ForgetHostedControls(TNimbaraEdit* editor);
// Whether the control has an entry (its messages reach its editor through the registry).
bool HostedControlRegistered(const platform::TControl* control);
// Entries in the registry (test aid).
platform::Integer HostedControlCount();

}  // namespace nmb
