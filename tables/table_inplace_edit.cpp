/*
 * Edits one table cell in place, with a small editor laid over the cell and a document that
 * answers questions of parent, rotation, origin and size from the cell itself. The holding
 * document has to be set before the cell, because setting the cell looks up the root through it.
 * The editor keeps its own undo steps, but read-only state, permission to change and mouse
 * selection across cells go through the control that holds the table. Moving on, leaving the table
 * or selecting cells frees the editor, so such work is mostly started by posted messages, and the
 * code copies what it still needs into locals first.
 */
#include "tables/table_inplace_edit.h"

#include <algorithm>

#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "platform/ui/application.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/panning_window.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tables/table_rows.h"
#include "tables/table_settings.h"
#include "viewer/deferred_events.h"

namespace zt {

// ---- The document.

TZTTableCellData* TZTTableInplaceZTData::Cell() const { return FEditor ? FEditor->FCell : nullptr; }

TCustomZTData* TZTTableInplaceZTData::GetSourceZTData() {
  TZTTableCellData* cell = Cell();
  return cell ? static_cast<TCustomZTData*>(cell) : this;
}

TCustomZTData* TZTTableInplaceZTData::GetAbsoluteParentData() {
  TZTTableCellData* cell = Cell();
  return cell ? cell->GetAbsoluteParentData() : nullptr;
}

// Without a cell the document is its own root, while GetAbsoluteParentData answers null: callers
// can rely on a root but not on a parent.
TCustomZTData* TZTTableInplaceZTData::GetAbsoluteRootData() {
  TZTTableCellData* cell = Cell();
  return cell ? cell->GetAbsoluteRootData() : this;
}

// With no cell there is no holding item, which is reported as -1.
void TZTTableInplaceZTData::GetParentInfo(Integer& ParentItemNo) {
  if (TZTTableCellData* cell = Cell())
    cell->GetParentInfo(ParentItemNo);
  else
    ParentItemNo = -1;
}

void TZTTableInplaceZTData::GetParentInfoEx(Integer& ParentItemNo, std::unique_ptr<TZTStoreSubZTData>& Location) {
  if (TZTTableCellData* cell = Cell())
    cell->GetParentInfoEx(ParentItemNo, Location);
  else
    TZTEditZTData::GetParentInfoEx(ParentItemNo, Location);
}

TZTDocRotation TZTTableInplaceZTData::GetRotation() {
  TZTTableCellData* cell = Cell();
  return cell ? cell->GetRotation() : ztrotNone;
}

TZTSoftPageBreakList* TZTTableInplaceZTData::GetSoftPageBreaks() {
  TZTTableCellData* cell = Cell();
  return cell ? cell->GetSoftPageBreaks() : TZTEditZTData::GetSoftPageBreaks();
}

// The cell's origin lies inside its padding, but the editor covers the padding too, as its
// margins. So the padding is taken off: an origin of 100 with a padding of 4 gives 96.
void TZTTableInplaceZTData::GetOriginEx(Integer& Left, Integer& Top) {
  TZTTableCellData* cell = Cell();
  if (!cell || !FEditor->FTable) {
    TZTEditZTData::GetOriginEx(Left, Top);
    return;
  }
  const TZTTableItemInfo& table = *FEditor->FTable;
  cell->GetOriginEx(Left, Top);
  Left -= table.PixelsX(table.CellHPadding());
  Top -= table.PixelsY(table.CellVPadding());
}

// The cell's own box is given, not the editor's, because a rotated cell is laid out by its size
// before turning.
void TZTTableInplaceZTData::GetPrerotatedSize(Integer& Width, Integer& Height) {
  if (TZTTableCellData* cell = Cell()) {
    Width = cell->Width();
    Height = cell->Height();
  } else {
    TZTEditZTData::GetPrerotatedSize(Width, Height);
  }
}

// Leaves a mark that Resized() reads and clears, so the table can learn that the text now needs a
// different area.
void TZTTableInplaceZTData::SetDocumentAreaSize(Integer Width, Integer Height, bool UpdateH) {
  TZTEditZTData::SetDocumentAreaSize(Width, Height, UpdateH);
  resized = true;
}

// ---- The control.

TZTTableInplaceEdit::TZTTableInplaceEdit(platform::TComponent* AOwner)
    : TCustomZentrovaEdit(AOwner, [](TCustomZentrova* z) -> TZentrovaZTData* { return new TZTTableInplaceZTData(z); }) {
  SetBorderStyle(platform::bsNone);
  SetVisible(false);
  // The editor is not the root of its document; the root is found through the cell instead.
  Flags.Exclude(ztflRootEditor);
  Flags.Exclude(ztflRoot);
  SetWheelStep(0);
  // Ties the document to the cell: its answers go through FEditor, and the destructor cuts the
  // link again.
  InplaceData().FEditor = this;
}

// The order is deliberate. Destroying is set first, which stops FitToCellWidth from reformatting;
// nested editors go while this one is still whole; the table is told before focus moves, so that
// the focus change does not meet an editor half gone; the document's link is cut last.
TZTTableInplaceEdit::~TZTTableInplaceEdit() {
  Destroying = true;
  if (FClearing)
    if (auto* nested = dynamic_cast<TZTTableInplaceEdit*>(InplaceEditor())) nested->SetClearingState();
  DestroyInplace();
  CloseNestedEditors();
  if (FZTData && FCell) FZTData->UnassignChosenZTData(FCell);
  if (FTable) FTable->InplaceDeleted(FClearing);
  TCustomZentrova* parentViewer = FZTData ? dynamic_cast<TCustomZentrova*>(FZTData->GetParentControl()) : nullptr;
  // Focus goes back to the parent only when the editor closes in normal use; during clearing, or
  // with a hidden parent or one without a handle, it is left alone.
  if (!FClearing && parentViewer && parentViewer->Visible() && parentViewer->HandleAllocated())
    parentViewer->SetFocusSilent();
  // The document outlives this part of the editor.
  InplaceData().FEditor = nullptr;
}

// Runs from the last control down, skipping children that are not the current editor of their
// table. Destroying one can remove several controls, so the index is cut to the new count: at
// index 4 with 2 controls left it becomes 2, and the loop's step then visits 1.
void TZTTableInplaceEdit::CloseNestedEditors() {
  for (Integer i = ControlCount() - 1; i >= 0; --i) {
    auto* nested = dynamic_cast<TZTTableInplaceEdit*>(Controls(i));
    if (!nested || !nested->FTable || nested->FTable->FInplaceEditor != nested) continue;
    nested->FTable->DestroyInplace(!FClearing);
    i = std::min(i, ControlCount());
  }
}

// The request climbs from this document to its editor and on to the document holding the table, so
// a cell reads with the settings of its surroundings.
IZTRTFReadProperties* TZTTableInplaceZTData::GetRTFReadProperties() {
  return FEditor ? FEditor->RTFReadProperties() : nullptr;
}

TZTDocParameters* TZTTableInplaceZTData::GetDocParameters(bool allowCreate) {
  return FEditor && FEditor->FZTData ? FEditor->FZTData->GetDocParameters(allowCreate) : nullptr;
}

IZTRTFReadProperties* TZTTableInplaceEdit::RTFReadProperties() {
  return FZTData ? FZTData->GetRTFReadProperties() : nullptr;
}

// Null when a plain viewer holds the table. GetReadOnly then answers false, but BeforeChange
// answers false as well.
TCustomZentrovaEdit* TZTTableInplaceEdit::HoldingEditor() const {
  return FZTData ? dynamic_cast<TCustomZentrovaEdit*>(FZTData->GetParentControl()) : nullptr;
}

// Must come before SetCell, and AZTData must not be null. The viewer's options and style are taken
// over once, at this moment; a later change in the viewer is not followed from here.
void TZTTableInplaceEdit::SetParentZTData(TCustomZTFormattedData* AZTData) {
  FZTData = AZTData;
  auto* viewer = dynamic_cast<TCustomZentrova*>(AZTData->GetParentControl());
  if (!viewer) return;
  SetOptions(viewer->Options() & ~ztoClientTextWidth);
  SetZTFOptions(viewer->ZTFOptions());
  SetRTFOptions(viewer->RTFOptions());
  SetStyle(viewer->Style());
  SetVSmallStep(1);
}

void TZTTableInplaceEdit::SetCell(Integer Row, Integer Col, TZTTableItemInfo* Table, Integer CellHPadding,
                                  Integer CellVPadding) {
  FRow = Row;
  FCol = Col;
  FTable = Table;
  // Has to be set before the paddings and the alignment, which both read the cell's rotation or
  // alignment from it.
  FCell = Table->GetCells(Row, Col);
  FTableItemNo = Table->GetMyItemNo();
  SetCellPaddings(CellHPadding, CellVPadding);
  UpdateVerticalAlignment();
  auto* root = dynamic_cast<TCustomZTFormattedData*>(FZTData ? FZTData->GetAbsoluteRootData() : nullptr);
  // Both lists are given the root document, not this cell's, as the one their steps belong to.
  EditData().UndoList->FZTData = root;
  EditData().RedoList->FZTData = root;
  if (FCell && FCell->State.Contains(ztstNoSpecialCharacters)) ZTData->State.Include(ztstNoSpecialCharacters);
}

// Paddings are given for the table as it is seen, but margins apply to the unturned text. At 90 or
// 270 degrees a horizontal padding of 5 and a vertical one of 2 become side margins of 2 and top
// and bottom margins of 5.
void TZTTableInplaceEdit::SetCellPaddings(Integer CellHPadding, Integer CellVPadding) {
  const TZTDocRotation rotation = FCell ? FCell->GetRotation() : ztrotNone;
  if (rotation == ztrot90 || rotation == ztrot270) std::swap(CellHPadding, CellVPadding);
  SetLeftMargin(CellHPadding);
  SetRightMargin(CellHPadding);
  SetTopMargin(CellVPadding);
  SetBottomMargin(CellVPadding);
}

void TZTTableInplaceEdit::UpdateVerticalAlignment() {
  InplaceData().VAlignment = FCell ? FCell->GetVerticalAlign() : ztveraTop;
}

// Reading clears the mark, so a second call without a new change of size answers false.
bool TZTTableInplaceEdit::Resized() {
  const bool r = InplaceData().resized;
  InplaceData().resized = false;
  return r;
}

// Reformatting is costly, so an unchanged width does nothing. A rotated cell is left out, because
// its line width does not follow the width on screen.
void TZTTableInplaceEdit::FitToCellWidth(Integer Width) {
  if (Destroying || Width <= 0 || Width == this->Width() || (FCell && FCell->GetRotation() != ztrotNone)) return;
  SetWidth(Width);
  Reformat();
}

void TZTTableInplaceEdit::SelectCompletely(bool Select) {
  // This return also protects FColor: selecting twice would otherwise store the selection colour
  // as the normal one, and unselecting could not bring the real colour back.
  if (ZTData->State.Contains(ztstCompletelySelected) == Select) return;
  if (Select) {
    ZTData->State.Include(ztstCompletelySelected);
    FColor = Color();
    if (Style()) SetColor(Style()->SelColor());
  } else {
    ZTData->State.Exclude(ztstCompletelySelected);
    SetColor(FColor);
  }
  EditData().DoOnSelection(true);
  Invalidate();
}

bool TZTTableInplaceEdit::GetReadOnly() {
  TCustomZentrovaEdit* holding = HoldingEditor();
  return holding && holding->GetReadOnly();
}

// Read-only is a state of the holding editor, so setting it here changes the whole document around
// the table, not just this cell.
void TZTTableInplaceEdit::SetReadOnly(bool Value) {
  if (TCustomZentrovaEdit* holding = HoldingEditor()) holding->SetReadOnly(Value);
}

// The holding editor has the say over any change in a cell. Without one the answer is false.
bool TZTTableInplaceEdit::BeforeChange(bool) {
  TCustomZentrovaEdit* holding = HoldingEditor();
  return holding && holding->BeforeChange(true);
}

void TZTTableInplaceEdit::DoChange(bool ClearRedo) {
  // The editor finishes its own bookkeeping first, so whoever listens to FOnChangeEx sees the
  // changed state.
  TCustomZentrovaEdit::DoChange(ClearRedo);
  if (FOnChangeEx) FOnChangeEx(this, ClearRedo);
}

// The holding editor's step closes this editor: asked for from here, it is posted, so that it
// runs after this editor's own call has returned.
void TZTTableInplaceEdit::Undo() {
  TCustomZentrovaEdit* holding = HoldingEditor();
  // The cell's own steps are undone first; once none are left, the holding editor's step is next,
  // provided it has one and a handle to post to.
  if (EditData().UndoList->CurrentUndoType() != ztutNone)
    TCustomZentrovaEdit::Undo();
  else if (holding && holding->UndoAction() != ztutNone && holding->HandleAllocated())
    platform::PostMessage(holding->Handle(), WM_ZTUNDOFROMINPLACE);
}

// Mirrors Undo over the redo lists, with the same reason for posting.
void TZTTableInplaceEdit::Redo() {
  TCustomZentrovaEdit* holding = HoldingEditor();
  if (EditData().RedoList->CurrentUndoType() != ztutNone)
    TCustomZentrovaEdit::Redo();
  else if (holding && holding->RedoAction() != ztutNone && holding->HandleAllocated())
    platform::PostMessage(holding->Handle(), WM_ZTREDOFROMINPLACE);
}

void TZTTableInplaceEdit::SetVPos(Integer p, bool Redraw) {
  // The cell is shown whole in the table, so vertical scrolling is ignored unless NormalScrolling
  // is on; ShowRectangle scrolls the root instead.
  if (NormalScrolling) TCustomZentrovaEdit::SetVPos(p, Redraw);
}

void TZTTableInplaceEdit::RedrawAfterScroll(bool Redraw) {
  if (FTransparent) TCustomZentrovaEdit::RedrawAfterScroll(Redraw);
}

// ---- Painting.

void TZTTableInplaceEdit::Paint() {
  // The text and background come first, so that the grid lines are not painted over.
  TCustomZentrovaEdit::Paint();
  if (platform::TCanvas* canvas = Canvas()) PaintGrid(*canvas);
}

// Draws grid lines where the table shows no border: on each hidden side, or on all sides if cells
// have no border at all. A cell with just its right side hidden gets a single line, at w - 1, the
// last column inside the client area.
void TZTTableInplaceEdit::PaintGrid(platform::TCanvas& Canvas) {
  if (!FTable || !FCell) return;
  const platform::TPenStyle style = GetReadOnly() ? TableGridPenStyleReadOnly : TableGridPenStyle;
  if (style == platform::psClear || TableGridColor == platform::clNone) return;
  Canvas.Pen().SetColor(TableGridColor);
  Canvas.Pen().SetStyle(style);
  Canvas.Pen().SetWidth(1);
  Canvas.Brush().SetStyle(platform::bsClear);
  TZTCellVAlign align = FCell->VAlign();
  // A cell with the default alignment takes that of its row, and the shortcut below must test the
  // alignment in effect.
  if (align == ztcVDefault && FCell->GetRow()) align = FCell->GetRow()->VAlign();
  const bool noCellBorders = FTable->CellBorderWidth() == 0;
  const Integer w = ClientWidth(), h = ClientHeight();
  if (noCellBorders && align == ztcTop) {
    Canvas.Rectangle(0, 0, w, h);
    return;
  }
  const TZTBooleanRect& sides = *FCell->VisibleBorders();
  auto line = [&](Integer x0, Integer y0, Integer x1, Integer y1) {
    Canvas.MoveTo(x0, y0);
    Canvas.LineTo(x1, y1);
  };
  if (!sides.Left() || noCellBorders) line(0, 0, 0, h);
  if (!sides.Right() || noCellBorders) line(w - 1, 0, w - 1, h);
  // The top side belongs to the editor only while it shows the cell from its top.
  if ((!sides.Top() || noCellBorders) && FCell->Height() == Height()) line(0, 0, w, 0);
  if (!sides.Bottom() || noCellBorders) line(0, h - 1, w, h - 1);
}

// ---- Mouse, keys and messages.

TCustomZentrova* TZTTableInplaceEdit::HoldingViewer() const {
  // Unlike HoldingEditor this also finds a viewer that cannot edit, which is enough for passing on
  // the mouse and the focus.
  return FZTData ? dynamic_cast<TCustomZentrova*>(FZTData->GetParentControl()) : nullptr;
}

// A selection under way while the left button is up means the release was missed, so it is ended
// here. With the button down the holding viewer sees the move first, in its own coordinates,
// because the pointer may have reached another cell.
void TZTTableInplaceEdit::MouseMove(platform::TShiftState Shift, Integer X, Integer Y) {
  const bool selecting = ZTData->State.Contains(ztstMakingSelection);
  if (selecting && !Shift.Contains(platform::ssLeft)) {
    TCustomZentrovaEdit::MouseUp(platform::mbLeft, Shift, X, Y);
  } else if (selecting && Shift.Contains(platform::ssLeft)) {
    if (TCustomZentrova* viewer = HoldingViewer()) viewer->MouseMove(Shift, X + Left(), Y + Top());
    // Growing the cell selection may have closed this editor.
    if (!FTable || FTable->FInplaceEditor != this) return;
  }
  TCustomZentrovaEdit::MouseMove(Shift, X, Y);
}

void TZTTableInplaceEdit::MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y) {
  TCustomZentrovaEdit::MouseUp(Button, Shift, X, Y);
  if (Button != platform::mbLeft) return;
  // Kept in a local so that the table is still at hand after the viewer has handled the release.
  TZTTableItemInfo* table = FTable;
  if (table && table->FMakingSelection)
    if (TCustomZentrova* viewer = HoldingViewer()) viewer->MouseUp(Button, Shift, X + Left(), Y + Top());
  // A completely selected cell is released by the table once the release is over.
  if (table && table->FInplaceEditor == this && !ZTData->State.Contains(ztstCompletelySelected))
    SelectCompletely(false);
}

