// The scroll bar under a desktop theme: it opens the "ScrollBar" theme for its window, asks the
// theme for each part in its state at the part's rectangle, follows theme changes and
// UseXPThemes, and keeps its classic look without a theme. A stand-in theme service records
// what it is asked and fills each part with a colour of its own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pageeditor/nmb_scroll_bar.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/themes.h"
#include "tests/platform/ui_test_support.h"

namespace nmb::test {
namespace {

using namespace platform;

std::string PartName(int part) {
  static const char* const names[] = {"?",          "ArrowButton", "ThumbHorz",     "ThumbVert",   "LowerTrackHorz",
                                      "UpperTrackHorz", "LowerTrackVert", "UpperTrackVert", "GripperHorz", "GripperVert"};
  return part >= 1 && part <= sbpGripperVert ? names[part] : "?";
}

std::string StateName(int part, int state) {
  static const char* const states[] = {"?", "Normal", "Hot", "Pressed", "Disabled", "Hover"};
  if (part != sbpArrowButton) return state >= sbsNormal && state <= sbsHover ? states[state] : "?";
  static const char* const arrows[] = {"Up", "Down", "Left", "Right"};
  const std::optional<TArrowButtonState> split = SplitArrowButtonThemeState(state);
  return split ? std::string(arrows[static_cast<int>(split->arrow)]) + states[split->state] : "?";
}

std::string RectText(const TRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class FakeThemes : public TThemeService {
 public:
  bool IsThemed() const override { return themed; }
  HTHEME OpenThemeData(HWND window, std::u16string_view className) override {
    opened.push_back({window, std::u16string(className)});
    auto data = std::make_unique<TThemeData>();
    HTHEME handle = data.get();
    open[handle] = std::move(data);
    return handle;
  }
  void CloseThemeData(HTHEME theme) override {
    EXPECT_EQ(open.count(theme), 1u) << "closing a theme that is not open";
    open.erase(theme);
  }
  bool DrawThemeBackground(HTHEME theme, TCanvas& canvas, int part, int state, const TRect& rect) override {
    EXPECT_EQ(open.count(theme), 1u) << "drawing with a theme that is not open";
    calls.push_back(PartName(part) + " " + StateName(part, state) + " @" + RectText(rect));
    canvas.Brush().SetColor(PartColor(part));
    canvas.FillRect(rect);
    return true;
  }
  std::optional<TSize> GetThemePartSize(HTHEME, int part, int) override {
    if (part == sbpGripperHorz || part == sbpGripperVert) return gripper;
    return std::nullopt;
  }
  bool HasHoverStates(HTHEME) const override { return hover; }

  static TColor PartColor(int part) { return static_cast<TColor>(RGB(20 * part, 250 - 20 * part, 77)); }

  bool themed = true, hover = true;
  TSize gripper{8, 8};
  std::vector<std::pair<HWND, std::u16string>> opened;
  std::map<HTHEME, std::unique_ptr<TThemeData>> open;
  std::vector<std::string> calls;
};

// A vertical bar of 16 x 200 with the system's 17-pixel buttons, range 0 .. 100, a page of 10
// at 40: the thumb is 16 long at 82 (17 + 150 * 40 / 91).
class ThemedScrollBarTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto fake = std::make_unique<FakeThemes>();
    themes = fake.get();
    H().SetThemeService(std::move(fake));
    form = MakeForm(100, 100, 300, 300);
    bar = MakeBar();
  }
  void TearDown() override {
    bar.reset();
    form.reset();
    UiTest::TearDown();
  }
  std::unique_ptr<TNMBScrollBar> MakeBar() {
    auto b = std::make_unique<TNMBScrollBar>();
    b->SetKind(sbVertical);
    b->SetParent(form.get());
    b->SetBounds(10, 10, 16, 200);
    b->SetMax(100);
    b->SetPageSize(10);
    b->SetPosition(40);
    b->HandleNeeded();
    H().Pump();
    return b;
  }
  // What the bar asks of the theme when it paints into a fresh bitmap.
  std::vector<std::string> Paint(TBitmap* into = nullptr) {
    TBitmap local;
    TBitmap& shot = into ? *into : local;
    shot.SetSize(bar->Width(), bar->Height());
    themes->calls.clear();
    bar->PaintTo(shot.Canvas()->Handle(), 0, 0);
    return themes->calls;
  }
  // The part named first in each call and its state, without the rectangles.
  std::vector<std::string> States() {
    std::vector<std::string> out;
    for (const std::string& call : Paint()) out.push_back(call.substr(0, call.find(" @")));
    return out;
  }
  FakeThemes* themes = nullptr;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TNMBScrollBar> bar;
};

TEST_F(ThemedScrollBarTest, TheBarDrawsEachPartThroughTheScrollBarTheme) {
  ASSERT_EQ(themes->opened.size(), 1u);
  EXPECT_EQ(themes->opened[0].first, bar->Handle());
  EXPECT_EQ(themes->opened[0].second, u"ScrollBar");
  EXPECT_NE(bar->Theme(), nullptr);
  TBitmap shot;
  EXPECT_EQ(Paint(&shot), (std::vector<std::string>{
                              "ArrowButton UpNormal @0,0,16,17",
                              "ArrowButton DownNormal @0,183,16,200",
                              "UpperTrackVert Normal @0,17,16,82",
                              "LowerTrackVert Normal @0,98,16,183",
                              "ThumbVert Normal @0,82,16,98",
                              "GripperVert Normal @0,82,16,98",
                          }));
  // The theme's pictures are what shows.
  EXPECT_EQ(ColorToRGB(shot.GetPixel(8, 10)), ColorToRGB(FakeThemes::PartColor(sbpArrowButton)));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(8, 50)), ColorToRGB(FakeThemes::PartColor(sbpUpperTrackVert)));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(8, 90)), ColorToRGB(FakeThemes::PartColor(sbpGripperVert)));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(8, 150)), ColorToRGB(FakeThemes::PartColor(sbpLowerTrackVert)));
}

