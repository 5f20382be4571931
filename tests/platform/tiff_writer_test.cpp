// TIFF files written into streams, read back with libtiff: one directory per page, the layout
// each compression needs, files that follow other data, and failures of the stream.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/tiff_writer.h"
#include "platform/rtl/streams.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// A 30 x 20 picture: white with a black square at (5, 5) .. (15, 15) and a red pixel at (20, 2).
std::unique_ptr<TBitmap> Sample() {
  auto b = std::make_unique<TBitmap>(30, 20, pf24bit);
  b->Canvas()->Brush().SetColor(clWhite);
  b->Canvas()->FillRect(TRect{0, 0, 30, 20});
  b->Canvas()->Brush().SetColor(clBlack);
  b->Canvas()->FillRect(TRect{5, 5, 15, 15});
  // Outside the square and away from the corner, so (0, 0), (10, 10) and (20, 2) each read a
  // different colour.
  b->SetPixel(20, 2, clRed);
  return b;
}

// One directory as libtiff reads it back.
struct Page {
  uint32_t width = 0, height = 0;
  uint16_t compression = 0, bits = 0, samples = 0, photometric = 0;
  std::vector<uint32_t> abgr;  // TIFFReadRGBAImageOriented, top row first
  // libtiff puts alpha in the top byte, which the mask drops. at() throws for a page whose raster
  // was cleared, instead of reading past the end.
  uint32_t At(uint32_t x, uint32_t y) const { return abgr.at(y * width + x) & 0xFFFFFF; }  // 0x00BBGGRR
};

// Writes the bytes to a temporary file, since TIFFOpen takes a path, and gives one Page per
// directory; a file libtiff cannot open gives an empty list.
std::vector<Page> ReadPages(const std::string& bytes) {
  zt_test::TempDir dir;
  const std::string path = dir.File("read.tif");
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::vector<Page> pages;
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return pages;
  // TIFFOpen has already read the first directory, so the body runs before the first
  // TIFFReadDirectory, which returns 0 after the last page.
  do {
    Page p;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &p.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &p.height);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &p.compression);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &p.bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &p.samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &p.photometric);
    p.abgr.resize(std::size_t{p.width} * p.height);
    // A page that does not decode stays in the list with an empty raster, so a test can tell it
    // from a missing page. The orientation is named because libtiff's default raster starts at the
    // bottom row.
    if (!TIFFReadRGBAImageOriented(tif, p.width, p.height, p.abgr.data(), ORIENTATION_TOPLEFT, 0)) p.abgr.clear();
    pages.push_back(std::move(p));
  } while (TIFFReadDirectory(tif));
  TIFFClose(tif);
  return pages;
}

TEST(TiffWriter, EveryCompressionGivesItsPageLayout) {
  struct Case {
    TTiffCompression compression;
    TTiffColour colour;
    uint16_t bits, samples, photometric;
    uint32_t red;  // the red pixel as read back
  };
  // The three CCITT schemes code one bit per pixel, so their rows expect a bitonal page although
  // RGB or grayscale is asked for. Red turned to grey is (255 * 299 + 500) / 1000 = 76, or 0x4C,
  // which is below 128 and so black where one bit is left.
  const Case cases[] = {
      {TTiffCompression::None, TTiffColour::RGB, 8, 3, PHOTOMETRIC_RGB, 0x0000FF},
      {TTiffCompression::LZW, TTiffColour::RGB, 8, 3, PHOTOMETRIC_RGB, 0x0000FF},
      {TTiffCompression::LZW, TTiffColour::Grayscale, 8, 1, PHOTOMETRIC_MINISBLACK, 0x4C4C4C},
      {TTiffCompression::Deflate, TTiffColour::RGB, 8, 3, PHOTOMETRIC_RGB, 0x0000FF},
      {TTiffCompression::Deflate, TTiffColour::Grayscale, 8, 1, PHOTOMETRIC_MINISBLACK, 0x4C4C4C},
      // Bitonal: red is darker than middle grey.
      {TTiffCompression::PackBits, TTiffColour::Bitonal, 1, 1, PHOTOMETRIC_MINISWHITE, 0x000000},
      {TTiffCompression::PackBits, TTiffColour::RGB, 8, 3, PHOTOMETRIC_RGB, 0x0000FF},
      {TTiffCompression::CCITTRLE, TTiffColour::RGB, 1, 1, PHOTOMETRIC_MINISWHITE, 0x000000},
      {TTiffCompression::CCITTFax3, TTiffColour::RGB, 1, 1, PHOTOMETRIC_MINISWHITE, 0x000000},
      {TTiffCompression::CCITTFax4, TTiffColour::Grayscale, 1, 1, PHOTOMETRIC_MINISWHITE, 0x000000},
  };
  for (const Case& c : cases) {
    const auto label = static_cast<int>(c.compression);
    TMemoryStream stream;
    TTiffWriter writer(stream);
    writer.AddPage(*Sample(), c.compression, c.colour);
    writer.Close();
    const std::vector<Page> pages =
        ReadPages(std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size())));
    ASSERT_EQ(pages.size(), 1u) << label;
    const Page& p = pages[0];
    EXPECT_EQ(p.width, 30u) << label;
    EXPECT_EQ(p.height, 20u) << label;
    // The enumerators are the TIFF tag values themselves, so the tag read back can be compared
    // directly.
    EXPECT_EQ(p.compression, static_cast<uint16_t>(c.compression)) << label;
    EXPECT_EQ(p.bits, c.bits) << label;
    EXPECT_EQ(p.samples, c.samples) << label;
    EXPECT_EQ(p.photometric, c.photometric) << label;
    ASSERT_FALSE(p.abgr.empty()) << label;
    EXPECT_EQ(p.At(0, 0), 0xFFFFFFu) << label;
    EXPECT_EQ(p.At(10, 10), 0x000000u) << label;
    EXPECT_EQ(p.At(20, 2), c.red) << label;
  }
}

