// Footnotes referenced in a table row cut over pages stand at the bottom of the page that shows
// their reference, whichever cell (or table nested in one) holds it, and the pages keep room for
// just the notes they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// A note and the page (from 1) it must stand on.
struct ExpectedNote {
  std::string text;
  Integer page;
};

struct CutNotesCase {
  const char* name;
  // Builds the document; returns the notes with their pages.
  std::function<std::vector<ExpectedNote>(PaginatorTest&)> build;
};

// `lines` lines in `cell`, line n followed by a footnote "<prefix> note n" for each n in `notesAfter`.
std::vector<std::string> FillCell(zt::TCustomZTData& cell, int lines, const std::string& prefix,
                                  const std::vector<int>& notesAfter) {
  std::vector<std::string> notes;
  cell.Clear();
  for (int n = 1; n <= lines; ++n) {
    const std::string line = prefix + std::to_string(n);
    cell.AddNL(std::u16string(line.begin(), line.end()), 0, 0);
    if (std::find(notesAfter.begin(), notesAfter.end(), n) != notesAfter.end()) {
      const std::string text = prefix + " note " + std::to_string(n);
      PaginatorTest::FootnoteIn(cell, std::u16string(text.begin(), text.end()));
      notes.push_back(text);
    }
  }
  return notes;
}

class CutRowNotes : public PaginatorTest, public ::testing::WithParamInterface<CutNotesCase> {};

void PrintTo(const CutNotesCase& c, std::ostream* os) { *os << c.name; }

TEST_P(CutRowNotes, EachNoteStandsOnThePageOfItsReference) {
  const std::vector<ExpectedNote> expected = GetParam().build(*this);
  Paginate();
  // The notes are laid out after the first pagination: the pages take their room then.
  control().CalculatePageCount();
  for (const ExpectedNote& note : expected) {
    SCOPED_TRACE(note.text);
    ASSERT_LE(note.page, edit->PageCount());
    for (Integer page = 1; page <= edit->PageCount(); ++page) {
      const std::vector<std::string> texts = PageTexts(PageMetafile(*edit, page));
      const bool drawn = std::find(texts.begin(), texts.end(), note.text) != texts.end();
      EXPECT_EQ(drawn, page == note.page) << "page " << page;
    }
  }
  // Each page keeps room for the notes it shows and no more.
  for (Integer page = 1; page <= edit->PageCount(); ++page) {
    Integer height = 0;
    for (const zt::TCustomZTNoteItemInfo* n : edit->PageFootnotes(page)) height += n->Document()->NMBHeight;
    EXPECT_EQ(edit->Pages().PageFootnoteHeight[static_cast<std::size_t>(page - 1)], height > 0 ? height + 10 : 0)
        << "page " << page;
  }
}

const CutNotesCase kCutNotesCases[] = {
    {"OneCellOverTwoPages",
     [](PaginatorTest& t) {
       t.Lines(3);
       const auto notes = FillCell(*t.Table({0}).GetCells(0, 0), 30, "c", {5, 25});
       t.Lines(1);
       return std::vector<ExpectedNote>{{notes[0], 1}, {notes[1], 2}};
     }},
    {"OneCellOverThreePages",
     [](PaginatorTest& t) {
       t.Lines(3);
       const auto notes = FillCell(*t.Table({0}).GetCells(0, 0), 45, "c", {5, 22, 40});
       t.Lines(1);
       return std::vector<ExpectedNote>{{notes[0], 1}, {notes[1], 2}, {notes[2], 3}};
     }},
    // The long cell's late note follows the short cell's in no page's order of the document: the
    // page above the cut shows the notes before and after it.
    {"TwoCellsTheLateNoteOfTheFirst",
     [](PaginatorTest& t) {
       zt::TZTTableItemInfo& table = t.NamedGrid(1, 2);
       const auto a = FillCell(*table.GetCells(0, 0), 30, "a", {2, 28});
       const auto b = FillCell(*table.GetCells(0, 1), 6, "b", {3});
       t.Lines(1);
       return std::vector<ExpectedNote>{{a[0], 1}, {a[1], 2}, {b[0], 1}};
     }},
    {"InATableNestedInTheCutCell",
     [](PaginatorTest& t) {
       t.Lines(2);
       zt::TZTTableItemInfo& nested = t.NestedTable(*t.Table({1}).GetCells(0, 0), std::vector<Integer>(30, 1));
       const auto early = FillCell(*nested.GetCells(2, 0), 1, "early", {1});
       const auto late = FillCell(*nested.GetCells(15, 0), 1, "late", {1});
       t.Lines(1);
       return std::vector<ExpectedNote>{{early[0], 1}, {late[0], 2}};
     }},
};

INSTANTIATE_TEST_SUITE_P(Documents, CutRowNotes, ::testing::ValuesIn(kCutNotesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nmb::test
