// A picture far larger than what its clip shows (a picture wider than the page, cut at the page's
// edges) is drawn from the part that shows only: recorded into a page's metafile, the bitmap the
// recording holds is about the size of that part, and on pixels and played back the picture lies
// where the whole would.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/rtl/streams.h"
#include "tests/platform/pure_colours.h"
#include "tests/platform/saved_graphic.h"

namespace platform {
namespace {

using test::kBlue;
using test::kRed;
using test::kWhite;

constexpr int kPageWidth = 400, kPageHeight = 300;

// 3000 x 2000 pixels, blue left of column 1500 and red from it: too many to decode as it is
// loaded, so it is decoded when drawn.
std::unique_ptr<TPngImage> Halves() {
  TPixelSurface halves(3000, 2000, 24);
  for (int y = 0; y < halves.Height(); ++y)
    for (int x = 0; x < halves.Width(); ++x) halves.SetPixel(x, y, x < 1500 ? kBlue : kRed);
  TPngImage source;
  source.SetSurface(std::move(halves), false);
  TStringStream stream(test::Saved(source));
  auto png = std::make_unique<TPngImage>();
  png->LoadFromStream(stream);
  return png;
}

// Page mappings: plain pixels, and the page-layout editor's zoom (a window of 10000 over a
// viewport of 5000, offset). `dest` puts the halves' border at page pixel 200 and cuts the
// picture to page pixels (100, 100) - (300, 200).
struct TMapping {
  const char* name;
  std::function<void(HDC)> apply;
  TRect dest, clip;  // logical
};

const TMapping kMappings[] = {
    {"pixels", [](HDC) {}, {-1300, 0, 1700, 2000}, {100, 100, 300, 200}},
    {"zoomed",
     [](HDC dc) {
       SetMapMode(dc, MM_ANISOTROPIC);
       SetWindowExtEx(dc, 10000, 10000, nullptr);
       SetViewportExtEx(dc, 5000, 5000, nullptr);
       SetViewportOrgEx(dc, 10, 20, nullptr);
     },
     {-2620, -40, 3380, 3960},
     {180, 160, 580, 360}},
};

// The context's mapping and clip as they were afterwards.
void DrawCut(HDC dc, const TMapping& m, const TPngImage& png) {
  const int saved = SaveDC(dc);
  m.apply(dc);
  IntersectClipRect(dc, m.clip.left, m.clip.top, m.clip.right, m.clip.bottom);
  DrawGraphicOnDC(dc, m.dest, png);
  RestoreDC(dc, saved);
}

// The halves as the page shows them: blue left of the border, red right of it, white outside
// the clip (a pixel of rounding allowed at the border).
void ExpectShown(HDC page, const std::string& name) {
  EXPECT_EQ(GetPixel(page, 105, 150), kBlue) << name;
  EXPECT_EQ(GetPixel(page, 198, 105), kBlue) << name;
  EXPECT_EQ(GetPixel(page, 202, 195), kRed) << name;
  EXPECT_EQ(GetPixel(page, 295, 150), kRed) << name;
  for (const TPoint p : {TPoint{98, 150}, TPoint{302, 150}, TPoint{200, 98}, TPoint{200, 202}})
    EXPECT_EQ(GetPixel(page, p.x, p.y), kWhite) << name << " at " << p.x << ", " << p.y;
}

HDC WhitePage() {
  HDC raster = CreateSurfaceDC(kPageWidth, kPageHeight);
  const TRect all{0, 0, kPageWidth, kPageHeight};
  FillRect(raster, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return raster;
}

TEST(ClippedPicture, RecordedOnlyWhereItShows) {
  const std::unique_ptr<TPngImage> png = Halves();
  for (const TMapping& m : kMappings) {
    const TRect frame{0, 0, EmfPixelsToHimetric(kPageWidth), EmfPixelsToHimetric(kPageHeight)};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    DrawCut(dc, m, *png);
    const HENHMETAFILE recorded = CloseEnhMetaFile(dc);
    ASSERT_NE(recorded, 0u) << m.name;
    const std::shared_ptr<const TEnhMetaFile> bytes = FindEnhMetaFile(recorded);
    ASSERT_TRUE(bytes) << m.name;
    TEmfReader reader(bytes->Bytes());
    int bitmaps = 0;
    reader.ForEachRecord([&](const TEmfRecord& r) {
      if (r.type != EMR_STRETCHDIBITS) return true;
      ++bitmaps;
      const auto blit = EmfBlit(r);
      EXPECT_TRUE(blit) << blit.Error();
      if (!blit) return true;
      // The shown part is 200 x 100 page pixels of a picture drawn at 3000 x 2000: its pixels
      // and a few around them, in the colours drawn.
      const BITMAPINFOHEADER header = blit->source.InfoHeader();
      EXPECT_EQ(header.biBitCount, 32) << m.name;
      EXPECT_LE(header.biWidth, 210) << m.name;
      EXPECT_LE(std::abs(header.biHeight), 110) << m.name;
      return true;
    });
    EXPECT_EQ(bitmaps, 1) << m.name;
    HDC played = WhitePage();
    const TRect all{0, 0, kPageWidth, kPageHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played, recorded, &all)) << m.name;
    ExpectShown(played, m.name + std::string(" played back"));
    DeleteDC(played);
    DeleteEnhMetaFile(recorded);
  }
}

TEST(ClippedPicture, DrawnOnPixelsWhereTheWholeWouldBe) {
  const std::unique_ptr<TPngImage> png = Halves();
  for (const TMapping& m : kMappings) {
    HDC page = WhitePage();
    DrawCut(page, m, *png);
    ExpectShown(page, m.name);
    DeleteDC(page);
  }
}

}  // namespace
}  // namespace platform
