// Mouse input over a table: the hit tests of rules and cells, the cursors, selecting cells and
// whole rows or columns, and dragging a rule to resize a row or a column (with its guide line).
// Coordinates are relative to the table's top-left corner; lengths are screen pixels.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "layout/formatted_data.h"
#include "layout/selection.h"
#include "platform/ui/controls.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/control_types.h"
#include "platform/ui/message_queue.h"
#include "tables/table_formatting.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// MouseMove shows these over the outer borders where a click selects a row or a column; for a
// holder with vertical text it swaps the two.
constexpr TCursor kSelectRowCursor = 104, kSelectColCursor = 105;

// Null when the rows have no main document or it is of another class, so callers test the result
// before they use it.
TCustomZTFormattedData* Holder(const TZTTableRows& rows) {
  return dynamic_cast<TCustomZTFormattedData*>(rows.FMainZTData);
}

TZTEditZTData* EditorHolder(const TZTTableRows& rows) { return dynamic_cast<TZTEditZTData*>(rows.FMainZTData); }

// Looks at the root document, while EditorHolder looks at the direct holder. The two differ for a
// table nested in another document, and the sizing code below needs both to be editors.
bool InEditorRoot(const TZTTableRows& rows) {
  return rows.FMainZTData && dynamic_cast<TZTEditZTData*>(rows.FMainZTData->GetAbsoluteRootData());
}

// The tolerance is half the width of the rule but never less than 2 pixels, so that thin rules can
// still be hit: w = 10 accepts a distance of 5, w = 1 a distance of 2.
bool Near(Integer x, Integer v, Integer w) { return std::abs(x - v) <= std::max<Integer>(2, w / 2); }

void RuleGuideProc(void* owner, platform::TObject*, Integer X, Integer Y) {
  static_cast<TZTTableItemInfo*>(owner)->DrawRuleGuide(X, Y);
}

// The procedure and the table together identify the guide line. MouseMove and MouseUp compare
// against this pair to tell whether a rule of this very table is being dragged.
TZTXORDrawing GuideOf(TZTTableItemInfo& table) { return TZTXORDrawing{&RuleGuideProc, &table}; }

void SetHolderCursor(const TZTTableRows& rows, TCursor cursor) {
  if (TCustomZTFormattedData* holder = Holder(rows)) holder->SetCursor(cursor);
}

// The root editor's OnItemResize for the table.
void FireItemResize(TZTTableItemInfo& table, Integer val1, Integer val2) {
  TZTEditZTData* data = EditorHolder(table.Rows());
  if (!data) return;
  // The control is asked of the root document, but the event names the direct holder, since the
  // item number counts within that one. ResizeRow passes 0 and the row index as the values,
  // ResizeCol 1 and the column index.
  auto* root = dynamic_cast<TZTEditZTData*>(data->GetAbsoluteRootData());
  if (IZTEditorControl* control = root ? root->EditorControl() : nullptr)
    control->ItemResized(data, table.GetMyItemNo(), val1, val2);
}

}  // namespace

// ---- Hit tests.

namespace {

// The rule under coordinate x along one direction: 0 the near outer border, count the far one,
// k the rule before line k (starts: the lines' starts, extent: the table's size); -1 none.
// s: spacing between lines, cb: cell border, e: outer border, spacing and cell border.
Integer RuleNo(Integer x, const TZTIntegerList& starts, Integer count, Integer extent, Integer s, Integer cb, Integer e,
               Integer& minX, Integer& zeroChangeX) {
  // Fewer starts than lines means there is no complete layout to test against. On every -1 result
  // minX and zeroChangeX keep their old values.
  if (x < 0 || x > extent || starts.Count() < count || count == 0) return -1;
  // The outer borders are tested before the inner rules and win where the tolerances overlap. With
  // e = 6 the middle is 3 and x from 0 to 6 gives rule 0. The minX of -1 says that no line lies
  // before this rule.
  if (Near(x, e / 2, e)) {
    minX = -1;
    zeroChangeX = e / 2;
    return 0;
  }
  if (Near(x, extent - e / 2, e)) {
    minX = starts[count - 1];
    zeroChangeX = extent - e / 2;
    return count;
  }
  // The gap between two lines holds the spacing and a cell border on each side. With s = 2 and cb
  // = 1 it is 4; for a line starting at 100 the middle is 98, x from 96 to 100 hits the rule, and
  // zeroChangeX is 98, the position that leaves the size as it is.
  const Integer h = s + 2 * cb;
  for (Integer k = 1; k < count; ++k) {
    const Integer g = starts[k];
    if (Near(x, g - h / 2, h)) {
      minX = starts[k - 1];
      zeroChangeX = g - (h + 1) / 2;
      return k;
    }
  }
  return -1;
}

}  // namespace

