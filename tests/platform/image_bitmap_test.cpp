// TBitmap: pixel formats, resizing, scan lines, transparency, streams, assignment.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/streams.h"

namespace platform {
namespace {

TEST(Bitmap, NewBitmapIsDeviceFormatAndWhite) {
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.PixelFormat(), pfDevice);
  b.SetSize(3, 2);
  EXPECT_EQ(b.Surface().BitCount(), 32);
  EXPECT_EQ(b.GetPixel(2, 1), clWhite);
  // x = 3 is one past the right edge; reading outside gives -1 instead of throwing.
  EXPECT_EQ(b.GetPixel(3, 1), -1);
  b.SetPixelFormat(pf32bit);
  EXPECT_EQ(b.PixelFormat(), pf32bit);
  // The device format is also 32 bits deep here, so it must be remembered apart from the depth:
  // the two states differ only in what PixelFormat reports.
  b.SetPixelFormat(pfDevice);
  EXPECT_EQ(b.PixelFormat(), pfDevice);
}

TEST(Bitmap, ResizeKeepsTheTopLeftPart) {
  TBitmap b(2, 2, pf24bit);
  b.SetPixel(0, 0, clRed);
  b.SetPixel(1, 1, clBlue);
  b.SetSize(3, 1);
  EXPECT_EQ(b.GetPixel(0, 0), clRed);
  EXPECT_EQ(b.GetPixel(1, 0), clWhite);
  EXPECT_EQ(b.GetPixel(2, 0), clWhite);
  // Row 1 was dropped by the resize to height 1. Growing again must give fresh white, not the blue
  // that once stood at (1, 1).
  b.SetHeight(2);
  EXPECT_EQ(b.GetPixel(1, 1), clWhite);
  // A negative width gives an empty bitmap, not an error.
  b.SetSize(-5, 4);
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, PixelFormatsConvert) {
  struct Case {
    TPixelFormat format;
    int bits;
  };
  TBitmap b(4, 2, pf24bit);
  b.SetPixel(0, 0, clRed);
  b.SetPixel(3, 1, clLime);
  for (const Case& c : {Case{pf8bit, 8}, Case{pf4bit, 4}, Case{pf15bit, 16}, Case{pf16bit, 16}, Case{pf32bit, 32},
                        Case{pf24bit, 24}}) {
    // The conversions are chained, each starting from the previous result, so red and lime must
    // survive every palette and bit layout on the way. The 15-bit and 16-bit formats both use 16
    // bits per pixel and are told apart by their masks.
    b.SetPixelFormat(c.format);
    EXPECT_EQ(b.PixelFormat(), c.format);
    EXPECT_EQ(b.Surface().BitCount(), c.bits);
    EXPECT_EQ(b.GetPixel(0, 0), clRed) << c.bits;
    EXPECT_EQ(b.GetPixel(3, 1), clLime) << c.bits;
  }
  // pfCustom can be reported but not requested, since it names no layout to convert to. It appears
  // below once the surface has 4-4-4-4 masks, which match none of the named formats.
  EXPECT_THROW(b.SetPixelFormat(pfCustom), EInvalidGraphic);
  b.Surface().Reset(1, 1, 16);
  b.Surface().SetBitFields(TBitFields{0xF00, 0xF0, 0xF, 0xF000});
  EXPECT_EQ(b.PixelFormat(), pfCustom);
}

TEST(Bitmap, MonochromeIsBlackAndWhite) {
  TBitmap b(2, 1, pf24bit);
  b.SetPixel(0, 0, RGB(200, 200, 200));
  b.SetPixel(1, 0, RGB(40, 0, 90));
  b.SetMonochrome(true);
  EXPECT_TRUE(b.Monochrome());
  EXPECT_EQ(b.PixelFormat(), pf1bit);
  EXPECT_EQ(b.GetPixel(0, 0), clWhite);
  EXPECT_EQ(b.GetPixel(1, 0), clBlack);
  // 8 bits from monochrome: raw indices 0 (black) and 1 (white).
  b.SetPixelFormat(pf8bit);
  EXPECT_EQ(b.ScanLine(0)[0], 1);
  EXPECT_EQ(b.ScanLine(0)[1], 0);
  b.SetMonochrome(true);
  // Leaving monochrome goes to the device format, not back to the 8-bit format the bitmap had
  // before.
  b.SetMonochrome(false);
  EXPECT_EQ(b.PixelFormat(), pfDevice);
}

TEST(Bitmap, ScanLinesAreRowsOfTheOwnFormat) {
  TBitmap b(5, 3, pf24bit);
  b.SetPixel(1, 2, RGB(1, 2, 3));
  const Byte* bottom = b.ScanLine(2);
  // At three bytes a pixel, x = 1 starts at byte 3, so RGB(1, 2, 3) stores blue 3 there and red 1
  // at byte 5.
  EXPECT_EQ(bottom[3], 3);  // B, G, R
  EXPECT_EQ(bottom[5], 1);
  EXPECT_EQ(b.ScanLine(0) - b.ScanLine(1), 16);  // 15 bytes padded to 16, rows bottom-up
  EXPECT_THROW(b.ScanLine(3), EInvalidGraphicOperation);
  EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(Bitmap, TransparentColourAutoAndFixed) {
  TBitmap b(3, 3, pf24bit);
  EXPECT_EQ(b.TransparentMode(), tmAuto);
  b.SetPixel(0, 2, clAqua);
  EXPECT_EQ(b.TransparentColor(), clAqua);  // the bottom-left pixel
  b.SetTransparentColor(clRed);
  EXPECT_EQ(b.TransparentMode(), tmFixed);
  EXPECT_EQ(b.TransparentColor(), clRed);
  b.SetTransparentMode(tmAuto);
  EXPECT_EQ(b.TransparentColor(), clAqua);
  // Switching from automatic to fixed keeps the colour found so far, so blackening the corner
  // pixel afterwards no longer changes the answer.
  b.SetTransparentMode(tmFixed);
  b.SetPixel(0, 2, clBlack);
  EXPECT_EQ(b.TransparentColor(), clAqua);
  // With no pixels there is no corner to read, so the result is clDefault.
  EXPECT_EQ(TBitmap().TransparentColor(), clDefault);
}

TEST(Bitmap, TransparentBitmapDrawsAroundItsColour) {
  TBitmap b(2, 1, pf24bit);
  b.SetPixel(0, 0, clFuchsia);
  b.SetPixel(1, 0, clNavy);
  b.SetTransparent(true);
  b.SetTransparentColor(clFuchsia);
  TPixelSurface target(2, 1, 24);
  target.Fill(clYellow);
  // The fuchsia pixel is skipped, so the yellow already in the target remains at x = 0 while navy
  // is copied to x = 1.
  b.DrawOnto(target, TRect{0, 0, 2, 1});
  EXPECT_EQ(target.GetPixel(0, 0), static_cast<std::uint32_t>(clYellow));
  EXPECT_EQ(target.GetPixel(1, 0), static_cast<std::uint32_t>(clNavy));
}

TEST(Bitmap, StreamRoundTripLeavesPositionAfterThePicture) {
  TBitmap b(3, 2, pf8bit);
  b.SetPixel(2, 1, clMaroon);
  TMemoryStream stream;
  // The bytes before and after the picture show that saving and loading work from the current
  // position, and that loading consumes the picture's own bytes and none of the trailer.
  stream.WriteString("xy");
  b.SaveToStream(stream);
  const Int64 end = stream.Position();
  stream.WriteString("trailer");
  stream.SetPosition(2);
  TBitmap c;
  c.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), end);
  EXPECT_EQ(c.PixelFormat(), pf8bit);
  EXPECT_EQ(c.GetPixel(2, 1), clMaroon);
  EXPECT_EQ(c.GetPixel(0, 0), clWhite);

