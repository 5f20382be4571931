// Image lists: adding with masks, mask colours and alpha, strips, drawing transparent, blended
// and disabled, and the change and free notifications.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/streams.h"

namespace platform {
namespace {

void Fill(TBitmap& bmp, const TRect& r, TColor color) {
  bmp.Canvas()->Brush().SetColor(color);
  bmp.Canvas()->FillRect(r);
}

// A 4 x 4 red image with a blue top-left quarter.
TBitmap* MakeImage(TBitmap& bmp, int width = 4) {
  bmp.SetPixelFormat(pf24bit);
  bmp.SetSize(width, 4);
  Fill(bmp, Rect(0, 0, width, 4), clRed);
  Fill(bmp, Rect(0, 0, 2, 2), clBlue);
  return &bmp;
}

class ImageListDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    target_.SetPixelFormat(pf32bit);
    target_.SetSize(12, 12);
    Fill(target_, Rect(0, 0, 12, 12), clWhite);
  }
  TColor At(int x, int y) { return target_.GetPixel(x, y); }
  TImageList list_{4, 4};
  TBitmap target_;
};

TEST_F(ImageListDraw, MaskLeavesOutItsWhitePixels) {
  TBitmap image, mask;
  mask.SetMonochrome(true);
  mask.SetSize(4, 4);
  Fill(mask, Rect(0, 0, 4, 4), clBlack);
  Fill(mask, Rect(0, 3, 4, 4), clWhite);  // bottom row transparent
  EXPECT_EQ(list_.Add(MakeImage(image), &mask), 0);
  list_.Draw(target_.Canvas(), 2, 3, 0);
  EXPECT_EQ(At(2, 3), clBlue);
  EXPECT_EQ(At(5, 5), clRed);
  EXPECT_EQ(At(5, 6), clWhite);  // masked row
  EXPECT_EQ(At(6, 5), clWhite);  // outside the image
  EXPECT_EQ(At(1, 3), clWhite);
}

TEST_F(ImageListDraw, MaskColourAndStrips) {
  TBitmap strip;
  MakeImage(strip, 10);  // two images of 4 columns; the last 2 columns are dropped
  EXPECT_EQ(list_.AddMasked(&strip, clBlue), 0);
  EXPECT_EQ(list_.Count(), 2);
  list_.Draw(target_.Canvas(), 0, 0, 0);
  list_.Draw(target_.Canvas(), 6, 0, 1);
  EXPECT_EQ(At(0, 0), clWhite);  // blue left out
  EXPECT_EQ(At(2, 2), clRed);
  EXPECT_EQ(At(6, 0), clRed);  // the second image has no blue
  // clDefault: the bitmap's transparent colour (bottom-left pixel: red).
  EXPECT_EQ(list_.AddMasked(&strip, clDefault), 2);
  list_.Draw(target_.Canvas(), 0, 6, 2);
  EXPECT_EQ(At(0, 6), clBlue);
  EXPECT_EQ(At(3, 9), clWhite);
}

TEST_F(ImageListDraw, BlendHalvesTowardsTheBlendColour) {
  TBitmap image;
  list_.AddMasked(MakeImage(image), clBlue);
  list_.DrawEx(target_.Canvas(), 0, 0, 0, clLime);
  EXPECT_EQ(At(0, 0), clWhite);                // still transparent
  EXPECT_EQ(At(3, 3), TColor(0x008080));       // red (255,0,0) with lime (0,255,0): (128,128,0)
  list_.DrawEx(target_.Canvas(), 0, 6, 0, clNone);
  EXPECT_EQ(At(9, 3), clRed);
  list_.DrawEx(target_.Canvas(), 5, 0, 0, clLime);  // outside the list: nothing
  list_.DrawEx(target_.Canvas(), -1, 0, 0, clLime);
  EXPECT_EQ(At(0, 0), clWhite);
}

TEST_F(ImageListDraw, AlphaOfA32BitBitmapIsKept) {
  TBitmap image(4, 4, pf32bit);
  for (int y = 0; y < 4; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.ScanLine(y));
    for (int x = 0; x < 4; ++x) row[x] = x < 2 ? 0x00FF0000u : 0x800000FFu;  // clear red, half blue
  }
  image.SetAlphaFormat(afDefined);
  list_.Add(&image, nullptr);
  list_.Draw(target_.Canvas(), 0, 0, 0);
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(3, 0), TColor(0xFF7F7F));
  TBitmap copy;
  ASSERT_TRUE(list_.GetBitmap(0, &copy));
  EXPECT_EQ(copy.AlphaFormat(), afDefined);
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_FALSE(list_.GetBitmap(1, &copy));
}

