// The processor's device-context model: mapping, object table, saved states, clipping, paths,
// and what it does with records it cannot read or does not draw.
#include "export/core/metafile/metafile_processor.h"

#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace platform;
using ox::DecodeTextAlign;

// Adds one EMR_RECTANGLE record with its box in logical units. The dump line of the resulting item
// shows where the mapping put the corners, and which pen and brush were current when the record
// played.
void Rect(TEmfWriter& w, int l, int t, int r, int b) {
  EMRRECTANGLE rect{};
  rect.rclBox = {l, t, r, b};
  w.Add(EMR_RECTANGLE, rect);
}

// Writes the window extent, then the viewport extent. One struct serves both records, as each
// carries only a size. The factor per axis is viewport / window: a window of 200 x 100 with a
// viewport of 100 x 200 gives 0.5 across and 2 down.
void WindowViewport(TEmfWriter& w, SIZEL window, SIZEL viewport) {
  EMRSETWINDOWEXTEX ext{};
  ext.szlExtent = window;
  w.Add(EMR_SETWINDOWEXTEX, ext);
  ext.szlExtent = viewport;
  w.Add(EMR_SETVIEWPORTEXTEX, ext);
}

// The type picks the window origin, which is subtracted before scaling, or the viewport origin,
// which is added after it. The two records share one layout.
void Origin(TEmfWriter& w, std::uint32_t type, int x, int y) {
  EMRSETWINDOWORGEX org{};
  org.ptlOrigin = {x, y};
  w.Add(type, org);
}

using MetafileMapping = MetafileTest;

// The start offset given to Play is added after the mapping. In the third rectangle x 10 and 30
// become 5 and 15, then 105 and 115; y 20 and 40 become 27 and 67, then 1027 and 1067.
TEST_F(MetafileMapping, PointsFollowTheMapModeOriginsExtentsAndStartOffset) {
  Rect(w, 10, 20, 30, 40);  // no SETMAPMODE: no map factors
  w.AddValue(EMR_SETMAPMODE, MM_ANISOTROPIC);
  Rect(w, 10, 20, 30, 40);  // an anisotropic mode alone changes no factor
  WindowViewport(w, {200, 100}, {100, 200});
  Origin(w, EMR_SETWINDOWORGEX, 10, 10);
  Origin(w, EMR_SETVIEWPORTORGEX, 5, 7);
  Rect(w, 10, 20, 30, 40);  // x: (x - 10) * 0.5 + 5, y: (y - 10) * 2 + 7
  w.AddValue(EMR_SETMAPMODE, MM_TEXT);  // resets origins, extents and factors
  Rect(w, 10, 20, 30, 40);
  const auto items = Play(100, 1000);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], "Rectangle 110,1020 130,1040 pen=1/000000/solid brush=FFFFFF/solid");
  EXPECT_EQ(items[1], "Rectangle 110,1020 130,1040 pen=1/000000/solid brush=FFFFFF/solid");
  EXPECT_EQ(items[2], "Rectangle 105,1027 115,1067 pen=1/000000/solid brush=FFFFFF/solid");
  EXPECT_EQ(items[3], items[0]);
}

// Each mode is checked through the box 0,0 5,5. Shift then scale gives x (0 + 10) * 2 = 20 and (5
// + 10) * 2 = 30; a further shift of 10 applied last gives 30 and 40. Swapping left and right
// multiplication would move the first box to 10..20.
TEST_F(MetafileMapping, WorldTransformsCombineInTheirOrder) {
  EMRMODIFYWORLDTRANSFORM m{};
  m.xform = XFORM{2, 0, 0, 2, 0, 0};
  m.iMode = 4;  // an unknown mode replaces the transform
  w.Add(EMR_MODIFYWORLDTRANSFORM, m);
  m.xform = XFORM{1, 0, 0, 1, 10, 0};
  m.iMode = MWT_LEFTMULTIPLY;  // the shift first, then the scale
  w.Add(EMR_MODIFYWORLDTRANSFORM, m);
  Rect(w, 0, 0, 5, 5);
  m.iMode = MWT_RIGHTMULTIPLY;  // the shift after everything
  w.Add(EMR_MODIFYWORLDTRANSFORM, m);
  Rect(w, 0, 0, 5, 5);
  // The record still carries the shift of 10, but this mode ignores the matrix it comes with, so
  // the box returns to 0,0 5,5.
  m.iMode = MWT_IDENTITY;
  w.Add(EMR_MODIFYWORLDTRANSFORM, m);
  Rect(w, 0, 0, 5, 5);
  const auto items = Play();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].substr(0, 25), "Rectangle 20,0 30,10 pen=");
  EXPECT_EQ(items[1].substr(0, 25), "Rectangle 30,0 40,10 pen=");
  EXPECT_EQ(items[2].substr(0, 23), "Rectangle 0,0 5,5 pen=1");
}

