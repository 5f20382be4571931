// The setup dialogs of the plain-text and SVG engines as headless forms: their pages and
// lists, what showing reads from the engine, OK writing the settings back through the engine's
// own dialog (and staying open on a conversion error), and the font and separator controls.
#include <gtest/gtest.h>

#include "export/formats/svg/svg_engine.h"
#include "export/formats/svg/svg_engine_dlg.h"
#include "export/formats/text/text_engine_dlg.h"
#include "tests/export/core/setup_dialog_fixture.h"

namespace ox_test {
namespace {

using namespace ox;
using platform::TCheckBox;
using platform::TComboBox;
using platform::TEdit;

// Gives each test a fresh text engine and a fresh SVG engine. Both write into one memory stream,
// so running a document needs no output file; the tests look at settings and status, not at the
// bytes written.
class FormatDialogs : public SetupDialogTest {
 protected:
  // The base fixture is set up first. Each engine needs both calls: the preference that selects
  // user stream output, and the stream itself.
  void SetUp() override {
    SetupDialogTest::SetUp();
    text.Preferences().SetOutputToUserStream(true);
    text.SetUserStream(&out);
    svg.Preferences().SetOutputToUserStream(true);
    svg.SetUserStream(&out);
  }

  ToxTextEngine text;
  ToxSVGEngine svg;
  platform::TMemoryStream out;
};

TEST_F(FormatDialogs, TheTextDialogOffersPreferencesAndFormatting) {
  // Created without an engine, so what follows is the dialog's own content and not settings read
  // on showing.
  auto dialog = CreateSetupDialog<ToxTextEngineDlg>();
  EXPECT_EQ(dialog->Caption(), u"Text Setup");
  auto& pages = Get<platform::TListBox>(*dialog, "lstPages");
  EXPECT_EQ(Entries(pages.Items()), (std::vector<std::u16string>{u"Preferences", u"Formatting"}));
  // The content and background pages still exist in the form and can be looked up by name; they
  // are only hidden.
  EXPECT_FALSE(Get<platform::TTabSheet>(*dialog, "tsContent").Visible());
  EXPECT_FALSE(Get<platform::TTabSheet>(*dialog, "tsBackground").Visible());
  auto& spacing = Get<TComboBox>(*dialog, "cbLineSpacing");
  EXPECT_EQ(Entries(spacing.Items()), (std::vector<std::u16string>{u"Actual", u"One Blank", u"Two Blank",
                                                                   u"Three Blank", u"Four Blank", u"Five Blank"}));
  // Each entry's data carries an enum value beside its caption; here position 4, "Four Blank", is
  // checked.
  EXPECT_EQ(spacing.Items().Data(4), lsFourBlank);
  std::vector<std::u16string> captions;
  // The names are looked up through the common base TControl, as they mix labels, boxes and a
  // panel. Their order must match the captions compared below.
  for (const char* name : {"tsTextFormatting", "lblTextLineSpacing", "lblTextColumnSpacing", "chkUseSeparator",
                           "lblSeparator", "lblTextDefaultFont", "pnlDefaultFont", "chkTextPageEndLines",
                           "chkInsertPageBreaks", "chkTextSingleFile"})
    captions.push_back(Get<platform::TControl>(*dialog, name).Caption());
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Formatting", u"Line Spacing:", u"Column Spacing:",
                                                   u"Separator Mode", u"Separator:", u"Default Document Font:",
                                                   u"AaBbYyZz", u"Page End Lines", u"Insert Page Breaks",
                                                   u"Single File"}));
}

