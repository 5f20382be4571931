// Installs this library's RTF writer and plain-text loading and saving as the document
// interchange of the model (model/document_interchange.h), so that every document's SaveRTF,
// SaveText, LoadText ... work. Programs that link the library call it once at start-up (it is
// also called by the library's own start-up code when the linker keeps that code).
#pragma once

namespace zt {

void InstallDocumentInterchange();

}  // namespace zt
