// Hit testing (the item position under a point, into documents nested in items) and the word
// services of the mouse: the word under a point, words inside a drawing item and selecting a
// word.
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/formatted_data.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "model/zt_item.h"

namespace zt {

namespace {

// Character i (1-based) of item itemNo is a word delimiter.
bool ItemCharIsDelimiter(TCustomZTFormattedData& data, Integer itemNo, Integer i) {
  TCustomZTItemInfo* item = data.GetItem(itemNo);
  return data.IsDelimiter(item->ItemText, i, item->ItemOptions, data.GetItemCodePage(itemNo));
}

}  // namespace

// On a miss only itemNo is written, as -1; offsetInItem keeps the caller's value, so test itemNo
// before using the offset. Nested documents are not entered here; GetItemAtEx does that.
void TCustomZTFormattedData::GetItemAt(Integer X, Integer Y, Integer& itemNo, Integer& offsetInItem) {
  Integer no = -1, offs = -1;
  FindDrawItemForSel(*this, X, Y, no, offs, true, false, false, false, HitTestMeasurer());
  if (no < 0) {
    itemNo = -1;
    return;
  }
  DrawItem2Item(*this, no, offs, itemNo, offsetInItem);
}

// Descends into nested documents by calling itself on the one under the point, so data, itemNo and
// offsetInItem describe the innermost document reached. If the point hits no item there, data is
// already that nested document while itemNo is -1.
void TCustomZTFormattedData::GetItemAtEx(Integer X, Integer Y, TCustomZTFormattedData*& data, Integer& itemNo,
                                         Integer& offsetInItem, bool strict, bool closestSubZTData,
                                         bool& inSubZTDataOwnerItem, bool ignoreFloating,
                                         bool coordRelativeToControl) {
  // Both outputs are set before the first early return, so a caller sees this document and false
  // even when nothing is hit.
  inSubZTDataOwnerItem = false;
  data = this;
  RotateCoordsFromScreenToDoc(*this, X, Y, false, !coordRelativeToControl);
  Integer no = -1, offs = -1;
  FindDrawItemForSel(*this, X, Y, no, offs, strict, ignoreFloating, true, false, HitTestMeasurer());
  if (no < 0) {
    itemNo = -1;
    return;
  }
  DrawItem2Item(*this, no, offs, itemNo, offsetInItem);
  TCustomZTItemInfo* item = GetItem(itemNo);
  Integer first = -1;
  Item2FirstDrawItem(*this, itemNo, first);
  // GetSubZTDataAt takes a point relative to the item, so the corner of the item's first drawing
  // item is subtracted. The drawing item that was hit serves as a fallback when no first one is
  // found.
  const TZTDrawLineInfo* d = DrawItems[first >= 0 ? first : no];
  auto* sub = dynamic_cast<TCustomZTFormattedData*>(item->GetSubZTDataAt(X - d->Left, Y - d->Top, closestSubZTData));
  if (!sub) {
    // The flag becomes true when the item can hold nested documents but the point is in none of
    // them; the result then stays the owner item in this document.
    inSubZTDataOwnerItem = item->GetBoolValue(ztbpHasSubZTData);
    return;
  }
  // Moves the point from this document's origin to the nested one's. With origins 10 and 50, an X
  // of 100 becomes 100 + 10 - 50 = 60.
  Integer ol = 0, ot = 0, sl = 0, st = 0;
  GetOriginEx(ol, ot);
  sub->GetOriginEx(sl, st);
  sub->GetItemAtEx(X + ol - sl, Y + ot - st, data, itemNo, offsetInItem, strict, closestSubZTData,
                   inSubZTDataOwnerItem, ignoreFloating, false);
}

// Adds the GetHOffs and GetVOffs offsets first, so callers pass a point that does not include them
// yet.
bool TCustomZTFormattedData::FindWordAtR(TZTRawByteString& word, Integer X, Integer Y, Integer& styleNo,
                                         Integer& itemNo, Integer& offs, TCustomZTFormattedData*& data) {
  return FindWordAtR_(word, X + GetHOffs(), Y + GetVOffs(), styleNo, itemNo, offs, data, true);
}

// False means that no item was hit. A hit on a delimiter or in empty text still returns true, with
// an empty word.
bool TCustomZTFormattedData::FindWordAtR_(TZTRawByteString& word, Integer X, Integer Y, Integer& styleNo,
                                          Integer& itemNo, Integer& offs, TCustomZTFormattedData*& data,
                                          bool coordRelativeToControl) {
  bool inOwner = false;
  GetItemAtEx(X, Y, data, itemNo, offs, true, false, inOwner, false, coordRelativeToControl);
  if (!data || itemNo < 0) return false;
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  word = item->ItemText;
  styleNo = item->StyleNo;
  // A negative style marks a non-text item: its whole ItemText is the answer, and offs stays as
  // the hit test gave it.
  if (item->StyleNo < 0) return true;
  const Integer length = ItemTextLength(item->ItemText, item->ItemOptions);
  // A point on the right half of the last character answers the position after it.
  if (offs > length) offs = length;
  // The order matters: the empty and below-1 cases must be ruled out before offs is used as a
  // character index.
  if (length == 0 || offs < 1 || ItemCharIsDelimiter(*data, itemNo, offs)) {
    word.clear();
    return true;
  }
  while (offs > 1 && !ItemCharIsDelimiter(*data, itemNo, offs - 1)) --offs;
  // Here offs is the word's first character, and end stops one past its last. In "the cat" with a
  // space as delimiter, a hit at 6 moves offs back to 5 and end on to 8, so 3 characters are
  // copied.
  Integer end = offs;
  while (end <= length && !ItemCharIsDelimiter(*data, itemNo, end)) ++end;
  word = ItemTextCopy(item->ItemText, offs, end - offs, item->ItemOptions);
  return true;
}

void TCustomZTFormattedData::GetWordAtR(Integer X, Integer Y, TCustomZTFormattedData*& data, Integer& itemNo,
                                        TZTRawByteString& word) {
  Integer styleNo = 0, offs = 0;
  if (!FindWordAtR(word, X, Y, styleNo, itemNo, offs, data)) {
    itemNo = -1;
    word.clear();
  }
}

// Non-text items are selected whole, from offset 0 to 1. For text, offs must be the start of word,
// as FindWordAtR returns it, because the end is offs plus the word's length.
void TCustomZTFormattedData::SelectWordInItem(Integer itemNo, Integer offs, const TZTRawByteString& word) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->StyleNo < 0)
    SetSelectionBounds(*this, itemNo, 0, itemNo, 1);
  else
    SetSelectionBounds(*this, itemNo, offs, itemNo, offs + ItemTextLength(word, item->ItemOptions));
}

