// An animated picture of the page editor's document changes its frames on the pages: the inner
// editors are hidden, and the page editor's own window decides whether a frame can be seen and
// shows it from its redrawn picture of the pages.
#include <gtest/gtest.h>

#include <memory>

#include "layout/draw_item_lookup.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/form_render.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// Three frames of 40 x 40 pixels side by side, changing every tenth of a second.
const TColor kFrames[] = {static_cast<TColor>(RGB(0xFF, 0, 0)), static_cast<TColor>(RGB(0, 0xFF, 0)),
                          static_cast<TColor>(RGB(0, 0, 0xFF))};

class PageAnimationTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    Lines(2);
    auto bitmap = std::make_unique<TBitmap>(120, 40, pf24bit);
    for (Integer y = 0; y < 40; ++y)
      for (Integer x = 0; x < 120; ++x) bitmap->SetPixel(x, y, kFrames[x / 40]);
    auto picture = std::make_unique<zt::TZTGraphicItemInfo>(main().ZTData, std::move(bitmap), zt::ztvaBaseline);
    picture->ImageWidth = 40;
    picture->ImageHeight = 40;
    picture->Interval = 10;
    main().AddItem(u"", std::move(picture));
    Lines(2);
    Paginate();
  }
  // The colour the window shows at the middle of the picture.
  TColor Shown() {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(doc(), 2, drawNo);
    EXPECT_GE(drawNo, 0);
    if (drawNo < 0) return clNone;
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
    const TPoint p = edit->ConvertZTtoNMB(
        main().DocumentToClient(TPoint{d.GetObjectLeft() + d.GetObjectWidth() / 2, d.GetObjectTop() + d.GetObjectHeight() / 2}));
    TBitmap shot;
    RenderControl(*edit, shot);
    return shot.GetPixel(p.x, p.y);
  }
};

TEST_F(PageAnimationTest, ThePictureOnThePageShowsItsFramesInTurn) {
  EXPECT_EQ(Shown(), kFrames[0]);
  H().Advance(100);
  EXPECT_EQ(Shown(), kFrames[1]);
  H().Advance(100);
  EXPECT_EQ(Shown(), kFrames[2]);
  H().Advance(100);
  EXPECT_EQ(Shown(), kFrames[0]);
}

}  // namespace
}  // namespace nmb::test
