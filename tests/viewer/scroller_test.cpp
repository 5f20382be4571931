// The scrolling base control: scroll units and the 32000-unit limit, bars appearing and vanishing
// with the document and the window size, positions clamped as the bars clamp them, the scroll
// bar, key and wheel messages arriving through the headless back end, embedded children moving
// with the content and the moved pixels matching a full repaint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/items/control_items.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/window_input.h"
#include "tests/layout/formatted_data_test_support.h"
#include "tests/platform/ui_test_support.h"
#include "viewer/scroller.h"

namespace zt {
namespace {

using platform::TRect;
using platform::TPoint;

constexpr Integer kBar = 17;  // headless scroll-bar width

// Colour of document pixel (x, y): stripes 7 pixels high, blocks 5 pixels wide.
platform::TColor DocColor(Integer x, Integer y) {
  static const platform::TColor colors[3] = {0x0000FF, 0x00FF00, 0xFF0000};
  // Moving by one stripe or one block changes the colour: (0, 0) gives index 0, (5, 0) and (0, 7)
  // both give 1. The pattern repeats every 21 pixels down and 15 across, so a scroll that is wrong
  // by such an amount would go unnoticed. Coordinates must not be negative, since % keeps the sign
  // and the index would too.
  return colors[((y / 7) + (x / 5)) % 3];
}

// A scroller standing in for the viewer: a document of docW x docH pixels, reported again on
// every resize, painted as DocColor at the scroll position.
class TTestScroller : public TZTScroller {
 public:
  using TZTScroller::TZTScroller;
  using TZTScroller::CreateDefaultPalette;
  using TZTScroller::FVDisableNoScroll;
  using TZTScroller::UpdatePaletteInfo;

  // The width goes to the scroller in pixels, the height in units of the current VSmallStep, so a
  // test that wants another step has to set it before calling this. The size is stored first
  // because Resize reads it and may run while the bars change.
  void SetDoc(Integer w, Integer h) {
    docW = w;
    docH = h;
    UpdateScrollBars(w, ZTHeightToUnits(h, VSmallStep()), true, true);
  }
  void Resize() override {
    TZTScroller::Resize();
    // The document is reported again because the client size decides which bars are needed and how
    // far they reach. Without a window there are no bars to update.
    if (followResize && HandleAllocated()) UpdateScrollBars(docW, ZTHeightToUnits(docH, VSmallStep()), true, true);
  }
  void DoOnVScrolled() override {
    ++vScrolled;
    TZTScroller::DoOnVScrolled();
  }
  void DoOnHScrolled() override {
    ++hScrolled;
    TZTScroller::DoOnHScrolled();
  }
  void BeforeScroll() override { ++beforeScroll; }
  void Paint() override {
    // The vertical position counts units and the horizontal one pixels, so only the first is
    // multiplied by the step.
    const Integer top = VScrollPos() * VSmallStep(), left = HScrollPos();
    // Each row is filled in runs that end at the next block edge, so a run has a single colour.
    // With left = 3 the first run is 5 - 3 = 2 pixels wide and the following ones 5.
    for (Integer y = 0; y < ClientHeight(); ++y)
      for (Integer x = 0; x < ClientWidth(); x += 5 - (left + x) % 5) {
        Canvas()->Brush().SetColor(DocColor(left + x, top + y));
        Canvas()->FillRect(TRect{x, y, x + 5 - (left + x) % 5, y + 1});
      }
  }

  Integer docW = 0, docH = 0;
  // Switched off by tests that check what a single UpdateScrollBars call does without Resize
  // calling it again.
  bool followResize = true;
  int vScrolled = 0, hScrolled = 0, beforeScroll = 0;
};

class Scroller : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The scroll bar functions are reached through a table outside the fixture, and one test
    // replaces an entry. Resetting it before and after each test keeps that replacement from
    // reaching the others.
    ResetZTScrollBarFunctions();
    form_ = MakeForm(100, 100, 400, 300);
    s_ = std::make_unique<TTestScroller>(nullptr);
    s_->SetParent(form_.get());
    s_->SetBounds(10, 10, 200, 100);
    H().Pump();
  }
  void TearDown() override {
    s_.reset();
    form_.reset();
    ResetZTScrollBarFunctions();
    UiTest::TearDown();
  }
  bool VBar() { return platform::IsScrollBarVisible(s_->Handle(), platform::SB_VERT); }
  bool HBar() { return platform::IsScrollBarVisible(s_->Handle(), platform::SB_HORZ); }
  TPoint Inside() { return s_->ClientToScreen(TPoint{20, 20}); }
  // Pixels of the back buffer differing from the document at the scroll position.
  int WrongPixels() {
    // Pending painting is finished first, otherwise pixels that are merely waiting for their
    // repaint would be counted as wrong.
    s_->Update();
    const Integer top = s_->VScrollPos() * s_->VSmallStep(), left = s_->HScrollPos();
    int wrong = 0;
    for (Integer y = 0; y < s_->ClientHeight(); ++y)
      for (Integer x = 0; x < s_->ClientWidth(); ++x)
        if (s_->BackBuffer().GetPixel(x, y) != DocColor(left + x, top + y)) ++wrong;
    return wrong;
  }

