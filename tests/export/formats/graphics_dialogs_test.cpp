// The setup dialogs of the page-image engines as headless forms: each dialog's caption, list
// and page order, the controls graphics output leaves disabled, what showing reads, OK writing
// back through the engine's own dialog, Cancel storing nothing, conversion errors keeping the
// dialog open, and the PNG and TIFF pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/core/support/export_constants.h"
#include "export/formats/graphics/graphics_engine_dlgs.h"
#include "export/formats/graphics/png_engine_dlg.h"
#include "export/formats/graphics/tiff_engine_dlg.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/setup_dialog_fixture.h"
#include "tests/export/formats/source_dpi_cases.h"

namespace ox_test {
namespace {

using namespace ox;
using platform::TButton;
using platform::TCheckBox;
using platform::TComboBox;
using platform::TEdit;
using platform::TLabel;

// Adds to the dialog fixture the steps that the tests of the seven graphics engines share: sending
// output to memory, and running BeginDoc with a scripted answer to the setup dialog. Each test
// makes its own engines, so no setting carries over from one test to another.
class GraphicsDialogs : public SetupDialogTest {
 protected:
  // The engine writes into `out`, whatever it is.
  template <typename E>
  E& Writing(E& engine) {
    // The flag and the stream belong together. The engine is returned so that the call can stand
    // inside another, as in ShownFor<ToxBMPEngineDlg>(Writing(bmp)).
    engine.Preferences().SetOutputToUserStream(true);
    engine.SetUserStream(&out);
    return engine;
  }
  // Runs BeginDoc with the engine's setup dialog answered by `act` (a colour dialog that it
  // opens answered with `colour`); the engine's status after.
  ToxEngineStatus BeginWithDialog(ToxCustomDocumentEngine& engine, const char* dialogName,
                                  std::function<void(platform::TCustomForm&)> act,
                                  std::optional<platform::TColor> colour = std::nullopt) {
    // The answers are registered first because the dialog runs modally inside BeginDoc, which
    // returns only after it has closed.
    engine.Preferences().SetShowSetupDialog(true);
    platform::TDialogResponder responder;
    responder.ExpectModalForm(dialogName).Answer(std::move(act));
    // Expected only when a colour is given, so that a script which opens no colour dialog does not
    // leave an expectation unmet.
    if (colour) responder.ExpectColorDialog().Answer(*colour);
    engine.BeginDoc();
    EXPECT_EQ(responder.Report(), "");
    // Read before EndDoc, which moves the status on from esStarted. A cancelled engine has no
    // document open, so EndDoc is left out for it.
    const ToxEngineStatus status = engine.EngineStatus();
    if (status == esStarted) engine.EndDoc();
    return status;
  }
  void PressOK(platform::TCustomForm& form) { UserClick(Get<TButton>(form, "btnOK")); }
  // The page of list entry `index`, as the user's clicks reach only the page shown.
  static void ShowPage(platform::TCustomForm& form, platform::Integer index) {
    // The cast is to a reference, so a form of another type throws std::bad_cast here instead of
    // going on with a null pointer.
    dynamic_cast<ToxDocumentDlg&>(form).ShowPage(index);
  }

