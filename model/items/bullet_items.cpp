/*
 * Shows one picture from a shared image list as an inline item, and carries it through sizing,
 * painting, the native format, RTF and HTML. The list pointer is the central state: SetImageList
 * ties it to a free notification, and the sizes, drawing and index checks work from it. Without a
 * list the image measures 0 by 0 and no image is drawn. Native reading resolves the list first and
 * then checks indexes against it. The hotspot class reuses this, adding a second index and a jump.
 */
#include "model/items/bullet_items.h"

#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/text_run_drawing.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/html_text.h"
#include "foundation/zt_helpers.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_reading.h"
#include "model/items/inline_items_common.h"
#include "model/items/picture_host.h"
#include "model/items/picture_writers.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/codepage.h"

namespace zt {

// ---- Creation and copying

TZTBulletItemInfo::TZTBulletItemInfo(platform::TPersistent* ZTData) : TZTRectItemInfo(ZTData) {
  StyleNo = ztsnBullet;
}

// Delegates to the short constructor, which sets StyleNo. The list goes through SetImageList, not
// straight into the field, so that the free notification is registered.
TZTBulletItemInfo::TZTBulletItemInfo(platform::TPersistent* ZTData, Integer AImageIndex,
                                     platform::TCustomImageList* AImageList, TZTVAlign AVAlign)
    : TZTBulletItemInfo(ZTData) {
  ImageIndex = AImageIndex;
  SetImageList(AImageList);
  VAlign = AVAlign;
}

// Withdraws the free notification. Its callback holds this item's address, so a list outliving the
// item would otherwise call into freed memory.
TZTBulletItemInfo::~TZTBulletItemInfo() { SetImageList(nullptr); }

const TZTItemClass& TZTBulletItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTBulletItemInfo>("TZTBulletItemInfo");
}
const TZTItemClass& TZTBulletItemInfo::ItemClass() const { return StaticItemClass(); }

// Keeps FImageList and FFreeKey in step: the old list's registration is removed with the old key
// before the new list is stored. Setting the same list again returns early and leaves its
// registration alone; passing null only detaches.
void TZTBulletItemInfo::SetImageList(platform::TCustomImageList* AImageList) {
  if (AImageList == FImageList) return;
  if (FImageList) FImageList->RemoveFreeNotification(FFreeKey);
  FImageList = AImageList;
  FFreeKey = 0;
  if (FImageList)
    FFreeKey = FImageList->AddFreeNotification([this](platform::TCustomImageList&) {
      // Runs when the list goes away by itself. Both fields are reset, so neither a later
      // SetImageList nor the destructor touches the dead list.
      FImageList = nullptr;
      FFreeKey = 0;
    });
}

void TZTBulletItemInfo::Assign(const platform::TPersistent& Source) {
  // The cast lets a source of another item type pass: only the inherited part below is copied
  // then. The copy registers its own notification with the shared list, because the key belongs to
  // one item.
  if (const auto* src = dynamic_cast<const TZTBulletItemInfo*>(&Source); src && src != this) {
    SetImageList(src->FImageList);
    ImageIndex = src->ImageIndex;
    NoHTMLImageSize = src->NoHTMLImageSize;
  }
  TZTRectItemInfo::Assign(Source);
}

// ---- Sizes

Integer TZTBulletItemInfo::GetImageWidth(TZTStyle*) const { return FImageList ? FImageList->Width() : 0; }
Integer TZTBulletItemInfo::GetImageHeight(TZTStyle*) const { return FImageList ? FImageList->Height() : 0; }

