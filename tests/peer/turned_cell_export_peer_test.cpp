// A table cell whose text is turned (\cltxbtlr reads bottom to top, \cltxtbrl top to bottom)
// exported by export_document into the formats that draw pages and printed by print_document,
// as a user runs them: outside readers find the cell's words in the order they read, and the
// cell's ink stands upright, taller than it is wide, where it was a pile of glyphs on one spot
// (or, in the SVG, a level line).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

struct TTurn {
  const char* name;
  const char* word;   // the RTF's cell text flow
  bool upwards;       // reads bottom to top
  int svgDegrees;     // the SVG's rotate() of the text
};

const TTurn kTurns[] = {{"BottomToTop", "\\cltxbtlr", true, 270}, {"TopToBottom", "\\cltxtbrl", false, 90}};

// The cell lies in the top third of the page: the page number at the bottom is not counted.
constexpr int kPageThird = 3;

class TurnedCellPeer : public ::testing::TestWithParam<TTurn> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
    ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
    peer::WriteWholeFile(input_, std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd\\trrh1500") +
                                     GetParam().word + "\\cellx3000\\pard\\intbl Turned text\\cell\\row\\pard\\par}");
  }

  // export_document's output for `extension`: the file of page 1 (the one file of a PDF).
  std::string Export(const std::string& extension) {
    const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), input_, dir_.File("turned." + extension)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir_.File(extension == "pdf" ? "turned.pdf" : "turned1." + extension);
  }

  // Runs an outside program that writes `output`; `output` back.
  static std::string Convert(const std::vector<std::string>& args, const std::string& output) {
    const peer::ToolResult run = peer::RunTool(args);
    EXPECT_TRUE(run.started) << args[0] << " did not run; scripts/setup_tests installs it";
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return output;
  }
  // The pages as PNG pictures, white behind.
  static std::string SvgPixels(const std::string& svg) {
    return Convert({"/usr/bin/rsvg-convert", "-b", "white", svg, "-o", svg + ".png"}, svg + ".png");
  }
  static std::string PdfPixels(const std::string& pdf) {
    return Convert({"/usr/bin/pdftoppm", "-r", "96", "-png", "-singlefile", pdf, pdf + ".page"}, pdf + ".page.png");
  }

  // The cell's ink in the page picture: upright, at least three times as tall as wide.
  static void ExpectUpright(const std::string& png, const char* what) {
    SCOPED_TRACE(what);
    const platform::TPixelSurface page = peer::PngPixels(png);
    const std::optional<peer::TInkBox> ink = peer::InkBox(page, page.Height() / kPageThird);
    ASSERT_TRUE(ink) << "no ink in " << png;
    EXPECT_GT(ink->Height(), 3 * ink->Width()) << *ink;
  }

  peer::TempDir dir_;
  std::string input_ = dir_.File("turned.rtf");
};

TEST_P(TurnedCellPeer, PdfExportKeepsTheWordsAndTheirTurn) {
  const std::string pdf = Export("pdf");
  const std::string raw = peer::RunTool({"/usr/bin/pdftotext", "-raw", pdf, "-"}).output;
  EXPECT_TRUE(std::regex_search(raw, std::regex("Turned\\s+text"))) << raw;
  // Words in reading order: the first one below the second when the cell reads upwards.
  const std::string boxes = peer::RunTool({"/usr/bin/pdftotext", "-bbox", pdf, "-"}).output;
  std::smatch turned, text;
  ASSERT_TRUE(std::regex_search(boxes, turned, std::regex("yMin=\"([0-9.]+)\"[^>]*>Turned<"))) << boxes;
  ASSERT_TRUE(std::regex_search(boxes, text, std::regex("yMin=\"([0-9.]+)\"[^>]*>text<"))) << boxes;
  EXPECT_EQ(std::stod(turned[1]) > std::stod(text[1]), GetParam().upwards) << boxes;
  ExpectUpright(PdfPixels(pdf), "pdftoppm");
}

TEST_P(TurnedCellPeer, PageImagesDrawTheCellTurned) {
  ExpectUpright(Export("png"), "PNG engine");
  const std::string emf = dir_.File("emf.svg"), wmf = dir_.File("wmf.svg");
  ExpectUpright(SvgPixels(Convert({"/usr/bin/emf2svg-conv", "-i", Export("emf"), "-o", emf}, emf)),
                "EMF engine through emf2svg");
  ExpectUpright(SvgPixels(Convert({"/usr/bin/wmf2svg", "-o", wmf, Export("wmf")}, wmf)), "WMF engine through wmf2svg");
}

TEST_P(TurnedCellPeer, SvgExportTurnsTheText) {
  const std::string svg = Export("svg");
  const std::string markup = peer::ReadWholeFile(svg);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(markup, m, std::regex("<text[^>]*transform=\"rotate\\(([0-9]+) [^>]*>Turned text<")))
      << markup;
  EXPECT_EQ(std::stoi(m[1]), GetParam().svgDegrees);
  ExpectUpright(SvgPixels(svg), "rsvg-convert");
}

// What the exports are held to: the printed page shows the cell so.
TEST_P(TurnedCellPeer, PrintedPageShowsTheCellTurned) {
  const std::string pdf = dir_.File("printed.pdf");
  const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), input_, pdf});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectUpright(PdfPixels(pdf), "printed");
}

INSTANTIATE_TEST_SUITE_P(TurnedCells, TurnedCellPeer, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ox_test
