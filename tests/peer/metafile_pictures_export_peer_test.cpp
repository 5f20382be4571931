// Windows and enhanced metafile pictures in RTF (tests/data/metafile_pictures.rtf, written by
// tools/make_metafile_pictures_rtf.py: a page each, between "before" and "after"), exported as
// the demo's Export Report does (export_document) through every engine that takes pages. Each
// page's drawing must reach the output: the red rectangle in the picture's place as the outside
// reader draws the page (poppler, librsvg, emf2svg, wmf2svg, LibreOffice, the page images as
// they are), and the words a picture draws where the format carries text.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/page_engine_readings.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace metafile_pictures_peer {
namespace {

using peer::Files;
using peer::TReading;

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
        peer::kFrameColoursPython +
        "  s = " + std::to_string(kPageWidth) + " / image.width\n"
        "  box = red.getbbox() or (0, 0, 0, 0)\n"
        "  print(red.histogram()[255] * s * s, box[0] * s, box[1] * s, (box[2] - box[0]) * s, (box[3] - box[1]) * s,\n"
        "        blue.histogram()[255] * s * s)\n",
        picture));
    for (TColours c; lines >> c.red >> c.x >> c.y >> c.width >> c.height >> c.blue;) measured.push_back(c);
  }
  return measured;
}

class MetafilePicturesExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::ExportDocumentProgram().empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
  }
  // What the engine wrote, in page order.
  Files Export(int filter, const std::string& extension, const peer::TempDir& out) {
    return peer::ExportPages(Document(), filter, extension, out);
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
  for (const peer::TPageEngine& engine : peer::PageEngines()) {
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
  const TReading reading = peer::ReadPdfPages(files[0], scratch);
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
