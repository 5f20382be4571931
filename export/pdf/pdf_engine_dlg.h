// The PDF engine's setup dialog: the plain-sheet dialog with the font-embedding choice on its
// Preferences page, an "Advanced" page (compression, font encoding, encryption with passwords,
// level and user permissions) and a "Viewer Preferences" page (page layout and mode, hidden
// viewer elements, page transitions). Its output image format list offers BMP, JPEG and the
// two fax formats.
//
// What holds:
// - The encryption group follows "Encrypt Document"; inside it the four permissions that only
//   the 128-bit level knows are enabled only with "128 Bit". The compression group follows
//   "Compress Document"; the duration controls are enabled unless the transition is "None".
// - OK with encryption on and a password that differs from its confirmation says so, shows the
//   password edit and stores nothing, so no document is locked with a mistyped password; so
//   does a password with characters the ANSI code page lacks, which would otherwise lock the
//   file with question marks its owner never typed. A
//   duration that is no whole number raises the conversion error before anything is stored.
//   Otherwise OK stores, in this order: font embedding and background; compression and font
//   encoding; encryption, passwords (bytes of the ANSI code page) and level; the permissions
//   (at "40 Bit" the four 128-bit ones keep their values); the viewer preferences; then what
//   the plain-sheet dialog stores.
// - Cancel stores nothing.
#pragma once

#include "export/core/dialogs/plain_sheet_dlg.h"

namespace ox {

class ToxPDFEngineDlg : public ToxPlainSheetDlg {
 public:
  explicit ToxPDFEngineDlg(platform::TComponent* AOwner = nullptr);
  // The plain-sheet creation, then the output formats cut to four, the lists of the PDF
  // settings filled (each entry with its enumeration value) and the two pages listed.
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;

  // Leaving a confirmation edit while encryption is on: a differing confirmation brings the
  // message and the focus back to its password edit.
  void edConfirmPasswordExit(platform::TEdit& Confirm);
  void chkEnableEncryptionClick();
  void cbEncryptionLevelChange();
  void chkCompressDocumentClick();
  void cbPageTransitionEffectChange();

  platform::TRadioGroup* rgpEmbedTrueTypeFonts;

  platform::TTabSheet* tsPDFAdvanced;
  platform::TCheckBox* chkCompressDocument;
  platform::TGroupBox* gbUseCompression;
  platform::TLabel* lblCompressionLevel;
  platform::TComboBox* cbCompressionLevel;
  platform::TLabel* lblFontEncoding;
  platform::TComboBox* cbEncoding;
  platform::TCheckBox* chkEnableEncryption;
  platform::TGroupBox* gbEncryption;
  platform::TLabel* lblOwnerPassword;
  platform::TEdit* edOwnerPassword;
  platform::TLabel* lblConfirmOwnerPassword;
  platform::TEdit* edConfirmOwnerPassword;
  platform::TLabel* lblUserPassword;
  platform::TEdit* edUserPassword;
  platform::TLabel* lblConfirmUserPassword;
  platform::TEdit* edConfirmUserPassword;
  platform::TLabel* lblEncryptionLevel;
  platform::TComboBox* cbEncryptionLevel;
  platform::TGroupBox* gbUserPermissions;
  platform::TCheckBox* chkPrint;
  platform::TCheckBox* chkModify;
  platform::TCheckBox* chkCopy;
  platform::TCheckBox* chkAnnotation;
  platform::TCheckBox* chkFormFill;
  platform::TCheckBox* chkAccessibility;
  platform::TCheckBox* chkDocumentAssembly;
  platform::TCheckBox* chkHighResolutionPrint;

  platform::TTabSheet* tsViewerPreferences;
  platform::TLabel* lblPageLayout;
  platform::TComboBox* cbPageLayout;
  platform::TLabel* lblPageMode;
  platform::TComboBox* cbPageMode;
  platform::TGroupBox* gbHideUIElements;
  platform::TCheckBox* chkMenuBar;
  platform::TCheckBox* chkToolBar;
  platform::TCheckBox* chkNavigationControls;
  platform::TGroupBox* gbPresentationMode;
  platform::TLabel* lblPageTransitionEffect;
  platform::TComboBox* cbPageTransitionEffect;
  platform::TLabel* lblPageTransitionDuration;
  platform::TEdit* edPageTransitionDuration;
  platform::TLabel* lblSecs;

 private:
  // Whether the password and its confirmation agree; when not, the message naming the pair
  // (Which: "Owner" or "User") and the focus on the password edit.
  bool CheckConfirmation(platform::TEdit& Password, platform::TEdit& Confirm, const char16_t* Which);
  // Whether every character of the password has its byte in the ANSI code page; when not, the
  // message naming the password and the focus on its edit.
  bool CheckPasswordCharacters(platform::TEdit& Password, const char16_t* Which);
  // The error message with "Please re-enter." below it, then the focus on the password edit.
  void RefusePassword(platform::TEdit& Password, const std::u16string& Message);
};

}  // namespace ox
