// The cell editor as part of the document around it: its links are numbered with the holding
// document's, it shows what the table shows under the cell, the caret enters the table from
// every side, the holding editor scrolls to the caret in the cell, and a table in a cell is
// edited inside its outer cell's editor.
#include "layout/doc_transforms.h"
#include "layout/hyperlink_ids.h"
#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/message_queue.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"
#include "tests/tables/table_paint_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

// "row:col text @offset" of the table's open editor; "none" without one.
std::string EditedAt(TZTTableItemInfo& t) {
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* editor = t.GetEditedCell(row, col);
  if (!editor) return "none";
  return std::to_string(row) + ":" + std::to_string(col) + " " + CellText(*editor->ZTData) + " @" +
         std::to_string(editor->EditData().GetOffsetInCurItem());
}

class InplaceEditorTest : public TableEditorFixture {
 protected:
  TZTTableInplaceEdit* Editor(TZTTableItemInfo& t) {
    Integer row = -1, col = -1;
    return t.GetEditedCell(row, col);
  }
  // The holding editor's arrow keys move the caret for real.
  void RealCaretKeys() { edit->Log().passThrough = true; }
};

// ---- Links.

// The links of the edited cell are numbered together with the rest of the document: the ids
// run on from the cells before it to the cells after it, and the holding document's lookup finds
// the link in the editor's document.
TEST_F(InplaceEditorTest, LinksOfTheEditedCellAreNumberedWithTheHoldingDocument) {
  const Integer jump = style.TextStyles()->Count();
  style.TextStyles()->Add()->SetJump(true);
  Doc().GetItem(0)->StyleNo = jump;
  SetText(*table->GetCells(0, 2), u"c", jump);
  SetText(*table->GetCells(1, 1), u"e", jump);
  SetText(*table->GetCells(2, 0), u"g", jump);
  table->Changed();
  edit->Format();
  table->EditCell(1, 1);
  TZTTableInplaceEdit* editor = Editor(*table);
  ASSERT_NE(editor, nullptr);

  EXPECT_EQ(editor->EditData().BuildJumpsInfo(true), -100);
  auto id = [](TCustomZTData& data, Integer itemNo) { return data.FirstJumpNo + data.GetItem(itemNo)->JumpID; };
  TZTTableInplaceZTData& cellDoc = editor->InplaceData();
  EXPECT_EQ((std::vector<Integer>{id(Doc(), 0), id(*table->GetCells(0, 2), 0), id(cellDoc, 0),
                                  id(*table->GetCells(2, 0), 0)}),
            (std::vector<Integer>{0, 1, 2, 3}));
  TCustomZTFormattedData* found = nullptr;
  Integer itemNo = -1;
  GetJumpPointLocation(Doc(), id(cellDoc, 0), found, itemNo);
  EXPECT_EQ(found, &cellDoc);
  EXPECT_EQ(itemNo, 0);
  GetJumpPointLocation(Doc(), 3, found, itemNo);
  EXPECT_EQ(found, table->GetCells(2, 0));
  EXPECT_TRUE(Doc().GetFlags().Contains(ztflUseJumps));

  // Clearing from the cell clears the whole document's numbering.
  editor->EditData().ClearJumpsInfo();
  EXPECT_FALSE(Doc().GetFlags().Contains(ztflUseJumps));
  EXPECT_FALSE(cellDoc.GetFlags().Contains(ztflUseJumps));
}

// ---- Background.

