// Footnotes referenced in endnotes, from the page-layout editor the two ways a user turns a
// document into PDF: printing (print_document) and the demo's Export Report (export_document).
// A native document holds a body whose last paragraph references a footnote, then an endnote
// whose text references a footnote, enough endnotes to fill a page, and a last endnote whose
// text references a footnote. pdftotext reads each page: every footnote of an endnote is on the
// page that shows its reference, once, below it and at the page's bottom; on the body's last
// page below the body's own footnote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "model/items/note_items.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace page_editor_endnote_footnotes_peer {
namespace {

// The body's paragraphs, its footnote, and the endnotes: "Endnotealpha", 80 fillers, "Endnoteomega".
std::string NotesRtf() {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
  for (int p = 1; p <= 6; ++p) {
    for (int w = 0; w < 60; ++w) rtf += "Body" + std::to_string(p) + "w" + std::to_string(w) + " ";
    if (p == 6) rtf += "{\\super\\chftn}{\\footnote\\pard {\\super\\chftn} Bodyfootnote text}";
    rtf += "\\par\n";
  }
  auto endnote = [](const std::string& text) { return "{\\super\\chftn}{\\footnote\\ftnalt\\pard {\\super\\chftn} " + text + "}"; };
  rtf += "Closing words" + endnote("Endnotealpha refers");
  for (int e = 0; e < 80; ++e) rtf += endnote("Endnote" + std::to_string(e) + "long");
  return rtf + endnote("Endnoteomega refers") + "\\par}";
}

// A footnote "text" at the end of the endnote's text.
void AddFootnote(zt::TZTEndnoteItemInfo& endnote, const std::string& text) {
  zt::TZTNoteData& doc = *endnote.Document();
  auto note = zt::TZTFootnoteItemInfo::CreateEx(&doc, 0, 0, false);
  note->ParaNo = -1;
  note->Document()->AddNL(std::u16string(text.begin(), text.end()), 0, 0);
  doc.AddItem(u"", std::move(note));
}

TEST(PageEditorEndnoteFootnotesPeer, FootnotesReferencedInEndnotesPrintAndExportOnThePagesOfTheirReferences) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  {
    peer::TEditorDocument doc(NotesRtf(), dir);
    ASSERT_TRUE(doc.loaded);
    zt::TCustomZTData* text = doc.edit->ZentrovaEdit()->ZTData;
    std::vector<zt::TZTEndnoteItemInfo*> endnotes;
    for (zt::TZTEndnoteItemInfo* e = zt::GetFirstEndnote(text, true); e; e = zt::GetNextEndnote(text, e, true))
      endnotes.push_back(e);
    ASSERT_EQ(endnotes.size(), 82u);
    AddFootnote(*endnotes.front(), "Endfootalpha words");
    AddFootnote(*endnotes.back(), "Endfootomega words");
    ASSERT_TRUE(doc.edit->ZentrovaEdit()->SaveZTF(dir.File("notes.ztf"), false));
  }
  for (const auto& [program, name] : {std::pair{peer::PrintDocumentProgram(), "printed"},
                                      std::pair{peer::ExportDocumentProgram(), "exported"}}) {
    SCOPED_TRACE(program);
    const std::string pdf = dir.File(std::string(name) + ".pdf");
    const peer::ToolResult run = peer::RunTool({program, dir.File("notes.ztf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    if (const char* out = std::getenv("ZT_KEEP_PREVIEW"))
      peer::Tool({"/bin/cp", pdf, std::string(out) + "/endnote_footnotes_" + name + ".pdf"});
    const std::vector<std::vector<peer::TBoxedWord>> pages = peer::AllPageWords(pdf);
    const peer::TFoundWord body = peer::FindWord(pages, "Bodyfootnote"), alpha = peer::FindWord(pages, "Endnotealpha"),
                 omega = peer::FindWord(pages, "Endnoteomega");
    ASSERT_EQ(body.count, 1);
    ASSERT_EQ(alpha.page, body.page);
    ASSERT_GT(omega.page, alpha.page);
    const double pageHeight = peer::PageHeightPoints(pdf, omega.page);
    for (const auto& [reference, footnote] :
         {std::pair{alpha, peer::FindWord(pages, "Endfootalpha")}, std::pair{omega, peer::FindWord(pages, "Endfootomega")}}) {
      SCOPED_TRACE("the footnote of the endnote on page " + std::to_string(reference.page));
      EXPECT_EQ(footnote.count, 1);
      EXPECT_EQ(footnote.page, reference.page);
      EXPECT_GT(footnote.box.yMin, reference.box.yMax);
      EXPECT_GT(footnote.box.yMin, pageHeight * 3 / 4);
    }
    EXPECT_LT(body.box.yMax, peer::FindWord(pages, "Endfootalpha").box.yMin);
  }
}

}  // namespace
}  // namespace page_editor_endnote_footnotes_peer
