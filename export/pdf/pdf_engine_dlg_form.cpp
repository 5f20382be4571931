// The PDF setup dialog as designed: its own controls, where they sit, and which handler each
// event runs. Captions and list entries come with FormCreate.
#include "export/pdf/pdf_engine_dlg.h"

namespace ox {

using platform::TRect;

// Builds the controls from the outside in: a page or group box must exist before it is passed as
// the parent of the next control. The base constructor runs first and has to supply pgcPages and
// tsPreferences, which are used here without a test. Rectangles are relative to the parent, so
// moving a group box moves its contents with it.
ToxPDFEngineDlg::ToxPDFEngineDlg(platform::TComponent* AOwner) : ToxPlainSheetDlg(AOwner) {
  SetName("oxPDFEngineDlg");
  rgpEmbedTrueTypeFonts =
      MakeDialogControl<platform::TRadioGroup>(this, tsPreferences, "rgpEmbedTrueTypeFonts", TRect{8, 234, 320, 276});
  // One column for each of the three embedding choices, which puts them in a single row.
  rgpEmbedTrueTypeFonts->SetColumns(3);

  // The list on the left chooses pages by position: the two pages follow Background, before the
  // hidden e-mail page.
  const auto sheet = [this](const char* name, platform::Integer index) {
    auto* page = new platform::TTabSheet(this);
    page->SetName(name);
    // The page joins the page control before its index is set, because the index is a position
    // among that control's pages.
    page->SetPageControl(pgcPages);
    // The tab is hidden since pages are chosen from the list.
    page->SetTabVisible(false);
    page->SetPageIndex(index);
    return page;
  };
  // The order of the two calls matters: Advanced goes in at 3, then Viewer Preferences at 4,
  // directly behind it. The entries FormCreate adds to lstPages must keep the same order.
  tsPDFAdvanced = sheet("tsPDFAdvanced", 3);
  tsViewerPreferences = sheet("tsViewerPreferences", 4);

  chkCompressDocument =
      MakeDialogControl<platform::TCheckBox>(this, tsPDFAdvanced, "chkCompressDocument", TRect{8, 4, 320, 21});
  chkCompressDocument->OnClick = [this](platform::TObject*) { chkCompressDocumentClick(); };
  // The check box above sits on the page and not in this group. chkCompressDocumentClick disables
  // the group, and a check box inside it could then not be ticked again. The encryption check box
  // and gbEncryption are arranged the same way.
  gbUseCompression = MakeDialogControl<platform::TGroupBox>(this, tsPDFAdvanced, "gbUseCompression", TRect{8, 22, 320, 58});
  lblCompressionLevel =
      MakeDialogControl<platform::TLabel>(this, gbUseCompression, "lblCompressionLevel", TRect{12, 16, 132, 31});
  cbCompressionLevel =
      MakeDialogControl<platform::TComboBox>(this, gbUseCompression, "cbCompressionLevel", TRect{136, 13, 296, 34});
  // Placed on the page itself, so the font encoding stays available with compression off.
  lblFontEncoding = MakeDialogControl<platform::TLabel>(this, tsPDFAdvanced, "lblFontEncoding", TRect{12, 66, 132, 81});
  cbEncoding = MakeDialogControl<platform::TComboBox>(this, tsPDFAdvanced, "cbEncoding", TRect{144, 63, 304, 84});

  chkEnableEncryption =
      MakeDialogControl<platform::TCheckBox>(this, tsPDFAdvanced, "chkEnableEncryption", TRect{8, 90, 320, 107});
  chkEnableEncryption->OnClick = [this](platform::TObject*) { chkEnableEncryptionClick(); };
  gbEncryption = MakeDialogControl<platform::TGroupBox>(this, tsPDFAdvanced, "gbEncryption", TRect{8, 108, 320, 340});
  // Makes one label and edit pair. The edit is returned and the label goes out through a reference
  // to its member pointer. For top 14 the edit spans 14 to 35 and the label 17 to 32, three units
  // lower to line up with the text. The rows start 24 apart, which leaves 3 between edits 21 high.
  const auto passwordRow = [this](const char* labelName, platform::TLabel*& label, const char* editName,
                                  platform::Integer top) {
    label = MakeDialogControl<platform::TLabel>(this, gbEncryption, labelName, TRect{12, top + 3, 160, top + 18});
    auto* edit = MakeDialogControl<platform::TEdit>(this, gbEncryption, editName, TRect{164, top, 300, top + 21});
    edit->SetPasswordChar(u'*');
    return edit;
  };
  edOwnerPassword = passwordRow("lblOwnerPassword", lblOwnerPassword, "edOwnerPassword", 14);
  edConfirmOwnerPassword = passwordRow("lblConfirmOwnerPassword", lblConfirmOwnerPassword, "edConfirmOwnerPassword", 38);
  edUserPassword = passwordRow("lblUserPassword", lblUserPassword, "edUserPassword", 62);
  edConfirmUserPassword = passwordRow("lblConfirmUserPassword", lblConfirmUserPassword, "edConfirmUserPassword", 86);
  // Only the confirmation edits get an exit handler: on leaving the password edit itself, the
  // confirmation has usually not been typed yet.
  edConfirmOwnerPassword->OnExit = [this](platform::TObject*) { edConfirmPasswordExit(*edConfirmOwnerPassword); };
  edConfirmUserPassword->OnExit = [this](platform::TObject*) { edConfirmPasswordExit(*edConfirmUserPassword); };
  lblEncryptionLevel = MakeDialogControl<platform::TLabel>(this, gbEncryption, "lblEncryptionLevel", TRect{12, 113, 160, 128});
  cbEncryptionLevel = MakeDialogControl<platform::TComboBox>(this, gbEncryption, "cbEncryptionLevel", TRect{164, 110, 300, 131});
  cbEncryptionLevel->OnChange = [this](platform::TObject*) { cbEncryptionLevelChange(); };
  // Lies inside gbEncryption, so the permissions are switched together with the rest of the
  // encryption group.
  gbUserPermissions =
      MakeDialogControl<platform::TGroupBox>(this, gbEncryption, "gbUserPermissions", TRect{12, 138, 300, 228});
  const struct {
    const char* name;
    // Points at the dialog's member, not at a control, so that the loop can store each new check
    // box there.
    platform::TCheckBox** box;
  } permissions[] = {{"chkPrint", &chkPrint},
                     {"chkModify", &chkModify},
                     {"chkCopy", &chkCopy},
                     {"chkAnnotation", &chkAnnotation},
                     {"chkFormFill", &chkFormFill},
                     {"chkAccessibility", &chkAccessibility},
                     {"chkDocumentAssembly", &chkDocumentAssembly},
                     {"chkHighResolutionPrint", &chkHighResolutionPrint}};
  // The bound is written out and must match the number of table entries.
  for (platform::Integer k = 0; k < 8; ++k) {
    // Fills two columns of four, top to bottom, so table order decides the place: the first four
    // entries go left, the four 128-bit permissions right. For k = 5, chkAccessibility, left is
    // 140 and top is 16 + 1 * 18 = 34, giving the rectangle 140, 34, 268, 51.
    const platform::Integer left = k < 4 ? 10 : 140, top = 16 + (k % 4) * 18;
    *permissions[k].box = MakeDialogControl<platform::TCheckBox>(this, gbUserPermissions, permissions[k].name,
                                                                 TRect{left, top, left + 128, top + 17});
  }

  lblPageLayout = MakeDialogControl<platform::TLabel>(this, tsViewerPreferences, "lblPageLayout", TRect{12, 11, 132, 26});
  cbPageLayout = MakeDialogControl<platform::TComboBox>(this, tsViewerPreferences, "cbPageLayout", TRect{136, 8, 316, 29});
  lblPageMode = MakeDialogControl<platform::TLabel>(this, tsViewerPreferences, "lblPageMode", TRect{12, 39, 132, 54});
  cbPageMode = MakeDialogControl<platform::TComboBox>(this, tsViewerPreferences, "cbPageMode", TRect{136, 36, 316, 57});
  gbHideUIElements =
      MakeDialogControl<platform::TGroupBox>(this, tsViewerPreferences, "gbHideUIElements", TRect{8, 66, 320, 146});
  chkMenuBar = MakeDialogControl<platform::TCheckBox>(this, gbHideUIElements, "chkMenuBar", TRect{12, 18, 300, 35});
  chkToolBar = MakeDialogControl<platform::TCheckBox>(this, gbHideUIElements, "chkToolBar", TRect{12, 38, 300, 55});
  chkNavigationControls =
      MakeDialogControl<platform::TCheckBox>(this, gbHideUIElements, "chkNavigationControls", TRect{12, 58, 300, 75});
  gbPresentationMode =
      MakeDialogControl<platform::TGroupBox>(this, tsViewerPreferences, "gbPresentationMode", TRect{8, 154, 320, 266});
  lblPageTransitionEffect =
      MakeDialogControl<platform::TLabel>(this, gbPresentationMode, "lblPageTransitionEffect", TRect{12, 18, 300, 33});
  cbPageTransitionEffect =
      MakeDialogControl<platform::TComboBox>(this, gbPresentationMode, "cbPageTransitionEffect", TRect{12, 36, 300, 57});
  // Keeps the duration controls in step while the user changes the effect; FormShow calls the same
  // method for the initial state.
  cbPageTransitionEffect->OnChange = [this](platform::TObject*) { cbPageTransitionEffectChange(); };
  lblPageTransitionDuration =
      MakeDialogControl<platform::TLabel>(this, gbPresentationMode, "lblPageTransitionDuration", TRect{12, 69, 172, 84});
  edPageTransitionDuration =
      MakeDialogControl<platform::TEdit>(this, gbPresentationMode, "edPageTransitionDuration", TRect{176, 66, 226, 87});
  lblSecs = MakeDialogControl<platform::TLabel>(this, gbPresentationMode, "lblSecs", TRect{232, 69, 292, 84});
}

}  // namespace ox
