// A table cell printed over several pages: its printing document paginated one page at a time
// into the room each page leaves (dumped one page a line with the fixed-metrics face: 10 pixels
// a character, 15 a line), taking its last page back, forgetting its pages, and the test of
// whether its first page can begin in a given height under the keep rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/print_support.h"
#include "viewer/cell_printable_data.h"

namespace zt::test {
namespace {

using platform::Integer;

class CellPrintable : public PrintTestBase<> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    source->AddNL(u"main", 0, 0);
    ASSERT_EQ(Paginate(), 1);
    data().PrinterCanvas = platform::Printer().Canvas();
    cellSource = std::make_unique<TZentrova>();
    cellSource->SetStyle(&style);
  }
  void TearDown() override {
    data().PrinterCanvas = nullptr;
    cell.reset();
    cellSource.reset();
    PrintTestBase::TearDown();
  }
  // `lines` one-line paragraphs of paragraph style para ("La", "Lb", ...).
  void Paras(Integer lines, Integer para = kPlain) {
    for (Integer l = 0; l < lines; ++l)
      cellSource->AddNL(u"L" + std::u16string(1, static_cast<char16_t>(u'a' + count++)), 0, para);
  }
  TCellPtblZTData& Cell() {
    cell = std::make_unique<TCellPtblZTData>(&print->PrintableViewer(), &data(), cellSource->ZTData);
    cell->Width = 100;
    cell->Format_(false, true, false, 0, cell->GetCanvas(), false, true, false, false, false);
    return *cell;
  }
  // One call of FormatNextPage into maxHeight: "p2 d4-7 h=60" (the page formatted, its drawing
  // items and content height), or "none" when the cell had finished.
  std::string Next(Integer maxHeight) {
    if (!cell->FormatNextPage(maxHeight, footnotes, false)) return "none";
    const Integer p = cell->CurPageNo;
    const TZTPageInfo& page = cell->Pages().Items(p - 1);
    const Integer last = p < cell->Pages().Count() ? cell->Pages().Items(p).StartDrawItemNo - 1 : cell->DrawItems.Count() - 1;
    return "p" + std::to_string(p) + " d" + std::to_string(page.StartDrawItemNo) + "-" + std::to_string(last) +
           " h=" + std::to_string(cell->PageContentHeight(p)) + (cell->Finished() ? " end" : "");
  }
  TZTScreenAndDevice Sad() {
    TZTScreenAndDevice sad;
    cell->GetScreenAndDevice(nullptr, sad);
    return sad;
  }
  std::unique_ptr<TZentrova> cellSource;
  std::unique_ptr<TCellPtblZTData> cell;
  TZTFootnoteRefList footnotes;  // of the page the cell is printed on
  Integer count = 0;
};

TEST_F(CellPrintable, EachCallFillsOnePageIntoTheRoomGiven) {
  Paras(10);
  TCellPtblZTData& c = Cell();
  ASSERT_EQ(c.DrawItems.Count(), 10);
  EXPECT_FALSE(c.Finished());
  EXPECT_EQ(c.CurPageNo, 0);
  // Rooms of different heights, as the rows of a table's parts leave them.
  std::vector<std::string> got;
  for (Integer room : {50, 100, 20, 1000, 1000}) got.push_back(Next(room));
  EXPECT_EQ(got, (std::vector<std::string>{"p1 d0-2 h=45", "p2 d3-8 h=90", "p3 d9-9 h=15 end", "none", "none"}));
  EXPECT_EQ(c.EndAt, 15);
  EXPECT_EQ(c.CurPageNo, 3);
  EXPECT_EQ(c.PageCount(), 3);
}

TEST_F(CellPrintable, AFirstLineTallerThanTheRoomStillTakesALine) {
  Paras(3);
  Cell();
  EXPECT_EQ(Next(5), "p1 d0-0 h=15");
  EXPECT_EQ(Next(5), "p2 d1-1 h=15");
}

TEST_F(CellPrintable, TheLastPageIsTakenBackAndFormattedAgain) {
  Paras(10);
  TCellPtblZTData& c = Cell();
  Integer released = -1;
  ASSERT_EQ(Next(50), "p1 d0-2 h=45");
  ASSERT_EQ(Next(50), "p2 d3-5 h=45");
  c.UnformatLastPage(footnotes, released, false);
  EXPECT_EQ(released, 0);
  EXPECT_EQ(c.CurPageNo, 1);
  EXPECT_EQ(c.DrawItemNo, 3);
  // Page 2 again into more room.
  EXPECT_EQ(Next(100), "p2 d3-8 h=90");
  // Taking back the only page forgets everything.
  c.UnformatLastPage(footnotes, released, false);
  c.UnformatLastPage(footnotes, released, false);
  EXPECT_EQ(c.CurPageNo, 0);
  EXPECT_EQ(c.DrawItemNo, 0);
  EXPECT_EQ(c.PageCount(), 0);
  EXPECT_EQ(Next(200), "p1 d0-9 h=150 end");
  c.ResetPages(footnotes, released, false, false);
  EXPECT_EQ(c.CurPageNo, 0);
  EXPECT_EQ(c.PageCount(), 0);
  EXPECT_FALSE(c.Finished());
  EXPECT_EQ(Next(30), "p1 d0-1 h=30");
}

TEST_F(CellPrintable, AnEmptyCellHasNoPageToFormat) {
  TCellPtblZTData& c = Cell();
  EXPECT_TRUE(c.Finished());
  EXPECT_EQ(Next(100), "none");
  Integer height = 0;
  bool footnotes = false;
  EXPECT_TRUE(c.CanPlaceFirstPageHere(height, false, Sad(), footnotes, false));
}

// Whether the first page can begin in a height, by the paragraphs of the cell.
TEST_F(CellPrintable, TheFirstPageBeginsWhereItsFirstLinesFitAsTheKeepRulesBindThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<Integer, Integer>> paras;  // (lines, paragraph style)
    Integer height;
    bool parentFirst, expected;
  };
  // A paragraph of n lines: "L" words that wrap at 100 pixels (a word of 9 characters each).
  const std::vector<Case> cases = {
      {"the first line fits", {{3, kPlain}}, 15, false, true},
      {"the first line does not fit", {{3, kPlain}}, 14, false, false},
      {"lines kept together must all fit", {{3, kTogether}}, 44, false, false},
      {"lines kept together that fit", {{3, kTogether}}, 45, false, true},
      {"keep with next binds the next paragraph's first line", {{1, kKeepNext}, {2, kPlain}}, 29, false, false},
      {"and no more than that line", {{1, kKeepNext}, {2, kPlain}}, 30, false, true},
      {"a paragraph after an unbound one is not tested", {{1, kPlain}, {3, kTogether}}, 15, false, true},
      {"a holder opening its page: one line cannot begin there", {{1, kPlain}}, 1000, true, false},
      {"a holder opening its page: two lines can", {{2, kPlain}}, 1, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    cell.reset();
    cellSource->Clear();
    for (const auto& [lines, para] : k.paras) {
      std::u16string text;
      for (Integer l = 0; l < lines; ++l) text += (l ? u" " : u"") + std::u16string(9, u'w');
      cellSource->AddNL(text, 0, para);
    }
    TCellPtblZTData& c = Cell();
    Integer height = k.height;
    bool footnotes = false;
    EXPECT_EQ(c.CanPlaceFirstPageHere(height, k.parentFirst, Sad(), footnotes, false), k.expected);
    EXPECT_FALSE(footnotes);
  }
}

}  // namespace
}  // namespace zt::test