// An icon file of one 8 x 8 red 24-bit image whose AND mask leaves out the two left columns.
std::string RedIconFile() {
  TPixelSurface pixels(8, 8, 24);
  pixels.Fill(ColorToRGB(clRed));
  std::string dib = EncodePackedDib(pixels);
  dib[8] = 16;  // the header height counts both the image and the mask
  for (int y = 0; y < 8; ++y) dib += std::string("\xC0\0\0\0", 4);
  std::string file("\0\0\1\0\1\0", 6);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  file += std::string("\x08\x08\0\0\1\0\x18\0", 8);
  u32(static_cast<std::uint32_t>(dib.size()));
  u32(22);
  return file + dib;
}

TEST_F(ImageListDraw, IconIsScaledToTheListSizeWithItsMask) {
  TStringStream file(RedIconFile());
  TIcon icon;
  icon.LoadFromStream(file);
  ASSERT_EQ(icon.Width(), 8);
  EXPECT_EQ(list_.AddIcon(&icon), 0);
  EXPECT_EQ(list_.AddIcon(nullptr), -1);
  list_.Draw(target_.Canvas(), 0, 0, 0);
  EXPECT_EQ(At(0, 0), clWhite);  // from icon column 1
  EXPECT_EQ(At(1, 0), clRed);    // from icon column 3
  EXPECT_EQ(At(3, 3), clRed);
  EXPECT_EQ(At(4, 3), clWhite);
}

TEST_F(ImageListDraw, DisabledImageIsItsShapeInHighlightAndShadow) {
  TBitmap image(4, 4, pf24bit);
  Fill(image, Rect(0, 0, 4, 4), clWhite);
  Fill(image, Rect(0, 0, 1, 1), clRed);  // the shape: one pixel
  list_.Add(&image, nullptr);
  Fill(target_, Rect(0, 0, 12, 12), clBlack);
  list_.Draw(target_.Canvas(), 2, 2, 0, false);
  EXPECT_EQ(At(2, 2), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(At(3, 3), TColor(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(At(4, 4), clBlack);  // white pixels are not part of the shape
}

TEST_F(ImageListDraw, RecorderGetsTheMaskPair) {
  // A context without pixels receives StretchDIBits SRCAND then SRCPAINT.
  struct TRecorder : TDeviceContext {
    int StretchDIBits(int, int, int, int, int, int, int, int, const void*, std::size_t, const void*, std::size_t,
                      std::uint32_t, std::uint32_t rop) override {
      rops.push_back(rop);
      return 1;
    }
    std::vector<std::uint32_t> rops;
  } recorder;
  TBitmap image;
  list_.AddMasked(MakeImage(image), clBlue);
  TCanvas canvas;
  canvas.SetHandle(&recorder);
  list_.DrawEx(&canvas, 0, 1, 1, clLime);
  canvas.SetHandle(nullptr);
  EXPECT_EQ(recorder.rops, (std::vector<std::uint32_t>{SRCAND, SRCPAINT}));
}

TEST(ImageList, EditingAndNotifications) {
  TImageList list(2, 2);
  int changes = 0;
  list.OnChange = [&](TCustomImageList&) { ++changes; };
  TBitmap image(6, 2, pf24bit);
  EXPECT_EQ(list.Add(&image, nullptr), 0);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Add(nullptr, nullptr), -1);
  TBitmap empty;
  EXPECT_EQ(list.AddMasked(&empty, clRed), -1);
  list.Delete(1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_THROW(list.Delete(2), EInvalidGraphicOperation);
  EXPECT_THROW(list.Delete(-2), EInvalidGraphicOperation);
  list.Delete(-1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 3);
  list.Add(&image, nullptr);
  list.SetWidth(3);  // a new size clears
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Width(), 3);
  EXPECT_THROW(list.SetHeight(0), EInvalidGraphicOperation);
  EXPECT_EQ(list.Height(), 2);
  list.SetTag(42);
  EXPECT_EQ(list.Tag(), 42);
}

TEST(ImageList, FreeNotificationsLetHoldersDropTheirPointers) {
  TCustomImageList* held = nullptr;
  TCustomImageList* other = nullptr;
  int removedCalls = 0;
  int selfKey = 0;  // outlives the list, whose destructor runs the handlers
  {
    TImageList list;
    held = other = &list;
    list.AddFreeNotification([&](TCustomImageList& gone) {
      if (held == &gone) held = nullptr;
    });
    int key = list.AddFreeNotification([&](TCustomImageList&) { ++removedCalls; });
    // A handler that removes itself (and another) while the list is going.
    selfKey = list.AddFreeNotification([&](TCustomImageList& gone) {
      gone.RemoveFreeNotification(selfKey);
      other = nullptr;
    });
    list.RemoveFreeNotification(key);
  }
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(removedCalls, 0);
}

}  // namespace
}  // namespace platform
