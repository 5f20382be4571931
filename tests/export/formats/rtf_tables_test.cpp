// The RTF engine's tables: the rows of each page, cell boundaries, borders and shading, as RTF
// strings.
#include <gtest/gtest.h>

#include "export/core/items/table_item.h"
#include "platform/rtl/codepage.h"
#include "tests/export/formats/rtf_fixture.h"

namespace ox_test {
namespace {

// A table of columns 100, 150 and 50 pixels wide at (20, 30); row r holds "r<r>c<c>" in every
// column but those of `missing` (row, column).
std::shared_ptr<ToxTableItem> Table(ToxRTFEngine& engine, Integer rows, std::pair<Integer, Integer> missing = {-1, -1}) {
  auto table = std::make_shared<ToxTableItem>(3, &engine);
  const double widths[] = {100, 150, 50};
  for (Integer c = 0; c < 3; ++c) {
    table->GetColumn(c)->SetWidth(widths[c]);
    table->GetColumn(c)->Title = u"T" + std::u16string(1, static_cast<char16_t>(u'0' + c));
  }
  table->X = 20;
  table->Y = 30;
  // A cell names its place by X (column) and Y (row), so a left-out cell just makes the row's list
  // shorter. The row height of 20 pixels shows up as \trrh300.
  for (Integer r = 0; r < rows; ++r) {
    table->RowItemsList.emplace_back();
    table->RowHeights.push_back(20);
    for (Integer c = 0; c < 3; ++c) {
      if (missing == std::pair{r, c}) continue;
      auto cell = std::make_shared<ToxTextItem>();
      cell->X = c;
      cell->Y = r;
      cell->Lines.Add(platform::UTF8ToUTF16("r" + std::to_string(r) + "c" + std::to_string(c)));
      table->RowItemsList.back().push_back(cell);
    }
  }
  // RowCount is one less than the number of rows pushed: 1 for a table of two rows.
  table->RowCount = rows - 1;
  table->TableNumber = 0;  // each test's table is the document's first
  return table;
}

TEST(RTFTables, CellBoundariesAndContentOfEveryRow) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    auto table = Table(doc.engine, 2, {1, 1});
    // A second item in a cell is not written.
    auto extra = std::make_shared<ToxTextItem>();
    extra->Lines.Add(u"extra");
    table->RowItemsList[0].push_back(extra);
    doc.engine.AddDocumentItem(table);
    // After its first entry the list holds the number of rows for each page, closed by a 0: here
    // two rows on the one page. It is pushed after AddDocumentItem, so the expected rows depend on
    // the engine reading it later than that call.
    doc.engine.RowsOnPage.push_back({1, 2, 0});
    doc.engine.TableOnLastpage.push_back(false);
  });
  // Cell boundaries are running sums of the column widths, measured from the table's left edge and
  // not from the page: 100, 250 and 300 pixels give 1500, 3750 and 4500. Each row repeats them,
  // hence two of each.
  EXPECT_EQ(Count(rtf, "\\cellx1500 "), 2u) << rtf;
  EXPECT_EQ(Count(rtf, "\\cellx3750 "), 2u);
  EXPECT_EQ(Count(rtf, "\\cellx4500 "), 2u);
  EXPECT_NE(rtf.find("{\\pard\\trowd\\trgaph50\\trqc\\trrh300\\trql\\trkeep\\clbrdrl\\brdrs\\brdrw15\\brdrcf1\\clbrdrt"),
            std::string::npos);
  // The first cell's paragraph carries the table's position, 20,30 pixels as 300,450 twips; the
  // paragraphs of the cells after it go without one.
  EXPECT_NE(rtf.find("{\\pard\\intbl\\pvpg\\phpg\\posx300\\posy450\\ql{\\f0\\cf3\\fs"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" r0c0}\\cell\\pard\\intbl\\ql{"), std::string::npos);
  // The missing cell at row 1, column 1 still gets a bare \cell. Without it the text of column 2
  // would move into column 1.
  EXPECT_NE(rtf.find(" r1c0}\\cell \\cell\\pard\\intbl\\ql{"), std::string::npos) << rtf;
  EXPECT_EQ(Count(rtf, "extra"), 0u);
  EXPECT_EQ(Count(rtf, "{\\row}"), 2u);
}

