// Pictures written by picture items, checked by outside programs:
// - the RTF picture group inside a minimal RTF document: LibreOffice converts it to ODT, and
//   the picture it stores has our size and colour (decoded with our own readers) and the frame
//   has the shown size;
// - the HTML image element passes tidy, and the picture file it points to opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "tests/model/picture_test_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using picture_test::MakeBitmap;
using picture_test::MakeMetafile;
using picture_test::TPictureDoc;

// The item writes only a picture group, so a header with one font and a closing paragraph are put
// round it to make a file LibreOffice can load. The case's RTF options are not an argument here:
// they reach the item through doc, so the caller sets doc.rtfOptions first.
std::string ItemRtf(TZTGraphicItemInfo& item, TPictureDoc& doc) {
  platform::TStringStream s;
  s.WriteString("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard ");
  item.SaveRTF(s, "", &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, false);
  s.WriteString("\\par}");
  return s.DataString();
}

// The svg:width of the first frame in content.xml, in cm.
double FrameWidthCm(const std::string& contentXml) {
  // The [^>]* keeps the match inside one draw:frame tag. Inches and millimetres are turned into
  // centimetres, so 1in gives 2.54 and 25.4mm gives 2.54 too. With no match the result is -1,
  // which no expected width comes near, so the caller's comparison fails.
  std::smatch m;
  static const std::regex re("<draw:frame[^>]*svg:width=\"([0-9.]+)(cm|in|mm)\"");
  if (!std::regex_search(contentXml, m, re)) return -1;
  double v = std::stod(m[1]);
  if (m[2] == "in") v *= 2.54;
  if (m[2] == "mm") v /= 10;
  return v;
}

// A skip raised in SetUp keeps the test body from running, so a machine without soffice or unzip
// reports a skip instead of a failure.
class LibreOfficePictureRtf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("soffice").empty()) GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui)";
    if (peer::FindTool("unzip").empty()) GTEST_SKIP() << "unzip is not installed";
  }
  // Holds the RTF inputs, the LibreOffice profile, the converted ODT files and their unpacked
  // contents.
  peer::TempDir dir_;
};

TEST_F(LibreOfficePictureRtf, PicturesArriveWithTheirPixelsAndShownSize) {
  struct Case {
    // Names the RTF file, the ODT made from it and the unpack folder, so it must be unique; for
    // the metafile cases it is also the expected file extension.
    const char* name;
    std::unique_ptr<platform::TGraphic> graphic;
    TZTRTFOptions options;
    // Goes to ImageWidth; 0 leaves the picture at its own size, so 40 pixels at 96 per inch should
    // show as about 1.06 cm.
    TZTStyleLength shownWidth;
    double expectedCm;   // frame width
    bool raster;         // the stored picture decodes to 40 x 20 red pixels
  };
  // The graphic is a unique_ptr, so a Case can only be moved; that is why the cases are pushed one
  // by one and not given in an initializer list, which copies.
  std::vector<Case> cases;
  cases.push_back({"dib", MakeBitmap(40, 20, platform::clRed), 0, 0, 40 * 2.54 / 96, true});
  // Only the shown size changes: the frame should be 80 pixels wide, about 2.12 cm, while the
  // stored picture still has 40 x 20 pixels.
  cases.push_back({"dib_scaled", MakeBitmap(40, 20, platform::clRed), 0, 80, 80 * 2.54 / 96, true});
  cases.push_back({"dib_binary", MakeBitmap(40, 20, platform::clRed), ZTRTFOptionBit(ztrtfSavePicturesBinary), 0,
                   40 * 2.54 / 96, true});
  cases.push_back({"png", MakeBitmap(40, 20, platform::clRed), ZTRTFOptionBit(ztrtfPNGInsteadOfBitmap), 0,
                   40 * 2.54 / 96, true});
  cases.push_back({"wmf", MakeMetafile(96, 48, platform::clRed), ZTRTFOptionBit(ztrtfSaveEMFAsWMF), 0, 2.54, false});
  cases.push_back({"emf", MakeMetafile(96, 48, platform::clRed), 0, 0, 2.54, false});

  std::vector<std::string> files;
  TPictureDoc doc;
  for (Case& c : cases) {
    // The graphic moves into the item here, so c.graphic is empty afterwards; the checking loop
    // below uses only the name, width and raster flag.
    TZTGraphicItemInfo item(nullptr, std::move(c.graphic), ztvaBaseline);
    item.Spacing = 0;
    item.ImageWidth = c.shownWidth;
    doc.rtfOptions = c.options;
    files.push_back(dir_.File(std::string(c.name) + ".rtf"));
    peer::WriteWholeFile(files.back(), ItemRtf(item, doc));
  }
  const std::string soffice = peer::FindTool("soffice");
  // One soffice run converts all the files, since starting it is slow. Its own profile folder
  // keeps it apart from the user's settings and from an instance already running.
  std::vector<std::string> args = {soffice, "--headless", "--norestore",
                                   "-env:UserInstallation=file://" + dir_.File("profile"), "--convert-to", "odt",
                                   "--outdir", dir_.File("out")};
  args.insert(args.end(), files.begin(), files.end());
  peer::ToolResult conv = peer::RunTool(args);
  // Only the start is checked here; a file that failed to convert shows up below as a missing ODT,
  // under the name of its case.
  ASSERT_TRUE(conv.started);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string odt = dir_.File(std::string("out/") + c.name + ".odt");
    ASSERT_TRUE(std::filesystem::exists(odt)) << conv.output << conv.errors;
    const std::string unpacked = dir_.File(std::string("x_") + c.name);
    ASSERT_EQ(peer::RunTool({peer::FindTool("unzip"), "-q", "-o", odt, "-d", unpacked}).exitCode, 0);
    const std::string content = peer::ReadWholeFile(unpacked + "/content.xml");
    // The tolerance of 0.02 cm is about three quarters of a pixel at 96 per inch, so a frame one
    // pixel off fails.
    EXPECT_NEAR(FrameWidthCm(content), c.expectedCm, 0.02) << content.substr(0, 400);
    std::vector<std::filesystem::path> pictures;
    // directory_iterator throws on a missing folder; with this guard the list stays empty and the
    // assertions below report the case.
    if (std::filesystem::exists(unpacked + "/Pictures"))
      for (const auto& e : std::filesystem::directory_iterator(unpacked + "/Pictures")) pictures.push_back(e.path());
    if (!c.raster) {
      // The metafile is kept as it came, with a rendered PNG preview beside it.
      const std::string ext = std::string(".") + c.name;
      std::string metafile, preview;
      for (const auto& p : pictures) (p.extension() == ext ? metafile : preview) = p.string();
      ASSERT_FALSE(metafile.empty());
      const std::string bytes = peer::ReadWholeFile(metafile);
      if (ext == ".emf") {
        // An EMF header carries the signature " EMF" at byte 40, after the bounds and frame
        // rectangles.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(40, 4), " EMF");
      } else {
        ASSERT_GT(bytes.size(), 18u);
        // Either the placeable key or a plain WMF header (type 1, header of 9 words) is accepted.
        // The second literal needs its explicit length of 4, because it holds zero bytes that
        // would otherwise end it early.
        EXPECT_TRUE(bytes.substr(0, 4) == "\xD7\xCD\xC6\x9A" || bytes.substr(0, 4) == std::string("\x01\x00\x09\x00", 4));
      }
      ASSERT_FALSE(preview.empty());
      {
        std::unique_ptr<platform::TGraphic> g = platform::LoadGraphicFromFile(preview);
        platform::TBitmap bmp;
        bmp.Assign(*g);
        // The mask drops the top byte, leaving the blue, green and red bytes to compare.
        EXPECT_EQ(bmp.GetPixel(bmp.Width() / 2, bmp.Height() / 2) & 0xFFFFFF, platform::clRed);
      }
      continue;
    }
    ASSERT_EQ(pictures.size(), 1u);
    std::unique_ptr<platform::TGraphic> g = platform::LoadGraphicFromFile(pictures[0].string());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Width(), 40);
    EXPECT_EQ(g->Height(), 20);
    platform::TBitmap bmp;
    bmp.Assign(*g);
    // The last pixel of the bottom row shows that the data reaches the picture's far corner.
    EXPECT_EQ(bmp.GetPixel(39, 19) & 0xFFFFFF, platform::clRed);
  }
}

