// Tables of the import: the column grid from the rows' boundaries, merged cells, nesting, rows
// marked last, tables that never end, and the widths and borders collected over the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/table_item.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/interchange/writer_test_support.h"

namespace zt {
namespace {

using import_test::Dump;
using import_test::Import;
using import_test::PlainText;
using import_test::TImportDoc;
using Lines = std::vector<std::string>;

// One line per row: each cell's text, "/rows x cols" for a merged one, "." for a covered slot.
Lines Grid(const TZTTableItemInfo& table) {
  Lines lines;
  for (Integer r = 0; r < table.RowCount(); ++r) {
    std::string line;
    for (Integer c = 0; c < table.ColCount(); ++c) {
      if (c > 0) line += " ";
      TZTTableCellData* cell = table.Rows().CellAt(r, c);
      if (!cell) {
        line += ".";
        continue;
      }
      std::string text = PlainText(*cell);
      line += text.empty() ? "_" : text;
      if (cell->RowSpan() != 1 || cell->ColSpan() != 1)
        line += "/" + std::to_string(cell->RowSpan()) + "x" + std::to_string(cell->ColSpan());
    }
    lines.push_back(line);
  }
  return lines;
}

// The grids of the document's tables, a blank line between tables; other items as their text.
Lines Tables(TCustomZTData& doc) {
  Lines lines;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    if (auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(i))) {
      const std::vector<std::string>& problems = table->Rows().CheckGrid();
      EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
      for (const std::string& l : Grid(*table)) lines.push_back(l);
      lines.push_back("");
    } else if (doc.GetItem(i)->StyleNo >= 0) {
      lines.push_back("text " + doc.GetItemTextA(i));
    }
  }
  return lines;
}

std::string Row(const std::string& defs, const std::vector<std::string>& cells) {
  std::string s = "\\trowd" + defs;
  for (const std::string& c : cells) s += "\\pard\\intbl " + c + "\\cell";
  return s + "\\row\n";
}

struct TableCase {
  const char* name;
  std::string body;
  Lines grid;
};

const TableCase kTableCases[] = {
    {"two rows with the same boundaries", Row("\\cellx1000\\cellx2000", {"a", "b"}) + Row("\\cellx1000\\cellx2000", {"c", "d"}),
     {"a b", "c d", ""}},
    {"a boundary inside a cell of the first row splits its column",
     Row("\\cellx1000\\cellx2000", {"a", "b"}) + Row("\\cellx500\\cellx1000\\cellx2000", {"c", "d", "e"}),
     {"a/1x2 . b", "c d e", ""}},
    {"a row indented further starts with an empty cell over the indent",
     Row("\\cellx1000\\cellx2000", {"a", "b"}) + Row("\\trleft1000\\cellx2000", {"c"}), {"a b", "_ c", ""}},
    {"vertically merged cells", Row("\\clvmgf\\cellx1000\\cellx2000", {"a", "b"}) + Row("\\clvmrg\\cellx1000\\cellx2000", {"", "d"}),
     {"a/2x1 b", ". d", ""}},
    {"horizontally merged cells", Row("\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000", {"a", "", "c"}) +
                                      Row("\\cellx1000\\cellx2000\\cellx3000", {"d", "e", "f"}),
     {"a/1x2 . c", "d e f", ""}},
    {"a row marked last ends its table", Row("\\lastrow\\cellx1000", {"a"}) + Row("\\cellx1000", {"b"}), {"a", "", "b", ""}},
    {"a row without boundaries keeps its text", Row("", {"a", "b"}), {"a b", ""}},
    {"text after a table", Row("\\cellx1000", {"a"}) + "\\pard after", {"a", "", "text after"}},
    {"rows wider than the text keep the edges they share (all scaled by one factor)",
     Row("\\cellx6000\\cellx14000", {"a", "b"}) + Row("\\cellx3000\\cellx6000", {"c", "d"}), {"a/1x2 . b", "c d _", ""}},
    {"RTF that ends inside a row: the finished rows, then the unfinished row's text",
     Row("\\cellx1000\\cellx2000", {"a", "b"}) + "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell d",
     {"a b", "", "text c", "text d"}},
};

class TableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableTest, Grid) {
  const TableCase& c = GetParam();
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  const TZTRTFErrorCode code = Import(doc, "{\\rtf1 " + c.body + "}", settings);
  EXPECT_EQ(code, rtf_ec_OK) << c.name;
  EXPECT_EQ(Tables(doc), c.grid) << c.name;
}