  std::unique_ptr<platform::TForm> form_;
  std::unique_ptr<TTestScroller> s_;
};

// ---- Units ----

TEST(ScrollUnits, AdjustedStepKeepsDocumentsWithin32000Units) {
  struct Case {
    Integer height, step;
    bool vbar;
    Integer expected;
  };
  const Case cases[] = {
      {320000, 10, true, 10},   // exactly 32000 units
      {320010, 10, true, 11},   // 32001 units: height div 32000 = 10 still too many, so 11
      {1000000, 10, true, 32},  // 31 would leave 32258 units
      {1000000, 10, false, 10}, // no vertical bar: no limit
      {5000, 32, true, 10},     // shrunk: back to the default
      {400000, 32, true, 32},   // would not fit at 10: kept
      {400000, 13, true, 13},
      {0, 10, true, 10},
  };
  // The kept steps follow from the same division: 400000 / 10 = 40000 units is too many, so 13
  // stays, giving 30769 units, and so does 32, giving 12500. For 5000 pixels the default 10 gives
  // only 500 units, so the raised step is dropped.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " / " << c.step);
    const Integer step = ZTAdjustedVSmallStep(c.height, c.step, c.vbar);
    EXPECT_EQ(step, c.expected);
    // Without a vertical bar the unit count may pass the limit: 1000000 pixels at step 10 are
    // 100000 units.
    if (c.vbar) {
      EXPECT_LE(c.height / step, ZTMaxScrollUnits);
    }
    EXPECT_TRUE(ZTVSmallStepFits(c.height, step, c.vbar));
  }
  EXPECT_FALSE(ZTVSmallStepFits(320010, 10, true));
  EXPECT_TRUE(ZTVSmallStepFits(320010, 10, false));
  // A step of zero or less never fits, even where no bar sets a limit.
  EXPECT_FALSE(ZTVSmallStepFits(100, 0, false));
  EXPECT_FALSE(ZTVSmallStepFits(100, -3, false));
  // Heights round up so that a partly filled last unit can still be reached: 95 pixels need 10
  // units of 10.
  EXPECT_EQ(ZTHeightToUnits(95, 10), 10);
  EXPECT_EQ(ZTHeightToUnits(90, 10), 9);
  // The largest signed 32-bit height must round up without overflow; adding step - 1 to it before
  // dividing would leave the 32-bit range.
  EXPECT_EQ(ZTHeightToUnits(2147483647, 10), 214748365);
  EXPECT_EQ(ZTHeightToUnits(50, 0), 0);
}

TEST(ScrollUnits, ChildTopIsTagClampedTo10000) {
  platform::TControl c;
  for (auto [tag, top] : std::vector<std::pair<Integer, Integer>>{{50000, 10000}, {-50000, -10000}, {123, 123},
                                                                  {10000, 10000}, {-10001, -10000}}) {
    c.SetTag(tag);
    UpdateChildControlTop(c);
    EXPECT_EQ(c.Top(), top) << tag;
    // Tag has to keep the unclamped position, because scrolling shifts Tag and derives Top from
    // it. Were it clamped too, a control far down the document would lose its true place.
    EXPECT_EQ(c.Tag(), tag);
  }
}

TEST_F(Scroller, ControlItemsPlaceTheirControlsThroughTheViewer) {
  // The item hands the document-relative top over in Tag; the viewer clamps it into Top.
  auto* control = new platform::TControl;
  control->SetBounds(0, 3, 40, 20);
  control->SetParent(s_.get());
  TZTControlItemInfo item(nullptr, control, ztvaBaseline);
  // The last argument decides whether Top is set as well. With false only Left and Tag change: Tag
  // becomes 20000 + 1 for the spacing, and Top keeps the 3 it was given above.
  item.AdjustInserted(5, 20000, false);
  EXPECT_EQ(control->Left(), 6);  // one pixel of spacing
  EXPECT_EQ(control->Tag(), 20001);
  EXPECT_EQ(control->Top(), 3);
  item.AdjustInserted(5, 20000, true);
  EXPECT_EQ(control->Top(), ZTChildTopLimit);
  // 99 + 1 = 100 lies inside the limit, so Top now equals Tag.
  item.AdjustInserted(5, 99, true);
  EXPECT_EQ(control->Top(), 100);
  control->SetParent(nullptr);
}

// ---- Window and defaults ----

TEST_F(Scroller, DefaultsAndWindowParameters) {
  EXPECT_EQ(s_->VSmallStep(), 10);
  EXPECT_TRUE(s_->KeyboardScroll);
  EXPECT_TRUE(s_->TabStop());
  EXPECT_TRUE(s_->Tracking());
  EXPECT_FALSE(s_->FullRedraw());
  EXPECT_EQ(s_->WheelStep(), 2);
  EXPECT_EQ(s_->BorderStyle(), platform::bsNone);
  EXPECT_EQ(s_->DoInPaletteMode(), ztpaCreateCopies);
  EXPECT_TRUE(s_->UseXPThemes());
  EXPECT_EQ(s_->Theme(), nullptr);  // the headless back end has no theme
  const auto style = s_->WindowStyle();
  EXPECT_TRUE(style & platform::WS_VSCROLL);
  EXPECT_TRUE(style & platform::WS_HSCROLL);
  EXPECT_TRUE(style & platform::WS_CLIPCHILDREN);
  EXPECT_EQ(s_->WindowExStyle(), 0u);
  EXPECT_FALSE(VBar());
  EXPECT_FALSE(HBar());
  // This answer makes a dialog leave the arrow keys to the control instead of using them to move
  // the focus, which keyboard scrolling depends on.
  EXPECT_EQ(s_->Perform(platform::WM_GETDLGCODE), platform::DLGC_WANTARROWS);

  TTestScroller fresh(nullptr);  // before its window: step 1
  EXPECT_EQ(fresh.VSmallStep(), 1);
}

