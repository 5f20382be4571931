// The player: a page recorded through the metafile context and played back must look like the
// same calls drawn directly; bad metafiles fail without harm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/region.h"
#include "platform/gdi/raster_target.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_hooks.h"
#include "tests/platform/emf_test_support.h"
#include "tests/platform/font_test_support.h"
#include "tests/platform/pure_colours.h"

namespace platform {
namespace {

// In 0.01 mm the page is 120 * 2540 / 96 = 3175 by 96 * 2540 / 96 = 2540, both exact. A frame made
// from these sizes turns back into the same pixels, so playback at 1:1 needs no scaling that could
// move an edge.
constexpr int kWidth = 120, kHeight = 96;  // whole multiples of 0.01 mm at 96 ppi
using test::kRed;
using test::kBlue;
using test::kGreen;
using test::kWhite;

using TScene = std::function<void(HDC)>;

// A scene of solid shapes that the tests probe at fixed points, so moving a shape means moving the
// probes too. It paints the whole page white first and leaves no object selected or alive, which
// the object counts in the tests rely on.
void Shapes(HDC dc) {
  const TRect all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  const HBRUSH brush = CreateSolidBrush(kBlue);
  const HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Rectangle(dc, 10, 10, 60, 50);
  MoveToEx(dc, 5, 80, nullptr);
  LineTo(dc, 110, 70);
  const TPoint triangle[] = {{70, 10}, {110, 10}, {90, 45}};
  Polygon(dc, triangle, 3);
  SaveDC(dc);
  // The band below is wider and higher than this clip, so only the part in both, x 20 to 40 and y
  // 55 to 65, turns green. A playback that lost the clip would paint the band across the page.
  IntersectClipRect(dc, 20, 55, 40, 65);
  const HBRUSH green = CreateSolidBrush(kGreen);
  const TRect band{0, 52, kWidth, 68};
  FillRect(dc, &band, green);
  // -1 goes back to the latest SaveDC, which removes the clip before the shapes that follow.
  RestoreDC(dc, -1);
  const HRGN region = CreateRectRgn(70, 55, 100, 62);
  FillRgn(dc, region, green);
  const HBRUSH red = CreateSolidBrush(kRed);
  FrameRgn(dc, region, red, 2, 1);
  // This part of the page is still white, so the inversion leaves it black.
  const HRGN inverted = CreateRectRgn(5, 85, 30, 92);
  InvertRgn(dc, inverted);
  DeleteObject(inverted);
  DeleteObject(red);
  PatBlt(dc, 100, 80, 10, 10, BLACKNESS);
  // The old pen and brush go back in first: an object that is still selected into a context must
  // not be deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(region);
  DeleteObject(green);
  DeleteObject(pen);
  DeleteObject(brush);
}

// Text goes through both forms of ExtTextOutW: with the font's own advances for the first word,
// with advances given by the caller for the second.
void Words(HDC dc) {
  const TRect all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -20));
  const HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBlue);
  ExtTextOutW(dc, 8, 10, 0, nullptr, u"Hello", 5, nullptr);
  // One advance for each of the three characters, in place of the font's widths.
  const int dx[] = {14, 14, 14};
  ExtTextOutW(dc, 8, 50, 0, nullptr, u"Abc", 3, dx);
  SelectObject(dc, old);
  DeleteObject(font);
}

// Runs the scene on a recording context. Closing that context ends the recording and yields the
// metafile, whose handle the caller must delete or hand to an owner.
HENHMETAFILE Record(const TScene& scene) {
  // The frame of a recording is in 0.01 mm, not in pixels.
  const TRect frame{0, 0, EmfPixelsToHimetric(kWidth), EmfPixelsToHimetric(kHeight)};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  scene(dc);
  return CloseEnhMetaFile(dc);
}

// Pixels where some channel differs by more than `slack` (anti-aliased edges may round apart).
int Differences(HDC a, HDC b, int width, int height, int slack = 0) {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF p = GetPixel(a, x, y), q = GetPixel(b, x, y);
      // Compares the three 8-bit channels one after another. The first one too far apart counts
      // the pixel, and the break keeps it from being counted again for the others. With a slack of
      // 8, 200 against 208 passes and 200 against 209 counts.
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > slack) {
          ++n;
          break;
        }
    }
  return n;
}

