// The PDF setup dialog as a headless form: its pages and lists, what showing reads from the
// engine, the enable rules of encryption, compression and transitions, the password
// confirmation, and OK and Cancel writing back (or not) through the engine's own dialog.
#include <gtest/gtest.h>

#include "export/pdf/pdf_engine_dlg.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/responder.h"
#include "tests/export/core/setup_dialog_fixture.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

using platform::TCheckBox;
using platform::TComboBox;
using platform::TEdit;

// Fixture that gives the engine settings which mostly differ from its defaults, so a dialog
// showing its own defaults instead of the engine's values fails. The tests drive the form through
// its named controls, then compare control state with the engine. gtest builds a new fixture for
// each test, so a setting stored by one test can't reach the next.
class PdfSetupDialog : public ox_test::SetupDialogTest {
 protected:
  void SetUp() override {
    SetupDialogTest::SetUp();
    // Encryption() hands out a reference, so these assignments change the engine's own settings.
    // The defaults are off, 128 bit, empty passwords and all permissions; the values here
    // contradict each of them.
    ToxPDFEncryptionSettings& encryption = engine.Encryption();
    encryption.Enabled = true;
    encryption.Level = el40bit;
    encryption.OwnerPassword = "boss";
    encryption.UserPassword = "reader";
    // One permission that counts at both levels and one that belongs to 128 bit only. The pair
    // lets the tests tell ordinary boxes from those the 40-bit level closes.
    encryption.UserPermissions = {AllowPrint, AllowFormFill};
    engine.ViewerPreferences().PageMode = pmUseThumbs;
    engine.ViewerPreferences().HideToolBar = true;
    engine.ViewerPreferences().PresentationMode().TransitionEffect = teDissolve;
    engine.ViewerPreferences().PresentationMode().Duration = 3;
    // Compression starts off so that a test can tick its box and use this flag to see whether OK
    // stored anything.
    engine.Compression().Enabled = false;
    engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  }
  // Reads the control as a plain TControl, so the same call serves labels, edits, combo boxes and
  // group boxes.
  bool Enabled(platform::TComponent& dialog, const char* name) { return Get<platform::TControl>(dialog, name).Enabled(); }
  // Whether the four permissions of the 128-bit level are enabled (all alike, or a failure).
  bool StrongPermissionsEnabled(platform::TComponent& dialog) {
    // The first box is the reference for the other three. A mixed state fails the test through
    // EXPECT_EQ but the function still returns, so the caller's own check runs too.
    const bool first = Enabled(dialog, "chkFormFill");
    for (const char* name : {"chkAccessibility", "chkDocumentAssembly", "chkHighResolutionPrint"})
      EXPECT_EQ(Enabled(dialog, name), first) << name;
    return first;
  }

  TestPDFEngine engine;
};

