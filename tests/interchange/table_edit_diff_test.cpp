// The random edit sequences of tests/editor/edit_diff_support.h with three editors on two style
// sheets: the edited one and a second on its sheet, a third on a sheet with more text styles.
// The documents hold tables, some with a table in a cell; the edits add grid changes of the
// tables (every column or row deleted among them), lists applied, removed and re-levelled and
// paragraph and text styles applied over selections with the tables in them (the whole document
// now and then), edits in an open cell editor (pastes of copies from the other editors, RTF,
// typing, inserted text) closed again, copies from the other editors pasted into the document,
// and drags from an editor that is freed before the drop. With drags on, also
// moves of the holding text to just before a table that is a cell's first item, words dragged
// with the mouse out of an open cell, into the holding text, another cell or the same one (every
// letter kept), and another editor's items dragged with the mouse into an open cell (with
// clickOpens those cells are opened by a click in them, which must leave nothing selected when the
// pointer moves on). One Undo gives back the bytes before each drop and each edit through a cell,
// and one Redo those after it. After every edit the document loads back from what it saves (and a
// loaded copy saves what loads back to its bytes); undoing everything gives back the original
// bytes and redoing everything the edited ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interchange/document_interchange.h"
#include "interchange/rtf/rtf_import.h"
#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/drop_source.h"
#include "layout/selection.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "platform/rtl/streams.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "tests/editor/edit_diff_support.h"
#include "tests/layout/partial_format_test_support.h"
#include "viewer/drop_target.h"

namespace zt::edit_test {
namespace {

class TableEditDiffTest : public EditDiffTest {
 protected:
  void SetUp() override {
    EditDiffTest::SetUp();
    InstallDocumentInterchange();
    clipboard = true;
    // More text styles than the edited sheet has.
    while (otherSheet.TextStyles()->Count() <= style.TextStyles()->Count() + 2) {
      TFontInfo* font = otherSheet.TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(11 + otherSheet.TextStyles()->Count() % 5);
    }
    sameSheet = MakeEditor(style, 320);
    otherSheetEditor = MakeEditor(otherSheet, 430);
  }
  void TearDown() override {
    sameSheet.reset();
    otherSheetEditor.reset();
    EditDiffTest::TearDown();
  }
  std::unique_ptr<TTestEdit> MakeEditor(TZTStyle& sheet, Integer top) {
    auto e = std::make_unique<TTestEdit>();
    e->SetStyle(&sheet);
    e->SetParent(form.get());
    e->SetBounds(10, top, 300, 100);
    e->HandleNeeded();
    e->Clear();
    return e;
  }
  // One editor's document: words (on the other sheet in its last styles), a table of words.
  void Fill(TTestEdit& e) {
    e.Clear();
    const Integer own = e.Style() == &otherSheet ? e.Style()->TextStyles()->Count() - 1 : 0;
    const Integer styleNo = Pick(2) == 0 ? 0 : own;
    e.AddNL(Words(), styleNo, 0);
    const Integer cols = 1 + Pick(2);
    const Integer rows = 1 + Pick(2);
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, e.ZTData);
    table->ParaNo = 0;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->GetCells(r, c)) cell->AddNL(Words(), own, 0);
    e.AddItem(u"", std::move(table));
    e.AddNL(Words(), 0, 0);
    e.Format();
  }

