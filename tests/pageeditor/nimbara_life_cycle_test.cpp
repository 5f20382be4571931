// The page-layout editor's life cycle: readiness, loading and formatting the sample document,
// the page settings the document brings, one redraw for many changes, the caret timer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "interchange/rtf/rtf_import.h"
#include "layout/selection.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/timers.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/support/temp_dir.h"

namespace nmb::test {
namespace {

using namespace platform;

TEST_F(NimbaraTest, WithoutAParentNothingLoads) {
  TNimbaraEdit lone;
  EXPECT_TRUE(lone.IsNotReady());
  EXPECT_FALSE(lone.LoadZTF(SamplePath()));
  EXPECT_EQ(lone.ZentrovaEdit()->ItemCount(), 0);
  EXPECT_EQ(lone.CalculatePageCount(), 0);
  EXPECT_EQ(lone.PageCount(), 0);
}

TEST_F(NimbaraTest, TheSampleLoadsAndFormatsIntoPages) {
  ASSERT_FALSE(edit->IsNotReady());
  ASSERT_TRUE(edit->LoadZTF(SamplePath()));
  edit->Format();
  H().Pump();
  TZentrovaEdit& main = *edit->ZentrovaEdit();
  ASSERT_GT(main.ItemCount(), 0);
  EXPECT_GE(edit->PageCount(), 1);
  const TNMBPageRecords& pages = edit->Pages();
  EXPECT_EQ(pages.PageStartDrawItemNo[0], 0);
  EXPECT_EQ(pages.PageStartItemNo[0], 0);
  EXPECT_EQ(pages.PageEndItemNo[static_cast<std::size_t>(edit->PageCount() - 1)], main.ItemCount() - 1);
  // The inner editor is laid out to the page's text width at zoom 100.
  EXPECT_EQ(main.MinTextWidth(), edit->PageWidth100Pix() - edit->LeftMargin100Pix() - edit->RightMargin100Pix());
  EXPECT_EQ(main.LeftMargin(), edit->LeftMargin100Pix());
  // The page size follows the document's parameters.
  const zt::TZTDocParameters& params = main.DocParameters();
  EXPECT_EQ(edit->UnitsProgram(), params.Units());
  EXPECT_EQ(edit->PageProperty().PageWidth(), params.PageWidth());
  EXPECT_EQ(edit->PageWidth100Pix(),
            static_cast<Integer>(Round(params.PageWidth() * 96 / UnitsPerInchH(params.Units()))));
}

TEST_F(NimbaraTest, AFailedLoadStillAppliesTheParametersAndFormats) {
  EXPECT_FALSE(edit->LoadZTF(SamplePath() + ".missing"));
  EXPECT_EQ(edit->PageCount(), 1);
  EXPECT_EQ(edit->PageProperty().PageFormat(), nmbfmA4);
}

TEST_F(NimbaraTest, TwoMarginTransfersBeforeTheMessageLoopPostOneRedraw) {
  H().Pump();
  edit->SetZTMargins(false);
  edit->SetZTMargins(false);
  EXPECT_TRUE(edit->RedrawPending());
  EXPECT_EQ(edit->RefreshRect(), edit->GetClientRect());
  EXPECT_EQ(PumpCounting(WM_NMBREDRAW), 1);
  EXPECT_FALSE(edit->RedrawPending());
  EXPECT_EQ(edit->RefreshRect(), (TRect{-1, -1, -1, -1}));
}

TEST_F(NimbaraTest, RepaintRequestsUniteIntoOneRedraw) {
  H().Pump();
  edit->UpdateBufferAt(TRect{10, 10, 20, 20});
  edit->UpdateBufferAt(TRect{100, 50, 120, 60});
  edit->UpdateBufferAt(TRect{-50, 5, 5, 8});
  EXPECT_EQ(edit->RefreshRect(), (TRect{0, 5, 120, 60}));
  EXPECT_EQ(PumpCounting(WM_NMBREDRAW), 1);
  // With screen updates suspended nothing is marked or posted.
  edit->SetCanUpdate(false);
  edit->UpdateBufferAt(TRect{10, 10, 20, 20});
  EXPECT_FALSE(edit->RedrawPending());
  EXPECT_EQ(PumpCounting(WM_NMBREDRAW), 0);
}

TEST_F(NimbaraTest, FormatKeepsSuspendedUpdatesSuspended) {
  edit->SetCanUpdate(false);
  edit->Format();
  EXPECT_FALSE(edit->CanUpdate());
  edit->SetCanUpdate(true);
  edit->Format();
  EXPECT_TRUE(edit->CanUpdate());
}

TEST_F(NimbaraTest, ACaretBlinkTimeOfZeroLeavesTheCaretTimerOff) {
  const HWND wnd = edit->Handle();
  EXPECT_TRUE(TimerExists(wnd, NMBCaretTimerID));
  edit->SetCaretBlinkTime(0);
  EXPECT_FALSE(TimerExists(wnd, NMBCaretTimerID));
  H().Advance(2000);
  edit->SetCaretBlinkTime(250);
  EXPECT_TRUE(TimerExists(wnd, NMBCaretTimerID));
}

TEST_F(NimbaraTest, TheScrollTimerRunsOnlyWhileAsked) {
  const HWND wnd = edit->Handle();
  edit->SetScrollTimer(true);
  EXPECT_TRUE(TimerExists(wnd, NMBScrollTimerID));
  edit->SetScrollTimer(false);
  EXPECT_FALSE(TimerExists(wnd, NMBScrollTimerID));
}

// The auto-scroll step runs only while the user works in the editor's form: with another
// program in front, or another form of the program active, the timer goes off and nothing
// scrolls. It steps as soon as the pointer leaves the page area: over the scroll bar under
// the pages (all a maximised window lets the pointer reach) by the small change, as within 100
// pixels below the page area; beyond by the large one.
TEST_F(NimbaraTest, TheAutoScrollStepsOnlyWhileTheProgramAndItsFormAreInFront) {
  ASSERT_TRUE(edit->LoadZTF(SamplePath()));
  edit->Format();
  H().Pump();
  ASSERT_GT(edit->GetVMaxScrollPos(), 40);
  struct Case {
    const char* name;
    Integer below;  // pixels under the window's bottom edge
    bool inFront;
    bool otherFormActive;
    Integer step;  // 0: the timer goes off
  };
  const Integer small = edit->ScrollBarV()->SmallChange(), large = edit->ScrollBarV()->LargeChange();
  ASSERT_GT(large, small);
  const Integer bar = edit->PanelBottom()->Height();
  ASSERT_GT(bar, 4);
  const std::vector<Case> cases = {
      {"over the bar under the pages", -bar / 2, true, false, small},
      {"on the window's last row", -1, true, false, small},
      {"near", 50, true, false, small},
      {"far", 150, true, false, large},
      {"another program in front", 50, false, false, 0},
      {"another form active", 50, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetVScrollPos(0);
    H().Pump();
    SetDesktopFocus(c.inFront);
    std::unique_ptr<TForm> other;
    if (c.otherFormActive) other = MakeForm(-5000, -5000, 100, 100);
    else form->Activate();
    SetCursorPos(edit->ClientToScreen(TPoint{100, edit->Height() + c.below}));
    edit->SetScrollTimer(true);
    H().Advance(100);
    EXPECT_EQ(edit->VScrollPos(), c.step);
    EXPECT_EQ(TimerExists(edit->Handle(), NMBScrollTimerID), c.step != 0);
    edit->SetScrollTimer(false);
    SetDesktopFocus(true);
  }
}

TEST_F(NimbaraTest, TheScrollBarPanelsSizeThemselvesAndKeepTheBarsSizes) {
  EXPECT_TRUE(edit->PanelBottom()->AutoSize());
  EXPECT_TRUE(edit->PanelRight()->AutoSize());
  // The bars fill their panels; the panels keep the system's scroll-bar sizes.
  EXPECT_EQ(edit->PanelBottom()->Height(), GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(edit->PanelRight()->Width(), GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(NimbaraTest, ALandscapePageHasTheLongSideAsWidthAndKeepsItsFormat) {
  TNMBPageProperty& page = edit->PageProperty();
  page.SetOrientation(zt::poLandscape);
  EXPECT_EQ(page.PageWidth(), 297);
  EXPECT_EQ(page.PageHeight(), 210);
  EXPECT_EQ(edit->PageWidth100Pix(), 1123);
  EXPECT_EQ(edit->PageHeight100Pix(), 794);
  edit->Format();
  EXPECT_EQ(page.PageFormat(), nmbfmA4);
  EXPECT_EQ(page.PageWidth(), 297);
  // The ANSI and Arch sizes are portrait in portrait orientation.
  page.SetOrientation(zt::poPortrait);
  page.SetPageFormat(nmbfmANSI_C);
  EXPECT_NEAR(static_cast<double>(page.PageWidth()), 431.8, 1e-9);
  EXPECT_NEAR(static_cast<double>(page.PageHeight()), 558.8, 1e-9);
  page.SetPageFormat(nmbfmQuadDemy);
  EXPECT_EQ(page.PageHeight(), 1143);
}

// An RTF file brings its page set-up, as word processors lay it out: the paper (RTF's default
// Letter page and margins where the file names none; the paper's shape, not \landscape, gives
// the orientation), the margins and the header offset, the first section's own over the
// document's; the view keeps its zoom. The document is
// laid out by the caller's Format, to the new page. Without ReadDocParameters the page stays.
TEST_F(NimbaraTest, AnRTFFileBringsItsPageSetUp) {
  struct Case {
    const char* name;
    const char* pageWords;
    bool readDocParameters;
    TNMBPageFormat format;
    zt::TPrinterOrientation orientation;
    double width, height, left, right, top, bottom;  // millimetres
  };
  constexpr double kTwip = 25.4 / 1440;
  const Case cases[] = {
      {"landscape A4", "\\paperw16838\\paperh11906\\landscape\\margl850\\margr567\\margt1134\\margb709", true,
       nmbfmA4, zt::poLandscape, 297, 210, 850 * kTwip, 567 * kTwip, 1134 * kTwip, 709 * kTwip},
      {"no paper named", "", true, nmbfmLetter, zt::poPortrait, 215.9, 279.4, 1800 * kTwip, 1800 * kTwip,
       1440 * kTwip, 1440 * kTwip},
      {"\\landscape on a portrait paper", "\\paperw11906\\paperh16838\\landscape", true, nmbfmA4,
       zt::poPortrait, 210, 297, 1800 * kTwip, 1800 * kTwip, 1440 * kTwip, 1440 * kTwip},
      {"the first section's own margins, as LibreOffice gives a header room",
       "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb1134\\sectd\\pgwsxn11906\\pghsxn16838"
       "\\marglsxn1134\\margrsxn1134\\margtsxn2253\\margbsxn1134",
       true, nmbfmA4, zt::poPortrait, 210, 297, 1134 * kTwip, 1134 * kTwip, 2253 * kTwip, 1134 * kTwip},
      {"the first section's own landscape paper", "\\paperw11906\\paperh16838\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906",
       true, nmbfmA4, zt::poLandscape, 297, 210, 1800 * kTwip, 1800 * kTwip, 1440 * kTwip, 1440 * kTwip},
      {"without ReadDocParameters", "\\paperw16838\\paperh11906\\landscape\\margl850", false, nmbfmA4,
       zt::poPortrait, 210, 297, 20, 15, 25, 25},
  };
  zt_test::TempDir dir;
  auto* settings = dynamic_cast<zt::TZTRTFReaderProperties*>(edit->RTFReadProperties());
  ASSERT_NE(settings, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNMBPageProperty& page = edit->PageProperty();
    page.SetOrientation(zt::poPortrait);
    page.SetPageFormat(nmbfmA4);
    page.SetLeftMargin(20);
    page.SetRightMargin(15);
    page.SetTopMargin(25);
    page.SetBottomMargin(25);
    edit->ViewProperty().SetZoomPercent(83);
    settings->SetReadDocParameters(c.readDocParameters);
    const std::string file = dir.File("page.rtf");
    std::ofstream(file) << "{\\rtf1\\ansi" << c.pageWords
                        << "\\viewscale150{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Words on the page\\par}";
    edit->Clear();
    ASSERT_TRUE(edit->LoadRTF(file));
    EXPECT_EQ(page.PageFormat(), c.format);
    EXPECT_EQ(page.Orientation(), c.orientation);
    EXPECT_NEAR(static_cast<double>(page.PageWidth()), c.width, 0.01);
    EXPECT_NEAR(static_cast<double>(page.PageHeight()), c.height, 0.01);
    EXPECT_NEAR(static_cast<double>(page.LeftMargin()), c.left, 0.01);
    EXPECT_NEAR(static_cast<double>(page.RightMargin()), c.right, 0.01);
    EXPECT_NEAR(static_cast<double>(page.TopMargin()), c.top, 0.01);
    EXPECT_NEAR(static_cast<double>(page.BottomMargin()), c.bottom, 0.01);
    EXPECT_EQ(edit->ViewProperty().ZoomPercent(), 83);
    TZentrovaEdit& main = *edit->ZentrovaEdit();
    main.Format();
    H().Pump();
    EXPECT_EQ(edit->PageCount(), 1);
    EXPECT_EQ(main.GetItemText(0), u"Words on the page");
    EXPECT_EQ(main.MinTextWidth(), edit->PageWidth100Pix() - edit->LeftMargin100Pix() - edit->RightMargin100Pix());
  }
  settings->SetReadDocParameters(false);
}

TEST_F(NimbaraTest, UnitsConvertEveryLengthOfTheSettings) {
  TNMBPageProperty& page = edit->PageProperty();
  edit->SetUnitsProgram(zt::ztuInches);
  EXPECT_NEAR(static_cast<double>(page.PageWidth()), 210 / 25.4, 1e-9);
  EXPECT_NEAR(static_cast<double>(page.LeftMargin()), 35 / 25.4, 1e-9);
  EXPECT_NEAR(static_cast<double>(page.HeaderY()), 10 / 25.4, 1e-9);
  EXPECT_EQ(edit->ZentrovaEdit()->DocParameters().Units(), zt::ztuInches);
  EXPECT_EQ(edit->PageWidth100Pix(), 794);
  EXPECT_EQ(edit->LeftMargin100Pix(), 132);
}

TEST_F(NimbaraTest, MarginsChangeOnlyTheGivenSidesAndAHandlerMayCancelOne) {
  const Integer left = edit->LeftMargin100Pix(), right = edit->RightMargin100Pix();
  edit->SetMarginMM(-1, 20, -1, -1);
  EXPECT_EQ(edit->TopMargin100Pix(), 76);  // 20 mm at 96 pixels per inch
  EXPECT_EQ(edit->LeftMargin100Pix(), left);
  EXPECT_EQ(edit->RightMargin100Pix(), right);
  EXPECT_NEAR(static_cast<double>(edit->PageProperty().TopMargin()), 76 / (96 / 25.4), 1e-4);
  edit->OnMarginsChanged = [](TObject*, Integer& l, Integer&, Integer&, Integer&, Integer, Integer, Integer,
                              Integer) { l = -1; };
  edit->SetMargin(50, 60, -1, -1);
  EXPECT_EQ(edit->LeftMargin100Pix(), left);
  EXPECT_EQ(edit->TopMargin100Pix(), 60);
  EXPECT_EQ(edit->ZentrovaEdit()->TopMargin(), 60);
}

TEST_F(NimbaraTest, AMarginSetterHandlerThatAnswersMinusOneLeavesTheMargin) {
  edit->OnMarginsChanged = [](TObject*, Integer& l, Integer& t, Integer& r, Integer& b, Integer, Integer ot,
                              Integer, Integer) {
    EXPECT_EQ(l, -1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(ot, 57);
    t = -1;
  };
  edit->PageProperty().SetTopMargin(40);
  EXPECT_EQ(edit->TopMargin100Pix(), 57);
  EXPECT_EQ(edit->PageProperty().TopMargin(), 25);
}

}  // namespace
}  // namespace nmb::test

namespace nmb::test {
namespace {

TEST_F(NimbaraTest, GoingToAPagePutsTheCaretOnItsFirstLine) {
  ASSERT_TRUE(edit->LoadZTF(SamplePath()));
  edit->Format();
  zt::TCustomZTFormattedData& doc = *edit->ZentrovaEdit()->ZTData;
  const Integer last = doc.ItemCount() - 1;
  zt::SetSelectionBounds(doc, last, doc.GetOffsAfterItem(last), last, doc.GetOffsAfterItem(last));
  edit->SetCurPage(edit->PageCount() + 1);
  EXPECT_EQ(edit->ZentrovaEdit()->CurItemNo(), last);
  edit->SetCurPage(1);
  EXPECT_EQ(edit->ZentrovaEdit()->CurItemNo(), 0);
  EXPECT_EQ(edit->ZentrovaEdit()->OffsetInCurItem(), doc.GetOffsBeforeItem(0));
  Integer item = -2, offs = -2;
  edit->GetPageStartItemNo(1, item, offs);
  EXPECT_EQ(item, 0);
  edit->GetPageLastItemNo(edit->PageCount(), item, offs);
  EXPECT_EQ(item, last);
  EXPECT_EQ(offs, doc.GetOffsAfterItem(last));
  edit->GetPageStartItemNo(0, item, offs);
  EXPECT_EQ(item, -1);
  EXPECT_EQ(edit->GetPageStartTableItem(edit->PageCount() + 1), -1);
}

}  // namespace
}  // namespace nmb::test
