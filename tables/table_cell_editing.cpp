// The table's side of editing one cell in place: opening the cell editor over a cell, following
// its changes, folding its undo history into the holding editor's, and closing it.
//
// While the editor is open the cell's items live in the editor's document. The editor's undo
// list is folded into one TZTUndoCellModify group of the holding editor whenever the holding
// editor opens a group of its own and when the editor closes; the cell editor always keeps a
// list afterwards, so a fold in the middle of its destruction leaves nothing dangling.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/zt_error.h"
#include "editor/undo_lists.h"
#include "layout/doc_transforms.h"
#include "layout/min_widths.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "tables/table_undo.h"
#include "viewer/deferred_events.h"

namespace zt {

namespace {

// The tallest the editor is made; a taller cell scrolls inside it.
constexpr Integer MaxInplaceHeight = 10000;

TZTEditZTData* HoldingEditData(const TZTTableRows& rows) { return dynamic_cast<TZTEditZTData*>(rows.FMainZTData); }

// The editor open on cell, else nullptr.
TZTTableInplaceEdit* EditorOn(const TZTTableCellData& cell) {
  TZTTableItemInfo* table = cell.GetTable();
  TZTTableInplaceEdit* editor = table ? table->FInplaceEditor : nullptr;
  return editor && editor->FCell == &cell ? editor : nullptr;
}

}  // namespace

// ---- The cell while it is edited.

TCustomZTData* TZTTableCellData::GetZTData() {
  TZTTableInplaceEdit* editor = EditorOn(*this);
  return editor ? static_cast<TCustomZTData*>(editor->ZTData) : this;
}

platform::TControl* TZTTableCellData::GetInplaceEditor() { return EditorOn(*this); }

TCustomZTData* TZTTableCellData::Edit() {
  if (!EditorOn(*this))
    if (TZTTableItemInfo* table = GetTable()) {
      Integer row = -1, col = -1;
      table->GetCellPosition(this, row, col);
      if (row >= 0 && col >= 0) table->EditCell(row, col);
    }
  return GetZTData();
}

TCustomZTFormattedData* TZTTableCellData::GetInplaceEditorData() {
  TZTTableInplaceEdit* editor = EditorOn(*this);
  return editor ? editor->ZTData : nullptr;
}

void TZTTableCellData::DestroyInplaceEditor() {
  if (EditorOn(*this)) GetTable()->DestroyInplace(true);
}

// ---- The table.

TZTTableInplaceEdit* TZTTableItemInfo::GetEditedCell(Integer& Row, Integer& Col) const {
  if (!FInplaceEditor) {
    Row = Col = -1;
    return nullptr;
  }
  Row = FInplaceEditor->FRow;
  Col = FInplaceEditor->FCol;
  return FInplaceEditor;
}

bool TZTTableItemInfo::OwnsInplaceEditor(platform::TControl* AEditor) const {
  return AEditor && AEditor == FInplaceEditor;
}

void TZTTableItemInfo::EditCellEx(Integer Row, Integer Col, bool Unquestioning) {
  if (!State.Contains(zttsInserted)) return;
  if (State.Contains(zttsEditMode)) {
    if (!Unquestioning && !FOptions.Contains(zttoEditing)) return;
    // A table in a cell of another table is edited inside that cell's editor: the outer cell
    // opens first, which moves this table into the outer editor's document.
    if (auto* holdingCell = dynamic_cast<TZTTableCellData*>(FRows->FMainZTData)) {
      TZTTableItemInfo* outer = holdingCell->GetTable();
      Integer outerRow = -1, outerCol = -1;
      if (outer) outer->GetCellPosition(holdingCell, outerRow, outerCol);
      if (outerRow < 0 || outerCol < 0) throw EZentrovaError("Internal error");
      outer->EditCellEx(outerRow, outerCol, Unquestioning);
    }
    // Still in a cell: the outer cell could not be opened.
    if (!dynamic_cast<TZTTableCellData*>(FRows->FMainZTData))
      CreateInplace(-1, Row, Col, false, true, false, false, Unquestioning);
    return;
  }
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  if (!holder) return;
  TZTTableStoreSubZTData store(Row, Col);
  ChooseSubZTData(&store);
}

bool TZTTableItemInfo::EnterItem(TZTEnterDirection From, Integer Coord) {
  if (FRows->Empty() || !FOptions.Contains(zttoEditing)) return false;
  Integer row = 0, col = 0;
  const bool vertical = From == ztedTop || From == ztedBottom;
  const bool atEnd = From == ztedRight || From == ztedBottom;
  if (From == ztedRight) {
    if (!FRows->GetMainCell(RowCount() - 1, ColCount() - 1, row, col)) return false;
  } else if (vertical) {
    const Integer c = GetColAt(Coord);
    if (c < 0 || !FRows->GetMainCell(From == ztedTop ? 0 : RowCount() - 1, c, row, col)) return false;
  }
  CreateInplace(-1, row, col, false, !atEnd, atEnd, false, false);
  Integer r = -1, c = -1;
  TZTTableInplaceEdit* editor = GetEditedCell(r, c);
  // Refused (OnCellEditing, no holding editor): the caret moves on past the table.
  if (!editor || r != row || c != col) return false;
  // The caret keeps its x: the column's box starts where the editor's document does.
  if (vertical && col < Fmt.ColStarts.Count())
    PutCaretOnEdgeLine(editor->EditData(), Coord - Fmt.ColStarts[col], From == ztedBottom);
  return true;
}

void TZTTableItemInfo::CreateInplace(Integer ItemNo, Integer Row, Integer Col, bool BuildJumps, bool CaretAtStart,
                                     bool CaretAtEnd, bool SetTime, bool Unquestioning) {
  TZTEditZTData* holder = HoldingEditData(*FRows);
  if (!State.Contains(zttsInserted) || !holder) return;
  if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= ColCount()) return;
  TZTTableCellData* cell = FRows->CellAt(Row, Col);
  if (!cell) return;
  if (!Unquestioning && !AskCellEditing(Row, Col, false)) return;
  TCustomZTData* root = holder->GetAbsoluteRootData();
  TStateScope creating(root->State, ztstCreatingInplace);
  if (ItemNo < 0) ItemNo = GetMyItemNo();
  if (ItemNo < 0) return;

