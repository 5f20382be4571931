// The checkpoint chain of a document: attached checkpoints in item order plus one pending end
// checkpoint that belongs to no item yet.
#include "foundation/zt_error.h"
#include "foundation/zt_helpers.h"
#include "model/zt_data.h"
#include "platform/rtl/format.h"

namespace zt {

// Links checkpoints into a chain from firstCP_ to lastCP_, while ownership stays with each item's
// Checkpoint slot; the pending end checkpoint is owned by notAddedCP_ and stays outside the chain.
// cpCount_ covers both, so the pending one has the highest index. Attaching fills the slot, raises
// the count and then lets UpdateCPPos find the place in the chain, in that order. ItemNo is a
// cached number, refreshed by a scan over the items before it is compared. Asking for a second end
// checkpoint keeps the pending one and returns its index.
Integer TCustomZTData::AddNamedCheckpointExTag(const std::u16string& cpName, bool raiseEvent, const TZTTag& tag) {
  if (notAddedCP_) return cpCount_ - 1;
  notAddedCP_ = std::make_unique<TZTCPInfo>();
  notAddedCP_->Name = cpName;
  notAddedCP_->RaiseEvent = raiseEvent;
  notAddedCP_->Tag = CopyTag(tag);
  return cpCount_++;
}

// Links cp right after prevCP, or at the head when prevCP is null, then advances prevCP so that
// successive calls append in order. The caller vouches for the order, as no item numbers are
// compared. cpCount_ is not touched, so cp must already be counted.
void TCustomZTData::SetCP(TCustomZTItemInfo& item, TZTCPInfo*& prevCP, std::unique_ptr<TZTCPInfo>& cp) {
  if (!cp) return;
  TZTCPInfo* c = cp.get();
  c->Prev = prevCP;
  c->Next = prevCP ? prevCP->Next : firstCP_;
  if (c->Next) c->Next->Prev = c;
  if (prevCP) prevCP->Next = c; else firstCP_ = c;
  // Also true when both are null, which is how the first node of an empty chain becomes its last.
  if (lastCP_ == prevCP) lastCP_ = c;
  c->ItemInfo = &item;
  item.Checkpoint = std::move(cp);
  prevCP = c;
}

// Takes cp out of the chain without freeing it; the owning slot still holds it afterwards. The
// chain ends move only if cp really is that end, so a node that was never linked leaves firstCP_
// and lastCP_ alone.
void TCustomZTData::UnlinkCheckpoint(TZTCPInfo* cp, bool decCPCount) {
  if (!cp) return;
  if (cp != notAddedCP_.get()) {  // the end checkpoint is in no chain
    if (cp->Prev) cp->Prev->Next = cp->Next; else if (firstCP_ == cp) firstCP_ = cp->Next;
    if (cp->Next) cp->Next->Prev = cp->Prev; else if (lastCP_ == cp) lastCP_ = cp->Prev;
  }
  cp->Next = cp->Prev = nullptr;
  cp->ItemInfo = nullptr;
  if (decCPCount) --cpCount_;
}

void TCustomZTData::FreeCheckpoint(std::unique_ptr<TZTCPInfo>& cp, bool adjustLinks, bool decCPCount) {
  if (!cp) return;
  // Passes false because the count is lowered below; passing decCPCount here as well would
  // subtract twice. Unlinking has to come before the reset, while the neighbours can still be
  // reached through cp.
  if (adjustLinks) UnlinkCheckpoint(cp.get(), false);
  cp.reset();
  if (decCPCount) --cpCount_;
}

TZTCPInfo* TCustomZTData::GetCheckpointInSlot(Integer itemNo) const {
  return itemNo == -1 ? notAddedCP_.get() : GetItem(itemNo)->Checkpoint.get();
}

// Moves cp into the slot of the item, or into the pending slot for -1. An occupied slot throws
// before the move, so the caller then still owns cp.
void TCustomZTData::AttachCheckpoint(Integer itemNo, std::unique_ptr<TZTCPInfo>& cp) {
  if (!cp) return;
  TCustomZTItemInfo* item = itemNo == -1 ? nullptr : GetItem(itemNo);
  std::unique_ptr<TZTCPInfo>& slot = item ? item->Checkpoint : notAddedCP_;
  if (slot) throw EZentrovaError(errCheckpoint);
  TZTCPInfo* c = cp.get();
  c->Next = c->Prev = nullptr;
  c->ItemInfo = item;
  slot = std::move(cp);
  // Must precede UpdateCPPos, whose renumbering stops after cpCount_ checkpoints. With checkpoints
  // on items 1 and 4 and a new one on item 9, a count still at 2 would end the scan at item 4 and
  // leave the new ItemNo unset.
  ++cpCount_;
  UpdateCPPos(c, itemNo);
}

std::unique_ptr<TZTCPInfo> TCustomZTData::DetachCheckpoint(Integer itemNo) {
  std::unique_ptr<TZTCPInfo>& slot = itemNo == -1 ? notAddedCP_ : GetItem(itemNo)->Checkpoint;
  if (!slot) return nullptr;
  UnlinkCheckpoint(slot.get(), true);
  // slot is a reference, so the explicit move is needed to hand ownership to the caller; it leaves
  // the slot empty.
  return std::move(slot);
}

void TCustomZTData::AddCheckpointToItem(Integer itemNo, const TZTTag& tag, bool raiseEvent,
                                        const std::u16string& name) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->Checkpoint) throw EZentrovaError(errCheckpointExists);
  item->Checkpoint = std::make_unique<TZTCPInfo>();
  TZTCPInfo* cp = item->Checkpoint.get();
  cp->Name = name;
  cp->RaiseEvent = raiseEvent;
  cp->Tag = CopyTag(tag);
  cp->ItemInfo = item;
  ++cpCount_;
  UpdateCPPos(cp, itemNo);
}

