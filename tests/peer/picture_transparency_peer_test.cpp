// A PNG picture with an alpha channel in an RTF paragraph with a coloured background, exported as
// the demo's Export Report does (export_document: the page-layout editor draws each page into a
// metafile, the metafile processor plays it into the engine). Its opaque third keeps its blue,
// and its transparent third, whose pixels are red, shows the paragraph's yellow: neither a
// white box nor the red. Poppler renders the PDF; the PNG engine's page is read back as is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/graphics/bitmap.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/tool_runner.h"
#include "tests/peer/yellow_paragraph_picture.h"

namespace picture_transparency_peer {
namespace {

const std::string kExportDocument = peer::ExportDocumentProgram();

using namespace peer::yellow_paragraph;

// Opaque blue, half-transparent blue, then fully transparent red.
std::uint32_t ColumnColour(int x) {
  const std::uint32_t alpha = x < kThird ? 0xFF : x < 2 * kThird ? 0x80 : 0x00;
  return alpha << 24 | (x < 2 * kThird ? 0x0000FFu : 0xFF0000u);
}

// The page at 96 pixels per inch: finds the picture by its blue third and checks the middle of
// the opaque and the transparent third.
void ExpectPictureOverYellow(const std::string& pagePng) {
  platform::TBitmap page;
  LoadPage(pagePng, page);
  ASSERT_GT(page.Width(), 0);
  const platform::TPoint corner = FindBlueThird(page);
  ASSERT_GE(corner.x, 0) << "no blue picture on the page";
  const int left = corner.x, y = corner.y + kHeight * kScale / 2, step = kThird * kScale;
  EXPECT_TRUE(Near(page.GetPixel(left + step / 2, y), kBlue)) << std::hex << page.GetPixel(left + step / 2, y);
  const platform::TColor through = page.GetPixel(left + 2 * step + step / 2, y);
  EXPECT_TRUE(Near(through, kYellow)) << "the transparent third shows " << std::hex << through;
  // Beside the picture the paragraph is yellow too.
  EXPECT_TRUE(Near(page.GetPixel(left + 3 * step + 20, y), kYellow));
}

class PictureTransparencyPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(kExportDocument).empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
    peer::WriteWholeFile(dir.File("yellow.rtf"), YellowParagraphRtf(AlphaPngBytes(dir, ColumnColour)));
  }
  peer::ToolResult Export(const std::string& output) {
    return peer::RunTool({kExportDocument, dir.File("yellow.rtf"), dir.File(output)});
  }
  peer::TempDir dir;
};

TEST_F(PictureTransparencyPeer, PdfShowsParagraphColourThroughTransparentPixels) {
  const peer::ToolResult run = Export("yellow.pdf");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string pdftoppm = peer::FindTool("pdftoppm");
  ASSERT_FALSE(pdftoppm.empty()) << "scripts/setup installs poppler-utils";
  const peer::ToolResult render =
      peer::RunTool({pdftoppm, "-r", "96", "-f", "1", "-l", "1", "-png", "-singlefile", dir.File("yellow.pdf"),
                     dir.File("rendered")});
  ASSERT_EQ(render.exitCode, 0) << render.errors;
  ExpectPictureOverYellow(dir.File("rendered.png"));
}

TEST_F(PictureTransparencyPeer, PngPageShowsParagraphColourThroughTransparentPixels) {
  const peer::ToolResult run = Export("yellow.png");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The PNG engine numbers its pages.
  ExpectPictureOverYellow(dir.File("yellow1.png"));
}

}  // namespace
}  // namespace picture_transparency_peer
