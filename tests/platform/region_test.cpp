// Regions: band normal form, combining, queries and the RGNDATA form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/region.h"

namespace platform {
namespace {

// Looks the handle up and returns its rectangles by value, so results made through handle calls
// can be compared as plain lists. The lookup is dereferenced unchecked, so the handle must be
// live.
std::vector<TRect> RectsOf(HRGN r) { return FindRegion(r)->region.Rects(); }

TEST(Region, CombineModes) {
  struct Case {
    int mode;
    int result;
    // Compared element by element, so order matters: bands run from top to bottom and spans from
    // left to right within a band. For RGN_OR, rows 0-5 hold a alone, rows 5-10 hold both as one
    // span 0-15, and rows 10-15 hold b alone.
    std::vector<TRect> rects;
  };
  // a = (0,0)-(10,10), b = (5,5)-(15,15)
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {{5, 5, 10, 10}}},
      {RGN_OR, COMPLEXREGION, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
      {RGN_XOR, COMPLEXREGION, {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}}},
      {RGN_DIFF, COMPLEXREGION, {{0, 0, 10, 5}, {0, 5, 5, 10}}},
      {RGN_COPY, SIMPLEREGION, {{0, 0, 10, 10}}},
  };
  // d starts empty and serves as the destination of every combination below, so each call must
  // replace the previous result completely.
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
    EXPECT_EQ(RectsOf(d), c.rects) << c.mode;
  }
  // Mode 0 and a number that is no region handle are both reported as errors.
  EXPECT_EQ(CombineRgn(d, a, b, 0), RGN_ERROR);
  EXPECT_EQ(CombineRgn(d, a, 0x12345, RGN_AND), RGN_ERROR);
  // Disjoint AND is empty.
  HRGN far = CreateRectRgn(20, 20, 30, 30);
  // An empty result is a success with its own code, distinct from RGN_ERROR.
  EXPECT_EQ(CombineRgn(d, a, far, RGN_AND), NULLREGION);
  for (HRGN r : {a, b, d, far}) DeleteObject(r);
}

// Works on TRegion values directly, without handles. Right and bottom edges are exclusive, which
// is why rectangles that merely touch have nothing in common.
TEST(Region, RectangleAndRectangle) {
  struct Case {
    TRect a, b;
    std::vector<TRect> rects;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {{2, 3, 4, 5}}},        // inside
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},                 // touching sides
      {{0, 0, 10, 10}, {0, 10, 10, 20}, {}},                 // touching top and bottom
      {{0, 0, 10, 10}, {-5, 8, 15, 30}, {{0, 8, 10, 10}}},   // across one edge
      {{0, 0, 10, 10}, {3, 3, 3, 9}, {}},                    // empty operand
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TRegion::Combine(TRegion(c.a), TRegion(c.b), RGN_AND).Rects(), c.rects);
    // AND does not depend on operand order, so the swapped call must give the same list.
    EXPECT_EQ(TRegion::Combine(TRegion(c.b), TRegion(c.a), RGN_AND).Rects(), c.rects);
  }
  // A rectangle with a two-band region still goes through the band sweep.
  const TRegion l = *TRegion::FromRects({{0, 0, 10, 5}, {0, 5, 4, 10}});
  // The upper band spans x 0-10 over rows 0-5 and the lower one x 0-4 over rows 5-10. Clipping to
  // 2-8 both ways leaves 2-8 over rows 2-5 and 2-4 over rows 5-8.
  EXPECT_EQ(TRegion::Combine(l, TRegion(TRect{2, 2, 8, 8}), RGN_AND).Rects(),
            (std::vector<TRect>{{2, 2, 8, 5}, {2, 5, 4, 8}}));
}

