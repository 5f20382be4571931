// Page output of the page-layout editor: pages drawn into metafiles keep to the records the
// export core's metafile processor reads and carry the page's frame; an empty document still
// gives a real page; the page number, settings restored after output, a control that is not
// ready; and the coalesced screen redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pageeditor/rect_utils.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/emf_records.h"
#include "platform/metafile/metafile.h"
#include "tables/table_settings.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/pageeditor/paginator_fixture.h"
#include "tests/pageeditor/page_output_support.h"

namespace nmb::test {
namespace {

using namespace platform;

// The record types of the page-metafile contract (the processor reads exactly these), with
// GDICOMMENT (70) for this system's own notes: the words that line breaks cut.
const std::set<std::uint32_t> kContractRecords = {
    EMR_HEADER, 9, 10, 11, 12, 31, 32, 17, 18, 19, 20, 21, 22, 24, 25, 58, 98, 35, 36, 27, 33, 34, 37, 38, 39, 40, 48,
    49, 82, 93, 94, 95, 30, 75, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 83, 84, 76, 77, 78, 80, 81, 54, 43, 44, 42,
    45, 46, 47, 3, 86, 87, 6, 89, 2, 85, 8, 91, 7, 90, 92, 71, 70, 14};

class PageOutputTest : public NimbaraTest {
 protected:
  void LoadSample() {
    ASSERT_TRUE(edit->LoadZTF(SamplePath()));
    edit->Format();
    H().Pump();
    ASSERT_GE(edit->PageCount(), 2);
  }
};

TEST_F(PageOutputTest, EveryPageOfTheSampleKeepsToTheContractAndHasThePageFrame) {
  LoadSample();
  const Integer w = edit->PageWidth100Pix(), h = edit->PageHeight100Pix();
  for (Integer pageNo = 1; pageNo <= edit->PageCount(); ++pageNo) {
    SCOPED_TRACE("page " + std::to_string(pageNo));
    const std::vector<Byte> bytes = PageMetafile(*edit, pageNo);
    TEmfReader reader(bytes);
    ASSERT_TRUE(reader.Ok()) << reader.Status().error;
    ASSERT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
    // The frame is the page at 96 ppi in 0.01 mm.
    const RECTL frame = reader.Header().rclFrame;
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_NEAR(frame.right, EmfPixelsToHimetric(w), 30);
    EXPECT_NEAR(frame.bottom, EmfPixelsToHimetric(h), 30);
    std::set<std::uint32_t> outside;
    int texts = 0;
    reader.ForEachRecord([&](const TEmfRecord& r) {
      if (!kContractRecords.count(r.type)) outside.insert(r.type);
      if (r.type == EMR_EXTTEXTOUTW) ++texts;
      return true;
    });
    EXPECT_TRUE(outside.empty()) << "records outside the contract: " << testing::PrintToString(outside);
    EXPECT_GT(texts, 0);
  }
}

// The pages do not depend on one another: page 2 drawn alone is page 2 drawn after page 1.
TEST_F(PageOutputTest, APageIsTheSameWhateverWasDrawnBefore) {
  LoadSample();
  const std::vector<Byte> alone = PageMetafile(*edit, 2);
  PageMetafile(*edit, 1);
  EXPECT_EQ(PageMetafile(*edit, 2), alone);
}

TEST_F(PageOutputTest, AnEmptyDocumentStillGivesARealPage) {
  edit->ZentrovaEdit()->Clear();
  edit->ZTHeader()->Clear();
  edit->ZTHeader()->AddNL(u"Head line", 0, 0);
  edit->ZTHeader()->Format();
  edit->Format();
  H().Pump();
  ASSERT_EQ(edit->PageCount(), 1);
  const std::vector<std::string> texts = PageTexts(PageMetafile(*edit, 1));
  // The header and the page number are there; so is the page's own background.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Head line"), texts.end()) << testing::PrintToString(texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end()) << testing::PrintToString(texts);
  TBitmap page;
  page.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
  page.Canvas()->Brush().SetColor(clRed);
  page.Canvas()->FillRect(TRect{0, 0, page.Width(), page.Height()});
  edit->DrawPage(1, page.Width(), page.Height(), 0, 0, page.Canvas(), true, true, false);
  EXPECT_EQ(page.GetPixel(page.Width() / 2, page.Height() / 2), clWhite);
}

TEST_F(PageOutputTest, ThePageNumberCountsFromPageNoFromNumber) {
  LoadSample();
  ASSERT_GE(edit->PageCount(), 3);
  edit->PageProperty().SetPageNoFromNumber(3);
  const std::vector<std::string> texts = PageTexts(PageMetafile(*edit, 3));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end()) << testing::PrintToString(texts);
  // Without the page number visible on output, no number.
  TMetafile mf;
  mf.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
  edit->DrawMetafile(3, &mf, false, true, false);
  const std::vector<std::string> none = PageTexts(mf.EnhMetaFile()->Bytes());
  EXPECT_EQ(std::find(none.begin(), none.end(), "5"), none.end());
}

TEST_F(PageOutputTest, OutputPutsEverySettingBack) {
  LoadSample();
  edit->ViewProperty().SetWorkArea(nmbwaPageRect);
  edit->PageProperty().SetShowPageBreaks(true);
  edit->PageProperty().SetPageNoVisible(false);
  const TPenStyle grid = zt::TableGridPenStyle;
  TBitmap page;
  page.SetSize(200, 300);
  edit->DrawPage(1, 200, 300, 0, 0, page.Canvas(), true, true, false);
  EXPECT_EQ(edit->ViewProperty().WorkArea(), nmbwaPageRect);
  EXPECT_TRUE(edit->PageProperty().ShowPageBreaks());
  EXPECT_FALSE(edit->PageProperty().PageNoVisible());
  EXPECT_EQ(zt::TableGridPenStyle, grid);
  EXPECT_TRUE(edit->CanUpdate());
  // The canvas's mapping is back to plain pixels.
  EXPECT_EQ(GetMapMode(page.Canvas()->Handle()), MM_TEXT);
}

TEST_F(PageOutputTest, ANullCanvasOrMetafileDrawsNothing) {
  LoadSample();
  edit->DrawPage(1, 100, 100, 0, 0, nullptr, true, true, false);
  edit->DrawMetafile(1, nullptr, true, true, false);
  EXPECT_TRUE(edit->CanUpdate());
}

TEST_F(PageOutputTest, AControlWithoutAParentDrawsARectangleInItsColour) {
  TNimbaraEdit lone;
  lone.SetColor(clYellow);
  TMetafile mf;
  mf.SetSize(100, 150);
  lone.DrawMetafile(1, &mf, true, true, false);
  // One drawing record: the fill (the rest sets up the device state).
  const std::set<std::uint32_t> drawingKinds = {EMR_BITBLT, EMR_STRETCHBLT, EMR_RECTANGLE, EMR_EXTTEXTOUTW,
                                                EMR_POLYGON16, EMR_POLYLINE16, EMR_LINETO, EMR_STRETCHDIBITS};
  std::vector<std::uint32_t> drawing;
  TEmfReader reader(mf.EnhMetaFile()->Bytes());
  ASSERT_TRUE(reader.Ok());
  reader.ForEachRecord([&](const TEmfRecord& r) {
    if (drawingKinds.count(r.type)) drawing.push_back(r.type);
    return true;
  });
  EXPECT_EQ(drawing, std::vector<std::uint32_t>{EMR_BITBLT});
  TBitmap shot;
  shot.SetSize(100, 150);
  shot.Canvas()->StretchDraw(TRect{0, 0, 100, 150}, &mf);
  EXPECT_EQ(shot.GetPixel(50, 75), clYellow);
}

// ---- A boxed paragraph cut by a page break.

// A 400 x 300 page holding 17 lines of 15 pixels from y 20 (the paginator tests' pages): 15
// plain lines, then a paragraph of four lines framed in blue two pixels off its text, on
// yellow. Lines 16 and 17 of page 1 hold its first two lines, page 2 the other two.
struct CutBoxCase {
  const char* name;
  int runs;  // items the boxed paragraph is made of
};

class CutBoxTest : public PaginatorTest, public ::testing::WithParamInterface<CutBoxCase> {
 protected:
  void Build() {
    zt::TParaInfo* boxed = style.ParaStyles()->Add();
    boxed->Border()->SetStyle(zt::ztbSingle);
    boxed->Border()->SetColor(clBlue);
    boxed->Border()->BorderOffsets()->SetAll(2);
    boxed->Background()->SetColor(clYellow);
    Lines(15);
    const std::u16string line = std::u16string(35, u'x') + u' ';
    const std::u16string text = line + line + line + u"xxxxx";
    const std::size_t step = text.size() / static_cast<std::size_t>(GetParam().runs) + 1;
    for (std::size_t at = 0; at < text.size(); at += step) {
      const std::u16string run = text.substr(at, step);
      if (at == 0)
        main().AddNL(run, 0, style.ParaStyles()->Count() - 1);
      else
        main().Add(run, 0);
    }
    Lines(3);
    Paginate();
    ASSERT_EQ(edit->PageCount(), 2);
  }
  // The page drawn into its metafile, as the export draws it, and played onto a white bitmap.
  std::unique_ptr<TBitmap> Page(Integer pageNo) {
    TMetafile mf;
    mf.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
    edit->DrawMetafile(pageNo, &mf, false, true, false);
    auto page = std::make_unique<TBitmap>();
    page->SetSize(mf.Width(), mf.Height());
    page->Canvas()->Brush().SetColor(clWhite);
    page->Canvas()->FillRect(TRect{0, 0, page->Width(), page->Height()});
    page->Canvas()->StretchDraw(TRect{0, 0, page->Width(), page->Height()}, &mf);
    return page;
  }
  // The rows in which most of the paragraph's width (360 pixels) has colour c.
  static std::vector<Integer> RowsOf(const TBitmap& page, TColor c) {
    std::vector<Integer> rows;
    for (Integer y = 0; y < page.Height(); ++y) {
      Integer count = 0;
      for (Integer x = 0; x < page.Width(); ++x) count += page.GetPixel(x, y) == c;
      if (count > 300) rows.push_back(y);
    }
    return rows;
  }
};

void PrintTo(const CutBoxCase& c, std::ostream* os) { *os << c.name; }

// Each page frames its part of the paragraph, and the background fills each frame: page 1 closes
// the frame on the last row of its slice, page 2 opens it on the first row of its slice and
// closes it two pixels below the paragraph's last line.
TEST_P(CutBoxTest, EachPageFramesItsPartOfTheParagraph) {
  Build();
  const std::unique_ptr<TBitmap> first = Page(1), second = Page(2);
  // Page 1: the paragraph's lines at y 246 to 275, its slice ending at 276.
  EXPECT_EQ(RowsOf(*first, clBlue), (std::vector<Integer>{243, 276}));
  const std::vector<Integer> yellow1 = RowsOf(*first, clYellow);
  ASSERT_FALSE(yellow1.empty());
  EXPECT_EQ(yellow1.front(), 246);
  EXPECT_EQ(yellow1.back(), 275);
  // Page 2: the slice starting at 20, the lines at 21 to 50.
  EXPECT_EQ(RowsOf(*second, clBlue), (std::vector<Integer>{20, 53}));
  const std::vector<Integer> yellow2 = RowsOf(*second, clYellow);
  ASSERT_FALSE(yellow2.empty());
  EXPECT_EQ(yellow2.front(), 21);
  EXPECT_EQ(yellow2.back(), 50);
}

// A highlighted paragraph in the boxed one's place: each page shows the highlight of its own
// lines only, none of the next page's lines below its slice.
TEST_P(CutBoxTest, EachPageHighlightsItsOwnLinesOnly) {
  zt::TFontInfo* highlighted = style.TextStyles()->Add();
  highlighted->SetBackColor(clYellow);
  const Integer styleNo = style.TextStyles()->Count() - 1;
  Lines(15);
  const std::u16string line = std::u16string(35, u'x') + u' ';
  const std::u16string text = line + line + line + u"xxxxx";
  const std::size_t step = text.size() / static_cast<std::size_t>(GetParam().runs) + 1;
  for (std::size_t at = 0; at < text.size(); at += step) {
    if (at == 0)
      main().AddNL(text.substr(at, step), styleNo, kPlain);
    else
      main().Add(text.substr(at, step), styleNo);
  }
  Lines(3);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  // Page 1 holds the paragraph's first two lines (y 245 to 275), page 2 the other two (20 to 50).
  const std::vector<Integer> yellow1 = RowsOf(*Page(1), clYellow), yellow2 = RowsOf(*Page(2), clYellow);
  ASSERT_FALSE(yellow1.empty());
  ASSERT_FALSE(yellow2.empty());
  EXPECT_GE(yellow1.front(), 245);
  EXPECT_LE(yellow1.back(), 275);
  EXPECT_GE(yellow2.front(), 20);
  EXPECT_LE(yellow2.back(), 50);
}

const CutBoxCase kCutBoxCases[] = {{"OneItem", 1}, {"ThreeItems", 3}};

INSTANTIATE_TEST_SUITE_P(Paragraphs, CutBoxTest, ::testing::ValuesIn(kCutBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The coalesced redraw.

TEST_F(PageOutputTest, TenDirtyRectanglesGiveOneRedrawOfTheirUnion) {
  LoadSample();
  H().Pump();
  int redraws = 0;
  TRect painted{-1, -1, -1, -1};
  edit->OnPaint = [&](TObject*, TCanvas*, bool, TRect r) {
    ++redraws;
    painted = r;
  };
  for (Integer k = 0; k < 10; ++k) edit->UpdateBufferAt(TRect{10 + 20 * k, 30 + k, 20 + 20 * k, 40 + 2 * k});
  EXPECT_TRUE(edit->RedrawPending());
  EXPECT_EQ(edit->RefreshRect(), (TRect{10, 30, 200, 58}));
  EXPECT_EQ(PumpCounting(WM_NMBREDRAW), 1);
  EXPECT_EQ(redraws, 1);
  // The back buffer's rectangle, inflated by 3 pixels.
  EXPECT_EQ(painted, (TRect{7, 27, 203, 61}));
  EXPECT_FALSE(edit->RedrawPending());
}

TEST_F(PageOutputTest, WithUpdatesOffNothingIsMarkedOrPosted) {
  LoadSample();
  H().Pump();
  edit->SetCanUpdate(false);
  edit->UpdateBufferAt(TRect{0, 0, 50, 50});
  edit->DoOnRepaint(edit->ZentrovaEdit(), zt::ztrrInvalidate, nullptr);
  EXPECT_FALSE(edit->RedrawPending());
  EXPECT_EQ(PumpCounting(WM_NMBREDRAW), 0);
  edit->SetCanUpdate(true);
  H().Pump();
}

// An inner editor's repaint request lands on its page: a rectangle of the main editor's client
// area at the top of page 2 marks that part of page 2 dirty, not the whole client area.
TEST_F(PageOutputTest, AnInnerRepaintIsMappedOntoItsPage) {
  LoadSample();
  H().Pump();
  edit->ViewProperty().SetZoomPercent(50);
  H().Pump();
  const TRect slice = edit->RectRich(2);
  const TRect inDoc{slice.left + 10, slice.top + 20, slice.left + 110, slice.top + 40};
  edit->DoOnRepaint(edit->ZentrovaEdit(), zt::ztrrInvalidate, &inDoc);
  ASSERT_TRUE(edit->RedrawPending());
  const TRect r = edit->RefreshRect();
  const TRect page2 = edit->GetPageClientRect(2);
  EXPECT_EQ(r.Width(), 50);
  EXPECT_EQ(r.Height(), 10);
  EXPECT_EQ(r.left, page2.left + edit->LeftMarginPix() + 5);
  EXPECT_EQ(r.top, page2.top + RoundInt(edit->GetHeaderOffs() * 0.5) + 10);
  H().Pump();
}

}  // namespace
}  // namespace nmb::test
