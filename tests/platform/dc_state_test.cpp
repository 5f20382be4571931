// Device-context state: saved states, mapping, transforms, attributes, objects, clip queries.
#include <gtest/gtest.h>

#include "platform/gdi/gdi_dc.h"

namespace platform {
namespace {

// Checks the device-context functions by changing state and reading it back, through the query
// functions or by sending a point through ToDevice, which turns the current mapping into plain
// numbers. The fixture takes the screen context before each test and releases it afterwards.
// Several tests leave settings changed while others expect the initial ones, so GetDC must hand
// out a context in its default state. Within a test the order of calls matters, because most steps
// build on the state left by earlier ones. The palette test makes a surface context instead, since
// it has to read a pixel back.
class DcState : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = GetDC(0); }
  void TearDown() override { ReleaseDC(0, dc_); }
  // LPtoDP converts in place, so the point is a local copy.
  TPoint ToDevice(int x, int y) {
    TPoint p{x, y};
    LPtoDP(dc_, &p, 1);
    return p;
  }
  HDC dc_ = nullptr;
};

TEST_F(DcState, ScreenContext) {
  EXPECT_EQ(GetDeviceCaps(dc_, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc_, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc_, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(dc_, VERTRES), 1080);
  EXPECT_EQ(GetDeviceCaps(dc_, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc_, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(dc_, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetPixel(dc_, 1, 1), CLR_INVALID);  // measuring only
  // Drawing still reports success, although this context has no pixels to read back.
  EXPECT_TRUE(Rectangle(dc_, 0, 0, 10, 10));
  TRect box;
  EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 0, 1920, 1080}));
}

// The failure value differs by function. GetClipRgn needs -1, because 0 already means that a
// context has no clip region.
TEST_F(DcState, NullContextFails) {
  EXPECT_EQ(SaveDC(nullptr), 0);
  EXPECT_FALSE(RestoreDC(nullptr, -1));
  EXPECT_EQ(SetMapMode(nullptr, MM_TEXT), 0);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), 0u);
  EXPECT_EQ(GetClipRgn(nullptr, 0), -1);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

// An id is the depth of the stack after saving. States 1, 2 and 3 hold text colours 1, 2 and 3.
TEST_F(DcState, SaveAndRestoreIds) {
  SetTextColor(dc_, 1);
  EXPECT_EQ(SaveDC(dc_), 1);
  SetTextColor(dc_, 2);
  EXPECT_EQ(SaveDC(dc_), 2);
  SetTextColor(dc_, 3);
  EXPECT_EQ(SaveDC(dc_), 3);
  SetTextColor(dc_, 4);
  // With three saved states, 0 is no id, 4 is above the top and -4 lies before the first. A
  // refused restore must leave the stack alone, as the next successful one shows.
  EXPECT_FALSE(RestoreDC(dc_, 0));
  EXPECT_FALSE(RestoreDC(dc_, 4));
  EXPECT_FALSE(RestoreDC(dc_, -4));
  EXPECT_TRUE(RestoreDC(dc_, 2));  // discards state 3 as well
  EXPECT_EQ(GetTextColor(dc_), 2u);
  EXPECT_FALSE(RestoreDC(dc_, 3));
  EXPECT_EQ(SaveDC(dc_), 2);  // ids continue from the remaining depth
  SetTextColor(dc_, 5);
  EXPECT_TRUE(RestoreDC(dc_, -2));  // relative: two back
  EXPECT_EQ(GetTextColor(dc_), 1u);
  // Restoring two back from depth 2 used up state 1, so the stack is empty.
  EXPECT_FALSE(RestoreDC(dc_, -1));
}

