/*
 * Edits a PNG engine's document information, colour type, pixel dimensions and transparency on top
 * of the shared graphics dialog. The constructor builds the Advanced page and wires its events,
 * and FormCreate fills the lists. FormShow copies the engine's settings into the controls, and
 * OKClick copies them back before the shared OKClick runs. The click handlers decide which
 * controls are enabled, and FormShow calls them too, so that this state fits the values just
 * loaded.
 */
#include "export/formats/graphics/png_engine_dlg.h"

#include <string>

#include "export/core/support/control_state.h"
#include "export/core/support/export_constants.h"
#include "export/core/support/export_utils.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

using platform::Integer;
using platform::TRect;

// A pixels-per-unit edit: a whole number of pixels, none below 0 (the file holds it unsigned).
std::uint32_t PixelsPerUnit(const platform::TEdit& edit) {
  const std::string text = platform::UTF16ToUTF8(edit.Text());
  const Integer value = platform::StrToInt(text);
  // StrToInt accepts a minus sign, so the sign needs its own test: without it the cast would turn
  // -1 into 4294967295.
  if (value < 0) throw platform::EConvertError("'" + text + "' is not a valid number of pixels per unit");
  return static_cast<std::uint32_t>(value);
}

}  // namespace

ToxPNGEngineDlg::ToxPNGEngineDlg(platform::TComponent* AOwner) : ToxGraphicsDlg(AOwner) {
  SetName("oxPNGEngineDlg");
  tsAdvanced = AddPage("tsAdvanced");
  // PageIndex counts from 0 and has to agree with the place of the entry that FormCreate adds to
  // lstPages.
  tsAdvanced->SetPageIndex(3);       // fourth, as its list entry

  lblColorType = MakeDialogControl<platform::TLabel>(this, tsAdvanced, "lblColorType", TRect{8, 11, 108, 26});
  cbxColorType = MakeDialogControl<platform::TComboBox>(this, tsAdvanced, "cbxColorType", TRect{112, 8, 272, 29});
  // A new colour type only moves the choice between image alpha and transparency colour, so the
  // rule alone is run and the rest of the group is left as it is.
  cbxColorType->OnChange = [this](platform::TObject*) { ApplyColorTypeRule(); };

  chkPixelDimensions = MakeDialogControl<platform::TCheckBox>(this, tsAdvanced, "chkPixelDimensions", TRect{8, 40, 272, 57});
  chkPixelDimensions->OnClick = [this](platform::TObject*) { PixelDimensionsClick(); };
  grpPixelDimensions = MakeDialogControl<platform::TGroupBox>(this, tsAdvanced, "grpPixelDimensions", TRect{8, 60, 320, 150});
  lblXPixelsPerUnit = MakeDialogControl<platform::TLabel>(this, grpPixelDimensions, "lblXPixelsPerUnit", TRect{12, 21, 132, 36});
  edtXPixelsPerUnit = MakeDialogControl<platform::TEdit>(this, grpPixelDimensions, "edtXPixelsPerUnit", TRect{136, 18, 216, 39});
  lblYPixelsPerUnit = MakeDialogControl<platform::TLabel>(this, grpPixelDimensions, "lblYPixelsPerUnit", TRect{12, 45, 132, 60});
  edtYPixelsPerUnit = MakeDialogControl<platform::TEdit>(this, grpPixelDimensions, "edtYPixelsPerUnit", TRect{136, 42, 216, 63});
  lblUnitSpecifier = MakeDialogControl<platform::TLabel>(this, grpPixelDimensions, "lblUnitSpecifier", TRect{12, 69, 132, 84});
  cbxUnitSpecifier = MakeDialogControl<platform::TComboBox>(this, grpPixelDimensions, "cbxUnitSpecifier", TRect{136, 66, 256, 87});

  chkTransparency = MakeDialogControl<platform::TCheckBox>(this, tsAdvanced, "chkTransparency", TRect{8, 160, 272, 177});
  chkTransparency->OnClick = [this](platform::TObject*) { TransparencyClick(); };
  grpTransparency = MakeDialogControl<platform::TGroupBox>(this, tsAdvanced, "grpTransparency", TRect{8, 180, 320, 250});
  lblImageAlpha = MakeDialogControl<platform::TLabel>(this, grpTransparency, "lblImageAlpha", TRect{12, 21, 132, 36});
  edtImageAlpha = MakeDialogControl<platform::TEdit>(this, grpTransparency, "edtImageAlpha", TRect{136, 18, 186, 39});
  lblTransparencyColor =
      MakeDialogControl<platform::TLabel>(this, grpTransparency, "lblTransparencyColor", TRect{12, 45, 132, 60});
  pnlTransparencyColor =
      MakeDialogControl<platform::TPanel>(this, grpTransparency, "pnlTransparencyColor", TRect{136, 42, 196, 64});
  pnlTransparencyColor->SetBevelOuter(platform::bvLowered);
  pnlTransparencyColor->SetHint(u"Click to Select Background Color");
  pnlTransparencyColor->SetShowHint(true);
  // Press and release both go to inherited swatch handlers. The panel itself holds the chosen
  // colour until OKClick reads it.
  pnlTransparencyColor->OnMouseDown = [this](platform::TObject*, platform::TMouseButton Button, platform::TShiftState,
                                             Integer X, Integer Y) { SwatchMouseDown(Button, X, Y); };
  pnlTransparencyColor->OnMouseUp = [this](platform::TObject*, platform::TMouseButton Button,
                                           platform::TShiftState Shift, Integer X, Integer Y) {
    SwatchMouseUp(*pnlTransparencyColor, Button, Shift, X, Y);
  };
}

