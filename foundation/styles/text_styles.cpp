/*
 * Holds the formatting of text styles and the collection that stores them, with copying,
 * comparing, scoring and searching by individual property. TCustomZTFontInfo carries the
 * formatting fields, and TFontInfo adds the Unicode flag, the next style number and the sets of
 * modified properties, calling the base version first when it compares. Property sets steer most
 * of this: they name what to copy or what a comparison may ignore. The searches in TFontInfos
 * build on that by asking for a style that has the wanted values and equals a base style in the
 * rest. An index outside the collection leads to a shared placeholder style, so the searches can
 * take any base index as long as a style sheet is available to build it.
 */
#include "foundation/styles/text_styles.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cstdlib>

#include "foundation/zt_helpers.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/classes/filer.h"
#include "platform/classes/reader.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace zt {

using platform::Byte;
using platform::Int64;
using platform::TClassBuilder;
using platform::TClassInfo;
using platform::TFontStyle;
using platform::TFontStyles;

namespace {

// Font names compare without regard to case (also beyond ASCII).
bool SameFontName(const std::string& a, const std::string& b) {
  // The cheap comparison runs first and settles pure ASCII names either way. Only when it fails
  // and at least one name has other characters are both converted to UTF-16 and compared in upper
  // case.
  if (platform::SameText(a, b)) return true;
  auto ascii = [](const std::string& s) {
    // The bytes are taken as unsigned char because a signed char would be negative from 0x80 up
    // and the test below would not see it.
    for (unsigned char c : s) {
      if (c >= 0x80) return false;
    }
    return true;
  };
  if (ascii(a) && ascii(b)) return false;
  return platform::UpperCaseW(platform::UTF8ToUTF16(a)) == platform::UpperCaseW(platform::UTF8ToUTF16(b));
}

// Each bit table runs parallel to the property table after it: entry i of kStyleBits is the flag
// that entry i of kStyleProps names. The loops below index both with one counter, so an entry must
// be added to both tables at the same position.
constexpr std::array<TFontStyle, 4> kStyleBits = {platform::fsBold, platform::fsItalic, platform::fsUnderline,
                                                  platform::fsStrikeOut};
constexpr std::array<TZTFontInfoProperty, 4> kStyleProps = {ztfiBold, ztfiItalic, ztfiUnderline, ztfiStrikeout};
constexpr std::array<TZTFontStyle, 2> kStyleExBits = {ztfsOverline, ztfsAllCaps};
constexpr std::array<TZTFontInfoProperty, 2> kStyleExProps = {ztfiOverline, ztfiAllCaps};
constexpr std::array<TZTTextOption, 3> kOptionBits = {ztteoHTMLCode, ztteoRTFCode, ztteoHidden};
constexpr std::array<TZTFontInfoProperty, 3> kOptionProps = {ztfiHTMLCode, ztfiRTFCode, ztfiHidden};

// Makes one member of dest agree with source, whether set or cleared, and leaves the other members
// alone.
template <class Set, class E>
void CopyBit(Set& dest, Set source, E bit) {
  if (source.Contains(bit)) dest.Include(bit);
  else dest.Exclude(bit);
}

}  // namespace

// ---- TCustomZTFontInfo ----

