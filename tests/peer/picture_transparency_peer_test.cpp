// A PNG picture with an alpha channel in an RTF paragraph with a coloured background, exported as
// the demo's Export Report does (export_document: the page-layout editor draws each page into a
// metafile, the metafile processor plays it into the engine). Its opaque third keeps its blue,
// and its transparent third, whose pixels are red, shows the paragraph's yellow: neither a
// white box nor the red. Poppler renders the PDF; the PNG engine's page is read back as is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/tool_runner.h"

namespace picture_transparency_peer {
namespace {

const std::string kExportDocument = peer::ExportDocumentProgram();

constexpr platform::TColor kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr int kThird = 20, kHeight = 20, kScale = 4;  // picture pixels; shown 4 times larger

// Opaque blue, half-transparent blue, then fully transparent red.
std::string AlphaPngBytes(const peer::TempDir& dir) {
  platform::TPixelSurface pixels(3 * kThird, kHeight, 32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 3 * kThird; ++x) {
      const std::uint32_t alpha = x < kThird ? 0xFF : x < 2 * kThird ? 0x80 : 0x00;
      pixels.SetPixelValue(x, y, alpha << 24 | (x < 2 * kThird ? 0x0000FFu : 0xFF0000u));
    }
  platform::TPngImage png;
  png.SetSurface(std::move(pixels), true);
  png.SaveToFile(dir.File("alpha.png"));
  return peer::ReadWholeFile(dir.File("alpha.png"));
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
    if (i % 64 == 63) out += '\n';
  }
  return out;
}

// A yellow paragraph holding the picture between two words.
std::string YellowParagraphRtf(const std::string& png) {
  const int twipsWide = 3 * kThird * kScale * 15, twipsHigh = kHeight * kScale * 15;
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}{\\colortbl;\\red255\\green255\\blue0;}\n"
         "\\pard\\cbpat1\\f0\\fs24 Before {\\pict\\pngblip\\picw" +
         std::to_string(3 * kThird) + "\\pich" + std::to_string(kHeight) + "\\picwgoal" + std::to_string(twipsWide) +
         "\\pichgoal" + std::to_string(twipsHigh) + "\n" + Hex(png) + "} after\\par\n}";
}

bool Near(platform::TColor a, platform::TColor b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = static_cast<int>((static_cast<std::uint32_t>(a) >> shift) & 0xFF);
    const int cb = static_cast<int>((static_cast<std::uint32_t>(b) >> shift) & 0xFF);
    if (std::abs(ca - cb) > 12) return false;  // the PDF engine stores pictures as JPEG
  }
  return true;
}

// The page at 96 pixels per inch: finds the picture by its blue third and checks the middle of
// the opaque and the transparent third.
void ExpectPictureOverYellow(const std::string& pagePng) {
  platform::TPngImage png;
  png.LoadFromFile(pagePng);
  platform::TBitmap page;
  page.Assign(png);
  ASSERT_GT(page.Width(), 0);
  int left = -1, top = -1;
  for (int y = 0; y < page.Height() && left < 0; ++y)
    for (int x = 0; x < page.Width() && left < 0; ++x)
      if (Near(page.GetPixel(x, y), kBlue)) left = x, top = y;
  ASSERT_GE(left, 0) << "no blue picture on the page";
  const int y = top + kHeight * kScale / 2, step = kThird * kScale;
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
    peer::WriteWholeFile(dir.File("yellow.rtf"), YellowParagraphRtf(AlphaPngBytes(dir)));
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