  platform::TMemoryStream out;
};

// ---- creation ----

struct DialogCase {
  // What one engine's dialog must look like. The dialogs are handled through ToxGraphicsDlg, so
  // one loop can check all of them; name only labels failures.
  const char* name;
  std::function<std::unique_ptr<ToxGraphicsDlg>()> create;
  const char16_t* caption;
  std::vector<std::u16string> entries;
  const char* fourthPage;  // the page the fourth list entry shows (the e-mail page when unlisted)
  // True for the dialogs whose author and title controls are open, which are PNG and TIFF.
  bool documentInformation;
};

std::vector<DialogCase> DialogCases() {
  // The seven dialogs share the first three entries and differ in the fourth: the metafile dialogs
  // have none, PNG has "Advanced" and the others have "Quality & Scaling".
  const std::vector<std::u16string> three = {u"Preferences", u"Content", u"Background"};
  std::vector<std::u16string> quality = three;
  quality.push_back(u"Quality & Scaling");
  std::vector<std::u16string> advanced = three;
  advanced.push_back(u"Advanced");
  return {
      {"WMF", [] { return CreateSetupDialog<ToxWMFEngineDlg>(); }, u"WMF Setup", three, "tsEMail", false},
      {"EMF", [] { return CreateSetupDialog<ToxEMFEngineDlg>(); }, u"EMF Setup", three, "tsEMail", false},
      {"BMP", [] { return CreateSetupDialog<ToxBMPEngineDlg>(); }, u"BMP Setup", quality, "tsQualityScaling", false},
      {"GIF", [] { return CreateSetupDialog<ToxGIFEngineDlg>(); }, u"GIF Setup", quality, "tsQualityScaling", false},
      {"JPEG", [] { return CreateSetupDialog<ToxJPEGEngineDlg>(); }, u"JPEG Setup", quality, "tsQualityScaling", false},
      {"PNG", [] { return CreateSetupDialog<ToxPNGEngineDlg>(); }, u"PNG Setup", advanced, "tsAdvanced", true},
      {"TIFF", [] { return CreateSetupDialog<ToxTIFFEngineDlg>(); }, u"TIFF Setup", quality, "tsQualityScaling", true},
  };
}

TEST_F(GraphicsDialogs, EachDialogHasItsCaptionListAndPageOrder) {
  for (const DialogCase& c : DialogCases()) {
    SCOPED_TRACE(c.name);
    // A new dialog for each case, built by the stored function, so the page left showing by one
    // case cannot affect the next.
    std::unique_ptr<ToxGraphicsDlg> dialog = c.create();
    EXPECT_EQ(dialog->Caption(), c.caption);
    EXPECT_EQ(Entries(Get<platform::TListBox>(*dialog, "lstPages").Items()), c.entries);
    auto& pages = Get<platform::TPageControl>(*dialog, "pgcPages");
    std::vector<std::string> order;
    // Only the first four pages are compared, as these are the positions that a list entry can
    // reach. For WMF and EMF the fourth is an e-mail page that the list does not offer.
    for (platform::Integer i = 0; i < 4; ++i) order.push_back(pages.Pages(i)->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"tsPreferences", "tsContent", "tsBackground", c.fourthPage}));
    // The list shows the page of the entry's position.
    for (platform::Integer i = 0; i < static_cast<platform::Integer>(c.entries.size()); ++i) {
      // ShowPage takes a list position and uses it as the page index, which is why the page order
      // matters. With a page moved, "Quality & Scaling" at position 3 would open something else.
      dialog->ShowPage(i);
      EXPECT_EQ(pages.ActivePageIndex(), i);
      EXPECT_EQ(Get<TLabel>(*dialog, "lblCaption").Caption(), c.entries[static_cast<std::size_t>(i)]);
    }
    // The quality page exists in every dialog and is hidden where it does not apply, so the lookup
    // succeeds for WMF, EMF and PNG too. Its own caption says "And", while the list entry and the
    // heading label use "&".
    auto& qualityPage = Get<platform::TTabSheet>(*dialog, "tsQualityScaling");
    EXPECT_EQ(qualityPage.Visible(), std::string(c.fourthPage) == "tsQualityScaling");
    EXPECT_EQ(qualityPage.Caption(), u"Quality And Scaling");
    // Graphics output offers no image format or JPEG quality.
    for (const char* name : {"lblOutputImageFormat", "cbxOutputImageFormat", "lblJPEGQuality", "edtJPEGQuality"})
      EXPECT_FALSE(Get<platform::TControl>(*dialog, name).Enabled()) << name;
    // One edit and one label stand for the whole document information group.
    EXPECT_EQ(Get<TEdit>(*dialog, "edtAuthor").Enabled(), c.documentInformation);
    EXPECT_EQ(Get<TLabel>(*dialog, "lblTitle").Enabled(), c.documentInformation);
  }
}

TEST_F(GraphicsDialogs, TheQualityPageHasItsCaptionsAndThePixelFormats) {
  auto dialog = CreateSetupDialog<ToxJPEGEngineDlg>();
  std::vector<std::u16string> captions;
  for (const char* name : {"lblPixelFormat", "lblScaleX", "lblScaleY", "chkMonochrome", "chkProgressiveEncoding",
                           "lblQuality"})
    captions.push_back(Get<platform::TControl>(*dialog, name).Caption());
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Pixel Format:", u"Scale X:", u"Scale Y:", u"Monochrome",
                                                   u"Progressive Encoding", u"Quality:"}));
  auto& formats = Get<TComboBox>(*dialog, "cbxPixelFormat");
  EXPECT_EQ(Entries(formats.Items()), (std::vector<std::u16string>{u"Device", u"1 bit", u"4 bit", u"8 bit", u"15 bit",
                                                                   u"16 bit", u"24 bit", u"32 bit"}));
  // The entry's data, not its caption, is compared with the pixel format: position 6 is "24 bit".
  // The tests below choose by position in the same list, 1 for 1 bit and 7 for 32 bit.
  EXPECT_EQ(formats.Items().Data(6), platform::pf24bit);
}

