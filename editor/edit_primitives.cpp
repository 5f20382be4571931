// The primitives that move whole items in and out of the document: deletion, insertion,
// replacement of the item object, and the text item builders.
#include <utility>
#include <vector>

#include "editor/edit_data.h"
#include "editor/undo_items.h"
#include "editor/undo_lists.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "model/zt_item_registry.h"

namespace zt {
// Keeps the item list, the side lists of sequences and markers, and the undo records in step while
// items enter, leave or change object. The Do_ methods ask PrepareRecord for an undo list: with
// one, a removed object passes into the undo record, and without one it is freed. The insertion
// paths mark the records first, so that a failure can revert later steps, drop the insertion's
// record and take the items back by hand. Items cut into the middle of a shown paragraph also
// restyle its remaining items, whose end LastItemOfShownPara finds. The text builders at the end
// finish in Do_InsertItem or hand the new object to their caller.
Integer TZTEditZTData::LastItemOfShownPara(Integer ItemNo) {
  Integer last = ItemNo;
  while (last + 1 < ItemCount() && !IsShownParaStart(last + 1)) ++last;
  return last;
}

// Ownership follows the list: until InsertObject has returned, a throw leaves the object with the
// caller's pointer, and after that TakeBackItemObject returns it there. Either way a caller that
// catches the exception holds the item again.
void TZTEditZTData::InsertItemObject(Integer ItemNo, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item,
                                     bool FromUndo) {
  TCustomZTItemInfo* raw = item.get();
  // Called before the item is in the list and given s by reference, so the text that is stored is
  // s as this call leaves it.
  raw->Inserting(this, s, false);
  Items().InsertObject(ItemNo, s, raw);
  item.release();
  try {
    raw->Inserted(this, ItemNo);
    AddSeqInList(ItemNo);
    AddMarkerInList(ItemNo);
    if (FromUndo) raw->MovingFromUndoList(ItemNo, this);
    UpdateItemPaletteInfo(*raw);
  } catch (...) {
    TakeBackItemObject(ItemNo, item, false);
    throw;
  }
}

// The reverse of InsertItemObject, for use inside catch blocks. Errors while unregistering are
// swallowed so that the last two steps still run: the entry leaves the list and item owns the
// object again. FromUndo is true only when MovingFromUndoList has run and must be matched.
void TZTEditZTData::TakeBackItemObject(Integer ItemNo, std::unique_ptr<TCustomZTItemInfo>& item,
                                       bool FromUndo) noexcept {
  TCustomZTItemInfo* raw = Items().GetObject(ItemNo);
  try {
    DeleteSeqFromList(raw, false);
    DeleteMarkerFromList(raw, false);
    if (FromUndo) raw->MovingToUndoList(ItemNo, this, nullptr);
  } catch (...) {
  }
  Items().Delete(ItemNo);
  item.reset(raw);
}

// ---- Deletion.

void TZTEditZTData::Do_DeleteItem(Integer ItemNo, bool& FullReformat) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  // Measured while the item is still there: an item exactly as wide as the document may be the one
  // that sets its width, so removing it can change the whole layout.
  FullReformat = MinItemWidth(ItemNo) == DocumentWidth;
  const TZTRecordMark mark = MarkRecords();
  try {
    // The deletion item holds the item without its checkpoint, which is undone by itself.
    if (item->Checkpoint) Do_DeleteCP(ItemNo);
    if (TZTUndoList* list = PrepareRecord()) {
      auto ui = MakeUndoItem<TZTUndoDeleteItemInfo>(ztuDeleteItem, ItemNo);
      item->MovingToUndoList(ItemNo, this, ui.get());
      // The entry goes but the object lives on. Its text moves into the record's own string and
      // the object into ui->Item, which owns it from then on.
      Items().Delete(ItemNo);
      ui->s = std::move(item->ItemText);
      item->ItemText.clear();
      ui->Item.reset(item);
      Record(list, std::move(ui));
    } else {
      // Nothing records, so the object is destroyed. FreeItem finds it by index and therefore has
      // to run before the entry is deleted.
      FreeItem(ItemNo, false);
      Items().Delete(ItemNo);
    }
  } catch (...) {
    // Reverts a checkpoint deletion that was already recorded above, so a failure does not leave
    // the item without its checkpoint.
    RollBackTo(mark);
    throw;
  }
}