TEST_F(DcState, RestoreBringsBackMappingClipAndObjects) {
  SaveDC(dc_);
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 10, 10, nullptr);
  SetViewportExtEx(dc_, 20, 20, nullptr);
  IntersectClipRect(dc_, 0, 0, 5, 5);
  HPEN pen = CreatePen(PS_DASH, 0, 0);
  SelectObject(dc_, pen);
  // The extents scale by 20/10, so 3 becomes 6.
  EXPECT_EQ(ToDevice(3, 3), (TPoint{6, 6}));
  RestoreDC(dc_, -1);
  EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
  EXPECT_EQ(ToDevice(3, 3), (TPoint{3, 3}));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc_, rgn), 0);
  // The restore also took the dashed pen out of the context, so it can be deleted below without
  // being selected.
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_PEN), GetStockObject(BLACK_PEN));
  DeleteObject(rgn);
  DeleteObject(pen);
}

TEST_F(DcState, GraphicsModeAndWorldTransform) {
  EXPECT_EQ(GetGraphicsMode(dc_), GM_COMPATIBLE);
  XFORM shift{1, 0, 0, 1, 10, 0};
  EXPECT_FALSE(SetWorldTransform(dc_, &shift));  // compatible mode refuses
  EXPECT_EQ(SetGraphicsMode(dc_, GM_ADVANCED), GM_COMPATIBLE);
  // An invalid mode returns 0 and changes nothing: the next call still finds GM_ADVANCED as the
  // previous mode.
  EXPECT_EQ(SetGraphicsMode(dc_, 0), 0);
  EXPECT_EQ(SetGraphicsMode(dc_, GM_ADVANCED), GM_ADVANCED);
  ASSERT_TRUE(SetWorldTransform(dc_, &shift));
  XFORM scale{2, 0, 0, 2, 0, 0};
  // Left multiply: the new transform applies first, then the old one.
  ASSERT_TRUE(ModifyWorldTransform(dc_, &scale, MWT_LEFTMULTIPLY));
  // Scaling first gives 1 * 2 = 2, then the shift adds 10.
  EXPECT_EQ(ToDevice(1, 0), (TPoint{12, 0}));
  XFORM got;
  GetWorldTransform(dc_, &got);
  EXPECT_FLOAT_EQ(got.eM11, 2);
  EXPECT_FLOAT_EQ(got.eDx, 10);
  ASSERT_TRUE(SetWorldTransform(dc_, &shift));
  ASSERT_TRUE(ModifyWorldTransform(dc_, &scale, MWT_RIGHTMULTIPLY));
  // Now the shift comes first: (1 + 10) * 2 = 22.
  EXPECT_EQ(ToDevice(1, 0), (TPoint{22, 0}));
  // The determinant is 0, so this matrix has no inverse and is refused.
  XFORM singular{0, 0, 0, 0, 1, 1};
  EXPECT_FALSE(SetWorldTransform(dc_, &singular));
  // Compatible mode ignores the transform; callers reset it before leaving advanced mode.
  EXPECT_EQ(SetGraphicsMode(dc_, GM_COMPATIBLE), GM_ADVANCED);
  EXPECT_EQ(ToDevice(1, 0), (TPoint{1, 0}));
  SetGraphicsMode(dc_, GM_ADVANCED);
  EXPECT_TRUE(ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY));
  EXPECT_EQ(ToDevice(1, 0), (TPoint{1, 0}));
}