// ---- showing ----

TEST_F(GraphicsDialogs, ShowingReadsTheEngineAndImageLeavesTheFormatClosed) {
  // Nearly every value set here differs from what a new engine holds, so a control that was not
  // filled from the engine would show up as a mismatch.
  ToxJPEGEngine jpeg;
  jpeg.SetPixelFormat(platform::pf8bit);
  jpeg.SetMonochrome(true);
  jpeg.SetProgressiveEncoding(true);
  jpeg.SetQuality(75);
  jpeg.SetScaleX(1.5);
  jpeg.SetScaleY(0.25);
  // Text alone, which leaves both "Shape" and "Image" unticked; the second half of the test relies
  // on "Image" starting off.
  jpeg.SetItemsToRender(ToxItemsToRender{irText});
  jpeg.ImageSettings().SourceDPI = 150;
  jpeg.ImageSettings().ImagePixelFormat = platform::pf4bit;
  jpeg.SetBackgroundColor(platform::clYellow);
  jpeg.SetBackgroundImageDisplayType(dtTile);
  jpeg.SetPagesToRender("2,4-6");
  auto dialog = ShownFor<ToxJPEGEngineDlg>(jpeg);
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxPixelFormat").Text(), u"8 bit");
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkMonochrome").Checked());
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkProgressiveEncoding").Checked());
  EXPECT_EQ(Get<TEdit>(*dialog, "edtQuality").Text(), u"75");
  EXPECT_EQ(Get<TEdit>(*dialog, "edtScaleX").Text(), u"1.5");
  EXPECT_EQ(Get<TEdit>(*dialog, "edtScaleY").Text(), u"0.25");
  EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkText").Checked());
  EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkShape").Checked());
  EXPECT_EQ(Get<TEdit>(*dialog, "edtSourceDPI").Text(), u"150");
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxImagePixelFormat").Text(), u"4 bit");
  EXPECT_EQ(Get<platform::TPanel>(*dialog, "pnlBackgroundColor").Color(), platform::clYellow);
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxBackgroundDisplayType").Text(), u"Tile");
  EXPECT_EQ(Get<TEdit>(*dialog, "edtPages").Text(), u"2,4-6");
  // No picture: the controls that need one are closed.
  EXPECT_FALSE(Get<TButton>(*dialog, "btnPreview").Enabled());
  // The display type is still shown as "Tile" although it cannot be changed: closing a control
  // does not clear its value.
  EXPECT_FALSE(Get<TComboBox>(*dialog, "cbxBackgroundDisplayType").Enabled());

  // "Image" off closes the image settings; on opens them but the output format stays closed.
  dialog->ShowPage(1);
  auto& image = Get<TCheckBox>(*dialog, "chkImage");
  EXPECT_FALSE(image.Checked());
  EXPECT_FALSE(Get<TEdit>(*dialog, "edtSourceDPI").Enabled());
  // Ticking "Image" opens the source DPI and pixel format, but must not open the output format and
  // JPEG quality, which graphics output keeps closed whatever the box says.
  UserClick(image);
  EXPECT_TRUE(Get<TEdit>(*dialog, "edtSourceDPI").Enabled());
  EXPECT_TRUE(Get<TComboBox>(*dialog, "cbxImagePixelFormat").Enabled());
  EXPECT_FALSE(Get<TComboBox>(*dialog, "cbxOutputImageFormat").Enabled());
  EXPECT_FALSE(Get<TEdit>(*dialog, "edtJPEGQuality").Enabled());
  // ControlColors[0] is the colour of a closed edit and ControlColors[1] that of an open one, so
  // the look has to agree with the enabled state.
  EXPECT_EQ(Get<TEdit>(*dialog, "edtJPEGQuality").Color(), ControlColors[0]);
  EXPECT_FALSE(Get<TLabel>(*dialog, "lblOutputImageFormat").Enabled());
}

TEST_F(GraphicsDialogs, AnEnginesBackgroundPictureOpensThePictureControls) {
  ToxBMPEngine bmp;
  platform::TBitmap picture;
  // A small size that is easy to recognise: a width of 4 in the dialog's image shows that the
  // engine's picture arrived there.
  picture.SetSize(4, 3);
  bmp.BackgroundImage().SetGraphic(&picture);
  auto dialog = ShownFor<ToxBMPEngineDlg>(bmp);
  EXPECT_EQ(Get<platform::TImage>(*dialog, "imgBackground").Picture().Width(), 4);
  EXPECT_TRUE(Get<TButton>(*dialog, "btnPreview").Enabled());
  EXPECT_TRUE(Get<TButton>(*dialog, "btnClearImage").Enabled());
  EXPECT_TRUE(Get<TComboBox>(*dialog, "cbxBackgroundDisplayType").Enabled());
  EXPECT_EQ(Get<TComboBox>(*dialog, "cbxBackgroundDisplayType").Text(), u"Center");
}

