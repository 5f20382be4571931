// Column widths and row heights with the fixed font (10 pixels a character, lines 16 high) and
// the table's default lengths (padding 1, cell spacing 2, border spacing 2, no borders), so
// that F = 4 + 2 x (columns - 1).
#include <numeric>
#include <random>

#include "tables/table_formatting.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

std::vector<Integer> Values(const TZTIntegerList& list) { return list.Values(); }
Integer Sum(const std::vector<Integer>& v) { return std::accumulate(v.begin(), v.end(), Integer{0}); }

struct TWidthCase {
  const char* name;
  Integer docWidth;
  std::function<void(TZTTableItemInfo&)> build;  // on a 2 x 3 table
  Integer width;
  std::vector<Integer> colWidths;
};

class TableWidths : public ::testing::TestWithParam<TWidthCase> {};

TEST_P(TableWidths, Columns) {
  THostDoc doc;
  doc.width = GetParam().docWidth;
  TZTTableItemInfo& table = doc.AddTable(2, 3);
  GetParam().build(table);
  doc.FormatAll();
  EXPECT_EQ(table.Fmt.FWidth, GetParam().width);
  EXPECT_EQ(Values(table.Fmt.ColWidths), GetParam().colWidths);
  ExpectSoundGrid(table);
}

const TWidthCase kWidthCases[] = {
    // Automatic: as wide as the document; the free columns share the room, the last ones
    // getting the larger parts.
    {"AutomaticFillsTheDocument", 600, [](TZTTableItemInfo&) {}, 600, {195, 195, 196}},
    {"PercentOfTheDocument", 600, [](TZTTableItemInfo& t) { t.SetBestWidth(-50); }, 300, {95, 95, 96}},
    {"AbsoluteTableWidth", 600, [](TZTTableItemInfo& t) { t.SetBestWidth(400); }, 400, {128, 129, 129}},
    // Every column absolute: F + 6 x pad + 100 + 50 + 80, whatever the document width; a column
    // whose content is wider than its best width keeps the content's width.
    {"AllColumnsAbsolute",
     600,
     [](TZTTableItemInfo& t) {
       t.GetCells(0, 0)->SetBestWidth(100);
       t.GetCells(0, 1)->SetBestWidth(50);
       t.GetCells(1, 2)->SetBestWidth(80);
     },
     244,
     {100, 50, 80}},
    {"AbsoluteColumnNarrowerThanItsContent",
     600,
     [](TZTTableItemInfo& t) {
       t.GetCells(0, 0)->SetBestWidth(100);
       t.GetCells(0, 1)->SetBestWidth(50);
       t.GetCells(1, 2)->SetBestWidth(80);
       SetText(*t.GetCells(1, 1), u"abcdefg");
     },
     264,
     {100, 70, 80}},
    // One column of 50% of A = 401 - 8: 196 - 2 x pad; the free ones share the rest, the first
    // getting the smaller half.
    {"OnePercentColumn",
     600,
     [](TZTTableItemInfo& t) {
       t.SetBestWidth(401);
       t.GetCells(0, 0)->SetBestWidth(-50);
     },
     401,
     {194, 96, 97}},
    // Two columns of 30% and a free one: the free one takes what is left.
    {"TwoPercentColumns",
     600,
     [](TZTTableItemInfo& t) {
       t.GetCells(0, 0)->SetBestWidth(-30);
       t.GetCells(1, 1)->SetBestWidth(-30);
     },
     600,
     {175, 175, 236}},
    // The percent columns alone: they share everything in proportion.
    {"OnlyPercentColumns",
     600,
     [](TZTTableItemInfo& t) {
       t.GetCells(0, 0)->SetBestWidth(-10);
       t.GetCells(0, 1)->SetBestWidth(-10);
       t.GetCells(0, 2)->SetBestWidth(-20);
     },
     600,
     {145, 145, 296}},
    // Too narrow for its content: the table takes its minimum width.
    {"NarrowTableTakesTheMinimumWidth",
     600,
     [](TZTTableItemInfo& t) {
       t.SetBestWidth(50);
       SetText(*t.GetCells(0, 0), u"aaaaaaaaaa");
       SetText(*t.GetCells(0, 1), u"bbbbb");
     },
     164,
     {100, 50, 0}},
    // A merged cell wider than its columns widens them (at the minimum width: equally).
    {"SpanningCellWidensItsColumns",
     10,
     [](TZTTableItemInfo& t) {
       SetText(*t.GetCells(0, 0), u"aaaa");
       SetText(*t.GetCells(0, 1), u"bb");
       t.Rows().MergeCells(1, 0, 2, 1, false, false);
       SetText(*t.GetCells(1, 0), u"xxxxxxxxxxxx");
     },
     130,
     {58, 58, 0}},
    // With room: the merged cell's minimum goes to its columns in proportion to their widths
    // (42 : 22 of 120 gives 79 and 41, paddings included); the rest is shared by all three.
    {"SpanningCellInAWideTable",
     300,
     [](TZTTableItemInfo& t) {
       SetText(*t.GetCells(0, 0), u"aaaa");
       SetText(*t.GetCells(0, 1), u"bb");
       t.Rows().MergeCells(1, 0, 2, 1, false, false);
       SetText(*t.GetCells(1, 0), u"xxxxxxxxxxxx");
     },
     300,
     {133, 96, 57}},
    // An absolute width of a cell spanning two columns goes to the columns it spans.
    {"AbsoluteSpanningCell",
     600,
     [](TZTTableItemInfo& t) {
       t.Rows().MergeCells(0, 0, 2, 1, false, false);
       t.GetCells(0, 0)->SetBestWidth(200);
       t.GetCells(0, 2)->SetBestWidth(100);
     },
     600,
     {101, 101, 384}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableWidths, ::testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Percent columns that take the whole pool leave a cell spanning the narrow percent column and
// a free one too little room: the span is widened to its content's minimum width at the cost of
// the wide percent column, and the table keeps its width.
TEST(TableFormat, SpanningCellGetsItsMinimumWidthAfterPercentColumns) {
  THostDoc doc;
  doc.width = 600;
  TZTTableItemInfo& table = doc.AddTable(2, 3);
  table.GetCells(0, 0)->SetBestWidth(-90);
  table.GetCells(0, 1)->SetBestWidth(-10);
  table.Rows().MergeCells(1, 1, 2, 1, false, false);
  TZTTableCellData& merged = *table.GetCells(1, 1);
  SetText(merged, u"xxxxxxxxxxxx");
  doc.FormatAll();
  EXPECT_EQ(table.Fmt.FWidth, 600);
  EXPECT_GE(merged.Width(), merged.GetMinWidth(nullptr, nullptr) + 2);
  const std::vector<Integer> widths = Values(table.Fmt.ColWidths);
  EXPECT_EQ(widths[0] + widths[1] + widths[2], 600 - 8 - 6);
  ExpectSoundGrid(table);
}

// Random percent columns over a row with one cell spanning two or three columns: the spanning
// cell always holds its content, and the columns fill exactly the table's width.
TEST(TableFormat, SpanningCellsHoldTheirContentWhateverThePercentColumns) {
  std::mt19937 random(7);
  auto pick = [&](Integer low, Integer high) { return std::uniform_int_distribution<Integer>(low, high)(random); };
  for (int layout = 0; layout < 300; ++layout) {
    SCOPED_TRACE(layout);
    THostDoc doc;
    doc.width = pick(200, 600);
    TZTTableItemInfo& table = doc.AddTable(2, 4);
    for (Integer c = 0; c < 4; ++c) {
      if (pick(0, 2) > 0) table.GetCells(0, c)->SetBestWidth(-pick(5, 60));
      SetText(*table.GetCells(0, c), std::u16string(static_cast<std::size_t>(pick(0, 4)), u'a'));
    }
    const Integer span = pick(2, 3), first = pick(0, 4 - span);
    table.Rows().MergeCells(1, first, span, 1, false, false);
    TZTTableCellData& merged = *table.GetCells(1, first);
    SetText(merged, std::u16string(static_cast<std::size_t>(pick(0, 30)), u'x'));
    doc.FormatAll();
    EXPECT_GE(merged.Width(), merged.GetMinWidth(nullptr, nullptr) + 2);
    EXPECT_EQ(Sum(Values(table.Fmt.ColWidths)) + 10 + 8, table.Fmt.FWidth);
  }
}

TEST(TableFormat, PlacesCellsAndFormatsTheirDocuments) {
  THostDoc doc;
  doc.width = 300;
  TZTTableItemInfo& table = doc.AddTable(2, 3);
  SetText(*table.GetCells(0, 0), u"aaaa");
  SetText(*table.GetCells(0, 1), u"bb");
  table.Rows().MergeCells(1, 0, 2, 1, false, false);
  SetText(*table.GetCells(1, 0), u"xxxxxxxxxxxx");
  doc.FormatAll();
  EXPECT_EQ(Values(table.Fmt.ColStarts), (std::vector<Integer>{2, 139, 239}));
  EXPECT_EQ(Values(table.Fmt.RowStarts), (std::vector<Integer>{2, 22}));
  TZTTableCellData& merged = *table.GetCells(1, 0);
  EXPECT_EQ(merged.Left(), 2);
  EXPECT_EQ(merged.Width(), 133 + 96 + 2 + 4);
  EXPECT_EQ(merged.GetWidth(), 233);
  EXPECT_EQ(merged.DocumentHeight, 16);
  EXPECT_EQ(merged.Top(), 22);
  EXPECT_EQ(merged.Height(), 18);
  // The table's drawing item has the table's size.
  ASSERT_EQ(doc.DrawItems.Count(), 1);
  EXPECT_EQ(doc.DrawItems[0]->Width, 300);
  EXPECT_EQ(doc.DrawItems[0]->Height, table.Fmt.FHeight);
}

struct THeightCase {
  const char* name;
  std::function<void(TZTTableItemInfo&)> build;  // on a 2 x 2 table
  std::vector<Integer> rowHeights;
  Integer height;
};

class TableHeights : public ::testing::TestWithParam<THeightCase> {};

// FHeight = (rows x vpad + border + border spacing) x 2 + (rows - 1) x cvs + the rows.
TEST_P(TableHeights, Rows) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  GetParam().build(table);
  doc.FormatAll();
  EXPECT_EQ(Values(table.Fmt.RowHeights), GetParam().rowHeights);
  EXPECT_EQ(table.Fmt.FHeight, GetParam().height);
}

const THeightCase kHeightCases[] = {
    {"EmptyRowsAreLineHigh", [](TZTTableItemInfo&) {}, {16, 16}, 8 + 2 + 32},
    {"TwoLinesOfText", [](TZTTableItemInfo& t) { t.GetCells(0, 1)->AddNL(u"second", 0, 0); }, {32, 16}, 58},
    {"BestHeightRaisesTheRow", [](TZTTableItemInfo& t) { t.GetCells(1, 0)->SetBestHeight(40); }, {16, 40}, 66},
    {"IgnoredContentHeight",
     [](TZTTableItemInfo& t) {
       t.SetOptions(TZTTableOptions{zttoIgnoreContentHeight});
       t.GetCells(0, 0)->AddNL(u"second", 0, 0);
       t.GetCells(0, 0)->SetBestHeight(20);
       t.GetCells(0, 1)->SetBestHeight(20);
     },
     {20, 16},
     46},
    // A cell spanning both rows and wanting 80: needed 82, have 2 x 20 - 2 = 38; both rows
    // have cells of their own ending inside, so both grow in proportion.
    {"CellSpanningRowsSharesItsHeight",
     [](TZTTableItemInfo& t) {
       t.Rows().MergeCells(0, 0, 1, 2, true, false);
       t.GetCells(0, 0)->SetBestHeight(80);
     },
     {38, 38},
     86},
    // The growth goes to the row that has no cell of its own ending inside the span.
    {"GrowthGoesToRowsWithoutOwnCells",
     [](TZTTableItemInfo& t) {
       t.Rows().InsertRowsAt(2, 1, false, -1);
       t.Rows().MergeCells(0, 0, 1, 2, true, false);
       t.Rows().MergeCells(1, 1, 1, 2, true, false);
       t.GetCells(0, 0)->SetBestHeight(80);
     },
     {16, 60, 16},
     106},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableHeights, ::testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// For a printer of 600 pixels an inch the cells keep their screen layout; their heights and the
// best heights are converted.
TEST(TableFormat, RowHeightsOnThePrinter) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(3, 2);
  table.GetCells(0, 1)->AddNL(u"second", 0, 0);
  table.GetCells(1, 0)->SetBestHeight(40);
  table.Rows()[2]->Cells(0)->SetBestHeight(10);
  doc.FormatAll();
  const Integer screenWidth = table.GetCells(0, 0)->Width();
  TZTScreenAndDevice sad{96, 96, 600, 600, 0, 0};
  TZTTableItemFormattingInfo printed(false);
  table.FormatForDevice(600 * 6, sad, nullptr, printed);
  EXPECT_EQ(Values(printed.RowHeights), (std::vector<Integer>{200, 250, 100}));
  // Paddings and spacings in device pixels: padding 6 (6.25), spacing 12 (12.5, to even).
  EXPECT_EQ(printed.FHeight, (3 * 6 + 0 + 12) * 2 + 2 * 12 + 550);
  EXPECT_EQ(table.GetCells(0, 0)->Width(), screenWidth);
  EXPECT_EQ(table.cursad, nullptr);
}

TEST(TableFormat, MinimumWidthWithAndWithoutBestWidths) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(1, 2);
  SetText(*table.GetCells(0, 0), u"aaa bbbbb");
  table.GetCells(0, 1)->SetBestWidth(100);
  EXPECT_EQ(table.CalcMinWidth(nullptr, nullptr, false), 6 + 4 + 50 + 0);
  EXPECT_EQ(table.GetMinWidth(nullptr, nullptr, &doc), 6 + 4 + 50 + 100);
  table.SetBestWidth(300);
  EXPECT_EQ(table.GetMinWidth(nullptr, nullptr, &doc), 300);
  TZTTableRows& rows = table.Rows();
  rows.DeleteRowsAt(0, 1, false);
  EXPECT_EQ(table.GetMinWidth(nullptr, nullptr, &doc), 2 * (0 + 2));
  doc.FormatAll();
  EXPECT_EQ(table.Fmt.FWidth, 4);
  EXPECT_EQ(table.Fmt.FHeight, 4);
}

