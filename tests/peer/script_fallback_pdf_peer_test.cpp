// Text of a script that its font lacks, exported by export_document as a user does: a word of
// Greek, Cyrillic, Hebrew, Arabic and Thai in Tahoma, MS Sans Serif and Book Antiqua (and Greek
// in bold italic). pdftotext reads each word whole; the PDF shows it (the page's content
// stream, read by pikepdf) in a face of that script, the font itself where it has the script,
// and a Chinese face never; and the PNG page has its ink where poppler draws the PDF's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

struct TScriptWord {
  const char* language;  // fontconfig's language of the script
  char32_t first, last;  // the script's block
  const char* rtf;       // the word as RTF \u escapes
  const char* utf8;
};

const TScriptWord kWords[] = {
    {"el", 0x370, 0x3FF, "\\u926?\\u949?\\u963?\\u954?\\u949?\\u960?\\u940?\\u950?\\u969?",
     "\xCE\x9E\xCE\xB5\xCF\x83\xCE\xBA\xCE\xB5\xCF\x80\xCE\xAC\xCE\xB6\xCF\x89"},
    {"ru", 0x400, 0x4FF, "\\u1057?\\u1098?\\u1077?\\u1096?\\u1100?", "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C"},
    {"he", 0x590, 0x5FF, "\\u1513?\\u1500?\\u1493?\\u1501?", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"ar", 0x600, 0x6FF, "\\u1605?\\u1585?\\u1581?\\u1576?\\u1575?", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
    {"th", 0xE00, 0xE7F, "\\u3626?\\u3623?\\u3633?\\u3626?\\u3604?\\u3637?", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"},
};

struct TFontCase {
  const char* name;
  const char* charset;
};

// Tahoma as the document names it (Cyrillic character set); fonts-wine's Tahoma has
// Cyrillic and Arabic but no Greek, Hebrew or Thai; MS Sans Serif is drawn with it; Book
// Antiqua is not installed.
const TFontCase kFonts[] = {{"Tahoma", "204"}, {"MS Sans Serif", "0"}, {"Book Antiqua", "0"}};

std::string ScriptsDocument() {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (std::size_t f = 0; f < std::size(kFonts); ++f)
    rtf += "{\\f" + std::to_string(f) + "\\fcharset" + kFonts[f].charset + " " + kFonts[f].name + ";}";
  rtf += "}\n";
  for (std::size_t f = 0; f < std::size(kFonts); ++f) {
    for (const TScriptWord& word : kWords)
      rtf += "\\pard\\plain\\f" + std::to_string(f) + "\\fs22 Say " + word.rtf + " end\\par\n";
    rtf += "\\pard\\plain\\f" + std::to_string(f) + "\\fs22\\b\\i Bold " + kWords[0].rtf + " end\\par\n";
  }
  return rtf + "}";
}

// Whether UTF-8 text holds a character of the word's script.
bool HoldsScript(const std::string& text, const TScriptWord& word) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t units = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = units == 1 ? lead : lead & (0x7F >> units);
    for (std::size_t k = 1; k < units && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (c >= word.first && c <= word.last) return true;
    i += units;
  }
  return false;
}

std::string Spaceless(std::string name) {
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
}

// The families (spaceless, as PDF font names have them) that have the language: those fc-list
// gives, and the fonts-wine faces that fc-query finds it in (fontconfig's own configuration
// does not hold them; our font catalog adds their folder).
std::set<std::string> FamiliesWith(const std::string& language) {
  std::set<std::string> families;
  std::istringstream listed(peer::RunTool({"fc-list", ":lang=" + language, "family"}).output);
  for (std::string line; std::getline(listed, line);) families.insert(Spaceless(line.substr(0, line.find(','))));
  for (const char* face : {"tahoma.ttf", "tahomabd.ttf"}) {
    const peer::ToolResult r =
        peer::RunTool({"fc-query", "-f", "%{family[0]}|%{lang}\n", std::string("/usr/share/wine/fonts/") + face});
    const std::size_t bar = r.output.find('|');
    if (bar == std::string::npos) continue;
    std::istringstream langs(r.output.substr(bar + 1));
    for (std::string lang; std::getline(langs, lang, '|');)
      if (lang == language || lang == language + "\n") families.insert(Spaceless(r.output.substr(0, bar)));
  }
  return families;
}

TEST(ScriptFallbackPdfPeer, EachScriptIsShownInAFaceOfThatScript) {
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("scripts.rtf"), ScriptsDocument());
  const std::string pdf = dir.File("scripts.pdf");
  const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), dir.File("scripts.rtf"), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // Every word whole in the text (pdftotext marks right-to-left text with embedding marks). The
  // bold-italic Greek word in Tahoma has its pi in Tahoma's bold face, which has no italic and so
  // is slanted in the text matrix, and its other letters in a face with a real italic: poppler's
  // layout reading parts a slanted run from an upright one beside it, its reading in the order
  // of the page's content (fine for a left-to-right word) does not.
  const peer::ToolResult text = peer::RunTool({"/usr/bin/pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_TRUE(text.started) << "pdftotext is missing; scripts/setup_tests installs poppler-utils";
  const peer::ToolResult raw = peer::RunTool({"/usr/bin/pdftotext", "-raw", "-enc", "UTF-8", pdf, "-"});
  const std::string read = std::regex_replace(text.output, std::regex("\xE2\x80[\xAA-\xAE]"), "");
  for (const TScriptWord& word : kWords) {
    const bool greek = std::string(word.language) == "el";
    const std::string& reading = greek ? raw.output : read;
    std::size_t count = 0;
    for (std::size_t at = reading.find(word.utf8); at != std::string::npos; at = reading.find(word.utf8, at + 1)) ++count;
    EXPECT_EQ(count, greek ? 6u : 3u) << word.language << "\n" << reading;
  }

  // The fonts that show each word, line by line ("Say" or "Bold" starts one): a face of the
  // script, or the line's own font where it has the characters (Tahoma's pi), never a Chinese face.
  const peer::ToolResult pieces =
      peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/pdf_text_fonts.py", pdf});
  ASSERT_EQ(pieces.exitCode, 0) << pieces.errors;
  std::map<std::string, std::set<std::string>> faces;
  for (const TScriptWord& word : kWords) {
    faces[word.language] = FamiliesWith(word.language);
    ASSERT_FALSE(faces[word.language].empty()) << "no installed face has " << word.language;
  }
  std::istringstream in(pieces.output);
  int line = -1;
  std::string ownFont;
  std::map<std::string, int> shown;
  for (std::string piece; std::getline(in, piece);) {
    const std::size_t tab = piece.find('\t');
    if (tab == std::string::npos) continue;
    const std::string font = piece.substr(0, std::min(tab, piece.find(','))), text = piece.substr(tab + 1);
    if (text.starts_with("Say ") || text.starts_with("Bold ")) {
      ++line;
      ownFont = font;
    }
    for (const TScriptWord& word : kWords) {
      if (!HoldsScript(text, word)) continue;
      SCOPED_TRACE(std::string(word.language) + " on line " + std::to_string(line + 1));
      ++shown[word.language];
      EXPECT_TRUE(faces[word.language].count(font) == 1 || font == ownFont) << font << " shows " << text;
      EXPECT_EQ(font.find("WenQuanYi"), std::string::npos) << piece;
    }
  }
  for (const TScriptWord& word : kWords) EXPECT_GE(shown[word.language], 3) << word.language << "\n" << pieces.output;

  // Our PNG page draws the words where poppler draws the PDF's.
  const std::string png = dir.File("scripts.png");
  const peer::ToolResult pngRun = peer::RunTool({peer::ExportDocumentProgram(), dir.File("scripts.rtf"), png});
  ASSERT_EQ(pngRun.exitCode, 0) << pngRun.errors;
  ASSERT_TRUE(peer::PdfPagePicture(pdf, dir.File("pdf.png")));
  const peer::ToolResult bbox = peer::RunTool({"/usr/bin/pdftotext", "-bbox", pdf, dir.File("words.html")});
  ASSERT_EQ(bbox.exitCode, 0) << bbox.errors;
  const peer::ToolResult agree = peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/reading_order.py",
                                                "agree", dir.File("scripts1.png"), dir.File("pdf.png"), dir.File("words.html")});
  ASSERT_EQ(agree.exitCode, 0) << agree.errors;
  std::istringstream lines(agree.output);
  int words = 0;
  for (std::string line; std::getline(lines, line);) {
    // The page number is too small a word for its ink to say which face drew it.
    if (std::regex_match(line, std::regex("[\\d.]+ \\d+"))) continue;
    ++words;
    EXPECT_GE(std::stod(line), 0.9) << line;
  }
  EXPECT_GE(words, 3 * 6 * 3) << agree.output;
}

}  // namespace
}  // namespace ox_test
