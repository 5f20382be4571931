// Printing the page-layout editor's pages: the printed range of items and pages, which jobs
// start at all, the job's paper and the printer's own around a job, and where a page lands on
// the paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "pageeditor/printer_metrics.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile.h"
#include "platform/printing/printer.h"
#include "platform/rtl/streams.h"
#include "platform/ui/control_types.h"
#include "platform/ui/forms.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"
#include "tests/support/temp_dir.h"

namespace nmb::test {
namespace {

using namespace platform;

// Pages the PDF file holds (page objects, not the page tree).
int PdfPageObjects(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The first page's media box of the PDF file (x0 y0 x1 y1), empty when it has none.
std::vector<double> PdfMediaBox(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch m;
  const std::string number = "\\s*(-?[0-9.]+)";
  if (!std::regex_search(pdf, m, std::regex("/MediaBox\\s*\\[" + number + number + number + number))) return {};
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// 40 one-line paragraphs: items 0-16 on page 1, 17-33 on page 2, 34-39 on page 3.
class PrintingTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    TPrinterSetup setup;
    setup.PixelsPerInchX = setup.PixelsPerInchY = 40;
    Printer().SetSetup(setup);
    Printer().SetOrientation(TPaperOrientation::Portrait);
    Printer().SetInstalled(true);
    Printer().SetFileName(file);
    Lines(40);
    Paginate();
    ASSERT_EQ(edit->PageCount(), 3);
  }
  void TearDown() override {
    Printer().Abort();
    Printer().SetSetup(TPrinterSetup{});
    Printer().SetInstalled(true);
    Printer().SetFileName({});
    PaginatorTest::TearDown();
  }
  // Pages printed by `print`, or -1 when it started no job.
  template <class F>
  int Printed(F print) {
    std::filesystem::remove(file);
    const int jobs = Printer().JobsStarted();
    print();
    if (Printer().JobsStarted() == jobs) return -1;
    return PdfPageObjects(file);
  }
  zt_test::TempDir dir;
  std::string file = dir.File("pages.pdf");
};

TEST_F(PrintingTest, ThePrintedItemsGiveTheFirstAndLastPrintedPages) {
  struct Case {
    Integer minItem, maxItem, firstPage, lastPage;
  };
  for (const Case& c : {Case{0, -1, 1, 3}, Case{-5, -1, 1, 3}, Case{16, -1, 1, 3}, Case{17, -1, 2, 3},
                        Case{39, -1, 3, 3}, Case{40, -1, 4, 3}, Case{0, 16, 1, 1}, Case{0, 17, 1, 2},
                        Case{0, 38, 1, 3}, Case{0, 39, 1, 3}, Case{0, 500, 1, 3}, Case{20, 25, 2, 2}}) {
    SCOPED_TRACE(std::to_string(c.minItem) + ".." + std::to_string(c.maxItem));
    edit->SetMinPrintedItemNo(c.minItem);
    edit->SetMaxPrintedItemNo(c.maxItem);
    EXPECT_EQ(edit->GetFirstPageNo(), c.firstPage);
    EXPECT_EQ(edit->GetLastPageNo(), c.lastPage);
  }
}

TEST_F(PrintingTest, APageShowsOnlyItsPrintedItems) {
  Integer first = 0, last = 0;
  edit->SetMinPrintedItemNo(20);
  edit->SetMaxPrintedItemNo(36);
  EXPECT_TRUE(edit->PrintedItemsOfPage(17, 33, first, last));
  EXPECT_EQ(first, 20);
  EXPECT_EQ(last, 33);
  EXPECT_TRUE(edit->PrintedItemsOfPage(34, 39, first, last));
  EXPECT_EQ(last, 36);
  EXPECT_FALSE(edit->PrintedItemsOfPage(0, 16, first, last));
  edit->SetMaxPrintedItemNo(-1);
  EXPECT_TRUE(edit->PrintedItemsOfPage(34, 39, first, last));
  EXPECT_EQ(last, 39);
}

// With only some items printed, each part of a printed page follows the item that decides it:
// the page's start item its background, header and footer, its end item its number and the
// closing paint event. On the screen every part shows.
TEST_F(PrintingTest, EachPartOfAPrintedPageFollowsTheItemThatDecidesIt) {
  for (TZentrovaEdit* band : {edit->ZTHeader(), edit->ZTFooter()}) {
    band->Clear();
    band->AddNL(band == edit->ZTHeader() ? u"Head line" : u"Foot line", 0, 0);
    band->Format();
  }
  edit->BackgroundProperty().SetGlobalPageBackgroundColor(clYellow);
  Paginate();
  ASSERT_GE(edit->PageCount(), 3);
  const Integer s = edit->Pages().PageStartItemNo[1], e = edit->Pages().PageEndItemNo[1];
  ASSERT_LT(s + 1, e);
  int closings = 0;
  edit->OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool prepaint, bool) { closings += !prepaint; };
  struct Case {
    Integer minItem, maxItem;
    bool startPrinted, endPrinted;
  };
  for (const Case& c : {Case{0, -1, true, true}, Case{s, e, true, true}, Case{s + 1, -1, false, true},
                        Case{0, e - 1, true, false}, Case{s + 1, e - 1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.minItem) + ".." + std::to_string(c.maxItem));
    edit->SetMinPrintedItemNo(c.minItem);
    edit->SetMaxPrintedItemNo(c.maxItem);
    for (const bool printing : {true, false}) {
      SCOPED_TRACE(printing ? "printed" : "on the screen");
      TMetafile mf;
      mf.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
      closings = 0;
      edit->DrawMetafile(2, &mf, true, true, printing);
      const std::vector<std::string> texts = PageTexts(mf.EnhMetaFile()->Bytes());
      auto shows = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
      EXPECT_EQ(shows("Head line"), c.startPrinted || !printing);
      EXPECT_EQ(shows("Foot line"), c.startPrinted || !printing);
      EXPECT_EQ(shows("2"), c.endPrinted || !printing);
      EXPECT_EQ(closings, c.endPrinted || !printing ? 1 : 0);
      TBitmap page;
      page.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
      edit->DrawPage(2, page.Width(), page.Height(), 0, 0, page.Canvas(), true, true, printing);
      EXPECT_EQ(page.GetPixel(2, 2) == clYellow, c.startPrinted || !printing);
    }
  }
}

// An endnote page holds no item of the text: it prints when the printed items reach the
// document's end.
TEST_F(PrintingTest, AnEndnotePagePrintsWithTheDocumentsEnd) {
  for (int n = 0; n < 6; ++n) Endnote(5);
  edit->UpdateNotes();
  Paginate();
  ASSERT_GE(edit->PageCountEndNote(), 2);
  const Integer last = edit->PageCount();
  auto printedNotes = [&] {
    TMetafile mf;
    mf.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
    edit->DrawMetafile(last, &mf, true, true, true);
    const std::vector<std::string> texts = PageTexts(mf.EnhMetaFile()->Bytes());
    return std::count(texts.begin(), texts.end(), "note");
  };
  EXPECT_GT(printedNotes(), 0);
  edit->SetMinPrintedItemNo(20);
  EXPECT_GT(printedNotes(), 0);
  edit->SetMinPrintedItemNo(0);
  edit->SetMaxPrintedItemNo(20);
  EXPECT_EQ(printedNotes(), 0);
}

TEST_F(PrintingTest, ARangeGivesOneJobOfItsPrintedPages) {
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), 3);
  EXPECT_EQ(Printed([&] { edit->PrintRange(2, 3); }), 2);
  EXPECT_EQ(Printed([&] { edit->PrintRange(0, 99); }), 3);
  edit->SetCurPage(2);
  EXPECT_EQ(Printed([&] { edit->PrintCurrent(); }), 1);
  // The printed items cut the range: pages 2 and 3 hold items from 17 on.
  edit->SetMinPrintedItemNo(17);
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), 2);
  edit->SetMinPrintedItemNo(0);
  edit->SetMaxPrintedItemNo(16);
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), 1);
}