const TClassInfo& TCustomZTFontInfo::StaticClassInfo() {
  using T = TCustomZTFontInfo;
  // Built once, on the first call. The names in each set stand in bit order, and the setters mask
  // off bits that have no name: Protection lists 13 names, so its mask is 0x1FFF, and the three
  // Options give 7. A new set member needs both a name and a wider mask, or it is dropped on
  // assignment.
  static const TClassInfo info =
      TClassBuilder<T>("TCustomZTFontInfo", &TCustomZTInfo::StaticClassInfo())
          .Enum("BiDiMode", &T::BiDiMode, &T::SetBiDiMode, {"ztbdUnspecified", "ztbdLeftToRight", "ztbdRightToLeft"})
          .Default(ztbdUnspecified)
          .Bool("Jump", &T::Jump, &T::SetJump).Default(0)
          .Int("JumpCursor", &T::JumpCursor, &T::SetJumpCursor, platform::CursorIdents()).Default(crJumpCursor)
          .String("FontName", &T::FontName, &T::SetFontName)
          .Int("Size", &T::Size, &T::SetSize).Default(10)
          .Int("Color", &T::Color, &T::SetColor, platform::ColorIdents()).Default(platform::clWindowText)
          .Int("BackColor", &T::BackColor, &T::SetBackColor, platform::ColorIdents()).Default(platform::clNone)
          .Int("HoverColor", &T::HoverColor, &T::SetHoverColor, platform::ColorIdents()).Default(platform::clNone)
          .Int("HoverBackColor", &T::HoverBackColor, &T::SetHoverBackColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Int("UnderlineColor", &T::UnderlineColor, &T::SetUnderlineColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Int("HoverUnderlineColor", &T::HoverUnderlineColor, &T::SetHoverUnderlineColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Enum("UnderlineType", &T::UnderlineType, &T::SetUnderlineType,
                {"ztutNormal", "ztutThick", "ztutDouble", "ztutDotted", "ztutThickDotted", "ztutDashed",
                 "ztutThickDashed", "ztutLongDashed", "ztutThickLongDashed", "ztutDashDotted", "ztutThickDashDotted",
                 "ztutDashDotDotted", "ztutThickDashDotDotted"})
          .Default(ztutNormal)
          .SetOf("HoverEffects", [](T& t) { return t.FHoverEffects.bits; },
                 [](T& t, std::uint64_t v) { t.FHoverEffects = TZTHoverEffects::FromBits(v & 1u); }, {"ztheUnderline"})
          .Default(0)
          .SetOf("Style", [](T& t) { return t.FStyle.bits; },
                 [](T& t, Byte v) { t.FStyle.bits = static_cast<Byte>(v & 0x0F); },
                 {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
          .Default(0)
          .SetOf("StyleEx", [](T& t) { return t.FStyleEx.bits; },
                 [](T& t, std::uint64_t v) { t.FStyleEx = TZTFontStyleEx::FromBits(v & 3u); },
                 {"ztfsOverline", "ztfsAllCaps"})
          .Default(0)
          .Int("VShift", &T::VShift, &T::SetVShift).Default(0)
          .Int("Charset", &T::Charset, &T::SetCharset, platform::CharsetIdents()).Default(1)
          .Int("FamilyClass", &T::FamilyClass, &T::SetFamilyClass).Default(0)
          .SetOf("Protection", [](T& t) { return static_cast<std::uint16_t>(t.FProtection.bits); },
                 [](T& t, std::uint16_t v) { t.FProtection = TZTProtectOptions::FromBits(v & 0x1FFFu); },
                 {"ztprStyleProtect", "ztprStyleSplitProtect", "ztprModifyProtect", "ztprDeleteProtect",
                  "ztprConcateProtect", "ztprZTFInsertProtect", "ztprDoNotAutoSwitch", "ztprParaStartProtect",
                  "ztprSticking", "ztprSticking2", "ztprSticking3", "ztprStickToTop", "ztprStickToBottom"})
          .Default(0)
          .SetOf("Options", [](T& t) { return t.FOptions.bits; },
                 [](T& t, std::uint64_t v) { t.FOptions = TZTTextOptions::FromBits(v & 7u); },
                 {"ztteoHTMLCode", "ztteoRTFCode", "ztteoHidden"})
          .Default(0)
          .Int("CharScale", &T::CharScale, &T::SetCharScale).Default(100)
          .Int("CharSpacing", &T::CharSpacing, &T::SetCharSpacing).Default(0)
          .Enum("SubSuperScriptType", &T::SubSuperScriptType, &T::SetSubSuperScriptType,
                {"ztsssNormal", "ztsssSubscript", "ztsssSuperScript"})
          .Default(ztsssNormal)
          .NoFactory()
          .Build();
  return info;
}

TCustomZTFontInfo::TCustomZTFontInfo(TCollection* collection) : TCustomZTInfo(collection) { FName = "Font Style"; }

void TCustomZTFontInfo::DefineProperties(platform::TFiler& filer) {
  TCustomZTInfo::DefineProperties(filer);
  // Older streams: SingleSymbols = True meant protected symbol text.
  filer.DefineProperty(
      "SingleSymbols",
      [this](platform::TReader& reader) {
        // The value is read even when it turns out false, so that the reader moves past it; false
        // changes nothing. No writer is given, so the property is accepted on loading but not
        // saved again.
        if (reader.ReadBoolean()) FProtection.Include(ztprStyleProtect).Include(ztprDoNotAutoSwitch);
      },
      nullptr, false);
}

// The formatting is copied only when the source is a text style. The base Assign is called in
// either case and deals with what belongs to it, or with a source of another kind.
void TCustomZTFontInfo::Assign(const TPersistent& source) {
  if (const auto* src = dynamic_cast<const TCustomZTFontInfo*>(&source)) {
    FBiDiMode = src->FBiDiMode;
    FJump = src->FJump;
    FJumpCursor = src->FJumpCursor;
    FFontName = src->FFontName;
    FFamilyClass = src->FFamilyClass;
    FSize = src->FSize;
    FColor = src->FColor;
    FBackColor = src->FBackColor;
    FHoverColor = src->FHoverColor;
    FHoverBackColor = src->FHoverBackColor;
    FUnderlineColor = src->FUnderlineColor;
    FHoverUnderlineColor = src->FHoverUnderlineColor;
    FUnderlineType = src->FUnderlineType;
    FHoverEffects = src->FHoverEffects;
    FStyle = src->FStyle;
    FStyleEx = src->FStyleEx;
    FVShift = src->FVShift;
    FCharset = src->FCharset;
    FProtection = src->FProtection;
    FOptions = src->FOptions;
    FCharScale = src->FCharScale;
    FCharSpacing = src->FCharSpacing;
    FSubSuperScriptType = src->FSubSuperScriptType;
  }
  TCustomZTInfo::Assign(source);
}

// Takes over the six properties that a plain font has. The rest, such as BackColor, VShift and
// Protection, keep their present values, so this does not reset a style.
void TCustomZTFontInfo::Assign(const platform::TFont& font) {
  FFontName = font.Name();
  FFamilyClass = font.FamilyClass();
  FSize = font.Size();
  FColor = font.Color();
  FStyle = font.Style();
  FCharset = font.Charset();
}

// Reverse of Assign from a font, covering the same six properties; underline type, spacing, scale
// and the like have no place in the font and are left behind.
void TCustomZTFontInfo::AssignTo(platform::TFont& font) const {
  font.SetName(FFontName);
  font.SetFamilyClass(FFamilyClass);
  font.SetSize(FSize);
  font.SetColor(FColor);
  font.SetStyle(FStyle);
  font.SetCharset(FCharset);
}

// The family class counts as part of the face, so two styles with the same font name but different
// classes are not the same face.
bool TCustomZTFontInfo::SameFace(const TCustomZTFontInfo& Other) const {
  return FFamilyClass == Other.FFamilyClass && SameFontName(FFontName, Other.FFontName);
}

// Copies just the properties named in Props. Flags inside Style, StyleEx, HoverEffects and Options
// are copied one at a time, so asking for ztfiBold changes bold and leaves italic as it was.
// Members of Props without a test here, such as ztfiBaseStyleNo, have no effect.
void TCustomZTFontInfo::AssignSelectedProperties(const TCustomZTFontInfo& Source, TZTFontInfoProperties Props) {
  if (Props.Contains(ztfiFontName)) {
    // The family class has no property of its own and travels with the name, in line with
    // SameFace, which compares the two together.
    FFontName = Source.FFontName;
    FFamilyClass = Source.FFamilyClass;
  }
  if (Props.Contains(ztfiSize)) FSize = Source.FSize;
  if (Props.Contains(ztfiCharset)) FCharset = Source.FCharset;
  for (std::size_t i = 0; i < kStyleBits.size(); ++i) {
    if (!Props.Contains(kStyleProps[i])) continue;
    if (Source.FStyle.Contains(kStyleBits[i])) FStyle.Include(kStyleBits[i]);
    else FStyle.Exclude(kStyleBits[i]);
  }
  for (std::size_t i = 0; i < kStyleExBits.size(); ++i) {
    if (Props.Contains(kStyleExProps[i])) CopyBit(FStyleEx, Source.FStyleEx, kStyleExBits[i]);
  }
  if (Props.Contains(ztfiSubSuperScriptType)) FSubSuperScriptType = Source.FSubSuperScriptType;
  if (Props.Contains(ztfiVShift)) FVShift = Source.FVShift;
  if (Props.Contains(ztfiColor)) FColor = Source.FColor;
  if (Props.Contains(ztfiBackColor)) FBackColor = Source.FBackColor;
  if (Props.Contains(ztfiJump)) FJump = Source.FJump;
  if (Props.Contains(ztfiHoverBackColor)) FHoverBackColor = Source.FHoverBackColor;
  if (Props.Contains(ztfiHoverColor)) FHoverColor = Source.FHoverColor;
  if (Props.Contains(ztfiHoverUnderline)) CopyBit(FHoverEffects, Source.FHoverEffects, ztheUnderline);
  if (Props.Contains(ztfiJumpCursor)) FJumpCursor = Source.FJumpCursor;
  if (Props.Contains(ztfiProtection)) FProtection = Source.FProtection;
  if (Props.Contains(ztfiCharScale)) FCharScale = Source.FCharScale;
  if (Props.Contains(ztfiBiDiMode)) FBiDiMode = Source.FBiDiMode;
  if (Props.Contains(ztfiCharSpacing)) FCharSpacing = Source.FCharSpacing;
  for (std::size_t i = 0; i < kOptionBits.size(); ++i) {
    if (Props.Contains(kOptionProps[i])) CopyBit(FOptions, Source.FOptions, kOptionBits[i]);
  }
  if (Props.Contains(ztfiUnderlineType)) FUnderlineType = Source.FUnderlineType;
  if (Props.Contains(ztfiUnderlineColor)) FUnderlineColor = Source.FUnderlineColor;
  if (Props.Contains(ztfiHoverUnderlineColor)) FHoverUnderlineColor = Source.FHoverUnderlineColor;
}

// Compares whole fields with no list of exceptions. The two flags are unused at this level;
// TFontInfo's version uses the first to leave out the next style number.
bool TCustomZTFontInfo::IsSimpleEqual(const TCustomZTInfo& Value, bool, bool) const {
  const auto* v = dynamic_cast<const TCustomZTFontInfo*>(&Value);
  if (!v) return false;
  if (FSize != v->FSize || FCharset != v->FCharset || FStyle != v->FStyle || FStyleEx != v->FStyleEx ||
      !SameFace(*v) || FVShift != v->FVShift || FColor != v->FColor ||
      FBackColor != v->FBackColor || FJump != v->FJump) {
    return false;
  }
  // Hover values and the cursor matter only for a link. FJump is already known to be equal here,
  // so two ordinary styles that differ only in hover colour count as equal.
  if (FJump && (FHoverColor != v->FHoverColor || FHoverEffects != v->FHoverEffects ||
                FHoverBackColor != v->FHoverBackColor || FHoverUnderlineColor != v->FHoverUnderlineColor ||
                FJumpCursor != v->FJumpCursor)) {
    return false;
  }
  if (FProtection != v->FProtection || FOptions != v->FOptions || FCharScale != v->FCharScale ||
      FCharSpacing != v->FCharSpacing || FBiDiMode != v->FBiDiMode || FSubSuperScriptType != v->FSubSuperScriptType ||
      FUnderlineType != v->FUnderlineType || FUnderlineColor != v->FUnderlineColor) {
    return false;
  }
  return !ZTCompareStyleNames || FName == v->FName;
}

// Like IsSimpleEqual, but a difference in a property named in IgnoreList is overlooked. Style
// flags and options are therefore compared bit by bit: with ztfiBold ignored, a bold and a regular
// style can be equal, while a difference in italic still tells them apart.
bool TCustomZTFontInfo::IsEqual(const TCustomZTFontInfo& Value, TZTFontInfoProperties IgnoreList) const {
  const TCustomZTFontInfo& v = Value;
  // True only when the property counts and its values differ. With ztfiSize in IgnoreList, sizes
  // 10 and 12 give false and the comparison goes on.
  auto differs = [&](TZTFontInfoProperty p, bool equal) { return !IgnoreList.Contains(p) && !equal; };
  if (differs(ztfiSize, FSize == v.FSize) || differs(ztfiCharset, FCharset == v.FCharset)) return false;
  for (std::size_t i = 0; i < kStyleBits.size(); ++i) {
    if (differs(kStyleProps[i], FStyle.Contains(kStyleBits[i]) == v.FStyle.Contains(kStyleBits[i]))) return false;
  }
  for (std::size_t i = 0; i < kStyleExBits.size(); ++i) {
    if (differs(kStyleExProps[i], FStyleEx.Contains(kStyleExBits[i]) == v.FStyleEx.Contains(kStyleExBits[i]))) {
      return false;
    }
  }
  if (differs(ztfiFontName, SameFace(v)) || differs(ztfiVShift, FVShift == v.FVShift) ||
      differs(ztfiColor, FColor == v.FColor) || differs(ztfiBackColor, FBackColor == v.FBackColor) ||
      differs(ztfiJump, FJump == v.FJump)) {
    return false;
  }
  // When ztfiJump is ignored the two link flags may differ; this object's own flag then decides
  // whether the link values are compared.
  if (FJump && (differs(ztfiHoverColor, FHoverColor == v.FHoverColor) ||
                differs(ztfiHoverBackColor, FHoverBackColor == v.FHoverBackColor) ||
                differs(ztfiHoverUnderline,
                        FHoverEffects.Contains(ztheUnderline) == v.FHoverEffects.Contains(ztheUnderline)) ||
                differs(ztfiJumpCursor, FJumpCursor == v.FJumpCursor))) {
    return false;
  }
  if (differs(ztfiProtection, FProtection == v.FProtection)) return false;
  for (std::size_t i = 0; i < kOptionBits.size(); ++i) {
    if (differs(kOptionProps[i], FOptions.Contains(kOptionBits[i]) == v.FOptions.Contains(kOptionBits[i]))) {
      return false;
    }
  }
  if (differs(ztfiCharScale, FCharScale == v.FCharScale) || differs(ztfiCharSpacing, FCharSpacing == v.FCharSpacing) ||
      differs(ztfiBiDiMode, FBiDiMode == v.FBiDiMode) ||
      differs(ztfiSubSuperScriptType, FSubSuperScriptType == v.FSubSuperScriptType) ||
      differs(ztfiUnderlineType, FUnderlineType == v.FUnderlineType) ||
      differs(ztfiUnderlineColor, FUnderlineColor == v.FUnderlineColor) ||
      differs(ztfiHoverUnderlineColor, FHoverUnderlineColor == v.FHoverUnderlineColor) ||
      differs(ztfiBaseStyleNo, FBaseStyleNo == v.FBaseStyleNo)) {
    return false;
  }
  // The name has no entry in IgnoreList; the global switch alone decides whether it counts.
  return !ZTCompareStyleNames || FName == v.FName;
}

// Scores how close another style is, so that candidates can be ranked; a higher sum means a closer
// match. An object that is not a text style scores 0, which is not the lowest result, since the
// terms can add up to a negative sum.
Integer TCustomZTFontInfo::SimilarityValue(const TCustomZTInfo& Value) const {
  const auto* v = dynamic_cast<const TCustomZTFontInfo*>(&Value);
  if (!v) return 0;
  const IZTStyleSheet* sheet = GetZTStyle();
  // Scales the spacing term to the sheet's units: in twips the argument below is 1000 / 15 = 66 by
  // integer division, otherwise 1000.
  const Integer k = sheet && sheet->Units() == ztstuTwips ? 15 : 1;
  // 64-bit sum: the terms of far-off values may be large negative numbers.
  platform::Int64 r = 0;
  r += GetIntSimilarity(v->FSize, FSize, 10000);
  r += GetIntSimilarity(v->FVShift, FVShift, 1000);
  r += GetIntSimilarity(v->FCharScale, FCharScale, 300);
  r += GetIntSimilarity(v->FCharSpacing, FCharSpacing, 1000 / k);
  r += GetColorSimilarity(v->FColor, FColor, 3333, 3000);
  r += GetColorSimilarity(v->FBackColor, FBackColor, 10000, 50000);
  if (FBiDiMode == v->FBiDiMode) r += 1000;
  if (FSubSuperScriptType == v->FSubSuperScriptType) r += 50000;
  if (SameFontName(FFontName, v->FFontName)) r += 10000;
  for (TFontStyle bit : kStyleBits) {
    if (FStyle.Contains(bit) == v->FStyle.Contains(bit)) r += 50000;
  }
  for (TZTFontStyle bit : kStyleExBits) {
    if (FStyleEx.Contains(bit) == v->FStyleEx.Contains(bit)) r += 50000;
  }
  const bool plain = FStyle.bits == 0 && FStyleEx.Empty();
  const bool valuePlain = v->FStyle.bits == 0 && v->FStyleEx.Empty();
  // Adds to the score when both styles are without effects or both have some. Bold against regular
  // loses 50000 for the bold bit and another 50000 here, while bold against bold italic loses only
  // the italic bit, so one styled text prefers another.
  if (plain == valuePlain) r += 50000;
  // Link values are scored only when both styles are links. Their colours count half, so they
  // weigh less than the normal text colours.
  if (FJump && v->FJump) {
    if (FHoverEffects.Contains(ztheUnderline) == v->FHoverEffects.Contains(ztheUnderline)) r += 10000;
    if (FJumpCursor == v->FJumpCursor) r += 5000;
    r += GetColorSimilarity(v->FHoverColor, FHoverColor, 3333, 3000) / 2;
    r += GetColorSimilarity(v->FHoverBackColor, FHoverBackColor, 10000, 50000) / 2;
  }
  // A penalty instead of a missed bonus: a difference in protection costs as much as two style
  // bits.
  if (FProtection != v->FProtection) r -= 100000;
  if (FOptions.Contains(ztteoHTMLCode) == v->FOptions.Contains(ztteoHTMLCode)) r += 50000;
  if (FOptions.Contains(ztteoRTFCode) == v->FOptions.Contains(ztteoRTFCode)) r += 50000;
  if (FOptions.Contains(ztteoHidden) == v->FOptions.Contains(ztteoHidden)) r += 5000;
  // Equal character sets earn the full 50000. Charset 1 is the default set, which is not tied to a
  // particular one, so a pair with it on one side still earns a quarter, 12500.
  if (FCharset == v->FCharset) r += 50000;
  else if (FCharset == 1 || v->FCharset == 1) r += 12500;
  // Limits the sum to the range of Integer before narrowing, so that a far-off style keeps a very
  // low score and does not wrap round to a high one.
  return static_cast<Integer>(std::clamp<platform::Int64>(r, std::numeric_limits<Integer>::min(),
                                                          std::numeric_limits<Integer>::max()));
}

// Character spacing is the one field converted. VShift is a percentage of the font size and
// CharScale is relative too, so they hold in either unit.
void TCustomZTFontInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits) {
  FCharSpacing = ZTGetAsDifferentUnits(GetZTStyle(), FCharSpacing, NewUnits);
}

// Gives 0 when the style stands outside a TFontInfos collection and so has no resolution to
// inherit.
Integer TCustomZTFontInfo::CustomPixelsPerInch() const {
  const auto* infos = dynamic_cast<const TFontInfos*>(Collection());
  return infos ? infos->PixelsPerInch : 0;
}

// ---- TFontInfo ----

const TClassInfo& TFontInfo::StaticClassInfo() {
  using T = TFontInfo;
  // The modified properties are stored as two 32-bit sets. The first uses the property numbers as
  // bit positions; the second is shifted down by ztfiNextStyleNo, so that ztfiNextStyleNo itself
  // becomes bit 0. The getter and setter must shift by the same amount, and the names must start
  // at that same property.
  static const TClassInfo info =
      TClassBuilder<T>("TFontInfo", &TCustomZTFontInfo::StaticClassInfo())
          .Bool("Unicode", &T::Unicode, &T::SetUnicode)
          .NoDefault()
          .Int("NextStyleNo", &T::NextStyleNo, &T::SetNextStyleNo).Default(-1)
          .SetOf("ModifiedProperties1", [](T& t) { return static_cast<std::uint32_t>(t.FModifiedProperties1.bits); },
                 [](T& t, std::uint32_t v) { t.SetModifiedProperties1(TZTFontInfoProperties::FromBits(v)); },
                 ZTFontInfoPropertyNames(ztfiFontName, ztfiJumpCursor))
          .Default(0)
          .SetOf("ModifiedProperties2",
                 [](T& t) { return static_cast<std::uint32_t>(t.FModifiedProperties2.bits >> ztfiNextStyleNo); },
                 [](T& t, std::uint32_t v) {
                   // Widened to 64 bits before the shift, since shifting the 32-bit value would
                   // lose the upper properties.
                   t.SetModifiedProperties2(TZTFontInfoProperties::FromBits(std::uint64_t{v} << ztfiNextStyleNo));
                 },
                 ZTFontInfoPropertyNames(ztfiNextStyleNo, ztfiHoverUnderlineColor))
          .Default(0)
          .Build();
  return info;
}

// The base is built without a collection and the style joins it in the body. Joining triggers
// TFontInfos::Notify, which casts the item to TFontInfo; during base construction that cast would
// fail and the Unicode default would not be set.
TFontInfo::TFontInfo(TCollection* collection) : TCustomZTFontInfo(nullptr) {
  if (collection) SetCollection(collection);
}

void TFontInfo::Assign(const TPersistent& source) {
  if (const auto* src = dynamic_cast<const TFontInfo*>(&source)) {
    FUnicode = src->FUnicode;
    // The copied flag now stands as an explicit value, so Notify will not replace it with the
    // sheet's default if this style is added to a collection later.
    FUnicodeFromCollection = false;
    FNextStyleNo = src->FNextStyleNo;
    FModifiedProperties1 = src->FModifiedProperties1;
    FModifiedProperties2 = src->FModifiedProperties2;
  }
  TCustomZTFontInfo::Assign(source);
}

// Against a plain TCustomZTFontInfo the base comparison alone decides. IgnoreReferences leaves out
// NextStyleNo, which is an index and means little between collections with different numbering.
bool TFontInfo::IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const {
  if (!TCustomZTFontInfo::IsSimpleEqual(Value, IgnoreReferences, IgnoreID)) return false;
  const auto* v = dynamic_cast<const TFontInfo*>(&Value);
  if (!v) return true;
  return FUnicode == v->FUnicode && FModifiedProperties1 == v->FModifiedProperties1 &&
         FModifiedProperties2 == v->FModifiedProperties2 && FStyleTemplateId == v->FStyleTemplateId &&
         (IgnoreReferences || FNextStyleNo == v->FNextStyleNo);
}

// Compares a style from another collection with this one. The first comparison leaves out the next
// style numbers, and Mapping then translates Value's number into this collection's numbering. With
// Mapping {4, 7}, a Value whose next style is 1 is equal if FNextStyleNo is 7. Value is not const
// because its number may be reset on the way.
bool TFontInfo::IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& Mapping) const {
  const bool equal = IsSimpleEqual(Value, true, false);
  auto* v = dynamic_cast<TFontInfo*>(&Value);
  if (!equal || !v) return equal;
  const Integer n = v->FNextStyleNo;
  // A negative number refers to no style, so there is nothing to translate; this test also keeps
  // it from being used as an index into Mapping.
  if (n < 0) return true;
  if (n >= Mapping.Count()) {
    v->FNextStyleNo = -1;  // refers to a style not merged yet
    return true;
  }
  return Mapping[n] == FNextStyleNo;
}

// IgnoreList can excuse the Unicode flag and the next style, but not the style template or the
// modified property sets. The searches in TFontInfos therefore tell apart styles that look the
// same but differ in these.
bool TFontInfo::IsEqual(const TCustomZTFontInfo& Value, TZTFontInfoProperties IgnoreList) const {
  if (!TCustomZTFontInfo::IsEqual(Value, IgnoreList)) return false;
  const auto* v = dynamic_cast<const TFontInfo*>(&Value);
  if (!v) return true;
  if (!IgnoreList.Contains(ztfiUnicode) && FUnicode != v->FUnicode) return false;
  if (!IgnoreList.Contains(ztfiNextStyleNo) && FNextStyleNo != v->FNextStyleNo) return false;
  return FStyleTemplateId == v->FStyleTemplateId && FModifiedProperties1 == v->FModifiedProperties1 &&
         FModifiedProperties2 == v->FModifiedProperties2;
}

void TFontInfo::GetStyleReferences(std::vector<TZTStyleReference>& refs) {
  TCustomZTFontInfo::GetStyleReferences(refs);
  // Hands out the address of the field, not its value, so the receiver can renumber the reference
  // in place. The pointer holds only as long as this style exists.
  refs.push_back({&FNextStyleNo, false});
}

// Loosens the demands stage by stage: 0 wants the same link and Unicode flags, 1 only the link
// flag, 2 only the Unicode flag, and a later stage accepts any style, even one that is not a
// TFontInfo.
bool TFontInfo::IsMergeMapCandidate(const TCustomZTInfo& existing, Integer stage) const {
  const auto* e = dynamic_cast<const TFontInfo*>(&existing);
  switch (stage) {
    case 0: return e && e->FJump == FJump && e->FUnicode == FUnicode;
    case 1: return e && e->FJump == FJump;
    case 2: return e && e->FUnicode == FUnicode;
    default: return true;
  }
}

// Clears the modified mark of properties that have the same value in Source. A property outside
// PossibleProps keeps its mark even when equal, and no mark is added here.
void TFontInfo::ExcludeUnmodifiedProperties(const TCustomZTFontInfo& Source, TZTFontInfoProperties PossibleProps) {
  TZTFontInfoProperties unmodified;
  auto check = [&](TZTFontInfoProperty p, bool equal) {
    if (PossibleProps.Contains(p) && equal) unmodified.Include(p);
  };
  check(ztfiFontName, SameFace(Source));
  check(ztfiSize, FSize == Source.Size());
  check(ztfiCharset, FCharset == Source.Charset());
  for (std::size_t i = 0; i < kStyleBits.size(); ++i) {
    check(kStyleProps[i], FStyle.Contains(kStyleBits[i]) == Source.Style().Contains(kStyleBits[i]));
  }
  for (std::size_t i = 0; i < kStyleExBits.size(); ++i) {
    check(kStyleExProps[i], FStyleEx.Contains(kStyleExBits[i]) == Source.StyleEx().Contains(kStyleExBits[i]));
  }
  check(ztfiVShift, FVShift == Source.VShift());
  check(ztfiColor, FColor == Source.Color());
  check(ztfiBackColor, FBackColor == Source.BackColor());
  check(ztfiHoverColor, FHoverColor == Source.HoverColor());
  check(ztfiHoverBackColor, FHoverBackColor == Source.HoverBackColor());
  check(ztfiJump, FJump == Source.Jump());
  check(ztfiJumpCursor, FJumpCursor == Source.JumpCursor());
  check(ztfiProtection, FProtection == Source.Protection());
  check(ztfiCharScale, FCharScale == Source.CharScale());
  check(ztfiBiDiMode, FBiDiMode == Source.BiDiMode());
  check(ztfiCharSpacing, FCharSpacing == Source.CharSpacing());
  for (std::size_t i = 0; i < kOptionBits.size(); ++i) {
    check(kOptionProps[i], FOptions.Contains(kOptionBits[i]) == Source.Options().Contains(kOptionBits[i]));
  }
  // The same set is taken from both halves; a property missing from one of them is unaffected
  // there, so there is no need to sort out which half holds it.
  FModifiedProperties1 = FModifiedProperties1 - unmodified;
  FModifiedProperties2 = FModifiedProperties2 - unmodified;
}

// ---- TFontInfos ----

void RegisterTextStyleClasses() {
  platform::RegisterClasses({&TFontInfo::StaticClassInfo(), &TFontInfos::StaticClassInfo()});
}

const TClassInfo& TFontInfos::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TFontInfos>("TFontInfos", &TCustomZTInfos::StaticClassInfo()).NoFactory().Build();
  return info;
}

TFontInfos::TFontInfos(const TClassInfo& itemClass, TPersistent* owner) : TCustomZTInfos(itemClass, owner) {
  // Add and Items cast items to TFontInfo without a check of their own, so a class that does not
  // derive from it is refused here.
  if (!itemClass.InheritsFrom(TFontInfo::StaticClassInfo())) {
    throw platform::EComponentError(itemClass.Name() + " is not a text style class");
  }
  // The static local makes registration happen once, when the first collection is created; the
  // comma expression just supplies a value to store.
  static const bool registered = (RegisterTextStyleClasses(), true);
  (void)registered;
}

TFontInfos::~TFontInfos() = default;

// Gives a newly added style its Unicode default: the sheet's setting, or true without a sheet.
// This happens once per style, because the flag is cleared afterwards; moving the style or
// assigning to it does not bring the default back.
void TFontInfos::Notify(TCollectionItem* item, platform::TCollectionNotification action) {
  TCustomZTInfos::Notify(item, action);
  auto* info = dynamic_cast<TFontInfo*>(item);
  if (action != platform::cnAdded || !info || !info->FUnicodeFromCollection) return;
  const IZTStyleSheet* sheet = GetZTStyle();
  info->FUnicode = !sheet || sheet->DefaultUnicodeStyles();
  info->FUnicodeFromCollection = false;
}

TFontInfo* TFontInfos::Add() { return static_cast<TFontInfo*>(TCollection::Add()); }

// Properties not passed in keep the defaults of a new style. The collection owns the returned
// style, so the caller must not delete it.
TFontInfo* TFontInfos::AddFont(const std::string& Name, Integer Size, TColor Color, TColor BackColor,
                               TFontStyles Style) {
  TFontInfo* info = Add();
  info->SetFontName(Name);
  info->SetSize(Size);
  info->SetColor(Color);
  info->SetBackColor(BackColor);
  info->SetStyle(Style);
  return info;
}

TFontInfo* TFontInfos::AddFontEx(const std::string& Name, Integer Size, TColor Color, TColor BackColor,
                                 TFontStyles Style, Byte Charset) {
  TFontInfo* info = AddFont(Name, Size, Color, BackColor, Style);
  info->SetCharset(Charset);
  return info;
}

// A bad index yields the placeholder instead of null, so callers can use the result directly.
// Compare the index with Count() to tell the two apart.
TFontInfo* TFontInfos::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) return InvalidItem();
  return static_cast<TFontInfo*>(TCollection::Items(Index));
}

