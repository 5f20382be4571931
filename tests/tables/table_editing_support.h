// Shared by the tests of table editing: an editor control whose document holds a 3 x 3 table
// (cells "a" .. "i") between two text paragraphs, and helpers that dump the table and check
// its grid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/undo_lists.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {

class TableEditorFixture : public edit_test::EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    AddDocument();
    Ready();
  }
  // "before", the table, "after" appended to the document.
  void AddDocument() {
    Doc().AddNL(u"before", 0, 0);
    auto made = std::make_unique<TZTTableItemInfo>(3, 3, &Doc());
    table = made.get();
    table->ParaNo = 0;
    Doc().AddItem(u"", std::move(made));
    Doc().AddNL(u"after", 0, 0);
    NameCells(*table);
  }
  // Empties `cell` and puts a 2 x 2 table of named cells in it.
  TZTTableItemInfo& PutTableIn(TZTTableCellData& cell) {
    cell.Clear();
    auto made = std::make_unique<TZTTableItemInfo>(2, 2, &cell);
    TZTTableItemInfo& inner = *made;
    made->ParaNo = 0;
    NameCells(*made);
    cell.AddItem(u"", std::move(made));
    return inner;
  }
  std::vector<std::string> Grid() {
    ExpectSoundGrid(*table);
    return Dump(table->Rows());
  }
  Integer UndoCount() { return Doc().UndoList->Count(); }
  // The change just made is one undo group: dump() gives `after` now, `before` after one Undo,
  // `after` again after one Redo and `before` after one more Undo.
  template <class DumpFn>
  void ExpectOneUndoStep(DumpFn dump, const std::vector<std::string>& before, const std::vector<std::string>& after) {
    EXPECT_EQ(dump(), after);
    EXPECT_EQ(UndoCount(), 1);
    edit->Undo();
    EXPECT_EQ(dump(), before);
    edit->Redo();
    EXPECT_EQ(dump(), after);
    edit->Undo();
    EXPECT_EQ(dump(), before);
  }

  TZTTableItemInfo* table = nullptr;
};

}  // namespace zt::table_test
