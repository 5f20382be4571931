// The table's own RTF and plain-text output, with its cells written by the document writers.
#include <gtest/gtest.h>

#include "foundation/text/item_text.h"
#include "tests/interchange/html_writer_support.h"
#include "tests/interchange/writer_test_support.h"

namespace zt {
namespace {

using namespace writer_test;

// The groups of the rows of a top-level table: from "{\trowd" to "\row}".
std::vector<std::string> Rows(const std::string& body) {
  std::vector<std::string> rows;
  for (std::size_t at = body.find("{\\trowd"); at != std::string::npos; at = body.find("{\\trowd", at + 1)) {
    const std::size_t end = body.find("\\row}", at);
    rows.push_back(body.substr(at, end == std::string::npos ? std::string::npos : end + 5 - at));
  }
  return rows;
}

TEST(TableRTF, DefaultTwoByTwoTable) {
  TWriterDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  table_test::NameCells(table);
  doc.FormatAll();
  const std::string rtf = RTF(doc);
  const std::vector<std::string> rows = Rows(Body(rtf));
  ASSERT_EQ(rows.size(), 2u) << rtf;
  // Padding 1, spacing 2, no borders: gap (1 + 0) x 2 + 2 = 4 pixels, half of it 2 pixels = 30 twips.
  EXPECT_EQ(rows[0].rfind("{\\trowd\\trgaph30\\trleft0\\trpaddl15\\trpaddt15\\trpaddr15\\trpaddb15"
                          "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3\\trspdl15\\trspdr15\\trspdfl3\\trspdfr3"
                          "\\trspdt15\\trspdft3\\trspdb15\\trspdfb3\\trftsWidth1\\zentrovatbw0",
                          0),
            0u)
      << rows[0];
  EXPECT_FALSE(Contains(rows[0], "\\lastrow"));
  EXPECT_TRUE(Contains(rows[1], "\\trftsWidth1\\lastrow\\zentrovatbw0"));
  EXPECT_FALSE(Contains(rtf, "\\trautofit1"));
  EXPECT_FALSE(Contains(rtf, "\\trkeep"));  // rows may split across pages by default
  for (const std::string& row : rows) {
    EXPECT_EQ(CountOf(row, "\\clftsWidth1\\zentrovacbw0\\zentrovacbh0"), 2) << row;
    EXPECT_EQ(CountOf(row, "\\cellx"), 2) << row;
    EXPECT_EQ(CountOf(row, "\\cell}"), 2) << row;
  }
  EXPECT_TRUE(Contains(rows[0], "\\pard\\intbl{{\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\intbl \\plain \\f0\\fs20 "
                                "\\ltrch a\\cell}{"))
      << rows[0];
  EXPECT_TRUE(Contains(rows[1], "\\cell}}\\pard\\intbl\\row}")) << rows[1];
  // The row ends the paragraph: nothing but the document's final \par follows.
  EXPECT_EQ(rtf.substr(rtf.size() - 10), "\\row}\\par}");
  EXPECT_TRUE(BracesBalance(rtf));

  TableRTFAutofit = true;
  EXPECT_EQ(CountOf(RTF(doc), "\\trftsWidth1\\trautofit1"), 2);
  TableRTFAutofit = false;
  TZTTableOptions options = table.Options();
  options.Include(zttoRTFAllowAutofit);
  table.SetOptions(options);
  EXPECT_EQ(CountOf(RTF(doc), "\\trftsWidth1\\trautofit1"), 2);
}

// A negative spacing means "none" (as tables read from RTF have it): no format gets a negative
// one, and a spacing set in one direction only is still written.
TEST(TableRTF, NegativeSpacingIsWrittenAsNone) {
  const struct {
    Integer h, v;
    const char* rtfSpacing;
    const char* htmlSpacing;
  } cases[] = {{-1, -1, nullptr, "cellspacing=0"},
               {-1, 4, "\\trspdl0\\trspdr0", "cellspacing=2"},
               {4, -1, "\\trspdl30\\trspdr30", "cellspacing=2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.h << " " << c.v);
    TWriterDoc doc;
    TZTTableItemInfo& table = doc.AddTable(1, 1);
    table.SetCellHSpacing(c.h);
    table.SetCellVSpacing(c.v);
    table.SetBorderVSpacing(-1);
    doc.FormatAll();
    const std::string rtf = RTF(doc);
    EXPECT_FALSE(Contains(rtf, "\\trspdl-")) << rtf;
    EXPECT_FALSE(Contains(rtf, "\\trspdt-")) << rtf;
    if (c.rtfSpacing) {
      EXPECT_TRUE(Contains(rtf, c.rtfSpacing)) << rtf;
    }
    for (bool css : {false, true}) {
      const std::string html = html_test::HTML(doc, html_test::THTMLCall{.css = css});
      EXPECT_TRUE(Contains(html, c.htmlSpacing)) << html;
      EXPECT_FALSE(Contains(html, "cellspacing=-")) << html;
    }
  }
}

TEST(TableRTF, MergedCells) {
  TWriterDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 3);
  table_test::NameCells(table);
  table.Rows().MergeCells(0, 0, 2, 1, true, false);  // a and b
  table.Rows().MergeCells(0, 2, 1, 2, true, false);  // c and f
  doc.FormatAll();
  const std::vector<std::string> rows = Rows(Body(RTF(doc)));
  ASSERT_EQ(rows.size(), 2u);
  // Row 0: the wide cell and the tall cell; row 1: d, e and the slot covered from above.
  EXPECT_EQ(CountOf(rows[0], "\\cellx"), 2) << rows[0];
  EXPECT_EQ(CountOf(rows[0], "\\clvmgf"), 1) << rows[0];
  EXPECT_EQ(CountOf(rows[1], "\\cellx"), 3) << rows[1];
  EXPECT_TRUE(Contains(rows[1], "\\clvmrg")) << rows[1];
  EXPECT_TRUE(Contains(rows[1], "{\\cell}}\\pard\\intbl\\row}")) << rows[1];
  // The wide cell ends where the second column ends, as d and e together do.
  auto cellx = [](const std::string& row, int n) {
    std::size_t at = 0;
    for (int i = 0; i <= n; ++i) at = row.find("\\cellx", at) + 6;
    return std::stoi(row.substr(at));
  };
  EXPECT_EQ(cellx(rows[0], 0), cellx(rows[1], 1));
  EXPECT_EQ(cellx(rows[0], 1), cellx(rows[1], 2));
}

TEST(TableRTF, NestedTableAndWidths) {
  TWriterDoc doc;
  TZTTableItemInfo& outer = doc.AddTable(1, 2);
  outer.SetBestWidth(-50);
  outer.SetBorderWidth(1);
  outer.SetBorderStyle(zttbColor);
  outer.SetBorderColor(0x0000FF);
  TZTTableCellData& cell = *outer.GetCells(0, 0);
  cell.Clear();
  auto inner = std::make_unique<TZTTableItemInfo>(1, 1, &cell);
  inner->ParaNo = 0;
  table_test::SetText(*inner->GetCells(0, 0), u"in");
  cell.AddItem(u"", std::move(inner));
  doc.FormatAll();
  const std::string rtf = RTF(doc);
  const std::string body = Body(rtf);
  EXPECT_TRUE(Contains(body, "\\trwWidth2500\\trftsWidth2")) << body;
  EXPECT_TRUE(Contains(body, "\\trbrdrl\\brdrs\\brdrw15\\brdrcf6\\trbrdrt\\brdrs\\brdrw15\\brdrcf6")) << body;
  // The nested row's cells, then its definition in the group that ends it, then a paragraph for
  // readers without nested tables; the outer cell goes on at its own level.
  EXPECT_TRUE(Contains(body, "\\pard\\intbl\\itap2{{\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap2 ")) << body;
  EXPECT_TRUE(Contains(body, "in\\nestcell}}{\\*\\nesttableprops\\trowd\\trgaph30\\trleft0\\itap2")) << body;
  EXPECT_TRUE(Contains(body, "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell}")) << body;
  // Each table's last row says so, the nested one's too: a table may follow it in the cell.
  EXPECT_EQ(CountOf(body, "\\lastrow"), 2) << body;
  const size_t nestedProps = body.find("\\nesttableprops");
  EXPECT_LT(body.find("\\lastrow", nestedProps), body.find("\\nestrow", nestedProps)) << body;
  EXPECT_TRUE(BracesBalance(rtf));
}

TEST(TableText, CellsAndSeparators) {
  TWriterDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  table_test::NameCells(table);
  const std::string text = table.AsText(0, &doc, {}, "", false, false, 1252);
  EXPECT_EQ(text, "a\r\nb\r\nc\r\nd");
  table.SetTextColSeparator(u"\t");
  table.SetTextRowSeparator(u"\u00B6\r\n");
  EXPECT_EQ(table.AsText(0, &doc, {}, "", false, false, 1252), "a\tb\xB6\r\nc\td");
  EXPECT_EQ(table.AsText(0, &doc, {}, "", false, true, 1252), UnicodeToRaw(u"a\tb\u00B6\r\nc\td"));

  // The selected cells of the second column.
  table.FSelStartRow = 0;
  table.FSelStartCol = 1;
  table.FSelRowOffs = 1;
  table.State.Include(zttsSelExists);
  platform::TStringStream selected;
  table.SaveTextSelection(selected, &doc, 0, "", false, false, 1252);
  EXPECT_EQ(selected.DataString(), "b\xB6\r\nd\xB6\r\n");

  // Through the document: the table is one item of its text.
  doc.AddNL(u"after", 0, 0);
  platform::TStringStream whole;
  ASSERT_TRUE(doc.SaveTextToStream("", whole, 0, false, false, false, false, 1252));
  EXPECT_EQ(whole.DataString(), "a\tb\xB6\r\nc\td\r\nafter");
}

}  // namespace
}  // namespace zt