// ---- OK and Cancel ----

TEST_F(GraphicsDialogs, OkStoresTheBitmapAndGraphicsSettings) {
  ToxBMPEngine bmp;
  Writing(bmp);
  platform::TBitmap picture;
  picture.SetSize(4, 3);
  // With a picture present the display type is open for choice, and OK has to hand the same
  // picture back, which the width check at the end confirms.
  bmp.BackgroundImage().SetGraphic(&picture);
  const ToxEngineStatus status = BeginWithDialog(bmp, "oxBMPEngineDlg", [&](platform::TCustomForm& form) {
    // The controls changed here lie on several pages. Values are set directly whichever page is in
    // front; only the click on the colour panel needs its page shown first.
    Get<TComboBox>(form, "cbxPixelFormat").SetItemIndex(1);  // 1 bit
    Get<TCheckBox>(form, "chkMonochrome").SetChecked(true);
    Get<TEdit>(form, "edtScaleX").SetText(u"2.5");
    Get<TEdit>(form, "edtScaleY").SetText(u"0.5");
    Get<TCheckBox>(form, "chkShape").SetChecked(false);
    Get<TEdit>(form, "edtSourceDPI").SetText(u"300");
    Get<TComboBox>(form, "cbxImagePixelFormat").SetItemIndex(3);  // 8 bit
    // The enum value serves as the list position, so this works only while the list keeps the
    // order of the enum.
    Get<TComboBox>(form, "cbxBackgroundDisplayType").SetItemIndex(dtBottomRight);
    ShowPage(form, 2);
    // Clicking the panel opens the colour dialog, which the responder answers with clRed, the last
    // argument of BeginWithDialog.
    UserClick(Get<platform::TPanel>(form, "pnlBackgroundColor"), {10, 10});
    Get<TCheckBox>(form, "chkOpenAfterCreate").SetChecked(true);
    Get<TEdit>(form, "edtPages").SetText(u"1");
    PressOK(form);
  }, platform::clRed);
  // This is the status as it was right after the dialog closed; the document has been ended since.
  EXPECT_EQ(status, esStarted);
  EXPECT_EQ(bmp.PixelFormat(), platform::pf1bit);
  EXPECT_TRUE(bmp.Monochrome());
  EXPECT_EQ(bmp.ScaleX(), 2.5);
  EXPECT_EQ(bmp.ScaleY(), 0.5);
  // Clearing one box removes that item alone: text stays in the set.
  EXPECT_FALSE(bmp.ItemsToRender().Contains(irShape));
  EXPECT_TRUE(bmp.ItemsToRender().Contains(irText));
  EXPECT_EQ(bmp.ImageSettings().SourceDPI, 300);
  EXPECT_EQ(bmp.ImageSettings().ImagePixelFormat, platform::pf8bit);
  EXPECT_EQ(bmp.BackgroundImageDisplayType(), dtBottomRight);
  EXPECT_EQ(bmp.BackgroundColor(), platform::clRed);
  EXPECT_EQ(bmp.BackgroundImage().Width(), 4);
  EXPECT_TRUE(bmp.Preferences().OpenAfterCreate());
  EXPECT_EQ(bmp.PagesToRender(), "1");
}

TEST_F(GraphicsDialogs, CancelStoresNothingInAnyEngine) {
  ToxWMFEngine wmf;
  ToxEMFEngine emf;
  ToxBMPEngine bmp;
  ToxGIFEngine gif;
  ToxJPEGEngine jpeg;
  ToxPNGEngine png;
  ToxTIFFEngine tiff;
  // The engines are reached through their common base, since the settings checked are the ones
  // they share. The form name is what ties each engine to its own dialog.
  const std::vector<std::pair<ToxCustomGraphicsEngine*, const char*>> engines = {
      {&wmf, "oxWMFEngineDlg"},   {&emf, "oxEMFEngineDlg"}, {&bmp, "oxBMPEngineDlg"},  {&gif, "oxGIFEngineDlg"},
      {&jpeg, "oxJPEGEngineDlg"}, {&png, "oxPNGEngineDlg"}, {&tiff, "oxTIFFEngineDlg"}};
  for (auto [engine, name] : engines) {
    SCOPED_TRACE(name);
    Writing(*engine);
    const ToxEngineStatus status = BeginWithDialog(*engine, name, [&](platform::TCustomForm& form) {
      // All four entries are valid, so if anything were stored on closing, no conversion error
      // would hide it.
      Get<TEdit>(form, "edtScaleX").SetText(u"3");
      Get<TEdit>(form, "edtSourceDPI").SetText(u"300");
      Get<TCheckBox>(form, "chkText").SetChecked(false);
      Get<TEdit>(form, "edtPages").SetText(u"2");
      H().PressKey(platform::VK_ESCAPE);  // the cancel button
    });
    EXPECT_EQ(status, esCancelled);
    // These four checks are against the values of a new engine: scale 1, 96 DPI, text rendered and
    // no page range.
    EXPECT_EQ(engine->ScaleX(), 1.0);
    EXPECT_EQ(engine->ImageSettings().SourceDPI, 96);
    EXPECT_TRUE(engine->ItemsToRender().Contains(irText));
    EXPECT_EQ(engine->PagesToRender(), "");
  }
  // Checked once after the loop, so it covers all the engines together.
  EXPECT_TRUE(errors.empty());
}

