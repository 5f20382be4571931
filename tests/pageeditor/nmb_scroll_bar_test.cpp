// The scroll bar's behaviour: the position under the pointer, mouse and key repeat on their
// timers, the focus blink, owner-draw parts, skins, hosting on a page, and how it looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pageeditor/nimbara_types.h"
#include "pageeditor/nmb_scroll_bar.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/timers.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/platform/ui_test_support.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;

// A horizontal bar of 200 x 16 with 20-pixel buttons, range 0 .. 100 and a page of 10: the
// track is 160 pixels, the thumb 16, the free run 144.
class ScrollBarTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    bar = std::make_unique<TNMBScrollBar>();
    bar->SetParent(form.get());
    bar->SetBounds(0, 0, 200, 16);
    bar->SetDecButtonWidth(20);
    bar->SetIncButtonWidth(20);
    bar->SetMax(100);
    bar->SetPageSize(10);
    bar->SetLargeChange(10);
    bar->HandleNeeded();
    H().Pump();
  }
  void TearDown() override {
    bar.reset();
    form.reset();
    UiTest::TearDown();
  }
  void Press(Integer x) { bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, 8)); }
  void Release(Integer x) { bar->Perform(WM_LBUTTONUP, 0, MakeLParam(x, 8)); }
  // The bar painted at (0, 0) of a fresh bitmap of its size.
  void Shot(TNMBScrollBar& b, TBitmap& shot) {
    shot.SetSize(b.Width(), b.Height());
    b.PaintTo(shot.Canvas()->Handle(), 0, 0);
  }
  std::unique_ptr<TForm> form;
  std::unique_ptr<TNMBScrollBar> bar;
};

TEST_F(ScrollBarTest, ThePointerGivesAPositionAlongTheFreeRun) {
  EXPECT_EQ(bar->GetPosAtCursor(0, 3), 0);
  EXPECT_EQ(bar->GetPosAtCursor(20 + 72, 3), 72 * 91 / 144);
  EXPECT_EQ(bar->GetPosAtCursor(500, 3), 91);
  // Dragging the thumb keeps the grip: pressed 5 pixels into it.
  bar->SetPosition(45);
  const Integer thumb = bar->ThumbOffs();
  Press(thumb + 5);
  bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(thumb + 5 + 16, 8));
  EXPECT_EQ(bar->Position(), (thumb + 16 - 20) * 91 / 144);
  Release(thumb + 21);
  EXPECT_FALSE(bar->IsMouseDown());
  EXPECT_FALSE(TimerExists(bar->Handle(), NMBMouseRepeatTimerID));
}

// The press steps at once; held past the initial delay the bar repeats every 20 ms.
TEST_F(ScrollBarTest, HoldingTheIncreasingButtonStepsEveryTickUpToThePointer) {
  Press(190);
  EXPECT_EQ(bar->Position(), 1);
  H().Advance(NMBMouseRepeatStartDelay - 1);
  EXPECT_EQ(bar->Position(), 1);
  H().Advance(1);
  EXPECT_EQ(bar->Position(), 2);
  H().Advance(80);
  EXPECT_EQ(bar->Position(), 6);
  Release(190);
  H().Advance(500);
  EXPECT_EQ(bar->Position(), 6);
}

TEST_F(ScrollBarTest, HoldingAnAreaPagesButStopsJustPastThePointer) {
  // Pressed 72 pixels into the free run after the thumb: the position under it is 45.
  Press(20 + 16 + 72);
  EXPECT_EQ(bar->Position(), 10);
  H().Advance(NMBMouseRepeatStartDelay + 40);
  EXPECT_EQ(bar->Position(), 40);
  H().Advance(200);
  EXPECT_EQ(bar->Position(), 46);
  Release(20 + 16 + 72);
}