INSTANTIATE_TEST_SUITE_P(RTFImport, TableTest, ::testing::ValuesIn(kTableCases));

TEST(RTFImportTables, NestedTable) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  const std::string rtf =
      "{\\rtf1 \\trowd\\cellx3000\\cellx6000\\pard\\intbl outer"
      "\\par\\itap2 inner a\\nestcell inner b\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
      "\\pard\\intbl\\itap1\\cell x\\cell\\row}";
  ASSERT_EQ(Import(doc, rtf, settings), rtf_ec_OK);
  ASSERT_EQ(doc.ItemCount(), 1);
  auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Grid(*table).size(), 1u);
  TZTTableCellData* cell = table->GetCells(0, 0);
  // The text and the nested table: the empty paragraph that RTF ends the outer cell with after
  // a nested table is the cell's end, not content.
  ASSERT_EQ(cell->ItemCount(), 2) << PlainText(*cell);
  EXPECT_EQ(cell->GetItemTextA(0), "outer");
  auto* inner = dynamic_cast<TZTTableItemInfo*>(cell->GetItem(1));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(Grid(*inner), (Lines{"inner a inner b"}));
  EXPECT_EQ(PlainText(*table->GetCells(0, 1)), "x");
}

// A cell's last paragraph after a nested table is the cell's end when it is empty; a paragraph
// ended before the cell's end, empty or not, and text at the cell's end are the cell's content.
TEST(RTFImportTables, ACellMayEndWithANestedTable) {
  const std::string nested =
      "\\pard\\intbl\\itap2 n\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}{\\nonesttables\\par}\\pard\\intbl ";
  struct Case {
    std::string afterTable;
    Integer items;
  } cases[] = {{"", 1}, {"\\par ", 2}, {"\\par \\par ", 3}, {"x", 2}, {"\\par x", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterTable);
    TImportDoc doc;
    TZTRTFReaderProperties settings;
    const std::string rtf = "{\\rtf1 \\trowd\\cellx3000" + nested + c.afterTable + "\\cell\\row}";
    ASSERT_EQ(Import(doc, rtf, settings), rtf_ec_OK);
    ASSERT_EQ(doc.ItemCount(), 1);
    auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
    ASSERT_NE(table, nullptr);
    TZTTableCellData* cell = table->GetCells(0, 0);
    ASSERT_EQ(cell->ItemCount(), c.items) << PlainText(*cell);
    EXPECT_NE(dynamic_cast<TZTTableItemInfo*>(cell->GetItem(0)), nullptr);
    for (Integer i = 1; i < cell->ItemCount(); ++i) EXPECT_FALSE(cell->GetItem(i)->SameAsPrev());
  }
}

// Cells past the row's last boundary get widths of their own, so their text reaches the page
// and the text output.
TEST(RTFImportTables, CellsBeyondTheBoundariesGetWidths) {
  writer_test::TWriterDoc doc;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(Import(doc, "{\\rtf1 \\trowd\\cellx2000 \\intbl a\\cell b\\cell c\\cell\\row}", settings), rtf_ec_OK);
  ASSERT_EQ(doc.ItemCount(), 1);
  auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Grid(*table), (Lines{"a b c"}));
  doc.FormatAll();
  for (Integer c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_GT(table->GetCells(0, c)->BestWidth(), 0);
    ASSERT_GT(table->Fmt.ColWidths.Count(), c);
    EXPECT_GT(table->Fmt.ColWidths.Items(c), 0);
  }
  EXPECT_EQ(table->AsText(0, &doc, {}, "", false, false, 1252), "a\r\nb\r\nc");
}


TEST(RTFImportTables, ABookmarkBeforeATableGoesToTheTable) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(Import(doc, "{\\rtf1 {\\*\\bkmkstart t}" + Row("\\cellx1000", {"a"}) + "}", settings), rtf_ec_OK);
  ASSERT_EQ(doc.ItemCount(), 1);
  ASSERT_NE(doc.GetItem(0)->Checkpoint, nullptr);
  EXPECT_EQ(doc.GetItem(0)->Checkpoint->Name, u"t");
}