// A document not laid out since it was filled prints as it will show: it is laid out first, and
// the job holds its pages, not a blank page nor the pages of what the editor held before.
TEST_F(PrintingTest, ADocumentNotLaidOutIsLaidOutBeforeItPrints) {
  std::vector<Integer> painted;
  const auto watchPages = [&] {
    edit->OnPaintPage = [&](TObject*, Integer page, TRect, TRect, TCanvas*, bool prepaint, bool printing) {
      if (printing && prepaint) painted.push_back(page);
    };
  };
  // A new editor, filled and never laid out.
  edit = std::make_unique<TNimbaraEdit>();
  edit->SetParent(form.get());
  SetSize(850, 700);
  edit->HandleNeeded();
  H().Pump();
  edit->SetExternalZTStyle(&style);
  edit->SetUnitsProgram(zt::ztuPixels);
  edit->PageProperty().SetPageWidth(400);
  edit->PageProperty().SetPageHeight(300);
  edit->SetMargin(20, 20, 20, 20);
  main().Clear();
  Lines(25);
  watchPages();
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), 2);
  EXPECT_EQ(painted, (std::vector<Integer>{1, 2}));
  EXPECT_EQ(edit->PageCount(), 2);
  // The same editor filled anew, and not laid out since.
  main().Clear();
  Lines(40);
  painted.clear();
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), 3);
  EXPECT_EQ(painted, (std::vector<Integer>{1, 2, 3}));
}