  // A table of one or two rows and columns of words; now and then its first cell holds a table
  // of its own before a paragraph.
  void AddOwnItem() override {
    const Integer cols = 1 + Pick(2);
    const Integer rows = 1 + Pick(2);
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &Doc());
    table->ParaNo = 0;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->GetCells(r, c)) cell->AddNL(Words(), 0, 0);
    if (Pick(3) == 0) {
      TZTTableCellData& cell = *table->GetCells(0, 0);
      cell.Clear();
      auto inner = std::make_unique<TZTTableItemInfo>(2, 2, &cell);
      inner->ParaNo = 0;
      for (Integer r = 0; r < 2; ++r)
        for (Integer c = 0; c < 2; ++c) inner->GetCells(r, c)->AddNL(Words(), 0, 0);
      cell.AddItem(u"", std::move(inner));
      cell.AddNL(Words(), 0, 0);
    }
    edit->AddItem(u"", std::move(table));
  }
  std::vector<std::string> Formats() override { return {"ZTF", "RTF"}; }
  // The selection dragged and dropped on item itemNo of `target` (a cell, at any depth), a move
  // unless Ctrl is held: the effect the drop answered (none when no drag started).
  platform::UINT DropSelectionInto(TCustomZTFormattedData& target, Integer itemNo) {
    TZTDropSource* source = nullptr;
    Integer allowed = 0;
    platform::TRect box{};
    if (!Doc().InitDragging(source, allowed) || !source || !GetItemCoordsAbsRoot(target, itemNo, 0, false, box))
      return platform::DROPEFFECT_NONE;
    Doc().State.Include(ztstCanDragDropDeleteSelection);
    const platform::TPoint at{box.left - Doc().GetHOffs() + 15, box.top - Doc().GetVOffs() + 3};
    const platform::UINT effect = DropThere(*source, edit->ClientToScreen(at), static_cast<platform::UINT>(allowed));
    Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
    H().Pump();
    return effect;
  }

  std::vector<TZTTableItemInfo*> Tables() {
    std::vector<TZTTableItemInfo*> tables;
    for (Integer i = 0; i < Doc().ItemCount(); ++i)
      if (auto* t = dynamic_cast<TZTTableItemInfo*>(Doc().GetItem(i))) tables.push_back(t);
    return tables;
  }
  TZTTableItemInfo* AnyTable() {
    std::vector<TZTTableItemInfo*> tables = Tables();
    return tables.empty() ? nullptr : tables[static_cast<std::size_t>(Pick(static_cast<Integer>(tables.size())))];
  }
  // A random selection of e copied in the native format or as RTF.
  std::string CopyFrom(TTestEdit& e, const char* name) {
    Fill(e);
    const Integer last = e.ItemCount() - 1;
    const Integer s = Pick(last + 1), t = s + Pick(last - s + 1);
    e.SetSelectionBounds(s, e.EditData().GetOffsBeforeItem(s), t, e.EditData().GetOffsAfterItem(t));
    if (Pick(3) == 0) {
      e.CopyRTF();
      return std::string("RTF copy from ") + name;
    }
    e.CopyZTF();
    return std::string("copy from ") + name;
  }
  TTestEdit& Other(const char*& name) {
    if (Pick(2) == 0) {
      name = "the other sheet";
      return *otherSheetEditor;
    }
    name = "the same sheet";
    return *sameSheet;
  }

  std::string GridStep() {
    TZTTableItemInfo* table = AnyTable();
    if (!table || table->RowCount() == 0 || table->ColCount() == 0) return "no table for a grid change";
    const Integer r = Pick(table->RowCount()), c = Pick(table->ColCount());
    const Integer ro = Pick(table->RowCount() - r), co = Pick(table->ColCount() - c);
    table->Select(r, c, ro, co);
    const std::string where = " of " + std::to_string(r) + "," + std::to_string(c) + "+" + std::to_string(ro) + "," +
                              std::to_string(co);
    switch (Pick(5)) {
      case 0: table->DeleteSelectedCols(); return "delete columns" + where;
      case 1: table->DeleteSelectedRows(); return "delete rows" + where;
      case 2: table->InsertRowsBelow(1); return "insert a row" + where;
      case 3: table->InsertColsRight(1); return "insert a column" + where;
      default: table->MergeSelectedCells(true); return "merge" + where;
    }
  }
  // A list or style command over a random selection, or over the whole document, tables and all.
  std::string ListStep() {
    if (Pick(4) == 0)
      edit->SelectAll();
    else
      Place(true);
    const std::string selection = " " + Selection();
    switch (Pick(5)) {
      case 0: edit->ApplyListStyle(Pick(2), -1, 1, false); return "list over the selection" + selection;
      case 1: edit->RemoveLists(); return "lists removed from the selection" + selection;
      case 2: {
        const Integer delta = Pick(2) == 0 ? 1 : -1;
        edit->ChangeListLevels(delta);
        return "list levels changed by " + std::to_string(delta) + " over the selection" + selection;
      }
      case 3: {
        const Integer n = Pick(3);
        edit->ApplyParaStyle(n);
        return "paragraph style " + std::to_string(n) + " over the selection" + selection;
      }
      default: {
        const Integer n = Pick(2);
        edit->ApplyTextStyle(n);
        return "text style " + std::to_string(n) + " over the selection" + selection;
      }
    }
  }
  std::string CellStep() {
    TZTTableItemInfo* table = AnyTable();
    if (!table || table->RowCount() == 0 || table->ColCount() == 0) return "no table to edit a cell of";
    Integer r = Pick(table->RowCount()), c = Pick(table->ColCount()), mr = r, mc = c;
    if (!table->Rows().GetMainCell(r, c, mr, mc)) return "no cell";
    const char* name = "";
    std::string what = CopyFrom(Other(name), name);
    table->EditCell(mr, mc);
    auto* cellEditor = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
    if (!cellEditor) return what + ", cell " + std::to_string(mr) + "," + std::to_string(mc) + " not opened";
    TZTEditZTData& data = cellEditor->EditData();
    const Integer item = Pick(data.ItemCount());
    const Integer offs = data.GetOffsBeforeItem(item) + Pick(data.GetOffsAfterItem(item) - data.GetOffsBeforeItem(item) + 1);
    SetSelectionBounds(data, item, offs, item, offs);
    what += ", in cell " + std::to_string(mr) + "," + std::to_string(mc) + " at " + std::to_string(item) + ":" +
            std::to_string(offs);
    for (Integer n = 1 + Pick(3); n > 0; --n) {
      switch (Pick(4)) {
        case 0: edit->Paste(); what += " paste"; break;
        case 1: Type(u"ty"); what += " type"; break;
        case 2: edit->InsertText(u"in s"); what += " insert"; break;
        default: edit->PasteRTF(); what += " paste RTF"; break;
      }
    }
    // The table is as tall, row for row, and as wide, column for column, with the cell open as
    // with the same text once it closed.
    const Integer openHeight = table->Fmt.FHeight, openWidth = table->Fmt.FWidth;
    const std::vector<Integer> openRows = table->Fmt.RowHeights.Values();
    const std::vector<Integer> openCols = table->Fmt.ColWidths.Values();
    table->DestroyInplace(true);
    H().Pump();
    if (checkLayout && cellHeightDiff.empty() && (table->Fmt.FHeight != openHeight || table->Fmt.RowHeights.Values() != openRows))
      cellHeightDiff = "the table was " + std::to_string(openHeight) + " pixels high with the cell open, " +
                       std::to_string(table->Fmt.FHeight) + " after it closed";
    if (checkLayout && cellHeightDiff.empty() && (table->Fmt.FWidth != openWidth || table->Fmt.ColWidths.Values() != openCols))
      cellHeightDiff = "the table was " + std::to_string(openWidth) + " pixels wide with the cell open, " +
                       std::to_string(table->Fmt.FWidth) + " after it closed";
    return what + ", leave";
  }
  std::string PasteFromOther() {
    const char* name = "";
    std::string what = CopyFrom(Other(name), name);
    Place();
    edit->Paste();
    return what + ", paste";
  }
  std::string DragFromFreedEditor() {
    std::unique_ptr<TTestEdit> source = MakeEditor(Pick(2) == 0 ? otherSheet : style, 540);
    Fill(*source);
    source->SelectAll();
    TZTDropSource* data = nullptr;
    Integer allowed = 0;
    if (!source->ZTData->InitDragging(data, allowed) || !data) return "no drag";
    TZTDropTarget* target = edit->DropTarget();
    const platform::TPoint at = edit->ClientToScreen({5 + Pick(200), 5 + Pick(100)});
    platform::UINT effect = platform::DROPEFFECT_COPY;
    target->DragEnter(*data, 0, at, effect);
    source.reset();
    const bool drop = effect != platform::DROPEFFECT_NONE && Pick(4) != 0;
    if (drop) {
      effect = platform::DROPEFFECT_COPY;
      target->Drop(*data, 0, at, effect);
    } else {
      target->DragLeave();
    }
    return drop ? "drag from a freed editor dropped" : "drag from a freed editor left";
  }
  // A random selection of the holding text moved to just before a table that is the first item
  // of a cell: the drop caret stands in the outer cell, before the inner table.
  std::string MoveBeforeNestedTable() {
    for (Integer i = 0; i < Doc().ItemCount(); ++i) {
      auto* outer = dynamic_cast<TZTTableItemInfo*>(Doc().GetItem(i));
      TZTTableCellData* cell = outer && outer->RowCount() > 0 && outer->ColCount() > 0 ? outer->GetCells(0, 0) : nullptr;
      if (!cell || cell->ItemCount() == 0 || !dynamic_cast<TZTTableItemInfo*>(cell->GetItem(0))) continue;
      Integer x = 0, y = 0, cx = 0, cy = 0;
      if (!GetItemClientCoords(Doc(), i, x, y) || !GetItemClientCoords(*cell, 0, cx, cy)) return "nested table not shown";
      Place(true);
      const std::string what = "move of " + Selection() + " before the table in the first cell of item " + std::to_string(i);
      TZTDropSource* source = nullptr;
      Integer allowed = 0;
      if (!Doc().InitDragging(source, allowed) || !source) return "no " + what;
      Doc().State.Include(ztstCanDragDropDeleteSelection);
      const Integer letters = Letters();
      const platform::UINT effect =
          DropThere(*source, edit->ClientToScreen({x + cx + 2, y + cy + 3}), static_cast<platform::UINT>(allowed));
      Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
      CheckLetters(letters, effect, what);
      return what + ": effect " + std::to_string(effect);
    }
    return "no table in a first cell";
  }
  // A random cell of a random table opened in its editor (null when there is none); `cell`
  // names it. With clickOpens, a click in the part of the cell the editor shows opens it.
  TZTTableInplaceEdit* OpenAnyCell(std::string& cell) {
    TZTTableItemInfo* table = AnyTable();
    cell = "no table";
    if (!table || table->RowCount() == 0 || table->ColCount() == 0) return nullptr;
    Integer r = Pick(table->RowCount()), c = Pick(table->ColCount()), mr = r, mc = c;
    cell = "no cell";
    if (!table->Rows().GetMainCell(r, c, mr, mc)) return nullptr;
    cell = "cell " + std::to_string(mr) + "," + std::to_string(mc);
    if (!clickOpens || !OpenByClick(*table, mr, mc, cell)) table->EditCell(mr, mc);
    Integer row = -1, col = -1;
    return table->GetEditedCell(row, col);
  }
  // Clicks in the middle of the part of cell (row, col) the editor shows, the release queued
  // behind the press as a busy program finds them, then moves the pointer on with no button
  // held: the click opens the cell's editor and changes no text, and the move selects nothing.
  // False when the editor shows nothing of the cell.
  bool OpenByClick(TZTTableItemInfo& table, Integer row, Integer col, std::string& cell) {
    Integer left = 0, top = 0;
    const TZTTableCellData* data = table.GetCells(row, col);
    if (!data || !GetItemClientCoords(Doc(), table.GetMyItemNo(), left, top)) return false;
    const platform::TRect box{std::max<Integer>(left + data->Left(), 0), std::max<Integer>(top + data->Top(), 0),
                              std::min(left + data->Left() + data->Width(), edit->ClientWidth()),
                              std::min(top + data->Top() + data->Height(), edit->ClientHeight())};
    if (box.right - box.left < 4 || box.bottom - box.top < 4) return false;
    const platform::TPoint at = edit->ClientToScreen({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    cell += " clicked at " + std::to_string(at.x) + "," + std::to_string(at.y);
    const Integer letters = Letters();
    H().Advance(platform::GetDoubleClickTime() + 1);  // a click of its own
    H().MouseMove(at);
    H().MouseDown(platform::mbLeft, at);
    H().MouseUp(platform::mbLeft, at);
    H().Pump();
    H().MouseMove({at.x + 90, at.y});
    H().Pump();
    Integer r = -1, c = -1;
    TZTTableInplaceEdit* opened = table.GetEditedCell(r, c);
    if (Letters() != letters)
      stepDiff = "the click that opened " + cell + " changed the text";
    else if (platform::GetCapture() != 0)
      stepDiff = "the click that opened " + cell + " kept the mouse";
    else if (opened && (SelectionExists(*opened->ZTData, false, false) ||
                        opened->ZTData->State.Contains(ztstMakingSelection)))
      stepDiff = "the pointer moved on after the click that opened " + cell + " selected text";
    return true;
  }
  // Words selected in an open cell dragged with the mouse to a random point of the editor (the
  // holding text, another cell or the same one).
  std::string DragOutOfOpenCell() {
    std::string cell;
    TZTTableInplaceEdit* cellEditor = OpenAnyCell(cell);
    if (!cellEditor) return cell + " to drag from";
    TZTEditZTData& data = cellEditor->EditData();
    Integer s = Pick(data.ItemCount()), e = s + Pick(data.ItemCount() - s);
    const Integer so = data.GetOffsBeforeItem(s) + Pick(data.GetOffsAfterItem(s) - data.GetOffsBeforeItem(s) + 1);
    const Integer eo = e == s ? so + Pick(data.GetOffsAfterItem(e) - so + 1)
                              : data.GetOffsBeforeItem(e) + Pick(data.GetOffsAfterItem(e) - data.GetOffsBeforeItem(e) + 1);
    SetSelectionBounds(data, s, so, e, eo);
    const platform::TPoint to = AnyPoint();
    const bool copy = Pick(4) == 0;
    const std::string what = "drag of " + std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" +
                             std::to_string(eo) + " out of " + cell + (copy ? " with Ctrl" : "") + " to " +
                             std::to_string(to.x) + "," + std::to_string(to.y);
    const std::optional<platform::TPoint> press = PointOnSelection(*cellEditor, edit.get());
    if (!press) return "no " + what;
    const Integer letters = Letters();
    MouseDrag(*press, to, copy);
    CheckLetters(letters, copy ? platform::DROPEFFECT_COPY : platform::DROPEFFECT_MOVE, what);
    return what;
  }
  // Items of another editor dragged with the mouse to a random point of an open cell's editor,
  // whose own drop target takes them (a copy: they come from another editor).
  std::string DragIntoOpenCell() {
    std::string cell;
    TZTTableInplaceEdit* cellEditor = OpenAnyCell(cell);
    if (!cellEditor) return cell + " to drag into";
    const char* name = "";
    TTestEdit& other = Other(name);
    Fill(other);
    const Integer s = Pick(other.ItemCount()), e = s + Pick(other.ItemCount() - s);
    other.SetSelectionBounds(s, other.EditData().GetOffsBeforeItem(s), e, other.EditData().GetOffsAfterItem(e));
    const platform::TPoint to = cellEditor->ClientToScreen(
        {Pick(std::max<Integer>(cellEditor->ClientWidth(), 1)), Pick(std::max<Integer>(cellEditor->ClientHeight(), 1))});
    const std::string what = "drag of " + std::to_string(s) + "-" + std::to_string(e) + " from " + name + " into " +
                             cell + " at " + std::to_string(to.x) + "," + std::to_string(to.y);
    const std::optional<platform::TPoint> press = PointOnSelection(other);
    if (!press) return "no " + what;
    const Integer letters = Letters();
    MouseDrag(*press, to, false);
    CheckLetters(letters, platform::DROPEFFECT_COPY, what);
    return what;
  }
  // A screen point of the editor on its selection, where a press starts a drag; with `holding`
  // (the editor a cell's editor lies in) only a point that editor shows too: the part of a cell
  // scrolled out of the holding editor's view cannot be pressed.
  static std::optional<platform::TPoint> PointOnSelection(TCustomZentrovaEdit& editor,
                                                          TCustomZentrovaEdit* holding = nullptr) {
    TCustomZTFormattedData& data = *editor.ZTData;
    platform::TRect box{};
    GetSelectionClientRect(data, box);
    const auto shown = [holding](platform::TPoint screen) {
      if (!holding) return true;
      const platform::TPoint p = holding->ScreenToClient(screen);
      return p.x >= 0 && p.y >= 0 && p.x < holding->ClientWidth() && p.y < holding->ClientHeight();
    };
    for (Integer y = std::max<Integer>(box.top, 0); y < std::min(box.bottom, editor.ClientHeight()); y += 2)
      for (Integer x = std::max<Integer>(box.left, 0); x < std::min(box.right, editor.ClientWidth()); x += 2) {
        if (!shown(editor.ClientToScreen({x, y}))) continue;
        Integer no = -1, offs = -1;
        FindDrawItemForSel(data, x + data.GetHOffs(), y + data.GetVOffs(), no, offs, true, false, false, false,
                           data.HitTestMeasurer());
        if (no >= 0 && IsDrawItemPosInsideSelection(data, no, offs, true)) return editor.ClientToScreen({x, y});
      }
    return std::nullopt;
  }
  Integer OwnStepCount() override { return drags ? 9 : 6; }
  std::string OwnStep(Integer k) override {
    oneStep = k == 3 || k >= 5;  // the edits through a cell and the drops
    switch (k) {
      case 0:
      case 1: return GridStep();
      case 2: return ListStep();
      case 3: return CellStep();
      case 4: return PasteFromOther();
      case 5: return DragFromFreedEditor();
      case 6: return MoveBeforeNestedTable();
      case 7: return DragOutOfOpenCell();
      default: return DragIntoOpenCell();
    }
  }

  // Closes an open cell editor: its items go back into the cell.
  void CloseCells() {
    for (TZTTableItemInfo* table : Tables()) table->DestroyInplace(true);
  }
  std::string Bytes() override {
    CloseCells();
    return NativeBytes(*edit);
  }
  void UndoStep() override {
    edit->Undo();
    H().Pump();
  }
  void RedoStep() override {
    edit->Redo();
    H().Pump();
  }
  // What the document saves loads back into an editor on its sheet, and what that one saves
  // loads back to the same bytes.
  std::string CheckAfterStep() override {
    if (!cellHeightDiff.empty()) return std::exchange(cellHeightDiff, {});
    std::string saved = Bytes();
    for (int round = 0; round < 2; ++round) {
      std::unique_ptr<TTestEdit> copy = MakeEditor(style, 540);
      platform::TPointerStream in(saved);
      if (!copy->LoadZTFFromStream(in)) return round == 0 ? "what it saves does not load" : "a loaded copy's save does not load";
      const std::string again = NativeBytes(*copy);
      if (round == 1 && again != saved) return "a loaded copy's save loads to other bytes";
      saved = again;
    }
    return {};
  }

  std::string cellHeightDiff;  // found by the last cell edit, reported after its step
  bool clickOpens = false;     // the cells dragged out of and into are opened by a click
  TFixedStyle otherSheet;
  std::unique_ptr<TTestEdit> sameSheet, otherSheetEditor;
};

// Seed 1 (50 steps) found undo steps that did not give back the bytes (a list over a nested
// table); seed 15 (45 steps) a list taken back from a paragraph and a table that left the
// document as wide as they had made it; seed 38 (20 steps) the undo of a drop into a cell of a
// table inside a cell, which left the inner table's row as high as at the cell's former width;
// seed 32 (27 steps) rows with list markers deleted and undone, which left the markers after the
// table at the widths of their former numbers; seed 167 (11 steps) typing in an open cell that
// made the cell's words wider without making the editor taller, which left the columns shared
// as before until the cell closed; seeds 22 and 35 (50 steps) the undo of a paste ending in a
// table in the middle of a paragraph, which gave the lines after it the table's paragraph style;
// seeds 6, 50 and 169 (50 steps) a narrow cell opened with a disabled scroll bar that stayed when
// the bar was turned off, so the cell's text wrapped narrower than in the closed cell; seed 399
// (50 steps) Backspace over a selection from the end of an empty line after a line break, which
// left the line the rest joined laid out as before; seed 884 (60 steps) Ctrl+Backspace at the
// start of a paragraph, whose lines after line breaks took the style of the paragraph it joined
// without being laid out again; seed 545 (80 steps) the lists removed from a paragraph of a list
// marker and a table, which left the table inside the paragraph before it; seed 18 (50 steps) a
// list applied over paragraphs up to a table's start, which numbered the markers in its cells anew
// while the table kept the cells' lines; seed 318 (50 steps) an RTF copy and a paste that each
// part a surrogate pair, whose halves meet again in the pasted text; seed 20209 (94 steps) a cell
// merged with the one below it, which held a numbered table whose markers stayed in the list after
// those of the cell between; seed 20376 (150 steps) Delete over a selection that took a note out
// of a paragraph of line breaks, whose note on a later line took a narrower number without being
// laid out again; seed 106 (1 step) Backspace in an empty paragraph after a table, whose line went
// on with an object that then joined the table's line; seed 30067 (150 steps) a paste over a
// selection ending before a combining mark, whose deletion leaves the caret, and so the paste,
// after the mark; seed 41188 (102 steps) a paste that gave the caret's list paragraph another
// list, whose later markers, in a table's cells among them, took narrower numbers without being
// laid out again.
// ED_SEEDS, ED_FIRST and ED_STEPS run others.
TEST_F(TableEditDiffTest, RandomEditsOfTablesCellsAndCopiesBetweenEditorsUndoAndRedoToTheBytes) {
  RunSeeds({{1, 50}, {15, 45}, {38, 20}, {32, 27}, {167, 11}, {22, 50}, {35, 50}, {6, 50}, {50, 50}, {169, 50},
            {399, 50}, {884, 60}, {545, 80}, {18, 50}, {318, 50}, {20209, 94}, {20376, 150}, {106, 1},
            {30067, 150}, {41188, 102}});
}

// A list paragraph whose only item saves nothing in the native format (not registered) is read
// back as a marker followed by the next paragraph: the reader puts an empty text item after the
// marker as one of the inserted items, so that the undo of the insertion takes it out with them;
// a closed cell would add it unrecorded on taking its editor's items back.
TEST_F(TableEditDiffTest, AListParagraphThatSavesNothingIsPastedWithTextAfterItsMarker) {
  edit->Clear();
  edit->AddNL(u"xy", 0, 0);
  auto table = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
  table->GetCells(0, 0)->AddNL(u"cell", 0, 0);
  edit->AddItem(u"", std::move(table));
  Marker(*edit);
  auto unsaved = std::make_unique<TPropItem>(&Doc());
  unsaved->ParaNo = -1;  // continuing the marker's paragraph
  edit->AddItem(u"", std::move(unsaved));
  Marker(*edit);
  edit->AddNL(u"ab", 0, -1);
  edit->AddNL(u"after", 0, 0);
  Ready();
  const std::string before = Bytes();
  Select(0, 2, 5, 3);
  platform::TMemoryStream stream;
  ASSERT_TRUE(edit->SaveZTFToStream(stream, true));
  Select(6, 3, 6, 3);
  stream.SetPosition(0);
  ASSERT_TRUE(edit->InsertZTFFromStreamEd(stream));
  H().Pump();
  for (Integer i = 0; i < Doc().ItemCount(); ++i)
    if (Doc().GetItem(i)->StyleNo == ztsnListMarker)
      EXPECT_TRUE(i + 1 < Doc().ItemCount() && !Doc().IsParaStart(i + 1)) << "a marker alone at " << i << ": "
                                                                          << Short(Doc());
  const std::string pasted = Bytes();
  edit->Undo();
  H().Pump();
  EXPECT_TRUE(Bytes() == before) << ByteDifference(before, Bytes());
  edit->Redo();
  H().Pump();
  EXPECT_TRUE(Bytes() == pasted) << ByteDifference(pasted, Bytes());
}

// Words with an endnote moved into a closed cell of a table after them: the copy goes in numbered
// after the original and takes over its number when the original goes, and again on the move's
// undo and redo. The cell is laid out with the number it shows, as a fresh editor lays it out.
TEST_F(TableEditDiffTest, ANoteMovedIntoACellAfterItLaysTheCellOutWithItsNewNumber) {
  edit->Clear();
  edit->AddNL(u"xy", 0, 0);
  std::unique_ptr<TZTEndnoteItemInfo> note = TZTEndnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
  note->Document()->AddNL(u"note", 0, 0);
  edit->AddItem(u"", std::move(note));
  ContinueParagraph();
  auto made = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
  made->ParaNo = 0;
  made->GetCells(0, 0)->AddNL(u"cell", 0, 0);
  edit->AddItem(u"", std::move(made));
  edit->AddNL(u"after", 0, 0);
  Ready();
  Select(0, Doc().GetOffsBeforeItem(0), 1, Doc().GetOffsAfterItem(1));
  TZTDropSource* source = nullptr;
  Integer allowed = 0;
  ASSERT_TRUE(Doc().InitDragging(source, allowed) && source);
  Doc().State.Include(ztstCanDragDropDeleteSelection);
  TZTTableItemInfo& table = *Tables().front();
  Integer x = 0, y = 0;
  ASSERT_TRUE(GetItemClientCoords(*table.GetCells(0, 0), 0, x, y));
  const platform::UINT effect =
      DropThere(*source, edit->ClientToScreen({x + 45, y + 3}), static_cast<platform::UINT>(allowed));
  Doc().DoneDragging(effect == platform::DROPEFFECT_MOVE && Doc().State.Contains(ztstCanDragDropDeleteSelection));
  H().Pump();
  ASSERT_EQ(effect, platform::DROPEFFECT_MOVE);
  // The cell as a fresh editor of the same bytes lays it out ("" when alike).
  const auto cellAgainstFresh = [&] {
    const std::string bytes = Bytes();
    std::unique_ptr<TTestEdit> fresh = MakeEditor(style, 540);
    fresh->SetBounds(edit->Left(), 540, edit->Width(), edit->Height());
    platform::TPointerStream in(bytes);
    if (!fresh->LoadZTFFromStream(in)) return std::string("the bytes do not load");
    fresh->Format();
    for (Integer i = 0; i < fresh->ItemCount(); ++i)
      if (auto* other = dynamic_cast<TZTTableItemInfo*>(fresh->EditData().GetItem(i)))
        return fmt_test::FirstDifference(fmt_test::Snapshot(*Tables().front()->GetCells(0, 0)),
                                         fmt_test::Snapshot(*other->GetCells(0, 0)));
    return std::string("no table in the fresh editor");
  };
  EXPECT_EQ(cellAgainstFresh(), "") << "after the move";
  edit->Undo();
  H().Pump();
  edit->Redo();
  H().Pump();
  EXPECT_EQ(cellAgainstFresh(), "") << "after the redo";
}

// Deleting from just after a list marker to just before a table in the next paragraph leaves an
// empty text item after the marker (a table cannot join the marker's line): in an open cell, the
// table is as tall with the cell open as once it closed, and one Undo gives the bytes back.
TEST_F(TableEditDiffTest, ADeletionFromAListMarkerToATableKeepsTextAfterTheMarker) {
  edit->Clear();
  edit->AddNL(u"xy", 0, 0);
  auto made = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
  made->ParaNo = 0;
  TZTTableCellData& cell = *made->GetCells(0, 0);
  cell.Clear();
  edit->AddItem(u"", std::move(made));
  edit->AddNL(u"after", 0, 0);
  // Two list paragraphs (the first empty), a table and a paragraph in the cell.
  for (const char16_t* words : {u"", u"bb"}) {
    cell.AddItem(u"", std::make_unique<TZTMarkerItemInfo>(&cell, 0, 0, 1, false));
    cell.AddMarkerInList(cell.ItemCount() - 1);
    cell.AddNL(words, 0, -1);
  }
  auto inner = std::make_unique<TZTTableItemInfo>(1, 1, &cell);
  inner->ParaNo = 0;
  inner->GetCells(0, 0)->AddNL(u"inner", 0, 0);
  cell.AddItem(u"", std::move(inner));
  cell.AddNL(u"last", 0, 0);
  Ready();
  const std::string before = Bytes();
  TZTTableItemInfo& table = *Tables().front();
  table.EditCell(0, 0);
  auto* cellEditor = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
  ASSERT_TRUE(cellEditor);
  TZTEditZTData& data = cellEditor->EditData();
  Integer marker = 0, inside = 0;
  while (marker < data.ItemCount() && data.GetItem(marker)->StyleNo != ztsnListMarker) ++marker;
  while (inside < data.ItemCount() && !dynamic_cast<TZTTableItemInfo*>(data.GetItem(inside))) ++inside;
  ASSERT_LT(marker + 3, inside);
  ASSERT_LT(inside, data.ItemCount());
  SetSelectionBounds(data, marker, data.GetOffsAfterItem(marker), inside, data.GetOffsBeforeItem(inside));
  cellEditor->DeleteSelection();
  H().Pump();
  ASSERT_LT(marker + 1, data.ItemCount());
  EXPECT_FALSE(data.IsParaStart(marker + 1)) << "the marker is alone in its paragraph";
  const Integer openHeight = table.Fmt.FHeight;
  table.DestroyInplace(true);
  H().Pump();
  EXPECT_EQ(table.Fmt.FHeight, openHeight);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  edit->Undo();
  H().Pump();
  EXPECT_TRUE(Bytes() == before) << ByteDifference(before, Bytes());
}

// A list whose markers show their number eight times ("11111111." for 1): a marker numbered with
// one more digit is wider by a tab stop.
Integer AddWideNumberedList(TZTStyle& sheet) {
  TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
  level->SetListType(ztlstDecimal);
  level->SetFormatString("%0:s%0:s%0:s%0:s%0:s%0:s%0:s%0:s.");
  return sheet.ListStyles()->Count() - 1;
}

// A table of rows rows of one cell each, a paragraph of listNo.
void AddNumberedTable(TTestEdit& e, Integer listNo, Integer rows) {
  auto made = std::make_unique<TZTTableItemInfo>(rows, 1, e.ZTData);
  made->ParaNo = 0;
  TZTTableItemInfo& table = *made;
  e.AddItem(u"", std::move(made));
  for (Integer r = 0; r < rows; ++r) {
    TZTTableCellData& cell = *table.GetCells(r, 0);
    cell.AddItem(u"", std::make_unique<TZTMarkerItemInfo>(&cell, listNo, 0, 1, false));
    cell.AddMarkerInList(cell.ItemCount() - 1);
    cell.AddNL(u"cell", 0, -1);
  }
}

// Paragraphs after markers of listNo (listed), plain ones and then a table whose one cell is a
// paragraph of listNo: the cell's marker numbers on from those before the table.
void ListBeforeANumberedCell(TTestEdit& e, Integer listNo, Integer listed, Integer plain) {
  e.Clear();
  for (Integer i = 0; i < listed; ++i) {
    Marker(e, false, listNo);
    Cont(e, u"item");
  }
  for (Integer i = 0; i < plain; ++i) Para(e, u"plain");
  AddNumberedTable(e, listNo, 1);
  Para(e, u"after");
}

// A list applied over the paragraphs up to the table's start (the selection only touches the
// table) numbers the cell's marker 11 where it was 3: the cell is laid out with the wider number.
TEST_F(TableEditDiffTest, AListUpToATableLaysOutTheCellsWhoseMarkersItRenumbered) {
  ListBeforeANumberedCell(*edit, AddWideNumberedList(style), 2, 8);
  Ready();
  const Integer table = 12;
  Select(4, 0, table, Doc().GetOffsBeforeItem(table));
  edit->ApplyListStyle(style.ListStyles()->Count() - 1, -1, 1, false);
  H().Pump();
  EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
}

// Deleting a row that held a list paragraph numbers the cell of the table after it 9 where it was
// 10: that cell is laid out with the narrower number.
TEST_F(TableEditDiffTest, ARowDeletedWithAMarkerLaysOutTheCellsAfterItWithTheirNewNumbers) {
  const Integer listNo = AddWideNumberedList(style);
  edit->Clear();
  for (Integer i = 0; i < 7; ++i) {
    Marker(*edit, false, listNo);
    Cont(*edit, u"item");
  }
  AddNumberedTable(*edit, listNo, 2);
  AddNumberedTable(*edit, listNo, 1);
  Para(*edit, u"after");
  Ready();
  Tables().front()->DeleteRows(0, 1, false);
  H().Pump();
  EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
}

// The list markers' shown numbers in document order, the cells' (nested ones too) in place.
std::string MarkerNumbers(TCustomZTData& doc) {
  std::string numbers;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item))
      numbers += (numbers.empty() ? "" : " ") + std::string(marker->DisplayString.begin(), marker->DisplayString.end());
    else if (item->GetBoolValue(ztbpHasSubZTData))
      TCustomZTData::ForEachSubDocument(*item, [&](TCustomZTData& sub) {
        const std::string inner = MarkerNumbers(sub);
        numbers += (numbers.empty() || inner.empty() ? "" : " ") + inner;
        return true;
      });
  }
  return numbers;
}