void TZTEditZTData::Do_DeleteItems(Integer StartItemNo, Integer EndItemNo, bool& FullReformat) {
  FullReformat = false;
  // An empty range is a valid request and does nothing; it returns before the index checks, which
  // would otherwise judge its bounds.
  if (EndItemNo < StartItemNo) return;
  CheckItemIndex(StartItemNo);
  CheckItemIndex(EndItemNo);
  FullReformat = MinItemsWidth(StartItemNo, EndItemNo) == DocumentWidth;
  const TZTRecordMark mark = MarkRecords();
  try {
    // A separate pass, so that the checkpoint records all precede the single record of the items.
    // Undoing in reverse order then has the items back before their checkpoints.
    for (Integer i = EndItemNo; i >= StartItemNo; --i)
      if (GetItem(i)->Checkpoint) Do_DeleteCP(i);
    if (TZTUndoList* list = PrepareRecord()) {
      // The item joins the group before it is filled; at every moment it describes exactly the
      // items moved so far (StartItemNo is the lowest of them), so undoing it restores them.
      auto owned = std::make_unique<TZTUndoDeleteItemsInfo>();
      TZTUndoDeleteItemsInfo* ui = owned.get();
      ui->Action = ztuDeleteItems;
      // Starts as an empty range. Deleting items 3 to 5 sets it to 6 here, then to 5, 4 and 3 as
      // the items move; a failure on item 3 leaves a record that describes just items 4 and 5.
      ui->StartItemNo = EndItemNo + 1;
      Record(list, std::move(owned));
      // Going from the last item down keeps the lower indexes valid, and fills List last item
      // first, the order in which Do_InsertItems reads its sl.
      for (Integer i = EndItemNo; i >= StartItemNo; --i) {
        TCustomZTItemInfo* item = GetItem(i);
        item->MovingToUndoList(i, this, ui);
        Items().Delete(i);
        ui->List.AddObject(item->ItemText, item);
        ui->StartItemNo = i;
      }
    } else {
      for (Integer i = EndItemNo; i >= StartItemNo; --i) {
        FreeItem(i, false);
        Items().Delete(i);
      }
    }
  } catch (...) {
    RollBackTo(mark);
    throw;
  }
}

// ---- Insertion.

void TZTEditZTData::Do_InsertItem(Integer ItemNo, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item,
                                  bool FromUndo, bool& FullReformat) {
  FullReformat = false;
  if (!item) throw platform::Exception(errUndo);
  if (ItemNo < 0 || ItemNo > ItemCount()) throw EZentrovaError(errItemIndexOutOfBounds);
  Integer last = -1;
  // An item that can start a paragraph, put into the middle of one, splits it, and the rest must
  // take the new item's paragraph style. With a paragraph of items 2 to 6 and ItemNo 4, last is 6;
  // after the insertion the rest is items 5 to 7, hence the + 1 on both bounds of Do_Para below.
  if (item->CanBeBorderStart() && ItemNo < ItemCount() && !IsParaStart(ItemNo)) last = LastItemOfShownPara(ItemNo);
  // The checkpoint comes back by its own undoable addition.
  std::unique_ptr<TZTCPInfo> cp = std::move(item->Checkpoint);
  const TZTRecordMark before = MarkRecords();
  TZTUndoList* list = nullptr;
  try {
    // Obtained before the document is touched, so if it throws, only the detached checkpoint has
    // to be put back.
    list = PrepareRecord();
    InsertItemObject(ItemNo, s, item, FromUndo);
  } catch (...) {
    item->Checkpoint = std::move(cp);
    throw;
  }
  if (list) {
    auto ui = MakeUndoItem<TZTUndoInsertItemInfo>(ztuInsertItem, ItemNo);
    ui->LastAffectedItemNo = last;
    Record(list, std::move(ui));
  }
  // A second mark separates the insertion's own record from those of the paragraph change and the
  // checkpoint, because a failure treats them differently.
  const TZTRecordMark afterInsert = MarkRecords();
  try {
    if (last >= 0) Do_Para(ItemNo + 1, last + 1, GetItem(ItemNo)->ParaNo, FullReformat);
    if (cp) Do_AddCP(ItemNo, cp);
  } catch (...) {
    // The order matters: the later steps are undone through their records while the item is still
    // in place, then the insertion's record is dropped without being run, since the item must go
    // back to the caller's pointer.
    RollBackTo(afterInsert);
    DropRecordsTo(before);
    TakeBackItemObject(ItemNo, item, FromUndo);
    item->Checkpoint = std::move(cp);
    throw;
  }
}