void ToxPNGEngineDlg::LoadCaptions() {
  ToxGraphicsDlg::LoadCaptions();
  SetCaption(u"PNG Setup");
  tsAdvanced->SetCaption(u"Advanced");
  lblColorType->SetCaption(u"Color Type:");
  chkPixelDimensions->SetCaption(u"Pixel Dimensions");
  lblXPixelsPerUnit->SetCaption(u"X Pixels Per Unit:");
  lblYPixelsPerUnit->SetCaption(u"Y Pixels Per Unit:");
  lblUnitSpecifier->SetCaption(u"Unit Specifier:");
  chkTransparency->SetCaption(u"Transparency");
  lblImageAlpha->SetCaption(u"Image Alpha:");
  lblTransparencyColor->SetCaption(u"Transparency Color:");
}

void ToxPNGEngineDlg::FormCreate() {
  ToxGraphicsDlg::FormCreate();
  lstPages->Items().Add(u"Advanced");
  HideQualityScalingPage();
  // The texts stand in the enum's order, from ctGrayscale to ctGrayAlpha. The selected entry is
  // cast back to the enum in OKClick, so a change to one needs the same change to the other; the
  // unit list below works alike.
  FillList(*cbxColorType, {u"Grayscale", u"RGB", u"RGB With Alpha", u"Grayscale With Alpha"});  // ToxPNGColorType
  FillList(*cbxUnitSpecifier, {u"None", u"Meter"});  // ToxPNGUnitSpecifier
  // EncodePNG writes the document information into text chunks, so its group is switched on for
  // this dialog.
  EnableControls(*grpDocumentInformation, true);
}

void ToxPNGEngineDlg::FormShow() {
  // With an engine of another type, or none, nothing is loaded and only the shared FormShow runs.
  if (auto* engine = dynamic_cast<ToxPNGEngine*>(Engine())) {
    ShowDocumentInformation();
    SelectByData(*cbxColorType, engine->ColorType());
    const ToxPNGPixelDimensions& dimensions = engine->PixelDimensions();
    chkPixelDimensions->SetChecked(dimensions.Enabled);
    edtXPixelsPerUnit->SetText(IntToWide(dimensions.XPixelsPerUnit));
    edtYPixelsPerUnit->SetText(IntToWide(dimensions.YPixelsPerUnit));
    SelectByData(*cbxUnitSpecifier, dimensions.UnitSpecifier);
    // Called directly, so the group's state does not depend on SetChecked raising a click.
    PixelDimensionsClick();
    const ToxPNGTransparency& transparency = engine->Transparency();
    chkTransparency->SetChecked(transparency.Enabled());
    // Remembers the percentage as displayed, so that OKClick can tell an edited value from an
    // untouched one.
    shownImageAlpha_ = transparency.ImageAlpha();
    edtImageAlpha->SetText(IntToWide(shownImageAlpha_));
    pnlTransparencyColor->SetColor(transparency.TransColor());
    // Needs the colour type selected above, because it ends in ApplyColorTypeRule, which reads
    // that list.
    TransparencyClick();
  }
  ToxGraphicsDlg::FormShow();
}

