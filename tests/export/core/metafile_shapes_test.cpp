// Pens, brushes and figures: each record's item and points.
#include "export/core/metafile/metafile_processor.h"
#include "platform/gdi/device_context.h"
#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace platform;

using MetafileShapes = MetafileTest;

// Plays hand-built metafile records and compares the drawn items, rendered as strings, with the
// geometry, pen and brush the records ask for. Each test appends records to the shared writer w
// and calls Play once they are all in; the tests that pass an offset to Play see it added to the
// item coordinates. Record order matters, because the current position, selected objects, modes
// and transform set by one record apply to those after it. Records that draw nothing show up as a
// missing item, or as an entry in the warnings.
TEST_F(MetafileShapes, EveryFigureRecordAndItsPoints) {
  w.AddValue(EMR_SETMAPMODE, MM_TEXT);
  EMRRECTANGLE box{};
  box.rclBox = {1, 2, 11, 12};
  w.Add(EMR_ELLIPSE, box);
  EMRROUNDRECT round{};
  round.rclBox = {0, 0, 40, 20};
  // A corner is a size, not a place: it stays 20,10 in the item while the box moves by the play
  // offset.
  round.szlCorner = {20, 10};
  w.Add(EMR_ROUNDRECT, round);
  EMRARC arc{};
  arc.rclBox = {0, 0, 10, 10};
  arc.ptlStart = {10, 5};
  arc.ptlEnd = {5, 0};
  w.Add(EMR_ARC, arc);
  w.Add(EMR_CHORD, arc);
  w.Add(EMR_PIE, arc);
  const POINTL line32[] = {{0, 0}, {100000, 5}};
  w.Poly(EMR_POLYLINE, {0, 0, 100000, 5}, line32);  // the 32-bit form too
  const POINTS tri[] = {{0, 0}, {4, 0}, {2, 3}};
  w.Poly(EMR_POLYGON16, {0, 0, 4, 3}, tri);
  w.Poly(EMR_POLYBEZIER16, {0, 0, 4, 3}, std::span<const POINTS>(tri, 3));
  EMRMOVETOEX move{};
  move.ptl = {7, 7};
  w.Add(EMR_MOVETOEX, move);
  w.Poly(EMR_POLYLINETO16, {0, 0, 4, 3}, std::span<const POINTS>(tri, 2));  // from (7, 7)
  EMRLINETO to{};
  to.ptl = {9, 9};
  w.Add(EMR_LINETO, to);  // from (4, 0), where the polyline ended
  const std::uint32_t counts[] = {3, 4};
  const POINTS squares[] = {{0, 0}, {1, 0}, {0, 1}, {5, 5}, {6, 5}, {6, 6}, {5, 6}};
  // Set after the single polygon and just before the polypolygon, the one item here whose string
  // ends with the fill mode.
  w.AddValue(EMR_SETPOLYFILLMODE, ALTERNATE);
  w.PolyPoly(EMR_POLYPOLYGON16, {0, 0, 6, 6}, counts, squares);
  // The counts cut one flat point list into figures: 2 and 2 over the first four points give lines
  // (0,0)-(1,0) and (0,1)-(5,5), both held by a single PolyShape item.
  const std::uint32_t lineCounts[] = {2, 2};
  w.PolyPoly(EMR_POLYPOLYLINE16, {0, 0, 6, 6}, lineCounts, std::span<const POINTS>(squares, 4));
  // The close flag is a bit added to the point type, so line-to (2) with close (1) comes out as 3
  // in ops=6,2,3.
  const Byte types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  w.PolyDraw({0, 0, 4, 3}, tri, types);
  const auto items = Play(10, 20);
  const std::string pen = "pen=1/000000/solid", brush = "brush=FFFFFF/solid";
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Ellipse 11,22 21,32 " + pen + " " + brush,
                       "RoundRect 10,20 50,40 20,10 " + pen + " " + brush,
                       "Arc 10,20 20,30 20,25 15,20 " + pen + " " + brush,
                       "Chord 10,20 20,30 20,25 15,20 " + pen + " " + brush,
                       "Pie 10,20 20,30 20,25 15,20 " + pen + " " + brush,
                       "PolyLine 10,20 100010,25 " + pen + " " + brush,
                       "Polygon 10,20 14,20 12,23 " + pen + " " + brush,
                       "PolyBezier 10,20 14,20 12,23 " + pen + " " + brush,
                       "PolyLine 17,27 10,20 14,20 " + pen + " " + brush,
                       "Line 14,20 19,29 " + pen + " " + brush,
                       "PolyPolygon 7:3,4 10,20 11,20 10,21 15,25 16,25 16,26 15,26 " + pen + " " + brush + " alternate",
                       "PolyShape [PolyLine 10,20 11,20 " + pen + " " + brush + "] [PolyLine 10,21 15,25 " + pen + " " +
                           brush + "]",
                       "PolyDraw 10,20 14,20 12,23 ops=6,2,3 " + pen}));
}

