// TBitmap's canvas and HBITMAP: drawing into the pixels of every format, contexts that follow
// changes of size and format, blits between bitmaps, handles in memory contexts, and pictures
// drawn with their transparency on raster and recording contexts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/raster_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/bitmap_canvas.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"

namespace platform {
namespace {

void Fill(TCanvas* canvas, const TRect& r, TColor color) {
  canvas->Brush().SetColor(color);
  canvas->FillRect(r);
}

struct FormatCase {
  TPixelFormat format;
  TColor ink;  // a colour the format holds exactly
};

class DrawingChangesPixels : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DrawingChangesPixels, FillAndLineReachTheBitmap) {
  const FormatCase c = GetParam();
  TBitmap bmp(10, 8, c.format);
  TCanvas* canvas = bmp.Canvas();
  Fill(canvas, Rect(0, 0, 10, 8), clWhite);
  Fill(canvas, Rect(2, 1, 5, 4), c.ink);
  canvas->Pen().SetColor(c.ink);
  canvas->MoveTo(0, 7);
  canvas->LineTo(10, 7);
  EXPECT_EQ(bmp.PixelFormat(), c.format);
  EXPECT_EQ(bmp.GetPixel(2, 1), c.ink);
  EXPECT_EQ(bmp.GetPixel(4, 3), c.ink);
  EXPECT_EQ(bmp.GetPixel(5, 3), clWhite);
  EXPECT_EQ(bmp.GetPixel(2, 4), clWhite);
  EXPECT_EQ(bmp.GetPixel(9, 7), c.ink);
  // Drawing again after the write-back goes on from the written pixels.
  Fill(canvas, Rect(0, 0, 1, 1), c.ink);
  EXPECT_EQ(canvas->Pixel(3, 2), c.ink);
  EXPECT_EQ(bmp.GetPixel(0, 0), c.ink);
  EXPECT_EQ(bmp.GetPixel(4, 3), c.ink);
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawingChangesPixels,
                         ::testing::Values(FormatCase{pfDevice, clRed}, FormatCase{pf32bit, clBlue},
                                           FormatCase{pf24bit, clRed}, FormatCase{pf16bit, clRed},
                                           FormatCase{pf8bit, clRed}, FormatCase{pf4bit, clBlue},
                                           FormatCase{pf1bit, clBlack}));

TEST(BitmapCanvas, ThirtyTwoBitDrawingIsDirectAndBottomUp) {
  TBitmap bmp(4, 3, pf32bit);
  Fill(bmp.Canvas(), Rect(0, 0, 4, 1), clRed);  // top row
  const Byte* top = bmp.ScanLine(0);
  EXPECT_EQ(top[0], 0);    // B
  EXPECT_EQ(top[2], 255);  // R
  EXPECT_EQ(bmp.ScanLine(1)[2], 255);  // white below
  EXPECT_EQ(bmp.ScanLine(1)[1], 255);
  EXPECT_EQ(bmp.ScanLine(0) - bmp.ScanLine(1), 16);  // rows lie bottom-up
}

TEST(BitmapCanvas, WriteBackKeepsTheIndicesOfUntouchedPixels) {
  // Entries 0 and 1 are both black: a write-back by colour would turn index 1 into 0.
  TBitmap bmp(6, 2, pf8bit);
  std::vector<RGBQUAD> palette(256, RGBQUAD{0, 0, 0, 0});
  palette[2] = RGBQUAD{0, 0, 255, 0};  // red
  bmp.SetPalette(palette);
  bmp.ScanLine(0)[0] = 1;
  bmp.ScanLine(1)[5] = 1;
  bmp.Canvas()->Pen().SetColor(TColor(0x0000F0));  // nearest entry: red
  bmp.Canvas()->MoveTo(2, 0);
  bmp.Canvas()->LineTo(4, 0);
  EXPECT_EQ(bmp.ScanLine(0)[0], 1);
  EXPECT_EQ(bmp.ScanLine(1)[5], 1);
  EXPECT_EQ(bmp.ScanLine(0)[2], 2);
  EXPECT_EQ(bmp.ScanLine(0)[3], 2);
  EXPECT_EQ(bmp.ScanLine(0)[4], 15);  // white when made; black in the new table
}

TEST(BitmapCanvas, ContextFollowsSizeAndFormatChanges) {
  TBitmap bmp(4, 4, pf24bit);
  TCanvas* canvas = bmp.Canvas();
  HDC dc = canvas->Handle();
  Fill(canvas, Rect(0, 0, 4, 4), clWhite);
  // Colours for the 8-bit table made below (the picture's own colours).
  Fill(canvas, Rect(0, 3, 1, 4), clBlack);
  Fill(canvas, Rect(1, 3, 2, 4), clBlue);
  bmp.SetSize(40, 30);
  Fill(canvas, Rect(30, 20, 40, 30), clRed);
  EXPECT_EQ(bmp.GetPixel(39, 29), clRed);
  EXPECT_EQ(bmp.GetPixel(3, 3), clWhite);
  bmp.SetPixelFormat(pf8bit);
  EXPECT_EQ(bmp.Palette().size(), 4u);
  Fill(canvas, Rect(0, 0, 40, 2), clBlue);
  EXPECT_EQ(bmp.GetPixel(20, 1), clBlue);
  EXPECT_EQ(bmp.GetPixel(39, 29), clRed);
  Fill(canvas, Rect(0, 10, 40, 11), clRed);  // a pending drawing when the size changes
  bmp.SetSize(5, 12);
  EXPECT_EQ(bmp.GetPixel(4, 10), clRed);
  Fill(canvas, Rect(-10, -10, 100, 100), clBlack);  // limited to the new size
  bmp.SetPixelFormat(pf32bit);
  canvas->Pen().SetColor(clWhite);
  canvas->MoveTo(0, 11);
  canvas->LineTo(50, 11);
  EXPECT_EQ(canvas->Handle(), dc);
  EXPECT_EQ(bmp.GetPixel(4, 11), clWhite);
  EXPECT_EQ(bmp.GetPixel(4, 10), clBlack);
  bmp.SetSize(0, 0);
  Fill(canvas, Rect(0, 0, 10, 10), clRed);  // nothing to draw into
  EXPECT_TRUE(bmp.Empty());
}

TEST(BitmapCanvas, LoadingReplacesPendingDrawing) {
  TBitmap source(3, 3, pf8bit);
  Fill(source.Canvas(), Rect(0, 0, 3, 3), clGreen);
  TStringStream bmpFile;
  source.SaveToStream(bmpFile);
  TBitmap bmp(8, 8, pf4bit);
  Fill(bmp.Canvas(), Rect(0, 0, 8, 8), clRed);  // pending in the 32-bit copy
  bmpFile.SetPosition(0);
  bmp.LoadFromStream(bmpFile);
  EXPECT_EQ(bmp.Width(), 3);
  EXPECT_EQ(bmp.GetPixel(1, 1), clGreen);
  Fill(bmp.Canvas(), Rect(0, 0, 1, 1), clRed);
  EXPECT_EQ(bmp.GetPixel(0, 0), clRed);
  EXPECT_EQ(bmp.GetPixel(2, 2), clGreen);
}

TEST(BitmapCanvas, BitBltBetweenBitmapCanvases) {
  TBitmap source(6, 4, pf8bit);
  Fill(source.Canvas(), Rect(0, 0, 6, 4), clWhite);
  Fill(source.Canvas(), Rect(1, 1, 3, 3), clRed);
  TBitmap dest(10, 10, pf24bit);
  Fill(dest.Canvas(), Rect(0, 0, 10, 10), clBlack);
  ASSERT_TRUE(BitBlt(dest.Canvas()->Handle(), 4, 5, 6, 4, source.Canvas()->Handle(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.GetPixel(3, 5), clBlack);
  EXPECT_EQ(dest.GetPixel(4, 5), clWhite);
  EXPECT_EQ(dest.GetPixel(5, 6), clRed);
  EXPECT_EQ(dest.GetPixel(6, 7), clRed);
  EXPECT_EQ(dest.GetPixel(7, 7), clWhite);
  // And back, stretched, into the 8-bit bitmap.
  ASSERT_TRUE(StretchBlt(source.Canvas()->Handle(), 0, 0, 6, 4, dest.Canvas()->Handle(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(source.GetPixel(5, 3), clBlack);
}

TEST(BitmapHandle, SelectedIntoAMemoryContextDrawsIntoTheBitmap) {
  TBitmap bmp(5, 5, pf24bit);
  Fill(bmp.Canvas(), Rect(0, 0, 5, 5), clWhite);
  HBITMAP handle = bmp.Handle();
  EXPECT_EQ(GetObjectType(handle), OBJ_BITMAP);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, handle);
  EXPECT_NE(old, 0u);
  HBRUSH red = CreateSolidBrush(0x0000FF);
  TRect r{1, 1, 3, 2};
  FillRect(memory, &r, red);
  EXPECT_EQ(bmp.GetPixel(2, 1), clRed);
  EXPECT_EQ(GetPixel(bmp.Canvas()->Handle(), 1, 1), 0x0000FFu);

  // GetDIBits reads the picture (rows bottom-up).
  BITMAPINFO info{};
  EXPECT_EQ(GetDIBits(memory, handle, 0, 5, nullptr, &info, DIB_RGB_COLORS), 5);
  EXPECT_EQ(info.bmiHeader.biBitCount, 24);
  std::vector<Byte> bits(info.bmiHeader.biSizeImage);
  EXPECT_EQ(GetDIBits(memory, handle, 0, 5, bits.data(), &info, DIB_RGB_COLORS), 5);
  const std::size_t stride = bits.size() / 5;
  const Byte* row1 = bits.data() + 3 * stride;  // picture row 1
  EXPECT_EQ(row1[3 * 2 + 2], 255);
  EXPECT_EQ(row1[3 * 2 + 1], 0);

  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(red);
}

TEST(BitmapHandle, ContextsOutliveTheBitmapSafely) {
  HDC memory = CreateCompatibleDC(nullptr);
  {
    TBitmap bmp(4, 4, pf8bit);
    SelectObject(memory, bmp.Handle());
    Fill(bmp.Canvas(), Rect(0, 0, 4, 4), clRed);
  }
  HBRUSH red = CreateSolidBrush(0x0000FF);
  TRect r{0, 0, 4, 4};
  FillRect(memory, &r, red);  // the bitmap is gone: nothing to draw into
  EXPECT_EQ(GetPixel(memory, 1, 1), CLR_INVALID);
  DeleteDC(memory);
  DeleteObject(red);
}

TEST(BitmapHandle, OneBitBitmapIsAMask) {
  TBitmap mask(4, 1, pf1bit);
  Fill(mask.Canvas(), Rect(0, 0, 4, 1), clBlack);
  Fill(mask.Canvas(), Rect(2, 0, 4, 1), clWhite);
  TBitmap dest(4, 1, pf32bit);
  Fill(dest.Canvas(), Rect(0, 0, 4, 1), clBlue);
  TBitmap source(4, 1, pf32bit);
  Fill(source.Canvas(), Rect(0, 0, 4, 1), clRed);
  // Mask bit 1 (white): the source; bit 0: the destination stays.
  ASSERT_TRUE(MaskBlt(dest.Canvas()->Handle(), 0, 0, 4, 1, source.Canvas()->Handle(), 0, 0, mask.Handle(), 0, 0,
                      0xAA000000u | SRCCOPY));
  EXPECT_EQ(dest.GetPixel(1, 0), clBlue);
  EXPECT_EQ(dest.GetPixel(2, 0), clRed);
}

TEST(BitmapHandle, ReleaseAndGiveBack) {
  const std::size_t objects = GdiObjectCount();
  {
  TBitmap bmp(3, 3, pf8bit);
  Fill(bmp.Canvas(), Rect(0, 0, 3, 3), clWhite);
  HBITMAP handle = bmp.ReleaseHandle();
  ASSERT_NE(handle, 0u);
  EXPECT_FALSE(bmp.HandleAllocated());
  EXPECT_EQ(bmp.GetPixel(1, 1), clWhite);  // the bitmap keeps its pixels

  // The released handle is its own picture now.
  HDC memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, handle);
  HBRUSH red = CreateSolidBrush(0x0000FF);
  TRect r{0, 0, 1, 1};
  FillRect(memory, &r, red);
  EXPECT_EQ(bmp.GetPixel(0, 0), clWhite);
  DeleteDC(memory);

  // Given back, it is the bitmap's handle again, with its picture.
  bmp.SetHandle(handle);
  EXPECT_EQ(bmp.Handle(), handle);
  EXPECT_EQ(bmp.GetPixel(0, 0), clRed);
  EXPECT_EQ(bmp.PixelFormat(), pf8bit);
  Fill(bmp.Canvas(), Rect(2, 2, 3, 3), clRed);
  EXPECT_EQ(bmp.GetPixel(2, 2), clRed);

  // Other bitmap objects are copied and then owned (deleted).
  HBITMAP other = CreateCompatibleBitmap(nullptr, 2, 1);
  bmp.SetHandle(other);
  EXPECT_EQ(GetObjectType(other), 0);
  EXPECT_EQ(bmp.Width(), 2);
  EXPECT_EQ(bmp.GetPixel(1, 0), clBlack);
  EXPECT_THROW(bmp.SetHandle(red), EInvalidGraphicOperation);
  bmp.SetHandle(0);
  EXPECT_TRUE(bmp.Empty());
  DeleteObject(red);
  bmp.Handle();
  }
  EXPECT_EQ(GdiObjectCount(), objects);  // the bitmap's handle and its canvas's objects are gone
}

// ---- pictures with transparency ----

// A context that records the picture calls it receives and draws nothing.
class TRecordingDC : public TDeviceContext {
 public:
  struct Call {
    TRect dest;
    std::uint32_t rop;
    int bitCount;
  };
  int StretchDIBits(int x, int y, int width, int height, int, int, int, int, const void*, std::size_t,
                    const void* info, std::size_t, std::uint32_t, std::uint32_t rop) override {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(info);
    calls.push_back({TRect{x, y, x + width, y + height}, rop, header->biBitCount});
    return 1;
  }
  std::vector<Call> calls;
};

// A 3 x 2 picture: green (the transparent colour) left column, red elsewhere.
void MakeKeyed(TBitmap& bmp) {
  bmp.SetPixelFormat(pf24bit);
  bmp.SetSize(3, 2);
  Fill(bmp.Canvas(), Rect(0, 0, 3, 2), clRed);
  Fill(bmp.Canvas(), Rect(0, 0, 1, 2), clLime);
  bmp.SetTransparent(true);
  bmp.SetTransparentColor(clLime);
}

TEST(PictureDraw, TransparentColourIsLeftOut) {
  TBitmap picture;
  MakeKeyed(picture);
  TBitmap target(10, 10, pf32bit);
  TCanvas* canvas = target.Canvas();
  Fill(canvas, Rect(0, 0, 10, 10), clWhite);
  canvas->Draw(1, 1, &picture);
  EXPECT_EQ(target.GetPixel(1, 1), clWhite);
  EXPECT_EQ(target.GetPixel(2, 1), clRed);
  EXPECT_EQ(target.GetPixel(3, 2), clRed);
  EXPECT_EQ(target.GetPixel(4, 2), clWhite);
  // Opaque, the same picture covers its whole rectangle.
  picture.SetTransparent(false);
  canvas->Draw(5, 5, &picture);
  EXPECT_EQ(target.GetPixel(5, 5), clLime);
}

TEST(PictureDraw, TransparentDrawFollowsMappingAndClip) {
  TBitmap picture;
  MakeKeyed(picture);
  TBitmap target(20, 20, pf24bit);
  TCanvas* canvas = target.Canvas();
  Fill(canvas, Rect(0, 0, 20, 20), clWhite);
  HDC dc = canvas->Handle();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, 2, 2, nullptr);  // twice the size
  SetViewportOrgEx(dc, 4, 0, nullptr);
  IntersectClipRect(dc, 0, 0, 5, 100);  // logical: device x below 14
  canvas->StretchDraw(Rect(0, 0, 6, 4), &picture);  // device (4,0)-(16,8)
  EXPECT_EQ(target.GetPixel(3, 0), clWhite);
  EXPECT_EQ(target.GetPixel(7, 7), clWhite);  // the green column (device 4..7)
  EXPECT_EQ(target.GetPixel(8, 0), clRed);
  EXPECT_EQ(target.GetPixel(13, 7), clRed);
  EXPECT_EQ(target.GetPixel(14, 0), clWhite);  // clipped
  EXPECT_EQ(target.GetPixel(8, 8), clWhite);
}

TEST(PictureDraw, RotatedMappingUsesTheMaskPair) {
  TBitmap picture;
  MakeKeyed(picture);
  TBitmap target(10, 10, pf32bit);
  TCanvas* canvas = target.Canvas();
  Fill(canvas, Rect(0, 0, 10, 10), clBlue);
  HDC dc = canvas->Handle();
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM quarter{0, 1, -1, 0, 5, 0};  // (x, y) -> (5 - y, x)
  SetWorldTransform(dc, &quarter);
  canvas->StretchDraw(Rect(0, 0, 3, 2), &picture);
  // Picture column 0 (transparent) lands on device row 0, columns 1..2 on rows 1..2.
  EXPECT_EQ(target.GetPixel(4, 0), clBlue);
  EXPECT_EQ(target.GetPixel(3, 0), clBlue);
  EXPECT_EQ(target.GetPixel(4, 1), clRed);
  EXPECT_EQ(target.GetPixel(3, 2), clRed);
  EXPECT_EQ(target.GetPixel(4, 3), clBlue);
}

TEST(PictureDraw, AlphaPngIsBlended) {
  TPixelSurface pixels(3, 1, 32);
  const std::uint32_t values[3] = {0xFFFF0000u, 0x80FF0000u, 0x00FF0000u};  // red at alpha 255, 128, 0
  pixels.WriteRow(0, values);
  TPngImage png;
  png.SetSurface(pixels, true);
  TBitmap target(3, 1, pf24bit);
  Fill(target.Canvas(), Rect(0, 0, 3, 1), clWhite);
  target.Canvas()->Draw(0, 0, &png);
  EXPECT_EQ(target.GetPixel(0, 0), clRed);
  EXPECT_EQ(target.GetPixel(1, 0), TColor(0x7F7FFF));  // (255*128 + 255*127 + 127) / 255 etc.
  EXPECT_EQ(target.GetPixel(2, 0), clWhite);
}

TEST(PictureDraw, RecorderGetsOneCallForOpaqueAndAMaskPairOtherwise) {
  TRecordingDC recorder;
  TCanvas canvas;
  canvas.SetHandle(&recorder);
  TBitmap picture;
  MakeKeyed(picture);
  picture.SetTransparent(false);
  canvas.Draw(2, 3, &picture);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0].rop, SRCCOPY);
  EXPECT_EQ(recorder.calls[0].bitCount, 32);

  recorder.calls.clear();
  picture.SetTransparent(true);
  canvas.StretchDraw(Rect(2, 3, 8, 7), &picture);
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].rop, SRCAND);
  EXPECT_EQ(recorder.calls[0].bitCount, 1);
  EXPECT_EQ(recorder.calls[1].rop, SRCPAINT);
  EXPECT_EQ(recorder.calls[0].dest, Rect(2, 3, 8, 7));
  EXPECT_EQ(recorder.calls[1].dest, Rect(2, 3, 8, 7));
  canvas.SetHandle(nullptr);
}

TEST(PictureDraw, MaskPairOfAnAlphaPictureOnARasterContext) {
  // Alpha below 128 is left out; the rest is composited onto white.
  TPixelSurface pixels(3, 1, 32);
  const std::uint32_t values[3] = {0xFF0000FFu, 0x800000FFu, 0x7F0000FFu};  // blue at 255, 128, 127
  pixels.WriteRow(0, values);
  TPngImage png;
  png.SetSurface(pixels, true);
  TBitmap target(3, 3, pf32bit);
  Fill(target.Canvas(), Rect(0, 0, 3, 3), clBlack);
  HDC dc = target.Canvas()->Handle();
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM quarter{0, 1, -1, 0, 1, 0};  // (x, y) -> (1 - y, x): the row becomes column 0
  SetWorldTransform(dc, &quarter);
  target.Canvas()->Draw(0, 0, &png);
  EXPECT_EQ(target.GetPixel(0, 0), clBlue);
  EXPECT_EQ(target.GetPixel(0, 1), TColor(0xFF7F7F));
  EXPECT_EQ(target.GetPixel(0, 2), clBlack);
}

}  // namespace
}  // namespace platform
