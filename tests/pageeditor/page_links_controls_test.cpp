// The rich-text core's page questions answered on the pages: an animated rectangle's place and
// zoom, a hyperlink handed to the handler in page coordinates, and an embedded control painted
// onto a page canvas.
#include <gtest/gtest.h>

#include <vector>

#include "model/items/break_items.h"
#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/page_handler_watch.h"
#include "pageeditor/rect_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile.h"
#include "platform/ui/std_buttons.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class PageLinksTest : public NimbaraTest {
 protected:
  void SetUp() override {
    NimbaraTest::SetUp();
    ASSERT_TRUE(edit->LoadZTF(SamplePath()));
    edit->Format();
    edit->ViewProperty().SetZoomPercent(50);
    H().Pump();
    ASSERT_GE(edit->PageCount(), 3);
  }
  zt::IZTNimbaraInterface& Core() { return *edit->NimbaraInterface(); }
  // A rectangle of the main editor's client area 20 pixels below the top of page n's slice.
  TRect OnPage(Integer n) const {
    const TRect slice = edit->RectRich(n);
    return TRect{slice.left + 10, slice.top + 20, slice.left + 110, slice.top + 60};
  }
};

TEST_F(PageLinksTest, AnAnimatedRectangleIsMappedOntoItsPage) {
  TRect r = OnPage(2);
  float zoom = 0;
  ASSERT_TRUE(Core().IsAniRectVisible(edit->ZentrovaEdit(), r, zoom));
  EXPECT_EQ(zoom, 50);
  const TRect page = edit->GetPageClientRect(2);
  EXPECT_EQ(r.left, page.left + edit->LeftMarginPix() + 5);
  EXPECT_EQ(r.top, page.top + RoundInt(edit->GetHeaderOffs() * 0.5) + 10);
  EXPECT_EQ(r.Width(), 50);
  EXPECT_EQ(r.Height(), 20);
  // Far below the visible pages: not visible.
  TRect below = OnPage(edit->PageCount());
  EXPECT_FALSE(Core().IsAniRectVisible(edit->ZentrovaEdit(), below, zoom));
}

TEST_F(PageLinksTest, AHyperlinkReachesTheHandlerOnItsPage) {
  Integer pageNo = 0;
  TRect repaint{}, link{};
  edit->OnDrawHyperlink = [&](TObject*, TCanvas*, zt::TCustomZTData*, Integer page, Integer, TRect rr, TRect r) {
    pageNo = page;
    repaint = rr;
    link = r;
  };
  auto& data = static_cast<zt::TZentrovaZTData&>(*edit->ZentrovaEdit()->ZTData);
  ASSERT_TRUE(data.FOnDrawHyperlink);
  // The document rectangle (scrolled editor: the client rectangle plus the scroll position).
  TRect inDoc = OnPage(3);
  OffsetRect(inDoc, 0, edit->ZentrovaEdit()->VScrollPos() * edit->ZentrovaEdit()->VSmallStep());
  data.FOnDrawHyperlink(&data, 0, inDoc);
  EXPECT_EQ(pageNo, 3);
  EXPECT_EQ(repaint, edit->GetPageClientRect(3));
  // Back at zoom 100: the link's own size.
  EXPECT_EQ(link.Width(), 100);
  EXPECT_EQ(link.Height(), 40);
}

