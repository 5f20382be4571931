// JPEG and PNG pictures: round trips, settings, conversions, and refused input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

#include <png.h>
#include <zlib.h>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/platform/saved_graphic.h"

namespace platform {
namespace {

// A smooth picture that JPEG keeps well: red grows to the right, green downwards.
std::unique_ptr<TBitmap> Gradient(int width, int height) {
  auto b = std::make_unique<TBitmap>(width, height, pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b->SetPixel(x, y, RGB(x * 255 / width, y * 255 / height, 128));
  return b;
}

int ChannelDistance(TColor a, TColor b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

using test::Saved;

TEST(JPEGImage, CompressAndDecodeWithinTolerance) {
  const auto source = Gradient(32, 24);
  TJPEGImage jpeg;
  jpeg.Assign(*source);
  EXPECT_EQ(jpeg.Width(), 32);
  const std::string data = Saved(jpeg);
  ASSERT_GE(data.size(), 4u);
  EXPECT_EQ(data.substr(0, 2), "\xFF\xD8");

  TStringStream stream(data + "tail");
  TJPEGImage loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(loaded.Width(), 32);
  EXPECT_EQ(loaded.Height(), 24);
  const TBitmap& decoded = loaded.Bitmap();
  EXPECT_EQ(decoded.PixelFormat(), pf24bit);
  for (int y = 0; y < 24; y += 5)
    for (int x = 0; x < 32; x += 5) EXPECT_LE(ChannelDistance(decoded.GetPixel(x, y), source->GetPixel(x, y)), 8);

  // Converting to a bitmap gives the decoded pixels exactly.
  TBitmap copy;
  copy.Assign(loaded);
  EXPECT_EQ(copy.PixelFormat(), pf24bit);
  EXPECT_EQ(copy.GetPixel(7, 9), decoded.GetPixel(7, 9));
  EXPECT_FALSE(copy.Transparent());
}

TEST(JPEGImage, TwentyFourAndThirtyTwoBitPicturesGiveTheSameData) {
  const auto source = Gradient(37, 21);  // rows of an odd length
  TBitmap wide;
  wide.Assign(*source);
  wide.SetPixelFormat(pf32bit);
  for (const bool grey : {false, true}) {
    TJPEGImage fromThree, fromFour;
    fromThree.Assign(*source);
    fromFour.Assign(wide);
    fromThree.SetGrayscale(grey);
    fromFour.SetGrayscale(grey);
    EXPECT_EQ(Saved(fromThree), Saved(fromFour)) << grey;
  }
}

TEST(JPEGImage, SettingsShapeTheData) {
  const auto source = Gradient(64, 64);
  TJPEGImage jpeg;
  jpeg.Assign(*source);
  EXPECT_EQ(jpeg.CompressionQuality(), 90);
  jpeg.SetCompressionQuality(100);
  jpeg.Compress();
  const std::size_t best = jpeg.Data().size();
  jpeg.SetCompressionQuality(0);  // clamped to 1
  EXPECT_EQ(jpeg.CompressionQuality(), 1);
  jpeg.Compress();
  EXPECT_LT(jpeg.Data().size(), best);

  jpeg.SetProgressiveEncoding(true);
  jpeg.Compress();
  EXPECT_NE(jpeg.Data().find("\xFF\xC2"), std::string::npos);  // progressive frame

  jpeg.SetGrayscale(true);
  jpeg.Compress();
  TStringStream stream(jpeg.Data());
  TJPEGImage grey;
  grey.LoadFromStream(stream);
  EXPECT_EQ(grey.Bitmap().PixelFormat(), pf8bit);  // grey pictures decode to 8 bits of greys
  const TColor c = grey.Bitmap().GetPixel(10, 10);
  EXPECT_EQ(GetRValue(c), GetGValue(c));
  EXPECT_EQ(GetGValue(c), GetBValue(c));
}

TEST(JPEGImage, EightBitDecoding) {
  TJPEGImage jpeg;
  jpeg.Assign(*Gradient(40, 40));
  TStringStream stream(Saved(jpeg));
  TJPEGImage loaded;
  loaded.LoadFromStream(stream);
  loaded.SetPixelFormat(jf8Bit);
  EXPECT_EQ(loaded.Bitmap().PixelFormat(), pf8bit);
  EXPECT_LE(loaded.Bitmap().Palette().size(), 256u);
  EXPECT_LE(ChannelDistance(loaded.Bitmap().GetPixel(20, 20), Gradient(40, 40)->GetPixel(20, 20)), 40);
  loaded.SetGrayscale(true);
  const TColor c = loaded.Bitmap().GetPixel(5, 30);
  EXPECT_EQ(GetRValue(c), GetBValue(c));
}

TEST(JPEGImage, NeverTransparentAndNotResizable) {
  TJPEGImage jpeg;
  jpeg.Assign(*Gradient(8, 1));  // one row high
  jpeg.SetTransparent(true);
  EXPECT_FALSE(jpeg.Transparent());
  EXPECT_THROW(jpeg.SetSize(4, 4), EJPEG);
  EXPECT_FALSE(Saved(jpeg).empty());
  EXPECT_TRUE(TJPEGImage().Empty());
  EXPECT_TRUE(Saved(TJPEGImage()).empty());
}

TEST(JPEGImage, BadDataIsRefused) {
  TJPEGImage jpeg;
  jpeg.Assign(*Gradient(16, 16));
  const std::string good = Saved(jpeg);

  TJPEGImage target;
  TStringStream first(good);
  target.LoadFromStream(first);
  for (const std::string& bad : {std::string(), std::string("\xFF\xD8"), std::string("not a jpeg at all"),
                                 good.substr(0, 20)}) {
    TStringStream s(bad);
    EXPECT_THROW(target.LoadFromStream(s), EJPEG) << bad.size();
    EXPECT_EQ(target.Width(), 16);  // unchanged
  }
  try {
    TStringStream s("garbage");
    target.LoadFromStream(s);
  } catch (const EJPEG& e) {
    EXPECT_EQ(std::string(e.what()).rfind("JPEG error #", 0), 0u) << e.what();
  }

  // A picture cut inside its data decodes as far as it goes.
  TJPEGImage big;
  big.Assign(*Gradient(128, 128));
  const std::string whole = Saved(big);
  TStringStream cut(whole.substr(0, whole.size() * 4 / 5));
  TJPEGImage partial;
  partial.LoadFromStream(cut);
  EXPECT_NO_THROW(partial.DIBNeeded());
  EXPECT_EQ(partial.Bitmap().Width(), 128);
}

TEST(JPEGImage, HugeDeclaredSizeIsRefusedWhenDecoding) {
  TJPEGImage jpeg;
  jpeg.Assign(*Gradient(16, 16));
  std::string data = Saved(jpeg);
  const std::size_t sof = data.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  data[sof + 5] = data[sof + 7] = '\xEA';  // 60000 x 60000
  data[sof + 6] = data[sof + 8] = '\x60';
  TStringStream stream(data);
  TJPEGImage huge;
  huge.LoadFromStream(stream);
  EXPECT_EQ(huge.Width(), 60000);
  EXPECT_THROW(huge.DIBNeeded(), EJPEG);
  // Drawn small, it is decoded at an eighth of its size, which memory holds.
  TPixelSurface target(4, 4, 32);
  huge.DrawOnto(target, TRect{0, 0, 4, 4});
  EXPECT_NE(target.GetPixelValue(0, 0), 0u);
}

TPixelSurface RgbaSample() {
  TPixelSurface s(3, 2, 32);
  s.SetPixelValue(0, 0, 0xFF102030u);
  s.SetPixelValue(1, 0, 0x80FF0000u);
  s.SetPixelValue(2, 0, 0x00000000u);
  s.SetPixelValue(0, 1, 0x01ABCDEFu);
  return s;
}

TEST(PngImage, RoundTripsExactly) {
  for (bool alpha : {false, true}) {
    TPngImage png;
    png.SetSurface(RgbaSample(), alpha);
    EXPECT_EQ(png.Transparent(), alpha);
    TMemoryStream stream;
    png.SaveToStream(stream);
    const Int64 end = stream.Position();
    stream.WriteString("after");
    stream.SetPosition(0);
    TPngImage back;
    back.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), end);
    EXPECT_EQ(back.Transparent(), alpha);
    EXPECT_EQ(back.Surface().BitCount(), alpha ? 32 : 24);
    const TPixelSurface sample = RgbaSample();
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const std::uint32_t want = alpha ? sample.GetPixelValue(x, y) : (sample.GetPixelValue(x, y) | 0xFF000000u);
        EXPECT_EQ(back.Surface().GetPixelValue(x, y), want) << x << "," << y;
      }
  }
}

TEST(PngImage, AssignMakesAlphaFromTransparency) {
  TBitmap b(2, 1, pf24bit);
  b.SetPixel(0, 0, clLime);
  b.SetPixel(1, 0, clRed);
  b.SetTransparent(true);
  b.SetTransparentColor(clLime);
  TPngImage png;
  png.Assign(b);
  EXPECT_TRUE(png.Transparent());
  EXPECT_EQ(png.Surface().GetPixelValue(0, 0) >> 24, 0u);
  EXPECT_EQ(png.Surface().GetPixelValue(1, 0), 0xFFFF0000u);

  // And back to a bitmap: 32 bits with alpha defined.
  TBitmap again;
  again.Assign(png);
  EXPECT_EQ(again.AlphaFormat(), afDefined);
  EXPECT_EQ(again.PixelFormat(), pf32bit);

  // Dropping the alpha channel blends onto white.
  png.SetTransparent(false);
  EXPECT_EQ(png.Surface().BitCount(), 24);
  EXPECT_EQ(png.Surface().GetPixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(png.Surface().GetPixel(1, 0), 0x0000FFu);
}

// A picture of many pixels stays compressed until drawn: drawn small it is reduced as its rows
// are read, its pixels asked for it is decoded whole, and it saves as it was loaded. Its damage
// is still found when it is loaded.
TEST(PngImage, LargePictureIsDecodedAtTheSizeItIsDrawn) {
  TPixelSurface halves(3000, 2000, 24);
  for (int y = 0; y < halves.Height(); ++y)
    for (int x = 0; x < halves.Width(); ++x) halves.SetPixel(x, y, x < 1500 ? 0x0000FF : 0xFF0000);
  TPngImage source;
  source.SetSurface(halves, false);
  const std::string data = Saved(source);

  TStringStream stream(data);
  TPngImage png;
  png.LoadFromStream(stream);
  EXPECT_EQ(png.Width(), 3000);
  EXPECT_EQ(png.Height(), 2000);
  TPixelSurface small(4, 2, 32);
  png.DrawOnto(small, TRect{0, 0, 4, 2});
  EXPECT_EQ(small.GetPixel(0, 1), 0x0000FFu);
  EXPECT_EQ(small.GetPixel(3, 0), 0xFF0000u);
  EXPECT_EQ(Saved(png), data);
  EXPECT_EQ(png.Surface().GetPixel(1499, 1999), 0x0000FFu);
  EXPECT_EQ(png.Surface().GetPixel(1500, 0), 0xFF0000u);

  std::string damaged = data;
  damaged[data.size() / 2] ^= 0x55;
  TStringStream bad(damaged);
  TPngImage refused;
  EXPECT_THROW(refused.LoadFromStream(bad), EInvalidGraphic);
}

TEST(PngImage, BadDataIsRefused) {
  TPngImage png;
  png.SetSurface(RgbaSample(), true);
  const std::string good = Saved(png);
  std::string badCrc = good;
  badCrc[29] ^= 0x55;  // inside the header chunk's CRC
  std::string badIdat = good;
  badIdat[good.size() - 20] ^= 0x55;
  for (const std::string& bad :
       {std::string(), std::string("\x89PNG\r\n\x1A\n"), good.substr(0, 40), badCrc, badIdat, std::string("GIF89a")}) {
    TStringStream s(bad);
    TPngImage target;
    target.SetSurface(TPixelSurface(1, 1, 24), false);
    EXPECT_THROW(target.LoadFromStream(s), EInvalidGraphic) << bad.size();
    EXPECT_EQ(target.Width(), 1);
  }
  // Damage in the last chunk after the pixels is tolerated.
  std::string badEnd = good;
  badEnd[good.size() - 2] ^= 0x55;  // IEND's CRC
  TStringStream s(badEnd);
  TPngImage tolerant;
  EXPECT_NO_THROW(tolerant.LoadFromStream(s));
  EXPECT_EQ(tolerant.Width(), 3);
}

// Decoding writes every pixel; the row padding of 24-bit rows is zero, so that the picture
// saves to the same bytes each time.
TEST(PngImage, DecodedRowsHaveClearedPadding) {
  TPngImage png;
  png.SetSurface(RgbaSample(), false);  // 3 pixels: 9 bytes of a 12-byte row
  const std::string bytes = Saved(png);
  std::string firstBits;
  for (int round = 0; round < 2; ++round) {
    TStringStream s(bytes);
    TPngImage back;
    back.LoadFromStream(s);
    const TPixelSurface& surface = back.Surface();
    ASSERT_EQ(surface.Stride(), 12u);
    for (int y = 0; y < surface.Height(); ++y)
      for (int i = 9; i < 12; ++i) EXPECT_EQ(surface.ScanLine(y)[i], 0) << y << "/" << i;
    const std::string bits(reinterpret_cast<const char*>(surface.Bits()), surface.BitsSize());
    if (round == 0) firstBits = bits;
    EXPECT_EQ(bits, firstBits);
  }
}

// The chunk CRCs guard the data; zlib's checksum of the inflated bytes is not consulted. A
// picture whose Adler-32 is wrong but whose chunk CRC matches loads; a CRC that does not
// match is refused.
TEST(PngImage, ChunkCRCsGuardTheData) {
  TPngImage png;
  png.SetSurface(RgbaSample(), true);
  std::string bytes = Saved(png);
  // The IDAT chunk ends 12 bytes (IEND) before the end: its last 4 data bytes are the Adler-32.
  const std::size_t crcAt = bytes.size() - 16;
  const std::size_t idat = bytes.rfind("IDAT", crcAt);
  ASSERT_NE(idat, std::string::npos);
  bytes[crcAt - 1] ^= 0x5A;
  std::string wrongCrc = bytes;
  TStringStream refused(wrongCrc);
  TPngImage target;
  EXPECT_THROW(target.LoadFromStream(refused), EInvalidGraphic);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + idat), static_cast<uInt>(crcAt - idat));
  for (int i = 0; i < 4; ++i) bytes[crcAt + i] = static_cast<char>(crc >> (24 - 8 * i));
  TStringStream loaded(bytes);
  ASSERT_NO_THROW(target.LoadFromStream(loaded));
  EXPECT_EQ(target.Surface().GetPixelValue(0, 0), RgbaSample().GetPixelValue(0, 0));
}