// Builds the placeholder on first use and keeps it, outside the numbered styles, for later calls.
// It starts as a copy of style 0 with white text on red, so it stands out. Later changes to style
// 0 do not reach it. Without a style sheet the first call throws.
TFontInfo* TFontInfos::InvalidItem() const {
  if (!FInvalidItem) {
    IZTStyleSheet* sheet = GetZTStyle();
    if (!sheet) throw platform::EInvalidCast("Invalid class typecast");
    // Kept in a local until complete: if Assign throws, FInvalidItem stays empty and the next call
    // starts afresh.
    auto err = std::make_unique<TErrFontInfo>(sheet);
    if (Count() > 0) err->Assign(*TCollection::Items(0));
    err->SetBackColor(0x0000FF);
    err->SetColor(0xFFFFFF);
    FInvalidItem = std::move(err);
  }
  return FInvalidItem.get();
}

// Copies the value into the placeholder, which is created first if need be, and does not take
// ownership. Null and the placeholder itself are ignored.
void TFontInfos::SetInvalidItem(const TFontInfo* value) {
  if (!value || value == FInvalidItem.get()) return;
  InvalidItem()->Assign(*value);
}

// Shared search behind the FindStyleWith methods. match checks the wanted values, and IsEqual
// checks that everything not in ignore equals the base style; ignore must therefore name the
// properties that match tests, or a style with a new value would be rejected for differing from
// the base. The base wins if it already fits, then the lowest index; -1 means no style fits.
template <class Match>
Integer TFontInfos::FindStyle(Integer BaseStyle, TZTFontInfoProperties ignore, Match match) const {
  TFontInfo* base = Items(BaseStyle);
  // For a bad index, base is the placeholder. It still serves as the reference for comparison, but
  // its index must not be returned.
  const bool baseValid = BaseStyle >= 0 && BaseStyle < Count();
  if (baseValid && match(*base)) return BaseStyle;
  for (Integer i = 0; i < Count(); ++i) {
    if (i == BaseStyle) continue;
    TFontInfo* candidate = Items(i);
    if (match(*candidate) && base->IsEqual(*candidate, ignore)) return i;
  }
  return -1;
}