void TZTTableInplaceEdit::MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, Integer X, Integer Y) {
  // A selection whose release never arrived ends first.
  if (Button == platform::mbLeft && ZTData->State.Contains(ztstMakingSelection))
    TCustomZentrovaEdit::MouseUp(platform::mbLeft, Shift, X, Y);
  TCustomZentrovaEdit::MouseDown(Button, Shift, X, Y);
  if (Button != platform::mbLeft || !FTable || !FZTData) return;
  // A press that starts a drag of the selection takes no cells: the table's hold on the mouse
  // would refuse the holding document every change until the release, the drop's among them.
  const TZTStates& rootState = FZTData->GetAbsoluteRootData()->State;
  // Looked up in the root document, since a drag may start at any level of nested tables.
  if (rootState.Contains(ztstMakingSelection) || rootState.Contains(ztstStartingDragDrop)) return;
  // The holding viewer scrolls while the pointer rests beyond its edges.
  if (FTable->StartSelecting(FRow, FCol, false))
    if (TCustomZentrova* viewer = HoldingViewer()) viewer->ActivateScrollTimer(false);
}

void TZTTableInplaceEdit::KeyDown(platform::Word& Key, platform::TShiftState Shift) {
  if (Key == platform::VK_TAB) {
    if (!Shift.Contains(platform::ssCtrl)) {
      Key = 0;
      // Moving to the next cell frees this editor, so the move is posted and runs once the key
      // handling is over.
      if (HandleAllocated())
        platform::PostMessage(Handle(), WM_ZTINPLACEMOVE, Shift.Contains(platform::ssShift) ? ztcdPrev : ztcdNext);
      return;
    }
    // Ctrl+Tab goes to the base editor, and the key is then cleared so that it is not handled a
    // second time.
    TCustomZentrovaEdit::KeyDown(Key, Shift);
    Key = 0;
    return;
  }
  TCustomZentrovaEdit::KeyDown(Key, Shift);
}

