// Page metafiles recorded through our own metafile canvas, played into an engine: each drawing
// call comes back as the item it drew, where it drew it.
#include "export/core/support/font_services.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace platform;

class PageMetafileItems : public MetafileTest {
 protected:
  std::vector<std::string> PlayPage(TMetafile& page, double x = 0, double y = 0) {
    engine.PlayMetafile(x, y, page);
    std::vector<std::string> lines = DumpPage(engine);
    if (!lines.empty() && lines.back() == "EOF") lines.pop_back();
    return lines;
  }
};

TEST_F(PageMetafileItems, ShapesTextAndPicturesComeBack) {
  TMetafile page;
  page.SetSize(400, 300);
  TBitmap picture(4, 2, pf24bit);
  picture.SetPixel(0, 0, 0x0000FF);
  {
    TMetafileCanvas canvas(page);
    canvas.Brush().SetColor(0x00FF00);
    canvas.Pen().SetColor(0xFF0000);
    canvas.Pen().SetWidth(2);
    canvas.Rectangle(10, 20, 110, 70);
    canvas.Pen().SetWidth(1);
    canvas.MoveTo(0, 100);
    canvas.LineTo(50, 150);
    canvas.Font().SetName("Liberation Sans");
    canvas.Font().SetHeight(-16);
    canvas.Font().SetColor(0x0000FF);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(200, 40, u"Page");
    canvas.StretchDraw(TRect{300, 200, 340, 220}, &picture);
  }
  const auto items = PlayPage(page, 5, 6);
  ASSERT_GE(items.size(), 4u);
  std::vector<std::string> kinds;
  for (const std::string& line : items) kinds.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"Rectangle", "Line", "Text", "Image"})) << ::testing::PrintToString(items);
  EXPECT_EQ(items[0], "Rectangle 15,26 115,76 pen=2/FF0000/solid brush=00FF00/solid");
  EXPECT_EQ(items[1].substr(0, 31), "Line 5,106 55,156 pen=1/FF0000/");
  EXPECT_EQ(items[2].substr(0, 50), "Text 'Page' @205,46 Liberation Sans/-16 color=0000");
  EXPECT_EQ(items[3], "Image #0 @305,206 40x20 stretch");
  const auto* stored = dynamic_cast<const TBitmap*>(engine.GetImageResource(0));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Width(), 4);
  EXPECT_EQ(stored->GetPixel(0, 0), 0x0000FF);
}

TEST_F(PageMetafileItems, TextAtEveryAlignmentLandsWhereTheRecorderDrewIt) {
  TMetafile page;
  page.SetSize(400, 300);
  // GDI's alignment flags, not the decoded alignments of the same names.
  using platform::TA_BASELINE, platform::TA_BOTTOM, platform::TA_CENTER, platform::TA_LEFT, platform::TA_RIGHT,
      platform::TA_TOP;
  const std::uint32_t aligns[] = {TA_TOP | TA_LEFT, TA_BASELINE | TA_CENTER, TA_BOTTOM | TA_RIGHT};
  {
    TMetafileCanvas canvas(page);
    canvas.Font().SetName("Liberation Sans");
    canvas.Font().SetHeight(-16);
    for (std::uint32_t align : aligns) {
      SetTextAlign(canvas.Handle(), align);
      canvas.TextOut(200, 100, u"Wide");
    }
  }
  PlayPage(page);
  const ox::ToxItemList& list = Items();
  ASSERT_GE(list.size(), 3u);
  TFont font;
  font.SetName("Liberation Sans");
  font.SetHeight(-16);
  const TSize size = ox::GetTextExtent(u"Wide", font);
  const double expected[3][2] = {{200, 100}, {200 - size.cx / 2.0, 100 - 16}, {200.0 - size.cx, 100.0 - size.cy}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& text = dynamic_cast<const ox::ToxTextItem&>(*list[i]);
    EXPECT_NEAR(text.X, expected[i][0], 1.0) << DumpItem(text);
    EXPECT_NEAR(text.Y, expected[i][1], 1e-6) << DumpItem(text);
  }
}

}  // namespace
}  // namespace ox_test