TEST(TiffWriter, PagesFollowEachOtherAndTheFileMayFollowOtherData) {
  TMemoryStream stream;
  // Offsets inside a TIFF count from its first byte. With six bytes ahead of it, the writer has to
  // count from where it began, or the offsets in the file cut out below would point six bytes too
  // far.
  stream.WriteString("prefix");
  TTiffWriter writer(stream);
  writer.AddPage(*Sample(), TTiffCompression::LZW);
  TBitmap small(7, 3, pf24bit);
  writer.AddPage(small, TTiffCompression::CCITTFax4);
  writer.Close();
  const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  ASSERT_EQ(bytes.substr(0, 8), std::string("prefixII"));
  const std::vector<Page> pages = ReadPages(bytes.substr(6));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].width, 30u);
  EXPECT_EQ(pages[1].width, 7u);
  EXPECT_EQ(pages[1].compression, COMPRESSION_CCITTFAX4);
  // Pages added after Close are refused.
  EXPECT_THROW(writer.AddPage(small, TTiffCompression::None), ETiffWriteError);
}

// A picture whose every row differs from the others: blue, green and red vary with x, y and
// their sum, so that a row out of place, cut short or taken twice shows in the read-back.
std::unique_ptr<TBitmap> Varied(uint32_t width, uint32_t height, TPixelFormat format) {
  auto b = std::make_unique<TBitmap>(static_cast<Integer>(width), static_cast<Integer>(height), format);
  const std::size_t bytes = format == pf32bit ? 4 : 3;
  for (uint32_t y = 0; y < height; ++y) {
    // ScanLine is asked again for each row, so no padding between rows is assumed; in 32-bit
    // pictures the fourth byte is left as it was.
    Byte* line = b->ScanLine(static_cast<Integer>(y));
    for (uint32_t x = 0; x < width; ++x, line += bytes) {
      // The casts keep the low eight bits. At x = 10, y = 4 the pixel is 74, 12 and, as 14 / 5 = 2
      // is even, 10; one row down 15 / 5 = 3 is odd and red jumps to 0xF0.
      line[0] = static_cast<Byte>(x * 7 + y);
      line[1] = static_cast<Byte>(y * 3);
      line[2] = static_cast<Byte>((x + y) / 5 % 2 ? 0xF0 : x);
    }
  }
  return b;
}

// The page as read back (0x00BBGGRR) of a pixel stored as blue, green, red.
uint32_t ReadBack(const Byte* bgr, TTiffColour colour) {
  // The weights for red, green and blue add up to 1000, and the 500 rounds to the nearest grey.
  const uint32_t grey = (bgr[2] * 299u + bgr[1] * 587u + bgr[0] * 114u + 500u) / 1000u;
  switch (colour) {
    case TTiffColour::RGB: return bgr[0] * 0x10000u + bgr[1] * 0x100u + bgr[2];
    // Multiplying by 0x10101 copies the grey into all three channels: 0x4C gives 0x4C4C4C.
    case TTiffColour::Grayscale: return grey * 0x10101u;
    case TTiffColour::Bitonal: return grey < 128 ? 0u : 0xFFFFFFu;
  }
  return 0;
}

