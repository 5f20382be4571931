/*
 * Moves the PDF settings between an export engine and the controls of its setup dialog. FormCreate
 * fills the choice lists and has to run before FormShow, which picks entries in them by the
 * enumeration value each one carries. FormShow copies the engine's settings into the controls, and
 * the click and change handlers then disable what the current choices rule out. OKClick goes the
 * other way: it runs the password checks and the duration conversion first and writes to the
 * engine after that. Both skip the copying when the engine is not a PDF engine.
 */
#include "export/pdf/pdf_engine_dlg.h"

#include <string>

#include "export/core/support/control_state.h"
#include "export/core/support/export_constants.h"
#include "export/pdf/pdf_engine.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"

namespace ox {
namespace {

using platform::Integer;

// Gives null for a null engine as well as for an engine of another kind, so callers must test the
// result before use.
ToxCustomPDFEngine* PDFEngine(ToxCustomDocumentEngine* engine) { return dynamic_cast<ToxCustomPDFEngine*>(engine); }

// The permission boxes with their permissions; the last four only the 128-bit level knows.
struct PermissionBox {
  platform::TCheckBox* box;
  ToxUserPermissionsType permission;
};

}  // namespace

// The base captions go first, so the window title set here replaces one the base may have set.
void ToxPDFEngineDlg::LoadCaptions() {
  ToxPlainSheetDlg::LoadCaptions();
  SetCaption(u"PDF Setup");
  rgpEmbedTrueTypeFonts->SetCaption(u"Embed Used TrueType Fonts");
  tsPDFAdvanced->SetCaption(u"Advanced");
  chkCompressDocument->SetCaption(u"Compress Document");
  lblCompressionLevel->SetCaption(u"Compression Level:");
  lblFontEncoding->SetCaption(u"Font Encoding:");
  chkEnableEncryption->SetCaption(u"Encrypt Document");
  lblOwnerPassword->SetCaption(u"Owner Password:");
  lblConfirmOwnerPassword->SetCaption(u"Confirm Owner Password:");
  lblUserPassword->SetCaption(u"User Password:");
  lblConfirmUserPassword->SetCaption(u"Confirm User Password:");
  lblEncryptionLevel->SetCaption(u"Level:");
  gbUserPermissions->SetCaption(u"User Permissions");
  chkPrint->SetCaption(u"Print");
  chkModify->SetCaption(u"Modify");
  chkCopy->SetCaption(u"Copy");
  chkAnnotation->SetCaption(u"Annotation");
  chkFormFill->SetCaption(u"Form Fill");
  chkAccessibility->SetCaption(u"Accessibility");
  chkDocumentAssembly->SetCaption(u"Document Assembly");
  chkHighResolutionPrint->SetCaption(u"High Resolution Print");
  tsViewerPreferences->SetCaption(u"Viewer Preferences");
  lblPageLayout->SetCaption(u"Page Layout:");
  lblPageMode->SetCaption(u"Page Mode:");
  gbHideUIElements->SetCaption(u"Hide UI Elements");
  chkMenuBar->SetCaption(u"Menu Bar");
  chkToolBar->SetCaption(u"Tool Bar");
  chkNavigationControls->SetCaption(u"Navigation Controls");
  gbPresentationMode->SetCaption(u"Presentation Mode");
  lblPageTransitionEffect->SetCaption(u"Page Transition Effect:");
  lblPageTransitionDuration->SetCaption(u"Page Transition Duration:");
  lblSecs->SetCaption(u"Secs");
}

void ToxPDFEngineDlg::FormCreate() {
  ToxPlainSheetDlg::FormCreate();
  // Entries are found by the format in their data, not by text or position. The index runs
  // downwards because Delete closes the gap: removing entry 2 moves entry 3 to 2, where an upward
  // loop would skip it. Going down, only entries already looked at move.
  for (const ToxOutputImageFormat format : {ifGIF, ifPNG, ifMetafile})
    for (Integer i = cbxOutputImageFormat->Items().Count() - 1; i >= 0; --i)
      if (cbxOutputImageFormat->Items().Data(i) == format) cbxOutputImageFormat->Items().Delete(i);
  // The order must be that of ToxTTFontEmbedding: FormShow sets the item index from the
  // enumeration value and OKClick casts the index back, so a reordered list would store the wrong
  // mode.
  rgpEmbedTrueTypeFonts->SetItems({u"None", u"Full", u"Subset"});
  // FillList receives texts but no values, so the entries have to stand in the order of their
  // enumerations. SelectByData and SelectedData later work with those values, not with the texts.
  FillList(*cbCompressionLevel, {u"Fastest", u"Normal", u"Maximum"});
  FillList(*cbEncoding, {u"WinAnsiEncoding", u"MacRomanEncoding", u"MacExpertEncoding", u"StandardEncoding",
                     u"PDFDocEncoding"});
  FillList(*cbEncryptionLevel, {u"40 Bit", u"128 Bit"});
  FillList(*cbPageLayout, {u"Single Page", u"One Column", u"Two Column Left", u"Two Column Right"});
  FillList(*cbPageMode, {u"Use None", u"Use Outlines", u"Use Thumbs", u"Full Screen"});
  FillList(*cbPageTransitionEffect,
       {u"None", u"Split Horizontal Inward", u"Split Horizontal Outward", u"Split Vertical Inward",
        u"Split Vertical Outward", u"Blinds Horizontal", u"Blinds Vertical", u"Box Inward", u"Box Outward",
        u"Wipe Left To Right", u"Wipe Bottom To Top", u"Wipe Right To Left", u"Wipe Top To Bottom", u"Dissolve",
        u"Glitter Left To Right", u"Glitter Top To Bottom", u"Glitter Top-Left To Bottom-Right"});
  // These names must be added in the order of the page indexes set in the constructor, Advanced at
  // 3 and Viewer Preferences at 4.
  lstPages->Items().Add(u"Advanced");
  lstPages->Items().Add(u"Viewer Preferences");
}

void ToxPDFEngineDlg::FormShow() {
  if (ToxCustomPDFEngine* engine = PDFEngine(Engine())) {
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxOutputImageFormat, image.OutputImageFormat());
    edtJPEGQuality->SetText(platform::UTF8ToUTF16(std::to_string(image.JPEGQuality())));
    ApplyOutputFormatRule();
    imgBackground->Picture().Assign(engine->BackgroundImage());
    SelectByData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType());
    pnlBackgroundColor->SetColor(engine->BackgroundColor());
    const platform::TGraphic* picture = imgBackground->Picture().Graphic();
    // A missing graphic and an empty one both count as no picture.
    if (!picture || picture->Empty())
      ClearImageClick();
    else
      EnablePictureControls(true);