// A zero extent or denominator must leave the last good factors in force. The expected boxes
// therefore depend on the order of the records: factor 1, then 2, still 2 after the refused scale,
// then 4 to the end.
TEST_F(MetafileMapping, ZeroExtentsAndDenominatorsNeverDivide) {
  w.AddValue(EMR_SETMAPMODE, MM_ANISOTROPIC);
  WindowViewport(w, {0, 0}, {100, 100});  // refused: the factors stay 1
  Rect(w, 1, 2, 3, 4);
  // 20 / 10 gives a factor of 2, so the box 1,2 3,4 lands at 2,4 6,8.
  WindowViewport(w, {10, 10}, {20, 20});
  EMRSCALEVIEWPORTEXTEX scale{};
  scale.xNum = 1;
  scale.xDenom = 0;
  scale.yNum = 1;
  scale.yDenom = 2;
  // The record is dropped as a whole: its valid 1/2 for y is not applied either, and the next box
  // is again 2,4 6,8.
  w.Add(EMR_SCALEVIEWPORTEXTEX, scale);  // a zero denominator changes nothing
  Rect(w, 1, 2, 3, 4);
  scale.xDenom = 2;
  w.Add(EMR_SCALEWINDOWEXTEX, scale);  // window 5 x 5: factor 4
  Rect(w, 1, 2, 3, 4);
  LOGPEN pen{};
  pen.lopnWidth = {3, 0};
  w.CreatePen(1, pen);
  // Only the widths are zero, yet both axes keep their factor of 4. The last box still spans y 8
  // to 16, where 10 / 10 applied to y alone would give 2 to 4.
  WindowViewport(w, {0, 10}, {0, 10});
  w.CreatePen(2, pen);
  w.AddValue(EMR_SELECTOBJECT, 2);
  Rect(w, 1, 2, 3, 4);
  const auto items = Play();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].substr(0, 23), "Rectangle 1,2 3,4 pen=1");
  EXPECT_EQ(items[1].substr(0, 23), "Rectangle 2,4 6,8 pen=1");
  EXPECT_EQ(items[2].substr(0, 26), "Rectangle 4,8 12,16 pen=1/");
  EXPECT_EQ(items[3].substr(0, 26), "Rectangle 4,8 12,16 pen=3/");  // the width is not scaled
}