// A list paragraph pasted into an open cell goes into the lists after the markers of the cells
// before it: the cell before keeps its number, and the pasted one takes the next.
TEST_F(TableEditDiffTest, AListParagraphPastedIntoAnOpenCellIsNumberedAfterTheCellsBeforeIt) {
  edit->Clear();
  Marker(*edit);
  Cont(*edit, u"first");
  auto made = std::make_unique<TZTTableItemInfo>(1, 2, &Doc());
  made->ParaNo = 0;
  TZTTableCellData& left = *made->GetCells(0, 0);
  made->GetCells(0, 1)->AddNL(u"right", 0, 0);
  edit->AddItem(u"", std::move(made));
  left.AddItem(u"", std::make_unique<TZTMarkerItemInfo>(&left, 0, 0, 1, false));
  left.AddMarkerInList(left.ItemCount() - 1);
  left.AddNL(u"left", 0, -1);
  Para(*edit, u"after");
  Ready();
  ASSERT_EQ(MarkerNumbers(Doc()), "1. 2.");
  Select(0, 0, 1, Doc().GetOffsAfterItem(1));
  platform::TMemoryStream stream;
  ASSERT_TRUE(edit->SaveZTFToStream(stream, true));
  TZTTableItemInfo& table = *Tables().front();
  table.EditCell(0, 1);
  auto* cellEditor = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
  ASSERT_TRUE(cellEditor);
  SetSelectionBounds(cellEditor->EditData(), 0, 0, 0, 0);
  stream.SetPosition(0);
  ASSERT_TRUE(cellEditor->InsertZTFFromStreamEd(stream));
  H().Pump();
  table.DestroyInplace(true);
  H().Pump();
  EXPECT_EQ(MarkerNumbers(Doc()), "1. 2. 3.");
  EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
}

