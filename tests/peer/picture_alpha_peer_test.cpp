// A PNG picture with partial alpha in a yellow RTF paragraph, exported as the demo's Export
// Report does (export_document), and read back with outside programs. The picture's thirds are
// opaque blue (to find it), red at 0.4 alpha and red at 0.6 alpha: over the yellow paragraph
// they must show (255, 153, 0) and (255, 102, 0), where a picture cut to a 1-bit mask shows the
// yellow and a red blended onto white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/peer/yellow_paragraph_picture.h"
#include "tests/support/source_paths.h"

namespace picture_alpha_peer {
namespace {

const std::string kExportDocument = peer::ExportDocumentProgram();

using namespace peer::yellow_paragraph;

// 0x00BBGGRR of red at 0.4 and 0.6 alpha over yellow.
constexpr platform::TColor kRed40OverYellow = 0x0099FF, kRed60OverYellow = 0x0066FF;
constexpr std::uint32_t kAlpha40 = 102, kAlpha60 = 153;

std::uint32_t ColumnColour(int x) {
  return x < kThird ? 0xFF0000FFu : (x < 2 * kThird ? kAlpha40 : kAlpha60) << 24 | 0xFF0000u;
}

// A page at 96 pixels per inch: finds the picture by its blue third and checks the middle of
// the two translucent thirds and the paragraph beside the picture.
void ExpectBlendedPicture(const std::string& pageFile) {
  platform::TBitmap page;
  LoadPage(pageFile, page);
  ASSERT_GT(page.Width(), 0);
  const platform::TPoint corner = FindBlueThird(page);
  ASSERT_GE(corner.x, 0) << "no blue picture on the page";
  const int left = corner.x, y = corner.y + kHeight * kScale / 2, step = kThird * kScale;
  const platform::TColor at40 = page.GetPixel(left + step + step / 2, y);
  const platform::TColor at60 = page.GetPixel(left + 2 * step + step / 2, y);
  EXPECT_TRUE(Near(at40, kRed40OverYellow)) << "the 0.4 third shows " << std::hex << at40;
  EXPECT_TRUE(Near(at60, kRed60OverYellow)) << "the 0.6 third shows " << std::hex << at60;
  EXPECT_TRUE(Near(page.GetPixel(left + 3 * step + 20, y), kYellow));
}

// The files of `dir` whose names end with `suffix`.
std::vector<std::string> FilesEndingWith(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().ends_with(suffix)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Pillow's mode of a PNG and whether it holds alpha values near 0.4 and 0.6 ("RGBA 1 1").
constexpr const char* kAlphaValues = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
a = im.getchannel('A').getdata() if 'A' in im.getbands() else im.convert('L').getdata()
near = lambda v: int(any(abs(x - v) <= 3 for x in a))
print(im.mode, near(102), near(153))
)";

// The green and blue in the middle of the picture's translucent thirds (found by its blue one),
// rounded to the nearest 17 against rendering noise.
constexpr const char* kGreenAndBlueOfThirds = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
w, h = im.size
left, top = next((x, y) for y in range(h) for x in range(w) if im.getpixel((x, y)) == (0, 0, 255))
step, middle = 20 * 4, top + 20 * 4 // 2
values = []
for third in (1, 2):
    r, g, b = im.getpixel((left + third * step + step // 2, middle))
    values += [round(g / 17) * 17, round(b / 17) * 17]
print(*values)
)";

class PictureAlphaPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(std::string(kExportDocument).empty()) << "export_document is not built (ZT_BUILD_BENCH)";
    peer::WriteWholeFile(dir.File("yellow.rtf"), YellowParagraphRtf(AlphaPngBytes(dir, ColumnColour)));
  }
  void Export(const std::string& output) {
    const peer::ToolResult run = peer::RunTool({kExportDocument, dir.File("yellow.rtf"), dir.File(output)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
  }
  peer::TempDir dir;
};

TEST_F(PictureAlphaPeer, PdfKeepsPartialAlphaAsSoftMask) {
  ASSERT_NO_FATAL_FAILURE(Export("yellow.pdf"));
  const peer::ToolResult list = peer::RunTool({"pdfimages", "-list", dir.File("yellow.pdf")});
  ASSERT_EQ(list.exitCode, 0) << "scripts/setup installs poppler-utils: " << list.errors;
  EXPECT_NE(list.output.find("smask"), std::string::npos) << list.output;
  ASSERT_EQ(peer::RunTool({"pdfimages", "-png", dir.File("yellow.pdf"), dir.File("img")}).exitCode, 0);
  // The image and its soft mask; the mask is 8-bit grey with the picture's partial coverage.
  const std::vector<std::string> images = FilesEndingWith(dir.Path(), ".png");
  bool partialMask = false;
  for (const std::string& image : images)
    if (image.find("img-") != std::string::npos && peer::Python(kAlphaValues, image) == "L 1 1\n") partialMask = true;
  EXPECT_TRUE(partialMask) << "no soft mask with 0.4 and 0.6 coverage";
  ASSERT_EQ(peer::RunTool({"pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile", dir.File("yellow.pdf"),
                           dir.File("rendered")})
                .exitCode,
            0);
  ExpectBlendedPicture(dir.File("rendered.png"));
}

// The page-image engines play the page metafile onto their pages.
TEST_F(PictureAlphaPeer, PageImagesBlendThePicture) {
  for (const char* extension : {"png", "bmp"}) {
    SCOPED_TRACE(extension);
    ASSERT_NO_FATAL_FAILURE(Export(std::string("yellow.") + extension));
    // The engines number their pages.
    ExpectBlendedPicture(dir.File(std::string("yellow1.") + extension));
  }
}

// The side image of the picture is a PNG with an alpha channel (colour type 6).
TEST_F(PictureAlphaPeer, SvgAndHtmlSideImagesKeepAlpha) {
  for (const char* extension : {"svg", "htm"}) {
    SCOPED_TRACE(extension);
    peer::TempDir out;
    const peer::ToolResult run =
        peer::RunTool({kExportDocument, dir.File("yellow.rtf"), out.File(std::string("page.") + extension)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> sides = FilesEndingWith(out.Path(), "_I.png");
    ASSERT_EQ(sides.size(), 1u) << "no PNG side image";
    const peer::ToolResult check = peer::RunTool({"pngcheck", "-v", sides[0]});
    ASSERT_TRUE(check.started) << "scripts/setup installs pngcheck";
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("RGB+alpha"), std::string::npos) << check.output;
    EXPECT_EQ(peer::Python(kAlphaValues, sides[0]), "RGBA 1 1\n");
  }
}

// The EMF engine writes the page metafile with its ALPHABLEND record; libuemf accepts every
// record, emf2svg-conv lists it and LibreOffice shows the picture blended.
TEST_F(PictureAlphaPeer, EmfCarriesAlphaBlendThatOutsideReadersOpen) {
  ASSERT_NO_FATAL_FAILURE(Export("yellow.emf"));
  const std::string emf = dir.File("yellow1.emf");
  ASSERT_FALSE(zt::source_paths::UemfCheck().empty()) << "scripts/setup installs libuemf-dev";
  const peer::ToolResult safe = peer::RunTool({zt::source_paths::UemfCheck(), emf});
  EXPECT_EQ(safe.exitCode, 0) << safe.output << safe.errors;
  EXPECT_NE(safe.output.find("records safe"), std::string::npos) << safe.output;
  const peer::ToolResult listed =
      peer::RunTool({"/usr/bin/emf2svg-conv", "-v", "-i", emf, "-o", dir.File("yellow1.svg")});
  ASSERT_TRUE(listed.started) << "scripts/setup installs emf2svg";
  EXPECT_EQ(listed.exitCode, 0) << listed.errors;
  EXPECT_NE((listed.output + listed.errors).find("U_EMR_ALPHABLEND"), std::string::npos);
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "scripts/setup installs LibreOffice";
  const peer::ToolResult converted =
      peer::RunTool({soffice, "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
                     "--convert-to", "png", "--outdir", dir.File("lo"), emf});
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;
  ASSERT_TRUE(std::filesystem::exists(dir.File("lo/yellow1.png"))) << converted.output << converted.errors;
  // LibreOffice blends the colours as if they were not premultiplied, which changes only the red
  // of red pixels: the green and blue show the coverage (0.6 and 0.4 of the yellow's green).
  EXPECT_EQ(peer::Python(kGreenAndBlueOfThirds, dir.File("lo/yellow1.png")), "153 0 102 0\n");
}

// WMF has no alpha: the picture stays as the mask pair it was before.
TEST_F(PictureAlphaPeer, WmfKeepsThePictureAsMaskPair) {
  ASSERT_NO_FATAL_FAILURE(Export("yellow.wmf"));
  const peer::ToolResult svg = peer::RunTool({"wmf2svg", "-o", dir.File("wmf.svg"), dir.File("yellow1.wmf")});
  ASSERT_TRUE(svg.started) << "scripts/setup installs libwmf-bin";
  ASSERT_EQ(svg.exitCode, 0) << svg.errors;
  const std::string text = peer::ReadWholeFile(dir.File("wmf.svg"));
  std::size_t images = 0;
  for (std::size_t at = text.find("<image"); at != std::string::npos; at = text.find("<image", at + 1)) ++images;
  EXPECT_EQ(images, 2u) << "the mask and the picture";
}

}  // namespace
}  // namespace picture_alpha_peer
