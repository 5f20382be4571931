// Page content: the operators of every shape hook and path operation (one golden string each),
// pen styles, clipping and the balance of "q" and "Q", the page scale and background, and text.
#include <gtest/gtest.h>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

// The start of every page without a background colour, and its end.
const std::string kPageStart = "q 1.0000 0 0 1.0000 0 0 cm\r\n\r\nq\r\n\r\nQ";
// Closes the "q" that sets the page scale. The second "q" in kPageStart is closed on the spot, so
// the items between the two strings have to balance their own.
const std::string kPageEnd = "\r\nQ\r\n";

// Most tests go through ItemsText: the engine writes a complete document, the file is checked, and
// the page frame is cut away so that only the items' operators are compared. Tests that need
// another page frame, fonts or other objects read the PdfFile themselves.
class PdfContentTest : public ::testing::Test {
 protected:
  // A background colour would add its own operators to the page start, which then would not match
  // kPageStart.
  PdfContentTest() { engine.SetBackgroundColor(platform::clNone); }

  // What the items of the first page wrote, between the page's opening and its closing "Q";
  // the file is checked as a whole first.
  std::string ItemsText(const std::function<void(TestPDFEngine&)>& draw) {
    const PdfFile file(engine.Write(draw));
    ExpectSoundFile(file);
    const std::string content = file.PageContent(0);
    // A wrong frame is returned as text, since a gtest ASSERT cannot be used in a function that
    // returns a value; the caller's comparison then fails and shows the content. The start is
    // compared first, and as it is longer than the end, the subtraction in the second comparison
    // cannot wrap below zero.
    if (content.compare(0, kPageStart.size(), kPageStart) != 0 ||
        content.compare(content.size() - kPageEnd.size(), kPageEnd.size(), kPageEnd) != 0)
      return "unexpected page frame: " + content;
    return content.substr(kPageStart.size(), content.size() - kPageStart.size() - kPageEnd.size());
  }

  FixedClock clock;
  TestPDFEngine engine;
};

// On a Letter page at 96 pixels per inch a pixel is 0.75 point and y runs up from 792.
const std::string kBlackPen = "[]0 d 0.7500 w 0.0000 0.0000 0.0000 RG ";
// The ellipse in a box of 80 x 40 pixels, 60 x 30 points with its centre at (30, 777). Four curves
// run clockwise from the top. The control points lie 0.5523 of a half axis from the end points: 30
// * 0.5523 = 16.5685 gives x 46.5685, and 15 * 0.5523 = 8.2843 gives y 785.2843.
const std::string kEllipse =
    "30.0000 792.0000 m 46.5685 792.0000 60.0000 785.2843 60.0000 777.0000 c 60.0000 768.7157 46.5685 762.0000 "
    "30.0000 762.0000 c 13.4315 762.0000 0.0000 768.7157 0.0000 777.0000 c 0.0000 785.2843 13.4315 792.0000 30.0000 "
    "792.0000 c ";

struct ShapeCase {
  const char* name;
  // Called while the document is being written, so each case gets a new item.
  std::function<std::shared_ptr<ToxDocumentItem>()> make;
  std::string expected;
};