TEST_F(FormatDialogs, ShowingTheTextDialogReadsTheEngineAndTheListChoosesFormatting) {
  // The engine is set before the dialog is shown, because showing is what copies its settings into
  // the controls. Line spacing, page breaks and single file are left alone, so their checks below
  // see the engine's defaults.
  text.SetUseSeparator(true);
  text.SetSeparator(u';');
  text.SetColumnSpacing(3);
  text.SetPageEndLines(false);
  text.DefaultFont().SetName("Courier New");
  auto dialog = ShownFor<ToxTextEngineDlg>(text);
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkUseSeparator").Checked());
  EXPECT_EQ(Get<TEdit>(*dialog, "edSeparator").Text(), u";");
  EXPECT_TRUE(Get<TEdit>(*dialog, "edSeparator").Enabled());
  EXPECT_EQ(Get<TEdit>(*dialog, "edColumnSpacing").Text(), u"3");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbLineSpacing").Text(), u"Actual");
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkTextPageEndLines").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkInsertPageBreaks").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkTextSingleFile").Checked());
  EXPECT_EQ(Get<platform::TPanel>(*dialog, "pnlDefaultFont").Font().Name(), "Courier New");

  auto& list = Get<platform::TListBox>(*dialog, "lstPages");
  // Entry 1 is "Formatting". The click lands three pixels inside the entry's rectangle, so the
  // page changes through the list's own click handling and not through ShowPage.
  const platform::TRect entry = list.ItemRect(1);
  UserClick(list, {entry.left + 3, entry.top + 3});
  EXPECT_EQ(Get<platform::TPageControl>(*dialog, "pgcPages").ActivePage(),
            &Get<platform::TTabSheet>(*dialog, "tsTextFormatting"));
  EXPECT_EQ(Get<platform::TLabel>(*dialog, "lblCaption").Caption(), u"Formatting");
  // "Separator Mode" off closes the separator group.
  UserClick(Get<TCheckBox>(*dialog, "chkUseSeparator"));
  EXPECT_FALSE(Get<TEdit>(*dialog, "edSeparator").Enabled());
  EXPECT_FALSE(Get<platform::TLabel>(*dialog, "lblSeparator").Enabled());
}

TEST_F(FormatDialogs, OkStoresTheTextSettingsThroughTheEnginesDialog) {
  // Makes BeginDoc open the setup dialog. The dialog is modal, so both answers have to be
  // registered before BeginDoc is called.
  text.Preferences().SetShowSetupDialog(true);
  platform::TDialogResponder responder;
  responder.ExpectModalForm("oxTextEngineDlg").Answer([&](platform::TCustomForm& form) {
    // The formatting page must be in front before the font button can be clicked; values set
    // directly on controls do not depend on the page shown.
    dynamic_cast<ToxTextEngineDlg&>(form).ShowPage(1);
    Get<TCheckBox>(form, "chkTextSingleFile").SetChecked(false);
    Get<TCheckBox>(form, "chkInsertPageBreaks").SetChecked(false);
    Get<TEdit>(form, "edColumnSpacing").SetText(u"-1");
    // Two characters are entered on purpose: the engine keeps a single separator character, and
    // the check below expects the first one, '|'.
    Get<TEdit>(form, "edSeparator").SetText(u"|x");
    Get<TComboBox>(form, "cbLineSpacing").SetItemIndex(lsTwoBlank);
    Get<TEdit>(form, "edtPages").SetText(u"2");
    // Opens the font dialog while the setup dialog is still running; the second expectation
    // answers it before OK is clicked.
    UserClick(Get<platform::TButton>(form, "sbtnSetDefaultFont"));
    UserClick(Get<platform::TButton>(form, "btnOK"));
  });
  responder.ExpectFontDialog().Answer([](platform::TFont& font) {
    font.SetName("Courier New");
    font.SetSize(14);
  });
  text.BeginDoc();
  // An empty report means that the expected dialogs appeared and were answered; without this check
  // a dialog that never opened could go unnoticed.
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(text.EngineStatus(), esStarted);
  text.NewPage();  // a second page for the range "2" to choose
  text.EndDoc();
  EXPECT_EQ(text.EngineStatus(), esFinished);
  EXPECT_FALSE(text.SingleFile());
  EXPECT_FALSE(text.InsertPageBreaks());
  EXPECT_EQ(text.ColumnSpacing(), -1);
  // The separator is stored even though separator mode was not switched on. With the mode off, the
  // line spacing chosen is kept as well.
  EXPECT_EQ(text.Separator(), u'|');
  EXPECT_EQ(text.LineSpacing(), lsTwoBlank);
  EXPECT_EQ(text.DefaultFont().Name(), "Courier New");
  EXPECT_EQ(text.DefaultFont().Size(), 14);
  EXPECT_EQ(text.PagesToRender(), "2");
}

