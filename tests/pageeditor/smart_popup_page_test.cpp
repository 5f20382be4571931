// The smart popup button inside the page-layout editor: the page editor answers its own
// settings, and a button shown in an inner editor uses them and sits on the page editor's
// window at the item's place on the page.
#include <gtest/gtest.h>

#include "tests/pageeditor/small_doc_fixture.h"
#include "viewer/smart_popup.h"

namespace nmb::test {
namespace {

using namespace platform;

class SmartPopupPageTest : public SmallDocTest {
 protected:
  SmartPopupPageTest() : SmallDocTest(u"first line") {}
  zt::TZTSmartPopupButton* ButtonOf(zt::TZentrovaEdit& e) {
    return static_cast<zt::TZentrovaZTData*>(e.ZTData)->FSmartPopupButton.get();
  }
};

TEST_F(SmartPopupPageTest, ThePageEditorAnswersItsOwnSettings) {
  auto* host = dynamic_cast<zt::IZTSmartPopupHost*>(edit->NimbaraInterface());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetSmartPopupProperties(), Main().SmartPopupProperties());
}

TEST_F(SmartPopupPageTest, AButtonInAnInnerEditorUsesThePageEditorsSettingsAndWindow) {
  Main().AddNL(u"second", 0, 0);
  Ready();
  Main().SmartPopupProperties()->SetHint(u"Page choices");
  Main().SetSelectionBounds(1, 2, 1, 2);
  Main().SetSmartPopupVisible(true);
  zt::TZTSmartPopupButton* button = ButtonOf(Main());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->SmartPopupProperties(), Main().SmartPopupProperties());
  EXPECT_EQ(button->Hint(), u"Page choices");
  EXPECT_EQ(button->Parent(), edit.get());
  EXPECT_EQ(button->Item, Main().ZTData->GetItem(1));
  // Placed at the bottom-right corner of the item, in the page editor's client area.
  TRect r{};
  ASSERT_TRUE(Main().GetItemCoordsEx(Main().ZTData, 1, 0, false, r));
  TPoint at{r.right, r.bottom};
  edit->NimbaraInterface()->ConvertZTToNMB(at);
  EXPECT_EQ((TPoint{button->Left(), button->Top()}), at);
  EXPECT_GT(at.x, r.right);  // the page lies inside the page editor's window with a margin
  // The parent's alignment is back on after the placing.
  EXPECT_FALSE(edit->AlignDisabled());
  Main().HideSmartPopup();
  EXPECT_EQ(ButtonOf(Main()), nullptr);
}

TEST_F(SmartPopupPageTest, TheHeaderEditorsButtonUsesThePageEditorsSettingsToo) {
  edit->ZTHeader()->Clear();
  edit->ZTHeader()->AddNL(u"header", 0, 0);
  edit->ZTHeader()->Format();
  Ready();
  zt::TZentrovaEdit& header = *edit->ZTHeader();
  header.SetSelectionBounds(0, 1, 0, 1);
  header.SetSmartPopupVisible(true);
  zt::TZTSmartPopupButton* button = ButtonOf(header);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->SmartPopupProperties(), Main().SmartPopupProperties());
  EXPECT_NE(button->SmartPopupProperties(), header.SmartPopupProperties());
  EXPECT_EQ(button->Parent(), edit.get());
  header.HideSmartPopup();
}

}  // namespace
}  // namespace nmb::test
