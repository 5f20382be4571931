// A word of soft hyphens in a narrow paragraph, broken at several of them, printed as a user
// prints it: from the page-layout editor (print_document, its PrintAll on the PDF printer) and
// through the print component from a viewer. pdftotext reads each printed line as the page shows
// it, a hyphen where the line breaks and nothing where the word goes on, so that the word is
// found whole; the editor's printed lines are those of its exported PDF. The text is written as
// glyphs (Arial) or left in the page image with its text beneath (Tahoma, which has no italic of
// its own, drawn slanted).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/printed_rtf_support.h"
#include "tests/peer/tool_runner.h"

namespace zt::test::printed_soft_hyphen {
namespace {

const std::string kWord = "Donaudampfschifffahrtsgesellschaftskapit\u00E4nsm\u00FCtze end";

std::string Document(const std::string& font) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss " + font +
         ";}}\\f0\\fs24\\pard\\ri7200 " + (font == "Tahoma" ? "\\i " : "") +
         "Donau\\-dampf\\-schiff\\-fahrts\\-gesell\\-schafts\\-kapit\\'e4ns\\-m\\'fctze end\\par}";
}

// The lines of text pdftotext lays out, without blank lines, the footer's page number and the
// spaces around them.
std::vector<std::string> PdfLines(const std::string& pdf) {
  std::vector<std::string> lines;
  std::istringstream text(peer::Tool({"pdftotext", "-layout", pdf, "-"}));
  for (std::string line; std::getline(text, line);) {
    const std::size_t first = line.find_first_not_of(" \f"), last = line.find_last_not_of(' ');
    if (first == std::string::npos) continue;
    line = line.substr(first, last + 1 - first);
    if (line.find_first_not_of("0123456789") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The images of the printed pages: the page image of text drawn slanted, none for text written
// as glyphs.
int ImageCount(const std::string& pdf) {
  std::istringstream list(peer::Tool({"pdfimages", "-list", pdf}));
  int lines = 0;
  for (std::string line; std::getline(list, line);) ++lines;
  return lines - 2;  // the heading and its rule
}

// The word broken over several lines, each ending with a hyphen but the last, read whole when
// the hyphens at the line ends are left out; neither soft hyphens nor zero-width spaces.
void ExpectTheWordAsThePageShowsIt(const std::vector<std::string>& lines) {
  std::string all, joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    all += lines[i] + "\n";
    const bool last = i + 1 == lines.size();
    EXPECT_EQ(!lines[i].empty() && lines[i].back() == '-', !last) << lines[i];
    joined += last ? lines[i] : lines[i].substr(0, lines[i].size() - 1);
  }
  EXPECT_GE(lines.size(), 3u) << all;
  EXPECT_EQ(joined, kWord) << all;
  EXPECT_EQ(all.find("\u00AD"), std::string::npos) << all;
  EXPECT_EQ(all.find("\u200B"), std::string::npos) << all;
}

class PrintedSoftHyphenPeer : public TPrintedRtfPeer, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrintedSoftHyphenPeer, ThePageLayoutEditorsPrintingReadsAsItsPages) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  const std::string rtf = dir.File("word.rtf"), pdf = dir.File("printed.pdf");
  peer::WriteWholeFile(rtf, Document(GetParam()));
  peer::Tool({peer::PrintDocumentProgram(), rtf, pdf});
  EXPECT_EQ(ImageCount(pdf) > 0, std::string(GetParam()) == "Tahoma");
  const std::vector<std::string> printed = PdfLines(pdf);
  ExpectTheWordAsThePageShowsIt(printed);
  const std::vector<std::string> exported = PdfLines(peer::ExportedFiles(Document(GetParam()), dir, 1, "pdf").at(0));
  EXPECT_EQ(printed, exported);
}

TEST_P(PrintedSoftHyphenPeer, ThePrintComponentsPrintingReadsAsItsPages) {
  const std::string pdf = dir.File("printed.pdf");
  ASSERT_EQ(PrintRtf(Document(GetParam()), pdf, u"Soft hyphens"), 1);
  EXPECT_EQ(ImageCount(pdf) > 0, std::string(GetParam()) == "Tahoma");
  ExpectTheWordAsThePageShowsIt(PdfLines(pdf));
}

INSTANTIATE_TEST_SUITE_P(Faces, PrintedSoftHyphenPeer, ::testing::Values("Arial", "Tahoma"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zt::test::printed_soft_hyphen