  // Bad data leaves the bitmap as it was; no data gives an empty bitmap.
  TStringStream bad(std::string("BM") + std::string(40, '\x7F'));
  // The signature is right but the header after it is not, so the old pixels may be replaced only
  // after decoding has succeeded.
  EXPECT_THROW(c.LoadFromStream(bad), EInvalidGraphic);
  EXPECT_EQ(c.GetPixel(2, 1), clMaroon);
  TStringStream none;
  c.LoadFromStream(none);
  EXPECT_TRUE(c.Empty());
  TStringStream out;
  // Saving an empty bitmap writes nothing, which matches loading: an empty stream gives an empty
  // bitmap back.
  c.SaveToStream(out);
  EXPECT_EQ(out.Size(), 0);
}

TEST(Bitmap, PackedDibRoundTrip) {
  TBitmap b(2, 2, pf16bit);
  b.SetPixel(1, 0, clRed);
  // A packed DIB is the picture without the BMP file header, so it is loaded through its own
  // method.
  const std::string dib = b.SaveToPackedDib();
  TBitmap c;
  c.LoadFromPackedDib(reinterpret_cast<const Byte*>(dib.data()), dib.size());
  EXPECT_EQ(c.PixelFormat(), pf16bit);
  EXPECT_EQ(c.GetPixel(1, 0), clRed);
}

TEST(Bitmap, AssignCopiesPixelsAndSettings) {
  TBitmap a(2, 2, pf4bit);
  a.SetPixel(1, 1, clTeal);
  a.SetTransparent(true);
  a.SetTransparentColor(clTeal);
  TBitmap b;
  b.Assign(a);
  // Changing the source after the assignment shows that b does not follow later edits to a.
  a.SetPixel(1, 1, clBlack);
  EXPECT_EQ(b.PixelFormat(), pf4bit);
  EXPECT_EQ(b.GetPixel(1, 1), clTeal);
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(b.TransparentColor(), clTeal);
  auto clone = b.Clone();
  // The class name confirms what the clone really is before the cast on the next line relies on
  // it.
  EXPECT_EQ(clone->ClassName(), "TBitmap");
  EXPECT_EQ(static_cast<TBitmap&>(*clone).GetPixel(1, 1), clTeal);
}

TEST(Bitmap, ChangesAreReported) {
  TBitmap b;
  int changes = 0;
  // The handler is attached before the first change, and the total of 3 requires one notification
  // from each of the three calls that follow.
  b.OnChange = [&](TGraphic&) { ++changes; };
  b.SetSize(1, 1);
  b.SetPixel(0, 0, clRed);
  b.SetPixelFormat(pf8bit);
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace platform
