// The HTML and XHTML setup dialogs as headless forms: their pages, lists and captions, what
// showing reads from the engine, the rules that enable the navigator and file controls, the
// link pages, font and colour choosers, and OK and Cancel through the engine's own dialog.
#include <gtest/gtest.h>

#include "export/formats/html/html_engine.h"
#include "export/formats/html/html_engine_dlg.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/setup_dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace ox_test {
namespace {

using namespace ox;
using platform::TCheckBox;
using platform::TComboBox;
using platform::TEdit;
using platform::TPanel;
using platform::TRadioButton;

// Fixture for the dialog tests. The tests either create a dialog on its own, show one for the
// engine, or let the engine open its own from BeginDoc while a responder plays the user. In the
// last case the answers run inside BeginDoc, and the engine is read back once it returns.
class HtmlDialogs : public SetupDialogTest {
 protected:
  // The base class is set up first. Output then goes to the memory stream and nothing is opened
  // afterwards, so a test that runs a whole document needs no output file name and starts no
  // viewer.
  void SetUp() override {
    SetupDialogTest::SetUp();
    engine.Preferences().SetOutputToUserStream(true);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetUserStream(&out);
  }

  ToxHTMLEngine engine;
  platform::TMemoryStream out;
};

// The dialogs here are created but not shown for an engine, so the lists and captions checked are
// those present before any setting is read.
TEST_F(HtmlDialogs, TheDialogsOfferThreePagesOfTheirOwn) {
  auto dialog = CreateSetupDialog<ToxHTMLEngineDlg>();
  EXPECT_EQ(dialog->Caption(), u"HTML Setup");
  EXPECT_EQ(CreateSetupDialog<ToxXHTMLEngineDlg>()->Caption(), u"XHTML Setup");
  // The order matters to the other tests, which pass the zero-based position to ShowPage: 3 is
  // File Settings, 4 Navigator Options and 5 TOC Page Settings.
  EXPECT_EQ(Entries(Get<platform::TListBox>(*dialog, "lstPages").Items()),
            (std::vector<std::u16string>{u"Preferences", u"Content", u"Background", u"File Settings",
                                         u"Navigator Options", u"TOC Page Settings"}));
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbxOutputImageFormat").Items()),
            (std::vector<std::u16string>{u"BMP", u"JPEG", u"GIF", u"PNG", u"CCITT3", u"CCITT4"}));
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbNavigatorType").Items()),
            (std::vector<std::u16string>{u"Fixed To Screen", u"Fixed To Page"}));
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbNavigatorOrientation").Items()),
            (std::vector<std::u16string>{u"Horizontal", u"Vertical"}));
  auto& positions = Get<TComboBox>(*dialog, "cbNavigatorPosition");
  EXPECT_EQ(positions.Items().Count(), 9);
  EXPECT_EQ(positions.Items()[7], u"Bottom Center");
  // Each position checked carries its enum value as item data. Entry 7 is both "Bottom Center" and
  // npBottomCenter, the match of index and value that lets the OK test select an entry with
  // npCenterRight itself.
  EXPECT_EQ(positions.Items().Data(7), npBottomCenter);
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbAlignment").Items()),
            (std::vector<std::u16string>{u"Left", u"Right", u"Center", u"Justify", u"General"}));
  std::vector<std::u16string> captions;
  for (const char* name : {"chkAutoScrollDocument", "tsFileLocationAndOptimization", "chkOptimizeforIE",
                           "chkOutputStylesToCSSFile", "chkOutputScriptsToJSFile", "lblHoverForeColor",
                           "rbtnUseGraphicLinks", "lblGraphicPrevious", "btnSetFont", "sbtnLast", "tsTOCPageSettings",
                           "lblTitleFont"})
    captions.push_back(Get<platform::TControl>(*dialog, name).Caption());
  // Same order as the control names above. The doubled ampersand is the caption's escape for one
  // visible "&"; a single one would mark a shortcut key.
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Auto Scroll Document", u"File Location && Optimization",
                                                   u"Optimize For Internet Explorer", u"Output Style To CSS File",
                                                   u"Output Script To JavaScript File",
                                                   u"Navigator Hover Foreground Color:", u"Use Graphic Links",
                                                   u"Previous:", u"Set Font", u"...", u"TOC Page Settings",
                                                   u"Title Font:"}));
}