TEST_F(PdfContentTest, EveryShapeHookWritesItsOperators) {
  // The cases keep references or raw pointers to these brushes and pens, so they have to outlive
  // the loop below.
  const auto red = MakeBrush(platform::clRed);
  const auto blue = MakeBrush(platform::clBlue);
  const auto cross = MakeBrush(platform::clRed, platform::bsCross);
  // A clear pen must leave out the pen setup and the stroke alike.
  const auto clearPen = MakePen(platform::clBlack, 1, platform::psClear);
  // Rectangles start from their lower edge: bottom 140 gives 792 - 105 = 687. An arc has its box
  // in the first two points and its start and end in the last two; from (80, 40) to (0, 40) it
  // runs over the top of the box. A Bezier needs four points, so one of three writes nothing, not
  // even a "q".
  const std::vector<ShapeCase> cases = {
      {"line", [] { return MakeShape(stLine, {{10, 20}, {30, 20}}); },
       "\r\nq " + kBlackPen + "7.5000 777.0000 m 22.5000 777.0000 l S\r\nQ"},
      {"dashed line, round join, flat cap",
       [] {
         // Two pixels of width make 1.5 points, the round join is "1 j", the flat cap "0 J", and
         // the green 128 / 255 = 0.5020.
         auto item = MakeShape(stLine, {{10, 20}, {30, 20}}, *MakePen(platform::clGreen, 2, platform::psDash));
         item->PenJoinStyle = pjsRound;
         item->PenCapStyle = pcsFlat;
         return item;
       },
       "\r\nq [16 8]0 d 1 j 0 J 1.5000 w 0.0000 0.5020 0.0000 RG 7.5000 777.0000 m 22.5000 777.0000 l S\r\nQ"},
      {"hatched rectangle without pen", [&] { return MakeShape(stRectangle, {{100, 100}, {200, 140}}, *clearPen, cross.get()); },
       "\r\nq\r\n/CSP cs 1.0000 0.0000 0.0000 /PC scn n 75.0000 687.0000 75.0000 30.0000 re f \r\nQ"},
      {"filled and framed rectangle", [&] { return MakeShape(stRectangle, {{100, 100}, {200, 140}}, *MakePen(), blue.get()); },
       "\r\nq\r\n0.0000 0.0000 1.0000 rg 75.0000 687.0000 75.0000 30.0000 re f " + kBlackPen +
           "75.0000 687.0000 75.0000 30.0000 re s\r\nQ"},
      {"ellipse", [] { return MakeShape(stEllipse, {{0, 0}, {80, 40}}); }, "\r\nq\r\n" + kBlackPen + kEllipse + " s\r\nQ"},
      {"filled ellipse without pen", [&] { return MakeShape(stEllipse, {{0, 0}, {80, 40}}, *clearPen, red.get()); },
       "\r\nq\r\n1.0000 0.0000 0.0000 rg " + kEllipse + " f \r\nQ"},
      {"filled polygon", [&] { return MakeShape(stPolygon, {{0, 0}, {40, 0}, {0, 40}}, *MakePen(), red.get()); },
       "\r\nq\r\n1.0000 0.0000 0.0000 rg " + kBlackPen +
           "0.0000 792.0000 m 30.0000 792.0000 l 0.0000 762.0000 l 0.0000 792.0000 l  B \r\nQ"},
      {"polyline", [] { return MakeShape(stPolyLine, {{0, 0}, {40, 0}, {0, 40}}); },
       "\r\nq\r\n" + kBlackPen + "0.0000 792.0000 m 30.0000 792.0000 l 0.0000 762.0000 l  S \r\nQ"},
      {"Bezier", [] { return MakeShape(stPolyBezier, {{0, 0}, {40, 0}, {40, 40}, {80, 40}}); },
       "\r\nq\r\n" + kBlackPen + "0.0000 792.0000 m 30.0000 792.0000 30.0000 762.0000 60.0000 762.0000 c S\r\nQ"},
      {"Bezier of three points", [] { return MakeShape(stPolyBezier, {{0, 0}, {40, 0}, {40, 40}}); }, ""},
      {"half arc",
       [] { return MakeShape(stArc, {{0, 0}, {80, 80}, {80, 40}, {0, 40}}); },
       "\r\nq\r\n" + kBlackPen + kBlackPen +
           "60.0000 762.0000 m 60.0000 778.5685 46.5685 792.0000 30.0000 792.0000 c 13.4315 792.0000 0.0000 778.5685 "
           "0.0000 762.0000 c S\r\nQ"},
      {"pie without pen",
       [&] { return MakeShape(stPie, {{0, 0}, {80, 80}, {80, 40}, {40, 0}}, *clearPen, red.get()); },
       "\r\nq\r\n1.0000 0.0000 0.0000 rg 60.0000 762.0000 m 60.0000 778.5685 46.5685 792.0000 30.0000 792.0000 c "
       "30.0000 762.0000 l f \r\nQ"},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(ItemsText([&](TestPDFEngine& e) { e.Add(c.make()); }), c.expected) << c.name;
}

TEST_F(PdfContentTest, ArcWithCoincidingEndsIsAFullEllipse) {
  // Start and end are the same point, which could also be read as an arc of no length; the four
  // quarter curves show that the full turn is meant.
  const std::string text = ItemsText([](TestPDFEngine& e) { e.Add(MakeShape(stArc, {{0, 0}, {80, 80}, {80, 40}, {80, 40}})); });
  std::size_t curves = 0;
  // Searching on from at + 1 counts each curve operator once.
  for (std::size_t at = text.find(" c"); at != std::string::npos; at = text.find(" c", at + 1)) ++curves;
  EXPECT_EQ(curves, 4u) << text;
  EXPECT_NE(text.find("60.0000 762.0000 m"), std::string::npos);
}

TEST_F(PdfContentTest, RoundRectangleRunsRoundItsCorners) {
  // The third point is the size of the corner ellipse: 20 pixels are 15 points, so the radius is
  // 7.5. The top edge therefore runs from x 7.5 to 52.5, and the first corner's control point is
  // at 52.5 + 7.5 * 0.5523 = 56.6421.
  const std::string text = ItemsText([](TestPDFEngine& e) { e.Add(MakeShape(stRoundRect, {{0, 0}, {80, 40}, {20, 20}})); });
  EXPECT_EQ(text, "\r\nq\r\n" + kBlackPen +
                      "7.5000 792.0000 m 52.5000 792.0000 l 56.6421 792.0000 60.0000 788.6421 60.0000 784.5000 c "
                      "60.0000 769.5000 l 60.0000 765.3579 56.6421 762.0000 52.5000 762.0000 c 7.5000 762.0000 l "
                      "3.3579 762.0000 0.0000 765.3579 0.0000 769.5000 c 0.0000 784.5000 l 0.0000 788.6421 3.3579 "
                      "792.0000 7.5000 792.0000 c s\r\nQ");
}

TEST_F(PdfContentTest, PenStylesGiveTheirDashes) {
  // A solid pen writes an empty dash array, which resets a dash set earlier; the clear and
  // inside-frame styles write no dash operator.
  const std::pair<platform::TPenStyle, std::string> cases[] = {
      {platform::psSolid, "[]0 d "},           {platform::psDash, "[16 8]0 d "},
      {platform::psDot, "[3 4]0 d "},          {platform::psDashDot, "[8 4 2 4]0 d "},
      {platform::psDashDotDot, "[8 4 2 4 2 8]0 d "}, {platform::psClear, ""},
      {platform::psInsideFrame, ""}};
  for (const auto& [style, dash] : cases) EXPECT_EQ(engine.GetLineStyle(style), dash) << style;
  const auto pen = MakePen();
  const auto brush = MakeBrush(platform::clRed);
  // The last argument says whether the figure is closed: with a pen it selects the lower-case
  // operator, which closes before stroking. A null pen or brush means that part is not painted,
  // and with neither the path ends in "n".
  EXPECT_EQ(engine.GetPaintOperator(pen.get(), brush.get(), true), "b*");
  EXPECT_EQ(engine.GetPaintOperator(nullptr, brush.get(), true), "f*");
  EXPECT_EQ(engine.GetPaintOperator(pen.get(), nullptr, true), "s");
  EXPECT_EQ(engine.GetPaintOperator(pen.get(), nullptr, false), "S");
  EXPECT_EQ(engine.GetPaintOperator(nullptr, nullptr, false), "n");
}

// The item that paints a collected path brings the pen, the brush and the fill rule with it. The
// brush is red even when its style is clear, so a colour written by mistake would be seen.
std::shared_ptr<ToxPathItem> PaintPath(ToxPathOperation op, platform::TPenStyle pen, platform::TBrushStyle brush,
                                       bool alternate = false) {
  auto item = MakePath(op);
  item->SetPen(*MakePen(platform::clBlack, 1, pen));
  item->SetBrush(*MakeBrush(platform::clRed, brush));
  item->FillAlternate = alternate;
  return item;
}

TEST_F(PdfContentTest, PathCollectsFiguresUntilItIsPainted) {
  // The red fill colour comes out ahead of the figures although its item was added last: PDF
  // allows no colour operator between building a path and painting it. The shapes' own pens and
  // their "q" and "Q" are left out.
  const std::string text = ItemsText([](TestPDFEngine& e) {
    e.Add(MakePath(poBeginPath));
    e.Add(MakeShape(stLine, {{10, 20}, {30, 20}}));
    e.Add(MakeShape(stEllipse, {{0, 0}, {80, 40}}));
    e.Add(MakePath(poEndPath));
    // The expected text lacks the ellipse's opening "m", because inside a path the ellipse
    // continues the figure that the line began.
    e.Add(PaintPath(poFillPath, platform::psClear, platform::bsSolid));
  });
  EXPECT_EQ(text, "\r\n1.0000 0.0000 0.0000 rg\r\n7.5000 777.0000 m 22.5000 777.0000 l " +
                      kEllipse.substr(std::string("30.0000 792.0000 m ").size()) + "h f\r\n");
}

// The two flags are independent: closed adds a close-figure step before painting, and alternate
// asks for the even-odd fill rule.
struct PaintCase {
  platform::TPenStyle pen;
  platform::TBrushStyle brush;
  bool closed, alternate;
  const char* paint;
};

TEST_F(PdfContentTest, StrokeAndFillPathOperatorFollowsPenBrushAndClosing) {
  // A star appears when something is filled by the alternate rule, and a lower-case letter in a
  // stroking operator when the figure is closed. Filling without a pen gives the same operator
  // open or closed, since a PDF fill closes open figures by itself. A stroke without a fill has no
  // star even if alternate is set.
  const PaintCase cases[] = {
      {platform::psClear, platform::bsSolid, true, true, "f*"}, {platform::psClear, platform::bsSolid, true, false, "f"},
      {platform::psClear, platform::bsSolid, false, true, "f*"}, {platform::psClear, platform::bsSolid, false, false, "f"},
      {platform::psSolid, platform::bsClear, true, true, "s"},   {platform::psSolid, platform::bsClear, false, false, "S"},
      {platform::psSolid, platform::bsSolid, true, true, "b*"},  {platform::psSolid, platform::bsSolid, true, false, "b"},
      {platform::psSolid, platform::bsSolid, false, true, "B*"}, {platform::psSolid, platform::bsSolid, false, false, "B"},
  };
  for (const PaintCase& c : cases) {
    const std::string text = ItemsText([&](TestPDFEngine& e) {
      e.Add(MakePath(poBeginPath));
      e.Add(MakeShape(stLine, {{10, 20}, {30, 20}}));
      if (c.closed) e.Add(MakePath(poCloseFigure));
      e.Add(PaintPath(poStrokeAndFillPath, c.pen, c.brush, c.alternate));
    });
    // Just the end of the text is compared, since the colour and pen setup in front differs from
    // case to case.
    const std::string tail = "7.5000 777.0000 m 22.5000 777.0000 l " + std::string(c.paint) + "\r\n";
    // std::min keeps the start of substr from wrapping when the text is shorter than the tail;
    // then the whole text is compared and the test fails with a readable difference.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), tail.size())), tail) << c.paint;
  }
}

TEST_F(PdfContentTest, StrokePathAndAbort) {
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              e.Add(MakePath(poBeginPath));
              // The pen setup belongs to the item that paints, so it appears in front of the curve
              // and not where the curve was added.
              e.Add(MakeShape(stPolyBezier, {{0, 0}, {40, 0}, {40, 40}, {80, 40}}));
              e.Add(PaintPath(poStrokePath, platform::psSolid, platform::bsClear));
            }),
            "\r\n" + kBlackPen + "\r\n0.0000 792.0000 m 30.0000 792.0000 30.0000 762.0000 60.0000 762.0000 c S\r\n");
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              e.Add(MakePath(poBeginPath));
              e.Add(MakeShape(stLine, {{10, 20}, {30, 20}}));
              // Aborting leaves neither the line nor a colour behind, just the operator that ends
              // a path without painting.
              e.Add(MakePath(poAbortPath));
            }),
            " n \r\n");
}

