// The smart popup button: its size and hover state, its place beside its item, and what a
// click or the shortcut does.
#include <gtest/gtest.h>

#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "tests/viewer/nimbara_host_fake.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/smart_popup.h"

namespace zt::viewer_test {
namespace {

// A viewer whose UpdateSmartPopup does what the editor does: names the item and places the
// button.
class TPopupViewer : public TZentrova {
 public:
  // May lie past the last item; the button then gets a null Item.
  Integer itemNo = 0;
  void UpdateSmartPopup() override {
    TZTSmartPopupButton* button = ZTData->FSmartPopupButton.get();
    button->Item = itemNo < ZTData->ItemCount() ? ZTData->GetItem(itemNo) : nullptr;
    button->ZTData = ZTData;
    button->ItemNo = itemNo;
    // This has to come last: it places the button by the fields set above, and with a null Item it
    // frees the button, after which the local pointer must not be used.
    ZTData->SetSmartPopupCoords();
  }
};

class SmartPopupTest : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(0, 0, 500, 400);
    viewer = std::make_unique<TPopupViewer>();
    viewer->SetStyle(&style);
    viewer->SetParent(form.get());
    viewer->SetBounds(0, 0, 300, 200);
    // The window is created up front, so formatting and showing the button work with a real client
    // area.
    viewer->HandleNeeded();
  }
  void TearDown() override {
    viewer.reset();
    form.reset();
    UiTest::TearDown();
  }
  // Read anew on each call, because the button can be freed and created again during a test; a
  // stored pointer could outlive it.
  TZTSmartPopupButton* Button() { return viewer->ZTData->FSmartPopupButton.get(); }

  TZTStyle style;
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TPopupViewer> viewer;
};

TEST_F(SmartPopupTest, HoveringWidensTheButtonUnlessItIsSimple) {
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  for (TZTSmartPopupType type : {ztsptDropDown, ztsptShowDialog, ztsptSimple}) {
    viewer->SmartPopupProperties()->SetButtonType(type);
    viewer->SetSmartPopupVisible(true);
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Button()->Width(), 20);
    EXPECT_EQ(Button()->Height(), 20);
    Button()->Perform(platform::CM_MOUSEENTER);
    EXPECT_TRUE(Button()->Hot());
    // Hovering makes every type hot, but the simple one has no wider form and stays at 20.
    EXPECT_EQ(Button()->Width(), type == ztsptSimple ? 20 : 30) << type;
    Button()->Perform(platform::CM_MOUSELEAVE);
    EXPECT_FALSE(Button()->Hot());
    EXPECT_EQ(Button()->Width(), 20);
    // The button is hidden before the next pass, so each type starts from a fresh showing.
    viewer->HideSmartPopup();
    EXPECT_FALSE(viewer->SmartPopupVisible());
  }
}

TEST_F(SmartPopupTest, AnOpenMenuKeepsTheButtonHighlighted) {
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  platform::TPopupMenu menu;
  bool hotWhileOpen = false;
  viewer->SmartPopupProperties()->SetMenu(&menu);
  viewer->SetSmartPopupVisible(true);
  menu.OnPopup = [&](platform::TObject*) {
    Button()->Perform(platform::CM_MOUSELEAVE);  // the pointer leaves for the menu
    hotWhileOpen = Button()->Hot();
  };
  // Click only posts its work. The menu opens while Pump handles the messages, and the button is
  // no longer hot once that returns.
  Button()->Click();
  H().Pump();
  EXPECT_TRUE(hotWhileOpen);
  EXPECT_FALSE(Button()->Hot());
  // The menu opens at the button's lower left corner, in screen coordinates.
  EXPECT_EQ(menu.PopupPoint(), Button()->ClientToScreen({0, Button()->Height()}));
}

