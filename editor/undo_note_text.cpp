// Replacing a note's text in an editor document: the step is recorded with the old text and
// reported like any other edit.
#include "editor/undo_note_text.h"

#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"
#include "model/items/note_items.h"

namespace zt {

void TZTUndoChangeDocInfo::Undo(TZTEditZTData& ZTData) {
  auto* note = ItemNo >= 0 && ItemNo < ZTData.ItemCount() ? dynamic_cast<TCustomZTNoteItemInfo*>(ZTData.GetItem(ItemNo))
                                                          : nullptr;
  if (!note || !Stream) throw platform::Exception(errUndo);
  note->ReplaceDocument(Stream.get(), ItemNo);
}

bool TZTEditZTData::ChangeAsEditingStep(const std::function<bool()>& change) {
  if (!BeforeChange(false)) return false;
  BeginUndoSequence(ztutModifyItem, true);
  const bool result = change();
  Change();
  return result;
}

void TZTEditZTData::RecordItemDocumentChange(Integer itemNo, const std::function<void(platform::TStream&)>& saveOld) {
  TZTUndoList* list = PrepareRecord();
  if (!list) return;
  auto info = MakeUndoItem<TZTUndoChangeDocInfo>(ztuModifyItem, itemNo);
  info->Stream = std::make_unique<TZTMemoryStream>();
  saveOld(*info->Stream);
  Record(list, std::move(info));
}

}  // namespace zt