// A 1x1 table after the items of doc whose cell reads "cell" and an endnote.
void AddTableWithANote(TCustomZTData& doc) {
  auto made = std::make_unique<TZTTableItemInfo>(1, 1, &doc);
  made->ParaNo = 0;
  TZTTableCellData& cell = *made->GetCells(0, 0);
  cell.AddNL(u"cell", 0, 0);
  std::unique_ptr<TZTEndnoteItemInfo> note = TZTEndnoteItemInfo::CreateEx(&cell, 0, 1, false);
  note->Document()->AddNL(u"note", 0, 0);
  cell.AddItem(u"", std::move(note));
  cell.GetItem(cell.ItemCount() - 1)->SetSameAsPrev(true);
  doc.AddItem(u"", std::move(made));
}
void AddTableWithANote(TTestEdit& e) { AddTableWithANote(*e.ZTData); }

// Words with three endnotes moved into a cell of a table, or of a table inside its cell, before a
// table whose cell holds an endnote: that note now counts fourth, and its cell is laid out with
// its new number, as a fresh editor lays it out. So too when the note stands in a table three
// deep, in the cell of a table after the words in the cell they go into.
TEST_F(TableEditDiffTest, NotesMovedIntoACellLayOutTheNotesOfTheTablesAfterIt) {
  enum TTarget { kCell, kCellOfTableInCell, kCellBeforeNestedNote };
  for (const TTarget into : {kCell, kCellOfTableInCell, kCellBeforeNestedNote}) {
    SCOPED_TRACE(into == kCell                 ? "into a cell"
                 : into == kCellOfTableInCell ? "into the cell of a table in a cell"
                                               : "into a cell before a note three tables deep");
    edit->Clear();
    edit->AddNL(u"xy", 0, 0);
    auto made = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
    made->ParaNo = 0;
    TZTTableCellData& madeCell = *made->GetCells(0, 0);
    madeCell.Clear();
    if (into == kCellBeforeNestedNote) madeCell.AddNL(u"outer", 0, 0);
    auto inner = std::make_unique<TZTTableItemInfo>(1, 1, &madeCell);
    inner->ParaNo = 0;
    inner->GetCells(0, 0)->AddNL(u"inner", 0, 0);
    if (into == kCellBeforeNestedNote) AddTableWithANote(*inner->GetCells(0, 0));
    madeCell.AddItem(u"", std::move(inner));
    if (into != kCellBeforeNestedNote) madeCell.AddNL(u"outer", 0, 0);
    edit->AddItem(u"", std::move(made));
    AddTableWithANote(*edit);
    edit->AddNL(u"words", 0, 0);
    for (int n = 0; n < 3; ++n) {
      std::unique_ptr<TZTEndnoteItemInfo> note = TZTEndnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
      note->Document()->AddNL(u"note", 0, 0);
      edit->AddItem(u"", std::move(note));
      ContinueParagraph();
    }
    edit->AddNL(u"after", 0, 0);
    // Read back, so that the notes in the cells are numbered.
    platform::TMemoryStream bytes;
    ASSERT_TRUE(edit->SaveZTFToStream(bytes, false));
    bytes.SetPosition(0);
    ASSERT_TRUE(edit->LoadZTFFromStream(bytes));
    Ready();
    TZTTableCellData& outer = *static_cast<TZTTableItemInfo*>(Doc().GetItem(1))->GetCells(0, 0);
    const Integer innerNo = into == kCellBeforeNestedNote ? 1 : 0;
    TZTTableCellData& innerCell = *static_cast<TZTTableItemInfo*>(outer.GetItem(innerNo))->GetCells(0, 0);
    Select(3, 0, 6, Doc().GetOffsAfterItem(6));
    TZTTableCellData& target = into == kCellOfTableInCell ? innerCell : outer;
    ASSERT_EQ(DropSelectionInto(target, into == kCellBeforeNestedNote ? 0 : target.ItemCount() - 1),
              platform::DROPEFFECT_MOVE);
    ASSERT_NE(Short(target).find("words"), std::string::npos) << Short(Doc());
    EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
  }
}

