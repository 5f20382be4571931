// RTF pasted and inserted into an open table cell editor: the editor that holds the table reads it
// with its own import settings, the pasted text replaces a selection in the cell as one undo
// step, and RTF offered beside text wins there as it does in the holding editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/clipboard_formats.h"
#include "interchange/document_interchange.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/streams.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

const std::string kRTF = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 pasted {\\b bold}}";

class CellEditorPaste : public TableEditorFixture {
 protected:
  void SetUp() override {
    InstallDocumentInterchange();
    TableEditorFixture::SetUp();
    // The holding editor reads every RTF run in text style 1.
    auto* props = dynamic_cast<TZTRTFReaderProperties*>(edit->RTFReadProperties());
    ASSERT_NE(props, nullptr);
    props->SetTextStyleMode(ztrsUseSpecified);
    props->SetTextStyleNo(1);
  }
  void Offer(bool withText) {
    platform::TClipboardModel& board = platform::TClipboardModel::Instance();
    board.Open(this);
    board.Empty(this);
    board.SetData(this, ClipboardFormatRTF(), kRTF);
    if (withText) board.SetData(this, platform::CF_TEXT, std::string("plain") + '\0');
    board.Close(this);
  }
  // The cell editor open on (row, col) with the characters from..to of its only item selected.
  TZTTableInplaceEdit& Open(Integer row, Integer col, Integer from, Integer to) {
    table->EditCell(row, col);
    auto* cellEditor = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
    EXPECT_NE(cellEditor, nullptr);
    SetSelectionBounds(cellEditor->EditData(), 0, from, 0, to);
    return *cellEditor;
  }
  // Undoing a cell's edits opens its editor again, which takes the step once its message is in.
  void Step(bool undo) {
    if (undo)
      edit->Undo();
    else
      edit->Redo();
    H().Pump();
  }
  // The text items of the cell, each "text/style".
  std::string Cell(Integer row, Integer col) {
    table->DestroyInplace(true);
    TZTTableCellData& cell = *table->GetCells(row, col);
    std::string out;
    for (Integer i = 0; i < cell.ItemCount(); ++i)
      out += (i > 0 ? "|" : "") + edit_test::Utf8(cell.GetItemTextW(i)) + "/" + std::to_string(cell.GetItemStyle(i));
    return out;
  }
};

TEST_F(CellEditorPaste, RTFPastedAtTheCaretTakesTheHoldingEditorsSettings) {
  Offer(false);
  Open(0, 0, 2, 2);
  edit->ClearUndo();
  EXPECT_TRUE(edit->PasteRTF());
  EXPECT_EQ(Cell(0, 0), "a/0|pasted bold/1");
  Step(true);
  EXPECT_EQ(Cell(0, 0), "a/0");
}

TEST_F(CellEditorPaste, RTFPastedOverASelectionReplacesItInOneStep) {
  Offer(false);
  Open(0, 1, 1, 2);
  edit->ClearUndo();
  EXPECT_TRUE(edit->PasteRTF());
  EXPECT_EQ(Cell(0, 1), "pasted bold/1");
  EXPECT_EQ(UndoCount(), 1);
  Step(true);
  EXPECT_EQ(Cell(0, 1), "b/0");
  Step(false);
  EXPECT_EQ(Cell(0, 1), "pasted bold/1");
}

TEST_F(CellEditorPaste, RTFBesideTextWinsInTheCell) {
  Offer(true);
  Open(1, 0, 2, 2);
  edit->Paste();
  EXPECT_EQ(Cell(1, 0), "d/0|pasted bold/1");
}

TEST_F(CellEditorPaste, RTFInsertedFromAStreamIntoTheCellEditor) {
  TZTTableInplaceEdit& cellEditor = Open(1, 1, 1, 1);
  platform::TPointerStream in(kRTF);
  EXPECT_TRUE(cellEditor.InsertRTFFromStreamEd(in));
  EXPECT_EQ(Cell(1, 1), "pasted bold/1|e/0");
}

}  // namespace
}  // namespace zt::table_test