// An existing checkpoint is changed in place and keeps its chain position and the count; otherwise
// a new one is added.
void TCustomZTData::SetCheckpointInfo(Integer itemNo, const TZTTag& tag, const std::u16string& name,
                                      bool raiseEvent) {
  TZTCPInfo* cp = GetItem(itemNo)->Checkpoint.get();
  if (!cp) {
    AddCheckpointToItem(itemNo, tag, raiseEvent, name);
    return;
  }
  cp->Tag = CopyTag(tag);
  cp->Name = name;
  cp->RaiseEvent = raiseEvent;
}

bool TCustomZTData::RemoveCheckpoint(Integer itemNo) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (!item->Checkpoint) return false;
  FreeCheckpoint(item->Checkpoint, true, true);
  return true;
}

// Inserts cp into the chain by item number. cp must already sit in its item's slot, be counted and
// not be linked yet, since its links are overwritten. The pending checkpoint (-1) is left out.
void TCustomZTData::UpdateCPPos(TZTCPInfo* cp, Integer itemNo) {
  if (!cp || itemNo == -1) return;
  UpdateCheckpointItemNos();
  cp->Next = cp->Prev = nullptr;
  if (!firstCP_) {
    firstCP_ = lastCP_ = cp;
    return;
  }
  TZTCPInfo* after = nullptr;
  if (cp->ItemNo < firstCP_->ItemNo) {
    after = nullptr;
  } else if (cp->ItemNo < lastCP_->ItemNo) {
    // With the chain on items 2, 5 and 9 and cp on 7, the walk starts at 2, moves to 5 and stops
    // because 9 is greater, so cp lands between 5 and 9. Numbers outside the chain's range skip
    // the walk.
    after = firstCP_;
    while (after->Next && after->Next->ItemNo <= cp->ItemNo) after = after->Next;
  } else {
    after = lastCP_;
  }
  cp->Prev = after;
  cp->Next = after ? after->Next : firstCP_;
  if (cp->Next) cp->Next->Prev = cp; else lastCP_ = cp;
  if (after) after->Next = cp; else firstCP_ = cp;
}

// Rewrites the cached ItemNo of item checkpoints and stops early once cpCount_ are numbered. A
// pending end checkpoint is counted but found on no item, so the scan then runs through all items.
void TCustomZTData::UpdateCheckpointItemNos() {
  if (cpCount_ == 0) return;
  Integer numbered = 0;
  for (Integer i = 0; i < ItemCount() && numbered < cpCount_; ++i) {
    TCustomZTItemInfo* item = items_->GetObject(i);
    if (item && item->Checkpoint) {
      item->Checkpoint->ItemNo = i;
      ++numbered;
    }
  }
}

