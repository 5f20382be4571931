// Style and list changes of the cells: the holding editor's style and list operations reach the
// cells of a table (all of them, or the selected ones) by running in a temporal editor over each
// cell's items in turn. What they record is kept per cell in one TZTUndoMultiCellsModify of the
// holding editor.
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "tables/table_item.h"
#include "tables/table_temporal_editor.h"
#include "tables/table_undo.h"

namespace zt {

namespace {

// The change itself, as the temporal editor's own operation (each asks its gate and records
// its own group).
void ApplyToCell(TZTTableTemporalEditor& editor, Integer UserData, Integer ConvType) {
  switch (static_cast<TZTEStyleConversionType>(ConvType)) {
    case ztscParaStyle: editor.ApplyParaStyle(UserData); break;
    case ztscTextStyle: editor.ApplyTextStyle(UserData); break;
    case ztscParaStyleConversion: editor.ApplyParaStyleConversion(UserData, true); break;
    case ztscTextStyleConversion: editor.ApplyStyleConversion(UserData, true); break;
    case ztscParaStyleTemplate: editor.ApplyParaStyleTemplate(UserData, true); break;
    case ztscTextStyleTemplate: editor.ApplyTextStyleTemplate(UserData, false, true); break;
  }
}

// Every table in doc, at any depth, is laid out anew the next time its holder is.
void LayNestedTablesOutAnew(TCustomZTData& doc) {
  auto changed = [](TCustomZTItemInfo& item) {
    if (auto* table = dynamic_cast<TZTTableItemInfo*>(&item)) table->Changed();
  };
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    changed(*doc.GetItem(i));
    TCustomZTData::ForEachNestedItem(*doc.GetItem(i), changed);
  }
}

bool IsTextKind(Integer ConvType) {
  return ConvType == ztscTextStyle || ConvType == ztscTextStyleConversion || ConvType == ztscTextStyleTemplate;
}

}  // namespace

void TZTTableItemInfo::RecheckSpelling() {
  auto* holder = FRows->FMainZTData;
  auto* root = holder ? dynamic_cast<TZTEditZTData*>(holder->GetAbsoluteRootData()) : nullptr;
  const Integer itemNo = root ? GetTopLevelItemNo() : -1;
  if (itemNo >= 0) root->LaterSetBackLiveSpellingTo(itemNo, 0, true);
}

bool TZTTableItemInfo::ApplyStyleConversionToSubZTDatas(Integer UserData, bool SelectedOnly, Integer ConvType) {
  return RunInCells(SelectedOnly, IsTextKind(ConvType),
             [&](TZTTableTemporalEditor& editor) { ApplyToCell(editor, UserData, ConvType); });
}

bool TZTTableItemInfo::ApplyListStyleToSubZTDatas(const TZTListStyleRequest& Request, bool SelectedOnly,
                                                  std::vector<Integer>& ListNos) {
  return RunInCells(SelectedOnly, false, [&](TZTTableTemporalEditor& editor) {
    if (!editor.BeforeChange(false)) return;
    editor.EditData().ApplyListStyle(Request.ListNo, Request.ListLevel, Request.StartFrom, Request.UseStartFrom, true,
                                     Request.Operation, &ListNos);
  });
}

bool TZTTableItemInfo::RunInCells(bool SelectedOnly, bool TextKind,
                                  const std::function<void(TZTTableTemporalEditor&)>& Action) {
  if (!FOptions.Contains(zttoEditing)) return false;
  auto* holder = dynamic_cast<TZTEditZTData*>(FRows->FMainZTData);
  auto* holding = holder ? dynamic_cast<TCustomZentrovaEdit*>(holder->GetParentControl()) : nullptr;
  // Without an editor there is nothing that could run the change.
  if (!holding) return false;
  Integer modifyData = 0;
  if (SelectedOnly) {
    if (!State.Contains(zttsSelExists) || !CanChangeDocument()) return false;
    modifyData = BeginModify();
    BeginTableUndoGroup();
  }
  bool changed = false;
  const TZTEditZTData::TZTRecordMark beforeRecord = holder->MarkRecords();
  TZTUndoMultiCellsModify* record = nullptr;
  auto finish = [&] {
    // A step that holds no cell's change is not kept.
    if (record && record->RowList.Count() == 0) TZTEditZTData::DropRecordsTo(beforeRecord);
    if (TextKind && changed) RecheckSpelling();
    if (!SelectedOnly) return;
    if (changed) EndModify(modifyData);
    EndTableUndoGroup();
    if (changed) NotifyEditorChange();
  };
  // The cell's items come back; its list markers go back to their places among the document's.
  // Their drawing items stayed behind: a cell the change left as it was is laid out again here
  // (the table keeps its layout while its width and columns are the same); a changed one is when
  // the table is.
  // The tables in the cell were laid out in the temporal editor, whose list markers number apart
  // from the document's: they are laid out anew with the cell, once its markers are counted in
  // their places again.
  auto giveBack = [&](TZTTableCellData& cell, TZTEditZTData& data, bool cellChanged) {
    cell.DrainFrom(data);
    cell.ReseatListMarkers();
    LayNestedTablesOutAnew(cell);
    if (!cellChanged) LayOutCellAgain(cell);
  };
  try {
    std::unique_ptr<TZTTableTemporalEditor> temporal = CreateTemporalEditor(*holding);
    TZTEditZTData& data = temporal->EditData();
    const Integer itemNo = GetUndoItemNo();
    if (TZTUndoList* list = itemNo >= 0 ? holder->PrepareRecord() : nullptr) {
      auto made = std::make_unique<TZTUndoMultiCellsModify>();
      made->Action = ztuModifyItem;
      made->ItemNo = itemNo;
      made->UndoList = std::make_unique<TZTUndoList>(list->FZTData);
      record = made.get();
      TZTEditZTData::Record(list, std::move(made));
    }
    temporal->OnStyleConversion = holding->OnStyleConversion;
    temporal->OnParaStyleConversion = holding->OnParaStyleConversion;
    for (Integer r = 0; r < RowCount(); ++r)
      for (Integer c = 0; c < ColCount(); ++c) {
        TZTTableCellData* cell = FRows->CellAt(r, c);
        if (!cell || (SelectedOnly && !IsCellSelected(r, c)) || !AskCellEditing(r, c, false)) continue;
        temporal->TakeItemsFrom(*cell, cell->Width());
        temporal->SetModified(false);
        data.State.Include(ztstSkipFormatting);
        try {
          Action(*temporal);
        } catch (...) {
          data.State.Exclude(ztstSkipFormatting);
          giveBack(*cell, data, temporal->Modified());
          throw;
        }
        data.State.Exclude(ztstSkipFormatting);
        const bool cellChanged = temporal->Modified();
        if (record && cellChanged && data.UndoList->Count() > 0) {
          record->RowList.Add(r);
          record->ColList.Add(c);
          record->CountList.Add(data.UndoList->Count());
          MoveUndoGroups(*data.UndoList, *record->UndoList);
        }
        data.UndoList->Clear();
        if (cellChanged) {
          Changed();
          changed = true;
        }
        giveBack(*cell, data, cellChanged);
      }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return changed;
}

}  // namespace zt
