// The Excel engine's setup dialog as a headless form: its pages and disabled controls, the
// workbook settings shown and stored, and OK stopping at a pages-per-worksheet edit without a
// number after the items, image settings and background are stored.
#include <gtest/gtest.h>

#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/spreadsheet_dlg.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/setup_dialog_fixture.h"
#include "tests/export/formats/source_dpi_cases.h"

namespace ox_test {
namespace {

using namespace ox;
using platform::NamedControl;
using platform::TCheckBox;
using platform::TEdit;

class ExcelDialog : public SetupDialogTest {};

TEST_F(ExcelDialog, KeepsEveryPageAndOffersOnlyTheWorkbookImageFormats) {
  auto dialog = CreateSetupDialog<ToxExcelEngineDlg>();
  EXPECT_EQ(dialog->Caption(), u"Excel Setup");
  auto& list = NamedControl<platform::TListBox>(*dialog, "lstPages");
  // Fatal on a mismatch, because the next check reads index 3 and needs all four entries to be
  // there.
  ASSERT_EQ(list.Items().Count(), 4);
  EXPECT_EQ(list.Items()[3], u"Formatting");
  auto& formats = NamedControl<platform::TComboBox>(*dialog, "cbxOutputImageFormat");
  for (platform::Integer i = 0; i < formats.Items().Count(); ++i) {
    const auto format = formats.Items().Data(i);
    // The format is compared through the value attached to each item, so the check does not depend
    // on how the caption is worded; the caption only labels a failure.
    EXPECT_TRUE(format != ifJPEG && format != ifGIF && format != ifPNG) << platform::UTF16ToUTF8(formats.Items()[i]);
  }
  // The loop above would also pass on an empty list, so this makes sure it had formats to look at.
  EXPECT_GE(formats.Items().Count(), 2);
  EXPECT_FALSE(NamedControl<platform::TControl>(*dialog, "edtAuthor").Enabled());
  EXPECT_FALSE(NamedControl<platform::TControl>(*dialog, "cbxBackgroundDisplayType").Enabled());
}

TEST_F(ExcelDialog, ShowsAndStoresTheWorkbookSettings) {
  ToxExcelEngine engine;
  // Both values are set before the dialog is shown, so finding them in its controls proves they
  // were read from the engine.
  engine.Preferences().PagesPerWorksheet = 3;
  engine.Preferences().PrintGridLines = true;
  engine.SetBackgroundColor(platform::clYellow);
  auto dialog = ShownFor<ToxExcelEngineDlg>(engine);
  auto& pages = NamedControl<TEdit>(*dialog, "edPagePerWorkSheet");
  EXPECT_EQ(pages.Text(), u"3");
  EXPECT_TRUE(NamedControl<TCheckBox>(*dialog, "chkPrintGridLines").Checked());
  EXPECT_FALSE(NamedControl<TCheckBox>(*dialog, "chkPageMargins").Checked());
  EXPECT_EQ(NamedControl<TCheckBox>(*dialog, "chkPageMargins").Caption(), u"Page Margins");
  EXPECT_EQ(NamedControl<platform::TLabel>(*dialog, "lblPagesPerWorkSheet").Caption(), u"Pages Per WorkSheet:");
  EXPECT_TRUE(NamedControl<TCheckBox>(*dialog, "chkImage").Checked());
  // Digits and backspace only.
  platform::WideChar key = u'a';
  // The handler takes the key by reference and swallows it by setting it to 0. It is called here
  // without a sender or a dialog.
  ToxExcelEngineDlg::PagesKeyPress(nullptr, key);
  EXPECT_EQ(key, 0);
  key = u'-';
  ToxExcelEngineDlg::PagesKeyPress(nullptr, key);
  EXPECT_EQ(key, 0);

  // An empty edit: the error comes after the items, the image settings and the background.
  NamedControl<TCheckBox>(*dialog, "chkImage").SetChecked(false);
  NamedControl<TCheckBox>(*dialog, "chkPageMargins").SetChecked(true);
  NamedControl<platform::TPanel>(*dialog, "pnlBackgroundColor").SetColor(platform::clAqua);
  // Setting the text directly does not go through the key handler, so the edit can still be empty
  // when OK is clicked.
  pages.SetText(u"");
  UserClick(NamedControl<platform::TButton>(*dialog, "btnOK"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  // What was stored before the error stays in the engine; the failed OK does not roll it back.
  EXPECT_FALSE(engine.ItemsToRender().Contains(irImage));
  EXPECT_EQ(engine.BackgroundColor(), platform::clAqua);
  // Ticked above but still false: the error came before this setting was stored.
  EXPECT_FALSE(engine.Preferences().PageMargins);
  // The same dialog is still usable after the error, and a second OK with a valid number stores
  // the rest.
  pages.SetText(u"2");
  UserClick(NamedControl<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
  EXPECT_EQ(engine.Preferences().PagesPerWorksheet, 2);
  EXPECT_TRUE(engine.Preferences().PageMargins);
}

TEST_F(ExcelDialog, SourceDpiIsMinusOneOrAPositiveWholeNumber) {
  for (const SourceDpiCase& c : SourceDpiCases()) {
    // A new engine and dialog for each case, so a value stored by one case cannot satisfy the
    // next.
    ToxExcelEngine engine;
    engine.Preferences().PagesPerWorksheet = 3;
    auto dialog = ShownFor<ToxExcelEngineDlg>(engine);
    // The list belongs to the fixture and outlives each pass, so it is emptied to count this
    // case's errors alone.
    errors.clear();
    NamedControl<TEdit>(*dialog, "edtSourceDPI").SetText(c.text);
    // Differs from the engine's 3, so the last check can tell a completed OK (2) from one stopped
    // at the DPI (still 3).
    NamedControl<TEdit>(*dialog, "edPagePerWorkSheet").SetText(u"2");
    UserClick(NamedControl<platform::TButton>(*dialog, "btnOK"));
    const std::string text = platform::UTF16ToUTF8(c.text);
    EXPECT_EQ(errors.size(), c.accepted ? 0u : 1u) << text;
    EXPECT_EQ(dialog->ModalResult(), c.accepted ? platform::mrOk : platform::mrNone) << text;
    EXPECT_EQ(engine.ImageSettings().SourceDPI, c.stored) << text;
    EXPECT_EQ(engine.Preferences().PagesPerWorksheet, c.accepted ? 2 : 3) << text;  // stored after Source DPI
  }
}

}  // namespace
}  // namespace ox_test