// Words moved into a cell, which widen its table past the window: the document widens, and the
// paragraphs before the table wrap into fewer lines. Undone and redone, the redo lays out the
// cell's change first (the document widens again) and then the holding text it took the words
// from, on the layout the cell's change left (seed 30573 at 150 steps).
TEST_F(TableEditDiffTest, AMoveIntoACellThatWidensTheDocumentRedoesAsTheFullPass) {
  edit->SetBounds(10, 10, 260, 300);
  edit->Clear();
  std::u16string words;
  for (int n = 0; n < 90; ++n) words += u"ab ";
  edit->AddNL(words, 0, 0);
  edit->AddNL(u"cc", 0, 0);
  edit->AddNL(u"b\U0001F600", 0, 0);
  edit->AddNL(std::u16string(18, u'w') + u" zz", 0, 0);
  auto made = std::make_unique<TZTTableItemInfo>(1, 2, &Doc());
  made->ParaNo = 0;
  made->GetCells(0, 0)->AddNL(u"xxxx", 0, 0);
  made->GetCells(0, 1)->AddNL(std::u16string(20, u'w'), 0, 0);
  TZTTableCellData& cell = *made->GetCells(0, 0);
  edit->AddItem(u"", std::move(made));
  edit->AddNL(u"after", 0, 0);
  Ready();
  const Integer narrow = Doc().DocumentWidth;
  Select(2, 2, 3, 19);
  ASSERT_EQ(DropSelectionInto(cell, 0), platform::DROPEFFECT_MOVE);
  ASSERT_NE(Short(cell).find("www"), std::string::npos) << Short(Doc());
  ASSERT_GT(Doc().DocumentWidth, narrow) << "the table in the cell widens the document";
  EXPECT_EQ(LayoutDifference(), "");
  for (const bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "redo" : "undo");
    redo ? edit->Redo() : edit->Undo();
    H().Pump();
    EXPECT_EQ(LayoutDifference(), "");
  }
}

