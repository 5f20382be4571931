// Context menus of an editor holding a button item: the Menu key and Shift+F10 open the focused
// control's menu at its corner, a right click on the button opens the button's own menu and not
// the editor's, a button without a menu leaves it to the editor, and a handler that takes the
// message opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/popup_menu.h"
#include "platform/ui/std_buttons.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

using platform::TPoint;

class ContextMenuTest : public EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    editorMenu.Items().Add(u"&Paste");
    buttonMenu.Items().Add(u"&Properties");
    edit->SetPopupMenu(&editorMenu);
    edit->AddNL(u"Text before the button ", 0, 0);
    auto owned = std::make_unique<platform::TButton>();
    owned->SetCaption(u"Button");
    owned->SetBounds(0, 0, 80, 24);
    button = owned.get();
    edit->AddControlEx("btn", std::move(owned), -1, ztvaBaseline);
    Ready();
    H().OnPopupMenu = [this](platform::TPopupMenu& menu, TPoint at) -> platform::TMenuItem* {
      shown.push_back(Shown{&menu, menu.PopupComponent(), at});
      return nullptr;
    };
  }
  void TearDown() override {
    H().OnPopupMenu = nullptr;
    EditControlFixture::TearDown();
  }

  struct Shown {
    platform::TPopupMenu* menu;
    platform::TComponent* component;
    TPoint at;
    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Shown& s) {
      return os << (s.menu ? platform::UTF16ToUTF8(s.menu->Items().Items(0)->Caption()) : "-") << " for "
                << (s.component ? s.component->ClassName() : "-") << " at " << s.at.x << "," << s.at.y;
    }
  };
  platform::TPopupMenu editorMenu, buttonMenu;
  platform::TButton* button = nullptr;
  std::vector<Shown> shown;
};

TEST_F(ContextMenuTest, TheKeyboardOpensTheFocusedControlsMenuAtItsCorner) {
  const TPoint editCorner = edit->ClientToScreen({0, 0});
  Press(platform::VK_APPS);
  EXPECT_EQ(shown, (std::vector<Shown>{{&editorMenu, edit.get(), editCorner}}));
  shown.clear();
  Press(platform::VK_F10, {platform::ssShift});
  EXPECT_EQ(shown, (std::vector<Shown>{{&editorMenu, edit.get(), editCorner}}));
  shown.clear();
  // F10 alone is no menu key.
  Press(platform::VK_F10);
  EXPECT_TRUE(shown.empty());
  // The focused button shows its own menu.
  button->SetPopupMenu(&buttonMenu);
  button->SetFocus();
  H().Pump();
  Press(platform::VK_APPS);
  EXPECT_EQ(shown, (std::vector<Shown>{{&buttonMenu, button, button->ClientToScreen({0, 0})}}));
}

TEST_F(ContextMenuTest, ARightClickOnTheButtonOpensItsOwnMenuOnly) {
  button->SetPopupMenu(&buttonMenu);
  const TPoint onButton = button->ClientToScreen({10, 8});
  H().Click(platform::mbRight, onButton);
  H().Pump();
  EXPECT_EQ(shown, (std::vector<Shown>{{&buttonMenu, button, onButton}}));
  shown.clear();
  // Beside it the editor's own.
  const TPoint onText = edit->ClientToScreen({8, 8});
  H().Click(platform::mbRight, onText);
  H().Pump();
  EXPECT_EQ(shown, (std::vector<Shown>{{&editorMenu, edit.get(), onText}}));
  shown.clear();
  // A button without a menu leaves the click to the editor, which shows its menu once.
  button->SetPopupMenu(nullptr);
  H().Click(platform::mbRight, onButton);
  H().Pump();
  EXPECT_EQ(shown, (std::vector<Shown>{{&editorMenu, edit.get(), onButton}}));
}

TEST_F(ContextMenuTest, AHandlerThatTakesTheMessageOpensNoMenu) {
  button->SetPopupMenu(&buttonMenu);
  std::vector<std::string> seen;
  auto handler = [&](const char* who) {
    return [&seen, who](platform::TObject*, TPoint p, bool& handled) {
      seen.push_back(std::string(who) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
      handled = true;
    };
  };
  edit->OnContextPopup = handler("editor");
  button->OnContextPopup = handler("button");
  Press(platform::VK_APPS);
  H().Click(platform::mbRight, button->ClientToScreen({10, 8}));
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"editor -1,-1", "button 10,8"}));
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace zt::edit_test
