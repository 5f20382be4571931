// The setup dialog the plain-sheet engines share (PDF, RTF, HTML, XHTML, SVG): the common
// dialog plus "Active HyperLinks" on the Preferences page; it also edits the items to render,
// the image settings but the output format (each engine's own dialog shows that and the JPEG
// quality) and the document information.
//
// OK stores, in this order: Active HyperLinks, the items to render, the output image format
// (the engine may refuse it), the JPEG quality (only a number changes it), the pixel format,
// Source DPI (a conversion error unless it is -1 or a whole number from 1), the document information, then
// what the common dialog stores.
#pragma once

#include "export/core/dialogs/document_dlg.h"

namespace ox {

class ToxPlainSheetDlg : public ToxDocumentDlg {
 public:
  explicit ToxPlainSheetDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;
  // The image-settings group follows "Image", then the output-format rule.
  void ImageClick() override;

  platform::TCheckBox* chkActiveHyperLinks;
};

}  // namespace ox
