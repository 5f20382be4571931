// Metafile pictures that copy part of a bitmap (tests/data/metafile_blits.rtf, written by
// tools/make_metafile_blits_rtf.py: a page each, a one-inch square between "before" and "after"):
// every part a picture copies is red, every part of its bitmaps it does not copy blue, and the
// unused half of the icon's mask black. Printed (print_document) and exported (export_document,
// every engine that takes pages, as outside readers draw them, and the HTML pages), each page
// shows the red part where the picture stands, and no blue or black in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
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

// The red part on each page, in pixels at 96 per inch: its size (the one-inch square, the icon's
// cross of 24 of its 32 pixels, the half of the square that a source rectangle has pixels for),
// and how far in from the square's corner it starts. A SETDIBITSTODEVICE picture is as large as
// its bitmap in the pixels of the device it is drawn on: exported pages are drawn at 96 per inch,
// the printer draws at its own resolution.
struct TExpected {
  const char* what;
  double width, height;
  bool devicePixels = false;
  double inset = 0;
};
const std::vector<TExpected>& Expected() {
  static const std::vector<TExpected> pages = {
      {"WMF DIBSTRETCHBLT, the picture's only drawing", 96, 96},
      {"WMF DIBSTRETCHBLT and a MoveTo", 96, 96},
      {"WMF STRETCHDIB, the upper left quarter", 96, 96},
      {"WMF DIBBITBLT, the right half", 96, 96},
      {"WMF icon: the upper half of its mask, then its picture", 72, 72, false, 12},
      {"WMF DIBSTRETCHBLT, the upper left quarter", 96, 96},
      {"EMF STRETCHDIBITS, the upper left quarter", 96, 96},
      {"EMF STRETCHBLT of a top-down bitmap, the left half", 96, 96},
      {"EMF BITBLT, the right half", 96, 96},
      {"EMF STRETCHDIBITS past the bitmap's right edge", 48, 96},
      {"EMF STRETCHBLT of a bottom-up bitmap, the upper left quarter", 96, 96},
      {"EMF SETDIBITSTODEVICE reaching below its bitmap", 96, 48, true},
  };
  return pages;
}

constexpr double kPrinterDotsPerInch = 300;

// A page's red part is `width` x `height` (the reader's pixels times `scale`), with no blue on the
// page and no black in the square.
void ExpectCopiedPart(const TPagePicture& p, double width, double height, double scale = 1) {
  EXPECT_NEAR(p.width * scale, width, 6) << p;
  EXPECT_NEAR(p.height * scale, height, 6) << p;
  EXPECT_LT(p.blue, 20) << p;
  EXPECT_LT(p.black, 20) << p;
}

// The sizes allow for the rounding and smoothing of a reader that scales pictures. `ownScale`: the
// reader draws the page at a scale of its own (LibreOffice fits a metafile to a sheet), measured
// on the first page's square, and places it where it likes. `dotsPerInch`: the device's.
void ExpectOnlyTheCopiedParts(const std::vector<TPagePicture>& pages, bool ownScale = false,
                              double dotsPerInch = 96) {
  ASSERT_EQ(pages.size(), Expected().size());
  const double scale = ownScale && pages[0].width > 0 ? Expected()[0].width / pages[0].width : 1;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const TExpected& expected = Expected()[i];
    const TPagePicture& p = pages[i];
    SCOPED_TRACE("page " + std::to_string(i + 1) + ": " + expected.what);
    const double device = expected.devicePixels ? 96 / dotsPerInch : 1;
    ExpectCopiedPart(p, expected.width * device, expected.height * device, scale);
    if (ownScale) continue;
    // Every picture lands where the first one does: in the same place on its page.
    EXPECT_NEAR(p.x, pages[0].x + expected.inset, 3) << p;
    EXPECT_NEAR(p.y, pages[0].y + expected.inset, 3) << p;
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
  const peer::ToolResult run = peer::RunTool(
      {peer::PrintDocumentProgram(), "--dpi", std::to_string(static_cast<int>(kPrinterDotsPerInch)), Document(), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectOnlyTheCopiedParts(Measure(peer::ReadPdfPages(pdf, scratch).pictures), false, kPrinterDotsPerInch);
}

// LibreOffice reads the document itself as the printer draws it where both count the rows of a
// Windows metafile's blits from a device context from the bitmap's top: the pages of
// DIBSTRETCHBLT records, the icon among them. (It counts StretchDIBits' rows from the top as
// well, and leaves the source column of DIBBITBLT out.)
TEST_F(MetafileBlits, LibreOfficeDrawsTheWindowsMetafileBlitsAlike) {
  const peer::TempDir scratch;
  const std::vector<TPagePicture> pages =
      Measure(peer::ReadRtfThroughLibreOffice({Document()}, scratch).pictures);
  ASSERT_EQ(pages.size(), Expected().size());
  for (const std::size_t page : {1u, 2u, 5u, 6u}) {
    const TExpected& expected = Expected()[page - 1];
    SCOPED_TRACE("page " + std::to_string(page) + ": " + expected.what);
    ExpectCopiedPart(pages[page - 1], expected.width, expected.height);
  }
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
    // Each picture stands in a box that shows it whole, where the first one stands on its page
    // (the pictures' items start at the square's corner).
    std::istringstream places(peer::Python(
        "import re, sys\n"
        "page = 0\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "  m = re.search(r'top: (-?[\\d.]+)px; left: 0px; width: 816px; height: 1056px; background', line)\n"
        "  if m: page = float(m.group(1))\n"
        "  m = re.search(r'top: (-?[\\d.]+)px; left: (-?[\\d.]+)px; width: ([\\d.]+)px; height: ([\\d.]+)px; '\n"
        "                r'overflow: hidden;\"><img style=\"position: absolute; top: (-?[\\d.]+)px; '\n"
        "                r'left: (-?[\\d.]+)px; width: ([\\d.]+)px; height: ([\\d.]+)px', line)\n"
        "  if not m: continue\n"
        "  T, L, W, H, t, l, w, h = map(float, m.groups())\n"
        "  shown = l >= -1 and t >= -1 and l + w <= W + 1 and t + h <= H + 1\n"
        "  print(L + l, T + t - page, int(shown))\n",
        out.File("report.htm")));
    std::vector<std::tuple<double, double, int>> boxes;
    for (double x, y; places >> x >> y;) {
      int shown = 0;
      places >> shown;
      boxes.emplace_back(x, y, shown);
    }
    ASSERT_EQ(boxes.size(), Expected().size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1) + ": " + Expected()[i].what);
      const auto [x, y, shown] = boxes[i];
      EXPECT_EQ(shown, 1);
      EXPECT_NEAR(x, std::get<0>(boxes[0]), 2);
      EXPECT_NEAR(y, std::get<1>(boxes[0]), 2);
    }
  }
}

}  // namespace
}  // namespace metafile_blits_peer
