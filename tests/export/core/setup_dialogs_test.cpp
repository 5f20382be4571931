// The setup dialogs of the engines as headless forms: what creation and showing put in them,
// their enable rules, OK writing the settings back (and failing part way on a conversion
// error or a refused format, the dialog staying open), Cancel storing nothing, and the
// background picture and colour controls with their dialogs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "export/core/dialogs/image_preview_dlg.h"
#include "export/core/dialogs/plain_sheet_dlg.h"
#include "export/core/engine/plain_sheet_engine.h"
#include "export/core/support/export_constants.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/shell/shell.h"
#include "platform/ui/responder.h"
#include "tests/export/core/setup_dialog_fixture.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

using platform::TCheckBox;
using platform::TComboBox;
using platform::TEdit;
using platform::TRadioButton;

// A plain-sheet engine that shows the plain-sheet dialog and refuses the formats it is told to.
class TDialogEngine : public ToxCustomPlainSheetEngine {
 public:
  // While the set is empty every format is accepted; a test adds a format to have it refused.
  std::set<ToxOutputImageFormat> refused;
  bool IsImageFormatSupported(ToxOutputImageFormat format, std::string& message) override {
    message = "not here";
    return refused.count(format) == 0;
  }

 protected:
  // BeginDoc comes through here when the setup dialog is to be shown and none was assigned to the
  // engine, so the tests can run the complete path from BeginDoc to the stored settings.
  platform::TModalResult ExecuteSetupDialog() override { return ExecuteSetupDialogOf<ToxPlainSheetDlg>(*this); }
};

// The engine belongs to the fixture and the dialogs are locals of the tests, so a dialog is
// destroyed before the engine it points to.
class SetupDialogs : public SetupDialogTest {
 protected:
  void SetUp() override {
    // The base class comes first because it installs the headless backend and the exception
    // handler the dialogs depend on.
    SetupDialogTest::SetUp();
    engine.Preferences().SetOutputToUserStream(true);
  }

  // A plain-sheet dialog for the engine, shown without a modal loop.
  std::unique_ptr<ToxPlainSheetDlg> Shown() { return ShownFor<ToxPlainSheetDlg>(engine); }
  // Puts the control's name and its state into one string, so that a failed comparison of several
  // controls tells which one is wrong.
  static std::string State(platform::TControl& control) {
    return control.Name() + (control.Enabled() ? " on" : " off");
  }

  TDialogEngine engine;
};

// The dialog is created here without an engine and without being shown, so what is checked comes
// from creation alone.
TEST_F(SetupDialogs, CreationCaptionsTheFormFillsItsListsAndShowsThePreferences) {
  auto dialog = CreateSetupDialog<ToxPlainSheetDlg>();
  auto& pages = Get<platform::TListBox>(*dialog, "lstPages");
  ASSERT_EQ(pages.Items().Count(), 3);
  EXPECT_EQ(pages.Items()[2], u"Background");
  EXPECT_EQ(pages.ItemIndex(), 0);
  EXPECT_EQ(Get<platform::TPageControl>(*dialog, "pgcPages").ActivePage(), &Get<platform::TTabSheet>(*dialog, "tsPreferences"));
  // The e-mail page exists but is hidden, which is why the list has three entries.
  EXPECT_FALSE(Get<platform::TTabSheet>(*dialog, "tsEMail").TabVisible());
  EXPECT_EQ(Get<TCheckBox>(*dialog, "chkActiveHyperLinks").Caption(), u"Active HyperLinks");
  EXPECT_EQ(Get<TCheckBox>(*dialog, "chkEmailAfterCreate").Caption(), u"EMail After Create");
  EXPECT_EQ(Get<platform::TLabel>(*dialog, "lblProduct").Caption(), u"Pelloric Ombrexa");
  EXPECT_EQ(dialog->ClientWidth(), 479);
  EXPECT_EQ(dialog->ClientHeight(), 458);
  // Every list entry carries its value.
  struct ListCase {
    const char* name;
    int count;
    int probe;
    const char16_t* text;
  };
  for (const ListCase& c : {ListCase{"cbxOutputImageFormat", 7, ifCCITT3, u"CCITT3"},
                            ListCase{"cbxImagePixelFormat", 8, platform::pf15bit, u"15 bit"},
                            ListCase{"cbxBackgroundDisplayType", 10, dtCenterRight, u"Center-Right"}}) {
    auto& list = Get<TComboBox>(*dialog, c.name);
    ASSERT_EQ(list.Items().Count(), c.count) << c.name;
    // The probe serves both as the position in the list and as the expected value of the entry.
    // Other tests rely on the two being equal when they pass an enumeration value such as ifPNG to
    // SetItemIndex.
    EXPECT_EQ(list.Items()[c.probe], c.text) << c.name;
    EXPECT_EQ(list.Items().Data(c.probe), c.probe) << c.name;
  }
  // Nothing chosen yet: no JPEG quality, and without a picture nothing to preview or clear.
  std::vector<std::string> states;
  for (const char* name : {"lblJPEGQuality", "edtJPEGQuality", "btnPreview", "btnClearImage", "cbxBackgroundDisplayType",
                           "btnSelectImage", "edtHost"})
    states.push_back(State(Get<platform::TControl>(*dialog, name)));
  EXPECT_EQ(states, (std::vector<std::string>{"lblJPEGQuality off", "edtJPEGQuality off", "btnPreview off",
                                              "btnClearImage off", "cbxBackgroundDisplayType off", "btnSelectImage on",
                                              "edtHost off"}));
  // A disabled edit box also changes its colour, so the colour has to be kept in step with the
  // enabled state.
  EXPECT_EQ(Get<TEdit>(*dialog, "edtJPEGQuality").Color(), ControlColors[0]);
}