void TZTTableInplaceEdit::KeyPress(platform::WideChar& Key) {
  // A tab character is typed only with Ctrl; a plain Tab moved to the next cell.
  if (Key == u'\t' && !(platform::GetKeyState(platform::VK_CONTROL) < 0)) return;
  TCustomZentrovaEdit::KeyPress(Key);
}

// Climbs to the outermost document, so events from nested cells arrive at the one viewer that has
// no table around it. Null at any step gives null, and the callers simply do nothing.
TCustomZentrova* RootViewerOf(TCustomZTData* Data) {
  TCustomZTData* root = Data ? Data->GetAbsoluteRootData() : nullptr;
  return root ? dynamic_cast<TCustomZentrova*>(root->GetParentControl()) : nullptr;
}

void TZTTableInplaceEdit::Click() {
  if (TCustomZentrova* viewer = RootViewerOf(FZTData)) viewer->PostDeferredEvent(std::make_unique<TZTClickMessageData>());
}

void TZTTableInplaceEdit::PostDragEvent(TZTEventType Event, platform::TObject* Obj, Integer X, Integer Y) {
  TCustomZentrova* viewer = RootViewerOf(FZTData);
  if (!viewer) return;
  // Goes by way of the screen because the root viewer can be several controls up, where adding
  // this editor's Left and Top would not be enough.
  const platform::TPoint p = viewer->ScreenToClient(ClientToScreen(platform::TPoint{X, Y}));
  viewer->PostDeferredEvent(
      std::make_unique<TZTDNDMessageData>(Event, p.x, p.y, dynamic_cast<platform::TComponent*>(Obj)));
}

