/*
 * Supplies the container's settings, item access, text conversion and paragraph ranges. Settings
 * travel up the document tree: a getter or setter asks the root or absolute root, and when that is
 * the document itself it falls back to a default or does nothing, so a root with real answers
 * overrides it. Access by item number goes through GetItem, which raises on a bad index. Text
 * methods choose between 8-bit and UTF-16 bytes by the item's Unicode option and take the code
 * page from its resolved text style. Paragraphs have no table of their own; their limits are found
 * from the start flags of the items.
 */
#include "model/zt_data.h"

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "foundation/zt_helpers.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/unicode_props.h"
#include "platform/ui/input_state.h"

namespace zt {

// items_ starts at the document's own list even when sharing, so it can be used before another
// list is taken over.
TCustomZTData::TCustomZTData(bool sharesItems)
    : sharesItems_(sharesItems), ownItems_(std::make_unique<TZTItemList>()), items_(ownItems_.get()) {}

// A virtual call in a destructor reaches this class's Clear, not an override, so a derived class
// that needs its own clearing must do it in its own destructor.
TCustomZTData::~TCustomZTData() { Clear(); }

// ---- Links and forwarded settings.

TZTStyle* TCustomZTData::GetZTStyle() {
  // The search climbs one parent at a time until a document overrides this method. It can end with
  // nullptr, so callers have to handle a missing style sheet.
  TCustomZTData* parent = GetParentData();
  return parent ? parent->GetZTStyle() : nullptr;
}

// The body of a forwarding getter. The comparison with this stops endless recursion, since a root
// returns itself as its root. The macro declares a local and returns, so it must be the whole
// function body.
#define ZT_FORWARD_TO(link, getter, fallback)      \
  TCustomZTData* up = link();                      \
  return up && up != this ? up->getter : fallback;

TZTOptions TCustomZTData::GetOptions() { ZT_FORWARD_TO(GetRootData, GetOptions(), 0) }
TZTFOptions TCustomZTData::GetZTFOptions() { ZT_FORWARD_TO(GetRootData, GetZTFOptions(), TZTFOptions{}) }
TZTRTFOptions TCustomZTData::GetRTFOptions() { ZT_FORWARD_TO(GetRootData, GetRTFOptions(), 0) }
TZTFWarnings TCustomZTData::GetZTFWarnings() { ZT_FORWARD_TO(GetRootData, GetZTFWarnings(), TZTFWarnings{}) }
TZTBiDiMode TCustomZTData::GetBiDiMode() { ZT_FORWARD_TO(GetRootData, GetBiDiMode(), ztbdUnspecified) }
TZTPaletteAction TCustomZTData::GetDoInPaletteMode() { ZT_FORWARD_TO(GetRootData, GetDoInPaletteMode(), ztpaDoNothing) }
platform::HPALETTE TCustomZTData::GetZTPalette() { ZT_FORWARD_TO(GetRootData, GetZTPalette(), 0) }
const std::vector<platform::PALETTEENTRY>* TCustomZTData::GetZTLogPalette() {
  ZT_FORWARD_TO(GetRootData, GetZTLogPalette(), nullptr)
}
TZTFReaderStyleMode TCustomZTData::GetZTFTextStylesReadMode() {
  ZT_FORWARD_TO(GetRootData, GetZTFTextStylesReadMode(), ztf_sInsertMerge)
}
TZTFReaderStyleMode TCustomZTData::GetZTFParaStylesReadMode() {
  ZT_FORWARD_TO(GetRootData, GetZTFParaStylesReadMode(), ztf_sInsertMerge)
}
TZTDocParameters* TCustomZTData::GetDocParameters(bool allowCreate) {
  ZT_FORWARD_TO(GetRootData, GetDocParameters(allowCreate), nullptr)
}
std::u16string TCustomZTData::GetNoteText() { ZT_FORWARD_TO(GetAbsoluteRootData, GetNoteText(), u"") }
std::u16string TCustomZTData::GetParaHTMLCode(TCustomZTData* data, Integer itemNo, bool paraStart, bool cssVersion) {
  ZT_FORWARD_TO(GetAbsoluteRootData, GetParaHTMLCode(data, itemNo, paraStart, cssVersion), u"")
}
bool TCustomZTData::GetWordWrap() { ZT_FORWARD_TO(GetAbsoluteRootData, GetWordWrap(), true) }
Integer TCustomZTData::GetMaxLength() { ZT_FORWARD_TO(GetAbsoluteRootData, GetMaxLength(), 0) }
std::u16string TCustomZTData::GetDelimiters() { ZT_FORWARD_TO(GetRootData, GetDelimiters(), u"") }
platform::TControl* TCustomZTData::GetParentControl() { ZT_FORWARD_TO(GetRootData, GetParentControl(), nullptr) }
IZTNimbaraInterface* TCustomZTData::GetNimbaraInterface() {
  ZT_FORWARD_TO(GetAbsoluteRootData, GetNimbaraInterface(), nullptr)
}
#undef ZT_FORWARD_TO

// When there is no other document to ask, location and doDefault stay as the caller set them,
// which leaves the saving to the caller.
void TCustomZTData::SaveImage2(platform::TGraphic* graphic, TZTSaveFormat saveFormat, const std::string& path,
                               const std::string& imagePrefix, Integer& imageSaveNo, std::string& location,
                               bool& doDefault) {
  TCustomZTData* up = GetAbsoluteRootData();
  if (up && up != this) up->SaveImage2(graphic, saveFormat, path, imagePrefix, imageSaveNo, location, doDefault);
}

void TCustomZTData::AfterAddStyle(TCustomZTInfo* styleInfo) {
  TCustomZTData* up = GetAbsoluteRootData();
  if (up && up != this) up->AfterAddStyle(styleInfo);
}

// The scope is ignored here. One text item "abc" gives items 0 to 0 and offsets 1 to 4; an empty
// document gives items 0 to -1, so a loop over the range does not run.
void TCustomZTData::GetSaveRange(TZTFSaveScope, Integer& startItemNo, Integer& endItemNo, Integer& startOffs,
                                 Integer& endOffs, TZTMultiDrawItemPart*& firstPart, TZTMultiDrawItemPart*& lastPart,
                                 TCustomZTItemInfo*& selectedItem) {
  startItemNo = 0;
  endItemNo = ItemCount() - 1;
  startOffs = ItemCount() > 0 ? GetOffsBeforeItem(0) : 0;
  endOffs = ItemCount() > 0 ? GetOffsAfterItem(endItemNo) : 0;
  firstPart = lastPart = nullptr;
  selectedItem = nullptr;
}

// The setters' counterpart: it relies on the parameter being called value. On a root that does not
// override the setter, the value is dropped.
#define ZT_FORWARD_SET(setter)                     \
  TCustomZTData* up = GetRootData();               \
  if (up && up != this) up->setter(value);

void TCustomZTData::SetOptions(TZTOptions value) { ZT_FORWARD_SET(SetOptions) }
void TCustomZTData::SetZTFOptions(TZTFOptions value) { ZT_FORWARD_SET(SetZTFOptions) }
void TCustomZTData::SetRTFOptions(TZTRTFOptions value) { ZT_FORWARD_SET(SetRTFOptions) }
void TCustomZTData::SetZTFWarnings(TZTFWarnings value) { ZT_FORWARD_SET(SetZTFWarnings) }
#undef ZT_FORWARD_SET

// The items come from GetZTData, which an override may point at another document than this one.
void TCustomZTData::ConvertToDifferentUnits(TZTStyleUnits newUnits, TZTStyle* style, bool convertItems) {
  if (!convertItems) return;
  TCustomZTData* data = GetZTData();
  for (Integer i = 0; i < data->ItemCount(); ++i) data->GetItem(i)->ConvertToDifferentUnits(newUnits, style, true);
}

void TCustomZTData::AfterReadNote(TCustomZTData* data, Integer itemNo) {
  if (IZTNimbaraInterface* nmb = GetNimbaraInterface()) nmb->DoAfterReadNote(data, itemNo);
}

// Nested documents stay silent, so the notification is sent only for a document flagged as root.
void TCustomZTData::DoBeforeSaving() {
  if (!GetFlags().Contains(ztflRoot)) return;
  if (IZTNimbaraInterface* nmb = GetNimbaraInterface()) nmb->DoBeforeSaving(GetParentControl());
}

// ---- Items by index.

void TCustomZTData::CheckItemIndex(Integer itemNo) const {
  // An index equal to the count is refused too, so an empty document accepts none.
  if (itemNo < 0 || itemNo >= ItemCount()) throw EZentrovaError(errItemIndexOutOfBounds);
}


// The cast is needed because resolving the style calls GetZTStyle, which is not const.
Integer TCustomZTData::GetItemStyle(Integer itemNo) const {
  TCustomZTItemInfo* item = GetItem(itemNo);
  return const_cast<TCustomZTData*>(this)->GetActualStyle(*item);
}

Integer TCustomZTData::GetActualStyle(const TCustomZTItemInfo& item) {
  return GetActualStyle2(item.StyleNo, item.ParaNo);
}

// Only the paragraph-default placeholder is looked up; other numbers, negative ones of non-text
// items included, pass through unchanged. A missing style sheet, a bad paragraph number or a
// paragraph style without a default text style gives style 0.
Integer TCustomZTData::GetActualStyle2(Integer styleNo, Integer paraNo) {
  if (styleNo != ZTParaDefaultStyleNo) return styleNo;
  TZTStyle* style = GetZTStyle();
  if (!style || paraNo < 0 || paraNo >= style->ParaStyles()->Count()) return 0;
  const Integer def = style->ParaStyles()->Items(paraNo)->DefStyleNo();
  return def < 0 ? 0 : def;
}

void TCustomZTData::SetItemTag(Integer itemNo, const TZTTag& tag) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (!AreTagsEqual(item->Tag, tag)) item->Tag = CopyTag(tag);
}