// The drop-down menu is on the screen until the user picks from it: the button stays lit
// meanwhile, goes out once it closed, and the picked item runs.
TEST_F(SmartPopupTest, TheMenuIsShownUntilAnItemIsPicked) {
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  platform::TPopupMenu menu;
  int undone = 0;
  menu.Items().Add(u"&Undo paste", [&](platform::TObject*) { ++undone; });
  menu.Items().Add(u"Keep as &text");
  viewer->SmartPopupProperties()->SetMenu(&menu);
  viewer->SetSmartPopupVisible(true);
  bool hotWhileShown = false;
  // This hook plays the user: it runs while the menu counts as shown, and the item it returns is
  // the one picked.
  H().OnPopupMenu = [&](platform::TPopupMenu& shown, platform::TPoint at) -> platform::TMenuItem* {
    Button()->Perform(platform::CM_MOUSELEAVE);  // the pointer goes over the menu
    hotWhileShown = Button()->Hot();
    EXPECT_EQ(at, Button()->ClientToScreen({0, Button()->Height()}));
    // The item was added as "&Undo paste"; it is found without the mnemonic mark.
    return shown.Items().Find(u"Undo paste");
  };
  Button()->Click();
  H().Pump();
  EXPECT_TRUE(hotWhileShown);
  EXPECT_FALSE(Button()->Hot());
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(H().MenusShown(), 1);
}

TEST_F(SmartPopupTest, ClickWithoutMenuAndTheShortcutFireTheEvent) {
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  int clicks = 0;
  viewer->OnSmartPopupClick = [&](TCustomZentrova* sender, platform::TControl* button) {
    EXPECT_EQ(sender, viewer.get());
    EXPECT_EQ(button, Button());
    ++clicks;
  };
  viewer->SetSmartPopupVisible(true);
  Button()->Click();
  EXPECT_EQ(clicks, 0);  // the click is posted
  H().Pump();
  EXPECT_EQ(clicks, 1);
  platform::Word key = platform::VK_DOWN;
  // With no menu set, Ctrl+Shift+Down leads to the same event as a click. It is checked after
  // another Pump, like the click.
  viewer->KeyDown(key, platform::TShiftState{platform::ssCtrl, platform::ssShift});
  H().Pump();
  EXPECT_EQ(clicks, 2);
}

TEST_F(SmartPopupTest, TheButtonStaysInsideTheDocumentAndFollowsItsItem) {
  viewer->AddNL(u"first", 0, 0);
  viewer->AddNL(std::u16string(200, u'x'), 0, 0);  // reaches the right edge
  viewer->Format();
  viewer->itemNo = 0;
  viewer->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  platform::TRect r{};
  ASSERT_TRUE(viewer->GetItemCoordsEx(viewer->ZTData, 0, 0, false, r));
  // The button normally sits with its top left corner at the item's bottom right corner.
  EXPECT_EQ(Button()->Left(), r.right);
  EXPECT_EQ(Button()->Top(), r.bottom);
  EXPECT_EQ(Button()->Parent(), viewer.get());

  viewer->itemNo = 1;
  viewer->SetSmartPopupVisible(true);
  // The long item ends at the right edge, so a button placed at its corner would stick out. It is
  // moved left until its right edge meets the wider of the document area and the view.
  const Integer maxX = std::max(viewer->ZTData->GetAreaWidth(), viewer->ZTData->GetWidth());
  EXPECT_EQ(Button()->Left() + Button()->Width(), maxX);

  // The item goes: the next placement frees the button.
  viewer->DeleteItems(1, 1);
  // With one item left, itemNo 1 is past the end. Formatting places the button again, finds a null
  // Item and frees it.
  viewer->Format();
  EXPECT_EQ(Button(), nullptr);
}

