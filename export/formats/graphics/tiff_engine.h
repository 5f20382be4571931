// The TIFF engine: the rendered pages as one multi-page TIFF file for the whole document, or one
// file per page, encoded by libtiff through the platform layer.
//
// What is written, by CompressionType: ctNone and ctLZW keep the page's colours (24-bit RGB, or
// 8-bit grey with Grayscale), uncompressed or LZW-compressed (the setup dialog names it "Zip");
// ctRLE writes a 1-bit picture in PackBits byte runs,
// ctCCITT3 and ctCCITT4 a 1-bit picture in group 3 or group 4 fax coding.
// TIFFCompressionNames holds the names to show for them.
//
// What holds:
// - Files are named FileName (multi-page) or FileName + page number (one file per page), as
//   OnNeedFileName leaves the name, + ".tif" whatever FileExtension says (as the user typed
//   it when the file name was given with it); every file is listed
//   in OutputFileNames. A multi-page file is made when its first page is rendered, so a
//   document that renders no page leaves no file.
// - With OutputToUserStream the user stream receives the whole TIFF: the multi-page file, or
//   each page's file one after the other.
// - A failure of the encoder or of the file ends the document with EFileCreateError and deletes
//   every file made before.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "export/formats/graphics/graphics_engine.h"
#include "platform/graphics/tiff_writer.h"

namespace ox {

enum ToxTIFFCompressionType { ctNone, ctLZW, ctRLE, ctCCITT3, ctCCITT4 };

// By ToxTIFFCompressionType: ctLZW writes LZW, ctRLE PackBits.
constexpr std::array<std::string_view, 5> TIFFCompressionNames = {"None", "Zip", "Pack Bits", "CCITT3", "CCITT4"};

class ToxTIFFEngine : public ToxCustomGraphicsEngine {
 public:
  explicit ToxTIFFEngine(platform::TComponent* AOwner = nullptr);
  ~ToxTIFFEngine() override;

  ToxTIFFCompressionType CompressionType() const { return compressionType_; }
  void SetCompressionType(ToxTIFFCompressionType value) { compressionType_ = value; }
  bool MultiPage() const { return multiPage_; }
  void SetMultiPage(bool value) { multiPage_ = value; }
  // 8-bit grey pages for ctNone and ctLZW (the other schemes are black and white anyway).
  bool Grayscale() const { return grayscale_; }
  void SetGrayscale(bool value) { grayscale_ = value; }

 protected:
  // Shows the engine's own setup dialog (ToxTIFFEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
  void StartDocument() override;
  void FinishDocument() override;
  void FinishPage() override;

 private:
  std::string TiffFileName();
  void AddPage(platform::TTiffWriter& writer);

  ToxTIFFCompressionType compressionType_ = ctLZW;
  bool multiPage_ = true;
  bool grayscale_ = false;
  // The open multi-page file (none with OutputToUserStream) and its writer.
  std::unique_ptr<platform::TFileStream> file_;
  std::unique_ptr<platform::TTiffWriter> writer_;
};

}  // namespace ox
