/*
 * Implements the text, non-text, full-line and rectangle item classes, together with the splitting
 * of a rectangle item's image across printed pages. Each item class handles the properties it owns
 * and passes the rest to its base, so a question or a saved value travels up the class chain until
 * some level answers it. Saving relies on the property count and the property writer testing the
 * same conditions. For printing, InitSplit must run first to create a single part; CanSplitFirst
 * then judges the room on the page, and SplitAt cuts the last part in two, once for each further
 * page.
 */
#include "model/items/zt_text_items.h"

#include <string>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/css_lengths.h"
#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_reading.h"
#include "model/zt_checkpoints.h"
#include "platform/rtl/sysutils.h"

namespace zt {

// ---- Text items

const TZTItemClass& TZTTextItemInfo::StaticItemClass() { return ZTItemClassOf<TZTTextItemInfo>("TZTTextItemInfo"); }
const TZTItemClass& TZTTextItemInfo::ItemClass() const { return StaticItemClass(); }

bool TZTTextItemInfo::GetBoolValueEx(TZTItemBoolPropertyEx Prop, TZTStyle* ZTStyle) const {
  switch (Prop) {
    // All four questions depend on a valid text style, so a missing style sheet or a style number
    // outside its list gives false before anything is indexed. Hot-cold jumping also needs the
    // style to be hover sensitive, while the other three return the Jump flag alone.
    case ztbpJump:
    case ztbpAllowsFocus:
    case ztbpXORFocus:
    case ztbpHotColdJump: {
      if (!ZTStyle) return false;
      Integer no = GetActualStyleNo(ZTStyle);
      if (no < 0 || no >= ZTStyle->TextStyles()->Count()) return false;
      bool jump = ZTStyle->TextStyles()->Items(no)->Jump();
      if (Prop == ztbpHotColdJump) return jump && ZTStyle->StyleHoverSensitive(no);
      return jump;
    }
    case ztbpActualPrintSize:
      return true;
    default:
      return TCustomZTItemInfo::GetBoolValueEx(Prop, ZTStyle);
  }
}

void TZTTextItemInfo::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const {
  TCustomZTItemInfo::MarkStylesInUse(Data);
  // ZTParaDefaultStyleNo is a marker and not an index into the text styles, so it is neither
  // marked here nor renumbered in UpdateStyles. Both methods must skip it alike.
  if (StyleNo != ZTParaDefaultStyleNo) TZTDeleteUnusedStylesData::MarkUsed(Data.UsedTextStyles(), StyleNo);
}

void TZTTextItemInfo::UpdateStyles(const TZTDeleteUnusedStylesData& Data) {
  TCustomZTItemInfo::UpdateStyles(Data);
  // The new number comes from the same UsedTextStyles data that MarkStylesInUse filled, so marking
  // has to come before this step.
  if (StyleNo != ZTParaDefaultStyleNo) StyleNo = TZTDeleteUnusedStylesData::NewStyleNo(Data.UsedTextStyles(), StyleNo);
}

bool TZTTextItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent*,
                                        bool UTF8Strings, bool&) {
  // The cursor works on its own position, which is copied back to pos at the end. A tail that does
  // not start with a quote leaves Hint as it was and still succeeds.
  TZTFCursor p(tail, pos);
  if (p.Peek() == '"') {
    std::string s;
    ZTFReadQuotedString(p, s);
    Hint = ZTFToString(s, UTF8Strings);
  }
  pos = p.pos;
  return true;
}

// ---- Non-text items

const TZTItemClass& TZTNonTextItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTNonTextItemInfo>("TZTNonTextItemInfo");
}
const TZTItemClass& TZTNonTextItemInfo::ItemClass() const { return StaticItemClass(); }

void TZTNonTextItemInfo::Assign(const platform::TPersistent& Source) {
  // The source may be of another item class. The cast then yields nullptr, these two fields keep
  // their values, and the base class still copies what it can.
  if (const auto* src = dynamic_cast<const TZTNonTextItemInfo*>(&Source)) {
    DeleteProtect = src->DeleteProtect;
    Hidden = src->Hidden;
  }
  TCustomZTItemInfo::Assign(Source);
}

Integer TZTNonTextItemInfo::GetHeightEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  // GetHeight is virtual and gives screen pixels, so a subclass that overrides only GetHeight gets
  // the device size from here. GetWidthEx works the same way.
  return ScreenToDeviceY(GetHeight(ZTStyle), sad);
}

Integer TZTNonTextItemInfo::GetWidthEx(TZTStyle* ZTStyle, const TZTScreenAndDevice* sad) const {
  return ScreenToDeviceX(GetWidth(ZTStyle), sad);
}

Integer TZTNonTextItemInfo::GetZTFExtraPropertyCount() const {
  // Each term must match a condition in SaveZTFExtraProperties; a property added to only one of
  // them would make the count differ from what is written.
  return TCustomZTItemInfo::GetZTFExtraPropertyCount() + (DeleteProtect ? 1 : 0) + (Hidden ? 1 : 0);
}

void TZTNonTextItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TCustomZTItemInfo::SaveZTFExtraProperties(Stream);
  if (DeleteProtect) WriteZTFExtraIntProperty(Stream, ztepDeleteProtect, 1);
  if (Hidden) WriteZTFExtraIntProperty(Stream, ztepHidden, 1);
}

bool TZTNonTextItemInfo::SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) {
  switch (Prop) {
    case ztepDeleteProtect: DeleteProtect = Value != 0; return true;
    case ztepHidden: Hidden = Value != 0; return true;
    default: return TCustomZTItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TZTNonTextItemInfo::GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const {
  switch (Prop) {
    case ztepDeleteProtect: Value = DeleteProtect ? 1 : 0; return true;
    case ztepHidden: Value = Hidden ? 1 : 0; return true;
    default: return TCustomZTItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

// ---- Full-line items

const TZTItemClass& TZTFullLineItemInfo::StaticItemClass() {
  return ZTItemClassOf<TZTFullLineItemInfo>("TZTFullLineItemInfo");
}
const TZTItemClass& TZTFullLineItemInfo::ItemClass() const { return StaticItemClass(); }

bool TZTFullLineItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  return Prop == ztbpFullWidth || TZTNonTextItemInfo::GetBoolValue(Prop);
}

// ---- Rectangle items

const TZTItemClass& TZTRectItemInfo::StaticItemClass() { return ZTItemClassOf<TZTRectItemInfo>("TZTRectItemInfo"); }
const TZTItemClass& TZTRectItemInfo::ItemClass() const { return StaticItemClass(); }

void TZTRectItemInfo::Assign(const platform::TPersistent& Source) {
  // A source that is a non-text item but not a rectangle item skips this block, yet the base call
  // below still copies its DeleteProtect and Hidden.
  if (const auto* src = dynamic_cast<const TZTRectItemInfo*>(&Source)) {
    FMinHeightOnPage = src->FMinHeightOnPage;
    VAlign = src->VAlign;
    VShift = src->VShift;
    VShiftAbs = src->VShiftAbs;
    Spacing = src->Spacing;
  }
  TZTNonTextItemInfo::Assign(Source);
}

bool TZTRectItemInfo::GetBoolValue(TZTItemBoolProperty Prop) const {
  // Only left and right alignment take the item out of the line. CanSplitFirst relies on this
  // answer to refuse floating items.
  if (Prop == ztbpFloating) return VAlign == ztvaLeft || VAlign == ztvaRight;
  return TZTNonTextItemInfo::GetBoolValue(Prop);
}

void TZTRectItemInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) {
  Spacing = ZTGetAsDifferentUnits(ZTStyle, Spacing, NewUnits);
  // A relative VShift is a percentage of the image height and has no unit, so only an absolute
  // shift is converted.
  if (VShiftAbs) VShift = ZTGetAsDifferentUnits(ZTStyle, VShift, NewUnits);
}

TZTAnsiString TZTRectItemInfo::SaveZTFHeaderTail(platform::TPersistent*) const {
  return std::to_string(static_cast<int>(VAlign));
}

bool TZTRectItemInfo::ReadZTFHeaderTail(std::string_view tail, std::size_t& pos, platform::TPersistent*, bool,
                                        bool&) {
  TZTFCursor p(tail, pos);
  if (p.AtEnd()) {
    VAlign = ztvaBaseline;
    return true;
  }
  // VAlign and pos are assigned only after the number has been read and checked, so a failed read
  // leaves both unchanged.
  Integer v = 0;
  // A value outside the enumeration fails the record like any other bad number.
  if (!ZTFReadInteger(p, v) || v < ztvaBaseline || v > ztvaRight) return false;
  VAlign = static_cast<TZTVAlign>(v);
  pos = p.pos;
  return true;
}

Integer TZTRectItemInfo::GetZTFExtraPropertyCount() const {
  // Only values that differ from their defaults count. With VShift 5, VShiftAbs set and Spacing 1
  // this adds 2; a Spacing of 0 counts, because the default is 1.
  return TZTNonTextItemInfo::GetZTFExtraPropertyCount() + (VShift != 0 ? 1 : 0) + (VShiftAbs ? 1 : 0) +
         (Spacing != 1 ? 1 : 0);
}

void TZTRectItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTNonTextItemInfo::SaveZTFExtraProperties(Stream);
  if (VShift != 0) WriteZTFExtraIntProperty(Stream, ztepVShift, VShift);
  if (VShiftAbs) WriteZTFExtraIntProperty(Stream, ztepVShiftAbs, 1);
  if (Spacing != 1) WriteZTFExtraIntProperty(Stream, ztepSpacing, Spacing);
}

bool TZTRectItemInfo::SetExtraIntProperty(TZTExtraItemProperty Prop, Integer Value) {
  switch (Prop) {
    case ztepVShift: VShift = Value; return true;
    case ztepVShiftAbs: VShiftAbs = Value != 0; return true;
    // Negative input is stored as 0, which keeps Spacing in its allowed range: -3 becomes 0.
    case ztepSpacing: Spacing = Value < 0 ? 0 : Value; return true;
    default: return TZTNonTextItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TZTRectItemInfo::GetExtraIntProperty(TZTExtraItemProperty Prop, Integer& Value) const {
  switch (Prop) {
    case ztepVShift: Value = VShift; return true;
    case ztepVShiftAbs: Value = VShiftAbs ? 1 : 0; return true;
    case ztepSpacing: Value = Spacing; return true;
    default: return TZTNonTextItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

std::string TZTRectItemInfo::GetVShiftCSS(TZTStyle* ZTStyle) const {
  Integer imageHeight = GetImageHeight(ZTStyle);
  if (VShift == 0 || imageHeight == 0 || VAlign != ztvaBaseline) return {};
  if (VShiftAbs) return "vertical-align : " + ZTCSSSize(ZTStyle, VShift) + ";";
  // A bare number is not a CSS length: the pixel count carries its unit.
  return "vertical-align : " + std::to_string(platform::MulDiv(imageHeight, VShift, 100)) + "px;";
}

// ---- Splitting across pages

DEFINE_DRAW_ITEM_CLASS(TZTMultiImagePrintInfo)

const TZTImagePrintPart* ImagePrintPartOf(const TZTDrawLineInfo* dli, Integer Part) {
  const auto* info = dynamic_cast<const TZTMultiImagePrintInfo*>(dli);
  return info ? info->FindPart(Part) : nullptr;
}

Integer TZTMultiImagePrintInfo::SpacingPixels() const {
  // Without a style sheet there is nothing to convert with, so Spacing is taken as pixels
  // directly.
  return FStyle ? FStyle->GetAsPixels(FItem->Spacing) : FItem->Spacing;
}

bool TZTMultiImagePrintInfo::InitSplit(const TZTScreenAndDevice& sad) {
  ResetPages();
  // A minimum height of 0 means the item is not to be split, and the part list stays empty after
  // the reset.
  if (!FItem || FItem->MinHeightOnPage() == 0) return false;
  auto part = std::make_unique<TZTImagePrintPart>();
  part->ImgTop = 0;
  part->ImgHeight = FItem->GetImageHeight(FStyle);
  // Part heights are in device pixels and include the spacing above and below, whereas ImgTop and
  // ImgHeight stay in screen pixels without it.
  part->Height = ScreenToDeviceY(2 * SpacingPixels() + part->ImgHeight, &sad);
  FPartsList.push_back(std::move(part));
  return true;
}

bool TZTMultiImagePrintInfo::CanSplitFirst(Integer Y, const TZTScreenAndDevice& sad, bool, bool&, bool) {
  if (Y <= 0 || !FItem) return false;
  Integer y = DeviceToScreenY(Y, &sad);
  Integer b = SpacingPixels();
  Integer minH = FItem->MinHeightOnPage();
  // The room must hold the spacing on both sides plus the smallest allowed slice; with a spacing
  // of 1 and a minimum of 100, anything under 102 screen pixels is refused.
  if (!FItem->GetBoolValueEx(ztbpPrintToBMP, FStyle) || minH < 1 || FItem->GetBoolValue(ztbpFloating) ||
      y < 2 * b + minH)
    return false;
  Integer imageHeight = FItem->GetImageHeight(FStyle);
  // The remainder must also reach the minimum. For an image of 500, a minimum of 100 and a spacing
  // of 1, room of 300 leaves 200 and passes; room of 450 leaves 50 and fails here, and fails below
  // too because 502 is not less than 450. Room of 600 passes below, since the whole item fits.
  if (imageHeight - y >= minH) return true;
  return imageHeight + 2 * b < y;
}

bool TZTMultiImagePrintInfo::SplitAt(Integer Y, const TZTScreenAndDevice& sad, bool, TZTFootnoteRefList&, Integer&,
                                     bool) {
  if (!FItem) return false;
  Integer minH = FItem->MinHeightOnPage();
  if (minH <= 0) return false;
  if (FPartsList.empty()) throw EZentrovaError("Internal printing error");
  TZTImagePrintPart& last = Parts(PartCount() - 1);
  if (minH >= last.ImgHeight) return false;
  Integer b = SpacingPixels();
  Integer h = DeviceToScreenY(Y, &sad) - 2 * b;
  // The rest is worked out before last.ImgHeight is overwritten. With screen and device scales
  // equal, a 500 pixel image, a spacing of 1 and Y of 300 give h 298 and rest 202, so the new part
  // has ImgTop 298 and Height 204.
  Integer rest = last.ImgHeight - h;
  // Neither slice may fall below the minimum. This returns before any part is changed, so a
  // refused split leaves the list intact.
  if (rest < minH || h < minH) return false;
  last.ImgHeight = h;
  last.Height = Y;
  auto part = std::make_unique<TZTImagePrintPart>();
  part->ImgTop = last.ImgTop + h;
  part->ImgHeight = rest;
  part->Height = ScreenToDeviceY(rest + 2 * b, &sad);
  FPartsList.push_back(std::move(part));
  return true;
}

}  // namespace zt