TEST_F(SetupDialogs, ShowingReadsTheEngineAndTheListChoosesPages) {
  // The engine is changed before the dialog is shown, because showing is when the settings are
  // read. Most values differ from their defaults, so a box left at its initial state would be
  // noticed.
  engine.Preferences().SetOpenAfterCreate(false);
  engine.Preferences().SetProcessAfterEachPage(true);
  engine.Preferences().ActiveHyperLinks = false;
  engine.SetItemsToRender(ToxItemsToRender{irText, irImage});
  engine.ImageSettings().ImagePixelFormat = platform::pf8bit;
  engine.ImageSettings().SourceDPI = 150;
  engine.DocInfo().SetTitle(u"Quarterly \u00DCbersicht");
  auto dialog = Shown();
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkOpenAfterCreate").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkProcessAfterEachPage").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkUseImagesAsResources").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkActiveHyperLinks").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkText").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkShape").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkImage").Checked());
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxImagePixelFormat").Text(), u"8 bit");
  EXPECT_EQ(Get<TEdit>(*dialog, "edtSourceDPI").Text(), u"150");
  EXPECT_EQ(Get<TEdit>(*dialog, "edtTitle").Text(), u"Quarterly \u00DCbersicht");
  // An engine without a page range: "All Pages" and an empty page edit.
  EXPECT_TRUE(Get<TRadioButton>(*dialog, "rbAllPages").Checked());
  EXPECT_EQ(Get<TEdit>(*dialog, "edtPages").Text(), u"");
  EXPECT_EQ(Get<platform::TLabel>(*dialog, "lblCaption").Caption(), u"Preferences");
  EXPECT_EQ(Get<platform::TLabel>(*dialog, "lblPagesExample").Caption(),
            u"Enter page numbers and/or page ranges separated by commas. For example, 1,3,5-12");

  auto& list = Get<platform::TListBox>(*dialog, "lstPages");
  // Entry 2 is Background. The click goes three pixels inside its rectangle, so the page changes
  // through the list's own mouse handling.
  platform::TRect entry = list.ItemRect(2);
  UserClick(list, {entry.left + 3, entry.top + 3});
  EXPECT_EQ(Get<platform::TPageControl>(*dialog, "pgcPages").ActivePage(), &Get<platform::TTabSheet>(*dialog, "tsBackground"));
  EXPECT_EQ(Get<platform::TLabel>(*dialog, "lblCaption").Caption(), u"Background");
}