// Counts the pixels that aren't pure white. Two empty pages would also show no differences, so the
// tests ask for some ink as well. A scene has to paint its own white background for the count to
// mean anything.
int Inked(HDC dc, int width, int height) {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) n += GetPixel(dc, x, y) != kWhite;
  return n;
}

struct TCase {
  const char* name;
  TScene scene;
  int tolerance;  // pixels allowed to differ
};

TEST(EmfPlayer, PlaybackAtOneToOneMatchesDrawingDirectly) {
  const TCase cases[] = {{"shapes", Shapes, 0}, {"text", Words, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HENHMETAFILE emf = Record(c.scene);
    ASSERT_NE(emf, 0u);
    HDC direct = CreateSurfaceDC(kWidth, kHeight), played = CreateSurfaceDC(kWidth, kHeight);
    c.scene(direct);
    // Taken after the direct drawing and after both contexts exist, so that only the playback lies
    // between the two counts.
    const std::size_t objects = GdiObjectCount();
    const TRect rect{0, 0, kWidth, kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played, emf, &rect));
    EXPECT_EQ(GdiObjectCount(), objects);  // every object the metafile made is gone
    EXPECT_LE(Differences(direct, played, kWidth, kHeight, 8), c.tolerance);
    EXPECT_GT(Inked(played, kWidth, kHeight), 100);
    DeleteDC(direct);
    DeleteDC(played);
    DeleteEnhMetaFile(emf);
  }
}

// A metafile picture drawn onto a 24-bit page (composed at 24 bits) gives the pixels it gives
// on a 32-bit one, clipped to an uneven region, offset and stretched.
TEST(EmfPlayer, PictureOn24BitPagesMatches32BitPages) {
  const TCase cases[] = {{"shapes", Shapes, 0}, {"text", Words, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMetafile picture;
    // The picture takes over the recorded handle and frees it, so there is no DeleteEnhMetaFile in
    // this test.
    picture.SetHandle(Record(c.scene));
    ASSERT_FALSE(picture.Empty());
    HDC pages[2];
    HBITMAP bitmaps[2];
    for (int i = 0; i < 2; ++i) {
      TRasterTarget target;
      bitmaps[i] = CreateSurfaceBitmap(kWidth + 13, kHeight + 9, i == 0 ? 24 : 32, true, &target);
      // Covers the page with a pattern that depends on the position, masked to 24 bits so that
      // both depths can hold it. A pixel blended wrongly or written outside the clip then shows up
      // as a difference.
      for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x) target.Store(x, y, (x * 2654435761u ^ y * 40503u) & 0xFFFFFFu);
      pages[i] = CreateCompatibleDC(nullptr);
      SelectObject(pages[i], bitmaps[i]);
      HRGN clip = CreateRectRgn(3, 2, 60, 50);
      HRGN more = CreateRectRgn(41, 30, kWidth + 5, kHeight + 7);
      // The two rectangles overlap only partly, so their union, from (3, 2) to (125, 103), has
      // steps in its outline and can't be handled as a single clip rectangle.
      CombineRgn(clip, clip, more, RGN_OR);
      SelectClipRgn(pages[i], clip);
      // Selecting a clip region copies it, so both regions can go at once.
      DeleteObject(clip);
      DeleteObject(more);
      // The target is 127 x 101 pixels for a picture of 120 x 96, so it is both offset and
      // slightly stretched.
      DrawGraphicOnDC(pages[i], TRect{5, 3, kWidth + 12, kHeight + 8}, picture);
    }
    EXPECT_EQ(Differences(pages[0], pages[1], kWidth + 13, kHeight + 9), 0);
    EXPECT_GT(Inked(pages[0], kWidth, kHeight), 100);
    for (int i = 0; i < 2; ++i) {
      // The context goes first, because the bitmap is still selected into it.
      DeleteDC(pages[i]);
      DeleteObject(bitmaps[i]);
    }
  }
}