    rgpEmbedTrueTypeFonts->SetItemIndex(engine->Preferences().EmbedTrueTypeFonts);
    chkCompressDocument->SetChecked(engine->Compression().Enabled);
    SelectByData(*cbCompressionLevel, static_cast<std::int64_t>(engine->Compression().Level));
    SelectByData(*cbEncoding, engine->FontEncoding());

    const ToxPDFEncryptionSettings& encryption = engine->Encryption();
    chkEnableEncryption->SetChecked(encryption.Enabled);
    // The engine keeps the passwords as ANSI bytes while the edits hold UTF-16 text; OKClick
    // converts back with WideToAnsi.
    const std::u16string owner = platform::AnsiToWide(encryption.OwnerPassword);
    const std::u16string user = platform::AnsiToWide(encryption.UserPassword);
    edOwnerPassword->SetText(owner);
    // The confirmation gets the same text, so a user who leaves the passwords alone passes the
    // comparison in OKClick. Left empty, it would make OK refuse whenever encryption is on and a
    // password is stored.
    edConfirmOwnerPassword->SetText(owner);
    edUserPassword->SetText(user);
    edConfirmUserPassword->SetText(user);
    SelectByData(*cbEncryptionLevel, encryption.Level);
    // All eight boxes are loaded whatever the level, so a stored 128-bit permission shows its
    // state even while its box is disabled at 40 Bit.
    for (const PermissionBox& entry :
         {PermissionBox{chkPrint, AllowPrint}, {chkModify, AllowModify}, {chkCopy, AllowCopy},
          {chkAnnotation, AllowAnnotation}, {chkFormFill, AllowFormFill}, {chkAccessibility, AllowAccessibility},
          {chkDocumentAssembly, AllowDocAssembly}, {chkHighResolutionPrint, AllowHighResPrint}})
      entry.box->SetChecked(encryption.UserPermissions.Contains(entry.permission));

