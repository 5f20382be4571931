// The page picture of the graphics engines, seen through the BMP engine's files: page size,
// background colour and picture, text backgrounds, framed pictures and figures.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/formats/graphics/raster_engines.h"
#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/formats/graphics_fixture.h"

namespace ox_test {
namespace {

constexpr platform::TColor kBlack = platform::clBlack, kRed = platform::clRed, kWhite = platform::clWhite;

class GraphicsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareEngine(engine);
    engine.SetFileName(folder.File("page"));
  }

  // The first page's picture after running `draw` in a one-page document.
  std::unique_ptr<platform::TBitmap> Render(const std::function<void()>& draw) {
    engine.BeginDoc();
    draw();
    engine.EndDoc();
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    return LoadBitmap(folder.File("page1.bmp"));
  }

  void SetBackground(platform::TGraphic& picture, ToxBackgroundDisplayType type) {
    platform::TPicture background;
    background.SetGraphic(&picture);
    engine.SetBackgroundImage(background);
    engine.SetBackgroundImageDisplayType(type);
  }

  zt_test::TempDir folder;
  ToxBMPEngine engine;
};

// A picture of w x h in `fill` with one black pixel at (dotX, dotY).
struct DottedPicture : platform::TBitmap {
  DottedPicture(Integer w, Integer h, platform::TColor fill, Integer dotX, Integer dotY)
      : platform::TBitmap(w, h, platform::pf24bit) {
    Canvas()->Brush().SetColor(fill);
    Canvas()->FillRect(platform::TRect{0, 0, w, h});
    SetPixel(dotX, dotY, kBlack);
  }
};

TEST_F(GraphicsPage, PageSizeIsTheRoundedPixelSize) {
  engine.Page().SetWidth(793.6992);
  engine.Page().SetHeight(1122.5184);
  const auto page = Render([] {});
  EXPECT_EQ(page->Width(), 794);
  EXPECT_EQ(page->Height(), 1123);
  EXPECT_EQ(page->GetPixel(400, 600), kWhite);
}

TEST_F(GraphicsPage, BackgroundColourFillsThePage) {
  engine.SetBackgroundColor(platform::clYellow);
  const auto page = Render([] {});
  EXPECT_EQ(page->GetPixel(0, 0), platform::clYellow);
  EXPECT_EQ(page->GetPixel(249, 119), platform::clYellow);
}

TEST_F(GraphicsPage, TiledBackgroundCoversThePageFromTheCorner) {
  DottedPicture picture(100, 50, kRed, 0, 0);
  SetBackground(picture, dtTile);
  const auto page = Render([] {});
  for (Integer y : {0, 50, 100})
    for (Integer x : {0, 100, 200}) EXPECT_EQ(page->GetPixel(x, y), kBlack) << x << "," << y;
  EXPECT_EQ(page->GetPixel(1, 1), kRed);
  EXPECT_EQ(page->GetPixel(249, 119), kRed);
}

TEST_F(GraphicsPage, CentredBackgroundLargerThanThePageStartsBeforeIt) {
  DottedPicture picture(300, 300, kRed, 25, 90);
  SetBackground(picture, dtCenter);
  const auto page = Render([] {});
  EXPECT_EQ(page->GetPixel(0, 0), kBlack);  // the picture's (25, 90): drawn at (-25, -90)
  EXPECT_EQ(page->GetPixel(1, 1), kRed);
}

TEST_F(GraphicsPage, BackgroundPlacementByDisplayType) {
  struct Case {
    ToxBackgroundDisplayType type;
    Integer x, y;  // where the picture's top-left pixel lands on the 250 x 120 page
  };
  const Case cases[] = {{dtTopLeft, 0, 0},      {dtTopCenter, 115, 0},   {dtTopRight, 230, 0},
                        {dtCenterLeft, 0, 50},  {dtCenterRight, 230, 50}, {dtBottomLeft, 0, 100},
                        {dtBottomCenter, 115, 100}, {dtBottomRight, 230, 100}};
  for (const Case& c : cases) {
    DottedPicture picture(20, 20, kRed, 0, 0);
    SetBackground(picture, c.type);
    const auto page = Render([] {});
    EXPECT_EQ(page->GetPixel(c.x, c.y), kBlack) << c.type;
    EXPECT_EQ(page->GetPixel(c.x + 1, c.y + 1), kRed) << c.type;
  }
}

