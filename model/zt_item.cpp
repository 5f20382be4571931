/*
 * Supplies the default behaviour that document items share and the list that holds them. The
 * option setters keep flags from contradicting each other, and CreateCopy and Assign divide the
 * copying of an item between them. Items report insertion and removal to undo through
 * ItemDocumentOfObject, which finds the document's callback interface, if it has one. In the
 * native format an item is a header line that announces how many lines follow, then "name=value"
 * lines that ReadZTFExtraProperty sends back to the property setters. TZTItemList keeps plain
 * pointers in document order and leaves both the text and the lifetime outside itself.
 */
#include "model/zt_item.h"

#include <cstddef>
#include <string>
#include <typeinfo>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_style_refs.h"
#include "model/draw_line_info.h"
#include "model/word_painters.h"
#include "model/zt_checkpoints.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace zt {

// The order must follow TZTExtraItemProperty exactly, since writer and reader both use the
// enumeration value as the index. A missing entry would leave a null pointer at the end, which the
// name search would then compare against.
const char* const ZTExtraItemPropertyNames[ztepShared + 1] = {
    "",       "vshift",      "vshiftabs", "width",      "height",    "transparent", "tmode",
    "tcolor", "minheightonpage", "spacing", "resizable", "unremovable", "nohtmlsize", "ainterval",
    "visible", "hidden",     "shared"};
const char* const ZTExtraItemStrPropertyNames[ztespImageFileName + 1] = {"", "hint", "alt", "filename"};

namespace {

// The document interface of the object an item is told about, as dynamic_cast finds it, cast once
// per type of object: items are inserted by the thousand into documents of one or two types, and
// each cast walks the class hierarchy comparing type names. For one complete type the interface
// lies at one fixed distance from the object.
IZTItemDocument* ItemDocumentOfObject(platform::TObject* object) {
  // This test has to precede typeid, which throws std::bad_typeid for a dereferenced null pointer.
  if (!object) return nullptr;
  struct TKnownCast {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    // Kept apart from offset because 0 is a valid distance, and so that a failed cast is
    // remembered too.
    bool found = false;
  };
  // Holds one type per thread, so no lock is needed. Objects of two alternating types replace each
  // other's entry and pay for the cast each time.
  thread_local TKnownCast known;
  const std::type_info& type = typeid(*object);
  if (known.type == &type)
    return known.found ? reinterpret_cast<IZTItemDocument*>(reinterpret_cast<char*>(object) + known.offset) : nullptr;
  IZTItemDocument* doc = dynamic_cast<IZTItemDocument*>(object);
  known.type = &type;
  known.found = doc != nullptr;
  known.offset = doc ? reinterpret_cast<char*>(doc) - reinterpret_cast<char*>(object) : 0;
  return doc;
}

}  // namespace

TZTExtraItemProperty GetZTExtraItemProperty(std::string_view name) {
  if (name.empty()) return ztepUnknown;
  // Starts at 1 because entry 0 is the empty name of ztepUnknown.
  for (int i = ztepVShift; i <= ztepShared; ++i)
    if (name == ZTExtraItemPropertyNames[i]) return static_cast<TZTExtraItemProperty>(i);
  return ztepUnknown;
}

TZTExtraItemStrProperty GetZTExtraItemStrProperty(std::string_view name) {
  if (name.empty()) return ztespUnknown;
  for (int i = ztespHint; i <= ztespImageFileName; ++i)
    if (name == ZTExtraItemStrPropertyNames[i]) return static_cast<TZTExtraItemStrProperty>(i);
  return ztespUnknown;
}

// Writes for example "vshift=5" for ztepVShift and 5, the form ReadZTFExtraProperty splits again.
// The property must not be ztepUnknown, whose empty name would give "=5".
void WriteZTFExtraIntProperty(platform::TStream& stream, TZTExtraItemProperty prop, Integer value) {
  ZTFWriteLine(stream, std::string(ZTExtraItemPropertyNames[prop]) + "=" + std::to_string(value));
}

void WriteZTFExtraStrProperty(platform::TStream& stream, TZTExtraItemStrProperty prop, std::u16string_view value) {
  ZTFWriteLine(stream, std::string(ZTExtraItemStrPropertyNames[prop]) + "=" + StringToZTF(value));
}

// ---- TCustomZTItemInfo

TCustomZTItemInfo::TCustomZTItemInfo(platform::TPersistent*) {}
// Defined here rather than in the header because the unique_ptr members can only delete types that
// are complete, and the header merely declares them.
TCustomZTItemInfo::~TCustomZTItemInfo() = default;

const TZTItemClass& TCustomZTItemInfo::StaticItemClass() {
  return ZTItemClassOf<TCustomZTItemInfo>("TCustomZTItemInfo");
}
const TZTItemClass& TCustomZTItemInfo::ItemClass() const { return StaticItemClass(); }

