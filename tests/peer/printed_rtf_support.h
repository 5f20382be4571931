// An RTF document printed from a viewer through the print component onto the PDF printer, as the
// printed-text peer checks print it: read with its own styles (as the demo reads RTF), on Letter
// paper at 100 dots per inch with margins of an inch.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/zt_style.h"
#include "interchange/document_interchange.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/streams.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"

namespace zt::test {

class TPrintedRtfPeer : public PrintTestBase<TZTStyle> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    InstallDocumentInterchange();
    auto* import = dynamic_cast<TZTRTFReaderProperties*>(source->RTFReadProperties());
    ASSERT_NE(import, nullptr);
    import->SetTextStyleMode(ztrsAddIfNeeded);
    import->SetParaStyleMode(ztrsAddIfNeeded);
  }
  // Prints `rtf` into `pdf` as a job named `title`: its page count, 0 when it was not read or not
  // printed.
  platform::Integer PrintRtf(const std::string& rtf, const std::string& pdf, const std::u16string& title) {
    UseTestPrinter(850, 1100, 100, pdf);
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = 25.4;
    platform::TStringStream stream(rtf);
    if (!source->LoadRTFFromStream(stream)) return 0;
    // As on the screen before printing.
    source->SetBounds(0, 0, 816, 1056);
    source->Format();
    const platform::Integer pages = Paginate();
    return pages > 0 && print->Print(title) ? pages : 0;
  }
  peer::TempDir dir;
};

}  // namespace zt::test
