// Faces a document names that are not installed, drawn in the installed face fontconfig offers for
// the name and the font table's family class (\froman Palatino Linotype in P052, as LibreOffice
// draws it): export_document's PDF (fonts embedded as subsets) shows each line in that face,
// embedded (pdffonts, and the font of each text operator read by pikepdf), print_document's PDF
// likewise, and the RTF engine's file keeps
// the family class, so that LibreOffice reading it draws the same faces.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

struct TFaceLine {
  const char* family;  // font table word
  const char* name;
  const char* label;        // the line's first word, unique in the document
  const char* exported;     // the font of export_document's PDF that shows it (no subset tag)
  const char* printed;      // print_document's
  const char* libreOffice;  // LibreOffice's, empty where it picks another stand-in
};

const TFaceLine kLines[] = {
    {"\\froman", "Palatino Linotype", "Alpha", "P052", "P052-Roman", "P052Roman"},
    {"\\froman", "Century Schoolbook", "Bravo", "C059", "C059-Roman", "C059Roman"},
    {"\\froman", "Bookman Old Style", "Charlie", "URWBookman", "URWBookman-Light", "URWBookmanLight"},
    {"\\froman", "Book Antiqua", "Delta", "DejaVuSerif", "DejaVuSerif", ""},
    {"\\froman", "Garamond", "Echo", "DejaVuSerif", "DejaVuSerif", "DejaVuSerif"},
    {"\\fmodern", "Frobnitz Typewriter", "Foxtrot", "DejaVuSansMono", "DejaVuSansMono", ""},
    {"\\fswiss", "Frobnitz Grotesk", "Golf", "LiberationSans", "LiberationSans", ""},
};

std::string FacesDocument() {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < std::size(kLines); ++i)
    rtf += "{\\f" + std::to_string(i) + kLines[i].family + "\\fcharset0 " + kLines[i].name + ";}";
  rtf += "}\n";
  for (std::size_t i = 0; i < std::size(kLines); ++i)
    rtf += "\\pard\\plain\\f" + std::to_string(i) + "\\fs24 " + kLines[i].label + " quick brown fox\\par\n";
  return rtf + "}";
}

// The font of the first text operator that shows each line's label.
std::map<std::string, std::string> FontOfLabel(const std::string& pdf) {
  const peer::ToolResult pieces =
      peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/pdf_text_fonts.py", pdf});
  EXPECT_EQ(pieces.exitCode, 0) << pieces.errors;
  std::map<std::string, std::string> fonts;
  std::istringstream in(pieces.output);
  for (std::string piece; std::getline(in, piece);) {
    const std::size_t tab = piece.find('\t');
    if (tab == std::string::npos) continue;
    for (const TFaceLine& line : kLines)
      if (piece.find(line.label, tab) != std::string::npos) fonts.emplace(line.label, piece.substr(0, tab));
  }
  return fonts;
}

void ExpectEachLineInItsFace(const std::string& pdf, const char* TFaceLine::*font) {
  const std::map<std::string, peer::TPdfFontRow> rows = peer::PdfFontRows(pdf);
  const std::map<std::string, std::string> fonts = FontOfLabel(pdf);
  for (const TFaceLine& line : kLines) {
    SCOPED_TRACE(line.name);
    const auto shown = fonts.find(line.label);
    ASSERT_NE(shown, fonts.end()) << "no text operator shows the line";
    EXPECT_EQ(shown->second, line.*font);
    const auto row = rows.find(line.*font);
    ASSERT_NE(row, rows.end()) << "pdffonts lists no " << line.*font;
    EXPECT_TRUE(row->second.embedded);
  }
}

class SerifStandInPeer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
    peer::WriteWholeFile(dir_.File("faces.rtf"), FacesDocument());
  }
  // PDF fonts embedded as subsets.
  std::string Export(const std::string& output) {
    std::vector<std::string> command{peer::ExportDocumentProgram(), dir_.File("faces.rtf"), dir_.File(output)};
    if (output.ends_with(".pdf")) command.insert(command.begin() + 1, {"--pdf-fonts", "subset"});
    const peer::ToolResult run = peer::RunTool(command);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir_.File(output);
  }
  peer::TempDir dir_;
};

TEST_F(SerifStandInPeer, ExportedPdfShowsEachLineInTheFaceOfItsClass) {
  ExpectEachLineInItsFace(Export("faces.pdf"), &TFaceLine::exported);
}

TEST_F(SerifStandInPeer, PrintedPdfShowsEachLineInTheFaceOfItsClass) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built";
  const peer::ToolResult run =
      peer::RunTool({peer::PrintDocumentProgram(), dir_.File("faces.rtf"), dir_.File("printed.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ExpectEachLineInItsFace(dir_.File("printed.pdf"), &TFaceLine::printed);
}

// The RTF engine's font table names each font with its class (the names as the import keeps
// them), and LibreOffice reading the file draws in the faces it draws the original's lines in.
TEST_F(SerifStandInPeer, ExportedRtfKeepsTheFamilyClass) {
  const std::string rtf = peer::ReadWholeFile(Export("faces.rtf.rtf"));
  EXPECT_NE(rtf.find("\\froman\\fcharset0 palatino linotype;"), std::string::npos) << rtf.substr(0, 600);
  EXPECT_NE(rtf.find("\\fmodern\\fcharset0 frobnitz typewriter;"), std::string::npos);
  EXPECT_NE(rtf.find("\\fswiss\\fcharset0 frobnitz grotesk;"), std::string::npos);
  const std::string pdf = peer::LibreOfficeConvert(dir_.File("faces.rtf.rtf"), "pdf", dir_);
  ASSERT_FALSE(pdf.empty());
  const std::map<std::string, peer::TPdfFontRow> rows = peer::PdfFontRows(pdf);
  for (const TFaceLine& line : kLines)
    if (*line.libreOffice != 0) EXPECT_EQ(rows.count(line.libreOffice), 1u) << line.name << ": " << line.libreOffice;
}

}  // namespace
}  // namespace ox_test