TEST(EmfPlayer, RestoresTheContextAndKeepsItsMapping) {
  const HENHMETAFILE emf = Record(Shapes);
  // Twice the page in both directions, so that the picture fills only the lower right quarter and
  // the rest shows whether anything strayed.
  HDC dc = CreateSurfaceDC(2 * kWidth, 2 * kHeight);
  // The context's own offset applies to the placement rectangle.
  SetViewportOrgEx(dc, kWidth, kHeight, nullptr);
  // A mark: playback may change the context's state while it runs, but this colour, the graphics
  // mode and the origin must be back afterwards.
  SetTextColor(dc, kGreen);
  const TRect rect{0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(dc, emf, &rect));
  EXPECT_EQ(GetTextColor(dc), kGreen);
  EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
  TPoint origin;
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, kWidth);
  // GetPixel takes logical coordinates, so the offset is removed first to let the probes below
  // name device pixels.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  // Less the offset this is (30, 30) of the scene, inside the blue rectangle.
  EXPECT_EQ(GetPixel(dc, kWidth + 30, kHeight + 30), kBlue);
  EXPECT_EQ(GetPixel(dc, 30, 30), 0u);  // untouched black
  DeleteDC(dc);
  DeleteEnhMetaFile(emf);
}

TEST(EmfPlayer, StretchedToHalfSize) {
  const HENHMETAFILE emf = Record(Shapes);
  HDC dc = CreateSurfaceDC(kWidth, kHeight);
  // Each probe below is a point of the scene with its coordinates halved: (17, 15) shows what was
  // drawn at (34, 30), and (15, 30) the green band at (30, 60).
  const TRect rect{0, 0, kWidth / 2, kHeight / 2};
  EXPECT_TRUE(PlayEnhMetaFile(dc, emf, &rect));
  EXPECT_EQ(GetPixel(dc, 17, 15), kBlue);           // the rectangle's inside, halved
  EXPECT_EQ(GetPixel(dc, 45, 8), kBlue);            // the triangle
  EXPECT_EQ(GetPixel(dc, 2, 2), kWhite);            // background
  EXPECT_EQ(GetPixel(dc, 15, 30), kGreen);          // the clipped band
  EXPECT_EQ(GetPixel(dc, 52, 42), 0u);              // the black PATCOPY block at 100..110
  // Starts at column 61, leaving out column 60, the right edge of the target rectangle.
  for (int y = 0; y < kHeight; ++y)                 // nothing outside the rectangle
    for (int x = kWidth / 2 + 1; x < kWidth; ++x) ASSERT_EQ(GetPixel(dc, x, y), 0u) << x << "," << y;
  DeleteDC(dc);
  DeleteEnhMetaFile(emf);
}

// A blit copying the upper row of a bottom-up 2 x 2 bitmap (red above blue): the blits from a
// device context count the source rectangle's rows from the bitmap's top, StretchDIBits from its
// bottom, so the second record copies the blue row.
TEST(EmfPlayer, SourceRectanglesCountRowsAsTheirRecordsDo) {
  TEmfWriterOptions options;
  options.frame = RECTL{0, 0, EmfPixelsToHimetric(20), EmfPixelsToHimetric(10)};
  TEmfWriter w(options);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = 24;
  // header + 1 points just past the structure, so the vector holds exactly its bytes. A 24-bit
  // bitmap needs no colour table after them.
  const std::vector<Byte> info(reinterpret_cast<const Byte*>(&header), reinterpret_cast<const Byte*>(&header + 1));
  // Rows are padded to a multiple of 4 bytes: two pixels of 3 bytes make 6, so two zero bytes
  // follow in each row. Within a pixel blue comes first.
  const std::vector<Byte> bits{0xFF, 0, 0, 0xFF, 0, 0, 0, 0,   // the bottom row, stored first: blue
                               0, 0, 0xFF, 0, 0, 0xFF, 0, 0};  // the top row: red
  EMRSTRETCHBLT blt{};
  blt.rclBounds = {0, 0, 9, 9};
  blt.cxDest = blt.cyDest = 10;
  blt.dwRop = SRCCOPY;
  blt.cxSrc = 2;
  // One source row, starting at row 0, is stretched over the whole 10 x 10 square. Which row that
  // is decides the square's colour.
  blt.cySrc = 1;
  // The identity has to be set: the zeroed structure would hold a matrix that sends every source
  // point to (0, 0).
  blt.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
  w.StretchBlt(blt, info, bits);
  EMRSTRETCHDIBITS dibits{};
  dibits.rclBounds = {10, 0, 19, 9};
  // Puts the second square beside the first, so that one playback shows both ways of counting.
  dibits.xDest = 10;
  dibits.cxDest = dibits.cyDest = 10;
  dibits.dwRop = SRCCOPY;
  dibits.cxSrc = 2;
  dibits.cySrc = 1;
  w.StretchDIBits(dibits, info, bits);
  const std::vector<Byte> bytes = w.Close();
  const HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data());
  HDC dc = CreateSurfaceDC(20, 10);
  const TRect rect{0, 0, 20, 10};
  EXPECT_TRUE(PlayEnhMetaFile(dc, emf, &rect));
  EXPECT_EQ(GetPixel(dc, 5, 5), kRed);
  EXPECT_EQ(GetPixel(dc, 15, 5), kBlue);
  DeleteDC(dc);
  DeleteEnhMetaFile(emf);
}

