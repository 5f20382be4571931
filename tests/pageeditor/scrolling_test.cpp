// Scrolling the page view with the vertical bar: position, offsets and events, the page the
// scroll hint names, and the hint's countdown in caret ticks (none without a caret timer). The
// desktop's wheel over the pages, wherever the keyboard focus is.
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/input_state.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/window_input.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// 200 one-line paragraphs: 12 pages.
class ScrollingTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    Lines(200);
    Paginate();
    ASSERT_GE(edit->PageCount(), 10);
    edit->UpdateScrollRanges();
    ASSERT_TRUE(edit->ScrollBarV()->Enabled());
    edit->OnVScrolled = [&](TObject* sender) {
      ++scrolled;
      EXPECT_EQ(sender, edit.get());
    };
  }
  Integer Step() { return std::max(edit->ZentrovaEdit()->VSmallStep(), 1); }
  // The bar position whose offset is `y` pixels (rounded down to a step).
  Integer PosAt(Extended y) { return static_cast<Integer>(y / Step()); }
  Extended Pitch() { return edit->PageHeightPix() + edit->PageGap(); }
  int scrolled = 0;
};

TEST_F(ScrollingTest, TheBarMovesTheViewAndReportsOnlyAMove) {
  const Integer pos = PosAt(3 * Pitch());
  edit->ScrollBarVScroll(pos);
  EXPECT_EQ(edit->VScrollPos(), pos);
  EXPECT_EQ(edit->ScrollBarV()->Position(), pos);
  EXPECT_FLOAT_EQ(edit->OffsetDocY(), static_cast<float>(pos * Step()));
  EXPECT_GT(scrolled, 0);
  // The same position again: nothing moves, nothing is reported.
  scrolled = 0;
  edit->ScrollBarVScroll(pos);
  EXPECT_EQ(scrolled, 0);
  // Beyond the range: the last position.
  edit->ScrollBarVScroll(1 << 20);
  EXPECT_EQ(edit->VScrollPos(), edit->ScrollBarV()->Position());
  EXPECT_LE(edit->VScrollPos(), edit->ScrollBarV()->Max());
  EXPECT_GT(edit->VScrollPos(), pos);
  EXPECT_GT(scrolled, 0);
  // While scrolling is switched off the bar's reports are ignored.
  edit->SetCanScroll(false);
  edit->ScrollBarVScroll(0);
  EXPECT_NE(edit->VScrollPos(), 0);
  edit->SetCanScroll(true);
}

TEST_F(ScrollingTest, TheHintNamesThePageWhoseTopIsWithinAQuarterPage) {
  edit->SetCaretBlinkTime(500);
  struct Case {
    Extended y;
    Integer page;
  };
  const Extended h = edit->PageHeightPix();
  for (const Case& c : {Case{0, 1}, Case{2 * Pitch(), 3}, Case{2 * Pitch() - h / 8, 3}, Case{2 * Pitch() - h / 2, 2},
                        Case{5 * Pitch() + h / 2, 6}}) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.y)));
    edit->ScrollBarVScroll(PosAt(c.y));
    EXPECT_EQ(edit->ScrollHintPageNo(), c.page);
  }
  EXPECT_GE(edit->ScrollHintTop(), 10);
}

// A new zoom mode moves the view, and a hint still showing names the page shown now: the one
// the bar's own report at the same position names.
TEST_F(ScrollingTest, AZoomModeLeavesTheHintNamingThePageShownAtTheNewZoom) {
  edit->SetCaretBlinkTime(500);
  edit->ScrollBarVScroll(PosAt(5 * Pitch()));
  ASSERT_EQ(edit->ScrollHintPageNo(), 6);
  edit->ViewProperty().SetZoomMode(zt::ztzmFullPage);
  ASSERT_GT(edit->ScrollHintTicks(), 0);
  const Integer named = edit->ScrollHintPageNo();
  edit->ScrollBarVScroll(edit->VScrollPos());
  EXPECT_EQ(named, edit->ScrollHintPageNo());
  EXPECT_NE(named, 6);
}