TEST_F(SetupDialogs, TheJpegQualityFollowsImageAndTheJpegFormat) {
  auto dialog = Shown();
  // The image controls lie on this page, and it must be the visible one for clicks and keys to
  // reach them.
  dialog->ShowPage(1);
  auto& image = Get<TCheckBox>(*dialog, "chkImage");
  auto& format = Get<TComboBox>(*dialog, "cbxOutputImageFormat");
  auto& quality = Get<TEdit>(*dialog, "edtJPEGQuality");
  auto& pixels = Get<TComboBox>(*dialog, "cbxImagePixelFormat");
  ASSERT_TRUE(image.Checked());
  // Choosing the format from code applies the enable rule just as a choice by the user does: PNG
  // has no quality setting, so the edit closes.
  format.SetItemIndex(ifPNG);
  EXPECT_FALSE(quality.Enabled());
  // The user picks JPEG in the list: the quality opens.
  format.SetFocus();
  H().PressKey(platform::VK_UP);  // PNG -> GIF
  H().PressKey(platform::VK_UP);  // GIF -> JPEG
  H().Pump();
  ASSERT_EQ(format.Text(), u"JPEG");
  EXPECT_TRUE(quality.Enabled());
  EXPECT_EQ(quality.Color(), platform::clWindow);
  // "Image" off closes the whole image group, whatever the format.
  UserClick(image);
  EXPECT_FALSE(image.Checked());
  EXPECT_EQ((std::vector<std::string>{State(quality), State(format), State(pixels),
                                      State(Get<TEdit>(*dialog, "edtSourceDPI"))}),
            (std::vector<std::string>{"edtJPEGQuality off", "cbxOutputImageFormat off", "cbxImagePixelFormat off",
                                      "edtSourceDPI off"}));
  EXPECT_EQ(pixels.Color(), ControlColors[0]);
  // Checking Image again restores the state the format calls for. JPEG is still chosen, so the
  // quality opens along with the pixel format.
  UserClick(image);
  EXPECT_TRUE(pixels.Enabled());
  EXPECT_TRUE(quality.Enabled());
  // Keys go to the focused control, so the list takes the focus back after the clicks on the check
  // box.
  format.SetFocus();
  H().PressKey(platform::VK_DOWN);  // JPEG -> GIF
  H().Pump();
  EXPECT_FALSE(quality.Enabled());
  EXPECT_EQ(quality.Color(), ControlColors[0]);
}

TEST_F(SetupDialogs, ThePageEditTakesOnlyRangesAndChoosesTheRadioButton) {
  auto dialog = Shown();
  auto& pages = Get<TEdit>(*dialog, "edtPages");
  auto& all = Get<TRadioButton>(*dialog, "rbAllPages");
  auto& some = Get<TRadioButton>(*dialog, "rbPages");
  pages.SetFocus();
  H().Pump();
  // The characters are typed one at a time because the filter works on key presses. The letters,
  // the space and the point are dropped, so 2a,4 -6.x arrives as 2,4-6.
  for (char16_t ch : std::u16string(u"2a,4 -6.x")) H().Char(ch);
  H().Pump();
  EXPECT_EQ(pages.Text(), u"2,4-6");
  EXPECT_TRUE(some.Checked());
  // Five characters were accepted, so five backspaces empty the edit. The 8 is the backspace
  // character, which the filter has to let through.
  for (int i = 0; i < 5; ++i) H().PressKey(platform::VK_BACK, 8);
  H().Pump();
  EXPECT_EQ(pages.Text(), u"");
  EXPECT_TRUE(all.Checked());
  // Once the edit is empty there is no range left to choose, so both the mark and the focus go to
  // the other button.
  EXPECT_TRUE(all.Focused());
  // "Pages:" takes the focus to the edit; "All Pages" empties it.
  UserClick(some);
  EXPECT_TRUE(pages.Focused());
  // The text is set from code so that the click on All Pages has something to clear.
  pages.SetText(u"7");
  UserClick(all);
  EXPECT_EQ(pages.Text(), u"");
  EXPECT_TRUE(all.Checked());
}

