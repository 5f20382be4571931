// Tables: rows split over pages, several tables in one document (each page draws the rows of
// the right table, also when pages are rendered one by one or only some are), tables without
// pagination, the title row, cell drawing, wrapping and widening, pictures in cells.
#include <tuple>

#include "platform/graphics/bitmap.h"
#include "tests/export/core/flow_fixture.h"

namespace ox_test {
namespace {

using namespace ox;

class Tables : public FlowTest {
 protected:
  void SetUp() override { PreparePage(20, 10); }

  // Table 0 at row 1: columns of 8 and 6 cells, five rows of 3 lines; table 1 below it at row
  // 6 of the next page: one column of 5 cells, two rows of 3 lines.
  void BuildTwoTables() {
    auto* columns = engine.BeginTable(0, lh, 2);
    ASSERT_NE(columns, nullptr);
    (*columns)[0]->SetWidth(8 * cw);
    (*columns)[1]->SetWidth(6 * cw);
    for (int r = 0; r < 5; ++r) {
      remaining.push_back(engine.NewRow(3 * lh));
      for (int c = 0; c < 2; ++c) engine.TextOut(c, u"r" + Digit(r) + u"c" + Digit(c));
    }
    engine.EndTable();
    columns = engine.BeginTable(0, 6 * lh, 1);
    ASSERT_NE(columns, nullptr);
    (*columns)[0]->SetWidth(5 * cw);
    for (int r = 0; r < 2; ++r) {
      engine.NewRow(3 * lh);
      engine.TextOut(0, u"t" + Digit(r));
    }
    engine.EndTable();
  }
  static UnicodeString Digit(int d) { return UnicodeString(1, static_cast<char16_t>(u'0' + d)); }

  // A cell's background and text at (x, y) cells, w x h cells.
  std::vector<std::string> Cell(double x, double y, double w, double h, const std::string& text) const {
    return {"Rectangle content " + Num(x * cw) + "," + Num(y * lh) + " " + Num((x + w) * cw) + "," + Num((y + h) * lh) +
                " brush=FFFFFF",
            "Text content '" + text + "' " + At(x, y)};
  }
  static void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
  }
  std::vector<std::string> TwoTablesPage(int page) const {
    std::vector<std::string> lines = {"StartPage " + std::to_string(page)};
    const auto row0 = [&](int r, double y) {
      Append(lines, Cell(0, y, 8, 3, "r" + std::to_string(r) + "c0"));
      Append(lines, Cell(8, y, 6, 3, "r" + std::to_string(r) + "c1"));
    };
    if (page == 1)
      for (int r = 0; r < 3; ++r) row0(r, 1 + 3 * r);
    if (page == 2) {
      row0(3, 0);
      row0(4, 3);
      Append(lines, Cell(0, 6, 5, 3, "t0"));
    }
    if (page == 3) Append(lines, Cell(0, 0, 5, 3, "t1"));
    return lines;
  }