// Vertical rules separate columns, so the column starts and the horizontal spacings go in. Without
// a style the lengths are taken as pixels unchanged.
Integer TZTTableItemInfo::GetVerticalRuleNo(Integer X, Integer& MinX, Integer& ZeroChangeX) const {
  TZTStyle* style = GetZTStyle();
  auto px = [&](TZTStyleLength v) { return style ? style->GetAsPixels(v) : v; };
  const Integer cb = px(FCellBorderWidth);
  return RuleNo(X, Fmt.ColStarts, ColCount(), Fmt.FWidth, px(FCellHSpacing), cb,
                px(FBorderWidth) + px(FBorderHSpacing) + cb, MinX, ZeroChangeX);
}

Integer TZTTableItemInfo::GetHorizontalRuleNo(Integer Y, Integer& MinY, Integer& ZeroChangeY) const {
  TZTStyle* style = GetZTStyle();
  auto px = [&](TZTStyleLength v) { return style ? style->GetAsPixels(v) : v; };
  const Integer cb = px(FCellBorderWidth);
  return RuleNo(Y, Fmt.RowStarts, RowCount(), Fmt.FHeight, px(FCellVSpacing), cb,
                px(FBorderWidth) + px(FBorderVSpacing) + cb, MinY, ZeroChangeY);
}

// Both edges of a column count as inside it, and the gap between columns gives -1: with a start of
// 10, a width of 50 and the next start at 64, x from 10 to 60 is column 0 and 61 to 63 is none.
// Taking the smaller count keeps the loop within both lists.
Integer TZTTableItemInfo::GetColAt(Integer X) const {
  const Integer n = std::min(Fmt.ColStarts.Count(), Fmt.ColWidths.Count());
  for (Integer i = 0; i < n; ++i) {
    if (X < Fmt.ColStarts[i]) return -1;
    if (X <= Fmt.ColStarts[i] + Fmt.ColWidths[i]) return i;
  }
  return -1;
}

Integer TZTTableItemInfo::GetRowAt(Integer Y) const {
  const Integer n = std::min(Fmt.RowStarts.Count(), Fmt.RowHeights.Count());
  for (Integer i = 0; i < n; ++i) {
    if (Y < Fmt.RowStarts[i]) return -1;
    if (Y <= Fmt.RowStarts[i] + Fmt.RowHeights[i]) return i;
  }
  return -1;
}

bool TZTTableItemInfo::GetCellAt(Integer X, Integer Y, Integer& Row, Integer& Col, bool IgnoreBorders) {
  // The cell of the last hit is tried first, which spares the full search while the mouse stays in
  // one cell. The first pixels at its left and top are left to that search. MouseRow and MouseCol
  // change only on a hit, so a miss keeps the remembered cell.
  if (TZTTableCellData* cell = FRows->CellAt(MouseRow, MouseCol)) {
    const Integer left = cell->Left() + (MouseCol == 0 ? 3 : 1);
    const Integer top = cell->Top() + (MouseRow == 0 ? 3 : 1);
    const Integer width = cell->Width() - (MouseCol + cell->ColSpan() >= ColCount() ? 3 : 1);
    const Integer height = cell->Height() - (MouseRow + cell->RowSpan() >= RowCount() ? 3 : 1);
    if (X >= left && X < left + width && Y >= top && Y < top + height) {
      Row = MouseRow;
      Col = MouseCol;
      return true;
    }
  }
  // GetCellAtEx takes the column before the row, the reverse of this method's own parameters.
  if (!GetCellAtEx(X, Y, IgnoreBorders, Col, Row)) return false;
  MouseRow = Row;
  MouseCol = Col;
  return true;
}

// ---- Mouse events.

