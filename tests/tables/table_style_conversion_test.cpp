// Style changes reaching the cells of a table: the selected cells (or all of them) take a text or
// paragraph style through a temporal editor; one Undo of the holding editor gives every cell its
// old styles back and one Redo applies the change again.
#include <functional>
#include <string>

#include "editor/edit_data.h"
#include "tables/table_temporal_editor.h"
#include "tests/editor/full_pass_check.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

class TableStyleConversionTest : public TableEditorFixture {
 protected:
  // Per row, each cell's text and the text and paragraph style of its first item
  // ("a:0/0"); a covered slot is ".".
  Lines Styles() {
    ExpectSoundGrid(*table);
    Lines lines;
    for (Integer r = 0; r < table->RowCount(); ++r) {
      std::string line;
      for (Integer c = 0; c < table->ColCount(); ++c) {
        if (c > 0) line += " ";
        TZTTableCellData* cell = table->GetCells(r, c);
        if (!cell) {
          line += ".";
          continue;
        }
        line += CellText(*cell) + ":" + std::to_string(cell->GetItemStyle(0)) + "/" +
                std::to_string(cell->GetItemPara(0));
      }
      lines.push_back(line);
    }
    return lines;
  }
  void ExpectUndoRedo(const Lines& before, const Lines& after) {
    ExpectOneUndoStep([&] { return Styles(); }, before, after);
  }
};

TEST_F(TableStyleConversionTest, TheSelectedCellsTakeATextStyleFromTheEditor) {
  edit->ClearUndo();
  const Lines before = Styles();
  ASSERT_EQ(before, (Lines{"a:0/0 b:0/0 c:0/0", "d:0/0 e:0/0 f:0/0", "g:0/0 h:0/0 i:0/0"}));
  table->Select(0, 1, 1, 1);
  edit->ApplyTextStyle(1);
  ExpectUndoRedo(before, {"a:0/0 b:1/0 c:1/0", "d:0/0 e:1/0 f:1/0", "g:0/0 h:0/0 i:0/0"});
}

TEST_F(TableStyleConversionTest, AParagraphStyleReachesEveryCellThatMayBeEdited) {
  table->OnCellEditing = [](TZTTableItemInfo*, Integer Row, Integer Col, bool, bool& AllowEdit) {
    AllowEdit = !(Row == 1 && Col == 1);
  };
  edit->ClearUndo();
  const Lines before = Styles();
  table->Select(0, 0, 2, 2);
  table->ApplyStyleConversionToSubZTDatas(2, true, ztscParaStyle);
  ExpectUndoRedo(before, {"a:0/2 b:0/2 c:0/2", "d:0/2 e:0/0 f:0/2", "g:0/2 h:0/2 i:0/2"});
}

TEST_F(TableStyleConversionTest, NothingHappensWithoutASelectionOrWithoutEditing) {
  edit->ClearUndo();
  const Lines before = Styles();
  table->ApplyStyleConversionToSubZTDatas(1, true, ztscTextStyle);
  EXPECT_EQ(Styles(), before);
  table->Select(0, 0, 1, 1);
  table->SetOptions(TZTTableOptions{zttoRowSizing});
  table->ApplyStyleConversionToSubZTDatas(1, true, ztscTextStyle);
  EXPECT_EQ(Styles(), before);
  EXPECT_EQ(UndoCount(), 0);
}

// Without undo in the holding editor the change is made and nothing is recorded.
TEST_F(TableStyleConversionTest, WithoutUndoTheCellsChangeAndNothingIsRecorded) {
  edit->SetUndoLimit(0);
  table->Select(2, 0, 0, 2);
  table->ApplyStyleConversionToSubZTDatas(3, true, ztscTextStyle);
  EXPECT_EQ(Styles(), (Lines{"a:0/0 b:0/0 c:0/0", "d:0/0 e:0/0 f:0/0", "g:3/0 h:3/0 i:3/0"}));
  EXPECT_EQ(UndoCount(), 0);
}

// The temporal editor lays the cells' items out in the holding editor's reading direction, and
// taking the mode over formats nothing.
TEST_F(TableStyleConversionTest, TheTemporalEditorTakesTheHoldersDirection) {
  for (TZTBiDiMode mode : {ztbdRightToLeft, ztbdLeftToRight, ztbdUnspecified}) {
    SCOPED_TRACE(static_cast<int>(mode));
    edit->SetBiDiMode(mode);
    std::unique_ptr<TZTTableTemporalEditor> temporal = CreateTemporalEditor(*edit);
    EXPECT_EQ(temporal->BiDiMode(), mode);
    EXPECT_EQ(temporal->EditData().GetBiDiMode(), mode);
    EXPECT_FALSE(temporal->EditData().State.Contains(ztstSkipFormatting));
  }
}

// A list or style command over the whole document that leaves the cells as they were keeps their
// lines: every cell, nested ones too, is laid out as a fresh load of the same document lays it out.
struct UnchangedCellsCase {
  const char* name;
  std::function<void(TCustomZentrovaEdit&)> command;
};

class UnchangedCells : public TableEditorFixture, public ::testing::WithParamInterface<UnchangedCellsCase> {};

void PrintTo(const UnchangedCellsCase& c, std::ostream* os) { *os << c.name; }

TEST_P(UnchangedCells, KeepTheirLinesAsAFreshLoadLaysThemOut) {
  PutTableIn(*table->GetCells(1, 1));
  edit->Format();
  edit->SelectAll();
  GetParam().command(*edit);
  EXPECT_EQ(edit_test::DifferenceFromFreshLoad(*edit), "");
}

const UnchangedCellsCase kUnchangedCellsCases[] = {
    {"RemoveLists", [](TCustomZentrovaEdit& e) { e.RemoveLists(); }},
    {"ParagraphStyleTheyHave", [](TCustomZentrovaEdit& e) { e.ApplyParaStyle(0); }},
    {"TextStyleTheyHave", [](TCustomZentrovaEdit& e) { e.ApplyTextStyle(0); }},
    {"ListLevelsWithoutLists", [](TCustomZentrovaEdit& e) { e.ChangeListLevels(1); }},
};

INSTANTIATE_TEST_SUITE_P(Commands, UnchangedCells, ::testing::ValuesIn(kUnchangedCellsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::table_test
