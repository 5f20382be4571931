// A metafile picture drawn onto a recording context (a page recorded for export) is recorded as
// it draws: its records in the page's recording, within the picture's rectangle and clipped to
// it, under the page's own mapping, and the page's state, objects and clip as they were after.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pen_brush.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "tests/platform/pure_colours.h"

namespace platform {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

using TScene = std::function<void(HDC)>;

// The picture: 80 x 40 pixels, drawn in a window of 200 x 100 stretched over them.
constexpr int kPictureWidth = 80, kPictureHeight = 40;
// The page: 160 x 120 pixels.
constexpr int kPageWidth = 160, kPageHeight = 120;

HENHMETAFILE Record(int width, int height, const TScene& scene) {
  const TRect frame{0, 0, EmfPixelsToHimetric(width), EmfPixelsToHimetric(height)};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  scene(dc);
  return CloseEnhMetaFile(dc);
}

// A red rectangle over the window's (20, 10) - (180, 90), with a black outline; `overflow`
// makes it reach far beyond the window. The picture leaves its objects, colours, mapping and
// a clip of its own selected, as a metafile may.
void RedRectangle(HDC dc, HBRUSH red, bool overflow) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 200, 100, nullptr);
  SetViewportExtEx(dc, kPictureWidth, kPictureHeight, nullptr);
  SelectObject(dc, red);
  SetTextColor(dc, kRed);
  SetBkMode(dc, OPAQUE);
  IntersectClipRect(dc, -1000, -1000, 1000, 1000);
  if (overflow) Rectangle(dc, -300, -300, 500, 400);
  else Rectangle(dc, 20, 10, 180, 90);
}

std::unique_ptr<TMetafile> Picture(bool overflow = false) {
  const HBRUSH red = CreateSolidBrush(kRed);
  auto picture = std::make_unique<TMetafile>();
  picture->SetHandle(Record(kPictureWidth, kPictureHeight, [&](HDC dc) { RedRectangle(dc, red, overflow); }));
  DeleteObject(red);
  return picture;
}

// The page's recording played back 1:1 onto a white raster.
HDC PlayedPage(const TScene& page) {
  const HENHMETAFILE recorded = Record(kPageWidth, kPageHeight, page);
  EXPECT_NE(recorded, 0u);
  const std::shared_ptr<const TEnhMetaFile> bytes = FindEnhMetaFile(recorded);
  EXPECT_TRUE(bytes && ValidateEnhMetaFile(bytes->Bytes()).Ok());
  HDC raster = CreateSurfaceDC(kPageWidth, kPageHeight);
  const TRect all{0, 0, kPageWidth, kPageHeight};
  FillRect(raster, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(PlayEnhMetaFile(raster, recorded, &all));
  DeleteEnhMetaFile(recorded);
  return raster;
}

// The box around the pixels of `colour`, and their count.
struct TInk {
  int count = 0;
  TRect box{kPageWidth, kPageHeight, 0, 0};
};

TInk InkOf(HDC dc, COLORREF colour) {
  TInk ink;
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) {
      if (GetPixel(dc, x, y) != colour) continue;
      ++ink.count;
      ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
                 std::max(ink.box.bottom, y + 1)};
    }
  return ink;
}

// Page mappings: plain pixels, and the page-layout editor's zoom (an anisotropic window of 10000
// over a smaller viewport) with an offset.
struct TMapping {
  const char* name;
  std::function<void(HDC)> apply;
  TRect dest;     // the picture's rectangle in the page's logical units
  TRect device;   // the same in page pixels
  TPoint origin;  // the logical origin in page pixels
};

const TMapping kMappings[] = {
    {"pixels", [](HDC) {}, {30, 20, 110, 60}, {30, 20, 110, 60}, {0, 0}},
    {"zoomed",
     [](HDC dc) {
       SetMapMode(dc, MM_ANISOTROPIC);
       SetWindowExtEx(dc, 10000, 10000, nullptr);
       SetViewportExtEx(dc, 5000, 5000, nullptr);
       SetViewportOrgEx(dc, 10, 20, nullptr);
     },
     {40, 40, 280, 160},
     {30, 40, 150, 100},
     {10, 20}},
};