namespace {

// The point lies in the content area of the cell (inside its paddings).
bool InContentArea(const TZTTableItemInfo& table, const TZTTableCellData& cell, Integer X, Integer Y) {
  // A point in the padding still belongs to the cell for cell selection, but its document gets no
  // mouse event for it. The far edges are exclusive: left 10, width 50 and padding 5 accept x from
  // 15 to 54.
  TZTStyle* style = table.GetZTStyle();
  const Integer hp = style ? style->GetAsPixels(table.CellHPadding()) : table.CellHPadding();
  const Integer vp = style ? style->GetAsPixels(table.CellVPadding()) : table.CellVPadding();
  return X >= cell.Left() + hp && X < cell.Left() + cell.Width() - hp && Y >= cell.Top() + vp &&
         Y < cell.Top() + cell.Height() - vp;
}

// Runs fn(x, y), a mouse event of the cell's document, in that document's own client
// coordinates: while it runs, the table's client offsets make the cell's scroll offsets 0, so
// that the document's clamping to its area holds.
template <class Fn>
void ForwardToCell(TZTTableItemInfo& table, TZTTableCellData& cell, Integer X, Integer Y, Fn fn) {
  // The offsets are cleared before GetHOffs and GetVOffs are read, so that a shift left from an
  // earlier event does not enter dx and dy.
  table.MyClientLeft = table.MyClientTop = 0;
  const Integer dx = cell.GetHOffs(), dy = cell.GetVOffs();
  table.MyClientLeft = dx;
  table.MyClientTop = dy;
  // The destructor clears the offsets again even when fn throws; left set, they would shift later
  // work on the cells.
  struct Reset {
    TZTTableItemInfo& t;
    ~Reset() { t.MyClientLeft = t.MyClientTop = 0; }
  } reset{table};
  fn(X + dx, Y + dy);
}

// The control that shows the holding editor document takes the focus.
void TakeHolderFocus(const TZTTableRows& rows) {
  TZTEditZTData* data = EditorHolder(rows);
  auto* control = data ? dynamic_cast<platform::TWinControl*>(data->GetParentControl()) : nullptr;
  if (control && control->CanFocus()) control->SetFocus();
}

}  // namespace

void TZTTableItemInfo::SelectWholeTableOnRightClick(TZTTableCellData& Cell, Integer Row, Integer Col, Integer ItemNo) {
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  // An existing selection is kept: of cells, of the document around the table, of an item in the
  // cell, or of text in the chosen cell. Only a right click with none of these selects the table.
  if (!holder || IsCellSelected(Row, Col) || IsInsideDocumentSelection() || Cell.GetChosenItem()) return;
  if (Row == ChosenCellRow && Col == ChosenCellCol && SelectionExists(Cell, false, false)) return;
  if (ItemNo < 0) ItemNo = GetMyItemNo();
  if (ItemNo < 0) return;
  // Offsets 0 and 1 of the same item enclose the table as a single item of its holder.
  SetSelectionBounds(*holder, ItemNo, 0, ItemNo, 1);
  holder->DoOnSelection(true);
  holder->Invalidate();
}