TEST_F(GraphicsDialogs, ANonNumericEditKeepsTheDialogOpenWithWhatCameBefore) {
  ToxJPEGEngine jpeg;
  auto dialog = ShownFor<ToxJPEGEngineDlg>(jpeg);
  auto& ok = Get<TButton>(*dialog, "btnOK");
  // OK stores in a fixed order, and a failing edit ends the round. The values around each bad edit
  // show that order: pixel format before quality, and source DPI before scale X before scale Y.
  Get<TComboBox>(*dialog, "cbxPixelFormat").SetItemIndex(7);  // 32 bit
  Get<TEdit>(*dialog, "edtQuality").SetText(u"high");
  Get<TEdit>(*dialog, "edtScaleX").SetText(u"2");
  UserClick(ok);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_EQ(jpeg.PixelFormat(), platform::pf32bit);  // before the failing edit
  // Scale X was typed correctly but comes after the bad quality, so it waits in its edit for the
  // next OK.
  EXPECT_EQ(jpeg.ScaleX(), 1.0);                     // after it

  // The quality typed is taken as a number, kept within by the engine.
  Get<TEdit>(*dialog, "edtQuality").SetText(u"250");
  Get<TEdit>(*dialog, "edtSourceDPI").SetText(u"120");
  Get<TEdit>(*dialog, "edtScaleY").SetText(u"wide");
  UserClick(ok);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  // 250 is a valid integer, so the dialog accepts it, and the engine cuts it to its upper limit of
  // 100. Only text that is no number is reported.
  EXPECT_EQ(jpeg.Quality(), 100);
  // Source DPI and scale X come before the bad scale Y, so this round stores both, including the
  // scale X left over from the first round.
  EXPECT_EQ(jpeg.ImageSettings().SourceDPI, 120);
  EXPECT_EQ(jpeg.ScaleX(), 2.0);
  EXPECT_EQ(jpeg.ScaleY(), 1.0);

  Get<TEdit>(*dialog, "edtScaleY").SetText(u"0.75");
  // Now the bad edit comes before the corrected scale Y, so the round ends early once more; the
  // last OK stores both.
  Get<TEdit>(*dialog, "edtSourceDPI").SetText(u"9x");
  UserClick(ok);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  Get<TEdit>(*dialog, "edtSourceDPI").SetText(u"72");
  UserClick(ok);
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
  EXPECT_EQ(jpeg.ScaleY(), 0.75);
  EXPECT_EQ(jpeg.ImageSettings().SourceDPI, 72);
  // Three messages for four presses of OK: one for each round that failed and none for the last.
  EXPECT_EQ(errors, (std::vector<std::string>{"'high' is not a valid integer value",
                                              "'wide' is not a valid floating point value",
                                              "'9x' is not a valid integer value"}));
}

TEST_F(GraphicsDialogs, SourceDpiIsMinusOneOrAPositiveWholeNumber) {
  for (const SourceDpiCase& c : SourceDpiCases()) {
    // A new engine for each case, so a refused text is compared with an untouched setting and not
    // with one stored by the case before.
    ToxBMPEngine bmp;
    auto dialog = ShownFor<ToxBMPEngineDlg>(Writing(bmp));
    // Cleared for each case, because the number of messages is compared with exactly 0 or 1.
    errors.clear();
    Get<TEdit>(*dialog, "edtSourceDPI").SetText(c.text);
    // A valid value stored after the DPI, used as a marker: it reaches the engine as 2 only if the
    // DPI was accepted, and stays 1 if storing stopped there.
    Get<TEdit>(*dialog, "edtScaleX").SetText(u"2");
    PressOK(*dialog);
    const std::string text = platform::UTF16ToUTF8(c.text);
    EXPECT_EQ(errors.size(), c.accepted ? 0u : 1u) << text;
    EXPECT_EQ(dialog->ModalResult(), c.accepted ? platform::mrOk : platform::mrNone) << text;
    EXPECT_EQ(bmp.ImageSettings().SourceDPI, c.stored) << text;
    EXPECT_EQ(bmp.ScaleX(), c.accepted ? 2.0 : 1.0) << text;  // stored after Source DPI
  }
}

