// The screen's table of a program's own cursors: a number beyond the standard cursors taken by
// one of the program's named cursor resources. A back end shows a registered number as the
// picture its resource name stands for; a number nobody registered shows the arrow.
#pragma once

#include <string>

#include "platform/ui/control_types.h"

namespace platform {

// Registering a number again replaces its resource.
void RegisterCursor(TCursor id, std::string resourceName);
// The resource the number was registered with; empty for a number nobody registered.
std::string CursorResource(TCursor id);

}  // namespace platform
