// Notes longer than their page has room for, and notes in the texts of notes, through the two
// ways a user turns a document into PDF from the page-layout editor: printing (print_document)
// and the demo's Export Report (export_document). Times 12 pt pages hold a footnote of 1,400
// words, a line referencing 30 notes of four lines, endnotes of 1,200 and 2,000 words (on A4, A5
// and landscape A4), long endnotes one after the other, a long endnote referencing footnotes, and
// each kind of note in each kind four deep: pdftotext reads every word of every note exactly
// once, in order, on the page and over no other word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// A4 (or the paper given) with margins of 1,134 twips.
std::string Head(const char* paper = "\\paperw11906\\paperh16838") {
  return std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}") + paper +
         "\\margl1134\\margr1134\\margt1134\\margb1134\\f0\\fs24 ";
}

std::string Numbered(const char* format, int a, int b = -1) {
  char word[32];
  if (b < 0)
    std::snprintf(word, sizeof word, format, a);
  else
    std::snprintf(word, sizeof word, format, a, b);
  return word;
}

// The words of a document in the orders they must be read: its text's (each once, in any
// order), its footnotes' (each followed by those of its own text), its endnotes' (those in the
// texts of notes where their marks stand) and the footnotes' of its endnotes.
struct TNotesDocument {
  const char* name;
  std::string rtf;
  std::vector<std::string> body, footnotes, endnotes, endnoteFootnotes;
};

const char* const kFootnote = "{\\super\\chftn}{\\footnote\\pard\\fs20{\\super\\chftn}";
const char* const kEndnote = "{\\super\\chftn}{\\footnote\\ftnalt\\pard\\fs20{\\super\\chftn}";

// " <word>..." of `count` words numbered in `format`, read in `words`.
std::string Words(const char* format, int count, std::vector<std::string>& words, int second = -1) {
  std::string text;
  for (int w = 0; w < count; ++w) {
    words.push_back(second < 0 ? Numbered(format, w) : Numbered(format, second, w));
    text += " " + words.back();
  }
  return text;
}

TNotesDocument LongNote() {
  TNotesDocument doc{"long_note", Head(), {"Text", "with", "long"}, {"START"}};
  doc.rtf += std::string("Text with a long note") + kFootnote + " START" + Words("lf%04d", 1400, doc.footnotes);
  doc.footnotes.push_back("END");
  doc.rtf += " END}\\par}";
  return doc;
}

TNotesDocument ManyNotes() {
  TNotesDocument doc{"many_notes", Head(), {"Text", "with", "many", "after"}};
  doc.rtf += "Text with many notes";
  for (int n = 0; n < 30; ++n) doc.rtf += kFootnote + Words("n%02dw%02d", 44, doc.footnotes, n) + "}";
  doc.rtf += " after\\par}";
  return doc;
}

// The endnote of `words` words after "Text with a long endnote" that users reported.
TNotesDocument LongEndnote(const char* name, int words, const char* paper = "\\paperw11906\\paperh16838") {
  TNotesDocument doc{name, Head(paper), {"Text", "with", "long", "end."}, {}, {"ESTART"}};
  doc.rtf += std::string("Text with a long endnote") + kEndnote + " ESTART" + Words("ea%04d", words, doc.endnotes);
  doc.endnotes.push_back("EEND");
  doc.rtf += " EEND} end.\\par}";
  return doc;
}

TNotesDocument LongEndnotes() {
  TNotesDocument doc{"long_endnotes", Head(), {"Text", "with", "three", "middle", "last."}};
  // One call a statement: the words are read in the order they are made.
  doc.rtf += std::string("Text with three") + kEndnote + Words("eb%04d", 700, doc.endnotes);
  doc.rtf += std::string("} middle") + kEndnote + Words("ec%04d", 60, doc.endnotes);
  doc.rtf += std::string("}") + kEndnote + Words("ed%04d", 900, doc.endnotes) + "} last.\\par}";
  return doc;
}

// A long endnote whose text references footnotes of 30 words after its words 100, 700 and 1400.
TNotesDocument LongEndnoteWithFootnotes() {
  TNotesDocument doc{"long_endnote_footnotes", Head(), {"Text", "with", "long", "end."}};
  doc.rtf += std::string("Text with a long endnote") + kEndnote;
  for (int part = 0; part < 4; ++part) {
    const int from = part == 0 ? 0 : part == 1 ? 100 : part == 2 ? 700 : 1400;
    const int to = part == 0 ? 100 : part == 1 ? 700 : part == 2 ? 1400 : 1500;
    for (int w = from; w < to; ++w) {
      doc.endnotes.push_back(Numbered("ef%04d", w));
      doc.rtf += " " + doc.endnotes.back();
    }
    if (part < 3) doc.rtf += kFootnote + Words("fn%dw%02d", 30, doc.endnoteFootnotes, part) + "}";
  }
  doc.rtf += "} end.\\par}";
  return doc;
}