TEST(PictureHtmlPeer, ImageElementPassesTidyAndItsFileOpens) {
  if (peer::FindTool("tidy").empty()) GTEST_SKIP() << "tidy is not installed";
  peer::TempDir dir;
  TPictureDoc doc;
  TZTGraphicItemInfo item(nullptr, MakeBitmap(24, 12, platform::clBlue), ztvaMiddle);
  // The quotes and the ampersand have to be escaped inside the attribute, or tidy complains about
  // the page.
  item.Alt = u"blue \"box\" & more";
  item.Hint = u"a hint";
  // Both saves share this counter, which gives the first picture the file img1.jpg and the second
  // img2.jpg.
  Integer no = 0;
  platform::TStringStream body;
  item.SaveToHTML(body, &doc, 0, "", dir.Path() + "/", "pics/img", no, platform::clWhite,
                  ztsoImageSizes | ztsoUTF8, false, nullptr);
  // A hidden, shifted metafile goes into the same paragraph without the image sizes option, so
  // tidy checks this form of the element too.
  TZTGraphicItemInfo hidden(nullptr, MakeMetafile(10, 10, platform::clRed), ztvaBaseline);
  hidden.Hidden = true;
  hidden.VShift = 50;
  hidden.Spacing = 0;
  hidden.SaveToHTML(body, &doc, 0, "", dir.Path() + "/", "pics/img", no, platform::clWhite, ztsoUTF8, true,
                    nullptr);
  const std::string html =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
      "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html><head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
      "<title>t</title></head><body><p>" +
      body.DataString() + "</p></body></html>\n";
  peer::WriteWholeFile(dir.File("page.html"), html);
  peer::ToolResult tidy = peer::RunTool({peer::FindTool("tidy"), "-q", "-e", dir.File("page.html")});
  ASSERT_TRUE(tidy.started);
  // tidy exits with 1 for warnings and 2 for errors, so 0 demands a page without either.
  EXPECT_EQ(tidy.exitCode, 0) << tidy.errors << "\n" << html;
  EXPECT_NE(html.find("src=\"pics/img1.jpg\""), std::string::npos) << html;

  std::unique_ptr<platform::TGraphic> saved = platform::LoadGraphicFromFile(dir.File("pics/img1.jpg"));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->ClassName(), "TJPEGImage");
  EXPECT_EQ(saved->Width(), 24);
  EXPECT_EQ(saved->Height(), 12);
  platform::TBitmap bmp;
  bmp.Assign(*saved);
  // JPEG is lossy, so the colour is checked by limits: red is the low byte and blue the third, and
  // pure blue would give 0 and 255.
  const platform::TColor c = bmp.GetPixel(12, 6);
  EXPECT_LT(c & 0xFF, 0x20);           // red
  EXPECT_GT((c >> 16) & 0xFF, 0xD0);   // blue
  // The metafile is saved as a JPEG as well, with its width of 10 kept.
  std::unique_ptr<platform::TGraphic> second = platform::LoadGraphicFromFile(dir.File("pics/img2.jpg"));
  EXPECT_EQ(second->Width(), 10);
}

}  // namespace
}  // namespace zt
