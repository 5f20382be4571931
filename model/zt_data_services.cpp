// Services of the container over the whole document and its nested documents: deleting unused
// styles, merging neighbouring text items and enumerating items.
#include <algorithm>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "foundation/zt_helpers.h"
#include "model/zt_data.h"

namespace zt {

namespace {

// Marks every style reachable from a used one through BaseStyleNo and the "next" reference;
// references outside the collection are cleared.
template <typename NextOf, typename SetNext>
void MarkClosure(TCustomZTInfos& styles, TZTIntegerList& used, NextOf nextOf, SetNext setNext) {
  // The two lists may differ in length, so only numbers valid in both are walked. A reference at
  // or past this count is treated as outside the collection.
  const Integer count = std::min<Integer>(styles.Count(), used.Count());
  std::vector<bool> visited(static_cast<size_t>(count), false);
  std::vector<Integer> stack;
  // Queues a referenced style and returns the reference to keep. A negative one means "none" and
  // comes back unchanged. With count 5, a reference to 7 comes back as -1, which differs from 7
  // and tells the caller to clear it, while 3 is queued and returned as 3.
  auto follow = [&](Integer ref) -> Integer {
    if (ref < 0) return ref;
    if (ref >= count) return -1;
    if (!visited[static_cast<size_t>(ref)]) stack.push_back(ref);
    return ref;
  };
  for (Integer i = 0; i < count; ++i) {
    if (used[i] == 0 || visited[static_cast<size_t>(i)]) continue;
    stack.push_back(i);
    while (!stack.empty()) {
      const Integer n = stack.back();
      stack.pop_back();
      // A style can be queued more than once before it is handled, and base or next references may
      // form a loop. This check makes each style be handled once and the walk end.
      if (visited[static_cast<size_t>(n)]) continue;
      visited[static_cast<size_t>(n)] = true;
      used.SetItems(n, 1);
      TCustomZTInfo* info = styles.Info(n);
      const Integer base = info->BaseStyleNo();
      if (follow(base) != base) info->SetBaseStyleNo(-1);
      const Integer next = nextOf(*info);
      if (follow(next) != next) setNext(*info, -1);
    }
  }
}

bool IsTextItem(const TCustomZTItemInfo* item) { return item->StyleNo >= 0; }

}  // namespace

// Visits the item's sub-documents from first to last until fn returns false. The store carries the
// place in the enumeration from one GetSubZTData call to the next, so it has to be the same object
// throughout. Sub-objects that are not documents are skipped.
void TCustomZTData::ForEachSubDocument(TCustomZTItemInfo& item, const std::function<bool(TCustomZTData&)>& fn) {
  std::unique_ptr<TZTStoreSubZTData> store;
  platform::TPersistent* sub = item.GetSubZTData(store, ztdFirst);
  while (sub) {
    if (auto* data = dynamic_cast<TCustomZTData*>(sub))
      if (!fn(*data)) return;
    sub = item.GetSubZTData(store, ztdNext);
  }
}

// Visits the items below this one, not the item itself, each parent before its own nested items.
// Nesting deeper than MaxZTFNesting is not entered, which bounds the recursion.
void TCustomZTData::ForEachNestedItem(TCustomZTItemInfo& item, const std::function<void(TCustomZTItemInfo&)>& visit,
                                     int depth) {
  if (depth > MaxZTFNesting || !item.GetBoolValue(ztbpHasSubZTData)) return;
  ForEachSubDocument(item, [&](TCustomZTData& sub) {
    for (Integer i = 0; i < sub.ItemCount(); ++i) {
      visit(*sub.GetItem(i));
      ForEachNestedItem(*sub.GetItem(i), visit, depth + 1);
    }
    return true;
  });
}

// ---- Styles in use.

void TCustomZTData::DeleteUnusedStyles(bool textStyles, bool paraStyles, bool listStyles) {
  if (!GetZTStyle()) return;
  TZTDeleteUnusedStylesData data(textStyles, paraStyles, listStyles);
  // Marking has to be complete before anything is deleted, because DeleteMarkedStyles turns the
  // same flags into renumbering data.
  MarkStylesInUse(data);
  DeleteMarkedStyles(data);
}

void TCustomZTData::MarkStylesInUse(TZTDeleteUnusedStylesData& data) {
  TZTStyle* style = GetZTStyle();
  if (!style) return;
  data.Init(*style);
  DoMarkStylesInUse(data);
  // Paragraph styles are closed first, since the text style step below reads their final flags: a
  // paragraph style kept only as the base of another still needs its default text style.
  if (data.ParaStyles())
    MarkClosure(
        *style->ParaStyles(), data.UsedParaStyles(),
        [](TCustomZTInfo& s) { return static_cast<TParaInfo&>(s).NextParaNo(); },
        [](TCustomZTInfo& s, Integer v) { static_cast<TParaInfo&>(s).SetNextParaNo(v); });
  if (data.TextStyles()) {
    TParaInfos& paras = *style->ParaStyles();
    const Integer paraCount = std::min<Integer>(paras.Count(), data.UsedParaStyles().Count());
    for (Integer i = 0; i < paraCount; ++i)
      if (data.UsedParaStyles()[i] != 0 && paras.Items(i)->DefStyleNo() >= 0)
        TZTDeleteUnusedStylesData::MarkUsed(data.UsedTextStyles(), paras.Items(i)->DefStyleNo());
    const Integer defUnicode = style->DefUnicodeStyle();
    // A default Unicode style past the end of the collection is cleared; otherwise it is marked,
    // so that it survives even when no item uses it.
    if (defUnicode >= style->TextStyles()->Count())
      style->SetDefUnicodeStyle(-1);
    else
      TZTDeleteUnusedStylesData::MarkUsed(data.UsedTextStyles(), defUnicode);
    MarkClosure(
        *style->TextStyles(), data.UsedTextStyles(),
        [](TCustomZTInfo& s) { return static_cast<TFontInfo&>(s).NextStyleNo(); },
        [](TCustomZTInfo& s, Integer v) { static_cast<TFontInfo&>(s).SetNextStyleNo(v); });
  }
  // List styles have no "next" reference. The constant -1 passes through follow unchanged, so the
  // empty setter is never called and only base styles are followed.
  if (data.ListStyles())
    MarkClosure(
        *style->ListStyles(), data.UsedListStyles(), [](TCustomZTInfo&) { return Integer{-1}; },
        [](TCustomZTInfo&, Integer) {});
}

void TCustomZTData::DoMarkStylesInUse(TZTDeleteUnusedStylesData& data) {
  for (Integer i = 0; i < ItemCount(); ++i) GetItem(i)->MarkStylesInUse(data);
}

void TCustomZTData::DoUpdateStyles(TZTDeleteUnusedStylesData& data) {
  for (Integer i = 0; i < ItemCount(); ++i) GetItem(i)->UpdateStyles(data);
}

void TCustomZTData::DeleteMarkedStyles(TZTDeleteUnusedStylesData& data) {
  TZTStyle* style = GetZTStyle();
  if (!style) return;
  // From here on the lists hold shifts instead of flags. The items and the default Unicode style
  // are renumbered from these shifts, so both updates have to come after this call.
  data.ConvertFlagsToShifts(*style);
  DoUpdateStyles(data);
  if (data.TextStyles() && style->DefUnicodeStyle() >= 0)
    style->SetDefUnicodeStyle(TZTDeleteUnusedStylesData::NewStyleNo(data.UsedTextStyles(), style->DefUnicodeStyle()));
  AfterDeleteStyles(data);
}

// ---- Text merging.

bool TCustomZTData::CanConcateItems(Integer itemNo, TCustomZTItemInfo* item1, TCustomZTItemInfo* item2,
                                    bool forceParaMerge, bool allowNonText) {
  if (!item1 || !item2) return false;
  // With allowNonText one of the two may be a non-text item, but as the checks below show, only an
  // empty text item can then be merged with it.
  if (!allowNonText && (!IsTextItem(item1) || !IsTextItem(item2))) return false;
  // A line break between the two is never lost: only items on the same line are merged.
  const bool continues = forceParaMerge || !item2->ParaStart(true);
  const bool empty1 = IsTextItem(item1) && item1->ItemText.empty();
  const bool empty2 = IsTextItem(item2) && item2->ItemText.empty();
  // The removed item must not carry a checkpoint.
  if (empty1) return continues && !item1->Checkpoint;
  // An empty text after a list marker is kept: it falls through to the next check, which refuses
  // because the marker is not text.
  if (empty2 && item1->StyleNo != ztsnListMarker) return continues && !item2->Checkpoint;
  if (!IsTextItem(item1) || !IsTextItem(item2) || item1->StyleNo != item2->StyleNo || !continues) return false;
  TZTStyle* style = GetZTStyle();
  const Integer s1 = GetActualStyle(*item1), s2 = GetActualStyle(*item2);
  if (style) {
    const Integer count = style->TextStyles()->Count();
    // Style numbers have to be checked before the style is read. If either is out of range the
    // items stay apart.
    if (s1 < 0 || s1 >= count || s2 < 0 || s2 >= count) return false;
    if (style->TextStyles()->Items(s1)->Unicode() != style->TextStyles()->Items(s2)->Unicode()) return false;
  }
  // The texts are joined byte by byte, so both have to be stored in the same form; Unicode text
  // appended to text of another encoding would become unreadable.
  if (item1->ItemOptions.IsUnicode() != item2->ItemOptions.IsUnicode()) return false;
  // One item has one hint and one tag, so a difference in either would be lost by merging.
  if (item1->Hint != item2->Hint || !AreTagsEqual(item1->Tag, item2->Tag) || item2->Checkpoint) return false;
  if (style) {
    const auto protection = style->TextStyles()->Items(s1)->Protection();
    if (protection.Contains(ztprModifyProtect) || protection.Contains(ztprConcateProtect)) return false;
  }
  return true;
}

// Expects item1 at itemNo and item2 right after it, and a pair that CanConcateItems has accepted.
// An empty item is dropped, otherwise item2's text is appended to item1. A pair that fits none of
// the cases is left alone.
void TCustomZTData::ConcateItems(Integer itemNo, TCustomZTItemInfo* item1, TCustomZTItemInfo* item2) {
  if (IsTextItem(item2) && item2->ItemText.empty()) {
    DeleteItems(itemNo + 1, 1);
  } else if (IsTextItem(item1) && item1->ItemText.empty()) {
    // item1 may be the one that starts the paragraph, so its paragraph properties move to item2
    // before it goes; otherwise the line start would be lost.
    item2->AssignParaProperties(*item1);
    DeleteItems(itemNo, 1);
  } else if (IsTextItem(item1) && IsTextItem(item2) &&
             item1->ItemOptions.IsUnicode() == item2->ItemOptions.IsUnicode()) {
    item1->ItemText += item2->ItemText;
    DeleteItems(itemNo + 1, 1);
  }
}

void TCustomZTData::MassSimpleConcateAll() { MassSimpleConcate(0, ItemCount() - 1); }

// Merges neighbours from the last item back to the first, in this range and in all sub-documents
// of its items. Indexes outside the document are clamped, and a document that shares its items is
// left untouched. For "a", "b", "c" that may all merge, taken collects "c" then "b", and joinTaken
// appends them in reverse to give "abc".
void TCustomZTData::MassSimpleConcate(Integer firstItemNo, Integer lastItemNo) {
  if (sharesItems_) return;
  if (firstItemNo < 0) firstItemNo = 0;
  if (lastItemNo >= ItemCount()) lastItemNo = ItemCount() - 1;
  if (firstItemNo > lastItemNo) return;
  // Merged items are freed in place and the list is compacted once, and the texts a run of
  // merges takes are joined once when the run ends (linear in the range).
  std::vector<bool> removed(static_cast<std::size_t>(lastItemNo - firstItemNo + 1), false);
  Integer head = lastItemNo;  // the surviving item the next one before it may merge into
  // The texts of the items head took in, last first, still to be appended to its own.
  std::vector<TZTRawByteString> taken;
  const auto joinTaken = [&] {
    TCustomZTItemInfo* item = GetItem(head);
    for (auto text = taken.rbegin(); text != taken.rend(); ++text) item->ItemText += *text;
    taken.clear();
  };
  for (Integer i = lastItemNo; i > firstItemNo; --i) {
    // Done before item i is merged. Its place may already be empty, when it was an empty text
    // dropped in favour of head; the call then does nothing.
    MassSimpleConcateSubDocs(i);
    TCustomZTItemInfo* prev = GetItem(i - 1);
    TCustomZTItemInfo* cur = GetItem(head);
    // cur is the item at head, not always at i: after an empty item was dropped, the two are no
    // longer adjacent in the list but are neighbours among the surviving items.
    if (!CanConcateItems(i - 1, prev, cur, false, true)) {
      joinTaken();
      head = i - 1;
      continue;
    }
    Integer victim = -1;
    // (An item that took texts in has a text of its own: only text that is not empty merges so.)
    if (IsTextItem(cur) && cur->ItemText.empty()) {
      victim = head;
    } else if (IsTextItem(prev) && prev->ItemText.empty()) {
      // Here the earlier item goes and head stays, so head has to take over its paragraph
      // properties and can still merge with the item before it.
      cur->AssignParaProperties(*prev);
      victim = i - 1;
    } else if (IsTextItem(prev) && IsTextItem(cur) && prev->ItemOptions.IsUnicode() == cur->ItemOptions.IsUnicode()) {
      // The text is only stored here. Appending at each merge would copy the growing text again
      // and again.
      taken.push_back(std::move(cur->ItemText));
      victim = head;
    }
    // The pair was accepted but no case applies, so the run ends just as if it had been refused.
    if (victim < 0) {
      joinTaken();
      head = i - 1;
      continue;
    }
    FreeItem(victim, false);
    removed[static_cast<std::size_t>(victim - firstItemNo)] = true;
    // When head itself was dropped, the item before it survives and inherits the texts waiting in
    // taken.
    if (victim == head) head = i - 1;
  }
  joinTaken();
  // The loop stops above firstItemNo, so the sub-documents of that item are handled here.
  MassSimpleConcateSubDocs(firstItemNo);
  std::vector<TCustomZTItemInfo*> kept;
  kept.reserve(static_cast<std::size_t>(ItemCount()));
  bool any = false;
  for (Integer i = 0; i < ItemCount(); ++i) {
    if (i >= firstItemNo && i <= lastItemNo && removed[static_cast<std::size_t>(i - firstItemNo)]) {
      any = true;
      continue;
    }
    kept.push_back(items_->GetObject(i));
  }
  // With nothing removed, the list is already right and need not be rebuilt.
  if (!any) return;
  items_->Clear();
  for (TCustomZTItemInfo* item : kept) {
    // AddObject gets the text and the item separately, so the text is moved out of the item first
    // and handed back together with it.
    TZTRawByteString text = std::move(item->ItemText);
    items_->AddObject(text, item);
  }
}

void TCustomZTData::MassSimpleConcateSubDocs(Integer itemNo) {
  if (itemNo < 0 || itemNo >= ItemCount()) return;
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (!item) return;  // merged away during MassSimpleConcate
  ForEachSubDocument(*item, [](TCustomZTData& sub) {
    sub.MassSimpleConcateAll();
    return true;
  });
}

// ---- Traversal.

bool TCustomZTData::EnumItems(const TZTEnumItemsProc& proc, Integer& userData1, const std::u16string& userData2) {
  // proc stops the whole enumeration by setting continueEnum to false. An item is reported before
  // the items of its sub-documents, and a stop inside a sub-document travels up through the return
  // value, so outer levels stop too.
  bool continueEnum = true;
  for (Integer i = 0; i < ItemCount() && continueEnum; ++i) {
    continueEnum = true;
    proc(*this, i, userData1, userData2, continueEnum);
    if (!continueEnum) break;
    ForEachSubDocument(*GetItem(i), [&](TCustomZTData& sub) {
      continueEnum = sub.EnumItems(proc, userData1, userData2);
      return continueEnum;
    });
  }
  return continueEnum;
}

// ---- RTF loading.

TZTRTFReadPropertiesClass ZTRTFReadPropertiesClass = nullptr;

TZTRTFErrorCode TCustomZTData::LoadRTF(const std::string& fileName) {
  IZTRTFReadProperties* props = GetRTFReadProperties();
  if (!props) return rtf_ec_Assertion;
  // Both separators are accepted, and the one found stays in the base path: "docs\a.rtf" gives
  // "docs\". A bare file name gives an empty base path.
  const size_t slash = fileName.find_last_of("\\/");
  props->SetBasePath(slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1));
  // The last item before loading. Merging starts from it, so that loaded text can also join the
  // text it was added to. In an empty document this is -1, which MassSimpleConcate raises to 0.
  const Integer last = ItemCount() - 1;
  TZTRTFErrorCode result;
  try {
    result = props->ReadFromFile(fileName, *this);
  } catch (...) {
    // The reader object outlives this call, so the base path is cleared after a failure as well;
    // otherwise a later read from a stream could still use this file's folder.
    props->SetBasePath({});
    throw;
  }
  props->SetBasePath({});
  MassSimpleConcate(last, ItemCount() - 1);
  return result;
}

