// Image objects: written once per picture and variant, named uniquely, placed (turned, framed),
// passed through as JPEG, and the background picture.
#include <gtest/gtest.h>

#include <set>

#include "export/core/support/doc_utils.h"
#include "platform/graphics/jpeg_image.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

// The number of times `needle` occurs in `text`.
std::size_t Count(const std::string& text, const std::string& needle) {
  // The search resumes one character after each hit, so overlapping occurrences count separately:
  // "aa" is found twice in "aaa".
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

// The image dictionaries of the file, by name.
std::map<std::string, std::string> Images(const PdfFile& file) {
  std::map<std::string, std::string> images;
  // Starts at 1 because entry 0 of a cross-reference table heads the free list and has no object.
  for (int n = 1; n < file.XRefCount(); ++n) {
    const std::string body = file.Body(n);
    const std::size_t at = body.find("/Subtype/Image/Name/");
    // Images written without a /Name entry are skipped here, so a test of those must find them by
    // object number.
    if (at == std::string::npos) continue;
    // The searched key is 20 characters long, so the name starts at at + 20 and runs to the next
    // slash: "/Name/Img00/Width" gives "Img00".
    const std::size_t end = body.find('/', at + 20);
    // Cutting at "stream" keeps compressed bytes out of the text the tests search. Two objects of
    // the same name would leave one entry, so the map's size counts distinct names.
    images[body.substr(at + 20, end - at - 20)] = body.substr(0, body.find("stream"));
  }
  return images;
}

class PdfImagesTest : public ::testing::Test {
 protected:
  PdfImagesTest() { engine.SetBackgroundColor(platform::clNone); }

  // Stores the test picture (100 x 80) and returns its index.
  Integer Store(TestPDFEngine& e, Integer w = 100, Integer h = 80) {
    return e.AddImageAsResource(*MakePicture(w, h, platform::clRed));
  }

  // Declared before the engine, so the fixed time is in place when the engine is built and stays
  // until it is destroyed.
  FixedClock clock;
  TestPDFEngine engine;
};

TEST_F(PdfImagesTest, SamePictureOnThreePagesIsOneObject) {
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    const Integer index = Store(e);
    for (int page = 0; page < 3; ++page) {
      if (page) e.NewPage();
      // A pixel is 0.75 point (612 / 816). The item's bottom edge is at pixel 90, or 67.5 points
      // from the top, and PDF measures upwards, so y is 792 - 67.5 = 724.5.
      e.Add(MakeImage(index, 10, 10, 100, 80));
    }
  }));
  ExpectSoundFile(file);
  EXPECT_EQ(Images(file).size(), 1u);
  // The name joins the picture's index and the number of its variant, here 0 and 0.
  EXPECT_EQ(Images(file).begin()->first, "Img00");
  for (std::size_t page = 0; page < 3; ++page)
    EXPECT_NE(file.PageContent(page).find("\r\nq\r\n75.0000 0 0 60.0000 7.5000 724.5000 cm\r\n/Img00 Do\r\nQ"),
              std::string::npos)
        << file.PageContent(page);
  EXPECT_NE(file.Body(5).find("/XObject <</Img00 9 0 R >>"), std::string::npos) << file.Body(5);
  const std::string image = Images(file)["Img00"];
  EXPECT_NE(image.find("/Width 100/Height 80/BitsPerComponent 8/Filter/FlateDecode/ColorSpace/DeviceRGB/Length "),
            std::string::npos)
      << image;
  // The samples are R, G, B from the top row down: black on the left, red on the right.
  const std::string samples = ToxFlateFilter().Decode(file.StreamData(9));
  // Three bytes a pixel with no row padding: 100 x 80 x 3 = 24000.
  ASSERT_EQ(samples.size(), 100u * 80u * 3u);
  EXPECT_EQ(samples.substr(0, 3), std::string(3, '\0'));
  // Pixel 99 is the last of the first row. The explicit length is needed because the expected
  // bytes contain zeros, which would end a plain literal early.
  EXPECT_EQ(samples.substr(99 * 3, 3), std::string("\xFF\0\0", 3));
}

TEST_F(PdfImagesTest, VariantsBySizeStretchAndFormat) {
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    const Integer index = Store(e);
    e.Add(MakeImage(index, 0, 0, 100, 80));
    e.Add(MakeImage(index, 0, 0, 50, 40));   // another size: a second variant
    e.Add(MakeImage(index, 0, 0, 100, 60));  // third
    auto stretched = MakeImage(index, 0, 0, 100, 60);
    stretched->Settings.Stretch = true;  // the picture's width matches the first's: shares it
    e.Add(stretched);
    e.Add(MakeImage(index, 0, 0, 50, 40, ifJPEG));  // another format: fourth
  }));
  ExpectSoundFile(file);
  const auto images = Images(file);
  std::vector<std::string> names;
  for (const auto& entry : images) names.push_back(entry.first);
  // The map hands the names over in sorted order, so the comparison does not depend on the order
  // of the objects in the file.
  EXPECT_EQ(names, (std::vector<std::string>{"Img00", "Img01", "Img02", "Img03"}));
  // Five items yield four images: the first and the stretched one both draw Img00.
  EXPECT_EQ(Count(file.PageContent(0), "/Img00 Do"), 2u);
  EXPECT_NE(images.at("Img01").find("/Width 50/Height 40"), std::string::npos);
  EXPECT_NE(images.at("Img03").find("/Filter/DCTDecode/ColorSpace/DeviceRGB"), std::string::npos);
}