  DestroyInplace(true);
  Deselect();
  holder->SetPartialSelectedItem(nullptr);
  holder->FActiveItem = nullptr;
  {
    // The holding document's caret after the table is nominal (the cell's editor takes the
    // caret): the view does not go to the table's end, taking the cell from under the click
    // that opens it.
    TStateScope stay(holder->State, ztstNoScroll), rootStays(root->State, ztstNoScroll);
    SetSelectionBounds(*holder, ItemNo, 1, ItemNo, 1);
    holder->DoOnSelection(true);
  }
  auto* holdingEditor = dynamic_cast<TCustomZentrovaEdit*>(holder->GetParentControl());
  if (!holdingEditor) return;
  if (holdingEditor->GetReadOnly()) BuildJumps = true;
  FMinWidthPlus = holder->NotFormatted() ? 0 : CalculateMinItemWidthPlusEx(*holder, ItemNo);

  auto* editor = new TZTTableInplaceEdit(nullptr);
  FInplaceEditor = editor;
  editor->SetParentZTData(holder);
  TZTEditorOptions editorOptions = holdingEditor->EditorOptions();
  editorOptions.Include(ztoWantTabs);
  editor->SetEditorOptions(editorOptions);
  editor->SetCustomCaretInterval(holdingEditor->CustomCaretInterval());
  editor->FOnChangeEx = [this](TZTTableInplaceEdit* Sender, bool ClearRedo) { InplaceEditorChanged(Sender, ClearRedo); };
  editor->OnCaretGetOut = [](TCustomZentrovaEdit* Sender, TZTGetOutDirection Direction) {
    if (!Sender->HandleAllocated()) return;
    if (platform::GetKeyState(platform::VK_SHIFT) < 0) {
      static constexpr platform::Word keys[] = {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT,
                                                platform::VK_DOWN};
      if (Direction <= ztdDown) platform::PostMessage(Sender->Handle(), WM_ZTINPLACESELECT, keys[Direction]);
      return;
    }
    platform::PostMessage(Sender->Handle(), WM_ZTINPLACEMOVE, static_cast<TZTCellDirection>(Direction));
  };
  InstallInplaceRelays(*editor, holdingEditor);
  editor->FColor = GetCellColor(*cell);
  editor->SetColor(editor->FColor);
  editor->FTransparent = IsCellTransparent(*cell);
  editor->SetParent(holdingEditor);
  editor->ZTData->Clear();
  editor->SetUndoLimit(UndoLimitAllows() ? -1 : 0);
  editor->SetCell(Row, Col, this, PixelsX(FCellHPadding), PixelsY(FCellVPadding));
  editor->ZTData->DrainFrom(*cell);

