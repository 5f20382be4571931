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
    Doc().AddNL(u"before", 0, 0);
    auto made = std::make_unique<TZTTableItemInfo>(3, 3, &Doc());
    table = made.get();
    table->ParaNo = 0;
    Doc().AddItem(u"", std::move(made));
    Doc().AddNL(u"after", 0, 0);
    NameCells(*table);
    Ready();
  }
  std::vector<std::string> Grid() {
    ExpectSoundGrid(*table);
    return Dump(table->Rows());
  }
  Integer UndoCount() { return Doc().UndoList->Count(); }

  TZTTableItemInfo* table = nullptr;
};

}  // namespace zt::table_test