TEST_F(GraphicsPage, TilingAPictureWithoutAreaIsSkipped) {
  platform::TMetafile picture;  // a recording whose frame has no size
  {
    platform::TMetafileCanvas canvas(picture);
    canvas.Rectangle(0, 0, 5, 5);
  }
  picture.SetMMWidth(0);
  ASSERT_FALSE(picture.Empty());
  ASSERT_EQ(picture.Width(), 0);
  SetBackground(picture, dtTile);
  const auto page = Render([] {});
  EXPECT_EQ(page->GetPixel(3, 3), kWhite);
}

TEST_F(GraphicsPage, TextBackgroundIsOpaqueOnlyForASolidBrushOfAnotherColourThanTheWindows) {
  struct Case {
    platform::TColor colour;
    platform::TBrushStyle style;
    platform::TColor expected;  // under the text's blanks, on a blue page
  };
  const Case cases[] = {
      {platform::clYellow, platform::bsSolid, platform::clYellow},
      {platform::clWindow, platform::bsSolid, platform::clBlue},
      // A clear brush keeps its colour (the metafile's background colour) but paints nothing.
      {platform::clYellow, platform::bsClear, platform::clBlue},
      {platform::clWindow, platform::bsClear, platform::clBlue},
  };
  for (const Case& c : cases) {
    const auto page = Render([&] {
      engine.Brush().SetColor(platform::clBlue);
      engine.Rectangle(0, 0, 250, 120, true);
      // Setting a colour makes a clear brush solid: the style is set after it.
      engine.Brush().SetColor(c.colour);
      engine.Brush().SetStyle(c.style);
      engine.TextOut(10, 10, u"    ");
    });
    EXPECT_EQ(page->GetPixel(12, 12), c.expected) << c.colour << " " << c.style;
  }
}

TEST_F(GraphicsPage, RectanglesWithoutAnOutlineCoverTheirWholeBox) {
  const auto page = Render([this] {
    engine.Pen().SetStyle(platform::psClear);
    engine.Brush().SetColor(platform::clNavy);
    engine.Rectangle(10, 20, 110, 21, true);  // a rule one pixel high
    engine.Rectangle(10, 40, 20, 50, true);
  });
  EXPECT_EQ(page->GetPixel(10, 20), platform::clNavy);
  EXPECT_EQ(page->GetPixel(109, 20), platform::clNavy);
  EXPECT_EQ(page->GetPixel(110, 20), kWhite);
  EXPECT_EQ(page->GetPixel(19, 49), platform::clNavy);
  EXPECT_EQ(page->GetPixel(20, 49), kWhite);
  EXPECT_EQ(page->GetPixel(19, 50), kWhite);
}

TEST_F(GraphicsPage, FramedPictureGrowsByThePenOnEachSide) {
  DottedPicture picture(40, 20, kRed, 39, 19);
  PrepareEngine(engine, 250, 200);
  const auto page = Render([&] {
    engine.ImageSettings().IsFrame = true;
    engine.Pen().SetWidth(3);
    engine.Pen().SetColor(platform::clGreen);
    engine.DrawImage(ToxRect{100, 100, 140, 120}, picture);
  });
  EXPECT_EQ(page->GetPixel(96, 96), kWhite);
  EXPECT_EQ(page->GetPixel(97, 97), platform::clGreen);     // the frame's outer corner
  EXPECT_EQ(page->GetPixel(142, 110), platform::clGreen);   // its right side, 46 pixels wide
  EXPECT_EQ(page->GetPixel(120, 122), platform::clGreen);   // its bottom side, 26 high
  EXPECT_EQ(page->GetPixel(143, 110), kWhite);
  EXPECT_EQ(page->GetPixel(100, 100), kRed);                // the picture keeps its place
  EXPECT_EQ(page->GetPixel(139, 119), kBlack);
}