void TZTEditZTData::Do_InsertItems(Integer ItemNo, TZTItemList& sl, bool FromUndo, bool& FullReformat) {
  FullReformat = false;
  const Integer count = sl.Count();
  if (count == 0) return;
  if (ItemNo < 0 || ItemNo > ItemCount()) throw EZentrovaError(errItemIndexOutOfBounds);
  const TZTRecordMark before = MarkRecords();
  // Recorded before the items enter; the raw pointer lets Do_InsertItems_2 fill in
  // LastAffectedItemNo once the neighbours are known. It is null when nothing records.
  TZTUndoInsertItemsInfo* ui = Do_InsertItems_1(ItemNo, count);
  // sl holds the items last first. They enter the list together, so that many items cost one
  // move of the items after them, and are then announced in document order; sl keeps them
  // until all are in.
  std::vector<TCustomZTItemInfo*> items(count);
  bool placed = false;
  Integer announced = 0;
  try {
    for (Integer i = 0; i < count; ++i) {
      // For sl holding C, B, A this gives items A, B, C: index 0 reads entry 2.
      TCustomZTItemInfo* item = items[i] = sl.GetObject(count - 1 - i);
      TZTRawByteString s = item->ItemText;
      item->Inserting(this, s, false);
      // InsertObjects takes objects without strings, so the text that Inserting may have changed
      // has to be stored in the item itself.
      item->ItemText = std::move(s);
    }
    Items().InsertObjects(ItemNo, items);
    placed = true;
    for (; announced < count; ++announced) {
      const Integer at = ItemNo + announced;
      items[announced]->Inserted(this, at);
      AddSeqInList(at);
      AddMarkerInList(at);
      if (FromUndo) items[announced]->MovingFromUndoList(at, this);
      UpdateItemPaletteInfo(*items[announced]);
    }
    Do_InsertItems_2(ItemNo, count, ui, FullReformat);
  } catch (...) {
    // Backwards, so that the remaining indexes stay valid, and not at all if the items never got
    // in. With three items at 5 and a failure while announcing the second, announced is 1: items 7
    // and 6 are taken back plainly, and item 5 also gets its MovingToUndoList.
    for (Integer k = placed ? count - 1 : -1; k >= 0; --k) {
      std::unique_ptr<TCustomZTItemInfo> back;
      TakeBackItemObject(ItemNo + k, back, FromUndo && k < announced);
      back.release();  // sl still holds it
    }
    DropRecordsTo(before);
    throw;
  }
}

TZTUndoInsertItemsInfo* TZTEditZTData::Do_InsertItems_1(Integer ItemNo, Integer Count) {
  if (Count == 0) return nullptr;
  TZTUndoList* list = PrepareRecord();
  if (!list) return nullptr;
  auto ui = MakeUndoItem<TZTUndoInsertItemsInfo>(ztuInsertItems, ItemNo);
  ui->Count = Count;
  TZTUndoInsertItemsInfo* raw = ui.get();
  Record(list, std::move(ui));
  return raw;
}

