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
    const Integer cols = 1 + Pick(2);
    const Integer rows = 1 + Pick(2);
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &Doc());
    table->ParaNo = 0;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->GetCells(r, c)) cell->AddNL(Words(), 0, 0);
    edit->AddItem(u"", std::move(table));
  }
  std::vector<std::string> Formats() override { return {"ZTF", "RTF"}; }
};

TEST_F(PasteDiffTest, RandomCopiesAndPastesWithTablesAsNativeFormatAndRTFUndoToTheOriginalBytes) { RunSeeds(); }

// Seeds that once failed, each run up to the step that found the fault. 7 (13 steps): Enter over
// a selection that took list paragraphs renumbered the markers in the cells of a table below,
// which was the widest item and narrowed, and the document kept its width. 15 (13 steps): undoing
// a paste that had brought notes left the notes after it with the widths of their former numbers.
// 322 (50 steps), 659 (40 steps) and 861 (50 steps): Delete, deleting the selection and
// Ctrl+Backspace over selections that started at the end of an empty line after a line break
// left the line the rest joined laid out as before.
TEST_F(PasteDiffTest, SeedsThatFoundFaultsStillPass) { RunSeeds({{7, 13}, {15, 13}, {322, 50}, {659, 40}, {861, 50}}); }

}  // namespace
}  // namespace zt::edit_test
