// A document read into the demo's page-layout editor as "Load ZTF/RTF File..." reads it; the
// command-line programs (bench/app) read theirs the same way, so they keep what the demo keeps.
#pragma once

#include <string>

#include "model/zt_data.h"
#include "pageeditor/nimbara_edit.h"

namespace demo {

enum class TDocumentLoad {
  Read,
  // An RTF file that ends with groups still open or is cut short: what was read before its end
  // is kept.
  EndsEarly,
  // A native-format file whose reading stopped at a record it could not read (the file cut short
  // or damaged) after some of its items: those are kept.
  ReadInPart,
  Unreadable,
};

// Reads a native-format (`native`) or RTF file into the editor, which the caller emptied; an
// RTF file brings its page set-up. The document is not formatted.
TDocumentLoad LoadDemoDocument(nmb::TNimbaraEdit& edit, const std::string& fileName, bool native);

// Why a load kept only part of its file ("the file ends early"), for the words "what could be
// read is shown" after it; empty for a load that read the whole file or nothing.
std::string PartReadReason(TDocumentLoad load);

// Whether a read of the native-format file with these options into a document of its own gives
// anything: it reads to the end, or keeps items before a record it cannot read. The editor a
// file that gives nothing would be read into keeps its document.
bool NativeDocumentGivesAnything(const std::string& fileName, zt::TZTFOptions options);

}  // namespace demo
