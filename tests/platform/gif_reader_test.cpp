// GIF files written by giflib's encoder, read back as pictures: colours where the file puts
// them, interlaced rows in their places, transparency as alpha, and files that end early, hold
// no image or ask for a screen too large to hold refused with EInvalidGraphic.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/gif_reader.h"
#include "platform/graphics/graphic_errors.h"

namespace platform {
namespace {

// Four colours: red, green, blue, white.
const GifColorType kColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
// The same colours in the same order as kColours, but as TColor values with red in the low byte:
// index 0 is 0x0000FF. The tests look up expected colours by pixel index, so both tables must
// change together.
const TColor kColourValues[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};

// Describes one image on a screen that may be larger than it. EncodeGif cuts rows out of pixels by
// width and height, so pixels must hold that many entries. One test fills the fields by position,
// so their order matters.
struct TGifFile {
  int screenWidth, screenHeight;
  int left = 0, top = 0, width = 0, height = 0;
  bool interlace = false;
  int transparent = NO_TRANSPARENT_COLOR;
  std::vector<GifPixelType> pixels;  // width * height, top row first
  int colourCount = 4;
};

// The output callback for giflib. UserData is the string pointer handed to EGifOpen, and returning
// the full length tells the encoder that every byte was taken.
int WriteGifToString(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  return length;
}

// Writes the parts in the order a GIF needs them: screen with global colour table, optional
// transparency, image descriptor, rows, trailer. The string is complete only after EGifCloseFile.
std::string EncodeGif(const TGifFile& image) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteGifToString, &error);
  EXPECT_NE(gif, nullptr);
  // Selects the 89a signature, the GIF version that defines the graphics control extension used
  // for transparency.
  EGifSetGifVersion(gif, true);
  // giflib makes colour maps only for counts that are powers of two, such as the 2 and 4 used
  // here. The screen descriptor takes its own copy, so this map is freed separately at the end.
  ColorMapObject* map = GifMakeMapObject(image.colourCount, kColours);
  EXPECT_EQ(EGifPutScreenDesc(gif, image.screenWidth, image.screenHeight, 2, 0, map), GIF_OK);
  if (image.transparent != NO_TRANSPARENT_COLOR) {
    GraphicsControlBlock control{};
    control.TransparentColor = image.transparent;
    GifByteType block[4];
    // Packs the settings into the four bytes of the extension. It applies to the image that
    // follows, so it must be written before the image descriptor.
    EGifGCBToExtension(&control, block);
    EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block), GIF_OK);
  }
  EXPECT_EQ(EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlace, nullptr), GIF_OK);
  std::vector<int> rows;
  if (image.interlace) {
    // The encoder stores lines in the order it receives them, so the four interlace passes are
    // laid out here. For height 10 the rows go out as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int row = start; row < image.height; row += step) rows.push_back(row);
  } else {
    for (int row = 0; row < image.height; ++row) rows.push_back(row);
  }
  for (int row : rows) {
    // A copy of the row, because EGifPutLine takes a pointer it may write through and image is
    // const.
    std::vector<GifPixelType> line(image.pixels.begin() + row * image.width, image.pixels.begin() + (row + 1) * image.width);
    EXPECT_EQ(EGifPutLine(gif, line.data(), image.width), GIF_OK);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
  return out;
}

std::unique_ptr<TBitmap> ReadEncoded(const std::string& bytes) {
  return ReadGif(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
}

TEST(GifReader, ColoursAndInterlacedRowsWhereTheFilePutsThem) {
  for (const bool interlace : {false, true}) {
    SCOPED_TRACE(interlace);
    TGifFile image{3, 10};
    image.width = 3, image.height = 10, image.interlace = interlace;
    // Neighbouring rows are shifted by one index, so a row swapped with the one next to it shows
    // up as wrong colours.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 3; ++x) image.pixels.push_back(static_cast<GifPixelType>((y + x) % 4));
    const std::unique_ptr<TBitmap> bitmap = ReadEncoded(EncodeGif(image));
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 10);
    EXPECT_EQ(bitmap->Surface().BitCount(), 24);  // nothing transparent
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap->GetPixel(x, y), kColourValues[(y + x) % 4]) << x << "," << y;
  }
}

