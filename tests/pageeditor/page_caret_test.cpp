// The caret the page-layout editor paints on its pages: a click, the keys and the wheel put it
// where the active editor's caret is, on the page, in the control's client coordinates; the
// caret timer makes it blink, a stopped caret or CaretVisible False takes it off, and a repaint
// of the pages does not lose a caret that was showing.
#include <gtest/gtest.h>

#include <algorithm>

#include "pageeditor/rect_utils.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// 40 paragraphs "line" on three pages 400 x 300 with margins of 20 at zoom 100: page 1's text
// starts at (236, 40) of the client area, lines are 15 pixels high and characters 10 pixels
// wide.
class PageCaretTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    Lines(40);
    Paginate();
    ASSERT_EQ(edit->PageCount(), 3);
  }
  // The client point over character `ch` (its left half) of line `line` of page 1.
  static TPoint At(Integer line, Integer ch) { return TPoint{236 + ch * 10 + 2, 40 + line * 15 + 7}; }
  void Click(TPoint p) {
    H().Click(mbLeft, edit->ClientToScreen(p));
    H().Pump();
  }
  // The caret as the page editor computes it, in window coordinates.
  TRect ComputedCaret() {
    TRect r = edit->CaretRect();
    const TRect client = edit->GetClientRect();
    OffsetRect(r, client.left, client.top);
    return r;
  }
  void Blink() { H().Advance(edit->CaretBlinkTime()); }
};

TEST_F(PageCaretTest, AClickPaintsTheCaretBeforeTheClickedCharacter) {
  Click(At(3, 2));
  ASSERT_EQ(main().CurItemNo(), 3);
  ASSERT_EQ(main().OffsetInCurItem(), 3);
  const TRect painted = edit->PaintedCaretRect();
  ASSERT_NE(painted, TRect{}) << "no caret painted after the click";
  EXPECT_EQ(painted, ComputedCaret());
  // As high as the clicked line (its slice may start a pixel above the first line), at the
  // left edge of its third character, inside the page.
  EXPECT_NEAR(painted.top, 40 + 3 * 15, 1);
  EXPECT_EQ(painted.Height(), 15);
  EXPECT_NEAR(painted.left, 236 + 2 * 10, 1);
  const TRect page = edit->GetPageClientRect(1);
  EXPECT_TRUE(page.left <= painted.left && painted.right <= page.right && page.top <= painted.top &&
              painted.bottom <= page.bottom);
}

TEST_F(PageCaretTest, TheCaretTimerBlinksThePaintedCaret) {
  Click(At(1, 1));
  const TRect shown = edit->PaintedCaretRect();
  ASSERT_NE(shown, TRect{});
  Blink();
  EXPECT_EQ(edit->PaintedCaretRect(), TRect{});
  Blink();
  EXPECT_EQ(edit->PaintedCaretRect(), shown);
  // A stopped caret stays as it is; started again it shows at once.
  edit->StopCursor();
  Blink();
  Blink();
  EXPECT_EQ(edit->PaintedCaretRect(), shown);
  edit->StopCursor();
  Blink();
  edit->StartCursor();
  H().Pump();
  EXPECT_EQ(edit->PaintedCaretRect(), shown);
}

TEST_F(PageCaretTest, CaretVisibleTakesThePaintedCaretOffAndBack) {
  Click(At(2, 3));
  const TRect shown = edit->PaintedCaretRect();
  ASSERT_NE(shown, TRect{});
  edit->SetCaretVisible(false);
  H().Pump();
  EXPECT_EQ(edit->PaintedCaretRect(), TRect{});
  Blink();
  EXPECT_EQ(edit->PaintedCaretRect(), TRect{});
  edit->SetCaretVisible(true);
  H().Pump();
  if (edit->PaintedCaretRect() == TRect{}) Blink();
  EXPECT_EQ(edit->PaintedCaretRect(), shown);
}

TEST_F(PageCaretTest, TheCaretKeysMoveThePaintedCaret) {
  Click(At(4, 0));
  const TRect before = edit->PaintedCaretRect();
  ASSERT_NE(before, TRect{});
  H().PressKey(VK_DOWN);
  H().Pump();
  EXPECT_EQ(edit->PaintedCaretRect(), ComputedCaret());
  EXPECT_EQ(edit->PaintedCaretRect().top, before.top + 15);
  H().PressKey(VK_RIGHT);
  H().Pump();
  EXPECT_EQ(edit->PaintedCaretRect().top, before.top + 15);
  EXPECT_NEAR(edit->PaintedCaretRect().left, before.left + 10, 1);
}

// Ctrl+Home shows the first page from its top edge, whether the view had only its top margin
// cut off or lay pages further down.
TEST_F(PageCaretTest, CtrlHomeShowsTheTopOfTheFirstPage) {
  const Integer step = std::max(main().VSmallStep(), 1);
  ASSERT_LE(step, 20);
  for (const Integer scrolled : {30, 400}) {
    SCOPED_TRACE(scrolled);
    Click(At(10, 2));
    edit->SetVScrollPos(scrolled / step);
    H().Pump();
    ASSERT_LT(edit->GetPageClientRect(1).top, 0);
    H().KeyDown(VK_CONTROL);
    H().PressKey(VK_HOME);
    H().KeyUp(VK_CONTROL);
    H().Pump();
    EXPECT_EQ(main().CurItemNo(), 0);
    EXPECT_EQ(edit->VScrollPos(), 0);
    EXPECT_GE(edit->GetPageClientRect(1).top, 0);
  }
}

TEST_F(PageCaretTest, TheWheelCarriesThePaintedCaretWithThePage) {
  Click(At(10, 2));
  const TRect before = edit->PaintedCaretRect();
  ASSERT_NE(before, TRect{});
  const Integer pageTop = edit->GetPageClientRect(1).top;
  H().Wheel(-120, edit->ClientToScreen(At(10, 2)));
  H().Pump();
  const Integer moved = edit->GetPageClientRect(1).top - pageTop;
  ASSERT_LT(moved, 0) << "the wheel did not scroll";
  const TRect after = edit->PaintedCaretRect();
  ASSERT_NE(after, TRect{});
  EXPECT_EQ(after, ComputedCaret());
  EXPECT_EQ(after.top, before.top + moved);
  EXPECT_EQ(after.left, before.left);
}

}  // namespace
}  // namespace nmb::test