// Spacing counts on both sides: a 16-pixel image with a spacing of 2 pixels takes 16 + 2 * 2 = 20.
Integer TZTBulletItemInfo::GetWidth(TZTStyle* ZTStyle) const {
  return GetImageWidth(ZTStyle) + 2 * ItemPixels(ZTStyle, Spacing);
}
Integer TZTBulletItemInfo::GetHeight(TZTStyle* ZTStyle) const {
  return GetImageHeight(ZTStyle) + 2 * ItemPixels(ZTStyle, Spacing);
}
// Image and spacing are converted to device units separately and then added, so rounding may
// differ slightly from scaling the result of GetWidth.
Integer TZTBulletItemInfo::GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceX(GetImageWidth(ZTStyle), sad) + 2 * ItemDevicePixelsX(ZTStyle, Spacing, sad);
}
Integer TZTBulletItemInfo::GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceY(GetImageHeight(ZTStyle), sad) + 2 * ItemDevicePixelsY(ZTStyle, Spacing, sad);
}
// The minimum equals the full device width, since the image is neither shrunk nor split to fit a
// line.
Integer TZTBulletItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas*,
                                       platform::TPersistent* ZTData) const {
  return GetWidthEx(ItemStyleSheet(ZTData), sad);
}

bool TZTBulletItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  // Validity follows the list alone; ImageIndex is not checked here.
  if (Prop == ztbpValid) return FImageList != nullptr;
  return TZTRectItemInfo::GetBoolValue(Prop);
}

bool TZTBulletItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  if (Prop == ztbpDisplayActiveState) return true;
  return TZTRectItemInfo::GetBoolValueEx(Prop, ZTStyle);
}

// ---- Painting and printing

void TZTBulletItemInfo::Paint(Integer x, Integer y, platform::TCanvas* Canvas, TZTItemDrawStates State,
                              TZTStyle* Style, TZTDrawLineInfo*) {
  if (!Canvas) return;
  platform::TColor blend = platform::clNone;
  // clNone stays in place for an unselected item, so the image is drawn without a selection tint.
  // A selected item uses one of two colours, depending on whether the control has the focus.
  if (Style && State.Contains(ztidsSelected))
    blend = State.Contains(ztidsControlFocused) ? Style->SelColor() : Style->InactiveSelColor();
  // The one spacing value serves both axes. x and y are the corner of the whole item, so the image
  // starts bw and bh further in.
  const Integer bw = ItemPixels(Style, Spacing), bh = bw;
  const Integer w = GetImageWidth(Style), h = GetImageHeight(Style);
  if (FImageList) {
    // The virtual call is what makes a hovered hotspot show its other image; a plain bullet
    // returns ImageIndex in both cases.
    const Integer index = GetImageIndex(State.Contains(ztidsHover));
    if (Style && Style->GraphicInterface())
      Style->GraphicInterface()->DrawImageList(Canvas, FImageList, index, x + bw, y + bh, blend);
    else
      FImageList->DrawEx(Canvas, index, x + bw, y + bh, blend);
  }
  // The frame encloses the spacing too: at x = 10 with a 16-pixel image and spacing 2 it runs from
  // 10 to 30. The brush is cleared first so that the rectangle does not fill over the image just
  // drawn.
  if (Style && State.Contains(ztidsCurrent) && Style->CurrentItemColor() != platform::clNone) {
    Canvas->Pen().SetColor(Style->CurrentItemColor());
    Canvas->Pen().SetWidth(1);
    Canvas->Pen().SetStyle(platform::psSolid);
    Canvas->Brush().SetStyle(platform::bsClear);
    Canvas->Rectangle(x, y, x + w + 2 * bw, y + h + 2 * bh);
  }
  // Hidden items are marked by a dotted line along the bottom edge of the full item, spacing
  // included.
  if (Hidden) {
    const platform::TColor c = ItemTextStyle0Color(Style);
    DrawDottedLine(Canvas, c, x, x + w + 2 * bw, y + h + 2 * bh, Style ? Style->GraphicInterface() : nullptr);
  }
}

bool TZTBulletItemInfo::PrintToBitmap(platform::TBitmap* Bkgnd, bool, platform::TControl*, TZTDrawLineInfo*, Integer,
                                      TZTColorMode) {
  if (Bkgnd && FImageList) {
    FImageList->Draw(Bkgnd->Canvas(), 0, 0, ImageIndex, true);
    Bkgnd->Modified();
  }
  // The result is true even when there was no bitmap or no list to draw from.
  return true;
}

