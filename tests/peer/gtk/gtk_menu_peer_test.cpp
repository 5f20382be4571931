// Popup menus on a real X display: a right click on a viewer shows its menu as a desktop menu
// at the pointer (a screenshot finds the menu's box with its captions beside the pointer), and
// a click on an entry runs that item once the menu has closed. The Menu key and Shift+F10 show
// an editor's menu at its corner, and a right click on a button in the editor shows the
// button's own menu.
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "platform/ui/forms.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/timers.h"
#include "tests/peer/gtk/gtk_peer_support.h"
#include "viewer/viewer.h"

namespace platform {
namespace {

using GtkMenuPeer = GtkPeerTest;

// Rows of `area` holding dark (caption) pixels, grouped into runs of adjacent rows.
std::vector<std::pair<Integer, Integer>> DarkRowRuns(const Shot& shot, const TRect& area) {
  std::vector<std::pair<Integer, Integer>> runs;
  for (Integer y = area.top; y < area.bottom; ++y) {
    bool dark = false;
    for (Integer x = area.left; x < area.right && !dark; ++x) {
      const std::uint32_t c = ColorToRGB(shot.At({x, y}));
      dark = GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }
    if (!dark) continue;
    if (!runs.empty() && runs.back().second == y) runs.back().second = y + 1;
    else runs.push_back({y, y + 1});
  }
  return runs;
}

TEST_F(GtkMenuPeer, ARightClickShowsTheViewersMenuAndAClickRunsItsItem) {
  zt::TZTStyle style;
  TForm form;
  form.SetBounds(40, 40, 500, 320);
  zt::TZentrova viewer;
  viewer.SetStyle(&style);
  viewer.SetParent(&form);
  viewer.SetBounds(0, 0, 500, 320);
  viewer.SetColor(static_cast<TColor>(RGB(0xC0, 0xE0, 0xC0)));  // a green the menu does not have
  viewer.AddNL(u"Right-click me", 0, 0);
  viewer.Format();
  TPopupMenu menu;
  std::vector<std::string> ran;
  menu.Items().Add(u"&Copy", [&](TObject*) { ran.push_back("copy"); }, u"Ctrl+C");
  menu.Items().AddSeparator();
  menu.Items().Add(u"Select &All", [&](TObject*) { ran.push_back("select all"); }, u"Ctrl+A");
  viewer.SetPopupMenu(&menu);
  form.Show();
  ASSERT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && s.At(viewer.ClientToScreen({300, 250})) == viewer.Color();
  })) << "the viewer never showed";

  const TPoint click = viewer.ClientToScreen({120, 90});
  // Beside the pointer, where the menu opens.
  const TRect beside{click.x + 2, click.y + 2, click.x + 150, click.y + 52};
  Shot shown;
  std::vector<std::pair<Integer, Integer>> captions;
  bool clicked = false;
  int tick = 0;
  // The steps run from a timer, which keeps ticking inside the menu's own loop.
  const WPARAM timer = SetTimer(0, 0, 100, [&](HWND, UINT, WPARAM, Cardinal) {
    ++tick;
    if (tick == 2) Xdotool({"mousemove", "--sync", std::to_string(click.x), std::to_string(click.y), "click", "3"});
    if (tick == 12 && menu.Showing()) {
      shown = TakeShot();
      if (const char* keep = std::getenv("ZT_KEEP_SHOT"))
        peer::RunTool({peer::FindTool("import"), "-window", "root", keep});
      captions = DarkRowRuns(shown, beside);
      // The second caption row is "Select All" (the separator is no caption).
      if (captions.size() >= 2) {
        const Integer y = (captions[1].first + captions[1].second) / 2;
        clicked = Xdotool({"mousemove", "--sync", std::to_string(click.x + 40), std::to_string(y), "click", "1"});
      }
    }
    if (tick == 40 && menu.Showing()) Xdotool({"key", "Escape"});
  });
  const bool done = PumpUntil([&] { return !ran.empty() || tick > 50; });
  KillTimer(0, timer);
  ASSERT_TRUE(shown.valid) << "the menu never showed";
  // The menu covers the viewer's green beside the pointer, and shows two captions there.
  int covered = 0;
  for (Integer y = beside.top; y < beside.bottom; ++y)
    for (Integer x = beside.left; x < beside.right; ++x) covered += shown.At({x, y}) != viewer.Color();
  EXPECT_GT(covered, beside.Width() * beside.Height() * 9 / 10);
  EXPECT_EQ(captions.size(), 2u);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(done);
  EXPECT_EQ(ran, std::vector<std::string>{"select all"});
  EXPECT_FALSE(menu.Showing());
}