// A click, however short or long up to the initial delay, moves one step: a page on the
// track, a line on a button; without a repeat interval the press still steps once.
TEST_F(ScrollBarTest, AClickMovesOneStepWhateverItsLength) {
  struct Case {
    Integer x, delay, held, expected;
  };
  const Case cases[] = {{20 + 16 + 72, 20, 0, 10},   {20 + 16 + 72, 20, 5, 10},   {20 + 16 + 72, 20, 100, 10},
                        {20 + 16 + 72, 20, 399, 10}, {190, 20, 100, 1},           {10, 20, 100, 39},
                        {20 + 16 + 72, 0, 1000, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " held " + std::to_string(c.held) + " ms");
    bar->SetScrollingDelay(c.delay);
    bar->SetPosition(c.x == 10 ? 40 : 0);
    Press(c.x);
    H().Advance(c.held);
    Release(c.x);
    EXPECT_EQ(bar->Position(), c.expected);
    H().Advance(1000);
    EXPECT_EQ(bar->Position(), c.expected);
  }
}

TEST_F(ScrollBarTest, KeysRepeatOnTheTimerAndAQuickReleaseMovesNothing) {
  bar->SetPosition(50);
  bar->Perform(WM_KEYDOWN, VK_RIGHT);
  H().Advance(10);
  bar->Perform(WM_KEYUP, VK_RIGHT);
  H().Advance(50);
  EXPECT_EQ(bar->Position(), 50);
  const std::vector<std::pair<Word, Integer>> cases = {
      {VK_RIGHT, 51}, {VK_LEFT, 49}, {VK_DOWN, 51}, {VK_UP, 49}, {VK_NEXT, 60}, {VK_PRIOR, 40}, {VK_END, 91}, {VK_HOME, 0}};
  for (const auto& [key, expected] : cases) {
    bar->SetPosition(50);
    bar->Perform(WM_KEYDOWN, key);
    H().Advance(20);
    bar->Perform(WM_KEYUP, key);
    EXPECT_EQ(bar->Position(), expected) << key;
  }
  EXPECT_FALSE(TimerExists(bar->Handle(), NMBKeyRepeatTimerID));
}

TEST_F(ScrollBarTest, TheFocusBlinksOnItsOwnTimerWhileFocused) {
  bar->SetTabStop(true);
  bar->SetFocus();
  EXPECT_TRUE(bar->HasFocusState());
  EXPECT_EQ(bar->FocusPhase(), 1);
  H().Advance(500);
  EXPECT_EQ(bar->FocusPhase(), 0);
  H().Advance(500);
  EXPECT_EQ(bar->FocusPhase(), 1);
  form->SetFocus();
  EXPECT_FALSE(bar->HasFocusState());
  EXPECT_EQ(bar->FocusPhase(), 0);
  EXPECT_FALSE(TimerExists(bar->Handle(), NMBFocusBlinkTimerID));
}

TEST_F(ScrollBarTest, OwnerDrawEventsGetEachPartAndMayReplaceIt) {
  std::vector<std::string> parts;
  auto record = [&](const char* name) {
    return [&parts, name](TObject*, TCanvas* c, const TRect& whole, const TRect& r, TNMBDrawStates s, bool& dflt) {
      parts.push_back(std::string(name) + (s.Contains(nmbdsEnabled) ? " enabled" : "") +
                      (s.Contains(nmbdsHot) ? " hot" : ""));
      EXPECT_EQ(whole, (TRect{0, 0, 200, 16}));
      if (std::string(name) == "thumb") {
        c->Brush().SetColor(clYellow);
        c->FillRect(r);
        dflt = false;
      }
    };
  };
  bar->OnDrawDecButton = record("dec");
  bar->OnDrawIncButton = record("inc");
  bar->OnDrawThumbTab = record("thumb");
  bar->OnDrawBorder = record("border");
  bar->OnDrawArea = [&](TObject*, TCanvas*, const TRect&, const TRect&, bool first, TNMBDrawStates, bool&) {
    parts.push_back(first ? "area dec" : "area inc");
  };
  bar->MouseMove({}, 5, 5);  // the decreasing button is hot: every button is drawn hot
  parts.clear();
  TBitmap shot;
  Shot(*bar, shot);
  // At position 0 the decreasing area is empty and gets no event; no border without a skin.
  EXPECT_EQ(parts, (std::vector<std::string>{"dec enabled hot", "inc enabled hot", "area inc", "thumb enabled"}));
  const TRect thumb = bar->ThumbRect();
  EXPECT_EQ(ColorToRGB(shot.GetPixel(thumb.left + 3, 8)), ColorToRGB(clYellow));
}