void TZTTableInplaceEdit::DragDrop(platform::TObject* Source, Integer X, Integer Y) {
  PostDragEvent(ztetDragDrop, Source, X, Y);
}

void TZTTableInplaceEdit::DoEndDrag(platform::TObject* Target, Integer X, Integer Y) {
  PostDragEvent(ztetEndDrag, Target, X, Y);
}

void TZTTableInplaceEdit::WndProc(platform::TMessage& Message) {
  // The click that opened the editor went to the holding viewer: a second one soon after is the
  // double click, and the system's double click that follows is the triple click. The opening
  // press itself, passed on to the editor, carries the click time and stays a press.
  if (Message.Msg == platform::WM_LBUTTONDOWN && FClickTime != 0) {
    // With a click time of 1000 and a limit of 500, a press at 1300 becomes a double click, and
    // one at 1600 stays a press and ends the counting. FClickTime is kept after the conversion,
    // since the triple click test below needs it.
    const long long elapsed = static_cast<long long>(platform::GetMessageTime()) - FClickTime;
    if (elapsed > 0 && elapsed <= static_cast<long long>(platform::GetDoubleClickTime()))
      Message.Msg = platform::WM_LBUTTONDBLCLK;
    else if (elapsed != 0)
      FClickTime = 0;
  } else if (Message.Msg == platform::WM_LBUTTONDBLCLK && FClickTime != 0) {
    FClickTime = 0;
    if (TCustomZentrova* viewer = RootViewerOf(FZTData))
      viewer->PostDeferredEvent(std::make_unique<TZTTripleClickMessageData>());
    ForgetDoubleClick();
    return;
  }
  // The middle button pans the editor that holds the whole document, not the cell.
  if (Message.Msg == platform::WM_MBUTTONDOWN) {
    TCustomZentrova* root = RootViewerOf(FZTData);
    // If panning does not start, the message goes on to the ordinary handling below.
    if (root && platform::StartPanning(*root)) {
      Message.Result = 1;
      platform::Application().CancelHint();
      return;
    }
  }
  switch (Message.Msg) {
    case WM_ZTINPLACEMOVE:
      MoveToCell(static_cast<TZTCellDirection>(Message.WParam));
      return;
    case WM_ZTINPLACESELECT: {
      TZTTableItemInfo* table = FTable;
      // Table, row, column, key and viewer are read into locals because the editor is deleted
      // below, before the key is passed on.
      const Integer row = FRow, col = FCol;
      const auto key = static_cast<platform::Word>(Message.WParam);
      TCustomZentrova* parentViewer = FZTData ? dynamic_cast<TCustomZentrova*>(FZTData->GetParentControl()) : nullptr;
      // The editor is given up only once the table has agreed to select; otherwise editing goes
      // on.
      if (!table || !table->StartSelecting(row, col, true)) return;
      delete this;  // the table's pointer is cleared by InplaceDeleted
      if (parentViewer && parentViewer->HandleAllocated()) parentViewer->SetFocusSilent();
      table->KeyDown(key, true);
      return;
    }
    case platform::CM_RELEASE: {
      // The table stores the selection while the editor still has it; after the deletion there
      // would be nothing to read.
      if (FTable) FTable->UpdateStoredInplaceSelection();
      delete this;
      return;
    }
    default:
      break;
  }
  TCustomZentrovaEdit::WndProc(Message);
}