  State.Include(zttsFormatInplace);
  PlaceInplaceOverCell();
  editor->SetVScrollVisible(false);
  editor->SetHScrollVisible(false);
  if (SetTime) editor->FClickTime = platform::GetMessageTime();
  editor->Show();
  if (BuildJumps) editor->EditData().BuildJumpsInfo(true);

  holder->AssignChosenZTData(cell, this);
  ChosenCellRow = Row;
  ChosenCellCol = Col;
  FInplaceMinWidthPlus = CalculateMinDocWidthPlus(editor->EditData(), 0, nullptr, nullptr);
  TZTEditZTData& data = editor->EditData();
  if (data.ItemCount() > 0 && (CaretAtStart || CaretAtEnd)) {
    const Integer itemNo = CaretAtEnd ? data.ItemCount() - 1 : 0;
    const Integer offs = CaretAtEnd ? data.GetOffsAfterItem(itemNo) : data.GetOffsBeforeItem(itemNo);
    SetSelectionBounds(data, itemNo, offs, itemNo, offs);
    data.DoOnSelection(true);
    editor->CurTextStyleChange();
    editor->CurParaStyleChange();
  }
  if (holdingEditor->Visible() && holdingEditor->HandleAllocated()) {
    TStateScope quiet(root->State, ztstNoKillFocusEvents);
    editor->SetFocusSilent();
  }
}

void TZTTableItemInfo::InstallInplaceRelays(TZTTableInplaceEdit& Editor, TCustomZentrova* Holding) {
  // Points in the editor's client coordinates become the holding viewer's; the editor is a
  // child of that viewer.
  auto relayButton = [this, Holding](TZTEventType event) {
    return [this, Holding, event](TCustomZentrova* Sender, platform::TMouseButton Button, platform::TShiftState Shift,
                                  Integer, Integer X, Integer Y) {
      Holding->PostDeferredEvent(std::make_unique<TZTMouseUpDownMessageData>(
          event, X + Sender->Left(), Y + Sender->Top(), GetTopLevelItemNo(), Shift, Button));
    };
  };
  Editor.OnZTMouseDown = relayButton(ztetZTMouseDown);
  Editor.OnZTMouseUp = relayButton(ztetZTMouseUp);
  Editor.OnMouseMove = [Holding](platform::TObject* Sender, platform::TShiftState Shift, Integer X, Integer Y) {
    auto* editor = static_cast<platform::TControl*>(Sender);
    if (Holding->OnMouseMove) Holding->OnMouseMove(Holding, Shift, X + editor->Left(), Y + editor->Top());
  };
  Editor.OnDragDrop = [Holding](TCustomZentrova* Sender, platform::TObject* Source, Integer X, Integer Y) {
    if (Holding->OnDragDrop) Holding->OnDragDrop(Holding, Source, X + Sender->Left(), Y + Sender->Top());
  };
  // The holding viewer decides; without a handler there it takes no drop, as it would itself.
  Editor.OnDragOver = [Holding](TCustomZentrova* Sender, platform::TObject* Source, Integer X, Integer Y,
                                platform::TDragState State, bool& Accept) {
    Accept = static_cast<bool>(Holding->OnDragOver);
    if (Holding->OnDragOver) Holding->OnDragOver(Holding, Source, X + Sender->Left(), Y + Sender->Top(), State, Accept);
  };
}

