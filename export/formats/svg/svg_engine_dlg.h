// The SVG engine's setup dialog: the plain-sheet dialog without the Background page, offering
// the output image formats but BMP, GIF and Metafile, and showing the engine's format and JPEG
// quality (the quality edit open only for JPEG).
#pragma once

#include "export/core/dialogs/plain_sheet_dlg.h"

namespace ox {

class ToxSVGEngineDlg : public ToxPlainSheetDlg {
 public:
  explicit ToxSVGEngineDlg(platform::TComponent* AOwner = nullptr);
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
};

}  // namespace ox
