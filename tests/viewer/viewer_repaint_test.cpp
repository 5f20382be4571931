// Partial reformatting repaints exactly the band that changed: what the window shows after the
// partial repaint equals a full repaint of the changed document, and nothing outside the band
// is painted again. Embedded controls follow their items.
#include <gtest/gtest.h>

#include <algorithm>

#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "model/items/zt_text_items.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/window_registry.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt {
namespace {

using platform::TBitmap;
using viewer_test::ViewerTest;

class ViewerRepaintTest : public ViewerTest {
 protected:
  // 40 paragraphs of two lines each in a 300 x 240 window, painted once.
  void Build(Integer scrollUnits) {
    viewer->SetBounds(0, 0, 300, 240);
    viewer->HandleNeeded();
    for (int i = 0; i < 40; ++i)
      viewer->AddNL(u"Paragraph " + std::u16string(1, char16_t(u'A' + i % 26)) +
                        u" holds enough words to wrap onto a second line",
                    0, 0);
    viewer->Format();
    viewer->SetVScrollPos(scrollUnits);
    before = Shot();
  }
  // The pending update area of the window (empty when nothing is pending).
  platform::TRect Pending() {
    platform::TRect r{};
    if (!platform::GetUpdateRect(viewer->Handle(), &r)) return {};
    return r;
  }
  // The bottom of the line before paragraph `item`, in client coordinates.
  Integer BottomAbove(Integer item) {
    Integer d = -1;
    Item2FirstDrawItem(*viewer->ZTData, item, d);
    const TZTDrawLineInfo* prev = viewer->ZTData->DrawItems[d - 1];
    return prev->Top + prev->Height + prev->GetExtraSpaceBelow() - viewer->ZTData->GetVOffs();
  }
  // Client rows [from, to) of two shots are the same (the scroll bars beside them may differ).
  bool SameClientRows(const TBitmap& a, const TBitmap& b, Integer from, Integer to) {
    const Integer frame = viewer->BorderWidth();
    for (Integer y = std::max<Integer>(from, 0); y < std::min(to, viewer->ClientHeight()); ++y)
      for (Integer x = 0; x < viewer->ClientWidth(); ++x)
        if (a.GetPixel(x + frame, y + frame) != b.GetPixel(x + frame, y + frame)) return false;
    return true;
  }
  // The partial repaint matches a full repaint of the changed document; rows above the band
  // were not touched.
  void ExpectExactRepaint(const platform::TRect& band) {
    const std::unique_ptr<TBitmap> partial = Shot();
    viewer->Invalidate();
    const std::unique_ptr<TBitmap> full = Shot();
    EXPECT_TRUE(SameImage(*partial, *full));
    EXPECT_FALSE(SameImage(*before, *full));  // something did change
    EXPECT_TRUE(SameClientRows(*before, *partial, 0, band.top));
    EXPECT_TRUE(SameClientRows(*before, *partial, band.bottom, viewer->ClientHeight()));
  }

  std::unique_ptr<TBitmap> before;
};

struct TRepaintCase {
  const char* what;
  Integer scrollUnits;
};

class ViewerRepaintCases : public ViewerRepaintTest, public ::testing::WithParamInterface<TRepaintCase> {};

TEST_P(ViewerRepaintCases, DeletingParagraphsRepaintsFromTheChange) {
  Build(GetParam().scrollUnits);
  // The reformatted window starts one paragraph before the deleted one.
  const Integer top = BottomAbove(7) - 10;
  viewer->DeleteParas(8, 8);
  const platform::TRect band = Pending();
  EXPECT_EQ(band.top, top);                       // from just above the change...
  EXPECT_EQ(band.bottom, viewer->ClientHeight());  // ...to the end: everything below moved up
  EXPECT_GT(band.top, 0);
  ExpectExactRepaint(band);
}

TEST_P(ViewerRepaintCases, ChangedTextRepaintsOnlyItsParagraph) {
  Build(GetParam().scrollUnits);
  TZentrovaZTData& doc = *viewer->ZTData;
  const Integer top = BottomAbove(4) - 10;
  Integer first = -1, last = -1;
  Item2FirstDrawItem(doc, 4, first);
  Item2LastDrawItem(doc, 4, last);
  // The same number of lines: nothing below moves, and the band ends below the paragraph.
  viewer->SetItemText(4, u"Changed words in paragraph four still wrap onto two lines");
  FormatParas(doc, first, last, 0);
  const platform::TRect band = Pending();
  EXPECT_EQ(band.top, top);
  Item2LastDrawItem(doc, 4, last);
  const TZTDrawLineInfo* end = doc.DrawItems[last];
  EXPECT_LE(band.bottom, end->Top + end->Height + 40 - doc.GetVOffs());
  EXPECT_LT(band.bottom, viewer->ClientHeight());
  ExpectExactRepaint(band);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewerRepaintCases,
                         ::testing::Values(TRepaintCase{"top", 0}, TRepaintCase{"scrolled", 4}),
                         [](const auto& info) { return std::string(info.param.what); });

// A non-text item that moves a control of the viewer to where its drawing item is shown.
class TControlBox : public TZTRectItemInfo {
 public:
  TControlBox(platform::TPersistent* d, platform::TControl* c) : TZTRectItemInfo(d), control(c) {
    StyleNo = ztsnPicture;
    ParaNo = 0;
  }
  Integer GetWidth(TZTStyle*) const override { return 30; }
  Integer GetHeight(TZTStyle*) const override { return 20; }
  void OnDocWidthChange(Integer, TZTDrawLineInfo*, bool, platform::TCanvas*, platform::TPersistent*,
                        const TZTScreenAndDevice*, Integer& HShift, Integer& Desc, bool, bool, bool) override {
    HShift = Desc = 0;
  }
  void AdjustInserted(Integer x, Integer y, bool) override { control->SetBounds(x, y, 30, 20); }
  platform::TControl* control;
};

TEST_F(ViewerRepaintTest, PartialReformattingMovesEmbeddedControls) {
  viewer->SetBounds(0, 0, 300, 400);
  viewer->HandleNeeded();
  auto panel = std::make_unique<platform::TPanel>(nullptr);
  panel->SetParent(viewer.get());
  for (int i = 0; i < 4; ++i) viewer->AddNL(u"Line of text", 0, 0);
  viewer->AddItem(u"", std::make_unique<TControlBox>(viewer->ZTData, panel.get()));
  viewer->Format();
  Integer left = 0, top = 0;
  ASSERT_TRUE(viewer->GetItemClientCoords(4, left, top));
  EXPECT_EQ(panel->Top(), top);
  EXPECT_EQ(panel->Left(), left);
  const Integer oldTop = panel->Top();
  viewer->DeleteParas(1, 2);
  ASSERT_TRUE(viewer->GetItemClientCoords(2, left, top));
  EXPECT_LT(top, oldTop);
  EXPECT_EQ(panel->Top(), top);  // moved with its item, without a full pass
  panel.reset();
}

}  // namespace
}  // namespace zt