// An item that continues the previous one can begin neither a page nor a line, so those two flags
// go. Turning the option off restores neither of them.
void TCustomZTItemInfo::SetSameAsPrev(bool value) {
  if (value) {
    ItemOptions.Include(ztioSameAsPrev);
    ItemOptions.Exclude(ztioPageBreakBefore);
    ItemOptions.Exclude(ztioBR);
  } else {
    ItemOptions.Exclude(ztioSameAsPrev);
  }
}

void TCustomZTItemInfo::SetBR(bool value) {
  // A full-width item cannot follow a line break inside a paragraph. For such an item a request
  // for true lands in the else branch and clears the flag.
  if (value && !GetBoolValue(ztbpFullWidth)) {
    ItemOptions.Include(ztioBR);
    ItemOptions.Exclude(ztioSameAsPrev);
  } else {
    ItemOptions.Exclude(ztioBR);
  }
}

void TCustomZTItemInfo::SetPageBreakBefore(bool value) {
  if (value) {
    ItemOptions.Include(ztioPageBreakBefore);
    ItemOptions.Exclude(ztioSameAsPrev);
    ItemOptions.Exclude(ztioBR);
  } else {
    ItemOptions.Exclude(ztioPageBreakBefore);
  }
}

// Setting is ignored for an item that continues the previous one, while clearing works at any
// time.
void TCustomZTItemInfo::SetClearLeft(bool value) {
  if (!value)
    ItemOptions.Exclude(ztioClearLeft);
  else if (!SameAsPrev())
    ItemOptions.Include(ztioClearLeft);
}

void TCustomZTItemInfo::SetClearRight(bool value) {
  if (!value)
    ItemOptions.Exclude(ztioClearRight);
  else if (!SameAsPrev())
    ItemOptions.Include(ztioClearRight);
}

// An item after a line break starts a new line but not a new paragraph, so it counts only with
// CountBR. With BR set, ParaStart(true) is true and ParaStart(false) is false.
bool TCustomZTItemInfo::ParaStart(bool CountBR) const {
  if (SameAsPrev()) return false;
  return !(BR() && !CountBR);
}

bool TCustomZTItemInfo::CanBeBorderStart() const { return !SameAsPrev() && !BR(); }

void TCustomZTItemInfo::Assign(const platform::TPersistent& Source) {
  const auto* src = dynamic_cast<const TCustomZTItemInfo*>(&Source);
  if (!src) {
    platform::TPersistent::Assign(Source);
    return;
  }
  // For non-text items StyleNo is the item's type number, so taking it from another class would
  // give this object a false type. Class references are unique objects, hence the comparison by
  // address.
  if (&src->ItemClass() == &ItemClass()) StyleNo = src->StyleNo;
  ParaNo = src->ParaNo;
  // The options are copied whole, bypassing the setters, so the source's combination arrives
  // unchanged.
  ItemOptions = src->ItemOptions;
  Hint = src->Hint;
}

void TCustomZTItemInfo::AssignParaProperties(const TCustomZTItemInfo& Source) {
  // SameAsPrev is settled first because SetClearLeft and SetClearRight consult it: a leftover true
  // value would make them ignore the source's flags.
  SetSameAsPrev(Source.SameAsPrev());
  SetBR(Source.BR());
  SetPageBreakBefore(Source.PageBreakBefore());
  SetClearLeft(Source.ClearLeft());
  SetClearRight(Source.ClearRight());
}

std::unique_ptr<TCustomZTItemInfo> TCustomZTItemInfo::CreateCopy(platform::TPersistent* ZTData,
                                                                 bool CopyCheckpoint) const {
  // ItemClass is virtual, so the copy gets the class that the item reports. A derived class that
  // does not override it would be copied as its base.
  std::unique_ptr<TCustomZTItemInfo> copy = ItemClass().create(ZTData);
  // Set before Assign, which is virtual, so that an override already finds the right number in the
  // copy.
  copy->StyleNo = StyleNo;
  copy->Assign(*this);
  if (CopyCheckpoint && Checkpoint) copy->Checkpoint = Checkpoint->CreateCopy(false);
  // Tag and checkpoint are handled here because the base Assign leaves them alone. ItemText is
  // copied by neither, so the caller supplies it, as TZTItemList::AddObject does.
  copy->Tag = CopyTag(Tag);
  return copy;
}