TZTRawByteString TCustomZTData::GetItemTextR(Integer itemNo) const { return GetItem(itemNo)->ItemText; }

// Raw bytes are stored without conversion, so a Unicode item must get whole two-byte units; the
// check comes before the text is replaced.
void TCustomZTData::SetItemTextR(Integer itemNo, const TZTRawByteString& s) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->ItemOptions.IsUnicode()) CheckUnicodeByteLength(s.size());
  items_->Put(itemNo, s);
}

// 8-bit text is returned as stored, in the item's own code page, whereas Unicode text is converted
// to that code page.
std::string TCustomZTData::GetItemTextA(Integer itemNo) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (!item->ItemOptions.IsUnicode()) return item->ItemText;
  return RawUnicodeToAnsi(GetItemCodePage2(*item), item->ItemText);
}

void TCustomZTData::SetItemTextA(Integer itemNo, std::string_view s) { items_->Put(itemNo, GetTextInItemFormatA(itemNo, s)); }

std::u16string TCustomZTData::GetItemTextW(Integer itemNo) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  return ItemTextToString(item->ItemText, item->ItemOptions.IsUnicode(), GetItemCodePage2(*item));
}

void TCustomZTData::SetItemTextW(Integer itemNo, std::u16string_view s) { items_->Put(itemNo, GetTextInItemFormatW(itemNo, s)); }

