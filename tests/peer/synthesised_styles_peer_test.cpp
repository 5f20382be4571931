// Bold and italic text in a face that has neither: a red bold-italic Japanese heading in a Latin
// font name (Times New Roman), whose characters fall back to the installed CJK face (WenQuanYi
// Zen Hei, which has one regular face only), above the same heading upright and regular, then a
// bold-italic Latin line, whose face has a real bold italic. Drawn on the screen, exported to PDF
// and PNG by export_document, printed by print_document and exported to SVG for librsvg and
// Chromium to draw, the bold-italic heading has more ink than the regular one and leans to the
// right, as LibreOffice draws it: the PDF fills and strokes its glyphs (render mode 2) in a text
// matrix slanted by 12 degrees, and draws the Latin line in its own bold-italic face as it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/leading_ink.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/python_script.h"
#include "tests/support/source_paths.h"

namespace synthesised_styles_peer {
namespace {

// 日本語の見出し ("a Japanese heading"), at 36 points with room below each line.
constexpr const char* kHeading = "\\u26085?\\u26412?\\u35486?\\u12398?\\u35211?\\u20986?\\u12375?";
constexpr const char* kHeadingUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE8\xA6\x8B\xE5\x87\xBA\xE3\x81\x97";

std::string Document() {
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}\n") +
         "\\pard\\plain\\sa240\\f0\\fs72\\cf1\\b\\i " + kHeading + "\\par\n" + "\\pard\\plain\\sa240\\f0\\fs72\\cf1 " +
         kHeading + "\\par\n" + "\\pard\\plain\\f0\\fs72\\b\\i Bold italic Latin\\par\n}";
}

// A line of a page picture: how much ink it has and how far its ink leans to the right, the
// mean column of the ink in its upper half less that in its lower half.
struct TLineInk {
  int ink = 0;
  double lean = 0;
};

std::vector<TLineInk> LineInks(const platform::TBitmap& page) {
  const peer::TDarkPixel dark = peer::DarkPixels(page);
  std::vector<TLineInk> lines;
  for (const auto& [top, bottom] : peer::InkLines(page.Width(), page.Height(), dark)) {
    const int middle = (top + bottom) / 2;
    double upper = 0, lower = 0;
    int upperInk = 0, lowerInk = 0;
    TLineInk line;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < page.Width(); ++x) {
        if (!dark(x, y)) continue;
        ++line.ink;
        (y < middle ? upper : lower) += x;
        ++(y < middle ? upperInk : lowerInk);
      }
    if (upperInk > 0 && lowerInk > 0) line.lean = upper / upperInk - lower / lowerInk;
    lines.push_back(line);
  }
  return lines;
}

std::vector<TLineInk> LineInks(const std::string& png) {
  platform::TBitmap page;
  peer::LoadPagePicture(png, page);
  return LineInks(page);
}

// The bold-italic heading (the first line) against the regular one (the second): at least two
// fifths more ink (widened by 2 pixels, its strokes of some 3 pixels take some 70% more), and its
// ink leaning right by more than 5 pixels (a slant of 12 degrees moves the ink of the upper half
// of a line 48 pixels high some 5 to 10 pixels right of the lower half's).
void ExpectEmboldenedAndSlanted(const std::vector<TLineInk>& lines, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(lines.size(), 3u);
  const TLineInk& boldItalic = lines[0];
  const TLineInk& regular = lines[1];
  EXPECT_GT(boldItalic.ink, regular.ink * 7 / 5) << "bold-italic ink " << boldItalic.ink << ", regular " << regular.ink;
  EXPECT_GT(boldItalic.lean - regular.lean, 5) << "bold-italic lean " << boldItalic.lean << ", regular " << regular.lean;
}

class SynthesisedStylesPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
    ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
    peer::WriteWholeFile(dir.File("heading.rtf"), Document());
  }
  // The document through `program` into `output` in the test's folder; its path.
  std::string Run(const std::string& program, const std::string& output) {
    const peer::ToolResult run = peer::RunTool({program, dir.File("heading.rtf"), dir.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    return dir.File(output);
  }
  // The lines of the first page of a PDF as poppler draws it.
  std::vector<TLineInk> PdfLines(const std::string& pdf) {
    const std::string picture = pdf + ".png";
    return peer::PdfPagePicture(pdf, picture) ? LineInks(picture) : std::vector<TLineInk>{};
  }
  peer::TempDir dir;
};

TEST_F(SynthesisedStylesPeer, TheScreenEmboldensAndSlantsTheHeading) {
  peer::TempDir own;
  peer::TEditorDocument doc(Document(), own);
  ASSERT_TRUE(doc.loaded);
  platform::TBitmap screen;
  doc.DrawPageOnScreen(1, screen);
  ExpectEmboldenedAndSlanted(LineInks(screen), "the screen");
}

// The SVG page names the style and leaves the face to its reader, which emboldens and slants a
// face without it as the page does.
TEST_F(SynthesisedStylesPeer, SvgReadersEmboldenAndSlantTheHeading) {
  peer::TempDir own;
  peer::TEditorDocument doc(Document(), own);
  ASSERT_TRUE(doc.loaded);
  const std::vector<std::string> pictures = peer::SvgPagePictures(doc, dir, "heading");
  ASSERT_EQ(pictures.size(), 2u);
  for (const std::string& picture : pictures) ExpectEmboldenedAndSlanted(LineInks(picture), picture);
}

TEST_F(SynthesisedStylesPeer, ThePngPageEmboldensAndSlantsTheHeading) {
  Run(peer::ExportDocumentProgram(), "heading.png");
  ExpectEmboldenedAndSlanted(LineInks(dir.File("heading1.png")), "our PNG page");  // a file a page
}

TEST_F(SynthesisedStylesPeer, ThePrintedPageEmboldensAndSlantsTheHeading) {
  ExpectEmboldenedAndSlanted(PdfLines(Run(peer::PrintDocumentProgram(), "printed.pdf")), "the printed page");
}

TEST_F(SynthesisedStylesPeer, ThePdfFillsAndStrokesTheHeadingInASlantedMatrix) {
  const std::string pdf = Run(peer::ExportDocumentProgram(), "heading.pdf");
  ExpectEmboldenedAndSlanted(PdfLines(pdf), "poppler's picture of our PDF");
  // Font, render mode, slant, line width and text of each text-showing operator.
  const peer::ToolResult drawn =
      peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/pdf_text_fonts.py", "--drawing", pdf});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;
  std::vector<std::string> lines;
  std::istringstream in(drawn.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u) << drawn.output;
  // Stroked as wide as the raster's emboldening: a 24th of the 36-point em.
  EXPECT_EQ(lines[0], std::string("WenQuanYiZenHei,BoldItalic\t2\t0.21\t1.50\t") + kHeadingUtf8);
  EXPECT_EQ(lines[1], std::string("WenQuanYiZenHei\t0\t0.00\t1.00\t") + kHeadingUtf8);
  EXPECT_EQ(lines[2], "TimesNewRoman,BoldItalic\t0\t0.00\t1.00\tBold italic Latin");
}

}  // namespace
}  // namespace synthesised_styles_peer
