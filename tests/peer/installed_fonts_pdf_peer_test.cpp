// Every font family fontconfig lists (fc-list), one line each in one RTF document, exported to PDF
// by export_document as a user does, with the fonts left out of the file and embedded whole.
// pdftotext reads every line; pdffonts lists TrueType and CFF fonts only (embedded when asked;
// the composite fonts of CFF faces always), and each line is shown (the page's content stream,
// read by pikepdf) in one of them: a family with TrueType or CFF outlines in itself, the face the
// page draws; one with Type 1 outlines alone in the TrueType face fontconfig gives for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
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

struct TFamily {
  std::string name;
  bool embeddable = false;  // fc-list gives it a TrueType or CFF face
};

// The families fc-list gives (each by its first name), and whether one of its faces is TrueType
// or CFF.
std::vector<TFamily> ListedFamilies() {
  const peer::ToolResult r = peer::RunTool({"fc-list", ":", "family", "fontformat"});
  EXPECT_TRUE(r.started) << "fc-list is missing; scripts/setup installs fontconfig";
  std::map<std::string, bool> families;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(":fontformat=");
    if (colon == std::string::npos) continue;
    const std::string name = line.substr(0, std::min(colon, line.find(',')));
    if (name.empty() || name.find_first_of("{}\\;") != std::string::npos) continue;
    // The symbol faces draw the Greek letters and dingbats of their layout at the letters typed
    // (pdf_cff_fonts_peer_test reads them).
    if (name == "D050000L" || name == "Standard Symbols PS") continue;
    const std::string format = line.substr(colon + 12);
    families[name] = families[name] || format == "TrueType" || format == "CFF";
  }
  std::vector<TFamily> list;
  for (const auto& [name, embeddable] : families) list.push_back({name, embeddable});
  return list;
}

std::string LineText(std::size_t index, const std::string& family) {
  std::ostringstream text;
  text << "Line " << std::setw(2) << std::setfill('0') << index + 1 << " of " << family;
  return text.str();
}

std::string FamiliesDocument(const std::vector<TFamily>& families) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < families.size(); ++i) rtf += "{\\f" + std::to_string(i) + " " + families[i].name + ";}";
  rtf += "}\n";
  for (std::size_t i = 0; i < families.size(); ++i)
    rtf += "\\pard\\plain\\f" + std::to_string(i) + "\\fs22 " + LineText(i, families[i].name) + "\\par\n";
  return rtf + "}";
}

std::string Spaceless(std::string name) {
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

// Every line is in the PDF's text, shown in one of its TrueType or CFF fonts (all embedded when
// asked, and the composite CFF fonts always).
void ExpectEveryLineInItsFace(const std::vector<TFamily>& families, const std::string& pdf, bool embedded) {
  const peer::ToolResult text = peer::RunTool({"/usr/bin/pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  const std::map<std::string, peer::TPdfFontRow> fonts = peer::PdfFontRows(pdf);
  for (const auto& [name, font] : fonts) {
    const bool cff = font.type == "CID Type 0C" || font.type == "CID Type 0C (OT)";
    EXPECT_TRUE(font.type == "TrueType" || font.type == "CID TrueType" || cff) << name << ": " << font.type;
    if (embedded || cff) {
      EXPECT_TRUE(font.embedded) << name;
    }
  }
  // Which font shows each piece of text.
  std::map<std::string, std::string> fontOfLine;
  const peer::ToolResult pieces =
      peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/pdf_text_fonts.py", pdf});
  ASSERT_EQ(pieces.exitCode, 0) << pieces.errors;
  std::istringstream in(pieces.output);
  for (std::string piece; std::getline(in, piece);) {
    const std::size_t tab = piece.find('\t');
    if (tab == std::string::npos || piece.compare(tab + 1, 5, "Line ") != 0) continue;
    fontOfLine[piece.substr(tab + 1, 7)] = piece.substr(0, tab);
  }
  for (std::size_t i = 0; i < families.size(); ++i) {
    const TFamily& family = families[i];
    const std::string line = LineText(i, family.name);
    SCOPED_TRACE(line);
    EXPECT_NE(text.output.find(line), std::string::npos);
    const auto shownBy = fontOfLine.find(line.substr(0, 7));
    if (shownBy == fontOfLine.end()) {
      ADD_FAILURE() << "no text operator shows the line";
      continue;
    }
    EXPECT_EQ(fonts.count(shownBy->second), 1u) << shownBy->second;
    if (family.embeddable) {
      EXPECT_EQ(shownBy->second, Spaceless(family.name));
    }
  }
}

TEST(InstalledFontsPdfPeer, EveryFamilysLineIsWrittenInTheFaceThePageDraws) {
  const std::vector<TFamily> families = ListedFamilies();
  ASSERT_GE(families.size(), 10u);
  // fonts-urw-base35 gives families with PostScript outlines only.
  ASSERT_TRUE(std::any_of(families.begin(), families.end(), [](const TFamily& f) { return f.name == "Nimbus Roman"; }));
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("families.rtf"), FamiliesDocument(families));
  for (const bool embedded : {false, true}) {
    SCOPED_TRACE(embedded ? "--pdf-fonts full" : "fonts not embedded");
    const std::string pdf = dir.File(embedded ? "full.pdf" : "none.pdf");
    std::vector<std::string> command{peer::ExportDocumentProgram(), dir.File("families.rtf"), pdf};
    if (embedded) command.insert(command.begin() + 1, {"--pdf-fonts", "full"});
    const peer::ToolResult run = peer::RunTool(command);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ExpectEveryLineInItsFace(families, pdf, embedded);
  }
}

}  // namespace
}  // namespace ox_test