// Puts the caret on the first or last line at the place nearest to X, as a selection whose two
// ends are the same. An empty document, or a place that is not found, leaves the selection as it
// was.
void PutCaretOnEdgeLine(TZTEditZTData& Data, Integer X, bool LastLine) {
  if (Data.DrawItems.Count() == 0) return;
  const TZTDrawLineInfo* edge = Data.DrawItems[LastLine ? Data.DrawItems.Count() - 1 : 0];
  Integer no = -1, offs = -1;
  // One below the line's top lies inside that line, so the search does not settle on the line
  // above.
  FindDrawItemForSel(Data, X, edge->Top + 1, no, offs, false, false, true, false);
  if (no < 0) return;
  Integer itemNo = 0, itemOffs = 0;
  DrawItem2Item(Data, no, offs, itemNo, itemOffs);
  SetSelectionBounds(Data, itemNo, itemOffs, itemNo, itemOffs);
  Data.DoOnSelection(true);
}

// Closes the editor and puts the caret beside the table in the holding document: Offs 0 is before
// the table, 1 after it. Holder, viewer and item number are taken first, because no member may be
// touched once the editor is freed.
void TZTTableInplaceEdit::LeaveTable(Integer Offs) {
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FZTData);
  TZTTableItemInfo* table = FTable;
  if (!holder || !table) return;
  const Integer itemNo = table->GetMyItemNo();
  auto* viewer = dynamic_cast<TCustomZentrova*>(holder->GetParentControl());
  table->DestroyInplace(true);  // frees this editor
  zt::SetSelectionBounds(*holder, itemNo, Offs, itemNo, Offs);
  holder->DoOnSelection(true);
  if (viewer && viewer->HandleAllocated()) viewer->SetFocusSilent();
}