TEST(Region, NormalFormMergesNeighbours) {
  HRGN left = CreateRectRgn(0, 0, 5, 5), right = CreateRectRgn(5, 0, 10, 5), below = CreateRectRgn(0, 5, 10, 8);
  HRGN u = CreateRectRgn(0, 0, 0, 0), whole = CreateRectRgn(0, 0, 10, 8);
  // Side by side, the two squares become one span 0-10 over rows 0-5. The strip below has the same
  // span, so the bands then join into a single rectangle.
  CombineRgn(u, left, right, RGN_OR);
  // u is destination and first operand at once, so its old rectangles must be read before they are
  // replaced.
  EXPECT_EQ(CombineRgn(u, u, below, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(u, whole));
  // A hole and its filling give the whole again.
  HRGN hole = CreateRectRgn(3, 3, 6, 6);
  // Cutting the hole leaves three bands: rows 0-3, rows 3-6 in two spans, and rows 6-8. Filling it
  // makes the middle span 0-10 again, and all three must merge for the equality below to hold.
  CombineRgn(u, whole, hole, RGN_DIFF);
  EXPECT_FALSE(EqualRgn(u, whole));
  CombineRgn(u, u, hole, RGN_OR);
  EXPECT_TRUE(EqualRgn(u, whole));
  for (HRGN r : {left, right, below, u, whole, hole}) DeleteObject(r);
}

TEST(Region, Queries) {
  HRGN r = CreateRectRgn(10, 20, 0, 5);  // corners put in order
  TRect box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 5, 10, 20}));
  // The left and top edges belong to the region, the right and bottom edges do not.
  EXPECT_TRUE(PtInRegion(r, 0, 5));
  EXPECT_FALSE(PtInRegion(r, 10, 5));
  EXPECT_FALSE(PtInRegion(r, 0, 20));
  // The first rectangle starts at x = 10, just outside the exclusive right edge. The second shares
  // the single point (9, 19) with the region.
  TRect touching{10, 5, 12, 8}, overlapping{9, 19, 12, 30};
  EXPECT_FALSE(RectInRegion(r, &touching));
  EXPECT_TRUE(RectInRegion(r, &overlapping));
  EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (TRect{5, 0, 15, 15}));
  // The left edge is at 5, so this shift would overflow a 32-bit coordinate. The refused call must
  // leave the region where it was, as the next box shows.
  EXPECT_EQ(OffsetRgn(r, 0x7FFFFFFF, 0), RGN_ERROR);  // would leave the coordinate range
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (TRect{5, 0, 15, 15}));
  // Equal corners are accepted and make the region empty.
  EXPECT_TRUE(SetRectRgn(r, 1, 1, 1, 1));
  EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
  DeleteObject(r);
}

TEST(Region, Polygons) {
  TPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
  HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
  // This refers to the region held behind t, so it may be used only until t is deleted at the end.
  TRegion& region = FindRegion(t)->region;
  int count = 0;
  // Rectangles of a region do not overlap, so their summed areas count each point once: rows 0 to
  // 9 give 10 + 9 + ... + 1 = 55.
  for (const TRect& r : region.Rects()) count += r.Width() * r.Height();
  EXPECT_EQ(count, 55);  // integer points with x + y < 10
  EXPECT_TRUE(region.Contains(0, 9));
  EXPECT_FALSE(region.Contains(1, 9));
  // Two overlapping squares wound the same way: WINDING fills the overlap, ALTERNATE not.
  TPoint squares[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {3, 3}, {9, 3}, {9, 9}, {3, 9}};
  // Splits the flat array of eight points into two polygons of four.
  int counts[] = {4, 4};
  HRGN w = CreatePolyPolygonRgn(squares, counts, 2, WINDING);
  HRGN a = CreatePolyPolygonRgn(squares, counts, 2, ALTERNATE);
  // Point (4, 4) lies in both squares: its winding number is 2, which is not zero, but its
  // crossing count is even.
  EXPECT_TRUE(PtInRegion(w, 4, 4));
  EXPECT_FALSE(PtInRegion(a, 4, 4));
  EXPECT_TRUE(PtInRegion(a, 1, 1));
  EXPECT_TRUE(PtInRegion(a, 8, 8));
  // An unknown fill mode yields a zero handle, so there is nothing to delete for it.
  EXPECT_EQ(CreatePolygonRgn(tri, 3, 7), 0u);
  for (HRGN r : {t, w, a}) DeleteObject(r);
}