    ToxViewerPreferences& viewer = engine->ViewerPreferences();
    SelectByData(*cbPageLayout, viewer.PageLayout);
    SelectByData(*cbPageMode, viewer.PageMode);
    SelectByData(*cbPageTransitionEffect, viewer.PresentationMode().TransitionEffect);
    // A tick means the element is hidden, so the flags are copied without inversion.
    chkMenuBar->SetChecked(viewer.HideMenuBar);
    chkToolBar->SetChecked(viewer.HideToolBar);
    chkNavigationControls->SetChecked(viewer.HideWindowUI);
    edPageTransitionDuration->SetText(platform::UTF8ToUTF16(std::to_string(viewer.PresentationMode().Duration)));
  }
  // These calls stand outside the engine test, so they also run without a PDF engine. The level
  // rule precedes the encryption rule, which must have the last word: with encryption off and 128
  // Bit selected, the first enables four permission boxes and the second disables the whole group.
  // In reverse order those four would stay enabled.
  cbEncryptionLevelChange();
  chkEnableEncryptionClick();
  chkCompressDocumentClick();
  cbPageTransitionEffectChange();
  ToxPlainSheetDlg::FormShow();
}

// Compares the texts exactly, so case counts and two empty edits agree.
bool ToxPDFEngineDlg::CheckConfirmation(platform::TEdit& Password, platform::TEdit& Confirm, const char16_t* Which) {
  if (Password.Text() == Confirm.Text()) return true;
  RefusePassword(Password, u"The " + std::u16string(Which) + u" Passwords do not match.");
  return false;
}

void ToxPDFEngineDlg::RefusePassword(platform::TEdit& Password, const std::u16string& Message) {
  platform::MessageDlg(Message + u"\r\nPlease re-enter.", platform::mtError, platform::TMsgDlgButtons{platform::mbOK});
  // The page is brought up before the focus moves, because an edit on a page that is not showing
  // cannot take it. A refused OK may find the user on another page.
  if (pgcPages->ActivePage() != tsPDFAdvanced) ShowPage(tsPDFAdvanced->PageIndex());
  if (Password.CanFocus()) Password.SetFocus();
}

bool ToxPDFEngineDlg::CheckPasswordCharacters(platform::TEdit& Password, const char16_t* Which) {
  // The converted bytes are thrown away; only the flag counts. The outcome depends on the system's
  // ANSI code page: with 1252, é passes and ж is refused.
  std::string bytes;
  bool lost = false;
  platform::WideToMultiByte(platform::CP_ACP, Password.Text(), bytes, &lost);
  if (!lost) return true;
  RefusePassword(Password, u"The " + std::u16string(Which) + u" Password holds characters a PDF password cannot hold.");
  return false;
}

// The result of the comparison is dropped because this is only an early warning; OKClick compares
// again. The edit's address tells the pair, and anything but the owner confirmation is treated as
// the user one.
void ToxPDFEngineDlg::edConfirmPasswordExit(platform::TEdit& Confirm) {
  if (!chkEnableEncryption->Checked()) return;
  if (&Confirm == edConfirmOwnerPassword)
    CheckConfirmation(*edOwnerPassword, Confirm, u"Owner");
  else
    CheckConfirmation(*edUserPassword, Confirm, u"User");
}

