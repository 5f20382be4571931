/*
 * Builds and runs the setup dialog that graphics engines share, adding a page for pixel format,
 * scale and monochrome to the common document dialog. The constructor makes the controls,
 * FormCreate fills the format list, FormShow copies the engine's settings into the fields and
 * OKClick copies them back. Both copies skip their own part when there is no engine, yet still run
 * the inherited step last. The pixel format box and the Monochrome box are neither loaded nor
 * stored by this class.
 */
#include "export/formats/graphics/graphics_dlg.h"

#include <string>

#include "export/core/dialogs/source_dpi_text.h"
#include "export/core/support/control_state.h"
#include "export/core/support/export_constants.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

using platform::TRect;

ToxGraphicsDlg::ToxGraphicsDlg(platform::TComponent* AOwner) : ToxDocumentDlg(AOwner) {
  SetName("oxGraphicsDlg");
  tsQualityScaling = AddPage("tsQualityScaling");
  tsQualityScaling->SetCaption(u"Quality && Scaling");
  // Fourth, before the hidden e-mail page: the list chooses pages by position.
  tsQualityScaling->SetPageIndex(3);

  // Rectangles are left, top, right, bottom. Fields start at 8, 36 and 64, a row step of 28, and
  // each label sits 3 pixels lower than its field so that their texts line up.
  lblPixelFormat = MakeDialogControl<platform::TLabel>(this, tsQualityScaling, "lblPixelFormat", TRect{8, 11, 108, 26});
  cbxPixelFormat = MakeDialogControl<platform::TComboBox>(this, tsQualityScaling, "cbxPixelFormat", TRect{112, 8, 252, 29});
  lblScaleX = MakeDialogControl<platform::TLabel>(this, tsQualityScaling, "lblScaleX", TRect{8, 39, 108, 54});
  edtScaleX = MakeDialogControl<platform::TEdit>(this, tsQualityScaling, "edtScaleX", TRect{112, 36, 192, 57});
  lblScaleY = MakeDialogControl<platform::TLabel>(this, tsQualityScaling, "lblScaleY", TRect{8, 67, 108, 82});
  edtScaleY = MakeDialogControl<platform::TEdit>(this, tsQualityScaling, "edtScaleY", TRect{112, 64, 192, 85});
  chkMonochrome = MakeDialogControl<platform::TCheckBox>(this, tsQualityScaling, "chkMonochrome", TRect{8, 94, 252, 111});

  // Graphics output has no choice of image format or JPEG quality.
  lblOutputImageFormat->SetEnabled(false);
  cbxOutputImageFormat->SetEnabled(false);
  lblJPEGQuality->SetEnabled(false);
  edtJPEGQuality->SetEnabled(false);
}

void ToxGraphicsDlg::LoadCaptions() {
  ToxDocumentDlg::LoadCaptions();
  tsQualityScaling->SetCaption(u"Quality And Scaling");
  chkMonochrome->SetCaption(u"Monochrome");
  lblPixelFormat->SetCaption(u"Pixel Format:");
  lblScaleX->SetCaption(u"Scale X:");
  lblScaleY->SetCaption(u"Scale Y:");
}

void ToxGraphicsDlg::FormCreate() {
  ToxDocumentDlg::FormCreate();
  EnableControls(*grpDocumentInformation, false);
  FillPixelFormats(*cbxPixelFormat);
}

// Hiding alone would leave index 3 taken and shift the list against the pages. Moved last, the
// page frees its place: with six pages it goes from 3 to 5, and the old 4 and 5 become 3 and 4.
void ToxGraphicsDlg::HideQualityScalingPage() {
  tsQualityScaling->SetVisible(false);
  tsQualityScaling->SetPageIndex(pgcPages->PageCount() - 1);
}

// The entry lands at the end of the list, so it matches page index 3 only when three entries are
// there already.
void ToxGraphicsDlg::ListQualityScalingPage() { lstPages->Items().Add(u"Quality & Scaling"); }

void ToxGraphicsDlg::FormShow() {
  if (ToxCustomDocumentEngine* engine = Engine()) {
    ShowItemsToRender();
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxImagePixelFormat, image.ImagePixelFormat);
    edtSourceDPI->SetText(platform::UTF8ToUTF16(std::to_string(image.SourceDPI)));
    ImageClick();  // also when the box kept its state
    imgBackground->Picture().Assign(engine->BackgroundImage());
    SelectByData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType());
    pnlBackgroundColor->SetColor(engine->BackgroundColor());
    const platform::TGraphic* picture = imgBackground->Picture().Graphic();
    // A missing picture and an empty one both leave the picture controls disabled.
    EnablePictureControls(picture && !picture->Empty());
    if (auto* graphics = dynamic_cast<ToxCustomGraphicsEngine*>(engine)) {
      edtScaleX->SetText(platform::UTF8ToUTF16(platform::FloatToStr(graphics->ScaleX())));
      edtScaleY->SetText(platform::UTF8ToUTF16(platform::FloatToStr(graphics->ScaleY())));
    }
  }
  ToxDocumentDlg::FormShow();
}

// Values go straight into the engine with no rollback. With Scale X "2" and Scale Y "abc", ScaleX
// is already 2 when the second conversion throws, and the inherited OKClick is not reached.
void ToxGraphicsDlg::OKClick() {
  if (ToxCustomDocumentEngine* engine = Engine()) {
    StoreItemsToRender();
    ToxImageSettings& image = engine->ImageSettings();
    // With nothing selected the engine keeps its present format instead of falling back to 24
    // bits.
    if (cbxImagePixelFormat->ItemIndex() >= 0)
      image.ImagePixelFormat = static_cast<platform::TPixelFormat>(SelectedData(*cbxImagePixelFormat, platform::pf24bit));
    image.SourceDPI = SourceDPIFromText(platform::UTF16ToUTF8(edtSourceDPI->Text()));
    engine->SetBackgroundColor(pnlBackgroundColor->Color());
    engine->SetBackgroundImage(imgBackground->Picture());
    engine->SetBackgroundImageDisplayType(static_cast<ToxBackgroundDisplayType>(
        SelectedData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType())));
    if (auto* graphics = dynamic_cast<ToxCustomGraphicsEngine*>(engine)) {
      graphics->SetScaleX(platform::StrToFloat(platform::UTF16ToUTF8(edtScaleX->Text())));
      graphics->SetScaleY(platform::StrToFloat(platform::UTF16ToUTF8(edtScaleY->Text())));
    }
  }
  ToxDocumentDlg::OKClick();
}

void ToxGraphicsDlg::ImageClick() {
  // The whole group is switched first; the four controls below must be disabled after it, or
  // ticking "Image" would enable them.
  EnableControls(*grpImageSettings, chkImage->Checked());
  lblOutputImageFormat->SetEnabled(false);
  lblJPEGQuality->SetEnabled(false);
  cbxOutputImageFormat->SetEnabled(false);
  cbxOutputImageFormat->SetColor(ControlColors[0]);
  edtJPEGQuality->SetEnabled(false);
  edtJPEGQuality->SetColor(ControlColors[0]);
}

}  // namespace ox