TEST_F(SetupDialogs, OkStoresEverythingThroughTheEnginesSetupDialog) {
  engine.Preferences().SetShowSetupDialog(true);
  // The e-mail box is on the hidden page. A value other than the default shows that OK writes back
  // what was read and does not reset a setting the user cannot see.
  engine.Preferences().SetEmailAfterCreate(true);
  platform::TDialogResponder responder;
  // The answer is registered before BeginDoc and runs inside it, while the modal form is open. By
  // the time BeginDoc returns, OK has already stored the settings.
  responder.ExpectModalForm("oxPlainSheetDlg").Answer([&](platform::TCustomForm& form) {
    EXPECT_EQ(form.Position(), platform::poScreenCenter);
    EXPECT_EQ(form.BorderStyle(), platform::bsDialog);
    Get<TCheckBox>(form, "chkOpenAfterCreate").SetChecked(false);
    Get<TCheckBox>(form, "chkProcessAfterEachPage").SetChecked(true);
    Get<TCheckBox>(form, "chkUseImagesAsResources").SetChecked(false);
    Get<TCheckBox>(form, "chkActiveHyperLinks").SetChecked(false);
    Get<TCheckBox>(form, "chkShape").SetChecked(false);
    Get<TComboBox>(form, "cbxOutputImageFormat").SetItemIndex(ifPNG);
    Get<TEdit>(form, "edtJPEGQuality").SetText(u"55");
    Get<TComboBox>(form, "cbxImagePixelFormat").SetItemIndex(platform::pf4bit);
    Get<TEdit>(form, "edtSourceDPI").SetText(u"300");
    Get<TEdit>(form, "edtAuthor").SetText(u"A. Writer");
    Get<TEdit>(form, "edtKeywords").SetText(u"one, two");
    Get<TEdit>(form, "edtPages").SetText(u"2,4-6");
    UserClick(Get<platform::TButton>(form, "btnOK"));
  });
  engine.BeginDoc();
  // An empty report means that the expected dialog was shown and answered.
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(engine.EngineStatus(), esStarted);
  // With the page BeginDoc starts this makes six, enough for the range 2,4-6 to find its last
  // page.
  for (int page = 2; page <= 6; ++page) engine.NewPage();  // pages for the range to choose from
  engine.EndDoc();
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  const ToxPlainSheetPreferences& p = engine.Preferences();
  EXPECT_FALSE(p.OpenAfterCreate());
  EXPECT_TRUE(p.EmailAfterCreate());  // the hidden box keeps what it showed
  EXPECT_TRUE(p.ProcessAfterEachPage());
  EXPECT_FALSE(p.UseImagesAsResources());
  EXPECT_FALSE(p.ActiveHyperLinks);
  // Only the shape box was cleared, so text and images remain.
  EXPECT_EQ(engine.ItemsToRender(), (ToxItemsToRender{irText, irImage}));
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifPNG);
  // The quality is stored although PNG closes its edit; a disabled edit still gives its value to
  // OK.
  EXPECT_EQ(engine.ImageSettings().JPEGQuality(), 55);
  EXPECT_EQ(engine.ImageSettings().ImagePixelFormat, platform::pf4bit);
  EXPECT_EQ(engine.ImageSettings().SourceDPI, 300);
  EXPECT_EQ(engine.DocInfo().Author(), u"A. Writer");
  EXPECT_EQ(engine.DocInfo().Keywords(), u"one, two");
  EXPECT_EQ(engine.DocInfo().Title(), u"");
  EXPECT_EQ(engine.PagesToRender(), "2,4-6");
}

TEST_F(SetupDialogs, CancelStoresNothingAndCancelsTheDocument) {
  engine.Preferences().SetShowSetupDialog(true);
  // A range set beforehand shows two things: the dialog opens with Pages chosen and 3 in the edit,
  // and the range survives although All Pages is clicked before cancelling.
  engine.SetPagesToRender("3");
  platform::TDialogResponder responder;
  responder.ExpectModalForm("oxPlainSheetDlg").Answer([&](platform::TCustomForm& form) {
    EXPECT_TRUE(Get<TRadioButton>(form, "rbPages").Checked());
    EXPECT_EQ(Get<TEdit>(form, "edtPages").Text(), u"3");
    // The changes are spread over preferences, image settings and document information, so that a
    // part written back too early would show in the checks.
    Get<TCheckBox>(form, "chkOpenAfterCreate").SetChecked(false);
    Get<TEdit>(form, "edtSourceDPI").SetText(u"12");
    Get<TEdit>(form, "edtTitle").SetText(u"changed");
    UserClick(Get<TRadioButton>(form, "rbAllPages"));
    H().PressKey(platform::VK_ESCAPE);  // the cancel button
  });
  engine.BeginDoc();
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(engine.EngineStatus(), esCancelled);
  EXPECT_TRUE(engine.Preferences().OpenAfterCreate());
  EXPECT_EQ(engine.ImageSettings().SourceDPI, 96);
  EXPECT_EQ(engine.DocInfo().Title(), u"");
  EXPECT_EQ(engine.PagesToRender(), "3");
}