// Here Style, not the base style, is the model, and BaseStyle only says which index to try first.
// Mask names the properties that must agree, so it is turned into its complement for IsEqual.
Integer TFontInfos::FindSuchStyle(Integer BaseStyle, const TFontInfo& Style, TZTFontInfoProperties Mask) const {
  const TZTFontInfoProperties ignore = ZTAllFontInfoProperties - Mask;
  if (BaseStyle >= 0 && BaseStyle < Count() && Style.IsEqual(*Items(BaseStyle), ignore)) return BaseStyle;
  for (Integer i = 0; i < Count(); ++i) {
    if (i != BaseStyle && Style.IsEqual(*Items(i), ignore)) return i;
  }
  return -1;
}

// The ignored set covers the values taken from Font. Names are compared exactly here, so a
// difference in case is a mismatch, unlike in SameFace.
Integer TFontInfos::FindStyleWithFont(Integer BaseStyle, const platform::TFont& Font) const {
  const TZTFontInfoProperties ignore = {ztfiFontName, ztfiSize,      ztfiCharset,   ztfiBold,
                                        ztfiItalic,   ztfiUnderline, ztfiStrikeout, ztfiColor};
  return FindStyle(BaseStyle, ignore, [&](const TFontInfo& s) {
    return s.Size() == Font.Size() && s.Style() == Font.Style() && s.FontName() == Font.Name() &&
           s.Charset() == Font.Charset() && s.Color() == Font.Color();
  });
}