// A PNG written straight through libpng: colour type, depth and interlacing of our choice;
// `sample(x, y, channel)` gives the stored values.
template <class Sample>
std::string WritePng(int width, int height, int colourType, int depth, int channels, bool interlaced, Sample sample) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out, [](png_structp p, png_bytep d, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(width * channels * 2 + 8));
  std::vector<png_bytep> pointers;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        const unsigned v = sample(x, y, c);
        if (depth == 16) {
          rows[y][(x * channels + c) * 2] = static_cast<png_byte>(v >> 8);
          rows[y][(x * channels + c) * 2 + 1] = static_cast<png_byte>(v);
        } else {  // depth 2, grey
          rows[y][x / 4] |= static_cast<png_byte>(v << (6 - 2 * (x % 4)));
        }
      }
    pointers.push_back(rows[y].data());
  }
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(PngImage, SixteenBitInterlacedAndTwoBitGrey) {
  auto rgb16 = [](int x, int y, int c) { return static_cast<unsigned>((x * 4099 + y * 257 + c * 12345) & 0xFFFF); };
  TStringStream deep(WritePng(9, 7, PNG_COLOR_TYPE_RGB, 16, 3, true, rgb16));
  TPngImage png;
  png.LoadFromStream(deep);
  ASSERT_EQ(png.Width(), 9);
  EXPECT_FALSE(png.Transparent());
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      const TColor c = static_cast<TColor>(png.Surface().GetPixel(x, y));
      ASSERT_EQ(GetRValue(c), rgb16(x, y, 0) >> 8) << x << "," << y;
      ASSERT_EQ(GetBValue(c), rgb16(x, y, 2) >> 8);
    }

  auto grey2 = [](int x, int y, int) { return static_cast<unsigned>((x + y) % 4); };
  TStringStream shallow(WritePng(6, 2, PNG_COLOR_TYPE_GRAY, 2, 1, false, grey2));
  png.LoadFromStream(shallow);
  EXPECT_EQ(png.Surface().GetPixel(0, 0), 0u);
  EXPECT_EQ(png.Surface().GetPixel(1, 0), RGB(0x55, 0x55, 0x55));
  EXPECT_EQ(png.Surface().GetPixel(2, 1), RGB(0xFF, 0xFF, 0xFF));
}

TEST(PngImage, ResizeAndDraw) {
  TPngImage png;
  png.SetSurface(RgbaSample(), true);
  png.SetSize(4, 2);
  EXPECT_EQ(png.Surface().GetPixelValue(3, 0), 0u);  // new pixels are clear
  TPixelSurface target(4, 2, 24);
  target.Fill(0x000000);
  png.DrawOnto(target, TRect{0, 0, 4, 2});
  EXPECT_EQ(target.GetPixel(0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(target.GetPixel(1, 0), RGB(0x80, 0, 0));
  EXPECT_EQ(target.GetPixel(2, 0), 0u);
}

}  // namespace
}  // namespace platform
