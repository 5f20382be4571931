// The editor's smart popup button: it belongs to the item at the caret, stays while the caret
// moves inside that item, goes when the caret leaves it or the document changes, and its
// shortcut opens it without moving the caret.
#include <gtest/gtest.h>

#include "tests/editor/edit_control_test_support.h"
#include "viewer/smart_popup.h"

namespace zt::edit_test {
namespace {

class SmartPopupEditTest : public EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    edit->AddNL(u"first", 0, 0);
    edit->AddNL(u"second", 0, 0);
    edit->AddNL(u"third", 0, 0);
    edit->Log().passThrough = true;
    Ready();
  }
  TZTSmartPopupButton* Button() { return Doc().FSmartPopupButton.get(); }
};

TEST_F(SmartPopupEditTest, TheButtonSitsBesideTheCaretItemUntilTheCaretLeavesIt) {
  PutCaret(1, 3);
  edit->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->ZTData, &Doc());
  EXPECT_EQ(Button()->ItemNo, 1);
  EXPECT_EQ(Button()->Item, Doc().GetItem(1));
  EXPECT_EQ(Button()->Owner(), edit.get());
  EXPECT_EQ(Button()->Parent(), edit.get());
  platform::TRect r{};
  ASSERT_TRUE(edit->GetItemCoordsEx(edit->ZTData, 1, 0, false, r));
  EXPECT_EQ(Button()->Left(), r.right);
  EXPECT_EQ(Button()->Top(), r.bottom);

  // Inside the item the button stays; a click elsewhere takes it away.
  Press(platform::VK_RIGHT);
  EXPECT_EQ(Caret(), "1:4");
  EXPECT_TRUE(edit->SmartPopupVisible());
  PutCaret(2, 1);
  EXPECT_FALSE(edit->SmartPopupVisible());

  // Showing it again follows the caret to the new item.
  edit->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->Item, Doc().GetItem(2));
  ASSERT_TRUE(edit->GetItemCoordsEx(edit->ZTData, 2, 0, false, r));
  EXPECT_EQ(Button()->Top(), r.bottom);
  // Typing changes the document: the button goes.
  Type(u"x");
  EXPECT_FALSE(edit->SmartPopupVisible());
}

TEST_F(SmartPopupEditTest, TheShortcutOpensTheButtonWithoutMovingTheCaret) {
  int clicks = 0;
  edit->OnSmartPopupClick = [&](TCustomZentrova*, platform::TControl*) { ++clicks; };
  PutCaret(0, 2);
  edit->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  Press(platform::VK_DOWN, platform::TShiftState{platform::ssCtrl, platform::ssShift});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Caret(), "0:2");
  EXPECT_FALSE(edit->SelectionExists());
  EXPECT_TRUE(edit->SmartPopupVisible());
}

TEST_F(SmartPopupEditTest, WithoutACaretItemTheButtonIsNotShown) {
  edit->Clear();
  edit->SetSmartPopupVisible(true);
  EXPECT_FALSE(edit->SmartPopupVisible());
}

}  // namespace
}  // namespace zt::edit_test
