// Faces with PostScript (CFF) outlines only, as Debian's fonts-urw-base35 installs them, named in
// an RTF document and exported by export_document as a user does: the PDF embeds each face the
// page drew, its own outlines (pdffonts: a CFF font of its name, embedded), reads as the page's
// text (pdftotext; the symbol faces' Greek and dingbats, not the Latin letters typed), and
// poppler draws its ink where our PNG page has it, line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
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

// pdffonts' rows: name (without a subset tag) -> type and whether embedded.
std::map<std::string, std::pair<std::string, bool>> PdfFonts(const std::string& pdf) {
  const peer::ToolResult r = peer::RunTool({"/usr/bin/pdffonts", pdf});
  EXPECT_TRUE(r.started) << "pdffonts is missing; scripts/setup_tests installs poppler-utils";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::map<std::string, std::pair<std::string, bool>> fonts;
  std::istringstream in(r.output);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // the heading and its rule
  while (std::getline(in, line)) {
    if (line.size() < 37) continue;
    std::string name = line.substr(0, line.find(' '));
    if (name.size() > 7 && name[6] == '+') name = name.substr(7);
    // Columns: name, type (one or more words), encoding, emb, sub, uni, object, generation.
    std::istringstream columns(line.substr(37));
    std::vector<std::string> words;
    for (std::string w; columns >> w;) words.push_back(w);
    if (words.size() < 7) continue;
    std::string type;
    for (std::size_t i = 0; i + 6 < words.size(); ++i) type += (type.empty() ? "" : " ") + words[i];
    fonts[name] = {type, words[words.size() - 5] == "yes"};
  }
  return fonts;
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
  for (const auto& [mode, type] : std::vector<std::pair<std::string, std::string>>{
           {"subset", "CID Type 0C"}, {"full", "CID Type 0C (OT)"}}) {
    SCOPED_TRACE("--pdf-fonts " + mode);
    const std::string pdf = dir.File(mode + ".pdf");
    const peer::ToolResult run =
        peer::RunTool({peer::ExportDocumentProgram(), "--pdf-fonts", mode, dir.File("faces.rtf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const auto fonts = PdfFonts(pdf);
    for (const TFaceLine& line : kLines) {
      const auto font = fonts.find(Spaceless(line.family));
      if (font == fonts.end()) {
        ADD_FAILURE() << line.family << " is not among the PDF's fonts";
        continue;
      }
      EXPECT_EQ(font->second.first, type) << line.family;
      EXPECT_TRUE(font->second.second) << line.family << " is not embedded";
    }
    // No face the page did not draw stands in for one; the page number is in the footer's Arial.
    for (const auto& [name, font] : fonts)
      if (std::none_of(std::begin(kLines), std::end(kLines), [&](const TFaceLine& l) { return Spaceless(l.family) == name; }))
        EXPECT_EQ(name, "Arial");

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