// The bytes of s are taken to be in the item's code page; they are widened only when the item
// stores Unicode.
TZTRawByteString TCustomZTData::GetTextInItemFormatA(Integer itemNo, std::string_view s) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (!item->ItemOptions.IsUnicode()) return std::string(s);
  return AnsiToRawUnicode(GetItemCodePage2(*item), s);
}

TZTRawByteString TCustomZTData::GetTextInItemFormatW(Integer itemNo, std::u16string_view s) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  return StringToItemText(s, item->ItemOptions.IsUnicode(), GetItemCodePage2(*item));
}

// A non-text item counts as one character whatever text it holds, since that text is its name.
Integer TCustomZTData::ItemLength(Integer itemNo) const {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->StyleNo < 0) return 1;
  return ItemTextLength(item->ItemText, item->ItemOptions);
}

// Offsets are caret positions. A text item starts at 1, before its first character, while a
// non-text item has just 0 before it and 1 after it.
Integer TCustomZTData::GetOffsBeforeItem(Integer itemNo) const { return GetItem(itemNo)->StyleNo < 0 ? 0 : 1; }

// For the text "abc" this is 4, the position after the last character; an empty text item has 1
// both before and after.
Integer TCustomZTData::GetOffsAfterItem(Integer itemNo) const {
  return GetItem(itemNo)->StyleNo < 0 ? 1 : ItemLength(itemNo) + 1;
}

void TCustomZTData::SetGrouped(Integer itemNo, bool grouped) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (grouped)
    item->ItemOptions.Include(ztioGroupWithNext);
  else
    item->ItemOptions.Exclude(ztioGroupWithNext);
}

bool TCustomZTData::GetItemPageBreakBefore(Integer itemNo) const { return GetItem(itemNo)->PageBreakBefore(); }

void TCustomZTData::SetItemPageBreakBefore(Integer itemNo, bool value) {
  CheckItemIndex(itemNo);
  // The marker stands first on the line, so the break has to be set there to take effect before
  // the whole line. The index was checked above, before it is moved back.
  if (itemNo > 0 && GetItem(itemNo - 1)->StyleNo == ztsnListMarker) --itemNo;
  GetItem(itemNo)->SetPageBreakBefore(value);
}

