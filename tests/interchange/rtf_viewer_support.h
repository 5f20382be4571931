// A viewer showing RTF as an application's viewer does, for the tests of its selected text and
// its copies: the runs keep their fonts (text styles added as needed) in a style sheet whose code
// page is 1252.
#pragma once

#include <string>

#include "foundation/styles/zt_style.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/streams.h"
#include "viewer/viewer.h"

namespace zt::writer_test {

class TRTFViewer {
 public:
  TRTFViewer() {
    RegisterRTFImport();
    sheet.SetDefCodePage(1252);
    viewer.SetStyle(&sheet);
  }
  // Reads rtf and lays it out; false when the read fails.
  bool Show(const std::string& rtf) {
    auto* settings = dynamic_cast<TZTRTFReaderProperties*>(viewer.RTFReadProperties());
    if (!settings) return false;
    settings->SetTextStyleMode(ztrsAddIfNeeded);
    platform::TStringStream in(rtf);
    if (!viewer.LoadRTFFromStream(in)) return false;
    viewer.Format();
    return true;
  }

  TZTStyle sheet;  // outlives the viewer
  TZentrova viewer;
};

}  // namespace zt::writer_test
