// Undo and redo of typing, one character per step. Each step hands its character to the other
// list first and changes the text only then, so that a failure leaves both as they were.
#include "editor/edit_data.h"
#include "editor/undo_items.h"
#include "editor/undo_lists.h"
#include "foundation/zt_error.h"

namespace zt {

void TZTUndoTypingInfo::Undo(TZTEditZTData& ZTData) {
  if (ItemNo < 0 || ItemNo >= ZTData.ItemCount() || Length <= 0) throw platform::Exception(errUndo);
  const TZTRawByteString& text = ZTData.GetItem(ItemNo)->ItemText;
  const std::size_t size = Unicode ? 2 : 1;
  if (Unicode) CheckUnicodeByteLength(text.size());
  const std::size_t pos = size * static_cast<std::size_t>(Index + Length - 2);
  if (Index < 1 || pos + size > text.size()) throw platform::Exception(errUndo);
  OldWidth = ZTData.MinItemWidth(ItemNo);
  const TZTRawByteString c = text.substr(pos, size);
  TZTRawByteString shortened = text;
  shortened.erase(pos, size);
  ZTData.RedoList->AddUntyping(c, ItemNo, Index + Length);
  --Length;
  ZTData.Items().Put(ItemNo, shortened);
}

void TZTRedoTypingInfo::Undo(TZTEditZTData& ZTData) {
  if (ItemNo < 0 || ItemNo >= ZTData.ItemCount() || s.empty()) throw platform::Exception(errUndo);
  const TZTRawByteString& text = ZTData.GetItem(ItemNo)->ItemText;
  const Integer n = static_cast<Integer>(s.size());
  const std::size_t size = Unicode ? 2 : 1;
  Integer pos = 0;  // from 0
  Integer k = n;
  if (Unicode) {
    CheckUnicodeByteLength(s.size());
    CheckUnicodeByteLength(text.size());
    pos = 2 * (Index - 1) - n;
    k = n / 2;
  } else {
    pos = Index - n - 1;
  }
  if (pos < 0 || static_cast<std::size_t>(pos) > text.size()) throw platform::Exception(errUndo);
  OldWidth = ZTData.MinItemWidth(ItemNo);
  TZTRawByteString lengthened = text;
  lengthened.insert(static_cast<std::size_t>(pos), s, s.size() - size, size);
  ZTData.UndoList->AddTyping(ItemNo, Index - k, Unicode);
  s.resize(s.size() - size);
  ZTData.Items().Put(ItemNo, lengthened);
}

}  // namespace zt
