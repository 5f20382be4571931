#include "app/demo_document_load.h"

#include "model/rtf_read_properties.h"

namespace demo {

TDocumentLoad LoadDemoDocument(nmb::TNimbaraEdit& edit, const std::string& fileName, bool native) {
  if (native) return edit.LoadZTF(fileName) ? TDocumentLoad::Read : TDocumentLoad::Unreadable;
  if (edit.LoadRTF(fileName)) return TDocumentLoad::Read;
  const zt::IZTRTFReadProperties* read = edit.ZentrovaEdit()->RTFReadProperties();
  const zt::TZTRTFErrorCode code = read ? read->ErrorCode() : zt::rtf_ec_OK;
  const bool cutShort = code == zt::rtf_ec_EndOfFile || code == zt::rtf_ec_UnmatchedBrace || code == zt::rtf_ec_InvalidHex;
  return cutShort ? TDocumentLoad::EndsEarly : TDocumentLoad::Unreadable;
}

}  // namespace demo
