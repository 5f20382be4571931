// Pages that start or end inside a table: each page's metafile (what the export and printing
// draw) writes the table rows the paginator put on that page, the repeated heading rows, and
// nothing of the rows of the pages around it, all inside the page's text area.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/metafile/emf_records.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class PageTableRowsTest : public PaginatorTest {
 protected:
  // The cell names each page writes, in order, as "R03C1 R03C2 R04C1 ..."; a name drawn outside
  // the text area gets a "!" after it.
  std::vector<std::string> CellsByPage() {
    std::vector<std::string> pages;
    const Integer top = edit->GetHeaderOffs(), bottom = edit->PageHeight100Pix() - edit->GetFooterOffs();
    for (Integer page = 1; page <= edit->PageCount(); ++page) {
      std::string cells;
      for (const TPageText& t : PageTextPlaces(PageMetafile(*edit, page))) {
        if (t.text.size() != 5 || t.text[0] != 'R') continue;
        const bool inside = t.bounds.top >= top && t.bounds.bottom <= bottom;
        cells += (cells.empty() ? "" : " ") + t.text + (inside ? "" : "!");
      }
      pages.push_back(cells);
    }
    return pages;
  }
  // "R03 R04 ... R11" for rows first to last of a table of two columns, as CellsByPage gives
  // them (each row's two cells).
  static std::string Rows(Integer first, Integer last) {
    std::string rows;
    for (Integer r = first; r <= last; ++r)
      for (Integer c = 1; c <= 2; ++c) {
        const std::u16string name = CellName(r, c);
        rows += (rows.empty() ? "" : " ") + std::string(name.begin(), name.end());
      }
    return rows;
  }
  void ExpectHeadingOnEveryContinuationPage(bool negativeSpacing);
  // A new document: `linesBefore` lines, then a table of 80 rows of named cells whose first
  // column is one cell, emptied; that cell.
  zt::TZTTableCellData& MergedColumn(Integer linesBefore) {
    main().Clear();
    Lines(linesBefore);
    zt::TZTTableItemInfo& table = NamedGrid(80, 2);
    table.MergeCells(0, 0, 1, 80, true);
    zt::TZTTableCellData& merged = *table.GetCells(0, 0);
    merged.Clear();
    return merged;
  }
  // The names of the second column's cells of such a table, from the first row to the last.
  static std::vector<std::string> SecondColumnNames() {
    std::vector<std::string> names;
    for (Integer r = 1; r <= 80; ++r) {
      const std::u16string name = CellName(r, 2);
      names.emplace_back(name.begin(), name.end());
    }
    return names;
  }
  void LoadRTF(const std::string& rtf) {
    TMemoryStream stream;
    stream.WriteBuffer(rtf.data(), static_cast<Integer>(rtf.size()));
    stream.SetPosition(0);
    main().Clear();
    ASSERT_TRUE(main().LoadRTFFromStream(stream));
    Paginate();
  }
  // Every page writes some cells, all inside its text area, and `names` are written once each
  // over the pages, in this order.
  void ExpectEveryCellOnceOnPagesOfTheirOwn(const std::vector<std::string>& names) {
    std::vector<std::string> written;
    const std::vector<std::string> pages = CellsByPage();
    for (std::size_t page = 0; page < pages.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page + 1) + ": " + pages[page]);
      EXPECT_FALSE(pages[page].empty());
      EXPECT_EQ(pages[page].find('!'), std::string::npos);
      for (std::size_t at = 0; at < pages[page].size(); at += 6) written.push_back(pages[page].substr(at, 5));
    }
    EXPECT_EQ(written, names);
  }
};

// Rows of 19 pixels, 13 of them on a page after three lines: every page writes exactly the rows
// of its records, and a row is on one page only.
TEST_F(PageTableRowsTest, EachPageWritesOnlyItsOwnRows) {
  Lines(3);
  NamedGrid(40, 2);
  Lines(2);
  Paginate();
  const std::vector<std::string> dump = Dump();
  ASSERT_EQ(dump.size(), 4u);
  EXPECT_EQ(dump[0].substr(dump[0].find(" t")), " t-1/0>3/10");
  EXPECT_EQ(dump[1].substr(dump[1].find(" t")), " t3/11>3/23");
  EXPECT_EQ(dump[2].substr(dump[2].find(" t")), " t3/24>3/36");
  const std::vector<std::string> pages = CellsByPage();
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0], Rows(1, 11));
  EXPECT_EQ(pages[1], Rows(12, 24));
  EXPECT_EQ(pages[2], Rows(25, 37));
  EXPECT_EQ(pages[3], Rows(38, 40));
}