// If style 3 has size 10 and 12 is wanted, the result is the first style of size 12 that otherwise
// equals style 3.
Integer TFontInfos::FindStyleWithFontSize(Integer BaseStyle, Integer Size) const {
  return FindStyle(BaseStyle, {ztfiSize}, [&](const TFontInfo& s) { return s.Size() == Size; });
}

Integer TFontInfos::FindStyleWithColor(Integer BaseStyle, TColor Color, TColor BackColor) const {
  return FindStyle(BaseStyle, {ztfiColor, ztfiBackColor},
                   [&](const TFontInfo& s) { return s.Color() == Color && s.BackColor() == BackColor; });
}

Integer TFontInfos::FindStyleWithFontName(Integer BaseStyle, const std::string& FontName) const {
  return FindStyle(BaseStyle, {ztfiFontName}, [&](const TFontInfo& s) { return s.FontName() == FontName; });
}

// Only a non-Unicode style fits, so ztfiUnicode is ignored as well; otherwise a Unicode base could
// not lead to its non-Unicode twin.
Integer TFontInfos::FindStyleWithCharset(Integer BaseStyle, Byte Charset) const {
  return FindStyle(BaseStyle, {ztfiCharset, ztfiUnicode},
                   [&](const TFontInfo& s) { return s.Charset() == Charset && !s.Unicode(); });
}

// Mask says which flags to set and Value what they should be; flags outside Mask must equal the
// base style's. With Mask bold and italic and Value bold, the result is bold and not italic, with
// underline and strikeout as in the base. An empty Mask fits any valid base at once.
Integer TFontInfos::FindStyleWithFontStyle(Integer BaseStyle, TFontStyles Value, TFontStyles Mask) const {
  TZTFontInfoProperties ignore;
  for (std::size_t i = 0; i < kStyleBits.size(); ++i) {
    if (Mask.Contains(kStyleBits[i])) ignore.Include(kStyleProps[i]);
  }
  return FindStyle(BaseStyle, ignore, [&](const TFontInfo& s) {
    for (TFontStyle bit : kStyleBits) {
      if (Mask.Contains(bit) && s.Style().Contains(bit) != Value.Contains(bit)) return false;
    }
    return true;
  });
}

}  // namespace zt
