// Pictures with an alpha channel drawn into the metafile recorder: partial alpha travels as one
// ALPHABLEND record (premultiplied 32-bit DIB), which the player composites and the WMF
// conversion turns back into the mask pair; pictures whose alpha is only 0 or 255 keep the mask
// pair of two STRETCHDIBITS.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/metafile_hooks.h"
#include "platform/metafile/wmf_records.h"
#include "tests/platform/wmf_test_support.h"

namespace platform {
namespace {

using wmf_test::EmfRecords;
using wmf_test::TEmfRec;

// One row of blue pixels with the given alpha values (not premultiplied).
std::unique_ptr<TPngImage> BlueRow(const std::vector<std::uint32_t>& alphas) {
  TPixelSurface pixels(static_cast<int>(alphas.size()), 1, 32);
  // A pixel value holds alpha in the top byte and blue in the lowest, so alpha 102 gives
  // 0x660000FF. The blue stays at 255 whatever the alpha; premultiplying is left to the drawing
  // code under test.
  for (std::size_t x = 0; x < alphas.size(); ++x) pixels.SetPixelValue(static_cast<int>(x), 0, alphas[x] << 24 | 0x0000FF);
  auto png = std::make_unique<TPngImage>();
  png->SetSurface(std::move(pixels), true);
  return png;
}

// Draws the picture unscaled with its top left at (2, 3) on a 20 x 10 recording. The bottom of 4
// fits one row only, so a picture from BlueRow is expected here.
std::vector<Byte> Recorded(const std::unique_ptr<TPngImage>& picture) {
  const TPngImage& png = *picture;
  return wmf_test::Record(20, 10, [&](HDC dc) { DrawGraphicOnDC(dc, TRect{2, 3, 2 + png.Width(), 4}, png); });
}

// Comparing the whole list of types also catches an extra or misplaced record, which a search for
// one type would miss.
std::vector<std::uint32_t> Types(const std::vector<TEmfRec>& records) {
  std::vector<std::uint32_t> types;
  for (const TEmfRec& r : records) types.push_back(r.type);
  return types;
}

TEST(PictureAlphaRecord, OnlyFullAndNoAlphaKeepTheMaskPair) {
  const std::vector<TEmfRec> records = EmfRecords(Recorded(BlueRow({255, 0, 255})));
  ASSERT_EQ(Types(records), (std::vector<std::uint32_t>{EMR_HEADER, EMR_STRETCHDIBITS, EMR_STRETCHDIBITS, EMR_EOF}));
  // The order matters: the AND clears the opaque pixels and keeps the rest, then the OR puts the
  // colours into the cleared places.
  EXPECT_EQ(records[1].As<EMRSTRETCHDIBITS>().dwRop, SRCAND);
  EXPECT_EQ(records[2].As<EMRSTRETCHDIBITS>().dwRop, SRCPAINT);
}

// One pixel with partial alpha, here 102 of 255, is enough to move the whole row to the blend
// record.
TEST(PictureAlphaRecord, PartialAlphaIsOneAlphaBlendWithPremultipliedPixels) {
  const std::vector<TEmfRec> records = EmfRecords(Recorded(BlueRow({255, 102, 0})));
  ASSERT_EQ(Types(records), (std::vector<std::uint32_t>{EMR_HEADER, EMR_ALPHABLEND, EMR_EOF}));
  const auto blend = records[1].As<EMRALPHABLEND>();
  // BLENDFUNCTION: AC_SRC_OVER, no flags, source constant alpha 255, AC_SRC_ALPHA.
  EXPECT_EQ(blend.dwRop, 0x01FF0000u);
  EXPECT_EQ(blend.xDest, 2);
  EXPECT_EQ(blend.yDest, 3);
  EXPECT_EQ(blend.cxDest, 3);
  EXPECT_EQ(blend.cyDest, 1);
  EXPECT_EQ(blend.cxSrc, 3);
  EXPECT_EQ(blend.cySrc, 1);
  // Record bounds include their last pixel: 2 + 3 - 1 = 4 across and 3 + 1 - 1 = 3 down.
  EXPECT_EQ(blend.rclBounds, (RECTL{2, 3, 4, 3}));
  const auto view = EmfBlit(records[1].View());
  ASSERT_TRUE(view) << view.Error();
  // The header alone, with no colour table or masks after it.
  EXPECT_EQ(view->source.bmi.size(), 40u);
  const BITMAPINFOHEADER header = view->source.InfoHeader();
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(header.biCompression, BI_RGB);
  ASSERT_EQ(view->source.bits.size(), 12u);
  const std::vector<Byte> bgra(view->source.bits.begin(), view->source.bits.end());
  // Bytes run blue, green, red, alpha. The middle blue is 255 * 102 / 255 = 102, and the
  // transparent pixel loses its colour altogether.
  EXPECT_EQ(bgra, (std::vector<Byte>{255, 0, 0, 255, 102, 0, 0, 102, 0, 0, 0, 0}));
}

TEST(PictureAlphaRecord, PlayedOntoARasterTheAlphaBlendComposites) {
  const std::vector<Byte> emf = Recorded(BlueRow({255, 102, 0}));
  const HENHMETAFILE handle = SetEnhMetaFileBits(static_cast<std::uint32_t>(emf.size()), emf.data());
  ASSERT_NE(handle, 0u);
  TBitmap page(20, 10, pf24bit);
  page.Canvas()->Brush().SetColor(clYellow);
  page.Canvas()->FillRect(TRect{0, 0, 20, 10});
  // The same size as the recording, so pixels keep their places and can be read at (2, 3) onwards.
  const TRect frame{0, 0, 20, 10};
  PlayEnhMetaFile(page.Canvas()->Handle(), handle, &frame);
  DeleteEnhMetaFile(handle);
  EXPECT_EQ(page.GetPixel(2, 3), TColor(0xFF0000));
  // Red and green keep 255 * (1 - 0.4) = 153 = 0x99 of the yellow; blue is the premultiplied 102 =
  // 0x66, added without scaling it by alpha again.
  EXPECT_EQ(page.GetPixel(3, 3), TColor(0x669999));  // 0.4 blue over yellow
  EXPECT_EQ(page.GetPixel(4, 3), clYellow);
}

TEST(PictureAlphaRecord, WmfConversionTurnsTheAlphaBlendIntoTheMaskPair) {
  const std::vector<Byte> emf = Recorded(BlueRow({255, 153, 102}));
  const std::optional<std::vector<Byte>> wmf = ConvertEmfToPlaceableWmf(emf, 1440);
  ASSERT_TRUE(wmf);
  const std::vector<wmf_test::TWmfRec> blits = wmf_test::ParseWmf(*wmf).Of(META_STRETCHDIB);
  // Stops here on any other count, since both entries are indexed below.
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].L(0), SRCAND);
  EXPECT_EQ(blits[1].L(0), SRCPAINT);
}

}  // namespace
}  // namespace platform
