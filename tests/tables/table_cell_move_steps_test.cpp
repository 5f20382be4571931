// Moves between a cell and the text that holds it, and within one open cell, dropped through the
// holding editor's drop target or dragged with the mouse as a user drags: each is one undo step,
// and one Redo gives back exactly what the move left, as one Undo gives back what was before.
#include <memory>
#include <string>
#include <vector>

#include "layout/doc_transforms.h"
#include "layout/drop_source.h"
#include "tables/table_inplace_edit.h"
#include "tests/editor/edit_case_support.h"
#include "tests/tables/table_editing_support.h"
#include "viewer/drop_target.h"

namespace zt::table_test {
namespace {

using platform::UINT;

class CellMoveSteps : public edit_test::EditControlFixture {
 protected:
  // "alpha beta" (or the paragraphs `lead`), a table of one row holding `inner` (and `right` in a
  // second cell), "omega".
  void Fill(const std::u16string& inner, const std::u16string& right = u"",
            const std::vector<std::u16string>& lead = {u"alpha beta"}) {
    edit->Clear();
    for (const std::u16string& paragraph : lead) edit->AddNL(paragraph, 0, 0);
    auto made = std::make_unique<TZTTableItemInfo>(1, right.empty() ? 1 : 2, &Doc());
    table = made.get();
    made->ParaNo = 0;
    SetText(*made->GetCells(0, 0), inner);
    if (!right.empty()) SetText(*made->GetCells(0, 1), right);
    edit->AddItem(u"", std::move(made));
    edit->AddNL(u"omega", 0, 0);
    Ready();
    edit->ClearUndo();
  }
  TZTTableCellData& Cell() { return *table->GetCells(0, 0); }
  // The document's bytes with the cell closed.
  std::string Bytes() {
    table->DestroyInplace(true);
    H().Pump();
    return edit_test::NativeBytes(*edit);
  }
  // The screen point of character boundary `chars` of the cell's first item (in its editor when
  // it is open), or of item `itemNo` of the holding document.
  platform::TPoint InCell(Integer chars) {
    Integer row = -1, col = -1, x = 0, y = 0;
    if (TZTTableInplaceEdit* open = table->GetEditedCell(row, col)) {
      EXPECT_TRUE(GetItemClientCoords(open->EditData(), 0, x, y));
      return open->ClientToScreen({x + 10 * chars + 1, y + 4});
    }
    EXPECT_TRUE(GetItemClientCoords(Cell(), 0, x, y));
    return edit->ClientToScreen({x + 10 * chars + 1, y + 4});
  }
  platform::TPoint InText(Integer itemNo, Integer chars) {
    Integer x = 0, y = 0;
    EXPECT_TRUE(GetItemClientCoords(Doc(), itemNo, x, y));
    return edit->ClientToScreen({x + 10 * chars + 1, y + 4});
  }
  // The open cell's editor (opened when it is not).
  TZTTableInplaceEdit& CellEditor() {
    Integer row = -1, col = -1;
    if (!table->GetEditedCell(row, col)) table->EditCell(0, 0);
    TZTTableInplaceEdit* editor = table->GetEditedCell(row, col);
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  // A drag of the selection started as the holding editor starts it, dropped at `at`.
  UINT DropSelection(platform::TPoint at) {
    TZTDropSource* source = nullptr;
    Integer allowed = 0;
    EXPECT_TRUE(Doc().InitDragging(source, allowed));
    if (!source) return platform::DROPEFFECT_NONE;
    Doc().State.Include(ztstCanDragDropDeleteSelection);
    const UINT effect = edit_test::DropOnto(*edit, *source, at, static_cast<UINT>(allowed));
    Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
    return effect;
  }
  // One Undo gives `before` back and one Redo `after`, twice over.
  void ExpectOneStep(const std::string& before, const std::string& after) {
    EXPECT_EQ(Doc().UndoList->Count(), 1);
    for (int round = 0; round < 2; ++round) {
      edit->Undo();
      H().Pump();
      EXPECT_TRUE(Bytes() == before) << "undo " << round << " left " << Shown();
      edit->Redo();
      H().Pump();
      EXPECT_TRUE(Bytes() == after) << "redo " << round << " left " << Shown();
    }
  }
  // The holding text and the cells, the cell editor closed.
  std::string Shown() {
    Bytes();
    std::string out = CellText(Doc()) + " cells";
    for (Integer c = 0; c < table->ColCount(); ++c) out += " \"" + CellText(*table->GetCells(0, c)) + "\"";
    return out;
  }
  std::string Text(Integer itemNo) { return edit_test::Utf8(Doc().GetItemTextW(itemNo)); }

  TZTTableItemInfo* table = nullptr;
};

TEST_F(CellMoveSteps, AWordMovedIntoACellIsRedoneInOneStep) {
  Fill(u"inner");
  const std::string before = Bytes();
  SetSelectionBounds(Doc(), 0, 7, 0, 11);  // "beta"
  EXPECT_EQ(DropSelection(InCell(2)), platform::DROPEFFECT_MOVE);
  const std::string after = Bytes();
  EXPECT_EQ(Text(0), "alpha ");
  EXPECT_EQ(CellText(Cell()), "inbetaner");
  ExpectOneStep(before, after);
}

// The redo inserts into the cell, which it opens, and then deletes the paragraphs before the
// table: the cell closes first, so the holding text's caret is placed on its new lines.
TEST_F(CellMoveSteps, ParagraphsMovedIntoACellAreRedoneInOneStep) {
  Fill(u"inner", u"", {u"alpha", u"beta", u"gamma", u"delta"});
  const std::string before = Bytes();
  SetSelectionBounds(Doc(), 1, 1, 3, 6);  // "beta" to "delta"
  EXPECT_EQ(DropSelection(InCell(2)), platform::DROPEFFECT_MOVE);
  const std::string after = Bytes();
  EXPECT_EQ(Text(0), "alpha");
  ExpectOneStep(before, after);
}

TEST_F(CellMoveSteps, AWordMovedOutOfAnOpenCellIsRedoneInOneStep) {
  Fill(u"inner");
  const std::string before = Bytes();
  SetSelectionBounds(CellEditor().EditData(), 0, 1, 0, 3);  // "in"
  EXPECT_EQ(DropSelection(InText(2, 2)), platform::DROPEFFECT_MOVE);
  const std::string after = Bytes();
  EXPECT_EQ(CellText(Cell()), "ner");
  EXPECT_EQ(Text(2), "ominega");
  ExpectOneStep(before, after);
}

TEST_F(CellMoveSteps, AWordMovedWithinAnOpenCellIsOneStep) {
  Fill(u"cell text here");
  const std::string before = Bytes();
  SetSelectionBounds(CellEditor().EditData(), 0, 1, 0, 5);  // "cell"
  EXPECT_EQ(DropSelection(InCell(14)), platform::DROPEFFECT_MOVE);
  const std::string after = Bytes();
  EXPECT_EQ(CellText(Cell()), " text herecell");
  ExpectOneStep(before, after);
}

TEST_F(CellMoveSteps, AWordDraggedWithTheMouseWithinAnOpenCellIsOneStep) {
  Fill(u"cell text here");
  const std::string before = Bytes();
  TZTTableInplaceEdit& cell = CellEditor();
  SetSelectionBounds(cell.EditData(), 0, 1, 0, 5);  // "cell"
  ASSERT_TRUE(MouseDrag(InCell(2), InCell(14), false));
  EXPECT_FALSE(Doc().IsDragging());
  const std::string after = Bytes();
  EXPECT_EQ(CellText(Cell()), " text herecell");
  ExpectOneStep(before, after);
}

// Only the mouse road: the press that starts the drag takes no cell selection, whose hold on
// the mouse would refuse the holding text every change until the release.
TEST_F(CellMoveSteps, TextDraggedWithTheMouseOutOfAnOpenCellMovesOrCopiesThere) {
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "with Ctrl" : "a move");
    Fill(u"cell", u"right");
    const std::string before = Bytes();
    TZTTableInplaceEdit& cell = CellEditor();
    SetSelectionBounds(cell.EditData(), 0, 1, 0, 5);  // "cell"
    Integer x = 0, y = 0;
    ASSERT_TRUE(GetItemClientCoords(cell.EditData(), 0, x, y));
    const std::size_t beeps = Beeps();
    ASSERT_TRUE(MouseDrag(cell.ClientToScreen({x + 15, y + 4}), InText(0, 10), copy));
    EXPECT_EQ(Beeps(), beeps);
    EXPECT_FALSE(Doc().IsDragging());
    const std::string after = Bytes();
    EXPECT_EQ(Text(0), "alpha betacell");
    EXPECT_EQ(CellText(Cell()), copy ? "cell" : "");
    ExpectOneStep(before, after);
  }
}

}  // namespace
}  // namespace zt::table_test