// Second half of the insertion, run when the items are in the list. If it fails it reverts its own
// steps only; Do_InsertItems then removes the items and their record.
void TZTEditZTData::Do_InsertItems_2(Integer ItemNo, Integer Count, TZTUndoInsertItemsInfo* ui,
                                     bool& FullReformat) {
  FullReformat = false;
  if (Count == 0) return;
  const Integer last = ItemNo + Count - 1;
  Integer end = -1;
  // Stays -1 when the inserted items end the document or a new paragraph follows them. With items
  // 4 to 6 inserted and 7 and 8 continuing the paragraph, end is 8 and items 6 to 8 get the style
  // of item 6.
  if (last + 1 < ItemCount() && !IsShownParaStart(last + 1)) end = LastItemOfShownPara(last);
  if (ui) ui->LastAffectedItemNo = end;
  const TZTRecordMark mark = MarkRecords();
  // Checkpoints added back so far (item index), to be put back on their items on a failure:
  // reverting the additions would free them.
  std::vector<Integer> added;
  std::unique_ptr<TZTCPInfo> pending;
  Integer pendingItem = -1;
  try {
    if (end != -1) Do_Para(last, end, GetItemPara(last), FullReformat);
    for (Integer i = ItemNo; i <= last; ++i) {
      TCustomZTItemInfo* item = GetItem(i);
      if (!item->Checkpoint) continue;
      pending = std::move(item->Checkpoint);
      // Marks the checkpoint as in flight: if Do_AddCP throws, the handler knows which item it
      // came from. It is cleared as soon as the addition succeeds.
      pendingItem = i;
      Do_AddCP(i, pending);
      pendingItem = -1;
      added.push_back(i);
    }
  } catch (...) {
    if (pendingItem >= 0) GetItem(pendingItem)->Checkpoint = std::move(pending);
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
      std::unique_ptr<TZTCPInfo> cp = DetachCheckpoint(*it);
      GetItem(*it)->Checkpoint = std::move(cp);
      // The checkpoint is already back on its item, so its addition record is removed from the end
      // of the group instead of being reverted. The count check protects records older than the
      // mark, and RollBackTo is left with the paragraph change.
      if (mark.Group && mark.Group->Count() > mark.Count) mark.Group->Delete(mark.Group->Count() - 1);
    }
    RollBackTo(mark);
    throw;
  }
}

// ---- Replacing the item object.

