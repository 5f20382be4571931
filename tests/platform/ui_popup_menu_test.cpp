// Popup menus: items an application fills, shown through the back end (the headless one hands
// the menu to OnPopupMenu, which picks an item as the user would), the chosen item's OnClick
// once the menu has closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/popup_menu.h"
#include "tests/platform/ui_test_support.h"

namespace platform {
namespace {

using PopupMenuTest = uitest::UiTest;

TEST_F(PopupMenuTest, ItemsHoldCaptionsSeparatorsAndSubMenus) {
  TPopupMenu menu;
  std::vector<std::string> clicked;
  menu.Items().Add(u"&Copy", [&](TObject*) { clicked.push_back("copy"); }, u"Ctrl+C");
  menu.Items().AddSeparator();
  TMenuItem& zoom = menu.Items().Add(u"&Zoom");
  zoom.Add(u"Fit && fill", [&](TObject*) { clicked.push_back("fit"); });
  TMenuItem& disabled = menu.Items().Add(u"Paste", [&](TObject*) { clicked.push_back("paste"); });
  disabled.SetEnabled(false);
  ASSERT_EQ(menu.Items().Count(), 4);
  EXPECT_TRUE(menu.Items().Items(1)->IsLine());
  EXPECT_EQ(menu.Items().Items(0)->ShortCutText(), u"Ctrl+C");
  EXPECT_EQ(zoom.Items(0)->Parent(), &zoom);
  EXPECT_EQ(menu.Items().Find(u"Fit & fill"), zoom.Items(0));
  EXPECT_EQ(menu.Items().Find(u"Copy"), menu.Items().Items(0));
  EXPECT_EQ(menu.Items().Find(u"Cut"), nullptr);
  EXPECT_THROW(menu.Items().Items(4), EListError);
  // Only an enabled item that is no separator and holds no sub-menu runs its OnClick.
  for (TMenuItem* item : {menu.Items().Items(1), &zoom, &disabled, zoom.Items(0), menu.Items().Items(0)}) item->Click();
  EXPECT_EQ(clicked, (std::vector<std::string>{"fit", "copy"}));
  // An item taken out is the caller's.
  std::unique_ptr<TMenuItem> taken = menu.Items().Remove(&disabled);
  ASSERT_EQ(taken.get(), &disabled);
  EXPECT_EQ(taken->Parent(), nullptr);
  EXPECT_EQ(menu.Items().Count(), 3);
  EXPECT_EQ(StripMnemonic(u"&Save && close&"), u"Save & close");
}

// The menu is shown at the point and Popup returns once it closed; the chosen item runs after
// OnClose. A menu closed without a choice runs nothing.
TEST_F(PopupMenuTest, TheChosenItemRunsAfterTheMenuClosed) {
  TPopupMenu menu;
  std::vector<std::string> events;
  menu.OnPopup = [&](TObject*) {
    events.push_back("popup");
    menu.Items().Clear();  // OnPopup may fill the menu
    menu.Items().Add(u"&Open", [&](TObject*) { events.push_back("open"); });
    menu.Items().Add(u"&Close", [&](TObject*) { events.push_back("close item"); });
  };
  menu.OnClose = [&](TObject*) { events.push_back("closed"); };
  TPoint shownAt{};
  H().OnPopupMenu = [&](TPopupMenu& shown, TPoint at) -> TMenuItem* {
    events.push_back(shown.Showing() ? "showing" : "not showing");
    shownAt = at;
    return shown.Items().Find(u"Close");
  };
  menu.Popup(120, 80);
  EXPECT_EQ(events, (std::vector<std::string>{"popup", "showing", "closed", "close item"}));
  EXPECT_EQ(shownAt, (TPoint{120, 80}));
  EXPECT_FALSE(menu.Showing());
  events.clear();
  H().OnPopupMenu = nullptr;
  menu.Popup(10, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"popup", "closed"}));
  EXPECT_EQ(H().MenusShown(), 2);
}

TEST_F(PopupMenuTest, AMenuWithoutVisibleItemsShowsNothing) {
  TPopupMenu menu;
  int popups = 0;
  menu.OnPopup = [&](TObject*) { ++popups; };
  menu.Popup(0, 0);
  menu.Items().Add(u"Hidden").SetVisible(false);
  menu.Popup(0, 0);
  EXPECT_EQ(popups, 2);
  EXPECT_EQ(H().MenusShown(), 0);
}

}  // namespace
}  // namespace platform