// Under the editor the cell looks as the table paints it: the pixels of the editor's background
// equal the document's at the same place (right of the cell's one-letter text, inside the grid).
TEST_F(InplaceEditorTest, TheEditorShowsTheBackgroundTheTablePaintsUnderTheCell) {
  platform::TBitmap tile(4, 4, platform::pf32bit);
  for (Integer y = 0; y < 4; ++y)
    for (Integer x = 0; x < 4; ++x) tile.Canvas()->SetPixel(x, y, (x + y) % 2 ? 0x2040C0 : 0xC0E0F0);
  struct BackgroundCase {
    const char* name;
    std::function<void(TZTTableItemInfo&, TZTTableCellData&)> setUp;
  };
  const std::vector<BackgroundCase> cases = {
      {"the cell's colour", [](TZTTableItemInfo&, TZTTableCellData& c) { c.SetColor(0x80C0FF); }},
      {"the cell's tiled picture",
       [&](TZTTableItemInfo&, TZTTableCellData& c) {
         c.SetBackgroundImage(&tile);
         c.SetBackgroundStyle(ztbsTiled);
       }},
      {"the cell's picture over its colour",
       [&](TZTTableItemInfo&, TZTTableCellData& c) {
         c.SetColor(0x30A030);
         c.SetBackgroundImage(&tile);
         c.SetBackgroundStyle(ztbsCentered);
       }},
      {"the table's tiled picture through a transparent cell",
       [&](TZTTableItemInfo& t, TZTTableCellData&) {
         t.SetBackgroundImage(&tile);
         t.SetBackgroundStyle(ztbsTiled);
       }},
      {"the table's colour through a transparent cell",
       [](TZTTableItemInfo& t, TZTTableCellData&) { t.SetColor(0xE0A0A0); }},
  };
  for (const BackgroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    table->DestroyInplace(true);
    table->SetColor(platform::clNone);
    table->SetBackgroundImage(nullptr);
    TZTTableCellData& cell = *table->GetCells(1, 1);
    cell.SetColor(platform::clNone);
    cell.SetBackgroundImage(nullptr);
    c.setUp(*table, cell);
    table->Changed();
    edit->Format();
    auto shot = PaintShot(Doc(), edit->ClientWidth(), edit->ClientHeight());

    table->EditCell(1, 1);
    TZTTableInplaceEdit* editor = Editor(*table);
    ASSERT_NE(editor, nullptr);
    const Integer w = editor->ClientWidth(), h = editor->ClientHeight();
    ASSERT_GT(w, 40);
    auto under = WhiteBitmap(w, h);
    editor->ZTData->DrawBackground(under->Canvas(), platform::TRect{0, 0, w, h}, style.GraphicInterface());
    Integer differing = 0, checked = 0;
    // The edges carry the dotted grid, which the editor draws over its background.
    for (Integer y = 1; y < h - 1; ++y)
      for (Integer x = 20; x < w - 1; ++x, ++checked)
        if (under->GetPixel(x, y) != shot->GetPixel(editor->Left() + x, editor->Top() + y)) ++differing;
    EXPECT_EQ(differing, 0) << "of " << checked;
  }
}

// ---- Entering the table with the caret.

TEST_F(InplaceEditorTest, TheCaretEntersTheTableFromEverySide) {
  RealCaretKeys();
  SetText(*table->GetCells(0, 1), u"bbbbbb");
  SetText(*table->GetCells(2, 1), u"hhhhhh");
  table->Changed();
  edit->Format();
  const TZTDrawLineInfo& tableDI = *Doc().DrawItems[table->DrawItemNo];
  // Past the third character of the middle column (10 pixels a character after the padding).
  const Integer x = tableDI.Left + table->Fmt.ColStarts[1] + table->PixelsX(table->CellHPadding()) + 31;
  struct EnterCase {
    const char* name;
    Integer itemNo, offs;
    platform::Word key;
    bool remembersX;
    std::string edited;
  };
  const std::vector<EnterCase> cases = {
      {"right from before the table: the first cell, at its start", 1, 0, platform::VK_RIGHT, false, "0:0 a @1"},
      {"left from after the table: the last cell, at its end", 1, 1, platform::VK_LEFT, false, "2:2 i @2"},
      {"down from above: the first row under the caret's x", 0, 1, platform::VK_DOWN, true, "0:1 bbbbbb @4"},
      {"up from below: the last row under the caret's x", 2, 1, platform::VK_UP, true, "2:1 hhhhhh @4"},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.name);
    table->DestroyInplace(true);
    H().Pump();
    PutCaret(c.itemNo, c.offs);
    if (c.remembersX) Doc().SetUpDownMovingX(x);
    Press(c.key);
    EXPECT_EQ(EditedAt(*table), c.edited);
  }
}