// The box of the pixels that are not white: "x,y wxh".
std::string InkBox(const platform::TBitmap& page) {
  Integer left = page.Width(), top = page.Height(), right = -1, bottom = -1;
  for (Integer y = 0; y < page.Height(); ++y)
    for (Integer x = 0; x < page.Width(); ++x)
      if (page.GetPixel(x, y) != kWhite) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  if (right < 0) return "none";
  return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(right - left + 1) + "x" +
         std::to_string(bottom - top + 1);
}

// A picture whose size is thousands of pages (a goal size in a document from anywhere) is drawn
// as far as the page shows it.
TEST_F(GraphicsPage, PictureFarLargerThanThePageIsDrawnAsFarAsThePageShowsIt) {
  DottedPicture picture(2, 2, kRed, 1, 1);
  const auto page = Render([&] {
    engine.ImageSettings().Stretch = true;
    engine.DrawImage(ToxRect{100, 50, 100 + 4e6, 50 + 4e6}, picture);
  });
  EXPECT_EQ(page->GetPixel(99, 60), kWhite);
  EXPECT_EQ(page->GetPixel(100, 50), kRed);
  EXPECT_EQ(page->GetPixel(249, 119), kRed);
  EXPECT_TRUE(engine.ContentWarnings().empty());
}

// One that cannot be drawn so (turned) is left out with a warning; the rest of the page is
// written, by the page-image engines and the RTF engine alike.
TEST(OversizedPicture, IsLeftOutWithAWarningAndThePageIsWritten) {
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<ToxCustomDocumentEngine>()>>> engines = {
      {"bmp", [] { return std::make_unique<ToxBMPEngine>(); }},
      {"png", [] { return std::make_unique<ToxPNGEngine>(); }},
      {"emf", [] { return std::make_unique<ToxEMFEngine>(); }},
      {"rtf", [] { return std::make_unique<ToxRTFEngine>(); }},
  };
  for (const auto& [extension, make] : engines) {
    zt_test::TempDir folder;
    const std::unique_ptr<ToxCustomDocumentEngine> engine = make();
    PrepareEngine(*engine);
    engine->SetFileName(folder.File("page"));
    DottedPicture picture(2, 2, kRed, 1, 1);
    engine->BeginDoc();
    engine->ImageSettings().Stretch = true;
    engine->ImageSettings().Inclination = 30;
    engine->DrawImage(ToxRect{100, 50, 100 + 4e6, 50 + 4e6}, picture);
    engine->TextOut(10, 10, u"Beside");
    engine->EndDoc();
    EXPECT_EQ(engine->EngineStatus(), esFinished) << extension;
    ASSERT_EQ(engine->ContentWarnings().size(), 1U) << extension;
    EXPECT_TRUE(engine->ContentWarnings()[0].starts_with("A picture was left out of a page: ")) << extension;
    const std::string written = folder.File(extension == "rtf" ? "page.rtf" : "page1." + extension);
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    if (extension == "bmp") {
      EXPECT_EQ(LoadBitmap(written)->GetPixel(150, 80), kWhite);
      EXPECT_NE(InkBox(*LoadBitmap(written)), "none");
    } else if (extension == "rtf") {
      EXPECT_NE(ReadFile(written).find("Beside"), std::string::npos);
    }
  }
}

TEST_F(GraphicsPage, RotatedTextTurnsAlsoWhenClipped) {
  const auto turned = Render([this] {
    engine.Font().SetSize(12);
    engine.SetTextRotation(90);
    engine.TextOut(120, 110, u"WWWWW");
  });
  const std::string box = InkBox(*turned);
  const Integer w = std::stoi(box.substr(box.find(' ') + 1)), h = std::stoi(box.substr(box.find('x') + 1));
  EXPECT_GT(h, 2 * w) << box;  // upwards from (120, 110)
  EXPECT_LE(std::stoi(box.substr(box.find(',') + 1)) + h, 111) << box;

  const auto clipped = Render([this] {
    engine.Font().SetSize(12);
    engine.SetTextRotation(90);
    engine.TextRect(ToxRect{0, 0, 250, 120}, 120, 50, u"WWWWW");
  });
  // Upwards from (120, 50), cut at the clip's top.
  const std::string cut = InkBox(*clipped);
  const Integer cutWidth = std::stoi(cut.substr(cut.find(' ') + 1)), cutHeight = std::stoi(cut.substr(cut.find('x') + 1));
  EXPECT_GT(cutHeight, 2 * cutWidth) << cut;
  EXPECT_EQ(std::stoi(cut.substr(cut.find(',') + 1)), 0) << cut;
  EXPECT_LE(cutHeight, 51) << cut;
}

