// The setup dialog the page-image engines share: the common dialog's pages for graphics output
// (the items to render with Source DPI and the image pixel format, the background) plus a
// "Quality & Scaling" page with the bitmap pixel format, the scale factors and "Monochrome".
//
// What holds:
// - Pages are ordered Preferences, Content, Background, the engine's own page, then the hidden
//   ones, so that list entry n shows page n.
// - The output image format and the JPEG quality are no choice in graphics output: their
//   labels and controls stay disabled whatever "Image" says.
// - The Document Information group is disabled unless an engine's dialog stores it.
// - OK stores the items to render, the image pixel format, Source DPI, the background colour,
//   picture and display type, ScaleX and ScaleY, then what the common dialog stores. Source DPI
//   (unless -1 or a whole number from 1) and the scales (when they hold no number) raise a
//   conversion error: the settings before the failing one are stored and the dialog stays open.
#pragma once

#include "export/core/dialogs/document_dlg.h"
#include "export/formats/graphics/graphics_engine.h"

namespace ox {

class ToxGraphicsDlg : public ToxDocumentDlg {
 public:
  explicit ToxGraphicsDlg(platform::TComponent* AOwner = nullptr);

  // The common creation, the Document Information group disabled, the pixel formats listed.
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;
  // The image-settings group follows "Image"; the output format and JPEG quality stay disabled.
  void ImageClick() override;

  // Moves the Quality & Scaling page behind every page the list offers (the engines that do
  // not list it); it is not shown.
  void HideQualityScalingPage();
  // Appends the list entry "Quality & Scaling".
  void ListQualityScalingPage();

  platform::TTabSheet* tsQualityScaling;
  platform::TLabel* lblPixelFormat;
  platform::TComboBox* cbxPixelFormat;
  platform::TLabel* lblScaleX;
  platform::TEdit* edtScaleX;
  platform::TLabel* lblScaleY;
  platform::TEdit* edtScaleY;
  platform::TCheckBox* chkMonochrome;
};

}  // namespace ox