// The mode packs several groups into one number, and each group has to be compared as a whole:
// center (6) contains the bit of right (2), and baseline (24) contains the bit of bottom (8). The
// last case sets a value in each group at once.
TEST(MetafileTextAlign, DecodesEachGroup) {
  const struct {
    std::uint32_t mode;
    ox::ToxEMFAlignment expected;
  } cases[] = {
      {0, {ox::TA_NOUPDATECP, ox::TA_LEFT, ox::TA_TOP}},
      {1, {ox::TA_UPDATECP, ox::TA_LEFT, ox::TA_TOP}},
      {2, {ox::TA_NOUPDATECP, ox::TA_RIGHT, ox::TA_TOP}},
      {6, {ox::TA_NOUPDATECP, ox::TA_CENTER, ox::TA_TOP}},
      {8, {ox::TA_NOUPDATECP, ox::TA_LEFT, ox::TA_BOTTOM}},
      {24, {ox::TA_NOUPDATECP, ox::TA_LEFT, ox::TA_BASELINE}},
      {24 + 6 + 1 + 256, {ox::TA_UPDATECP, ox::TA_CENTER, ox::TA_BASELINE, ox::TA_RTLREADING}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeTextAlign(c.mode).bits, c.expected.bits) << c.mode;
}

using MetafileObjects = MetafileTest;

// The rectangles show which brush is current after each step. A selection that finds no object
// keeps the previous brush, so the green one stays through the third and fourth rectangles.
TEST_F(MetafileObjects, ObjectsLiveUnderTheirOwnIndexes) {
  // A COLORREF holds red in its low byte, so 0x0000FF is red. The dump prints the number in the
  // same order.
  LOGBRUSH red{BS_SOLID, 0x0000FF, 0};
  LOGBRUSH green{BS_SOLID, 0x00FF00, 0};
  w.CreateBrushIndirect(5, red);  // past the table's end: kept under index 5
  w.AddValue(EMR_SELECTOBJECT, 5);
  Rect(w, 0, 0, 1, 1);
  w.CreateBrushIndirect(2, green);  // a placeholder slot takes it
  w.AddValue(EMR_SELECTOBJECT, 2);
  Rect(w, 0, 0, 1, 1);
  w.AddValue(EMR_SELECTOBJECT, 3);  // a placeholder: nothing changes
  w.AddValue(EMR_SELECTOBJECT, 9);  // past the end: ignored
  Rect(w, 0, 0, 1, 1);
  // Brush 5 is not the current one here, so deleting it leaves green selected.
  w.AddValue(EMR_DELETEOBJECT, 5);
  w.AddValue(EMR_SELECTOBJECT, 5);  // deleted: ignored
  Rect(w, 0, 0, 1, 1);
  w.CreateBrushIndirect(0, red);  // index 0 is the metafile itself: no slot
  w.AddValue(EMR_SELECTOBJECT, 0);  // the white stock brush
  Rect(w, 0, 0, 1, 1);
  const auto items = Play();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_NE(items[0].find("brush=0000FF/solid"), std::string::npos);
  EXPECT_NE(items[1].find("brush=00FF00/solid"), std::string::npos);
  EXPECT_NE(items[2].find("brush=00FF00/solid"), std::string::npos);
  EXPECT_NE(items[3].find("brush=00FF00/solid"), std::string::npos);
  EXPECT_NE(items[4].find("brush=FFFFFF/solid"), std::string::npos);
  // The one error comes from creating an object at index 0. Selecting a placeholder, an index past
  // the end or a deleted object is passed over without an error.
  ASSERT_EQ(warnings.Errors.size(), 1u);
  EXPECT_NE(warnings.Errors[0].find("index 0"), std::string::npos);
}

// Selections pile up from case to case: the pen cases are drawn with the null brush chosen before
// them. Each case therefore looks only for its own part of the dump line.
TEST_F(MetafileObjects, StockObjects) {
  const struct {
    int stock;
    const char* expected;
  } cases[] = {
      {WHITE_BRUSH, "brush=FFFFFF/solid"}, {LTGRAY_BRUSH, "brush=C0C0C0/solid"}, {GRAY_BRUSH, "brush=808080/solid"},
      {DKGRAY_BRUSH, "brush=404040/solid"}, {BLACK_BRUSH, "brush=000000/solid"}, {NULL_BRUSH, "brush=FFFFFF/clear"},
      {WHITE_PEN, "pen=1/FFFFFF/solid"},    {BLACK_PEN, "pen=1/000000/solid"},   {NULL_PEN, "pen=1/000000/clear"},
  };
  for (const auto& c : cases) {
    w.AddValue(EMR_SELECTOBJECT, EmfStockObject(c.stock));
    Rect(w, 0, 0, 1, 1);
  }
  const auto items = Play();
  // One rectangle per case, in order, lets items[i] stand for cases[i]. The size must match before
  // the loop indexes both.
  ASSERT_EQ(items.size(), std::size(cases));
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_NE(items[i].find(cases[i].expected), std::string::npos) << items[i];
}

// Negative levels count back from the newest saved state. Restoring a state also removes it from
// the stack, so after -2 only state 1 is left for the following -1.
TEST_F(MetafileObjects, RestoreDCPopsEveryStateAboveTheOneItNames) {
  const auto text = [&](COLORREF color) { w.AddValue(EMR_SETTEXTCOLOR, color); };
  // Each brush gets an index of its own, so a saved state can be told from the others by the
  // colour of its brush.
  const auto brush = [&](std::uint32_t ih, COLORREF color) {
    w.CreateBrushIndirect(ih, LOGBRUSH{BS_SOLID, color, 0});
    w.AddValue(EMR_SELECTOBJECT, ih);
  };
  brush(1, 0x000001);
  w.AddEmpty(EMR_SAVEDC);  // state 1: brush 000001
  brush(2, 0x000002);
  w.AddEmpty(EMR_SAVEDC);  // state 2: brush 000002
  brush(3, 0x000003);
  w.AddEmpty(EMR_SAVEDC);  // state 3
  text(0x0000FF);
  // The level is signed but the writer takes an unsigned value; the cast keeps the bits, and -2 is
  // stored as 0xFFFFFFFE.
  w.AddValue(EMR_RESTOREDC, static_cast<std::uint32_t>(-2));  // back to state 2; states 2 and 3 go
  Rect(w, 0, 0, 1, 1);
  w.AddValue(EMR_RESTOREDC, static_cast<std::uint32_t>(-1));  // state 1
  Rect(w, 0, 0, 1, 1);
  w.AddValue(EMR_RESTOREDC, static_cast<std::uint32_t>(-1));  // nothing left: changes nothing
  w.AddValue(EMR_RESTOREDC, 0);
  Rect(w, 0, 0, 1, 1);
  const auto items = Play();
  // Four RESTOREDC records give a clip item each, the two that restore nothing included, and three
  // rectangles make seven. The last rectangle is thus item 6.
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0], "Clip restore");  // every RESTOREDC resets the clipping
  EXPECT_NE(items[1].find("brush=000002/solid"), std::string::npos);
  EXPECT_EQ(items[2], "Clip restore");
  EXPECT_NE(items[3].find("brush=000001/solid"), std::string::npos);
  EXPECT_NE(items[6].find("brush=000001/solid"), std::string::npos);
}