TEST_F(Scroller, RecreatingTheWindowResetsStepAndKeepsDocument) {
  s_->SetDoc(150, 500);
  s_->SetVSmallStep(7);
  EXPECT_EQ(s_->VSmallStep(), 7);
  // Zero and negative steps are ignored and the 7 stays; the step is a divisor when heights become
  // units.
  s_->SetVSmallStep(0);
  s_->SetVSmallStep(-2);
  EXPECT_EQ(s_->VSmallStep(), 7);
  // Changing the border recreates the window, and the new window starts again at the default step
  // of 10. A caller that needs another step has to set it again afterwards.
  s_->SetBorderStyle(platform::bsSingle);
  EXPECT_EQ(s_->VSmallStep(), 10);
  EXPECT_TRUE(s_->WindowExStyle() & platform::WS_EX_CLIENTEDGE);
  // The border takes 2 pixels on each side and the vertical bar 17, leaving 200 - 4 - 17 = 179.
  EXPECT_EQ(s_->ClientWidth(), 200 - 4 - kBar);  // the document reported again on resize
  s_->SetBiDiMode(ztbdRightToLeft);
  EXPECT_TRUE(s_->WindowExStyle() & platform::WS_EX_LEFTSCROLLBAR);
}

// ---- Bars and positions ----

TEST_F(Scroller, BarsFollowDocumentSize) {
  struct Case {
    Integer w, h;
    bool vbar, hbar;
    Integer clientW, clientH, vmax, hmax;
  };
  // Client 200 x 100 without bars; a bar takes 17 pixels; 10 pixels a unit.
  const Case cases[] = {
      {150, 90, false, false, 200, 100, 0, 0},
      {150, 500, true, false, 183, 100, 40, 0},
      {500, 70, false, true, 200, 83, 0, 300},
      {500, 500, true, true, 183, 83, 42, 317},
      {190, 500, true, true, 183, 83, 42, 7},  // the vertical bar makes the text too wide
      {150, 90, false, false, 200, 100, 0, 0},
  };
  // The cases run in sequence on one scroller, so the last one also shows that both bars vanish
  // again. A vertical maximum is units minus whole units in view: 50 - 100 / 10 = 40, or 50 - 83 /
  // 10 = 42 once the horizontal bar takes its height. The horizontal one is in pixels: 500 - 183 =
  // 317.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    s_->SetDoc(c.w, c.h);
    EXPECT_EQ(VBar(), c.vbar);
    EXPECT_EQ(HBar(), c.hbar);
    EXPECT_EQ(s_->ClientWidth(), c.clientW);
    EXPECT_EQ(s_->ClientHeight(), c.clientH);
    EXPECT_EQ(s_->VScrollMax(), c.vmax);
    EXPECT_EQ(s_->HScrollMax(), c.hmax);
    EXPECT_EQ(s_->AreaWidth(), c.w);
    EXPECT_EQ(s_->AreaHeight(), ZTHeightToUnits(c.h, 10));
  }
}

TEST_F(Scroller, TheBarsMatchWithoutAResizeHandler) {
  s_->followResize = false;
  // A width of 190 fits into 200 but not into the 183 left beside the vertical bar. With no second
  // report from Resize, one update has to notice this itself and add the horizontal bar, with a
  // range of 190 - 183 = 7.
  s_->SetDoc(190, 500);
  EXPECT_TRUE(VBar());
  EXPECT_TRUE(HBar());
  EXPECT_EQ(s_->HScrollMax(), 7);
}