// ---- PNG ----

TEST_F(GraphicsDialogs, ThePngRulesFollowTheBoxesAndTheColourType) {
  ToxPNGEngine png;
  auto dialog = ShownFor<ToxPNGEngineDlg>(png);
  // Position 3 is "Advanced"; the boxes clicked below are on that page.
  dialog->ShowPage(3);
  std::vector<std::u16string> captions;
  for (const char* name : {"tsAdvanced", "lblColorType", "chkPixelDimensions", "lblXPixelsPerUnit", "lblYPixelsPerUnit",
                           "lblUnitSpecifier", "chkTransparency", "lblImageAlpha", "lblTransparencyColor"})
    captions.push_back(Get<platform::TControl>(*dialog, name).Caption());
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Advanced", u"Color Type:", u"Pixel Dimensions",
                                                   u"X Pixels Per Unit:", u"Y Pixels Per Unit:", u"Unit Specifier:",
                                                   u"Transparency", u"Image Alpha:", u"Transparency Color:"}));
  auto& colorType = Get<TComboBox>(*dialog, "cbxColorType");
  EXPECT_EQ(Entries(colorType.Items()),
            (std::vector<std::u16string>{u"Grayscale", u"RGB", u"RGB With Alpha", u"Grayscale With Alpha"}));
  // A new PNG engine starts with RGB. The rules below depend on it, as RGB has no alpha channel
  // and its transparency is given by a colour.
  EXPECT_EQ(colorType.Text(), u"RGB");
  EXPECT_EQ(Entries(Get<TComboBox>(*dialog, "cbxUnitSpecifier").Items()), (std::vector<std::u16string>{u"None", u"Meter"}));

  auto& x = Get<TEdit>(*dialog, "edtXPixelsPerUnit");
  auto& alpha = Get<TEdit>(*dialog, "edtImageAlpha");
  auto& swatch = Get<platform::TPanel>(*dialog, "pnlTransparencyColor");
  // Both boxes start unticked, so the edits and the swatch that depend on them start closed.
  EXPECT_FALSE(x.Enabled());
  EXPECT_FALSE(alpha.Enabled());
  EXPECT_FALSE(swatch.Enabled());
  UserClick(Get<TCheckBox>(*dialog, "chkPixelDimensions"));
  EXPECT_TRUE(x.Enabled());
  EXPECT_TRUE(Get<TComboBox>(*dialog, "cbxUnitSpecifier").Enabled());
  // Transparency of an RGB image: a colour, no alpha.
  UserClick(Get<TCheckBox>(*dialog, "chkTransparency"));
  EXPECT_TRUE(swatch.Enabled());
  EXPECT_TRUE(Get<TLabel>(*dialog, "lblTransparencyColor").Enabled());
  EXPECT_FALSE(alpha.Enabled());
  EXPECT_FALSE(Get<TLabel>(*dialog, "lblImageAlpha").Enabled());
  // With alpha: an alpha, no colour; and back.
  colorType.SetFocus();
  // The choice is changed by key, as a user would do it: one step down from "RGB" is "RGB With
  // Alpha". Pump then lets pending messages run before the result is read.
  H().PressKey(platform::VK_DOWN);  // RGB With Alpha
  H().Pump();
  // An assertion that ends the test, because the checks after it mean nothing if the colour type
  // did not change.
  ASSERT_EQ(colorType.Text(), u"RGB With Alpha");
  EXPECT_TRUE(alpha.Enabled());
  EXPECT_EQ(alpha.Color(), ControlColors[1]);
  EXPECT_FALSE(swatch.Enabled());
  // With the box off both ways of giving transparency are closed, whatever the colour type is.
  UserClick(Get<TCheckBox>(*dialog, "chkTransparency"));  // off
  EXPECT_FALSE(alpha.Enabled());
  EXPECT_FALSE(swatch.Enabled());
}