// Every engine value is set before ShownFor, because showing is what copies them into the
// controls. Values left alone, such as the navigator type and the CSS option, show their defaults.
TEST_F(HtmlDialogs, ShowingReadsTheEngineAndOpensOnTheTextLinks) {
  engine.Preferences().AutoScroll = true;
  engine.Preferences().SingleFile = false;
  engine.OutputScriptsToJSFile = true;
  engine.JSFileName = "nav.js";
  // Makes the graphic links the chosen kind, which separates the radio button from the page shown:
  // the button follows this value, while the page control still opens on the text links.
  engine.Navigator.UseTextLinks = false;
  engine.Navigator.LinkImageNext = "next.png";
  engine.Navigator.LinkTextPrev = u"<";
  engine.Navigator.LinkHoverBackColor = platform::clLime;
  engine.Navigator.NavigatorPosition = npTopCenter;
  engine.TOCPageSettings.Title = u"Index";
  engine.TOCPageSettings.TitleAlignment = haJustify;
  engine.TOCPageSettings.TitleFont().SetSize(18);
  engine.ImageSettings().SetOutputImageFormat(ifPNG);
  engine.SetBackgroundColor(platform::clYellow);
  auto dialog = ShownFor<ToxHTMLEngineDlg>(engine);
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkAutoScrollDocument").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkSingleFile").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkOutputStylesToCSSFile").Checked());
  // Each file name box follows its own option: styles were left off, so this one is disabled,
  // while scripts were turned on above and theirs is enabled.
  EXPECT_FALSE(Get<TEdit>(*dialog, "edCSSFile").Enabled());
  EXPECT_TRUE(Get<TEdit>(*dialog, "edJSFileName").Enabled());
  EXPECT_EQ(Get<TEdit>(*dialog, "edJSFileName").Text(), u"nav.js");
  EXPECT_TRUE(Get<TRadioButton>(*dialog, "rbtnUseGraphicLinks").Checked());
  EXPECT_EQ(Get<platform::TPageControl>(*dialog, "pcShowNavigator").ActivePage(),
            &Get<platform::TTabSheet>(*dialog, "tsUseTextLinks"));
  EXPECT_EQ(Get<TEdit>(*dialog, "edUseGraphicLinksNext").Text(), u"next.png");
  EXPECT_EQ(Get<TEdit>(*dialog, "edPrevious").Text(), u"<");
  // The link font was not set here, so this is the default. It is a symbol font, in which a text
  // such as "<" appears as a picture sign.
  EXPECT_EQ(Get<TEdit>(*dialog, "edPrevious").Font().Name(), "Wingdings");
  EXPECT_EQ(Get<TPanel>(*dialog, "shpHoverBackColor").Color(), platform::clLime);
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbNavigatorPosition").Text(), u"Top Center");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbNavigatorType").Text(), u"Fixed To Screen");
  EXPECT_EQ(Get<TEdit>(*dialog, "edTOCTitle").Text(), u"Index");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbAlignment").Text(), u"Justify");
  EXPECT_EQ(Get<TPanel>(*dialog, "pnlTOCTitleFont").Font().Size(), 18);
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxOutputImageFormat").Text(), u"PNG");
  // JPEG quality cannot be edited because the chosen format is PNG.
  EXPECT_FALSE(Get<TEdit>(*dialog, "edtJPEGQuality").Enabled());
  EXPECT_EQ(Get<TPanel>(*dialog, "pnlBackgroundColor").Color(), platform::clYellow);
  EXPECT_FALSE(Get<platform::TButton>(*dialog, "btnPreview").Enabled());  // no picture
}