// The control-colour notification colours the given context only when the bar has a colour of
// its own; without one the system's colouring stays.
TEST_F(ScrollBarTest, TheColourNotificationTakesOnlyTheBarsOwnColour) {
  constexpr UINT notification = 0xBC00 + 0x0137;
  TBitmap target(4, 4, pf24bit);
  HDC dc = target.Canvas()->Handle();
  SetBkColor(dc, RGB(1, 2, 3));
  bar->Perform(notification, reinterpret_cast<WPARAM>(dc));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  bar->SetBarColor(RGB(200, 10, 10));
  bar->Perform(notification, reinterpret_cast<WPARAM>(dc));
  EXPECT_EQ(GetBkColor(dc), RGB(200, 10, 10));
}

TEST_F(ScrollBarTest, OnAPageTheBarAsksTheHostToRepaint) {
  std::vector<LPARAM> asked;
  SetMessageWatcher([&](TControl* control, const TMessage& m) {
    if (control == form.get() && m.Msg == WM_NMBREPAINTCONTROL) asked.push_back(m.LParam);
  });
  bar->ParentNMB = true;
  bar->SetPosition(30);
  H().Pump();
  EXPECT_EQ(asked, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(bar.get())}));
  // A given device context is painted into all the same.
  TBitmap shot;
  Shot(*bar, shot);
  EXPECT_EQ(ColorToRGB(shot.GetPixel(bar->ThumbOffs() + 8, 8)), ColorToRGB(clBtnFace));
  SetMessageWatcher(nullptr);
}

TEST_F(ScrollBarTest, OnARotatedPageThePointerIsMappedBackIntoTheBar) {
  bar->ParentNMB = true;
  bar->ScaleX = bar->ScaleY = 2.0f;
  bar->NMBWidth = 32;
  bar->NMBHeight = 400;
  bar->Rotation = zt::ztrot90;
  const TPoint origin = bar->ClientToScreen(TPoint{0, 0});
  bar->ScreenOffX = origin.x;
  bar->ScreenOffY = origin.y;
  bool thumbHot = false;
  bar->OnDrawThumbTab = [&](TObject*, TCanvas*, const TRect&, const TRect&, TNMBDrawStates s, bool&) {
    thumbHot = s.Contains(nmbdsHot);
  };
  // Turned by 90 degrees at zoom 2: (16, 56) on the page is (28, 8) in the bar, on the thumb.
  bar->SetMouseCapture(true);
  bar->MouseMove({}, 16, 56);
  {
    TBitmap shot;
    Shot(*bar, shot);
  }
  EXPECT_TRUE(thumbHot);
  // Without the capture the point is taken as it comes, below the bar.
  bar->SetMouseCapture(false);
  bar->MouseMove({}, 16, 56);
  {
    TBitmap shot;
    Shot(*bar, shot);
  }
  EXPECT_FALSE(thumbHot);
}

// Three elements: red buttons, a blue track and a green thumb with a 4 x 4 black grip in its
// centre; the bar takes scheme 0.
class SkinnedScrollBarTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    TNMBSkin* skin = skins.Skins().Add();
    skin->Elements().Add()->SetColor(clRed);
    skin->Elements().Add()->SetColor(clBlue);
    skin->Elements().Add()->SetColor(clLime);
    TBitmap grip;
    grip.SetSize(4, 4);
    grip.Canvas()->Brush().SetColor(clBlack);
    grip.Canvas()->FillRect(TRect{0, 0, 4, 4});
    skin->Elements().Add()->Normal()->SetGraphic(&grip);
    TNMBScrollBarSkinScheme* scheme = skin->ScrollBarSchemes(true).Add();
    scheme->SetSlot(TNMBScrollBarSkinScheme::ImgDecButton, 0);
    scheme->SetSlot(TNMBScrollBarSkinScheme::ImgIncButton, 0);
    scheme->SetSlot(TNMBScrollBarSkinScheme::ImgBackground, 1);
    scheme->SetSlot(TNMBScrollBarSkinScheme::ImgThumbBackground, 2);
    scheme->SetSlot(TNMBScrollBarSkinScheme::ImgThumbCenter, 3);
    skins.SetSkinIndex(0);
    bar->SetSkinManager(&skins);
    bar->SetPosition(40);
  }
  TNMBSkinManager skins;
};

