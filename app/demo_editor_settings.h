// The settings the demo gives its page-layout editor (lengths in millimetres, the editor's
// default unit): an A4 page with its margins and bands, the page numbers' font, the view's
// zoom and titles, the tool bars' frames and the inner editor's options. The benchmark gives
// its editor the same settings, so that both paginate alike.
#pragma once

#include "pageeditor/nimbara_edit.h"

namespace demo {

// Call after the editor's window exists (its inner editors are made then).
void ApplyDemoEditorSettings(nmb::TNimbaraEdit& edit);

}  // namespace demo