// OK writes the settings one after another and does not undo them when a later one fails. The
// exception ends in the application's handler, the modal result stays mrNone and the dialog can be
// corrected and confirmed again.
TEST_F(SetupDialogs, ConversionErrorsAndRefusedFormatsKeepTheDialogOpen) {
  engine.refused.insert(ifGIF);
  auto dialog = Shown();
  auto& ok = Get<platform::TButton>(*dialog, "btnOK");
  Get<TCheckBox>(*dialog, "chkActiveHyperLinks").SetChecked(false);
  Get<TEdit>(*dialog, "edtJPEGQuality").SetText(u"abc");  // no number: the quality stays
  // The resolution is converted strictly, so a fraction raises an error, unlike the quality, where
  // text that is no number is passed over.
  Get<TEdit>(*dialog, "edtSourceDPI").SetText(u"96.5");
  Get<TEdit>(*dialog, "edtAuthor").SetText(u"late");
  UserClick(ok);
  EXPECT_EQ(errors, std::vector<std::string>{"'96.5' is not a valid integer value"});
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_FALSE(engine.Preferences().ActiveHyperLinks);  // stored before the failing edit
  EXPECT_EQ(engine.ImageSettings().JPEGQuality(), 100);
  EXPECT_EQ(engine.DocInfo().Author(), u"");           // after it: not stored
  // A format the engine refuses.
  Get<TEdit>(*dialog, "edtSourceDPI").SetText(u"72");
  Get<TComboBox>(*dialog, "cbxOutputImageFormat").SetItemIndex(ifGIF);
  UserClick(ok);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "Invalid Image Format");
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  // The format is stored before the resolution. Its refusal therefore leaves both at their old
  // values, although 72 would have been accepted.
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifJPEG);
  EXPECT_EQ(engine.ImageSettings().SourceDPI, 96);
  // A page range the engine cannot read.
  Get<TComboBox>(*dialog, "cbxOutputImageFormat").SetItemIndex(ifBMP);
  Get<TEdit>(*dialog, "edtPages").SetText(u"1-2-3");
  UserClick(ok);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_EQ(engine.PagesToRender(), "");
  Get<TEdit>(*dialog, "edtPages").SetText(u"1-3");
  UserClick(ok);
  // The count is unchanged, so the last click raised nothing.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifBMP);
  EXPECT_EQ(engine.ImageSettings().SourceDPI, 72);
  // The author was typed before the first failed attempt and not again since; the dialog keeps its
  // edits through the errors.
  EXPECT_EQ(engine.DocInfo().Author(), u"late");
  EXPECT_EQ(engine.PagesToRender(), "1-3");
}