TEST_F(DcState, MapModesAndExtents) {
  EXPECT_EQ(SetMapMode(dc_, 0), 0);
  EXPECT_EQ(SetMapMode(dc_, 9), 0);
  EXPECT_EQ(GetMapMode(dc_), MM_TEXT);
  TSize old;
  EXPECT_TRUE(SetWindowExtEx(dc_, 50, 50, &old));  // ignored in MM_TEXT
  TSize ext;
  GetWindowExtEx(dc_, &ext);
  EXPECT_EQ(ext, (TSize{1, 1}));
  EXPECT_EQ(SetMapMode(dc_, MM_ISOTROPIC), MM_TEXT);
  SetWindowExtEx(dc_, 100, 100, nullptr);
  SetViewportExtEx(dc_, 50, 25, nullptr);
  GetViewportExtEx(dc_, &ext);
  // The scales asked for are 50/100 and 25/100. The smaller, 0.25, applied to the window extent of
  // 100 gives 25 on both axes.
  EXPECT_EQ(ext, (TSize{25, 25}));  // both axes take the smaller scale
  EXPECT_FALSE(SetViewportExtEx(dc_, 0, 5, nullptr));
  SetMapMode(dc_, MM_LOMETRIC);
  // 254 tenths of a millimetre are one inch, which is 96 pixels at this context's resolution.
  EXPECT_EQ(ToDevice(254, -254), (TPoint{96, 96}));  // tenths of a millimetre, y upwards
  SetMapMode(dc_, MM_TWIPS);
  // A twip is 1/1440 inch, so this is one inch again.
  EXPECT_EQ(ToDevice(1440, 0), (TPoint{96, 0}));
}

TEST_F(DcState, LogicalToDeviceRounding) {
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 100, 100, nullptr);
  SetViewportExtEx(dc_, 50, 25, nullptr);
  struct Case {
    TPoint logical, device;
  };
  // The scale is 1/2 across and 1/4 down, and halves round towards positive infinity: 0.5 becomes
  // 1 and 1.5 becomes 2, but -0.5 becomes 0 and -1.5 becomes -1.
  const Case cases[] = {{{1, 1}, {1, 0}},     {{3, 3}, {2, 1}},  {{-1, -1}, {0, 0}},
                        {{-3, -3}, {-1, -1}}, {{2, 2}, {1, 1}},  {{100, 100}, {50, 25}}};
  for (const Case& c : cases) EXPECT_EQ(ToDevice(c.logical.x, c.logical.y), c.device) << c.logical.x;
  TPoint back{25, 10};
  DPtoLP(dc_, &back, 1);
  // The way back multiplies by the inverse scales: 25 * 2 and 10 * 4.
  EXPECT_EQ(back, (TPoint{50, 40}));
}

TEST_F(DcState, OriginArithmetic) {
  SetWindowOrgEx(dc_, 10, 10, nullptr);
  TPoint old;
  // Moving the window origin back by (5, 7).
  EXPECT_TRUE(OffsetWindowOrgEx(dc_, -5, -7, &old));
  EXPECT_EQ(old, (TPoint{10, 10}));
  TPoint org;
  GetWindowOrgEx(dc_, &org);
  EXPECT_EQ(org, (TPoint{5, 3}));
  EXPECT_EQ(ToDevice(5, 3), (TPoint{0, 0}));
  SetViewportOrgEx(dc_, 100, 50, nullptr);
  OffsetViewportOrgEx(dc_, 1, 2, &old);
  EXPECT_EQ(old, (TPoint{100, 50}));
  // Device = logical - window origin + viewport origin: 5 - 5 + 101 and 3 - 3 + 52.
  EXPECT_EQ(ToDevice(5, 3), (TPoint{101, 52}));
  SetMapMode(dc_, MM_ANISOTROPIC);
  SetWindowExtEx(dc_, 10, 10, nullptr);
  SetViewportExtEx(dc_, 10, 10, nullptr);
  ScaleViewportExtEx(dc_, 3, 2, 1, 2, nullptr);
  TSize ext;
  GetViewportExtEx(dc_, &ext);
  // Each axis is multiplied, then divided: 10 * 3 / 2 = 15 and 10 * 1 / 2 = 5.
  EXPECT_EQ(ext, (TSize{15, 5}));
  // The second argument is the horizontal divisor, and zero is refused.
  EXPECT_FALSE(ScaleWindowExtEx(dc_, 1, 0, 1, 1, nullptr));
}

