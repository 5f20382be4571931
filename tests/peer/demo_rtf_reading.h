// A viewer that reads RTF as the demo does: with the document's writers and readers installed
// and the document's own text and paragraph styles added to its style sheet.
#pragma once

#include "interchange/document_interchange.h"
#include "interchange/rtf/rtf_import.h"
#include "viewer/viewer.h"

namespace peer {

// False when the viewer's RTF import is not the document interchange's.
inline bool ReadRTFAsTheDemo(zt::TCustomZentrova& viewer) {
  zt::InstallDocumentInterchange();
  auto* import = dynamic_cast<zt::TZTRTFReaderProperties*>(viewer.RTFReadProperties());
  if (!import) return false;
  import->SetTextStyleMode(zt::ztrsAddIfNeeded);
  import->SetParaStyleMode(zt::ztrsAddIfNeeded);
  return true;
}

}  // namespace peer