// In an open cell, a word wider than the window (the document widens), an endnote before the one
// after the table (which it renumbers, so that the holding document is laid out in full), and the
// word deleted again (the document narrows): one Undo takes the three back. Undoing the note lays
// the holding document out with the wide word still in the cell, and the word's own undo must
// narrow the document again, as must each later change of the cell from there.
TEST_F(TableEditDiffTest, UndoOfACellsEditsPastALaterNoteNarrowsTheDocumentAgain) {
  edit->SetBounds(10, 10, 260, 300);
  edit->Clear();
  edit->AddNL(u"xy", 0, 0);
  auto made = std::make_unique<TZTTableItemInfo>(1, 2, &Doc());
  made->ParaNo = 0;
  made->GetCells(0, 0)->AddNL(u"ab", 0, 0);
  made->GetCells(0, 1)->AddNL(u"cd", 0, 0);
  TZTTableItemInfo& table = *made;
  edit->AddItem(u"", std::move(made));
  edit->AddNL(u"after", 0, 0);
  std::unique_ptr<TZTEndnoteItemInfo> later = TZTEndnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
  later->Document()->AddNL(u"note", 0, 0);
  edit->AddItem(u"", std::move(later));
  Doc().GetItem(Doc().ItemCount() - 1)->SetSameAsPrev(true);
  Ready();
  const Integer narrow = Doc().DocumentWidth;

  table.EditCell(0, 0);
  auto* cellEditor = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
  ASSERT_NE(cellEditor, nullptr);
  TZTEditZTData& cell = cellEditor->EditData();
  const Integer ab = cell.ItemCount() - 1;
  cellEditor->SetSelectionBounds(ab, 3, ab, 3);
  const std::u16string wide(60, u'w');
  cellEditor->InsertText(wide);
  ASSERT_GT(Doc().DocumentWidth, narrow) << "the word widens the document";
  std::unique_ptr<TZTEndnoteItemInfo> note = TZTEndnoteItemInfo::CreateEx(&cell, 0, 1, false);
  note->Document()->AddNL(u"new", 0, 0);
  ASSERT_TRUE(cellEditor->InsertItem(u"", std::move(note)));
  cellEditor->SetSelectionBounds(ab, 3, ab, 3 + static_cast<Integer>(wide.size()));
  cellEditor->DeleteSelection();
  table.DestroyInplace(true);
  H().Pump();
  ASSERT_EQ(Short(*table.GetCells(0, 0)).find("www"), std::string::npos) << Short(*table.GetCells(0, 0));
  ASSERT_EQ(Doc().DocumentWidth, narrow);
  ASSERT_EQ(LayoutDifference(), "");
  for (const bool redo : {false, true}) {
    SCOPED_TRACE(redo ? "redo" : "undo");
    redo ? edit->Redo() : edit->Undo();
    H().Pump();
    EXPECT_EQ(Doc().DocumentWidth, narrow);
    EXPECT_EQ(LayoutDifference(), "");
  }
}