TEST_F(Scroller, VerticalPositionsClampAndFireOnlyOnChange) {
  s_->SetDoc(150, 500);  // 50 units, page 10
  struct Case {
    Integer request, pos;
    bool fires;
  };
  // Each request starts from the position the previous one left. Asking for 41 at position 40 is
  // clamped back to 40, so nothing changes and no event fires.
  const Case cases[] = {{-5, 0, false}, {20, 20, true}, {40, 40, true}, {41, 40, false}, {1000, 40, false},
                        {0, 0, true},   {-1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const int fired = s_->vScrolled;
    s_->SetVScrollPos(c.request);
    EXPECT_EQ(s_->VScrollPos(), c.pos);
    EXPECT_EQ(platform::GetScrollPos(s_->Handle(), platform::SB_VERT), c.pos);
    EXPECT_EQ(s_->vScrolled - fired, c.fires ? 1 : 0);
  }
  // BeforeScroll runs once for each real vertical move and not for requests that clamping turns
  // into no move.
  EXPECT_EQ(s_->beforeScroll, s_->vScrolled);

  // ScrollTo and ScrollToNoRedraw take pixels and round down to whole units: 255 / 10 = 25 and 99
  // / 10 = 9.
  s_->ScrollTo(255);
  EXPECT_EQ(s_->VScrollPos(), 25);
  s_->ScrollToNoRedraw(99);
  EXPECT_EQ(s_->VScrollPos(), 9);

  // The position is 9 here. With vertical scrolling forbidden it ends at 0, and neither units nor
  // pixels can move it away.
  s_->SetNoVScroll(true);
  s_->SetVScrollPos(30);
  EXPECT_EQ(s_->VScrollPos(), 0);
  s_->ScrollTo(300);
  EXPECT_EQ(s_->VScrollPos(), 0);
}

TEST_F(Scroller, PositionsWithoutBarsClampToTheStoredRange) {
  s_->SetVScrollVisible(false);
  s_->SetHScrollVisible(false);
  s_->SetDoc(500, 500);
  EXPECT_FALSE(VBar());
  EXPECT_FALSE(HBar());
  EXPECT_EQ(s_->VScrollMax(), 40);  // 50 units, page 100 / 10
  // No bar takes any space, so the full client width counts: 500 - 200 = 300.
  EXPECT_EQ(s_->HScrollMax(), 300);
  s_->SetVScrollPos(45);
  EXPECT_EQ(s_->VScrollPos(), 40);
  s_->SetHScrollPos(1000);
  EXPECT_EQ(s_->HScrollPos(), 300);
  s_->SetHScrollPos(-4);
  EXPECT_EQ(s_->HScrollPos(), 0);
  // The bar appears at once from the stored range, without the document being reported again.
  s_->SetVScrollVisible(true);
  EXPECT_TRUE(VBar());
}

TEST_F(Scroller, HiddenBarsAreNotRewrittenOnEveryUpdate) {
  int sets = 0;
  // The original function is kept so that the wrapper can count and still forward. Looking it up
  // in the table from inside the wrapper would make the wrapper call itself.
  auto platformSet = ZTScrollBarFunctions().SetScrollInfo;
  ZTScrollBarFunctions().SetScrollInfo = [&](HWND w, int bar, const platform::SCROLLINFO& si, bool redraw) {
    ++sets;
    return platformSet(w, bar, si, redraw);
  };
  s_->SetVScrollVisible(false);
  s_->SetHScrollVisible(false);
  // Hiding the bars may write to them, so counting starts only after that.
  sets = 0;
  // The size differs on each pass, so the updates carry new ranges and still must not write to the
  // hidden bars.
  for (int i = 0; i < 3; ++i) s_->SetDoc(500 + i, 500 + i);
  EXPECT_EQ(sets, 0);
  s_->SetHScrollVisible(true);
  EXPECT_GT(sets, 0);
  EXPECT_TRUE(HBar());
}

TEST_F(Scroller, DisabledInsteadOfHiddenWhenAsked) {
  s_->FVDisableNoScroll = true;
  s_->SetDoc(150, 50);
  EXPECT_TRUE(VBar());
  EXPECT_FALSE(platform::IsScrollBarEnabled(s_->Handle(), platform::SB_VERT));
  s_->SetDoc(150, 500);
  EXPECT_TRUE(platform::IsScrollBarEnabled(s_->Handle(), platform::SB_VERT));
  // Clearing the flag takes effect with the next report of the document, which is why SetDoc
  // follows with the same size.
  s_->FVDisableNoScroll = false;
  s_->SetDoc(150, 50);
  EXPECT_FALSE(VBar());
}

// A bar kept disabled for a document that cannot scroll goes when the bar is turned off, also
// for a document of two units, whose range is the one a hidden bar keeps.
TEST_F(Scroller, TurningTheBarOffHidesTheDisabledBar) {
  s_->FVDisableNoScroll = true;
  const Integer fullWidth = s_->ClientWidth();
  // In units of 10 pixels these heights are 1, 2, 2 and 5, all within the page of 10, so the bar
  // is shown but cannot scroll.
  for (Integer height : {5, 15, 20, 50}) {
    SCOPED_TRACE(height);
    s_->SetVScrollVisible(true);
    s_->SetDoc(150, height);
    EXPECT_TRUE(VBar());
    EXPECT_LT(s_->ClientWidth(), fullWidth);
    s_->SetVScrollVisible(false);
    EXPECT_FALSE(VBar());
    EXPECT_EQ(s_->ClientWidth(), fullWidth);
  }
}

TEST_F(Scroller, ResizingShowsAndHidesBarsAndClampsPositions) {
  s_->SetDoc(150, 500);
  s_->SetVScrollPos(40);
  s_->SetHeight(300);  // page 30
  EXPECT_TRUE(VBar());
  EXPECT_EQ(s_->VScrollMax(), 20);
  EXPECT_EQ(s_->VScrollPos(), 20);
  s_->SetHeight(600);  // the document fits
  EXPECT_FALSE(VBar());
  EXPECT_EQ(s_->VScrollPos(), 0);
  EXPECT_EQ(s_->ClientWidth(), 200);
  // The range is 150 - 120 = 30. Widening to 140 below cuts it to 10, and the position of 30 is
  // pulled back with it.
  s_->SetWidth(120);  // narrower than the document
  EXPECT_TRUE(HBar());
  EXPECT_EQ(s_->HScrollMax(), 30);
  s_->SetHScrollPos(30);
  s_->SetWidth(140);
  EXPECT_EQ(s_->HScrollPos(), 10);
}

TEST_F(Scroller, ResizeEventFiresAfterEveryBarUpdate) {
  int resizes = 0;
  s_->OnResize = [&](platform::TObject*) { ++resizes; };
  s_->followResize = false;
  // The document fits and no bar changes, yet the event fires, and it fires again for an identical
  // report.
  s_->SetDoc(150, 90);
  EXPECT_EQ(resizes, 1);
  s_->SetDoc(150, 90);
  EXPECT_EQ(resizes, 2);
}

// ---- Messages ----

TEST_F(Scroller, ScrollBarMessagesThroughTheBackEnd) {
  s_->SetDoc(1000, 500);  // client 183 x 83: page 8 units, 183 pixels
  const HWND wnd = s_->Handle();
  struct Case {
    int bar, code;
    Integer pos, v, h;
  };
  // Each case continues from the one before, and both positions are checked so that a message for
  // one bar cannot move the other. A page is 83 / 10 = 8 units down or 183 pixels across: 1 + 8 =
  // 9, 10 + 183 = 193, and from the end 1000 - 183 = 817, then 817 - 183 = 634. The pos field
  // matters only to the thumb codes.
  const Case cases[] = {
      {platform::SB_VERT, platform::SB_LINEDOWN, 0, 1, 0},
      {platform::SB_VERT, platform::SB_PAGEDOWN, 0, 9, 0},
      {platform::SB_VERT, platform::SB_LINEUP, 0, 8, 0},
      {platform::SB_VERT, platform::SB_PAGEUP, 0, 0, 0},
      {platform::SB_VERT, platform::SB_BOTTOM, 0, 42, 0},
      {platform::SB_VERT, platform::SB_TOP, 0, 0, 0},
      {platform::SB_VERT, platform::SB_THUMBTRACK, 17, 17, 0},
      {platform::SB_VERT, platform::SB_THUMBPOSITION, 33, 33, 0},
      {platform::SB_VERT, platform::SB_ENDSCROLL, 0, 33, 0},
      {platform::SB_HORZ, platform::SB_LINEDOWN, 0, 33, 10},
      {platform::SB_HORZ, platform::SB_PAGEDOWN, 0, 33, 193},
      {platform::SB_HORZ, platform::SB_LINEUP, 0, 33, 183},
      {platform::SB_HORZ, platform::SB_BOTTOM, 0, 33, 817},
      {platform::SB_HORZ, platform::SB_PAGEUP, 0, 33, 634},
      {platform::SB_HORZ, platform::SB_THUMBTRACK, 5, 33, 5},
      {platform::SB_HORZ, platform::SB_TOP, 0, 33, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bar << "/" << c.code);
    platform::InputScrollBar(wnd, c.bar, c.code, c.pos);
    H().Pump();
    EXPECT_EQ(s_->VScrollPos(), c.v);
    EXPECT_EQ(s_->HScrollPos(), c.h);
  }
  // Without tracking the content waits until the thumb is released: the track message leaves
  // position 33 and only the final position moves to 5.
  s_->SetTracking(false);
  platform::InputScrollBar(wnd, platform::SB_VERT, platform::SB_THUMBTRACK, 5);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 33);
  platform::InputScrollBar(wnd, platform::SB_VERT, platform::SB_THUMBPOSITION, 5);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 5);
}

