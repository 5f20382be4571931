// Middle-button panning of the page-layout editor: a middle click on a page pans the page view
// (whose bars are controls of its own, so it scrolls both ways), down while the pointer stands
// below the panning window and back up above it, without the caret moving; a click ends it.
#include <gtest/gtest.h>

#include "platform/ui/panning_window.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// 40 paragraphs "line" on three pages 400 x 300 at zoom 100, in a view 400 pixels high.
class PagePanningTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    SetSize(850, 400);
    edit->ViewProperty().SetZoomPercent(100);
    Lines(40);
    Paginate();
    ASSERT_EQ(edit->PageCount(), 3);
  }
  void TearDown() override {
    StopPanning();
    PaginatorTest::TearDown();
  }
};

TEST_F(PagePanningTest, AMiddleClickOnAPagePansThePageView) {
  const TPoint press = edit->ClientToScreen(TPoint{250, 60});
  const Integer caret = main().CurItemNo();
  H().Click(mbMiddle, press);
  H().Pump();
  ASSERT_EQ(PanningControl(), edit.get());

  H().MouseMove(TPoint{press.x, press.y + 100});
  H().Advance(1000);
  const Integer down = edit->VScrollPos();
  EXPECT_GT(down, 0);
  EXPECT_EQ(H().Cursor(), crSizeNS);
  H().MouseMove(TPoint{press.x, press.y - 60});
  H().Advance(500);
  EXPECT_LT(edit->VScrollPos(), down);

  H().Click(mbLeft, TPoint{press.x, press.y - 60});
  H().Pump();
  EXPECT_EQ(PanningControl(), nullptr);
  EXPECT_EQ(main().CurItemNo(), caret);
  const Integer stopped = edit->VScrollPos();
  H().Advance(500);
  EXPECT_EQ(edit->VScrollPos(), stopped);
}

}  // namespace
}  // namespace nmb::test
