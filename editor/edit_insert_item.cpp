// One new item at the caret: where it goes relative to the caret (before or after an object, at
// the start or end of a text run, inside one, which is split, or in place of an empty paragraph's
// text item), which paragraph flags it takes over, and which places refuse it.
//
#include <algorithm>
#include <utility>

#include "editor/edit_data.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"
#include "layout/partial_format.h"
#include "layout/protection.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/seq_items.h"

namespace zt {
namespace {

// Items are placed at the caret in two stages. InsertSomething takes ownership of the item,
// measures the caret's line and lets InsertItemAtCaret edit the item list, then lays out, puts the
// caret beside the new item and renumbers. InsertItemAtCaret reads the caret from CharEnds and
// CaretOffs, which describe the layout before the edit, and does no layout itself. It reports the
// index, the net count of items added and whether a primitive asked for a full reformat, and the
// caller chooses the extent of the layout from these.
bool CarriesPersistentCP(const TCustomZTItemInfo& item) { return item.Checkpoint && item.Checkpoint->Persistent; }

// A new numbered list marker continues the list of the marker that begins the paragraph of
// item before, when that list is numbered and alike.
void TakeOverListNo(TZTEditZTData& data, TZTMarkerItemInfo& marker, Integer before, Integer& newListNo) {
  TZTStyle* style = data.GetZTStyle();
  // The cast gives null when that paragraph does not begin with a marker, and the new marker then
  // keeps its own list.
  auto* earlier = dynamic_cast<TZTMarkerItemInfo*>(data.GetItem(data.GetFirstParaItem(before)));
  if (!style || !earlier || earlier->ListNo < 0 || marker.ListNo < 0 || earlier->ListNo == marker.ListNo) return;
  TZTListInfos& lists = *style->ListStyles();
  // List numbers index the style's lists, so both are checked against the count before either list
  // is fetched.
  if (earlier->ListNo >= lists.Count() || marker.ListNo >= lists.Count()) return;
  TZTListInfo* mine = lists.Items(marker.ListNo);
  TZTListInfo* theirs = lists.Items(earlier->ListNo);
  if (!mine->HasNumbering() || !theirs->HasNumbering() || !theirs->IsSimpleEqual(*mine, true, true)) return;
  marker.ListNo = earlier->ListNo;
  newListNo = earlier->ListNo;
}

}  // namespace

bool TZTEditZTData::HasPersistentCP(Integer ItemNo) { return CarriesPersistentCP(*GetItem(ItemNo)); }

// The whole paragraph around ItemNo is scanned, not just the items from ItemNo on.
bool TZTEditZTData::ParaHasPersistentCP(Integer ItemNo) {
  Integer first = 0, last = 0;
  ExpandToPara(ItemNo, ItemNo, first, last);
  for (Integer i = first; i <= last; ++i)
    if (HasPersistentCP(i)) return true;
  return false;
}

// Copies the marker that begins ItemNo's paragraph to position Index. The result is false, with
// nothing inserted, when that paragraph has no marker, or when SkipHidden is set and the marker is
// hidden in the view.
bool TZTEditZTData::DuplicateListMarker(Integer ItemNo, Integer Index, bool SkipHidden, bool Undoable) {
  const Integer first = GetFirstParaItem(ItemNo);
  auto* marker = dynamic_cast<TZTMarkerItemInfo*>(GetItem(first));
  if (!marker || (SkipHidden && IsItemHiddenInView(first))) return false;
  std::unique_ptr<TCustomZTItemInfo> copy = NewListMarkerCopy(*marker);
  TZTRawByteString none;
  if (Undoable) {
    // The reformat flag goes no further than this block, so the caller has to see to the layout
    // itself.
    bool fr = false;
    Do_InsertItem(Index, none, copy, false, fr);
  } else {
    InsertItemObject(Index, none, copy, false);
  }
  return true;
}

std::unique_ptr<TCustomZTItemInfo> TZTEditZTData::NewListMarkerCopy(TZTMarkerItemInfo& Marker) {
  std::unique_ptr<TCustomZTItemInfo> copy = Marker.CreateCopy(this, false);
  auto* m = static_cast<TZTMarkerItemInfo*>(copy.get());
  // With Reset cleared the copy continues the numbering instead of starting it again as its source
  // may do. Protection and hiding are likewise not inherited.
  m->Reset = false;
  m->DeleteProtect = false;
  m->Hidden = false;
  return copy;
}

// The item position is mapped to a drawing item, so the layout must already match the item list
// when this is called.
void TZTEditZTData::PutCaretAt(Integer ItemNo, Integer ItemOffs) {
  Integer offs = 0;
  Item2DrawItem(*this, ItemNo, ItemOffs, CaretDrawItemNo, offs, ztdpBetterBelow);
  MoveCaretOffListMarker(false, offs);
  OnChangeCaretLine(offs - 2);
}

bool TZTEditZTData::InsertSomething(std::unique_ptr<TCustomZTItemInfo>& info, TZTRawByteString& s,
                                    TZTRawByteString& SplitText, bool AutoTag, bool CaretBefore, bool CallTEEvent) {
  // From here on the item is the document's: inserted, or freed (also on an exception).
  std::unique_ptr<TCustomZTItemInfo> item = std::move(info);
  SplitText.clear();
  if (!item) return false;
  // InsertItemAtCaret reads this ParaNo as a requested paragraph style. Breaks and items with a
  // persistent checkpoint keep the one they came with.
  if (item->StyleNo != ztsnBreak && !CarriesPersistentCP(*item)) item->ParaNo = FCurParaStyleNo;
  if (PartialSelectedItem()) {
    Beep();
    return false;
  }
  const bool text = item->StyleNo >= 0;
  // Measured while the item is still held here, because the insertion takes it over and the caret
  // offset below needs the length.
  const Integer length = text ? ItemTextLength(s, item->ItemOptions) : 0;
  Integer newListNo = -1, itemsAdded = 0, itemNo = -1;
  bool fullReformat = false;
  // These drawing item indices belong to the layout before the edit. FormatParas gets them
  // together with itemsAdded to relate them to the changed item list.
  const Integer firstDI = CharEnds.Count() > 0 ? CharEnds.Items(0).DrawItemNo : 0;
  const Integer lastDI = CharEnds.Count() > 0 ? WithContinuingItems(CharEnds.Last().DrawItemNo) : 0;
  // An item inside the word the document is as wide as splits it: the document may narrow.
  const TZTEditedRange range = MeasureEditedRange(firstDI, lastDI);
  // Counted before the insertion, since RenumberAfterInsertion does nothing when the count is
  // unchanged.
  const Integer numbered = NumberedItemCount();
  if (!InsertItemAtCaret(item, s, false, newListNo, fullReformat, itemsAdded, itemNo, CallTEEvent, AutoTag,
                         SplitText)) {
    Beep();
    return false;
  }
  if (itemNo < 0) return true;  // dropped
  // The cheap tests come first, and the whole document is measured only when one of them fails.
  // With DocumentWidth 500, a section needing 450 and no other change gives the partial layout;
  // one needing 620 makes the document minimum differ from 500, so everything is formatted.
  if ((!fullReformat && !EditedRangeWidthChanged(range, itemsAdded) &&
       CalculateParaSectionMinWidthDef(*this, itemNo) <= DocumentWidth) ||
      CalculateMinDocWidthPlus(*this, 0, nullptr, nullptr) == DocumentWidth) {
    FormatParas(*this, firstDI, lastDI, itemsAdded);
  } else {
    Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
    Invalidate();
  }
  // Text offsets run from 1 to length + 1, other items have only 0 and 1. For "abc" the caret goes
  // to 1 or 4, for a picture to 0 or 1.
  const Integer offs = CaretBefore ? (text ? 1 : 0) : (text ? length + 1 : 1);
  PutCaretAt(itemNo, offs);
  ChangeCaret(false, true, false, false);
  // A new note, sequence number or list marker renumbers those after it.
  RenumberAfterInsertion(numbered, itemNo);
  DoAfterFormatAndCaretPositioning(true);
  return true;
}

bool TZTEditZTData::InsertItemAtCaret(std::unique_ptr<TCustomZTItemInfo>& info, TZTRawByteString& s, bool NewPara,
                                      Integer& NewListNo, bool& FullReformat, Integer& ItemsAdded, Integer& ItemNo,
                                      bool CallTEEvent, bool AutoTag, TZTRawByteString& SplitText) {
  SplitText.clear();
  NewListNo = -1;
  FullReformat = false;
  ItemsAdded = 1;
  ItemNo = -1;
  TZTStyle* style = GetZTStyle();
  // A caret outside CharEnds is refused here, before CharEnds is indexed with it.
  if (!style || CaretOffs < 0 || CaretOffs >= CharEnds.Count()) {
    info.reset();
    return false;
  }
  bool fr = false;
  // Each primitive writes fr anew, so it is merged after every call; otherwise a later false would
  // hide an earlier request for a full reformat.
  auto orFR = [&] { FullReformat = FullReformat || fr; };
  // Refusals all happen before the first Do_ call, so a refused insertion leaves the document as
  // it was. Keep that order when adding a check.
  auto refuse = [&] {
    info.reset();
    return false;
  };
  // Dropping counts as success with ItemNo still -1, so the caller neither beeps nor formats. It
  // happens to a list marker when the caret is at an object or in non-empty text.
  auto drop = [&] {
    info.reset();
    return true;
  };
  // The requested style is saved before ParaNo is overwritten below. It becomes -1 for "none",
  // also when out of range: with 5 styles, 3 is kept and 7 is not. The branches below clear it
  // where the item joins an existing paragraph.
  Integer explicitPara =
      info->SameAsPrev() || info->ParaNo < 0 || info->ParaNo >= style->ParaStyles()->Count() ? -1 : info->ParaNo;
  const bool fullWidth = info->GetBoolValue(ztbpFullWidth);
  const bool persistent = CarriesPersistentCP(*info);
  const bool marker = info->StyleNo == ztsnListMarker;
  const TZTCharPos& place = CharEnds.Items(CaretOffs);
  // K is the index before the edit and is not adjusted as items come and go, so ItemNo is what
  // tracks the new item's place.
  const Integer K = DrawItems[place.DrawItemNo]->ItemNo;
  TCustomZTItemInfo* k = GetItem(K);

  // These kinds begin a paragraph, while others continue K's paragraph in its style. The
  // protection check that follows tests the style chosen here.
  if (NewPara || DrawItems.Count() == 0 || fullWidth || persistent || marker) {
    info->SetSameAsPrev(false);
    info->ParaNo = FCurParaStyleNo;
  } else {
    info->SetSameAsPrev(true);
    info->ParaNo = GetItemPara(K);
  }
  if (IsParaProtected(*this, info->ParaNo, ztpaoReadOnly)) return refuse();
  auto autoTagFrom = [&](Integer neighbour) {
    if (!AutoTag || info->StyleNo < 0 || !info->Tag.empty()) return;
    TCustomZTItemInfo* n = GetItem(neighbour);
    if (!n->Tag.empty() && n->StyleNo == info->StyleNo) info->Tag = CopyTag(n->Tag);
  };
  // The current tag has precedence; autoTagFrom tries a neighbour's tag only if this left the item
  // without one.
  if (AutoTag && info->StyleNo >= 0 && info->Tag.empty() && info->StyleNo == FCurTagStyleNo)
    info->Tag = CopyTag(FCurTag);
  // The new item takes over K's line start; K continues the line after it.
  auto takeOverStart = [&] {
    info->SetSameAsPrev(false);
    if (k->PageBreakBefore()) info->SetPageBreakBefore(true);
    // After a line break the item starts a line inside a paragraph that already exists, so its
    // requested paragraph style is given up.
    if (k->BR()) {
      info->SetBR(true);
      explicitPara = -1;
    }
    info->SetClearLeft(k->ClearLeft());
    info->SetClearRight(k->ClearRight());
    Do_NewLine(K, true, -1, fr);
    orFR();
  };
  const bool afterMarker = K > 0 && GetItem(K - 1)->StyleNo == ztsnListMarker;
  // In these cases an empty text item must remain between the marker and the new item.
  const bool markerWantsText = afterMarker && (fullWidth || (persistent && HasPersistentCP(K - 1)));

  if (k->StyleNo < 0) {  // the caret at an object
    if (marker) return drop();
    if (place.Offset != 0) {
      ItemNo = K + 1;
      explicitPara = -1;
      if (k->GetBoolValue(ztbpFullWidth)) info->SetSameAsPrev(false);
    } else {
      ItemNo = K;
      if (k->SameAsPrev()) {
        explicitPara = -1;
        if (markerWantsText) {
          // The empty text takes index K and pushes the object to K + 1, so the new item goes to K
          // + 1, between them.
          InsertEmptyTextItemAt(K, {}, false, true, FCurTextStyleNo, GetItemPara(K));
          ++ItemNo;
          ++ItemsAdded;
        }
      } else {
        takeOverStart();
      }
    }
  } else if (ItemLength(K) > 0) {  // the caret in text
    if (marker) return drop();
    const Integer P = GetCaretItemOffs(CaretOffs);
    // Position 1 normally means "in front of K". When the marker needs text after it, the split
    // path is used instead: K stays behind as empty text and its whole content becomes the tail.
    if (P > 1 || (P == 1 && markerWantsText)) {
      Integer neighbour = K;
      if (P >= GetOffsAfterItem(K)) {
        ItemNo = K + 1;
        explicitPara = -1;
        if (IsSticking(K, false)) return refuse();
      } else {
        if (IsProtected(*this, K, ztprModifyProtect)) return refuse();
        explicitPara = -1;
        ++ItemsAdded;
        LaterSetBackLiveSpellingTo(K, P, true);
        // SplitText keeps the full text from before the split. With CallTEEvent it is reported for
        // both halves and cleared; otherwise it goes back to the caller.
        SplitText = k->ItemText;
        // The tail and its item are copied before K is cut. For "hello" and P = 3, K keeps "he",
        // the tail is "llo", and the new item later takes K + 1 and moves the tail to K + 2.
        TZTRawByteString tail = ItemTextCopy(k->ItemText, P, ItemLength(K), k->ItemOptions);
        std::unique_ptr<TCustomZTItemInfo> copy = CreateTextItemCopy(*k, *this);
        copy->SetSameAsPrev(true);
        Do_DeleteSubstring(K, P, -1);
        Do_InsertItem(K + 1, tail, copy, false, fr);
        orFR();
        if (CallTEEvent) {
          DoItemTextEdit(SplitText, K);
          DoItemTextEdit(SplitText, K + 1);
          SplitText.clear();
        }
        ItemNo = K + 1;
        neighbour = K + 1;  // the tail, after which the new item goes in front of
      }
      autoTagFrom(neighbour);
    } else {
      ItemNo = K;
      if (IsSticking(K - 1, false)) return refuse();
      // K keeps its own start here. A full-width item gets K moved to a new line further down, and
      // an empty text inserted as a new paragraph simply stands ahead of K.
      if (fullWidth || k->SameAsPrev())
        explicitPara = -1;
      else if (NewPara && info->StyleNo >= 0 && s.empty() && !info->SameAsPrev())
        explicitPara = -1;
      else
        takeOverStart();
      autoTagFrom(K);
    }
  } else {  // the caret in an empty text item
    if (IsSticking(K - 1, false) || IsSticking(K, false)) return refuse();
    // The empty item stays in these cases and the new item follows it; in the others the new item
    // replaces it.
    if ((afterMarker && fullWidth) || (NewPara && !info->SameAsPrev()) || (persistent && ParaHasPersistentCP(K))) {
      ItemNo = K + 1;
    } else {
      if (!k->SameAsPrev()) {
        info->SetSameAsPrev(false);
        if (!marker && k->BR()) {
          info->SetBR(true);
          explicitPara = -1;
        }
      }
      // The flags are copied before K is deleted, as k must not be used afterwards.
      if (k->PageBreakBefore()) info->SetPageBreakBefore(true);
      info->SetClearLeft(k->ClearLeft());
      info->SetClearRight(k->ClearRight());
      Do_DeleteItem(K, fr);
      orFR();
      ItemNo = K;
      --ItemsAdded;
      // A new item continuing a paragraph keeps that paragraph's style.
      info->ParaNo = info->SameAsPrev() && K > 0 ? GetItemPara(K - 1) : FCurParaStyleNo;
      // This precedes the deletion of an old marker at K - 1, because that marker may be the one
      // whose list is continued.
      if (marker && K > 0) TakeOverListNo(*this, static_cast<TZTMarkerItemInfo&>(*info), K - 1, NewListNo);
      // A new marker also replaces the old one in front of the empty text. With K = 5 and a marker
      // at 4, both go, ItemNo becomes 4 and ItemsAdded ends at -1.
      if (marker && K > 0 && GetItem(K - 1)->StyleNo == ztsnListMarker) {
        Do_DeleteItem(K - 1, fr);
        orFR();
        --ItemNo;
        --ItemsAdded;
      }
    }
  }

  // Whatever was decided above, an item right after a marker belongs to the marker's paragraph.
  if (ItemNo > 0 && GetItem(ItemNo - 1)->StyleNo == ztsnListMarker) info->SetSameAsPrev(true);
  // The follower is still at ItemNo at this point; after the insertion it would be at ItemNo + 1.
  if (fullWidth && ItemNo < ItemCount()) {
    Do_NewLine(ItemNo, false, -1, fr);
    orFR();
    Do_BR(ItemNo, false, fr);
    orFR();
  }
  if (info->StyleNo == ztsnBreak) info->ParaNo = 0;
  // Noted now because info is handed over by the insertion.
  const bool isBreak = info->StyleNo == ztsnBreak;
  Do_InsertItem(ItemNo, s, info, false, fr);
  orFR();
  // A persistent checkpoint on a follower that continues the paragraph moves forward to the new
  // item.
  if (ItemNo + 1 < ItemCount() && HasPersistentCP(ItemNo + 1) && !IsParaStart(ItemNo + 1))
    Do_MoveCP(ItemNo + 1, ItemNo);
  // The style applies to the whole paragraph, so all its items are changed, not only the new one.
  if (explicitPara >= 0 && explicitPara != GetItemPara(ItemNo) && !isBreak) {
    Integer first = 0, last = 0;
    ExpandToPara(ItemNo, ItemNo, first, last);
    Do_Para(first, last, explicitPara, fr);
    orFR();
  }
  // A follower still holding a persistent checkpoint within the paragraph is made to start a new
  // one.
  if (ItemNo + 1 < ItemCount() && !IsParaStart(ItemNo + 1) && HasPersistentCP(ItemNo + 1)) {
    Do_NewLine(ItemNo + 1, false, -1, fr);
    orFR();
  }
  LaterSetBackLiveSpellingTo(ItemNo, 0, true);
  return true;
}

}  // namespace zt