TEST_F(SkinnedScrollBarTest, ThePartsTakeTheirElements) {
  TBitmap shot;
  Shot(*bar, shot);
  const TRect thumb = bar->ThumbRect();
  EXPECT_EQ(ColorToRGB(shot.GetPixel(3, 8)), ColorToRGB(clRed));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(197, 8)), ColorToRGB(clRed));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(25, 8)), ColorToRGB(clBlue));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(thumb.left + 1, 1)), ColorToRGB(clLime));
  EXPECT_EQ(ColorToRGB(shot.GetPixel(thumb.left + 8, 8)), 0);  // the grip
}

TEST_F(SkinnedScrollBarTest, ASchemeThatDoesNotExistPaintsNothingOfTheSkin) {
  bar->SetSkinSchemeIndex(3);
  TBitmap blank;
  blank.SetSize(bar->Width(), bar->Height());
  const TColor untouched = blank.GetPixel(0, 0);
  TBitmap shot;
  Shot(*bar, shot);
  for (Integer x = 0; x < shot.Width(); x += 7)
    for (Integer y = 0; y < shot.Height(); y += 3) ASSERT_EQ(shot.GetPixel(x, y), untouched) << x << "," << y;
  // A skin manager that goes away is forgotten.
  bar->SetSkinSchemeIndex(0);
  {
    TNMBSkinManager temporary;
    temporary.Skins().Add();
    temporary.SetSkinIndex(0);
    bar->SetSkinManager(&temporary);
  }
  EXPECT_EQ(bar->SkinManager(), nullptr);
}

// Four looks stacked: classic at rest, classic with the increasing area pressed and the
// decreasing button hot, flat and vertical (turned into the row), and skinned.
TEST_F(SkinnedScrollBarTest, LooksAsItShould) {
  TBitmap sheet;
  sheet.SetSize(200, 4 * 20);
  sheet.Canvas()->Brush().SetColor(clWhite);
  sheet.Canvas()->FillRect(TRect{0, 0, 200, 80});
  TNMBScrollBar classic;
  classic.SetParent(form.get());
  classic.SetBounds(0, 40, 200, 16);
  classic.SetMax(100);
  classic.SetPageSize(25);
  classic.SetPosition(30);
  classic.HandleNeeded();
  classic.PaintTo(sheet.Canvas()->Handle(), 0, 0);
  classic.MouseMove({}, 5, 5);
  classic.MouseDown(mbLeft, {}, 150, 8);
  classic.SetPosition(30);  // the press paged at once: back to where the other rows have it
  classic.PaintTo(sheet.Canvas()->Handle(), 0, 20);
  classic.MouseUp(mbLeft, {}, 150, 8);
  classic.SetFlat(true);
  classic.SetBarColor(RGB(220, 230, 240));
  classic.MouseMove({}, 100, 8);
  classic.PaintTo(sheet.Canvas()->Handle(), 0, 40);
  bar->PaintTo(sheet.Canvas()->Handle(), 0, 60);
  zt_test::ExpectMatchesGoldenFile(sheet, zt_test::GoldenPath("pageeditor", "scroll_bar_looks"));
}

TEST_F(NimbaraTest, TheEditorsScrollBarsShareItsSkinManager) {
  EXPECT_EQ(edit->SkinManager(), nullptr);
  {
    TNMBSkinManager skins;
    edit->SetSkinManager(&skins);
    edit->SetVScrollBarSchemeIndex(2);
    EXPECT_EQ(edit->ScrollBarH()->SkinManager(), &skins);
    EXPECT_EQ(edit->ScrollBarV()->SkinManager(), &skins);
    EXPECT_EQ(edit->ScrollBarV()->SkinSchemeIndex(), 2);
    EXPECT_EQ(edit->SkinManager(), &skins);
  }
  EXPECT_EQ(edit->SkinManager(), nullptr);
  EXPECT_EQ(edit->ScrollBarV()->SkinManager(), nullptr);
}

}  // namespace
}  // namespace nmb::test
