// Tables printed over several pages: every page's part repeats the heading rows and takes the
// body rows that fit, rows with a page break open a new part, a table whose first rows do not
// fit below other text starts on the next page, and a table of heading rows only is not split.
#include <gtest/gtest.h>

#include <string>

#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/tables/table_test_support.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;
using table_test::TTableStyle;

class TablePrintSplit : public PrintTestBase<TTableStyle> {
 public:
  TZTTableItemInfo& AddTable(Integer rows, Integer cols, Integer headingRows) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, source->ZTData);
    TZTTableItemInfo* raw = table.get();
    raw->ParaNo = 0;
    raw->SetHeadingRowCount(headingRows);
    for (Integer r = 0; r < rows; ++r)
      for (Integer c = 0; c < cols; ++c)
        table_test::SetText(*raw->GetCells(r, c), (r < headingRows ? u"H" : u"R") + std::u16string(1, u'a' + c));
    source->ZTData->AddItem(u"", std::move(table));
    return *raw;
  }
  void Lines(Integer count) {
    for (Integer l = 0; l < count; ++l) source->AddNL(u"line", 0, 0);
  }
  // The printing drawing item of the table (the only one in the document).
  TZTTablePrintInfo* Info() {
    for (Integer i = 0; i < data().DrawItems.Count(); ++i)
      if (auto* info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[i])) return info;
    return nullptr;
  }
  // The table's parts, "first-last" body rows each: "2-14 | 15-27 | ...".
  std::string Parts() {
    std::string out;
    TZTTablePrintInfo* info = Info();
    for (Integer p = 0; info && p < info->PartCount(); ++p) {
      const TZTTablePrintPart& part = *info->TablePart(p);
      const Integer n = part.FRowIndices.Count();
      if (!out.empty()) out += " | ";
      out += std::to_string(part.FRowIndices[0]) + "-" + std::to_string(part.FRowIndices[n - 2]);
    }
    return out;
  }
  Integer RowHeight(Integer row) {
    const TZTIntegerList& starts = Info()->Fmt.RowStarts;
    return starts[row + 1] - starts[row];
  }
};

TEST_F(TablePrintSplit, EveryPageRepeatsTheHeadingRowsAndTakesTheRowsThatFit) {
  AddTable(42, 2, 2);
  const Integer pages = Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_GT(pages, 2);
  ASSERT_EQ(info->PartCount(), pages);
  EXPECT_EQ(info->FHeadingRowCount, 2);
  const Integer maxHeight = 260;
  Integer next = 2;
  for (Integer p = 0; p < info->PartCount(); ++p) {
    const TZTTablePrintPart& part = *info->TablePart(p);
    const Integer n = part.FRowIndices.Count() - 1;
    SCOPED_TRACE("part " + std::to_string(p));
    // Body rows follow on from the previous part, below the heading rows.
    EXPECT_EQ(part.FRowIndices[0], next);
    EXPECT_EQ(part.FRowStarts[0], info->Fmt.RowStarts[2]);
    EXPECT_EQ(part.FHeadingHeight, info->Fmt.RowStarts[2]);
    next = part.FRowIndices[n];
    // The part fits on its page, and one more row would not.
    EXPECT_LE(part.Height, maxHeight);
    if (next < 42) EXPECT_GT(part.Height + RowHeight(next), maxHeight);
    // Page p + 1 opens with the part; its soft page break is the part's first body row.
    Integer item = -1, offs = -1, extra = -1;
    print->GetFirstItemOnPageEx(p + 1, item, offs, extra);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(extra, part.FRowIndices[0]);
  }
  EXPECT_EQ(next, 42);
}

TEST_F(TablePrintSplit, TheFirstPartStartsBelowTextWhenItsFirstRowsFit) {
  Lines(10);
  AddTable(30, 2, 1);
  Lines(1);
  const Integer pages = Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_GE(pages, 2);
  Integer first = -1, last = -1, part = -1;
  // Page 1: the ten lines and the table's first part; page 2 opens with its second part.
  data().GetDrawItemsRange(1, first, last, part);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(part, -1);
  data().GetDrawItemsRange(2, first, last, part);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(part, 1);
  // The first part fills the room below the lines: 260 less 10 lines of 16.
  EXPECT_LE(info->TablePart(0)->Height, 260 - 160);
  EXPECT_GT(info->TablePart(0)->Height + RowHeight(info->TablePart(1)->FRowIndices[0]), 260 - 160);
  // The line after the table is on the last page, after the table's last part.
  data().GetDrawItemsRange(pages, first, last, part);
  EXPECT_EQ(last, 11);
  EXPECT_EQ(Parts().substr(0, 2), "1-");
}

TEST_F(TablePrintSplit, ATableWhoseFirstRowsDoNotFitStartsOnTheNextPage) {
  Lines(16);  // 16 lines of 16 pixels: 4 pixels left
  AddTable(5, 2, 1);
  ASSERT_EQ(Paginate(), 2);
  Integer first = -1, last = -1, part = -1;
  data().GetDrawItemsRange(1, first, last, part);
  EXPECT_EQ(last, 15);
  data().GetDrawItemsRange(2, first, last, part);
  EXPECT_EQ(first, 16);
  // The table opens page 2 as its first part.
  EXPECT_EQ(part, 0);
  EXPECT_EQ(Parts(), "1-4");
}

TEST_F(TablePrintSplit, ARowWithAPageBreakOpensANewPart) {
  TZTTableItemInfo& table = AddTable(8, 1, 1);
  table.Rows()[5]->SetPageBreakBefore(true);
  ASSERT_EQ(Paginate(), 2);
  EXPECT_EQ(Parts(), "1-4 | 5-7");
}

TEST_F(TablePrintSplit, ATableOfHeadingRowsOnlyIsNotSplit) {
  AddTable(3, 2, 3);
  ASSERT_EQ(Paginate(), 1);
  EXPECT_EQ(Info()->PartCount(), 0);
  EXPECT_FALSE(Info()->InitSplit(Info()->sad));
}

}  // namespace
}  // namespace zt::test