TEST(RTFImportTables, WidthsPaddingsAndBorders) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  const std::string defs =
      "\\trgaph108\\trpaddl150\\trpaddfl3\\trpaddr150\\trpaddfr3\\trbrdrt\\brdrs\\brdrw15"
      "\\clbrdrl\\brdrs\\brdrw30\\clbrdrt\\brdrs\\brdrw30\\clcbpat1\\cellx1500\\cellx3000";
  ASSERT_EQ(Import(doc, "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}" + Row(defs, {"a", "b"}) + "}", settings),
            rtf_ec_OK);
  auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->CellHPadding(), 10);  // 150 twips
  EXPECT_EQ(table->CellBorderWidth(), 2);
  EXPECT_EQ(table->BorderWidth(), 1);
  TZTTableCellData* a = table->GetCells(0, 0);
  EXPECT_EQ(a->Color(), 0x008000);
  EXPECT_TRUE(a->VisibleBorders()->Left());
  EXPECT_TRUE(a->VisibleBorders()->Top());
  EXPECT_FALSE(a->VisibleBorders()->Right());
  EXPECT_EQ(a->BestWidth(), 100 - 2 * 10);  // 1500 twips less the padding on both sides
}

TEST(RTFImportTables, TheFamilysOwnWidthsAreKept) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(Import(doc, "{\\rtf1 " +
                            Row("\\trpaddl150\\trpaddfl3\\zentrovatbw200\\zentrovacbw60\\cellx900\\zentrovacbw140\\cellx3000",
                                {"a", "b"}) +
                            "}",
                   settings),
            rtf_ec_OK);
  auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->BestWidth(), 200);
  EXPECT_EQ(table->GetCells(0, 0)->BestWidth(), 60);
  EXPECT_EQ(table->GetCells(0, 1)->BestWidth(), 140);
}

// A table with a row whose cells end past the page's text width (paper width less the margins,
// the first section's where it gives its own) is scaled down to it, all its rows by one factor
// and cell widths in proportion, and is as wide as the text; tables that fit and the family's own
// rows keep their widths. Widths in pixels, 15 twips each; "-100" is 100 %.
TEST(RTFImportTables, RowsWiderThanTheTextAreScaledDownToIt) {
  struct Case {
    const char* name;
    std::string rtf;
    Integer tableWidth;
    std::vector<Integer> cellWidths;  // of the first row
  };
  const Case cases[] = {
      {"a percentage table as LibreOffice writes it (text width 10205 twips)",
       "\\paperw11906\\margl1134\\margr567 " + Row("\\cellx19645\\cellx65534", {"left", "right"}), -100, {204, 476}},
      {"the first section's own margins give the text width (8000 twips)",
       "\\paperw11906\\margl1134\\margr567\\sectd\\marglsxn1906\\margrsxn2000 " +
           Row("\\cellx9000\\cellx18000", {"a", "b"}),
       -100, {267, 267}},
      {"a row that fits keeps its widths", Row("\\cellx4000\\cellx8640", {"a", "b"}), 0, {267, 309}},
      {"an indented row keeps its indent", Row("\\trleft-108\\cellx5000\\cellx17172", {"a", "b"}), -100, {172, 411}},
      {"preferred cell widths scale with their row",
       Row("\\clwWidth9000\\clftsWidth3\\cellx9000\\clwWidth9000\\clftsWidth3\\cellx18000", {"a", "b"}), -100,
       {288, 288}},
      {"a table width in twips gives way to the text width",
       Row("\\trwWidth20000\\trftsWidth3\\cellx10000\\cellx20000", {"a", "b"}), -100, {288, 288}},
      {"a later row wider than the text scales the first too: both end their first cells at 8640",
       Row("\\cellx4320\\cellx8640", {"a", "b"}) + Row("\\cellx8640\\cellx17280", {"c", "d"}), -100, {144, 144, 0}},
      {"the family's own widths are kept", Row("\\zentrovatbw1200\\zentrovacbw600\\cellx9000\\zentrovacbw600\\cellx18000", {"a", "b"}),
       1200, {600, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportDoc doc;
    TZTRTFReaderProperties settings;
    ASSERT_EQ(Import(doc, "{\\rtf1 " + c.rtf + "}", settings), rtf_ec_OK);
    auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->BestWidth(), c.tableWidth);
    std::vector<Integer> widths;
    for (Integer col = 0; col < table->ColCount(); ++col)
      if (TZTTableCellData* cell = table->Rows().CellAt(0, col)) widths.push_back(cell->BestWidth());
    EXPECT_EQ(widths, c.cellWidths);
  }
}

// The preferred widths (pixels, 15 twips each) of the first row's cells of every table, nested
// ones after the table that holds them, one line a table.
void NestedWidths(TCustomZTData& doc, Lines& lines) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(i));
    if (!table) continue;
    std::string line;
    for (Integer c = 0; c < table->ColCount(); ++c)
      if (TZTTableCellData* cell = table->Rows().CellAt(0, c)) line += (line.empty() ? "" : " ") + std::to_string(cell->BestWidth());
    lines.push_back(line);
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->Rows().CellAt(r, c)) NestedWidths(*cell, lines);
  }
}