// Each part shows its own hot and pressed flags; the others the hover state while the pointer
// is over the bar (normal where the theme has no hover states); a disabled bar is disabled
// throughout and has no thumb; a short thumb has no gripper.
TEST_F(ThemedScrollBarTest, EachPartIsAskedForInItsState) {
  bar->MouseMove({}, 8, 5);
  EXPECT_EQ(States(), (std::vector<std::string>{"ArrowButton UpHot", "ArrowButton DownHover", "UpperTrackVert Hover",
                                                "LowerTrackVert Hover", "ThumbVert Hover", "GripperVert Hover"}));
  themes->hover = false;
  bar->MouseMove({}, 8, 90);
  EXPECT_EQ(States(), (std::vector<std::string>{"ArrowButton UpNormal", "ArrowButton DownNormal",
                                                "UpperTrackVert Normal", "LowerTrackVert Normal", "ThumbVert Hot",
                                                "GripperVert Hot"}));
  themes->hover = true;
  bar->MouseDown(mbLeft, {}, 8, 90);
  EXPECT_EQ(States()[4], "ThumbVert Pressed");
  bar->MouseUp(mbLeft, {}, 8, 90);
  bar->MouseMove({}, 8, 190);
  bar->MouseDown(mbLeft, {}, 8, 150);
  EXPECT_EQ(States(), (std::vector<std::string>{"ArrowButton UpHover", "ArrowButton DownHot", "UpperTrackVert Hover",
                                                "LowerTrackVert Pressed", "ThumbVert Hover", "GripperVert Hover"}));
  bar->MouseUp(mbLeft, {}, 8, 150);
  bar->Perform(CM_MOUSELEAVE, 0, 0);

  themes->gripper = TSize{9, 9};  // 9 + 8 is longer than the thumb
  EXPECT_EQ(States(), (std::vector<std::string>{"ArrowButton UpNormal", "ArrowButton DownNormal",
                                                "UpperTrackVert Normal", "LowerTrackVert Normal", "ThumbVert Normal"}));
  bar->SetEnabled(false);
  EXPECT_EQ(Paint(), (std::vector<std::string>{"ArrowButton UpDisabled @0,0,16,17",
                                               "ArrowButton DownDisabled @0,183,16,200",
                                               "UpperTrackVert Disabled @0,17,16,91",
                                               "LowerTrackVert Disabled @0,91,16,183"}));
}