TEST_F(PdfSetupDialog, PagesListsAndCaptions) {
  // Made without an engine, so what follows checks the form's own lists and captions, not values
  // read from settings.
  auto dialog = CreateSetupDialog<ToxPDFEngineDlg>();
  EXPECT_EQ(dialog->Caption(), u"PDF Setup");
  EXPECT_EQ(Entries(Get<platform::TListBox>(*dialog, "lstPages").Items()),
            (std::vector<std::u16string>{u"Preferences", u"Content", u"Background", u"Advanced", u"Viewer Preferences"}));
  // The list chooses pages by position.
  auto& pages = Get<platform::TPageControl>(*dialog, "pgcPages");
  // Positions 3 and 4 must match "Advanced" and "Viewer Preferences" in the list above. The other
  // tests pass the same numbers to ShowPage.
  EXPECT_EQ(pages.Pages(3), &Get<platform::TTabSheet>(*dialog, "tsPDFAdvanced"));
  EXPECT_EQ(pages.Pages(4), &Get<platform::TTabSheet>(*dialog, "tsViewerPreferences"));
  auto& formats = Get<TComboBox>(*dialog, "cbxOutputImageFormat");
  EXPECT_EQ(Entries(formats.Items()), (std::vector<std::u16string>{u"BMP", u"JPEG", u"CCITT3", u"CCITT4"}));
  // The entry's data holds the format's enum value alongside the visible text; here entry 3,
  // "CCITT4", carries ifCCITT4.
  EXPECT_EQ(formats.Items().Data(3), ifCCITT4);
  auto& fonts = Get<platform::TRadioGroup>(*dialog, "rgpEmbedTrueTypeFonts");
  EXPECT_EQ(fonts.Caption(), u"Embed Used TrueType Fonts");
  EXPECT_EQ(fonts.Items().Strings(), (std::vector<std::u16string>{u"None", u"Full", u"Subset"}));
  EXPECT_EQ(fonts.Columns(), 3);
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbEncryptionLevel").Items()),
            (std::vector<std::u16string>{u"40 Bit", u"128 Bit"}));
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbCompressionLevel").Items()),
            (std::vector<std::u16string>{u"Fastest", u"Normal", u"Maximum"}));
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbEncoding").Items()[4], u"PDFDocEncoding");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbPageLayout").Items()[2], u"Two Column Left");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbPageMode").Items()[3], u"Full Screen");
  auto& effects = Get<TComboBox>(*dialog, "cbPageTransitionEffect");
  // ASSERT rather than EXPECT, because the next lines read entry 16, which exists only if there
  // are 17 entries.
  ASSERT_EQ(effects.Items().Count(), 17);
  EXPECT_EQ(effects.Items()[16], u"Glitter Top-Left To Bottom-Right");
  EXPECT_EQ(effects.Items().Data(16), teGlitterTopLeftToBottomRight);
  // The captions are gathered in the order of the names and compared as one list, so a control
  // added to the loop needs its caption at the same place in the expected list.
  std::vector<std::u16string> captions;
  for (const char* name : {"chkCompressDocument", "lblCompressionLevel", "lblFontEncoding", "chkEnableEncryption",
                           "lblOwnerPassword", "lblConfirmOwnerPassword", "lblUserPassword", "lblConfirmUserPassword",
                           "lblEncryptionLevel", "gbUserPermissions", "chkHighResolutionPrint", "lblPageLayout",
                           "gbHideUIElements", "chkNavigationControls", "gbPresentationMode",
                           "lblPageTransitionEffect", "lblPageTransitionDuration", "lblSecs"})
    captions.push_back(Get<platform::TControl>(*dialog, name).Caption());
  EXPECT_EQ(captions, (std::vector<std::u16string>{
                          u"Compress Document", u"Compression Level:", u"Font Encoding:", u"Encrypt Document",
                          u"Owner Password:", u"Confirm Owner Password:", u"User Password:", u"Confirm User Password:",
                          u"Level:", u"User Permissions", u"High Resolution Print", u"Page Layout:",
                          u"Hide UI Elements", u"Navigation Controls", u"Presentation Mode",
                          u"Page Transition Effect:", u"Page Transition Duration:", u"Secs"}));
  for (const char* name : {"edOwnerPassword", "edConfirmOwnerPassword", "edUserPassword", "edConfirmUserPassword"})
    EXPECT_EQ(Get<TEdit>(*dialog, name).PasswordChar(), u'*') << name;
}