// A selection from the start of a table whose cell holds an endnote to the start of another such
// table, deleted with Delete or replaced by Enter: the note of the table that stays, now in the
// caret's paragraph, counts first, and its cell is laid out with that number.
TEST_F(TableEditDiffTest, NotesDeletedBeforeATableLayOutItsCellWithItsNewNumber) {
  for (const char* key : {"DEL", "ENTER", "DELSEL"}) {
    SCOPED_TRACE(key);
    edit->Clear();
    for (int n = 0; n < 2; ++n) {
      AddTableWithANote(*edit);
      edit->AddNL(u"words", 0, 0);
    }
    Ready();
    Select(0, Doc().GetOffsBeforeItem(0), 2, Doc().GetOffsBeforeItem(2));
    Act(key);
    H().Pump();
    EXPECT_EQ(DifferenceFromFreshLoad(*edit), "") << Short(Doc());
  }
}

// A word wider than the window with ten endnotes pasted before a table whose cell holds an endnote:
// the paste is laid out in full, and the cell is laid out with the wider number its note now has
// (11), as a fresh editor lays it out.
TEST_F(TableEditDiffTest, AWidePasteWithANoteLaysOutTheCellsOfTheTablesAfterIt) {
  TTestEdit& source = *sameSheet;
  source.AddNL(std::u16string(80, u'w'), 0, 0);
  for (int n = 0; n < 10; ++n) {
    std::unique_ptr<TZTEndnoteItemInfo> note = TZTEndnoteItemInfo::CreateEx(source.ZTData, 0, 1, false);
    note->Document()->AddNL(u"note", 0, 0);
    source.AddItem(u"", std::move(note));
    source.GetItem(source.ItemCount() - 1)->SetSameAsPrev(true);
  }
  source.Format();
  platform::TMemoryStream stream;
  ASSERT_TRUE(source.SaveZTFToStream(stream, false));

  edit->Clear();
  edit->AddNL(u"xy", 0, 0);
  AddTableWithANote(*edit);
  static_cast<TZTTableItemInfo*>(Doc().GetItem(1))->SetBestWidth(120);  // it keeps its width
  Ready();
  Select(0, 0, 0, 0);
  stream.SetPosition(0);
  ASSERT_TRUE(edit->InsertZTFFromStreamEd(stream));
  H().Pump();
  ASSERT_NE(Short(Doc()).find("www"), std::string::npos) << Short(Doc());
  EXPECT_EQ(DifferenceFromFreshLoad(*edit), "") << Short(Doc());
}