void TZTTableItemInfo::DestroyInplace(bool Normal) {
  TZTTableInplaceEdit* editor = FInplaceEditor;
  if (!editor || editor->Destroying) return;
  TZTEditZTData* root = dynamic_cast<TZTEditZTData*>(FRows->FMainZTData ? FRows->FMainZTData->GetAbsoluteRootData()
                                                                         : nullptr);
  const Integer upDownX = root ? root->FUpDownMovingX : ZTNoUpDownMovingX;
  if (Normal) {
    if (auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData))
      holder->UnassignChosenZTData(editor->FCell);
    // Un-choosing the cell closes its editor (CleanUpChosen): nothing is left to free here.
    if (FInplaceEditor != editor) {
      if (root) root->FUpDownMovingX = upDownX;
      return;
    }
  } else {
    editor->SetClearingState();
  }
  delete editor;  // runs InplaceDeleted
  FInplaceEditor = nullptr;
  if (root) root->FUpDownMovingX = upDownX;
}

void TZTTableItemInfo::UpdateStoredInplaceSelection() {
  if (!FInplaceEditor || FInplaceEditor->FRow != FStoredInplace.Row || FInplaceEditor->FCol != FStoredInplace.Col)
    return;
  TZTEditZTData& data = FInplaceEditor->EditData();
  zt::GetSelectionBounds(data, FStoredInplace.StartNo, FStoredInplace.StartOffs, FStoredInplace.EndNo,
                         FStoredInplace.EndOffs, false);
  FStoredInplace.PartialNo = -1;
  auto* inner = dynamic_cast<TZTTableItemInfo*>(data.PartialSelectedItem());
  if (inner && inner->GetSelectionBounds(FStoredInplace.PartialRow, FStoredInplace.PartialCol,
                                         FStoredInplace.PartialRowOffs, FStoredInplace.PartialColOffs))
    FStoredInplace.PartialNo = data.GetItemNo(inner);
}

void TZTTableItemInfo::SaveInplace() {
  if (!FInplaceEditor) return;
  FStoredInplace.Row = FInplaceEditor->FRow;
  FStoredInplace.Col = FInplaceEditor->FCol;
  UpdateStoredInplaceSelection();
  FStoredInplace.Stored = true;
  DestroyInplace(true);
}

void TZTTableItemInfo::RestoreInplace() {
  if (!FStoredInplace.Stored) return;
  FStoredInplace.Stored = false;
  const TZTStoredInplace stored = FStoredInplace;
  CreateInplace(-1, stored.Row, stored.Col, false, true, false, false, true);
  if (!FInplaceEditor || FInplaceEditor->FRow != stored.Row || FInplaceEditor->FCol != stored.Col) return;
  TZTEditZTData& data = FInplaceEditor->EditData();
  // The grid may have changed meanwhile: a selection that no longer fits is not applied.
  if (stored.StartNo >= 0 && stored.StartNo < data.ItemCount() && stored.EndNo >= 0 && stored.EndNo < data.ItemCount())
    SetSelectionBounds(data, stored.StartNo, stored.StartOffs, stored.EndNo, stored.EndOffs);
  auto* inner = stored.PartialNo >= 0 && stored.PartialNo < data.ItemCount()
                    ? dynamic_cast<TZTTableItemInfo*>(data.GetItem(stored.PartialNo))
                    : nullptr;
  if (inner && stored.PartialRow >= 0 && stored.PartialRow < inner->RowCount() && stored.PartialCol >= 0 &&
      stored.PartialCol < inner->ColCount() && stored.PartialRow + stored.PartialRowOffs >= 0 &&
      stored.PartialRow + stored.PartialRowOffs < inner->RowCount() && stored.PartialCol + stored.PartialColOffs >= 0 &&
      stored.PartialCol + stored.PartialColOffs < inner->ColCount())
    inner->Select(stored.PartialRow, stored.PartialCol, stored.PartialRowOffs, stored.PartialColOffs);
  FInplaceEditor->Invalidate();
}