// A formatting at an unchanged width keeps the geometry (and the cells are not formatted
// again); a change of the table or NoCaching formats anew.
TEST(TableFormat, SameWidthIsCached) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(1, 1);
  doc.FormatAll();
  TZTTableCellData& cell = *table.GetCells(0, 0);
  cell.DocumentHeight = 999;  // a marker: kept unless the cell is formatted again
  Integer hShift = 0, desc = 0;
  table.OnDocWidthChange(600, nullptr, false, nullptr, &doc, nullptr, hShift, desc, false, false, false);
  EXPECT_EQ(cell.DocumentHeight, 999);
  table.OnDocWidthChange(600, nullptr, false, nullptr, &doc, nullptr, hShift, desc, true, false, false);
  EXPECT_EQ(cell.DocumentHeight, 16);
  cell.DocumentHeight = 999;
  table.Changed();
  table.OnDocWidthChange(600, nullptr, false, nullptr, &doc, nullptr, hShift, desc, false, false, false);
  EXPECT_EQ(cell.DocumentHeight, 16);
}

// A cell whose minimum width is wider than its columns can take: the passes that widen the
// columns end, and the cell fits.
TEST(TableFormat, SpanningDistributionEnds) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 12);
  table.Rows().MergeCells(1, 0, 12, 1, true, false);
  SetText(*table.GetCells(0, 3), u"abcdefghijklmnopqrstuvwxy");
  SetText(*table.GetCells(1, 0), std::u16string(997, u'z'));
  const Integer min = table.GetMinWidth(nullptr, nullptr, &doc);
  // The merged cell's 9970 pixels with its paddings fit into the columns with their spacing.
  EXPECT_GE(min - 4, 9970 + 2);
  EXPECT_LE(min, 9970 + 2 + 4 + 40);
}