// The rows with ink in the first `columns` columns that have any: how tall the leftmost glyph is.
Integer LeftmostInkHeight(const platform::TBitmap& page, Integer columns) {
  Integer first = -1, top = page.Height(), bottom = -1;
  for (Integer x = 0; x < page.Width() && (first < 0 || x < first + columns); ++x)
    for (Integer y = 0; y < page.Height(); ++y)
      if (page.GetPixel(x, y) != kWhite) {
        if (first < 0) first = x;
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return bottom < 0 ? 0 : bottom - top + 1;
}

// A text item, or a paragraph of the paragraph calls, that reads right to left is drawn so: the
// full stop after the Hebrew word stands at its left end, as on the screen and in the PDF.
TEST_F(GraphicsPage, RightToLeftTextPutsItsFullStopAtTheLeft) {
  for (const bool paragraph : {false, true}) {
    SCOPED_TRACE(paragraph ? "paragraph" : "text item");
    const auto draw = [this, paragraph](TBiDiMode mode) {
      return Render([this, mode, paragraph] {
        engine.Font().SetName("DejaVu Sans");
        engine.Font().SetSize(28);
        engine.SetBiDiMode(mode);
        const UnicodeString text = u"\u05E9\u05DC\u05D5\u05DD.";
        if (!paragraph) {
          engine.TextOut(20, 20, text);
          return;
        }
        engine.BeginPara();
        engine.TextOut(text);
        engine.EndPara();
      });
    };
    const auto ltr = draw(bdLeftToRight), rtl = draw(bdRightToLeft);
    const Integer letter = LeftmostInkHeight(*ltr, 3), stop = LeftmostInkHeight(*rtl, 3);
    EXPECT_GT(letter, 12);
    EXPECT_LT(stop, letter / 2) << "the full stop is not the leftmost glyph";
  }
}

TEST_F(GraphicsPage, InclinedPicturesAreTurnedOnTheBackgroundColour) {
  DottedPicture picture(40, 20, kRed, 0, 0);
  const auto page = Render([&] {
    engine.ImageSettings().Inclination = 90;
    engine.DrawImage(ToxRect{100, 50, 140, 70}, picture);
  });
  // 20 wide and (the turn's rounding may leave one row of background) about 40 high.
  const std::string box = InkBox(*page);
  EXPECT_EQ(std::stoi(box.substr(box.find(' ') + 1)), 20) << box;
  EXPECT_GE(std::stoi(box.substr(box.find('x') + 1)), 39) << box;
}

TEST_F(GraphicsPage, StoredPicturesArePlacedByTheirItem) {
  DottedPicture picture(10, 10, kRed, 0, 0);
  const auto page = Render([&] {
    auto item = std::make_shared<ToxGfxMetafileItem>();
    item->X = 30.4;
    item->Y = 40.6;
    item->IndexNo = engine.AddImageAsResource(picture);
    engine.AddDocumentItem(item);
    auto missing = std::make_shared<ToxGfxMetafileItem>();
    missing->IndexNo = 99;  // no such picture: nothing drawn
    engine.AddDocumentItem(missing);
  });
  EXPECT_EQ(InkBox(*page), "30,41 10x10");
  EXPECT_EQ(page->GetPixel(30, 41), kBlack);
}

TEST_F(GraphicsPage, UnfilledFiguresLeaveWhatLiesUnderThem) {
  const auto page = Render([this] {
    engine.Brush().SetColor(platform::clBlue);
    engine.Ellipse(0, 0, 100, 100, true);
    engine.Rectangle(20, 20, 80, 80, false);
    engine.Polygon({{10, 40}, {90, 40}, {50, 90}}, false);
  });
  EXPECT_EQ(page->GetPixel(50, 50), platform::clBlue);
  EXPECT_EQ(page->GetPixel(20, 50), kBlack);  // the rectangle's outline
}

}  // namespace
}  // namespace ox_test
