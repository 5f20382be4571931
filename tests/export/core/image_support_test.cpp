// Pictures of image items drawn into bitmaps of the size the item and the engine ask for, and
// bitmaps as JPEG data.
#include <gtest/gtest.h>

#include "export/core/support/image_support.h"
#include "platform/graphics/jpeg_image.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

struct BitmapCase {
  const char* name;
  bool autoSize, stretch, center, engineStretches, engineFrames;
  double width, height;  // the item's size (its display rectangle too)
  Integer expectedWidth, expectedHeight;
  platform::TColor topLeft;  // the bitmap's pixel at (0, 0)
};

TEST(ImageSupport, BitmapSizeFollowsSettingsAndEngine) {
  // The stored picture: 40 x 20, red.
  const BitmapCase cases[] = {
      {"auto size", true, false, false, false, false, 80, 30, 80, 30, platform::clRed},
      {"stretched by the bitmap", false, true, false, false, false, 80, 30, 80, 30, platform::clRed},
      {"stretched by the engine", false, true, false, true, false, 80, 30, 40, 20, platform::clRed},
      {"framed, room enough", false, false, false, false, true, 80, 30, 40, 20, platform::clRed},
      {"framed, too small", false, false, false, false, true, 30, 10, 30, 10, platform::clRed},
      {"unframed", false, false, false, false, false, 80, 30, 80, 30, platform::clRed},
      {"centred unframed", false, false, true, false, false, 80, 30, 80, 30, platform::clYellow},
      {"centred framed, room enough", false, false, true, false, true, 80, 30, 40, 20, platform::clRed},
  };
  for (const BitmapCase& c : cases) {
    TSpyEngine engine;
    if (c.engineStretches) engine.SetCapability(ckImageStretch);
    if (c.engineFrames) engine.SetCapability(ckImageFrame);
    engine.BeginDoc();
    platform::TBitmap picture(40, 20, platform::pf24bit);
    picture.Canvas()->Brush().SetColor(platform::clRed);
    picture.Canvas()->FillRect(platform::TRect{0, 0, 40, 20});
    ToxImageItem item(ToxRect{10, 10, 10 + c.width, 10 + c.height});
    item.IndexNo = engine.AddImageAsResource(picture);
    item.Settings.AutoSize = c.autoSize;
    item.Settings.Stretch = c.stretch;
    item.Settings.Center = c.center;
    item.Brush.SetColor(platform::clYellow);
    const auto bitmap = GetImageBitmap(engine, item);
    EXPECT_EQ(bitmap->Width(), c.expectedWidth) << c.name;
    EXPECT_EQ(bitmap->Height(), c.expectedHeight) << c.name;
    EXPECT_EQ(bitmap->GetPixel(0, 0), c.topLeft) << c.name;
    EXPECT_EQ(bitmap->PixelFormat(), platform::pf24bit) << c.name;
    // A missing picture gives an empty bitmap.
    item.IndexNo = 7;
    EXPECT_TRUE(GetImageBitmap(engine, item)->Empty()) << c.name;
    engine.EndDoc();
  }
}

TEST(ImageSupport, JpegOfALineIsTwoPixelsHigh) {
  platform::TBitmap line(30, 1, platform::pf24bit);
  const auto stream = BitmapToJPEGStream(line, 80);
  platform::TJPEGImage jpeg;
  jpeg.LoadFromStream(*stream);
  EXPECT_EQ(jpeg.Width(), 30);
  EXPECT_EQ(jpeg.Height(), 2);
  EXPECT_EQ(jpeg.Components(), 3);
  EXPECT_EQ(BitmapToJPEGStream(platform::TBitmap(), 80)->Size(), 0);
}

}  // namespace
}  // namespace ox_test