void TZTEditZTData::Do_ReplaceItem(Integer ItemNo, std::unique_ptr<TCustomZTItemInfo>& item) {
  if (!item) throw platform::Exception(errUndo);
  TCustomZTItemInfo* old = GetItem(ItemNo);
  TZTRawByteString text = old->ItemText;
  TZTUndoList* list = PrepareRecord();
  TCustomZTItemInfo* fresh = item.get();
  const Integer styleNo = fresh->StyleNo;
  fresh->Assign(*old);
  fresh->StyleNo = styleNo;
  fresh->DrawItemNo = old->DrawItemNo;
  fresh->Tag = old->Tag;
  fresh->ItemOptions = old->ItemOptions;
  fresh->JumpID = old->JumpID;

  // Moves the checkpoint, the tag and the document's references from one object to the other.
  auto handOver = [this](TCustomZTItemInfo* from, TCustomZTItemInfo* to) {
    to->Checkpoint = std::move(from->Checkpoint);
    if (to->Checkpoint) to->Checkpoint->ItemInfo = to;
    to->Tag = std::move(from->Tag);
    from->Tag.clear();
    if (FCaptureMouseItem == from) FCaptureMouseItem = nullptr;
    if (FActiveItem == from) FActiveItem = to;
  };
  handOver(old, fresh);
  std::unique_ptr<TZTUndoReplaceItemInfo> ui;
  bool inList = false;
  try {
    if (list) {
      ui = MakeUndoItem<TZTUndoReplaceItemInfo>(ztuModifyItem, ItemNo);
      old->MovingToUndoList(ItemNo, this, ui.get());
    }
    fresh->Inserting(this, text, false);
    DeleteSeqFromList(old, false);
    DeleteMarkerFromList(old, false);
    Items().PutObject(ItemNo, fresh);
    Items().Put(ItemNo, text);
    // From here the list refers to the new object, so the handler must put the old one back and
    // return the new one to item.
    inList = true;
    item.release();
    fresh->Inserted(this, ItemNo);
    AddSeqInList(ItemNo);
    AddMarkerInList(ItemNo);
  } catch (...) {
    if (inList) {
      DeleteSeqFromList(fresh, false);
      DeleteMarkerFromList(fresh, false);
      Items().PutObject(ItemNo, old);
      item.reset(fresh);
      AddSeqInList(ItemNo);
      AddMarkerInList(ItemNo);
    }
    handOver(fresh, old);
    throw;
  }
  if (list) {
    ui->Item.reset(old);
    Record(list, std::move(ui));
  } else {
    // Owns the old object while ItemAction runs, so it is still freed if that throws.
    std::unique_ptr<TCustomZTItemInfo> freed(old);
    TZTRawByteString none;
    ItemAction(ztiaDestroying, old, none);
    InternalFreeItem(freed.release(), false);
  }
}

// Unlike Do_ReplaceItem this also changes the text, to s, so the old text is saved in the record
// beside the old object. Both use the action ztuModifyItem; the records differ by class.
void TZTEditZTData::Do_ModifyItem(Integer ItemNo, const TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& Item) {
  if (!Item) throw platform::Exception(errUndo);
  TCustomZTItemInfo* old = GetItem(ItemNo);
  TZTUndoList* list = PrepareRecord();
  TCustomZTItemInfo* fresh = Item.get();
  fresh->TransferProperties(*old, this);
  fresh->ParaNo = old->ParaNo;
  fresh->ItemOptions = old->ItemOptions;
  fresh->JumpID = old->JumpID;
  fresh->DrawItemNo = old->DrawItemNo;
  fresh->Checkpoint = std::move(old->Checkpoint);
  if (fresh->Checkpoint) fresh->Checkpoint->ItemInfo = fresh;
  if (FActiveItem == old) FActiveItem = fresh;
  // The document's direct pointers must leave the old object, which is about to go to the undo
  // record or be freed.
  if (FPartialSelectedItem == old) FPartialSelectedItem = fresh;
  DeleteSeqFromList(old, false);
  DeleteMarkerFromList(old, false);
  TZTRawByteString oldText = old->ItemText;
  Items().PutObject(ItemNo, fresh);
  Items().Put(ItemNo, s);
  Item.release();
  AddSeqInList(ItemNo);
  AddMarkerInList(ItemNo);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoModifyItemInfo>(ztuModifyItem, ItemNo);
    ui->s = std::move(oldText);
    ui->Item.reset(old);
    Record(list, std::move(ui));
  } else {
    InternalFreeItem(old, false);
  }
}

// ---- Text item builders.

std::unique_ptr<TCustomZTItemInfo> TZTEditZTData::CreateTextItem(const TZTTag& Tag, Integer ParaNo, Integer StyleNo,
                                                                  bool SameAsPrev, bool BR) {
  std::unique_ptr<TCustomZTItemInfo> item = TextItemClass().create(this);
  item->StyleNo = StyleNo;
  item->ParaNo = ParaNo;
  item->Tag = CopyTag(Tag);
  if (SameAsPrev)
    item->SetSameAsPrev(true);
  else
    item->SetBR(BR);
  // The flag tells how the item's bytes are to be read, and it comes from the style that StyleNo
  // and ParaNo give together. Text stored in the item has to be in that encoding.
  if (IsUnicodeTextStyle(*this, GetActualStyle2(StyleNo, ParaNo))) item->ItemOptions.Include(ztioUnicode);
  return item;
}