// Level 1 names the oldest saved state, and going back to it empties the stack. The black brush
// selected afterwards survives the -1; had the second state remained, the last rectangle would
// show brush 000002.
TEST_F(MetafileObjects, PositiveRestoreLevelsCountFromTheFirstState) {
  w.CreateBrushIndirect(1, LOGBRUSH{BS_SOLID, 0x000001, 0});
  w.AddValue(EMR_SELECTOBJECT, 1);
  w.AddEmpty(EMR_SAVEDC);
  w.CreateBrushIndirect(2, LOGBRUSH{BS_SOLID, 0x000002, 0});
  w.AddValue(EMR_SELECTOBJECT, 2);
  w.AddEmpty(EMR_SAVEDC);
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(BLACK_BRUSH));
  w.AddValue(EMR_RESTOREDC, 1);
  Rect(w, 0, 0, 1, 1);
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(BLACK_BRUSH));
  w.AddValue(EMR_RESTOREDC, static_cast<std::uint32_t>(-1));  // the second state went with the first
  Rect(w, 0, 0, 1, 1);
  const auto items = Play();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_NE(items[1].find("brush=000001/solid"), std::string::npos);
  EXPECT_NE(items[3].find("brush=000000/solid"), std::string::npos);
}

using MetafileClipping = MetafileTest;

// Builds region data as the clip record holds it: a header of 32 bytes, then 16 bytes per
// rectangle, so three rectangles take 80 bytes. The bound is stored as given and not worked out
// from the rectangles, so a caller must pass one that fits them.
std::vector<Byte> Region(const std::vector<RECTL>& rects, RECTL bound) {
  RGNDATAHEADER h{};
  h.dwSize = sizeof h;
  h.iType = RDH_RECTANGLES;
  h.nCount = static_cast<std::uint32_t>(rects.size());
  h.nRgnSize = h.nCount * 16;
  h.rcBound = bound;
  std::vector<Byte> bytes(sizeof h + rects.size() * sizeof(RECTL));
  std::memcpy(bytes.data(), &h, sizeof h);
  // An empty vector may return a null pointer from data(), which memcpy must not be given even for
  // zero bytes.
  if (!rects.empty()) std::memcpy(bytes.data() + sizeof h, rects.data(), rects.size() * sizeof(RECTL));
  return bytes;
}

// A region's item lists its bound first and then its rectangles, while one with a single rectangle
// shows the bound alone. The start offset moves both. Four records leave three items, because an
// empty region adds none but a missing region restores the clipping.
TEST_F(MetafileClipping, RegionsKeepEveryRectangle) {
  w.ExtSelectClipRgn(RGN_AND, Region({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}}, {0, 0, 50, 10}));
  w.ExtSelectClipRgn(RGN_COPY, Region({{5, 5, 15, 15}}, {5, 5, 15, 15}));
  w.ExtSelectClipRgn(RGN_COPY, Region({}, {0, 0, 0, 0}));  // no rectangles: no item
  w.ExtSelectClipRgn(RGN_COPY, {});                        // no region: back to none
  const auto items = Play(100, 200);
  EXPECT_EQ(items, (std::vector<std::string>{"Clip mode=1 100,200,150,210 100,200,110,210 120,200,130,210 140,200,150,210",
                                             "Clip mode=5 105,205,115,215", "Clip restore"}));
}

