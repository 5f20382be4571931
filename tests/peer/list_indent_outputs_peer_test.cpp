// List paragraphs whose number hangs out by more than the page is wide: their text starts at an
// indent past the page's right edge, where no line can hold it. Loaded from RTF and exported as
// the demo does (PDF, the HTML and text engines and a sheet), printed from the page-layout editor
// (print_document) and through the print component, and saved by the document's own HTML and
// text writers, every word of the paragraph is read back whole, its first letter with it, and
// in a PDF each word stands on the page. A hanging paragraph without a list, a right-to-left list
// and lists in a table cell go the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "tests/peer/demo_rtf_reading.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/letter_list_rtf.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"

namespace list_indent_outputs_peer {
namespace {

const std::string kWords = "IWP ip0000 ip0001";

struct TCase {
  const char* what;
  std::string body;
  bool numbered;  // "1." shows before the words
};

std::string Cell(const std::string& indents) {
  return "\\trowd\\trgaph108\\cellx4000\\cellx8640\\pard\\intbl" + indents + " " + kWords +
         "\\cell\\pard\\intbl Beside\\cell\\row\\pard\\par";
}

// Paragraphs on the page.
std::vector<TCase> ParagraphCases() {
  const std::string words = " " + kWords + "\\par";
  return {
      {"a list hanging 9,000 twips", "\\pard\\ls1\\fi-9000\\li9000" + words, true},
      {"a list hanging 20,000 twips", "\\pard\\ls1\\fi-20000\\li20000" + words, true},
      {"a list hanging two billion twips", "\\pard\\ls1\\fi-2000000000\\li2000000000" + words, true},
      {"a list whose number stands out further than its text's indent", "\\pard\\ls1\\fi-30000\\li20000" + words,
       true},
      {"a list whose number stands two billion out, its text one billion in",
       "\\pard\\ls1\\fi-2000000000\\li1000000000" + words, true},
      {"a list whose number passes its text's indent, a tab stop past the page",
       "\\pard\\ls1\\fi-100\\li720\\tx30000" + words, true},
      {"a right-to-left list hanging 20,000 twips", "\\pard\\rtlpar\\ls1\\fi-20000\\li20000" + words, true},
      {"a paragraph hanging 20,000 twips", "\\pard\\fi-20000\\li20000" + words, false},
  };
}

// Those and lists in a table cell.
std::vector<TCase> Cases() {
  std::vector<TCase> cases = ParagraphCases();
  cases.push_back({"a list in a table cell hanging 20,000 twips", Cell("\\ls1\\fi-20000\\li20000"), true});
  cases.push_back(
      {"a list in a table cell hanging two billion twips", Cell("\\ls1\\fi-2000000000\\li2000000000"), true});
  return cases;
}

std::string Document(const TCase& c) { return peer::kLetterListHead + c.body + "}"; }

// No-break spaces, as the HTML writers put them, read as spaces.
std::string Spaced(std::string text) {
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  for (std::size_t at; (at = text.find("&nbsp;")) != std::string::npos;) text.replace(at, 6, " ");
  return text;
}

void ExpectTheWords(const std::string& road, const std::string& text) {
  EXPECT_NE(Spaced(text).find(kWords), std::string::npos) << road << ":\n" << text;
}

// The first page of a PDF reads the paragraph's words once (after its number), and every word
// stands on the page.
void ExpectTheWordsOnThePage(const std::string& road, const std::string& pdf, double pageWidth, bool numbered) {
  SCOPED_TRACE(road);
  const std::string text = peer::PageText(pdf, 1);
  ExpectTheWords(road, text);
  EXPECT_EQ(text.find("IWP"), text.rfind("IWP")) << text;
  if (numbered) {
    EXPECT_NE(text.find("1."), std::string::npos) << text;
  }
  for (const peer::TBoxedWord& w : peer::PageWords(pdf, 1)) {
    EXPECT_GE(w.xMin, -0.5) << w.text;
    EXPECT_LE(w.xMax, pageWidth + 0.5) << w.text;
  }
}

// export_document through the save filter's `filter`th engine: the one file it wrote.
std::string ExportedFile(const std::string& rtf, int filter, const std::string& extension) {
  peer::TempDir dir;
  const std::vector<std::string> files = peer::ExportedFiles(rtf, dir, filter, extension);
  EXPECT_EQ(files.size(), 1u);
  return files.empty() ? std::string() : peer::ReadWholeFile(files[0]);
}

TEST(ListIndentOutputsPeer, EveryWordOfAListIndentedPastThePageReachesEveryOutput) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    const std::string rtf = Document(c);
    {
      peer::TempDir dir;
      const std::string pdf = peer::ExportedFiles(rtf, dir, 1, "pdf").at(0);
      ExpectTheWordsOnThePage("exported", pdf, 612, c.numbered);
      ExpectTheWords("exported", peer::Tool({"/usr/bin/pdftotext", pdf, "-"}));
    }
    {
      peer::TempDir dir;
      peer::WriteWholeFile(dir.File("doc.rtf"), rtf);
      const peer::ToolResult run =
          peer::RunTool({peer::PrintDocumentProgram(), dir.File("doc.rtf"), dir.File("p.pdf")});
      ASSERT_EQ(run.exitCode, 0) << run.errors;
      ExpectTheWordsOnThePage("printed", dir.File("p.pdf"), 612, c.numbered);
    }
    {
      peer::TempDir dir;
      const std::vector<std::string> files = peer::ExportedFiles(rtf, dir, 3, "htm");
      ASSERT_EQ(files.size(), 1u);
      ExpectTheWords("HTML engine", ox_test::XPath(files[0], "string(//body)", true));
    }
    ExpectTheWords("text engine", ExportedFile(rtf, 6, "txt"));
    ExpectTheWords("SYLK engine", ExportedFile(rtf, 11, "slk"));
    peer::TempDir dir;
    peer::TEditorDocument doc(rtf, dir);
    ASSERT_TRUE(doc.loaded);
    zt::TZentrovaEdit& edit = *doc.edit->ZentrovaEdit();
    ASSERT_TRUE(edit.SaveText(dir.File("saved.txt"), 0, 1252));
    ExpectTheWords("text save", peer::ReadWholeFile(dir.File("saved.txt")));
    ASSERT_TRUE(edit.SaveHTML(dir.File("saved.htm"), u"List", "picture", 0));
    ExpectTheWords("HTML save", ox_test::XPath(dir.File("saved.htm"), "string(//body)", true));
  }
}

// The print component prints a viewer's document on Letter paper with the same margins.
class ListIndentPrintPeer : public zt::test::PrintTestBase<zt::TZTStyle> {};

TEST_F(ListIndentPrintPeer, ThePrintComponentPrintsEveryWordOnThePage) {
  ASSERT_TRUE(peer::ReadRTFAsTheDemo(*source));
  peer::TempDir dir;
  const std::string pdf = dir.File("printed.pdf");
  zt::test::UseTestPrinter(850, 1100, 100, pdf);
  print->LeftMarginMM = print->RightMarginMM = 31.75;
  print->TopMarginMM = print->BottomMarginMM = 25.4;
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    peer::WriteWholeFile(dir.File("doc.rtf"), Document(c));
    source->Clear();
    ASSERT_TRUE(source->LoadRTF(dir.File("doc.rtf")));
    ASSERT_GE(Paginate(), 1);
    ASSERT_TRUE(print->Print(u"List"));
    ExpectTheWordsOnThePage("print component", pdf, 612, c.numbered);
  }
}

}  // namespace
}  // namespace list_indent_outputs_peer