// LibreOffice writes the definition of a nested row that holds a deeper table ahead, in the
// deeper row's group of nested-row words (several \trowd there: the enclosing rows' first,
// outermost first), and ends that row with a group of its own that defines nothing. Each row
// takes its own definition, not that of the table around it.
TEST(RTFImportTables, NestedRowsDefinedAheadTakeTheirOwnWidths) {
  auto nestedRow = [](int level, const std::string& cells, const std::string& defs) {
    return "\\pard\\intbl\\itap" + std::to_string(level) + " " + cells + "{\\*\\nesttableprops" + defs +
           "\\nestrow}{\\nonesttables\\par}";
  };
  struct Case {
    const char* name;
    std::string body;
    Lines widths;
  };
  const Case cases[] = {
      {"three deep: the middle row's definition comes with the inner row's",
       "\\trowd\\cellx4320\\cellx8640\\pard\\intbl outer1\\par\\pard\\intbl\\itap2 middle1\\par" +
           nestedRow(3, "inner1\\nestcell inner2\\nestcell", "\\trowd\\cellx1800\\cellx3600\\trowd\\cellx900\\cellx1800") +
           nestedRow(2, "middle2\\nestcell\\cell", "") + "\\pard\\intbl outer2\\cell\\cell\\row",
       {"288 288", "120 120", "60 60"}},
      {"four deep, and later rows that define themselves",
       "\\trowd\\cellx4320\\cellx8640\\pard\\intbl o\\par\\pard\\intbl\\itap2 m\\par\\pard\\intbl\\itap3 i\\par" +
           nestedRow(4, "c1\\nestcell c2\\nestcell",
                     "\\trowd\\cellx1800\\cellx3600\\trowd\\cellx900\\cellx1800\\trowd\\cellx450\\cellx900") +
           nestedRow(3, "i2\\nestcell\\cell", "") + nestedRow(3, "i3\\nestcell i4\\nestcell", "\\trowd\\cellx600\\cellx1200") +
           nestedRow(2, "m2\\nestcell\\cell", "") + "\\pard\\intbl o2\\cell\\cell\\row",
       {"288 288", "120 120", "60 60", "30 30"}},
      {"a well-formed nested row keeps its own definition",
       "\\trowd\\cellx4320\\cellx8640\\pard\\intbl o\\par" +
           nestedRow(2, "m1\\nestcell m2\\nestcell", "\\trowd\\cellx1800\\cellx3600") + "\\pard\\intbl\\cell o2\\cell\\row",
       {"288 288", "120 120"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportDoc doc;
    TZTRTFReaderProperties settings;
    ASSERT_EQ(Import(doc, "{\\rtf1 " + c.body + "}", settings), rtf_ec_OK);
    Lines widths;
    NestedWidths(doc, widths);
    EXPECT_EQ(widths, c.widths);
  }
}

// A row gap (\trgaph, half the room between two cells' text) is the cells' padding where the row
// gives none, as pandoc and AbiWord write their tables; a padding given wins.
TEST(RTFImportTables, TheRowGapPadsCellsWithoutPaddings) {
  struct Case {
    const char* name;
    std::string defs;
    TZTStyleLength padding, cellWidth;
  } cases[] = {
      {"a gap alone", "\\trgaph120\\cellx720\\cellx1440", 8, 48 - 2 * 8},
      {"paddings given", "\\trgaph120\\trpaddl30\\trpaddfl3\\trpaddr30\\trpaddfr3\\cellx720\\cellx1440", 2, 48 - 2 * 2},
      {"no gap", "\\cellx720\\cellx1440", 0, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportDoc doc;
    TZTRTFReaderProperties settings;
    ASSERT_EQ(Import(doc, "{\\rtf1 " + Row(c.defs, {"a", "b"}) + "}", settings), rtf_ec_OK);
    auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->CellHPadding(), c.padding);
    EXPECT_EQ(table->GetCells(0, 1)->BestWidth(), c.cellWidth);
  }
}

TEST(RTFImportTables, TablesIgnoredFlowAsParagraphs) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  settings.SetIgnoreTables(true);
  ASSERT_EQ(Import(doc, "{\\rtf1 " + Row("\\cellx1000\\cellx2000", {"a", "b"}) + "}", settings), rtf_ec_OK);
  EXPECT_EQ(PlainText(doc), "a\nb");
}

}  // namespace
}  // namespace zt
