// The PNG engine's setup dialog: the shared graphics dialog with the document information
// (written into the file's text chunks) and an "Advanced" page in place of Quality & Scaling:
// the colour type, the physical pixel dimensions and the transparency.
//
// What holds:
// - "Pixel Dimensions" enables its group; "Transparency" enables its group and then the
//   colour-type rule: colour types with alpha take "Image Alpha:" and no transparency colour,
//   grey and RGB take the transparency colour and no image alpha.
// - OK stores the document information, ColorType, the pixel dimensions, the transparency,
//   then what the graphics dialog stores. The image alpha is stored only when the edit shows
//   another percentage than it was shown with: the engine reads its alpha back rounded down,
//   so storing the shown value again would lower the alpha by one at every OK. A pixels-per-unit or image-alpha edit that holds no
//   number (or a negative number of pixels) raises a conversion error and keeps the dialog open.
#pragma once

#include "export/formats/graphics/graphics_dlg.h"
#include "export/formats/graphics/png_engine.h"

namespace ox {

class ToxPNGEngineDlg : public ToxGraphicsDlg {
 public:
  explicit ToxPNGEngineDlg(platform::TComponent* AOwner = nullptr);
  // The graphics creation, then the list entry "Advanced" for the Advanced page, the colour
  // types and units listed, the Document Information group enabled.
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;
  void PixelDimensionsClick();
  void TransparencyClick();
  void ApplyColorTypeRule();

  platform::TTabSheet* tsAdvanced;
  platform::TLabel* lblColorType;
  platform::TComboBox* cbxColorType;
  platform::TCheckBox* chkPixelDimensions;
  platform::TGroupBox* grpPixelDimensions;
  platform::TLabel* lblXPixelsPerUnit;
  platform::TEdit* edtXPixelsPerUnit;
  platform::TLabel* lblYPixelsPerUnit;
  platform::TEdit* edtYPixelsPerUnit;
  platform::TLabel* lblUnitSpecifier;
  platform::TComboBox* cbxUnitSpecifier;
  platform::TCheckBox* chkTransparency;
  platform::TGroupBox* grpTransparency;
  platform::TLabel* lblImageAlpha;
  platform::TEdit* edtImageAlpha;
  platform::TLabel* lblTransparencyColor;
  platform::TPanel* pnlTransparencyColor;  // the colour swatch

 private:
  ToxPercentage shownImageAlpha_ = 0;  // the percentage the image-alpha edit was shown with
};

}  // namespace ox