TEST_F(PdfImagesTest, NamesStayDistinctForLongNumbers) {
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    for (int i = 0; i < 12; ++i) Store(e, 4, 4);
    // Thirteen widths of picture 1 and three of picture 11 make the 16 objects expected below; the
    // other stored pictures are not placed and add none.
    for (int v = 0; v < 13; ++v) e.Add(MakeImage(1, 0, 0, 10 + v, 10));
    for (int v = 0; v < 3; ++v) e.Add(MakeImage(11, 0, 0, 10 + v, 10));
  }));
  ExpectSoundFile(file);
  const auto images = Images(file);
  EXPECT_EQ(images.size(), 16u);
  // With the digits merely joined, picture 1 variant 12 and picture 11 variant 2 would both be
  // "Img112". The underscore appears once either number has two digits; "Img19" is still picture
  // 1, variant 9.
  EXPECT_TRUE(images.count("Img1_12") && images.count("Img11_2") && images.count("Img19") && images.count("Img1_10"));
  std::set<std::string> names;
  const std::string resources = file.Body(5);
  // Each resource name runs from "/Img" to the space before its object number; insert reports
  // false when a name is already in the set.
  for (std::size_t at = resources.find("/Img"); at != std::string::npos; at = resources.find("/Img", at + 1))
    EXPECT_TRUE(names.insert(resources.substr(at, resources.find(' ', at) - at)).second);
  EXPECT_EQ(names.size(), 16u);
}

TEST_F(PdfImagesTest, FaxFormatsNeedAnEncoder) {
  // Without an encoder the engine refuses the fax formats...
  EXPECT_THROW(engine.ImageSettings().SetOutputImageFormat(ifCCITT4), ExInvalidImageFormat);
  std::string message;
  EXPECT_FALSE(engine.IsImageFormatSupported(ifCCITT3, message));
  EXPECT_EQ(message, "The PDF Engine does not support image format");
  // ... and an item that asks for one anyway gets its pixels deflated, under the filter that says so.
  PdfFile plain(engine.Write([&](TestPDFEngine& e) { e.Add(MakeImage(Store(e), 0, 0, 100, 80, ifCCITT3)); }));
  EXPECT_NE(Images(plain)["Img00"].find("/BitsPerComponent 8/Filter/FlateDecode/ColorSpace/DeviceRGB"),
            std::string::npos);

  // With one, each placement whose settings ask for another pixel format gets its own object.
  engine.fakeFax = true;
  // The same call that threw above is now accepted, because the engine asks HasCCITTEncoder again.
  engine.ImageSettings().SetOutputImageFormat(ifCCITT4);
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    const Integer index = Store(e);
    // The two items are identical, yet two objects are expected: unlike the deflated variants,
    // these are not shared.
    e.Add(MakeImage(index, 0, 0, 100, 60, ifCCITT4));
    e.Add(MakeImage(index, 0, 0, 100, 60, ifCCITT4));
  }));
  ExpectSoundFile(file);
  const auto images = Images(file);
  ASSERT_EQ(images.size(), 2u);
  // Columns and Rows follow the placed size, 100 x 60, not the stored 100 x 80. Length 16 is the
  // number of characters in the fake encoder's text.
  EXPECT_NE(images.at("Img00").find("/BitsPerComponent 1/Filter[/CCITTFaxDecode]/ColorSpace/DeviceGray "
                                    "/DecodeParms [<</K -1 /Columns 100 /Rows 60 >>]/Length 16>>"),
            std::string::npos)
      << images.at("Img00");
  // The text reports what the encoder was given: a bitmap already scaled to the item and reduced
  // to one bit. Any other pixel format would have ended in "bpp 0".
  EXPECT_EQ(file.StreamData(9), "fax 100x60 bpp 1");
}

TEST_F(PdfImagesTest, BackgroundPictureDataMatchItsFilterUnderAFaxSetting) {
  engine.fakeFax = true;
  engine.ImageSettings().SetOutputImageFormat(ifCCITT3);
  const auto picture = MakePicture(40, 20, platform::clBlue);
  engine.BackgroundImage().SetGraphic(picture.get());
  const PdfFile file(engine.Write([](TestPDFEngine&) {}));
  ExpectSoundFile(file);
  // The background picture's name has a single number. If it is missing, at() throws and the test
  // fails.
  const std::string image = Images(file).at("Img0");
  EXPECT_NE(image.find("/ColorSpace/DeviceRGB/Filter/DCTDecode/Length "), std::string::npos) << image;
  // FF D8 is the marker that opens a JPEG stream, so the data agree with the DCTDecode filter
  // although the engine is set to a fax format.
  EXPECT_EQ(file.StreamData(9).substr(0, 2), "\xFF\xD8");
}

