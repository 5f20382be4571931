// Pagination with floating boxes (fixed text metrics, a page of 17 lines of 15 pixels in 260):
// a box that reaches below the page takes its anchor's line to the next page, and a box cut by a
// break that the keep rules moved up pulls the break up to its anchor's line.
#include <gtest/gtest.h>

#include <memory>

#include "layout/draw_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;

class PrintFloatPagination : public PrintTestBase<> {
 protected:
  // A paragraph opened by a left-floating box of 40 x height pixels (plus its spacing), with one
  // short line beside it.
  void FloatParagraph(Integer height) {
    source->AddPictureEx("box", std::make_unique<platform::TBitmap>(40, height), kPlain, ztvaLeft);
    source->AddNL(u"beside", 0, -1);
  }
  // A paragraph of `lines` short lines (line breaks), kept together.
  void KeptParagraph(Integer lines) {
    source->AddNL(u"kept", 0, kTogether);
    for (Integer l = 1; l < lines; ++l) {
      source->AddNL(u"kept", 0, -1);
      source->ZTData->GetItem(source->ItemCount() - 1)->SetBR(true);
    }
  }
  // The box's top and bottom (its drawing item is the first of its item).
  std::pair<Integer, Integer> Box(Integer itemNo) {
    auto* f = AsFloating(data().DrawItems[data().GetItem(itemNo)->DrawItemNo]);
    EXPECT_NE(f, nullptr);
    return f ? std::pair{f->FloatTop, f->FloatBottom()} : std::pair{-1, -1};
  }
};

TEST_F(PrintFloatPagination, ABoxReachingBelowThePageTakesItsAnchorsLineAlong) {
  // Lines 0-11, then the box anchored on line 12 (top 180, bottom 282 > 260) and lines beside it.
  Lines(12);
  FloatParagraph(100);
  Lines(5);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Box(12), (std::pair<Integer, Integer>{180, 282}));
  EXPECT_EQ(PageDump(data()), "d0-11 i0-11 | d12-18 i12-18");
}

TEST_F(PrintFloatPagination, ABoxCutByAMovedBreakPullsTheBreakUp) {
  // The box on line 10 (bottom 252) fits on page 1; the kept paragraph from line 13 does not
  // (its fifth line ends at 270) and moves whole to page 2, which would cut the box at 195: the
  // box's paragraph goes along.
  Lines(10);
  FloatParagraph(100);
  Lines(2);
  KeptParagraph(5);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Box(10), (std::pair<Integer, Integer>{150, 252}));
  EXPECT_EQ(PageDump(data()), "d0-9 i0-9 | d10-18 i10-18");
  // A box that ends above the moved break stays where it is.
  source->Clear();
  Lines(8);
  FloatParagraph(40);  // lines 8 and 9 beside it, bottom 162
  Lines(4);
  KeptParagraph(5);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(PageDump(data()), "d0-13 i0-13 | d14-18 i14-18");
}

TEST_F(PrintFloatPagination, ABoxTallerThanAPageStillLetsThePaginationMoveOn) {
  FloatParagraph(400);
  Lines(3);
  const Integer count = Paginate();
  EXPECT_GE(count, 1);
  EXPECT_LE(count, 2);
  // The anchor's line stays on page 1 (at least one line a page).
  Integer first = -1, last = -1, part = -1;
  data().GetDrawItemsRange(1, first, last, part);
  EXPECT_EQ(first, 0);
  EXPECT_GE(last, 1);
}

}  // namespace
}  // namespace zt::test
