/*
 * Walks a container's controls depth first, giving each its enabled state after its children have
 * theirs.
 */
#include "export/core/support/control_state.h"

#include "export/core/support/export_constants.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_lists_combo.h"

namespace ox {

void EnableControls(platform::TWinControl& Container, bool Enabled) {
  for (platform::Integer i = 0; i < Container.ControlCount(); ++i) {
    platform::TControl* control = Container.Controls(i);
    if (dynamic_cast<platform::TCustomEdit*>(control) || dynamic_cast<platform::TComboBox*>(control))
      control->SetColor(ControlColors[Enabled ? 1 : 0]);
    // The cast gives null for controls that are not windowed; empty windowed controls need no
    // descent either.
    if (auto* inner = dynamic_cast<platform::TWinControl*>(control); inner && inner->ControlCount() > 0)
      EnableControls(*inner, Enabled);
    control->SetEnabled(Enabled);
  }
}

}  // namespace ox