// Turned by 90 degrees about the top-left corner (40, 40), the picture's bottom-left corner lands
// at (120, 40) pixels, (90, 762) points.
TEST_F(PdfImagesTest, InclinationTurnsThePictureAboutItsCorner) {
  // Each call writes a whole new document, in which the picture is Img00 again, so the page
  // contents can be compared directly.
  const auto placed = [&](Integer inclination) {
    return PdfFile(engine.Write([&](TestPDFEngine& e) {
             auto item = MakeImage(Store(e), 40, 40, 100, 80);
             item->Settings.Inclination = inclination;
             e.Add(item);
           }))
        .PageContent(0);
  };
  EXPECT_EQ(placed(360), placed(0));
  // The last matrix acts first: scale to 75 x 60, turn, then move to (90, 762). The picture's
  // top-left corner goes from (0, 60) to (-60, 0) and lands on (30, 762), which is pixel (40, 40),
  // the corner that must stay put.
  EXPECT_NE(placed(90).find("\r\nq 1 0 0 1 90.0000 762.0000 cm\r0.0000 1.0000 -1.0000 0.0000 0 0 cm\r75.0000 0.0000 "
                            "0.0000 60.0000 0 0 cm\r /Img00 Do\r\nQ"),
            std::string::npos)
      << placed(90);
}

TEST_F(PdfImagesTest, FrameDrawsBackgroundAndSides) {
  const std::string content = PdfFile(engine.Write([&](TestPDFEngine& e) {
                                auto item = MakeImage(Store(e), 40, 40, 100, 80);
                                item->Settings.IsFrame = true;
                                item->Brush.SetColor(platform::clYellow);
                                item->Frame.IsTop = false;
                                e.Add(item);
                              })).PageContent(0);
  // The item's edges in points: left 40 x 0.75 = 30, right 140 x 0.75 = 105, top 792 - 30 = 762,
  // bottom 792 - 90 = 702.
  const std::string outline = "30.0000 762.0000 m 30.0000 702.0000 l 105.0000 702.0000 l 105.0000 762.0000 l "
                              "30.0000 762.0000 l ";
  // One unbroken string fixes the order: yellow fill, then the left, right and bottom lines, then
  // the picture. Nothing may stand between them, so a top line drawn despite IsTop = false would
  // fail the match.
  EXPECT_NE(content.find("\r\nq\r\n1.0000 1.0000 0.0000 rg\r\n" + outline + "\r\nf\r\nQ\r\nq\r\n[]0 d 0.7500 "
                         "w\r0.0000 0.0000 0.0000 RG\r\n30.0000 702.0000 m \r\n30.0000 762.0000 l \r\n105.0000 "
                         "762.0000 m \r\n105.0000 702.0000 l \r\n105.0000 702.0000 m \r\n30.0000 702.0000 l "
                         "\r\nS\r\nQ\r\n\r\nq\r\n75.0000"),
            std::string::npos)
      << content;
}

std::string JpegData(bool grey) {
  platform::TJPEGImage jpeg;
  jpeg.SetGrayscale(grey);
  jpeg.Assign(*MakePicture(30, 20, platform::clRed));
  platform::TMemoryStream stream;
  jpeg.SaveToStream(stream);
  // The size is passed explicitly because JPEG data may contain zero bytes.
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

TEST_F(PdfImagesTest, JpegDataPassThroughWithTheirColourSpace) {
  const std::string grey = JpegData(true), colour = JpegData(false);
  const PdfFile file(engine.Write([&](TestPDFEngine& e) {
    for (const std::string* data : {&grey, &colour, &grey}) {
      // The item measures 60 x 40 pixels and the picture 30 x 20, so the Width and Height checked
      // below must come from the JPEG data.
      auto item = std::make_shared<ToxImageStream>(ToxRect{10, 10, 70, 50});
      item->IndexNo = 0;
      item->Stream->WriteString(*data);
      e.Add(item);
    }
    auto broken = std::make_shared<ToxImageStream>(ToxRect{10, 10, 70, 50});
    broken->Stream->WriteString("not a JPEG");
    e.Add(broken);  // nothing to pass through
  }));
  ExpectSoundFile(file);
  const auto images = Images(file);
  ASSERT_EQ(images.size(), 3u);  // written every time, no reuse
  EXPECT_NE(images.at("Img00").find("/Width 30/Height 20/BitsPerComponent 8/ColorSpace/DeviceGray/Filter/DCTDecode"),
            std::string::npos);
  EXPECT_NE(images.at("Img01").find("/ColorSpace/DeviceRGB/Filter/DCTDecode"), std::string::npos);
  // The stream equals the input byte for byte, which shows that the picture is not encoded again.
  EXPECT_EQ(file.StreamData(9), grey);
  // Three drawings for four items: the broken one leaves neither an object nor a reference to one.
  EXPECT_EQ(Count(file.PageContent(0), " Do"), 3u);
}

}  // namespace
}  // namespace ox_pdf_test
