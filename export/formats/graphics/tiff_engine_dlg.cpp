/*
 * Builds the TIFF controls onto the shared graphics dialog and moves their values to and from a
 * ToxTIFFEngine. The constructor makes the controls, FormCreate fills the compression list,
 * FormShow reads the engine into the controls and OKClick writes them back. If Engine() is not a
 * ToxTIFFEngine, only the base class's part of showing and storing runs.
 */
#include "export/formats/graphics/tiff_engine_dlg.h"

#include "export/core/support/control_state.h"

namespace ox {

using platform::TRect;

ToxTIFFEngineDlg::ToxTIFFEngineDlg(platform::TComponent* AOwner) : ToxGraphicsDlg(AOwner) {
  SetName("oxTIFFEngineDlg");
  chkGrayscale = MakeDialogControl<platform::TCheckBox>(this, tsQualityScaling, "chkGrayscale", TRect{8, 124, 252, 141});
  chkMultiPage = MakeDialogControl<platform::TCheckBox>(this, tsQualityScaling, "chkMultiPage", TRect{8, 146, 252, 163});
  lblCompressionType =
      MakeDialogControl<platform::TLabel>(this, tsQualityScaling, "lblCompressionType", TRect{8, 177, 128, 192});
  cbxCompressionType =
      MakeDialogControl<platform::TComboBox>(this, tsQualityScaling, "cbxCompressionType", TRect{132, 174, 252, 195});
  // These base controls stay visible but disabled, because AddPage asks for a 24-bit bitmap
  // whatever they say.
  lblPixelFormat->SetEnabled(false);
  cbxPixelFormat->SetEnabled(false);
  chkMonochrome->SetEnabled(false);
}

void ToxTIFFEngineDlg::LoadCaptions() {
  ToxGraphicsDlg::LoadCaptions();
  SetCaption(u"TIFF Setup");
  chkGrayscale->SetCaption(u"Grayscale");
  chkMultiPage->SetCaption(u"Multi-Page");
  lblCompressionType->SetCaption(u"Compression Type:");
}

void ToxTIFFEngineDlg::FormCreate() {
  ToxGraphicsDlg::FormCreate();
  // ToxTIFFCompressionType order: ctLZW ("Zip") writes LZW, ctRLE PackBits.
  FillList(*cbxCompressionType, {u"None", u"Zip", u"Pack Bits", u"CCITT3", u"CCITT4"});
  ListQualityScalingPage();
  EnableControls(*grpDocumentInformation, true);
}

void ToxTIFFEngineDlg::FormShow() {
  if (auto* engine = dynamic_cast<ToxTIFFEngine*>(Engine())) {
    ShowDocumentInformation();
    chkGrayscale->SetChecked(engine->Grayscale());
    chkMultiPage->SetChecked(engine->MultiPage());
    // Selects by stored value, not by caption, so the list must be filled in FormCreate before
    // this runs.
    SelectByData(*cbxCompressionType, engine->CompressionType());
  }
  ToxGraphicsDlg::FormShow();
}

void ToxTIFFEngineDlg::OKClick() {
  ToxGraphicsDlg::OKClick();
  auto* engine = dynamic_cast<ToxTIFFEngine*>(Engine());
  // The base part has already been stored at this point; only the TIFF settings are left out.
  if (!engine) return;
  StoreDocumentInformation();
  engine->SetGrayscale(chkGrayscale->Checked());
  engine->SetMultiPage(chkMultiPage->Checked());
  // The cast relies on the list values being the enumeration's: "Zip" is entry 1, which is ctLZW.
  engine->SetCompressionType(
      static_cast<ToxTIFFCompressionType>(SelectedData(*cbxCompressionType, engine->CompressionType())));
}

}  // namespace ox