TEST(TiffWriter, LargePagesComeBackPixelForPixelInEveryLayout) {
  // Large enough to be cut into many strips (the last one short) and shared among threads.
  constexpr uint32_t kWidth = 1003, kHeight = 901;
  struct Case {
    TTiffCompression compression;
    TTiffColour colour;
    TPixelFormat format;
  };
  const Case cases[] = {
      {TTiffCompression::Deflate, TTiffColour::RGB, pf24bit},
      {TTiffCompression::Deflate, TTiffColour::Grayscale, pf24bit},
      {TTiffCompression::Deflate, TTiffColour::RGB, pf32bit},
      {TTiffCompression::None, TTiffColour::RGB, pf24bit},
      {TTiffCompression::LZW, TTiffColour::Grayscale, pf32bit},
      {TTiffCompression::PackBits, TTiffColour::Bitonal, pf24bit},
      {TTiffCompression::CCITTFax4, TTiffColour::Bitonal, pf24bit},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(static_cast<int>(c.compression)) + "/" +
                              std::to_string(static_cast<int>(c.colour)) + "/" + std::to_string(c.format);
    const std::unique_ptr<TBitmap> picture = Varied(kWidth, kHeight, c.format);
    TMemoryStream stream;
    TTiffWriter writer(stream);
    writer.AddPage(*picture, c.compression, c.colour);
    // A small page behind the large one shows that the chain of directories still holds after many
    // strips.
    writer.AddPage(*Sample(), c.compression, c.colour);
    writer.Close();
    const std::vector<Page> pages =
        ReadPages(std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size())));
    ASSERT_EQ(pages.size(), 2u) << label;
    ASSERT_EQ(pages[0].abgr.size(), std::size_t{kWidth} * kHeight) << label;
    EXPECT_EQ(pages[1].width, 30u) << label;
    const std::size_t bytes = c.format == pf32bit ? 4 : 3;
    // Mismatches are counted, since one expectation per pixel could print 1003 * 901 = 903703
    // failures for a single wrong layout.
    std::size_t wrong = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
      const Byte* line = picture->ScanLine(static_cast<Integer>(y));
      for (uint32_t x = 0; x < kWidth; ++x)
        if (pages[0].At(x, y) != ReadBack(line + x * bytes, c.colour)) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << label;
  }
}

// A stream that takes only its first `room` bytes.
class TFullStream : public TMemoryStream {
 public:
  explicit TFullStream(Int64 room) : room_(room) {}
  Int64 Write(const void* buffer, Int64 count) override {
    // Takes what still fits: with room for 100 and the position at 90, a write of 20 stores 10 and
    // says so. A position past the room gives a negative rest, which is raised to 0.
    const Int64 take = std::min(count, std::max<Int64>(room_ - Position(), 0));
    return take > 0 ? TMemoryStream::Write(buffer, take) : 0;
  }

 private:
  Int64 room_;
};

TEST(TiffWriter, AStreamThatFailsMakesTheWriterFail) {
  // With no room not even the header fits; with 100 bytes the header does, but the uncompressed
  // pixels, 30 * 20 * 3 = 1800 bytes, do not.
  for (Int64 room : {Int64{0}, Int64{100}}) {
    TFullStream stream(room);
    TTiffWriter writer(stream);
    // libtiff may keep the page in its buffers: the failure shows at the page or at Close.
    bool failed = false;
    try {
      writer.AddPage(*Sample(), TTiffCompression::None);
      writer.Close();
    } catch (const ETiffWriteError& e) {
      failed = true;
      EXPECT_NE(std::string(e.what()).find("TIFF"), std::string::npos);
    }
    EXPECT_TRUE(failed) << room;
    // The failure sticks: the writer refuses further pages whether AddPage or Close was the one to
    // throw.
    EXPECT_THROW(writer.AddPage(*Sample(), TTiffCompression::None), ETiffWriteError) << room;
  }
}

TEST(TiffWriter, AnEmptyPictureIsRefused) {
  TMemoryStream stream;
  TTiffWriter writer(stream);
  // A default bitmap has no pixels to make a page of; the refusal comes from AddPage itself, not
  // from Close.
  EXPECT_THROW(writer.AddPage(TBitmap(), TTiffCompression::LZW), ETiffWriteError);
}

}  // namespace
}  // namespace platform
