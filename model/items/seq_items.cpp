/*
 * Implements numbered sequence items, whose text is a counter rendered in a number style and an
 * optional format string. The root document owns one list of them in document order, and each
 * counter follows from the nearest earlier item of the same name. Adding an item finds its
 * predecessor, inserts it behind that and recounts from there, which also refreshes the texts;
 * removing one recounts the later items of its name. The list is created on the first add and
 * destroyed with the last removal. Items remember their list index only as a hint that is checked
 * on use. They are saved as ZTF lines and as RTF SEQ fields.
 */
#include "model/items/seq_items.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/text/rtf_text.h"
#include "foundation/zt_helpers.h"
#include "model/items/break_items.h"
#include "model/items/inline_items_common.h"
#include "model/items/tab_items.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// Roman numerals and letters grow with the number; beyond this they are unreadable anyway.
constexpr Integer kMaxNonDecimal = 100000;
// Limits on a format string: beyond them FormatSeqText shows the bare number, so a huge width
// cannot blow up the text.
constexpr std::size_t kMaxFormatLength = 1024;
constexpr int kMaxFormatNumber = 255;

// Widens byte by byte, which is right only for ASCII input such as the digits of std::to_string.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Reads digits at i; false when they exceed kMaxFormatNumber.
bool SkipSmallNumber(std::string_view f, std::size_t& i) {
  // The limit is tested after each digit, so the value stays below 2560 and cannot overflow
  // however long the digit run is. No digits at all also succeeds and leaves i in place, which
  // makes the number optional.
  int value = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    value = value * 10 + (f[i] - '0');
    if (value > kMaxFormatNumber) return false;
    ++i;
  }
  return true;
}

// Directives limited to small widths and precisions, no "*" and no argument index but 0.
bool FormatIsTame(std::string_view f) {
  // Walks each directive in the order index, minus sign, width, precision. In "%-10.3s" the first
  // number is empty, then the minus, 10, the point and 3 are passed, and the scan stops at s.
  if (f.size() > kMaxFormatLength) return false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    // A doubled percent sign is literal text; i already stands on the second one, so the loop
    // moves past both.
    if (++i < f.size() && f[i] == '%') continue;
    // The first number may be a width or an argument index, which is known only once a colon
    // follows. "%0:s" passes, while "%1:s" fails because just one argument is supplied.
    const std::size_t start = i;
    if (!SkipSmallNumber(f, i)) return false;
    if (i < f.size() && f[i] == ':') {
      if (f.substr(start, i - start).find_first_not_of('0') != std::string_view::npos) return false;
      ++i;
    }
    if (i < f.size() && f[i] == '-') ++i;
    if (!SkipSmallNumber(f, i)) return false;
    if (i < f.size() && f[i] == '.') {
      ++i;
      if (!SkipSmallNumber(f, i)) return false;
    }
    // A string that ends inside a directive is refused, and so is a star, which would take its
    // number from the arguments. The conversion letter is not checked here; TryFormat reports that
    // by returning no value.
    if (i >= f.size() || f[i] == '*') return false;
  }
  return true;
}

// Gives null for a null pointer and for items of other kinds, so callers can test the result
// alone.
TZTSeqItemInfo* AsSeq(TCustomZTItemInfo* item) { return dynamic_cast<TZTSeqItemInfo*>(item); }

}  // namespace

std::u16string SeqNumberText(Integer n, TZTSeqType numberType) {
  // Zero and negative numbers have no letter or Roman form and are shown in decimal, as are
  // numbers past the limit: 100000 is still converted, 100001 is written in digits.
  if (n < 1 || n > kMaxNonDecimal || numberType == ztseqDecimal) return Ascii(std::to_string(n));
  switch (numberType) {
    case ztseqLowerAlpha:
      return platform::LowerCaseW(IntToLetters(n));
    case ztseqUpperAlpha:
      return IntToLetters(n);
    case ztseqLowerRoman:
      return platform::LowerCaseW(IntToRoman(n));
    case ztseqUpperRoman:
      return IntToRoman(n);
    default:
      return Ascii(std::to_string(n));
  }
}

// The number text is itself the fallback for an empty format, a refused one, or one that cannot be
// applied. "(%s)" with "iv" gives "(iv)".
std::u16string FormatSeqText(const std::u16string& formatString, const std::u16string& numberText) {
  if (formatString.empty()) return numberText;
  const std::string format = platform::UTF16ToUTF8(formatString);
  if (!FormatIsTame(format)) return numberText;
  std::optional<std::string> out = platform::TryFormat(format, {platform::UTF16ToUTF8(numberText)});
  return out ? platform::UTF8ToUTF16(*out) : numberText;
}

// Sequence names are compared through this key, so "Figure" and "figure" count as one sequence.
std::u16string SeqNameKey(const std::u16string& name) { return platform::LowerCaseW(name); }