TEST_F(PdfSetupDialog, ShowingReadsTheSettingsAndAppliesTheEnableRules) {
  auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
  EXPECT_EQ(Get<platform::TRadioGroup>(*dialog, "rgpEmbedTrueTypeFonts").ItemIndex(), etfSubset);
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkCompressDocument").Checked());
  // With compression off the level can't be chosen, yet the combo box still shows the stored
  // level, as the next line checks.
  EXPECT_FALSE(Enabled(*dialog, "cbCompressionLevel"));
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbCompressionLevel").Text(), u"Maximum");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbEncoding").Text(), u"WinAnsiEncoding");
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkEnableEncryption").Checked());
  EXPECT_EQ(Get<TEdit>(*dialog, "edOwnerPassword").Text(), u"boss");
  // The confirmation boxes are filled from the stored passwords as well. Otherwise pressing OK
  // without touching the passwords would count as a mismatch.
  EXPECT_EQ(Get<TEdit>(*dialog, "edConfirmOwnerPassword").Text(), u"boss");
  EXPECT_EQ(Get<TEdit>(*dialog, "edConfirmUserPassword").Text(), u"reader");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbEncryptionLevel").Text(), u"40 Bit");
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkPrint").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkCopy").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkFormFill").Checked());
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbPageMode").Text(), u"Use Thumbs");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbPageLayout").Text(), u"One Column");
  // These boxes mean "hide": HideToolBar is set in SetUp, so its box is ticked, while the menu
  // bar's stays clear.
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkToolBar").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkMenuBar").Checked());
  EXPECT_EQ(Get<TEdit>(*dialog, "edPageTransitionDuration").Text(), u"3");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxOutputImageFormat").Text(), u"JPEG");

  // 40 bit: the four permissions of revision 3 are closed; the other four stay open.
  EXPECT_FALSE(StrongPermissionsEnabled(*dialog));
  EXPECT_TRUE(Enabled(*dialog, "chkAnnotation"));
  dialog->ShowPage(3);
  auto& level = Get<TComboBox>(*dialog, "cbEncryptionLevel");
  // Index 1 is "128 Bit" and 0 is "40 Bit". The test calls OnChange itself after setting the
  // index, in place of a user's pick, and checks the enable rules after that call.
  level.SetItemIndex(1);
  level.OnChange(&level);
  EXPECT_TRUE(StrongPermissionsEnabled(*dialog));
  level.SetItemIndex(0);
  level.OnChange(&level);

  // "Encrypt Document" off closes the whole group; on again re-applies the 40-bit rule.
  UserClick(Get<TCheckBox>(*dialog, "chkEnableEncryption"));
  for (const char* name : {"edOwnerPassword", "edConfirmUserPassword", "lblUserPassword", "cbEncryptionLevel",
                           "chkPrint", "chkAnnotation", "gbUserPermissions"})
    EXPECT_FALSE(Enabled(*dialog, name)) << name;
  EXPECT_FALSE(StrongPermissionsEnabled(*dialog));
  UserClick(Get<TCheckBox>(*dialog, "chkEnableEncryption"));
  EXPECT_TRUE(Enabled(*dialog, "edOwnerPassword"));
  EXPECT_TRUE(Enabled(*dialog, "chkPrint"));
  // Enabling the group again must not simply open every control in it: the level is still 40 bit,
  // so these four stay closed while "chkPrint" opens.
  EXPECT_FALSE(StrongPermissionsEnabled(*dialog));

  // Transition "None" closes the duration controls.
  EXPECT_TRUE(Enabled(*dialog, "edPageTransitionDuration"));
  dialog->ShowPage(4);
  auto& effect = Get<TComboBox>(*dialog, "cbPageTransitionEffect");
  // Entry 0 is the "None" effect. The check before it shows the duration open under teDissolve, so
  // the closing is due to this change.
  effect.SetItemIndex(0);
  effect.OnChange(&effect);
  for (const char* name : {"edPageTransitionDuration", "lblPageTransitionDuration", "lblSecs"})
    EXPECT_FALSE(Enabled(*dialog, name)) << name;
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(PdfSetupDialog, LeavingADifferentConfirmationWarnsAndFocusesThePassword) {
  auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
  dialog->ShowPage(3);
  auto& confirm = Get<TEdit>(*dialog, "edConfirmUserPassword");
  confirm.SetText(u"Reader");  // the comparison heeds case
  // The order matters: the confirmation must hold the focus before it can lose it, and the
  // responder must be waiting before the focus moves, because the message box appears during that
  // move.
  confirm.SetFocus();
  platform::TDialogResponder responder;
  auto& box = responder.ExpectMessageBox("The User Passwords do not match.").Answer(platform::IDOK);
  // Focus is sent to the owner password, but the last check finds it on the user password, so the
  // dialog has redirected it after the warning.
  Get<TEdit>(*dialog, "edOwnerPassword").SetFocus();
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(box.Request().text, u"The User Passwords do not match.\r\nPlease re-enter.");
  EXPECT_EQ(box.Request().buttons, std::vector<platform::Integer>{platform::IDOK});
  EXPECT_TRUE(Get<TEdit>(*dialog, "edUserPassword").Focused());
}

