// Bitmap records: image items and their pictures, merged raster operations, banded pictures,
// pattern fills, and DIBs whose parts lie outside their record.
#include <tuple>

#include "export/core/metafile/metafile_processor.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/metafile/left_out_picture.h"
#include "tests/export/core/dib_builder.h"
#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace platform;

class MetafileBitmaps : public MetafileTest {
 protected:
  void StretchDIBits(const TDib& dib, int x, int y, int cx, int cy, std::uint32_t rop = SRCCOPY) {
    EMRSTRETCHDIBITS r{};
    r.rclBounds = {x, y, x + cx - 1, y + cy - 1};
    r.xDest = x;
    r.yDest = y;
    r.cxDest = cx;
    r.cyDest = cy;
    r.cxSrc = 4;
    r.cySrc = 3;
    r.dwRop = rop;
    w.StretchDIBits(r, dib.info, dib.bits);
  }
  void StretchBlt(const TDib& dib, int x, int y, int cx, int cy, std::uint32_t rop, int cxSrc = 4) {
    EMRSTRETCHBLT r{};
    r.rclBounds = {std::min(x, x + cx), y, std::max(x, x + cx) - 1, y + cy - 1};
    r.xDest = x;
    r.yDest = y;
    r.cxDest = cx;
    r.cyDest = cy;
    r.dwRop = rop;
    r.cxSrc = cxSrc;
    r.cySrc = 3;
    r.xformSrc = XFORM{};
    w.StretchBlt(r, dib.info, dib.bits);
  }
  // The 4 x 3 picture copied unscaled with its top left corner at (x, 0).
  void BitBlt(const TDib& dib, int x) {
    EMRBITBLT r{};
    r.rclBounds = {x, 0, x + 3, 2};
    r.xDest = x;
    r.cxDest = 4;
    r.cyDest = 3;
    r.dwRop = SRCCOPY;
    w.BitBlt(r, dib.info, dib.bits);
  }
  // The picture's pixels, row by row, as 0xBBGGRR.
  std::vector<std::uint32_t> Pixels(Integer index) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(Picture(index));
    std::vector<std::uint32_t> out;
    if (!bitmap) return out;
    for (int y = 0; y < bitmap->Height(); ++y)
      for (int x = 0; x < bitmap->Width(); ++x) out.push_back(static_cast<std::uint32_t>(bitmap->GetPixel(x, y)));
    return out;
  }
  static std::vector<std::uint32_t> Decoded(const TDib& dib) {
    const TDecodedDib d = DecodeDib(dib.info.data(), dib.info.size(), dib.bits.data(), dib.bits.size());
    std::vector<std::uint32_t> out;
    for (int y = 0; y < d.surface.Height(); ++y)
      for (int x = 0; x < d.surface.Width(); ++x) out.push_back(d.surface.GetPixel(x, y));
    return out;
  }
};

TEST_F(MetafileBitmaps, AStretchDIBitsPictureFillsItsDestination) {
  const TDib dib({});
  StretchDIBits(dib, 10, 20, 40, 30);
  const auto items = Play(100, 0);
  EXPECT_EQ(items, (std::vector<std::string>{"Image #0 @110,20 40x30 stretch"}));
  EXPECT_EQ(Pixels(0), Decoded(dib));
}

TEST_F(MetafileBitmaps, BitBltPicturesHonourTheItemsToRender) {
  const TDib dib({});
  BitBlt(dib, 0);
  engine.SetItemsToRender({ox::irText, ox::irShape});
  engine.EndDoc();
  engine.BeginDoc();
  EXPECT_TRUE(Play().empty());
  EXPECT_EQ(engine.GetImageResource(0), nullptr);
}

TEST_F(MetafileBitmaps, AMaskedPictureMergesIntoOneItem) {
  // The mask ANDed, then the picture ORed onto exactly the same place.
  TDibForm form;
  const TDib mask(form), picture(form);
  StretchBlt(mask, 10, 10, 4, 3, SRCAND);
  StretchBlt(picture, 10, 10, 4, 3, SRCPAINT);
  StretchBlt(picture, 10, 10, 5, 3, SRCCOPY);  // another width: a picture of its own
  const auto items = Play();
  EXPECT_EQ(items, (std::vector<std::string>{"Image #0 @10,10 4x3 stretch", "Image #1 @10,10 5x3 stretch"}));
  const std::vector<std::uint32_t> source = Decoded(picture);
  ASSERT_EQ(Pixels(0).size(), source.size());
  EXPECT_EQ(Pixels(0), source);  // white AND p OR p
  EXPECT_EQ(engine.GetImageResource(2), nullptr);
}

