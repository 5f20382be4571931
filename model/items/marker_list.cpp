// Storage of the marker list (gap buffer with order keys) and its binary record.
#include "model/items/marker_list.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_numbering.h"
#include "model/zt_data.h"
#include "platform/rtl/exceptions.h"

namespace zt {

namespace {

// Distance between the keys of neighbours, 2 to the 24th. Repeated insertion at one spot halves
// the room each time, so about 24 insertions fit there before the keys must be spread anew.
constexpr std::int64_t kKeyStep = std::int64_t{1} << 24;
// Bytes per marker in the record: four 4-byte integers and one byte for Reset, 4 + 4 + 1 + 4 + 4.
constexpr std::int64_t kRecordSize = 17;

}  // namespace

// ---- Gap buffer.

void TZTMarkerList::TGapBuffer::MoveGap(std::size_t i) {
  // Shifts just the elements between the old and the new gap position; the gap keeps its size and
  // the logical order does not change. Slots left inside the gap may still hold old pointers, so
  // the two bounds alone tell which slots are in use.
  const std::size_t gap = gapEnd_ - gapStart_;
  if (i < gapStart_) {
    // Source and target can overlap with the target higher up, so copying must start from the
    // back. With a gap of 5 to 8 and i = 3, slots 3 and 4 move to 6 and 7 and the gap becomes 3 to
    // 6.
    std::move_backward(buf_.begin() + static_cast<std::ptrdiff_t>(i),
                       buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                       buf_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
  } else if (i > gapStart_) {
    // Here the target lies below the source, so copying from the front is right. With the same gap
    // and i = 7, slots 8 and 9 move to 5 and 6.
    std::move(buf_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
              buf_.begin() + static_cast<std::ptrdiff_t>(i + gap), buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  }
  gapStart_ = i;
  gapEnd_ = i + gap;
}

// Stores the pointer at logical position i. The index is not checked here; TZTMarkerList::Insert
// does that.
void TZTMarkerList::TGapBuffer::insert(std::size_t i, TZTMarkerItemInfo* m) {
  if (gapStart_ == gapEnd_) {
    // Grow: the gap opens at the end, then moves.
    const std::size_t n = buf_.size();
    // Doubles the buffer, with at least 16 new slots: 0 grows to 16 and 40 to 80. This keeps
    // appending cheap on average.
    const std::size_t extra = std::max<std::size_t>(16, n);
    // The gap is empty at this point, so no element changes place. The call just puts both bounds
    // at the end, where the resize then adds the free slots.
    MoveGap(n);
    buf_.resize(n + extra, nullptr);
    gapStart_ = n;
    gapEnd_ = n + extra;
  }
  MoveGap(i);
  buf_[gapStart_++] = m;
}

// After the move, element i is the first one behind the gap, and widening the gap by one slot
// removes it. The marker itself is not freed.
void TZTMarkerList::TGapBuffer::erase(std::size_t i) {
  MoveGap(i);
  buf_[gapEnd_++] = nullptr;
}

// ---- List.

TZTMarkerList::TZTMarkerList() = default;

// Clear frees the markers just when the list owns them, as it does after loading; a document's
// items outlive a list that merely refers to them.
TZTMarkerList::~TZTMarkerList() { Clear(); }

// A list linked to itself would be searched again as its own predecessor, so that link is dropped.
// The counting here may depend on the previous list, which is why everything from index 0 on is
// marked as changed.
void TZTMarkerList::SetPrevMarkerList(TZTMarkerList* value) {
  FPrevMarkerList = value == this ? nullptr : value;
  Changed(0);
}

// Every change to the list's contents has to end here with the first index it affects. FDirtyFrom
// keeps the lowest one seen: changes at 9 and then at 4 leave 4.
void TZTMarkerList::Changed(Integer at) {
  ++FVersion;
  if (FNumbering) FNumbering->Invalidate(at);
  if (FDirtyFrom > at) FDirtyFrom = at;
}

// Throws for an index outside the list instead of returning null, so callers that are not sure
// must check against Count first.
TZTMarkerItemInfo* TZTMarkerList::Items(Integer index) const {
  if (index < 0 || index >= Count()) throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<std::size_t>(index)];
}

// Finds a marker without scanning the list. The index cached in the marker may be stale after
// insertions or deletions before it, so it is trusted only if that slot still holds this very
// marker.
Integer TZTMarkerList::IndexOf(const TZTMarkerItemInfo* marker) const {
  if (!marker) return -1;
  const Integer cached = marker->FCachedIndexInList;
  if (cached >= 0 && cached < Count() && FItems[static_cast<std::size_t>(cached)] == marker) return cached;
  // Keys grow along the list.
  std::size_t lo = 0, hi = FItems.size();
  // Binary search for the first key not below the marker's. It depends on keys rising strictly
  // along the list, which KeyBetween, Relabel and LoadRecord maintain.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (FItems[mid]->FListKey < marker->FListKey)
      lo = mid + 1;
    else
      hi = mid;
  }
  // The key alone proves nothing, since a marker of another list may carry the same one; the
  // pointer has to match. A hit refreshes the cache for the next call.
  if (lo < FItems.size() && FItems[lo] == marker) {
    marker->FCachedIndexInList = static_cast<Integer>(lo);
    return static_cast<Integer>(lo);
  }
  return -1;
}

// Returns a key strictly between the neighbours of the place where a marker is about to go. It
// must be called before the insertion, while index still names the future right-hand neighbour. It
// may rewrite the keys of the whole list.
std::int64_t TZTMarkerList::KeyBetween(Integer index) {
  auto between = [&]() -> std::optional<std::int64_t> {
    const bool hasLo = index > 0, hasHi = index < Count();
    const std::int64_t lo = hasLo ? FItems[static_cast<std::size_t>(index - 1)]->FListKey : 0;
    const std::int64_t hi = hasHi ? FItems[static_cast<std::size_t>(index)]->FListKey : 0;
    if (!hasLo && !hasHi) return 0;
    if (!hasHi) {
      // Checked by subtracting from the limit, because adding the step first could overflow. The
      // test for the front of the list works the same way.
      if (lo > std::numeric_limits<std::int64_t>::max() - kKeyStep) return std::nullopt;
      return lo + kKeyStep;
    }
    if (!hasLo) {
      if (hi < std::numeric_limits<std::int64_t>::min() + kKeyStep) return std::nullopt;
      return hi - kKeyStep;
    }
    // The distance between a very low and a very high key can exceed 64 bits, hence the wider
    // type.
    const __int128 room = static_cast<__int128>(hi) - lo;
    // Neighbours 10 and 11 leave no whole number between them, so the keys have to be spread
    // first.
    if (room < 2) return std::nullopt;
    // Takes the middle, but goes at most one step beyond lo. Keys 10 and 12 give 11; a distance of
    // two to the 24th gives lo plus two to the 23rd.
    return lo + static_cast<std::int64_t>(std::min<__int128>(room / 2, kKeyStep));
  };
  if (std::optional<std::int64_t> key = between()) return *key;
  // Relabelling leaves at least 2 between neighbours and stays far from the 64-bit limits, so the
  // second attempt finds a key and the result can be dereferenced.
  Relabel();
  return *between();
}

// Spreads the keys evenly around zero without changing their order, so cached indexes stay valid.
// With two markers the step is 2 to the 60th and the keys become minus that step and 0.
void TZTMarkerList::Relabel() {
  const std::int64_t n = Count();
  const std::int64_t step = std::max<std::int64_t>(2, (std::int64_t{1} << 62) / (n + 2));
  for (std::int64_t i = 0; i < n; ++i) FItems[static_cast<std::size_t>(i)]->FListKey = (i - n / 2) * step;
}

// An index equal to Count appends. The marker's key and cached index are overwritten, so a marker
// must not be in two lists at once.
void TZTMarkerList::Insert(Integer index, TZTMarkerItemInfo* marker) {
  if (index < 0 || index > Count()) throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
  marker->FListKey = KeyBetween(index);
  FItems.insert(static_cast<std::size_t>(index), marker);
  marker->FCachedIndexInList = index;
  Changed(index);
}

// Items checks the index and throws before anything is changed. If the list owns its markers the
// object is freed here, and the caller's pointers to it are no longer valid.
void TZTMarkerList::Delete(Integer index) {
  TZTMarkerItemInfo* marker = Items(index);
  FItems.erase(static_cast<std::size_t>(index));
  marker->FCachedIndexInList = -1;
  Changed(index);
  if (FOwns) delete marker;
}

// Ownership is dropped together with the contents, so markers inserted afterwards are not freed by
// this list. Markers that survive keep their old cached index, which is harmless because IndexOf
// checks it.
void TZTMarkerList::Clear() {
  if (FOwns)
    for (std::size_t i = 0; i < FItems.size(); ++i) delete FItems[i];
  FItems.clear();
  FOwns = false;
  Changed(0);
}

// Without AfterMe the marker goes to the front; after a marker at index 4 it lands at 5. The
// returned index is the place from which the caller has to recount.
Integer TZTMarkerList::InsertAfter(TZTMarkerItemInfo* InsertMe, TZTMarkerItemInfo* AfterMe) {
  Integer index = 0;
  if (AfterMe) index = AfterMe->GetIndexInList(this) + 1;  // -1 + 1: at the front
  Insert(index, InsertMe);
  return index;
}

// Looks backwards for the nearest marker of the same list with a lower level, going on into the
// previous lists if needed. The nearest one is taken even if levels are skipped, so level 1 can be
// the parent of level 3. On failure the outputs are null and -1.
bool TZTMarkerList::FindParentMarker(Integer Index, const TZTMarkerItemInfo* Marker, TZTMarkerList*& ParentList,
                                     Integer& ParentIndex) const {
  ParentList = nullptr;
  ParentIndex = -1;
  // A caller may pass a marker that is not in the list yet, with the index where it would stand.
  // Without one, Index must name an existing marker.
  if (!Marker) {
    if (Index < 0 || Index >= Count()) return false;
    Marker = Items(Index);
  }
  const TZTMarkerList* list = this;
  Integer i = std::min(Index, Count()) - 1;
  // The limit of 64 lists, together with the check for coming back to this list, ends the walk
  // even if the previous lists form a ring.
  for (int depth = 0; list && depth < 64; ++depth) {
    for (; i >= 0; --i) {
      const TZTMarkerItemInfo* m = list->FItems[static_cast<std::size_t>(i)];
      if (m->ListNo == Marker->ListNo && m->Level < Marker->Level) {
        ParentList = const_cast<TZTMarkerList*>(list);
        ParentIndex = i;
        return true;
      }
    }
    // Each earlier list is searched from its last marker, since that one stands closest before the
    // list just left.
    list = list->FPrevMarkerList == this ? nullptr : list->FPrevMarkerList;
    if (list) i = list->Count() - 1;
  }
  return false;
}

// ---- Binary record.

void TZTMarkerList::SaveToStream(platform::TStream& Stream, Integer Count, bool IncludeSize) const {
  // A Count outside the list is cut to fit, so a caller may ask for more markers than exist; a
  // negative one writes an empty record.
  const Integer n = std::clamp<Integer>(Count, 0, this->Count());
  std::string s;
  s.reserve(static_cast<std::size_t>(12 + n * kRecordSize));
  // The size does not count its own four bytes: two markers give 2 * 17 + 8 = 42.
  if (IncludeSize) ZTFPutInt32(s, static_cast<Integer>(n * kRecordSize + 8));
  ZTFPutInt32(s, 0);
  ZTFPutInt32(s, n);
  // LoadRecord reads these fields at the fixed offsets 0, 4, 8, 9 and 13, so order and widths must
  // change in both places together.
  for (Integer i = 0; i < n; ++i) {
    const TZTMarkerItemInfo* m = FItems[static_cast<std::size_t>(i)];
    ZTFPutInt32(s, m->ListNo);
    ZTFPutInt32(s, m->Level);
    s.push_back(m->Reset ? 1 : 0);
    ZTFPutInt32(s, m->StartFrom);
    ZTFPutInt32(s, m->Counter);
  }
  Stream.WriteString(s);
}

// Replaces the contents with those of a record without a size prefix. The list is emptied first,
// so a rejected record leaves it empty and not with its old markers.
bool TZTMarkerList::LoadRecord(std::string_view bytes, platform::TPersistent* ZTData) {
  Clear();
  if (bytes.size() < 8) return false;
  const Integer count = ZTFGetInt32(bytes, 4);
  // Multiplied in 64 bits so that a huge count cannot wrap round and pass. Two markers need 42
  // bytes with the header; surplus bytes are ignored.
  if (count < 0 || static_cast<std::int64_t>(count) * kRecordSize > static_cast<std::int64_t>(bytes.size() - 8))
    return false;
  // The markers created below belong to no document item, so this list has to free them.
  FOwns = true;
  std::size_t at = 8;
  for (Integer i = 0; i < count; ++i, at += kRecordSize) {
    auto* m = new TZTMarkerItemInfo(ZTData, ZTFGetInt32(bytes, at), ClampListLevel(ZTFGetInt32(bytes, at + 4)),
                                    ZTFGetInt32(bytes, at + 9), bytes[at + 8] != 0);
    m->Counter = ZTFGetInt32(bytes, at + 13);
    // Evenly spaced rising keys can be given directly, with no search for room between neighbours.
    m->FListKey = static_cast<std::int64_t>(i) * kKeyStep;
    m->FCachedIndexInList = i;
    FItems.insert(static_cast<std::size_t>(i), m);
  }
  Changed(0);
  return true;
}

// Checks the lengths against what is left in the stream before allocating. Each failure goes
// through LoadRecord with empty data, which clears the list and returns false.
bool TZTMarkerList::LoadFromStream(platform::TStream& Stream, platform::TPersistent* ZTData, bool IncludeSize) {
  const platform::Int64 left = Stream.Size() - Stream.Position();
  std::string bytes;
  if (IncludeSize) {
    char b[4];
    if (left < 4 || Stream.Read(b, 4) != 4) return LoadRecord({}, ZTData);
    // A size below 8 could not hold the header, and one beyond the remaining bytes would make
    // ReadBuffer fail.
    const Integer size = ZTFGetInt32(std::string_view(b, 4), 0);
    if (size < 8 || size > left - 4) return LoadRecord({}, ZTData);
    bytes.resize(static_cast<std::size_t>(size));
  } else {
    char b[8];
    if (left < 8 || Stream.Read(b, 8) != 8) return LoadRecord({}, ZTData);
    const Integer count = ZTFGetInt32(std::string_view(b, 8), 4);
    if (count < 0 || static_cast<platform::Int64>(count) * kRecordSize > left - 8) return LoadRecord({}, ZTData);
    // Without a size prefix the header had to be read to learn the count. It is stepped back over
    // so that LoadRecord gets the record from its start.
    Stream.Seek(-8, platform::soFromCurrent);
    bytes.resize(static_cast<std::size_t>(8 + count * kRecordSize));
  }
  Stream.ReadBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  return LoadRecord(bytes, ZTData);
}

// The text form is the same record without a size prefix, written as hex digits on one line.
void TZTMarkerList::SaveTextToStream(platform::TStream& Stream, Integer Count) const {
  platform::TMemoryStream bytes;
  SaveToStream(bytes, Count, false);
  ZTFWriteLine(Stream, ZTFSaveStreamToHex(bytes));
}

bool TZTMarkerList::LoadText(std::string_view s, platform::TPersistent* ZTData) {
  const std::string bytes = ZTFHexToString(s);
  // Each byte takes two digits, so a decoded length that does not match means an odd number of
  // digits or text that was not fully decoded. Such input is refused as a whole.
  if (bytes.size() * 2 != s.size()) return LoadRecord({}, ZTData);
  return LoadRecord(bytes, ZTData);
}

bool TZTMarkerList::LoadBinary(std::string_view s, platform::TPersistent* ZTData) { return LoadRecord(s, ZTData); }

// ---- The document's marker list.

namespace {

// The style number is tested before the cast, so null and ordinary items drop out cheaply and
// callers can pass any item.
TZTMarkerItemInfo* AsMarker(TCustomZTItemInfo* item) {
  return item && item->StyleNo == ztsnListMarker ? dynamic_cast<TZTMarkerItemInfo*>(item) : nullptr;
}

}  // namespace

void TCustomZTData::TZTMarkerListDeleter::operator()(TZTMarkerList* list) const { delete list; }

// Documents nested in a root share the root's list, so numbering runs on through table cells. A
// null result with allowCreate false means that no marker has been listed.
TZTMarkerList* TCustomZTData::GetMarkers(bool allowCreate) {
  TCustomZTData* root = GetAbsoluteRootData();
  if (root && root != this) return root->GetMarkers(allowCreate);
  if (!markers_ && allowCreate) {
    markers_.reset(new TZTMarkerList);
    markers_->SetPrevMarkerList(GetPrevMarkers());
  }
  return markers_.get();
}

// MinIndex itself is not examined. The second condition keeps i valid when MinIndex is below -1.
Integer TCustomZTData::FindLastMarkerIndex(Integer MinIndex, const std::vector<Integer>& ListNos) {
  TZTMarkerList* list = GetMarkers(false);
  if (!list) return -1;
  for (Integer i = list->Count() - 1; i > MinIndex && i >= 0; --i)
    if (std::find(ListNos.begin(), ListNos.end(), list->Items(i)->ListNo) != ListNos.end()) return i;
  return -1;
}

// Pointers obtained from GetMarkers are invalid after this call, in nested documents as well.
void TCustomZTData::DestroyMarkers() {
  TCustomZTData* root = GetAbsoluteRootData();
  if (root && root != this) return root->DestroyMarkers();
  markers_.reset();
}

TZTMarkerItemInfo* TCustomZTData::GetPrevMarkerItem(Integer itemNo) {
  return AsMarker(FindPrevItemInDocOrder(itemNo, [](TCustomZTItemInfo& item) { return AsMarker(&item) != nullptr; }));
}

// Puts an item's marker into the shared list at its place in document order and recounts from
// there. Items that are not markers are ignored.
void TCustomZTData::AddMarkerInList(Integer itemNo, TZTMarkerItemInfo** visitedLast) {
  if (itemNo < 0 || itemNo >= ItemCount()) return;
  TZTMarkerItemInfo* marker = AsMarker(GetItem(itemNo));
  if (!marker) return;
  // A document outside any tree (the cell of a table not yet in a document) has no list.
  TZTMarkerList* list = GetMarkers(true);
  if (!list) return;
  if (marker->GetIndexInList(list) < 0) {
    // A caller that walks the items in order passes visitedLast, which saves a backward search for
    // every marker after the first.
    TZTMarkerItemInfo* previous = visitedLast && *visitedLast ? *visitedLast : GetPrevMarkerItem(itemNo - 1);
    const Integer index = list->InsertAfter(marker, previous);
    list->RecalcCounters(index, GetZTStyle());
  }
  // Updated even if the marker was already listed, because the next marker still has to follow
  // this one.
  if (visitedLast) *visitedLast = marker;
}

// Takes the marker out of the list but leaves the item itself to its owner. With clearing set, the
// remaining markers are not recounted.
void TCustomZTData::DeleteMarkerFromList(TCustomZTItemInfo* item, bool clearing) {
  TZTMarkerItemInfo* marker = AsMarker(item);
  if (!marker) return;
  TZTMarkerList* list = GetMarkers(false);
  const Integer index = marker->GetIndexInList(list);
  if (index < 0) return;
  list->Delete(index);
  // An empty list is thrown away at once, except during an update, when EndMarkerUpdate does it.
  // After DestroyMarkers the local list pointer must not be used.
  if (list->Count() == 0 && !list->Updating()) {
    DestroyMarkers();
    return;
  }
  if (clearing) return;
  // The removed marker's own list recounts from its next marker.
  for (Integer i = index; i < list->Count(); ++i)
    if (list->Items(i)->ListNo == marker->ListNo) {
      list->RecalcCounters(i, GetZTStyle());
      break;
    }
}

void TCustomZTData::RecalcMarker(Integer itemNo, bool allowCreateList) {
  if (itemNo < 0 || itemNo >= ItemCount()) return;
  TZTMarkerItemInfo* marker = AsMarker(GetItem(itemNo));
  if (!marker) return;
  TZTMarkerList* list = GetMarkers(allowCreateList);
  if (!list) return;
  Integer index = marker->GetIndexInList(list);
  // A marker missing from the list is added, and that already recounts from its position, so
  // nothing more is to be done here.
  if (index < 0) {
    AddMarkerInList(itemNo);
    return;
  }
  list->RecalcCounters(index, GetZTStyle());
}

// A document that keeps no marker list (a table cell outside a document) has nothing to hold.
void TCustomZTData::BeginMarkerUpdate() {
  // Creates the list if necessary, so that the update state has somewhere to live even before the
  // first marker is added.
  if (TZTMarkerList* list = GetMarkers(true)) list->BeginUpdate();
}

void TCustomZTData::EndMarkerUpdate() {
  TZTMarkerList* list = GetMarkers(false);
  if (!list) return;
  list->EndUpdate(GetZTStyle());
  // Removes a list that became empty during the update, which DeleteMarkerFromList had left in
  // place. With nested updates this waits for the outermost one.
  if (!list->Updating() && list->Count() == 0) DestroyMarkers();
}

void TCustomZTData::ReseatListMarkers(Integer FirstItemNo) {
  TZTMarkerList* list = GetMarkers(false);
  if (!list) return;
  // The markers of these items and of the documents inside them that share this list (a nested
  // table's cells; a note keeps a list of its own), in document order. A nested table's items
  // were put back by a document that could not see where its cell stands, which placed their
  // markers as best it could.
  std::vector<std::pair<TCustomZTData*, Integer>> markers;
  std::function<void(TCustomZTData&, int, Integer)> collect = [&](TCustomZTData& doc, int depth, Integer first) {
    // A negative first item means the start of the document. Documents inside an item are walked
    // from their own item 0.
    for (Integer i = std::max<Integer>(first, 0); i < doc.ItemCount(); ++i) {
      TCustomZTItemInfo* item = doc.GetItem(i);
      if (AsMarker(item)) {
        markers.emplace_back(&doc, i);
      } else if (item && depth < MaxZTFNesting && item->GetBoolValue(ztbpHasSubZTData)) {
        ForEachSubDocument(*item, [&](TCustomZTData& sub) {
          // Returning true keeps the walk going through the remaining subdocuments, including
          // those after one that was skipped.
          if (sub.GetMarkers(false) == list) collect(sub, depth + 1, 0);
          return true;
        });
      }
    }
  };
  collect(*this, 0, FirstItemNo);
  if (markers.empty()) return;
  // Each removal recounts its list from where the marker stood, each addition from its new place.
  for (const auto& [doc, i] : markers) doc->DeleteMarkerFromList(doc->GetItem(i), false);
  // All markers were removed before the first is put back, so none can be placed after one that is
  // still in a wrong position. The first looks backwards for its predecessor; each later one goes
  // right behind the one before it.
  TZTMarkerItemInfo* last = nullptr;
  for (const auto& [doc, i] : markers) doc->AddMarkerInList(i, &last);
}

// ---- Native-format support.

bool TCustomZTData::GetZTFListMarkerInfo(Integer itemNo, Integer& listNo, Integer& level) {
  // On failure listNo and level keep the values the caller gave them.
  if (itemNo < 0 || itemNo >= ItemCount()) return false;
  const TZTMarkerItemInfo* marker = AsMarker(GetItem(itemNo));
  if (!marker) return false;
  listNo = marker->ListNo;
  level = marker->Level;
  return true;
}

// Saves the markers that precede a partial save, so that numbering can go on from them. Nothing is
// written when the part starts at the first item or no earlier marker is listed.
void TCustomZTData::SaveZTFPrevMarkers(platform::TStream& stream, Integer startItemNo, bool binary) {
  if (startItemNo <= 0) return;
  TZTMarkerList* list = GetMarkers(false);
  const TZTMarkerItemInfo* last = list ? GetPrevMarkerItem(startItemNo - 1) : nullptr;
  const Integer index = last ? last->GetIndexInList(list) : -1;
  if (index < 0) return;
  // The document record "previous markers": an empty line, then the list up to that marker.
  ZTFWriteLine(stream, std::string("-9 2 0 0 ") + (binary ? "2" : "0") + " 0 6");
  ZTFWriteLine(stream, "");
  // Index is zero-based, so index + 1 markers are saved, the found one included. The binary form
  // needs the size prefix, while the hex form ends with its line.
  if (binary)
    list->SaveToStream(stream, index + 1, true);
  else
    list->SaveTextToStream(stream, index + 1);
}

// Calls save once in either case; for a marker its restart settings are changed just for the
// length of that call.
void TCustomZTData::SaveZTFPageMarker(Integer itemNo, const std::function<void()>& save) {
  TZTMarkerItemInfo* marker = itemNo >= 0 && itemNo < ItemCount() ? AsMarker(GetItem(itemNo)) : nullptr;
  if (!marker) {
    save();
    return;
  }
  // A page saved alone keeps its numbering: the marker restarts at its counter.
  struct TRestore {
    TZTMarkerItemInfo& m;
    Integer startFrom;
    bool reset;
    // Restoring in the destructor puts the old values back even if save throws, so the open
    // document is not left with a restarted marker.
    ~TRestore() {
      m.StartFrom = startFrom;
      m.Reset = reset;
    }
  } restore{*marker, marker->StartFrom, marker->Reset};
  // A marker that shows 7 is saved as restarting from 7, so the page read alone starts with the
  // same number. The old values were copied into restore before this line.
  marker->StartFrom = marker->Counter;
  marker->Reset = true;
  save();
}

}  // namespace zt