void TZTTableInplaceEdit::MoveToCell(TZTCellDirection Dir) {
  TZTTableItemInfo* table = FTable;
  if (!table || !FZTData) return;
  if (Dir == ztcdDocTop || Dir == ztcdDocBottom) {
    TCustomZTData* root = FZTData->GetAbsoluteRootData();
    auto* rootData = dynamic_cast<TCustomZTFormattedData*>(root);
    // Tested before the editor is closed, so a root without items leaves everything as it is.
    if (!rootData || rootData->ItemCount() == 0) return;
    auto* viewer = dynamic_cast<TCustomZentrova*>(rootData->GetParentControl());
    table->DestroyInplace(true);
    const Integer last = rootData->ItemCount() - 1;
    if (Dir == ztcdDocTop)
      zt::SetSelectionBounds(*rootData, 0, rootData->GetOffsBeforeItem(0), 0, rootData->GetOffsBeforeItem(0));
    else
      zt::SetSelectionBounds(*rootData, last, rootData->GetOffsAfterItem(last), last, rootData->GetOffsAfterItem(last));
    rootData->DoOnSelection(true);
    if (viewer && viewer->HandleAllocated()) viewer->SetFocusSilent();
    return;
  }
  Integer newRow = -1, newCol = -1;
  // Asks the table for the neighbouring cell; TableTabAddsRow is handed over with the question.
  // When there is none, the code at the end decides whether to leave the table.
  if (table->GetCellTo(FRow, FCol, Dir, newRow, newCol, false, TableTabAddsRow)) {
    const bool vertical = Dir == ztcdUp || Dir == ztcdDown;
    // A vertical move keeps its column of characters from cell to cell.
    Integer x = ZTNoUpDownMovingX;
    if (vertical) {
      TZTEditZTData& data = EditData();
      // The column remembered from an earlier vertical move goes first; failing that, the caret's
      // present position is used if it lies within the line's character ends.
      x = data.GetUpDownMovingX();
      if (x == ZTNoUpDownMovingX && data.CaretOffs >= 0 && data.CaretOffs < data.CharEnds.Count())
        x = data.CharEnds.Items(data.CaretOffs).X;
    }
    // Moving forward enters the new cell at its start, moving back at its end, so the caret goes
    // on in reading order.
    const bool atStart = Dir == ztcdRight || Dir == ztcdDown || Dir == ztcdNext;
    table->CreateInplace(-1, newRow, newCol, false, atStart, !atStart, false, false);  // frees this editor
    Integer row = -1, col = -1;
    // The new editor is asked for again and its place compared, since none may have opened, or one
    // in another cell.
    TZTTableInplaceEdit* next = table->GetEditedCell(row, col);
    if (vertical && x != ZTNoUpDownMovingX && next && row == newRow && col == newCol) {
      PutCaretOnEdgeLine(next->EditData(), x, Dir == ztcdUp);
      // Stored anew so that the column survives a short line: starting at 120 and passing a cell
      // whose line ends at 40, the next move down aims at 120 again.
      next->EditData().SetUpDownMovingX(x);
    }
    return;
  }
  TZTTableCellData* cell = FCell;
  // Spans count, so a cell in column 2 spanning 2 of 4 columns is at the right edge.
  const bool lastCol = cell && FCol + cell->ColSpan() >= table->ColCount();
  const bool lastRow = cell && FRow + cell->RowSpan() >= table->RowCount();
  // Arrow moves at an edge leave the table, to the left or up before it and to the right or down
  // after it. Tab moves match no case here, and the editor stays open.
  if ((FCol == 0 && Dir == ztcdLeft) || (FRow == 0 && Dir == ztcdUp))
    LeaveTable(0);
  else if ((lastCol && Dir == ztcdRight) || (lastRow && Dir == ztcdDown))
    LeaveTable(1);
}

}  // namespace zt
