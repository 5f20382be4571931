// The misspelled word at the caret, for the editor's spelling menu: the word whose live-spelling
// mark holds the caret, or, with the caret on an object, the word that opens a text following
// the object on its line; the context menu then opens below that word.
#include <string>

#include "editor/zentrova_edit.h"
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"

namespace zt {
namespace {

// A live-spelling mark: its item (-1: none) and its characters (1-based).
struct TMarkedWord {
  Integer itemNo = -1, offs = 0, length = 0;
};

TMarkedWord MisspellingAtCaret(TZTEditZTData& data) {
  TMarkedWord word;
  Integer itemNo = data.GetCurItemNo();
  if (itemNo < 0) return word;
  Integer offs = data.GetOffsetInCurItem();
  if (data.GetItem(itemNo)->StyleNo < 0) {
    ++itemNo;
    if (itemNo >= data.ItemCount() || data.IsFromNewLine(itemNo) || data.GetItem(itemNo)->StyleNo < 0) return word;
    offs = data.GetOffsBeforeItem(itemNo);
  }
  if (data.GetItem(itemNo)->GetMisspelling(offs, word.offs, word.length)) word.itemNo = itemNo;
  return word;
}

}  // namespace

bool TCustomZentrovaEdit::GetCurrentMisspelling(bool SelectIt, std::u16string& Word, Integer& StyleNo) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  TZTEditZTData& data = e->EditData();
  const TMarkedWord word = MisspellingAtCaret(data);
  if (word.itemNo < 0) return false;
  const TCustomZTItemInfo& item = *data.GetItem(word.itemNo);
  Word = ItemTextToString(ItemTextCopy(item.ItemText, word.offs, word.length, item.ItemOptions),
                          item.ItemOptions.Contains(ztioUnicode), data.GetItemCodePage(word.itemNo));
  StyleNo = item.StyleNo;
  if (SelectIt) {
    zt::SetSelectionBounds(data, word.itemNo, word.offs, word.itemNo, word.offs + word.length);
    e->Invalidate();
  }
  return true;
}

void TCustomZentrovaEdit::AdjustPopupMenuPos(platform::TPoint& p) {
  TZTEditZTData& data = EditData();
  const TMarkedWord word = MisspellingAtCaret(data);
  if (word.itemNo < 0) return;
  Integer drawItemNo = -1, drawOffs = 0;
  Item2DrawItem(data, word.itemNo, word.offs, drawItemNo, drawOffs, ztdpBetterBelow);
  if (drawItemNo < 0 || drawItemNo >= data.DrawItems.Count()) return;
  const TZTDrawLineInfo& d = *data.DrawItems[drawItemNo];
  p.y = DocumentToClient({d.Left, d.Top + d.Height}).y;
}

}  // namespace zt
