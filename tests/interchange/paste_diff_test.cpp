// The random edit sequences of tests/editor/edit_diff_support.h with tables among the paragraphs
// and copies pasted in the native format and as RTF (through the RTF writer and import): after
// every edit and undo the layout is the full pass's, and undoing everything gives back the
// native-format bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interchange/document_interchange.h"
#include "tables/table_item.h"
#include "tests/editor/edit_diff_support.h"

namespace zt::edit_test {
namespace {

class PasteDiffTest : public EditDiffTest {
 protected:
  void SetUp() override {
    EditDiffTest::SetUp();
    InstallDocumentInterchange();
    clipboard = true;
  }
  // A table of one or two rows and columns of words.
  void AddOwnItem() override {
    auto table = std::make_unique<TZTTableItemInfo>(1 + Pick(2), 1 + Pick(2), &Doc());
    table->ParaNo = 0;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->GetCells(r, c)) cell->AddNL(Words(), 0, 0);
    edit->AddItem(u"", std::move(table));
  }
  std::vector<std::string> Formats() override { return {"ZTF", "RTF"}; }
};

TEST_F(PasteDiffTest, RandomCopiesAndPastesWithTablesAsNativeFormatAndRTFUndoToTheOriginalBytes) { RunSeeds(); }

}  // namespace
}  // namespace zt::edit_test