TEST_F(MetafileBitmaps, AMirroredStretchUnderAClipRectangle) {
  EMRINTERSECTCLIPRECT clip{};
  clip.rclClip = {0, 0, 100, 100};
  w.Add(EMR_INTERSECTCLIPRECT, clip);
  const TDib dib({});
  StretchBlt(dib, 20, 0, -10, 3, SRCCOPY);
  const auto items = Play();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], "Image #0 @10,0 -10x3 stretch center");
}

TEST_F(MetafileBitmaps, BandedPicturesJoinInImageOrder) {
  for (const bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    TDibForm whole;
    whole.width = 3;
    whole.height = topDown ? -6 : 6;
    const TDib image(whole);
    // Three bands of two rows, in the order a banding producer sends them: a bottom-up picture
    // bottom band first.
    for (std::uint32_t band = 0; band < 3; ++band) {
      const TDib part = image.Band(static_cast<int>(band) * 2, 2);
      EMRSETDIBITSTODEVICE r{};
      r.rclBounds = {5, 5, 7, 10};
      r.xDest = 5;
      r.yDest = 5;
      r.cxSrc = 3;
      r.cySrc = 6;
      r.iStartScan = band * 2;
      r.cScans = 2;
      w.SetDIBitsToDevice(r, part.info, part.bits);
    }
    TItemEngine fresh;
    fresh.BeginDoc();
    const std::vector<Byte> metafile = w.Close();
    ox::ToxMetafileProcessor processor(fresh);
    processor.Execute(metafile, 0, 0);
    const auto items = DumpItems(fresh.Band(ox::btContent)->DocumentItems);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "Image #0 @5,5 3x6 stretch");
    // Shown within its own rectangle, grown with the bands.
    const auto* item = dynamic_cast<const ox::ToxImageItem*>(fresh.Band(ox::btContent)->DocumentItems.front().get());
    ASSERT_NE(item, nullptr);
    const ox::ToxRect& shown = item->DisplayRect;
    EXPECT_EQ(std::tuple(shown.Left, shown.Top, shown.Right, shown.Bottom), std::tuple(5.0, 5.0, 8.0, 11.0));
    const auto* joined = dynamic_cast<const TBitmap*>(fresh.GetImageResource(0));
    ASSERT_NE(joined, nullptr);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < joined->Height(); ++y)
      for (int x = 0; x < joined->Width(); ++x) pixels.push_back(static_cast<std::uint32_t>(joined->GetPixel(x, y)));
    EXPECT_EQ(pixels, Decoded(image));
    w = TEmfWriter();
  }
}

TEST_F(MetafileBitmaps, AStripAfterAShapeAddsNothing) {
  EMRRECTANGLE box{};
  w.Add(EMR_RECTANGLE, box);
  const TDib strip({});
  EMRSETDIBITSTODEVICE r{};
  r.rclBounds = {0, 0, 3, 2};
  r.cxSrc = 4;
  r.cySrc = 3;
  r.iStartScan = 3;
  r.cScans = 3;
  w.SetDIBitsToDevice(r, strip.info, strip.bits);
  const auto items = Play();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(0, 9), "Rectangle");
}

TEST_F(MetafileBitmaps, StripsAndPicturesWithNothingToJoinOrDraw) {
  const TDib strip({});
  EMRSETDIBITSTODEVICE r{};
  r.rclBounds = {0, 0, 3, 2};
  r.cxSrc = 4;
  r.cySrc = 3;
  r.iStartScan = 3;  // a later band with no picture before it
  r.cScans = 3;
  w.SetDIBitsToDevice(r, strip.info, strip.bits);
  TDibForm empty;
  empty.width = 0;
  TDib none(empty);
  none.bits.assign(4, 0);  // bits, but no pixel to decode into
  StretchDIBits(none, 0, 0, 4, 3);
  EXPECT_TRUE(Play().empty());
  EXPECT_EQ(engine.GetImageResource(0), nullptr);
}

// The first band of a banded picture that cannot be decoded leaves no picture-less item.
TEST_F(MetafileBitmaps, AFirstBandThatCannotBeDecodedLeavesNoItem) {
  for (const bool pixels : {false, true}) {
    SCOPED_TRACE(pixels ? "a colour table past the record" : "no pixels");
    TDibForm form;
    form.bitCount = 8;
    form.colours = 4;
    if (!pixels) form.width = 0;
    TDib band(form);
    const std::uint32_t many = 256;
    if (pixels) std::memcpy(band.info.data() + 32, &many, 4);
    if (!pixels) band.bits.assign(4, 0);
    EMRSETDIBITSTODEVICE r{};
    r.rclBounds = {0, 0, 3, 2};
    r.cxSrc = 4;
    r.cySrc = 3;
    r.cScans = 3;
    w.SetDIBitsToDevice(r, band.info, band.bits);
    EXPECT_TRUE(Play().empty());
    EXPECT_EQ(engine.GetImageResource(0), nullptr);
    w = TEmfWriter();
    Items().clear();
  }
}

