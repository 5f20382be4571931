// Text in the symbol faces printed as a user prints a document (print_document, the page-layout
// editor's PrintAll): the Symbol font's letters, Wingdings' and the Dingbats layout's codes, as
// letters and as a private-use character, read in the printed PDF as the characters the page
// shows (αβγ, ☺, ✔, ✡), never as the codes, whether the printer writes the line as glyphs or
// leaves it in the page image with its text beneath (a picture drawn over it). The fonts of the
// glyphs map them back to those characters.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "platform/rtl/codepage.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace printed_symbol_text_peer {
namespace {

using zt::import_test::Hex;
using zt::import_test::Png;

constexpr const char* kFonts =
    "{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}"
    "{\\f3\\fnil\\fcharset2 Zapf Dingbats;}}";
constexpr const char* kLine = "Greek {\\f1 abg} smile {\\f2 J} check {\\f3 4} star {\\f3 \\u-4031\\'41}";
const std::string kShown = "Greek \u03B1\u03B2\u03B3 smile \u263A check \u2714 star \u2721";

// The line alone, or at an exact line height of 12 points above a picture 36 points high, which
// is drawn over it.
std::string Document(bool covered) {
  const std::string start = std::string("{\\rtf1\\ansi") + kFonts + "\\f0 ";
  if (!covered) return start + kLine + "\\par}";
  return start + "\\pard\\sl-240\\slmult0 " + kLine + "\\line {\\pict\\pngblip\\picw8\\pich8\\picwgoal5000\\pichgoal720 " +
         Hex(Png(8, 8, 0xFF8000)) + "}\\par}";
}

// The words of a text, one space between them.
std::string Words(const std::string& text) {
  std::string words;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      words += c;
    else if (!words.empty() && words.back() != ' ')
      words += ' ';
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// No code of a symbol face reaches the reader as a private-use character.
void ExpectNoPrivateUseCodes(const std::string& text) {
  for (char16_t c : platform::UTF8ToUTF16(text))
    EXPECT_FALSE(c >= 0xF020 && c <= 0xF0FF) << std::hex << static_cast<unsigned>(c) << " in " << text;
}

std::string ToolOutput(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors;
  return r.output;
}

// The page's text-showing operators before its first image and after it, and its images:
// "BEFORE AFTER IMAGES".
std::string TextAroundImages(const std::string& pdf) {
  return peer::Python(
      "import sys, pikepdf\n"
      "pdf = pikepdf.open(sys.argv[1])\n"
      "page = pdf.pages[0]\n"
      "before = after = images = 0\n"
      "for operands, op in pikepdf.parse_content_stream(page):\n"
      "  op = str(op)\n"
      "  if op == 'Do': images += 1\n"
      "  elif op in ('Tj', 'TJ', \"'\", '\"'):\n"
      "    if images: after += 1\n"
      "    else: before += 1\n"
      "print(before, after, images)\n",
      pdf);
}

TEST(PrintedSymbolTextPeer, SymbolFaceCodesReadAsTheCharactersThePageShows) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "left in the page image under a picture" : "written as glyphs");
    peer::TempDir dir;
    const std::string rtf = dir.File("symbols.rtf"), pdf = dir.File("symbols.pdf");
    peer::WriteWholeFile(rtf, Document(covered));
    ToolOutput({peer::PrintDocumentProgram(), rtf, pdf});

    // The road the line took: glyphs over no image, or text beneath the picture's page image.
    int before = 0, after = 0, images = 0;
    std::istringstream(TextAroundImages(pdf)) >> before >> after >> images;
    EXPECT_GT(before, 0);
    if (covered) {
      // Only the footer's page number is written as glyphs, over the image.
      EXPECT_EQ(after, 1);
      EXPECT_GE(images, 1);
    } else {
      EXPECT_EQ(images, 0);
    }

    // The page number of the editor's footer follows the line.
    const std::string text = ToolOutput({"pdftotext", pdf, "-"});
    EXPECT_EQ(Words(text), kShown + " 1") << text;
    ExpectNoPrivateUseCodes(text);

    // Each run read through its font's map from codes to characters, as a viewer copies it. The
    // text beneath the image is written in the run's face: the characters the page takes from
    // another face are its missing glyph there, read through the marked content's actual text
    // (as pdftotext does above), the Symbol face's own letters through the map.
    const std::string fonts = ToolOutput(
        {peer::kPython, zt::source_paths::PeerSourceDir() + "/pdf_text_fonts.py", "--unicode-maps", pdf});
    std::string mapped;
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);) mapped += line.substr(line.find('\t') + 1) + "\n";
    if (covered)
      EXPECT_NE(Words(mapped).find("Greek \u03B1\u03B2\u03B3 smile"), std::string::npos) << fonts;
    else
      EXPECT_EQ(Words(mapped), kShown + " 1") << fonts;
    ExpectNoPrivateUseCodes(mapped);
  }
}

}  // namespace
}  // namespace printed_symbol_text_peer
