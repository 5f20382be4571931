/*
 * Extends the plain-sheet setup dialog with the RTF engine's own choices and carries them between
 * the controls and the engine. Showing the form copies the engine's settings into the controls,
 * and OK copies the edited values back. Both transfers happen only when the attached engine is a
 * ToxRTFEngine; with another engine, just the inherited handling and the output format rule run.
 */
#include "export/formats/rtf/rtf_engine_dlg.h"

#include <string>

#include "export/formats/rtf/rtf_engine.h"
#include "platform/rtl/codepage.h"

namespace ox {

ToxRTFEngineDlg::ToxRTFEngineDlg(platform::TComponent* AOwner) : ToxPlainSheetDlg(AOwner) {
  SetName("oxRTFEngineDlg");
  // Below the page range and "Active HyperLinks" of the plain-sheet dialog, as the other
  // engines place their own preferences.
  chkGraphicDataInBinary =
      MakeDialogControl<platform::TCheckBox>(this, tsPreferences, "chkGraphicDataInBinary", platform::TRect{8, 232, 320, 249});
  chkGraphicDataInBinary->SetTabOrder(5);
  rgpEncodingType =
      MakeDialogControl<platform::TRadioGroup>(this, tsPreferences, "rgpEncodingType", platform::TRect{8, 256, 320, 305});
  rgpEncodingType->SetColumns(2);
  rgpEncodingType->SetTabOrder(6);
}

void ToxRTFEngineDlg::LoadCaptions() {
  ToxPlainSheetDlg::LoadCaptions();
  SetCaption(u"RTF Setup");
  chkGraphicDataInBinary->SetCaption(u"Graphic Data In Binary");
  rgpEncodingType->SetCaption(u"Encoding Type");
  // Item n stands for encoding type n.
  rgpEncodingType->SetItems({u"Positional Accuracy", u"Ease Of Editing"});
}

void ToxRTFEngineDlg::FormCreate() {
  ToxPlainSheetDlg::FormCreate();
  const platform::Integer gif = cbxOutputImageFormat->Items().IndexOf(u"GIF");
  if (gif >= 0) cbxOutputImageFormat->Items().Delete(gif);
  // The engine raises an exception for dtTile, so the choice is not offered. Deleting an entry
  // shifts those after it, so a list position no longer gives the enum value; selections go
  // through SelectByData and SelectedData instead.
  const platform::Integer tile = cbxBackgroundDisplayType->Items().IndexOf(u"Tile");
  if (tile >= 0) cbxBackgroundDisplayType->Items().Delete(tile);
  lblBackgroundColor->SetVisible(false);
  pnlBackgroundColor->SetVisible(false);
}

void ToxRTFEngineDlg::FormShow() {
  if (auto* engine = dynamic_cast<ToxRTFEngine*>(Engine())) {
    chkGraphicDataInBinary->SetChecked(engine->Preferences().GraphicDataInBinary);
    // The enum value serves directly as the index: etEaseOfEditing is 1 and selects the second
    // button.
    rgpEncodingType->SetItemIndex(engine->DocumentEncodingType);
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxOutputImageFormat, image.OutputImageFormat());
    edtJPEGQuality->SetText(platform::UTF8ToUTF16(std::to_string(image.JPEGQuality())));
    imgBackground->Picture().Assign(engine->BackgroundImage());
    SelectByData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType());
    const platform::TGraphic* graphic = engine->BackgroundImage().Graphic();
    // A missing graphic and an empty one are treated alike, as no background image.
    if (!graphic || graphic->Empty()) ClearImageClick(); else EnablePictureControls(true);
  }
  ApplyOutputFormatRule();
  ToxPlainSheetDlg::FormShow();
}

void ToxRTFEngineDlg::OKClick() {
  ToxPlainSheetDlg::OKClick();
  if (auto* engine = dynamic_cast<ToxRTFEngine*>(Engine())) {
    engine->Preferences().GraphicDataInBinary = chkGraphicDataInBinary->Checked();
    // With nothing selected the index is negative and matches no encoding type, so the engine
    // keeps its present one.
    if (rgpEncodingType->ItemIndex() >= 0)
      engine->DocumentEncodingType = static_cast<ToxRTFEncodingType>(rgpEncodingType->ItemIndex());
    engine->SetBackgroundImage(imgBackground->Picture());
    if (cbxBackgroundDisplayType->ItemIndex() >= 0)
      engine->SetBackgroundImageDisplayType(
          static_cast<ToxBackgroundDisplayType>(SelectedData(*cbxBackgroundDisplayType, dtCenter)));
  }
}

}  // namespace ox
