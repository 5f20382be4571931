// The sample document through every page-image engine, each output read by an outside program:
// identify and Pillow measure the BMP, JPEG and GIF pages (the GIF pages' pixels close to the PNG
// pages'), pngcheck validates the PNG encoder's files
// (whose pixels must equal the BMP engine's), tiffinfo lists the TIFF directories and their
// compression, emf2svg-conv and LibreOffice read the EMF pages and wmf2svg the WMF pages.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "export/core/support/image_support.h"
#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/graphics/raster_engines.h"
#include "export/formats/graphics/tiff_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;

// A4 at 96 pixels per inch, as the page-layout editor hands it over.
constexpr Integer kPageWidth = 794, kPageHeight = 1123;

using peer::kPython;

// The sample document formatted once for every test of the suite.
class PageImagePeer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sample_ = new TSampleViewer(kPageWidth, kPageHeight); }
  static void TearDownTestSuite() {
    delete sample_;
    sample_ = nullptr;
  }

  void SetUp() override { ASSERT_TRUE(sample_->loaded); }

  Integer PageCount() const { return sample_->pages.PageCount(); }

  // Renders the sample (or `pages`) through `engine` into dir/name...; the file names written.
  std::vector<std::string> Export(ToxCustomDocumentEngine& engine, const std::string& name,
                                  IoxNimbaraPages* pages = nullptr) {
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetFileName(dir.File(name));
    std::vector<std::string> files;
    engine.OnAfterEndDoc = [&engine, &files](platform::TObject*) { files = engine.OutputFileNames(); };
    ToxNimbaraInterface intf;
    intf.SetEngine(&engine);
    intf.RenderDocument(pages ? *pages : sample_->pages);
    EXPECT_EQ(engine.EngineStatus(), esFinished);
    return files;
  }

  // "WIDTH HEIGHT DEPTH TYPE" of every file by ImageMagick's identify.
  static std::string Identify(const std::string& file) {
    const peer::ToolResult r = peer::RunTool({"identify", "-format", "%w %h %z %[type]", file});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return r.output;
  }

  // Pillow's "MODE WIDTH HEIGHT" of a file.
  static std::string PillowMode(const std::string& file) {
    const peer::ToolResult r = peer::RunTool(
        {kPython, "-c", "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nprint(im.mode, *im.size)",
         file});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return r.output;
  }

  peer::TempDir dir;
  static TSampleViewer* sample_;
};

TSampleViewer* PageImagePeer::sample_ = nullptr;

TEST_F(PageImagePeer, BmpPagesHaveThePageSizeScaleAndDepth) {
  ToxBMPEngine plain;
  const std::vector<std::string> pages = Export(plain, "plain");
  ASSERT_EQ(static_cast<Integer>(pages.size()), PageCount());
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& page : pages) EXPECT_EQ(Identify(page), "794 1123 8 TrueColor") << page;
  EXPECT_EQ(PillowMode(pages[0]), "RGB 794 1123\n");

  ToxBMPEngine doubled;
  doubled.SetScaleX(2);
  doubled.SetScaleY(2);
  EXPECT_EQ(Identify(Export(doubled, "doubled").at(0)), "1588 2246 8 TrueColor");

  ToxBMPEngine mono;
  mono.SetMonochrome(true);
  const std::string first = Export(mono, "mono").at(0);
  EXPECT_EQ(Identify(first), "794 1123 1 Bilevel");
  EXPECT_EQ(PillowMode(first), "1 794 1123\n");
}

TEST_F(PageImagePeer, JpegPagesHaveThePageSizeAndQuality) {
  ToxJPEGEngine plain;
  const std::vector<std::string> pages = Export(plain, "plain");
  ASSERT_EQ(static_cast<Integer>(pages.size()), PageCount());
  for (const std::string& page : pages) EXPECT_EQ(Identify(page), "794 1123 8 TrueColor") << page;
  const peer::ToolResult quality = peer::RunTool({"identify", "-format", "%Q %[interlace]", pages[0]});
  EXPECT_EQ(quality.output, "100 None");

  ToxJPEGEngine doubled;
  doubled.SetScaleX(2);
  doubled.SetScaleY(2);
  doubled.SetQuality(60);
  doubled.SetProgressiveEncoding(true);
  const std::string big = Export(doubled, "doubled").at(0);
  EXPECT_EQ(Identify(big), "1588 2246 8 TrueColor");
  EXPECT_EQ(peer::RunTool({"identify", "-format", "%Q %[interlace]", big}).output, "60 JPEG");

  ToxJPEGEngine mono;
  mono.SetMonochrome(true);
  EXPECT_EQ(PillowMode(Export(mono, "mono").at(0)), "L 794 1123\n");
}