TEST(EmfPlayer, MalformedMetafilesFail) {
  const HENHMETAFILE emf = Record(Shapes);
  const std::vector<Byte> good = emf_test::EnhMetaFileBytes(emf);
  DeleteEnhMetaFile(emf);
  HDC dc = CreateSurfaceDC(kWidth, kHeight);
  const TRect rect{0, 0, kWidth, kHeight};
  // The undamaged bytes must play first, so that the failures below come from the damage and not
  // from the recording.
  EXPECT_TRUE(PlayEnhMetaFileBytes(dc, good, rect));
  EXPECT_FALSE(PlayEnhMetaFileBytes(nullptr, good, rect));
  EXPECT_FALSE(PlayEnhMetaFile(dc, 0, &rect));
  EXPECT_FALSE(PlayEnhMetaFileBytes(dc, std::span<const Byte>(good).first(good.size() / 2), rect));

  // A polygon whose point count runs past its record.
  std::vector<Byte> bad = good;
  bool corrupted = false;
  TEmfReader reader(bad);
  reader.ForEachRecord([&](const TEmfRecord& r) {
    if (r.type == EMR_POLYGON16 || r.type == EMR_POLYGON) {
      // The count follows 8 bytes of type and size and 16 of bounds, hence offset 24. With 4 or 8
      // bytes per point, 0x40000000 points come to 0 in 32-bit arithmetic, so a size check done in
      // 32 bits would let this pass.
      const std::uint32_t huge = 0x40000000;
      std::memcpy(bad.data() + r.offset + 24, &huge, 4);
      corrupted = true;
    }
    // One damaged polygon is enough, so the walk ends there.
    return !corrupted;
  });
  ASSERT_TRUE(corrupted);
  // The scene creates its pen and brush before the polygon. A playback that fails at the polygon
  // must still free what it has made by then and put back the context's state.
  const std::size_t objects = GdiObjectCount();
  SetTextColor(dc, kGreen);
  EXPECT_FALSE(PlayEnhMetaFileBytes(dc, bad, rect));
  EXPECT_EQ(GdiObjectCount(), objects);
  EXPECT_EQ(GetTextColor(dc), kGreen);
  DeleteDC(dc);
}

TEST(EmfPlayer, PictureSurfaceDrawsThroughTheHook) {
  const HENHMETAFILE emf = Record(Shapes);
  const auto metafile = FindEnhMetaFile(emf);
  ASSERT_TRUE(metafile);
  // Blue and white must come back exactly at each depth, including the surface with 8 bits per
  // pixel.
  for (int bits : {32, 24, 8}) {
    SCOPED_TRACE(bits);
    TPixelSurface surface(kWidth, kHeight, bits);
    EXPECT_TRUE(PlayEnhMetaFileOnto(*metafile, surface, TRect{0, 0, kWidth, kHeight}, nullptr));
    EXPECT_EQ(surface.GetPixel(30, 30), kBlue);
    EXPECT_EQ(surface.GetPixel(2, 2), kWhite);
  }
  DeleteEnhMetaFile(emf);
}

}  // namespace
}  // namespace platform