  std::vector<double> remaining;
};

TEST_F(Tables, RowsSplitOverPagesAndEachPageDrawsItsOwnTablesRows) {
  engine.BeginDoc();
  BuildTwoTables();
  const std::vector<std::vector<Integer>> rowsOnPage = {{1, 3, 2, 0}, {2, 1, 1, 0}};
  EXPECT_EQ(engine.RowsOnPage, rowsOnPage);
  // Room below each new row: band bottom less the table's top, the rows above and the row.
  EXPECT_EQ(remaining, (std::vector<double>{6 * lh, 3 * lh, 0, -3 * lh, -6 * lh}));
  EXPECT_EQ(engine.PageCount(), 3);
  engine.EndDoc();
  std::vector<std::string> expected;
  for (int page = 1; page <= 3; ++page) Append(expected, TwoTablesPage(page));
  EXPECT_EQ(Rendered(), expected);
  EXPECT_EQ(engine.TableOnLastpage, (std::vector<bool>{true, true}));
}

TEST_F(Tables, PagesRenderedOneByOneOrOnlySomeDrawTheSameRows) {
  struct Case {
    const char* name;
    bool eachPage;
    const char* pages;
    std::vector<int> drawn;
  };
  const Case cases[] = {{"each page at its NewPage", true, "", {1, 2, 3}},
                        {"only page 2", false, "2", {2}},
                        {"pages 2 and 3, one by one", true, "2-3", {2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.log.clear();
    engine.Preferences().SetProcessAfterEachPage(c.eachPage);
    engine.SetPagesToRender(c.pages);
    engine.BeginDoc();
    BuildTwoTables();
    engine.EndDoc();
    std::vector<std::string> expected;
    for (int page : c.drawn) Append(expected, TwoTablesPage(page));
    EXPECT_EQ(Rendered(), expected);
  }
}

TEST_F(Tables, WithoutAutoPaginateRowsPastThePageAreCutOffAndTheTableIsDrawnOnce) {
  engine.SetAutoPaginate(false);
  engine.BeginDoc();
  BuildTwoTables();
  EXPECT_EQ(engine.PageCount(), 1);
  const std::vector<std::vector<Integer>> rowsOnPage = {{1, 3, 0}, {1, 1, 0}};
  EXPECT_EQ(engine.RowsOnPage, rowsOnPage);
  EXPECT_EQ(engine.Band(btContent)->DocumentItems.size(), 2u);
  engine.EndDoc();
  std::vector<std::string> expected = TwoTablesPage(1);
  Append(expected, Cell(0, 6, 5, 3, "t0"));
  EXPECT_EQ(Rendered(), expected);
}

TEST_F(Tables, TitleRowWrappingWideningAndCellDrawing) {
  engine.TableSettings().EnableTitle = true;
  engine.TableSettings().SetTitleHeight(lh);
  engine.TableSettings().SetInternalMargin(ToxRect{cw, 0, cw, 0});
  engine.OnCellDraw = [](platform::TObject*, Integer Row, Integer Column, platform::TPen&, platform::TBrush& Brush,
                         platform::TFont&, ToxFrame&, ToxHAlignment& Align) {
    if (Row == -1) Brush.SetColor(0xC0C0C0);
    if (Column == 1) Align = haRight;
  };
  engine.BeginDoc();
  auto* columns = engine.BeginTable(0, 0, 2);
  (*columns)[0]->SetWidth(8 * cw);
  (*columns)[0]->Title = u"Name";
  (*columns)[1]->SetWidth(6 * cw);
  (*columns)[1]->Title = u"Size";
  engine.TextOut(0, u"before any row");  // ignored: no row yet
  engine.NewRow(lh);
  engine.TextOut(0, u"ab cd ef gh");  // wraps into 6-cell lines: "ab cd " and "ef gh"
  engine.TextOut(1, u"12");
  engine.TextOut(2, u"no such column");
  engine.EndTable();
  engine.TableSettings().AutoAdjustColumnWidth = true;
  engine.TableSettings().EnableTitle = false;
  columns = engine.BeginTable(0, 5 * lh, 1);
  (*columns)[0]->SetWidth(3 * cw);
  engine.NewRow(lh);
  // The column widens to the line, a space, twice the pen's width and the margins.
  engine.TextOut(0, u"one long line");
  EXPECT_DOUBLE_EQ((*columns)[0]->Width(), 16 * cw + 2);
  engine.EndTable();
  engine.EndDoc();
  const std::vector<std::string> expected = {
      "StartPage 1",
      "Rectangle content 0,0 " + Num(8 * cw) + "," + Num(lh) + " brush=C0C0C0",
      "Text content 'Name' " + At(1, 0),
      "Rectangle content " + Num(8 * cw) + ",0 " + Num(14 * cw) + "," + Num(lh) + " brush=C0C0C0",
      "Text content 'Size' " + At(9, 0),  // right-aligned, filling the 4 cells inside the margins
      "Rectangle content 0," + Num(lh) + " " + Num(8 * cw) + "," + Num(3 * lh) + " brush=FFFFFF",
      "Text content 'ab cd ' " + At(1, 1),
      "Text content 'ef gh' " + At(1, 2),
      "Rectangle content " + Num(8 * cw) + "," + Num(lh) + " " + Num(14 * cw) + "," + Num(3 * lh) + " brush=FFFFFF",
      "Text content '12' " + At(11, 1),
      "Rectangle content 0," + Num(5 * lh) + " " + Num(16 * cw + 2) + "," + Num(6 * lh) + " brush=FFFFFF",
      "Text content 'one long line' " + At(1, 5),
  };
  EXPECT_EQ(Rendered(), expected);
}

TEST_F(Tables, APictureWiderThanItsColumnIsNarrowedInProportion) {
  engine.BeginDoc();
  platform::TBitmap bitmap;
  bitmap.SetSize(40, 20);
  auto* columns = engine.BeginTable(0, 0, 1);
  (*columns)[0]->SetWidth(30);
  engine.NewRow(5);
  engine.DrawImage(0, 40, 20, bitmap);
  engine.EndTable();
  engine.EndDoc();
  const std::vector<std::string> expected = {"StartPage 1", "Rectangle content 0,0 30,15 brush=FFFFFF",
                                             "Image content #0 @0,0 30x15"};
  EXPECT_EQ(Rendered(), expected);
}

// Row 1's first cell holds 26 one-line words from row 2 of a 10-line page: it fills the rest of
// page 1 and goes on over pages 2 and 3, every line once; row 2 follows it on page 3. Each piece
// draws its background and is drawn as row 0 of the table.
TEST_F(Tables, ACellTallerThanAPageGoesOnOverTheNextPages) {
  std::vector<std::pair<Integer, Integer>> drawn;
  engine.OnCellDraw = [&drawn](platform::TObject*, Integer Row, Integer Column, platform::TPen&, platform::TBrush&,
                               platform::TFont&, ToxFrame&, ToxHAlignment&) { drawn.emplace_back(Row, Column); };
  engine.BeginDoc();
  auto* columns = engine.BeginTable(0, 2 * lh, 2);
  (*columns)[0]->SetWidth(4 * cw);
  (*columns)[1]->SetWidth(4 * cw);
  std::vector<std::string> words;
  UnicodeString text;
  for (int w = 0; w < 26; ++w) {
    words.push_back(std::string{static_cast<char>('a' + w / 10), static_cast<char>('0' + w % 10)});
    text += (w ? u" " : u"") + UnicodeString(words.back().begin(), words.back().end());
  }
  engine.NewRow(lh);
  engine.TextOut(0, text);
  engine.TextOut(1, u"x");
  engine.NewRow(lh);
  engine.TextOut(0, u"z");
  engine.EndTable();
  engine.EndDoc();
  EXPECT_TRUE(engine.ContentWarnings().empty());
  EXPECT_EQ(engine.RowsOnPage, (std::vector<std::vector<Integer>>{{1, 1, 1, 2, 0}}));
  std::vector<std::string> expected;
  std::size_t word = 0;
  // page, top row and lines of the piece of row 1 on each page
  for (const auto& [page, top, lines] : {std::tuple{1, 2, 8}, std::tuple{2, 0, 10}, std::tuple{3, 0, 8}}) {
    expected.push_back("StartPage " + std::to_string(page));
    Append(expected, {"Rectangle content 0," + Num(top * lh) + " " + Num(4 * cw) + "," + Num((top + lines) * lh) +
                      " brush=FFFFFF"});
    for (int l = 0; l < lines; ++l, ++word)
      expected.push_back("Text content '" + words[word] + (word + 1 < words.size() ? " " : "") + "' " + At(0, top + l));
    expected.push_back("Rectangle content " + Num(4 * cw) + "," + Num(top * lh) + " " + Num(8 * cw) + "," +
                       Num((top + lines) * lh) + " brush=FFFFFF");
    if (page == 1) expected.push_back("Text content 'x' " + At(4, 2));
  }
  Append(expected, Cell(0, 8, 4, 1, "z"));
  expected.push_back("Rectangle content " + Num(4 * cw) + "," + Num(8 * lh) + " " + Num(8 * cw) + "," + Num(9 * lh) +
                     " brush=FFFFFF");
  EXPECT_EQ(Rendered(), expected);
  const std::vector<std::pair<Integer, Integer>> rows = {{0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}};
  EXPECT_EQ(drawn, rows);
}

// What cannot go on: a line taller than a page is cut, and said so.
TEST_F(Tables, ALineTallerThanAPageReportsWhatItLeavesOut) {
  engine.BeginDoc();
  auto* columns = engine.BeginTable(0, 0, 2);
  (*columns)[0]->SetWidth(4 * cw);
  (*columns)[1]->SetWidth(4 * cw);
  engine.NewRow(lh);
  engine.TextOut(0, u"ab");
  engine.Font().SetSize(200);  // one line higher than the 10 lines of the page
  engine.TextOut(1, u"a");
  engine.EndTable();
  engine.EndDoc();
  const std::vector<std::string> expected = {
      "Row 1 of table 1 is taller than a page: 1 of the 1 lines of column 2 are left out"};
  EXPECT_EQ(engine.ContentWarnings(), expected);
  engine.BeginDoc();  // a new document starts without them
  EXPECT_TRUE(engine.ContentWarnings().empty());
  engine.EndDoc();
}

TEST_F(Tables, RowsWithoutATableAnswerMinusOneInTheUnit) {
  engine.BeginDoc();
  EXPECT_EQ(engine.NewRow(), -1);
  engine.SetMeasurementUnit(muPoints);
  EXPECT_DOUBLE_EQ(engine.NewRow(2), -1 / engine.NativeConversionFactor());
  EXPECT_EQ(engine.BeginTable(0, 11 * lh, 1), nullptr);  // below the band
  engine.EndDoc();
}

}  // namespace
}  // namespace ox_test