// Each handler of the application that drawing a page runs is announced, right before it runs,
// to the page-handler watch of the thread that draws (an export has its engine idle then).
TEST_F(PageLinksTest, TheWatchHearsOfEveryHandlerBeforeItRuns) {
  int announced = 0;
  std::vector<int> seen;  // the announcements each handler found made
  edit->OnPaintPage = [&](TObject*, Integer, TRect, TRect, TCanvas*, bool, bool) { seen.push_back(announced); };
  edit->OnDrawHyperlink = [&](TObject*, TCanvas*, zt::TCustomZTData*, Integer, Integer, TRect, TRect) {
    seen.push_back(announced);
  };
  auto& data = static_cast<zt::TZentrovaZTData&>(*edit->ZentrovaEdit()->ZTData);
  TMetafile page;
  page.SetSize(edit->PageWidth100Pix(), edit->PageHeight100Pix());
  {
    const TNMBPageHandlerWatch watch([&] { ++announced; });
    edit->DrawMetafile(2, &page, true, true, false);  // before and after the page's body
    TRect inDoc = OnPage(2);
    OffsetRect(inDoc, 0, edit->ZentrovaEdit()->VScrollPos() * edit->ZentrovaEdit()->VSmallStep());
    data.FOnDrawHyperlink(&data, 0, inDoc);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // Without a watch the handlers run as before.
  edit->DrawMetafile(2, &page, true, true, false);
  EXPECT_EQ(announced, 3);
  EXPECT_EQ(seen.size(), 5u);
}

// An item that holds a control (the model's component items are not built yet).
class TControlHolder : public zt::TZTBreakItemInfo {
 public:
  TControlHolder(zt::TCustomZTData* data, TControl* control) : TZTBreakItemInfo(data), control_(control) {}
  bool OwnsControl(TControl* c) const override { return c == control_; }

 private:
  TControl* control_;
};

TEST_F(PageLinksTest, AButtonIsPaintedOntoThePageCanvas) {
  zt::TZentrovaEdit& main = *edit->ZentrovaEdit();
  auto* button = new TButton(&main);
  button->SetParent(&main);
  button->SetCaption(u"Press");
  button->Font().SetName("MS Sans Serif");
  main.Clear();
  main.AddItem(u"", std::make_unique<TControlHolder>(main.ZTData, button));
  main.Format();
  ASSERT_EQ(main.ZTData->DrawItems.Count(), 1);
  bool asked = false;
  edit->OnPaintComponent = [&](TObject*, TControl* c, TCanvas*, TRect, bool& painted) {
    asked = c == button;
    painted = false;
  };
  TBitmap page;
  page.SetSize(900, 60);
  page.Canvas()->Brush().SetColor(clWhite);
  page.Canvas()->FillRect(TRect{0, 0, 900, 60});
  Core().DrawControl(5, 5, 0, main.ZTData, page.Canvas());
  EXPECT_TRUE(asked);
  // The button's face, and the old bitmap face renamed in the button's own font.
  EXPECT_EQ(page.GetPixel(10, 8), ColorToRGB(clBtnFace));
  EXPECT_EQ(button->Font().Name(), "Microsoft Sans Serif");
  // A handler that paints it leaves the canvas alone.
  edit->OnPaintComponent = [&](TObject*, TControl*, TCanvas*, TRect, bool& painted) { painted = true; };
  TBitmap blank;
  blank.SetSize(900, 60);
  blank.Canvas()->Brush().SetColor(clWhite);
  blank.Canvas()->FillRect(TRect{0, 0, 900, 60});
  Core().DrawControl(5, 5, 0, main.ZTData, blank.Canvas());
  EXPECT_EQ(blank.GetPixel(10, 8), clWhite);
}

// A scroll bar in the document is told where its item shows (zoom 50: half its size on the
// screen) and paints itself onto the page canvas.
TEST_F(PageLinksTest, AScrollBarOnAPageIsToldItsPlaceAndPaintsItself) {
  zt::TZentrovaEdit& main = *edit->ZentrovaEdit();
  auto* bar = new TNMBScrollBar(&main);
  bar->SetParent(&main);
  bar->SetBounds(0, 0, 120, 16);
  bar->SetMax(100);
  bar->SetPageSize(50);
  main.Clear();
  main.AddItem(u"", std::make_unique<TControlHolder>(main.ZTData, bar));
  main.Format();
  edit->Format();
  H().Pump();
  ASSERT_EQ(main.ZTData->DrawItems.Count(), 1);
  TBitmap page;
  page.SetSize(900, 60);
  page.Canvas()->Brush().SetColor(clWhite);
  page.Canvas()->FillRect(TRect{0, 0, 900, 60});
  Core().DrawControl(5, 5, 0, main.ZTData, page.Canvas());
  EXPECT_TRUE(bar->ParentNMB);
  EXPECT_NEAR(bar->ScaleX, 0.5f, 0.02f);
  EXPECT_NEAR(bar->ScaleY, 0.5f, 0.07f);
  EXPECT_EQ(bar->CanvasOffX, 5);
  const TRect onScreen = edit->ControlClientRect(bar);
  EXPECT_EQ(bar->ScreenOffX, edit->ClientToScreen(TPoint{onScreen.left, 0}).x);
  EXPECT_EQ(bar->NMBWidth, onScreen.Width());
  // The thumb in the button face, at its place inside the item's box.
  const TRect thumb = bar->ThumbRect();
  EXPECT_EQ(ColorToRGB(page.GetPixel(5 + (thumb.left + thumb.right) / 2, 5 + 8)), ColorToRGB(clBtnFace));
  // Painting on a page never asks the bar's own window; repaints go to the editor.
  bool asked = false;
  SetMessageWatcher([&](TControl* c, const TMessage& m) {
    asked |= c == edit.get() && m.Msg == WM_NMBREPAINTCONTROL && m.LParam == reinterpret_cast<LPARAM>(bar);
  });
  bar->SetPosition(40);
  H().Pump();
  EXPECT_TRUE(asked);
  SetMessageWatcher(nullptr);
}

}  // namespace
}  // namespace nmb::test

namespace nmb::test {
namespace {

// A control asking to be repainted marks its item's place on the page dirty.
TEST_F(PageLinksTest, AControlsRepaintMarksItsPlaceOnThePage) {
  zt::TZentrovaEdit& main = *edit->ZentrovaEdit();
  auto* button = new TButton(&main);
  button->SetParent(&main);
  main.Clear();
  main.AddNL(u"Above the control", 0, 0);
  main.AddItem(u"", std::make_unique<TControlHolder>(main.ZTData, button));
  main.Format();
  edit->Format();
  H().Pump();
  const zt::TZTDrawLineInfo& d = *main.ZTData->DrawItems[1];
  PostMessage(edit->Handle(), WM_NMBREPAINTCONTROL, 0, reinterpret_cast<LPARAM>(button));
  int paints = 0;
  TRect painted{};
  edit->OnPaint = [&](TObject*, TCanvas*, bool, TRect r) {
    ++paints;
    painted = r;
  };
  H().Pump();
  EXPECT_EQ(paints, 1);
  // The item's box at zoom 50, on page 1 below its first line (inflated by 3 for painting).
  const TRect page = edit->GetPageClientRect(1);
  const Integer left = page.left + edit->LeftMarginPix() + RoundInt((d.Left - main.LeftMargin()) * 0.5);
  EXPECT_NEAR(painted.left, left - 3, 1);
  EXPECT_NEAR(painted.Width(), RoundInt(d.Width * 0.5) + 6, 1);
  EXPECT_NEAR(painted.Height(), RoundInt(d.Height * 0.5) + 6, 1);
  // A control in no document marks nothing.
  TButton stray(nullptr);
  edit->Perform(WM_NMBREPAINTCONTROL, 0, reinterpret_cast<LPARAM>(&stray));
  EXPECT_FALSE(edit->RedrawPending());
}

}  // namespace
}  // namespace nmb::test