// How much of `area` a screenshot shows in another colour than `background`, in percent.
int CoveredPercent(const Shot& shot, const TRect& area, TColor background) {
  int covered = 0;
  for (Integer y = area.top; y < area.bottom; ++y)
    for (Integer x = area.left; x < area.right; ++x) covered += shot.At({x, y}) != background;
  return covered * 100 / (area.Width() * area.Height());
}

TEST_F(GtkMenuPeer, TheMenuKeysShowTheEditorsMenuAndTheButtonItsOwn) {
  zt::TZTStyle style;
  TForm form;
  form.SetBounds(40, 40, 500, 320);
  zt::TZentrovaEdit editor;
  editor.SetStyle(&style);
  editor.SetParent(&form);
  editor.SetBounds(0, 0, 500, 320);
  const TColor green = static_cast<TColor>(RGB(0xC0, 0xE0, 0xC0));
  editor.SetColor(green);
  editor.AddNL(u"Press the menu key ", 0, 0);
  auto owned = std::make_unique<TButton>();
  owned->SetCaption(u"Button");
  owned->SetBounds(0, 0, 90, 26);
  TButton* button = owned.get();
  editor.AddControlEx("btn", std::move(owned), -1, zt::ztvaBaseline);
  editor.Format();
  TPopupMenu editorMenu, buttonMenu;
  editorMenu.Items().Add(u"&Paste");
  editorMenu.Items().Add(u"Select &All");
  buttonMenu.Items().Add(u"&Properties");
  editor.SetPopupMenu(&editorMenu);
  button->SetPopupMenu(&buttonMenu);
  form.Show();
  ASSERT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && s.At(editor.ClientToScreen({300, 250})) == green;
  })) << "the editor never showed";

  // What each showing of a menu looked like: which menu, where, and a screenshot.
  struct Seen {
    TPopupMenu* menu;
    TPoint at;
    Shot shot;
  };
  std::vector<Seen> seen;
  // The steps: a key or a click, then the menu it opened is photographed and closed.
  const TPoint onButton = button->ClientToScreen({20, 10});
  const std::vector<std::function<bool()>> opens = {
      [&] { return Xdotool({"key", "Menu"}); },
      [&] { return Xdotool({"key", "shift+F10"}); },
      [&] {
        return Xdotool({"mousemove", "--sync", std::to_string(onButton.x), std::to_string(onButton.y), "click", "3"});
      }};
  std::size_t step = 0;
  int tick = 0, shownFor = 0;
  bool waiting = false, failed = false;
  const WPARAM timer = SetTimer(0, 0, 100, [&](HWND, UINT, WPARAM, Cardinal) {
    ++tick;
    if (tick == 2) {
      // The keyboard goes to the window under the pointer and the focus to the editor.
      const TPoint text = editor.ClientToScreen({200, 200});
      failed |= !Xdotool({"mousemove", "--sync", std::to_string(text.x), std::to_string(text.y), "click", "1"});
    }
    if (tick < 4 || step >= opens.size() || !editor.Focused()) return;
    TPopupMenu* showing = editorMenu.Showing() ? &editorMenu : buttonMenu.Showing() ? &buttonMenu : nullptr;
    if (!waiting && !showing) {
      failed |= !opens[step]();
      waiting = true;
      shownFor = 0;
    } else if (waiting && showing && ++shownFor == 4) {
      seen.push_back(Seen{showing, showing->PopupPoint(), TakeShot()});
      failed |= !Xdotool({"key", "Escape"});
      waiting = false;
      ++step;
    }
  });
  PumpUntil([&] { return step >= opens.size() || tick > 120; });
  KillTimer(0, timer);
  EXPECT_FALSE(failed);
  ASSERT_EQ(seen.size(), 3u) << "a menu never showed";
  // The keys: the editor's menu at its corner, shown by the desktop beside that point.
  const TPoint corner = editor.ClientToScreen({0, 0});
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "Menu" : "Shift+F10");
    EXPECT_EQ(seen[i].menu, &editorMenu);
    EXPECT_EQ(seen[i].at, corner);
    EXPECT_GT(CoveredPercent(seen[i].shot, TRect{corner.x + 2, corner.y + 2, corner.x + 60, corner.y + 30}, green), 90);
  }
  // The button: its own menu at the pointer, over the editor's text beside the button.
  EXPECT_EQ(seen[2].menu, &buttonMenu);
  EXPECT_EQ(seen[2].at, onButton);
  EXPECT_EQ(buttonMenu.PopupComponent(), button);
  const TRect beside{button->ClientToScreen({0, 0}).x + 92, onButton.y + 2, onButton.x + 90, onButton.y + 20};
  EXPECT_GT(CoveredPercent(seen[2].shot, beside, green), 90);
  EXPECT_FALSE(editorMenu.Showing());
  EXPECT_FALSE(buttonMenu.Showing());
}

}  // namespace
}  // namespace platform