bool TZTTableItemInfo::MouseMove(platform::TShiftState Shift, Integer X, Integer Y, Integer ItemNo,
                                 platform::TPersistent* ZTData) {
  TCustomZTFormattedData* holder = Holder(*FRows);
  // During a drag of this table's rule the moves bring neither cell selection nor cursor changes.
  if (FRows->Empty() || (holder && holder->UsingThisXorDrawing(GuideOf(*this)))) return false;
  // A move without the left button while a selection is being made means that the release did not
  // arrive here. MouseUp is run in its place, so that FMakingSelection does not stay set.
  if (FMakingSelection && !Shift.Contains(platform::ssLeft))
    MouseUp(platform::mbLeft, Shift, X, Y, ItemNo, ZTData);
  MyClientTop = MyClientLeft = 0;
  if (BusyCount >= 1) return true;
  Integer row = -1, col = -1;
  if (GetCellAt(X, Y, row, col, false)) {
    if (FMakingSelection && Shift.Contains(platform::ssLeft)) {
      // The offsets are signed and count from the start cell: a start in column 2 with the mouse
      // in column 0 gives -2. Back at the start cell both are 0 and zttsSelExists is cleared
      // again. The states and the display are renewed only when an offset changes, not on every
      // move.
      const Integer colOffs = col - FSelStartCol, rowOffs = row - FSelStartRow;
      State.Set(zttsSelExists, colOffs != 0 || rowOffs != 0);
      if (colOffs != FSelColOffs || rowOffs != FSelRowOffs) {
        FSelColOffs = colOffs;
        FSelRowOffs = rowOffs;
        UpdateCellSelectionStates();
        if (holder) holder->Invalidate();
        if (FInplaceEditor) FInplaceEditor->SelectCompletely(State.Contains(zttsSelExists));
      }
    }
    // Outside a selection, or while it is still one cell that is not edited, the move belongs to
    // the cell's document (its own text selection, hyperlinks, cursor).
    TZTTableCellData* cell = FRows->CellAt(row, col);
    const bool edited = FInplaceEditor && FInplaceEditor->FCell == cell;
    if (cell && (!FMakingSelection || (!State.Contains(zttsSelExists) && !edited)) &&
        InContentArea(*this, *cell, X, Y))
      ForwardToCell(*this, *cell, X, Y, [&](Integer x, Integer y) { cell->MouseMove(Shift, x, y); });
    else if (!State.Contains(zttsSelExists) && holder)
      holder->SetCursor(platform::crDefault);
    return true;
  }
  // Only a point that hits no cell gets here, so what remains is the gaps between the cells and
  // the outer borders.
  const bool vertical = holder && holder->IsVerticalText();
  const bool allowSelect = holder && (holder->GetOptions() & ztoAllowSelection) != 0;
  // Null unless both the root and the direct holder are editors, which rules out the sizing
  // cursors in a document that is only viewed.
  TZTEditZTData* editor = InEditorRoot(*FRows) ? EditorHolder(*FRows) : nullptr;
  Integer minV = 0, zeroV = 0, minH = 0, zeroH = 0;
  const Integer v = GetVerticalRuleNo(X, minV, zeroV);
  const Integer h = GetHorizontalRuleNo(Y, minH, zeroH);
  if (FOptions.Contains(zttoRowSelect) && v == 0 && allowSelect)
    SetHolderCursor(*FRows, vertical ? kSelectColCursor : kSelectRowCursor);
  else if (editor && FOptions.Contains(zttoColSizing) && v > 0 && !editor->IsReadOnly())
    SetHolderCursor(*FRows, vertical ? platform::crVSplit : platform::crHSplit);
  else if (FOptions.Contains(zttoColSelect) && h == 0 && allowSelect)
    SetHolderCursor(*FRows, vertical ? kSelectRowCursor : kSelectColCursor);
  else if (editor && FOptions.Contains(zttoRowSizing) && h > 0 && !editor->IsReadOnly())
    SetHolderCursor(*FRows, vertical ? platform::crHSplit : platform::crVSplit);
  else
    SetHolderCursor(*FRows, platform::crArrow);
  return true;
}

