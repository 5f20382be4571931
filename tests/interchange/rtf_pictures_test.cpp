// Pictures, picture files and field instructions of the reader: what graphic each picture kind
// gives, that every size and offset the data carry is checked, that picture files are opened
// only when allowed and only inside the base folder, and how SEQ and HYPERLINK codes are read.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "interchange/rtf/rtf_picture_load.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/dib_codec.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/wmf_writer.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/interchange/rtf_log.h"
#include "tests/support/temp_dir.h"

namespace zt {
namespace {

using import_test::BmpFile;
using import_test::Gif;
using import_test::Hex;
using import_test::Jpeg;
using import_test::Png;
using testing::ErrorCodeName;
using testing::RTFLog;
using testing::RTFLogOptions;
using Lines = std::vector<std::string>;

// Properties are off so that a text line holds just the text and its position, and the expected
// lines need not follow the reader's defaults.
RTFLogOptions Pictures() {
  RTFLogOptions o;
  o.pictures = true;
  o.props = false;
  return o;
}

// A Windows metafile from its 18-byte header on (no placeable header): a line.
std::string Wmf() {
  platform::TWmfWriter writer;
  writer.Record(platform::META_LINETO, platform::TWmfParams().Add(10).Add(10));
  platform::WMFPLACEABLEHEADER placeable{};
  const std::vector<platform::Byte> bytes = writer.Finish(placeable);
  // The writer puts the placeable header in front of the metafile. Skipping its size leaves the
  // bytes that start with the standard header, which is the form RTF carries.
  return std::string(bytes.begin() + sizeof placeable, bytes.end());
}

// The same line as a placeable Windows metafile of an inch by half an inch.
std::string PlaceableWmf() {
  platform::TWmfWriter writer;
  writer.Record(platform::META_LINETO, platform::TWmfParams().Add(10).Add(10));
  platform::WMFPLACEABLEHEADER placeable{};
  // With 1440 units to the inch, the right edge 1440 is one inch and the bottom 720 half an inch.
  // At 96 dots per inch that is the 96x48 the table expects, taken from this header, as that case
  // gives no size in its RTF.
  placeable.right = 1440;
  placeable.bottom = 720;
  placeable.inch = 1440;
  const std::vector<platform::Byte> bytes = writer.Finish(placeable);
  return std::string(bytes.begin(), bytes.end());
}

// A Windows metafile of a window of 4 x 2 that copies `rows` rows of a 4 x 2 bitmap from its row
// `top` (counted from the top, as META_DIBSTRETCHBLT counts them) over the whole window.
std::string WmfBlittingRows(int top, int rows) {
  platform::TWmfWriter writer;
  // Windows metafile records store their parameters in reverse order, so the height 2 comes before
  // the width 4.
  writer.Record(platform::META_SETWINDOWEXT, platform::TWmfParams().Add(2).Add(4));
  const std::string dib = platform::EncodePackedDib(platform::TPixelSurface(4, 2, 24));
  // Again in reverse order: the raster operation, the source's height, width, top and left, then
  // the target's height, width, top and left, and the bitmap last. Only the source's height and
  // top vary, so with 0 and 2 the whole bitmap is copied, and with 0 and 1 its upper row is
  // stretched over the window.
  writer.Record(platform::META_DIBSTRETCHBLT, platform::TWmfParams()
                                                   .Add32(0x00CC0020)
                                                   .Add(rows)
                                                   .Add(4)
                                                   .Add(top)
                                                   .Add(0)
                                                   .Add(2)
                                                   .Add(4)
                                                   .Add(0)
                                                   .Add(0)
                                                   .Bytes(std::span(reinterpret_cast<const platform::Byte*>(dib.data()),
                                                                    dib.size())));
  platform::WMFPLACEABLEHEADER placeable{};
  const std::vector<platform::Byte> bytes = writer.Finish(placeable);
  return std::string(bytes.begin() + sizeof placeable, bytes.end());
}

// An EMF drawing one 4 x 2 bitmap with StretchDIBits, and with `line` a line after it.
std::string EmfWithBitmap(bool line) {
  platform::TEmfWriterOptions options;
  // The frame is in hundredths of a millimetre: 2540 by 1270 is an inch by half an inch, which
  // gives the 96x48 of the expected metafile lines at 96 dots per inch.
  options.frame = platform::RECTL{0, 0, 2540, 1270};
  platform::TEmfWriter writer(options);
  platform::TPixelSurface surface(4, 2, 24);
  const std::string dib = platform::EncodePackedDib(surface);
  // A bitmap of 24 bits has no colour table, so the packed data are a header of 40 bytes followed
  // directly by the bits. The record takes the two parts separately, and a depth with a palette
  // would need another split.
  const std::size_t infoSize = 40;
  platform::EMRSTRETCHDIBITS fixed{};
  // The bounds include their last column and row, so 4 x 2 pixels end at 3 and 1.
  fixed.rclBounds = {0, 0, 3, 1};
  // Source and target have the bitmap's full size and start at 0, which makes this a plain copy.
  // The cases that change one of these fields expect the metafile to stay a metafile.
  fixed.cxSrc = 4;
  fixed.cySrc = 2;
  fixed.cxDest = 4;
  fixed.cyDest = 2;
  fixed.dwRop = 0x00CC0020;
  const auto* p = reinterpret_cast<const platform::Byte*>(dib.data());
  writer.StretchDIBits(fixed, std::span<const platform::Byte>(p, infoSize),
                       std::span<const platform::Byte>(p + infoSize, dib.size() - infoSize));
  // The line is a second thing drawn, so the file can no longer be replaced by its bitmap.
  if (line) {
    platform::EMRLINETO to{};
    to.ptl = {5, 5};
    writer.Add(platform::EMR_LINETO, to);
  }
  const std::vector<platform::Byte> bytes = writer.Close();
  return std::string(bytes.begin(), bytes.end());
}

// EmfWithBitmap(false) with one field of its StretchDIBits record (at `field` within the record)
// set to `value`.
std::string EmfWithBitmapField(std::size_t field, std::uint32_t value) {
  // Starts from the file without the line, which the reader would turn into a bitmap. One changed
  // field is then the only cause of a different result. The length stays the same, so the damaged
  // cases still expect 272 bytes.
  std::string bytes = EmfWithBitmap(false);
  std::uint32_t headerSize = 0;
  // Each record starts with its type and then its size, four bytes each, so the header's size is
  // at byte 4. The bitmap's record must come right after the header for the next step to find it.
  std::memcpy(&headerSize, bytes.data() + 4, 4);
  // The field's offset counts from the start of the record, type and size included, which is what
  // offsetof gives for the record's struct.
  std::memcpy(bytes.data() + headerSize + field, &value, 4);
  return bytes;
}

// EmfWithBitmap(true) whose header's frame ends at `bottom` (0.01 mm).
std::string EmfFrameBottom(std::int32_t bottom) {
  std::string bytes = EmfWithBitmap(true);
  // The frame follows the type, the size and the bounds, which take 4 + 4 + 16 = 24 bytes. Its
  // bottom is the fourth of its numbers, at 24 + 3 * 4 = 36. The top stays 0, so a negative bottom
  // makes the frame run backwards.
  std::memcpy(bytes.data() + 36, &bottom, 4);
  return bytes;
}

// The name only labels failures. The events are the full log of the read, so an extra or missing
// line fails the case as well as a wrong one.
struct PictureCase {
  const char* name;
  std::string rtf;
  Lines events;
  // Compared with the text of ErrorCodeName. A damaged picture also expects "OK" here, since it
  // costs a warning and not the read.
  const char* result;
};

// The words are appended directly to the pict keyword, so they must start with a backslash. The
// space ends the last control word and keeps the hex digits from being read as part of it.
std::string Pict(const std::string& words, const std::string& bytes) {
  return "{\\rtf1 {\\pict" + words + " " + Hex(bytes) + "}}";
}

// The type number in an event follows the keyword, while the class follows the data: a PNG under
// the JPEG keyword is type2 with a TPngImage. For an 8-bit DIB of 5 x 3 the bytes are a file
// header of 14, an info header of 40, 256 colours of 4 bytes and 3 rows padded from 5 to 8 bytes.
// The same 14 turn 64 bytes into 78 and 200 into 214 even where the bitmap is damaged. Metafile
// sizes of 2540x1270 hundredths of a millimetre become 1440x720 twips, or 96x48 pixels.
const PictureCase kPictureCases[] = {
    {"a PNG", Pict("\\pngblip\\picw3\\pich2\\picwgoal45\\pichgoal30", Png(3, 2)),
     {"picture type1 3x2 goal45x30 bytes" + std::to_string(Png(3, 2).size()) + " suggested45x30 TPngImage 3x2 para", "end"},
     "OK"},
    {"a picture without data is an empty one of its kind", "{\\rtf1 {\\pict\\jpegblip}}",
     {"picture type2 0x0 goal0x0 bytes0 TJPEGImage 0x0 para", "end"}, "OK"},
    {"PNG data that is no PNG are offered without a graphic, with a warning", Pict("\\pngblip", "not a png"),
     {"warning invalid-picture: PNG image is not valid",
      "picture type1 0x0 goal0x0 bytes9 para", "end"}, "OK"},
    {"a device-independent bitmap gets its file header",
     Pict("\\dibitmap0", platform::EncodePackedDib(platform::TPixelSurface(5, 3, 8))),
     {"picture type6 0x0 goal0x0 bytes" + std::to_string(14 + 40 + 1024 + 8 * 3) + " TBitmap 5x3 para", "end"}, "OK"},
    {"a bitmap header of an unknown size", Pict("\\dibitmap0", std::string("\x07\x00\x00\x00", 4) + std::string(60, '\0')),
     {"warning invalid-picture: DIB picture: a bitmap header of 7 bytes is no known header",
      "picture type6 0x0 goal0x0 bytes78 para", "end"}, "OK"},
    {"a colour table running past the data",
     Pict("\\dibitmap0", platform::EncodePackedDib(platform::TPixelSurface(2, 2, 8)).substr(0, 200)),
     {"warning invalid-picture: DIB picture: the colour table of 256 entries runs past the 200 bytes of data",
      "picture type6 0x0 goal0x0 bytes214 para", "end"},
     "OK"},
    {"a device-dependent bitmap", Pict("\\wbitmap0\\picw16\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2",
                                       std::string("\xff\x00\x00\xff", 4)),
     {"picture type7 16x2 goal0x0 bytes4 TBitmap 16x2 para", "end"}, "OK"},
    {"a device-dependent bitmap larger than its data",
     Pict("\\wbitmap0\\picw16\\pich20\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2", std::string(4, '\0')),
     {"warning invalid-picture: DDB picture: 20 rows of 2 bytes need more than the 4 bytes of data",
      "picture type7 16x20 goal0x0 bytes4 para", "end"}, "OK"},
    {"device-dependent rows too narrow for their pixels",
     Pict("\\wbitmap0\\picw160\\pich1\\wbmbitspixel8\\wbmplanes1\\wbmwidthbytes2", std::string(400, '\0')),
     {"warning invalid-picture: DDB picture: rows of 2 bytes cannot hold 160 pixels of 8 bits",
      "picture type7 160x1 goal0x0 bytes400 para", "end"}, "OK"},
    {"a Windows metafile in hundredths of a millimetre", Pict("\\wmetafile8\\picw2540\\pich1270", Wmf()),
     {"picture type5 2540x1270 goal0x0 bytes" + std::to_string(Wmf().size()) + " suggested1440x720 TMetafile 96x48 para", "end"},
     "OK"},
    {"data that make no metafile", Pict("\\wmetafile8\\picw10\\pich10", "garbage!"),
     {"warning invalid-picture: Invalid metafile",
      "picture type5 10x10 goal0x0 bytes8 para", "end"}, "OK"},
    {"a metafile that only draws a bitmap is that bitmap", Pict("\\emfblip", EmfWithBitmap(false)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TBitmap 4x2 para", "end"}, "OK"},
    {"a metafile whose bitmap bits lie beyond their record",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, offBitsSrc), 0xFFFFFFF0u)),
     {"warning invalid-picture: Metafile is not valid",
      "picture type0 0x0 goal0x0 bytes272 para", "end"}, "OK"},
    {"a metafile whose bitmap header is longer than its record",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, cbBmiSrc), 0x7FFFFFFFu)),
     {"warning invalid-picture: Metafile is not valid",
      "picture type0 0x0 goal0x0 bytes272 para", "end"}, "OK"},
    {"a metafile whose bitmap header lies inside the record's fixed part",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, offBmiSrc), 8)),
     {"warning invalid-picture: Metafile is not valid",
      "picture type0 0x0 goal0x0 bytes272 para", "end"}, "OK"},
    // A metafile that copies its bitmap other than whole and as it is keeps drawing what it draws.
    {"a metafile drawing the left half of its bitmap stays a metafile",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, cxSrc), 2)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a metafile drawing its bitmap's lower row stays a metafile",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, cySrc), 1)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a metafile drawing its bitmap from its second column stays a metafile",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, xSrc), 1)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a metafile inverting what lies under its bitmap stays a metafile",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, dwRop), 0x00660046)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a metafile mirroring its bitmap stays a metafile",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, cxDest), static_cast<std::uint32_t>(-4))),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a Windows metafile that only copies its whole bitmap is that bitmap",
     Pict("\\wmetafile8\\picw2540\\pich1270", WmfBlittingRows(0, 2)),
     {"picture type5 2540x1270 goal0x0 bytes" + std::to_string(WmfBlittingRows(0, 2).size()) +
          " suggested1440x720 TBitmap 4x2 para",
      "end"},
     "OK"},
    {"a Windows metafile copying its bitmap's upper row stays a metafile",
     Pict("\\wmetafile8\\picw2540\\pich1270", WmfBlittingRows(0, 1)),
     {"picture type5 2540x1270 goal0x0 bytes" + std::to_string(WmfBlittingRows(0, 1).size()) +
          " suggested1440x720 TMetafile 96x48 para",
      "end"},
     "OK"},
    {"a bitmap in palette colours is not taken out of its metafile",
     Pict("\\emfblip", EmfWithBitmapField(offsetof(platform::EMRSTRETCHDIBITS, iUsageSrc), platform::DIB_PAL_COLORS)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(false).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    // Writers that convert pictures keep the keyword of the old data: the data's own first bytes
    // say what they are.
    {"PNG data under the JPEG keyword", Pict("\\jpegblip\\picwgoal45\\pichgoal30", Png(3, 2)),
     {"picture type2 0x0 goal45x30 bytes" + std::to_string(Png(3, 2).size()) + " suggested45x30 TPngImage 3x2 para",
      "end"},
     "OK"},
    {"GIF data under the PNG keyword", Pict("\\pngblip", Gif(5, 4, 0xFF0000)),
     {"picture type1 0x0 goal0x0 bytes" + std::to_string(Gif(5, 4, 0xFF0000).size()) + " TBitmap 5x4 para", "end"},
     "OK"},
    {"JPEG data under the PNG keyword", Pict("\\pngblip", Jpeg(6, 2, 0x00FF00)),
     {"picture type1 0x0 goal0x0 bytes" + std::to_string(Jpeg(6, 2, 0x00FF00).size()) + " TJPEGImage 6x2 para", "end"},
     "OK"},
    {"a BMP file under the DIB keyword loses the room kept for a file header",
     Pict("\\dibitmap0", BmpFile(3, 3, 0x0000FF)),
     {"picture type6 0x0 goal0x0 bytes" + std::to_string(BmpFile(3, 3, 0x0000FF).size()) + " TBitmap 3x3 para", "end"},
     "OK"},
    {"an enhanced metafile under the Windows metafile keyword", Pict("\\wmetafile8", EmfWithBitmap(true)),
     {"picture type5 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(true).size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a Windows metafile under the enhanced metafile keyword", Pict("\\emfblip\\picw2540\\pich1270", Wmf()),
     {"picture type0 2540x1270 goal0x0 bytes" + std::to_string(Wmf().size()) + " suggested1440x720 TMetafile 96x48 para",
      "end"},
     "OK"},
    {"a placeable Windows metafile under the PNG keyword", Pict("\\pngblip", PlaceableWmf()),
     {"picture type1 0x0 goal0x0 bytes" + std::to_string(PlaceableWmf().size()) + " TMetafile 96x48 para", "end"},
     "OK"},
    {"a Macintosh picture that is a PNG", Pict("\\macpict", Png(2, 2)),
     {"picture type3 0x0 goal0x0 bytes" + std::to_string(Png(2, 2).size()) + " TPngImage 2x2 para", "end"}, "OK"},
    {"GIF data cut short", Pict("\\pngblip", Gif(5, 4, 0xFF0000).substr(0, 30)),
     {"warning invalid-picture: GIF image is not valid",
      "picture type1 0x0 goal0x0 bytes30 para", "end"}, "OK"},
    {"data of no format the keyword's kind reads", Pict("\\jpegblip", "GIF8 but no GIF"),
     {"warning invalid-picture: JPEG error #53",
      "picture type2 0x0 goal0x0 bytes15 para", "end"}, "OK"},
    {"a metafile whose frame runs backwards", Pict("\\emfblip", EmfFrameBottom(-5000)),
     {"warning invalid-picture: the picture's frame runs backwards",
      "picture type0 0x0 goal0x0 bytes" + std::to_string(EmfFrameBottom(-5000).size()) + " para", "end"}, "OK"},
    {"a metafile that draws more stays a metafile", Pict("\\emfblip", EmfWithBitmap(true)),
     {"picture type0 0x0 goal0x0 bytes" + std::to_string(EmfWithBitmap(true).size()) + " TMetafile 96x48 para", "end"}, "OK"},
};

// Holds no state; it only ties the test to its parameter type.
class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, Events) {
  const PictureCase& c = GetParam();
  // A new log for each case, so that neither lines nor a picture error carry over from the case
  // before.
  RTFLog log(Pictures());
  const TZTRTFErrorCode code = log.Read(c.rtf);
  // The reader's last picture error goes into the message, as it often tells more than the code.
  EXPECT_STREQ(ErrorCodeName(code), c.result) << c.name << ": " << log.Reader().LastPictureError();
  EXPECT_EQ(log.Lines(), c.events) << c.name;
  // A damaged picture is offered without a graphic with a warning that says why, and the read
  // goes on.
  const bool warned = !log.Lines().empty() && log.Lines()[0].rfind("warning invalid-picture: ", 0) == 0;
  // Checks both directions: a warning without a stored error fails, and so does a stored error
  // without a warning. Looking at the first line is enough, because a case's document holds one
  // picture and its warning comes before the picture's own line.
  EXPECT_EQ(warned, !log.Reader().LastPictureError().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(RTFReader, PictureTest, ::testing::ValuesIn(kPictureCases));

// DIB data in RTF have no file header, so the reader puts one in front, and its offset to the bits
// has to be worked out from the info header and the colour table.
TEST(RTFReaderPictures, TheBitmapFileHeaderPointsAtTheBits) {
  TZTRTFReader reader;
  // Stays 0 if the handler is never called, which the last check would then report.
  std::uint32_t offset = 0;
  reader.OnNewPicture = [&](TZTRTFReader*, TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>&,
                            TZTRTFPosition, const std::string&, bool&) {
    ASSERT_NE(picture, nullptr);
    // These checks leave only the handler when they fail, not the test. They come first so that
    // the copy below reads neither through null nor past the end of short data.
    ASSERT_GE(picture->Data().Size(), 14);
    // The offset to the bits lies at byte 10 of a bitmap file header. That is no multiple of four,
    // hence the copy instead of a cast.
    std::memcpy(&offset, static_cast<const char*>(picture->Data().Memory()) + 10, 4);
  };
  // Four bits per pixel give a colour table of 16 entries, so an offset that left out the table
  // would be seen.
  platform::TPixelSurface surface(3, 3, 4);
  platform::TStringStream rtf(Pict("\\dibitmap0", platform::EncodePackedDib(surface)));
  ASSERT_EQ(reader.ReadFromStream(rtf), rtf_ec_OK);
  // File header, info header and 16 colours of 4 bytes: 14 + 40 + 64 = 118.
  EXPECT_EQ(offset, 14u + 40u + 16u * 4u);
}

// A metafile counts the bitmaps its records draw in the read's picture budget (its 4 x 2 bitmap
// takes 32 bytes): past the budget it is offered without a graphic, as a damaged picture is.
TEST(RTFReaderPictures, AMetafilesBitmapsCountInTheBudget) {
  // The version with the line is used because it stays a metafile; without the line the picture
  // would come out as a bitmap.
  const std::string rtf = Pict("\\emfblip", EmfWithBitmap(true));
  const std::string bytes = std::to_string(EmfWithBitmap(true).size());
  struct Case {
    // In bytes. The bitmap's 4 x 2 pixels at 4 bytes each make 32, so the two cases lie on either
    // side of the limit. The warning gives the budget in whole MiB, and 31 bytes show as 0.
    platform::Int64 budget;
    Lines events;
  } cases[] = {
      {32, {"picture type0 0x0 goal0x0 bytes" + bytes + " TMetafile 96x48 para", "end"}},
      {31,
       {"warning beyond-budget: a picture of 96 x 48 pixels was left out: the document's pictures may take 0 MiB",
        "picture type0 0x0 goal0x0 bytes" + bytes + " para", "end"}},
  };
  for (const Case& c : cases) {
    // A new reader for each budget, so nothing spent in the first case counts in the second.
    RTFLog log(Pictures());
    log.Reader().PictureMemoryBudget = c.budget;
    EXPECT_EQ(log.Read(rtf), rtf_ec_OK);
    EXPECT_EQ(log.Lines(), c.events) << c.budget;
  }
}

// ---- Picture files of INCLUDEPICTURE and IMPORT fields.

struct FileFixture {
  zt_test::TempDir dir;
  // Tests may change the budget between two calls of Read, as each call passes the current value
  // to a new reader.
  platform::Int64 budget = platform::kDefaultPictureMemoryBudget;
  FileFixture() {
    platform::TStringStream png(Png(7, 5));
    // The file is closed when the constructor ends, so it is complete before a test lets the
    // reader open it.
    platform::TFileStream out(dir.File("a.png"), platform::fmCreate);
    // The count of 0 has to stand for the whole stream, as the tests read the file back as a PNG
    // of 7x5.
    out.CopyFrom(png, 0);
  }
  // The instruction is placed in the document as RTF source, so a backslash meant for the field
  // must already be doubled for RTF, and once more in a C++ literal. The field's result is the
  // letter r: it is logged as "para" if no picture came before it and as "cont" after one.
  Lines Read(const std::string& instruction, bool allow, const std::string& base) {
    RTFLog log(Pictures());
    log.Reader().AllowPictureFiles = allow;
    log.Reader().BasePath = base;
    log.Reader().PictureMemoryBudget = budget;
    EXPECT_EQ(log.Read("{\\rtf1 {\\field{\\*\\fldinst " + instruction + "}{\\fldrslt r}}}"), rtf_ec_OK);
    Lines lines = log.Lines();
    for (std::string& line : lines) {
      const std::size_t at = line.find(dir.Path());
      // The temporary folder differs between runs, so its path is replaced to give lines that can
      // be compared with fixed text.
      if (at != std::string::npos) line.replace(at, dir.Path().size(), "DIR");
    }
    return lines;
  }
};

// Both reads use the same instruction and folder, so the permission alone decides. Without it the
// field leaves just its result, with no warning.
TEST(RTFReaderPictureFiles, OffUnlessTheApplicationAllowsThem) {
  FileFixture f;
  EXPECT_EQ(f.Read("INCLUDEPICTURE \"a.png\"", false, f.dir.Path() + "/"), (Lines{"text \"r\" para", "end"}));
  EXPECT_EQ(f.Read("INCLUDEPICTURE \"a.png\"", true, f.dir.Path() + "/"),
            (Lines{"picture file=DIR/a.png TPngImage 7x5 para", "text \"r\" cont", "end"}));
}

// A field's picture file counts in the read's budget: past it the file is left out with the
// warning, and the field's result is read in its place.
TEST(RTFReaderPictureFiles, AFilePastTheReadsBudgetIsLeftOut) {
  FileFixture f;
  // One byte less than the picture needs: 7 x 5 pixels at 4 bytes each are 140.
  f.budget = 7 * 5 * 4 - 1;
  EXPECT_EQ(f.Read("INCLUDEPICTURE \"a.png\"", true, f.dir.Path() + "/"),
            (Lines{"warning beyond-budget: a picture of 7 x 5 pixels was left out: the document's pictures may take "
                   "0 MiB",
                   "text \"r\" para", "end"}));
  // A picture that uses the budget up exactly is still taken.
  f.budget = 7 * 5 * 4;
  EXPECT_EQ(f.Read("INCLUDEPICTURE \"a.png\"", true, f.dir.Path() + "/"),
            (Lines{"picture file=DIR/a.png TPngImage 7x5 para", "text \"r\" cont", "end"}));
}

TEST(RTFReaderPictureFiles, OnlyNamesInsideTheBaseFolderAreOpened) {
  FileFixture f;
  const std::string base = f.dir.Path() + "/sub/";
  // A refused name gives no warning and no picture line, so the log is that of a field with
  // nothing but its result.
  const Lines nothing{"text \"r\" para", "end"};
  for (const std::string& name : {std::string("\\\"") + f.dir.Path() + "/a.png\\\"", std::string("\"../a.png\""),
                                  std::string("\"\\\\\\\\\\\\\\\\server\\\\\\\\share\\\\\\\\a.png\""),
                                  std::string("\"file:///etc/passwd\""), std::string("\"C:\\\\\\\\a.png\"")})
    EXPECT_EQ(f.Read("INCLUDEPICTURE " + name, true, base), nothing) << name;
  // Permission alone is not enough: with an empty base folder even a plain relative name is
  // expected to give no picture. The name is unquoted here, and the field is the other one that
  // names a file.
  EXPECT_EQ(f.Read("IMPORT a.png", true, ""), nothing);
}

TEST(RTFReaderPictureFiles, DoubledBackslashesAndPercentEscapes) {
  FileFixture f;
  // Eight backslashes in the literal are four in the document, two in the field's instruction and
  // one in the name, which is then sub\..\a.png. It is expected to be refused although it leads
  // back into the base folder.
  EXPECT_EQ(f.Read("INCLUDEPICTURE \"sub\\\\\\\\..\\\\\\\\a.png\"", true, f.dir.Path() + "/"),
            (Lines{"text \"r\" para", "end"}));
  // The escape %2E is a full stop, so the name decodes to a.png, the file the fixture wrote.
  EXPECT_EQ(f.Read("INCLUDEPICTURE \"a%2Epng\"", true, f.dir.Path() + "/"),
            (Lines{"picture file=DIR/a.png TPngImage 7x5 para", "text \"r\" cont", "end"}));
}

// ---- Field instructions.

TEST(RTFReaderFields, FieldCommandValues) {
  struct Case {
    std::u16string code;
    bool ignorePrefixes;
    std::u16string value;
    // The position counts from 1 and the length includes the quotes. In the first case the opening
    // quote is the eleventh character, and the address of 16 characters with two quotes gives 18.
    // An unquoted value counts from its first letter, as Figure does with 5 and 6.
    Integer start, len;
  };
  const Case cases[] = {
      {u"HYPERLINK \"http://x.org/a b\" \\o \"t\"", false, u"http://x.org/a b", 11, 18},
      {u"HYPERLINK \\l \"part\"", false, u"", 0, 0},
      {u"HYPERLINK \\l \"part\"", true, u"part", 14, 6},
      {u"SEQ Figure \\* ARABIC", true, u"Figure", 5, 6},
      {u"X", true, u"", 0, 0},
      {u"NOARGUMENT", true, u"", 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the function itself sets both numbers to 0 when it finds no
    // value.
    Integer start = -1, len = -1;
    // This call fills the position and length, so it has to come before the two checks on them.
    EXPECT_EQ(TZTRTFReader::GetFieldCommandValueEx(c.code, start, len, c.ignorePrefixes), c.value);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(len, c.len);
  }
}

TEST(RTFReaderFields, SequenceFields) {
  struct Seen {
    std::u16string name;
    TZTRTFSeqType type;
    bool reset;
    Integer start;
  };
  // Filled by the handler while the document is read, so the entries are in document order.
  std::vector<Seen> seen;
  TZTRTFReader reader;
  reader.OnNewText = [](TZTRTFReader*, const TZTAnsiString&, TZTRTFPosition) {};
  reader.OnNewSeq = [&](TZTRTFReader*, TZTRTFPosition, const std::u16string& name, TZTRTFSeqType type, bool reset,
                        Integer start) { seen.push_back({name, type, reset, start}); };
  // The three fields differ in more than their format. The first resets its counter to 5 and asks
  // for ROMAN, whose capitals choose the upper case numerals. The second has no space between the
  // switch and its lower case word. The third has a lower case keyword and no switch, which leaves
  // decimal numbers.
  platform::TStringStream rtf(
      "{\\rtf1 {\\field{\\*\\fldinst SEQ Figure \\\\* ROMAN \\\\r 5}{\\fldrslt V}}"
      "{\\field{\\*\\fldinst SEQ Table \\\\*alphabetic}{\\fldrslt a}}{\\field{\\*\\fldinst seq X}{\\fldrslt 1}}}");
  ASSERT_EQ(reader.ReadFromStream(rtf), rtf_ec_OK);
  // Stops the test if a field was missed or reported twice, since the checks below index the three
  // entries.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].name, u"Figure");
  EXPECT_EQ(seen[0].type, rtf_seqUpperRoman);
  EXPECT_TRUE(seen[0].reset);
  EXPECT_EQ(seen[0].start, 5);
  EXPECT_EQ(seen[1].type, rtf_seqLowerAlpha);
  EXPECT_FALSE(seen[1].reset);
  EXPECT_EQ(seen[2].name, u"X");
  EXPECT_EQ(seen[2].type, rtf_seqDecimal);
}

}  // namespace
}  // namespace zt
