/*
 * Builds the setup dialogs of the metafile and bitmap engines by adding a name, a caption and, for
 * JPEG, three more controls to the shared graphics dialog. Showing a bitmap dialog copies the
 * engine's settings into the controls and then runs the shared FormShow. OK goes through the
 * template base, which hands the engine to StoreEngineSettings before the shared OKClick runs. The
 * overrides here call their base first, except the JPEG FormShow, which calls it last.
 */
#include "export/formats/graphics/graphics_engine_dlgs.h"

#include <string>

#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

using platform::TRect;

void ToxMetafileEngineDlg::FormCreate() {
  ToxGraphicsDlg::FormCreate();
  HideQualityScalingPage();
}

ToxWMFEngineDlg::ToxWMFEngineDlg(platform::TComponent* AOwner) : ToxMetafileEngineDlg(AOwner) {
  SetName("oxWMFEngineDlg");
}

void ToxWMFEngineDlg::LoadCaptions() {
  ToxMetafileEngineDlg::LoadCaptions();
  SetCaption(u"WMF Setup");
}

ToxEMFEngineDlg::ToxEMFEngineDlg(platform::TComponent* AOwner) : ToxMetafileEngineDlg(AOwner) {
  SetName("oxEMFEngineDlg");
}

void ToxEMFEngineDlg::LoadCaptions() {
  ToxMetafileEngineDlg::LoadCaptions();
  SetCaption(u"EMF Setup");
}

ToxBMPEngineDlg::ToxBMPEngineDlg(platform::TComponent* AOwner) : ToxBitmapEngineDlg(AOwner) {
  SetName("oxBMPEngineDlg");
}

void ToxBMPEngineDlg::LoadCaptions() {
  ToxBitmapEngineDlg::LoadCaptions();
  SetCaption(u"BMP Setup");
}

ToxGIFEngineDlg::ToxGIFEngineDlg(platform::TComponent* AOwner) : ToxBitmapEngineDlg(AOwner) {
  SetName("oxGIFEngineDlg");
}

void ToxGIFEngineDlg::LoadCaptions() {
  ToxBitmapEngineDlg::LoadCaptions();
  SetCaption(u"GIF Setup");
}

ToxJPEGEngineDlg::ToxJPEGEngineDlg(platform::TComponent* AOwner) : ToxBitmapEngineDlg(AOwner) {
  SetName("oxJPEGEngineDlg");
  // These controls sit on tsQualityScaling, which the base constructor must have made by the time
  // this body runs.
  chkProgressiveEncoding =
      MakeDialogControl<platform::TCheckBox>(this, tsQualityScaling, "chkProgressiveEncoding", TRect{8, 124, 252, 141});
  lblQuality = MakeDialogControl<platform::TLabel>(this, tsQualityScaling, "lblQuality", TRect{8, 153, 108, 168});
  edtQuality = MakeDialogControl<platform::TEdit>(this, tsQualityScaling, "edtQuality", TRect{112, 150, 152, 171});
}

void ToxJPEGEngineDlg::LoadCaptions() {
  ToxBitmapEngineDlg::LoadCaptions();
  SetCaption(u"JPEG Setup");
  chkProgressiveEncoding->SetCaption(u"Progressive Encoding");
  lblQuality->SetCaption(u"Quality:");
}

void ToxJPEGEngineDlg::FormShow() {
  // Without a JPEG engine behind the dialog the cast gives null, the controls keep what they hold
  // and only the base FormShow runs.
  if (ToxJPEGEngine* engine = BitmapEngine()) {
    chkProgressiveEncoding->SetChecked(engine->ProgressiveEncoding());
    edtQuality->SetText(platform::UTF8ToUTF16(std::to_string(engine->Quality())));
  }
  ToxBitmapEngineDlg::FormShow();
}

void ToxJPEGEngineDlg::StoreEngineSettings(ToxJPEGEngine& engine) {
  ToxBitmapEngineDlg::StoreEngineSettings(engine);
  engine.SetProgressiveEncoding(chkProgressiveEncoding->Checked());
  // SetQuality clamps what was typed, so 0 is stored as 1 and 250 as 100.
  engine.SetQuality(platform::StrToInt(platform::UTF16ToUTF8(edtQuality->Text())));
}

}  // namespace ox