bool TZTTableItemInfo::MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y,
                                 Integer ItemNo, platform::TPersistent* ZTData) {
  if (FRows->Empty()) return false;
  // A new left press while a selection is still being made first ends the old one as a release
  // would.
  if (FMakingSelection && Button == platform::mbLeft) MouseUp(platform::mbLeft, Shift, X, Y, ItemNo, ZTData);
  if (BusyCount > 0 || Shift.Contains(platform::ssDouble)) return false;
  MyClientTop = MyClientLeft = 0;
  TCustomZTFormattedData* holder = Holder(*FRows);
  Integer row = -1, col = -1;
  if (GetCellAt(X, Y, row, col, false)) {
    // A right click inside the cell selection keeps it.
    if (Button == platform::mbRight && (IsCellSelected(row, col) || IsInsideDocumentSelection())) return false;
    if ((Button == platform::mbLeft || Button == platform::mbRight) && IsInEditorDocument() &&
        FOptions.Contains(zttoEditing)) {
      CreateInplace(ItemNo, row, col, Shift.Contains(platform::ssCtrl), false, false, Button == platform::mbLeft,
                    false);
      // The call above need not leave an editor on this cell, so its row and column are compared.
      // Without a match the press falls through to the cell's own document.
      if (TZTTableInplaceEdit* editor = FInplaceEditor; editor && editor->FRow == row && editor->FCol == col) {
        // The press goes on to the editor, in its client coordinates.
        TZTTableCellData& cell = *editor->FCell;
        // The editor counts from the cell's corner, and below the extra vertical offset of the
        // content: X = 130 in a cell with left 100 becomes 30.
        const Integer ex = X - cell.Left(), ey = Y - cell.Top() - cell.GetExtraVOffs();
        const bool left = Button == platform::mbLeft;
        editor->Perform(left ? platform::WM_LBUTTONDOWN : platform::WM_RBUTTONDOWN,
                        left ? platform::MK_LBUTTON : platform::MK_RBUTTON, platform::MakeLParam(ex, ey));
        return true;
      }
    }
    // Another button, or no editing here: the cell's document takes the press itself.
    Deselect();
    TakeHolderFocus(*FRows);
    TZTTableCellData* cell = FRows->CellAt(row, col);
    // MouseUp later reads the chosen document, and SelectWholeTableOnRightClick compares the
    // chosen row and column with the cell under the click.
    if (Button == platform::mbLeft && holder && cell) {
      holder->AssignChosenZTData(cell, this);
      ChosenCellRow = row;
      ChosenCellCol = col;
    }
    if (cell && InContentArea(*this, *cell, X, Y))
      ForwardToCell(*this, *cell, X, Y, [&](Integer x, Integer y) { cell->MouseDown(Button, Shift, x, y); });
    // This has to follow the forwarded press: handling it may start a drag and drop in the
    // document, and then no cell selection may begin.
    if (Button == platform::mbLeft && holder && !holder->GetAbsoluteRootData()->State.Contains(ztstStartingDragDrop) &&
        StartSelecting(row, col, false))
      holder->Invalidate();
    return false;
  }
  if (Button != platform::mbLeft) return false;
  TZTEditZTData* editor = InEditorRoot(*FRows) ? EditorHolder(*FRows) : nullptr;
  const bool colSizing = editor && FOptions.Contains(zttoColSizing);
  const bool rowSizing = editor && FOptions.Contains(zttoRowSizing);
  // The rule under the press along one direction (-1 when that direction is not looked at); an
  // inner rule with sizing allowed starts its drag.
  auto ruleAt = [&](bool vertical, bool sizing, bool selecting, Integer coord) -> Integer {
    if (!sizing && !selecting) return -1;
    // The call writes the drag fields directly: DRMin becomes the start of the line before the
    // rule, DRDelta the position that means no change.
    const Integer no =
        vertical ? GetVerticalRuleNo(coord, DRMin, DRDelta) : GetHorizontalRuleNo(coord, DRMin, DRDelta);
    DRCoord = coord;
    if (no <= 0 || !sizing) return no;
    // From here on DRDelta is the distance from the press to the no-change position, so that a
    // press beside the rule does not make it jump. With that position at 98 and a press at 96 it
    // is 2; a release at 116 with DRMin 40 gives 116 + 2 - 40 = 78, where 58 was the old size.
    DRDelta -= coord;
    DRNo = no;
    DRMax = -1;
    // The Shift key counts as it was at the press; MouseUp hands this stored state to ResizeCol.
    State.Set(zttsDRChangeTableWidth, Shift.Contains(platform::ssShift));
    State.Set(zttsVerticalDraggedRule, vertical);
    if (holder) {
      holder->AssignXorDrawing(GuideOf(*this));
      holder->SetMouseCapture(this, MyLeft, MyTop);
    }
    // RestoreInplace in MouseUp is the counterpart, once the drag is over.
    SaveInplace();
    return no;
  };
  const Integer v = ruleAt(true, colSizing, FOptions.Contains(zttoRowSelect), X);
  // The return must come before the horizontal test, which writes the same DR fields and would
  // spoil the drag just started.
  if (v > 0 && colSizing) return false;
  const Integer h = ruleAt(false, rowSizing, FOptions.Contains(zttoColSelect), Y);
  if (h > 0 && rowSizing) return false;
  if (h == 0 && FOptions.Contains(zttoColSelect)) {
    // GetColAt gives -1 beside the columns, and then nothing is selected.
    if (const Integer c = GetColAt(X); c >= 0) SelectCols(c, 1);
  } else if (v == 0 && FOptions.Contains(zttoRowSelect)) {
    if (const Integer r = GetRowAt(Y); r >= 0) SelectRows(r, 1);
  }
  // With the capture the table keeps getting the moves that extend the selection, even outside its
  // area.
  if (holder && State.Contains(zttsSelExists)) holder->SetMouseCapture(this, MyLeft, MyTop);
  return false;
}