// A resolution of 0 or below (but -1, "the picture's own pixels") would give pictures no size
// or a negative one: OK refuses it like a text that is no number.
TEST_F(SetupDialogs, SourceDpiIsMinusOneOrAPositiveWholeNumber) {
  // stored is the resolution expected in the engine afterwards. For a refused text that is the 96
  // it started with.
  const struct {
    const char16_t* text;
    bool accepted;
    ox::Integer stored;
  } cases[] = {{u"0", false, 96}, {u"-5", false, 96}, {u"-2", false, 96}, {u"-1", true, -1}, {u"300", true, 300}};
  for (const auto& c : cases) {
    // A new engine and dialog for each row keep a value stored by one row from passing for the
    // result of the next.
    TDialogEngine dialogEngine;
    dialogEngine.Preferences().SetOutputToUserStream(true);
    auto dialog = ShownFor<ToxPlainSheetDlg>(dialogEngine);
    errors.clear();
    Get<TEdit>(*dialog, "edtSourceDPI").SetText(c.text);
    // The author is written after the resolution, so it tells whether OK went on or stopped at the
    // error.
    Get<TEdit>(*dialog, "edtAuthor").SetText(u"after");
    UserClick(Get<platform::TButton>(*dialog, "btnOK"));
    const std::string text = platform::UTF16ToUTF8(c.text);
    EXPECT_EQ(errors.empty(), c.accepted) << text;
    EXPECT_EQ(dialog->ModalResult(), c.accepted ? platform::mrOk : platform::mrNone) << text;
    EXPECT_EQ(dialogEngine.ImageSettings().SourceDPI, c.stored) << text;
    EXPECT_EQ(dialogEngine.DocInfo().Author(), c.accepted ? u"after" : u"") << text;
  }
}

