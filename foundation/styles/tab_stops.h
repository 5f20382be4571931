// Tab stops of a paragraph style: a collection kept sorted by position.
#pragma once

#include <string>

#include "foundation/styles/style_items.h"
#include "foundation/styles/style_types.h"
#include "foundation/zt_lists.h"
#include "platform/classes/collection.h"

namespace zt {

using platform::Integer;

enum TZTTabAlign { zttaLeft, zttaRight, zttaCenter };

class TZTTabInfos;

class TZTTabInfo : public TCollectionItem {
 public:
  explicit TZTTabInfo(TCollection* collection = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // From a tab stop: Position (through its setter, so the list re-sorts), Align, Leader.
  void Assign(const TPersistent& source) override;
  // "right at 720 (......)": alignment, position, and the leader six times when there is one.
  std::string GetDisplayName() const override;

  // Same Position, Align and Leader (case-sensitive).
  bool IsEqual(const TZTTabInfo& Value) const;
  Integer SimilarityValue(const TZTTabInfo& Value, Integer Wht) const;

  TZTStyleLength Position() const { return FPosition; }
  // A new value re-sorts the collection.
  void SetPosition(TZTStyleLength value);
  const std::string& Leader() const { return FLeader; }
  void SetLeader(const std::string& value) { FLeader = value; }
  TZTTabAlign Align() const { return FAlign; }
  void SetAlign(TZTTabAlign value) { FAlign = value; }

 private:
  friend class TZTTabInfos;
  TZTStyleLength FPosition = 0;
  std::string FLeader;
  TZTTabAlign FAlign = zttaLeft;
};

class TZTTabInfos : public TCollection {
 public:
  explicit TZTTabInfos(TPersistent* owner = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // A tab stop at position 0, in its place among the others.
  TZTTabInfo* Add() { return static_cast<TZTTabInfo*>(TCollection::Add()); }
  // EListError for an index out of range.
  TZTTabInfo* Items(Integer index) const { return static_cast<TZTTabInfo*>(TCollection::Items(index)); }
  TZTTabInfo* operator[](Integer index) const { return Items(index); }

  // Orders the tab stops by ascending position.
  void SortTabs();
  // Same count and pairwise IsEqual in order.
  bool IsEqual(const TZTTabInfos& Value) const;
  // Index of the tab stop at Position (binary search); -1 when none.
  Integer Find(TZTStyleLength Position) const;
  // Keeps only the tab stops that Value has at the same position and equal.
  void Intersect(const TZTTabInfos& Value);
  // Copies every tab stop of Source, replacing one at the same position.
  void AddFrom(const TZTTabInfos& Source);
  // Deletes the tab stop at each listed position.
  void DeleteList(const TZTIntegerList& Positions);
  // Pairwise scores of the common part; every unmatched tab stop costs 400.
  Integer SimilarityValue(const TZTTabInfos& Value, Integer Wht) const;
  // Converts every position from the sheet's units into NewUnits (sheet may be null).
  void ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits);

 protected:
  void Notify(TCollectionItem* item, platform::TCollectionNotification action) override;
};

}  // namespace zt
