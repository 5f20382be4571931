/*
 * Checks the caret and the window scroll bars by calling the window functions and reading the
 * state back. One caret serves the thread: it starts hidden, counts its hides and goes with its
 * owner window. Scroll values are clamped to the range and page, which also decide whether a bar
 * shows, and a shown bar or a border takes its room from the client area.
 */
#include "platform/ui/scroll_bars.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiCaretTest = UiTest;
using UiScrollBarTest = UiTest;

TEST_F(UiCaretTest, ShowHidePositionAndBlinkTime) {
  auto form = MakeForm();
  auto other = MakeForm(0, 0, 50, 50);
  HWND wnd = form->Handle();
  EXPECT_FALSE(ShowCaret(wnd));  // no caret yet
  ASSERT_TRUE(CreateCaret(wnd, 1, 14));
  EXPECT_FALSE(CaretState().Visible());  // a new caret starts hidden
  EXPECT_TRUE(ShowCaret(wnd));
  EXPECT_TRUE(CaretState().Visible());
  EXPECT_FALSE(ShowCaret(wnd));  // shown already
  EXPECT_FALSE(ShowCaret(other->Handle()));
  EXPECT_TRUE(HideCaret(wnd));
  EXPECT_TRUE(HideCaret(0));  // 0: whatever window owns it
  // Two hides came before, so this first show leaves one outstanding and the caret stays out of
  // sight until the second.
  EXPECT_TRUE(ShowCaret(wnd));
  EXPECT_FALSE(CaretState().Visible());  // hides nest
  EXPECT_TRUE(ShowCaret(wnd));
  EXPECT_TRUE(CaretState().Visible());
  EXPECT_TRUE(SetCaretPos(7, 9));
  EXPECT_EQ(GetCaretPos(), (TPoint{7, 9}));
  EXPECT_EQ(CaretState().height, 14);
  EXPECT_GT(H().CaretChanges(), 0);

  EXPECT_EQ(GetCaretBlinkTime(), 530u);
  SetCaretBlinkTime(200);
  EXPECT_EQ(GetCaretBlinkTime(), 200u);

  ASSERT_TRUE(CreateCaret(other->Handle(), 2, 10));  // one caret per thread
  EXPECT_EQ(CaretState().owner, other->Handle());
  other.reset();  // goes with its window
  EXPECT_EQ(CaretState().owner, 0u);
  EXPECT_FALSE(SetCaretPos(1, 1));
  EXPECT_FALSE(DestroyCaret());
}

TEST_F(UiScrollBarTest, InfoIsClampedAndDecidesVisibility) {
  auto form = MakeForm(0, 0, 200, 100);
  HWND wnd = form->Handle();
  struct Case {
    const char* name;
    SCROLLINFO in;
    Integer pos;  // answered position
    UINT page;
    bool visible, enabled;
  };
  // The last position is max - page + 1, here 99 - 10 + 1 = 90, or max itself when the page is 0.
  // A page is cut to the size of the range, 0 to 9 being 10 units, and one that covers the range
  // leaves nothing to scroll: the bar hides, or with SIF_DISABLENOSCROLL stays and is disabled.
  const Case cases[] = {
      {"plain", {SIF_ALL, 0, 99, 10, 50}, 50, 10, true, true},
      {"position past the end", {SIF_ALL, 0, 99, 10, 500}, 90, 10, true, true},
      {"position before the start", {SIF_ALL, 5, 99, 10, -3}, 5, 10, true, true},
      {"page larger than the range hides", {SIF_ALL, 0, 1, 2, 0}, 0, 2, false, true},
      {"page clamped to the range", {SIF_ALL, 0, 9, 50, 3}, 0, 10, false, true},
      {"cannot scroll, kept disabled", {SIF_ALL | SIF_DISABLENOSCROLL, 0, 9, 10, 0}, 0, 10, true, false},
      {"empty page", {SIF_ALL, 0, 9, 0, 9}, 9, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetScrollInfo(wnd, SB_VERT, c.in, true), c.pos);
    SCROLLINFO out;
    // fMask chooses which fields are answered, so it has to be set before the call.
    out.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(wnd, SB_VERT, out));
    EXPECT_EQ(out.nPos, c.pos);
    EXPECT_EQ(out.nPage, c.page);
    EXPECT_EQ(IsScrollBarVisible(wnd, SB_VERT), c.visible);
    EXPECT_EQ(IsScrollBarEnabled(wnd, SB_VERT), c.enabled);
  }
  EXPECT_EQ(SetScrollInfo(0x7FFFFFF, SB_VERT, SCROLLINFO{SIF_ALL, 0, 9, 1, 1}, true), 0);
  EXPECT_FALSE(ShowScrollBar(wnd, 7, true));
}

TEST_F(UiScrollBarTest, PositionRangeAndClientArea) {
  auto form = MakeForm(0, 0, 200, 100);
  HWND wnd = form->Handle();
  EXPECT_FALSE(IsScrollBarVisible(wnd, SB_HORZ));  // a form has no bars
  SetScrollRange(wnd, SB_HORZ, 0, 400, false);
  EXPECT_TRUE(IsScrollBarVisible(wnd, SB_HORZ));
  EXPECT_EQ(form->ClientHeight(), 100 - GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(SetScrollPos(wnd, SB_HORZ, 120, true), 0);  // answers the old position
  EXPECT_EQ(GetScrollPos(wnd, SB_HORZ), 120);
  // The old position is answered; the new one is clamped to 400, as no page was set.
  EXPECT_EQ(SetScrollPos(wnd, SB_HORZ, 9999, true), 120);
  EXPECT_EQ(GetScrollPos(wnd, SB_HORZ), 400);
  Integer lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(wnd, SB_HORZ, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 400);
  EnableScrollBar(wnd, SB_BOTH, ESB_DISABLE_BOTH);
  EXPECT_FALSE(IsScrollBarEnabled(wnd, SB_HORZ));
  ShowScrollBar(wnd, SB_BOTH, false);
  EXPECT_EQ(form->ClientHeight(), 100);
}

class BarsControl : public TCustomControl {
 protected:
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    // Added before the window is created, so it has its bars and border from the start.
    params.Style |= WS_VSCROLL | WS_HSCROLL | WS_BORDER;
  }
};

TEST_F(UiScrollBarTest, StyleBarsShowFromCreationAndTheFrameNarrowsTheClient) {
  auto form = MakeForm(0, 0, 200, 100);
  BarsControl c;
  c.SetParent(form.get());
  c.SetBounds(0, 0, 100, 80);
  EXPECT_TRUE(IsScrollBarVisible(c.Handle(), SB_VERT));
  EXPECT_TRUE(IsScrollBarVisible(c.Handle(), SB_HORZ));
  // A border of 1 on both sides and a bar 17 wide leave 81 x 61, and the client origin moves in by
  // the border, to (1, 1).
  EXPECT_EQ(c.ClientRect(), (TRect{0, 0, 100 - 2 - 17, 80 - 2 - 17}));
  EXPECT_EQ(c.ClientToScreen(TPoint{0, 0}), (TPoint{1, 1}));
}

}  // namespace
}  // namespace platform::uitest
