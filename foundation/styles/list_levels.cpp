/*
 * Keeps the settings of list levels: marker type, indents, format strings and an optional picture,
 * font and image list. Streaming has two parts: StaticClassInfo describes the ordinary properties,
 * while DefineProperties adds the hex-coded format strings and, inside a document, the tag of the
 * image list. Picture and font are owned and made on demand; the image list is only referenced and
 * is watched through a free notification. Document lookups climb from the level through its
 * collections and give null where a link is missing.
 */
#include "foundation/styles/list_levels.h"

#include "foundation/styles/list_styles.h"
#include "foundation/ztf/ztf_hex.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/graphics/picture_streaming.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace zt {

using platform::TCustomImageList;
using platform::TPicture;

namespace {

// Indexed by the numeric list type in GetDisplayName, so the order must follow the enum.
const char* const kListTypeNames[] = {"bullet",   "pic",      "image-list",        "1,2,3",
                                      "a,b,c",    "A,B,C",    "i,ii,iii",          "I,II,III",
                                      "image-list counter",   "unicode bullet"};

// A Unicode hex block that decodes (empty when the length or a digit is wrong).
bool IsUnicodeHex(std::string_view hex) {
  // Four digits make one UTF-16 unit. An empty string passes both checks and counts as valid.
  if (hex.size() % 4 != 0) return false;
  for (char c : hex) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The explicit size keeps zero bytes, which are common in picture data.
std::string SavedBytes(const platform::TGraphic& graphic) {
  platform::TMemoryStream stream;
  graphic.SaveToStream(stream);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

}  // namespace

// Two pictures without a graphic are equal, whether the TPicture itself is missing or just empty.
// Class and size are compared first because saving both graphics to memory is the costly step.
bool ZTArePicturesEqual(const TPicture* a, const TPicture* b) {
  const platform::TGraphic* ga = a ? a->Graphic() : nullptr;
  const platform::TGraphic* gb = b ? b->Graphic() : nullptr;
  if (!ga || !gb) return !ga && !gb;
  if (ga == gb) return true;
  return ga->ClassName() == gb->ClassName() && ga->Width() == gb->Width() && ga->Height() == gb->Height() &&
         SavedBytes(*ga) == SavedBytes(*gb);
}

// ---- TZTListLevel ----

TZTListLevel::TZTListLevel(TCollection* collection) : TCollectionItem(collection) {}

// The notification callback captures this level, so it has to be unregistered before the level
// goes away.
TZTListLevel::~TZTListLevel() { ReleaseImageList(); }

const platform::TClassInfo& TZTListLevel::StaticClassInfo() {
  using L = TZTListLevel;
  // Built on the first call and shared by later ones.
  static const platform::TClassInfo info =
      platform::TClassBuilder<L>("TZTListLevel", &TCollectionItem::StaticClassInfo())
          .Enum("ListType", &L::ListType, &L::SetListType,
                {"ztlstBullet", "ztlstPicture", "ztlstImageList", "ztlstDecimal", "ztlstLowerAlpha",
                 "ztlstUpperAlpha", "ztlstLowerRoman", "ztlstUpperRoman", "ztlstImageListCounter",
                 "ztlstUnicodeBullet"})
          .Default(ztlstBullet)
          // Picture and font are made when streams reach them; defaults write nothing.
          .Object("Picture", [](L& l) { return l.Picture(); }, &platform::PictureClassInfo())
          .ComponentRef<TCustomImageList>("ImageList", &L::ImageList, &L::SetImageList)
          .Stored([](L& l) { return l.GetZTData() == nullptr; })
          .Int("ImageIndex", &L::ImageIndex, &L::SetImageIndex)
          .Default(0)
          // The format strings travel as the hex properties of DefineProperties; a plain
          // FormatString value is text in the ANSI code page.
          .String(
              "FormatString", [](L& l) { return platform::WideToAnsi(platform::UTF8ToUTF16(l.FormatString())); },
              [](L& l, const std::string& ansi) {
                // Text is held as UTF-8 inside the level, so ANSI input passes through UTF-16 on
                // its way in.
                l.SetFormatString(platform::UTF16ToUTF8(platform::AnsiToWide(ansi)));
              })
          .Stored(false)
          .WideString("FormatStringW", &L::FormatStringW, &L::SetFormatStringW)
          .Stored(false)
          .Int("LeftIndent", &L::LeftIndent, &L::SetLeftIndent)
          .Default(0)
          .Int("FirstIndent", &L::FirstIndent, &L::SetFirstIndent)
          .Default(10)
          .Int("MarkerIndent", &L::MarkerIndent, &L::SetMarkerIndent)
          .Default(0)
          .Enum("MarkerAlignment", &L::MarkerAlignment, &L::SetMarkerAlignment, {"ztmaLeft", "ztmaRight", "ztmaCenter"})
          .Default(ztmaLeft)
          // Files written before levels had it read as the tab they meant.
          .Enum("MarkerFollow", &L::MarkerFollow, &L::SetMarkerFollow, {"ztmfTab", "ztmfSpace", "ztmfNothing"})
          .Default(ztmfTab)
          .Object("Font", [](L& l) { return l.Font(); }, &TZTMarkerFont::StaticClassInfo())
          .SetOf(
              "Options", [](L& l) { return l.Options().bits; },
              [](L& l, std::uint64_t bits) { l.SetOptions(TZTListLevelOptions::FromBits(bits & 7)); },
              {"ztloContinuous", "ztloLevelReset", "ztloLegalStyleNumbering"})
          .Default(TZTListLevelOptions{ztloContinuous, ztloLevelReset}.bits)
          .Int("StartFrom", &L::StartFrom, &L::SetStartFrom)
          .Default(1)
          .Build();
  return info;
}

void TZTListLevel::DefineProperties(platform::TFiler& filer) {
  TCollectionItem::DefineProperties(filer);
  // Without a document the tag is read and ignored.
  filer.DefineProperty(
      "ILTag",
      [this](platform::TReader& r) {
        // The tag is read before the source is looked up, so the reader moves past the value even
        // when no source can use it.
        const Integer tag = r.ReadInteger();
        if (IZTImageListSource* source = ImageListSource()) SetImageList(source->ZTFImageListNeeded(tag));
      },
      [this](platform::TWriter& w) { w.WriteInteger(FImageList->Tag()); }, FImageList && GetZTData());
  filer.DefineProperty(
      "FormatStringWCode", [this](platform::TReader& r) { FFormatStringW = ZTFHexToUnicode(r.ReadString()); },
      [this](platform::TWriter& w) { w.WriteString(ZTFUnicodeToHex(FFormatStringW)); }, !FFormatStringW.empty());
  // One condition governs both forms of the format string, so they are written together or not at
  // all. The ANSI form cannot hold characters outside its code page; the wide form keeps them.
  const bool storeFormatString = FFormatString != ZTDefaultBullet;
  filer.DefineProperty(
      "FormatStringCode",
      [this](platform::TReader& r) {
        FFormatString = platform::UTF16ToUTF8(platform::AnsiToWide(ZTFHexToString(r.ReadString())));
      },
      [this](platform::TWriter& w) {
        w.WriteString(ZTFStringToHex(platform::WideToAnsi(platform::UTF8ToUTF16(FFormatString))));
      },
      storeFormatString);
  // Comes after FormatStringCode and replaces it, unless its hex is damaged.
  filer.DefineProperty(
      "FormatStringCodeW",
      [this](platform::TReader& r) {
        const std::string hex = r.ReadString();
        // Damaged hex leaves the value that FormatStringCode has already set.
        if (IsUnicodeHex(hex)) FFormatString = platform::UTF16ToUTF8(ZTFHexToUnicode(hex));
      },
      [this](platform::TWriter& w) { w.WriteString(ZTFUnicodeToHex(platform::UTF8ToUTF16(FFormatString))); },
      storeFormatString);
}

// Copies the settings between levels, but not the place in a collection. A source of another class
// is passed to the base class.
void TZTListLevel::Assign(const TPersistent& source) {
  const auto* src = dynamic_cast<const TZTListLevel*>(&source);
  if (!src) {
    TCollectionItem::Assign(source);
    return;
  }
  if (src == this) return;
  FListType = src->FListType;
  if (src->FPicture) {
    if (!FPicture) FPicture = std::make_unique<TPicture>();
    // Assigns directly instead of through SetPicture, which would also switch transparency on.
    FPicture->Assign(*src->FPicture);
  } else {
    FPicture.reset();
  }
  // Goes through the setter so that this level registers its own notification; copying the pointer
  // alone would leave it dangling once the list is freed.
  SetImageList(src->FImageList);
  FImageIndex = src->FImageIndex;
  FFormatString = src->FFormatString;
  FFormatStringW = src->FFormatStringW;
  FLeftIndent = src->FLeftIndent;
  FFirstIndent = src->FFirstIndent;
  FMarkerIndent = src->FMarkerIndent;
  FMarkerAlignment = src->FMarkerAlignment;
  FMarkerFollow = src->FMarkerFollow;
  // A missing source font removes this level's font as well.
  SetFont(src->FFont.get());
  FOptions = src->FOptions;
  FStartFrom = src->FStartFrom;
}

std::string TZTListLevel::GetDisplayName() const {
  const int kind = static_cast<int>(FListType);
  // A type outside the table gives an empty name instead of reading past the array.
  const char* name = kind >= 0 && kind <= ztlstUnicodeBullet ? kListTypeNames[kind] : "";
  // The order is left, marker, first indent: a decimal level with indents 24, 0 and 10 shows as
  // "1,2,3 24/0/10".
  return platform::Format("%s %d/%d/%d", {name, FLeftIndent, FMarkerIndent, FFirstIndent});
}

// Tests without creating anything, whereas calling Picture() would make an empty TPicture.
bool TZTListLevel::HasPicture() const { return FPicture && FPicture->Graphic(); }

// Leaves out the picture and the two image list types. The range tests here and in the next
// methods depend on the numbering types being adjacent in the enum.
bool TZTListLevel::UsesFont() const {
  return FListType == ztlstBullet || (FListType >= ztlstDecimal && FListType <= ztlstUpperRoman) ||
         FListType == ztlstUnicodeBullet;
}

// Wider than HasVariableWidth by one type: the image list counter counts items but is not among
// the text numberings.
bool TZTListLevel::HasNumbering() const { return FListType >= ztlstDecimal && FListType <= ztlstImageListCounter; }

bool TZTListLevel::HasVariableWidth() const { return FListType >= ztlstDecimal && FListType <= ztlstUpperRoman; }

std::string TZTListLevel::GetHTMLOpenTagForCSS() const { return HasNumbering() ? "ol" : "ul"; }

// A missing font and an untouched default font count as the same, so merely calling Font() does
// not make two levels differ.
bool TZTListLevel::FontsEqual(const TZTListLevel& Value) const {
  const bool plain = !FFont || FFont->IsDefault();
  const bool valuePlain = !Value.FFont || Value.FFont->IsDefault();
  if (plain && valuePlain) return true;
  return FFont && Value.FFont && FFont->IsEqual(*Value.FFont);
}

bool TZTListLevel::PicturesEqual(const TZTListLevel& Value) const {
  return ZTArePicturesEqual(FPicture.get(), Value.FPicture.get());
}

// The start number matters only for numbered types: two bullet levels starting from 1 and 5 are
// still equal. Image lists are compared by identity, pictures by content.
bool TZTListLevel::IsSimpleEqual(const TZTListLevel& Value) const {
  return FListType == Value.FListType && (!HasNumbering() || FStartFrom == Value.FStartFrom) &&
         FImageList == Value.FImageList && FImageIndex == Value.FImageIndex &&
         FFormatString == Value.FFormatString && FFormatStringW == Value.FFormatStringW &&
         FLeftIndent == Value.FLeftIndent && FFirstIndent == Value.FFirstIndent &&
         FMarkerIndent == Value.FMarkerIndent && FMarkerAlignment == Value.FMarkerAlignment &&
         FMarkerFollow == Value.FMarkerFollow && FontsEqual(Value) && FOptions == Value.FOptions &&
         PicturesEqual(Value);
}

// Scores how close two levels are, higher being closer. The twelve details add at most 1200, so a
// matching type outweighs them all: same type with three equal details gives 5300, another type
// with all twelve gives 1200.
Integer TZTListLevel::SimilarityValue(const TZTListLevel& Value) const {
  Integer result = FListType == Value.FListType ? 5000 : 0;
  const bool same[] = {FStartFrom == Value.FStartFrom,       FImageList == Value.FImageList,
                       FImageIndex == Value.FImageIndex,     FFormatString == Value.FFormatString,
                       FFormatStringW == Value.FFormatStringW, FLeftIndent == Value.FLeftIndent,
                       FFirstIndent == Value.FFirstIndent,   FMarkerIndent == Value.FMarkerIndent,
                       FMarkerAlignment == Value.FMarkerAlignment, FOptions == Value.FOptions,
                       FontsEqual(Value),                    PicturesEqual(Value)};
  for (bool s : same) {
    if (s) result += 100;
  }
  return result;
}

// Converts the three indents, the lengths a level stores itself; ZTStyle is handed on to the
// conversion.
void TZTListLevel::ConvertToDifferentUnits(TZTStyleUnits NewUnits, const IZTStyleSheet* ZTStyle) {
  FLeftIndent = ZTGetAsDifferentUnits(ZTStyle, FLeftIndent, NewUnits);
  FFirstIndent = ZTGetAsDifferentUnits(ZTStyle, FFirstIndent, NewUnits);
  FMarkerIndent = ZTGetAsDifferentUnits(ZTStyle, FMarkerIndent, NewUnits);
}

// Null when the level stands outside a TZTListLevelCollection, so callers must check.
TZTListInfo* TZTListLevel::GetListInfo() const {
  auto* levels = dynamic_cast<TZTListLevelCollection*>(Collection());
  return levels ? levels->ListInfo() : nullptr;
}

// Climbs from the list info to the TZTListInfos collection that holds it. A list info kept
// elsewhere has no document, which changes how the image list is streamed.
TPersistent* TZTListLevel::GetZTData() const {
  const TZTListInfo* info = GetListInfo();
  auto* infos = info ? dynamic_cast<TZTListInfos*>(info->Collection()) : nullptr;
  return infos ? infos->ZTData() : nullptr;
}

// Also null when the document exists but does not implement the interface.
IZTImageListSource* TZTListLevel::ImageListSource() const { return dynamic_cast<IZTImageListSource*>(GetZTData()); }

// Creates the picture on first use and keeps ownership; SetPicture and Assign can free it, so the
// pointer should not be kept across them.
TPicture* TZTListLevel::Picture() {
  if (!FPicture) FPicture = std::make_unique<TPicture>();
  return FPicture.get();
}

void TZTListLevel::SetPicture(const TPicture* value) {
  if (!value || !value->Graphic()) {
    FPicture.reset();
    return;
  }
  // Passing the level's own picture skips the copy but still reaches the transparency setting
  // below.
  if (value != FPicture.get()) {
    if (!FPicture) FPicture = std::make_unique<TPicture>();
    FPicture->Assign(*value);
  }
  // A graphic is present here because values without one were turned away above.
  FPicture->Graphic()->SetTransparent(true);
}

void TZTListLevel::SetImageList(TCustomImageList* value) {
  // Setting the same list again keeps the existing registration.
  if (value == FImageList) return;
  ReleaseImageList();
  FImageList = value;
  if (FImageList) {
    // The level does not own the list. When the list is freed first, the callback clears pointer
    // and key, so ReleaseImageList will not touch a dead object.
    FImageListKey = FImageList->AddFreeNotification([this](TCustomImageList&) {
      FImageList = nullptr;
      FImageListKey = 0;
    });
  }
}

void TZTListLevel::ReleaseImageList() {
  // The key identifies this level's registration, so it must be used before it is cleared.
  if (FImageList) FImageList->RemoveFreeNotification(FImageListKey);
  FImageList = nullptr;
  FImageListKey = 0;
}

TZTMarkerFont* TZTListLevel::Font() {
  if (!FFont) FFont = std::make_unique<TZTMarkerFont>();
  return FFont.get();
}

// Copies value into the level's own font, and the caller keeps value. Null removes the font, after
// which Font() would make a fresh one.
void TZTListLevel::SetFont(const platform::TFont* value) {
  if (!value) {
    FFont.reset();
    return;
  }
  if (value == FFont.get()) return;
  if (!FFont) FFont = std::make_unique<TZTMarkerFont>();
  FFont->Assign(*value);
}

// ---- TZTListLevelCollection ----

TZTListLevelCollection::TZTListLevelCollection(TZTListInfo* owner)
    : TCollection(TZTListLevel::StaticClassInfo(), owner), FOwner(owner) {}

// Compares levels position by position, so the same levels in another order are not equal. The
// count check also keeps the index valid in both collections.
bool TZTListLevelCollection::IsSimpleEqual(const TZTListLevelCollection& Value) const {
  if (Count() != Value.Count()) return false;
  for (Integer i = 0; i < Count(); ++i) {
    if (!Items(i)->IsSimpleEqual(*Value.Items(i))) return false;
  }
  return true;
}

void TZTListLevelCollection::ConvertToDifferentUnits(TZTStyleUnits NewUnits, const IZTStyleSheet* ZTStyle) {
  for (Integer i = 0; i < Count(); ++i) Items(i)->ConvertToDifferentUnits(NewUnits, ZTStyle);
}

}  // namespace zt