std::unique_ptr<TCustomZTItemInfo> TZTEditZTData::CreateTextItemLike(const TZTTag& Tag,
                                                                      const TCustomZTItemInfo& Template,
                                                                      bool SameAsPrev, bool BR) {
  std::unique_ptr<TCustomZTItemInfo> item = TextItemClass().create(this);
  item->StyleNo = Template.StyleNo;
  item->Assign(Template);
  // Drops the options that came from the template, so that its line and paragraph flags do not
  // leak into the new item; Unicode is worked out again from the style.
  item->ItemOptions = TZTItemOptions{};
  if (IsUnicodeTextStyle(*this, GetActualStyle(*item))) item->ItemOptions.Include(ztioUnicode);
  if (SameAsPrev)
    item->SetSameAsPrev(true);
  else
    item->SetBR(BR);
  item->Tag = CopyTag(Tag);
  return item;
}

TCustomZTItemInfo* TZTEditZTData::InsertNewTextItemAt(const TZTRawByteString& text, Integer ItemNo,
                                                      bool& FullReformat, const TZTTag& Tag, Integer ParaNo,
                                                      Integer StyleNo, bool SameAsPrev, bool BR) {
  std::unique_ptr<TCustomZTItemInfo> item = CreateTextItem(Tag, ParaNo, StyleNo, SameAsPrev, BR);
  TCustomZTItemInfo* raw = item.get();
  // A copy, because Do_InsertItem takes the string by reference and may change it. The raw pointer
  // stays usable after the document has taken ownership.
  TZTRawByteString s = text;
  Do_InsertItem(ItemNo, s, item, false, FullReformat);
  return raw;
}

TCustomZTItemInfo* TZTEditZTData::InsertTextItemLikeAt(const TZTRawByteString& text, Integer ItemNo,
                                                       bool& FullReformat, const TZTTag& Tag,
                                                       const TCustomZTItemInfo& Template, bool SameAsPrev, bool BR) {
  std::unique_ptr<TCustomZTItemInfo> item = CreateTextItemLike(Tag, Template, SameAsPrev, BR);
  TCustomZTItemInfo* raw = item.get();
  TZTRawByteString s = text;
  Do_InsertItem(ItemNo, s, item, false, FullReformat);
  return raw;
}

// The order of the arguments differs from InsertNewTextItemAt: BR comes before SameAsPrev and
// StyleNo before ParaNo, and a mix-up would still compile. The reformat flag is not passed on to
// the caller.
TCustomZTItemInfo* TZTEditZTData::InsertEmptyTextItemAt(Integer ItemNo, const TZTTag& Tag, bool BR, bool SameAsPrev,
                                                        Integer StyleNo, Integer ParaNo) {
  bool fullReformat = false;
  return InsertNewTextItemAt({}, ItemNo, fullReformat, Tag, ParaNo, StyleNo, SameAsPrev, BR);
}

std::unique_ptr<TCustomZTItemInfo> CreateTextItemCopy(const TCustomZTItemInfo& item, TCustomZTData& document) {
  std::unique_ptr<TCustomZTItemInfo> copy = TextItemClass().create(&document);
  copy->StyleNo = item.StyleNo;
  copy->Assign(item);
  copy->ItemOptions = TZTItemOptions{};
  // Taken from the source item, not from its style as in CreateTextItemLike. Of the source's
  // options only this one and ztioSameAsPrev are carried over.
  if (item.ItemOptions.IsUnicode()) copy->ItemOptions.Include(ztioUnicode);
  if (item.SameAsPrev()) copy->ItemOptions.Include(ztioSameAsPrev);
  copy->Tag = CopyTag(item.Tag);
  return copy;
}

}  // namespace zt