bool TZTTableItemInfo::MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y,
                               Integer ItemNo, platform::TPersistent*) {
  if (FRows->Empty() || BusyCount >= 1) return false;
  MyClientTop = MyClientLeft = 0;
  TCustomZTFormattedData* holder = Holder(*FRows);
  // A rule drag ends here completely. The guide is taken away first, and the size changes only
  // when the document may be changed and the mouse has moved along the drag direction, so a plain
  // click on a rule alters nothing.
  if (Button == platform::mbLeft && holder && holder->UsingThisXorDrawing(GuideOf(*this))) {
    holder->UnAssignXorDrawing(GuideOf(*this));
    if (IsInEditorDocument() && CanChangeDocument()) {
      if (State.Contains(zttsVerticalDraggedRule)) {
        if (X != DRCoord) ResizeCol(DRNo - 1, X + DRDelta - DRMin, State.Contains(zttsDRChangeTableWidth));
      } else if (Y != DRCoord) {
        ResizeRow(DRNo - 1, Y + DRDelta - DRMin);
      }
    }
    holder->ReleaseMouseCapture(this);
    RestoreInplace();
    return false;
  }
  // The cell under the release, when the point lies in its content area.
  Integer row = -1, col = -1;
  // A release in a gap or in the padding leaves this null, and no cell document is told of it as
  // the cell under the mouse.
  TZTTableCellData* under = GetCellAt(X, Y, row, col, false) ? FRows->CellAt(row, col) : nullptr;
  if (under && !InContentArea(*this, *under, X, Y)) under = nullptr;
  if (Button == platform::mbLeft) {
    if (FMakingSelection) {
      // Cleared before the release is passed on, so that a mouse event raised meanwhile does not
      // find the selection still in progress.
      FMakingSelection = false;
      // The release ends the text selection that the press began in the start cell.
      if (TZTTableCellData* start = FRows->CellAt(FSelStartRow, FSelStartCol); start && !FInplaceEditor)
        ForwardToCell(*this, *start, X, Y, [&](Integer x, Integer y) { start->MouseUp(Button, Shift, x, y); });
      // A document selected as a whole is part of the cell selection now and must not stay the
      // chosen one with a text selection of its own.
      if (TCustomZTData* chosen = holder ? holder->GetChosenZTData() : nullptr;
          chosen && chosen->State.Contains(ztstCompletelySelected))
        holder->UnassignChosenZTData(chosen);
    } else if (under && !FInplaceEditor) {
      ForwardToCell(*this, *under, X, Y, [&](Integer x, Integer y) { under->MouseUp(Button, Shift, x, y); });
    }
    // The edited cell became part of a cell selection: its editor closes once this event is over.
    if (FInplaceEditor && FInplaceEditor->ZTData->State.Contains(ztstCompletelySelected) &&
        FInplaceEditor->HandleAllocated())
      platform::PostMessage(FInplaceEditor->Handle(), platform::CM_RELEASE);
  } else {
    if (under && !FInplaceEditor)
      ForwardToCell(*this, *under, X, Y, [&](Integer x, Integer y) { under->MouseUp(Button, Shift, x, y); });
    if (Button == platform::mbRight && under && !FInplaceEditor && holder && HasOption(holder->GetOptions(), ztoRClickDeselects))
      SelectWholeTableOnRightClick(*under, row, col, ItemNo);
  }
  if (holder) holder->ReleaseMouseCapture(this);
  // A release that ended no rule drag has no editor to bring back, so what was stored is dropped.
  // The drag branch above returns before this line.
  FStoredInplace.Stored = false;
  return false;
}

void TZTTableItemInfo::DrawRuleGuide(Integer X, Integer Y) {
  TCustomZTFormattedData* holder = Holder(*FRows);
  TZTStyle* style = GetZTStyle();
  platform::TCanvas* canvas = holder ? holder->FeedbackCanvas() : nullptr;
  if (!canvas || !style) return;
  // This mode inverts the pixels under the line, so drawing the same line a second time removes
  // it.
  canvas->Pen().SetMode(platform::pmNot);
  canvas->Pen().SetWidth(1);
  canvas->Pen().SetStyle(platform::psSolid);
  canvas->Brush().SetStyle(platform::bsClear);
  if (State.Contains(zttsVerticalDraggedRule)) {
    // DRMin counts from the table's left edge while X is a position on the canvas, hence the
    // table's position and the scroll offset: 40 + 10 - 5 = 45. The guide stops there, at the
    // start of the column being resized.
    if (DRMin != -1) X = std::max(X, DRMin + MyLeft - holder->GetHOffs());
    style->GraphicInterface()->DrawTableResizeVLine(canvas, X, 0, holder->DocumentHeight);
  } else {
    if (DRMin != -1) Y = std::max(Y, DRMin + MyTop - holder->GetVOffs());
    style->GraphicInterface()->DrawTableResizeHLine(canvas, 0, holder->DocumentWidth, Y);
  }
  canvas->Pen().SetMode(platform::pmCopy);
}

// ---- Resizing.

