// A document read into the demo's page-layout editor as "Load ZTF/RTF File..." reads it; the
// command-line programs (bench/app) read theirs the same way, so they keep what the demo keeps.
#pragma once

#include <string>

#include "pageeditor/nimbara_edit.h"

namespace demo {

enum class TDocumentLoad {
  Read,
  // An RTF file that ends with groups still open or is cut short: what was read before its end
  // is kept.
  EndsEarly,
  Unreadable,
};

// Reads a native-format (`native`) or RTF file into the editor, which the caller emptied; an
// RTF file brings its page set-up. The document is not formatted.
TDocumentLoad LoadDemoDocument(nmb::TNimbaraEdit& edit, const std::string& fileName, bool native);

}  // namespace demo