// ---- Extra properties

bool TZTBulletItemInfo::SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) {
  if (Prop == ztepNoHTMLImageSize) {
    // Any nonzero value counts as set, so writing 5 reads back as 1.
    NoHTMLImageSize = Value != 0;
    return true;
  }
  return TZTRectItemInfo::SetExtraIntProperty(Prop, Value);
}

bool TZTBulletItemInfo::GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const {
  if (Prop == ztepNoHTMLImageSize) {
    Value = NoHTMLImageSize ? 1 : 0;
    return true;
  }
  return TZTRectItemInfo::GetExtraIntProperty(Prop, Value);
}

bool TZTBulletItemInfo::SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) {
  if (Prop == ztespAlt) {
    Alt = Value;
    return true;
  }
  return TZTRectItemInfo::SetExtraStrProperty(Prop, Value);
}

bool TZTBulletItemInfo::GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const {
  if (Prop == ztespAlt) {
    Value = Alt;
    return true;
  }
  return TZTRectItemInfo::GetExtraStrProperty(Prop, Value);
}

// Each flag adds 0 or 1 under the same condition that SaveZTFExtraProperties uses to write its
// property. The two must change together, or the count will disagree with the properties written.
Integer TZTBulletItemInfo::GetZTFExtraPropertyCount() const {
  return TZTRectItemInfo::GetZTFExtraPropertyCount() + NoHTMLImageSize + !Alt.empty();
}

void TZTBulletItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTRectItemInfo::SaveZTFExtraProperties(Stream);
  if (NoHTMLImageSize) WriteZTFExtraIntProperty(Stream, ztepNoHTMLImageSize, 1);
  if (!Alt.empty()) WriteZTFExtraStrProperty(Stream, ztespAlt, Alt);
}

// ---- Native format

TZTAnsiString TZTBulletItemInfo::SaveZTFHeaderTail(platform::TPersistent*) const {
  // A list with Tag 3 and image 7 give "3 7"; without a list the tag is written as 0.
  return std::to_string(FImageList ? FImageList->Tag() : 0) + " " + std::to_string(ImageIndex);
}

bool TZTBulletItemInfo::CheckReadIndex(Integer& Index, platform::TPersistent* ZTData) const {
  // Valid indexes run from 0 to Count() - 1. With no list there is nothing to check against, so
  // any index is accepted unchanged.
  if (!FImageList || (Index >= 0 && Index < FImageList->Count())) return true;
  AddItemZTFWarning(ZTData, ztfwConvLargeImageIdx);
  TCustomZTData* data = ItemDocument(ZTData);
  // With a list of 5 images, index 7 becomes 0 if the document's options allow the conversion,
  // otherwise the read fails. Negative indexes take the same path, and without a document the
  // result is failure.
  if (!data || !data->GetZTFOptions().Contains(ztfoConvLargeImageIdxToZero)) return false;
  Index = 0;
  return true;
}

bool TZTBulletItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData,
                                          bool, bool&) {
  // Parsing works on a copy of the position; pos moves on only once both numbers are accepted.
  TZTFCursor p(tail, pos);
  Integer listTag = 0, index = 0;
  if (!ZTFReadInteger(p, listTag) || !ZTFReadInteger(p, index)) return false;
  TCustomZTData* data = ItemDocument(ZTData);
  // The list must be set before CheckReadIndex, which measures the index against FImageList. A
  // rejected index therefore leaves the new list in place but ImageIndex as it was.
  SetImageList(data ? data->ZTFImageListNeeded(listTag) : nullptr);
  if (!CheckReadIndex(index, ZTData)) return false;
  ImageIndex = index;
  pos = p.pos;
  return true;
}

void TZTBulletItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaRef,
                                const TZTRawByteString& Name, TZTMultiDrawItemPart*, bool ForceSameAsPrev) const {
  ZTFWriteLine(Stream, ItemZTFHeader(*this, ZTData, ParaRef, 1, ForceSameAsPrev));
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  SaveZTFExtraProperties(Stream);
}

bool TZTBulletItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent*, Integer, Integer LineNo, Integer,
                                    TZTRawByteString& Name, TZTFReadMode&, TZTFReadState&, bool UTF8Strings, bool&) {
  if (LineNo == 0)
    Name = DecodeZTFLineBreaks(s);
  else
    ReadZTFExtraProperty(s, UTF8Strings);
  // The outcome of reading an extra property is not looked at, so such a line does not fail the
  // record.
  return true;
}

// ---- RTF and HTML

void TZTBulletItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData, Integer,
                                Integer, TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*, TZTIntegerList*,
                                bool HiddenParent) {
  TCustomZTData* data = ItemDocument(ZTData);
  const bool hidden = Hidden || HiddenParent;
  // Opens a hidden-text group around the picture, also when only the parent is hidden. The closing
  // brace below depends on the same flag, which keeps the braces balanced.
  if (hidden) Stream.WriteString("{\\v");
  SaveImageListImageToRTF(Stream, FImageList, ImageIndex, data ? data->GetRTFOptions() : 0);
  if (hidden) Stream.WriteString("}");
}

void TZTBulletItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                   const TZTRawByteString&, const std::string& Path, const std::string& imgSavePrefix,
                                   Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions,
                                   bool UseCSS, TZTList* Bullets) {
  TCustomZTData* data = ItemDocument(ZTData);
  if (!data) return;
  TZTStyle* style = data->GetZTStyle();
  std::string location;
  bool doDefault = true;
  // The document gets the first chance to save the image. If it clears doDefault, its location is
  // used as it stands, and an empty one leaves the image out of the page.
  data->HTMLSaveImage(data, ItemNo, Path, CurrentFileColor, location, doDefault);
  if (doDefault) {
    // The default path starts from an empty location and needs both the Bullets list and an image
    // list; lacking either, no tag is written.
    location.clear();
    if (Bullets && FImageList)
      location = SaveBulletImageForHTML(FImageList, ImageIndex, nullptr, *Bullets, SaveOptions, CurrentFileColor,
                                        imgSaveNo, imgSavePrefix, Path, *data);
  }
  if (location.empty()) return;

  auto encode = [&](std::u16string_view s) { return TCustomZTData::EncodeHTMLText(s, SaveOptions, style); };
  std::string attrs;
  if (UseCSS) {
    std::string css = GetVShiftCSS(style);
    if (Hidden) AppendWithSpaceA(css, "display : none;");
    if (!css.empty()) AppendWithSpaceA(attrs, "style=\"" + css + "\"");
  }
  // With CSS the attribute is written even for an empty text, giving alt=""; without CSS it
  // appears only when there is a text.
  if (!Alt.empty() || UseCSS) AppendWithSpaceA(attrs, "alt=\"" + encode(MakeHTMLAttrValue(std::u16string_view(Alt))) + "\"");
  if (!Hint.empty()) AppendWithSpaceA(attrs, encode(MakeHintString(1, Hint)));
  const Integer spacing = ItemPixels(style, Spacing);
  if (spacing > 0) {
    const std::string n = GetHTMLIntAttrValue(spacing, SaveOptions);
    AppendWithSpaceA(attrs, "hspace=" + n + " vspace=" + n);
  }
  // The size attributes end with a space, so the other attributes follow without another.
  std::string out = "<img" + GetHTMLImageSizeAttrs(SaveOptions, GetImageWidth(style), GetImageHeight(style),
                                                   NoHTMLImageSize);
  if (!attrs.empty()) out += attrs + " ";
  // Backslashes in the saved path become slashes, the form URLs use, before the value is escaped
  // and encoded.
  out += "src=\"" + encode(MakeHTMLAttrValue(platform::UTF8ToUTF16(BackslashesToSlashes(location)))) + "\"" +
         GetXHTMLEmptyTagEnd(SaveOptions) + ">";
  Stream.WriteString(out);
}

