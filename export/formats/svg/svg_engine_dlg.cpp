/*
 * Narrows the inherited plain-sheet dialog to what SVG output offers, then fills its image
 * controls from the engine. Each override runs the base version first, because it works on the
 * lists and controls that version leaves behind.
 */
#include "export/formats/svg/svg_engine_dlg.h"

#include <string>

#include "export/core/engine/document_engine.h"
#include "platform/rtl/codepage.h"

namespace ox {

ToxSVGEngineDlg::ToxSVGEngineDlg(platform::TComponent* AOwner) : ToxPlainSheetDlg(AOwner) { SetName("oxSVGEngineDlg"); }

void ToxSVGEngineDlg::LoadCaptions() {
  ToxPlainSheetDlg::LoadCaptions();
  SetCaption(u"SVG Setup");
}

void ToxSVGEngineDlg::FormCreate() {
  ToxPlainSheetDlg::FormCreate();
  for (const char16_t* format : {u"BMP", u"GIF", u"Metafile"}) {
    const platform::Integer index = cbxOutputImageFormat->Items().IndexOf(format);
    if (index >= 0) cbxOutputImageFormat->Items().Delete(index);
  }
  const platform::Integer background = lstPages->Items().IndexOf(u"Background");
  if (background >= 0) lstPages->Items().Delete(background);
}

void ToxSVGEngineDlg::FormShow() {
  ToxPlainSheetDlg::FormShow();
  if (ToxCustomDocumentEngine* engine = Engine()) {
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxOutputImageFormat, image.OutputImageFormat());
    edtJPEGQuality->SetText(platform::UTF8ToUTF16(std::to_string(image.JPEGQuality())));
  }
  // Comes after the selection above so that it goes by the format just chosen, and runs without an
  // engine too.
  ApplyOutputFormatRule();
}

}  // namespace ox