TEST_F(PdfContentTest, PolyDrawAddsPointsByType) {
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              e.Add(MakePath(poBeginPath));
              auto draw = std::make_shared<ToxPolyDrawItem>();
              draw->NoPoints = 6;
              draw->SetPoints();
              // Type 6 moves and type 2 draws a line. The three points of types 4, 4 and 5 make up
              // one curve, and the 5 also closes the figure, seen in the final "s" instead of "S".
              // The point of type 9 is passed over, so (1, 1) is missing from the output.
              draw->Operations = {6, 2, 4, 4, 5, 9};
              draw->Points = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}, {1, 1}};
              e.Add(draw);
              e.Add(PaintPath(poStrokePath, platform::psSolid, platform::bsClear));
            }),
            "\r\n" + kBlackPen +
                "\r\n0.0000 792.0000 m \r\n30.0000 792.0000 l \r\n30.0000 762.0000 0.0000 762.0000 0.0000 792.0000 c "
                "\r\ns\r\n");
}

TEST_F(PdfContentTest, PolyShapesAndPolyPolygons) {
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              auto item = std::make_shared<ToxPolyShapeItem>();
              const auto brush = MakeBrush(platform::clRed);
              item->Shapes.push_back(std::make_unique<ToxShapeItem>(true, stPolygon));
              item->Shapes[0]->SetPoints({{0, 0}, {40, 0}, {0, 40}});
              // The first shape's brush colours the fill of both polygons, which form a single
              // path. That path is written twice, once to be filled and once to be stroked.
              item->Shapes[0]->Brush->Assign(*brush);
              item->Shapes.push_back(std::make_unique<ToxShapeItem>(true, stPolygon));
              // Two points still count as a polygon: the outline goes to the second and back to
              // the first.
              item->Shapes[1]->SetPoints({{80, 0}, {120, 0}});
              e.Add(item);
            }),
            "\r\nq\r\n" + kBlackPen + "1.0000 0.0000 0.0000 rg\r\n" +
                "0.0000 792.0000 m 30.0000 792.0000 l 0.0000 762.0000 l 0.0000 792.0000 l 60.0000 792.0000 m 90.0000 "
                "792.0000 l 60.0000 792.0000 l \r\nf\r\n0.0000 792.0000 m 30.0000 792.0000 l 0.0000 762.0000 l 0.0000 "
                "792.0000 l 60.0000 792.0000 m 90.0000 792.0000 l 60.0000 792.0000 l s\r\nQ");
  // Polygon counts that run past the points stop at the last point.
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              auto item = std::make_shared<ToxPolyPolygonItem>();
              item->NoPoly = 2;
              // The polygons take the second and third counts; the leading 4 is no polygon's size.
              // The first polygon uses two points, and the 9 is cut to the two that are left, so
              // each becomes one "m" and one "l".
              item->NoPoints = {4, 2, 9};
              item->Points = {{0, 0}, {40, 0}, {0, 40}, {40, 40}};
              // Without a pen the place of the pen setup stays empty and the path is filled but
              // not stroked.
              item->Pen.SetStyle(platform::psClear);
              item->Brush.SetColor(platform::clBlue);
              item->FillAlternate = true;
              e.Add(item);
            }),
            "\r\nq\r\n\r\n0.0000 0.0000 1.0000 rg\r\n0.0000 792.0000 m \r\n30.0000 792.0000 l \r\n0.0000 762.0000 m "
            "\r\n30.0000 762.0000 l \r\n\r\n\r\nf*\r\nQ");
}