// Finds the last chained checkpoint strictly before itemNo. With checkpoints on items 2, 5 and 9,
// itemNo 5 gives the one on 2, and itemNo 2 gives nullptr.
TCheckpointData TCustomZTData::GetCheckpointBefore(Integer itemNo) {
  UpdateCheckpointItemNos();
  if (!firstCP_ || firstCP_->ItemNo >= itemNo) return nullptr;
  TZTCPInfo* cp = firstCP_;
  while (cp->Next && cp->Next->ItemNo < itemNo) cp = cp->Next;
  return cp;
}

TCheckpointData TCustomZTData::GetFirstCheckpoint() const { return firstCP_ ? firstCP_ : notAddedCP_.get(); }

TCheckpointData TCustomZTData::GetLastCheckpoint() const { return notAddedCP_ ? notAddedCP_.get() : lastCP_; }

TCheckpointData TCustomZTData::GetNextCheckpoint(TCheckpointData cp) const {
  if (!cp) throw EZentrovaError(errParameterNil);
  if (cp == notAddedCP_.get()) return nullptr;
  // After the last chained checkpoint comes the pending one, or nullptr if there is none, which
  // ends the iteration.
  return cp == lastCP_ ? notAddedCP_.get() : cp->Next;
}

TCheckpointData TCustomZTData::GetPrevCheckpoint(TCheckpointData cp) const {
  if (!cp) throw EZentrovaError(errParameterNil);
  return cp == notAddedCP_.get() ? lastCP_ : cp->Prev;
}

Integer TCustomZTData::GetCheckpointItemNo(TCheckpointData cp) {
  if (!cp) throw EZentrovaError(errParameterNil);
  if (cp == notAddedCP_.get()) return -1;
  // Asks for the item's current position instead of using the cached ItemNo, which may be stale
  // here.
  const Integer no = cp->ItemInfo ? GetItemNo(cp->ItemInfo) : -1;
  if (no < 0) throw EZentrovaError(errInvalidCheckpointData);
  return no;
}

// Counts along the chain; the pending checkpoint gets the chain length, matching
// GetCheckpointByNo. cp is only compared by address, and a pointer found in neither place throws.
Integer TCustomZTData::GetCheckpointNo(TCheckpointData cp) const {
  if (!cp) throw EZentrovaError(errParameterNil);
  Integer no = 0;
  for (TZTCPInfo* c = firstCP_; c; c = c->Next, ++no)
    if (c == cp) return no;
  if (cp == notAddedCP_.get()) return no;
  throw EZentrovaError(errInvalidCheckpointData);
}

TCheckpointData TCustomZTData::GetCheckpointByNo(Integer no) const {
  if (no < 0 || no >= cpCount_)
    throw EZentrovaError(platform::Format("Invalid checkpoint index - %d", {no}));
  // With three chained checkpoints and a pending one cpCount_ is 4, so index 3 is the pending one
  // and 0 to 2 are walked from firstCP_.
  if (no == cpCount_ - 1 && notAddedCP_) return notAddedCP_.get();
  TZTCPInfo* cp = firstCP_;
  for (Integer i = 0; i < no && cp; ++i) cp = cp->Next;
  return cp;
}

void TCustomZTData::GetCheckpointInfo(TCheckpointData cp, TZTTag& tag, std::u16string& name, bool& raiseEvent) const {
  if (!cp) throw EZentrovaError(errParameterNil);
  tag = cp->Tag;
  name = cp->Name;
  raiseEvent = cp->RaiseEvent;
}

// The first exact match in document order wins, and the pending checkpoint is tried last.
TCheckpointData TCustomZTData::FindCheckpointByName(const std::u16string& name) const {
  for (TZTCPInfo* c = firstCP_; c; c = c->Next)
    if (c->Name == name) return c;
  return notAddedCP_ && notAddedCP_->Name == name ? notAddedCP_.get() : nullptr;
}

TCheckpointData TCustomZTData::FindCheckpointByTag(const TZTTag& tag) const {
  for (TZTCPInfo* c = firstCP_; c; c = c->Next)
    if (AreTagsEqual(c->Tag, tag)) return c;
  return notAddedCP_ && AreTagsEqual(notAddedCP_->Tag, tag) ? notAddedCP_.get() : nullptr;
}

}  // namespace zt
