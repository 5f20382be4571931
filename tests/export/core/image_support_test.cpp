// Pictures of image items drawn into bitmaps of the size the item and the engine ask for, and
// bitmaps as JPEG data.
#include <gtest/gtest.h>

#include "export/core/support/font_services.h"
#include "export/core/support/image_support.h"
#include "platform/graphics/jpeg_image.h"
#include "tests/export/core/png_chunk_reader.h"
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
    engine.Preferences().SetOutputToUserStream(true);  // no file in the working folder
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

struct MetafileCase {
  const char* name;
  bool autoSize, stretch, center, engineStretches;
  Integer expectedWidth, expectedHeight;
  // Pixels of the metafile played at its size: (x, y) and the colour there.
  Integer x1, y1;
  platform::TColor colour1;
  Integer x2, y2;
  platform::TColor colour2;
};

TEST(ImageSupport, MetafileOfAPictureFollowsSettingsAndEngine) {
  // The stored picture: 40 x 20, red; the item: 80 x 30 on a yellow brush.
  constexpr platform::TColor red = platform::clRed, yellow = platform::clYellow;
  const MetafileCase cases[] = {
      {"auto size", true, false, false, false, 80, 30, 79, 29, red, 0, 0, red},
      {"stretched by the metafile", false, true, false, false, 80, 30, 79, 29, red, 0, 0, red},
      {"stretched by the engine", false, true, false, true, 40, 20, 39, 19, red, 0, 0, red},
      {"centred", false, false, true, false, 80, 30, 20, 5, red, 19, 4, yellow},
      {"at the corner", false, false, false, false, 80, 30, 39, 19, red, 40, 20, yellow},
  };
  for (const MetafileCase& c : cases) {
    TSpyEngine engine;
    engine.Preferences().SetOutputToUserStream(true);  // no file in the working folder
    if (c.engineStretches) engine.SetCapability(ckImageStretch);
    engine.BeginDoc();
    platform::TBitmap picture(40, 20, platform::pf24bit);
    picture.Canvas()->Brush().SetColor(red);
    picture.Canvas()->FillRect(platform::TRect{0, 0, 40, 20});
    ToxImageItem item(ToxRect{10, 10, 90, 40});
    item.IndexNo = engine.AddImageAsResource(picture);
    item.Settings.AutoSize = c.autoSize;
    item.Settings.Stretch = c.stretch;
    item.Settings.Center = c.center;
    item.Brush.SetColor(yellow);
    const auto metafile = GetImageMetafile(engine, item);
    ASSERT_EQ(metafile->Width(), c.expectedWidth) << c.name;
    ASSERT_EQ(metafile->Height(), c.expectedHeight) << c.name;
    platform::TBitmap played(metafile->Width(), metafile->Height(), platform::pf24bit);
    played.Canvas()->Draw(0, 0, metafile.get());
    EXPECT_EQ(played.GetPixel(c.x1, c.y1), c.colour1) << c.name;
    EXPECT_EQ(played.GetPixel(c.x2, c.y2), c.colour2) << c.name;
    item.IndexNo = 7;
    EXPECT_TRUE(GetImageMetafile(engine, item)->Empty()) << c.name;
    engine.EndDoc();
  }
}

TEST(ImageSupport, TextBitmapHoldsTheTurnedFirstLine) {
  ToxTextItem item;
  item.Lines.Add(u"Wide text");
  item.Lines.Add(u"second line, longer than the first");
  item.Font.SetName("Arial");
  item.Font.SetSize(12);
  item.X = 100;
  item.Y = 200;
  const platform::TSize extent = GetTextExtent(u"Wide text", item.Font);
  ASSERT_GT(extent.cx, extent.cy);

  const auto flat = GetTextBitmap(item);
  EXPECT_EQ(flat->Width(), extent.cx);
  EXPECT_EQ(flat->Height(), extent.cy);
  EXPECT_TRUE(flat->Transparent());
  EXPECT_EQ(item.X, 100);
  EXPECT_EQ(item.Y, 200);

  // Turned upwards: the text's start (its origin) lies at the bitmap's bottom-left, so the
  // bitmap moves up by the text's width.
  item.RotationAngle = 90;
  const auto upright = GetTextBitmap(item);
  EXPECT_EQ(upright->Width(), extent.cy);
  EXPECT_EQ(upright->Height(), extent.cx);
  EXPECT_EQ(item.X, 100);
  EXPECT_EQ(item.Y, 200 - extent.cx);
}

// Text the page drew stretched keeps its stretch in the bitmap that stands for it turned.
TEST(ImageSupport, TextBitmapStretchesTheGlyphsAsThePageDid) {
  ToxTextItem item;
  item.Lines.Add(u"Stretched text");
  item.Font.SetName("Arial");
  item.Font.SetSize(24);
  const double natural = GetTextExtent(u"Stretched text", item.Font).cx;
  for (const double stretch : {0.5, 2.0}) {
    SCOPED_TRACE(stretch);
    item.HorizontalScale = stretch;
    item.RotationAngle = 0;
    EXPECT_NEAR(GetTextBitmap(item)->Width(), natural * stretch, natural * 0.06);
    item.RotationAngle = 90;
    EXPECT_NEAR(GetTextBitmap(item)->Height(), natural * stretch, natural * 0.06);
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

TEST(ImageSupport, PngStreamOfOnePixel) {
  platform::TBitmap bitmap(1, 1, platform::pf24bit);
  bitmap.SetPixel(0, 0, platform::clRed);
  const std::unique_ptr<ToxExtMemStream> stream = BitmapToPNGStream(bitmap, platform::clWhite);
  const std::string png(static_cast<const char*>(stream->Memory()), static_cast<std::size_t>(stream->Size()));
  const std::vector<TPngChunk> chunks = ReadPngChunks(png);
  std::vector<std::string> list = PngChunkList(chunks);
  // The image data's compressed size is the compressor's choice; the rows below are what counts.
  if (list.size() > 2 && list[2].starts_with("IDAT ")) list[2] = "IDAT";
  EXPECT_EQ(list, (std::vector<std::string>{"IHDR 13", "tRNS 6", "IDAT", "IEND 0"}));
  EXPECT_EQ(chunks[0].data, std::string("\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 13));
  EXPECT_EQ(chunks[1].data, std::string("\0\xFF\0\xFF\0\xFF", 6));
  // The image data: filter byte 0, then red, green, blue.
  EXPECT_EQ(PngImageRows(chunks), std::string("\0\xFF\0\0", 4));
}

}  // namespace
}  // namespace ox_test