void TZTTableItemInfo::ResizeRow(Integer Index, Integer Height) {
  if (Index < 0 || Index >= RowCount()) throw EZentrovaError(errInvalidRowOrColumnIndex);
  TZTStyle* style = GetZTStyle();
  auto px = [&](TZTStyleLength v) { return style ? style->GetAsPixels(v) : v; };
  auto units = [&](Integer v) { return style ? style->PixelsToUnits(v) : v; };
  // All the height changes below form one undo group, which is closed on the exception path as
  // well.
  BeginTableUndoGroup();
  try {
    // Height runs from the start of the row to the middle of the rule, so the border and half the
    // spacing come off along with both paddings. An inner row with cell border 1, spacing 2 and
    // padding 3 turns 58 into 58 - 6 - 2 = 50. The last row gives up half of the outer border
    // instead.
    const Integer b = Index < RowCount() - 1
                          ? px(FCellBorderWidth) + px(FCellVSpacing) / 2
                          : (px(FBorderWidth) + px(FBorderVSpacing) + px(FCellBorderWidth) + 1) / 2;
    const Integer h = std::max<Integer>(0, Height - 2 * px(FCellVPadding) - b);
    bool single = false;
    for (Integer c = 0; c < ColCount(); ++c)
      if (TZTTableCellData* cell = FRows->CellAt(Index, c); cell && cell->RowSpan() == 1) {
        SetCellBestHeight(units(h), Index, c);
        single = true;
      }
    const Integer bottom = Index < Fmt.RowStarts.Count() ? Fmt.RowStarts[Index] + h : h;
    // A cell that spans columns is the main cell of several slots; the set makes sure that it is
    // changed once.
    std::set<TZTTableCellData*> seen;
    for (Integer c = 0; c < ColCount(); ++c) {
      Integer mr = -1, mc = -1;
      TZTTableCellData* cell = FRows->GetMainCell(Index, c, mr, mc);
      // Only cells from a row above that end exactly in this one are wanted: a start in row 1 with
      // a span of 3 ends in 1 + 3 - 1 = 3.
      if (!cell || mr >= Index || mr + cell->RowSpan() - 1 != Index || !seen.insert(cell).second) continue;
      // When a cell of this row alone carries the height, the spanning cell's own height is
      // cleared to 0. Otherwise the spanning cell has to hold the row open, from its top to the
      // new bottom.
      SetCellBestHeight(single ? 0 : units(std::max<Integer>(0, bottom - cell->Top())), mr, mc);
    }
  } catch (...) {
    EndTableUndoGroup();
    throw;
  }
  EndTableUndoGroup();
  Fmt.FWidth = 0;
  Changed();
  if (TZTEditZTData* data = EditorHolder(*FRows); data && !data->NotFormatted() && GetMyItemNo() >= 0) {
    const Integer modifyData = BeginModify();
    EndModify(modifyData);
    data->Invalidate();
  }
  NotifyEditorChange(true);
  FireItemResize(*this, 0, Index);
}