TEST_F(PageImagePeer, PngPagesPassPngcheckAndMatchTheBitmapPages) {
  if (peer::FindTool("pngcheck").empty()) GTEST_SKIP() << "pngcheck is missing; scripts/setup installs it";
  ToxPNGEngine png;
  png.DocInfo().SetTitle(u"Sample pages");
  png.DocInfo().SetAuthor(u"Export tests");
  const std::vector<std::string> pages = Export(png, "page");
  ASSERT_EQ(static_cast<Integer>(pages.size()), PageCount());
  for (const std::string& page : pages) {
    const peer::ToolResult r = peer::RunTool({"pngcheck", "-v", page});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("794 x 1123 image, 24-bit RGB, non-interlaced"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("No errors detected"), std::string::npos) << r.output;
    for (const char* keyword : {"Title", "Author", "Software", "Copyright", "Description", "Comment"})
      EXPECT_NE(r.output.find(std::string("keyword: ") + keyword), std::string::npos) << keyword << r.output;
  }

  ToxBMPEngine bmp;
  const std::vector<std::string> bitmaps = Export(bmp, "page");
  ASSERT_EQ(bitmaps.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const peer::ToolResult same = peer::RunTool(
        {kPython, "-c",
         "import sys\nfrom PIL import Image\n"
         "a, b = (Image.open(f).convert('RGB') for f in sys.argv[1:3])\n"
         "print(a.size == b.size and a.tobytes() == b.tobytes())",
         pages[i], bitmaps[i]});
    EXPECT_EQ(same.output, "True\n") << pages[i] << same.errors;
  }
}