Integer TCustomZTItemInfo::GetActualStyleNo(TZTStyle* ZTStyle) const {
  // Only the "paragraph default" marker needs resolving; other numbers, negative item types
  // included, are returned as they are. A paragraph style whose DefStyleNo is -1 gives 0.
  if (StyleNo != ZTParaDefaultStyleNo) return StyleNo;
  if (!ZTStyle || ParaNo < 0 || ParaNo >= ZTStyle->ParaStyles()->Count()) return 0;
  Integer def = ZTStyle->ParaStyles()->Items(ParaNo)->DefStyleNo();
  return def < 0 ? 0 : def;
}

Integer TCustomZTItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas*,
                                       platform::TPersistent*) const {
  return ScreenToDeviceX(5, sad);
}

bool TCustomZTItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  switch (Prop) {
    case ztbpValid:
    case ztbpRequiresZTFLines:
    case ztbpSwitchToAssStyleNo:
      return true;
    default:
      return false;
  }
}

bool TCustomZTItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle*) const {
  return Prop == ztbpPrintToBMP;
}

Integer TCustomZTItemInfo::GetImageWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceX(GetImageWidth(ZTStyle), sad);
}

Integer TCustomZTItemInfo::GetImageHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceY(GetImageHeight(ZTStyle), sad);
}

TCursor TCustomZTItemInfo::GetHypertextCursor(TZTStyle* ZTStyle) const {
  return ZTStyle ? ZTStyle->JumpCursor() : crJumpCursor;
}

void TCustomZTItemInfo::Inserting(platform::TObject* ZTData, TZTRawByteString& Text, bool) {
  // Text is passed on by reference, so a change the document makes reaches the caller.
  if (auto* doc = ItemDocumentOfObject(ZTData)) doc->ItemAction(ztiaInserting, this, Text);
}

void TCustomZTItemInfo::Inserted(platform::TObject* ZTData, Integer) {
  // Keeps UpdateAnimator from being called without a document; the lookup below copes with null by
  // itself.
  if (!ZTData) return;
  UpdateAnimator(ZTData);
  if (auto* doc = ItemDocumentOfObject(ZTData)) {
    // ItemAction takes a modifiable reference, so a named empty string is needed even though there
    // is no text to pass.
    TZTRawByteString empty;
    doc->ItemAction(ztiaInserted, this, empty);
  }
}

void TCustomZTItemInfo::OnDocWidthChange(Integer, TZTDrawLineInfo*, bool, platform::TCanvas*, platform::TPersistent*,
                                         const TZTScreenAndDevice*, Integer& HShift, Integer& Desc, bool, bool, bool) {
  HShift = 0;
  Desc = 1;
}

// Must equal the number of lines SaveZTFExtraProperties writes, because the header announces it. A
// class that saves more properties has to extend both methods together.
Integer TCustomZTItemInfo::GetZTFExtraPropertyCount() const { return Hint.empty() ? 0 : 1; }

void TCustomZTItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  if (!Hint.empty()) WriteZTFExtraStrProperty(Stream, ztespHint, Hint);
}

bool TCustomZTItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent*, Integer, Integer, Integer,
                                    TZTRawByteString&, TZTFReadMode&, TZTFReadState&, bool UTF8Strings, bool&) {
  ReadZTFExtraProperty(s, UTF8Strings);
  return true;
}

std::uint8_t TCustomZTItemInfo::ZTFHeaderOptions(bool ForceSameAsPrev) const {
  // The options are adjusted in a copy, so writing a selection from the middle of a paragraph
  // leaves the item itself unchanged.
  const TZTItemOptions options = ForceSameAsPrev ? ZTContinuingOptions(ItemOptions) : ItemOptions;
  return options.bits & ZTFItemOptionsMask;
}

std::string TCustomZTItemInfo::ZTFHeaderLine(const IZTFStyleNames* StyleNames, bool UseStyleNames,
                                             Integer ParaRef, Integer FixedLineCount, Integer ReadType, bool ForceSameAsPrev,
                                             platform::TPersistent* ZTData) const {
  std::string para;
  if (ForceSameAsPrev)
    para = "-1";
  else if (StyleNames)
    para = ZTFSaveParaStyleRef(*StyleNames, UseStyleNames, ParaRef);
  else
    para = std::to_string(ParaRef);
  // Item type -3 with two fixed lines, a hint, paragraph 1, no options and read type 0 starts "-3
  // 3 1 0 0 ", where 3 is the two fixed lines plus the hint. The quoted tag and the class's own
  // tail follow.
  return std::to_string(StyleNo) + " " + std::to_string(FixedLineCount + GetZTFExtraPropertyCount()) + " " + para +
         " " + std::to_string(ZTFHeaderOptions(ForceSameAsPrev)) + " " + std::to_string(ReadType) + " " +
         MakeZTFQuotedString(Tag) + " " + SaveZTFHeaderTail(ZTData);
}

