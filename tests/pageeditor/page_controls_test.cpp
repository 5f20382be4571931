// The page-layout editor's small parts: the background settings' copy, the scroll bar's
// position limits, the tool bar's size and button groups, printer metrics and control points.
#include <gtest/gtest.h>

#include <set>

#include "pageeditor/printer_metrics.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/ui/form_render.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// The middle colour and its percentage stay the copy's own.
TEST_F(NimbaraTest, TheBackgroundCopyTakesEveryFieldButTheMiddleOfTheGradient) {
  // A second editor supplies the source, so its settings and those of the fixture's `edit` are
  // separate objects, and every value set here is distinct enough to show which fields arrive.
  TNimbaraEdit other;
  TNMBBackgroundProperty& source = other.BackgroundProperty();
  source.SetColorBegin(1);
  source.SetColorMiddle(2);
  source.SetColorEnd(3);
  source.SetPercentMiddle(30);
  source.SetFillType(nmbtfGradientV);
  source.SetGlobalPageBackgroundColor(4);
  source.SetTransparentColor(5);
  source.SetPicturePosition(nmbtpTile);
  edit->SetBackgroundProperty(source);
  const TNMBBackgroundProperty& copy = edit->BackgroundProperty();
  // ColorMiddle and PercentMiddle must differ from the source's 2 and 30, which shows that the
  // copy goes field by field.
  EXPECT_EQ(copy.ColorBegin(), 1);
  EXPECT_EQ(copy.ColorMiddle(), 12420701);
  EXPECT_EQ(copy.ColorEnd(), 3);
  EXPECT_EQ(copy.PercentMiddle(), 50.0f);
  EXPECT_EQ(copy.FillType(), nmbtfGradientV);
  EXPECT_EQ(copy.GlobalPageBackgroundColor(), 4);
  EXPECT_EQ(copy.TransparentColor(), 5);
  EXPECT_EQ(copy.PicturePosition(), nmbtpTile);
  // The source was never made visible, so the copy is hidden too and has no gradient bitmap.
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.Background(), nullptr);
}

TEST_F(NimbaraTest, AVisibleBackgroundIsAGradientOfTheClientSize) {
  TNMBBackgroundProperty& bg = edit->BackgroundProperty();
  bg.SetColorBegin(RGB(0, 0, 0));
  bg.SetColorMiddle(RGB(100, 100, 100));
  bg.SetColorEnd(RGB(200, 200, 200));
  bg.SetFillType(nmbtfGradientH);
  bg.SetVisible(true);
  TBitmap* image = bg.Background();
  ASSERT_NE(image, nullptr);
  // The bitmap takes its size from the client area, so the sampling below is worked out from its
  // width rather than from fixed columns.
  EXPECT_EQ(image->Width(), edit->GetClientWidth());
  EXPECT_EQ(image->Height(), edit->GetClientHeight());
  // Column 0 and 1 have the first colour; the middle column the middle colour.
  const Integer m = static_cast<Integer>(Round(image->Width() * 0.5L));
  EXPECT_EQ(ColorToRGB(image->GetPixel(0, 5)), RGB(0, 0, 0));
  // The middle is sampled one column further on because columns 0 and 1 share the first colour. At
  // 833 pixels wide, 416.5 rounds to the even 416, so column 417 is read.
  EXPECT_EQ(ColorToRGB(image->GetPixel(m + 1, 5)), RGB(100, 100, 100));
  bg.SetVisible(false);
  EXPECT_EQ(bg.Background(), nullptr);
}

TEST(NMBScrollBar, ThePositionStaysWithinTheRangeLessThePage) {
  TNMBScrollBar bar;
  bar.SetMax(100);
  bar.SetPageSize(10);
  bar.SetPosition(200);
  // The highest position is Max - PageSize + 1, here 100 - 10 + 1 = 91, so that the last page ends
  // exactly at Max.
  EXPECT_EQ(bar.Position(), 91);
  bar.SetPosition(-4);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPageSize(500);
  EXPECT_EQ(bar.PageSize(), 100);
  std::vector<Integer> asked;
  // The position is passed by reference, so whatever the handler writes replaces the requested
  // value before the bar stores it.
  bar.OnScroll = [&](TObject*, TScrollCode code, Integer& pos) {
    EXPECT_EQ(code, scTrack);
    asked.push_back(pos);
    pos = 0;
  };
  // The page must shrink again first: with a page of 100 the highest position would be 1, and the
  // request for 50 would be cut before reaching the handler.
  bar.SetPageSize(10);
  bar.SetPosition(50);
  // One entry means that changing the page size raised no event and that the handler's 0 did not
  // trigger a second call.
  EXPECT_EQ(asked, (std::vector<Integer>{50}));
  EXPECT_EQ(bar.Position(), 0);
}

