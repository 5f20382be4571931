// The page number the page-layout editor draws at the foot of each page, beside a header or a
// footer of the document's own, on Letter paper with margins of an inch, turned into PDF the two
// ways a user does: the demo's Export Report (export_document) and printing from the page-layout
// editor (print_document). The number keeps clear of the footer's lines: in the room between the
// footer and the paper's edge, else between the text and the footer, else (no room either side)
// in the middle of the bottom margin, where it stands without a footer; the text stays above it,
// and both programs put it in the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace page_number_bands_peer {
namespace {

using peer::TBoxedWord;

constexpr double kPaperWidth = 612, kPaperHeight = 792, kMargin = 72;  // points
constexpr int kBodyLines = 80;

// Letter paper, margins of an inch, `bands` (the header's and footer's places and texts) and
// kBodyLines lines of text: two pages and more.
std::string Document(const std::string& bands) {
  std::string body;
  for (int l = 1; l <= kBodyLines; ++l) body += "\\pard Body" + std::to_string(l) + " alpha beta gamma delta\\par ";
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw12240\\paperh15840"
         "\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24 " +
         bands + body + "}";
}

// A footer `footerY` twips above the paper's foot, of one centred paragraph a word.
std::string Footer(int footerY, const std::vector<std::string>& words) {
  std::string footer = "\\footery" + std::to_string(footerY) + "{\\footer";
  for (const std::string& w : words) footer += "\\pard\\qc " + w + "\\par";
  return footer + "}";
}

const std::vector<std::string> kTallFooter = {"FOOTA", "FOOTB", "FOOTC", "FOOTD", "FOOTE", "FOOTF", "FOOTG"};

// Where the number stands: in the middle of the bottom margin (as without a footer); between the
// footer and the paper's edge; between the text and the footer.
enum class TPlace { MarginMiddle, BelowTheFooter, AboveTheFooter };

struct NumberCase {
  const char* name;
  std::string rtf;
  std::vector<std::string> footerWords;  // on every page
  TPlace place;
  double footerY = 0;  // points above the paper's foot
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

const NumberCase kCases[] = {
    {"NoFooter", Document(""), {}, TPlace::MarginMiddle},
    {"HeaderOnly", Document("\\headery720{\\header\\pard\\qc HEADWORD\\par}"), {}, TPlace::MarginMiddle},
    {"CentredFooter", Document(Footer(720, {"FOOTWORD"})), {"FOOTWORD"}, TPlace::BelowTheFooter, 36},
    {"TwoLineFooter", Document(Footer(720, {"FOOTONE", "FOOTTWO"})), {"FOOTONE", "FOOTTWO"}, TPlace::BelowTheFooter,
     36},
    // Taller than the margin: the text makes room for it, the number stays below it.
    {"TallFooter", Document(Footer(720, kTallFooter)), kTallFooter, TPlace::BelowTheFooter, 36},
    {"HeaderAndFooter", Document("\\headery720{\\header\\pard\\qc HEADWORD\\par}" + Footer(720, {"FOOTWORD"})),
     {"FOOTWORD"}, TPlace::BelowTheFooter, 36},
    // A point above the paper's foot: no room below the footer.
    {"FooterAtThePapersFoot", Document(Footer(20, {"FOOTWORD"})), {"FOOTWORD"}, TPlace::AboveTheFooter},
    {"ThreeLineFooterAtThePapersFoot", Document(Footer(20, {"FOOTA", "FOOTB", "FOOTC"})),
     {"FOOTA", "FOOTB", "FOOTC"}, TPlace::AboveTheFooter},
    // No room on either side: the number keeps its place in the margin's middle.
    {"TallFooterAtThePapersFoot", Document(Footer(20, kTallFooter)), kTallFooter, TPlace::MarginMiddle},
};

bool Meet(const TBoxedWord& a, const TBoxedWord& b) {
  return std::min(a.xMax, b.xMax) > std::max(a.xMin, b.xMin) && std::min(a.yMax, b.yMax) > std::max(a.yMin, b.yMin);
}

std::string Box(const TBoxedWord& w) {
  return w.text + " at (" + std::to_string(w.xMin) + ", " + std::to_string(w.yMin) + ")-(" + std::to_string(w.xMax) +
         ", " + std::to_string(w.yMax) + ")";
}

bool IsFooterWord(const NumberCase& c, const TBoxedWord& w) {
  return std::find(c.footerWords.begin(), c.footerWords.end(), w.text) != c.footerWords.end();
}

class PageNumberBands : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PageNumberBands, TheNumberStandsClearOfTheFooterAndBelowTheText) {
  ASSERT_TRUE(peer::PdfProgramsBuilt());
  const NumberCase& c = GetParam();
  peer::TempDir dir;
  const std::string input = dir.File(std::string(c.name) + ".rtf");
  peer::WriteWholeFile(input, c.rtf);
  std::vector<std::vector<TBoxedWord>> numbersByProgram;
  for (const peer::TPdfProgram& program : peer::kPdfPrograms) {
    SCOPED_TRACE(program.name);
    const std::string pdf = peer::PdfOf(program, input, dir);
    ASSERT_FALSE(pdf.empty());
    const std::vector<std::vector<TBoxedWord>> pages = peer::AllPageWords(pdf);
    ASSERT_GE(pages.size(), 2u);
    std::vector<TBoxedWord> numbers;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const std::vector<TBoxedWord>& words = pages[p];
      const std::string digits = std::to_string(p + 1);
      const auto number = std::find_if(words.begin(), words.end(), [&](const TBoxedWord& w) { return w.text == digits; });
      ASSERT_NE(number, words.end()) << "no page number";
      const TBoxedWord& n = *number;
      numbers.push_back(n);
      EXPECT_NEAR((n.xMin + n.xMax) / 2, kPaperWidth / 2, 1) << Box(n);
      EXPECT_GE(n.yMin, 0);
      EXPECT_LE(n.yMax, kPaperHeight);
      double footerTop = kPaperHeight, footerBottom = 0;
      for (const std::string& f : c.footerWords) {
        const auto word = std::find_if(words.begin(), words.end(), [&](const TBoxedWord& w) { return w.text == f; });
        ASSERT_NE(word, words.end()) << f << " is missing";
        footerTop = std::min(footerTop, word->yMin);
        footerBottom = std::max(footerBottom, word->yMax);
      }
      // The text and the header stand above the number; the footer's words meet it only where
      // there is no room for it beside the footer.
      for (const TBoxedWord& w : words) {
        if (&w == &n || (IsFooterWord(c, w) && c.place == TPlace::MarginMiddle)) continue;
        EXPECT_FALSE(Meet(w, n)) << Box(n) << " meets " << Box(w);
        if (!IsFooterWord(c, w)) {
          EXPECT_LE(w.yMax, n.yMin + 0.5) << Box(w) << " is below " << Box(n);
        }
      }
      switch (c.place) {
        case TPlace::MarginMiddle:
          EXPECT_NEAR((n.yMin + n.yMax) / 2, kPaperHeight - kMargin / 2, 1) << Box(n);
          break;
        case TPlace::BelowTheFooter:
          EXPECT_GE(n.yMin, footerBottom) << Box(n);
          // In the middle of the room below the footer's line.
          EXPECT_NEAR((n.yMin + n.yMax) / 2, kPaperHeight - c.footerY / 2, 1.5) << Box(n);
          break;
        case TPlace::AboveTheFooter:
          EXPECT_LE(n.yMax, footerTop) << Box(n);
          EXPECT_GE(n.yMin, kPaperHeight - kMargin) << Box(n);
          break;
      }
    }
    numbersByProgram.push_back(numbers);
  }
  // The export and the print place the number alike.
  ASSERT_EQ(numbersByProgram.size(), 2u);
  ASSERT_EQ(numbersByProgram[0].size(), numbersByProgram[1].size());
  for (std::size_t p = 0; p < numbersByProgram[0].size(); ++p) {
    EXPECT_NEAR(numbersByProgram[0][p].xMin, numbersByProgram[1][p].xMin, 1) << "page " << p + 1;
    EXPECT_NEAR(numbersByProgram[0][p].yMin, numbersByProgram[1][p].yMin, 2) << "page " << p + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, PageNumberBands, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace page_number_bands_peer