// Brute-force membership of an integer point (no vertex or edge of the cases below passes
// through one, so boundary rules do not matter).
bool InsidePolygons(const std::vector<std::vector<TDPoint>>& polygons, int fillMode, double x, double y) {
  int winding = 0, crossings = 0;
  for (const auto& poly : polygons) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
      TDPoint p = poly[i], q = poly[(i + 1) % poly.size()];
      // An edge counts if exactly one end is at or above the row. This counts a vertex shared by
      // two edges consistently and skips horizontal edges, so the division below never has a zero
      // divisor.
      if ((p.y <= y) == (q.y <= y)) continue;
      double xc = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
      // The ray runs to the left, so crossings to the right of the point are ignored.
      if (xc > x) continue;
      ++crossings;
      // Edges going down add one and edges going up take one away, so oppositely wound outlines
      // cancel.
      winding += q.y > p.y ? 1 : -1;
    }
  }
  return fillMode == WINDING ? winding != 0 : crossings % 2 == 1;
}

TEST(Region, SlantedPolygonsMatchPointTest) {
  struct Case {
    const char* name;
    std::vector<std::vector<TDPoint>> polygons;
  };
  const Case cases[] = {
      {"steep sliver", {{{10.3, -0.6}, {11.7, -0.6}, {13.2, 95.4}, {11.4, 95.4}}}},
      {"shallow wedge", {{{-0.4, 3.3}, {90.6, 20.9}, {-0.4, 27.1}}}},
      {"rotated square", {{{40.3, 0.2}, {80.1, 40.3}, {39.8, 80.4}, {0.2, 39.9}}}},
      {"self-crossing star",
       {{{50.3, 0.4}, {79.6, 90.3}, {2.2, 34.6}, {98.1, 34.7}, {21.3, 90.2}}}},
      {"two crossing slabs", {{{0.3, 0.4}, {20.2, 0.4}, {70.6, 60.2}, {50.7, 60.2}},
                              {{70.4, 0.3}, {90.2, 0.3}, {40.1, 60.3}, {20.7, 60.3}}}},
  };
  for (const Case& c : cases) {
    for (int mode : {ALTERNATE, WINDING}) {
      std::optional<TRegion> r = TRegion::FromPolygons(c.polygons, mode);
      ASSERT_TRUE(r) << c.name;
      // Mismatches are summed, so a bad shape gives one failure per mode rather than thousands.
      int wrong = 0;
      // The shapes lie between -0.6 and 98.1, so the grid also tests points outside on every side.
      for (int y = -2; y < 100; ++y) {
        for (int x = -2; x < 100; ++x) wrong += r->Contains(x, y) != InsidePolygons(c.polygons, mode, x, y);
      }
      EXPECT_EQ(wrong, 0) << c.name << " mode " << mode;
    }
  }
}

TEST(Region, NearlyVerticalEdgesOverHugeHeightsAreOneBand) {
  // A parallelogram millions of rows tall whose sides drift by a fraction of a pixel: each row
  // has the same span, so it is one rectangle and takes no time.
  std::vector<std::vector<TDPoint>> p{{{0.5, -5e7}, {10.5, -5e7}, {10.6, 5e7}, {0.6, 5e7}}};
  std::optional<TRegion> r = TRegion::FromPolygons(p, WINDING);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->Rects().size(), 1u);
  // The left side moves from 0.5 to 0.6, so the first whole x inside is 1. The right side moves
  // from 10.5 to 10.6, so the last is 10 and the exclusive edge is 11.
  EXPECT_EQ(r->Rects()[0].left, 1);
  EXPECT_EQ(r->Rects()[0].right, 11);
}

TEST(Region, RegionDataRoundTrip) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), u = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(u, a, b, RGN_XOR);
  // A null buffer asks for the size needed: a 32-byte header and four XOR rectangles of 16 bytes,
  // 96 in all.
  std::uint32_t size = GetRegionData(u, 0, nullptr);
  EXPECT_EQ(size, 32u + 4 * 16);
  std::vector<std::uint8_t> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  EXPECT_EQ(GetRegionData(u, size - 1, data), 0u);  // too small
  EXPECT_EQ(GetRegionData(u, size, data), size);
  EXPECT_EQ(data->rdh.dwSize, 32u);
  EXPECT_EQ(data->rdh.iType, RDH_RECTANGLES);
  EXPECT_EQ(data->rdh.nCount, 4u);
  EXPECT_EQ(data->rdh.nRgnSize, 64u);
  EXPECT_EQ(data->rdh.rcBound, (TRect{0, 0, 15, 15}));
  HRGN back = ExtCreateRegion(nullptr, size, data);
  ASSERT_NE(back, 0u);
  EXPECT_TRUE(EqualRgn(back, u));
  // A transform scales the rectangles.
  XFORM twice{2, 0, 0, 2, 1, 0};
  HRGN scaled = ExtCreateRegion(&twice, size, data);
  TRect box;
  GetRgnBox(scaled, &box);
  // The transform maps x to 2x + 1 and y to 2y, so the bounds (0,0)-(15,15) become (1,0)-(31,30).
  EXPECT_EQ(box, (TRect{1, 0, 31, 30}));
  for (HRGN r : {a, b, u, back, scaled}) DeleteObject(r);
}

