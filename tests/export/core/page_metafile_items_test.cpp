// Page metafiles recorded through our own metafile canvas, played into an engine: each drawing
// call comes back as the item it drew, where it drew it.
#include "export/core/support/font_services.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/streams.h"
#include "tests/export/core/dib_builder.h"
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

// A picture of the document that is itself a metafile: a 3 x 3 bitmap whose bits stop after 6
// of its 36 bytes, and a grey rectangle.
void LoadPictureWithShortBits(TMetafile& metafile) {
  TEmfWriter picture;
  TDibForm form;
  form.width = 3;
  TDib dib(form);
  dib.bits.resize(6);
  EMRSTRETCHDIBITS blit{};
  blit.rclBounds = {0, 0, 29, 29};
  blit.cxDest = blit.cyDest = 30;
  blit.cxSrc = blit.cySrc = 3;
  blit.dwRop = SRCCOPY;
  picture.StretchDIBits(blit, dib.info, dib.bits);
  picture.AddValue(EMR_SELECTOBJECT, EmfStockObject(GRAY_BRUSH));
  EMRRECTANGLE box{};
  box.rclBox = {40, 0, 60, 20};
  picture.Add(EMR_RECTANGLE, box);
  picture.IncludeBounds({0, 0, 59, 29});
  const std::vector<Byte> bytes = picture.Close();
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<Integer>(bytes.size()));
  stream.SetPosition(0);
  metafile.LoadFromStream(stream);
}

// The picture drawn into a page metafile plays its records there, but loses its bitmap, whose
// bits cannot be stored: the engine that plays the page still says a picture was left out, and
// why, and keeps the rest of the picture (its grey square) and of the page. So it does when it
// plays the page once more at the screen's resolution first (an engine whose input has another
// resolution).
TEST_F(PageMetafileItems, APictureThatDrawingThePageLeftOutIsReported) {
  for (const Integer inputResolution : {96, 192}) {
    SCOPED_TRACE(inputResolution);
    engine.EndDoc();
    engine.SetInputXRes(inputResolution);
    engine.SetInputYRes(inputResolution);
    engine.BeginDoc();
    TMetafile picture;
    LoadPictureWithShortBits(picture);
    ASSERT_FALSE(picture.Empty());
    TMetafile page;
    page.SetSize(400, 300);
    {
      TMetafileCanvas canvas(page);
      canvas.Brush().SetStyle(bsClear);
      canvas.Font().SetName("Liberation Sans");
      canvas.Font().SetHeight(-16);
      canvas.TextOut(10, 10, u"Before");
      canvas.StretchDraw(TRect{100, 100, 160, 130}, &picture);
      canvas.TextOut(10, 200, u"After");
    }
    const auto items = PlayPage(page);
    std::vector<std::string> kinds;
    for (const std::string& line : items)
      if (line.rfind("Clip", 0) != 0) kinds.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Text", "Rectangle", "Text"})) << ::testing::PrintToString(items);
    EXPECT_EQ(engine.ContentWarnings(),
              std::vector<std::string>{
                  "A picture was left out of a page: Bitmap image of 3 x 3 pixels needs 33 bytes of data and has 6"});
    EXPECT_EQ(engine.MetafileWarnings().Errors.size(), 1u);
  }
}

}  // namespace
}  // namespace ox_test
