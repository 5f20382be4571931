// The footnotes a printed table references from its cells, nested tables included: a table that
// fits on its page takes them onto it; adding them to a page's list takes their heights and one
// separator from the room, removing them gives the room back, and counting them takes the room
// without touching the list.
#include <gtest/gtest.h>

#include "model/items/note_items.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/tables/table_test_support.h"
#include "tests/viewer/print_support.h"
#include "viewer/note_printing.h"

namespace zt::test {
namespace {

using platform::Integer;
using table_test::TTableStyle;

class TablePrintFootnotes : public PrintTestBase<TTableStyle> {
 public:
  // A footnote of `lines` lines at the end of cell's text.
  TZTFootnoteItemInfo* Footnote(TCustomZTData& cell, Integer lines) {
    auto note = TZTFootnoteItemInfo::CreateEx(&cell, 0, 0, false);
    note->ParaNo = -1;
    TZTFootnoteItemInfo* raw = note.get();
    for (Integer l = 0; l < lines; ++l) raw->Document()->AddNL(u"note", 0, 0);
    cell.AddItem(u"", std::move(note));
    return raw;
  }
  TZTTablePrintInfo* Info() {
    for (Integer i = 0; i < data().DrawItems.Count(); ++i)
      if (auto* info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[i])) return info;
    return nullptr;
  }
};

TEST_F(TablePrintFootnotes, CellFootnotesTakeAndGiveBackTheirRoom) {
  source->AddNL(u"before", 0, 0);
  auto table = std::make_unique<TZTTableItemInfo>(2, 1, source->ZTData);
  table->ParaNo = 0;
  TZTTableItemInfo& t = *table;
  source->ZTData->AddItem(u"", std::move(table));
  TZTTableCellData& first = *t.GetCells(0, 0);
  table_test::SetText(first, u"a");
  TZTFootnoteItemInfo* a = Footnote(first, 1);
  // The second cell holds a table whose cell holds the other footnote.
  TZTTableCellData& second = *t.GetCells(1, 0);
  second.Clear();
  auto nested = std::make_unique<TZTTableItemInfo>(1, 1, &second);
  nested->ParaNo = 0;
  TZTTableItemInfo& n = *nested;
  second.AddItem(u"", std::move(nested));
  table_test::SetText(*n.GetCells(0, 0), u"b");
  TZTFootnoteItemInfo* b = Footnote(*n.GetCells(0, 0), 2);
  source->SetBounds(0, 0, 400, 300);
  source->Format();
  ASSERT_GE(Paginate(), 1);

  TCustomPrintableZT& viewer = print->PrintableViewer();
  TZTFootnotePtblZTData* da = viewer.GetFootnoteZTData(a);
  TZTFootnotePtblZTData* db = viewer.GetFootnoteZTData(b);
  ASSERT_TRUE(da && db);
  ASSERT_GT(da->Height, 0);
  EXPECT_GT(db->Height, da->Height);
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  const Integer separator = viewer.NoteSeparatorHeight();
  EXPECT_EQ(separator, 10);

  // The table fits on the page with them: its footnotes print there.
  ASSERT_EQ(data().PageCount(), 1);
  const TZTFootnoteRefList& onPage = data().Pages().Items(0).FootnoteZTDataList;
  ASSERT_EQ(onPage.Count(), 2);
  EXPECT_EQ(onPage[0], da);
  EXPECT_EQ(onPage[1], db);
  EXPECT_EQ(db->Top + db->Height, 300 - 20);

  TZTFootnoteRefList list;
  Integer room = 200;
  info->AddAllFootnotes(&data(), list, room, true);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(room, 200 - separator - da->Height - db->Height);
  // Once on the page, they are not counted again.
  info->AddAllFootnotes(&data(), list, room, true);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(room, 200 - separator - da->Height - db->Height);
  Integer counted = 100;
  bool hasFootnotes = true;
  info->DecHeightByFootnotes(&data(), list, counted, hasFootnotes);
  EXPECT_EQ(counted, 100);
  info->RemoveAllFootnotes(&data(), list, room, true);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(room, 200);

  // Counting leaves the list alone and takes the separator once.
  hasFootnotes = false;
  info->DecHeightByFootnotes(&data(), list, counted, hasFootnotes);
  EXPECT_TRUE(hasFootnotes);
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(counted, 100 - separator - da->Height - db->Height);
  // Without changing the height they only join the list.
  info->AddAllFootnotes(&data(), list, room, false);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(room, 200);
}

}  // namespace
}  // namespace zt::test