// Clipping opens one "q" per clip it sets, and restoring, the end of a metafile and the end of
// the page close them all.
TEST_F(PdfContentTest, ClipItemsOpenAndCloseTheirStates) {
  // The rectangle (10, 20) - (30, 40) in points, with the first corner repeated to close it.
  const std::string rect = " 7.5000 777.0000 m \r\n22.5000 777.0000 l \r\n22.5000 762.0000 l \r\n7.5000 762.0000 l "
                           "\r\n7.5000 777.0000 l \r\n";
  // A copy clip writes its rectangle; the shape inside is not bracketed; the restore closes it.
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              e.Add(MakeClip(5, {{10, 20, 30, 40}}));
              e.Add(MakeShape(stLine, {{10, 20}, {30, 20}}));
              e.Add(MakeClip(0, {}, true));
            }),
            " q " + rect + " W* n \r\n\r\n" + kBlackPen + "7.5000 777.0000 m 22.5000 777.0000 l S\r\n Q \r\n");
  // An intersection inside a clip in force nests, of one rectangle or of a region (its own
  // rectangles, without the box that bounds them); one restore closes them all.
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              // With no clip in force yet, an intersection opens a state just as a copy does, so
              // the three intersections leave three states for the single restore to close.
              e.Add(MakeClip(1, {{10, 20, 30, 40}}));
              e.Add(MakeClip(1, {{10, 20, 30, 40}}));
              // With more than one rectangle in the list the first is the bounding box and is
              // skipped; a list of one is the clip itself.
              e.Add(MakeClip(1, {{0, 0, 30, 40}, {10, 20, 30, 40}}));
              e.Add(MakeClip(0, {}, true));
            }),
            " q " + rect + " W* n \r\n q " + rect + " W* n \r\n q " + rect + " W* n \r\n Q  Q  Q \r\n");
  // A clip never restored is closed by the end of the page; other combinations write a blank.
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              // Mode 2 sets no clip and opens no "q"; its single blank is the first of the two at
              // the start of the expected text.
              e.Add(MakeClip(2, {{10, 20, 30, 40}}));
              // Two separate pixels clip as one path: the second starts at 2 * 0.75 = 1.5 and 792
              // - 1.5 = 790.5. Both rectangles share one "q", so one "Q" is enough at the end of
              // the page.
              e.Add(MakeClip(1, {{0, 0, 3, 3}, {0, 0, 1, 1}, {2, 2, 3, 3}}));
            }),
            "  q  0.0000 792.0000 m \r\n0.7500 792.0000 l \r\n0.7500 791.2500 l \r\n0.0000 791.2500 l \r\n"
            "0.0000 792.0000 l \r\n1.5000 790.5000 m \r\n2.2500 790.5000 l \r\n2.2500 789.7500 l \r\n1.5000 789.7500 l "
            "\r\n1.5000 790.5000 l \r\n W* n \r\n Q ");
  // A second copy replaces the first.
  EXPECT_EQ(ItemsText([](TestPDFEngine& e) {
              e.Add(MakeClip(5, {{10, 20, 30, 40}}));
              // The first clip's "Q" comes before the new "q". Were the states nested instead, the
              // new clip could only narrow the old one.
              e.Add(MakeClip(5, {{10, 20, 30, 40}}));
              auto eof = std::make_shared<ToxEOFItem>();
              eof->Status = true;
              e.Add(eof);
            }),
            " q " + rect + " W* n \r\n Q  q " + rect + " W* n \r\n Q ");
}