TEST_F(GraphicsDialogs, OkStoresThePngSettingsAndTransparencyOnlyWhenChecked) {
  ToxPNGEngine png;
  Writing(png);
  // Set before the first run and never edited, so the title must survive two rounds of showing and
  // OK.
  png.DocInfo().SetTitle(u"Report");
  // Showing and OK leave a disabled transparency disabled.
  EXPECT_EQ(BeginWithDialog(png, "oxPNGEngineDlg", [&](platform::TCustomForm& form) {
              EXPECT_EQ(Get<TEdit>(form, "edtTitle").Text(), u"Report");
              PressOK(form);
            }),
            esStarted);
  // OK writes settings back even when nothing was changed, and that alone must not switch either
  // group on.
  EXPECT_FALSE(png.Transparency().Enabled());
  EXPECT_FALSE(png.PixelDimensions().Enabled);

  EXPECT_EQ(BeginWithDialog(png, "oxPNGEngineDlg", [&](platform::TCustomForm& form) {
              ShowPage(form, 3);
              Get<TEdit>(form, "edtAuthor").SetText(u"Ann");
              // Set before the boxes are clicked, as the colour type decides which transparency
              // controls open.
              Get<TComboBox>(form, "cbxColorType").SetItemIndex(ctGrayscale);
              UserClick(Get<TCheckBox>(form, "chkPixelDimensions"));
              Get<TEdit>(form, "edtXPixelsPerUnit").SetText(u"3780");
              Get<TEdit>(form, "edtYPixelsPerUnit").SetText(u"2835");
              Get<TComboBox>(form, "cbxUnitSpecifier").SetItemIndex(usMeter);
              // This click has to come before the one on the panel: the swatch stays closed until
              // transparency is ticked, and a closed swatch opens no colour dialog.
              UserClick(Get<TCheckBox>(form, "chkTransparency"));
              UserClick(Get<platform::TPanel>(form, "pnlTransparencyColor"), {10, 10});
              Get<TEdit>(form, "edtImageAlpha").SetText(u"40");
              PressOK(form);
            }, platform::clLime),
            esStarted);
  EXPECT_EQ(png.DocInfo().Author(), u"Ann");
  EXPECT_EQ(png.DocInfo().Title(), u"Report");
  EXPECT_EQ(png.ColorType(), ctGrayscale);
  EXPECT_TRUE(png.PixelDimensions().Enabled);
  EXPECT_EQ(png.PixelDimensions().XPixelsPerUnit, 3780u);
  EXPECT_EQ(png.PixelDimensions().YPixelsPerUnit, 2835u);
  EXPECT_EQ(png.PixelDimensions().UnitSpecifier, usMeter);
  EXPECT_TRUE(png.Transparency().Enabled());
  EXPECT_EQ(png.Transparency().TransColor(), platform::clLime);
  // The alpha is stored although grayscale has no alpha channel. 40 percent also comes back
  // exactly: 40 * 255 / 100 is 102, and 102 * 100 / 255 is 40.
  EXPECT_EQ(png.Transparency().ImageAlpha(), 40);
}

TEST_F(GraphicsDialogs, ANegativeOrNonNumericPixelCountKeepsThePngDialogOpen) {
  ToxPNGEngine png;
  auto dialog = ShownFor<ToxPNGEngineDlg>(png);
  auto& ok = Get<TButton>(*dialog, "btnOK");
  Get<TComboBox>(*dialog, "cbxColorType").SetItemIndex(ctRGBA);
  // A well-formed integer that is still refused, because the engine's count is unsigned. It has
  // its own message, different from the one for text that is no number.
  Get<TEdit>(*dialog, "edtXPixelsPerUnit").SetText(u"-5");
  UserClick(ok);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  EXPECT_EQ(png.ColorType(), ctRGBA);              // before the failing edit
  EXPECT_EQ(png.PixelDimensions().XPixelsPerUnit, 1u);  // not wrapped round to a huge count
  Get<TEdit>(*dialog, "edtXPixelsPerUnit").SetText(u"10");
  // The alpha is converted even though transparency was never ticked, so bad text in a closed edit
  // also keeps the dialog open.
  Get<TEdit>(*dialog, "edtImageAlpha").SetText(u"half");
  UserClick(ok);
  EXPECT_EQ(dialog->ModalResult(), platform::mrNone);
  // The corrected count is stored, as it comes before the alpha that stopped this round.
  EXPECT_EQ(png.PixelDimensions().XPixelsPerUnit, 10u);
  EXPECT_EQ(errors, (std::vector<std::string>{"'-5' is not a valid number of pixels per unit",
                                              "'half' is not a valid integer value"}));
}

