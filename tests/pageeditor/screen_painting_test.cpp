// The screen painter: the sample's pages composed into the back buffer at two zooms, in the
// page view and in the continuous view with its page-break marks, with a header, a footer and
// the margin marks (golden images).
#include <gtest/gtest.h>

#include <vector>

#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;

class ScreenPaintingTest : public NimbaraTest {
 protected:
  void SetUp() override {
    NimbaraTest::SetUp();
    SetSize(520, 1260);
    ASSERT_TRUE(edit->LoadZTF(SamplePath()));
    Band(edit->ZTHeader(), u"Sample header");
    Band(edit->ZTFooter(), u"Sample footer");
    edit->Format();
    edit->ViewProperty().SetMarginsRectVisible(true);
    H().Pump();
  }
  static void Band(zt::TZentrovaEdit* band, const std::u16string& text) {
    band->Clear();
    band->AddNL(text, 0, 0);
    band->Format();
  }
};

TEST_F(ScreenPaintingTest, TwoPagesAtHalfSize) {
  ASSERT_GE(edit->PageCount(), 2);
  zt_test::ExpectMatchesGoldenFile(PaintAtZoom(50), zt_test::GoldenPath("pageeditor", "pages_zoom50"));
}

TEST_F(ScreenPaintingTest, PagesAtAThirdInTheContinuousViewWithPageBreakMarks) {
  edit->PageProperty().SetShowPageBreaks(true);
  edit->PageProperty().SoftPageBreak().SetText(u"page");
  zt_test::ExpectMatchesGoldenFile(PaintAtZoom(33), zt_test::GoldenPath("pageeditor", "continuous_zoom33"));
}

// The page view draws each page where the page geometry puts it: the border pixels lie on the
// edges of GetPageClientRect, the workspace shows between the pages.
TEST_F(ScreenPaintingTest, PagesLieWhereTheGeometryPutsThem) {
  const TBitmap& shot = PaintAtZoom(50);
  const TRect p1 = edit->GetPageClientRect(1), p2 = edit->GetPageClientRect(2);
  ASSERT_LT(p2.top, shot.Height());
  const TColor border = ColorToRGB(edit->PageProperty().BorderPen().Color());
  EXPECT_EQ(shot.GetPixel(p1.left, p1.top + 50), border);
  EXPECT_EQ(shot.GetPixel((p1.left + p1.right) / 2, p2.top), border);
  const TColor workspace = shot.GetPixel((p1.left + p1.right) / 2, (p1.bottom + p2.top) / 2);
  EXPECT_NE(workspace, clWhite);
  // Inside the page, below the text: the page's own white.
  EXPECT_EQ(shot.GetPixel(p1.left + 5, p1.bottom - 5), clWhite);
}

// A preview keeps up page by page: a partial repaint names each page it touched, a full redraw
// is told once as a whole.
TEST_F(ScreenPaintingTest, APreviewHearsOfEveryPartlyRepaintedPage) {
  PaintAtZoom(50);
  H().Pump();  // the full redraw the scroll hint asked for when it ended
  std::vector<Integer> pages;
  int full = 0;
  edit->PSPaintPage = [&](TObject* sender, Integer pageNo) {
    EXPECT_EQ(sender, edit.get());
    pages.push_back(pageNo);
  };
  edit->PSFullRedraw = [&](TObject*) { ++full; };
  const TRect p1 = edit->GetPageClientRect(1), p2 = edit->GetPageClientRect(2);
  ASSERT_LT(p2.bottom, edit->GetClientHeight());

  edit->UpdateBufferAt(TRect{p2.left + 20, p2.top + 20, p2.left + 60, p2.top + 60});
  H().Pump();
  EXPECT_EQ(pages, (std::vector<Integer>{2}));
  EXPECT_EQ(full, 0);

  pages.clear();
  edit->UpdateBufferAt(TRect{p1.left + 20, p1.bottom - 20, p1.left + 60, p2.top + 20});
  H().Pump();
  EXPECT_EQ(pages, (std::vector<Integer>{1, 2}));

  pages.clear();
  edit->UpdateBuffer();
  H().Pump();
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(full, 1);
}

}  // namespace
}  // namespace nmb::test
