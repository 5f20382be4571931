// Adding, deleting and moving items of a document.
#include <functional>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "foundation/zt_helpers.h"
#include "model/sub_documents.h"
#include "model/zt_data.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/string_list.h"

namespace zt {

Integer TCustomZTData::LastParaNo() const {
  // An empty document reports paragraph 0, so callers that resolve -1 through this method get a
  // usable style number.
  return ItemCount() == 0 ? 0 : GetItem(ItemCount() - 1)->ParaNo;
}

void TCustomZTData::AddItemR(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item) {
  const bool fullWidth = item->GetBoolValue(ztbpFullWidth);
  // ParaNo -1 asks to continue the last paragraph. That needs an item to continue, and one that
  // doesn't fill its paragraph. The -1 is then replaced by the real number, so the stored item
  // knows its paragraph style.
  if (item->ParaNo == -1 && ItemCount() > 0 && !GetItem(ItemCount() - 1)->GetBoolValue(ztbpFullWidth)) {
    item->SetSameAsPrev(true);
    item->ParaNo = LastParaNo();
  } else {
    // A new paragraph is about to start, so a marker at the end would be left without text. An
    // empty text item in style 0 is added to the marker's paragraph first.
    if (ItemCount() > 0 && GetItem(ItemCount() - 1)->StyleNo == ztsnListMarker) AddNLR({}, 0, -1);
    item->ItemOptions.Exclude(ztioSameAsPrev);
    // Decides between a line break and a true new paragraph. With allowNewPara_ off, a paragraph
    // start becomes a line break, except for a full-width item and for the first item of the
    // document.
    const bool br = (item->ItemOptions.Contains(ztioBR) || !allowNewPara_) && !fullWidth && ItemCount() > 0;
    if (br)
      item->ItemOptions.Include(ztioBR);
    else
      item->ItemOptions.Exclude(ztioBR);
    // Still -1 here means that there was nothing to continue: the document is empty or ends with a
    // full-width item. Paragraph style 0 is used then.
    if (item->ParaNo == -1) item->ParaNo = 0;
  }
  if (item->Checkpoint) {
    // The checkpoint is taken off the item and registered again by name, event flag and tag, so
    // that it joins this document's chain. The old object dies at the end of the block.
    std::unique_ptr<TZTCPInfo> cp = std::move(item->Checkpoint);
    AddNamedCheckpointExTag(cp->Name, cp->RaiseEvent, cp->Tag);
  }
  AppendItem(text, std::move(item));
}

void TCustomZTData::AppendItem(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item) {
  // A checkpoint registered before its item exists waits in notAddedCP_. The next appended item
  // receives it here, linked behind the chain's last entry.
  if (notAddedCP_) {
    TZTCPInfo* prev = lastCP_;
    SetCP(*item, prev, notAddedCP_);
  }
  UpdateItemPaletteInfo(*item);
  // Inserting may alter the text, so it works on a copy, and that copy is what the list stores.
  TZTRawByteString s = text;
  item->Inserting(this, s, false);
  // The list holds plain pointers and does not free them, so ownership passes to the document here
  // and ends in InternalFreeItem.
  TCustomZTItemInfo* raw = item.release();
  const Integer index = items_->AddObject(s, raw);
  raw->Inserted(this, index);
}

void TCustomZTData::AddItem(std::u16string_view text, std::unique_ptr<TCustomZTItemInfo> item) {
  // The code page depends on the style, which may depend on the paragraph, so -1 is resolved to
  // the paragraph the item would continue.
  const Integer paraNo = item->ParaNo == -1 ? LastParaNo() : item->ParaNo;
  const platform::Cardinal cp = GetStyleCodePage(GetActualStyle2(item->StyleNo, paraNo));
  // Converted before the call: the argument order of evaluation is unspecified.
  TZTRawByteString raw = StringToItemText(text, item->ItemOptions.IsUnicode(), cp);
  AddItemR(raw, std::move(item));
  // AddItemR does not enter the item in the sequence list, so it is done here, once the item has
  // its final index.
  AddSeqInList(ItemCount() - 1);
}

// Unlike AddItemR, this leaves ParaNo, the paragraph flags and the line break flag as the item
// brings them, so the caller must have set them to suit the place.
void TCustomZTData::AddItemAsIsR(const TZTRawByteString& text, std::unique_ptr<TCustomZTItemInfo> item) {
  if (item->Checkpoint) {
    // The caller unlinks the old object from its chain; only its values are taken over.
    std::unique_ptr<TZTCPInfo> old = std::move(item->Checkpoint);
    // A checkpoint already waiting takes precedence, and the item's own is then dropped, since one
    // item carries one checkpoint.
    if (!notAddedCP_) AddNamedCheckpointExTag(old->Name, old->RaiseEvent, old->Tag);
  }
  AppendItem(text, std::move(item));
}

std::unique_ptr<TCustomZTItemInfo> TCustomZTData::NewTextItem(Integer styleNo, Integer paraNo, const TZTTag& tag) {
  // A negative number is not accepted as a text style here, so the default paragraph style number
  // is used. The style actually applied is worked out later from the paragraph.
  if (styleNo < 0) styleNo = ZTParaDefaultStyleNo;
  std::unique_ptr<TCustomZTItemInfo> item = CreateItemByStyleNo(styleNo, this);
  if (!item) throw EZentrovaError("No text item class");
  item->ParaNo = paraNo;
  item->Tag = tag;
  return item;
}

// The AddNL methods for raw, 8-bit and Unicode text all lead here. The text is first brought to
// the form its style stores and only then searched for tabs, so the flag on the item and the bytes
// agree.
void TCustomZTData::AddTextItem(TZTRawByteString s, Integer styleNo, Integer paraNo, const TZTTag& tag,
                                bool sourceUnicode, bool keepTabs) {
  std::unique_ptr<TCustomZTItemInfo> item = NewTextItem(styleNo, paraNo, tag);
  const Integer actual = GetActualStyle2(item->StyleNo, paraNo == -1 ? LastParaNo() : paraNo);
  const bool unicode = IsUnicodeStyle(actual);  // 8-bit without a style sheet
  if (unicode) item->ItemOptions.Include(ztioUnicode);
  // Converts only when source and style differ. With a single-byte code page, the 2 bytes of "ab"
  // become 4 in a Unicode style, and the reverse conversion uses the same style's code page.
  if (unicode != sourceUnicode) {
    const platform::Cardinal cp = GetStyleCodePage(actual);
    s = unicode ? AnsiToRawUnicode(cp, s) : RawUnicodeToAnsi(cp, s);
  }
  // Works on the converted text, since tabs are found differently in 8-bit and two-byte form.
  if (!keepTabs) s = ReplaceTabs(s, actual, unicode);
  AddItemR(s, std::move(item));
}

TZTRawByteString TCustomZTData::ReplaceTabs(const TZTRawByteString& s, Integer styleNo, bool unicodeDef) {
  TZTStyle* style = GetZTStyle();
  // Without a style sheet a tab becomes 8 spaces, and the text form is taken from unicodeDef. With
  // a sheet both come from the style, and unicodeDef is ignored.
  const int spaces = style ? style->SpacesInTab() : 8;
  const bool unicode = style ? IsUnicodeStyle(GetActualStyle2(styleNo, LastParaNo())) : unicodeDef;
  return unicode ? ReplaceTabsRaw(s, spaces) : ReplaceTabsA(s, spaces);
}

void TCustomZTData::AddNLRTag(const TZTRawByteString& s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
  // Raw text is stored as it comes: its form is taken to be the style's.
  const Integer actual = GetActualStyle2(styleNo < 0 ? ZTParaDefaultStyleNo : styleNo,
                                         paraNo == -1 ? LastParaNo() : paraNo);
  // Passing the style's own form as the source form makes the two equal in AddTextItem, so no
  // conversion takes place. The style is resolved as it is there, negative numbers and -1
  // included.
  AddTextItem(s, styleNo, paraNo, tag, IsUnicodeStyle(actual), false);
}

void TCustomZTData::AddNLRTagKeepTabs(const TZTRawByteString& s, Integer styleNo, Integer paraNo,
                                      const TZTTag& tag) {
  const Integer actual = GetActualStyle2(styleNo < 0 ? ZTParaDefaultStyleNo : styleNo,
                                         paraNo == -1 ? LastParaNo() : paraNo);
  AddTextItem(s, styleNo, paraNo, tag, IsUnicodeStyle(actual), true);
}

void TCustomZTData::AddNLATag(std::string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
  AddTextItem(std::string(s), styleNo, paraNo, tag, false, false);
}

void TCustomZTData::AddNLATagKeepTabs(std::string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
  AddTextItem(std::string(s), styleNo, paraNo, tag, false, true);
}

void TCustomZTData::AddNLWTagRaw(const TZTRawByteString& s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
  // Checked before an item is created, so if the length is refused the document stays unchanged.
  CheckUnicodeByteLength(s.size());
  AddTextItem(s, styleNo, paraNo, tag, true, false);
}

void TCustomZTData::AddNLWTag(std::u16string_view s, Integer styleNo, Integer paraNo, const TZTTag& tag) {
  AddNLWTagRaw(UnicodeToRaw(s), styleNo, paraNo, tag);
}

// ---- Deleting.

void TCustomZTData::InternalFreeItem(TCustomZTItemInfo* item, bool clearing) {
  if (!item) return;
  // Keeps the item alive until the function ends. The lists below must drop their references
  // first, or they would point at a freed item.
  std::unique_ptr<TCustomZTItemInfo> owned(item);
  DeleteSeqFromList(item, clearing);
  DeleteMarkerFromList(item, clearing);
  DeleteNestedFromLists(*item, clearing);
  if (owned->Checkpoint) FreeCheckpoint(owned->Checkpoint, true, true);
}

void TCustomZTData::DeleteNestedFromLists(TCustomZTItemInfo& item, bool clearing) {
  // Nothing to do when the item holds no documents or the lists are gone (a whole tree being
  // cleared). The item is asked first: a table cell finds its lists through its table's place in
  // the document, a search of the whole document for a table not (or no longer) in it.
  bool holdsDocuments = false;
  // The callback sets the flag and returns false, so the visit ends at the first document found.
  // The visit further down returns true to go on through them all.
  ForEachSubDocument(item, [&](TCustomZTData&) { return !(holdsDocuments = true); });
  if (!holdsDocuments) return;
  // The cells of a table in a note's text keep their items in the absolute root's lists, not in
  // the note's own.
  TCustomZTData* lists = this;
  if (dynamic_cast<TZTSubData*>(this))
    if (TCustomZTData* root = GetAbsoluteRootData()) lists = root;
  if (!lists->GetSeqList(false) && !lists->GetMarkers(false)) return;
  // The markers are counted again once, after the last removal.
  const bool markers = lists->GetMarkers(false) != nullptr;
  if (markers) lists->BeginMarkerUpdate();
  std::function<void(TCustomZTItemInfo&, int)> walk = [&](TCustomZTItemInfo& holder, int depth) {
    // Limits how deep the recursion goes into documents within items. The item passed in has depth
    // 0, and the items of its own documents have depth 1.
    if (depth > MaxZTFNesting) return;
    ForEachSubDocument(holder, [&](TCustomZTData& sub) {
      for (Integer i = 0; i < sub.ItemCount(); ++i) {
        TCustomZTItemInfo* inner = sub.GetItem(i);
        if (!inner) continue;
        lists->DeleteSeqFromList(inner, clearing);
        lists->DeleteMarkerFromList(inner, clearing);
        walk(*inner, depth + 1);
      }
      return true;
    });
  };
  // Starts below the item itself: its own entries have already been removed by InternalFreeItem.
  walk(item, 0);
  if (markers) lists->EndMarkerUpdate();
}

void TCustomZTData::FreeItem(Integer itemNo, bool clearing) {
  TCustomZTItemInfo* item = items_->GetObject(itemNo);
  if (!item) return;
  ItemAction(ztiaDestroying, item, item->ItemText);
  ControlAction(this, ztcaDestroy, itemNo, item);
  // The slot is emptied but stays in place, so indexes and ItemCount hold while callers loop over
  // a range. They remove the empty slots afterwards.
  items_->PutObject(itemNo, nullptr);
  InternalFreeItem(item, clearing);
}

void TCustomZTData::DeleteItems(Integer firstItemNo, Integer count) {
  // A document that shares another's items never deletes them. A start past the end or a count of
  // zero is quietly ignored.
  if (sharesItems_ || firstItemNo >= ItemCount() || count <= 0) return;
  CheckItemIndex(firstItemNo);
  // Cuts the range at the end of the document: with 10 items, a start of 7 and a count of 5 give a
  // count of 3 and an end of 10.
  if (count > ItemCount() - firstItemNo) count = ItemCount() - firstItemNo;
  const Integer end = firstItemNo + count;
  for (Integer i = firstItemNo; i < end; ++i) FreeItem(i, false);
  if (end == ItemCount()) {
    // Going backwards, each removal takes the last entry, so nothing has to be moved.
    for (Integer i = end - 1; i >= firstItemNo; --i) items_->Delete(i);
    return;
  }
  // Rebuilt in one pass: removing entries one by one would move the tail each time.
  std::vector<TCustomZTItemInfo*> kept;
  kept.reserve(static_cast<std::size_t>(ItemCount() - count));
  for (Integer i = 0; i < ItemCount(); ++i)
    if (i < firstItemNo || i >= end) kept.push_back(items_->GetObject(i));
  items_->Clear();
  for (TCustomZTItemInfo* item : kept) {
    // Moved into a local first, because the list is given the text and the item that held it in
    // the same call.
    TZTRawByteString text = std::move(item->ItemText);
    items_->AddObject(text, item);
  }
}

// Deletes from the named checkpoint up to the next one that has a name, or to the end of the
// document. With "A" at item 2, an unnamed one at 4 and "B" at 6, deleting "A" removes items 2 to
// 5. An unknown name does nothing.
void TCustomZTData::DeleteSection(const std::u16string& cpName) {
  if (sharesItems_) return;
  TZTCPInfo* cp = firstCP_;
  while (cp && cp->Name != cpName) cp = cp->Next;
  if (!cp) return;
  TZTCPInfo* next = cp->Next;
  while (next && next->Name.empty()) next = next->Next;
  const Integer first = GetItemNo(cp->ItemInfo);
  const Integer last = next ? GetItemNo(next->ItemInfo) : ItemCount();
  DeleteItems(first, last - first);
}

void TCustomZTData::ResetChain() {
  firstCP_ = nullptr;
  lastCP_ = nullptr;
  // A waiting checkpoint is counted although it is not in the chain, so the count restarts at 1
  // while there is one.
  cpCount_ = notAddedCP_ ? 1 : 0;
}

void TCustomZTData::Clear() {
  // Remembered so that a Clear called during another one doesn't switch the clearing state off too
  // early.
  const bool wasClearing = State.Contains(ztstClearing);
  State.Include(ztstClearing);
  State.Exclude(ztstFirstParaAborted);
  State.Exclude(ztstLastParaAborted);
  FirstParaListNo = -1;
  FirstParaLevel = -1;
  if (!sharesItems_) {
    // The whole tree goes: the lists of the absolute root need no item-by-item removal.
    if (GetAbsoluteRootData() == this) {
      DestroySeqList();
      DestroyMarkers();
    }
    // The true tells the removal code that the whole document is going. A sharing document skips
    // this block, as the items belong to the source.
    for (Integer i = 0; i < ItemCount(); ++i) FreeItem(i, true);
    items_->Clear();
  }
  // Must precede ResetChain, which would otherwise count the waiting checkpoint and leave cpCount_
  // at 1.
  notAddedCP_.reset();
  ResetChain();
  if (platform::TStringList* props = GetDocProperties()) props->Clear();
  if (!wasClearing) State.Exclude(ztstClearing);
}

// ---- Bulk operations.

void TCustomZTData::ShareItemsFrom(TCustomZTData& source) {
  if (!sharesItems_) return;
  Clear();
  // Both documents now use one list, so a change to the source's items shows here as well. Only a
  // document marked as sharing may do this, because it never frees the items.
  items_ = source.items_;
}

void TCustomZTData::AssignItemsFrom(TCustomZTData& source) {
  if (&source == this) return;
  if (sharesItems_) {
    ShareItemsFrom(source);
    return;
  }
  // An owning document never takes another's list: both would free the same items.
  Clear();
  AppendFrom(source);
}

void TCustomZTData::AppendFrom(TCustomZTData& source) {
  if (&source == this || sharesItems_) return;
  const Integer n = source.ItemCount();
  for (Integer i = 0; i < n; ++i) {
    TCustomZTItemInfo* src = source.GetItem(i);
    std::unique_ptr<TCustomZTItemInfo> copy = src->CreateCopy(this, true);
    if (!copy->GetBoolValue(ztbpValid)) continue;  // freed here, never inserted
    // The copy carries a real paragraph number, with which AddItemR would open a new paragraph.
    // Resetting it to -1 keeps it joined to the item before it.
    if (src->SameAsPrev()) copy->ParaNo = -1;
    AddItemR(src->ItemText, std::move(copy));
    // AddItemR leaves both lists alone, so the copy is entered in them here, by the index it has
    // just received.
    AddSeqInList(ItemCount() - 1);
    AddMarkerInList(ItemCount() - 1);
  }
}

void TCustomZTData::DrainFrom(TCustomZTData& victim) {
  if (&victim == this || sharesItems_ || victim.sharesItems_) return;
  // The victim's chain dies with the move: each item's checkpoint is re-created here.
  victim.firstCP_ = victim.lastCP_ = nullptr;
  const Integer n = victim.ItemCount();
  for (Integer i = 0; i < n; ++i) {
    // The item is moved, not copied. It is held here while its slot is emptied on the next line,
    // so victim can't free it as well.
    std::unique_ptr<TCustomZTItemInfo> item(victim.items_->GetObject(i));
    victim.items_->PutObject(i, nullptr);
    if (item->SameAsPrev()) item->ParaNo = -1;
    if (item->Checkpoint) {
      // The old links lead into victim's chain, which no longer counts. AddItemR only needs the
      // name, event flag and tag.
      item->Checkpoint->Next = item->Checkpoint->Prev = nullptr;
      item->Checkpoint->ItemInfo = nullptr;
    }
    TZTRawByteString text = std::move(item->ItemText);
    AddItemR(text, std::move(item));
  }
  if (victim.notAddedCP_) {
    // Only one checkpoint can wait at a time. This document's own is kept if it has one, otherwise
    // victim's moves over and is counted here.
    if (notAddedCP_) {
      victim.notAddedCP_.reset();
    } else {
      notAddedCP_ = std::move(victim.notAddedCP_);
      ++cpCount_;
    }
  }
  // The slots are all null by now. Emptying the list first means that the Clear below has no items
  // left to free.
  victim.items_->Clear();
  victim.cpCount_ = 0;
  const bool preserve = victim.State.Contains(ztstPreserveSoftPageBreaks);
  victim.State.Include(ztstPreserveSoftPageBreaks);
  victim.Clear();
  // The flag was raised for the Clear above only, and is lowered again unless victim already had
  // it set.
  if (!preserve) victim.State.Exclude(ztstPreserveSoftPageBreaks);
}

void TCustomZTData::DrainFrom(TCustomZTData& victim, Integer firstItemNo) {
  // A start of 0 or less means the whole document, which the other overload handles, with the
  // clearing of victim included.
  if (firstItemNo <= 0) return DrainFrom(victim);
  const Integer n = victim.ItemCount();
  if (&victim == this || sharesItems_ || victim.sharesItems_ || firstItemNo >= n) return;
  for (Integer i = firstItemNo; i < n; ++i) {
    std::unique_ptr<TCustomZTItemInfo> item(victim.items_->GetObject(i));
    victim.items_->PutObject(i, nullptr);
    if (item->SameAsPrev()) item->ParaNo = -1;
    // Takes the checkpoint out of victim's chain, with the chain's ends adjusted where it had no
    // neighbour. In a chain A, B, C with B and C moved, A is first linked to C, and then A becomes
    // the last.
    if (TZTCPInfo* cp = item->Checkpoint.get()) {
      // The checkpoints of the moved items are the tail of victim's chain; it ends before them.
      (cp->Prev ? cp->Prev->Next : victim.firstCP_) = cp->Next;
      (cp->Next ? cp->Next->Prev : victim.lastCP_) = cp->Prev;
      cp->Next = cp->Prev = nullptr;
      cp->ItemInfo = nullptr;
      --victim.cpCount_;
    }
    TZTRawByteString text = std::move(item->ItemText);
    AddItemR(text, std::move(item));
  }
  // The emptied slots are removed from the end, so the items that stay in victim keep their
  // indexes.
  for (Integer i = n - 1; i >= firstItemNo; --i) victim.items_->Delete(i);
  if (victim.notAddedCP_) {
    // A waiting checkpoint belongs after the last item, so it leaves with the tail. Victim's count
    // drops in either case, whether the checkpoint is moved or dropped.
    --victim.cpCount_;
    if (notAddedCP_) {
      victim.notAddedCP_.reset();
    } else {
      notAddedCP_ = std::move(victim.notAddedCP_);
      ++cpCount_;
    }
  }
}

void TCustomZTData::Inserting(TCustomZTData* data, bool safe) {
  for (Integer i = 0; i < ItemCount(); ++i) {
    TCustomZTItemInfo* item = GetItem(i);
    TZTRawByteString s = item->ItemText;
    item->Inserting(data, s, safe);
    // Inserting may have changed the text for the target document, so the result is written back
    // under the same index.
    items_->Put(i, s);
  }
}

}  // namespace zt