TEST_F(GraphicsDialogs, OkWithTheAlphaAsShownKeepsTheEnginesAlpha) {
  ToxPNGEngine png;
  // 50 * 255 / 100 is 127.5, cut to 127, and 127 * 100 / 255 is 49.8, cut to 49, so the percentage
  // does not survive the trip through the byte.
  png.Transparency().SetImageAlpha(50);  // kept as 127 of 255, shown as 49 percent
  const auto kept = png.Transparency().AlphaByte();
  // Several rounds, because a loss would build up. If OK stored the 49 shown, the byte would
  // become 124, the next dialog would show 48, and each further OK would lower it again.
  for (int round = 0; round < 3; ++round) {
    auto dialog = ShownFor<ToxPNGEngineDlg>(png);
    EXPECT_EQ(Get<TEdit>(*dialog, "edtImageAlpha").Text(), u"49");
    UserClick(Get<TButton>(*dialog, "btnOK"));
    ASSERT_EQ(dialog->ModalResult(), platform::mrOk);
  }
  EXPECT_EQ(png.Transparency().AlphaByte(), kept);
  // A percentage typed is stored.
  auto dialog = ShownFor<ToxPNGEngineDlg>(png);
  // A changed text does replace the byte: 20 percent is exactly 51 of 255 and reads back as 20.
  Get<TEdit>(*dialog, "edtImageAlpha").SetText(u"20");
  UserClick(Get<TButton>(*dialog, "btnOK"));
  EXPECT_EQ(png.Transparency().ImageAlpha(), 20);
}

// ---- TIFF ----

TEST_F(GraphicsDialogs, TheTiffDialogNamesTheCompressionsAndStoresItsSettings) {
  ToxTIFFEngine tiff;
  Writing(tiff);
  {
    // The block ends this dialog's life before the engine's own dialog is opened by BeginDoc
    // further down.
    auto dialog = ShownFor<ToxTIFFEngineDlg>(tiff);
    auto& compression = Get<TComboBox>(*dialog, "cbxCompressionType");
    // The captions are the dialog's own names for the compressions, so what is checked is the
    // pairing with the engine's values: ctLZW appears as "Zip" and ctRLE as "Pack Bits".
    EXPECT_EQ(Entries(compression.Items()),
              (std::vector<std::u16string>{u"None", u"Zip", u"Pack Bits", u"CCITT3", u"CCITT4"}));
    EXPECT_EQ(compression.Text(), u"Zip");  // ctLZW
    EXPECT_TRUE(Get<TCheckBox>(*dialog, "chkMultiPage").Checked());
    EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkGrayscale").Checked());
    EXPECT_EQ(Get<TLabel>(*dialog, "lblCompressionType").Caption(), u"Compression Type:");
    // The TIFF dialog shows the quality page with pixel format and monochrome closed; grayscale
    // and compression are chosen by its own controls.
    EXPECT_FALSE(Get<TComboBox>(*dialog, "cbxPixelFormat").Enabled());
    EXPECT_FALSE(Get<TLabel>(*dialog, "lblPixelFormat").Enabled());
    EXPECT_FALSE(Get<TCheckBox>(*dialog, "chkMonochrome").Enabled());
  }
  // Changed between the two dialogs, so the second has to read the engine again and cannot pass by
  // showing the default.
  tiff.SetCompressionType(ctRLE);
  EXPECT_EQ(BeginWithDialog(tiff, "oxTIFFEngineDlg", [&](platform::TCustomForm& form) {
              EXPECT_EQ(Get<TComboBox>(form, "cbxCompressionType").Text(), u"Pack Bits");
              Get<TComboBox>(form, "cbxCompressionType").SetItemIndex(ctCCITT4);
              // The quality page, fourth in the list, has to be in front for the two clicks that
              // follow.
              ShowPage(form, 3);
              // Both clicks toggle from the defaults checked above: grayscale goes from off to on,
              // and multi-page from on to off.
              UserClick(Get<TCheckBox>(form, "chkGrayscale"));
              UserClick(Get<TCheckBox>(form, "chkMultiPage"));
              Get<TEdit>(form, "edtSubject").SetText(u"Pages");
              Get<TEdit>(form, "edtScaleX").SetText(u"0.5");
              PressOK(form);
            }),
            esStarted);
  // The compression was chosen by using the enum value as a position, so this also confirms that
  // list and enum have the same order.
  EXPECT_EQ(tiff.CompressionType(), ctCCITT4);
  EXPECT_TRUE(tiff.Grayscale());
  EXPECT_FALSE(tiff.MultiPage());
  EXPECT_EQ(tiff.DocInfo().Subject(), u"Pages");
  EXPECT_EQ(tiff.ScaleX(), 0.5);
}

}  // namespace
}  // namespace ox_test