// ---- TZTSeqItemInfo

TZTSeqItemInfo::TZTSeqItemInfo(platform::TPersistent* ZTData) : TZTLabelItemInfo(ZTData) { StyleNo = ztsnSequence; }

std::unique_ptr<TZTSeqItemInfo> TZTSeqItemInfo::CreateEx(platform::TPersistent* ZTData, const std::u16string& ASeqName,
                                                         TZTSeqType ANumberType, Integer ATextStyleNo,
                                                         Integer AStartFrom, bool AReset) {
  auto item = std::make_unique<TZTSeqItemInfo>(ZTData);
  item->VAlign = ztvaBaseline;
  item->SetTextStyleNo(ATextStyleNo);
  item->StartFrom = AStartFrom;
  item->Reset = AReset;
  // An empty name gets a fixed default, so items created here without a name count together in one
  // sequence.
  item->SeqName = ASeqName.empty() ? u"tzentrova" : ASeqName;
  item->SetNumberType(ANumberType);
  return item;
}

const TZTItemClass& TZTSeqItemInfo::StaticItemClass() { return ZTItemClassOf<TZTSeqItemInfo>("TZTSeqItemInfo"); }
const TZTItemClass& TZTSeqItemInfo::ItemClass() const { return StaticItemClass(); }

// Inserting or deleting shifts other items without updating their remembered index. The index is
// therefore trusted only if the list really holds this item there; otherwise the list is searched
// and the result, possibly -1, is remembered.
Integer TZTSeqItemInfo::GetIndexInList(const TZTSeqList* List) const {
  if (!List) return -1;
  if (FCachedIndexInList >= 0 && FCachedIndexInList < List->Count() && List->Items(FCachedIndexInList) == this)
    return FCachedIndexInList;
  FCachedIndexInList = List->IndexOf(this);
  return FCachedIndexInList;
}

// Uses the counter passed in rather than the item's own, so the text for another number can be had
// without changing the item.
std::u16string TZTSeqItemInfo::GetDisplayString(const TZTSeqList*, Integer ACounter) const {
  return FormatSeqText(FormatString, SeqNumberText(ACounter, GetNumberType()));
}

// Counter must be up to date first; RecalcCounters sets it just before calling this.
void TZTSeqItemInfo::CalcDisplayString(const TZTSeqList* List) { SetText(GetDisplayString(List, Counter)); }

void TZTSeqItemInfo::Assign(const platform::TPersistent& Source) {
  // Counter and the remembered index are not copied here: they depend on the place in a list and
  // are set when the item is added to one.
  if (auto* src = dynamic_cast<const TZTSeqItemInfo*>(&Source)) {
    SetNumberType(src->GetNumberType());
    StartFrom = src->StartFrom;
    Reset = src->Reset;
    SeqName = src->SeqName;
    FormatString = src->FormatString;
  }
  TZTLabelItemInfo::Assign(Source);
}

void TZTSeqItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) {
  TZTLabelItemInfo::MovingToUndoList(ItemNo, ZTData, AContainerUndoItem);
  // The item leaves the list while it sits in the undo list, so later items of its name are
  // renumbered at once.
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) data->DeleteSeqFromList(this, false);
}

void TZTSeqItemInfo::MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) {
  TZTLabelItemInfo::MovingFromUndoList(ItemNo, ZTData);
  // The item is looked up by ItemNo, so it must already be back in the document at that position.
  if (auto* data = dynamic_cast<TCustomZTData*>(ZTData)) data->AddSeqInList(ItemNo);
}

void TZTSeqItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaRef,
                             const TZTRawByteString& Name, TZTMultiDrawItemPart*, bool ForceSameAsPrev) const {
  // The 10 matches the fixed lines that ReadZTFLine handles as numbers 0 to 9. Their order must
  // stay the same in both methods; extra properties follow after them.
  ZTFWriteLine(Stream, ItemZTFHeader(*this, ZTData, ParaRef, 10, ForceSameAsPrev));
  ZTFWriteLine(Stream, StringToZTF(SeqName));
  ZTFWriteLine(Stream, std::to_string(static_cast<int>(GetNumberType())));
  ZTFWriteLine(Stream, Reset ? "1" : "0");
  ZTFWriteLine(Stream, std::to_string(StartFrom));
  SaveLabelLines(Stream, ZTData);
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  ZTFWriteLine(Stream, StringToZTF(FormatString));
  SaveZTFExtraProperties(Stream);
}