// Each kind of note in each kind, four deep.
TNotesDocument NotesInNotes() {
  TNotesDocument doc{"notes_in_notes", Head(), {"Body", "one", "body", "two"}};
  std::vector<std::string>& f = doc.footnotes;
  std::vector<std::string>& e = doc.endnotes;
  doc.rtf += std::string("Body one") + kFootnote + " OUTER a1 a2" + kFootnote + " INNER b1 b2" + kFootnote +
             " DEEP c1" + kFootnote + " DEEPEST d1}" + kEndnote + " ENDOFDEEP g1}}} OUTEREND" + kEndnote +
             " ENDINFOOT h1}} body two" + kEndnote + " ENDONE k1" + kEndnote + " ENDINEND m1" + kFootnote +
             " FOOTOFEND n1" + kEndnote + " ENDINFOOTOFEND p1}}} ENDONEEND} \\par}";
  f = {"OUTER", "a1", "a2", "OUTEREND", "INNER", "b1", "b2", "DEEP", "c1", "DEEPEST", "d1"};
  e = {"ENDOFDEEP", "g1", "ENDINFOOT", "h1", "ENDONE", "k1", "ENDONEEND", "ENDINEND", "m1", "ENDINFOOTOFEND", "p1"};
  doc.endnoteFootnotes = {"FOOTOFEND", "n1"};
  return doc;
}

// The boxes of two words share more than half a point each way (the boxes of lines one below the
// other may touch: they reach from the font's ascent to its descent).
bool Overlap(const peer::TBoxedWord& a, const peer::TBoxedWord& b) {
  return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > 0.5 &&
         std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > 0.5;
}

// The words of a page line by line from the top, each line from the left (the words of a line
// may stand a hair apart in height, a printed page placing each at its device pixel).
void InReadingOrder(std::vector<peer::TBoxedWord>& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const peer::TBoxedWord& a, const peer::TBoxedWord& b) { return a.yMin < b.yMin; });
  for (std::size_t line = 0; line < words.size();) {
    std::size_t end = line + 1;
    while (end < words.size() && words[end].yMin - words[line].yMin < 2) ++end;
    std::stable_sort(words.begin() + static_cast<std::ptrdiff_t>(line), words.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const peer::TBoxedWord& a, const peer::TBoxedWord& b) { return a.xMin < b.xMin; });
    line = end;
  }
}

// The two ways a user turns a document into PDF from the page-layout editor.
std::vector<std::pair<std::string, const char*>> Programs() {
  return {{peer::PrintDocumentProgram(), "printed"}, {peer::ExportDocumentProgram(), "exported"}};
}

TEST(LongNotesPeer, EveryWordOfEveryNoteIsOnAPageOnceAndNoneOverAnother) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  for (const TNotesDocument& doc :
       {LongNote(), ManyNotes(), LongEndnote("long_endnote", 1200), LongEndnote("longer_endnote", 2000),
        LongEndnote("long_endnote_a5", 1200, "\\paperw8391\\paperh11906"),
        LongEndnote("long_endnote_landscape", 1200, "\\paperw16838\\paperh11906\\landscape"), LongEndnotes(),
        LongEndnoteWithFootnotes(), NotesInNotes()}) {
    const std::string rtf = dir.File(std::string(doc.name) + ".rtf");
    peer::WriteWholeFile(rtf, doc.rtf);
    for (const auto& [program, how] : Programs()) {
      SCOPED_TRACE(std::string(doc.name) + " " + how);
      const std::string pdf = dir.File(std::string(doc.name) + "_" + how + ".pdf");
      const peer::ToolResult run = peer::RunTool({program, rtf, pdf});
      ASSERT_EQ(run.exitCode, 0) << run.errors;
      if (const char* out = std::getenv("ZT_KEEP_PREVIEW"))
        peer::Tool({"/bin/cp", pdf, std::string(out) + "/" + doc.name + "_" + how + ".pdf"});
      const std::vector<std::vector<peer::TBoxedWord>> pages = peer::AllPageWords(pdf);
      ASSERT_GE(pages.size(), 1u);
      const double pageHeight = peer::PageHeightPoints(pdf, 1);
      std::map<std::string, int> bodyCount;
      std::vector<std::string> footnotes, endnotes, endnoteFootnotes;
      int overlaps = 0, offPage = 0;
      for (std::vector<peer::TBoxedWord> page : pages) {
        InReadingOrder(page);
        std::vector<const peer::TBoxedWord*> read;
        for (const peer::TBoxedWord& w : page) {
          const auto in = [&](const std::vector<std::string>& words) {
            return std::find(words.begin(), words.end(), w.text) != words.end();
          };
          std::vector<std::string>* into = in(doc.footnotes)          ? &footnotes
                                           : in(doc.endnotes)         ? &endnotes
                                           : in(doc.endnoteFootnotes) ? &endnoteFootnotes
                                                                      : nullptr;
          if (into)
            into->push_back(w.text);
          else if (in(doc.body))
            ++bodyCount[w.text];
          else
            continue;
          for (const peer::TBoxedWord* other : read) overlaps += Overlap(w, *other);
          offPage += w.yMax > pageHeight;
          read.push_back(&w);
        }
      }
      EXPECT_EQ(footnotes, doc.footnotes);
      EXPECT_EQ(endnotes, doc.endnotes);
      EXPECT_EQ(endnoteFootnotes, doc.endnoteFootnotes);
      for (const std::string& w : doc.body) EXPECT_EQ(bodyCount[w], 1) << w;
      EXPECT_EQ(overlaps, 0);
      EXPECT_EQ(offPage, 0);
    }
  }
}