TEST(Region, UnsortedRectanglesAreJoined) {
  std::vector<std::uint8_t> bytes(32 + 3 * 16);
  // The bounds in the header are left at zero, yet the result must cover the rectangles that
  // follow.
  RGNDATAHEADER h{32, RDH_RECTANGLES, 3, 48, {0, 0, 0, 0}};
  std::memcpy(bytes.data(), &h, 32);
  TRect rects[] = {{5, 5, 15, 15}, {0, 0, 10, 10}, {3, 3, 1, 1}};  // overlapping, then empty
  std::memcpy(bytes.data() + 32, rects, sizeof rects);
  std::optional<TRegion> r = RegionFromData(bytes.data(), bytes.size());
  ASSERT_TRUE(r);
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), u = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(u, a, b, RGN_OR);
  // The union built through handles is the reference, so equality shows that overlapping input was
  // brought to the same normal form.
  EXPECT_EQ(*r, FindRegion(u)->region);
  for (HRGN x : {a, b, u}) DeleteObject(x);
}

TEST(Region, MalformedRegionDataIsRejected) {
  // Builds a header followed by zeroed rectangle bytes. Only the fields under test vary; the
  // region size and bounds stay zero.
  auto make = [](std::uint32_t dwSize, std::uint32_t iType, std::uint32_t nCount, std::size_t rectBytes) {
    std::vector<std::uint8_t> bytes(32 + rectBytes);
    RGNDATAHEADER h{dwSize, iType, nCount, 0, {}};
    std::memcpy(bytes.data(), &h, 32);
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Kept apart from the buffer length so that a case can claim fewer bytes than exist, as the
    // 31-byte header does.
    std::size_t size;
  };
  // The count of 2 needs 64 bytes where 48 are given. The huge count guards against 32-bit
  // arithmetic: 32 + 0xFFFFFFFF * 16 would wrap to 16 and seem to fit.
  std::vector<Case> cases = {
      {"short header", make(32, 1, 0, 0), 31},
      {"wrong header size", make(40, 1, 0, 16), 48},
      {"wrong type", make(32, 2, 1, 16), 48},
      {"count past the end", make(32, 1, 2, 16), 48},
      {"huge count", make(32, 1, 0xFFFFFFFF, 16), 48},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(RegionFromData(c.bytes.data(), c.size)) << c.name;
    EXPECT_EQ(ExtCreateRegion(nullptr, static_cast<std::uint32_t>(c.size), reinterpret_cast<const RGNDATA*>(c.bytes.data())), 0u)
        << c.name;
  }
  EXPECT_EQ(ExtCreateRegion(nullptr, 100, nullptr), 0u);
  // An empty list is a valid empty region.
  std::vector<std::uint8_t> empty = make(32, 1, 0, 0);
  std::optional<TRegion> r = RegionFromData(empty.data(), empty.size());
  ASSERT_TRUE(r);
  // A valid empty region is a filled optional, unlike the rejected data above.
  EXPECT_TRUE(r->Empty());
}

TEST(Region, ManyRectanglesStayFast) {
  // A checkerboard of 200 x 200 cells given cell by cell: the union is built by one sweep.
  std::vector<TRect> cells;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      // Cells of even sum touch only at corners and neighbouring rows differ, so nothing can merge
      // and all 20000 rectangles must survive.
      if ((x + y) % 2 == 0) cells.push_back({x, y, x + 1, y + 1});
    }
  }
  std::optional<TRegion> r = TRegion::FromRects(cells);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Rects().size(), cells.size());
  EXPECT_TRUE(r->Contains(2, 0));
  EXPECT_FALSE(r->Contains(1, 0));
}

}  // namespace
}  // namespace platform