// A table that is not edited in place lets the caret pass; so does one whose cell refuses.
TEST_F(InplaceEditorTest, TheCaretPassesATableThatDoesNotTakeIt) {
  RealCaretKeys();
  TZTTableOptions options = table->Options();
  options.Exclude(zttoEditing);
  table->SetOptions(options);
  PutCaret(1, 0);
  Press(platform::VK_RIGHT);
  EXPECT_EQ(EditedAt(*table), "none");
  EXPECT_EQ(Caret(), "1:1");

  options.Include(zttoEditing);
  table->SetOptions(options);
  table->OnCellEditing = [](TZTTableItemInfo*, Integer, Integer, bool, bool& AllowEdit) { AllowEdit = false; };
  PutCaret(1, 0);
  Press(platform::VK_RIGHT);
  EXPECT_EQ(EditedAt(*table), "none");
  EXPECT_EQ(Caret(), "1:1");
}

// ---- Scrolling to the caret.

// The editor does not scroll itself: typing in a cell scrolled out of view scrolls the holding
// editor until the cell shows.
TEST_F(InplaceEditorTest, TypingInACellOutOfViewScrollsTheHoldingEditor) {
  for (int i = 0; i < 80; ++i) Doc().AddNL(u"line", 0, 0);
  edit->Format();
  table->EditCell(1, 1);
  TZTTableInplaceEdit* editor = Editor(*table);
  ASSERT_NE(editor, nullptr);
  edit->ScrollTo(800);
  H().Pump();
  ASSERT_LT(editor->Top() + editor->Height(), 0);
  Type(u"Q");
  EXPECT_EQ(EditedAt(*table), "1:1 Qe @2");
  EXPECT_GE(editor->Top(), 0);
  EXPECT_LE(editor->Top() + editor->Height(), edit->ClientHeight());
}

// ---- Clicks.

// The triple click that the opening click completes is the last click counted: a press right
// after it is a press of its own, not one more triple click.
TEST_F(InplaceEditorTest, APressAfterTheTripleClickIsAnOrdinaryPress) {
  table->EditCell(1, 1);
  TZTTableInplaceEdit* editor = Editor(*table);
  ASSERT_NE(editor, nullptr);
  ASSERT_GT(platform::GetMessageTime(), 1u);
  // Only the triple click is posted: the buttons are not relayed, and the press lands outside
  // any selection (no drag starts).
  editor->OnZTMouseDown = nullptr;
  editor->OnZTMouseUp = nullptr;
  const platform::LPARAM at = platform::MakeLParam(2, 2);
  editor->FClickTime = platform::GetMessageTime() - 1;
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);  // the double click
  editor->Perform(platform::WM_LBUTTONUP, 0, at);
  const std::size_t queued = platform::QueuedMessageCount();
  editor->Perform(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, at);  // the triple click
  editor->Perform(platform::WM_LBUTTONUP, 0, at);
  EXPECT_EQ(platform::QueuedMessageCount(), queued + 1);
  H().Pump();
  // The next press and release make a click, which the holding editor hears of after the
  // message (a triple click would post itself instead, and make no click).
  bool clicked = false;
  edit->OnClick = [&](platform::TObject*) { clicked = true; };
  SetSelectionBounds(editor->EditData(), 0, 1, 0, 1);
  const std::size_t before = platform::QueuedMessageCount();
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
  editor->Perform(platform::WM_LBUTTONUP, 0, at);
  EXPECT_EQ(platform::QueuedMessageCount(), before + 1);
  H().Pump();
  EXPECT_TRUE(clicked);
}