TEST_F(DcState, AttributesReturnPreviousValues) {
  EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
  // A value out of range returns 0 and keeps the current mode, as the next line confirms.
  EXPECT_EQ(SetBkMode(dc_, 7), 0);
  EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
  EXPECT_EQ(SetROP2(dc_, R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(SetROP2(dc_, 17), 0);
  EXPECT_EQ(SetTextAlign(dc_, TA_RTLREADING), 0u);
  EXPECT_EQ(GetTextAlign(dc_), TA_RTLREADING);
  EXPECT_EQ(SetTextCharacterExtra(dc_, 3), 0);
  EXPECT_EQ(GetTextCharacterExtra(dc_), 3);
  EXPECT_EQ(SetPolyFillMode(dc_, WINDING), ALTERNATE);
  EXPECT_EQ(SetStretchBltMode(dc_, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(SetBkColor(dc_, 0x123456), 0xFFFFFFu);
  TPoint org;
  SetBrushOrgEx(dc_, 3, 4, nullptr);
  GetBrushOrgEx(dc_, &org);
  EXPECT_EQ(org, (TPoint{3, 4}));
  float oldLimit = 0;
  EXPECT_TRUE(SetMiterLimit(dc_, 4, &oldLimit));
  EXPECT_FLOAT_EQ(oldLimit, 10);
  TPoint cp;
  MoveToEx(dc_, 7, 8, nullptr);
  GetCurrentPositionEx(dc_, &cp);
  EXPECT_EQ(cp, (TPoint{7, 8}));
}

TEST_F(DcState, ObjectsStayAliveWhileSelected) {
  HPEN pen = CreatePen(PS_SOLID, 2, 0x0000FF);
  HBRUSH brush = CreateHatchBrush(HS_CROSS, 0x00FF00);
  EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc_, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc_, OBJ_BRUSH), brush);
  // Deleting a selected pen succeeds, but the context must keep it usable: drawing still works,
  // and the next selection returns its handle as the previous pen.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(Rectangle(dc_, 0, 0, 5, 5));
  EXPECT_EQ(SelectObject(dc_, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(dc_, 0x7FFFFFF0u), 0u);  // unknown handle
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectW(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(lb.lbHatch, HS_CROSS);
  EXPECT_EQ(lb.lbColor, 0x00FF00u);
  HPEN dash = CreatePen(PS_DASH, 0, 0x112233);
  LOGPEN lp{};
  // With no buffer, the call returns the size that a buffer would need.
  EXPECT_EQ(GetObjectW(dash, 0, nullptr), static_cast<int>(sizeof lp));
  GetObjectW(dash, sizeof lp, &lp);
  EXPECT_EQ(lp.lopnStyle, PS_DASH);
  EXPECT_EQ(lp.lopnColor, 0x112233u);
  EXPECT_EQ(GetObjectType(dash), OBJ_PEN);
  // The stock brush goes back in first, so that the hatch brush is no longer selected when it is
  // deleted.
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  DeleteObject(dash);
}

TEST_F(DcState, ClipRegionQueries) {
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(GetClipRgn(dc_, rgn), 0);
  SetWindowOrgEx(dc_, 100, 0, nullptr);
  EXPECT_EQ(IntersectClipRect(dc_, 110, 5, 130, 25), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc_, rgn), 1);
  TRect box;
  GetRgnBox(rgn, &box);
  // The window origin is at x = 100, so logical 110 to 130 becomes device 10 to 30.
  EXPECT_EQ(box, (TRect{10, 5, 30, 25}));  // device coordinates
  EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{110, 5, 130, 25}));  // logical coordinates
  EXPECT_TRUE(PtVisible(dc_, 115, 10));
  EXPECT_FALSE(PtVisible(dc_, 105, 10));
  // A region equal to the saved clip box brings the clip back after other changes.
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  GetClipRgn(dc_, saved);
  ExcludeClipRect(dc_, 110, 5, 120, 25);
  // Selecting a region replaces the clip instead of intersecting with it, so the strip from 110 to
  // 120 cut out above becomes visible again.
  EXPECT_EQ(SelectClipRgn(dc_, saved), SIMPLEREGION);
  GetClipBox(dc_, &box);
  EXPECT_EQ(box, (TRect{110, 5, 130, 25}));
  // Region 0 removes the clip, and the query below then reports that none is set.
  EXPECT_EQ(SelectClipRgn(dc_, 0), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc_, rgn), 0);
  // Intersecting with nothing gives an empty clip.
  IntersectClipRect(dc_, 0, 0, 10, 10);
  EXPECT_EQ(IntersectClipRect(dc_, 200, 200, 210, 210), NULLREGION);
  EXPECT_EQ(GetClipBox(dc_, &box), NULLREGION);
  DeleteObject(rgn);
  DeleteObject(saved);
}

