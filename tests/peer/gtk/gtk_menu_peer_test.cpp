// Popup menus on a real X display: a right click on a viewer shows its menu as a desktop menu
// at the pointer (a screenshot finds the menu's box with its captions beside the pointer), and
// a click on an entry runs that item once the menu has closed.
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/ui/forms.h"
#include "platform/ui/popup_menu.h"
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

}  // namespace
}  // namespace platform
