// The RTF engine's setup dialog as a headless form: its own controls, the choices it removes,
// and OK storing the engine's RTF settings.
#include <gtest/gtest.h>

#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/rtf/rtf_engine_dlg.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/core/setup_dialog_fixture.h"

namespace ox_test {
namespace {

using namespace ox;

using RTFDialog = SetupDialogTest;

// No engine is attached here, so what the test sees is the state the form has right after
// creation, before any settings are loaded into it.
TEST_F(RTFDialog, CreationRemovesGifTileAndTheBackgroundColour) {
  auto dialog = CreateSetupDialog<ToxRTFEngineDlg>();
  EXPECT_EQ(dialog->Caption(), u"RTF Setup");
  EXPECT_EQ(Get<platform::TCheckBox>(*dialog, "chkGraphicDataInBinary").Caption(), u"Graphic Data In Binary");
  auto& group = Get<platform::TRadioGroup>(*dialog, "rgpEncodingType");
  EXPECT_EQ(group.Caption(), u"Encoding Type");
  EXPECT_EQ(group.Items().Strings(), (std::vector<std::u16string>{u"Positional Accuracy", u"Ease Of Editing"}));
  auto& formats = Get<platform::TComboBox>(*dialog, "cbxOutputImageFormat");
  EXPECT_EQ(formats.Items().IndexOf(u"GIF"), -1);
  EXPECT_GE(formats.Items().IndexOf(u"Metafile"), 0);
  auto& display = Get<platform::TComboBox>(*dialog, "cbxBackgroundDisplayType");
  EXPECT_EQ(display.Items().IndexOf(u"Tile"), -1);
  // The count guards the other choices: removing the tile entry must leave nine display types, so
  // a removal that took too much would fail here.
  EXPECT_EQ(display.Items().Count(), 9);
  EXPECT_FALSE(Get<platform::TLabel>(*dialog, "lblBackgroundColor").Visible());
}

// A round trip: the engine's values reach the controls when the dialog is shown, the test changes
// three of them, and the click on OK writes them back into the same engine.
TEST_F(RTFDialog, ShowingAndOKCarryTheRTFSettings) {
  ToxRTFEngine engine;
  engine.Preferences().GraphicDataInBinary = true;
  engine.ImageSettings().SetOutputImageFormat(ifPNG);
  engine.SetBackgroundImageDisplayType(dtBottomRight);
  platform::TBitmap picture;
  picture.SetSize(8, 8);
  // With a picture present the clear button has something to clear, which is why it is expected to
  // be enabled below.
  engine.BackgroundImage().SetGraphic(&picture);
  auto dialog = ShownFor<ToxRTFEngineDlg>(engine);
  auto& binary = Get<platform::TCheckBox>(*dialog, "chkGraphicDataInBinary");
  auto& encoding = Get<platform::TRadioGroup>(*dialog, "rgpEncodingType");
  auto& display = Get<platform::TComboBox>(*dialog, "cbxBackgroundDisplayType");
  EXPECT_TRUE(binary.Checked());
  // The engine's encoding type was not set above, so index 0, positional accuracy, is its initial
  // value.
  EXPECT_EQ(encoding.ItemIndex(), 0);
  EXPECT_EQ(display.Items()[display.ItemIndex()], u"Bottom-Right");
  EXPECT_TRUE(Get<platform::TButton>(*dialog, "btnClearImage").Enabled());
  // PNG is the chosen output format, so the JPEG quality field has no effect and is disabled.
  EXPECT_FALSE(Get<platform::TEdit>(*dialog, "edtJPEGQuality").Enabled());

  // Each new value differs from the one just shown, so the checks after OK cannot pass on settings
  // that were merely left alone.
  binary.SetChecked(false);
  encoding.SetItemIndex(1);
  display.SetItemIndex(display.Items().IndexOf(u"Top-Left"));
  UserClick(Get<platform::TButton>(*dialog, "btnOK"));
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(dialog->ModalResult(), platform::mrOk);
  EXPECT_FALSE(engine.Preferences().GraphicDataInBinary);
  EXPECT_EQ(engine.DocumentEncodingType, etEaseOfEditing);
  EXPECT_EQ(engine.BackgroundImageDisplayType(), dtTopLeft);
  // The image format was not touched in the dialog; storing must hand it back unchanged.
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifPNG);
}

}  // namespace
}  // namespace ox_test
