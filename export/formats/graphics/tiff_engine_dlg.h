// The TIFF engine's setup dialog: the shared graphics dialog with the document information and,
// on the Quality & Scaling page, "Grayscale", "Multi-Page" and the compression type (the pixel
// format and "Monochrome" stay disabled: the compression decides the depth).
//
// OK stores what the graphics dialog stores first, then the document information, Grayscale,
// MultiPage and CompressionType.
#pragma once

#include "export/formats/graphics/graphics_dlg.h"
#include "export/formats/graphics/tiff_engine.h"

namespace ox {

class ToxTIFFEngineDlg : public ToxGraphicsDlg {
 public:
  explicit ToxTIFFEngineDlg(platform::TComponent* AOwner = nullptr);
  // The graphics creation, then the compression types listed (each with its value), the list
  // entry "Quality & Scaling", the Document Information group enabled.
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;

  platform::TCheckBox* chkGrayscale;
  platform::TCheckBox* chkMultiPage;
  platform::TLabel* lblCompressionType;
  platform::TComboBox* cbxCompressionType;
};

}  // namespace ox
