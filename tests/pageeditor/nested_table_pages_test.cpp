// Tables nested in a table's cells and taller than a page: every line of them is drawn on one
// page exactly, in order, at every depth (the pages as the export and printing draw them), and
// the holding cell's background goes on over every page the nested table does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

std::string NumberedWord(const char* prefix, int n) {
  std::string number = std::to_string(n);
  return prefix + std::string(3 - number.size(), '0') + number;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct NestingCase {
  const char* name;
  int depth;      // 1: the words' table is the document's own
  int rows;       // rows of the words' table, two cells each
  int tallLines;  // lines of one more row's first cell, taller than a page (0: none)
};

class NestedTablePages : public PaginatorTest, public ::testing::WithParamInterface<NestingCase> {
 protected:
  // The words in the order the pages must show them: "a001 b001 a002 b002 ..." (a row's cells
  // left to right), then the tall row's lines "t001 ...".
  std::vector<std::string> Build(const NestingCase& c) {
    Lines(2);
    zt::TZTTableCellData* cell = nullptr;
    for (int level = 1; level < c.depth; ++level) {
      zt::TZTTableItemInfo& holder = cell ? NestedTable(*cell, {1}) : Table({1});
      cell = holder.GetCells(0, 0);
    }
    std::vector<Integer> rowLines(static_cast<std::size_t>(c.rows), 1);
    if (c.tallLines > 0) rowLines.push_back(c.tallLines);
    zt::TZTTableItemInfo& words = cell ? NestedTable(*cell, rowLines, 2) : WordTable(rowLines);
    std::vector<std::string> expected;
    for (int r = 0; r < static_cast<int>(rowLines.size()); ++r)
      for (int col = 0; col < 2; ++col) {
        zt::TZTTableCellData& target = *words.GetCells(r, col);
        target.Clear();
        const bool tall = r == c.rows;
        const int lines = tall && col == 0 ? c.tallLines : 1;
        for (int l = 1; l <= lines; ++l) {
          const std::string w = tall ? NumberedWord(col == 0 ? "t" : "u", l) : NumberedWord(col == 0 ? "a" : "b", r + 1);
          target.AddNL(Wide(w), 0, 0);
          expected.push_back(w);
        }
      }
    Lines(1);
    Paginate();
    return expected;
  }
  zt::TZTTableItemInfo& WordTable(const std::vector<Integer>& rowLines) {
    auto table = std::make_unique<zt::TZTTableItemInfo>(static_cast<Integer>(rowLines.size()), 2, &doc());
    table->ParaNo = 0;
    table->SetBestWidth(300);
    zt::TZTTableItemInfo& raw = *table;
    doc().AddItem(u"", std::move(table));
    return raw;
  }
  // The words of the cells drawn on each page, in drawing order.
  std::vector<std::vector<std::string>> WordsByPage() {
    std::vector<std::vector<std::string>> pages;
    for (Integer page = 1; page <= edit->PageCount(); ++page) {
      std::vector<std::string> words;
      for (const std::string& text : PageTexts(PageMetafile(*edit, page)))
        if (text.size() == 4 && std::string("abtu").find(text[0]) != std::string::npos) words.push_back(text);
      pages.push_back(words);
    }
    return pages;
  }
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

TEST_P(NestedTablePages, EveryLineIsOnOnePageInOrder) {
  const std::vector<std::string> expected = Build(GetParam());
  const std::vector<std::vector<std::string>> pages = WordsByPage();
  ASSERT_GE(pages.size(), 3u);
  std::vector<std::string> all;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // Every page but the last holds words of the table (the last may hold only the line after it).
    if (page + 1 < pages.size()) EXPECT_FALSE(pages[page].empty());
    all.insert(all.end(), pages[page].begin(), pages[page].end());
  }
  // A row's cells are drawn one after the other: compare as sets per row, then in row order.
  std::vector<std::string> sortedAll = all, sortedExpected = expected;
  std::sort(sortedAll.begin(), sortedAll.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(sortedAll, sortedExpected);
  // Rows keep their order: a001 before a002 ..., the tall cell's lines in order.
  std::vector<std::string> aWords, tWords;
  for (const std::string& w : all)
    if (w[0] == 'a')
      aWords.push_back(w);
    else if (w[0] == 't')
      tWords.push_back(w);
  EXPECT_TRUE(std::is_sorted(aWords.begin(), aWords.end()));
  EXPECT_TRUE(std::is_sorted(tWords.begin(), tWords.end()));
}

const NestingCase kNestingCases[] = {
    {"PlainTable", 1, 60, 0},
    {"NestedOnce", 2, 60, 0},
    {"NestedOnceWithARowTallerThanAPage", 2, 10, 40},
    {"NestedTwice", 3, 60, 0},
    {"NestedTwiceWithARowTallerThanAPage", 3, 5, 45},
};

INSTANTIATE_TEST_SUITE_P(Depths, NestedTablePages, ::testing::ValuesIn(kNestingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cell holding the nested table has a colour: it shows at the top and the bottom of the text
// area of every page the nested table goes on over.
TEST_F(PaginatorTest, TheHoldingCellsBackgroundGoesOnOverEveryPage) {
  constexpr TColor kCellColor = 0x80E0FF;
  SetSize(460, 1100);
  Lines(2);
  zt::TZTTableItemInfo& outer = Table({0});
  outer.SetBorderWidth(1);
  outer.SetCellBorderWidth(1);
  outer.GetCells(0, 0)->SetColor(kCellColor);
  NestedTable(*outer.GetCells(0, 0), std::vector<Integer>(30, 1));
  Lines(1);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 3);
  const TBitmap& shot = PaintAtZoom(100);
  const Integer textTop = edit->GetHeaderOffs(), textBottom = edit->PageHeight100Pix() - edit->GetFooterOffs();
  for (Integer page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const TRect r = edit->GetPageClientRect(page);
    ASSERT_LT(r.top + textBottom, shot.Height());
    // Right of the nested table (200 wide), inside the holding cell.
    const Integer x = r.left + edit->LeftMargin100Pix() + 260;
    EXPECT_EQ(shot.GetPixel(x, r.top + textTop + (page == 1 ? 80 : 4)), kCellColor);
    if (page < 3) EXPECT_EQ(shot.GetPixel(x, r.top + textBottom - 4), kCellColor);
  }
}

}  // namespace
}  // namespace nmb::test
