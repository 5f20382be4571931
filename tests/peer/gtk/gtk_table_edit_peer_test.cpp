// Tables in a plain editor on a real X display, driven by the mouse and keys through the X server
// and read back from the model and from screenshots: the click that opens a cell leaves nothing
// selected when the pointer moves on, and the guide line of a dragged column rule follows the
// pointer while the button is held and goes at the release.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/input_state.h"
#include "platform/ui/window_registry.h"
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
  // Pixels of the screen column x from top to bottom that differ between two shots.
  static Integer Changed(const Shot& a, const Shot& b, Integer x, Integer top, Integer bottom) {
    Integer n = 0;
    for (Integer y = top; y < bottom; ++y) n += a.At(TPoint{x, y}) != b.At(TPoint{x, y});
    return n;
  }
  // A press on the rule left of column 1 of t, whose top-left corner stands at screen point
  // corner (document coordinates of holder plus origin), drags of 20 and then 40 pixels to the
  // right and the release, through the X server: screenshots show the guide line at the pointer
  // over the holding document's window (window) and nowhere else while the button is held, and
  // no trace of it after the release. The rule's new start.
  Integer DragRuleWatchingTheScreen(TWinControl& window, zt::TCustomZTFormattedData& holder, TZTTableItemInfo& t,
                                    TPoint corner) {
    const TPoint press{corner.x + t.Fmt.ColStarts[1] - 1, corner.y + t.Fmt.RowStarts[1] + 3};
    const TPoint origin = window.ClientToScreen(TPoint{0, 0});
    const Integer top = origin.y, bottom = origin.y + std::min(holder.DocumentHeight, window.ClientHeight());
    EXPECT_TRUE(MoveTo(press));
    Pump(300);
    const Shot before = TakeShot();
    EXPECT_TRUE(before.valid);
    EXPECT_TRUE(Xdotool({"mousedown", "1"}));
    Pump(200);
    EXPECT_TRUE(MoveTo(TPoint{press.x + 20, press.y}));
    Pump(300);
    const Shot at20 = TakeShot();
    EXPECT_TRUE(MoveTo(TPoint{press.x + 40, press.y}));
    Pump(300);
    const Shot at40 = TakeShot();
    EXPECT_TRUE(Xdotool({"mouseup", "1"}));
    Pump(500);
    const Shot released = TakeShot();
    const Integer height = bottom - top;
    const Integer line20 = Changed(before, at20, press.x + 20, top, bottom);
    const Integer line40 = Changed(before, at40, press.x + 40, top, bottom);
    const Integer stayed20 = Changed(before, at40, press.x + 20, top, bottom);
    std::printf("guide line pixels of %d rows: %d at +20 px, %d at +40 px; %d left at +20 px\n", height, line20, line40,
                stayed20);
    EXPECT_GE(line20, height / 4) << "no guide line at the pointer 20 px on";
    EXPECT_GE(line40, height / 4) << "no guide line at the pointer 40 px on";
    EXPECT_EQ(stayed20, 0) << "the guide line stayed where the pointer was";
    EXPECT_EQ(Changed(before, at20, press.x, top, bottom), 0);
    // After the release the window shows what a fresh paint shows, but for the text caret, which
    // blinks.
    window.Invalidate();
    Pump(500);
    const Shot repainted = TakeShot();
    const TCaretState& caret = CaretState();
    const TPoint caretAt = caret.owner ? FindControl(caret.owner)->ClientToScreen(caret.pos) : TPoint{-9, -9};
    Integer left = 0;
    for (Integer x = origin.x; x < origin.x + window.ClientWidth(); ++x)
      if (x < caretAt.x - 1 || x > caretAt.x + caret.width) left += Changed(released, repainted, x, top, bottom);
    std::printf("pixels left by the release: %d\n", left);
    EXPECT_EQ(left, 0) << "the release left pixels a fresh paint does not show";
    return t.Fmt.ColStarts[1];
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

// "before", a table of 3 x 3 cells and "after": the guide line of a column rule pressed and
// dragged follows the pointer on the screen, and the release moves the rule there.
TEST_F(GtkTableEditPeer, TheGuideLineOfADraggedColumnRuleFollowsThePointer) {
  edit->AddNL(u"before", 0, 0);
  TZTTableItemInfo& table = AddTable(3, 3);
  edit->AddNL(u"after", 0, 0);
  ShowForm();
  const Integer start = table.Fmt.ColStarts[1];
  EXPECT_EQ(DragRuleWatchingTheScreen(*edit, *edit->ZTData, table, OnTable(table, 0, 0)), start + 40);
}

// A table in a cell: the cell's editor, a viewer of its own, shows the guide line of the inner
// table's rule.
TEST_F(GtkTableEditPeer, TheGuideLineOfATableInAnOpenCellFollowsThePointer) {
  edit->AddNL(u"before", 0, 0);
  TZTTableItemInfo& table = AddTable(3, 3);
  edit->AddNL(u"after", 0, 0);
  for (Integer r = 0; r < 3; ++r) table.GetCells(r, 1)->SetBestWidth(200);
  TZTTableCellData& cell = *table.GetCells(1, 1);
  cell.Clear();
  auto made = std::make_unique<TZTTableItemInfo>(2, 2, &cell);
  TZTTableItemInfo& inner = *made;
  made->ParaNo = 0;
  cell.AddItem(u"", std::move(made));
  table.Changed();
  ShowForm();
  table.EditCell(1, 1);
  Pump(300);
  TZTTableInplaceEdit* cellEditor = Edited(table);
  ASSERT_NE(cellEditor, nullptr);
  ASSERT_EQ(cellEditor->ZTData->GetItem(0), &inner);
  const zt::TZTDrawLineInfo& di = *cellEditor->ZTData->DrawItems[zt::FirstDrawItemOf(*cellEditor->ZTData, 0)];
  const TPoint corner = cellEditor->ClientToScreen(
      TPoint{di.Left - cellEditor->ZTData->GetHOffs(), di.Top - cellEditor->ZTData->GetVOffs()});
  const Integer start = inner.Fmt.ColStarts[1];
  EXPECT_EQ(DragRuleWatchingTheScreen(*cellEditor, *cellEditor->ZTData, inner, corner), start + 40);
}

}  // namespace
}  // namespace platform