// Walks the enabling rules through clicks, each step starting from the state the previous one
// left, so the order of the clicks is part of the test.
TEST_F(HtmlDialogs, SingleFileAndShowNavigatorEnableTheirControls) {
  auto dialog = ShownFor<ToxHTMLEngineDlg>(engine);  // single file by default
  dialog->ShowPage(4);
  auto& single = Get<TCheckBox>(*dialog, "chkSingleFile");
  auto& show = Get<TCheckBox>(*dialog, "chkShowNavigator");
  auto& endLines = Get<TCheckBox>(*dialog, "chkPageEndLines");
  auto& first = Get<TEdit>(*dialog, "edFirst");
  auto& type = Get<TComboBox>(*dialog, "cbNavigatorType");
  // Reads the controls afresh at each call, in the order show box, page end lines, text link, type
  // list, hover colour swatch.
  const auto state = [&] {
    return std::vector<bool>{show.Enabled(), endLines.Enabled(), first.Enabled(), type.Enabled(),
                             Get<TPanel>(*dialog, "shpHoverForeColor").Enabled()};
  };
  EXPECT_TRUE(single.Checked());
  // With a single file only the page end lines apply, so the show box and everything below it are
  // disabled. Clearing the single file box reverses all five values.
  EXPECT_EQ(state(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(type.Color(), platform::clInactiveBorder);
  UserClick(single);
  EXPECT_EQ(state(), (std::vector<bool>{true, false, true, true, true}));
  EXPECT_EQ(type.Color(), platform::clWindow);
  UserClick(show);  // off
  // The show box itself stays enabled, or the navigator could not be turned on again; only the
  // controls that depend on it go off.
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false, false}));
  // Back on, so that the link radio buttons are tried with the navigator in use.
  UserClick(show);
  // The radio buttons choose the link page.
  auto& pages = Get<platform::TPageControl>(*dialog, "pcShowNavigator");
  UserClick(Get<TRadioButton>(*dialog, "rbtnUseGraphicLinks"));
  EXPECT_EQ(pages.ActivePage(), &Get<platform::TTabSheet>(*dialog, "tsUseGraphicLinks"));
  UserClick(Get<TRadioButton>(*dialog, "rbtnUseTextLinks"));
  EXPECT_EQ(pages.ActivePage(), &Get<platform::TTabSheet>(*dialog, "tsUseTextLinks"));
  // The file groups follow their boxes.
  dialog->ShowPage(3);
  // Both file options start unchecked, so one click turns each on. The label, edit box and browse
  // button of a group are enabled together with its box.
  UserClick(Get<TCheckBox>(*dialog, "chkOutputStylesToCSSFile"));  // on
  EXPECT_TRUE(Get<TEdit>(*dialog, "edCSSFile").Enabled());
  EXPECT_TRUE(Get<platform::TLabel>(*dialog, "lblCSSFile").Enabled());
  UserClick(Get<TCheckBox>(*dialog, "chkOutputScriptsToJSFile"));  // on
  EXPECT_TRUE(Get<platform::TButton>(*dialog, "sbtnJSFileName").Enabled());
}