// With a heading row, a continuation page writes it once besides its own rows; also when the
// table's spacings are negative (borders drawn over one another), which moves the band of the
// heading rows down.
TEST_F(PageTableRowsTest, AContinuationPageWritesTheHeadingRowOnceBesideItsRows) {
  for (const bool negativeSpacing : {false, true}) {
    SCOPED_TRACE(negativeSpacing ? "negative border spacing" : "border spacing 0");
    main().Clear();
    ExpectHeadingOnEveryContinuationPage(negativeSpacing);
  }
}

void PageTableRowsTest::ExpectHeadingOnEveryContinuationPage(bool negativeSpacing) {
  Lines(3);
  zt::TZTTableItemInfo& table = NamedGrid(40, 2);
  table.SetHeadingRowCount(1);
  if (negativeSpacing) {
    table.SetBorderHSpacing(-1);
    table.SetBorderVSpacing(-1);
    table.SetCellVSpacing(-1);
    table.SetCellBorderWidth(1);
  }
  Paginate();
  const std::vector<std::string> pages = CellsByPage();
  ASSERT_GE(pages.size(), 3u);
  std::map<std::string, int> body;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1) + ": " + pages[page]);
    EXPECT_EQ(pages[page].find('!'), std::string::npos);
    std::map<std::string, int> heading;
    for (std::size_t at = 0; at < pages[page].size(); at += 6) {
      const std::string name = pages[page].substr(at, 5);
      ++(page > 0 && name.starts_with("R01") ? heading : body)[name];
    }
    if (page > 0) {
      EXPECT_EQ(heading, (std::map<std::string, int>{{"R01C1", 1}, {"R01C2", 1}}));
    }
  }
  EXPECT_EQ(body.size(), 80u);
  for (const auto& [name, count] : body) EXPECT_EQ(count, 1) << name;
}

// A first column merged over 80 rows holds them all together; taller than a page, they are cut
// between rows, and every page but the last is as full as with rows of their own (13 rows of 19
// pixels, 11 below three lines): nothing of the table is lost, with or without text before it.
TEST_F(PageTableRowsTest, RowsAMergedColumnHoldsTogetherGoOnOverThePages) {
  for (const Integer linesBefore : {0, 3}) {
    SCOPED_TRACE(std::to_string(linesBefore) + " lines before the table");
    MergedColumn(linesBefore).AddNL(u"R01C1", 0, 0);
    Lines(2);
    Paginate();
    std::vector<std::string> names{"R01C1"};
    for (const std::string& name : SecondColumnNames()) names.push_back(name);
    ExpectEveryCellOnceOnPagesOfTheirOwn(names);
    EXPECT_EQ(edit->PageCount(), 7);
  }
}

// Rows of two cells whose boundaries shift a little from row to row (1000 + i and 3000 + 2i
// twips): each new boundary at the right adds a column, which the RTF reader covers with one
// empty cell over the rows before, so every row is held to the first. 60 rows of 15 pixels go
// over 4 pages, 17 rows a page as lines of text, none lost and no page empty.
TEST_F(PageTableRowsTest, RowsOfShiftingCellsGoOnOverThePages) {
  std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}})";
  std::vector<std::string> names;
  for (Integer r = 1; r <= 60; ++r) {
    const std::u16string a = CellName(r, 1), b = CellName(r, 2);
    names.emplace_back(a.begin(), a.end());
    names.emplace_back(b.begin(), b.end());
    rtf += "\\trowd\\cellx" + std::to_string(1000 + r) + "\\cellx" + std::to_string(3000 + 2 * r) + "\\pard\\intbl " +
           names[names.size() - 2] + "\\cell " + names.back() + "\\cell\\row\n";
  }
  LoadRTF(rtf + "}");
  ASSERT_EQ(doc().GetItemStyle(0), zt::ztsnTable);
  ExpectEveryCellOnceOnPagesOfTheirOwn(names);
  EXPECT_EQ(edit->PageCount(), 4);
}

// Numbered lines of text: "L01", "L02" ... for prefix "L".
std::vector<std::string> Numbered(const std::string& prefix, Integer count) {
  std::vector<std::string> names;
  for (Integer n = 1; n <= count; ++n) names.push_back(prefix + (n < 10 ? "0" : "") + std::to_string(n));
  return names;
}

void AddLines(zt::TZTTableCellData& cell, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) cell.AddNL(std::u16string(line.begin(), line.end()), 0, 0);
}