TEST_F(FormatDialogs, ANonNumericColumnSpacingKeepsTheTextDialogOpen) {
  auto dialog = ShownFor<ToxTextEngineDlg>(text);
  dialog->ShowPage(1);
  auto& ok = Get<platform::TButton>(*dialog, "btnOK");
  // OK stores the controls one after another and stops at the first that fails to convert. This
  // box comes before the column spacing and the single file box after it, so the two show where
  // storing stopped.
  UserClick(Get<TCheckBox>(*dialog, "chkUseSeparator"));  // on
  Get<TEdit>(*dialog, "edColumnSpacing").SetText(u"two");
  Get<TComboBox>(*dialog, "cbLineSpacing").SetItemIndex(lsOneBlank);
  Get<TCheckBox>(*dialog, "chkTextSingleFile").SetChecked(false);
  UserClick(ok);
  EXPECT_EQ(errors, std::vector<std::string>{"'two' is not a valid integer value"});
  // mrNone means that the modal loop would go on, leaving the user to correct the entry.
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_TRUE(text.UseSeparator());  // stored before the failing edit
  EXPECT_TRUE(text.SingleFile());    // after it: not stored
  Get<TEdit>(*dialog, "edColumnSpacing").SetText(u"0");
  UserClick(ok);
  // Still the one message from the first attempt: the corrected value raised no new one, and the
  // second OK ran through to the settings it had not reached before.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
  EXPECT_EQ(text.ColumnSpacing(), 0);
  EXPECT_EQ(text.LineSpacing(), lsActual);  // separator mode keeps actual spacing
  EXPECT_FALSE(text.SingleFile());
}

TEST_F(FormatDialogs, TheSvgDialogOffersJpegAndPngAndShowsTheEnginesFormat) {
  auto created = CreateSetupDialog<ToxSVGEngineDlg>();
  EXPECT_EQ(created->Caption(), u"SVG Setup");
  EXPECT_EQ(Entries(Get<platform::TListBox>(*created, "lstPages").Items()),
            (std::vector<std::u16string>{u"Preferences", u"Content"}));
  auto& formats = Get<TComboBox>(*created, "cbxOutputImageFormat");
  // The list holds all four formats, but being listed does not mean being accepted: choosing a
  // CCITT entry is refused when OK is pressed.
  EXPECT_EQ(Entries(formats.Items()), (std::vector<std::u16string>{u"JPEG", u"PNG", u"CCITT3", u"CCITT4"}));
  EXPECT_EQ(formats.Items().Data(1), ifPNG);

  svg.ImageSettings().SetOutputImageFormat(ifPNG);
  svg.ImageSettings().SetJPEGQuality(70);
  auto dialog = ShownFor<ToxSVGEngineDlg>(svg);
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxOutputImageFormat").Text(), u"PNG");
  EXPECT_EQ(Get<TEdit>(*dialog, "edtJPEGQuality").Text(), u"70");
  // The quality is shown even for PNG, so the value is not lost from view, but it can be edited
  // only while JPEG is the format.
  EXPECT_FALSE(Get<TEdit>(*dialog, "edtJPEGQuality").Enabled());

  svg.ImageSettings().SetOutputImageFormat(ifJPEG);
  // A second dialog is needed because the format is read on showing; the one already open would
  // not follow the engine.
  auto jpeg = ShownFor<ToxSVGEngineDlg>(svg);
  EXPECT_EQ(Get<TComboBox>(*jpeg, "cbxOutputImageFormat").Text(), u"JPEG");
  EXPECT_TRUE(Get<TEdit>(*jpeg, "edtJPEGQuality").Enabled());
}

TEST_F(FormatDialogs, OkStoresTheSvgSettingsAndARefusedFormatKeepsTheDialogOpen) {
  svg.Preferences().SetShowSetupDialog(true);
  platform::TDialogResponder responder;
  responder.ExpectModalForm("oxSVGEngineDlg").Answer([&](platform::TCustomForm& form) {
    Get<TComboBox>(form, "cbxOutputImageFormat").SetItemIndex(2);  // CCITT3: refused
    UserClick(Get<platform::TButton>(form, "btnOK"));
    // The refusal leaves the form open, so the same answer can go on, choose another format and
    // press OK again within one BeginDoc.
    EXPECT_EQ(form.ModalResult(), platform::mrNone);
    Get<TComboBox>(form, "cbxOutputImageFormat").SetItemIndex(1);  // PNG
    Get<TCheckBox>(form, "chkActiveHyperLinks").SetChecked(false);
    UserClick(Get<platform::TButton>(form, "btnOK"));
  });
  svg.BeginDoc();
  EXPECT_EQ(responder.Report(), "");
  // Exactly one message: the first OK was refused and the second passed.
  EXPECT_EQ(errors, std::vector<std::string>{"Invalid Image Format"});
  EXPECT_EQ(svg.EngineStatus(), esStarted);
  svg.EndDoc();
  EXPECT_EQ(svg.ImageSettings().OutputImageFormat(), ifPNG);
  EXPECT_FALSE(svg.Preferences().ActiveHyperLinks);
}

}  // namespace
}  // namespace ox_test