TEST(NMBScrollBar, ButtonsKeepTheirLimits) {
  TNMBScrollBar bar;
  bar.SetBounds(0, 0, 16, 16);
  bar.SetDecButtonWidth(3);
  // A button is at least 5 pixels long and at most half the bar: 3 is raised to 5, and 40 is cut
  // to 16 / 2 = 8.
  EXPECT_EQ(bar.DecButtonSize(), 5);
  bar.SetDecButtonWidth(40);
  EXPECT_EQ(bar.DecButtonSize(), 8);
  // The bar is lengthened before the buttons are set, since at 16 pixels a width of 20 would be
  // cut to 8.
  bar.SetBounds(0, 0, 200, 16);
  bar.SetMax(100);
  bar.SetPageSize(50);
  bar.SetDecButtonWidth(20);
  bar.SetIncButtonWidth(20);
  // The thumb covers the page's share of the track: 160 x 50 / 100.
  EXPECT_EQ(bar.ThumbSize(), 80);
  // 51 is the last position (100 - 50 + 1), so the 80-pixel thumb ends at 180, where the right
  // button starts, and the area after it is empty.
  bar.SetPosition(51);
  EXPECT_EQ(bar.ThumbRect(), (TRect{100, 0, 180, 16}));
  EXPECT_EQ(bar.IncAreaRect(), (TRect{180, 0, 180, 16}));
}

TEST(NMBToolBar, AutoSizeFitsTheGridAndTheHintStrip) {
  TNMBToolBar bar;
  // Seven buttons in three columns make three rows, the last holding only index 6. Display names
  // count from one, so index 6 is "Button7".
  for (int i = 0; i < 7; ++i) bar.Buttons().Add();
  bar.SetButtonCol(3);
  bar.SetAutoSize(true);
  EXPECT_EQ(bar.Width(), 80);
  EXPECT_EQ(bar.Height(), 100);
  EXPECT_EQ(bar.Buttons().Items(6)->GetDisplayName(), "Button7");
  // Hit test: the second row's first button, and the last row's empty cells.
  const TRect r = bar.ButtonRect(3);
  EXPECT_EQ(bar.ButtonAt(r.left + 2, r.top + 2), 3);
  const TRect last = bar.ButtonRect(6);
  // A cell without a button gives -1, not the index that the next button would have.
  EXPECT_EQ(bar.ButtonAt(last.right + 30, last.top + 2), -1);
}

TEST(NMBToolBar, GroupedButtonsReleaseEachOther) {
  TNMBToolBar bar;
  TNMBToolButton* a = bar.Buttons().Add();
  TNMBToolButton* b = bar.Buttons().Add();
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  a->SetDown(true);
  // Pressing one button of a non-zero group releases the other.
  b->SetDown(true);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  // The last pressed button of a group cannot be released until AllowAllUp is set, so this call
  // has no effect.
  b->SetDown(false);
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  b->SetDown(false);
  EXPECT_FALSE(b->Down());
  // A negative group is refused before anything is stored, leaving the old index 1.
  EXPECT_THROW(a->SetGroupIndex(-1), EInvalidOperation);
  EXPECT_EQ(a->GroupIndex(), 1);
}

TEST(PrinterMetrics, MarginsComeFromTheUnprintableBorder) {
  // A plain surface stands in for the printer; the capabilities set on it below provide the page
  // and its printable area.
  HDC dc = CreateSurfaceDC(10, 10);
  TDeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.logPixelsX = caps.logPixelsY = 600;
  caps.physicalWidth = 4960;
  caps.physicalHeight = 7016;
  caps.physicalOffsetX = 118;
  caps.physicalOffsetY = 236;
  caps.horzRes = 4724;
  caps.vertRes = 6544;
  dc->SetDeviceCaps(caps);
  EXPECT_EQ(UpdatePrinterMetrics(dc), 5);  // (4960 - 4724 - 118) / 600 inches
  const TNMBPrinterMetrics& m = PrinterMetrics();
  // 118 / 600 inch is 4.995 mm, rounded to 5. The bottom border is what remains after the top one:
  // 7016 - 6544 - 236 = 236 pixels, or 10 mm.
  EXPECT_EQ(m.PrinterMarginLeftMM, 5);
  EXPECT_EQ(m.PrinterMarginTopMM, 10);
  EXPECT_EQ(m.PrinterMarginBottomMM, 10);
  caps.physicalOffsetX = caps.physicalOffsetY = 0;
  caps.horzRes = caps.physicalWidth;
  caps.vertRes = caps.physicalHeight;
  dc->SetDeviceCaps(caps);
  EXPECT_EQ(UpdatePrinterMetrics(dc), 0);
  // `m` refers to the shared metrics, so it shows the second update without being fetched again.
  EXPECT_EQ(m.PrinterMarginLeftMM + m.PrinterMarginTopMM + m.PrinterMarginBottomMM, 0);
  DeleteDC(dc);
}