void TCustomZTFormattedData::SelectWordAt(Integer X, Integer Y) {
  if (!HasOption(GetOptions(), ztoAllowSelection)) return;
  TZTRawByteString word;
  Integer styleNo = 0, itemNo = -1, offs = 0;
  TCustomZTFormattedData* data = nullptr;
  if (!FindWordAtR(word, X, Y, styleNo, itemNo, offs, data)) return;
  // The word may be in a nested document, so the selection is set in data, while the repaint is
  // asked of the document that received the call.
  data->SelectWordInItem(itemNo, offs, word);
  Invalidate();
}

std::u16string TCustomZTFormattedData::ItemRawToString(Integer itemNo, const TZTRawByteString& raw) {
  const TCustomZTItemInfo* item = GetItem(itemNo);
  return ItemTextToString(raw, item->ItemOptions.IsUnicode(), GetItemCodePage(itemNo));
}

bool TCustomZTFormattedData::IsInsideWord(Integer drawItemNo, Integer drawItemOffs) {
  if (drawItemNo < 0 || drawItemNo >= DrawItems.Count() || !IsTextDrawItem(drawItemNo)) return false;
  const TZTDrawLineInfo* d = DrawItems[drawItemNo];
  // Positions run from 1 to Length + 1. The two ends never count as inside, even when a word
  // continues in the neighbouring drawing item.
  if (drawItemOffs <= 1 || drawItemOffs >= d->Length + 1) return false;
  // Converts to item numbering: with d->Offs 11 and drawItemOffs 3, at is 13, and characters 12
  // and 13 must both be non-delimiters.
  const Integer at = d->Offs + drawItemOffs - 1;  // item character after the position
  return !ItemCharIsDelimiter(*this, d->ItemNo, at - 1) && !ItemCharIsDelimiter(*this, d->ItemNo, at);
}

// Expects a position that IsInsideWord accepts, since the search starts from the characters on
// both sides of it without checking them first. The bounds are relative to the drawing item and
// never leave it; wordEnd is one past the last character.
void TCustomZTFormattedData::GetWordBoundsInDrawItem(Integer drawItemNo, Integer drawItemOffs, Integer& wordStart,
                                                     Integer& wordEnd) {
  const TZTDrawLineInfo* d = DrawItems[drawItemNo];
  auto delimiter = [&](Integer o) { return ItemCharIsDelimiter(*this, d->ItemNo, d->Offs + o - 1); };
  wordStart = drawItemOffs - 1;
  while (wordStart >= 2 && !delimiter(wordStart - 1)) --wordStart;
  wordEnd = drawItemOffs;
  while (wordEnd <= d->Length && !delimiter(wordEnd)) ++wordEnd;
}

}  // namespace zt