void TZTTableItemInfo::MergeInplaceUndo(bool DestroyLists) {
  TZTTableInplaceEdit* editor = FInplaceEditor;
  TZTEditZTData* holder = HoldingEditData(*FRows);
  if (!editor || !holder) return;
  TZTEditZTData& cellData = editor->EditData();
  for (const bool isRedo : {false, true}) {
    std::unique_ptr<TZTUndoList>& source = isRedo ? cellData.RedoList : cellData.UndoList;
    TZTUndoList& dest = isRedo ? *holder->RedoList : *holder->UndoList;
    if (!source || source->Count() == 0) {
      dest.PopIfEmpty();
      continue;
    }
    const Integer limit = source->Limit;
    if (dest.Limit == 0) {
      // The holding editor records nothing: the cell's history is dropped with it.
      source->Clear();
      continue;
    }
    // The holding editor may be recording something else right now (an undo step that reopens
    // a cell): its destination is restored once the fold is in.
    const TZTUndoDest savedDest = holder->UndoDest;
    if (isRedo)
      holder->BeginRedoSequence(ztutModifyItem, u"");
    else
      holder->BeginUndoSequence(ztutModifyItem, false);
    TZTUndoInfos* last = source->LastGroup();
    const Integer caretItemNo = last->CaretItemNo, caretOffs = last->CaretOffs;
    dest.AddInfo(TZTUndoCellModify::Make(editor->FRow, editor->FCol, cellData, GetUndoItemNo(), isRedo, std::move(source)));
    dest.LastGroup()->CaretItemNo = caretItemNo;
    dest.LastGroup()->CaretOffs = caretOffs;
    holder->UndoDest = savedDest;
    // A fresh list also while the editor goes away: nothing may find the moved one through it.
    source = std::make_unique<TZTUndoList>(dest.FZTData);
    source->Limit = DestroyLists ? 0 : limit;
  }
}

void TZTTableItemInfo::InplaceDeleted(bool Clearing) {
  TZTTableInplaceEdit* editor = FInplaceEditor;
  if (!editor) return;
  TCustomZTData* root = FRows->FMainZTData ? FRows->FMainZTData->GetAbsoluteRootData() : nullptr;
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  auto* holderControl = holder ? dynamic_cast<platform::TWinControl*>(holder->GetParentControl()) : nullptr;
  const bool quick = Clearing || (root && root->State.Contains(ztstClearing)) || !holderControl ||
                     !holderControl->HandleAllocated();
  MergeInplaceUndo(true);
  TZTTableCellData* cell = editor->FCell;
  const Integer row = editor->FRow, col = editor->FCol;
  Integer sNo = -1, sOffs = 0, eNo = -1, eOffs = 0;
  zt::GetSelectionBounds(editor->EditData(), sNo, sOffs, eNo, eOffs, false);
  FInplaceEditor = nullptr;
  if (cell) cell->DrainFrom(*editor->ZTData);
  if (!quick && cell) {
    // The cell's own layout: the table item is formatted again around it.
    Changed();
    const Integer modifyData = BeginModify();
    EndModify(modifyData);
    if (sNo >= 0 && sNo < cell->ItemCount() && eNo < cell->ItemCount()) SetSelectionBounds(*cell, sNo, sOffs, eNo, eOffs);
    holder->Invalidate();
  }
  if (OnCellEndEdit) OnCellEndEdit(this, row, col, quick);
}

