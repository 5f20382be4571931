// Faces with PostScript (CFF) outlines only, as Debian's fonts-urw-base35 installs them, named in
// an RTF document and exported by export_document as a user does: the PDF embeds each face the
// page drew, its own outlines (pdffonts: a CFF font of its name, embedded; fontTools draws every
// glyph of the program, a subset's only for the characters typed), reads as the page's
// text (pdftotext; the symbol faces' Greek and dingbats, not the Latin letters typed), and
// poppler draws its ink where our PNG page has it, line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

struct TFaceLine {
  const char* family;
  const char* typed;  // the RTF's text
  const char* shown;  // what the page shows, as UTF-8
};

// D050000L draws the Dingbats layout and Standard Symbols PS the Symbol layout at the codes of
// the letters typed.
const TFaceLine kLines[] = {
    {"C059", "Century quick brown fox", "Century quick brown fox"},
    {"URW Bookman", "Bookman jumps over", "Bookman jumps over"},
    {"Z003", "Chancery lazy dogs", "Chancery lazy dogs"},
    {"URW Gothic", "Gothic sphinx of quartz", "Gothic sphinx of quartz"},
    {"D050000L", "abcdefg", "\u2741\u2742\u2743\u2744\u2745\u2746\u2747"},
    {"Standard Symbols PS", "abcdefg", "\u03b1\u03b2\u03c7\u03b4\u03b5\u03c6\u03b3"},
};

std::string Spaceless(std::string name) {
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

std::string FacesDocument() {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}";
  for (std::size_t i = 0; i < std::size(kLines); ++i)
    rtf += "{\\f" + std::to_string(i + 1) + " " + kLines[i].family + ";}";
  rtf += "}\n";
  for (std::size_t i = 0; i < std::size(kLines); ++i)
    rtf += "\\pard\\plain\\f" + std::to_string(i + 1) + "\\fs32 " + kLines[i].typed + "\\par\n";
  return rtf + "}";
}

TEST(PdfCffFontsPeer, EmbedsTheFacesThePageDrewAndReadsAsItsText) {
  // Without the package the faces fall back to others on the page too, and nothing would be shown.
  for (const TFaceLine& line : kLines) {
    const peer::ToolResult listed = peer::RunTool({"fc-list", std::string(line.family) + ":fontformat=CFF", "family"});
    ASSERT_TRUE(listed.started) << "fc-list is missing; scripts/setup installs fontconfig";
    ASSERT_NE(listed.output.find(line.family), std::string::npos)
        << line.family << " has no CFF face: scripts/setup_tests installs fonts-urw-base35";
  }
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("faces.rtf"), FacesDocument());
  const peer::ToolResult page = peer::RunTool({peer::ExportDocumentProgram(), dir.File("faces.rtf"), dir.File("page.png")});
  ASSERT_EQ(page.exitCode, 0) << page.errors;

  // A subset is the bare CFF program; a font kept whole is the OpenType file.
  std::map<std::string, std::string> slots;  // "glyphs=N" of each face's subset
  for (const auto& [mode, type] : std::vector<std::pair<std::string, std::string>>{
           {"subset", "CID Type 0C"}, {"full", "CID Type 0C (OT)"}}) {
    SCOPED_TRACE("--pdf-fonts " + mode);
    const std::string pdf = dir.File(mode + ".pdf");
    const peer::ToolResult run =
        peer::RunTool({peer::ExportDocumentProgram(), "--pdf-fonts", mode, dir.File("faces.rtf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const auto fonts = peer::PdfFontRows(pdf);
    for (const TFaceLine& line : kLines) {
      const auto font = fonts.find(Spaceless(line.family));
      if (font == fonts.end()) {
        ADD_FAILURE() << line.family << " is not among the PDF's fonts";
        continue;
      }
      EXPECT_EQ(font->second.type, type) << line.family;
      EXPECT_TRUE(font->second.embedded) << line.family << " is not embedded";
    }
    // No face the page did not draw stands in for one; the page number is in the footer's Arial.
    for (const auto& font : fonts) {
      const std::string& name = font.first;
      if (std::none_of(std::begin(kLines), std::end(kLines), [&](const TFaceLine& l) { return Spaceless(l.family) == name; })) {
        EXPECT_EQ(name, "Arial");
      }
    }

    // fontTools reads each program and draws every glyph: a subset keeps every glyph slot and
    // outlines for the characters typed (and perhaps .notdef) alone.
    const peer::ToolResult programs =
        peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/cff_program_check.py", pdf});
    ASSERT_EQ(programs.exitCode, 0) << programs.errors;
    for (const TFaceLine& line : kLines) {
      std::string typed = line.typed;
      typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
      std::sort(typed.begin(), typed.end());
      const auto distinct = static_cast<int>(std::unique(typed.begin(), typed.end()) - typed.begin());
      const std::size_t at = programs.output.find(Spaceless(line.family) + " ");
      if (at == std::string::npos) {
        ADD_FAILURE() << line.family << " has no CFF program: " << programs.output;
        continue;
      }
      std::istringstream row(programs.output.substr(at, programs.output.find('\n', at) - at));
      std::string name, subtype, glyphs, outlined;
      row >> name >> subtype >> glyphs >> outlined;
      const int drawn = std::stoi(outlined.substr(outlined.find('=') + 1));
      EXPECT_EQ(subtype, mode == "subset" ? "CIDFontType0C" : "OpenType") << line.family;
      // The subset (written first) has as many glyphs as the whole font.
      if (mode == "subset") {
        slots[line.family] = glyphs;
      } else {
        EXPECT_EQ(glyphs, slots[line.family]) << line.family;
      }
      if (mode == "subset") {
        EXPECT_GE(drawn, distinct) << line.family;
        EXPECT_LE(drawn, distinct + 1) << line.family;
      } else {
        EXPECT_GT(drawn, 150) << line.family;
      }
    }

    const peer::ToolResult text = peer::RunTool({"/usr/bin/pdftotext", "-enc", "UTF-8", pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    for (const TFaceLine& line : kLines) EXPECT_NE(text.output.find(line.shown), std::string::npos) << line.shown;

    const std::string stem = dir.File(mode + "-pdf");
    const peer::ToolResult picture = peer::RunTool({"/usr/bin/pdftoppm", "-r", "96", "-png", "-singlefile", pdf, stem});
    ASSERT_EQ(picture.exitCode, 0) << "pdftoppm: " << picture.errors;
    const peer::ToolResult overlap = peer::RunTool(
        {peer::kPython, zt::source_paths::PeerSourceDir() + "/ink_overlap.py", dir.File("page1.png"), stem + ".png", "1"});
    ASSERT_EQ(overlap.exitCode, 0) << overlap.errors;
    // The text lines, top down; the page number in the footer comes last.
    std::istringstream bands(overlap.output);
    std::size_t index = 0;
    for (std::string band; std::getline(bands, band) && index < std::size(kLines); ++index) {
      int top = 0, bottom = 0;
      double pageInPdf = 0, pdfInPage = 0;
      std::istringstream(band) >> top >> bottom >> pageInPdf >> pdfInPage;
      SCOPED_TRACE(std::string(kLines[index].family) + " at rows " + std::to_string(top) + " to " + std::to_string(bottom));
      EXPECT_GE(pageInPdf, 0.9);
      EXPECT_GE(pdfInPage, 0.9);
    }
    EXPECT_EQ(index, std::size(kLines)) << overlap.output;
  }
}

}  // namespace
}  // namespace ox_test