// BeginDoc opens the dialog, the handler below edits it and presses OK, and the engine is then
// compared with what was entered. The handler only runs at BeginDoc, after all the expectations
// have been queued.
TEST_F(HtmlDialogs, OkStoresEverySettingThroughTheEnginesDialog) {
  zt_test::TempDir folder;
  {
    // Puts a real 8 x 8 bitmap on disk, so the link image paths entered later name an existing
    // file.
    platform::TBitmap picture;
    picture.SetSize(8, 8);
    picture.SaveToFile(folder.File("last.bmp"));
  }
  engine.Preferences().SetShowSetupDialog(true);
  platform::TDialogResponder responder;
  responder.ExpectModalForm("oxHTMLEngineDlg").Answer([&](platform::TCustomForm& form) {
    auto& dialog = dynamic_cast<ToxHTMLEngineDlg&>(form);
    Get<TCheckBox>(form, "chkAutoScrollDocument").SetChecked(true);
    dialog.ShowPage(3);
    // Comes before the browse button, which is enabled only while this box is checked.
    UserClick(Get<TCheckBox>(form, "chkOutputScriptsToJSFile"));
    UserClick(Get<platform::TButton>(form, "sbtnJSFileName"));
    UserClick(Get<TCheckBox>(form, "chkOptimizeforIE"));
    dialog.ShowPage(4);
    // The navigator controls are disabled for a single file, so this must be cleared before the
    // swatch, font and link controls are used.
    UserClick(Get<TCheckBox>(form, "chkSingleFile"));  // off
    auto& swatch = Get<TPanel>(form, "shpNavigatorBackgroundColor");
    UserClick(swatch, {5, 5});
    Get<TEdit>(form, "edNext").SetText(u"next");
    UserClick(Get<platform::TButton>(form, "btnSetFont"));
    // Has two effects: it stores false in UseTextLinks, and it brings up the graphic links page
    // that holds the browse button clicked next.
    UserClick(Get<TRadioButton>(form, "rbtnUseGraphicLinks"));
    UserClick(Get<platform::TButton>(form, "sbtnLast"));
    Get<TEdit>(form, "edUseGraphicLinksFirst").SetText(platform::UTF8ToUTF16(folder.File("last.bmp")));
    // Index 1 is the second entry of each list: Fixed To Page here, Vertical in the next line, and
    // Right for the title alignment further down.
    Get<TComboBox>(form, "cbNavigatorType").SetItemIndex(1);
    Get<TComboBox>(form, "cbNavigatorOrientation").SetItemIndex(1);
    Get<TComboBox>(form, "cbNavigatorPosition").SetItemIndex(npCenterRight);
    dialog.ShowPage(5);
    Get<TEdit>(form, "edTOCTitle").SetText(u"Contents");
    Get<TComboBox>(form, "cbAlignment").SetItemIndex(1);
    UserClick(Get<platform::TButton>(form, "sbtnTOCItemFont"));
    UserClick(Get<platform::TButton>(form, "btnOK"));
  });
  // The chooser answers are queued in the order the clicks ask for them: script file, swatch
  // colour, link font, last image, item font. Swapping the two file answers would give the script
  // name to the image.
  responder.ExpectOpenDialog().Answer(folder.File("scripts.js"));
  responder.ExpectColorDialog().Answer(platform::clAqua);
  responder.ExpectFontDialog().Answer([](platform::TFont& font) {
    font.SetName("Webdings");
    font.SetSize(14);
  });
  responder.ExpectOpenDialog().Answer(folder.File("last.bmp"));
  responder.ExpectFontDialog().Answer([](platform::TFont& font) { font.SetName("Courier New"); });
  engine.BeginDoc();
  // The modal dialog has closed by the time BeginDoc returns, so an expected dialog that never
  // appeared would be reported here.
  EXPECT_EQ(responder.Report(), "");
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(engine.EngineStatus(), esStarted);
  engine.EndDoc();
  EXPECT_TRUE(engine.Preferences().AutoScroll);
  EXPECT_FALSE(engine.Preferences().SingleFile);
  EXPECT_TRUE(engine.Preferences().OptimizeForIE);
  EXPECT_TRUE(engine.OutputScriptsToJSFile);
  EXPECT_EQ(engine.JSFileName, folder.File("scripts.js"));
  const ToxHTMLNavigator& navigator = engine.Navigator;
  EXPECT_EQ(navigator.LinkBackColor, platform::clAqua);
  EXPECT_EQ(navigator.LinkTextNext, u"next");
  EXPECT_EQ(navigator.LinkFont().Name(), "Webdings");
  EXPECT_EQ(navigator.LinkFont().Size(), 14);
  EXPECT_FALSE(navigator.UseTextLinks);
  EXPECT_EQ(navigator.LinkImageLast, folder.File("last.bmp"));
  EXPECT_EQ(navigator.NavigatorType, ntFixedToPage);
  EXPECT_EQ(navigator.NavigatorOrientation, noVertical);
  EXPECT_EQ(navigator.NavigatorPosition, npCenterRight);
  // A field the handler left alone must come back from OK with its default, not emptied.
  EXPECT_EQ(navigator.LinkTextTOC, u"]");  // not edited
  EXPECT_EQ(engine.TOCPageSettings.Title, u"Contents");
  EXPECT_EQ(engine.TOCPageSettings.TitleAlignment, haRight);
  EXPECT_EQ(engine.TOCPageSettings.ItemFont().Name(), "Courier New");
}

// The same route ended by Cancel: the edits made in the form must not reach the engine, and the
// document must not start, so there is no EndDoc.
TEST_F(HtmlDialogs, CancelStoresNothing) {
  engine.Preferences().SetShowSetupDialog(true);
  platform::TDialogResponder responder;
  responder.ExpectModalForm("oxXHTMLEngineDlg").Answer([&](platform::TCustomForm& form) {
    Get<TCheckBox>(form, "chkSingleFile").SetChecked(false);
    Get<TEdit>(form, "edTOCTitle").SetText(u"Changed");
    UserClick(Get<platform::TButton>(form, "btnCancel"));
  });
  // A separate engine from the fixture's, so the stream settings made in SetUp have to be repeated
  // for it.
  ToxXHTMLEngine xhtml;
  xhtml.Preferences().SetShowSetupDialog(true);
  xhtml.Preferences().SetOutputToUserStream(true);
  xhtml.SetUserStream(&out);
  xhtml.BeginDoc();
  EXPECT_EQ(responder.Report(), "");
  EXPECT_NE(xhtml.EngineStatus(), esStarted);
  // Both values are the engine's defaults, which differ from the false and "Changed" entered in
  // the form.
  EXPECT_TRUE(xhtml.Preferences().SingleFile);
  EXPECT_EQ(xhtml.TOCPageSettings.Title, u"Table Of Contents");
}

}  // namespace
}  // namespace ox_test
