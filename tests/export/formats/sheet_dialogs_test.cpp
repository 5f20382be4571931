// The spreadsheet engines' setup dialogs as headless forms: the pages each keeps, the key
// filters of the Formatting edits, OK storing the sheet settings (and stopping at an edit that
// holds no number), and the Quattro Pro background colour.
#include <gtest/gtest.h>

#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/spreadsheet_dlg.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tests/export/core/setup_dialog_fixture.h"

namespace ox_test {
namespace {

using namespace ox;
using platform::NamedControl;
using platform::TCheckBox;
using platform::TEdit;

class SheetDialogs : public SetupDialogTest {
 protected:
  // Sends the characters one by one to the focused edit, so its key filter sees each of them.
  // SetText puts in a whole text without typing. The first Pump lets the focus change settle
  // before the keys arrive.
  void Type(TEdit& edit, std::u16string_view text) {
    edit.SetFocus();
    H().Pump();
    for (char16_t ch : text) H().Char(ch);
    H().Pump();
  }
  // The list entries, and the pages in page-control order.
  static std::vector<std::u16string> Entries(platform::TComponent& dialog) {
    std::vector<std::u16string> entries;
    auto& list = NamedControl<platform::TListBox>(dialog, "lstPages");
    for (platform::Integer i = 0; i < list.Items().Count(); ++i) entries.push_back(list.Items()[i]);
    return entries;
  }
  // Returns component names, not captions, so pages without an entry in the list can be told apart
  // too.
  static std::vector<std::string> Pages(platform::TComponent& dialog) {
    std::vector<std::string> pages;
    auto& control = NamedControl<platform::TPageControl>(dialog, "pgcPages");
    for (platform::Integer i = 0; i < control.PageCount(); ++i) pages.push_back(control.Pages(i)->Name());
    return pages;
  }
};

TEST_F(SheetDialogs, EachDialogKeepsThePagesOfItsEngine) {
  // The maker is a function because the dialogs are of different classes; each case builds its
  // own.
  struct Case {
    std::function<std::unique_ptr<ToxSpreadSheetDlg>()> make;
    const char16_t* title;
    std::vector<std::u16string> entries;
    std::vector<std::string> pages;
  };
  // Five pages exist but two have a list entry. In every case below the listed pages come first
  // and in list order, so an entry's index is also its page's index.
  const std::vector<std::string> textPages = {"tsPreferences", "tsFormatting", "tsEMail", "tsContent", "tsBackground"};
  const Case cases[] = {
      {[] { return CreateSetupDialog<ToxSYLKEngineDlg>(); }, u"SYLK Setup", {u"Preferences", u"Formatting"}, textPages},
      {[] { return CreateSetupDialog<ToxDIFEngineDlg>(); }, u"DIF Setup", {u"Preferences", u"Formatting"}, textPages},
      {[] { return CreateSetupDialog<ToxLotusEngineDlg>(); }, u"Lotus Setup", {u"Preferences", u"Formatting"}, textPages},
      {[] { return CreateSetupDialog<ToxQuattroProEngineDlg>(); },
       u"Quattro Pro Setup",
       {u"Preferences", u"Background", u"Formatting"},
       {"tsPreferences", "tsBackground", "tsFormatting", "tsEMail", "tsContent"}},
  };
  for (const Case& c : cases) {
    auto dialog = c.make();
    SCOPED_TRACE(platform::UTF16ToUTF8(c.title));
    EXPECT_EQ(dialog->Caption(), c.title);
    EXPECT_EQ(Entries(*dialog), c.entries);
    EXPECT_EQ(Pages(*dialog), c.pages);
    EXPECT_EQ(NamedControl<TCheckBox>(*dialog, "chkAutoFormatCells").Caption(), u"Auto Format Cells");
    EXPECT_EQ(NamedControl<platform::TLabel>(*dialog, "lblScaleY").Caption(), u"Scale Y:");
  }
  // Quattro Pro: only the colour swatch of the Background page is usable.
  auto qpro = CreateSetupDialog<ToxQuattroProEngineDlg>();
  // The controls are of different kinds, so they are looked up by their common base class.
  for (const char* name : {"btnSelectImage", "btnPreview", "btnClearImage", "cbxBackgroundDisplayType", "imgBackground"})
    EXPECT_FALSE(NamedControl<platform::TControl>(*qpro, name).Enabled()) << name;
  EXPECT_TRUE(NamedControl<platform::TControl>(*qpro, "pnlBackgroundColor").Enabled());
}

TEST_F(SheetDialogs, TheFormattingEditsFilterKeys) {
  ToxSYLKEngine engine;
  auto dialog = ShownFor<ToxSYLKEngineDlg>(engine);
  dialog->ShowPage(1);  // Formatting, the second entry
  EXPECT_EQ(NamedControl<platform::TLabel>(*dialog, "lblCaption").Caption(), u"Formatting");
  auto& rows = NamedControl<TEdit>(*dialog, "edRowSpacing");
  auto& scale = NamedControl<TEdit>(*dialog, "edScaleX");
  // These are the values of a fresh engine: a row spacing of -1 and a scale of 1.
  EXPECT_EQ(rows.Text(), u"-1");
  EXPECT_EQ(scale.Text(), u"1");
  rows.SetText(u"");
  // The spacing edit takes digits and a minus, so the two letters are dropped and -1 is left.
  Type(rows, u"a-1x");
  EXPECT_EQ(rows.Text(), u"-1");
  scale.SetText(u"");
  // The scale edit takes digits and one decimal point: 1.5 goes in, the second point is refused, 2
  // goes in, and the minus is refused, which leaves 1.52.
  Type(scale, u"1.5.2-");
  EXPECT_EQ(scale.Text(), u"1.52");
}

TEST_F(SheetDialogs, OkStoresTheSheetSettingsInOrderAndStopsAtAnEditWithoutANumber) {
  ToxLotusEngine engine;
  auto dialog = ShownFor<ToxLotusEngineDlg>(engine);
  // Each control is given a value that differs from the engine's current one, so the checks after
  // the click show which settings were reached. The edits are filled in the order in which OK
  // stores them, with the faulty one in between.
  NamedControl<TCheckBox>(*dialog, "chkAutoFormatCells").SetChecked(true);
  NamedControl<TEdit>(*dialog, "edColumnSpacing").SetText(u"2");
  NamedControl<TEdit>(*dialog, "edRowSpacing").SetText(u"0");
  NamedControl<TEdit>(*dialog, "edScaleX").SetText(u"");  // no number
  NamedControl<TEdit>(*dialog, "edScaleY").SetText(u"0.5");
  NamedControl<TCheckBox>(*dialog, "chkOpenAfterCreate").SetChecked(false);
  UserClick(NamedControl<platform::TButton>(*dialog, "btnOK"));
  ASSERT_EQ(errors.size(), 1u);
  // The failed OK reports one error and leaves the dialog open, so the user can correct the edit.
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_TRUE(engine.Preferences().AutoFormatCells);
  // What was stored before the failing edit stays in the engine; nothing is rolled back.
  EXPECT_EQ(engine.Formatting().ColumnSpacing(), 2);
  EXPECT_EQ(engine.Formatting().RowSpacing(), 0);
  EXPECT_EQ(engine.Formatting().ScaleY(), 1.0f);           // after the failing edit
  EXPECT_TRUE(engine.Preferences().OpenAfterCreate());     // the common part did not run
  // The same dialog is corrected and confirmed again. This time OK gets past Scale X, so Scale Y
  // and the common settings are stored too.
  NamedControl<TEdit>(*dialog, "edScaleX").SetText(u"1.25");
  UserClick(NamedControl<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
  // 1.25 and 0.5 have exact float values, so comparing for equality is sound.
  EXPECT_EQ(engine.Formatting().ScaleX(), 1.25f);
  EXPECT_EQ(engine.Formatting().ScaleY(), 0.5f);
  EXPECT_FALSE(engine.Preferences().OpenAfterCreate());
}

TEST_F(SheetDialogs, QuattroProEditsTheBackgroundColour) {
  ToxQuattroProEngine engine;
  // The colour is set before the dialog is shown, since the swatch takes its first value from the
  // engine.
  engine.SetBackgroundColor(platform::clYellow);
  auto dialog = ShownFor<ToxQuattroProEngineDlg>(engine);
  auto& swatch = NamedControl<platform::TPanel>(*dialog, "pnlBackgroundColor");
  EXPECT_EQ(swatch.Color(), platform::clYellow);
  // Changing the panel's colour stands in for picking one; the click on OK is what carries it to
  // the engine.
  swatch.SetColor(platform::clAqua);
  UserClick(NamedControl<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(engine.BackgroundColor(), platform::clAqua);
}

// The engine shows its own dialog when the preferences ask for one.
TEST_F(SheetDialogs, TheEngineShowsItsDialog) {
  ToxDIFEngine engine;
  engine.Preferences().SetShowSetupDialog(true);
  // Output goes to the stream set below, so the run needs no file name.
  engine.Preferences().SetOutputToUserStream(true);
  platform::TStringStream out;
  engine.SetUserStream(&out);
  platform::TDialogResponder responder;
  // The answer must be set up before BeginDoc: the dialog is modal, and BeginDoc does not return
  // until something closes it. The handler checks the caption, then presses Escape.
  responder.ExpectModalForm("").Answer([&](platform::TCustomForm& form) {
    EXPECT_EQ(form.Caption(), u"DIF Setup");
    H().PressKey(platform::VK_ESCAPE);
  });
  engine.BeginDoc();
  EXPECT_EQ(responder.Report(), "");
  // Escape in the dialog ends the whole export: BeginDoc returns with the engine cancelled, not
  // started.
  EXPECT_EQ(engine.EngineStatus(), esCancelled);
}

}  // namespace
}  // namespace ox_test