TZTRTFErrorCode TCustomZTData::LoadRTFFromStream(platform::TStream& stream) {
  IZTRTFReadProperties* props = GetRTFReadProperties();
  if (!props) return rtf_ec_Assertion;
  const Integer last = ItemCount() - 1;
  const TZTRTFErrorCode result = props->ReadFromStream(stream, *this);
  // Merging runs whatever the result code, so items read before an error are merged too.
  MassSimpleConcate(last, ItemCount() - 1);
  return result;
}

// ---- Positions.

namespace {
// A position climbing from a nested document towards the top.
struct TClimb {
  TCustomZTData* data;
  Integer itemNo;
  bool nested = false;  // the position lies inside a sub-document of item itemNo
  std::unique_ptr<TZTStoreSubZTData> location;
  // Moves the position to the item that holds this document, and returns false at the top. The
  // parent info has to be read before data changes, as it describes the place of the document
  // being left.
  bool Up() {
    TCustomZTData* parent = data->GetParentData();
    if (!parent) return false;
    data->GetParentInfoEx(itemNo, location);
    data = parent->GetSourceZTData();
    nested = true;
    return true;
  }
};
}  // namespace

// Returns -1, 0 or 1 for before, same or after in document order. For each level this position
// climbs through, the other one climbs from its start until both stand in the same document. A
// position nested in item 4 comes before item 5 of the outer document, as 4 < 5, but after item 4
// itself.
Integer TCustomZTData::CompareItemPositions(Integer itemNo, TCustomZTData* otherData, Integer otherItemNo) {
  if (!otherData) throw EZentrovaError(errParameterNil);
  TClimb self{GetSourceZTData(), itemNo, false, nullptr};
  TCustomZTData* otherStart = otherData->GetSourceZTData();
  for (;;) {
    TClimb other{otherStart, otherItemNo, false, nullptr};
    while (other.data != self.data && other.Up()) {
    }
    if (other.data == self.data) {
      if (self.itemNo != other.itemNo) return self.itemNo < other.itemNo ? -1 : 1;
      // Both positions lie inside the same item but in different sub-documents of it, so the
      // sub-documents' locations decide, as with two cells of one table. Without both locations
      // the positions count as equal.
      if (self.nested && other.nested)
        return self.location && other.location ? self.location->Compare(*other.location) : 0;
      if (self.nested) return 1;
      if (other.nested) return -1;
      return 0;
    }
    // This position has reached the top and the other one never met it, so the two documents are
    // not in the same tree and have no order.
    if (!self.Up()) throw EZentrovaError("Error when comparing positions in the document");
  }
}

}  // namespace zt