// A click in the text of a closed cell opens its editor with the caret at the click; the pointer
// moved on with no button held selects nothing, and a letter typed goes in at the caret. The same
// when the release was queued behind the press before the program handled it (a busy program
// finds both waiting): it goes to the cell's editor, which took the mouse with the press.
TEST_F(InplaceEditorTest, TheClickThatOpensACellLeavesNothingSelectedWhenThePointerMovesOn) {
  SetText(*table->GetCells(0, 0), u"Cell 1 ABC");
  table->Changed();
  edit->Format();
  const TZTTableCellData& cell = *table->GetCells(0, 0);
  ASSERT_GT(cell.DrawItems.Count(), 0);
  const TZTDrawLineInfo& text = *cell.DrawItems[0];
  Integer left = 0, top = 0;
  ASSERT_TRUE(GetItemClientCoords(Doc(), 1, left, top));
  const platform::TPoint at = edit->ClientToScreen(
      {left + cell.Left() + table->PixelsX(table->CellHPadding()) + text.Left + text.Width * 7 / 10,
       top + cell.Top() + table->PixelsY(table->CellVPadding()) + text.Top + text.Height / 2});
  for (const bool queuedTogether : {false, true}) {
    SCOPED_TRACE(queuedTogether ? "release queued behind the press" : "release after the press was handled");
    H().MouseMove(at);
    H().MouseDown(platform::mbLeft, at);
    if (!queuedTogether) H().Pump();
    H().MouseUp(platform::mbLeft, at);
    H().Pump();
    TZTTableInplaceEdit* editor = Editor(*table);
    ASSERT_NE(editor, nullptr);
    const Integer caret = editor->EditData().GetOffsetInCurItem();
    ASSERT_GT(caret, 1);
    EXPECT_EQ(platform::GetCapture(), 0u);
    EXPECT_FALSE(edit->ScrollTimerActive());
    H().MouseMove({at.x + 90, at.y});
    H().Pump();
    H().MouseMove({at.x + 60, at.y + 3});
    H().Pump();
    EXPECT_FALSE(SelectionExists(*editor->ZTData, false, false));
    EXPECT_FALSE(editor->ZTData->State.Contains(ztstMakingSelection));
    Type(u"Z");
    std::string expected = "Cell 1 ABC";
    expected.insert(static_cast<std::size_t>(caret - 1), "Z");
    EXPECT_EQ(EditedAt(*table), "0:0 " + expected + " @" + std::to_string(caret + 1));
    edit->Undo();
    table->DestroyInplace(true);
    H().Advance(1000);  // the next press is no double click
  }
}

// A click in a cell of a table that runs on below the window: the view stays where it is (it does
// not go to the table's end, which would take the cell away from under the pointer, and the
// release would select text from the click to there). A cell opened from the keyboard out of the
// view is still brought into it.
TEST_F(InplaceEditorTest, AClickInACellOfATableRunningPastTheWindowLeavesTheViewWhereItIs) {
  for (Integer c = 0; c < 3; ++c) table->GetCells(1, c)->SetBestHeight(500);
  table->Changed();
  edit->Format();
  H().Pump();
  ASSERT_EQ(edit->VScrollPos(), 0);
  ASSERT_GT(table->Fmt.RowStarts[2], edit->ClientHeight());
  const TZTTableCellData& cell = *table->GetCells(0, 0);
  Integer left = 0, top = 0;
  ASSERT_TRUE(GetItemClientCoords(Doc(), 1, left, top));
  const platform::TPoint at = edit->ClientToScreen({left + cell.Left() + 4, top + cell.Top() + 5});
  H().MouseMove(at);
  H().MouseDown(platform::mbLeft, at);
  H().Pump();
  EXPECT_EQ(edit->VScrollPos(), 0);
  H().MouseUp(platform::mbLeft, at);
  H().Pump();
  EXPECT_EQ(edit->VScrollPos(), 0);
  TZTTableInplaceEdit* editor = Editor(*table);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(SelectionExists(*editor->ZTData, false, false));
  Type(u"Z");
  EXPECT_EQ(EditedAt(*table), "0:0 Za @2");

  table->EditCell(2, 1);
  H().Pump();
  editor = Editor(*table);
  ASSERT_NE(editor, nullptr);
  EXPECT_GT(edit->VScrollPos(), 0);
  EXPECT_GE(editor->Top(), 0);
  EXPECT_LE(editor->Top() + editor->Height(), edit->ClientHeight());
}

// A press in the editor starts the holding editor's auto-scrolling (a drag may leave the view);
// the release stops it.
TEST_F(InplaceEditorTest, APressInTheEditorStartsTheHoldingEditorsAutoScroll) {
  table->EditCell(1, 1);
  TZTTableInplaceEdit* editor = Editor(*table);
  ASSERT_NE(editor, nullptr);
  ASSERT_FALSE(edit->ScrollTimerActive());
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakeLParam(3, 3));
  EXPECT_TRUE(edit->ScrollTimerActive());
  editor->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(3, 3));
  H().Pump();
  EXPECT_FALSE(edit->ScrollTimerActive());
}

// ---- A table in a cell.

