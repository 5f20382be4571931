// A printed page saved in the native format and read back holds the table as the page shows it:
// the heading rows, then the part's rows, a cut cell with only the lines of that page and a cell
// that finished on an earlier page empty. Saved from a page on, the table goes on to its end and
// a cut cell from the page it stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/ztf/ztf_types.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/tables/table_print_support.h"
#include "viewer/viewer.h"

namespace zt::test {
namespace {

using platform::Integer;
using Rows = std::vector<std::string>;

class TablePrintPageSave : public TablePrintTest {
 protected:
  // Page `page` (from it on with `from`) saved through the print component, read into a new
  // viewer; the rows of its table.
  Rows SavedTable(Integer page, bool from = false) {
    platform::TMemoryStream stream;
    EXPECT_TRUE(from ? print->SaveFromPageAsZTF(stream, page) : print->SavePageAsZTF(stream, page));
    TZentrova loaded;
    loaded.SetStyle(&style);
    stream.SetPosition(0);
    EXPECT_TRUE(loaded.LoadZTFFromStream(stream));
    for (Integer i = 0; i < loaded.ZTData->ItemCount(); ++i)
      if (auto* table = dynamic_cast<TZTTableItemInfo*>(loaded.ZTData->GetItem(i))) {
        table_test::ExpectSoundGrid(*table);
        return table_test::Dump(table->Rows());
      }
    return {};
  }
  // "L<first>|...|L<last>": the cell's paragraphs.
  static std::string LinesOf(Integer first, Integer last) {
    std::string s;
    for (Integer l = first; l <= last; ++l) s += (l > first ? "|L" : "L") + std::to_string(l);
    return s;
  }
  std::string AllCuts() { return Cuts(); }
  // How often each line of the body cells ("b<row>.<col>.<line>") appears in the tables of the
  // pages saved one by one (from page 1 on with `from`).
  std::map<std::string, int> SavedBodyLines(Integer pages, bool from) {
    std::map<std::string, int> seen;
    for (Integer page = 1; page <= (from ? 1 : pages); ++page)
      for (const std::string& row : SavedTable(page, from))
        for (std::size_t at = 0; at < row.size();) {
          const std::size_t end = std::min(row.find_first_of("|/ ", at), row.size());
          if (end > at + 1 && row[at] == 'b' && std::isdigit(static_cast<unsigned char>(row[at + 1])))
            ++seen[row.substr(at, end - at)];
          at = end + 1;
        }
    return seen;
  }
};

// Row 2's first cell holds 40 lines on pages of 260 pixels: 13 on page 1 below the heading row
// and row 1, 14 on page 2, the last 13 on page 3 above row 3. Its neighbour "Rb" finishes on
// page 1. Also with the style sheet's styles and the layout record in the saved pages.
TEST_F(TablePrintPageSave, EachPageHoldsItsLinesOfACutCellAndNothingOfItsFinishedNeighbour) {
  TZTTableItemInfo& table = AddTable(4, 2, 1);
  TallCell(table, 2, 0, 40);
  ASSERT_EQ(Paginate(), 3);
  const std::string cuts = AllCuts();
  ASSERT_EQ(cuts, "1-2 /2,0 h=260 | 2-2 2,0/3,0 h=260 | 2-3 3,0/ h=" + std::to_string(Info()->TablePart(2)->Height));
  for (const bool everything : {false, true}) {
    SCOPED_TRACE(everything ? "styles and layout saved" : "default options");
    if (everything) {
      TZTFOptions options = print->PrintableViewer().ZTFOptions();
      options.Include(ztfoSaveTextStyles);
      options.Include(ztfoSaveParaStyles);
      options.Include(ztfoSaveLayout);
      print->PrintableViewer().SetZTFOptions(options);
    }
    EXPECT_EQ(SavedTable(1), (Rows{"Ha Hb", "Ra Rb", LinesOf(1, 13) + " Rb"}));
    EXPECT_EQ(SavedTable(2), (Rows{"Ha Hb", LinesOf(14, 27) + " "}));
    EXPECT_EQ(SavedTable(3), (Rows{"Ha Hb", LinesOf(28, 40) + " ", "Ra Rb"}));
    // From a page on: the rest of the cut cell and every row after it.
    EXPECT_EQ(SavedTable(1, true), (Rows{"Ha Hb", "Ra Rb", LinesOf(1, 40) + " Rb", "Ra Rb"}));
    EXPECT_EQ(SavedTable(2, true), (Rows{"Ha Hb", LinesOf(14, 40) + " ", "Ra Rb"}));
    EXPECT_EQ(SavedTable(3, true), (Rows{"Ha Hb", LinesOf(28, 40) + " ", "Ra Rb"}));
  }
  // Saving leaves the printed pages as they were.
  EXPECT_EQ(AllCuts(), cuts);
}

// A cell merged over rows 2 to 4 goes on over pages 2 and 3; the page that continues it writes
// it at its first row, cut to the rows the page shows.
TEST_F(TablePrintPageSave, AMergedCellGoesOnAtThePagesFirstRow) {
  TZTTableItemInfo& table = AddTable(6, 2, 1);
  table.MergeCells(2, 0, 1, 3, true);
  TallCell(table, 2, 0, 40);
  ASSERT_EQ(Paginate(), 3);
  ASSERT_EQ(AllCuts().substr(0, 28), "1-4 /2,0 h=260 | 4-4 2,0/3,0");
  EXPECT_EQ(SavedTable(1), (Rows{"Ha Hb", "Ra Rb", LinesOf(1, 13) + "/3x1 Rb", ". Rb", ". Rb"}));
  EXPECT_EQ(SavedTable(2), (Rows{"Ha Hb", LinesOf(14, 27) + " "}));
  EXPECT_EQ(SavedTable(3), (Rows{"Ha Hb", LinesOf(28, 40) + " ", "Ra Rb"}));
  EXPECT_EQ(SavedTable(2, true), (Rows{"Ha Hb", LinesOf(14, 40) + " ", "Ra Rb"}));
}

// One long paragraph cut between its lines: the pages hold its words once each, in order.
TEST_F(TablePrintPageSave, AParagraphCutBetweenPagesIsSplitBetweenTheSavedPages) {
  TZTTableItemInfo& table = AddTable(3, 2, 1);
  TZTTableCellData& cell = *table.GetCells(1, 0);
  std::u16string text;
  std::string words;
  for (int w = 1; w <= 120; ++w) {
    const std::string word = "w" + std::to_string(w);
    text += (w > 1 ? u" " : u"") + platform::UTF8ToUTF16(word);
    words += (w > 1 ? " " : "") + word;
  }
  table_test::SetText(cell, text);
  const Integer pages = Paginate();
  ASSERT_GE(pages, 3) << AllCuts();
  std::string joined;
  for (Integer page = 1; page <= pages; ++page) {
    const Rows rows = SavedTable(page);
    ASSERT_GE(rows.size(), 2u);
    const std::string first = rows[1].substr(0, rows[1].rfind(' '));
    ASSERT_FALSE(first.empty()) << page;
    joined += (joined.empty() || joined.back() == ' ' ? "" : " ") + first;
  }
  EXPECT_EQ(joined, words);
}

// Tables of random shapes (cells merged across rows, heading rows, cells of 1 to 40 lines): every
// line of a body cell is on exactly one saved page, and a save from page 1 on holds each once.
TEST_F(TablePrintPageSave, EveryLineOfTheBodyIsOnOneSavedPage) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    source->Clear();
    const Integer rows = pick(3, 7), cols = pick(1, 3), heading = pick(0, 1);
    if (pick(0, 1)) Lines(pick(1, 12));
    TZTTableItemInfo& table = AddTable(rows, cols, heading);
    for (int m = pick(0, 2); m > 0; --m) {
      const Integer r = pick(heading, rows - 2), c = pick(0, cols - 1);
      if (table.CanMergeCells(r, c, 1, 2, true)) table.MergeCells(r, c, 1, 2, true);
    }
    std::map<std::string, int> expected;
    for (Integer r = heading; r < rows; ++r)
      for (Integer c = 0; c < cols; ++c) {
        TZTTableCellData* cell = table.GetCells(r, c);
        if (!cell) continue;
        cell->Clear();
        for (int l = pick(0, 3) == 0 ? pick(14, 40) : pick(1, 4); l > 0; --l) {
          const std::string line = "b" + std::to_string(r) + "." + std::to_string(c) + "." + std::to_string(l);
          cell->AddNL(platform::UTF8ToUTF16(line), 0, 0);
          expected[line] = 1;
        }
      }
    const Integer pages = Paginate();
    ASSERT_GE(pages, 1);
    EXPECT_EQ(SavedBodyLines(pages, false), expected) << AllCuts();
    EXPECT_EQ(SavedBodyLines(pages, true), expected) << AllCuts();
  }
}

}  // namespace
}  // namespace zt::test