TEST_F(MetafileShapes, PensTakeWidthStyleJoinAndCap) {
  // A width of 0 still draws one pixel wide: the item expects pen=1.
  LOGPEN thin{PS_DASH, {0, 0}, 0x0000FF};
  w.CreatePen(1, thin);
  EXTLOGPEN32 geometric{};
  geometric.elpPenStyle = PS_GEOMETRIC | PS_JOIN_BEVEL | PS_ENDCAP_FLAT | PS_DOT;
  geometric.elpWidth = 4;
  geometric.elpColor = 0x00FF00;
  w.ExtCreatePen(2, geometric, {});
  EXTLOGPEN32 cosmetic{};
  // The width is left at 0 and the alternate style has no dash of its own in the items, so this
  // pen is expected as 1/000000/solid, with neither join nor cap.
  cosmetic.elpPenStyle = PS_COSMETIC | PS_ALTERNATE;
  w.ExtCreatePen(3, cosmetic, {});
  EMRLINETO to{};
  to.ptl = {5, 5};
  w.Add(EMR_LINETO, to);  // no pen created yet: no join or cap
  // Creating a pen only fills its table slot; drawing changes when the slot is selected. The
  // position moves on with each line, so from here on the lines run from 5,5 to 5,5.
  w.AddValue(EMR_SELECTOBJECT, 2);
  w.Add(EMR_LINETO, to);  // the selected pen's join and cap
  w.AddValue(EMR_SELECTOBJECT, 1);
  w.Add(EMR_LINETO, to);  // a plain pen has none, though another was created last
  w.AddValue(EMR_SELECTOBJECT, 3);
  w.Add(EMR_LINETO, to);
  const auto items = Play();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], "Line 0,0 5,5 pen=1/000000/solid brush=FFFFFF/solid");
  EXPECT_EQ(items[1], "Line 5,5 5,5 pen=4/00FF00/dot brush=FFFFFF/solid join=bevel cap=flat");
  EXPECT_EQ(items[2], "Line 5,5 5,5 pen=1/0000FF/dash brush=FFFFFF/solid");
  EXPECT_EQ(items[3], "Line 5,5 5,5 pen=1/000000/solid brush=FFFFFF/solid");
}

// A mirroring transform turns the drawing over; it does not make pens thinner.
TEST_F(MetafileShapes, PensKeepTheirWidthUnderAMirroringTransform) {
  EMRSETWORLDTRANSFORM mirror{};
  // Maps x to 100 - x and leaves y alone, so 0 lands on 100 and 5 on 95. The horizontal scale is
  // negative, yet widths 3 and 4 must come out positive and unchanged.
  mirror.xform = {-1, 0, 0, 1, 100, 0};
  w.Add(EMR_SETWORLDTRANSFORM, mirror);
  w.CreatePen(1, LOGPEN{PS_SOLID, {3, 0}, 0});
  EXTLOGPEN32 geometric{};
  geometric.elpPenStyle = PS_GEOMETRIC | PS_SOLID;
  geometric.elpWidth = 4;
  w.ExtCreatePen(2, geometric, {});
  EMRLINETO to{};
  to.ptl = {5, 5};
  for (std::uint32_t pen : {1u, 2u}) {
    w.AddValue(EMR_SELECTOBJECT, pen);
    w.Add(EMR_LINETO, to);
  }
  const auto items = Play();
  ASSERT_EQ(items.size(), 2u);
  // The compared prefix stops inside the colour, which is enough to pin the end points and the
  // width. The second line starts at 95,5, where the first ended, so its prefix is one character
  // shorter.
  EXPECT_EQ(items[0].substr(0, 26), "Line 100,0 95,5 pen=3/0000");
  EXPECT_EQ(items[1].substr(0, 25), "Line 95,5 95,5 pen=4/0000");
}