// How many clips are in force at `at` of a content stream: those opened before it less those
// closed (shapes inside a clip are not bracketed, so every "Q" there closes a clip).
int ClipDepth(const std::string& content, std::size_t at) {
  // Operators from this position on are left out; passing the content's size counts the complete
  // stream.
  const std::string before = content.substr(0, at);
  // Moving on by a single character finds neighbouring operators even where they share the blank
  // between them.
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t i = before.find(what); i != std::string::npos; i = before.find(what, i + 1)) ++n;
    return n;
  };
  // The blanks around "Q" keep out the page's own closing "Q", which follows a line break. Clips
  // with the non-zero operator "W" are not counted, so this suits clips made from regions.
  return count(" W* n ") - count(" Q ");
}

// A page metafile as the page-layout editor records one: the page's clip, inside it the text
// area's, a red square reaching out of the text area, and the clip removed. The square is
// clipped by both: the text area's clip is not dropped because another one is in force.
TEST_F(PdfContentTest, AMetafilesClipInsideAnotherClipsWhatFollows) {
  // 816 x 1056 pixels are a Letter page at 96 pixels per inch, 612 x 792 points.
  platform::TMetafile page;
  page.SetSize(816, 1056);
  {
    // The canvas lives in its own block, so that it is gone before the metafile is played.
    platform::TMetafileCanvas canvas(page);
    const platform::HDC dc = canvas.Handle();
    for (const platform::TRect& r : {platform::TRect{0, 0, 816, 1056}, platform::TRect{100, 100, 700, 900}}) {
      const platform::HRGN region = platform::CreateRectRgn(r.left, r.top, r.right, r.bottom);
      platform::ExtSelectClipRgn(dc, region, platform::RGN_AND);
      // The handle belongs to the test and is given back in each round.
      platform::DeleteObject(region);
    }
    canvas.Brush().SetColor(platform::clRed);
    canvas.Pen().SetStyle(platform::psClear);
    // The square begins at 50, outside the text area that begins at 100, so losing the inner clip
    // would change what is visible.
    canvas.Rectangle(50, 50, 300, 300);
    platform::SelectClipRgn(dc, 0);
  }
  const PdfFile file(engine.Write([&](TestPDFEngine& e) { e.PlayMetafile(0, 0, page); }));
  ExpectSoundFile(file);
  const std::string content = file.PageContent(0);
  const std::size_t square = content.find("1.0000 0.0000 0.0000 rg");
  ASSERT_NE(square, std::string::npos) << content;
  // The fill colour marks the place where the square is drawn; both clips have to be open there.
  EXPECT_EQ(ClipDepth(content, square), 2) << content;
  // The text area's rectangle (100, 100) - (700, 900) in points.
  EXPECT_NE(content.find(" q  75.0000 717.0000 m \r\n525.0000 717.0000 l \r\n525.0000 117.0000 l"), std::string::npos)
      << content;
  // Removing the clip must close both states, not just the inner one.
  EXPECT_EQ(ClipDepth(content, content.size()), 0);
}

