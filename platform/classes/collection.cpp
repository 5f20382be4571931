/*
 * Keeps an ordered list of owned items and reports changes to it through Notify and Update. Items
 * join through InsertItem and leave through RemoveItem, which keep the list and the item's back
 * pointer in step; the destructor instead detaches items itself. While updateCount_ is above zero,
 * Update is held back, and the outermost EndUpdate then sends a single Update(nullptr).
 */
#include "platform/classes/collection.h"

#include <algorithm>

#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/rtl/exceptions.h"

namespace platform {

// ---- TCollectionItem ----

const TClassInfo& TCollectionItem::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCollectionItem>("TCollectionItem", &TPersistent::StaticClassInfo()).Build();
  return info;
}

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() {
  if (collection_) collection_->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection == collection_) return;
  // Leaving comes first, because RemoveItem clears collection_ and InsertItem then sets it to the
  // new collection.
  if (collection_) collection_->RemoveItem(this);
  if (collection) collection->InsertItem(this, collection->Count());
}

Integer TCollectionItem::Index() const {
  if (!collection_) return -1;
  const auto& items = collection_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<Integer>(it - items.begin());
}

// An index out of range, or an item without a collection, is ignored rather than raised. The
// target is the position after removal: moving A to 2 in A, B, C, D gives B, C, A, D. The item
// keeps its ID.
void TCollectionItem::SetIndex(Integer index) {
  const Integer current = Index();
  if (current < 0 || index == current || index < 0 || index >= collection_->Count()) return;
  auto& items = collection_->items_;
  items.erase(items.begin() + current);
  items.insert(items.begin() + index, this);
  Changed(true);
}

std::string TCollectionItem::GetDisplayName() const { return ClassName(); }

std::string TCollectionItem::GetNamePath() const {
  if (!collection_) return ClassName();
  return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

void TCollectionItem::Changed(bool allItems) {
  if (collection_ && collection_->updateCount_ == 0) collection_->ItemChanged(allItems ? nullptr : this);
}

// ---- TCollection ----

const TClassInfo& TCollection::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCollection>("TCollection", &TPersistent::StaticClassInfo()).NoFactory().Build();
  return info;
}

TCollection::TCollection(const TClassInfo& itemClass, TPersistent* owner) : itemClass_(&itemClass), owner_(owner) {
  if (!itemClass.InheritsFrom(TCollectionItem::StaticClassInfo())) {
    throw EComponentError(itemClass.Name() + " is not a collection item class");
  }
}

TCollection::~TCollection() {
  // Items are detached before they are freed, so their destructors do not call back into
  // RemoveItem.
  updateCount_ = 1;  // no change events while going
  while (!items_.empty()) {
    TCollectionItem* item = items_.back();
    items_.pop_back();
    item->collection_ = nullptr;
    delete item;
  }
}

TCollectionItem* TCollection::Items(Integer index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::MakeItem() {
  std::unique_ptr<TPersistent> made = itemClass_->Create();
  auto* item = dynamic_cast<TCollectionItem*>(made.get());
  if (!item) throw EComponentError(itemClass_->Name() + " is not a collection item class");
  // Ownership is given up only after the cast succeeds; otherwise the unique_ptr still frees the
  // object.
  made.release();
  return item;
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(Integer index) {
  if (index < 0 || index > Count()) ListIndexError(index);
  TCollectionItem* item = MakeItem();
  InsertItem(item, index);
  return item;
}

// The class is checked before anything moves, so a rejected item stays where it was.
void TCollection::AddItem(TCollectionItem* item) {
  if (!item->ClassInfo().InheritsFrom(*itemClass_)) {
    throw EComponentError(item->ClassName() + " is not a " + itemClass_->Name());
  }
  item->SetCollection(this);
}

void TCollection::Delete(Integer index) {
  TCollectionItem* item = Items(index);
  // A deleted item is announced twice: cnDeleting here, then cnExtracting from RemoveItem during
  // its destructor.
  Notify(item, cnDeleting);
  delete item;  // leaves the collection through RemoveItem
}

void TCollection::Clear() {
  if (items_.empty()) return;
  // Without this bracket each Delete would call Update; the catch keeps the count balanced if a
  // handler throws.
  BeginUpdate();
  try {
    while (!items_.empty()) Delete(Count() - 1);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(Integer id) const {
  for (TCollectionItem* item : items_) {
    if (item->id_ == id) return item;
  }
  return nullptr;
}

void TCollection::InsertItem(TCollectionItem* item, Integer index) {
  items_.insert(items_.begin() + index, item);
  item->collection_ = this;
  // Numbers are not reused: after adding items 0 and 1 and deleting 0, the next one gets 2. An
  // item that moves in from another collection is numbered anew.
  item->id_ = nextId_++;
  Notify(item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  // Sent while the item is still in the list, so a handler can still ask for its Index().
  Notify(item, cnExtracting);
  items_.erase(it);
  item->collection_ = nullptr;
  Changed();
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
  // Nested pairs count down: from 2 to 1 nothing is sent, from 1 to 0 Update(nullptr) is. A call
  // without a matching BeginUpdate does nothing.
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::ItemChanged(TCollectionItem* item) { Update(item); }

void TCollection::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TCollection*>(&source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  // Clearing first would otherwise empty the source too.
  if (other == this) return;
  BeginUpdate();
  try {
    // Clear has its own update pair, but the count only falls from 2 to 1 there, so listeners hear
    // once, after the copies are in.
    Clear();
    for (TCollectionItem* item : other->items_) Add()->Assign(*item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

std::string TCollection::GetNamePath() const {
  // The owner's path and the name of the owner's property that holds this collection.
  if (!owner_) return ClassName();
  const std::string ownerPath = owner_->GetNamePath();
  if (ownerPath.empty()) return ClassName();
  for (const TPropInfo* p : owner_->ClassInfo().AllProps()) {
    // The property is found by comparing object addresses. With owner path List1 and property
    // Columns this gives List1.Columns, and the third item's path is List1.Columns[2].
    if (p->kind == pkCollection && p->getObject(*owner_) == this) return ownerPath + "." + p->name;
  }
  return ownerPath + "." + ClassName();
}

}  // namespace platform