// Thumb positions above 32767 arrive negative in the message; the bar knows them in full.
TEST_F(Scroller, ThumbPositionsBeyond16Bits) {
  s_->SetDoc(50000, 500000);  // 50000 units, as if the unit were never raised
  const HWND wnd = s_->Handle();
  // Dragging the thumb: tracking, then the final position.
  platform::InputScrollBar(wnd, platform::SB_HORZ, platform::SB_THUMBTRACK, 40000);
  platform::InputScrollBar(wnd, platform::SB_HORZ, platform::SB_THUMBPOSITION, 40000);
  platform::InputScrollBar(wnd, platform::SB_VERT, platform::SB_THUMBTRACK, 35000);
  H().Pump();
  EXPECT_EQ(s_->HScrollPos(), 40000);
  EXPECT_EQ(s_->VScrollPos(), 35000);
  s_->SetTracking(false);
  platform::InputScrollBar(wnd, platform::SB_VERT, platform::SB_THUMBTRACK, 45000);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 35000);
  platform::InputScrollBar(wnd, platform::SB_VERT, platform::SB_THUMBPOSITION, 45000);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 45000);
  // A message sent by a program carries only its 16 bits.
  s_->Perform(platform::WM_VSCROLL, platform::SB_THUMBPOSITION | (static_cast<platform::WPARAM>(300) << 16), 0);
  // The bar itself was left at 45000, so 300 can only have come from the high word of the message.
  EXPECT_EQ(s_->VScrollPos(), 300);
}