TEST_F(PdfContentTest, PathsSelectedAsClipOpenTheirOwnState) {
  const auto closedPath = [](TestPDFEngine& e) {
    e.Add(MakePath(poBeginPath));
    e.Add(MakeShape(stPolyLine, {{0, 0}, {40, 0}, {0, 40}}));
    e.Add(MakePath(poCloseFigure));
  };
  // The closed figure ends with a line back to its start instead of an "h".
  const std::string path = "0.0000 792.0000 m 30.0000 792.0000 l 0.0000 762.0000 l 0.0000 792.0000 l ";
  // The same item ends both documents below.
  auto eof = std::make_shared<ToxEOFItem>();
  eof->Status = true;
  // Copy: its own "q"; the end of the metafile closes it.
  EXPECT_EQ(ItemsText([&](TestPDFEngine& e) {
              closedPath(e);
              e.Add(MakePath(poSelectClipPath, 5));
              e.Add(eof);
            }),
            "\r\n q \r\n" + path + " W* n \r\n Q ");
  // The first intersection opens a "q" too; a second one nests with the non-zero rule.
  EXPECT_EQ(ItemsText([&](TestPDFEngine& e) {
              closedPath(e);
              e.Add(MakePath(poSelectClipPath, 1));
              closedPath(e);
              // This clip is set while the first is in force; the two "Q" at the end show that
              // both got a state of their own.
              e.Add(MakePath(poSelectClipPath, 1));
              e.Add(eof);
            }),
            "\r\n q \r\n" + path + " W* n \r\n\r\n q \r\n" + path + " W n \r\n Q  Q ");
}