// The texts of `names`' kind (a letter and two digits) each page writes, in order; one drawn
// outside the text area gets a "!" after it.
std::vector<std::vector<std::string>> LinesByPage(TNimbaraEdit& edit, const std::string& prefixes) {
  std::vector<std::vector<std::string>> pages;
  const Integer top = edit.GetHeaderOffs(), bottom = edit.PageHeight100Pix() - edit.GetFooterOffs();
  for (Integer page = 1; page <= edit.PageCount(); ++page) {
    std::vector<std::string>& lines = pages.emplace_back();
    for (const TPageText& t : PageTextPlaces(PageMetafile(edit, page))) {
      if (t.text.size() != 3 || prefixes.find(t.text[0]) == std::string::npos) continue;
      const bool inside = t.bounds.top >= top && t.bounds.bottom <= bottom;
      lines.push_back(t.text + (inside ? "" : "!"));
    }
  }
  return pages;
}

// The lines of one kind over all pages, in page order.
std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& pages, char prefix) {
  std::vector<std::string> all;
  for (const auto& page : pages)
    for (const std::string& line : page)
      if (line[0] == prefix) all.push_back(line);
  return all;
}

// A row taller than a page (cells of 40 and 25 lines beside rows of one) is cut between its
// cells' lines: it begins below the row before it, and each next page goes on with the lines
// left over, below the repeated heading row; every line is written once, in order, inside the
// text area, and the row after it follows the row's end (the text after the table fills the
// next page).
TEST_F(PageTableRowsTest, ARowTallerThanAPageGoesOnBetweenItsLines) {
  Lines(3);
  zt::TZTTableItemInfo& table = NamedGrid(3, 2);
  table.SetHeadingRowCount(1);
  AddLines(*table.GetCells(1, 0), Numbered("L", 40));
  AddLines(*table.GetCells(1, 1), Numbered("M", 25));
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 4);
  const std::vector<std::vector<std::string>> pages = LinesByPage(*edit, "LM");
  EXPECT_EQ(Joined(pages, 'L'), Numbered("L", 40));
  EXPECT_EQ(Joined(pages, 'M'), Numbered("M", 25));
  for (std::size_t page = 0; page < 3; ++page) EXPECT_FALSE(pages[page].empty()) << page + 1;
  // The heading row is drawn over the rows of a continuation page.
  EXPECT_EQ(CellsByPage(), (std::vector<std::string>{Rows(1, 2), Rows(1, 1), Rows(3, 3) + " " + Rows(1, 1), ""}));
}

// Rows of shifting cells as above, the second cell of row 12 holding 40 lines: taller than a
// page, the row is cut between its lines, and each page after a cut goes on in every cell that
// covers the row (the empty cells from row 0 that hold the columns at the right among them), as
// GetMainCell gives them for the row's slots. Every line and every cell name is written once, in
// order, inside the text area.
TEST_F(PageTableRowsTest, ATallRowOfShiftingCellsGoesOnInEveryCellCoveringIt) {
  std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}})";
  std::vector<std::string> names;
  const std::vector<std::string> lines = Numbered("L", 40);
  for (Integer r = 1; r <= 30; ++r) {
    const std::u16string a = CellName(r, 1), b = CellName(r, 2);
    names.emplace_back(a.begin(), a.end());
    names.emplace_back(b.begin(), b.end());
    rtf += "\\trowd\\cellx" + std::to_string(1000 + r) + "\\cellx" + std::to_string(3000 + 2 * r) + "\\pard\\intbl " +
           names[names.size() - 2] + "\\cell " + names.back();
    if (r == 12)
      for (const std::string& line : lines) rtf += "\\par " + line;
    rtf += "\\cell\\row\n";
  }
  LoadRTF(rtf + "}");
  ASSERT_EQ(doc().GetItemStyle(0), zt::ztsnTable);
  const zt::TZTTableRows& rows = dynamic_cast<zt::TZTTableItemInfo&>(*doc().GetItem(0)).Rows();
  const TNMBPageRecords& p = edit->Pages();
  Integer cutPages = 0;
  for (Integer page = 0; page < edit->PageCount(); ++page) {
    const TNMBTableCut& cut = p.PageTopCut[static_cast<std::size_t>(page)];
    if (!cut.InRow) continue;
    ++cutPages;
    const Integer row = p.PageStartTableRow[static_cast<std::size_t>(page)];
    EXPECT_EQ(row, 11);
    std::vector<std::string> walked, shown;
    for (Integer c = 0; c < rows.ColCount(); ++c) {
      Integer mr = 0, mc = 0;
      if (rows.GetMainCell(row, c, mr, mc) && mc == c) walked.push_back(std::to_string(mr) + "/" + std::to_string(mc));
    }
    for (const zt::TZTCellCut& cell : cut.Cells) shown.push_back(std::to_string(cell.Row) + "/" + std::to_string(cell.Col));
    EXPECT_EQ(shown, walked) << "page " << page + 1;
  }
  EXPECT_GE(cutPages, 2);
  const std::vector<std::vector<std::string>> pages = LinesByPage(*edit, "LR");
  EXPECT_EQ(Joined(pages, 'L'), lines);
  std::vector<std::string> written;
  for (const std::string& page : CellsByPage())
    for (std::size_t at = 0; at < page.size(); at += 6) written.push_back(page.substr(at, 5));
  EXPECT_EQ(written, names);
}

