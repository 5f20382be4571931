// Installs this library's RTF and HTML writers and plain-text loading and saving as the
// document interchange of the model (model/document_interchange.h), so that every document's
// SaveRTF, SaveHTML, SaveHTMLEx, SaveText, LoadText ... work, and the RTF import as the settings
// class of new viewers (which the import also registers itself when its unit is linked in).
// Programs that link the library call it once at start-up; calling it again changes nothing.
#pragma once

namespace zt {

void InstallDocumentInterchange();

}  // namespace zt