TEST_F(PdfContentTest, PageScaleFollowsTheInputResolution) {
  // Twice the input resolution halves the horizontal scale to 96 / 192 = 0.5, while the x values
  // in the content double: 20 is written as 30 and lands at 15 points, as it would at 96. The
  // vertical axis is untouched. ItemsText cannot be used, as its page start expects a scale of 1.
  engine.SetInputXRes(192);
  const PdfFile file(engine.Write([](TestPDFEngine& e) { e.Add(MakeShape(stLine, {{20, 20}, {40, 20}})); }));
  const std::string content = file.PageContent(0);
  EXPECT_EQ(content.substr(0, 28), "q 0.5000 0 0 1.0000 0 0 cm\r\n");
  EXPECT_NE(content.find("30.0000 777.0000 m 60.0000 777.0000 l S"), std::string::npos) << content;
}

TEST_F(PdfContentTest, BackgroundPictureIsOneTileOrTheWholePage) {
  // One pixel of the picture counts as one point here, without the factor 0.75. On the 612 x 792
  // page that puts the corner tile at 612 - 100 = 512, the centred one at 256 and 371, and the top
  // one at 792 - 50 = 742.
  const auto picture = MakePicture(100, 50, platform::clYellow);
  engine.BackgroundImage().SetGraphic(picture.get());
  const std::pair<ToxBackgroundDisplayType, std::string> cases[] = {
      {dtBottomRight, "512.0000 0.0000 100.0000 50.0000"},
      {dtCenter, "256.0000 371.0000 100.0000 50.0000"},
      {dtTopLeft, "0.0000 742.0000 100.0000 50.0000"},
      {dtTile, "0.0000 0.0000 612.0000 792.0000"}};
  for (const auto& [type, rect] : cases) {
    engine.SetBackgroundImageDisplayType(type);
    // The page has no items; the background alone has to produce the fill.
    const PdfFile file(engine.Write([](TestPDFEngine&) {}));
    EXPECT_NE(file.PageContent(0).find("\r\nq\r\n/CSP cs /PI scn n " + rect + " re f\r\nQ"), std::string::npos) << type;
  }
}

TEST_F(PdfContentTest, BackgroundPictureIsWrittenByTheFirstRenderedPage) {
  const auto picture = MakePicture(100, 50, platform::clYellow);
  engine.BackgroundImage().SetGraphic(picture.get());
  // The picture must not depend on page 1, which is not rendered.
  engine.SetPagesToRender("3-5");
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    // The document starts with a page, so four more make five, of which pages 3 to 5 are kept.
    for (int i = 0; i < 4; ++i) e.NewPage();
  }));
  ExpectSoundFile(file);
  const std::vector<int> pages = file.Pages();
  ASSERT_EQ(pages.size(), 3u);
  // Page 3 is object 6; its image follows its length object.
  EXPECT_NE(file.Object(9).find("/Name/Img0/Width 100/Height 50"), std::string::npos) << file.Object(9);
  const std::string resources = file.Body(5);
  EXPECT_NE(resources.find("/ColorSpace <</CSP [/Pattern /DeviceRGB]>>\r\n/Pattern <</PI "), std::string::npos);
  EXPECT_NE(resources.find(" /Img0 9 0 R >>"), std::string::npos) << resources;
  // Skips the four characters of "/PI " to read the pattern's object number, which is not fixed
  // here.
  const int pattern = std::stoi(resources.substr(resources.find("/PI ") + 4));
  EXPECT_NE(file.Body(pattern).find("/XObject << /Img0 9 0 R >>"), std::string::npos);
  // No display type was set, and the matrix shows the centred position.
  EXPECT_NE(file.Body(pattern).find("/BBox [0 0 100.0000 50.0000]/Matrix [1 0 0 1 256.0000 371.0000]"),
            std::string::npos);
}