class NestedInplaceTest : public InplaceEditorTest {
 protected:
  void SetUp() override {
    InplaceEditorTest::SetUp();
    TZTTableCellData& cell = *table->GetCells(1, 1);
    cell.Clear();
    auto made = std::make_unique<TZTTableItemInfo>(2, 2, &cell);
    inner = made.get();
    inner->ParaNo = 0;
    cell.AddItem(u"", std::move(made));
    NameCells(*inner);
    table->Changed();
    edit->Format();
  }
  TZTTableItemInfo* inner = nullptr;
};

// Editing a cell of the inner table opens the outer cell first; the typing lands in the inner
// cell, closing the outer editor closes both, and undo from the holding editor takes the typing
// back.
TEST_F(NestedInplaceTest, EditingAnInnerCellOpensTheOuterCellFirst) {
  inner->EditCell(1, 0);
  EXPECT_EQ(EditedAt(*table).substr(0, 4), "1:1 ");
  EXPECT_EQ(EditedAt(*inner), "1:0 c @1");
  TZTTableInplaceEdit* outerEditor = Editor(*table);
  TZTTableInplaceEdit* innerEditor = Editor(*inner);
  ASSERT_NE(outerEditor, nullptr);
  ASSERT_NE(innerEditor, nullptr);
  EXPECT_EQ(innerEditor->Parent(), outerEditor);
  EXPECT_EQ(inner->Rows().FMainZTData, outerEditor->ZTData);
  Type(u"Z");
  EXPECT_EQ(EditedAt(*inner), "1:0 Zc @2");

  table->DestroyInplace(true);
  H().Pump();
  EXPECT_EQ(EditedAt(*table), "none");
  EXPECT_EQ(EditedAt(*inner), "none");
  EXPECT_EQ(inner->Rows().FMainZTData, table->GetCells(1, 1));
  EXPECT_EQ(Dump(inner->Rows()), (Lines{"a b", "Zc d"}));
  ExpectSoundGrid(*inner);

  edit->Undo();
  H().Pump();
  table->DestroyInplace(true);
  H().Pump();
  EXPECT_EQ(Dump(inner->Rows()), (Lines{"a b", "c d"}));
  ExpectSoundGrid(*table);
  ExpectSoundGrid(*inner);
}

// A click on an inner cell opens the outer cell's editor, which passes the press on to the inner
// table, which opens its own editor on that cell.
TEST_F(NestedInplaceTest, AClickOnAnInnerCellOpensBothEditorsOuterFirst) {
  TZTTableCellData& outerCell = *table->GetCells(1, 1);
  TZTTableCellData& innerCell = *inner->GetCells(0, 1);
  const TZTDrawLineInfo& innerDI = *outerCell.DrawItems[inner->DrawItemNo];
  // The inner cell's middle in the outer table's coordinates.
  const Integer x = outerCell.Left() + table->PixelsX(table->CellHPadding()) + innerDI.Left + innerCell.Left() +
                    innerCell.Width() / 2;
  const Integer y = outerCell.Top() + outerCell.GetExtraVOffs() + table->PixelsY(table->CellVPadding()) +
                    innerDI.Top + innerCell.Top() + innerCell.Height() / 2;
  table->MouseDown(platform::mbLeft, {}, x, y, 1, &Doc());
  table->MouseUp(platform::mbLeft, {}, x, y, 1, &Doc());
  H().Pump();
  EXPECT_EQ(EditedAt(*table).substr(0, 4), "1:1 ");
  EXPECT_EQ(EditedAt(*inner).substr(0, 5), "0:1 b");
  Type(u"K");
  EXPECT_EQ(CellText(*Editor(*inner)->ZTData).find('K') != std::string::npos, true);
  table->DestroyInplace(true);
  H().Pump();
  ExpectSoundGrid(*inner);
  EXPECT_NE(Dump(inner->Rows())[0].find('K'), std::string::npos);
}

// The document is cleared while both editors are open: both go quietly.
TEST_F(NestedInplaceTest, ClearingTheDocumentWithBothEditorsOpen) {
  inner->EditCell(0, 0);
  ASSERT_NE(Editor(*inner), nullptr);
  edit->Clear();
  H().Pump();
  EXPECT_EQ(Doc().ItemCount(), 0);
}

}  // namespace
}  // namespace zt::table_test