TEST_F(PdfSetupDialog, OkRefusesMismatchedPasswordsAndStoresNothing) {
  auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
  Get<TEdit>(*dialog, "edConfirmOwnerPassword").SetText(u"bos");
  // A valid change elsewhere on the form. If OK stored settings before comparing passwords,
  // compression would be on at the end.
  Get<TCheckBox>(*dialog, "chkCompressDocument").SetChecked(true);
  platform::TDialogResponder responder;
  responder.ExpectMessageBox("The Owner Passwords do not match.").Answer(platform::IDOK);
  UserClick(Get<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  // The test never calls ShowPage, so the dialog itself has to bring up the page with the
  // offending edit before focusing it.
  EXPECT_EQ(Get<platform::TPageControl>(*dialog, "pgcPages").ActivePage(), &Get<platform::TTabSheet>(*dialog, "tsPDFAdvanced"));
  EXPECT_TRUE(Get<TEdit>(*dialog, "edOwnerPassword").Focused());
  EXPECT_FALSE(engine.Compression().Enabled);
  EXPECT_EQ(engine.Encryption().OwnerPassword, "boss");
}

// A password is written as bytes of the ANSI code page; one with characters the code page lacks
// would lock the file with question marks that its owner never typed.
TEST_F(PdfSetupDialog, OkRefusesAPasswordTheCodePageCannotHold) {
  // The first text is wholly Cyrillic; the second has one Chinese character after plain letters,
  // showing that a single character is enough for refusal.
  const struct {
    const char* password;
    const char* confirm;
    std::u16string text;
    const char* message;
  } cases[] = {
      {"edOwnerPassword", "edConfirmOwnerPassword", u"\u043F\u0430\u0440\u043E\u043B\u044C",
       "The Owner Password holds characters a PDF password cannot hold."},
      {"edUserPassword", "edConfirmUserPassword", u"key \u5BC6",
       "The User Password holds characters a PDF password cannot hold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    // A new dialog for each case reads the engine's passwords again. With the first one reused,
    // the bad owner password would still be there when the user password is tried.
    auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
    Get<TEdit>(*dialog, c.password).SetText(c.text);
    // Both boxes get the same text so that the mismatch check passes and only the character check
    // can refuse.
    Get<TEdit>(*dialog, c.confirm).SetText(c.text);
    platform::TDialogResponder responder;
    auto& box = responder.ExpectMessageBox(c.message).Answer(platform::IDOK);
    UserClick(Get<platform::TButton>(*dialog, "btnOK"));
    EXPECT_EQ(responder.Report(), "");
    EXPECT_EQ(box.Request().text, platform::UTF8ToUTF16(c.message) + u"\r\nPlease re-enter.");
    EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
    EXPECT_TRUE(Get<TEdit>(*dialog, c.password).Focused());
    EXPECT_EQ(engine.Encryption().OwnerPassword, "boss");
    EXPECT_EQ(engine.Encryption().UserPassword, "reader");
  }
  // With encryption off the passwords are not used and nothing is refused.
  auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
  // The same text that was refused above now passes, and no responder is set up because no message
  // is expected.
  Get<TCheckBox>(*dialog, "chkEnableEncryption").SetChecked(false);
  Get<TEdit>(*dialog, "edUserPassword").SetText(cases[0].text);
  Get<TEdit>(*dialog, "edConfirmUserPassword").SetText(cases[0].text);
  UserClick(Get<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
}

TEST_F(PdfSetupDialog, ADurationThatIsNoNumberFailsBeforeAnythingIsStored) {
  auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
  // The duration is a whole number, so "2.5" fails to convert. The edits after it are valid, with
  // matching passwords, so finding them unstored shows that the conversion comes before the first
  // store.
  Get<TEdit>(*dialog, "edPageTransitionDuration").SetText(u"2.5");
  Get<TCheckBox>(*dialog, "chkCompressDocument").SetChecked(true);
  Get<TEdit>(*dialog, "edOwnerPassword").SetText(u"new");
  Get<TEdit>(*dialog, "edConfirmOwnerPassword").SetText(u"new");
  UserClick(Get<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(errors, std::vector<std::string>{"'2.5' is not a valid integer value"});
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_FALSE(engine.Compression().Enabled);
  EXPECT_EQ(engine.Encryption().OwnerPassword, "boss");
  EXPECT_EQ(engine.ViewerPreferences().PresentationMode().Duration, 3);
}

TEST_F(PdfSetupDialog, OkStoresTheSettingsAndCancelStoresNothing) {
  // With this preference set, BeginDoc opens the setup dialog itself, and the button pressed there
  // decides whether the document starts.
  engine.Preferences().SetShowSetupDialog(true);
  // Both runs make exactly these edits, so any difference in what is stored comes from the button
  // alone.
  const auto edit = [](platform::TCustomForm& form) {
    auto& dialog = dynamic_cast<ToxPDFEngineDlg&>(form);
    dialog.ShowPage(3);
    Get<platform::TRadioGroup>(form, "rgpEmbedTrueTypeFonts").SetItemIndex(etfFull);
    Get<TCheckBox>(form, "chkCompressDocument").SetChecked(true);
    Get<TComboBox>(form, "cbCompressionLevel").SetItemIndex(0);
    Get<TComboBox>(form, "cbEncoding").SetItemIndex(fePDFDocEncoding);
    // The accented letter exists in the ANSI code page, so this password is accepted, unlike the
    // Cyrillic one in the earlier test.
    for (const char* name : {"edUserPassword", "edConfirmUserPassword"}) Get<TEdit>(form, name).SetText(u"caf\u00E9");
    // At 40 bit the four permissions of revision 3 keep their values whatever their boxes say.
    for (const char* name : {"chkAnnotation", "chkCopy", "chkAccessibility"}) Get<TCheckBox>(form, name).SetChecked(true);
    Get<TCheckBox>(form, "chkFormFill").SetChecked(false);
    Get<TCheckBox>(form, "chkPrint").SetChecked(false);
    dialog.ShowPage(4);
    Get<TComboBox>(form, "cbPageLayout").SetItemIndex(plTwoColumnRight);
    Get<TCheckBox>(form, "chkMenuBar").SetChecked(true);
    Get<TComboBox>(form, "cbPageTransitionEffect").SetItemIndex(teBoxOutward);
    Get<TEdit>(form, "edPageTransitionDuration").SetText(u"7");
  };
  {
    // The inner block ends this responder's life before the second one is created for the OK run.
    platform::TDialogResponder responder;
    responder.ExpectModalForm("oxPDFEngineDlg").Answer([&](platform::TCustomForm& form) {
      edit(form);
      UserClick(Get<platform::TButton>(form, "btnCancel"));
    });
    engine.BeginDoc();
    EXPECT_EQ(responder.Report(), "");
    EXPECT_EQ(engine.EngineStatus(), esCancelled);
  }
  EXPECT_EQ(engine.Preferences().EmbedTrueTypeFonts, etfSubset);
  EXPECT_FALSE(engine.Compression().Enabled);
  EXPECT_EQ(engine.Encryption().UserPassword, "reader");
  EXPECT_EQ(engine.ViewerPreferences().PresentationMode().Duration, 3);

  platform::TDialogResponder responder;
  responder.ExpectModalForm("oxPDFEngineDlg").Answer([&](platform::TCustomForm& form) {
    edit(form);
    UserClick(Get<platform::TButton>(form, "btnOK"));
  });
  engine.BeginDoc();
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(engine.EngineStatus(), esStarted);
  engine.EndDoc();
  EXPECT_EQ(engine.Preferences().EmbedTrueTypeFonts, etfFull);
  EXPECT_TRUE(engine.Compression().Enabled);
  EXPECT_EQ(engine.Compression().Level, ToxCompressionLevel::clFastest);
  EXPECT_EQ(engine.FontEncoding(), fePDFDocEncoding);
  const ToxPDFEncryptionSettings& encryption = engine.Encryption();
  EXPECT_TRUE(encryption.Enabled);
  EXPECT_EQ(encryption.Level, el40bit);
  EXPECT_EQ(encryption.OwnerPassword, "boss");
  EXPECT_EQ(encryption.UserPassword, "caf\xE9");  // the ANSI code page's bytes
  // Starting from print and form fill, the edits add copy and annotation and remove print. Ticking
  // accessibility and clearing form fill have no effect at 40 bit, so form fill survives and
  // accessibility stays out.
  EXPECT_EQ(encryption.UserPermissions, (ToxUserPermissions{AllowCopy, AllowAnnotation, AllowFormFill}));
  ToxViewerPreferences& viewer = engine.ViewerPreferences();
  EXPECT_EQ(viewer.PageLayout, plTwoColumnRight);
  // The page mode and the hidden tool bar were not edited, so OK must write back the values the
  // dialog read when shown.
  EXPECT_EQ(viewer.PageMode, pmUseThumbs);
  EXPECT_TRUE(viewer.HideMenuBar);
  EXPECT_TRUE(viewer.HideToolBar);
  EXPECT_EQ(viewer.PresentationMode().TransitionEffect, teBoxOutward);
  EXPECT_EQ(viewer.PresentationMode().Duration, 7);
}

}  // namespace
}  // namespace ox_pdf_test
