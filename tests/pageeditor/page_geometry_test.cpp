// Page geometry: the pages' client rectangles in the page view, the continuous view and with
// free page positions; the page at a point and the page of a drawing item or a document point;
// client points into the main document and back on every page; the rectangle scalers.
#include <gtest/gtest.h>

#include "pageeditor/rect_utils.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

std::string Str(const TRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// 60 lines: pages of 17, 17, 17 and 9 lines. The client area is 833 x 683; the gap between
// pages is 20 at zoom 100.
class PageGeometryTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();  // the zoom's formatting gave the empty document its empty paragraph
    Lines(60);
    Paginate();
    ASSERT_EQ(edit->PageCount(), 4);
  }
  std::vector<std::string> PageRects() {
    std::vector<std::string> out;
    for (Integer page = 0; page <= edit->PageCount() + 1; ++page) out.push_back(Str(edit->GetPageClientRect(page)));
    return out;
  }
  // The middle of each line of the document, as a main-editor client point, to the page
  // editor's client area and back.
  void ExpectRoundTrips() {
    TZentrovaEdit& m = main();
    for (Integer d = 0; d < doc().DrawItems.Count(); ++d) {
      const zt::TZTDrawLineInfo* line = doc().DrawItems[d];
      for (Integer x : {line->Left + 3, line->Left + line->Width / 2}) {
        const TPoint docPoint{x, line->Top + line->Height / 2};
        const TPoint client = edit->ConvertZTtoNMB(m.DocumentToClient(docPoint));
        bool inText = false, inLeft = false, inPage = false;
        TPoint back;
        edit->PageClientToDocument(client.x + edit->GetClientRect().left, client.y + edit->GetClientRect().top, inText,
                                   inLeft, inPage, back);
        SCOPED_TRACE("line " + std::to_string(d) + " x " + std::to_string(x));
        EXPECT_NEAR(back.x, docPoint.x, 1);
        EXPECT_NEAR(back.y, docPoint.y, 1);
        EXPECT_TRUE(inPage);
        EXPECT_TRUE(inText);
        EXPECT_FALSE(inLeft);
        Integer pageNo = 0;
        EXPECT_TRUE(edit->GetPageAt(client.x, client.y, pageNo));
        EXPECT_EQ(pageNo, edit->GetZTPageNoEx(d));
      }
    }
  }
};

TEST_F(PageGeometryTest, PageRectanglesInThePageView) {
  // Left: (833 - 400) / 2 = 216.5 to even; pages 300 high, 20 apart, the first 20 down.
  EXPECT_EQ(PageRects(), (std::vector<std::string>{"0,0,0,0", "216,20,616,320", "216,340,616,640", "216,660,616,960",
                                                   "216,980,616,1280", "0,0,0,0"}));
  edit->ViewProperty().SetAlignPageV(nmbapvTop);
  EXPECT_EQ(Str(edit->GetPageClientRect(1)), "216,0,616,300");
  EXPECT_EQ(Str(edit->GetContinuousRect()), "0,0,0,0");
  edit->ViewProperty().SetAlignPageH(nmbaphRight);
  EXPECT_EQ(Str(edit->GetPageClientRect(1)), "413,0,813,300");  // 20 from the right edge
  edit->SetOffsetDocY(500);
  EXPECT_EQ(Str(edit->GetPageClientRect(2)), "413,-180,813,120");
}

TEST_F(PageGeometryTest, PageRectanglesInTheContinuousView) {
  edit->PageProperty().SetShowPageBreaks(true);
  ASSERT_EQ(edit->PageCount(), 4);
  // Slices 257, 257, 257 and 137 high; the first page adds the top margin, the last the bottom.
  EXPECT_EQ(PageRects(), (std::vector<std::string>{"0,0,0,0", "216,20,616,297", "216,297,616,554", "216,554,616,811",
                                                   "216,811,616,968", "0,0,0,0"}));
}

TEST_F(PageGeometryTest, PageRectanglesWithFreePagePositions) {
  edit->ViewProperty().SetFreePosPage(true);
  edit->CalculateAllPagePositions();
  // The first page stands at the column's origin, (683 - 300) / 2 down, plus the gap.
  EXPECT_EQ(PageRects(), (std::vector<std::string>{"0,0,0,0", "216,212,616,512", "216,532,616,832",
                                                   "216,852,616,1152", "216,1172,616,1472", "0,0,0,0"}));
  edit->SetOffsetDocY(100);
  EXPECT_EQ(Str(edit->GetPageClientRect(2)), "216,432,616,732");
}

TEST_F(PageGeometryTest, FreePagePositionsFromTheHandler) {
  // Two columns of pages: odd pages left, even pages right, each even page at half zoom and
  // above the others (a page otherwise takes the zoom and order of the one before).
  edit->OnGetPagePos = [](TObject*, Integer pageNo, Integer startItem, Integer, Integer, Integer, Integer,
                          TPoint& pos, float& zoom, Integer& order) {
    pos = TPoint{pageNo % 2 ? 0 : 500, 400 * ((pageNo - 1) / 2) + startItem % 2};
    zoom = pageNo % 2 ? 100 : 50;
    order = pageNo % 2 ? 0 : 1;
  };
  edit->PageProperty().SetUsePageOrders(true);
  edit->ViewProperty().SetFreePosPage(true);
  edit->CalculateAllPagePositions();
  EXPECT_EQ(PageRects(), (std::vector<std::string>{"0,0,0,0", "0,0,400,300", "500,1,700,151", "0,400,400,700",
                                                   "500,401,700,551", "0,0,0,0"}));
  // The page above wins where pages overlap; off every page the current page is kept.
  EXPECT_EQ(edit->GetClosestPageAt(TPoint{550, 100}), 2);
  EXPECT_EQ(edit->GetClosestPageAt(TPoint{100, 500}), 3);
  EXPECT_EQ(edit->GetClosestPageAt(TPoint{450, 350}), edit->CurrentPage());
}

