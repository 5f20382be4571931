// RTF tables whose rows end past the page's text, loaded into a viewer, written by the HTML writer
// and laid out by headless Chromium: the rows keep the grid they share, so a cell edge that two
// rows share in the RTF stands at one place in the browser, and the table has as many columns as
// the rows' edges make. The LibreOffice file is tests/data's, written by
// tools/make_libreoffice_rtf.py.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "interchange/document_interchange.h"
#include "platform/rtl/streams.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace zt {
namespace {

struct TCellBox {
  int left = 0, right = 0, colSpan = 1;
};

// Marks every cell of the page with its box and column span as Chromium lays it out.
const char* const kMarkCells =
    "<script>for (const td of document.querySelectorAll('td')) {"
    " const r = td.getBoundingClientRect();"
    " td.setAttribute('data-box', Math.round(r.left) + ' ' + Math.round(r.right) + ' ' + td.colSpan);"
    " td.setAttribute('data-text', td.textContent.trim()); }</script>";

// The cells of the HTML file by their text, as Chromium lays them out.
std::map<std::string, TCellBox> BrowserCells(const std::string& html, peer::TempDir& dir) {
  std::map<std::string, TCellBox> cells;
  std::string page = peer::ReadWholeFile(html);
  const std::size_t end = page.rfind("</body>");
  page.insert(end == std::string::npos ? page.size() : end, kMarkCells);
  peer::WriteWholeFile(dir.File("marked.html"), page);
  const std::string chromium = peer::FindTool("chromium-headless-shell");
  EXPECT_FALSE(chromium.empty()) << "chromium-headless-shell is missing; scripts/setup_tests installs it";
  if (chromium.empty()) return cells;
  const peer::ToolResult r =
      peer::RunTool({chromium, "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--window-size=1000,800",
                     "--user-data-dir=" + dir.File("chromium-profile"), "--dump-dom", "file://" + dir.File("marked.html")});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  const std::regex marked("data-box=\"(-?[0-9]+) (-?[0-9]+) ([0-9]+)\" data-text=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), marked); it != std::sregex_iterator(); ++it)
    cells[(*it)[4]] = {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])};
  return cells;
}

// The RTF loaded into a viewer of a page's size and saved by the HTML writer; Chromium's cells.
std::map<std::string, TCellBox> CellsOf(const std::string& rtf, peer::TempDir& dir) {
  InstallDocumentInterchange();
  ox_test::TSampleViewer sample(794, 1123, [&](TZentrova& viewer) {
    platform::TStringStream stream(rtf);
    return viewer.LoadRTFFromStream(stream);
  });
  EXPECT_TRUE(sample.loaded);
  const std::string html = dir.File("table.html");
  EXPECT_TRUE(sample.viewer.SaveHTMLEx(html, u"Table", "img", u"", u"", u"", 0));
  return BrowserCells(html, dir);
}

// A first row far wider than the text (its edges at 6000 and 14000 twips, the text 9360 wide) and
// a second row that fits, sharing the edge at 6000: every row is scaled by the first row's
// factor, so "a" ends where "d" does, "b" over the last column alone, three columns in all.
TEST(RTFWideTablePeer, RowsOfATableShareTheirEdgesWhenScaledToTheText) {
  peer::TempDir dir;
  const std::map<std::string, TCellBox> cells = CellsOf(
      "{\\rtf1\\ansi\\paperw12240\\margl1440\\margr1440\\trowd\\cellx6000\\cellx14000\\pard\\intbl a\\cell b\\cell\\row"
      "\\trowd\\cellx3000\\cellx6000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}",
      dir);
  ASSERT_EQ(cells.count("a") + cells.count("b") + cells.count("c") + cells.count("d"), 4u);
  EXPECT_NEAR(cells.at("a").right, cells.at("d").right, 1);
  EXPECT_NEAR(cells.at("c").right, cells.at("d").left, 3);
  EXPECT_LT(cells.at("c").right, cells.at("a").right - 20);
  EXPECT_EQ(cells.at("a").colSpan, 2);
  EXPECT_EQ(cells.at("b").colSpan, 1);
  EXPECT_EQ(cells.at("d").colSpan, 1);
  // c and d half of a, as 3000 and 3000 twips of 6000.
  EXPECT_NEAR(cells.at("c").right - cells.at("c").left, cells.at("d").right - cells.at("d").left, 4);
}

// LibreOffice writes a table of 100 % width as rows ending at 65533 twips; a cell over two columns
// in the first row ends where the second row's second cell does.
TEST(RTFWideTablePeer, LibreOfficesFullWidthTableKeepsItsMergedCell) {
  peer::TempDir dir;
  const std::map<std::string, TCellBox> cells =
      CellsOf(peer::ReadWholeFile(source_paths::TestDataDir() + "/libreoffice_table_merged_cell.rtf"), dir);
  ASSERT_EQ(cells.count("Wide") + cells.count("Right") + cells.count("First") + cells.count("Second") +
                cells.count("Third"),
            5u);
  EXPECT_NEAR(cells.at("Wide").right, cells.at("Second").right, 1);
  EXPECT_NEAR(cells.at("Right").right, cells.at("Third").right, 1);
  EXPECT_EQ(cells.at("Wide").colSpan, 2);
  EXPECT_NEAR(cells.at("First").right - cells.at("First").left, cells.at("Second").right - cells.at("Second").left,
              4);
}

}  // namespace
}  // namespace zt