void TCustomZTData::GetTextInfo(Integer itemNo, std::u16string& text, TZTTag& tag) {
  if (GetItem(itemNo)->StyleNo < 0) throw EZentrovaError(errWrongItemInfo);
  text = GetItemTextW(itemNo);
  tag = GetItem(itemNo)->Tag;
}

// ---- Code pages.

platform::Cardinal TCustomZTData::GetDefaultCodePage() {
  TZTStyle* style = GetZTStyle();
  return style ? style->DefCodePage() : 0;
}

// A text style's character set decides the code page unless it is the default one, which names no
// code page; then, and for a number outside the text styles, the style sheet's default is used.
// Without a style sheet the result is 0.
platform::Cardinal TCustomZTData::GetStyleCodePage(Integer styleNo) {
  TZTStyle* style = GetZTStyle();
  if (!style) return 0;
  constexpr platform::Byte DEFAULT_CHARSET = 1;
  if (styleNo >= 0 && styleNo < style->TextStyles()->Count()) {
    const platform::Byte charset = style->TextStyles()->Items(styleNo)->Charset();
    if (charset != DEFAULT_CHARSET) return CharsetToCodePage(charset);
  }
  return style->DefCodePage();
}

platform::Cardinal TCustomZTData::GetItemCodePage(Integer itemNo) { return GetItemCodePage2(*GetItem(itemNo)); }

platform::Cardinal TCustomZTData::GetItemCodePage2(const TCustomZTItemInfo& item) {
  return GetStyleCodePage(GetActualStyle(item));
}

platform::Cardinal TCustomZTData::GetStyleLocale(Integer styleNo) {
  TZTStyle* style = GetZTStyle();
  platform::Byte charset = 0;
  // Unlike the code page lookup, the default character set is not replaced here but passed on as
  // it is.
  if (style && styleNo >= 0 && styleNo < style->TextStyles()->Count())
    charset = style->TextStyles()->Items(styleNo)->Charset();
  return LanguageToLCID(CharsetToLanguage(charset));
}

// Positions are 1-based and the boundary search is 0-based, hence the shifts by one. With a
// surrogate pair at the start, offs 1 searches from index 0, finds the boundary at 2 and returns
// 3. At or past the end of the text, and for a bad item number, it simply steps by one.
Integer TCustomZTData::GetNextCharOffs(std::string_view s, Integer itemNo, Integer offs) {
  TCustomZTItemInfo* item = itemNo >= 0 && itemNo < ItemCount() ? GetItem(itemNo) : nullptr;
  if (!item || !item->ItemOptions.IsUnicode() || offs < 1) return offs + 1;
  const std::u16string text = RawToUnicode(s);
  if (static_cast<std::size_t>(offs) > text.size()) return offs + 1;
  return static_cast<Integer>(platform::GraphemeBoundaryAfter(text, static_cast<std::size_t>(offs - 1))) + 1;
}

// offs - 2 is the 0-based index of the code unit just before the position. After a leading
// surrogate pair, offs 3 looks at index 1, finds the boundary at 0 and returns 1. The position
// after the last character is valid here, so the limit is one higher than for the forward step.
Integer TCustomZTData::GetPrevCharOffs(std::string_view s, Integer itemNo, Integer offs) {
  TCustomZTItemInfo* item = itemNo >= 0 && itemNo < ItemCount() ? GetItem(itemNo) : nullptr;
  if (!item || !item->ItemOptions.IsUnicode() || offs <= 1) return offs - 1;
  const std::u16string text = RawToUnicode(s);
  if (static_cast<std::size_t>(offs) > text.size() + 1) return offs - 1;
  return static_cast<Integer>(platform::GraphemeBoundaryAtOrBefore(text, static_cast<std::size_t>(offs - 2))) + 1;
}

void TCustomZTData::ReplaceNulCharsA(std::string& s) {
  for (char& c : s)
    if (c == '\0') c = '?';
}

void TCustomZTData::Beep() {
  TZTStyle* style = GetZTStyle();
  // Without a style sheet nothing forbids the sound, so it is played.
  if (!style || style->UseSound()) platform::MessageBeep(platform::MB_OK);
}

bool TCustomZTData::IsDelimiterW(char16_t ch) { return GetDelimiters().find(ch) != std::u16string::npos; }

