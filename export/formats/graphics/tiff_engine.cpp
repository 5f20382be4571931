/*
 * Encodes rendered metafile pages as TIFF. FinishPage drives the work: it picks the target stream,
 * and AddPage draws the page into a 24-bit bitmap and passes it to a TTiffWriter with the scheme
 * and colour mode mapped from the compression type. In multi-page mode writer_ and file_ are
 * opened at the first page, stay open between pages and are closed by FinishDocument; otherwise a
 * page gets a local writer, closed at once.
 */
#include "export/formats/graphics/tiff_engine.h"

#include <memory>
#include <utility>

#include "export/formats/graphics/tiff_engine_dlg.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

platform::TTiffCompression Scheme(ToxTIFFCompressionType type) {
  switch (type) {
    case ctNone: return platform::TTiffCompression::None;
    case ctLZW: return platform::TTiffCompression::LZW;  // "Zip" in the setup dialog
    case ctRLE: return platform::TTiffCompression::PackBits;  // "Pack Bits", 1 bit per pixel
    case ctCCITT3: return platform::TTiffCompression::CCITTFax3;
    case ctCCITT4: return platform::TTiffCompression::CCITTFax4;
  }
  // Reached only by a value outside the enumeration, which then writes LZW like the engine's
  // initial setting.
  return platform::TTiffCompression::LZW;
}

platform::TTiffColour PageColour(ToxTIFFCompressionType type, bool grayscale) {
  // Tested before grayscale, so ctRLE stays bitonal even when Grayscale is set.
  if (type == ctRLE) return platform::TTiffColour::Bitonal;
  return grayscale ? platform::TTiffColour::Grayscale : platform::TTiffColour::RGB;
}

}  // namespace

ToxTIFFEngine::ToxTIFFEngine(platform::TComponent* AOwner) : ToxCustomGraphicsEngine(AOwner) {
  SetFileExtension("tif");
  SetFileDescription("Tagged Image File Format");
}

ToxTIFFEngine::~ToxTIFFEngine() = default;

std::string ToxTIFFEngine::TiffFileName() {
  // With FileName "out", page 3 gives "out" in multi-page mode and "out3" otherwise, before the
  // event may change it.
  std::string name = multiPage_ ? FileName() : FileName() + std::to_string(CurrentPage());
  if (OnNeedFileName) OnNeedFileName(this, name, CurrentPage());
  // ".tif" whatever FileExtension says, in the case the user typed it.
  static const std::string kTif = "tif";
  // SameText ignores case: "TIF" is kept as typed, while "tiff" does not match and becomes "tif".
  return name + "." + (platform::SameText(OutputExtension(), kTif) ? OutputExtension() : kTif);
}

void ToxTIFFEngine::StartDocument() {
  ToxCustomGraphicsEngine::StartDocument();
  // The writer was built on file_'s stream, so it is released first.
  writer_.reset();
  file_.reset();
}

void ToxTIFFEngine::AddPage(platform::TTiffWriter& writer) {
  platform::TMetafile& page = *PageMetafile();
  std::unique_ptr<platform::TBitmap> bitmap = PageBitmap(page.Width(), page.Height(), platform::pf24bit, false);
  writer.AddPage(*bitmap, Scheme(compressionType_), PageColour(compressionType_, grayscale_));
  // The page bitmap is handed over only after the writer has used it; moving it earlier would
  // leave a null pointer to dereference.
  KeepPageBitmap(std::move(bitmap));
}

void ToxTIFFEngine::FinishPage() {
  ToxCustomGraphicsEngine::FinishPage();
  const bool toStream = Preferences().OutputToUserStream();
  // Stops before the null stream would be dereferenced below.
  if (toStream && !UserStream()) FailOutput();
  try {
    if (multiPage_) {
      if (!writer_) {
        if (!toStream) file_ = CreateOutputFile(TiffFileName());
        writer_ = std::make_unique<platform::TTiffWriter>(toStream ? *UserStream() : *file_);
      }
      AddPage(*writer_);
      return;
    }
    std::unique_ptr<platform::TFileStream> file;
    if (!toStream) file = CreateOutputFile(TiffFileName());
    platform::TTiffWriter writer(toStream ? *UserStream() : *file);
    AddPage(writer);
    writer.Close();
  } catch (const platform::ETiffWriteError&) {
    // Both are dropped before the failure is raised, so that no half-written multi-page file stays
    // open.
    writer_.reset();
    file_.reset();
    FailOutput();
  }
}

void ToxTIFFEngine::FinishDocument() {
  // Moving the members into locals leaves the engine without an open file even when FailOutput
  // throws.
  std::unique_ptr<platform::TTiffWriter> writer = std::move(writer_);
  std::unique_ptr<platform::TFileStream> file = std::move(file_);
  if (writer) {
    try {
      writer->Close();
    } catch (const platform::ETiffWriteError&) {
      FailOutput();
    }
  }
  ToxCustomGraphicsEngine::FinishDocument();
}

platform::TModalResult ToxTIFFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxTIFFEngineDlg>(*this); }

}  // namespace ox