TEST_F(MetafileClipping, ARegionCountLargerThanItsRecordIsAnError) {
  std::vector<Byte> data = Region({{0, 0, 10, 10}}, {0, 0, 10, 10});
  // The count starts at byte 8, after two 4-byte fields, with its low byte first. It now claims
  // 200 * 16 = 3200 bytes of rectangles where only 16 follow the header.
  data[8] = 200;  // nCount
  w.ExtSelectClipRgn(RGN_COPY, data);
  Rect(w, 0, 0, 1, 1);  // the records after it still count
  const auto items = Play();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(0, 9), "Rectangle");
  ASSERT_EQ(warnings.Errors.size(), 1u);
  EXPECT_NE(warnings.Errors[0].find("EMR_EXTSELECTCLIPRGN record at offset"), std::string::npos) << warnings.Errors[0];
}

// Path records become items in the order they are played, and a shape inside the path keeps its
// own item between BeginPath and EndPath. The fill mode adds no item; it shows up as "alternate"
// in the FillPath line.
TEST_F(MetafileClipping, PathRecordsBecomePathItems) {
  w.AddValue(EMR_SETPOLYFILLMODE, ALTERNATE);
  w.AddEmpty(EMR_BEGINPATH);
  Rect(w, 0, 0, 4, 4);
  w.AddEmpty(EMR_CLOSEFIGURE);
  w.AddEmpty(EMR_ENDPATH);
  EMRFILLPATH fill{};
  w.Add(EMR_FILLPATH, fill);
  w.Add(EMR_STROKEPATH, fill);
  w.AddValue(EMR_SELECTCLIPPATH, RGN_AND);
  w.AddEmpty(EMR_ABORTPATH);
  const auto items = Play();
  EXPECT_EQ(items, (std::vector<std::string>{"Path BeginPath",
                                             "Rectangle 0,0 4,4 pen=1/000000/solid brush=FFFFFF/solid",
                                             "Path CloseFigure", "Path EndPath",
                                             "Path FillPath alternate pen=1/000000/solid brush=FFFFFF/solid",
                                             "Path StrokePath pen=1/000000/solid brush=FFFFFF/solid",
                                             "Path SelectClipPath mode=1", "Path AbortPath"}));
}

using MetafileRecords = MetafileTest;

TEST_F(MetafileRecords, RecordsNotDrawnAreCountedNotGuessed) {
  EMREXCLUDECLIPRECT exclude{};
  exclude.rclClip = {0, 0, 5, 5};
  w.Add(EMR_EXCLUDECLIPRECT, exclude);
  w.Add(EMR_EXCLUDECLIPRECT, exclude);
  EMRSETPIXELV pixel{};
  w.Add(EMR_SETPIXELV, pixel);
  w.AddValue(EMR_SETARCDIRECTION, 1);  // counter-clockwise: what arcs are drawn as
  w.AddValue(EMR_SETARCDIRECTION, 2);
  const auto items = Play();
  EXPECT_TRUE(items.empty());
  // The maps must be equal, so a count for some other record type would fail too. Of the two arc
  // directions only the second, clockwise, is counted.
  EXPECT_EQ(warnings.SkippedRecords, (std::map<std::uint32_t, ox::Integer>{
                                         {EMR_EXCLUDECLIPRECT, 2}, {EMR_SETPIXELV, 1}, {EMR_SETARCDIRECTION, 1}}));
}

// The processor is run directly because Play would replace these bytes with the writer's metafile.
// Four bytes cannot hold even a record's type and size, and not so much as an EOF item results.
TEST_F(MetafileRecords, BytesThatAreNoMetafileGiveAnErrorAndNoItems) {
  bytes = {1, 2, 3, 4};
  ox::ToxMetafileProcessor processor(engine);
  processor.Execute(bytes, 0, 0);
  EXPECT_TRUE(DumpPage(engine).empty());
  ASSERT_EQ(processor.Warnings().Errors.size(), 1u);
}

TEST_F(MetafileRecords, NothingHappensOutsideADocument) {
  Rect(w, 0, 0, 1, 1);
  bytes = w.Close();
  engine.EndDoc();
  ox::ToxMetafileProcessor processor(engine);
  processor.Execute(bytes, 0, 0);  // no lists to add to: no crash, nothing kept
  // The metafile itself is well formed, so playing it with the document closed is not reported as
  // an error.
  EXPECT_TRUE(processor.Warnings().Empty());
}

}  // namespace
}  // namespace ox_test