TEST_F(MetafileShapes, BrushesAndTheirStyles) {
  // A null brush keeps its colour in the item; only the style, clear, says that nothing is filled.
  w.CreateBrushIndirect(1, LOGBRUSH{BS_NULL, 0x123456, 0});
  w.CreateBrushIndirect(2, LOGBRUSH{BS_HATCHED, 0x0000FF, HS_DIAGCROSS});
  w.CreateBrushIndirect(3, LOGBRUSH{BS_HATCHED, 0x0000FF, 9});  // no such hatch: solid
  EMRRECTANGLE box{};
  box.rclBox = {0, 0, 2, 2};
  for (std::uint32_t i = 1; i <= 3; ++i) {
    w.AddValue(EMR_SELECTOBJECT, i);
    w.Add(EMR_RECTANGLE, box);
  }
  const auto items = Play();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_NE(items[0].find("brush=123456/clear"), std::string::npos);
  EXPECT_NE(items[1].find("brush=0000FF/diagcross"), std::string::npos);
  EXPECT_NE(items[2].find("brush=0000FF/solid"), std::string::npos);
}

TEST_F(MetafileShapes, ARectangleUnderR2NopIsNotDrawn) {
  EMRRECTANGLE box{};
  box.rclBox = {0, 0, 2, 2};
  // The mode stops the rectangle but not the ellipse drawn under the same mode, and the rectangle
  // after R2_COPYPEN appears again, so exactly two items remain.
  w.AddValue(EMR_SETROP2, R2_NOP);
  w.Add(EMR_RECTANGLE, box);
  w.Add(EMR_ELLIPSE, box);
  w.AddValue(EMR_SETROP2, R2_COPYPEN);
  w.Add(EMR_RECTANGLE, box);
  const auto items = Play();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].substr(0, 7), "Ellipse");
  EXPECT_EQ(items[1].substr(0, 9), "Rectangle");
}

TEST_F(MetafileShapes, FillRgnTakesOnlyABrushItNames) {
  const std::vector<Byte> region = [] {
    RGNDATAHEADER h{};
    h.dwSize = sizeof h;
    h.iType = RDH_RECTANGLES;
    h.nCount = 1;
    h.rcBound = {0, 0, 10, 10};
    // A region is its header followed by its rectangles, 16 bytes for each; the header's bounds
    // serve as the single rectangle too.
    std::vector<Byte> bytes(sizeof h + 16);
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, &h.rcBound, 16);
    return bytes;
  }();
  w.CreateBrushIndirect(1, LOGBRUSH{BS_SOLID, 0x0000FF, 0});
  LOGPEN pen{PS_SOLID, {1, 0}, 0};
  w.CreatePen(2, pen);
  // The brush comes from the record's own index, with no SelectObject before it. The bounds end at
  // 9,9 but the item ends at 110,10, which is the region's rectangle 0,0 10,10 moved by 100.
  w.FillRgn({0, 0, 9, 9}, 1, region);
  w.FillRgn({0, 0, 9, 9}, EmfStockObject(GRAY_BRUSH), region);
  w.FillRgn({0, 0, 9, 9}, 2, region);   // a pen
  w.FillRgn({0, 0, 9, 9}, 7, region);   // past the table
  w.FillRgn({0, 0, 9, 9}, 0, region);   // the metafile itself
  const auto items = Play(100, 0);
  EXPECT_EQ(items, (std::vector<std::string>{"Rectangle 100,0 110,10 pen=0/000000/clear brush=0000FF/solid",
                                             "Rectangle 100,0 110,10 pen=0/000000/clear brush=808080/solid"}));
  // One error for each of the last three fills; a bad index neither draws with some other brush
  // nor stops the playing.
  EXPECT_EQ(warnings.Errors.size(), 3u);
}

TEST_F(MetafileShapes, WithoutShapesOnlyBeziersAndPolyDrawsRemain) {
  engine.SetItemsToRender({ox::irText, ox::irImage});
  // The document is closed and begun again after the choice of items changes, so that the records
  // are played into a document started with that choice.
  engine.EndDoc();
  engine.BeginDoc();
  const POINTS tri[] = {{0, 0}, {4, 0}, {2, 3}};
  w.Poly(EMR_POLYGON16, {0, 0, 4, 3}, tri);
  w.Poly(EMR_POLYBEZIER16, {0, 0, 4, 3}, tri);
  EMRLINETO to{};
  to.ptl = {9, 9};
  w.Add(EMR_LINETO, to);  // changes nothing, not even the position
  w.Poly(EMR_POLYBEZIERTO16, {0, 0, 4, 3}, tri);
  const auto items = Play();
  ASSERT_EQ(items.size(), 2u);
  // The curve takes the current position as its first point. Had the skipped line moved it, this
  // would start at 9,9; had the plain Bezier before it done so, at 2,3.
  EXPECT_EQ(items[1].substr(0, 30), "PolyBezier 0,0 0,0 4,0 2,3 pen");
}

}  // namespace
}  // namespace ox_test
