// Footnotes printed from the page-layout editor (print_document) print as the body's text does:
// as glyphs, without a page image (pdfimages lists none), and read in order (pdftotext -bbox): a
// page of ten notes, each number just before its note's words, and a note going on over pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace printed_notes_peer {
namespace {

const char* const kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw11906\\paperh16838\\f0\\fs24 ";

std::string Word(int note, int word) {
  char text[16];
  std::snprintf(text, sizeof text, "n%02dw%02d", note, word);
  return text;
}

struct TNotesCase {
  const char* name;
  int notes, words;  // notes of so many words, each referenced by a paragraph of its own
};

const TNotesCase kCases[] = {
    {"ten_notes_on_a_page", 10, 12},
    {"a_note_over_pages", 1, 1200},
};

class PrintedNotes : public ::testing::TestWithParam<TNotesCase> {};

void PrintTo(const TNotesCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PrintedNotes, NotesPrintAsGlyphsInReadingOrder) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  const TNotesCase& c = GetParam();
  std::string rtf = kHead;
  std::vector<std::string> noteWords;
  for (int n = 0; n < c.notes; ++n) {
    rtf += "Body text with a note{\\super\\chftn}{\\footnote\\pard\\fs20{\\super\\chftn}";
    for (int w = 0; w < c.words; ++w) {
      noteWords.push_back(Word(n, w));
      rtf += " " + noteWords.back();
    }
    rtf += "}\\par ";
  }
  rtf += "}";
  peer::TempDir dir;
  const std::string input = dir.File(std::string(c.name) + ".rtf"), pdf = dir.File(std::string(c.name) + ".pdf");
  peer::WriteWholeFile(input, rtf);
  const peer::ToolResult run = peer::RunTool({peer::PrintDocumentProgram(), input, pdf});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  // pdfimages -list: two lines of heading, then a line per image.
  const std::string images = peer::Tool({"/usr/bin/pdfimages", "-list", pdf});
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;

  std::vector<std::string> read;
  int numbered = 0;
  for (const std::vector<peer::TBoxedWord>& page : peer::AllPageWords(pdf)) {
    for (std::size_t i = 0; i < page.size(); ++i) {
      const std::string& text = page[i].text;
      if (std::find(noteWords.begin(), noteWords.end(), text) == noteWords.end()) continue;
      read.push_back(text);
      // A note's first word follows its number.
      const int note = std::stoi(text.substr(1, 2));
      if (text.substr(3) == "w00" && i > 0 && page[i - 1].text == std::to_string(note + 1)) ++numbered;
    }
  }
  EXPECT_EQ(read, noteWords);
  EXPECT_EQ(numbered, c.notes);
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintedNotes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TNotesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace printed_notes_peer