TEST(GifReader, TheTransparentColourAndTheScreenAroundTheImageAreTransparent) {
  TGifFile image{6, 4};
  image.left = 2, image.top = 1, image.width = 2, image.height = 2, image.transparent = 3;
  // Placed at (2, 1), these put index 0 at (2, 1), the transparent 3 at (3, 1), 1 at (2, 2) and 2
  // at (3, 2).
  image.pixels = {0, 3, 1, 2};
  const std::unique_ptr<TBitmap> bitmap = ReadEncoded(EncodeGif(image));
  ASSERT_EQ(bitmap->Width(), 6);
  ASSERT_EQ(bitmap->Height(), 4);
  EXPECT_EQ(bitmap->AlphaFormat(), afDefined);
  const TPixelSurface& surface = bitmap->Surface();
  ASSERT_EQ(surface.BitCount(), 32);
  // Pixels are four bytes with alpha last, so for x = 3 it is byte 15 of the row.
  const auto alpha = [&surface](int x, int y) { return surface.ScanLine(y)[4 * x + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);  // outside the image
  EXPECT_EQ(alpha(3, 1), 0);  // the transparent colour
  EXPECT_EQ(alpha(2, 1), 255);
  EXPECT_EQ(bitmap->GetPixel(2, 1), kColourValues[0]);
  EXPECT_EQ(bitmap->GetPixel(2, 2), kColourValues[1]);
  EXPECT_EQ(bitmap->GetPixel(3, 2), kColourValues[2]);
}

TEST(GifReader, IndexesPastTheColourTableShowBlack) {
  TGifFile image{2, 1};
  image.width = 2, image.height = 1, image.colourCount = 2;
  // GIF codes allow at least two bits per pixel, so index 3 can be stored even though the table
  // has two entries.
  image.pixels = {1, 3};
  const std::unique_ptr<TBitmap> bitmap = ReadEncoded(EncodeGif(image));
  EXPECT_EQ(bitmap->GetPixel(0, 0), kColourValues[1]);
  EXPECT_EQ(bitmap->GetPixel(1, 0), 0x000000);
}

TEST(GifReader, BrokenFilesAreRefused) {
  TGifFile image{40, 30};
  image.width = 40, image.height = 30;
  image.pixels.assign(40 * 30, 0);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<GifPixelType>(i * 7 % 4);
  const std::string whole = EncodeGif(image);
  // The encoder needs some image to write a file, so a single pixel is given and then cut away.
  std::string noImage = EncodeGif(TGifFile{4, 4, 0, 0, 1, 1, false, NO_TRANSPARENT_COLOR, {0}});
  noImage = noImage.substr(0, 13 + 3 * 4) + ";";  // header, screen and colour table, trailer
  std::string huge = whole;
  // The screen width and height are two bytes each, directly after the six-byte signature.
  huge[6] = huge[7] = huge[8] = huge[9] = '\xFF';  // a 65535 x 65535 screen
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"cut in its pixels", whole.substr(0, whole.size() / 2)},
               {"cut in its header", whole.substr(0, 9)},
               {"no image", noImage},
               {"a screen too large to hold", huge},
               {"no GIF at all", "GIF89a"},
               {"nothing", ""}};
  for (const auto& c : cases) EXPECT_THROW(ReadEncoded(c.bytes), EInvalidGraphic) << c.name;
  // The uncut file must still read, which shows that the cut and enlarged versions fail because of
  // those changes.
  EXPECT_EQ(ReadEncoded(whole)->Width(), 40);
}

}  // namespace
}  // namespace platform