// The red of the picture drawn alone on a page recorded under the mapping, as played back.
TInk RecordedRed(const TMetafile& picture, const TMapping& m) {
  HDC played = PlayedPage([&](HDC dc) {
    m.apply(dc);
    DrawGraphicOnDC(dc, m.dest, picture);
  });
  const TInk red = InkOf(played, kRed);
  DeleteDC(played);
  return red;
}

TEST(MetafilePictureRecording, RecordedAsItDrawsUnderThePagesMapping) {
  const std::unique_ptr<TMetafile> picture = Picture();
  for (const TMapping& m : kMappings) {
    SCOPED_TRACE(m.name);
    // The rectangle covers the middle 80 % of the picture's width and height.
    const TInk red = RecordedRed(*picture, m);
    const double w = m.device.Width(), h = m.device.Height();
    EXPECT_NEAR(red.box.left, m.device.left + 0.1 * w, 2);
    EXPECT_NEAR(red.box.right, m.device.left + 0.9 * w, 2);
    EXPECT_NEAR(red.box.top, m.device.top + 0.1 * h, 2);
    EXPECT_NEAR(red.box.bottom, m.device.top + 0.9 * h, 2);
    EXPECT_GT(red.count, 0.8 * 0.8 * 0.8 * w * h);
    // The same picture drawn straight onto pixels, as printing does.
    HDC direct = CreateSurfaceDC(kPageWidth, kPageHeight);
    const TRect all{0, 0, kPageWidth, kPageHeight};
    FillRect(direct, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    m.apply(direct);
    DrawGraphicOnDC(direct, m.dest, *picture);
    SetMapMode(direct, MM_TEXT);  // pixels are read in logical units
    SetViewportOrgEx(direct, 0, 0, nullptr);
    const TInk printed = InkOf(direct, kRed);
    EXPECT_NEAR(printed.count, red.count, red.count / 20);
    DeleteDC(direct);
  }
}

// The picture's objects, colours, mapping and clip stay its own: the page's state is as before
// on the recording context and in what the recording plays back.
TEST(MetafilePictureRecording, ThePagesStateIsAsItWas) {
  const std::unique_ptr<TMetafile> picture = Picture();
  for (const TMapping& m : kMappings) {
    SCOPED_TRACE(m.name);
    HDC played = PlayedPage([&](HDC dc) {
      m.apply(dc);
      const HBRUSH green = CreateSolidBrush(kGreen);
      SelectObject(dc, green);
      SelectObject(dc, GetStockObject(NULL_PEN));
      SetTextColor(dc, kBlue);
      SetBkMode(dc, TRANSPARENT);
      TSize window, viewport;
      GetWindowExtEx(dc, &window);
      GetViewportExtEx(dc, &viewport);
      DrawGraphicOnDC(dc, m.dest, *picture);
      EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), green);
      EXPECT_EQ(GetTextColor(dc), kBlue);
      EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
      EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
      TSize windowAfter, viewportAfter;
      GetWindowExtEx(dc, &windowAfter);
      GetViewportExtEx(dc, &viewportAfter);
      EXPECT_EQ(windowAfter.cx, window.cx);
      EXPECT_EQ(viewportAfter.cy, viewport.cy);
      HRGN clip = CreateRectRgn(0, 0, 0, 0);
      EXPECT_EQ(GetClipRgn(dc, clip), 0);  // no clip, as before
      DeleteObject(clip);
      // Drawn after the picture with the page's brush, beside and below it.
      Rectangle(dc, 0, 0, m.dest.left, m.dest.top);
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      DeleteObject(green);
    });
    const TInk green = InkOf(played, kGreen);
    EXPECT_EQ(green.box.left, m.origin.x);
    EXPECT_EQ(green.box.top, m.origin.y);
    EXPECT_NEAR(green.box.right, m.device.left, 1);
    EXPECT_NEAR(green.box.bottom, m.device.top, 1);
    EXPECT_GT(InkOf(played, kRed).count, 0);
    DeleteDC(played);
  }
}

