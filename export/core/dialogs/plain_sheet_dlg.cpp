/*
 * Carries settings between an engine and the controls of a setup dialog: FormShow fills the
 * controls and OKClick writes them back. Each handles its own settings first and then calls the
 * inherited method, which also runs when there is no engine.
 */
#include "export/core/dialogs/plain_sheet_dlg.h"

#include <optional>
#include <string>

#include "export/core/dialogs/source_dpi_text.h"
#include "export/core/engine/plain_sheet_engine.h"
#include "export/core/support/control_state.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// Null when the engine was built with another preferences class; the callers then skip the
// hyperlinks box and still handle the other settings.
ToxPlainSheetPreferences* PlainSheetPreferences(ToxCustomDocumentEngine& engine) {
  return dynamic_cast<ToxPlainSheetPreferences*>(&engine.Preferences());
}

}  // namespace

ToxPlainSheetDlg::ToxPlainSheetDlg(platform::TComponent* AOwner) : ToxDocumentDlg(AOwner) {
  SetName("oxPlainSheetDlg");
  chkActiveHyperLinks = new platform::TCheckBox(this);
  chkActiveHyperLinks->SetName("chkActiveHyperLinks");
  chkActiveHyperLinks->SetParent(tsPreferences);
  chkActiveHyperLinks->SetBounds(8, 210, 312, 17);
}

void ToxPlainSheetDlg::LoadCaptions() {
  ToxDocumentDlg::LoadCaptions();
  chkActiveHyperLinks->SetCaption(u"Active HyperLinks");
}

void ToxPlainSheetDlg::FormShow() {
  if (ToxCustomDocumentEngine* engine = Engine()) {
    if (ToxPlainSheetPreferences* preferences = PlainSheetPreferences(*engine))
      chkActiveHyperLinks->SetChecked(preferences->ActiveHyperLinks);
    ShowItemsToRender();
    ImageClick();  // also when the box kept its state
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxImagePixelFormat, image.ImagePixelFormat);
    edtSourceDPI->SetText(platform::UTF8ToUTF16(std::to_string(image.SourceDPI)));
    ShowDocumentInformation();
  }
  ToxDocumentDlg::FormShow();
}

void ToxPlainSheetDlg::OKClick() {
  if (ToxCustomDocumentEngine* engine = Engine()) {
    if (ToxPlainSheetPreferences* preferences = PlainSheetPreferences(*engine))
      preferences->ActiveHyperLinks = chkActiveHyperLinks->Checked();
    StoreItemsToRender();
    ToxImageSettings& image = engine->ImageSettings();
    // An index below 0 means that nothing is selected. The engine then keeps its format instead of
    // receiving the ifJPEG fallback.
    if (cbxOutputImageFormat->ItemIndex() >= 0)  // the engine may refuse it: ExInvalidImageFormat
      image.SetOutputImageFormat(static_cast<ToxOutputImageFormat>(SelectedData(*cbxOutputImageFormat, ifJPEG)));
    if (std::optional<platform::Integer> quality = platform::TryStrToInt(platform::UTF16ToUTF8(edtJPEGQuality->Text())))
      image.SetJPEGQuality(*quality);
    if (cbxImagePixelFormat->ItemIndex() >= 0)
      image.ImagePixelFormat = static_cast<platform::TPixelFormat>(SelectedData(*cbxImagePixelFormat, platform::pf24bit));
    // A conversion error here leaves the settings above already stored and skips the document
    // information and the inherited step.
    image.SourceDPI = SourceDPIFromText(platform::UTF16ToUTF8(edtSourceDPI->Text()));
    StoreDocumentInformation();
  }
  ToxDocumentDlg::OKClick();
}

// The whole group is switched before the inherited step, which refines it by output format; in the
// other order the group switch could undo that refinement.
void ToxPlainSheetDlg::ImageClick() {
  EnableControls(*grpImageSettings, chkImage->Checked());
  ToxDocumentDlg::ImageClick();
}

}  // namespace ox