// A footnote holding a picture taller than the text area, under a header: the note's area
// starts at the text area's top, so nothing of it (separator, picture or words) lies over the
// header or the margin above the text; the picture goes on below the text area as far as the page
// goes.
TEST(LongNotesPeer, ANotesPictureTallerThanTheTextAreaStaysBelowTheHeader) {
  peer::TempDir dir;
  // A red PNG of 20 x 150 pixels shown 2,000 x 15,000 twips (100 x 750 points).
  const std::string png =
      "89504e470d0a1a0a0000000d494844520000001400000096080200000051933f89000000394944415478daedcb310d00000c03a02aa97f2"
      "993350fbd4978c9b5b3c8b22ccbb22ccbb22ccbb22ccbb22ccbb22ccbb22ccbb22ccbb2bce70760b7e786c6f1549a0000000049454e44ae4"
      "26082";
  const std::string rtf = Head() + "\\headery709{\\header\\pard HEADWORD hdrline\\par}\\pard Body text" + kFootnote +
                          " fpbefore {\\pict\\pngblip\\picw20\\pich150\\picwgoal2000\\pichgoal15000 " + png +
                          "} fpafter} more body.\\par}";
  peer::WriteWholeFile(dir.File("tall.rtf"), rtf);
  const double textTop = 1134 / 20.0;  // points
  for (const auto& [program, how] : Programs()) {
    SCOPED_TRACE(how);
    const std::string pdf = dir.File(std::string("tall_") + how + ".pdf");
    const peer::ToolResult run = peer::RunTool({program, dir.File("tall.rtf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::vector<peer::TBoxedWord>> pages = peer::AllPageWords(pdf);
    const peer::TFoundWord before = peer::FindWord(pages, "fpbefore"), after = peer::FindWord(pages, "fpafter");
    ASSERT_GT(before.page, 0);
    ASSERT_EQ(after.page, before.page);
    EXPECT_GE(before.box.yMin, textTop);
    EXPECT_LE(before.box.yMax, peer::PageHeightPoints(pdf, before.page));
    const peer::TFoundWord header = peer::FindWord(pages, "HEADWORD");
    ASSERT_GT(header.page, 0);
    // At 72 pixels an inch a pixel is a point: above the text area only the header's words are
    // dark, and nothing is red.
    const auto page = peer::RenderPage(pdf, before.page, 72, dir.File("page"));
    const platform::TPixelSurface& pixels = page->Surface();
    int red = 0, redAbove = 0, darkAbove = 0;
    for (int y = 0; y < pixels.Height(); ++y)
      for (int x = 0; x < pixels.Width(); ++x) {
        const std::uint32_t c = pixels.GetPixel(x, y);
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        const bool isRed = r > 150 && g < 100 && b < 100;
        red += isRed;
        if (y >= textTop - 1) continue;
        redAbove += isRed;
        const bool inHeader = y >= header.box.yMin - 1 && y <= header.box.yMax + 1;
        darkAbove += !inHeader && r < 128 && g < 128 && b < 128;
      }
    EXPECT_EQ(redAbove, 0);
    EXPECT_EQ(darkAbove, 0);
    EXPECT_GT(red, 90 * 700);
  }
}

}  // namespace
}  // namespace long_notes_peer