TEST_F(DcState, PathRecordingRules) {
  // No path has been begun, so there is nothing to end or fill.
  EXPECT_FALSE(EndPath(dc_));
  EXPECT_FALSE(FillPath(dc_));
  EXPECT_TRUE(BeginPath(dc_));
  MoveToEx(dc_, 0, 0, nullptr);
  LineTo(dc_, 10, 0);
  LineTo(dc_, 10, 10);
  EXPECT_TRUE(CloseFigure(dc_));
  EXPECT_FALSE(CloseFigure(dc_));  // no open figure
  Ellipse(dc_, 0, 0, 5, 5);
  EXPECT_FALSE(StrokePath(dc_));   // still recording
  EXPECT_TRUE(EndPath(dc_));
  HDC dc = dc_;
  // The closed polygon is one figure and the ellipse the other.
  ASSERT_EQ(dc->Path().figures.size(), 2u);
  // Closing sets a flag and does not repeat the start point, so just (0,0), (10,0) and (10,10) are
  // stored.
  EXPECT_EQ(dc->Path().figures[0].points.size(), 3u);
  EXPECT_TRUE(dc->Path().figures[0].closed);
  EXPECT_TRUE(StrokePath(dc_));
  EXPECT_TRUE(AbortPath(dc_));
}

TEST(DcPalette, CreateSelectAndQuery) {
  // LOGPALETTE declares room for a single entry. The array right behind it gives CreatePalette the
  // other two in contiguous memory.
  struct {
    LOGPALETTE head;
    PALETTEENTRY more[2];
  } lp{};
  lp.head.palVersion = 0x300;
  lp.head.palNumEntries = 3;
  lp.head.palPalEntry[0] = {255, 0, 0, 0};
  lp.more[0] = {0, 255, 0, 0};
  lp.more[1] = {0, 0, 255, 0};
  HPALETTE pal = CreatePalette(&lp.head);
  ASSERT_NE(pal, 0u);
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 3u);
  PALETTEENTRY e[4] = {};
  // Four entries are asked for from index 1, but only 1 and 2 exist, so e[0] is the green one.
  EXPECT_EQ(GetPaletteEntries(pal, 1, 4, e), 2u);
  EXPECT_EQ(e[0].peGreen, 255);
  // A colour value holds blue in its high byte, so 0xF00000 is a strong blue, closest to entry 2.
  EXPECT_EQ(GetNearestPaletteIndex(pal, 0xF00000), 2u);
  HDC dc = CreateSurfaceDC(2, 1);
  EXPECT_EQ(SelectPalette(dc, pal, false), GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(dc), 0u);
  // Palette-index colours take the selected palette's entries.
  SetPixel(dc, 0, 0, 0x01000001);
  // The high byte 1 marks a palette index and the low word picks entry 1, which reads back as
  // plain green.
  EXPECT_EQ(GetPixel(dc, 0, 0), 0x00FF00u);
  SelectPalette(dc, GetStockObject(DEFAULT_PALETTE), false);
  Word count = 0;
  // For a palette, GetObjectW returns a two-byte entry count, not a structure.
  EXPECT_EQ(GetObjectW(GetStockObject(DEFAULT_PALETTE), sizeof count, &count), 2);
  EXPECT_EQ(count, 20);
  DeleteDC(dc);
  DeleteObject(pal);
}

}  // namespace
}  // namespace platform