// The checks are chained with &&, so the first failure ends them and at most one message appears:
// owner mismatch, user mismatch, then unsuitable characters in the owner and the user password.
void ToxPDFEngineDlg::OKClick() {
  ToxCustomPDFEngine* engine = PDFEngine(Engine());
  if (!engine) {
    ToxPlainSheetDlg::OKClick();
    return;
  }
  // Checks first: a refused OK leaves every setting as it was.
  if (chkEnableEncryption->Checked() &&
      !(CheckConfirmation(*edOwnerPassword, *edConfirmOwnerPassword, u"Owner") &&
        CheckConfirmation(*edUserPassword, *edConfirmUserPassword, u"User") &&
        CheckPasswordCharacters(*edOwnerPassword, u"Owner") && CheckPasswordCharacters(*edUserPassword, u"User")))
    return;
  // The conversion can throw, so it sits ahead of the first write and its result waits in a local
  // until the end. It runs even while the edit is disabled, so the text must be a number with
  // transition None too.
  const Integer duration = platform::StrToInt(platform::UTF16ToUTF8(edPageTransitionDuration->Text()));

  // With no button chosen the index is -1, which is no valid mode; the stored mode is then kept.
  if (rgpEmbedTrueTypeFonts->ItemIndex() >= 0)
    engine->Preferences().EmbedTrueTypeFonts = static_cast<ToxTTFontEmbedding>(rgpEmbedTrueTypeFonts->ItemIndex());
  engine->SetBackgroundColor(pnlBackgroundColor->Color());
  engine->SetBackgroundImage(imgBackground->Picture());
  // The current value goes in as the fallback, so a list without a selection leaves its setting
  // alone. The other SelectedData calls in this method follow the same pattern.
  engine->SetBackgroundImageDisplayType(static_cast<ToxBackgroundDisplayType>(
      SelectedData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType())));

  engine->Compression().Enabled = chkCompressDocument->Checked();
  engine->Compression().Level = static_cast<ToxCompressionLevel>(
      SelectedData(*cbCompressionLevel, static_cast<std::int64_t>(engine->Compression().Level)));
  engine->SetFontEncoding(static_cast<ToxPDFFontEncoding>(SelectedData(*cbEncoding, engine->FontEncoding())));

  ToxPDFEncryptionSettings& encryption = engine->Encryption();
  encryption.Enabled = chkEnableEncryption->Checked();
  encryption.OwnerPassword = platform::WideToAnsi(edOwnerPassword->Text());
  encryption.UserPassword = platform::WideToAnsi(edUserPassword->Text());
  encryption.Level = static_cast<ToxPDFEncryptionLevel>(SelectedData(*cbEncryptionLevel, encryption.Level));
  // The array behind each list lives as long as the initializer_list variable it initialises, so
  // both stay valid for the loops below. A copy that outlived this method would dangle.
  std::initializer_list<PermissionBox> both = {
      {chkCopy, AllowCopy}, {chkModify, AllowModify}, {chkPrint, AllowPrint}, {chkAnnotation, AllowAnnotation}};
  std::initializer_list<PermissionBox> strong = {{chkFormFill, AllowFormFill},
                                                 {chkAccessibility, AllowAccessibility},
                                                 {chkDocumentAssembly, AllowDocAssembly},
                                                 {chkHighResolutionPrint, AllowHighResPrint}};
  for (const PermissionBox& entry : both) encryption.UserPermissions.Set(entry.permission, entry.box->Checked());
  // Tests the level stored just above, not the one the dialog opened with, so the level must be
  // written first. Going from 128 Bit to 40 Bit with Form Fill unticked leaves AllowFormFill as it
  // was.
  if (encryption.Level == el128bit)
    for (const PermissionBox& entry : strong) encryption.UserPermissions.Set(entry.permission, entry.box->Checked());

  ToxViewerPreferences& viewer = engine->ViewerPreferences();
  viewer.PageLayout = static_cast<ToxPageLayout>(SelectedData(*cbPageLayout, viewer.PageLayout));
  viewer.PageMode = static_cast<ToxPageMode>(SelectedData(*cbPageMode, viewer.PageMode));
  viewer.HideMenuBar = chkMenuBar->Checked();
  viewer.HideToolBar = chkToolBar->Checked();
  viewer.HideWindowUI = chkNavigationControls->Checked();
  ToxPresentationMode& presentation = viewer.PresentationMode();
  presentation.TransitionEffect =
      static_cast<ToxTransitionEffect>(SelectedData(*cbPageTransitionEffect, presentation.TransitionEffect));
  presentation.Duration = duration;
  ToxPlainSheetDlg::OKClick();
}

// Enabling the group also enables the 128-bit boxes in it, so the level rule has to follow and
// disable them again at 40 Bit. With encryption off that rule is skipped, since at 128 Bit it
// would enable them.
void ToxPDFEngineDlg::chkEnableEncryptionClick() {
  EnableControls(*gbEncryption, chkEnableEncryption->Checked());
  if (chkEnableEncryption->Checked()) cbEncryptionLevelChange();
}

// A list without a selection counts as 128 Bit. Only the enabled state changes; the ticks stay, so
// switching to 40 Bit and back loses none.
void ToxPDFEngineDlg::cbEncryptionLevelChange() {
  const bool strong = SelectedData(*cbEncryptionLevel, el128bit) == el128bit;
  for (platform::TCheckBox* box : {chkFormFill, chkAccessibility, chkDocumentAssembly, chkHighResolutionPrint})
    box->SetEnabled(strong);
}

void ToxPDFEngineDlg::chkCompressDocumentClick() {
  EnableControls(*gbUseCompression, chkCompressDocument->Checked());
}

// A list without a selection counts as None, which disables the duration.
void ToxPDFEngineDlg::cbPageTransitionEffectChange() {
  const bool enabled = SelectedData(*cbPageTransitionEffect, teNone) != teNone;
  lblPageTransitionDuration->SetEnabled(enabled);
  edPageTransitionDuration->SetEnabled(enabled);
  // ControlColors is indexed by state: 0 for disabled, 1 for enabled.
  edPageTransitionDuration->SetColor(ControlColors[enabled ? 1 : 0]);
  lblSecs->SetEnabled(enabled);
}

}  // namespace ox