TEST_F(Scroller, LargeDocumentScaledInto32000Units) {
  const Integer height = 1000000;
  // The step is raised before the document is reported, because SetDoc converts the height with
  // the step in force: 1000000 / 32 = 31250 units.
  s_->SetVSmallStep(ZTAdjustedVSmallStep(height, s_->VSmallStep(), s_->VScrollVisible()));
  EXPECT_EQ(s_->VSmallStep(), 32);
  s_->SetDoc(150, height);
  EXPECT_EQ(s_->AreaHeight(), 31250);
  platform::InputScrollBar(s_->Handle(), platform::SB_VERT, platform::SB_BOTTOM);
  H().Pump();
  // 100 / 32 leaves 3 whole units in view, so the last position is 31247.
  EXPECT_EQ(s_->VScrollPos(), 31250 - 100 / 32);
  platform::InputScrollBar(s_->Handle(), platform::SB_VERT, platform::SB_THUMBTRACK, 31000);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 31000);
}

TEST_F(Scroller, KeysScrollThroughTheBackEnd) {
  s_->SetDoc(1000, 500);
  s_->SetFocus();
  H().Pump();
  struct Case {
    platform::Word vk;
    Integer v, h;
  };
  // The keys move by the same amounts as the bar messages: one unit or a page of 8 vertically and
  // 10 pixels horizontally, each from where the previous key stopped.
  const Case cases[] = {{platform::VK_DOWN, 1, 0},  {platform::VK_NEXT, 9, 0},   {platform::VK_UP, 8, 0},
                        {platform::VK_PRIOR, 0, 0}, {platform::VK_END, 42, 0},   {platform::VK_HOME, 0, 0},
                        {platform::VK_RIGHT, 0, 10}, {platform::VK_RIGHT, 0, 20}, {platform::VK_LEFT, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk);
    H().PressKey(c.vk);
    H().Pump();
    EXPECT_EQ(s_->VScrollPos(), c.v);
    EXPECT_EQ(s_->HScrollPos(), c.h);
  }
  // A handler that swallows the key, and keyboard scrolling switched off.
  s_->OnKeyDown = [](platform::TObject*, platform::Word& key, platform::TShiftState) {
    if (key == platform::VK_NEXT) key = 0;
  };
  H().PressKey(platform::VK_NEXT);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 0);
  s_->KeyboardScroll = false;
  H().PressKey(platform::VK_DOWN);
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 0);
}

TEST_F(Scroller, WheelSteps) {
  s_->SetDoc(150, 5000);  // 500 units, page 10
  struct Case {
    Integer wheelStep, lines;
    bool handled;
    Integer step;
  };
  // The expected steps equal wheelStep * lines / 3 rounded to the nearest unit: 1 * 2 / 3 gives 1,
  // 5 * 1 / 3 gives 2, and 1 * 1 / 3 gives 0 but still counts as handled. Lines of -1 scroll a
  // whole page of 10, whatever the wheel step. If either factor is 0 the wheel is not handled.
  const Case cases[] = {{2, 3, true, 2}, {1, 1, true, 0}, {3, 1, true, 1},   {4, 3, true, 4},  {2, 9, true, 6},
                        {2, 0, false, 0}, {0, 3, false, 0}, {2, -1, true, 10}, {1, 2, true, 1}, {5, 1, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wheelStep << " x " << c.lines);
    // Position 100 is far from both ends, 0 and 490, so clamping cannot hide a wrong step, and the
    // wheel up must return exactly here.
    s_->SetVScrollPos(100);
    s_->SetWheelStep(c.wheelStep);
    H().SetWheelScrollLines(c.lines);
    EXPECT_EQ(s_->DoMouseWheelDown({}, TPoint{}), c.handled);
    EXPECT_EQ(s_->VScrollPos(), 100 + c.step);
    EXPECT_EQ(s_->DoMouseWheelUp({}, TPoint{}), c.handled);
    EXPECT_EQ(s_->VScrollPos(), 100);
  }
}

TEST_F(Scroller, WheelThroughTheBackEndAlsoFiresEvents) {
  s_->SetDoc(150, 5000);
  int downEvents = 0;
  s_->OnMouseWheelDown = [&](platform::TObject*, platform::TShiftState, TPoint, bool& handled) {
    ++downEvents;
    handled = true;  // the answer is ignored: the content scrolls anyway
  };
  s_->SetFocus();  // the wheel goes to the focused window
  H().Wheel(-platform::WHEEL_DELTA, Inside());
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 2);
  EXPECT_EQ(downEvents, 1);
  // Two notches up ask for 4 units from position 2, and clamping stops the scroll at 0.
  H().Wheel(2 * platform::WHEEL_DELTA, Inside());
  H().Pump();
  EXPECT_EQ(s_->VScrollPos(), 0);
}

// ---- Children and pixels ----