// The same with drags and drops: within the editor, onto tables in cells, out of and into open cells,
// empty ones, and from editors freed while the drag is held.
// Seeds 92 and 44 (50 steps): a refused move (one that deleted the selection first and then
// inserted nothing) took its deletion back without laying the text out again.
// Seed 64 (5 steps): a move into a cell brought notes there, whose new numbers the notes after the
// table took without being laid out again. Seed 56 (18 steps): a copy of a table whose cells held
// notes went in, and the notes after it kept the widths of their former numbers. Seed 45 (33
// steps): Shift+Enter over a selection into a right-to-left paragraph left the lines after a line
// break in the joined paragraph aligned as before. Seed 62 (45 steps): a copy with notes dropped
// into an open cell was laid out in the cell alone, and the notes after the table kept the widths
// of their former numbers. Seeds 84 and 128 (50 steps): the same, found by the undo of a move and
// of a later drag. Seeds 24, 154 and 162 (50 steps): cells opened with the scroll bar of the
// seeds above, found by the undo of a drag out of a cell and a drop from a freed editor. Seeds 149
// (3 steps) and 73 (23 steps): the redo of a move into a cell, which opened the cell and then
// deleted the holding text under it, left the holding text's caret on lines it no longer had.
// Seed 621 (80 steps): rows deleted with a note in a cell, after which the notes after the table
// kept the widths of their former numbers. Seed 708 (50 steps): Backspace over a selection from
// the end of an empty line after a line break, which left the line the rest joined laid out as
// before. Seed 180 (45 steps): a deletion renumbered the lists in the cells of a table below,
// whose columns the narrower cells shared otherwise under the same table width, and the table
// kept its columns until a cell was opened. Seed 746 (50 steps): typing and a paste in an open
// cell of a numbered table, whose undo laid the whole document out with the typing still there and
// then took the typing back without narrowing the document again. Seed 509 (50 steps): a move into
// a closed cell of text holding a list paragraph whose only item saves nothing, which the cell
// read as a marker alone in its paragraph and completed unrecorded when it closed. Seed 363 (50
// steps): a move of text with an endnote into a cell of a table after it, and its redo, which
// numbered the note anew in the cell without laying the cell out again: the cell kept the line
// that the former number's width had taken until it was opened. Seed 420 (50 steps): a move out of
// an open cell of words from just after a list marker to just before a table, which left the
// marker alone in its paragraph. Seed 78 (35 steps): a copy with list paragraphs dropped into an
// open cell, whose markers went into the lists before those of the cells before it, so that those
// cells showed later numbers. Seed 189 (50 steps): a move with endnotes into a cell of a table in a
// cell, which laid out the holding text with the cached cells of a later table whose note it
// renumbered. Seeds 324 and 817 (50 steps): a move before a table of words wider than the
// document, laid out in full with the table's cached cells, whose notes it renumbered. Seed 803
// (50 steps): Enter over a selection up to a table, which renumbered the notes in that table's
// cells, now in the caret's paragraph, without laying them out again. Seeds 40302 (72 steps) and
// 40237 (142 steps): a text style over a selection holding a table whose cell holds a numbered
// table, whose cells were laid out while the cell was on loan to the temporal editor that ran the
// style through it, and kept the narrower markers they had there.
// The drags out of and into open cells, the cells opened by a click in them whose release a busy
// program finds queued behind the press. Seed 30022 (150 steps): a copy as RTF of a table followed
// by one whose columns were all deleted, whose rows without cells the paste added to the first
// table as empty cells. Seed 30573 (110 steps): the redo of a move into a cell that widened the
// document, which laid out the holding text's deletion where its lines had stood before. Seed 42024
// (35 steps, both tests): the undo of a cell's edits whose later notes the holding document was laid
// out for in full while the cell was still wider than it had been, which kept that width.
TEST_F(TableEditDiffTest, RandomDragsOfCellsOpenedByAClickKeepEveryLetterAndSelectNothingOnTheWay) {
  drags = true;
  clickOpens = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {4, 50}, {5, 50}, {6, 50}, {7, 50}, {8, 50}, {9, 50}, {10, 50}, {11, 50},
            {12, 50}, {13, 50}, {14, 50}, {15, 50}, {16, 50}, {30022, 150}, {30573, 110}, {42024, 35}});
}

TEST_F(TableEditDiffTest, RandomDragsAndDropsOfTablesAndCellsKeepEveryLetterAndUndoToTheBytes) {
  drags = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {92, 50}, {44, 50}, {64, 5}, {56, 18}, {45, 33}, {62, 45}, {84, 50}, {128, 50},
            {24, 50}, {154, 50}, {162, 50}, {149, 3}, {73, 23}, {621, 80}, {708, 50}, {180, 45}, {746, 50},
            {509, 50}, {363, 50}, {420, 50}, {78, 35}, {189, 50}, {324, 50}, {817, 50}, {803, 50}, {40302, 72},
            {40237, 142}, {42024, 35}});
}

}  // namespace
}  // namespace zt::edit_test
