// Footnotes longer than their page has room for, through the two ways a user turns a document
// into PDF from the page-layout editor: printing (print_document) and the demo's Export Report
// (export_document). A Times 12 pt A4 page holds "Text with a long note" and a note of 1,400
// words, or a line referencing 30 notes of four lines: pdftotext reads every word of every note
// exactly once, in order, and no word box of a note overlaps a word box of the text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace long_notes_peer {
namespace {

const char* const kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw11906\\paperh16838\\f0\\fs24 ";

std::string Numbered(const char* format, int a, int b = -1) {
  char word[32];
  if (b < 0)
    std::snprintf(word, sizeof word, format, a);
  else
    std::snprintf(word, sizeof word, format, a, b);
  return word;
}

struct TNotesDocument {
  const char* name;
  std::string rtf;
  std::vector<std::string> body, notes;  // the words of each, in order
};

TNotesDocument LongNote() {
  TNotesDocument doc{"long_note", kHead, {"Text", "with", "long"}, {"START"}};
  doc.rtf += "Text with a long note{\\super\\chftn}{\\footnote\\pard\\fs20{\\super\\chftn} START";
  for (int w = 0; w < 1400; ++w) {
    doc.notes.push_back(Numbered("lf%04d", w));
    doc.rtf += " " + doc.notes.back();
  }
  doc.notes.push_back("END");
  doc.rtf += " END}\\par}";
  return doc;
}

TNotesDocument ManyNotes() {
  TNotesDocument doc{"many_notes", kHead, {"Text", "with", "many", "after"}, {}};
  doc.rtf += "Text with many notes";
  for (int n = 0; n < 30; ++n) {
    doc.rtf += "{\\super\\chftn}{\\footnote\\pard\\fs20{\\super\\chftn}";
    for (int w = 0; w < 44; ++w) {
      doc.notes.push_back(Numbered("n%02dw%02d", n, w));
      doc.rtf += " " + doc.notes.back();
    }
    doc.rtf += "}";
  }
  doc.rtf += " after\\par}";
  return doc;
}

bool Overlap(const peer::TBoxedWord& a, const peer::TBoxedWord& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

TEST(LongNotesPeer, EveryWordOfEveryNoteIsOnAPageOnceAndNoneOverTheText) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  for (const TNotesDocument& doc : {LongNote(), ManyNotes()}) {
    const std::string rtf = dir.File(std::string(doc.name) + ".rtf");
    peer::WriteWholeFile(rtf, doc.rtf);
    for (const auto& [program, how] : {std::pair{peer::PrintDocumentProgram(), "printed"},
                                       std::pair{peer::ExportDocumentProgram(), "exported"}}) {
      SCOPED_TRACE(std::string(doc.name) + " " + how);
      const std::string pdf = dir.File(std::string(doc.name) + "_" + how + ".pdf");
      const peer::ToolResult run = peer::RunTool({program, rtf, pdf});
      ASSERT_EQ(run.exitCode, 0) << run.errors;
      if (const char* out = std::getenv("ZT_KEEP_PREVIEW"))
        peer::Tool({"/bin/cp", pdf, std::string(out) + "/" + doc.name + "_" + how + ".pdf"});
      const std::vector<std::vector<peer::TBoxedWord>> pages = peer::AllPageWords(pdf);
      ASSERT_GE(pages.size(), 2u);
      const std::set<std::string> noteWords(doc.notes.begin(), doc.notes.end());
      const std::set<std::string> bodyWords(doc.body.begin(), doc.body.end());
      std::vector<std::string> notesRead;
      std::map<std::string, int> bodyCount;
      int overlaps = 0;
      for (const std::vector<peer::TBoxedWord>& page : pages) {
        std::vector<peer::TBoxedWord> body;
        for (const peer::TBoxedWord& w : page)
          if (bodyWords.count(w.text)) body.push_back(w), ++bodyCount[w.text];
        for (const peer::TBoxedWord& w : page) {
          if (!noteWords.count(w.text)) continue;
          notesRead.push_back(w.text);
          for (const peer::TBoxedWord& b : body) overlaps += Overlap(w, b);
        }
      }
      EXPECT_EQ(notesRead, doc.notes);
      for (const std::string& w : doc.body) EXPECT_EQ(bodyCount[w], 1) << w;
      EXPECT_EQ(overlaps, 0);
    }
  }
}

}  // namespace
}  // namespace long_notes_peer
