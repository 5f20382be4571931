/*
 * Reads a file into the page-layout editor and grades the outcome as whole, partial or nothing,
 * while the trial read at the end tests a native file in a document of its own, before a caller
 * empties the editor.
 */
#include "app/demo_document_load.h"

#include "model/rtf_read_properties.h"
#include "model/standalone_document.h"

namespace demo {

TDocumentLoad LoadDemoDocument(nmb::TNimbaraEdit& edit, const std::string& fileName, bool native) {
  if (native) {
    if (edit.LoadZTF(fileName)) return TDocumentLoad::Read;
    // One item left behind makes a failed read partial, so items already in the editor beforehand
    // would count too.
    return edit.ZentrovaEdit()->ItemCount() > 0 ? TDocumentLoad::ReadInPart : TDocumentLoad::Unreadable;
  }
  if (edit.LoadRTF(fileName)) return TDocumentLoad::Read;
  const zt::IZTRTFReadProperties* read = edit.ZentrovaEdit()->RTFReadProperties();
  // Missing read properties count as no error, which ends in Unreadable.
  const zt::TZTRTFErrorCode code = read ? read->ErrorCode() : zt::rtf_ec_OK;
  const bool cutShort = code == zt::rtf_ec_EndOfFile || code == zt::rtf_ec_UnmatchedBrace || code == zt::rtf_ec_InvalidHex;
  return cutShort ? TDocumentLoad::EndsEarly : TDocumentLoad::Unreadable;
}

std::string PartReadReason(TDocumentLoad load) {
  switch (load) {
    case TDocumentLoad::EndsEarly: return "the file ends early";
    case TDocumentLoad::ReadInPart: return "the file ends early or is damaged";
    case TDocumentLoad::Read:
    case TDocumentLoad::Unreadable: break;
  }
  return {};
}

bool NativeDocumentGivesAnything(const std::string& fileName, zt::TZTFOptions options) {
  zt::TZTStandaloneDocument probe;
  probe.SetZTFOptions(options);
  platform::TColor color = platform::clNone;
  return probe.LoadZTF(fileName, color, nullptr, nullptr) || probe.ItemCount() > 0;
}

}  // namespace demo