// ---- Hotspots

TZTHotspotItemInfo::TZTHotspotItemInfo(platform::TPersistent* ZTData) : TZTBulletItemInfo(ZTData) {
  StyleNo = ztsnHotspot;
}

TZTHotspotItemInfo::TZTHotspotItemInfo(platform::TPersistent* ZTData, Integer AImageIndex, Integer AHotImageIndex,
                                       platform::TCustomImageList* AImageList, TZTVAlign AVAlign)
    : TZTBulletItemInfo(ZTData, AImageIndex, AImageList, AVAlign) {
  // Replaces the bullet style number that the base constructor has just set.
  StyleNo = ztsnHotspot;
  HotImageIndex = AHotImageIndex;
}

const TZTItemClass& TZTHotspotItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTHotspotItemInfo>("TZTHotspotItemInfo");
}
const TZTItemClass& TZTHotspotItemInfo::ItemClass() const { return StaticItemClass(); }

void TZTHotspotItemInfo::Assign(const platform::TPersistent& Source) {
  if (const auto* src = dynamic_cast<const TZTHotspotItemInfo*>(&Source)) HotImageIndex = src->HotImageIndex;
  TZTBulletItemInfo::Assign(Source);
}

bool TZTHotspotItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  switch (Prop) {
    case ztbpJump: case ztbpAllowsFocus: case ztbpXORFocus: return true;
    // Hovering changes the picture only when the two indexes differ.
    case ztbpHotColdJump: return ImageIndex != HotImageIndex;
    default: return TZTBulletItemInfo::GetBoolValueEx(Prop, ZTStyle);
  }
}

void TZTHotspotItemInfo::Execute(platform::TPersistent* ZTData) {
  auto* host = dynamic_cast<IZTPictureHost*>(ZTData);
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  // JumpID is relative to the document's first jump number: 100 and 3 jump to 103. An object that
  // is not a picture host ignores the call.
  if (host) host->DoJump((data ? data->FirstJumpNo : 0) + JumpID);
}

TZTAnsiString TZTHotspotItemInfo::SaveZTFHeaderTail(platform::TPersistent* ZTData) const {
  return TZTBulletItemInfo::SaveZTFHeaderTail(ZTData) + " " + std::to_string(HotImageIndex);
}

bool TZTHotspotItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent* ZTData,
                                           bool UTF8Strings, bool& AssStyleNameUsed) {
  // The base call sets the list and ImageIndex and moves pos past the two numbers, so the cursor
  // below starts at the third. It must come first, since the hot index is checked against that
  // same list.
  if (!TZTBulletItemInfo::ReadZTFHeaderTail(tail, pos, ZTData, UTF8Strings, AssStyleNameUsed)) return false;
  TZTFCursor p(tail, pos);
  if (p.AtEnd()) {
    // "3 7" gives 7 for both images. The value copied is the checked one, so an ImageIndex
    // converted to 0 makes this 0 as well.
    HotImageIndex = ImageIndex;
    return true;
  }
  Integer hot = 0;
  // On failure here the list, ImageIndex and pos already hold what the base read; only
  // HotImageIndex keeps its old value.
  if (!ZTFReadInteger(p, hot) || !CheckReadIndex(hot, ZTData)) return false;
  HotImageIndex = hot;
  pos = p.pos;
  return true;
}

void RegisterBulletItemClasses() {
  SetBuiltinItemClass(ztsnBullet, TZTBulletItemInfo::StaticItemClass());
  SetBuiltinItemClass(ztsnHotspot, TZTHotspotItemInfo::StaticItemClass());
}

}  // namespace zt
