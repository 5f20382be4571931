// Icons, the picture holder, the content-based loader and the class registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/support/little_endian_bytes.h"

namespace platform {
namespace {

using zt_test::LittleEndianBytes;

// A BMP icon image: 24-bit pixels, the AND mask marks the left column transparent.
std::string BmpIconImage(int size, TColor colour) {
  TPixelSurface xorImage(size, size, 24);
  xorImage.Fill(ColorToRGB(colour));
  std::string dib = EncodePackedDib(xorImage);
  // An icon's DIB header gives the height of the colour rows and the mask rows together, so the
  // height field at byte 8 is overwritten, low byte first. For size 16 it becomes 32, stored as 20
  // 00 00 00 in hex.
  const std::uint32_t doubled = static_cast<std::uint32_t>(size * 2);
  for (int i = 0; i < 4; ++i) dib[8 + i] = static_cast<char>((doubled >> (8 * i)) & 0xFF);
  // Mask rows hold one bit per pixel and are padded to whole 32-bit words: 4 pixels take 4 bytes,
  // 48 pixels take 8.
  const std::size_t maskStride = static_cast<std::size_t>((size + 31) / 32 * 4);
  for (int y = 0; y < size; ++y) {
    std::string row(maskStride, '\0');
    // The highest bit of a row's first byte is its leftmost pixel. All rows are equal, so their
    // bottom-up order does not matter.
    row[0] = '\x80';
    dib += row;
  }
  return dib;
}

// A PNG icon image is a complete PNG stream with its own alpha channel, so no mask follows it.
// Every pixel here is opaque.
std::string PngIconImage(int size, TColor colour) {
  TPixelSurface s(size, size, 32);
  s.Fill(ColorToRGB(colour), 0xFF);
  TPngImage png;
  png.SetSurface(std::move(s), true);
  TStringStream out;
  png.SaveToStream(out);
  return out.DataString();
}

// The size and bits go into the directory entry as given; nothing checks them against the data.
struct IconImage {
  int size;
  int bits;
  std::string data;
};

// Builds a 6-byte header, one 16-byte entry per image and then the image data. Offsets count from
// the start of the file, so with four images the first one lies at 6 + 64 = 70.
std::string IconFile(const std::vector<IconImage>& images) {
  LittleEndianBytes b;
  b.u16(0).u16(1).u16(static_cast<unsigned>(images.size()));
  std::size_t offset = 6 + 16 * images.size();
  for (const IconImage& i : images) {
    // Width and height have one byte each, and 0 stands for 256.
    b.u8(i.size >= 256 ? 0 : i.size).u8(i.size >= 256 ? 0 : i.size).u8(0).u8(0).u16(1).u16(i.bits);
    b.u32(static_cast<std::uint32_t>(i.data.size())).u32(static_cast<std::uint32_t>(offset));
    offset += i.data.size();
  }
  // The data must follow in the order of the entries, because the offsets were added up in that
  // order.
  for (const IconImage& i : images) b.s += i.data;
  return b.s;
}

TEST(Icon, PicksTheImageNearestToStandardSize) {
  // Two images are 32 pixels wide. The 24-bit lime one comes first, so a yellow result shows that
  // depth decides between equal sizes, while the equally deep 48-pixel image loses on size.
  const std::string file = IconFile({{16, 24, BmpIconImage(16, clRed)}, {48, 32, PngIconImage(48, clBlue)},
                                     {32, 24, BmpIconImage(32, clLime)}, {32, 32, PngIconImage(32, clYellow)}});
  // The extra text shows that loading stops right after the last image instead of reading to the
  // end of the stream.
  TStringStream stream(file + "more");
  TIcon icon;
  icon.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), static_cast<Int64>(file.size()));
  EXPECT_EQ(icon.ImageCount(), 4);
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.Surface().GetPixelValue(5, 5), 0xFFFFFF00u);  // the 32-bit yellow PNG
  EXPECT_TRUE(icon.Transparent());
  TStringStream saved;
  // Saving gives back all four images, not just the chosen one.
  icon.SaveToStream(saved);
  EXPECT_EQ(saved.DataString(), file);
}

