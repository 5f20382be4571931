// Windows and enhanced metafile pictures in RTF (tests/data/metafile_pictures.rtf, written by
// tools/make_metafile_pictures_rtf.py: a page each, between "before" and "after"), exported as
// the demo's Export Report does (export_document) through every engine that takes pages. Each
// page's drawing must reach the output: the red rectangle in the picture's place as the outside
// reader draws the page (poppler, librsvg, emf2svg, wmf2svg, LibreOffice, the page images as
// they are), and the words a picture draws where the format carries text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/svg_text_elements.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace metafile_pictures_peer {
namespace {

using Files = std::vector<std::string>;

constexpr int kPages = 7;
// The Letter page at 96 pixels per inch, as wide as every reading is scaled to.
constexpr double kPageWidth = 816;

std::string Document() { return zt::source_paths::TestDataDir() + "/metafile_pictures.rtf"; }

// The red and the blue of a page picture, scaled to a page kPageWidth wide: the red pixels'
// count and the box around them, the blue pixels' count.
struct TColours {
  double red = 0, x = 0, y = 0, width = 0, height = 0, blue = 0;
};

std::ostream& operator<<(std::ostream& out, const TColours& c) {
  return out << "red " << c.red << " at " << c.x << "," << c.y << " size " << c.width << "x" << c.height << ", blue "
             << c.blue;
}

// Every frame of every picture, in order.
std::vector<TColours> MeasureColours(const Files& pictures) {
  std::vector<TColours> measured;
  for (const std::string& picture : pictures) {
    std::istringstream lines(peer::Python(
        "import sys\n"
        "from PIL import Image, ImageChops\n"
        "def mask(high, low1, low2):\n"
        "  m = ImageChops.multiply(high.point(lambda v: 255 if v > 200 else 0), low1.point(lambda v: 255 if v < 80 else 0))\n"
        "  return ImageChops.multiply(m, low2.point(lambda v: 255 if v < 80 else 0))\n"
        "image = Image.open(sys.argv[1])\n"
        "for frame in range(getattr(image, 'n_frames', 1)):\n"
        "  image.seek(frame)\n"
        "  r, g, b = image.convert('RGB').split()\n"
        "  red, blue = mask(r, g, b), mask(b, r, g)\n"
        "  s = " + std::to_string(kPageWidth) + " / image.width\n"
        "  box = red.getbbox() or (0, 0, 0, 0)\n"
        "  print(red.histogram()[255] * s * s, box[0] * s, box[1] * s, (box[2] - box[0]) * s, (box[3] - box[1]) * s,\n"
        "        blue.histogram()[255] * s * s)\n",
        picture));
    for (TColours c; lines >> c.red >> c.x >> c.y >> c.width >> c.height >> c.blue;) measured.push_back(c);
  }
  return measured;
}

// ---- reading the outputs ----

struct TReading {
  Files pictures;                  // the pages drawn, in order (a TIFF file holds them all)
  std::vector<std::string> texts;  // each page's text, where the format carries text
};

std::string Run(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " is missing; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors << r.output;
  return r.output;
}

std::string Stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

TReading ReadPdf(const std::string& pdf, const peer::TempDir& dir) {
  TReading reading;
  Run({"/usr/bin/pdftoppm", "-r", "96", "-png", pdf, dir.File(Stem(pdf))});
  for (int page = 1; page <= peer::PdfPages(pdf); ++page) {
    reading.pictures.push_back(dir.File(Stem(pdf) + "-" + std::to_string(page) + ".png"));
    reading.texts.push_back(peer::PageText(pdf, page));
  }
  return reading;
}

TReading ReadPdfEngine(const Files& files, const peer::TempDir& dir) { return ReadPdf(files[0], dir); }

// LibreOffice lays the positioned frames out; its PDF of the document is read.
TReading ReadRtf(const Files& files, const peer::TempDir& dir) {
  Run({peer::FindTool("soffice"), "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
       "--convert-to", "pdf", "--outdir", dir.File("lo"), files[0]});
  return ReadPdf(dir.File("lo/" + Stem(files[0]) + ".pdf"), dir);
}

std::string Rendered(const std::string& svg, const peer::TempDir& dir) {
  const std::string png = dir.File(Stem(svg) + "-drawn.png");
  Run({"rsvg-convert", "-b", "white", "-o", png, svg});
  return png;
}

TReading ReadSvg(const Files& files, const peer::TempDir& dir) {
  TReading reading;
  for (const std::string& svg : files) {
    reading.pictures.push_back(Rendered(svg, dir));
    reading.texts.push_back(peer::SvgTextElements(peer::ReadWholeFile(svg)));
  }
  return reading;
}

// emf2svg and wmf2svg write the metafile as SVG, which librsvg draws.
TReading ReadEmf(const Files& files, const peer::TempDir& dir) {
  Files svgs;
  for (const std::string& emf : files) {
    svgs.push_back(dir.File(Stem(emf) + ".svg"));
    Run({"emf2svg-conv", "-i", emf, "-o", svgs.back()});
  }
  return ReadSvg(svgs, dir);
}

TReading ReadWmf(const Files& files, const peer::TempDir& dir) {
  Files svgs;
  for (const std::string& wmf : files) {
    svgs.push_back(dir.File(Stem(wmf) + ".svg"));
    Run({"wmf2svg", "-o", svgs.back(), wmf});
  }
  return ReadSvg(svgs, dir);
}

TReading ReadPictures(const Files& files, const peer::TempDir&) { return {files, {}}; }

// ---- the engines ----

struct TEngine {
  const char* name;
  int filter;  // its place in the save filter, from 1
  const char* extension;
  std::function<TReading(const Files&, const peer::TempDir&)> read;
  bool carriesText;
};

const std::vector<TEngine>& PageEngines() {
  static const std::vector<TEngine> engines = {
      {"PDF", 1, "pdf", ReadPdfEngine, true},  {"RTF", 2, "rtf", ReadRtf, true},
      {"SVG", 5, "svg", ReadSvg, true},        {"PNG", 12, "png", ReadPictures, false},
      {"TIFF", 13, "tif", ReadPictures, false}, {"BMP", 14, "bmp", ReadPictures, false},
      {"JPEG", 15, "jpg", ReadPictures, false}, {"EMF", 16, "emf", ReadEmf, true},
      {"WMF", 17, "wmf", ReadWmf, true},       {"GIF", 18, "gif", ReadPictures, false},
  };
  return engines;
}

// "report2.png" before "report10.png".
bool InPageOrder(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

class MetafilePicturesExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::ExportDocumentProgram().empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
  }
  // What the engine wrote, in page order.
  Files Export(int filter, const std::string& extension, const peer::TempDir& out) {
    const peer::ToolResult run = peer::RunTool(
        {peer::ExportDocumentProgram(), "--filter", std::to_string(filter), Document(), out.File("report." + extension)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    Files files;
    for (const std::string& name : out.Files())
      if (std::filesystem::path(name).extension() == "." + extension) files.push_back(out.File(name));
    std::sort(files.begin(), files.end(), InPageOrder);
    return files;
  }
};

// The words each page's picture draws.
const std::vector<std::vector<std::string>>& PictureWords() {
  static const std::vector<std::vector<std::string>> words = {
      {}, {}, {}, {}, {"Zephyrine", "Quillmark"}, {"Ombrelune", "Tarnwick"}, {}};
  return words;
}

// The red rectangle of pages 1 to 4 is 80 % of a picture of 133 x 67 pixels; that of pages 5
// and 6 as high and 42 % of one twice as wide (the outline's pixels are not red). Page 7's
// rectangle reaches beyond its picture: where the format clips, it fills the picture's box.
void ExpectRedRectangle(const TColours& c, int page, bool clips) {
  const double minWidth = page <= 4 ? 95 : page <= 6 ? 100 : 125;
  const double maxWidth = page <= 4 ? 115 : page <= 6 ? 122 : 140;
  const double minHeight = page <= 6 ? 45 : 60, maxHeight = page <= 6 ? 58 : 72;
  if (page == 7 && !clips) {
    EXPECT_GT(c.red, minWidth * minHeight) << c;
    return;
  }
  EXPECT_GT(c.red, 0.9 * minWidth * minHeight) << c;
  EXPECT_GE(c.width, minWidth) << c;
  EXPECT_LE(c.width, maxWidth) << c;
  EXPECT_GE(c.height, minHeight) << c;
  EXPECT_LE(c.height, maxHeight) << c;
  // Below the top margin, right of "before" at the page's left margin.
  EXPECT_GT(c.x, 120) << c;
  EXPECT_GT(c.y, 90) << c;
}

TEST_F(MetafilePicturesExport, EveryPageEngineShowsThePictures) {
  for (const TEngine& engine : PageEngines()) {
    SCOPED_TRACE(engine.name);
    const peer::TempDir out, scratch;
    const Files files = Export(engine.filter, engine.extension, out);
    ASSERT_FALSE(files.empty());
    const TReading reading = engine.read(files, scratch);
    const std::vector<TColours> pages = MeasureColours(reading.pictures);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(kPages));
    for (int page = 1; page <= kPages; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const TColours& c = pages[static_cast<std::size_t>(page - 1)];
      ExpectRedRectangle(c, page, engine.filter == 1);
      // The blue rectangle of the picture's other form on page 3 is not drawn; page 6's words are
      // blue (thin strokes, which JPEG's colours blur).
      if (page == 6) EXPECT_GT(c.blue, 10) << c;
      else EXPECT_EQ(c.blue, 0) << c;
      if (!engine.carriesText) continue;
      ASSERT_EQ(reading.texts.size(), static_cast<std::size_t>(kPages));
      const std::string& text = reading.texts[static_cast<std::size_t>(page - 1)];
      for (const char* word : {"before", "after"}) EXPECT_NE(text.find(word), std::string::npos) << word << ": " << text;
      for (const std::string& word : PictureWords()[static_cast<std::size_t>(page - 1)])
        EXPECT_NE(text.find(word), std::string::npos) << word << ": " << text;
    }
  }
}

// In the PDF the picture stands in its place in the line: between the words around it, and the
// words it draws in its right half, right of its rectangle and within its height.
TEST_F(MetafilePicturesExport, PdfPicturesStandInTheirPlace) {
  const peer::TempDir out, scratch;
  const Files files = Export(1, "pdf", out);
  ASSERT_EQ(files.size(), 1u);
  const TReading reading = ReadPdf(files[0], scratch);
  const std::vector<TColours> pages = MeasureColours(reading.pictures);
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(kPages));
  constexpr double kPixelsPerPoint = 96.0 / 72;
  for (int page = 1; page <= kPages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const TColours& c = pages[static_cast<std::size_t>(page - 1)];
    double beforeRight = -1, afterLeft = -1;
    std::vector<std::string> inPicture;
    for (const peer::TBoxedWord& w : peer::PageWords(files[0], page)) {
      if (w.text == "before") beforeRight = w.xMax * kPixelsPerPoint;
      if (w.text == "after") afterLeft = w.xMin * kPixelsPerPoint;
      const auto& expected = PictureWords()[static_cast<std::size_t>(page - 1)];
      if (std::find(expected.begin(), expected.end(), w.text) == expected.end()) continue;
      inPicture.push_back(w.text);
      EXPECT_GT(w.xMin * kPixelsPerPoint, c.x + c.width) << w.text << " " << c;
      EXPECT_GE(w.yMin * kPixelsPerPoint, c.y - 8) << w.text << " " << c;
      EXPECT_LE(w.yMax * kPixelsPerPoint, c.y + c.height + 8) << w.text << " " << c;
    }
    EXPECT_EQ(inPicture, PictureWords()[static_cast<std::size_t>(page - 1)]);
    EXPECT_GT(c.x, beforeRight) << c;
    EXPECT_LT(c.x + c.width, afterLeft) << c;
  }
}

// The HTML pages draw the rectangle as a box of the picture's red, and hold the words it draws.
TEST_F(MetafilePicturesExport, HtmlPagesHoldTheDrawing) {
  for (const int filter : {3, 4}) {
    SCOPED_TRACE(filter == 3 ? "HTML" : "XHTML");
    const peer::TempDir out;
    const Files files = Export(filter, "htm", out);
    ASSERT_EQ(files.size(), 1u);
    const std::string page = peer::ReadWholeFile(files[0]);
    std::size_t red = 0;
    for (std::size_t at = page.find("background-color: #FF0000"); at != std::string::npos;
         at = page.find("background-color: #FF0000", at + 1))
      ++red;
    EXPECT_EQ(red, static_cast<std::size_t>(kPages));
    const std::string text = ox_test::XPath(files[0], "//*[local-name()='body']//text()", filter == 3);
    for (const auto& words : PictureWords())
      for (const std::string& word : words) EXPECT_NE(text.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace metafile_pictures_peer
