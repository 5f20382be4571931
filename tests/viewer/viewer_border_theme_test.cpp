// The viewer's themed border: with a desktop theme, UseXPThemes on and a single border, the
// viewer opens the theme's "Edit" class for its window and the theme draws the edit control over
// the window's rectangle, which shows on the frame only (the client area and the scroll bars keep
// their pixels); with UseXPThemes off, another border or no theme (the headless back end) the
// frame stays plain. A stand-in theme service fills what it is asked to draw with one colour.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/form_render.h"
#include "platform/ui/themes.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

using namespace platform;

const TColor kFrame = static_cast<TColor>(RGB(200, 30, 90));

class EditThemes : public TThemeService {
 public:
  bool IsThemed() const override { return true; }
  HTHEME OpenThemeData(HWND window, std::u16string_view className) override {
    opened.push_back(std::u16string(className));
    if (className != u"Edit") return nullptr;
    auto data = std::make_unique<TThemeData>();
    HTHEME handle = data.get();
    open[handle] = std::move(data);
    windows.push_back(window);
    return handle;
  }
  void CloseThemeData(HTHEME theme) override { open.erase(theme); }
  bool DrawThemeBackground(HTHEME theme, TCanvas& canvas, int part, int state, const TRect& rect) override {
    EXPECT_EQ(open.count(theme), 1u) << "drawing with a theme that is not open";
    calls.push_back(std::to_string(part) + "/" + std::to_string(state) + " @" + std::to_string(rect.left) + "," +
                    std::to_string(rect.top) + "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom));
    canvas.Brush().SetColor(kFrame);
    canvas.FillRect(rect);
    return true;
  }

  std::vector<std::u16string> opened;
  std::vector<HWND> windows;
  std::map<HTHEME, std::unique_ptr<TThemeData>> open;
  std::vector<std::string> calls;
};

class ViewerBorderTheme : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->SetBounds(10, 10, 300, 200);
    viewer->HandleNeeded();
    // A document taller than the window: the vertical bar shows.
    LoadSample(300, 200);
    H().Pump();
  }
  // The desktop's theme arrives while the viewer is shown, as a theme change does.
  EditThemes& InstallTheme() {
    auto themes = std::make_unique<EditThemes>();
    EditThemes& ref = *themes;
    H().SetThemeService(std::move(themes));
    NotifyThemeChanged();
    H().Pump();
    return ref;
  }
  void TearDown() override {
    viewer.reset();
    H().SetThemeService(nullptr);
    ViewerTest::TearDown();
  }
  // The pixels of the two-pixel frame ring: all the frame colour, all the plain frame's, or
  // neither (nullopt).
  static std::optional<TColor> RingColor(const TBitmap& shot) {
    std::optional<TColor> ring;
    for (Integer y = 0; y < shot.Height(); ++y)
      for (Integer x = 0; x < shot.Width(); ++x) {
        if (x >= 2 && y >= 2 && x < shot.Width() - 2 && y < shot.Height() - 2) continue;
        const TColor c = shot.GetPixel(x, y);
        if (!ring) ring = c;
        if (*ring != c) return std::nullopt;
      }
    return ring;
  }
  // The pixels inside the frame are the same in both shots.
  static bool SameInside(const TBitmap& a, const TBitmap& b) {
    for (Integer y = 2; y < a.Height() - 2; ++y)
      for (Integer x = 2; x < a.Width() - 2; ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  }
};

TEST_F(ViewerBorderTheme, TheThemeDrawsTheEditFrameOverTheWindowAndOnlyTheFrameShowsIt) {
  const std::unique_ptr<TBitmap> plain = Shot();
  ASSERT_EQ(RingColor(*plain), std::optional<TColor>(static_cast<TColor>(ColorToRGB(clBtnShadow))));
  EXPECT_EQ(viewer->Theme(), nullptr);  // the headless back end has no theme

  EditThemes& themes = InstallTheme();
  ASSERT_NE(viewer->Theme(), nullptr);
  ASSERT_EQ(themes.windows, std::vector<HWND>{viewer->Handle()});
  themes.calls.clear();
  const std::unique_ptr<TBitmap> themed = Shot();
  EXPECT_EQ(themes.calls, std::vector<std::string>{"0/0 @0,0,300,200"});
  EXPECT_EQ(RingColor(*themed), std::optional<TColor>(kFrame));
  EXPECT_TRUE(SameInside(*plain, *themed)) << "the theme reached the client area or the scroll bars";
}

TEST_F(ViewerBorderTheme, TheFrameStaysPlainWithoutThemeUseOrSingleBorder) {
  struct Case {
    const char* name;
    bool useThemes;
    TBorderStyle border;
    bool themed;
  };
  EditThemes& themes = InstallTheme();
  for (const Case& c : {Case{"themes on, single border", true, bsSingle, true},
                        Case{"UseXPThemes off", false, bsSingle, false},
                        Case{"no border", true, bsNone, false},
                        Case{"on again", true, bsSingle, true}}) {
    SCOPED_TRACE(c.name);
    viewer->SetUseXPThemes(c.useThemes);
    viewer->SetBorderStyle(c.border);
    H().Pump();
    themes.calls.clear();
    const std::unique_ptr<TBitmap> shot = Shot();
    EXPECT_EQ(viewer->Theme() != nullptr, c.useThemes);
    EXPECT_EQ(themes.calls.size(), c.themed ? 1u : 0u);
    if (c.border == bsNone) {
      EXPECT_EQ(viewer->ClientWidth() + 17, viewer->Width());  // no frame: only the vertical bar
      continue;
    }
    const std::optional<TColor> ring = RingColor(*shot);
    EXPECT_EQ(ring, std::optional<TColor>(c.themed ? kFrame : static_cast<TColor>(ColorToRGB(clBtnShadow))));
  }
}

}  // namespace
}  // namespace zt::viewer_test
