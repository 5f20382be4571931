// Collections of items of one class: the collection owns its items, numbers them by position
// (Index) and gives each a lasting ID. Freeing an item removes it from its collection.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/rtl/types.h"

namespace platform {

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  // Joins `collection` (which then owns the item) when it is given.
  explicit TCollectionItem(TCollection* collection = nullptr);
  ~TCollectionItem() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TCollection* Collection() const { return collection_; }
  // Moves the item to another collection (nullptr: the caller owns it afterwards).
  void SetCollection(TCollection* collection);
  Integer ID() const { return id_; }
  // Position in the collection (-1 when in none); setting moves the item.
  Integer Index() const;
  virtual void SetIndex(Integer index);
  // The class name by default.
  virtual std::string GetDisplayName() const;
  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override;

 protected:
  // Tells the collection that this item (or, with allItems, every item) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  Integer id_ = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
 public:
  // Items are made by itemClass.Create(), which must give a TCollectionItem.
  explicit TCollection(const TClassInfo& itemClass, TPersistent* owner = nullptr);
  ~TCollection() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const TClassInfo& ItemClass() const { return *itemClass_; }
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  // EListError for an index out of range.
  TCollectionItem* Items(Integer index) const;
  TCollectionItem* Add();
  // EListError unless 0 <= index <= Count.
  TCollectionItem* Insert(Integer index);
  void Delete(Integer index);
  void Clear();
  TCollectionItem* FindItemID(Integer id) const;
  // Takes an item made elsewhere (its class must be the item class or derive from it).
  void AddItem(TCollectionItem* item);

  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return updateCount_; }

  // From another collection: this one's items are replaced by copies (each item's Assign).
  void Assign(const TPersistent& source) override;
  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override { return owner_; }

 protected:
  // Called after a change when no update is pending; item is nullptr when all may have changed.
  virtual void Update(TCollectionItem* item) {}
  virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
  void Changed();

 private:
  friend class TCollectionItem;
  TCollectionItem* MakeItem();
  void InsertItem(TCollectionItem* item, Integer index);
  void RemoveItem(TCollectionItem* item);
  void ItemChanged(TCollectionItem* item);

  const TClassInfo* itemClass_;
  TPersistent* owner_;
  std::vector<TCollectionItem*> items_;
  Integer nextId_ = 0;
  Integer updateCount_ = 0;
};

}  // namespace platform