TEST_F(ThemedScrollBarTest, AHorizontalBarAsksForTheHorizontalParts) {
  bar->SetKind(sbHorizontal);
  EXPECT_EQ(Paint(), (std::vector<std::string>{
                         "ArrowButton LeftNormal @0,0,17,16",
                         "ArrowButton RightNormal @183,0,200,16",
                         "UpperTrackHorz Normal @17,0,82,16",
                         "LowerTrackHorz Normal @98,0,183,16",
                         "ThumbHorz Normal @82,0,98,16",
                         "GripperHorz Normal @82,0,98,16",
                     }));
}

// The theme follows the desktop's changes and UseXPThemes; without it the bar paints its
// classic look again. Freeing the bar closes its theme.
TEST_F(ThemedScrollBarTest, TheThemeIsOpenedAgainOnChangesAndClosedWithTheBar) {
  NotifyThemeChanged();
  H().Pump();
  EXPECT_EQ(themes->opened.size(), 2u);
  EXPECT_EQ(themes->open.size(), 1u);
  EXPECT_EQ(bar->Perform(WM_THEMECHANGED, 0, 0), 1);
  EXPECT_EQ(themes->opened.size(), 3u);

  bar->SetUseXPThemes(false);
  EXPECT_EQ(bar->Theme(), nullptr);
  EXPECT_TRUE(themes->open.empty());
  TBitmap shot;
  EXPECT_TRUE(Paint(&shot).empty());
  EXPECT_EQ(ColorToRGB(shot.GetPixel(8, 90)), ColorToRGB(clBtnFace));  // the classic raised thumb
  bar->Perform(WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(bar->Theme(), nullptr);
  bar->SetUseXPThemes(true);
  EXPECT_NE(bar->Theme(), nullptr);
  EXPECT_EQ(Paint().size(), 6u);

  bar.reset();
  EXPECT_TRUE(themes->open.empty());
}

// Owner-draw events still come first and may keep the theme away from a part; a part drawn on
// a canvas in the advanced graphics mode takes the classic look; skins win over the theme.
TEST_F(ThemedScrollBarTest, EventsCanvasModesAndSkinsComeBeforeTheTheme) {
  bar->OnDrawThumbTab = [](TObject*, TCanvas*, const TRect&, const TRect&, TNMBDrawStates, bool& dflt) {
    dflt = false;
  };
  bar->OnDrawDecButton = [](TObject*, TCanvas* c, const TRect&, const TRect&, TNMBDrawStates, bool&) {
    SetGraphicsMode(c->Handle(), GM_ADVANCED);
  };
  EXPECT_EQ(Paint(), (std::vector<std::string>{}));
  bar->OnDrawDecButton = nullptr;
  EXPECT_EQ(Paint(), (std::vector<std::string>{"ArrowButton UpNormal @0,0,16,17", "ArrowButton DownNormal @0,183,16,200",
                                               "UpperTrackVert Normal @0,17,16,82",
                                               "LowerTrackVert Normal @0,98,16,183"}));
  bar->OnDrawThumbTab = nullptr;
  TNMBSkinManager skins;
  skins.Skins().Add()->Elements().Add()->SetColor(clRed);
  skins.SetSkinIndex(0);
  bar->SetSkinManager(&skins);
  EXPECT_TRUE(Paint().empty());
  bar->SetSkinManager(nullptr);
}

// Without a desktop theme (the headless back end's own answer, or a service that is off) the
// bar opens nothing, also when told the theme changed, and keeps its classic look.
TEST_F(ThemedScrollBarTest, WithoutADesktopThemeNothingIsOpened) {
  themes->themed = false;
  std::unique_ptr<TNMBScrollBar> plain = MakeBar();
  EXPECT_EQ(plain->Theme(), nullptr);
  EXPECT_EQ(themes->opened.size(), 1u);  // the fixture's bar only
  plain.reset();
  bar.reset();
  H().SetThemeService(nullptr);
  themes = nullptr;
  bar = MakeBar();
  EXPECT_EQ(bar->Theme(), nullptr);
  bar->Perform(WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(bar->Theme(), nullptr);
  TBitmap shot;
  shot.SetSize(bar->Width(), bar->Height());
  bar->PaintTo(shot.Canvas()->Handle(), 0, 0);
  EXPECT_EQ(ColorToRGB(shot.GetPixel(8, 90)), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace nmb::test
