// Metafile pictures that copy part of a bitmap (tests/data/metafile_blits.rtf, written by
// tools/make_metafile_blits_rtf.py: a page each, a one-inch square between "before" and "after"):
// every part a picture copies is red, every part of its bitmaps it does not copy blue, and the
// unused half of the icon's mask black. Printed (print_document) and exported (export_document,
// every engine that takes pages, as outside readers draw them), each page shows the red square
// and no blue or black in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/page_engine_readings.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace metafile_blits_peer {
namespace {

using peer::Files;

std::string Document() { return zt::source_paths::TestDataDir() + "/metafile_blits.rtf"; }

// The red of a page, scaled to a page 816 pixels wide (Letter at 96 per inch): the box around
// it; the blue pixels of the page; the black ones in the square below the box's top as wide as
// the box (the picture's place: the words stand beside it).
struct TPagePicture {
  double x = 0, y = 0, width = 0, height = 0, blue = 0, black = 0;
};

std::ostream& operator<<(std::ostream& out, const TPagePicture& p) {
  return out << "red box at " << p.x << "," << p.y << " size " << p.width << "x" << p.height << ", blue " << p.blue
             << ", black in the square " << p.black;
}

// Every frame of every picture, in order.
std::vector<TPagePicture> Measure(const Files& pictures) {
  std::vector<TPagePicture> measured;
  for (const std::string& picture : pictures) {
    std::istringstream lines(peer::Python(
        peer::kFrameColoursPython +
        "  dark = ImageChops.multiply(ImageChops.multiply(r.point(lambda v: 255 if v < 80 else 0),\n"
        "                                                 g.point(lambda v: 255 if v < 80 else 0)),\n"
        "                             b.point(lambda v: 255 if v < 80 else 0))\n"
        "  s = 816 / image.width\n"
        "  box = red.getbbox() or (0, 0, 0, 0)\n"
        "  side = max(box[2] - box[0], box[3] - box[1])\n"
        "  square = dark.crop((box[0], box[1], box[0] + side, box[1] + side))\n"
        "  print(box[0] * s, box[1] * s, (box[2] - box[0]) * s, (box[3] - box[1]) * s,\n"
        "        blue.histogram()[255] * s * s, square.histogram()[255] * s * s)\n",
        picture));
    for (TPagePicture p; lines >> p.x >> p.y >> p.width >> p.height >> p.blue >> p.black;) measured.push_back(p);
  }
  return measured;
}

// The red part's size on each page, in pixels at 96 per inch: the one-inch square, the icon's
// cross (24 of its 32 pixels), the half of the square that the last page's source rectangle
// has pixels for.
struct TExpected {
  const char* what;
  double width, height;
};
const std::vector<TExpected>& Expected() {
  static const std::vector<TExpected> pages = {
      {"WMF DIBSTRETCHBLT, the picture's only drawing", 96, 96},
      {"WMF DIBSTRETCHBLT and a MoveTo", 96, 96},
      {"WMF STRETCHDIB, the upper left quarter", 96, 96},
      {"WMF DIBBITBLT, the right half", 96, 96},
      {"WMF icon: the upper half of its mask, then its picture", 72, 72},
      {"EMF STRETCHDIBITS, the upper left quarter", 96, 96},
      {"EMF STRETCHBLT of a top-down bitmap, the left half", 96, 96},
      {"EMF BITBLT, the right half", 96, 96},
      {"EMF STRETCHDIBITS past the bitmap's right edge", 48, 96},
      {"EMF STRETCHBLT of a bottom-up bitmap, the upper left quarter", 96, 96},
  };
  return pages;
}

// The sizes allow for the rounding and smoothing of a reader that scales pictures. `ownScale`: the
// reader draws the page at a scale of its own (LibreOffice fits a metafile to a sheet), measured
// on the first page's square.
void ExpectOnlyTheCopiedParts(const std::vector<TPagePicture>& pages, bool ownScale = false) {
  ASSERT_EQ(pages.size(), Expected().size());
  const double scale = ownScale && pages[0].width > 0 ? Expected()[0].width / pages[0].width : 1;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const TExpected& expected = Expected()[i];
    const TPagePicture& p = pages[i];
    SCOPED_TRACE("page " + std::to_string(i + 1) + ": " + expected.what);
    EXPECT_NEAR(p.width * scale, expected.width, 6) << p;
    EXPECT_NEAR(p.height * scale, expected.height, 6) << p;
    EXPECT_LT(p.blue, 20) << p;
    EXPECT_LT(p.black, 20) << p;
  }
}

class MetafileBlits : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::ExportDocumentProgram().empty() || peer::PrintDocumentProgram().empty())
      GTEST_SKIP() << "export_document and print_document are not built (ZT_BUILD_BENCH)";
  }
};

TEST_F(MetafileBlits, PrintedPagesShowOnlyTheCopiedParts) {
  const peer::TempDir out, scratch;
  const std::string pdf = out.File("printed.pdf");
  const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), Document(), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectOnlyTheCopiedParts(Measure(peer::ReadPdfPages(pdf, scratch).pictures));
}

TEST_F(MetafileBlits, EveryPageEngineShowsOnlyTheCopiedParts) {
  for (const peer::TPageEngine& engine : peer::PageEngines()) {
    SCOPED_TRACE(engine.name);
    const peer::TempDir out, scratch;
    const Files files = peer::ExportPages(Document(), engine.filter, engine.extension, out);
    ASSERT_FALSE(files.empty());
    // The icon's see-through picture travels in metafiles as a mask pair, which only a reader of
    // raster operations draws.
    const bool metafile = engine.filter == 16 || engine.filter == 17;
    const peer::TReading reading =
        metafile ? peer::ReadMetafilesThroughLibreOffice(files, scratch) : engine.read(files, scratch);
    ExpectOnlyTheCopiedParts(Measure(reading.pictures), metafile);
  }
}

// The HTML and XHTML pages show the pictures as side images: each holds only what its blits copy.
TEST_F(MetafileBlits, HtmlSideImagesHoldOnlyTheCopiedParts) {
  for (const int filter : {3, 4}) {
    SCOPED_TRACE(filter == 3 ? "HTML" : "XHTML");
    const peer::TempDir out;
    ASSERT_EQ(peer::ExportPages(Document(), filter, "htm", out).size(), 1u);
    Files images;
    for (const std::string& name : out.Files())
      if (name.ends_with(".jpg") || name.ends_with(".png")) images.push_back(out.File(name));
    EXPECT_EQ(images.size(), Expected().size());
    for (const std::string& image : images) {
      SCOPED_TRACE(image);
      // Blue pixels, and opaque black ones.
      const std::string counts = peer::Python(
          "import sys\n"
          "from PIL import Image\n"
          "image = Image.open(sys.argv[1]).convert('RGBA')\n"
          "pixels = list(image.getdata())\n"
          "print(sum(1 for r, g, b, a in pixels if a > 128 and b > 200 and r < 80 and g < 80),\n"
          "      sum(1 for r, g, b, a in pixels if a > 128 and r < 80 and g < 80 and b < 80))\n",
          image);
      EXPECT_EQ(counts, "0 0\n");
    }
  }
}

}  // namespace
}  // namespace metafile_blits_peer
