// The graphics interface's bitmap and image-list operations: blits from the bitmap's canvas, the
// 24-bit DIB for printing, and image lists drawn transparent or blended.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"

namespace zt {
namespace {

namespace gdi = platform;
using platform::TBitmap;
using platform::TColor;

// Records the image calls a context receives.
class TRecorder : public gdi::TDeviceContext {
 public:
  // The kind points to a string literal and the source is not owned; it serves only for comparing
  // addresses. bitCount is 0 except for StretchDIBits.
  struct Call {
    const char* kind;
    TRect dest;
    gdi::TDeviceContext* source;
    std::uint32_t rop;
    int bitCount;
  };
  // The size is turned into exclusive right and bottom edges, so a 5 x 3 bitmap drawn at (2, 1) is
  // recorded as (2, 1, 7, 4).
  bool BitBlt(int x, int y, int w, int h, gdi::TDeviceContext* source, int, int, std::uint32_t rop) override {
    calls.push_back({"BitBlt", TRect{x, y, x + w, y + h}, source, rop, 0});
    return true;
  }
  bool StretchBlt(int x, int y, int w, int h, gdi::TDeviceContext* source, int, int, int, int,
                  std::uint32_t rop) override {
    calls.push_back({"StretchBlt", TRect{x, y, x + w, y + h}, source, rop, 0});
    return true;
  }
  // The pixels come from memory, so there is no source context to record. The bit count is read
  // from the header during the call, because the info pointer need not stay valid after it.
  int StretchDIBits(int x, int y, int w, int h, int, int, int, int, const void*, std::size_t, const void* info,
                    std::size_t, std::uint32_t, std::uint32_t rop) override {
    const auto* header = static_cast<const gdi::BITMAPINFOHEADER*>(info);
    calls.push_back({"StretchDIBits", TRect{x, y, x + w, y + h}, nullptr, rop, header->biBitCount});
    return 1;
  }
  std::vector<Call> calls;
};

// Leaves the new colour in the bitmap's brush; each call sets its own colour first, so calls don't
// depend on one another.
void Fill(TBitmap& bmp, const TRect& r, TColor color) {
  bmp.Canvas()->Brush().SetColor(color);
  bmp.Canvas()->FillRect(r);
}

TEST(GraphicInterfaceBitmaps, BitmapsAreBlitFromTheirCanvas) {
  TZTWinGraphicInterface gi;
  TRecorder recorder;
  platform::TCanvas canvas;
  canvas.SetHandle(&recorder);
  TBitmap bmp(5, 3, platform::pf24bit);
  gi.DrawBitmap(&canvas, 2, 1, &bmp);
  gi.StretchDrawBitmap(&canvas, platform::Rect(0, 0, 10, 6), &bmp);
  gi.PrintBitmap(&canvas, platform::Rect(1, 1, 6, 4), &bmp);
  // The canvas only borrowed the recorder, so it is detached before both go out of scope. The
  // recorded calls stay in the recorder.
  canvas.SetHandle(nullptr);
  // ASSERT ends the test here on a wrong count, since the lines below index the vector.
  ASSERT_EQ(recorder.calls.size(), 3u);
  EXPECT_STREQ(recorder.calls[0].kind, "BitBlt");
  EXPECT_EQ(recorder.calls[0].dest, platform::Rect(2, 1, 7, 4));
  EXPECT_EQ(recorder.calls[0].source, bmp.Canvas()->Handle());
  EXPECT_EQ(recorder.calls[0].rop, gdi::SRCCOPY);
  EXPECT_STREQ(recorder.calls[1].kind, "StretchBlt");
  EXPECT_EQ(recorder.calls[1].dest, platform::Rect(0, 0, 10, 6));
  EXPECT_EQ(recorder.calls[1].source, bmp.Canvas()->Handle());
  EXPECT_STREQ(recorder.calls[2].kind, "StretchDIBits");
  EXPECT_EQ(recorder.calls[2].bitCount, 24);
}

// Each blit must pick up the red fill that has not yet reached the indexed pixels. The 2 x 2
// bitmap covers 3 to 4 in both directions, so (5, 5) stays white; the stretched copy is one pixel
// wide and leaves (1, 2) white.
TEST(GraphicInterfaceBitmaps, DrawBitmapCopiesPendingDrawingOfAnIndexedBitmap) {
  TZTWinGraphicInterface gi;
  TBitmap target(8, 8, platform::pf32bit);
  Fill(target, platform::Rect(0, 0, 8, 8), platform::clWhite);
  TBitmap bmp(2, 2, platform::pf8bit);
  Fill(bmp, platform::Rect(0, 0, 2, 2), platform::clRed);  // still in the drawing copy
  gi.DrawBitmap(target.Canvas(), 3, 3, &bmp);
  gi.StretchDrawBitmap(target.Canvas(), platform::Rect(0, 0, 1, 3), &bmp);
  EXPECT_EQ(target.GetPixel(3, 3), platform::clRed);
  EXPECT_EQ(target.GetPixel(4, 4), platform::clRed);
  EXPECT_EQ(target.GetPixel(5, 5), platform::clWhite);
  EXPECT_EQ(target.GetPixel(0, 2), platform::clRed);
  EXPECT_EQ(target.GetPixel(1, 2), platform::clWhite);
}

TEST(GraphicInterfaceBitmaps, ImageListIsTransparentOrBlended) {
  TZTWinGraphicInterface gi;
  TBitmap target(8, 4, platform::pf32bit);
  Fill(target, platform::Rect(0, 0, 8, 4), platform::clWhite);
  platform::TImageList list(2, 2);
  TBitmap image(2, 2, platform::pf24bit);
  Fill(image, platform::Rect(0, 0, 2, 2), platform::clBlue);
  // Painted after the blue, or the blue fill would cover it. This lime pixel is the one that
  // AddMasked makes transparent.
  Fill(image, platform::Rect(0, 0, 1, 1), platform::clLime);
  list.AddMasked(&image, platform::clLime);
  // clNone draws the image as it is; a colour, as in the next call, is mixed into the opaque
  // pixels only, so (4, 0) still shows the white target.
  gi.DrawImageList(target.Canvas(), &list, 0, 0, 0, platform::clNone);
  gi.DrawImageList(target.Canvas(), &list, 0, 4, 0, platform::clRed);
  // A null list draws nothing: the pixels of the blended copy at the same place are checked after
  // this call.
  gi.DrawImageList(target.Canvas(), nullptr, 0, 4, 0, platform::clRed);
  EXPECT_EQ(target.GetPixel(0, 0), platform::clWhite);
  EXPECT_EQ(target.GetPixel(1, 1), platform::clBlue);
  EXPECT_EQ(target.GetPixel(4, 0), platform::clWhite);
  EXPECT_EQ(target.GetPixel(5, 1), TColor(0x800080));  // blue and red half and half
}

}  // namespace
}  // namespace zt