TEST(ControlPoints, AFarTopIsTakenFromTheTag) {
  // Declared parents first, so the button and the inner panel are destroyed before the panels that
  // hold them.
  TPanel outer, inner;
  TButton button;
  outer.SetBounds(5, 6, 500, 500);
  inner.SetParent(&outer);
  inner.SetBounds(10, 20, 300, 300);
  button.SetParent(&inner);
  button.SetBounds(3, 12000, 50, 20);
  button.SetTag(12000);
  TPoint p;
  ControlPointToAncestor(TPoint{1, 2}, &button, &outer, p);
  // Each control's offset is added up to, but not including, the ancestor, so the outer panel's
  // own 5, 6 do not count.
  EXPECT_EQ(p, (TPoint{1 + 3 + 10, 2 + 12000 + 20}));
  // Without an ancestor the point comes back unchanged.
  ControlPointToAncestor(TPoint{1, 2}, &button, nullptr, p);
  EXPECT_EQ(p, (TPoint{1, 2}));
}

}  // namespace
}  // namespace nmb::test

namespace nmb::test {
namespace {

TEST_F(NimbaraTest, TheScrollBarsStandOnTheirPanelsAndPaint) {
  TNMBScrollBar& h = *edit->ScrollBarH();
  TNMBScrollBar& v = *edit->ScrollBarV();
  // Both panels are 17 pixels thick. The right one stops at 683, above the bottom one, which
  // leaves a client area of 833 x 683 in the 850 x 700 control.
  EXPECT_EQ(edit->PanelBottom()->BoundsRect(), (TRect{0, 683, 850, 700}));
  EXPECT_EQ(edit->PanelRight()->BoundsRect(), (TRect{833, 0, 850, 683}));
  EXPECT_EQ(h.Kind(), sbHorizontal);
  EXPECT_EQ(v.Kind(), sbVertical);
  EXPECT_EQ(h.Width(), 850);
  EXPECT_EQ(v.Height(), 683);
  EXPECT_EQ(edit->GetClientRect(), (TRect{0, 0, 833, 683}));
  edit->SetHScrollBar(false);
  EXPECT_EQ(edit->GetClientRect(), (TRect{0, 0, 833, 700}));
  edit->SetHScrollBar(true);

  TNMBScrollBar bar;
  bar.SetParent(form.get());
  bar.SetBounds(0, 0, 200, 17);
  // The position stays 0 and the page covers about half the range, so there is track to sample
  // after the thumb.
  bar.SetMax(99);
  bar.SetPageSize(50);
  TBitmap shot;
  RenderControl(bar, shot);
  const TRect thumb = bar.ThumbRect();
  EXPECT_EQ(ColorToRGB(shot.GetPixel(thumb.left + thumb.Width() / 2, 8)), ColorToRGB(clBtnFace));
  // The track in the scroll-bar colour under every other pixel of the 3D highlight (the
  // system look when the two colours differ).
  const TRect area = bar.IncAreaRect();
  const Integer mid = area.left + area.Width() / 2;
  // Two neighbouring pixels are compared as a set because which colour comes first depends on
  // whether `mid` is odd or even.
  const std::set<std::uint32_t> seen{ColorToRGB(shot.GetPixel(mid, 8)), ColorToRGB(shot.GetPixel(mid + 1, 8))};
  EXPECT_EQ(seen, (std::set<std::uint32_t>{ColorToRGB(clScrollBar), ColorToRGB(clBtnHighlight)}));
}

TEST_F(NimbaraTest, TheToolBarsAreHiddenUntilAsked) {
  TNMBToolBar& bar = *edit->MenuToolBarH();
  EXPECT_FALSE(bar.Visible());
  // Buttons added through the editor land in the tool bar's own collection, even while the bar is
  // hidden.
  edit->MenuHButtons().Add()->SetCaption(u"Zoom");
  edit->MenuHButtons().Add();
  EXPECT_EQ(bar.Buttons().Count(), 2);
  EXPECT_EQ(bar.Buttons().Items(0)->Caption(), u"Zoom");
  edit->MenuHorizontal().SetVisible(true);
  EXPECT_TRUE(bar.Visible());
  // One row of buttons as tall as the bar's panel.
  EXPECT_EQ(bar.Width(), 2 * edit->MenuHorizontal().ButtonWidth() + 2);
  // The bottom panel is shared by the scroll bar and the tool bar: it stays while either is shown
  // and goes only when both are hidden.
  edit->SetHScrollBar(false);
  EXPECT_TRUE(edit->PanelBottom()->Visible());
  edit->MenuHorizontal().SetVisible(false);
  EXPECT_FALSE(edit->PanelBottom()->Visible());
}

}  // namespace
}  // namespace nmb::test