void TZTTableItemInfo::SetInplaceBounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  TZTTableInplaceEdit* editor = FInplaceEditor;
  if (!editor) return;
  const bool rotated = editor->FCell && editor->FCell->GetRotation() != ztrotNone;
  if (!rotated) {
    const bool tall = Height > MaxInplaceHeight;
    editor->NormalScrolling = tall;
    editor->SetFullRedraw(tall);
    Height = std::min(Height, MaxInplaceHeight);
  }
  editor->SetBounds(Left, Top, std::max<Integer>(Width, 0), std::max<Integer>(Height, 0));
  if (State.Contains(zttsFormatInplace)) editor->Format();
  if (!rotated && editor->EditData().DocumentHeight > editor->ClientHeight()) editor->NormalScrolling = true;
  State.Exclude(zttsFormatInplace);
}

void TZTTableItemInfo::PlaceInplaceOverCell() {
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  if (!FInplaceEditor || !FInplaceEditor->FCell || !holder) return;
  Integer left = 0, top = 0;
  GetItemClientCoords(*holder, GetMyItemNo(), left, top);
  PlaceInplaceAt(left, top);
}

void TZTTableItemInfo::PlaceInplaceAt(Integer Left, Integer Top) {
  if (!FInplaceEditor || !FInplaceEditor->FCell || FInplaceEditor->Destroying) return;
  TZTTableCellData& cell = *FInplaceEditor->FCell;
  MyLeft = Left;
  MyTop = Top;
  // In a cell aligned to the middle or the bottom the editor's place follows its document's
  // height: a document to be formatted is formatted at the cell's width first.
  if (State.Contains(zttsFormatInplace)) {
    FInplaceEditor->SetWidth(cell.Width());
    FInplaceEditor->Format();
  }
  const Integer extra = cell.GetExtraVOffs();
  // Far outside the view the editor waits at the edge; the place never overflows.
  const Integer top = static_cast<Integer>(
      std::clamp<long long>(static_cast<long long>(Top) + cell.Top() + extra, -MaxInplaceHeight, MaxInplaceHeight));
  SetInplaceBounds(Left + cell.Left(), top, cell.Width(), cell.Height() - extra);
}

void TZTTableItemInfo::AdjustInserted(Integer x, Integer y, bool adjusty) {
  PlaceInplaceAt(x, y);
  MyClientLeft = x;
  MyClientTop = y;
  // Controls in the cells follow the table.
  for (Integer r = 0; r < RowCount(); ++r)
    for (Integer c = 0; c < ColCount(); ++c)
      if (TZTTableCellData* cell = FRows->CellAt(r, c); cell && cell->DrawItems.Count() > 0) AdjustChildrenCoords(*cell);
}

void TZTTableItemInfo::UpdateInplacePaddings() {
  if (FInplaceEditor) FInplaceEditor->SetCellPaddings(PixelsX(FCellHPadding), PixelsY(FCellVPadding));
  State.Include(zttsFormatInplace);
}

void TZTTableItemInfo::UpdateInplaceVAlign() {
  if (FInplaceEditor) FInplaceEditor->UpdateVerticalAlignment();
  State.Include(zttsFormatInplace);
}

Integer TZTTableItemInfo::InplaceMinWidthPlus(TZTEditZTData& holder, Integer itemNo) {
  // The table's own measure counts the edited cell's items where they are now, in the editor.
  const Integer inHolder = CalculateMinItemWidthPlusEx(holder, itemNo);
  return std::max(inHolder, GetMinWidth(nullptr, nullptr, &holder));
}