TEST_F(PrintingTest, AnEmptyRangeOrAMissingPrinterStartsNoJob) {
  // A start after the end.
  EXPECT_EQ(Printed([&] { edit->PrintRange(3, 2); }), -1);
  EXPECT_FALSE(std::filesystem::exists(file));
  // No printed item at all.
  edit->SetMinPrintedItemNo(40);
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), -1);
  edit->SetMinPrintedItemNo(0);
  // Printed items before the range asked for.
  edit->SetMaxPrintedItemNo(16);
  EXPECT_EQ(Printed([&] { edit->PrintRange(2, 3); }), -1);
  edit->SetMaxPrintedItemNo(-1);
  Printer().SetInstalled(false);
  EXPECT_EQ(Printed([&] { edit->PrintAll(); }), -1);
}

// The job is on the page's own paper, whatever paper the printer had: a sheet of the page's sides
// (a portrait pair, turned when the page is wider than high). The printer's own paper and
// orientation come back after the job.
TEST_F(PrintingTest, TheJobIsOnThePagesPaperAndPutsThePrintersBack) {
  struct Case {
    const char* name;
    std::function<void()> page;
    TPaperOrientation orientation;
    Integer width, height;  // the sheet in the printer's pixels, 40 an inch
    double widthPt, heightPt;
  };
  TNMBPageProperty& page = edit->PageProperty();
  const Case cases[] = {
      {"the fixture's page of 400 x 300 pixels", [] {}, TPaperOrientation::Landscape, 167, 125, 300, 225},
      {"Letter, 816 x 1056 pixels", [&] { page.SetPageWidth(816); page.SetPageHeight(1056); },
       TPaperOrientation::Portrait, 340, 440, 612, 792},
      {"A5 turned", [&] { page.SetOrientation(zt::poLandscape); page.SetPageFormat(nmbfmA5); },
       TPaperOrientation::Landscape, 331, 233, 595.28, 419.53},
  };
  TPrinterSetup printers;
  printers.PixelsPerInchX = printers.PixelsPerInchY = 40;
  printers.PaperWidthMM = 215.9;
  printers.PaperHeightMM = 279.4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.page();
    for (TPaperOrientation printersOrientation : {TPaperOrientation::Portrait, TPaperOrientation::Landscape}) {
      Printer().SetSetup(printers);
      Printer().SetOrientation(printersOrientation);
      TPaperOrientation orientationDuringJob = printersOrientation;
      Integer widthDuringJob = 0, heightDuringJob = 0;
      edit->OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool, bool printing) {
        if (!printing) return;
        orientationDuringJob = Printer().Orientation();
        widthDuringJob = GetDeviceCaps(Printer().Handle(), PHYSICALWIDTH);
        heightDuringJob = GetDeviceCaps(Printer().Handle(), PHYSICALHEIGHT);
      };
      edit->PrintAll();
      EXPECT_EQ(orientationDuringJob, c.orientation);
      EXPECT_EQ(widthDuringJob, c.width);
      EXPECT_EQ(heightDuringJob, c.height);
      const std::vector<double> box = PdfMediaBox(file);
      ASSERT_EQ(box.size(), 4u);
      EXPECT_NEAR(box[2] - box[0], c.widthPt, 0.01);
      EXPECT_NEAR(box[3] - box[1], c.heightPt, 0.01);
      EXPECT_EQ(Printer().Setup().PaperWidthMM, 215.9);
      EXPECT_EQ(Printer().Setup().PaperHeightMM, 279.4);
      EXPECT_EQ(Printer().Orientation(), printersOrientation);
      EXPECT_FALSE(Printer().Printing());
    }
  }
}