TEST(Icon, BmpImagesUseTheirMask) {
  TStringStream stream(IconFile({{4, 24, BmpIconImage(4, clRed)}}));
  TIcon icon;
  icon.LoadFromStream(stream);
  EXPECT_EQ(icon.Width(), 4);
  EXPECT_EQ(icon.Height(), 4);
  EXPECT_EQ(icon.Surface().GetPixelValue(0, 2) >> 24, 0u);
  EXPECT_EQ(icon.Surface().GetPixelValue(1, 2), 0xFFFF0000u);
  // The target is one row high but the rectangle covers four, so drawing also has to clip. The
  // masked left pixel must leave the blue background.
  TPixelSurface target(4, 1, 24);
  target.Fill(clBlue);
  icon.DrawOnto(target, TRect{0, 0, 4, 4});
  EXPECT_EQ(target.GetPixel(0, 0), static_cast<std::uint32_t>(clBlue));
  EXPECT_EQ(target.GetPixel(1, 0), static_cast<std::uint32_t>(clRed));
}

TEST(Icon, CannotBeResizedOrMadeFromOtherPictures) {
  TStringStream stream(IconFile({{4, 24, BmpIconImage(4, clRed)}}));
  TIcon icon;
  icon.LoadFromStream(stream);
  EXPECT_THROW(icon.SetSize(8, 8), EInvalidGraphicOperation);
  // Asking for the size the icon already has is accepted.
  EXPECT_NO_THROW(icon.SetSize(4, 4));
  TBitmap bitmap(2, 2);
  EXPECT_THROW(icon.Assign(bitmap), EConvertError);
  TIcon copy;
  copy.Assign(icon);
  EXPECT_EQ(copy.Width(), 4);
}

TEST(Icon, MalformedFilesAreRefused) {
  const std::string image = BmpIconImage(4, clRed);
  std::string pointsOutside = IconFile({{4, 24, image}});
  // The single entry starts at byte 6 and its offset field fills bytes 18 to 21. Changing the
  // highest byte turns offset 22 into 0x7F000016.
  pointsOutside[21] = '\x7F';  // image offset far past the end
  std::string brokenImage = IconFile({{4, 24, image}});
  // With one entry the image data begins at 6 + 16 = 22, which is the low byte of its header size.
  brokenImage[22] = '\x63';  // the image header size becomes 99
  // Strings with embedded zero bytes are built with an explicit length, as they would otherwise
  // end at the first zero.
  const std::string cases[] = {
      "",
      std::string("\0\0\1\0\0\0", 6),                 // no images
      std::string("\0\0\1\0\5\0", 6),                 // entries missing
      std::string("\0\0\3\0\1\0", 6) + image,         // unknown type
      pointsOutside,
      brokenImage,
  };
  for (const std::string& bytes : cases) {
    TStringStream s(bytes);
    TIcon icon;
    EXPECT_THROW(icon.LoadFromStream(s), EInvalidGraphic) << bytes.size();
    EXPECT_TRUE(icon.Empty());
  }
}

std::string BmpBytes() {
  TBitmap b(2, 2, pf24bit);
  TStringStream s;
  b.SaveToStream(s);
  return s.DataString();
}

TEST(Picture, DetectsTheFormatAndTheClassFromTheContent) {
  struct Case {
    std::string bytes;
    TPictureFormat format;
    const char* name;
  };
  // An EMF header starts with record type 1 and carries its signature in bytes 40 to 43. These 44
  // bytes are the shortest input that holds it, and the case cut to 43 must be unknown.
  std::string emf(44, '\0');
  emf[0] = 1;
  emf.replace(40, 4, " EMF");
  const Case cases[] = {
      {BmpBytes(), TPictureFormat::Bmp, "TBitmap"},
      {"\xFF\xD8\xFF\xE0", TPictureFormat::Jpeg, "TJPEGImage"},
      {"\x89PNG\r\n\x1A\n", TPictureFormat::Png, "TPngImage"},
      {std::string("\0\0\1\0\1\0", 6), TPictureFormat::Icon, "TIcon"},
      {emf, TPictureFormat::Emf, "TMetafile"},
      {"\xD7\xCD\xC6\x9A", TPictureFormat::PlaceableWmf, "TMetafile"},
      {std::string("\1\0\x09\0\0\x03", 6), TPictureFormat::Wmf, "TMetafile"},
      // GIF files are known, but no picture class reads them.
      {"GIF89a", TPictureFormat::Gif, ""},
      {"GIF87a", TPictureFormat::Gif, ""},
      {"GIF8", TPictureFormat::Unknown, ""},
      {"\x89PNG\r\n\x1A", TPictureFormat::Unknown, ""},
      {emf.substr(0, 43), TPictureFormat::Unknown, ""},
      {"", TPictureFormat::Unknown, ""},
      {std::string("\0\0\1\0\0\0", 6), TPictureFormat::Unknown, ""},
  };
  // Both functions get the same bytes. The class name is empty for unknown content and also for a
  // recognised format without a class.
  for (const Case& c : cases) {
    const auto* data = reinterpret_cast<const Byte*>(c.bytes.data());
    EXPECT_EQ(SniffPictureFormat(data, c.bytes.size()), c.format) << c.name << " " << c.bytes.size();
    EXPECT_EQ(DetectGraphicClassName(data, c.bytes.size()), c.name) << c.name;
  }
}