void TZTTableItemInfo::ResizeCol(Integer Index, Integer Width, bool Shift) {
  if (Index < 0 || Index >= ColCount()) throw EZentrovaError(errInvalidRowOrColumnIndex);
  TZTStyle* style = GetZTStyle();
  auto px = [&](TZTStyleLength v) { return style ? style->GetAsPixels(v) : v; };
  auto units = [&](Integer v) { return style ? style->PixelsToUnits(v) : v; };
  const Integer modifyData = BeginModify();
  BeginTableUndoGroup();
  try {
    const bool last = Index == ColCount() - 1;
    const Integer cbw = px(FCellBorderWidth), chs = px(FCellHSpacing), pad = px(FCellHPadding);
    const Integer outer = px(FBorderWidth) + px(FBorderHSpacing);
    // A negative best width is a percentage. One such cell lying in this column alone makes the
    // whole column be sized in percent.
    bool percent = false;
    for (Integer r = 0; r < RowCount() && !percent; ++r)
      if (TZTTableCellData* cell = FRows->CellAt(r, Index); cell && cell->ColSpan() == 1 && cell->BestWidth() < 0)
        percent = true;
    // Cells ending in column col that start left of it.
    auto endingIn = [&](Integer col, auto fn) {
      // A spanning cell is met again in each row it covers, so fn is run only the first time.
      std::set<TZTTableCellData*> seen;
      for (Integer r = 0; r < RowCount(); ++r) {
        Integer mr = -1, mc = -1;
        TZTTableCellData* cell = FRows->GetMainCell(r, col, mr, mc);
        if (cell && mc < col && mc + cell->ColSpan() - 1 == col && seen.insert(cell).second) fn(*cell, mr, mc);
      }
    };
    // Absolute widths: every single cell of col gets the content width of a drag to width w.
    auto setAbsolute = [&](Integer col, Integer w, bool withSpanning) {
      const bool isLast = col == ColCount() - 1;
      // The minimum of 1 keeps the result from turning negative, which would be read as a
      // percentage. A drag to 80 with padding 5, cell border 1 and spacing 2 gives 80 - 10 - 2 =
      // 68.
      const Integer content = std::max<Integer>(
          1, w - 2 * pad - (isLast ? (cbw + outer + 1) / 2 : cbw + chs / 2));
      bool single = false;
      for (Integer r = 0; r < RowCount(); ++r)
        if (TZTTableCellData* cell = FRows->CellAt(r, col); cell && cell->ColSpan() == 1) {
          SetCellBestWidth(units(content), r, col);
          single = true;
        }
      if (!withSpanning) return;
      // Spanning cells change by the difference to the formatted width of the column: a cell 200
      // wide, with w = 90, padding 5 and a current width of 60, gets 200 + 80 - 60 = 220.
      const Integer current = col < Fmt.ColWidths.Count() ? Fmt.ColWidths[col] : 0;
      endingIn(col, [&](TZTTableCellData& cell, Integer mr, Integer mc) {
        SetCellBestWidth(units(std::max<Integer>(1, cell.Width() + (w - 2 * pad) - current)), mr, mc);
      });
      (void)single;
    };
    if (percent) {
      const Integer w = last ? Width - (cbw + outer) / 2 : Width - cbw - chs / 2;
      const Integer base = Fmt.FWidth - TZTTableFormatter(*this, nullptr, nullptr).FixedHorzPart();
      // A zero or negative content width leaves no base for a percentage: the widths stay.
      if (base > 0) {
        // The factor of -100 makes the percentage negative, as stored: w = 150 of a base of 600 is
        // -25. The limit of -1 catches a width dragged to nothing, and the long long keeps the
        // product from overflowing.
        const Integer p = std::min<Integer>(-1, static_cast<Integer>(static_cast<long long>(w) * -100 / base));
        bool single = false;
        for (Integer r = 0; r < RowCount(); ++r)
          if (TZTTableCellData* cell = FRows->CellAt(r, Index); cell && cell->ColSpan() == 1) {
            SetCellBestWidth(p, r, Index);
            single = true;
          }
        const Integer right = Index < Fmt.ColStarts.Count() ? Fmt.ColStarts[Index] + w : w;
        // Left edge minus right edge is negative too, so the sign fits: left 50, right 350 and
        // base 600 give -50. As with rows, the value is cleared to 0 when single cells already set
        // the width.
        endingIn(Index, [&](TZTTableCellData& cell, Integer mr, Integer mc) {
          const Integer own = static_cast<Integer>(static_cast<long long>(cell.Left() - right) * 100 / base);
          SetCellBestWidth(single ? 0 : std::min<Integer>(-1, own), mr, mc);
        });
      }
    } else {
      setAbsolute(Index, Width, true);
      // A next column with percentages is left alone, since an absolute width would replace them.
      bool nextPercent = false;
      if (!last)
        for (Integer r = 0; r < RowCount() && !nextPercent; ++r)
          if (TZTTableCellData* cell = FRows->CellAt(r, Index + 1); cell && cell->BestWidth() < 0) nextPercent = true;
      if (!Shift && !last && !nextPercent && Index + 1 < Fmt.ColStarts.Count()) {
        // The next column gives or takes what this one took or gave: its right edge stays.
        const Integer R = Index + 2 < ColCount() && Index + 2 < Fmt.ColStarts.Count()
                              ? Fmt.ColStarts[Index + 2] - cbw - (chs + 1) / 2
                              : Fmt.FWidth - (outer + cbw) / 2;
        // With starts 10, 70 and 130, cell border 1 and spacing 2, R is 128. Dragging this column
        // from 58 to 78 leaves 128 - 10 - 78 - 1 - 1 = 38 for the next, which had 58, so the sum
        // stays 116.
        setAbsolute(Index + 1, R - Fmt.ColStarts[Index] - Width - (chs + 1) / 2 - cbw, false);
      }
    }
  } catch (...) {
    EndTableUndoGroup();
    throw;
  }
  EndTableUndoGroup();
  // This has to wait until here, because the calculations above still read the old layout,
  // Fmt.FWidth included.
  Fmt.FWidth = 0;
  Changed();
  EndModify(modifyData);
  NotifyEditorChange(true);
  FireItemResize(*this, 1, Index);
}

}  // namespace zt