void TCustomZTItemInfo::ReadZTFExtraProperty(std::string_view s, bool UTF8Strings) {
  // Splits at the first '=', so "hint=a=b" gives the name "hint" and the value "a=b". A line
  // without '=' is ignored.
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return;
  std::string_view name = s.substr(0, eq), value = s.substr(eq + 1);
  if (TZTExtraItemProperty p = GetZTExtraItemProperty(name); p != ztepUnknown) {
    // A value that is not a number is read as 0. The setter's result is dropped, so a property
    // this item does not support is skipped without an error and is not offered to the later
    // branches.
    SetExtraIntProperty(p, platform::StrToIntDef(value, 0));
  } else if (TZTExtraItemStrProperty sp = GetZTExtraItemStrProperty(name); sp != ztespUnknown) {
    SetExtraStrProperty(sp, ZTFToString(value, UTF8Strings));
  } else {
    SetExtraCustomProperty(TZTAnsiString(name), ZTFToString(value, UTF8Strings));
  }
}

void TCustomZTItemInfo::MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject*) {
  if (auto* doc = ItemDocumentOfObject(ZTData)) {
    // The text is a local copy, so whatever the document does to it in ItemAction is not written
    // back from here.
    TZTRawByteString text = doc->GetItemTextR(ItemNo);
    doc->ItemAction(ztiaMovingToUndoList, this, text);
  }
}

std::unique_ptr<TZTDrawLineInfo> TCustomZTItemInfo::CreatePrintingDrawItem(platform::TPersistent*, const TParaInfo&,
                                                                           const TZTScreenAndDevice&) {
  return nullptr;
}

void TCustomZTItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TZTDeleteUnusedStylesData::MarkUsed(Data.UsedParaStyles(), ParaNo);
}

void TCustomZTItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  // Reads the same list that MarkStylesInUse fills, so the marking must be finished for the whole
  // document before items are renumbered.
  ParaNo = TZTDeleteUnusedStylesData::NewStyleNo(Data.UsedParaStyles(), ParaNo);
}

bool TCustomZTItemInfo::SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) {
  if (Prop != ztespHint) return false;
  Hint = Value;
  return true;
}

// On false, Value is left untouched. An empty hint still returns true, although
// SaveZTFExtraProperties would not write it.
bool TCustomZTItemInfo::GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const {
  if (Prop != ztespHint) return false;
  Value = Hint;
  return true;
}

// ---- TZTItemList

void TZTItemList::CheckIndex(Integer Index) const {
  // The callers index items_ straight afterwards, so they depend on ListIndexError not returning.
  if (Index < 0 || Index >= Count())
    platform::ListIndexError(Index);
}

Integer TZTItemList::AddObject(const TZTRawByteString& ItemText, TCustomZTItemInfo* Item) {
  // Overwrites whatever text the item carried. Item must not be null.
  Item->ItemText = ItemText;
  items_.push_back(Item);
  return Count() - 1;
}

void TZTItemList::InsertObject(Integer Index, const TZTRawByteString& ItemText, TCustomZTItemInfo* Item) {
  // Unlike CheckIndex this accepts Index equal to Count, which appends: with 3 items, 0 to 3 are
  // valid.
  if (Index < 0 || Index > Count())
    platform::ListIndexError(Index);
  Item->ItemText = ItemText;
  items_.insert(items_.begin() + Index, Item);
}

void TZTItemList::InsertObjects(Integer Index, const std::vector<TCustomZTItemInfo*>& Items) {
  if (Index < 0 || Index > Count())
    platform::ListIndexError(Index);
  items_.insert(items_.begin() + Index, Items.begin(), Items.end());
}

// Compares pointers in a linear scan, so the cost grows with the length of the document.
Integer TZTItemList::IndexOfObject(const TCustomZTItemInfo* Item) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == Item) return static_cast<Integer>(i);
  return -1;
}

// The reference points into the item itself: it sees later Put calls and is valid only while the
// item lives.
const TZTRawByteString& TZTItemList::Get(Integer Index) const {
  CheckIndex(Index);
  return items_[Index]->ItemText;
}

void TZTItemList::Put(Integer Index, const TZTRawByteString& Text) {
  CheckIndex(Index);
  items_[Index]->ItemText = Text;
}

void TZTItemList::PutObject(Integer Index, TCustomZTItemInfo* Item) {
  CheckIndex(Index);
  // The text at Index becomes that of the new item, since text travels with its item. The replaced
  // item is not freed.
  items_[Index] = Item;
}

void TZTItemList::Delete(Integer Index) {
  CheckIndex(Index);
  // Removes only the pointer, so the caller still has to dispose of the item; later items move
  // down by one index.
  items_.erase(items_.begin() + Index);
}

}  // namespace zt