TEST(Picture, LoadsByContentAndKeepsThePictureOnFailure) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TPicture&) { ++changes; };
  TStringStream bmp(BmpBytes());
  picture.LoadFromStream(bmp);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->ClassName(), "TBitmap");
  EXPECT_EQ(picture.Width(), 2);
  EXPECT_EQ(changes, 1);

  TPngImage png;
  png.SetSurface(TPixelSurface(5, 1, 24), false);
  TStringStream pngBytes;
  png.SaveToStream(pngBytes);
  // Saving leaves the position at the end, so the stream is rewound before it is read.
  pngBytes.SetPosition(0);
  picture.LoadFromStream(pngBytes);
  EXPECT_EQ(picture.Graphic()->ClassName(), "TPngImage");

  // These fail in different ways: a known format without a class, and two signatures whose content
  // cannot be decoded. Each time the PNG loaded before must stay.
  for (const std::string& bad : {std::string("GIF89a...."), std::string("\x89PNG\r\n\x1A\n broken"),
                                 std::string("\xD7\xCD\xC6\x9A placeable metafile")}) {
    TStringStream s(bad);
    EXPECT_THROW(picture.LoadFromStream(s), EInvalidGraphic);
    EXPECT_EQ(picture.Graphic()->ClassName(), "TPngImage");
  }
  try {
    TStringStream s("GIF89a");
    picture.LoadFromStream(s);
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Unknown picture format");
  }
  // A change of the held picture is reported too.
  changes = 0;
  // The width goes from 5 to 6 on the held object itself, yet the picture's own handler must run
  // exactly once.
  picture.Graphic()->SetSize(6, 1);
  EXPECT_EQ(changes, 1);
}

TEST(Picture, GraphicIsCopiedAndBitmapReplacesOtherClasses) {
  TBitmap source(3, 3, pf8bit);
  TPicture picture;
  picture.SetGraphic(&source);
  // Shrinking the source afterwards must not reach the picture, which keeps its own 3 x 3 copy.
  source.SetSize(1, 1);
  EXPECT_EQ(picture.Width(), 3);
  TPicture other;
  other.Assign(picture);
  EXPECT_EQ(other.Height(), 3);

  TJPEGImage jpeg;
  picture.SetGraphic(&jpeg);
  // This accessor changes the picture: a held JPEG is discarded and an empty bitmap takes its
  // place.
  TBitmap& bitmap = picture.Bitmap();
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(picture.Graphic()->ClassName(), "TBitmap");
  // A null graphic clears the picture, whose width then reads as 0.
  picture.SetGraphic(static_cast<const TGraphic*>(nullptr));
  EXPECT_EQ(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 0);
}

TEST(GraphicRegistry, StandardClassesAreRegistered) {
  for (const char* name : {"TBitmap", "TJPEGImage", "TIcon", "TPngImage"}) {
    const TGraphicClass* cls = FindGraphicClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->create()->ClassName(), name);
    EXPECT_EQ(CreateGraphicByClassName(name)->ClassName(), name);
  }
  // Names are matched with their exact case, and an unregistered name gives null instead of an
  // exception.
  EXPECT_EQ(FindGraphicClass("tbitmap"), nullptr);
  EXPECT_EQ(CreateGraphicByClassName("TGIFImage"), nullptr);
}

TEST(GraphicAssign, ConversionsBetweenClasses) {
  TBitmap bitmap(2, 2, pf24bit);
  bitmap.SetPixel(1, 1, clPurple);
  TJPEGImage jpeg;
  // JPEG is lossy, so the checks below cover size, format and transparency but not the purple
  // pixel.
  jpeg.Assign(bitmap);
  TPngImage png;
  png.Assign(jpeg);  // through the decoded pixels
  EXPECT_FALSE(png.Transparent());
  EXPECT_EQ(png.Width(), 2);
  TBitmap back;
  back.Assign(png);
  // An opaque PNG becomes a 24-bit bitmap whose alpha is ignored.
  EXPECT_EQ(back.PixelFormat(), pf24bit);
  EXPECT_EQ(back.AlphaFormat(), afIgnored);
}

}  // namespace
}  // namespace platform