TEST_F(MetafileBitmaps, PatternFillsTileTheWholeArea) {
  TDibForm form;
  form.width = 8;
  form.height = 8;
  form.bitCount = 1;
  const TDib pattern(form);
  w.CreatePatternBrush(EMR_CREATEDIBPATTERNBRUSHPT, 1, DIB_RGB_COLORS, pattern.info, pattern.bits);
  w.AddValue(EMR_SELECTOBJECT, 1);
  EMRBITBLT fill{};
  fill.rclBounds = {0, 0, 19, 9};
  fill.cxDest = 20;
  fill.cyDest = 10;
  fill.dwRop = PATCOPY;
  w.BitBlt(fill, {}, {});
  w.CreateBrushIndirect(2, LOGBRUSH{BS_HATCHED, 0xFF, HS_CROSS});
  w.AddValue(EMR_SELECTOBJECT, 2);
  w.BitBlt(fill, {}, {});  // a hatched brush: the rectangle only
  const auto items = Play();
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Rectangle 0,0 20,10 pen=1/000000/clear brush=FFFFFF/solid/pattern", "Clip mode=1 0,0,20,10",
                       "Image #0 @0,0 8x8 stretch", "Image #0 @8,0 8x8 stretch", "Image #0 @16,0 8x8 stretch",
                       "Image #0 @0,8 8x8 stretch", "Image #0 @8,8 8x8 stretch", "Image #0 @16,8 8x8 stretch",
                       "Clip restore", "Rectangle 0,0 20,10 pen=1/000000/clear brush=0000FF/cross"}));
}

TEST_F(MetafileBitmaps, ATransparentBlitKeepsItsColourOut) {
  const TDib dib({});
  EMRTRANSPARENTBLT r{};
  r.rclBounds = {0, 0, 3, 2};
  r.cxDest = 4;
  r.cyDest = 3;
  r.cxSrc = 4;
  r.cySrc = 3;
  r.dwRop = 0x00FF00;  // the transparent colour
  w.Add(EMR_TRANSPARENTBLT, r);  // first without a bitmap: nothing
  w.StretchBlt(r, dib.info, dib.bits);
  bytes = w.Close();
  RetypeStretchBlts(bytes, EMR_TRANSPARENTBLT);
  ox::ToxMetafileProcessor processor(engine);
  processor.Execute(bytes, 0, 0);
  const auto items = DumpPage(engine);
  EXPECT_EQ(items, (std::vector<std::string>{"Image #0 @0,0 4x3 stretch transparent=00FF00", "EOF"}));
}

TEST_F(MetafileBitmaps, DibPartsOutsideTheRecordAreErrors) {
  const TDib dib({});
  StretchDIBits(dib, 0, 0, 4, 3);
  bytes = w.Close();
  // The STRETCHDIBITS record is the first after the header: its offBitsSrc made to point past it.
  std::uint32_t headerSize;
  std::memcpy(&headerSize, bytes.data() + 4, 4);
  const std::uint32_t far = 100000;
  std::memcpy(bytes.data() + headerSize + offsetof(EMRSTRETCHDIBITS, offBitsSrc), &far, 4);
  ox::ToxMetafileProcessor processor(engine);
  processor.Execute(bytes, 0, 0);
  EXPECT_EQ(DumpPage(engine), std::vector<std::string>{"EOF"});
  ASSERT_EQ(processor.Warnings().Errors.size(), 1u);
  EXPECT_NE(processor.Warnings().Errors[0].find("EMR_STRETCHDIBITS record at offset"), std::string::npos);
}

TEST_F(MetafileBitmaps, AColourTableLargerThanItsRecordIsNeverRead) {
  TDibForm form;
  form.bitCount = 8;
  form.colours = 4;
  TDib dib(form);
  // The header claims 256 colours while the record holds 4.
  const std::uint32_t many = 256;
  std::memcpy(dib.info.data() + 32, &many, 4);
  StretchDIBits(dib, 0, 0, 4, 3);
  const auto items = Play();
  EXPECT_TRUE(items.empty());
  ASSERT_EQ(warnings.Errors.size(), 1u);
  EXPECT_EQ(engine.GetImageResource(0), nullptr);
}

