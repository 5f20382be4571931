// The minimal width of every cell is measured once per formatting pass, also through many
// levels of tables in cells, and is measured again in the next pass after the cell changed.
#include <algorithm>

#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

using TCountingGI = TWordCountingGI<TFixedLineGI>;

// Measuring calls that see the innermost cell's word when the root is formatted, with tables
// nested `depth` levels deep.
int InnermostCalls(int depth) {
  auto counting = std::make_unique<TCountingGI>();
  TCountingGI* gi = counting.get();
  THostDoc doc(std::move(counting));
  TCustomZTData* holder = &doc;
  TZTTableCellData* innermost = nullptr;
  for (int level = 0; level < depth; ++level) {
    auto table = std::make_unique<TZTTableItemInfo>(1, 2, holder);
    table->ParaNo = 0;
    TZTTableItemInfo* raw = table.get();
    if (holder != &doc) static_cast<TZTTableCellData*>(holder)->Clear();
    holder->AddItem(u"", std::move(table));
    SetText(*raw->GetCells(0, 1), u"side");
    innermost = raw->GetCells(0, 0);
    holder = innermost;
  }
  SetText(*innermost, u"qqqq");
  gi->word = u"qqqq";
  doc.FormatAll();
  return gi->calls;
}

TEST(TableMinWidths, MeasuredOncePerPassAtAnyDepth) {
  // Once for its minimal width and once laid out, however many tables hold it (without the
  // memo the count grew with each level: 4, 10, 26 for 1, 4 and 12 levels).
  EXPECT_EQ(InnermostCalls(1), 2);
  EXPECT_EQ(InnermostCalls(4), 2);
  EXPECT_EQ(InnermostCalls(12), 2);
}

TEST(TableMinWidths, MeasuredAgainAfterTheCellChanged) {
  THostDoc doc;
  doc.width = 100;
  TZTTableItemInfo& table = doc.AddTable(1, 2);
  SetText(*table.GetCells(0, 0), u"ab");
  doc.FormatAll();
  EXPECT_EQ(doc.MinWidthMemo, nullptr);  // kept only while the pass ran
  EXPECT_EQ(table.Fmt.FWidth, 100);
  // A word wider than the document: the table grows to the new minimal width in the next pass.
  SetText(*table.GetCells(0, 0), u"abcdefghijklmn");
  doc.FormatAll();
  EXPECT_EQ(table.Fmt.ColWidths[0], 140);
  EXPECT_EQ(table.Fmt.FWidth, table.CalcMinWidth(nullptr, nullptr, true));
  SetText(*table.GetCells(0, 0), u"ab");
  doc.FormatAll();
  EXPECT_EQ(table.Fmt.FWidth, 100);
}

}  // namespace
}  // namespace zt::table_test
