// The RTF engine's setup dialog: the plain-sheet dialog with "Graphic Data In Binary" and the
// encoding type on the Preferences page, the output image formats but GIF, the background
// display types but Tile, and no background colour.
#pragma once

#include "export/core/dialogs/plain_sheet_dlg.h"

namespace ox {

class ToxRTFEngineDlg : public ToxPlainSheetDlg {
 public:
  explicit ToxRTFEngineDlg(platform::TComponent* AOwner = nullptr);
  void FormCreate() override;
  void LoadCaptions() override;

  platform::TCheckBox* chkGraphicDataInBinary;
  platform::TRadioGroup* rgpEncodingType;

 protected:
  void FormShow() override;
  void OKClick() override;
};

}  // namespace ox
