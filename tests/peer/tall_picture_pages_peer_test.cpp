// A picture taller than the text area of an A4 page with margins of 1,134 twips (a red PNG of
// 2,000 x 15,500 twips, the text area being 14,570 high), in the first cell of a row of two and in
// a body line between two words, turned into PDF the two ways a user does: the demo's Export
// Report (export_document) and printing from the page-layout editor (print_document). The page
// that holds it shows the picture below the text area (pdftoppm) and every word of its line and
// row (pdftotext finds it there, and the rendered page has ink in its box); the export's PDF holds
// the picture (pdfimages). A picture taller than the page itself is shown down to the page's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace tall_picture_pages_peer {
namespace {

constexpr int kDpi = 100;

std::string Picture(int heightTwips) {
  return "{\\pict\\pngblip\\picw20\\pich155\\picwgoal2000\\pichgoal" + std::to_string(heightTwips) + " " +
         zt::import_test::Hex(zt::import_test::Png(20, 155)) + "}";
}

const char* const kA4 = "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134";
const char* const kLetter = "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440";

std::string Document(const std::string& body, const char* paper = kA4) {
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}") + paper + "\\f0\\fs24 " + body + "}";
}

struct TallPictureCase {
  const char* name;
  std::string rtf;
  int pages;
  int picturePage;
  std::vector<std::string> words;  // on the picture's page
  double pictureRow;               // points from the page's top where the picture must show
};

void PrintTo(const TallPictureCase& c, std::ostream* os) { *os << c.name; }

// On A4 the text area ends at 785 points (841.9 less the bottom margin of 56.7); the picture (775
// points) reaches 832 points, its line's words on the baseline there. A picture reaching past
// the page's foot stops above the page number (at 807 points on A4, 749 on Letter), its line's
// words at its foot beside it.
const TallPictureCase kCases[] = {
    {"Cell",
     Document("\\pard Before the table\\par\\trowd\\cellx4800\\cellx9638\\pard\\intbl cbefore " + Picture(15500) +
              " cafter\\cell\\pard\\intbl side\\cell\\row\\pard After the table\\par"),
     3, 2, {"cbefore", "cafter", "side"}, 805},
    {"Body", Document("\\pard pbefore " + Picture(15500) + " pafter\\par\\pard Next paragraph\\par"), 2, 1,
     {"pbefore", "pafter"}, 805},
    {"BodyTallerThanThePage", Document("\\pard pbefore " + Picture(20000) + " pafter\\par\\pard Next paragraph\\par"),
     2, 1, {"pbefore", "pafter"}, 800},
    {"CellTallerThanThePage",
     Document("\\pard Before the table\\par\\trowd\\cellx4800\\cellx9638\\pard\\intbl " + Picture(20000) +
              "\\cell\\pard\\intbl side\\cell\\row\\pard After the table\\par"),
     3, 2, {"side"}, 800},
    // On Letter with margins of an inch the picture's foot lies below the page.
    {"LetterBody", Document("\\pard bodytop " + Picture(15500) + " bodyside\\par\\pard Next paragraph\\par", kLetter), 2,
     1, {"bodytop", "bodyside"}, 740},
    {"LetterCell",
     Document("\\pard Before the table\\par\\trowd\\cellx4800\\cellx9360\\pard\\intbl celltop " + Picture(15500) +
                  " cellafter\\cell\\pard\\intbl side\\cell\\row\\pard After the table\\par",
              kLetter),
     3, 2, {"celltop", "cellafter", "side"}, 740},
    {"LetterNestedCell",
     Document("\\pard Before the table\\par\\trowd\\cellx4800\\cellx9360\\pard\\intbl outer\\par\\pard\\intbl\\itap2 nesttop " +
                  Picture(15500) +
                  " nestafter\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}\\pard\\intbl\\cell\\pard\\intbl "
                  "side\\cell\\row\\pard After the table\\par",
              kLetter),
     3, 2, {"nesttop", "nestafter"}, 740},
};

class TallPicturePages : public ::testing::TestWithParam<TallPictureCase> {};

TEST_P(TallPicturePages, ThePictureAndTheWordsOfItsLineAreOnItsPage) {
  ASSERT_TRUE(peer::PdfProgramsBuilt());
  const TallPictureCase& c = GetParam();
  peer::TempDir dir;
  const std::string input = dir.File(std::string(c.name) + ".rtf");
  peer::WriteWholeFile(input, c.rtf);
  for (const peer::TPdfProgram& program : peer::kPdfPrograms) {
    SCOPED_TRACE(program.name);
    const std::string pdf = peer::PdfOf(program, input, dir);
    ASSERT_FALSE(pdf.empty());
    ASSERT_EQ(peer::PdfPages(pdf), c.pages);
    const std::unique_ptr<platform::TPngImage> png =
        peer::RenderPage(pdf, c.picturePage, kDpi, dir.File(std::string(program.name) + "_page"));
    const platform::TPixelSurface& page = png->Surface();
    // A row of the picture (139 pixels wide at this resolution) below the text area.
    EXPECT_GE(peer::CountInBox(page, kDpi, 0, c.pictureRow, 595, c.pictureRow, peer::IsRed), 100);
    const std::vector<peer::TBoxedWord> words = peer::PageWords(pdf, c.picturePage);
    for (const std::string& word : c.words) {
      const auto at = std::find_if(words.begin(), words.end(), [&](const peer::TBoxedWord& w) { return w.text == word; });
      ASSERT_NE(at, words.end()) << word << " is not on page " << c.picturePage;
      EXPECT_GT(peer::CountInBox(page, kDpi, at->xMin, at->yMin, at->xMax, at->yMax, peer::IsDark), 10)
          << word << " is not shown at " << at->yMin << "-" << at->yMax << " points";
    }
    // The page's furniture (its number) stays clear of the picture, and no word lies over another.
    for (const peer::TBoxedWord& w : words) {
      if (w.text.find_first_not_of("0123456789") == std::string::npos) {
        EXPECT_EQ(peer::CountInBox(page, kDpi, w.xMin, w.yMin, w.xMax, w.yMax, peer::IsRed), 0)
            << "the picture covers the page number";
      }
      for (const peer::TBoxedWord& v : words) {
        if (&v >= &w) continue;
        EXPECT_FALSE(peer::WordsOverlap(v, w)) << v.text << " lies over " << w.text;
      }
    }
    if (std::string(program.name) == "export_document") {
      // pdfimages -list: a row per image, its page first.
      const std::string list = peer::Tool({"/usr/bin/pdfimages", "-list", pdf});
      EXPECT_NE(list.find("\n   " + std::to_string(c.picturePage) + " "), std::string::npos) << list;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, TallPicturePages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tall_picture_pages_peer
