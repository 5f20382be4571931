// Turns arbitrary bytes into page items through the metafile processor, as an engine plays a
// page metafile: a metafile the reader refuses gives no items, a malformed record is skipped
// with an error, and nothing crashes, hangs or grows without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "export/core/engine/document_engine.h"
#include "platform/graphics/pixel_surface.h"

using namespace ox;

namespace {

// An engine that only keeps items, joining the runs of words as the grid engines do; each
// input is one document of one page.
class TItemEngine : public ToxCustomDocumentEngine {
 public:
  TItemEngine() {
    Preferences().SetShowSetupDialog(false);
    SetMeasurementUnit(muPixels);
    joinWordRuns_ = true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool limited = [] {
    platform::SetMaxImageBytes(Int64{16} << 20);
    return true;
  }();
  (void)limited;
  TItemEngine engine;
  engine.BeginDoc();
  ToxMetafileProcessor processor(engine);
  processor.CombineCharsToSentence = true;
  processor.Execute(std::span<const platform::Byte>(data, size), 0, 0);
  // A page too large for the picture limit ends the document with an error, as it should.
  try {
    engine.EndDoc();
  } catch (const platform::EOutOfResources&) {
  }
  return 0;
}