bool TZTSeqItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                                 Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode,
                                 TZTFReadState& ReadState, bool UTF8Strings, bool& AssStyleNameUsed) {
  Integer value = 0;
  switch (LineNo) {
    case 0:
      SeqName = ZTFToString(s, UTF8Strings);
      return true;
    case 1:
      // Checked before the cast, so a number outside the enum fails the read instead of becoming
      // an invalid type.
      if (!ZTFStrictInt(s, value) || value < ztseqDecimal || value > ztseqUpperRoman) return false;
      SetNumberType(static_cast<TZTSeqType>(value));
      return true;
    case 2:
      Reset = s != "0";
      return true;
    case 3:
      if (!ZTFStrictInt(s, value)) return false;
      StartFrom = value;
      return true;
    case 4:
    case 5:
    case 6:
    case 7:
      // The four label lines are handed to the base class, renumbered from 0 to 3.
      return ReadLabelLine(LineNo - 4, s, ZTData, UTF8Strings, AssStyleNameUsed);
    case 8:
      Name = DecodeZTFLineBreaks(s);
      SetParentZTData(ZTData);
      return true;
    case 9:
      FormatString = ZTFToString(s, UTF8Strings);
      return true;
    // Lines from number 10 on are extra properties, and their content does not make the read fail.
    default:
      ReadZTFExtraProperty(s, UTF8Strings);
      return true;
  }
}

void TZTSeqItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData, Integer,
                             Integer, TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*, TZTIntegerList*,
                             bool HiddenParent) {
  TCustomZTData* data = ItemDocument(ZTData);
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;
  const platform::Cardinal codePage = style ? static_cast<platform::Cardinal>(style->DefCodePage()) : 1252;
  const bool uc1 = data && (data->GetRTFOptions() & ZTRTFDuplicateUnicodeOption);
  // Indexed by the enum value, so the order must follow TZTSeqType. The upper or lower case of the
  // word selects that of the numbers; decimal needs no switch.
  static const char* const kTypeNames[] = {"", "alphabetic", "ALPHABETIC", "roman", "ROMAN"};
  const TZTSeqType type = GetNumberType();
  // The four backslashes become two in the stream, which is RTF's escape for the single backslash
  // of a field switch.
  const std::string typeSwitch = type == ztseqDecimal ? "" : std::string(" \\\\* ") + kTypeNames[type];
  const std::string resetSwitch = Reset ? " \\\\r " + std::to_string(StartFrom) : "";
  const bool hidden = Hidden || HiddenParent;
  std::string out = hidden ? "{\\v" : "";
  // The current text is written as the field result, so readers that do not update fields still
  // show a number.
  out += "{\\field{\\*\\fldinst {SEQ " + MakeRTFStringDup(SeqName, codePage, uc1) + typeSwitch + resetSwitch +
         " \\\\* MERGEFORMAT }}{\\fldrslt {" + MakeRTFStringDup(FText, codePage, uc1) + "}}}";
  if (hidden) out += "}";
  WriteBytes(Stream, out);
}

// ---- TZTSeqList

Integer TZTSeqList::IndexOf(const TZTSeqItemInfo* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<Integer>(it - items_.begin());
}

Integer TZTSeqList::InsertAfter(TZTSeqItemInfo* InsertMe, const TZTSeqItemInfo* AfterMe) {
  // An item that follows index 2 goes to 3. Without a predecessor, or with one that is not in the
  // list (-1 + 1), the new item goes to the front.
  Integer index = AfterMe ? AfterMe->GetIndexInList(this) + 1 : 0;
  if (index < 0) index = 0;
  items_.insert(items_.begin() + index, InsertMe);
  // Only the inserted item's index is updated here; the ones moved back by one notice it in
  // GetIndexInList.
  InsertMe->SetCachedIndex(index);
  return index;
}

