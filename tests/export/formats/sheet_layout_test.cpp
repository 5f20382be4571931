#include <gtest/gtest.h>

#include "tests/export/formats/sheet_fixture.h"

namespace ox_test {
namespace {

struct Placed {
  double column, row;  // in cells
  const char16_t* text;
  ToxHAlignment alignment = haLeft;
};

struct LayoutCase {
  const char* name;
  std::vector<Placed> items;
  std::vector<std::string> cells;  // "row,column:text" in the order written
  std::int32_t rowSpacing = -1;
  std::int32_t columnSpacing = -1;
};

// Synthetic pages (positions in whole or half cells) and the grid the layout makes of them; the
// first page's rows start at the row offset 1.
TEST(SheetLayout, TurnsPositionsIntoRowsAndColumns) {
  const LayoutCase cases[] = {
      {"grid", {{0, 0, u"A"}, {2, 0, u"B"}, {0, 3, u"C"}}, {"1,0:A", "1,2:B", "4,0:C"}},
      {"same place: the later text stays", {{1, 1, u"first"}, {1, 1, u"second"}}, {"2,1:second"}},
      {"close texts on one line split the column", {{0, 0, u"Left"}, {0.5, 0, u"Right"}}, {"1,0:Left", "1,1:Right"}},
      // A run in a taller font (Symbol, a larger size) stands higher than the words around it.
      {"a run set higher between two words keeps its cell",
       {{0, 0.12, u"Greek"}, {0.8, 0, u"abg"}, {1.2, 0.12, u"end"}},
       {"1,1:abg", "1,0:Greek", "1,2:end"}},
      {"close texts on two lines share it", {{0, 0, u"Top"}, {0.5, 1, u"Below"}}, {"1,0:Top", "2,0:Below"}},
      {"gaps leave empty rows", {{0, 0, u"a"}, {0, 5, u"b"}, {0, 9, u"c"}}, {"1,0:a", "6,0:b", "10,0:c"}},
      {"row spacing 0 closes them", {{0, 0, u"a"}, {0, 5, u"b"}, {0, 9, u"c"}}, {"1,0:a", "2,0:b", "3,0:c"}, 0},
      {"row spacing 1", {{0, 0, u"a"}, {0, 5, u"b"}}, {"2,0:a", "4,0:b"}, 1},
      {"column spacing 0", {{0, 0, u"a"}, {3, 0, u"b"}, {5, 0, u"c"}}, {"1,0:a", "1,1:b", "1,2:c"}, -1, 0},
      {"column spacing 1", {{0, 0, u"a"}, {3, 0, u"b"}, {5, 0, u"c"}}, {"1,1:a", "1,3:b", "1,5:c"}, -1, 1},
      {"blank text is no cell", {{0, 0, u"  "}, {1, 0, u"x"}}, {"1,1:x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CellRecorder engine;
    PrepareSheetEngine(engine);
    engine.Formatting().SetRowSpacing(c.rowSpacing);
    engine.Formatting().SetColumnSpacing(c.columnSpacing);
    RunPages(engine, 1, [&](Integer) {
      for (const Placed& p : c.items) SheetTextAtCell(engine, p.column, p.row, p.text, p.alignment);
    });
    EXPECT_EQ(engine.cells, c.cells);
  }
}

// Right-aligned numbers whose right edges coincide stay in one column; with ApplyAlignment a
// heading above them that spans their left edge takes them into its column.
TEST(SheetLayout, RightAlignedNumbersJoinTheirHeading) {
  for (bool apply : {false, true}) {
    SCOPED_TRACE(apply);
    CellRecorder engine;
    PrepareSheetEngine(engine);
    engine.Preferences().ApplyAlignment = apply;
    double shortLeft = 0;
    RunPages(engine, 1, [&](Integer) {
      const double x = 2 * engine.XFactor(), right = x + 100;
      SheetTextAt(engine, x, 0, u"Amount Total");
      for (auto [row, text] : {std::pair{1, u"1234.25"}, std::pair{2, u"7"}}) {
        platform::TSize size;
        engine.TextExtent(UnicodeString(text), engine.Font(), size);
        SheetTextAt(engine, right - size.cx, row * engine.YFactor(), text, haRight);
        shortLeft = right - size.cx;
      }
    });
    if (apply)
      EXPECT_EQ(engine.cells, (std::vector<std::string>{"1,2:Amount Total", "2,2:1234.25", "3,2:7"}));
    else  // by left edges: the long number falls in the heading's column, the short one beyond
      EXPECT_EQ(engine.cells,
                (std::vector<std::string>{"1,2:Amount Total", "2,2:1234.25",
                                          "3," + std::to_string(platform::Round(shortLeft / engine.XFactor())) + ":7"}));
  }
}

TEST(SheetLayout, LaterPagesStartBelowTheEarlierOnes) {
  CellRecorder engine;
  PrepareSheetEngine(engine, nullptr, 800, 600);
  RunPages(engine, 2, [&](Integer page) { SheetTextAtCell(engine, 0, 0, page == 1 ? u"one" : u"two"); });
  // Page 1 takes its page height in rows and one separating row.
  const auto pageRows = static_cast<Integer>(platform::Round(600.0 / engine.YFactor()));
  EXPECT_EQ(engine.cells, (std::vector<std::string>{"1,0:one", std::to_string(pageRows + 3) + ",0:two"}));
}

// In continuous mode page 2 reuses the columns of page 1 (here renumbered by the column
// spacing) and starts right below its last row.
TEST(SheetLayout, ContinuousPagesReuseColumns) {
  CellRecorder engine;
  PrepareSheetEngine(engine);
  engine.Preferences().ContinuousMode = true;
  engine.Formatting().SetColumnSpacing(0);
  RunPages(engine, 2, [&](Integer page) {
    SheetTextAtCell(engine, 3, 0, page == 1 ? u"A" : u"B");
    if (page == 1) SheetTextAtCell(engine, 3, 2, u"A2");
  });
  EXPECT_EQ(engine.cells, (std::vector<std::string>{"1,0:A", "3,0:A2", "5,0:B"}));
}

// Cells given by row and column stay there; they count for the rows of the page.
TEST(SheetLayout, CellsOfTheCellApiKeepTheirPlace) {
  CellRecorder engine;
  PrepareSheetEngine(engine);
  engine.Preferences().ContinuousMode = true;
  RunPages(engine, 2, [&](Integer page) {
    if (page == 1) {
      engine.TextOut(4, 7, u"given", haRight, ctString);
      SheetTextAtCell(engine, 0, 0, u"laid out");
    } else {
      engine.TextOut(0, 0, u"next", haLeft, ctString);
    }
  });
  EXPECT_EQ(engine.cells, (std::vector<std::string>{"1,0:laid out", "5,7:given", "7,0:next"}));
}

// A table's cells become cells directly: a cell's column is taken at the right edge of its
// table column, its row at its table row's top; the title row, when enabled, comes first.
TEST(SheetLayout, TablesBecomeCellsWithTheirTitleRow) {
  for (bool title : {false, true}) {
    SCOPED_TRACE(title);
    CellRecorder engine;
    PrepareSheetEngine(engine);
    RunPages(engine, 1, [&](Integer) {
      auto table = std::make_shared<ToxTableItem>(2, &engine);
      table->Settings.EnableTitle = title;
      table->Settings.SetTitleHeight(engine.YFactor());
      for (Integer c = 0; c < 2; ++c) {
        table->Columns[static_cast<std::size_t>(c)]->SetWidth(engine.XFactor());
        table->Columns[static_cast<std::size_t>(c)]->Title = c == 0 ? u"T1" : u"T2";
      }
      const std::vector<std::vector<const char16_t*>> rows = {{u"a", u"b"}, {u"c"}};
      for (const auto& texts : rows) {
        ++table->RowCount;
        table->RowHeights.push_back(static_cast<std::int32_t>(engine.YFactor()));
        table->RowItemsList.emplace_back();
        for (std::size_t c = 0; c < texts.size(); ++c) {
          auto cell = std::make_shared<ToxTextItem>();
          cell->X = static_cast<double>(c);
          cell->Lines.Add(texts[c]);
          table->RowItemsList.back().push_back(cell);
        }
      }
      engine.AddDocumentItem(table);
    });
    if (title)
      EXPECT_EQ(engine.cells, (std::vector<std::string>{"1,1:T1", "1,2:T2", "2,1:a", "2,2:b", "3,1:c"}));
    else
      EXPECT_EQ(engine.cells, (std::vector<std::string>{"1,1:a", "1,2:b", "2,1:c"}));
  }
}

}  // namespace
}  // namespace ox_test
