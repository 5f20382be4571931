// The list markers of a document in document order: numbering (counters and shown text) and the
// compact binary record of a marker list.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

class TZTMarkerItemInfo;
class TZTStyle;

class TZTMarkerList {
 public:
  TZTMarkerList();
  ~TZTMarkerList();
  TZTMarkerList(const TZTMarkerList&) = delete;
  TZTMarkerList& operator=(const TZTMarkerList&) = delete;

  // Markers that precede the first marker of this list (not owned); may be nullptr.
  TZTMarkerList* PrevMarkerList() const { return FPrevMarkerList; }
  void SetPrevMarkerList(TZTMarkerList* value);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EListError outside 0..Count-1.
  TZTMarkerItemInfo* Items(Integer index) const;
  // -1 when the marker is not in this list. O(log n).
  Integer IndexOf(const TZTMarkerItemInfo* marker) const;
  void Insert(Integer index, TZTMarkerItemInfo* marker);
  // Removes the entry (an owned marker is freed).
  void Delete(Integer index);
  // Removes every entry; frees the markers the list owns.
  void Clear();
  // True for markers made by the loading members (they belong to no document).
  bool OwnsMarkers() const { return FOwns; }

  // Inserts after AfterMe (at 0 when AfterMe is nullptr); the index.
  Integer InsertAfter(TZTMarkerItemInfo* InsertMe, TZTMarkerItemInfo* AfterMe);
  // The nearest marker before Index with Marker's list and a lower level (Marker nullptr: the
  // marker at Index), searched here and then back through PrevMarkerList.
  bool FindParentMarker(Integer Index, const TZTMarkerItemInfo* Marker, TZTMarkerList*& ParentList,
                        Integer& ParentIndex) const;
  // Counters and shown text of the markers from StartFrom on that belong to the list of the
  // marker at StartFrom. Held back (and later done for every list) while updating.
  void RecalcCounters(Integer StartFrom, TZTStyle* ZTStyle);
  // Shown text of every marker.
  void RecalcDisplayStrings(TZTStyle* ZTStyle);

  // Mass changes: RecalcCounters is remembered and done once, for all lists, by the last
  // EndUpdate. Counted.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate(TZTStyle* ZTStyle);
  bool Updating() const { return FUpdateCount > 0; }

  // ---- Binary record: [size], reserved, count, then 17 bytes a marker (little-endian).
  // The first Count markers (clamped to the list); with IncludeSize a leading Count*17+8.
  void SaveToStream(platform::TStream& Stream, Integer Count, bool IncludeSize) const;
  // Replaces the entries with new markers (owned by the list). False, with the list empty, when
  // the record does not fit the bytes left in the stream.
  bool LoadFromStream(platform::TStream& Stream, platform::TPersistent* ZTData, bool IncludeSize);
  // The record without the size, as one line of upper-case hex digits.
  void SaveTextToStream(platform::TStream& Stream, Integer Count) const;
  bool LoadText(std::string_view s, platform::TPersistent* ZTData);
  bool LoadBinary(std::string_view s, platform::TPersistent* ZTData);

  // A counter of changes (entries and the list in front), for cached numbering states.
  std::uint64_t Version() const { return FVersion; }

 private:
  friend class TZTMarkerNumbering;
  void Changed(Integer at);
  std::int64_t KeyBetween(Integer index);
  void Relabel();
  bool LoadRecord(std::string_view bytes, platform::TPersistent* ZTData);

  // Entries in a gap buffer: runs of insertions or deletions at one place cost O(1) each.
  class TGapBuffer {
   public:
    std::size_t size() const { return buf_.size() - (gapEnd_ - gapStart_); }
    TZTMarkerItemInfo* operator[](std::size_t i) const { return buf_[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)]; }
    void insert(std::size_t i, TZTMarkerItemInfo* m);
    void erase(std::size_t i);
    void clear() {
      buf_.clear();
      gapStart_ = gapEnd_ = 0;
    }

   private:
    void MoveGap(std::size_t i);
    std::vector<TZTMarkerItemInfo*> buf_;
    std::size_t gapStart_ = 0, gapEnd_ = 0;
  };

  TGapBuffer FItems;
  TZTMarkerList* FPrevMarkerList = nullptr;
  bool FOwns = false;
  int FUpdateCount = 0;
  Integer FDirtyFrom = -1;  // first index to recount at EndUpdate; -1 for none
  std::uint64_t FVersion = 0;
  std::unique_ptr<class TZTMarkerNumbering> FNumbering;  // the cached state of the last recount
};

// Roman numerals, bijective letters or decimal digits of Number for a level type
// (TZTListType); empty for the other types.
std::u16string ListNumberToString(Integer Number, Integer ListType);

}  // namespace zt