// With "Pages:" chosen, a range that selects no page ("," or nothing) would export nothing:
// OK refuses it, naming the text, and the dialog stays open.
TEST_F(SetupDialogs, PagesChosenNeedARangeThatSelectsAPage) {
  // The last row is accepted although its first part is empty: one page that can be selected is
  // enough.
  const struct {
    const char16_t* text;
    const char* error;  // empty when accepted
  } cases[] = {{u",", "',' selects no page to export"},
               {u"", "'' selects no page to export"},
               {u"0", "'0' selects no page to export"},
               {u" , 2", ""}};
  for (const auto& c : cases) {
    TDialogEngine dialogEngine;
    dialogEngine.Preferences().SetOutputToUserStream(true);
    auto dialog = ShownFor<ToxPlainSheetDlg>(dialogEngine);
    errors.clear();
    Get<TEdit>(*dialog, "edtPages").SetText(c.text);
    // The button is set after the text, because changing the text chooses a button by itself and
    // an empty edit would lead back to All Pages.
    Get<TRadioButton>(*dialog, "rbPages").SetChecked(true);
    UserClick(Get<platform::TButton>(*dialog, "btnOK"));
    const std::string text = platform::UTF16ToUTF8(c.text);
    const bool accepted = *c.error == 0;
    EXPECT_EQ(errors, accepted ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << text;
    EXPECT_EQ(dialog->ModalResult(), accepted ? platform::mrOk : platform::mrNone) << text;
    // An accepted range is stored as it was typed, with its blanks and the leading comma, and is
    // not rewritten.
    EXPECT_EQ(dialogEngine.PagesToRender(), accepted ? text : "") << text;
  }
}

TEST_F(SetupDialogs, BackgroundPictureSwatchAndProductLink) {
  TTempFolder folder;
  std::string file = folder.File("back.bmp");
  {
    platform::TBitmap bmp;
    // The size is chosen for the preview: a picture of 40 by 30 gives a client area of 50 by 40,
    // which leaves a margin of 5 pixels on the four sides and puts the image at 5,5 to 45,35.
    bmp.SetSize(40, 30);
    bmp.SaveToFile(file);
  }
  auto dialog = Shown();
  dialog->ShowPage(2);
  platform::TDialogResponder responder;
  // The answers are given in the order in which the dialogs will appear, and before the clicks,
  // because a click does not return until its dialog is closed.
  responder.ExpectOpenDialog().Answer(file);
  responder.ExpectModalForm("Preview").Answer([](platform::TCustomForm& form) {
    auto& preview = dynamic_cast<ToxImgPrvwDlg&>(form);
    EXPECT_EQ(form.ClientWidth(), 50);
    EXPECT_EQ(form.ClientHeight(), 40);
    EXPECT_EQ(form.BorderStyle(), platform::bsSizeToolWin);
    EXPECT_EQ(preview.Image().BoundsRect(), (platform::TRect{5, 5, 45, 35}));
    EXPECT_EQ(preview.Image().Picture().Width(), 40);
    // Setting the result closes the preview; without it the modal form would stay open and the
    // click would not return.
    form.SetModalResult(platform::mrOk);
  });
  responder.ExpectColorDialog().Answer(platform::clRed);
  auto& preview = Get<platform::TButton>(*dialog, "btnPreview");
  UserClick(Get<platform::TButton>(*dialog, "btnSelectImage"));
  EXPECT_EQ(Get<platform::TImage>(*dialog, "imgBackground").Picture().Width(), 40);
  EXPECT_TRUE(preview.Enabled());
  EXPECT_TRUE(Get<TComboBox>(*dialog, "cbxBackgroundDisplayType").Enabled());
  UserClick(preview);
  // The swatch: a press and a release at one point run the colour dialog; a release elsewhere
  // does not.
  auto& swatch = Get<platform::TPanel>(*dialog, "pnlBackgroundColor");
  UserClick(swatch, {10, 10});
  EXPECT_EQ(swatch.Color(), platform::clRed);
  // The button is released 10 pixels to the right and 2 below the press, which counts as a drag
  // and not as a click on the swatch.
  H().MouseDown(platform::mbLeft, swatch.ClientToScreen({10, 10}));
  H().MouseUp(platform::mbLeft, swatch.ClientToScreen({20, 12}));
  H().Pump();
  // The report is read after the drag, so it covers the picture, preview and colour dialogs and
  // the drag as well.
  EXPECT_EQ(responder.Report(), "");
  UserClick(Get<platform::TButton>(*dialog, "btnClearImage"));
  // Clearing removes the graphic itself, and the controls that need a picture close again.
  EXPECT_EQ(Get<platform::TImage>(*dialog, "imgBackground").Picture().Graphic(), nullptr);
  EXPECT_FALSE(preview.Enabled());
  EXPECT_FALSE(Get<platform::TLabel>(*dialog, "lblBackgroundDisplayType").Enabled());
  // The product label opens the maker's site (the tests' opener only records it).
  OpenedFiles().clear();
  UserClick(Get<platform::TLabel>(*dialog, "lblProduct"));
  EXPECT_EQ(OpenedFiles(), std::vector<std::string>{ProductWebAddress});
}

TEST_F(SetupDialogs, TheEMailPageFollowsItsBoxesAndNumericEditsTakeDecimals) {
  auto dialog = Shown();
  // A page outside the list can still be shown by its index; the list then has no entry to mark
  // and its index becomes -1.
  dialog->ShowPage(3);  // not listed, but there
  EXPECT_EQ(Get<platform::TListBox>(*dialog, "lstPages").ItemIndex(), -1);
  auto& email = Get<TCheckBox>(*dialog, "chkEmailAfterCreate");
  auto& authentication = Get<TCheckBox>(*dialog, "chkAuthentication");
  auto& password = Get<TEdit>(*dialog, "edtPassword");
  EXPECT_EQ(password.PasswordChar(), u'*');
  UserClick(email);
  EXPECT_TRUE(Get<TEdit>(*dialog, "edtHost").Enabled());
  // Two clicks switch authentication on and off again, so the password has to close after having
  // been open.
  UserClick(authentication);
  UserClick(authentication);
  EXPECT_FALSE(password.Enabled());
  EXPECT_EQ(password.Color(), ControlColors[0]);
  // Switching e-mail off closes the authentication box too, since it depends on the box above it.
  UserClick(email);
  EXPECT_FALSE(authentication.Enabled());
  // The key handler derived dialogs give their decimal edits.
  auto& host = Get<TEdit>(*dialog, "edtHost");
  // The host edit has to be enabled again before it can take the focus and receive the keys.
  UserClick(email);
  // The host edit merely serves as a box to type into; the handler being tested replaces its own.
  host.OnKeyPress = &ToxDocumentDlg::NumericKeyPress;
  host.SetFocus();
  // The x, the comma and the minus sign are dropped, which leaves 12.5. The backspace passes the
  // handler and removes the 5, giving 12. with its point.
  for (char16_t ch : std::u16string(u"1x2.5,-")) H().Char(ch);
  H().PressKey(platform::VK_BACK, 8);
  H().Pump();
  EXPECT_EQ(host.Text(), u"12.");
  EXPECT_EQ(engine.Preferences().EmailAfterCreate(), false);  // nothing stored without OK
}

}  // namespace
}  // namespace ox_test