TEST_F(PdfContentTest, HatchPatternsAreWrittenOnceEach) {
  const auto cross = MakeBrush(platform::clRed, platform::bsCross);
  const auto horizontal = MakeBrush(platform::clBlue, platform::bsHorizontal);
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    // Three uses of one hatch must share a single pattern object, so the second hatch gets the
    // next number, 10.
    for (int i = 0; i < 3; ++i) e.Add(MakeShape(stRectangle, {{0, 0}, {10, 10}}, *MakePen(), cross.get()));
    e.Add(MakeShape(stEllipse, {{0, 0}, {10, 10}}, *MakePen(), horizontal.get()));
  }));
  ExpectSoundFile(file);
  const std::string resources = file.Body(5);
  EXPECT_NE(resources.find("/Pattern <</PC 9 0 R/PH 10 0 R>>"), std::string::npos) << resources;
  for (const int pattern : {9, 10}) {
    const std::string body = file.Body(pattern);
    // Paint type 2 is a pattern without colours of its own; the colour is given where it is used,
    // so one object can serve brushes of any colour.
    EXPECT_NE(body.find("/PaintType 2"), std::string::npos);
    // If the first and the last match coincide, there is no second length entry.
    EXPECT_EQ(body.find("/Length"), body.rfind("/Length")) << "one length each";
  }
  EXPECT_EQ(ToxFlateFilter().Decode(file.StreamData(9)), "2 J 2 j 0.3 w 0 2.5 m 5 2.5 l 2.5 0 m 2.5 5 l S");
}

// Latin-1 text goes in a simple WinAnsi font as a literal string, anything else in a composite
// font of glyph ids; only the first run of a line carries the character spacing.
TEST_F(PdfContentTest, TextRunsUseSimpleAndCompositeFonts) {
  const PdfFile file(engine.Write([](TestPDFEngine& e) {
    // The euro sign takes the complete string into the composite font, its Latin letters included.
    e.Add(MakeText(u"Price (\u20AC5)", 40, 40));
    // This line splits in two: the Cyrillic letter and the blank after it use the composite font,
    // and "Page 1", with the page number filled in, uses the simple one.
    auto bold = MakeText(u"\u041F Page <%Pg#%>", 40, 80, 10);
    bold->Font.SetStyle({platform::fsBold});
    e.Add(bold);
    // The parentheses delimit a literal string in PDF and have to be escaped within it.
    e.Add(MakeText(u"(again)", 40, 120));
  }));
  ExpectSoundFile(file);
  const std::string content = file.PageContent(0);
  // Liberation Sans: "P" is glyph 51, the euro sign glyph 2088.
  EXPECT_NE(content.find("\r\n q BT\r\n0 Tr\r\n0.0000 0.0000 0.0000 rg\r\n/F0 12 Tf\r\n30.0000 751.1400 Td  0 Tw\r\n"
                         "0.0000 Tc\r\n<00330055004C004600480003000B08280018000C> Tj\r\nET Q \r\n"),
            std::string::npos)
      << content;
  EXPECT_NE(content.find("/F1 10 Tf\r\n30.0000 722.9500 Td  0 Tw\r\n0.0000 Tc\r\n<03D00003> Tj"), std::string::npos)
      << content;
  // The second run starts 9.96 points further right, after the width of the first, and on the same
  // baseline.
  EXPECT_NE(content.find("/F2 10 Tf\r\n39.9600 722.9500 Td (Page 1) Tj\r\nET Q \r\n"), std::string::npos) << content;
  EXPECT_NE(content.find("/F3 12 Tf\r\n30.0000 691.1400 Td  0 Tw\r\n"), std::string::npos) << content;
  EXPECT_NE(content.find(" Tc\r\n(\\(again\\)) Tj\r\nET Q \r\n"), std::string::npos) << content;
  // Each font's number is drawn when the font is first used, on the page.
  const std::string resources = file.Body(5);
  // Regular and bold, composite and simple are four different fonts, numbered in the order in
  // which the three texts need them.
  EXPECT_NE(resources.find("/Font <</F0 9 0 R /F1 10 0 R /F2 11 0 R /F3 12 0 R >>"), std::string::npos) << resources;
  EXPECT_NE(file.Body(9).find("/Subtype/Type0/Name/F0/BaseFont/"), std::string::npos) << file.Body(9);
  // The search begins at the plus sign because the tag that marks an embedded subset stands in
  // front of it. The simple font in object 12 has its plain name.
  EXPECT_NE(file.Body(9).find("+Arial/Encoding/Identity-H/ToUnicode "), std::string::npos) << file.Body(9);
  EXPECT_NE(file.Body(12).find("/Subtype /TrueType/Name /F3/BaseFont /Arial /Encoding /WinAnsiEncoding/FirstChar 32"),
            std::string::npos)
      << file.Body(12);
}

}  // namespace
}  // namespace ox_pdf_test