void ToxPNGEngineDlg::OKClick() {
  if (auto* engine = dynamic_cast<ToxPNGEngine*>(Engine())) {
    StoreDocumentInformation();
    engine->SetColorType(static_cast<ToxPNGColorType>(SelectedData(*cbxColorType, engine->ColorType())));
    ToxPNGPixelDimensions& dimensions = engine->PixelDimensions();
    dimensions.Enabled = chkPixelDimensions->Checked();
    dimensions.XPixelsPerUnit = PixelsPerUnit(*edtXPixelsPerUnit);
    dimensions.YPixelsPerUnit = PixelsPerUnit(*edtYPixelsPerUnit);
    dimensions.UnitSpecifier =
        static_cast<ToxPNGUnitSpecifier>(SelectedData(*cbxUnitSpecifier, dimensions.UnitSpecifier));
    ToxPNGTransparency& transparency = engine->Transparency();
    transparency.SetEnabled(chkTransparency->Checked());
    // Converted even while the edit is disabled, so the edit must hold a number for every colour
    // type. SetImageAlpha clamps the result: 150 is stored as 100 percent.
    const ToxPercentage alpha = platform::StrToInt(platform::UTF16ToUTF8(edtImageAlpha->Text()));
    // An entry of 50 is kept as byte 127 and shown as 49. Storing that 49 again would give byte
    // 124, shown next time as 48; the test leaves 127 alone while the edit is untouched.
    if (alpha != shownImageAlpha_) transparency.SetImageAlpha(alpha);
    // Stored whatever the colour type is: the colour reaches the file only for grey and RGB, the
    // alpha only for the two types with alpha.
    transparency.SetTransColor(pnlTransparencyColor->Color());
  }
  ToxGraphicsDlg::OKClick();
}

void ToxPNGEngineDlg::PixelDimensionsClick() { EnableControls(*grpPixelDimensions, chkPixelDimensions->Checked()); }

void ToxPNGEngineDlg::TransparencyClick() {
  // The order matters: this switches the group as a whole, then the rule turns off the part the
  // colour type does not use. The other way round, both parts would end up enabled.
  EnableControls(*grpTransparency, chkTransparency->Checked());
  ApplyColorTypeRule();
}

void ToxPNGEngineDlg::ApplyColorTypeRule() {
  // The list holds enum values, which is why the result can be compared with ctRGBA and
  // ctGrayAlpha.
  const std::int64_t colorType = SelectedData(*cbxColorType, ctRGB);
  const bool withAlpha = colorType == ctRGBA || colorType == ctGrayAlpha;
  const bool transparency = chkTransparency->Checked();
  // At most one pair is enabled. With the box checked, RGB opens the colour label and swatch and
  // RGBA the alpha label and edit; with it unchecked, all four are off.
  lblTransparencyColor->SetEnabled(!withAlpha && transparency);
  pnlTransparencyColor->SetEnabled(!withAlpha && transparency);
  lblImageAlpha->SetEnabled(withAlpha && transparency);
  edtImageAlpha->SetEnabled(withAlpha && transparency);
  // The edit's background follows its enabled state: entry 1 of ControlColors when it can be used,
  // entry 0 when not.
  edtImageAlpha->SetColor(ControlColors[withAlpha && transparency ? 1 : 0]);
}

}  // namespace ox