// Removes the pointer and does not free the item. The item's remembered index is left to the
// caller, which resets it.
void TZTSeqList::Delete(Integer index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

// Counters before StartFrom must already be right, since counting continues from them. Other names
// are passed over untouched.
void TZTSeqList::RecalcCounters(Integer StartFrom, TZTStyle*) {
  if (StartFrom < 0 || StartFrom >= Count()) return;
  const std::u16string name = SeqNameKey(items_[StartFrom]->SeqName);
  // The counter before StartFrom, found once; then counted forward.
  long long last = 0;
  // The nearest earlier item of the same name supplies the start value; if there is none, last
  // stays 0 and the first item becomes 1.
  for (Integer i = StartFrom - 1; i >= 0; --i)
    if (SeqNameKey(items_[i]->SeqName) == name) {
      last = items_[i]->Counter;
      break;
    }
  for (Integer i = StartFrom; i < Count(); ++i) {
    TZTSeqItemInfo* item = items_[i];
    if (SeqNameKey(item->SeqName) != name) continue;
    // A reset item takes its own start value and later ones go on from it: counters 1, 2, then a
    // reset to 5, then 6.
    const long long next = item->Reset ? item->StartFrom : last + 1;
    // The sum is made in long long and capped, so a sequence that reaches the largest Integer
    // stays there instead of overflowing.
    item->Counter = static_cast<Integer>(std::min<long long>(next, std::numeric_limits<Integer>::max()));
    last = item->Counter;
    item->CalcDisplayString(this);
  }
}

// Rebuilds texts from the existing counters, which is enough when the number style or format
// changed but not the order.
void TZTSeqList::RecalcDisplayStrings(TZTStyle*) {
  for (TZTSeqItemInfo* item : items_) item->CalcDisplayString(this);
}

// ---- The document's sequence list

void TCustomZTData::TZTSeqListDeleter::operator()(TZTSeqList* list) const { delete list; }

// A call on a document below the root is passed up, so all parts of a document number their items
// in one list. Without allowCreate the result can be null.
TZTSeqList* TCustomZTData::GetSeqList(bool allowCreate) {
  TCustomZTData* root = GetAbsoluteRootData();
  if (root && root != this) return root->GetSeqList(allowCreate);
  if (!seqList_ && allowCreate) seqList_.reset(new TZTSeqList);
  return seqList_.get();
}

// SeqNames must be sorted and hold lower-case keys as made by SeqNameKey, because binary_search
// relies on both. The scan covers indexes above MinIndex, so -1 searches the whole list, and the
// last match wins.
Integer TCustomZTData::FindLastSeqIndex(Integer MinIndex, const std::vector<std::u16string>& SeqNames) {
  TZTSeqList* list = GetSeqList(false);
  if (!list) return -1;
  for (Integer i = list->Count() - 1; i > MinIndex && i >= 0; --i)
    if (std::binary_search(SeqNames.begin(), SeqNames.end(), SeqNameKey(list->Items(i)->SeqName))) return i;
  return -1;
}

void TCustomZTData::DestroySeqList() {
  TCustomZTData* root = GetAbsoluteRootData();
  if (root && root != this) return root->DestroySeqList();
  seqList_.reset();
}

TZTSeqItemInfo* TCustomZTData::GetPrevSeqItem(Integer itemNo) {
  return AsSeq(FindPrevItemInDocOrder(itemNo, [](TCustomZTItemInfo& item) { return AsSeq(&item) != nullptr; }));
}

void TCustomZTData::AddSeqInList(Integer itemNo, TZTSeqItemInfo** visitedLast) {
  if (itemNo < 0 || itemNo >= ItemCount()) return;
  TZTSeqItemInfo* seq = AsSeq(GetItem(itemNo));
  if (!seq) return;
  // A document outside any tree (the cell of a table not yet in a document) has no list.
  TZTSeqList* list = GetSeqList(true);
  if (!list) return;
  // An item already in the list is not inserted again, but it still becomes the last visited one
  // below.
  if (seq->GetIndexInList(list) < 0) {
    // A caller that walks the document in order passes visitedLast, which spares the backward
    // search for each item after the first sequence item found.
    TZTSeqItemInfo* previous = visitedLast && *visitedLast ? *visitedLast : GetPrevSeqItem(itemNo - 1);
    const Integer index = list->InsertAfter(seq, previous);
    list->RecalcCounters(index, GetZTStyle());
  }
  if (visitedLast) *visitedLast = seq;
}

void TCustomZTData::DeleteSeqFromList(TCustomZTItemInfo* item, bool clearing) {
  TZTSeqItemInfo* seq = AsSeq(item);
  if (!seq) return;
  TZTSeqList* list = GetSeqList(false);
  // A missing list gives -1, the same as an item that is not in it, so one test covers both.
  const Integer index = seq->GetIndexInList(list);
  if (index < 0) return;
  list->Delete(index);
  // Resets the hint, so the removed item no longer claims a place in the list.
  seq->SetCachedIndex(-1);
  // The return is required: list no longer points to a live object after DestroySeqList.
  if (list->Count() == 0) {
    DestroySeqList();
    return;
  }
  // When clearing, the later items are on their way out as well, and recounting after each removal
  // would be wasted work.
  if (clearing) return;
  // Recount the removed item's own sequence from the first later item of that name.
  const std::u16string name = SeqNameKey(seq->SeqName);
  // The erase moved the next item into this slot, so the search starts at index itself. Removing
  // the second of 1, 2, 3 recounts the old third to 2; one call covers the rest of that name.
  for (Integer i = index; i < list->Count(); ++i)
    if (SeqNameKey(list->Items(i)->SeqName) == name) {
      list->RecalcCounters(i, GetZTStyle());
      break;
    }
}

// Links the sequence style number to this class in the item registry.
void EnsureSeqItemClass() { RegisterItemClass(ztsnSequence, TZTSeqItemInfo::StaticItemClass()); }

}  // namespace zt