TEST(RTFTables, ATitledTableOverTwoPages) {
  RTFDocument doc;
  doc.engine.Page().SetTopMargin(40);
  doc.engine.Page().SetHeaderHeight(10);
  const std::string rtf = doc.Run(2, [&](Integer page) {
    // Both pages must add the same table item, so it is kept between the two calls of the lambda.
    // It was made with this test's engine, and a static outlives that, so page 2 lets it go.
    static std::shared_ptr<ToxTableItem> table;
    if (page == 1) {
      table = Table(doc.engine, 3);
      table->Settings.EnableTitle = true;
      table->Settings.SetTitleHeight(25);
      // Two rows on page 1 and one on page 2.
      doc.engine.RowsOnPage.push_back({1, 2, 1, 0});
      doc.engine.TableOnLastpage.push_back(false);
    }
    doc.engine.AddDocumentItem(table);
    if (page == 2) table.reset();
  });
  EXPECT_EQ(Count(rtf, " T0}\\cell"), 1u) << rtf;
  EXPECT_EQ(Count(rtf, "\\trrh375\\"), 1u);
  // The section break marks the start of page 2; the searches below begin there, so that text of
  // page 1 can't satisfy them.
  const std::size_t second = rtf.find("\\sect \\sectd");
  ASSERT_NE(second, std::string::npos);
  // On page 2 the table starts below the top margin and header, (40 + 10) * 15 = 750, instead of
  // at its own Y of 30. X stays at 300.
  EXPECT_NE(rtf.find("\\posx300\\posy750\\ql{", second), std::string::npos) << rtf.substr(second);
  EXPECT_NE(rtf.find(" r2c0}", second), std::string::npos);
  EXPECT_EQ(rtf.find(" r1c0}", second), std::string::npos);
  // The test pushed false, so the engine itself must set the flag once the table's last page is
  // written.
  EXPECT_EQ(doc.engine.TableOnLastpage, std::vector<bool>{true});
}

TEST(RTFTables, AShortPageListIsNotReadPastItsEnd) {
  RTFDocument doc;
  const std::string rtf = doc.Run(2, [&](Integer page) {
    static std::shared_ptr<ToxTableItem> table;
    if (page == 1) {
      table = Table(doc.engine, 2);
      doc.engine.RowsOnPage.push_back({1, 1});  // no closing 0
      doc.engine.TableOnLastpage.push_back(false);
    }
    doc.engine.AddDocumentItem(table);
    if (page == 2) table.reset();
  });
  // Page 1 takes its one row; page 2 finds no count in the list and writes none, though the table
  // has a second row.
  EXPECT_EQ(Count(rtf, "{\\row}"), 1u) << rtf;
}

TEST(RTFTables, CellDrawChangesBordersAndShading) {
  RTFDocument doc;
  doc.engine.OnCellDraw = [](platform::TObject*, Integer row, Integer column, platform::TPen&, platform::TBrush& brush,
                             platform::TFont& font, ToxFrame& frame, ToxHAlignment&) {
    // Row and column count from 0, so this is the cell r0c1. The arguments are references, and
    // changing them is how the handler alters the cell.
    if (row == 0 && column == 1) {
      frame.IsLeft = false;
      brush.SetStyle(platform::bsClear);
      font.SetStyle(platform::TFontStyles{platform::fsItalic});
    }
  };
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.AddDocumentItem(Table(doc.engine, 1));
    doc.engine.RowsOnPage.push_back({1, 1, 0});
    doc.engine.TableOnLastpage.push_back(false);
  });
  // A cell's border words come before its own \cellx, so the second cell's words start right after
  // \cellx1500. With the left border off they open with \clbrdrt, not \clbrdrl.
  EXPECT_NE(rtf.find("\\cellx1500 \\clbrdrt\\brdrs\\brdrw15\\brdrcf1\\clbrdrr"), std::string::npos) << rtf;
  // The clear brush shows as a shading of 0.
  EXPECT_NE(rtf.find("\\clcfpat2\\clcbpat2\\clshdng0\\clvertalc\\cellx3750 "), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" \\i r0c1}"), std::string::npos);
}

}  // namespace
}  // namespace ox_test
