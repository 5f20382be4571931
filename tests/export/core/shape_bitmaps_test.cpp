// The base's shape hooks: figures drawn into bitmaps that cover them (pen included) and handed
// to RenderBitmap at their top-left corner, transparent outside the figure.
#include <gtest/gtest.h>

#include "export/core/engine/document_engine.h"
#include "platform/rtl/sysutils.h"

namespace ox_test {
namespace {

using namespace ox;

// Records each bitmap as "x,y wxh" and its pixels as rows of "#" (drawn) and "." (transparent).
class TBitmapEngine : public ToxCustomDocumentEngine {
 public:
  using ToxCustomDocumentEngine::RenderEllipse;
  using ToxCustomDocumentEngine::RenderLine;
  using ToxCustomDocumentEngine::RenderPolygon;
  using ToxCustomDocumentEngine::RenderPolyPolygonItem;
  using ToxCustomDocumentEngine::RenderPolyShapeItem;
  using ToxCustomDocumentEngine::RenderRectangle;

  std::vector<std::string> placed;
  std::vector<std::vector<std::string>> pixels;

 protected:
  void RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) override {
    placed.push_back(std::to_string(static_cast<int>(X)) + "," + std::to_string(static_cast<int>(Y)) + " " +
                     std::to_string(Bitmap.Width()) + "x" + std::to_string(Bitmap.Height()));
    EXPECT_TRUE(Bitmap.Transparent());
    std::vector<std::string> rows;
    for (Integer y = 0; y < Bitmap.Height(); ++y) {
      std::string row;
      for (Integer x = 0; x < Bitmap.Width(); ++x) row += Bitmap.GetPixel(x, y) == Bitmap.TransparentColor() ? '.' : '#';
      rows.push_back(row);
    }
    pixels.push_back(rows);
  }
};

struct Pen : platform::TPen {
  explicit Pen(Integer width) { SetWidth(width); }
};

TEST(ShapeBitmaps, FilledRectangleArrivesAtItsCornerInItsSize) {
  TBitmapEngine engine;
  Pen pen(1);
  platform::TBrush brush;
  brush.SetColor(platform::clRed);
  engine.RenderRectangle(pen, &brush, 10, 20, 14, 23);
  ASSERT_EQ(engine.placed, std::vector<std::string>{"10,20 4x3"});
  EXPECT_EQ(engine.pixels[0], (std::vector<std::string>{"####", "####", "####"}));
}

TEST(ShapeBitmaps, LinesKeepTheirPenWidth) {
  TBitmapEngine engine;
  Pen thin(1), thick(3);
  engine.RenderLine(thin, 10, 5, 15, 5);   // horizontal: one pixel high, not empty
  engine.RenderLine(thick, 10, 5, 10, 9);  // vertical, three pixels wide around x = 10
  ASSERT_EQ(engine.placed, (std::vector<std::string>{"10,5 6x1", "9,4 3x7"}));
  EXPECT_EQ(engine.pixels[0], std::vector<std::string>{"#####."});
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(engine.pixels[1][static_cast<std::size_t>(row)], "###") << row;
}

TEST(ShapeBitmaps, ThickOutlinesAreNotCut) {
  TBitmapEngine engine;
  Pen pen(4);
  engine.RenderEllipse(pen, nullptr, 0, 0, 20, 20);
  ASSERT_EQ(engine.placed, std::vector<std::string>{"-2,-2 24x24"});
  // The outline's outer half lies in the margin before the box (it would be cut in a bitmap of
  // the box alone); the inside stays clear.
  const auto& rows = engine.pixels[0];
  EXPECT_EQ(rows[12][0], '#');
  EXPECT_EQ(rows[0][12], '#');
  EXPECT_EQ(rows[12][22], '#');
  EXPECT_EQ(rows[22][12], '#');
  EXPECT_EQ(rows[12][12], '.');
}

// On a page, a figure's bitmap reaches at most one page beyond the page's edges however far its
// points lie (a line of 600,000 pixels was a bitmap of 600,000 pixels); a figure lying wholly
// further out makes none.
TEST(ShapeBitmaps, FiguresAreDrawnAtMostAPageBeyondThePage) {
  TBitmapEngine engine;
  engine.Preferences().SetShowSetupDialog(false);
  engine.SetMeasurementUnit(muPixels);
  engine.BeginDoc();
  const double page = engine.Page().Width();  // pixels
  const auto round = [](double v) { return std::to_string(platform::Round(v)); };
  Pen pen(1);
  engine.RenderLine(pen, 10, 5, 600010, 5);
  engine.RenderLine(pen, -600000, 7, 20, 7);
  engine.RenderLine(pen, 900000, 5, 900100, 5);
  ASSERT_EQ(engine.placed, (std::vector<std::string>{"10,5 " + round(2 * page - 10 + 1) + "x1",
                                                     std::to_string(static_cast<int>(-page)) + ",7 " +
                                                         round(page + 20 + 1) + "x1"}));
  EXPECT_EQ(engine.pixels[0][0], std::string(static_cast<std::size_t>(platform::Round(2 * page - 10 + 1)), '#'));
  engine.EndDoc();
}

TEST(ShapeBitmaps, InvisibleFiguresMakeNoBitmap) {
  TBitmapEngine engine;
  Pen clear(1);
  clear.SetStyle(platform::psClear);
  platform::TBrush hollow;
  hollow.SetStyle(platform::bsClear);
  engine.RenderLine(clear, 0, 0, 10, 10);
  engine.RenderRectangle(clear, &hollow, 0, 0, 10, 10);
  engine.RenderRectangle(clear, nullptr, 0, 0, 10, 10);
  EXPECT_TRUE(engine.placed.empty());
}

TEST(ShapeBitmaps, OpenPolyShapesAreNotFilledOrClosed) {
  TBitmapEngine engine;
  ToxPolyShapeItem item;
  auto figure = std::make_unique<ToxShapeItem>(true, stPolyLine);
  figure->SetPoints({{0, 0}, {6, 0}, {6, 6}});
  figure->Brush->SetColor(platform::clRed);
  item.Shapes.push_back(std::move(figure));
  engine.RenderPolyShapeItem(item, false);
  ASSERT_EQ(engine.placed, std::vector<std::string>{"0,0 8x8"});
  const auto& rows = engine.pixels[0];
  EXPECT_EQ(rows[0], "#######.");
  EXPECT_EQ(rows[3], "......#.");  // no fill, no closing edge from (6, 6) back to (0, 0)
  EXPECT_EQ(rows[3][3], '.');
}

TEST(ShapeBitmaps, PolyPolygonIsTransparentOutsideTheShape) {
  TBitmapEngine engine;
  ToxPolyPolygonItem item;
  item.NoPoly = 1;
  item.SetNoPoints();
  item.NoPoints = {3, 3};
  item.SetPoints();
  item.Points = {{0, 0}, {10, 0}, {0, 10}};
  item.Brush.SetColor(platform::clBlue);
  engine.RenderPolyPolygonItem(item);
  ASSERT_EQ(engine.placed, std::vector<std::string>{"0,0 12x12"});
  const auto& rows = engine.pixels[0];
  EXPECT_EQ(rows[2][2], '#');    // inside the triangle
  EXPECT_EQ(rows[9][9], '.');    // beyond its slanted side
  EXPECT_EQ(rows[11][11], '.');
}

// A figure near the Integer range, or a pen wider than any page, is refused as a picture too
// large instead of wrapping into a negative or tiny size.
TEST(ShapeBitmaps, AbsurdFiguresAreRefusedNotWrapped) {
  TBitmapEngine engine;
  platform::TBrush brush;
  brush.SetColor(platform::clRed);
  Pen widest(2359298);
  EXPECT_THROW(engine.RenderRectangle(widest, &brush, 0, 0, 2147483548.0, 10), platform::EOutOfResources);
  Pen thin(1);
  EXPECT_THROW(engine.RenderRectangle(thin, &brush, -2e9, 0, 2e9, 10), platform::EOutOfResources);
  EXPECT_TRUE(engine.placed.empty());
}

}  // namespace
}  // namespace ox_test