// The page the user is at goes with the job (counted in the job, 0 when the job does not hold
// it), for the print dialog's "Current Page"; the screen shows the busy cursor while pages are
// drawn.
TEST_F(PrintingTest, TheJobKnowsTheCurrentPageAndTheScreenShowsItIsBusy) {
  int currentDuringJob = -1;
  TCursor cursorDuringJob = crDefault;
  edit->OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool, bool printing) {
    if (!printing) return;
    currentDuringJob = Printer().CurrentPage;
    cursorDuringJob = Screen().Cursor();
  };
  edit->SetCurPage(2);
  struct Case {
    Integer first, last;
    int current;
  };
  for (const Case& c : {Case{1, 3, 2}, Case{2, 3, 1}, Case{3, 3, 0}}) {
    SCOPED_TRACE(c.first);
    edit->PrintRange(c.first, c.last);
    EXPECT_EQ(currentDuringJob, c.current);
    EXPECT_EQ(cursorDuringJob, crHourGlass);
    EXPECT_EQ(Printer().CurrentPage, 0);
    EXPECT_EQ(Screen().Cursor(), crDefault);
  }
}

// A job is named after the document's title; an untitled document loaded from a file, after
// that file's name without folder and extension; any other keeps the printer's title.
TEST_F(PrintingTest, AnUntitledDocumentPrintsUnderTheNameOfTheFileItWasLoadedFrom) {
  std::u16string titleDuringJob;
  edit->OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool, bool printing) {
    if (printing) titleDuringJob = Printer().Title;
  };
  Printer().Title = u"The printer's";
  const std::string ztf = dir.File("Quarterly figures.ztf");
  ASSERT_TRUE(edit->ZentrovaEdit()->SaveZTF(ztf, false));
  const std::string rtf = dir.File("minutes.v2.rtf");
  std::ofstream(rtf) << "{\\rtf1\\ansi Minutes\\par Second line\\par}";
  TMemoryStream stream;
  edit->ZentrovaEdit()->SaveZTFToStream(stream, false);
  struct Case {
    const char* what;
    std::function<bool()> load;
    std::u16string title;
  };
  const Case cases[] = {
      {"typed", [] { return true; }, u"The printer's"},
      {"a ZTF file", [&] { return edit->LoadZTF(ztf); }, u"Quarterly figures"},
      {"titled", [&] { edit->ZentrovaEdit()->DocParameters().SetTitle(u"Report"); return true; }, u"Report"},
      {"a stream", [&] {
         edit->ZentrovaEdit()->DocParameters().SetTitle(u"");
         stream.SetPosition(0);
         return edit->LoadZTFFromStream(stream);
       }, u"The printer's"},
      {"an RTF file", [&] { return edit->LoadRTF(rtf); }, u"minutes.v2"},
      {"a missing file", [&] { return !edit->LoadZTF(dir.File("gone.ztf")); }, u"The printer's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.load());
    edit->Format();
    titleDuringJob = u"(no job)";
    edit->PrintAll();
    EXPECT_EQ(titleDuringJob, c.title);
    EXPECT_EQ(Printer().Title, u"The printer's");
  }
  Printer().Title.clear();
}