// GIF pages: ImageMagick and Pillow read every page at the page's size in a palette (two
// colours when monochrome), and the pixels are those of the PNG pages, or within a few steps
// of them where a page has more than 256 colours.
TEST_F(PageImagePeer, GifPagesOpenInAPaletteCloseToThePngPages) {
  ToxGIFEngine gif;
  const std::vector<std::string> pages = Export(gif, "page");
  ASSERT_EQ(static_cast<Integer>(pages.size()), PageCount());
  for (const std::string& page : pages) {
    EXPECT_EQ(peer::RunTool({"identify", "-format", "%m %w %h", page}).output, "GIF 794 1123") << page;
    EXPECT_EQ(PillowMode(page), "P 794 1123\n") << page;
  }
  ToxPNGEngine png;
  const std::vector<std::string> pngPages = Export(png, "page");
  ASSERT_EQ(pngPages.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The mean difference of a channel, and the share of pixels more than 8 steps off (a
    // page's colour gradient, shown in bands).
    const peer::ToolResult close = peer::RunTool(
        {kPython, "-c",
         "import sys\nfrom PIL import Image, ImageChops, ImageStat\n"
         "a, b = (Image.open(f).convert('RGB') for f in sys.argv[1:3])\n"
         "assert a.size == b.size\n"
         "d = ImageChops.difference(a, b)\n"
         "mean = max(ImageStat.Stat(d).mean)\n"
         "off = sum(1 for p in d.getdata() if max(p) > 8) / (a.size[0] * a.size[1])\n"
         "print('close' if mean < 1.0 and off < 0.05 else 'far %.3f %.4f' % (mean, off))",
         pages[i], pngPages[i]});
    EXPECT_EQ(close.output, "close\n") << pages[i] << close.errors;
  }
  ToxGIFEngine mono;
  mono.SetMonochrome(true);
  const std::string first = Export(mono, "mono").at(0);
  const peer::ToolResult colours = peer::RunTool(
      {kPython, "-c", "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nprint(len(im.getcolors()))",
       first});
  EXPECT_EQ(colours.output, "2\n") << colours.errors;
  EXPECT_EQ(peer::RunTool({"identify", "-format", "%m %w %h", first}).output, "GIF 794 1123");
}

TEST_F(PageImagePeer, TiffFilesHoldADirectoryPerPageWithTheChosenCompression) {
  if (peer::FindTool("tiffinfo").empty()) GTEST_SKIP() << "tiffinfo is missing; scripts/setup installs libtiff-tools";
  struct Case {
    ToxTIFFCompressionType type;
    const char* scheme;  // as tiffinfo names it
    const char* photometric;
  };
  const Case cases[] = {{ctNone, "None", "RGB color"},
                        {ctLZW, "LZW", "RGB color"},           // "Zip" in the dialog
                        {ctRLE, "PackBits", "min-is-white"},   // "Pack Bits" in the dialog
                        {ctCCITT3, "CCITT Group 3", "min-is-white"},
                        {ctCCITT4, "CCITT Group 4", "min-is-white"}};
  for (const Case& c : cases) {
    ToxTIFFEngine tiff;
    tiff.SetCompressionType(c.type);
    const std::string name = "doc" + std::to_string(c.type);
    EXPECT_EQ(Export(tiff, name), std::vector<std::string>{dir.File(name + ".tif")});
    const peer::ToolResult r = peer::RunTool({"tiffinfo", dir.File(name + ".tif")});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    std::istringstream lines(r.output);
    Integer directories = 0, schemes = 0, photometrics = 0, sizes = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("TIFF Directory at offset", 0) == 0) ++directories;
      if (line == std::string("  Compression Scheme: ") + c.scheme) ++schemes;
      if (line == std::string("  Photometric Interpretation: ") + c.photometric) ++photometrics;
      if (line.rfind("  Image Width:", 0) == 0) {
        ++sizes;
        EXPECT_EQ(line, "  Image Width: 794 Image Length: 1123");
      }
    }
    EXPECT_EQ(directories, PageCount()) << c.scheme;
    EXPECT_EQ(sizes, PageCount()) << c.scheme;
    EXPECT_EQ(schemes, PageCount()) << c.scheme << "\n" << r.output;
    EXPECT_EQ(photometrics, PageCount()) << c.scheme << "\n" << r.output;
    EXPECT_EQ(r.errors, "") << c.scheme;
    // Every page's data decodes.
    const peer::ToolResult decoded = peer::RunTool({"tiffinfo", "-D", dir.File(name + ".tif")});
    EXPECT_EQ(decoded.exitCode, 0) << c.scheme << decoded.errors;
    EXPECT_EQ(decoded.errors, "") << c.scheme;
  }
  // Grey pages.
  ToxTIFFEngine grey;
  grey.SetGrayscale(true);
  Export(grey, "grey");
  const peer::ToolResult r = peer::RunTool({"tiffinfo", dir.File("grey.tif")});
  EXPECT_NE(r.output.find("Photometric Interpretation: min-is-black"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Samples/Pixel: 1"), std::string::npos) << r.output;
  const peer::ToolResult decoded = peer::RunTool({"tiffinfo", "-D", dir.File("grey.tif")});
  EXPECT_EQ(decoded.exitCode, 0) << decoded.errors;
  EXPECT_EQ(decoded.errors, "");
}

// The writers' PNG data of a bitmap: valid for pngcheck, read by Pillow with its pixels and its
// transparent colour.
TEST(PngStreamPeer, BitmapDataPassPngcheckAndPillowReadsThePixels) {
  if (peer::FindTool("pngcheck").empty()) GTEST_SKIP() << "pngcheck is missing; scripts/setup installs it";
  peer::TempDir dir;
  platform::TBitmap bitmap(300, 40, platform::pf24bit);  // rows of more than one IDAT piece
  for (Integer y = 0; y < 40; ++y)
    for (Integer x = 0; x < 300; ++x) bitmap.SetPixel(x, y, platform::RGB(x % 256, (x * y) % 256, y * 6));
  const std::unique_ptr<ToxExtMemStream> stream = BitmapToPNGStream(bitmap, platform::clRed);
  const std::string file = dir.File("bitmap.png");
  peer::WriteWholeFile(file, std::string(static_cast<const char*>(stream->Memory()),
                                         static_cast<std::size_t>(stream->Size())));
  const peer::ToolResult check = peer::RunTool({"pngcheck", "-v", file});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("300 x 40 image, 24-bit RGB, non-interlaced"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("No errors detected"), std::string::npos) << check.output;
  const peer::ToolResult read = peer::RunTool(
      {kPython, "-c",
       "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
       "print(im.mode, im.info.get('transparency'), im.getpixel((0, 0)), im.getpixel((299, 39)), im.getpixel((7, 5)))",
       file});
  EXPECT_EQ(read.output, "RGB (255, 0, 0) (0, 0, 0) (43, 141, 234) (7, 35, 30)\n") << read.errors;
}

// The words of page 1 that every reader must find.
const char* const kFirstPageWord = "Nimbara";

TEST_F(PageImagePeer, EmfPagesConvertWithEmf2svg) {
  ToxEMFEngine emf;
  const std::vector<std::string> pages = Export(emf, "page");
  ASSERT_EQ(static_cast<Integer>(pages.size()), PageCount());
  for (const std::string& page : pages) {
    const std::string svg = page + ".svg";
    const peer::ToolResult r = peer::RunTool({"/usr/bin/emf2svg-conv", "-i", page, "-o", svg});
    ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    const std::string text = peer::ReadWholeFile(svg);
    EXPECT_NE(text.find("<text"), std::string::npos) << page;
  }
  EXPECT_NE(peer::ReadWholeFile(pages[0] + ".svg").find(kFirstPageWord), std::string::npos);
}

// Blocks of 32 x 32 pixels that hold ink (a pixel darker than light grey), row by row.
std::vector<bool> InkBlocks(const platform::TBitmap& page, Integer width, Integer height) {
  std::vector<bool> blocks;
  for (Integer by = 0; by < height; by += 32)
    for (Integer bx = 0; bx < width; bx += 32) {
      bool ink = false;
      for (Integer y = by; y < std::min(by + 32, height) && !ink; ++y)
        for (Integer x = bx; x < std::min(bx + 32, width) && !ink; ++x) {
          const platform::TColor c = page.GetPixel(x, y);
          ink = platform::GetRValue(c) + platform::GetGValue(c) + platform::GetBValue(c) < 3 * 160;
        }
      blocks.push_back(ink);
    }
  return blocks;
}

// The sample's pages with a black 4 x 4 mark in each corner, so that the page's edges show
// wherever another program puts the picture.
class TCornerMarkedPages : public TViewerPages {
 public:
  TCornerMarkedPages(zt::TCustomZentrova& viewer) : TViewerPages(viewer, kPageWidth, kPageHeight), viewer_(viewer) {}
  void DrawMetafile(Integer PageNo, platform::TMetafile* PicturePage, bool, bool, bool) override {
    viewer_.ScrollTo((PageNo - 1) * kPageHeight);
    platform::TMetafileCanvas canvas(*PicturePage);
    viewer_.PaintDocumentTo(&canvas, viewer_.ClientRect());
    canvas.Brush().SetColor(platform::clBlack);
    for (Integer x : {0, kPageWidth - 4})
      for (Integer y : {0, kPageHeight - 4}) canvas.FillRect(platform::TRect{x, y, x + 4, y + 4});
  }

 private:
  zt::TCustomZentrova& viewer_;
};

TEST_F(PageImagePeer, LibreOfficeRendersTheEmfPageLikeTheBitmapEngine) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice is missing; scripts/setup installs libreoffice-draw-nogui";
  TCornerMarkedPages pages(sample_->viewer);
  ToxEMFEngine emf;
  const std::string page = Export(emf, "page", &pages).at(0);
  ToxBMPEngine bmp;
  const std::string bitmap = Export(bmp, "bitmap", &pages).at(0);
  const peer::ToolResult r =
      peer::RunTool({soffice, "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
                     "--convert-to", "png", "--outdir", dir.File("out"), page});
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  // LibreOffice puts the picture on a page of its own: the marks give its box, which is
  // brought to the page's size.
  const peer::ToolResult box = peer::RunTool({"convert", dir.File("out/page1.png"), "-format", "%@", "info:"});
  ASSERT_EQ(box.exitCode, 0) << box.errors;
  const peer::ToolResult scaled = peer::RunTool({"convert", dir.File("out/page1.png"), "-crop", box.output, "+repage",
                                                 "-resize", "794x1123!", "-type", "TrueColor",
                                                 "BMP3:" + dir.File("theirs.bmp")});
  ASSERT_EQ(scaled.exitCode, 0) << scaled.errors;
  platform::TBitmap theirs, ours;
  theirs.LoadFromFile(dir.File("theirs.bmp"));
  ours.LoadFromFile(bitmap);
  ASSERT_EQ(theirs.Width(), kPageWidth);
  ASSERT_EQ(theirs.Height(), kPageHeight);
  const std::vector<bool> a = InkBlocks(ours, kPageWidth, kPageHeight), b = InkBlocks(theirs, kPageWidth, kPageHeight);
  std::size_t inked = 0, agree = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    inked += a[i];
    agree += a[i] == b[i];
  }
  EXPECT_GT(inked, a.size() / 4);  // the page is full of text
  // Dotted leaders and hairlines fade when LibreOffice's smoothed rendering is resized: a few
  // blocks differ.
  EXPECT_GE(agree * 100, a.size() * 92) << agree << " of " << a.size();
}

TEST_F(PageImagePeer, WmfPagesConvertWithWmf2svg) {
  ToxWMFEngine wmf;
  const std::vector<std::string> pages = Export(wmf, "page");
  ASSERT_EQ(static_cast<Integer>(pages.size()), PageCount());
  for (const std::string& page : pages) {
    const std::string svg = page + ".svg";
    const peer::ToolResult r = peer::RunTool({"wmf2svg", "-o", svg, page});
    ASSERT_TRUE(r.started) << "wmf2svg did not run; scripts/setup installs libwmf-bin";
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    EXPECT_NE(peer::ReadWholeFile(svg).find("<text"), std::string::npos) << page;
  }
  // wmf2svg writes each character of a text record as its own element.
  const std::string svg = peer::ReadWholeFile(pages[0] + ".svg");
  std::string letters;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    const std::size_t open = svg.find('>', at), close = svg.find("</text>", at);
    if (open < close) letters += svg.substr(open + 1, close - open - 1);
  }
  EXPECT_NE(letters.find(kFirstPageWord), std::string::npos) << letters.substr(0, 300);
}

}  // namespace
}  // namespace ox_test
