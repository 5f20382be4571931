// Tables in a plain editor on a real X display, driven by the mouse and keys through the X server
// and read back from the model: the click that opens a cell leaves nothing selected when the
// pointer moves on.
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "platform/rtl/codepage.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "tests/peer/gtk/gtk_editor_fixture.h"

namespace platform {
namespace {

using zt::TZTTableCellData;
using zt::TZTTableInplaceEdit;
using zt::TZTTableItemInfo;

class GtkTableEditPeer : public GtkEditorFormTest {
 protected:
  // Adds a table of rows x cols whose cells read "Cell 1 ABC", "Cell 2 ABC", ...
  TZTTableItemInfo& AddTable(Integer rows, Integer cols) {
    auto made = std::make_unique<TZTTableItemInfo>(rows, cols, edit->ZTData);
    TZTTableItemInfo& t = *made;
    made->ParaNo = 0;
    for (Integer r = 0; r < rows; ++r)
      for (Integer c = 0; c < cols; ++c) {
        TZTTableCellData* cell = t.GetCells(r, c);
        cell->Clear();
        cell->AddNL(u"Cell " + UTF8ToUTF16(std::to_string(r * cols + c + 1)) + u" ABC", 0, 0);
      }
    edit->ZTData->AddItem(u"", std::move(made));
    return t;
  }
  void ShowForm() {
    edit->Format();
    form->Show();
    edit->SetFocus();
    Pump(300);
  }
  // The screen point of (x, y) in the table's own coordinates.
  TPoint OnTable(TZTTableItemInfo& t, Integer x, Integer y) {
    const Integer d = zt::FirstDrawItemOf(*edit->ZTData, t.GetMyItemNo());
    const zt::TZTDrawLineInfo& di = *edit->ZTData->DrawItems[d];
    return edit->ClientToScreen(TPoint{di.Left + x - edit->HScrollPos(), di.Top + y - edit->VScrollPos() * edit->VSmallStep()});
  }
  // Runs the program's own loop for `ms`: it takes in every event the desktop has queued before
  // it handles the first of them, as a program busy with the last event does.
  static void RunLoop(Int64 ms) {
    const Int64 end = UiBackend().Now() + ms;
    while (UiBackend().Now() < end) Application().HandleMessage();
  }
  bool MoveTo(TPoint p) { return Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}); }
  TZTTableInplaceEdit* Edited(TZTTableItemInfo& t) {
    Integer row = -1, col = -1;
    return t.GetEditedCell(row, col);
  }
  static std::string Text(zt::TCustomZTData& data) {
    std::string text;
    for (Integer i = 0; i < data.ItemCount(); ++i)
      if (data.GetItemStyle(i) >= 0) text += UTF16ToUTF8(data.GetItemTextW(i));
    return text;
  }
};

// "Top paragraph.", a table of 2 x 3 cells and 200 lines; a click in the first cell's text opens
// its editor with the caret at the click; the pointer moved on with no button held selects
// nothing, and a letter typed goes in at the caret.
TEST_F(GtkTableEditPeer, TheClickThatOpensACellLeavesNothingSelected) {
  edit->AddNL(u"Top paragraph.", 0, 0);
  TZTTableItemInfo& table = AddTable(2, 3);
  for (int i = 0; i < 200; ++i) edit->AddNL(u"Line " + UTF8ToUTF16(std::to_string(i + 1)), 0, 0);
  ShowForm();
  TZTTableCellData& cell = *table.GetCells(0, 0);
  ASSERT_GT(cell.DrawItems.Count(), 0);
  const zt::TZTDrawLineInfo& text = *cell.DrawItems[0];
  // Over the text, between "Cell 1 " and "ABC" or near it.
  const Integer pad = table.PixelsX(table.CellHPadding());
  const TPoint click = OnTable(table, cell.Left() + pad + text.Left + text.Width * 7 / 10,
                               cell.Top() + table.PixelsY(table.CellVPadding()) + text.Top + text.Height / 2);
  ASSERT_TRUE(MoveTo(click));
  Pump(200);
  ASSERT_TRUE(Xdotool({"click", "1"}));
  RunLoop(300);
  ASSERT_NE(Edited(table), nullptr) << "the click opened no cell editor";
  TZTTableInplaceEdit& editor = *Edited(table);
  Pump(300);
  const Integer caret = editor.EditData().GetOffsetInCurItem();
  ASSERT_GT(caret, 1);
  ASSERT_TRUE(MoveTo(TPoint{click.x + 90, click.y}));
  RunLoop(300);
  ASSERT_TRUE(MoveTo(TPoint{click.x + 60, click.y + 3}));
  RunLoop(300);
  EXPECT_FALSE(zt::SelectionExists(*editor.ZTData, false, false)) << "the pointer's move selected text";
  EXPECT_FALSE(editor.ZTData->State.Contains(zt::ztstMakingSelection));
  ASSERT_TRUE(Xdotool({"type", "Z"}));
  ASSERT_TRUE(PumpUntil([&] { return Text(*editor.ZTData) != "Cell 1 ABC"; })) << "the letter never arrived";
  std::string expected = "Cell 1 ABC";
  expected.insert(static_cast<std::size_t>(caret - 1), "Z");
  EXPECT_EQ(Text(*editor.ZTData), expected);
}

}  // namespace
}  // namespace platform