TEST_F(PageGeometryTest, PageLookupAtPoints) {
  Integer pageNo = 0;
  EXPECT_TRUE(edit->GetPageAt(300, 100, pageNo));
  EXPECT_EQ(pageNo, 1);
  EXPECT_TRUE(edit->GetPageAt(300, 700, pageNo));
  EXPECT_EQ(pageNo, 3);
  EXPECT_FALSE(edit->GetPageAt(100, 700, pageNo));  // beside page 3
  EXPECT_EQ(pageNo, 3);
  EXPECT_FALSE(edit->GetPageAt(300, 330, pageNo));  // in the gap below page 1
  EXPECT_EQ(edit->GetClosestPageAt(TPoint{300, 99999}), 4);
  EXPECT_EQ(edit->GetClosestPageAt(TPoint{300, -50}), 1);
}

TEST_F(PageGeometryTest, PagesOfDrawingItemsAndDocumentPoints) {
  EXPECT_EQ(edit->GetZTPageNoEx(0), 1);
  EXPECT_EQ(edit->GetZTPageNoEx(16), 1);
  EXPECT_EQ(edit->GetZTPageNoEx(17), 2);
  EXPECT_EQ(edit->GetZTPageNoEx(59), 4);
  EXPECT_EQ(edit->GetZTPageNo(TPoint{50, 5}), 1);     // above the first slice
  EXPECT_EQ(edit->GetZTPageNo(TPoint{50, 300}), 2);
  EXPECT_EQ(edit->GetZTPageNo(TPoint{50, 99999}), 4);  // below the last one
}

TEST_F(PaginatorTest, ADocumentPointBetweenTwoSlicesBelongsToTheLaterPage) {
  style.ParaStyles()->Items(kPlain)->SetSpaceBefore(30);
  Lines(20);
  Paginate();
  const TNMBPageRecords& p = edit->Pages();
  const TRect first = p.FZTPageRectArray[0], second = p.FZTPageRectArray[1];
  ASSERT_LT(first.bottom, second.top);
  EXPECT_EQ(edit->GetZTPageNo(TPoint{50, first.bottom - 1}), 1);
  EXPECT_EQ(edit->GetZTPageNo(TPoint{50, first.bottom}), 2);
  EXPECT_EQ(edit->GetZTPageNo(TPoint{50, second.top}), 2);
}

TEST_F(PaginatorTest, ATableContinuedOnAPageBelongsToThePageWhereItStarts) {
  Lines(3);
  Table(std::vector<Integer>(30, 1));
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 3);
  EXPECT_EQ(edit->GetZTPageNoEx(3), 1);
  EXPECT_EQ(edit->GetZTPageNoEx(4), 3);
}

TEST_F(PageGeometryTest, PointsRoundTripInThePageView) { ExpectRoundTrips(); }

TEST_F(PageGeometryTest, PointsRoundTripInTheContinuousView) {
  edit->PageProperty().SetShowPageBreaks(true);
  ExpectRoundTrips();
}

TEST_F(PageGeometryTest, PointsRoundTripZoomedAndScrolled) {
  edit->ViewProperty().SetZoomPercent(150);
  edit->SetOffsetDocY(700);
  ExpectRoundTrips();
}

TEST_F(PageGeometryTest, PointsRoundTripWithFreePagePositions) {
  edit->ViewProperty().SetFreePosPage(true);
  edit->CalculateAllPagePositions();
  ExpectRoundTrips();
}

TEST_F(PageGeometryTest, AClickLeftOfTheTextIsClampedToTheMargin) {
  const TRect page = edit->GetPageClientRect(2);
  bool inText = true, inLeft = false, inPage = false;
  TPoint point;
  edit->PageClientToDocument(page.left + 5, page.top + 100, inText, inLeft, inPage, point);
  EXPECT_TRUE(inPage);
  EXPECT_TRUE(inLeft);
  EXPECT_FALSE(inText);
  EXPECT_EQ(point.x, edit->LeftMargin100Pix());
  // Beyond the page's right edge the point stops at the page's right edge, or at the text's
  // right end when the work area is the text.
  edit->PageClientToDocument(page.right + 50, page.top + 100, inText, inLeft, inPage, point);
  EXPECT_FALSE(inPage);
  EXPECT_EQ(point.x, 400 + 20);
  edit->ViewProperty().SetWorkArea(nmbwaTextRect);
  edit->PageClientToDocument(page.right + 50, page.top + 100, inText, inLeft, inPage, point);
  EXPECT_EQ(point.x, 400);
}

TEST(PageRectScalers, ScalingOutUndoesScalingIn) {
  const TRect r{-7, 13, 250, 401};
  for (const auto& [a, b] : {std::pair{1.5f, 0.75f}, std::pair{0.33f, 2.0f}, std::pair{1.0f, 1.0f}}) {
    const TRect back = TNimbaraEdit::ScaleRectOut(TNimbaraEdit::ScaleRect(r, a, b), a, b);
    EXPECT_NEAR(back.left, r.left, 2);
    EXPECT_NEAR(back.top, r.top, 2);
    EXPECT_NEAR(back.right, r.right, 2);
    EXPECT_NEAR(back.bottom, r.bottom, 2);
  }
  EXPECT_EQ(TNimbaraEdit::ZoomRectIn(r, 2), (TRect{-14, 26, 500, 802}));
}

}  // namespace
}  // namespace nmb::test