void TZTTableItemInfo::LaidOutInHolder(platform::TPersistent* ZTData) {
  TZTEditZTData* holder = HoldingEditData(*FRows);
  if (!FInplaceEditor || !holder || holder != ZTData || State.Contains(zttsInplaceIsReformatting)) return;
  // Only a whole pass measures the document's width again.
  if (holder->GetAbsoluteRootData()->State.Contains(ztstFormattingPart)) return;
  if (const Integer itemNo = GetMyItemNo(); itemNo >= 0) FMinWidthPlus = InplaceMinWidthPlus(*holder, itemNo);
  // The pass measured the open cell as it is now: a later change of the cell compares with that.
  FInplaceMinWidthPlus = CalculateMinDocWidthPlus(FInplaceEditor->EditData(), 0, nullptr, nullptr);
}

void TZTTableItemInfo::InplaceEditorChanged(TZTTableInplaceEdit* Sender, bool ClearRedo) {
  TZTEditZTData* holder = HoldingEditData(*FRows);
  // A change that keeps the editor's size may still change the cell's minimal width, and with it
  // how the table shares its width among the columns.
  if (!State.Contains(zttsInplaceIsReformatting) && FInplaceEditor && holder &&
      (FInplaceEditor->Resized() ||
       CalculateMinDocWidthPlus(FInplaceEditor->EditData(), 0, nullptr, nullptr) != FInplaceMinWidthPlus)) {
    State.Include(zttsInplaceIsReformatting);
    struct Done {
      TZTTableItemInfo& table;
      ~Done() {
        if (table.FInplaceEditor) table.FInplaceEditor->Resized();
        table.State.Exclude(zttsInplaceIsReformatting);
      }
    } done{*this};
    // Laid out again at the cell's new width, the editor's document may change its height once
    // more (a wider column wraps fewer lines): the table follows until the two agree.
    for (int round = 0; round < 4; ++round) {
      const platform::TRect before = FInplaceEditor->BoundsRect();
      const Integer heightBefore = FInplaceEditor->EditData().DocumentHeight;
      // The cells' items stay while the table follows them once: each document's least width
      // is measured once.
      const TZTMinWidthPassScope widths(*holder);
      // A cell that grows past the table's minimal width (or shrinks back) changes what the
      // whole document needs; growth within it only the table's item.
      bool fullFormat = false;
      const Integer itemNo = GetMyItemNo();
      const Integer w = CalculateMinDocWidthPlus(FInplaceEditor->EditData(), 0, nullptr, nullptr);
      const bool laidOut = itemNo >= 0 && !holder->NotFormatted();
      if (laidOut) {
        // The other cells keep their lines while the columns stay; with the cell's least width
        // the columns stay, and its new lines only move the rows below it.
        State.Include(zttsOpenCellChanged);
        if (w == FInplaceMinWidthPlus) State.Include(zttsOpenCellWidthKept);
      } else {
        Fmt.FWidth = 0;
        Changed();
      }
      if (w != FInplaceMinWidthPlus && laidOut) {
        FInplaceMinWidthPlus = w;
        const Integer m = InplaceMinWidthPlus(*holder, itemNo);
        fullFormat = !(m == FMinWidthPlus || (holder->DocumentWidth >= m && FMinWidthPlus < holder->DocumentWidth));
        FMinWidthPlus = m;
      }
      if (laidOut) holder->Reformat(fullFormat, false, false, itemNo, false);
      if (State.Contains(zttsOpenCellChanged)) {
        // Not laid out after all: the next formatting lays out the whole table.
        State.Exclude(zttsOpenCellChanged);
        State.Exclude(zttsOpenCellWidthKept);
        Changed();
      }
      PlaceInplaceOverCell();
      if (FInplaceEditor && FInplaceEditor->BoundsRect() != before) holder->Invalidate();
      if (!FInplaceEditor || !FInplaceEditor->Resized() || FInplaceEditor->EditData().DocumentHeight == heightBefore)
        break;
    }
  }
  NotifyEditorChange(ClearRedo);
}

}  // namespace zt