// A run-length picture of 67,108,864 x 4 pixels in two bytes (its end mark): no buffer of that
// size is made, the record leaves no item, and the engine says a picture was left out.
TEST_F(MetafileBitmaps, APictureLargerThanItsDataIsLeftOutWithAWarning) {
  TDibForm form;
  form.bitCount = 8;
  form.colours = 4;
  TDib dib(form);
  const std::uint32_t width = 67108864, height = 4, rle8 = BI_RLE8;
  std::memcpy(dib.info.data() + 4, &width, 4);
  std::memcpy(dib.info.data() + 8, &height, 4);
  std::memcpy(dib.info.data() + 16, &rle8, 4);
  dib.bits = {0, 1};
  StretchDIBits(dib, 0, 0, 40, 30);
  EXPECT_TRUE(Play().empty());
  EXPECT_EQ(engine.GetImageResource(0), nullptr);
  ASSERT_EQ(warnings.Errors.size(), 1u);
  EXPECT_NE(warnings.Errors[0].find("67108864 x 4 pixels"), std::string::npos) << warnings.Errors[0];
  ASSERT_EQ(engine.ContentWarnings().size(), 1u);
  EXPECT_EQ(engine.ContentWarnings()[0],
            "A picture was left out of a page: Bitmap image of 67108864 x 4 pixels has more pixels than its data of 2 "
            "bytes can set");
}

// An uncompressed picture whose bits end before its last row is left out the same way: an
// error for the record and a content warning saying why, for each record that draws pictures.
TEST_F(MetafileBitmaps, APictureShorterThanItsRowsIsLeftOutWithAWarning) {
  TDibForm form;
  form.bitCount = 8;
  form.colours = 4;
  TDib dib(form);
  dib.bits.resize(6);  // 3 rows of 4 bytes declared
  StretchDIBits(dib, 0, 0, 40, 30);
  StretchBlt(dib, 50, 0, 40, 30, SRCCOPY);
  BitBlt(dib, 100);
  EXPECT_TRUE(Play().empty());
  EXPECT_EQ(engine.GetImageResource(0), nullptr);
  EXPECT_EQ(warnings.Errors.size(), 3u);
  const std::string why = "A picture was left out of a page: Bitmap image of 4 x 3 pixels needs 12 bytes of data and has 6";
  EXPECT_EQ(engine.ContentWarnings(), (std::vector<std::string>{why, why, why}));
}

// A metafile that says in a comment of its own that its recording left a picture out (the
// recorder did, for bits it could not keep) gets the warning a picture that cannot be decoded
// gets; other comments say nothing, and neither does the note to an engine without pictures.
TEST_F(MetafileBitmaps, ANoteThatThePictureWasLeftOutWhileRecordingIsReported) {
  const std::vector<Byte> note = LeftOutPictureComment("Bitmap image is not valid");
  const std::vector<Byte> other{'G', 'D', 'I', 'C', 2, 0, 0, 0};
  w.GdiComment(other);
  w.GdiComment(note);
  w.GdiComment(std::vector<Byte>(note.begin(), note.begin() + 3));  // too short to be one
  EXPECT_TRUE(Play().empty());
  EXPECT_EQ(engine.ContentWarnings(), std::vector<std::string>{"A picture was left out of a page: Bitmap image is not valid"});
  ASSERT_EQ(warnings.Errors.size(), 1u);
  EXPECT_NE(warnings.Errors[0].find("the bitmap was left out: Bitmap image is not valid"), std::string::npos)
      << warnings.Errors[0];

  engine.EndDoc();
  engine.SetCapabilities(ox::ToxCapabilities{ox::ckText, ox::ckShape});
  engine.BeginDoc();
  w = TEmfWriter();
  w.GdiComment(note);
  Play();
  EXPECT_TRUE(engine.ContentWarnings().empty());
  EXPECT_TRUE(warnings.Errors.empty());
}

TEST_F(MetafileBitmaps, FillsWithoutABitmapBecomeRectangles) {
  EMRSTRETCHBLT r{};
  r.rclBounds = {10, 10, 29, 19};
  r.cxDest = 20;
  r.cyDest = 10;
  r.dwRop = PATCOPY;
  w.AddValue(EMR_SETBKMODE, TRANSPARENT);
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(GRAY_BRUSH));
  w.StretchBlt(r, {}, {});
  const auto items = Play();
  EXPECT_EQ(items, (std::vector<std::string>{"Rectangle 10,10 30,20 pen=1/000000/clear brush=808080/solid"}));
}

}  // namespace
}  // namespace ox_test