TEST_F(Scroller, EmbeddedChildrenMoveWithTheContent) {
  s_->SetDoc(1000, 60000);
  platform::TCustomControl child(nullptr);
  child.SetParent(s_.get());
  child.SetBounds(30, 40, 20, 10);
  child.SetTag(40);
  platform::TCustomControl far(nullptr);
  far.SetParent(s_.get());
  far.SetBounds(0, 10000, 20, 10);
  // The true top goes into Tag by hand, while Top holds the clamped 10000 as UpdateChildControlTop
  // would set it.
  far.SetTag(50000);
  // Both tags drop by 3 * 10 = 30. The far control is then at 49970, still beyond the limit, so
  // its Top does not move.
  s_->SetVScrollPos(3);  // 30 pixels up
  EXPECT_EQ(child.Tag(), 10);
  EXPECT_EQ(child.Top(), 10);
  EXPECT_EQ(far.Tag(), 49970);
  EXPECT_EQ(far.Top(), 10000);
  // Sideways there is no stored position: Left itself is shifted, 30 - 25 = 5.
  s_->SetHScrollPos(25);
  EXPECT_EQ(child.Left(), 5);
  EXPECT_EQ(child.Width(), 20);
  EXPECT_EQ(child.Height(), 10);
  s_->ScrollToNoRedraw(0);
  EXPECT_EQ(child.Tag(), 40);
  EXPECT_EQ(child.Top(), 40);
  // 50000 - 4990 * 10 = 100 is back inside the limit. This works only because every earlier scroll
  // was applied to Tag and not to the clamped Top.
  s_->SetVScrollPos(4990);  // 49900 pixels down
  EXPECT_EQ(far.Tag(), 100);
  EXPECT_EQ(far.Top(), 100);
}

TEST_F(Scroller, MovedPixelsMatchTheDocument) {
  s_->SetDoc(1000, 5000);
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    // The pixels have to come out the same with full redraw off and on.
    s_->SetFullRedraw(full);
    s_->SetVScrollPos(0);
    s_->SetHScrollPos(0);
    EXPECT_EQ(WrongPixels(), 0);
    // Moves go both ways, and the one from 2 to 30 is larger than the 8 units in view, so none of
    // the old pixels can be reused. No move is a multiple of the 21 pixels after which the pattern
    // repeats.
    for (Integer v : {1, 4, 2, 30, 29}) {
      s_->SetVScrollPos(v);
      EXPECT_EQ(WrongPixels(), 0) << "v " << v;
    }
    for (Integer h : {3, 50, 12, 400}) {
      s_->SetHScrollPos(h);
      EXPECT_EQ(WrongPixels(), 0) << "h " << h;
    }
  }
}

TEST_F(Scroller, PaintToDrawsAtAnOffset) {
  s_->SetDoc(1000, 5000);
  s_->SetVScrollPos(2);
  const Integer w = s_->Width(), h = s_->Height();
  platform::HDC dc = platform::CreateSurfaceDC(w + 10, h + 20);
  s_->PaintTo_(dc, 10, 20);
  platform::TBitmap probe;
  // Sample a few client pixels through the device context.
  for (TPoint p : {TPoint{0, 0}, TPoint{37, 11}, TPoint{150, 60}}) {
    const platform::COLORREF c = platform::GetPixel(dc, 10 + p.x, 20 + p.y);
    // The two 20s differ in meaning: reading the surface it is the vertical offset given to
    // PaintTo_, here it is the scroll position, 2 units of 10 pixels.
    EXPECT_EQ(static_cast<platform::TColor>(c), DocColor(p.x, 20 + p.y)) << p.x << "," << p.y;
  }
  // The paint-copy state must not outlast the call.
  EXPECT_FALSE(s_->ControlState().Contains(platform::csPaintCopy));
  platform::DeleteDC(dc);
}

// ---- Palette, chosen data, focus ----

TEST_F(Scroller, DefaultPaletteIsTheColourCube) {
  const auto entries = s_->CreateDefaultPalette();
  ASSERT_EQ(entries.size(), 216u);
  struct Case {
    int index, r, g, b;
  };
  // An entry's index is 36 * blue + 6 * green + red, each from 0 to 5 in steps of 51. Index 36 +
  // 12 + 3 = 51 therefore has red 3 * 51 = 153, green 2 * 51 = 102 and blue 51.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{215, 255, 255, 255}, Case{36 * 1 + 6 * 2 + 3, 153, 102, 51},
                        Case{5, 255, 0, 0}, Case{180, 0, 0, 255}}) {
    const platform::PALETTEENTRY& e = entries[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(e.peRed, c.r) << c.index;
    EXPECT_EQ(e.peGreen, c.g) << c.index;
    EXPECT_EQ(e.peBlue, c.b) << c.index;
    EXPECT_EQ(e.peFlags, 0) << c.index;
  }
  // The screen is true colour: no palette is made.
  s_->UpdatePaletteInfo();
  EXPECT_EQ(s_->GetPalette(), 0u);
  s_->SetDoInPaletteMode(ztpaDoNothing);
  EXPECT_EQ(s_->GetPalette(), 0u);
}

TEST_F(Scroller, FocusAndEnabledChains) {
  EXPECT_TRUE(s_->EnabledEx());
  // Only the form is disabled; EnabledEx takes the parents into account, so the scroller counts as
  // disabled too.
  form_->SetEnabled(false);
  EXPECT_FALSE(s_->EnabledEx());
  form_->SetEnabled(true);
  EXPECT_FALSE(s_->FocusedEx());
  s_->SetFocus();
  H().Pump();
  EXPECT_TRUE(s_->FocusedEx());
  EXPECT_EQ(s_->InplaceEditor(), nullptr);
  EXPECT_EQ(s_->ChosenZTData(), nullptr);
  s_->UnassignChosenZTData(nullptr);  // nothing chosen: nothing happens
}