TEST(MetafilePictureRecording, ClippedToThePicturesRectangle) {
  const std::unique_ptr<TMetafile> picture = Picture(true);
  for (const TMapping& m : kMappings) {
    SCOPED_TRACE(m.name);
    const TInk red = RecordedRed(*picture, m);
    EXPECT_EQ(red.box.left, m.device.left);
    EXPECT_EQ(red.box.top, m.device.top);
    EXPECT_EQ(red.box.right, m.device.right);
    EXPECT_EQ(red.box.bottom, m.device.bottom);
    EXPECT_EQ(red.count, m.device.Width() * m.device.Height());
  }
}

// A picture that makes and deletes many objects leaves the page's object table small, also
// while the page has states saved (as every picture is drawn inside one).
TEST(MetafilePictureRecording, ThePicturesDeletedObjectsLeaveThePagesTable) {
  constexpr int kBrushes = 600;
  TMetafile picture;
  picture.SetHandle(Record(kPictureWidth, kPictureHeight, [](HDC dc) {
    for (int i = 0; i < kBrushes; ++i) {
      const HBRUSH brush = CreateSolidBrush(i + 1 == kBrushes ? kRed : RGB(0, 0, i % 200));
      SelectObject(dc, brush);
      Rectangle(dc, i % kPictureWidth, 0, kPictureWidth, kPictureHeight);
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      DeleteObject(brush);
    }
  }));
  ASSERT_LT(picture.EnhMetaFile()->Header().nHandles, 32u);
  const TRect frame{0, 0, EmfPixelsToHimetric(kPageWidth), EmfPixelsToHimetric(kPageHeight)};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  SaveDC(dc);
  DrawGraphicOnDC(dc, TRect{0, 0, kPictureWidth, kPictureHeight}, picture);
  RestoreDC(dc, -1);
  const HENHMETAFILE recorded = CloseEnhMetaFile(dc);
  ASSERT_NE(recorded, 0u);
  const std::shared_ptr<const TEnhMetaFile> page = FindEnhMetaFile(recorded);
  EXPECT_LT(page->Header().nHandles, 32u);
  EXPECT_TRUE(ValidateEnhMetaFile(page->Bytes()).Ok());
  DeleteEnhMetaFile(recorded);
}

// On pixels whose mapping turns the picture it is drawn through its records too.
TEST(MetafilePictureRecording, TurnedRasterDrawsTheRecords) {
  const std::unique_ptr<TMetafile> picture = Picture();
  HDC dc = CreateSurfaceDC(kPageWidth, kPageHeight);
  const TRect all{0, 0, kPageWidth, kPageHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetGraphicsMode(dc, GM_ADVANCED);
  const double turn = 30 * 3.14159265358979 / 180;
  const XFORM xform{float(std::cos(turn)), float(std::sin(turn)), float(-std::sin(turn)), float(std::cos(turn)), 60, 10};
  SetWorldTransform(dc, &xform);
  DrawGraphicOnDC(dc, TRect{0, 0, kPictureWidth, kPictureHeight}, *picture);
  // The rectangle's area, 80 % of the picture's each way, turned.
  EXPECT_NEAR(InkOf(dc, kRed).count, 0.64 * kPictureWidth * kPictureHeight, 0.1 * kPictureWidth * kPictureHeight);
  DeleteDC(dc);
}

// A picture that draws itself through pictures in turn stops at the nesting limit.
class TSelfNesting : public TGraphic {
 public:
  std::string ClassName() const override { return "TSelfNesting"; }
  Integer Width() const override { return 10; }
  Integer Height() const override { return 10; }
  bool Empty() const override { return false; }
  void LoadFromStream(TStream&) override {}
  void SaveToStream(TStream&) const override {}
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TSelfNesting>(); }
  bool PlayOnto(TDeviceContext* dc, const TRect& dest) const override {
    ++drawn;
    DrawGraphicOnDC(dc, dest, *this);
    return true;
  }
  mutable int drawn = 0;
};

TEST(MetafilePictureRecording, NestedPicturesStopAtTheLimit) {
  TMetafileDC dc;
  TSelfNesting picture;
  DrawGraphicOnDC(&dc, TRect{0, 0, 10, 10}, picture);
  EXPECT_EQ(picture.drawn, kMaxPictureNesting);
  picture.drawn = 0;
  DrawGraphicOnDC(&dc, TRect{0, 0, 10, 10}, picture);  // the count starts again
  EXPECT_EQ(picture.drawn, kMaxPictureNesting);
}

}  // namespace
}  // namespace platform
