/*
 * Turns each finished page's metafile into the bytes of one file. The page is taken as drawn or
 * redrawn at the scaled size, its enhanced form is read out, and for WMF those bytes are
 * converted. Both engines share this path and differ in the flag, extension and description their
 * constructors set and in the dialog they open.
 */
#include "export/formats/graphics/metafile_engines.h"

#include "export/core/support/image_support.h"
#include "export/formats/graphics/graphics_engine_dlgs.h"
#include "platform/metafile/wmf_from_emf.h"

namespace ox {

ToxMetafileEngine::ToxMetafileEngine(platform::TComponent* AOwner) : ToxCustomGraphicsEngine(AOwner) {}

void ToxMetafileEngine::FinishPage() {
  ToxCustomGraphicsEngine::FinishPage();
  platform::TMetafile& page = *PageMetafile();
  platform::TMetafile output;
  const Integer width = ScaledWidth(), height = ScaledHeight();
  if (ScaleX() != 1.0 || ScaleY() != 1.0) {
    output.SetSize(width, height);
    // The canvas hands its recording to output when it is destroyed, so this block has to end
    // before EnhMetaFile is read below.
    platform::TMetafileCanvas canvas(output);
    DrawGraphic(canvas, platform::TRect{0, 0, width, height}, page);
  } else {
    output.Assign(page);
  }
  const auto emf = output.EnhMetaFile();
  if (!emf) FailOutput();  // the page metafile did not come into being
  std::vector<platform::Byte> bytes = emf->Bytes();
  if (!enhanced_) {
    // A page that cannot be converted is an error, never an EMF under a WMF name.
    std::optional<std::vector<platform::Byte>> wmf = platform::EmfToPlaceableWmf(bytes, 0);
    if (!wmf) FailOutput();
    // The converted file replaces the EMF bytes, so one writer serves both forms.
    bytes = std::move(*wmf);
  }
  WritePageOutput([&bytes](platform::TStream& stream) {
    stream.WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  });
}

ToxWMFEngine::ToxWMFEngine(platform::TComponent* AOwner) : ToxMetafileEngine(AOwner) {
  SetFileExtension("wmf");
  SetFileDescription("Windows Metafiles");
  SetEnhanced(false);
}

ToxEMFEngine::ToxEMFEngine(platform::TComponent* AOwner) : ToxMetafileEngine(AOwner) {
  SetFileExtension("emf");
  SetFileDescription("Enhanced Metafiles");
  SetEnhanced(true);
}

platform::TModalResult ToxWMFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxWMFEngineDlg>(*this); }

platform::TModalResult ToxEMFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxEMFEngineDlg>(*this); }

}  // namespace ox