TEST_F(SmartPopupTest, SettingsCopyAndHintReachTheButton) {
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  TZTSmartPopupProperties other(nullptr);
  other.SetHint(u"Choices");
  other.SetPosition(ztsppTopLeft);
  other.SetShortCut(0x4041);
  viewer->SetSmartPopupProperties(&other);
  viewer->SetSmartPopupVisible(true);
  EXPECT_EQ(Button()->Hint(), u"Choices");
  EXPECT_TRUE(Button()->ShowHint());
  EXPECT_EQ(viewer->SmartPopupProperties()->ShortCut(), 0x4041);
  // The viewer's own settings object is changed here, not the one it was assigned from, and a
  // button already on the screen takes over the new hint.
  viewer->SmartPopupProperties()->SetHint(u"Other");
  EXPECT_EQ(Button()->Hint(), u"Other");
  viewer->Clear();
  EXPECT_FALSE(viewer->SmartPopupVisible());
}

TEST_F(SmartPopupTest, TheButtonScrollsWithTheDocument) {
  for (int i = 0; i < 60; ++i) viewer->AddNL(u"line", 0, 0);
  viewer->Format();
  viewer->ScrollTo(200);
  viewer->itemNo = 30;
  viewer->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  platform::TRect r{};
  ASSERT_TRUE(viewer->GetItemCoordsEx(viewer->ZTData, 30, 0, false, r));
  // Item coordinates are relative to the document, while the button is a child window and needs
  // client coordinates, hence the conversion.
  const platform::TPoint scrolled = viewer->DocumentToClient({r.right, r.bottom});
  // Makes sure the view really scrolled; otherwise both coordinates would agree and the check
  // below would prove nothing.
  ASSERT_LT(scrolled.y, r.bottom);
  EXPECT_EQ(Button()->Top(), scrolled.y);
  EXPECT_EQ(Button()->Tag(), scrolled.y);  // a client top, as for embedded controls
  viewer->ScrollTo(0);
  EXPECT_EQ(Button()->Top(), r.bottom);
  EXPECT_EQ(Button()->Left(), r.right);
}

TEST_F(SmartPopupTest, TheShowingViewerOwnsTheButtonAndMayFreeItFirst) {
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  viewer->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->Owner(), viewer.get());
  // Deleting the button directly must also clear the document's and the settings' pointers to it,
  // or both would be left dangling.
  delete Button();  // as the owner does when it goes first
  EXPECT_FALSE(viewer->SmartPopupVisible());
  EXPECT_EQ(viewer->SmartPopupProperties()->Button(), nullptr);
}

TEST_F(SmartPopupTest, InsideAPageEditorTheHostsSettingsAreUsed) {
  // One object carries both interfaces. The viewer is handed only the first, and the popup
  // settings come from the second.
  struct TPopupHost : TCountingNimbaraHost, IZTSmartPopupHost {
    TZTSmartPopupProperties* popupProperties = nullptr;
    TZTSmartPopupProperties* GetSmartPopupProperties() override { return popupProperties; }
  } host;
  TZTSmartPopupProperties hostSettings(nullptr);
  hostSettings.SetHint(u"Page editor");
  host.popupProperties = &hostSettings;
  viewer->OnGetNimbaraInterface = [&](IZTNimbaraInterface*& ifc) { ifc = &host; };
  viewer->AddNL(u"word", 0, 0);
  viewer->Format();
  viewer->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->SmartPopupProperties(), &hostSettings);
  EXPECT_EQ(Button()->Hint(), u"Page editor");
  EXPECT_EQ(Button()->Parent(), viewer.get());  // the host names no window of its own
  // The button is hidden before the host's settings are withdrawn, so the next showing chooses its
  // settings afresh.
  viewer->HideSmartPopup();
  // A host without settings leaves the viewer's own in use.
  host.popupProperties = nullptr;
  viewer->SetSmartPopupVisible(true);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->SmartPopupProperties(), viewer->SmartPopupProperties());
  viewer->HideSmartPopup();
  // The handler refers to the local host, which goes out of scope before TearDown frees the
  // viewer, so it is removed here.
  viewer->OnGetNimbaraInterface = nullptr;
}

}  // namespace
}  // namespace zt::viewer_test