// The byte is converted on its own, so one that does not give exactly one character, such as half
// of a double-byte character, is no delimiter.
bool TCustomZTData::IsDelimiterA(char ch, platform::Cardinal codePage) {
  const std::u16string w = ItemTextToString(std::string_view(&ch, 1), false, codePage);
  return w.size() == 1 && IsDelimiterW(w[0]);
}

bool TCustomZTData::IsDelimiter(std::string_view s, Integer index, TZTItemOptions options,
                                platform::Cardinal codePage) {
  if (index < 1 || index > ItemTextLength(s, options)) return false;
  if (!options.IsUnicode()) return IsDelimiterA(s[static_cast<std::size_t>(index - 1)], codePage);
  // Unicode text is stored low byte first, two bytes per unit: index 3 reads bytes 4 and 5. The
  // casts to unsigned char keep bytes of 0x80 and above from being sign-extended into the other
  // half.
  const std::size_t at = static_cast<std::size_t>(index - 1) * 2;
  const char16_t ch = static_cast<char16_t>(static_cast<unsigned char>(s[at]) |
                                            (static_cast<unsigned char>(s[at + 1]) << 8));
  return IsDelimiterW(ch);
}

bool TCustomZTData::NextItemFromSpace(Integer itemNo) const {
  CheckItemIndex(itemNo);
  if (itemNo + 1 >= ItemCount()) return false;
  const TCustomZTItemInfo* next = GetItem(itemNo + 1);
  // An item that starts a line, or is not text, cannot continue a word of this one.
  if (!next->SameAsPrev() || next->StyleNo < 0) return false;
  return IsItemTextSpaceAt(next->ItemText, 1, next->ItemOptions);
}

bool TCustomZTData::IsUnicodeStyle(Integer actualStyleNo) {
  TZTStyle* style = GetZTStyle();
  return style && actualStyleNo >= 0 && actualStyleNo < style->TextStyles()->Count() &&
         style->TextStyles()->Items(actualStyleNo)->Unicode();
}

// ---- Ranges.

void TCustomZTData::AdjustInItemsRange(Integer& itemNo) const {
  // The order matters for an empty document: the upper limit gives -1, which is then raised to 0.
  // Callers still have to check that there is an item 0.
  if (itemNo >= ItemCount()) itemNo = ItemCount() - 1;
  if (itemNo < 0) itemNo = 0;
}

// The walk also ends at item 0 when that item has no start flag, so the first paragraph always has
// a first item.
Integer TCustomZTData::GetFirstParaItem(Integer itemNo) const {
  CheckItemIndex(itemNo);
  while (itemNo > 0 && !IsParaStart(itemNo)) --itemNo;
  return itemNo;
}

// A section also ends at a line break inside a paragraph, so this can stop later than
// GetFirstParaItem.
Integer TCustomZTData::GetFirstParaSectionItem(Integer itemNo) const {
  CheckItemIndex(itemNo);
  while (itemNo > 0 && !IsFromNewLine(itemNo)) --itemNo;
  return itemNo;
}

// itemNo1 is checked inside GetFirstParaItem, so only itemNo2 needs a check here. The end is
// searched as the next paragraph's start and then moved back by one: with paragraphs starting at
// items 0, 3 and 5, the range 1 to 3 becomes 0 to 4.
void TCustomZTData::ExpandToPara(Integer itemNo1, Integer itemNo2, Integer& firstItemNo, Integer& lastItemNo) const {
  CheckItemIndex(itemNo2);
  firstItemNo = GetFirstParaItem(itemNo1);
  lastItemNo = itemNo2 + 1;
  while (lastItemNo < ItemCount() && !IsParaStart(lastItemNo)) ++lastItemNo;
  --lastItemNo;
}

// Works as ExpandToPara does, but line breaks inside a paragraph limit the range as well.
void TCustomZTData::ExpandToParaSection(Integer itemNo1, Integer itemNo2, Integer& firstItemNo,
                                        Integer& lastItemNo) const {
  CheckItemIndex(itemNo2);
  firstItemNo = GetFirstParaSectionItem(itemNo1);
  lastItemNo = itemNo2 + 1;
  while (lastItemNo < ItemCount() && !IsFromNewLine(lastItemNo)) ++lastItemNo;
  --lastItemNo;
}

// Only the paragraph numbers change: paraNo is not checked against the style sheet, and the start
// flags stay as they are.
void TCustomZTData::SetParagraphStyleToAll(Integer paraNo) {
  for (Integer i = 0; i < ItemCount(); ++i)
    if (GetItem(i)->StyleNo != ztsnBreak) GetItem(i)->ParaNo = paraNo;
}

}  // namespace zt
