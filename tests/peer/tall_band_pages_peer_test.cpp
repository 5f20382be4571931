// A header or footer taller than the page's margin (a logo of 2 x 4 inches, or a metafile picture,
// above or below a line of words), on Letter, A4, A5 and landscape paper, turned into PDF the two
// ways a user does: the demo's Export Report (export_document) and printing from the page-layout
// editor (print_document). Every page shows the band's words (pdftotext), no word lies over
// another, the body starts below the header's picture and words and ends above the footer's,
// both programs place the body alike, and the band's picture is on every page (pdfimages). A
// header taller than the page leaves the body room on every page and draws nothing over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace tall_band_pages_peer {
namespace {

using peer::TBoxedWord;

std::string PngPicture(int wTwips, int hTwips) {
  return "{\\pict\\pngblip\\picw40\\pich80\\picwgoal" + std::to_string(wTwips) + "\\pichgoal" +
         std::to_string(hTwips) + " " + zt::import_test::Hex(zt::import_test::Png(40, 80, 0xFF0000)) + "}";
}

// A Windows metafile (no placeable header) filling its 200 x 1000 window with a solid rectangle.
std::string WmfPicture(int wTwips, int hTwips) {
  std::string bytes;
  auto word = [&](int v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  auto record = [&](int function, const std::vector<int>& params) {
    const int size = 3 + static_cast<int>(params.size());
    word(size & 0xFFFF);
    word(size >> 16);
    word(function);
    for (int p : params) word(p);
  };
  const int records = 5 + 5 + 7 + 4 + 7 + 3;  // the sizes of the records below, in words
  for (int v : {1, 9, 0x300}) word(v);
  word((9 + records) & 0xFFFF);
  word((9 + records) >> 16);
  word(1);
  word(7);
  word(0);
  word(0);
  record(0x020B, {0, 0});                  // SETWINDOWORG
  record(0x020C, {1000, 200});             // SETWINDOWEXT
  record(0x02FC, {0, 0x0000, 0x00FF, 0});  // CREATEBRUSHINDIRECT: solid blue
  record(0x012D, {0});                     // SELECTOBJECT
  record(0x041B, {1000, 200, 0, 0});       // RECTANGLE
  record(0x0000, {});                      // EOF
  return "{\\pict\\wmetafile8\\picw" + std::to_string(wTwips * 2540 / 1440) + "\\pich" +
         std::to_string(hTwips * 2540 / 1440) + "\\picwgoal" + std::to_string(wTwips) + "\\pichgoal" +
         std::to_string(hTwips) + " " + zt::import_test::Hex(bytes) + "}";
}

std::string Body(int lines) {
  std::string body;
  for (int l = 1; l <= lines; ++l) body += "\\pard Body" + std::to_string(l) + " alpha beta gamma\\par ";
  return body;
}

struct TPaper {
  const char* rtf;
  double height;  // points
};
const TPaper kLetter{"\\paperw12240\\paperh15840", 792}, kA4{"\\paperw11906\\paperh16838", 841.9},
    kA5{"\\paperw8391\\paperh11906", 595.3}, kLandscape{"\\paperw15840\\paperh12240\\landscape", 612};

constexpr int kBodyLines = 30;

std::string Document(const TPaper& paper, const std::string& bands) {
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}") + paper.rtf +
         "\\margl1440\\margr1440\\margt1440\\margb1440\\headery720\\footery720\\f0\\fs24 " + bands + Body(kBodyLines) + "}";
}

const std::string kLogo = PngPicture(2880, 5760);
const std::string kHeader = "{\\header\\pard " + kLogo + "\\par\\pard ACMECORP hdrline\\par}";
const std::string kFooter = "{\\footer\\pard FOOTTOP ftrline\\par\\pard " + kLogo + "\\par\\pard FOOTEND lastline\\par}";

struct TallBandCase {
  const char* name;
  std::string rtf;
  TPaper paper;
  std::vector<std::string> headerWords, footerWords;  // on every page
  // The header's picture ends this far below the page's top, the footer's starts this far above
  // its bottom (points, 0: none).
  double headerBottom, footerTop;
};

void PrintTo(const TallBandCase& c, std::ostream* os) { *os << c.name; }

const TallBandCase kCases[] = {
    {"LetterHeader", Document(kLetter, kHeader), kLetter, {"ACMECORP", "hdrline"}, {}, 324, 0},
    {"A4Header", Document(kA4, kHeader), kA4, {"ACMECORP", "hdrline"}, {}, 324, 0},
    {"A5Header", Document(kA5, kHeader), kA5, {"ACMECORP", "hdrline"}, {}, 324, 0},
    {"LandscapeHeader", Document(kLandscape, kHeader), kLandscape, {"ACMECORP", "hdrline"}, {}, 324, 0},
    {"MetafileHeader",
     Document(kLetter, "{\\header\\pard " + WmfPicture(1440, 9000) + "\\par\\pard ACMECORP hdrline\\par}"), kLetter,
     {"ACMECORP", "hdrline"}, {}, 486, 0},
    {"LetterFooter", Document(kLetter, kFooter), kLetter, {}, {"FOOTTOP", "ftrline", "FOOTEND", "lastline"}, 0, 440},
    {"HeaderAndFooter", Document(kLetter, kHeader + kFooter), kLetter, {"ACMECORP", "hdrline"},
     {"FOOTTOP", "ftrline", "FOOTEND", "lastline"}, 324, 440},
    // Taller than the page: the header keeps most of it, the body the rest; the header's words
    // below its room are left out rather than drawn over the body.
    {"HeaderTallerThanThePage",
     Document(kLetter, "{\\header\\pard " + PngPicture(2880, 17000) + "\\par\\pard HUGEHDR hdrline\\par}"), kLetter,
     {}, {}, 0, 0},
};

bool IsBandWord(const TallBandCase& c, const std::string& w) {
  for (const auto* words : {&c.headerWords, &c.footerWords})
    if (std::find(words->begin(), words->end(), w) != words->end()) return true;
  return w == "HUGEHDR" || w == "hdrline";
}

class TallBandPages : public ::testing::TestWithParam<TallBandCase> {};

TEST_P(TallBandPages, TheBodyStandsBetweenTheWholeBands) {
  ASSERT_TRUE(peer::PdfProgramsBuilt());
  const TallBandCase& c = GetParam();
  peer::TempDir dir;
  const std::string input = dir.File(std::string(c.name) + ".rtf");
  peer::WriteWholeFile(input, c.rtf);
  std::vector<double> bodyTops;
  for (const peer::TPdfProgram& program : peer::kPdfPrograms) {
    SCOPED_TRACE(program.name);
    const std::string pdf = peer::PdfOf(program, input, dir);
    ASSERT_FALSE(pdf.empty());
    const std::vector<std::vector<TBoxedWord>> pages = peer::AllPageWords(pdf);
    ASSERT_GE(pages.size(), 1u);
    double bodyTop = 1e9;
    int bodyLines = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const std::vector<TBoxedWord>& words = pages[p];
      for (std::size_t a = 0; a < words.size(); ++a)
        for (std::size_t b = a + 1; b < words.size(); ++b)
          EXPECT_FALSE(peer::WordsOverlap(words[a], words[b]))
              << words[a].text << " lies over " << words[b].text << " at " << words[a].yMin << " points";
      for (const auto* band : {&c.headerWords, &c.footerWords})
        for (const std::string& w : *band)
          EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const TBoxedWord& b) { return b.text == w; }))
              << w << " is missing";
      for (const TBoxedWord& w : words) {
        if (w.text.rfind("Body", 0) == 0) ++bodyLines;
        if (IsBandWord(c, w.text) || w.text.find_first_not_of("0123456789") == std::string::npos) continue;
        // A body word: below the header's picture and words, above the footer's.
        bodyTop = std::min(bodyTop, w.yMin);
        if (c.headerBottom > 0) {
          EXPECT_GT(w.yMin, c.headerBottom + 12) << w.text;
        }
        if (c.footerTop > 0) {
          EXPECT_LT(w.yMax, c.footerTop + 1) << w.text;
        }
        EXPECT_LT(w.yMax, c.paper.height) << w.text;
      }
    }
    // Every body line is somewhere, once.
    EXPECT_EQ(bodyLines, kBodyLines);
    bodyTops.push_back(bodyTop);
    if (std::string(program.name) == "export_document") {
      // pdfimages -list: the band's picture on every page.
      const std::string list = peer::Tool({"/usr/bin/pdfimages", "-list", pdf});
      for (std::size_t p = 1; p <= pages.size() && c.rtf.find("pngblip") != std::string::npos; ++p)
        EXPECT_NE(list.find("\n   " + std::to_string(p) + " "), std::string::npos) << list;
    }
  }
  // The export and the print place the body alike.
  ASSERT_EQ(bodyTops.size(), 2u);
  EXPECT_NEAR(bodyTops[0], bodyTops[1], 4);
}

INSTANTIATE_TEST_SUITE_P(Bands, TallBandPages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tall_band_pages_peer