// A cell's paragraphs whose indents of minus two billion pixels (left and first line; right,
// right-aligned; all three in an empty cell) would take their lines far outside the cell keep
// them inside it: the cell's document has no margins, so its lines reach no further than its
// edges. The table's minimal width stays a width.
TEST(TableFormat, NegativeIndentsKeepACellsLinesInsideTheCell) {
  constexpr Integer kBillions = -2000000000;
  THostDoc doc;
  TParaInfos* paras = doc.sheet.ParaStyles();
  TParaInfo* p = paras->Add();  // 1
  p->SetLeftIndent(kBillions);
  p->SetFirstIndent(kBillions);
  p = paras->Add();  // 2
  p->SetAlignment(ztaRight);
  p->SetRightIndent(kBillions);
  p = paras->Add();  // 3
  p->SetLeftIndent(kBillions);
  p->SetRightIndent(kBillions);
  p->SetFirstIndent(kBillions);
  TZTTableItemInfo& table = doc.AddTable(1, 3);
  table.GetCells(0, 0)->Clear();
  table.GetCells(0, 0)->AddNL(u"abc def", 0, 1);
  table.GetCells(0, 1)->Clear();
  table.GetCells(0, 1)->AddNL(u"abc", 0, 2);
  table.GetCells(0, 2)->Clear();
  table.GetCells(0, 2)->AddNL(u"", 0, 3);
  EXPECT_GE(table.GetMinWidth(nullptr, nullptr, &doc), 0);
  doc.FormatAll();
  for (Integer c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    TZTTableCellData& cell = *table.GetCells(0, c);
    ASSERT_GT(cell.DrawItems.Count(), 0);
    for (Integer i = 0; i < cell.DrawItems.Count(); ++i) {
      EXPECT_GE(cell.DrawItems[i]->Left, 0) << i;
      EXPECT_LE(cell.DrawItems[i]->Left + cell.DrawItems[i]->Width, cell.GetWidth()) << i;
    }
  }
  // The right-aligned word ends at the cell's right edge.
  TZTTableCellData& right = *table.GetCells(0, 1);
  EXPECT_EQ(right.DrawItems[0]->Left + right.DrawItems[0]->Width, right.GetWidth());
}

}  // namespace
}  // namespace zt::table_test