TEST_F(ScrollingTest, TheHintCountsDownInCaretTicks) {
  struct Case {
    Cardinal blink;
    Integer ticks;
  };
  // 1500 ms of caret ticks; at least one tick; no caret timer (blink time 0) gives no hint.
  for (const Case& c : {Case{500, 3}, Case{400, 3}, Case{2000, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.blink);
    edit->SetCaretBlinkTime(c.blink);
    edit->ScrollBarVScroll(edit->VScrollPos() + 5);
    EXPECT_EQ(edit->ScrollHintTicks(), c.ticks);
    Integer shown = 0;
    while (edit->ScrollHintTicks() > 0) {
      ++shown;
      const bool ended = edit->ScrollHintTick();
      EXPECT_EQ(ended, edit->ScrollHintTicks() == 0);
    }
    EXPECT_EQ(shown, c.ticks);
    EXPECT_FALSE(edit->ScrollHintTick());
  }
}

// The bars are repainted when what they show changes, and only then: typing that adds no page
// leaves them alone; text that adds pages repaints the vertical bar with a smaller thumb.
TEST_F(ScrollingTest, TheBarsRepaintOnlyWhenWhatTheyShowChanges) {
  int painted = 0;
  const TNMBDrawScrollBarEvent count = [&](TObject*, TCanvas*, const TRect&, const TRect&, TNMBDrawStates, bool&) {
    ++painted;
  };
  for (TNMBScrollBar* bar : {edit->ScrollBarH(), edit->ScrollBarV()}) bar->OnDrawDecButton = count;
  auto shot = [&] {
    TNMBScrollBar& bar = *edit->ScrollBarV();
    TBitmap picture;
    picture.SetSize(bar.Width(), bar.Height());
    bar.PaintTo(picture.Canvas()->Handle(), 0, 0);
    std::vector<TColor> pixels;
    for (Integer y = 0; y < picture.Height(); ++y)
      for (Integer x = 0; x < picture.Width(); ++x) pixels.push_back(picture.GetPixel(x, y));
    return pixels;
  };
  const Integer item = doc().ItemCount() / 2;
  const Integer offs = doc().GetOffsAfterItem(item);
  zt::SetSelectionBounds(doc(), item, offs, item, offs);
  H().Pump();
  const std::vector<TColor> before = shot();
  const Integer pages = edit->PageCount(), max = edit->ScrollBarV()->Max();

  painted = 0;
  for (WideChar c : std::u16string(u"yes")) {
    main().KeyPress(c);
    H().Pump();
  }
  ASSERT_EQ(edit->PageCount(), pages);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(shot(), before);

  std::u16string lines;
  for (int l = 0; l < 60; ++l) lines += u"more\r\n";
  main().InsertText(lines);
  H().Pump();
  ASSERT_GT(edit->PageCount(), pages);
  EXPECT_GT(edit->ScrollBarV()->Max(), max);
  EXPECT_GT(painted, 0);
  EXPECT_NE(shot(), before);
}

// The desktop sends the wheel to the pane under the pointer (as the GTK back end does): over the
// pages it scrolls them while a button on the form has the focus, and zooms them with Ctrl.
TEST_F(ScrollingTest, TheDesktopsWheelOverThePagesScrollsThemWhileAButtonHasTheFocus) {
  TButton button(form.get());
  button.SetParent(form.get());
  button.SetBounds(900, 10, 80, 24);
  button.SetFocus();
  H().Pump();
  ASSERT_TRUE(button.Focused());
  Integer wheelEvents = 0;
  edit->OnMouseWheel = [&](TObject* sender, TShiftState, Integer, TPoint, bool&) {
    EXPECT_EQ(sender, edit.get());
    ++wheelEvents;
  };
  const TRect client = edit->GetClientRect();
  const TPoint over = edit->ClientToScreen(TPoint{client.left + 100, client.top + 100});
  InputMouseWheel(-WHEEL_DELTA, over, true);
  H().Pump();
  EXPECT_GT(edit->VScrollPos(), 0);
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(wheelEvents, 1);
  EXPECT_TRUE(button.Focused());
  const Integer down = edit->VScrollPos();
  InputMouseWheel(WHEEL_DELTA, over, true);
  H().Pump();
  EXPECT_LT(edit->VScrollPos(), down);

  const float zoom = edit->ViewProperty().ZoomPercent();
  SetAsyncKeyDown(VK_CONTROL, true);
  InputMouseWheel(WHEEL_DELTA, over, true);
  H().Pump();
  SetAsyncKeyDown(VK_CONTROL, false);
  EXPECT_GT(edit->ViewProperty().ZoomPercent(), zoom);

  // Over the button the wheel is the button's: the pages stay.
  const Integer pos = edit->VScrollPos();
  InputMouseWheel(-WHEEL_DELTA, button.ClientToScreen(TPoint{5, 5}), true);
  H().Pump();
  EXPECT_EQ(edit->VScrollPos(), pos);
}

}  // namespace
}  // namespace nmb::test