TEST_F(PrintingTest, AFailedDrawAbortsTheJobAndRestoresThePaperAndOrientation) {
  Printer().SetOrientation(TPaperOrientation::Landscape);
  edit->OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool, bool printing) {
    if (printing) throw std::runtime_error("paint failed");
  };
  EXPECT_THROW(edit->PrintAll(), std::runtime_error);
  EXPECT_FALSE(Printer().Printing());
  EXPECT_TRUE(Printer().Aborted());
  EXPECT_EQ(Printer().Orientation(), TPaperOrientation::Landscape);
  EXPECT_EQ(Printer().Setup().PaperWidthMM, 210);
  EXPECT_EQ(Printer().Setup().PaperHeightMM, 297);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// A4 at 300 pixels per inch with a border of 50 x 60 pixels left and top, 40 right and bottom.
TEST(PlacePageOnPaper, SameSizeLargerAndSmallerPages) {
  TNMBPrinterMetrics m;
  m.PrinterPixelsPerInchX = m.PrinterPixelsPerInchY = 300;
  m.PrinterPhysicalWidth = 2480;
  m.PrinterPhysicalHeight = 3508;
  m.PrinterOffsetX = 50;
  m.PrinterOffsetY = 60;
  m.PrinterResX = 2480 - 90;
  m.PrinterResY = 3508 - 100;
  m.PrinterWidthMM = 202;
  m.PrinterHeightMM = 288;
  struct Case {
    const char* what;
    Extended wmm, hmm, left, top;
    bool autoCorrect;
    TNMBPrintPlacement expected;
  };
  for (const Case& c : {
           // The paper's own size: its whole physical size, moved back over the border.
           Case{"A4 on A4", 210, 297, 0.1, 0.1, true, {2480, 3508, -50, -60}},
           Case{"A4 within a millimetre", 210.8, 296.3, 0.1, 0.1, false, {2480, 3508, -50, -60}},
           // Wider than the paper: its width fits, the height keeps the shape.
           Case{"A3 landscape", 420, 297, 0.1, 0.1, false, {2480, 1754, -50, -60}},
           // A top margin that would print into the border starts the page at the area's top.
           Case{"A3 landscape, thin margin", 420, 297, 0.01, 0.01, true, {2480, 1754, -50, 0}},
           // Taller than the paper: its height fits.
           Case{"tall strip", 150, 400, 0.1, 0.1, false, {1316, 3508, -50, -60}},
           Case{"tall strip, thin margin", 150, 400, 0.01, 0.01, true, {1316, 3508, 0, -60}},
           // Smaller: its true size; the offsets give way to its margins.
           Case{"A5", 148, 210, 0.1, 0.1, false, {1748, 2480, -50, -60}},
           Case{"A5, margins wider than the border", 148, 210, 0.1, 0.1, true, {1748, 2480, -50, -60}},
           Case{"A5, thin margins", 148, 210, 0.01, 0.01, true, {1748, 2480, -17, -25}},
       }) {
    SCOPED_TRACE(c.what);
    const TNMBPrintPlacement p = PlacePageOnPaper(m, c.wmm, c.hmm, c.left, c.top, c.autoCorrect);
    EXPECT_EQ(p.PageWd, c.expected.PageWd);
    EXPECT_EQ(p.PageHt, c.expected.PageHt);
    EXPECT_EQ(p.OffX, c.expected.OffX);
    EXPECT_EQ(p.OffY, c.expected.OffY);
  }
}

}  // namespace
}  // namespace nmb::test