// A sub-document chosen for in-place editing, with an editor control of its own.
class TChosenDoc : public fmt_test::TFmtData {
 public:
  platform::TControl* GetInplaceEditor() override { return editor; }
  void DestroyInplaceEditor() override { ++destroyedEditors; }
  void Deselect(TCustomZTItemInfo*, bool makeEvent) override {
    ++deselects;
    // Events are counted apart from calls, so a test can tell a quiet deselection from one that
    // notifies.
    deselectEvents += makeEvent ? 1 : 0;
  }
  platform::TControl* editor = nullptr;
  int destroyedEditors = 0, deselects = 0, deselectEvents = 0;
};

class TChosenItem : public fmt_test::TFloatStub {
 public:
  using TFloatStub::TFloatStub;
  void CleanUpChosen() override { ++cleanUps; }
  int cleanUps = 0;
};

TEST_F(Scroller, ChosenSubDocumentAndItsEditor) {
  s_->SetDoc(1000, 5000);
  TChosenDoc cell1, cell2, other;
  TChosenItem item1(&cell1), item2(&cell2);
  platform::TCustomControl editor(nullptr);
  editor.SetParent(s_.get());
  editor.SetBounds(5, 30, 50, 20);
  cell1.editor = &editor;

  // The editor comes from the document's GetInplaceEditor. Assigning copies its Top into Tag,
  // without which the next scroll would place it wrongly.
  s_->AssignChosenZTData(&cell1, &item1);
  EXPECT_EQ(s_->ChosenZTData(), &cell1);
  EXPECT_EQ(s_->ChosenItem(), &item1);
  EXPECT_EQ(s_->InplaceEditor(), &editor);
  EXPECT_EQ(editor.Tag(), 30);  // it scrolls like an embedded control
  s_->SetVScrollPos(2);
  EXPECT_EQ(editor.Top(), 10);

  // The editor gets the focus passed on, and counts as the scroller's focus.
  s_->SetFocus();
  H().Pump();
  EXPECT_TRUE(editor.Focused());
  EXPECT_TRUE(s_->FocusedEx());

  s_->UnassignChosenZTData(&other);  // not the chosen one: nothing happens
  EXPECT_EQ(s_->ChosenZTData(), &cell1);

  // Choosing another document first releases the old one: its editor is destroyed, it is
  // deselected without an event and its item is cleaned up. The second document has no editor, so
  // InplaceEditor turns null.
  s_->AssignChosenZTData(&cell2, &item2);
  EXPECT_EQ(cell1.destroyedEditors, 1);
  EXPECT_EQ(cell1.deselects, 1);
  EXPECT_EQ(cell1.deselectEvents, 0);
  EXPECT_EQ(item1.cleanUps, 1);
  EXPECT_EQ(s_->ChosenZTData(), &cell2);
  EXPECT_EQ(s_->InplaceEditor(), nullptr);

  s_->UnassignChosenZTData(&cell2);
  EXPECT_EQ(item2.cleanUps, 1);
  EXPECT_EQ(s_->ChosenZTData(), nullptr);
  EXPECT_EQ(s_->ChosenItem(), nullptr);

  s_->AssignChosenZTData(&cell1, &item1);
  s_->SilentReplaceChosenZTData(nullptr);
  EXPECT_EQ(s_->ChosenItem(), nullptr);
  EXPECT_EQ(item1.cleanUps, 1);  // silently: no notification
}

TEST_F(Scroller, SilentFocusingSkipsFocusProcessing) {
  platform::TCustomControl before(nullptr);
  before.SetParent(form_.get());
  before.SetBounds(250, 10, 50, 20);
  before.SetTabStop(true);
  // The focus starts on another control, so that giving it to the scroller is a real change that
  // would normally fire OnEnter.
  before.SetFocus();
  H().Pump();
  int enters = 0;
  s_->OnEnter = [&](platform::TObject*) { ++enters; };
  s_->SetFocusSilent();
  H().Pump();
  EXPECT_TRUE(s_->Focused());
  EXPECT_EQ(enters, 0);
  // Moving away and back in the ordinary way fires the event once, so the silent mode does not
  // outlast its call.
  before.SetFocus();
  s_->SetFocus();
  H().Pump();
  EXPECT_EQ(enters, 1);
}

TEST_F(Scroller, DrawingWithoutAWindowDoesNothing) {
  // It has no parent and so never gets a window. Reports and position requests must leave it at 0
  // without firing events.
  TTestScroller loose(nullptr);
  loose.UpdateScrollBars(500, 500, true, true);
  loose.SetVScrollPos(10);
  loose.SetHScrollPos(10);
  EXPECT_EQ(loose.VScrollPos(), 0);
  EXPECT_EQ(loose.HScrollPos(), 0);
  EXPECT_EQ(loose.vScrolled, 0);
}

}  // namespace
}  // namespace zt