// Word processors lay a page out as a table of one row: a short sidebar beside the long main
// text. The sidebar's lines, centred in the row or not, are written at the top of the first page
// the row is on, and the main text goes on over the pages.
TEST_F(PageTableRowsTest, ASidebarBesideLongTextStaysAtTheTopOfTheRow) {
  for (const zt::TZTCellVAlign align : {zt::ztcTop, zt::ztcMiddle, zt::ztcBottom}) {
    SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(align)));
    main().Clear();
    zt::TZTTableItemInfo& table = NamedGrid(1, 2);
    zt::TZTTableCellData& sidebar = *table.GetCells(0, 0);
    sidebar.SetVAlign(align);
    AddLines(sidebar, Numbered("S", 3));
    AddLines(*table.GetCells(0, 1), Numbered("M", 50));
    Paginate();
    ASSERT_EQ(edit->PageCount(), 3);
    const std::vector<std::vector<std::string>> pages = LinesByPage(*edit, "SM");
    EXPECT_EQ(Joined(pages, 'M'), Numbered("M", 50));
    ASSERT_GE(pages[0].size(), 3u);
    EXPECT_EQ(std::vector<std::string>(pages[0].begin(), pages[0].begin() + 3), Numbered("S", 3));
    EXPECT_EQ(Joined(pages, 'S'), Numbered("S", 3));
  }
}

// A centred sidebar beside main text that a page cuts stands at the top of its row; once the main
// text is short enough for the row to fit on the page, the pages show the sidebar centred again,
// where a table that was never cut shows it.
TEST_F(PageTableRowsTest, ASidebarIsCentredAgainOnceItsRowFitsOnThePage) {
  auto sidebarTop = [&] {
    for (const TPageText& t : PageTextPlaces(PageMetafile(*edit, 1)))
      if (t.text == "S01") return static_cast<Integer>(t.bounds.top);
    ADD_FAILURE() << "no sidebar on page 1";
    return Integer{-1};
  };
  auto table = [&](Integer mainLines) -> zt::TZTTableItemInfo& {
    main().Clear();
    zt::TZTTableItemInfo& t = NamedGrid(1, 2);
    t.GetCells(0, 0)->SetVAlign(zt::ztcMiddle);
    AddLines(*t.GetCells(0, 0), Numbered("S", 3));
    AddLines(*t.GetCells(0, 1), Numbered("M", mainLines));
    Paginate();
    return t;
  };
  table(9);
  ASSERT_EQ(edit->PageCount(), 1);
  const Integer centred = sidebarTop();
  zt::TZTTableItemInfo& cut = table(50);
  ASSERT_EQ(edit->PageCount(), 3);
  EXPECT_LT(sidebarTop(), centred);
  zt::TZTTableCellData& mainText = *cut.GetCells(0, 1);
  mainText.Clear();
  mainText.AddNL(CellName(1, 2), 0, 0);
  AddLines(mainText, Numbered("M", 9));
  Paginate();
  ASSERT_EQ(edit->PageCount(), 1);
  EXPECT_EQ(sidebarTop(), centred);
}

// A first column merged over 80 rows holds 70 lines of 15 pixels beside rows of 19: the page
// breaks between the rows run through its lines. Each line is written once, on the page whose
// text area holds it whole (the page after a break starts as high as the line left over), with
// the table after lines of text or not, and whatever the column's alignment.
TEST_F(PageTableRowsTest, ALineOfAMergedCellThatABreakCrossesIsWrittenOnce) {
  for (const Integer linesBefore : {0, 3, 7})
    for (const zt::TZTCellVAlign align : {zt::ztcTop, zt::ztcMiddle, zt::ztcBottom}) {
      SCOPED_TRACE(std::to_string(linesBefore) + " lines before, alignment " + std::to_string(static_cast<int>(align)));
      zt::TZTTableCellData& merged = MergedColumn(linesBefore);
      merged.SetVAlign(align);
      AddLines(merged, Numbered("A", 70));
      Lines(1);
      Paginate();
      const std::vector<std::vector<std::string>> pages = LinesByPage(*edit, "A");
      EXPECT_EQ(Joined(pages, 'A'), Numbered("A", 70));
      std::vector<std::string> written;
      for (const std::string& page : CellsByPage())
        for (std::size_t at = 0; at < page.size(); at += 6) written.push_back(page.substr(at, 5));
      EXPECT_EQ(written, SecondColumnNames());
    }
}

}  // namespace
}  // namespace nmb::test
