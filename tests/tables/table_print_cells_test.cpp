// The list state a table cell's printing document takes from the cell.
#include <gtest/gtest.h>

#include "foundation/styles/list_levels.h"
#include "tests/tables/table_print_support.h"

namespace zt::test {
namespace {

class TablePrintCells : public TablePrintTest {};

// A cell whose first paragraph goes on from a list paragraph before it (a page of a cell saved
// and read again) prints that paragraph with the list's indent, as its later lines.
TEST_F(TablePrintCells, ACellsFirstParagraphContinuesItsList) {
  TZTListInfo* list = style.ListStyles()->Add();
  TZTListLevel* level = list->Levels().Add();
  level->SetListType(ztlstDecimal);
  level->SetLeftIndent(48);
  TZTTableItemInfo& table = AddTable(1, 2, 0);
  for (Integer c = 0; c < 2; ++c) {
    TZTTableCellData& cell = *table.GetCells(0, c);
    cell.Clear();
    cell.AddNL(u"go on", 0, 0);
  }
  TZTTableCellData& continued = *table.GetCells(0, 1);
  continued.State.Include(ztstFirstParaAborted);
  continued.State.Include(ztstLastParaAborted);
  continued.FirstParaListNo = style.ListStyles()->Count() - 1;
  continued.FirstParaLevel = 0;
  ASSERT_EQ(Paginate(), 1);
  TCellPtblZTData* plain = Info()->CellDoc(0, 0);
  TCellPtblZTData* doc = Info()->CellDoc(0, 1);
  ASSERT_TRUE(plain && doc);
  EXPECT_TRUE(doc->State.Contains(ztstFirstParaAborted));
  EXPECT_TRUE(doc->State.Contains(ztstLastParaAborted));
  EXPECT_FALSE(plain->State.Contains(ztstFirstParaAborted));
  ASSERT_GT(doc->DrawItems.Count(), 0);
  EXPECT_EQ(doc->DrawItems[0]->Left - plain->DrawItems[0]->Left, 48);
}

}  // namespace
}  // namespace zt::test
