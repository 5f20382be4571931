/*
 * Implements paragraph styles and their list: copying, comparing, scoring likeness, converting
 * units and describing properties for streaming. Sets of property flags steer the partial
 * operations, saying what to copy, what to ignore in a comparison and which hand-made changes to
 * forget. TParaInfo extends the common paragraph fields with references to other styles and marks
 * for modified properties, calling its base class for the rest. TParaInfos searches its items with
 * those comparisons and answers a bad index with a shared, visibly marked style. Lengths are in
 * the units of the owning sheet, which conversion and scoring look up through GetZTStyle.
 */
#include "foundation/styles/para_styles.h"

#include <algorithm>
#include <climits>

#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_settings.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/rtl/exceptions.h"

namespace zt {

using platform::Int64;
using platform::TClassBuilder;
using platform::TClassInfo;

namespace {

// Each option bit with its property.
struct TOptionProperty {
  TZTParaOption option;
  TZTParaInfoProperty property;
};
// Lets AssignSelectedProperties, IsEqual and ExcludeUnmodifiedProperties treat options one by one
// under their property flags. An option with a property of its own takes part in those methods
// through its row here.
constexpr TOptionProperty kOptionProperties[] = {
    {ztpaoNoWrap, ztpiNoWrap},
    {ztpaoReadOnly, ztpiReadOnly},
    {ztpaoStyleProtect, ztpiStyleProtect},
    {ztpaoDoNotWantReturns, ztpiDoNotWantReturns},
    {ztpaoKeepLinesTogether, ztpiKeepLinesTogether},
    {ztpaoKeepWithNext, ztpiKeepWithNext},
};

}  // namespace

// ---- TCustomZTParaInfo ----

const TClassInfo& TCustomZTParaInfo::StaticClassInfo() {
  using P = TCustomZTParaInfo;
  // Built once, on the first call, and shared afterwards. The defaults given here agree with those
  // of the INI form, such as 100 with ztlsPercent for line spacing, and have to be changed
  // together with them.
  static const TClassInfo info =
      TClassBuilder<P>("TCustomZTParaInfo", &TCustomZTInfo::StaticClassInfo())
          .Int("FirstIndent", &P::FirstIndent, &P::SetFirstIndent).Default(0)
          .Int("LeftIndent", &P::LeftIndent, &P::SetLeftIndent).Default(0)
          .Int("RightIndent", &P::RightIndent, &P::SetRightIndent).Default(0)
          .Int("SpaceBefore", &P::SpaceBefore, &P::SetSpaceBefore).Default(0)
          .Int("SpaceAfter", &P::SpaceAfter, &P::SetSpaceAfter).Default(0)
          .Int("LineSpacing", &P::LineSpacing, &P::SetLineSpacing).Default(100)
          .Enum("LineSpacingType", &P::LineSpacingType, &P::SetLineSpacingType,
                {"ztlsPercent", "ztlsSpaceBetween", "ztlsLineHeightAtLeast", "ztlsLineHeightExact"})
          .Default(ztlsPercent)
          .Enum("Alignment", &P::Alignment, &P::SetAlignment, {"ztaLeft", "ztaRight", "ztaCenter", "ztaJustify"})
          .Default(ztaLeft)
          .Object("Border", [](P& p) { return p.Border(); })
          .Object("Background", [](P& p) { return p.Background(); })
          .SetOf("Options", [](P& p) { return p.FOptions.bits; },
                 [](P& p, std::uint64_t v) { p.FOptions = TZTParaOptions::FromBits(v); },
                 {"ztpaoNoWrap", "ztpaoReadOnly", "ztpaoStyleProtect", "ztpaoDoNotWantReturns",
                  "ztpaoKeepLinesTogether", "ztpaoKeepWithNext", "ztpaoWidowOrphanControl"})
          .Default(0)
          .Enum("BiDiMode", &P::BiDiMode, &P::SetBiDiMode, {"ztbdUnspecified", "ztbdLeftToRight", "ztbdRightToLeft"})
          .Default(ztbdUnspecified)
          .Int("OutlineLevel", &P::OutlineLevel, &P::SetOutlineLevel).Default(0)
          .Collection("Tabs", [](P& p) { return p.Tabs(); })
          .NoFactory()
          .Build();
  return info;
}

TCustomZTParaInfo::TCustomZTParaInfo(TCollection* collection) : TCustomZTInfo(collection) {
  // The same name is the fallback when an INI section holds none.
  FName = "Paragraph Style";
}

// Copies the paragraph fields when the source is a paragraph style, then lets the base class copy
// the common part. A source of another kind goes straight to the base class.
void TCustomZTParaInfo::Assign(const TPersistent& source) {
  if (const auto* p = dynamic_cast<const TCustomZTParaInfo*>(&source)) {
    // Assigning a style to itself ends here, before nested objects such as the tab list are asked
    // to copy from themselves.
    if (p == this) return;
    FFirstIndent = p->FFirstIndent;
    FLeftIndent = p->FLeftIndent;
    FRightIndent = p->FRightIndent;
    FAlignment = p->FAlignment;
    SetSpaceBefore(p->FSpaceBefore);
    SetSpaceAfter(p->FSpaceAfter);
    FLineSpacing = p->FLineSpacing;
    FLineSpacingType = p->FLineSpacingType;
    FBackground.Assign(p->FBackground);
    FBorder.Assign(p->FBorder);
    FTabs.Assign(p->FTabs);
    FOptions = p->FOptions;
    FBiDiMode = p->FBiDiMode;
    FOutlineLevel = p->FOutlineLevel;
  }
  TCustomZTInfo::Assign(source);
}

// Overwrites just the properties named in Props and leaves the rest of this style, including its
// name, as it was.
void TCustomZTParaInfo::AssignSelectedProperties(const TCustomZTParaInfo& Source, TZTParaInfoProperties Props) {
  if (&Source == this) return;
  if (Props.Contains(ztpiFirstIndent)) FFirstIndent = Source.FFirstIndent;
  if (Props.Contains(ztpiLeftIndent)) FLeftIndent = Source.FLeftIndent;
  if (Props.Contains(ztpiRightIndent)) FRightIndent = Source.FRightIndent;
  if (Props.Contains(ztpiSpaceBefore)) SetSpaceBefore(Source.FSpaceBefore);
  if (Props.Contains(ztpiSpaceAfter)) SetSpaceAfter(Source.FSpaceAfter);
  if (Props.Contains(ztpiAlignment)) FAlignment = Source.FAlignment;
  if (Props.Contains(ztpiLineSpacing)) FLineSpacing = Source.FLineSpacing;
  if (Props.Contains(ztpiLineSpacingType)) FLineSpacingType = Source.FLineSpacingType;
  // Background and border receive the whole set and pick out their own flags, since each side and
  // colour is a separate property.
  FBackground.AssignValidProperties(Source.FBackground, Props);
  FBorder.AssignValidProperties(Source.FBorder, Props);
  for (const TOptionProperty& op : kOptionProperties) {
    if (!Props.Contains(op.property)) continue;
    // A selected option is copied in both directions: if the source has it off, it is switched off
    // here too.
    if (Source.FOptions.Contains(op.option)) FOptions.Include(op.option);
    else FOptions.Exclude(op.option);
  }
  if (Props.Contains(ztpiTabs)) FTabs.Assign(Source.FTabs);
  if (Props.Contains(ztpiBiDiMode)) FBiDiMode = Source.FBiDiMode;
  if (Props.Contains(ztpiOutlineLevel)) FOutlineLevel = Source.FOutlineLevel;
}

// Compares every paragraph field, with options as one whole set. The two flags are unused at this
// level; TParaInfo's override applies the one for references. Names count only while the global
// ZTCompareStyleNames is on.
bool TCustomZTParaInfo::IsSimpleEqual(const TCustomZTInfo& Value, bool, bool) const {
  const auto* v = dynamic_cast<const TCustomZTParaInfo*>(&Value);
  if (!v) return false;
  return FAlignment == v->FAlignment && FFirstIndent == v->FFirstIndent && FLeftIndent == v->FLeftIndent &&
         FRightIndent == v->FRightIndent && FSpaceBefore == v->FSpaceBefore && FSpaceAfter == v->FSpaceAfter &&
         FLineSpacing == v->FLineSpacing && FLineSpacingType == v->FLineSpacingType && FOptions == v->FOptions &&
         FBiDiMode == v->FBiDiMode && FOutlineLevel == v->FOutlineLevel && FBackground.IsEqual(v->FBackground) &&
         FTabs.IsEqual(v->FTabs) && FBorder.IsEqual(v->FBorder) && (!ZTCompareStyleNames || FName == v->FName);
}

// Equality with exceptions: a difference in a property listed in IgnoreList does not count. The
// name has no flag in the list and depends on ZTCompareStyleNames alone.
bool TCustomZTParaInfo::IsEqual(const TCustomZTParaInfo& Value, TZTParaInfoProperties IgnoreList) const {
  // An ignored property passes as equal. The comparison is evaluated before the lambda is entered,
  // so ignoring a property changes the result but saves no work.
  const auto same = [&](TZTParaInfoProperty p, bool equal) { return IgnoreList.Contains(p) || equal; };
  if (!same(ztpiAlignment, FAlignment == Value.FAlignment) ||
      !same(ztpiFirstIndent, FFirstIndent == Value.FFirstIndent) ||
      !same(ztpiLeftIndent, FLeftIndent == Value.FLeftIndent) ||
      !same(ztpiRightIndent, FRightIndent == Value.FRightIndent) ||
      !same(ztpiSpaceBefore, FSpaceBefore == Value.FSpaceBefore) ||
      !same(ztpiSpaceAfter, FSpaceAfter == Value.FSpaceAfter) ||
      !same(ztpiLineSpacing, FLineSpacing == Value.FLineSpacing) ||
      !same(ztpiLineSpacingType, FLineSpacingType == Value.FLineSpacingType)) {
    return false;
  }
  for (const TOptionProperty& op : kOptionProperties) {
    if (!same(op.property, FOptions.Contains(op.option) == Value.FOptions.Contains(op.option))) return false;
  }
  if (!same(ztpiBiDiMode, FBiDiMode == Value.FBiDiMode) ||
      !same(ztpiOutlineLevel, FOutlineLevel == Value.FOutlineLevel) ||
      !same(ztpiTabs, FTabs.IsEqual(Value.FTabs))) {
    return false;
  }
  // The ignore list is handed on because borders and backgrounds have a flag for each colour,
  // width and side.
  if (!FBackground.IsEqual_Para(Value.FBackground, IgnoreList) || !FBorder.IsEqual_Para(Value.FBorder, IgnoreList)) {
    return false;
  }
  return !ZTCompareStyleNames || FName == Value.FName;
}

bool TCustomZTParaInfo::HasCustomLineSpacing() const {
  // Normal spacing is 100 for percent and 0 or less for the types measured in length. So 150
  // percent is custom, 100 percent is not, and an exact height of 20 is.
  return FLineSpacingType == ztlsPercent ? FLineSpacing != 100 : FLineSpacing > 0;
}

Integer TCustomZTParaInfo::UnitsWeightDivisor() const {
  // A style outside any sheet is scored as in pixels.
  const IZTStyleSheet* sheet = GetZTStyle();
  // At 96 dpi a pixel is 1440 / 96 = 15 twips, so the same distance is a number 15 times larger in
  // twips and each unit must weigh 15 times less.
  return sheet && sheet->Units() == ztstuTwips ? 15 : 1;
}

// Gives a higher score the more alike two styles are. Lengths add points by closeness, while
// matching enums and options add fixed bonuses whose size sets their importance: agreeing on
// read-only brings 100000, on keep-with-next 500. A value that is not a paragraph style gets the
// base class's score.
Integer TCustomZTParaInfo::SimilarityValue(const TCustomZTInfo& Value) const {
  const auto* v = dynamic_cast<const TCustomZTParaInfo*>(&Value);
  if (!v) return TCustomZTInfo::SimilarityValue(Value);
  const Integer k = UnitsWeightDivisor();
  // Integer division gives 66 for twips. A gap of 10 pixels is 150 twips, and 150 * 66 = 9900
  // stays close to 10 * 1000.
  const Integer w = 1000 / k;
  // The first term is widened so that the whole sum runs in 64 bits; ClampScore brings the total
  // back into Integer range at the end.
  Int64 r = Int64{GetIntSimilarity(FFirstIndent, v->FFirstIndent, w)} +
            GetIntSimilarity(FLeftIndent, v->FLeftIndent, w) + GetIntSimilarity(FRightIndent, v->FRightIndent, w) +
            GetIntSimilarity(FSpaceBefore, v->FSpaceBefore, w) + GetIntSimilarity(FSpaceAfter, v->FSpaceAfter, w);
  r += FBackground.SimilarityValue(v->FBackground, k);
  r += FTabs.SimilarityValue(v->FTabs, k);
  r += FBorder.SimilarityValue(v->FBorder, k);
  if (FAlignment == v->FAlignment) r += 50000;
  if (FBiDiMode == v->FBiDiMode) r += 10000;
  if (FOutlineLevel == v->FOutlineLevel) r += 50000;
  const auto sameBit = [&](TZTParaOption o) { return FOptions.Contains(o) == v->FOptions.Contains(o); };
  if (sameBit(ztpaoNoWrap)) r += 1000;
  if (sameBit(ztpaoReadOnly)) r += 100000;
  if (sameBit(ztpaoStyleProtect)) r += 1000;
  if (sameBit(ztpaoDoNotWantReturns)) r += 10000;
  if (sameBit(ztpaoKeepLinesTogether)) r += 500;
  if (sameBit(ztpaoKeepWithNext)) r += 500;
  if (FLineSpacingType == v->FLineSpacingType) {
    // A percentage does not depend on the sheet's units, so its weight stays 5000. For lengths in
    // twips it drops to 5000 / 15 = 333.
    r += GetIntSimilarity(FLineSpacing, v->FLineSpacing, FLineSpacingType == ztlsPercent ? 5000 : 5000 / k);
  } else if (HasCustomLineSpacing() != v->HasCustomLineSpacing()) {
    // Values of different spacing types can't be compared as numbers, so only their effect is
    // judged. 150 percent against a space-between of 0 costs 20000, while 100 percent against that
    // same 0 costs nothing because both are normal spacing.
    r -= 20000;
  }
  return ClampScore(r);
}

// Rewrites the stored lengths in NewUnits. The old units are known only through the sheet, so it
// must still report them when this runs, and a second call before the sheet switches would convert
// the numbers again.
void TCustomZTParaInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits) {
  const IZTStyleSheet* sheet = GetZTStyle();
  const auto conv = [&](TZTStyleLength v) { return ZTGetAsDifferentUnits(sheet, v, NewUnits); };
  FLeftIndent = conv(FLeftIndent);
  FFirstIndent = conv(FFirstIndent);
  FRightIndent = conv(FRightIndent);
  SetSpaceBefore(conv(FSpaceBefore));
  SetSpaceAfter(conv(FSpaceAfter));
  // A percentage is no length and would be corrupted by conversion.
  if (FLineSpacingType != ztlsPercent) FLineSpacing = conv(FLineSpacing);
  FTabs.ConvertToDifferentUnits(sheet, NewUnits);
  FBorder.ConvertToDifferentUnits(sheet, NewUnits);
  FBackground.ConvertToDifferentUnits(sheet, NewUnits);
}

// ---- TParaInfo ----

const TClassInfo& TParaInfo::StaticClassInfo() {
  // Adds to the inherited properties, with -1 as the default for both references, meaning no
  // style.
  static const TClassInfo info =
      TClassBuilder<TParaInfo>("TParaInfo", &TCustomZTParaInfo::StaticClassInfo())
          .Int("NextParaNo", &TParaInfo::NextParaNo, &TParaInfo::SetNextParaNo).Default(-1)
          .Int("DefStyleNo", &TParaInfo::DefStyleNo, &TParaInfo::SetDefStyleNo).Default(-1)
          .SetOf("ModifiedProperties1", [](TParaInfo& p) { return p.FModifiedProperties1.bits; },
                 [](TParaInfo& p, std::uint64_t v) {
                   // Goes in unshifted, because the first set's names start at the lowest
                   // property.
                   p.SetModifiedProperties1(TZTParaInfoProperties1::FromBits(v));
                 },
                 ZTParaInfoPropertyNames(ztpiFirstIndent, ztpiBorder_Vis_Bottom))
          .Default(0)
          // The second set starts at ztpiNoWrap: element i of the stream is bit ztpiNoWrap + i.
          .SetOf("ModifiedProperties2", [](TParaInfo& p) { return p.FModifiedProperties2.bits >> ztpiNoWrap; },
                 [](TParaInfo& p, std::uint64_t v) {
                   // Undoes the getter's shift: a streamed value of 1 becomes the ztpiNoWrap bit.
                   p.SetModifiedProperties2(TZTParaInfoProperties2::FromBits(v << ztpiNoWrap));
                 },
                 ZTParaInfoPropertyNames(ztpiNoWrap, ztpiOutlineLevel))
          .Default(0)
          .Build();
  return info;
}

TParaInfo::TParaInfo(TCollection* collection) : TCustomZTParaInfo(collection) {}

// References and modification marks are copied only from another TParaInfo. With a plainer
// paragraph style as source, this style keeps its own.
void TParaInfo::Assign(const TPersistent& source) {
  if (const auto* p = dynamic_cast<const TParaInfo*>(&source)) {
    FNextParaNo = p->FNextParaNo;
    FDefStyleNo = p->FDefStyleNo;
    FModifiedProperties1 = p->FModifiedProperties1;
    FModifiedProperties2 = p->FModifiedProperties2;
  }
  TCustomZTParaInfo::Assign(source);
}

// IgnoreReferences leaves out the two style numbers, which is needed when the styles come from
// different sheets, where the same index may mean a different style.
bool TParaInfo::IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const {
  if (!TCustomZTParaInfo::IsSimpleEqual(Value, IgnoreReferences, IgnoreID)) return false;
  const auto* v = dynamic_cast<const TParaInfo*>(&Value);
  // The other object has none of the extra fields, so the common comparison decides.
  if (!v) return true;
  return FModifiedProperties1 == v->FModifiedProperties1 && FModifiedProperties2 == v->FModifiedProperties2 &&
         FStyleTemplateId == v->FStyleTemplateId &&
         (IgnoreReferences || (FNextParaNo == v->FNextParaNo && FDefStyleNo == v->FDefStyleNo));
}

// Compares with a style from a sheet being merged in. Mapping turns an index in that sheet into an
// index here, so the next-style references can be compared although the numbering differs. Value
// is not const because its reference may be reset.
bool TParaInfo::IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& Mapping) const {
  // References are left out here and the next style is checked below through the mapping.
  const bool equal = IsSimpleEqual(Value, true, false);
  auto* v = dynamic_cast<TParaInfo*>(&Value);
  if (!equal || !v) return equal;
  const Integer n = v->FNextParaNo;
  // Value names no next style, so there is nothing to translate.
  if (n < 0) return true;
  if (n >= Mapping.Count()) {
    // The referenced source style is not merged yet.
    v->FNextParaNo = -1;
    return true;
  }
  // If Value points to style 2 and Mapping[2] is 5, the styles match only when this one's next
  // style is 5.
  return Mapping[n] == FNextParaNo;
}

// The two references can be ignored through their flags. The template id and the modification
// marks have no such flag, so they must match whenever both objects are TParaInfo.
bool TParaInfo::IsEqual(const TCustomZTParaInfo& Value, TZTParaInfoProperties IgnoreList) const {
  if (!TCustomZTParaInfo::IsEqual(Value, IgnoreList)) return false;
  const auto* v = dynamic_cast<const TParaInfo*>(&Value);
  if (!v) return true;
  return (IgnoreList.Contains(ztpiNextParaNo) || FNextParaNo == v->FNextParaNo) &&
         (IgnoreList.Contains(ztpiDefStyleNo) || FDefStyleNo == v->FDefStyleNo) &&
         FStyleTemplateId == v->FStyleTemplateId && FModifiedProperties1 == v->FModifiedProperties1 &&
         FModifiedProperties2 == v->FModifiedProperties2;
}

// Hands out pointers to the fields themselves, so a caller can renumber references in place. They
// are valid only as long as this style exists.
void TParaInfo::GetStyleReferences(std::vector<TZTStyleReference>& refs) {
  TCustomZTParaInfo::GetStyleReferences(refs);
  refs.push_back({&FNextParaNo, false});
  refs.push_back({&FDefStyleNo, true});
}

// Removes the hand-made mark from properties whose value equals the one in Source. It never sets a
// mark or changes a value, and properties outside PossibleProps keep their marks even when equal.
void TParaInfo::ExcludeUnmodifiedProperties(const TCustomZTParaInfo& Source, TZTParaInfoProperties PossibleProps) {
  const auto check = [&](TZTParaInfoProperty p, bool equal) {
    if (!equal || !PossibleProps.Contains(p)) return;
    // A property belongs to one of the two sets, so excluding it from both avoids asking which;
    // for the other set the call has no effect.
    FModifiedProperties1.Exclude(p);
    FModifiedProperties2.Exclude(p);
  };
  check(ztpiFirstIndent, FFirstIndent == Source.FirstIndent());
  check(ztpiLeftIndent, FLeftIndent == Source.LeftIndent());
  check(ztpiRightIndent, FRightIndent == Source.RightIndent());
  check(ztpiSpaceBefore, FSpaceBefore == Source.SpaceBefore());
  check(ztpiSpaceAfter, FSpaceAfter == Source.SpaceAfter());
  check(ztpiAlignment, FAlignment == Source.Alignment());
  check(ztpiLineSpacing, FLineSpacing == Source.LineSpacing());
  check(ztpiLineSpacingType, FLineSpacingType == Source.LineSpacingType());
  const TZTBackgroundRect& bg = *Source.Background();
  // Background and border are checked piece by piece, so a changed colour can stay marked while an
  // offset that equals the source's loses its mark.
  check(ztpiBackground_Color, FBackground.Color() == bg.Color());
  check(ztpiBackground_BO_Left, FBackground.BorderOffsets()->Left() == bg.BorderOffsets()->Left());
  check(ztpiBackground_BO_Top, FBackground.BorderOffsets()->Top() == bg.BorderOffsets()->Top());
  check(ztpiBackground_BO_Right, FBackground.BorderOffsets()->Right() == bg.BorderOffsets()->Right());
  check(ztpiBackground_BO_Bottom, FBackground.BorderOffsets()->Bottom() == bg.BorderOffsets()->Bottom());
  const TZTBorder& b = *Source.Border();
  check(ztpiBorder_Style, FBorder.Style() == b.Style());
  check(ztpiBorder_Color, FBorder.Color() == b.Color());
  check(ztpiBorder_Width, FBorder.Width() == b.Width());
  check(ztpiBorder_InternalWidth, FBorder.InternalWidth() == b.InternalWidth());
  check(ztpiBorder_BO_Left, FBorder.BorderOffsets()->Left() == b.BorderOffsets()->Left());
  check(ztpiBorder_BO_Top, FBorder.BorderOffsets()->Top() == b.BorderOffsets()->Top());
  check(ztpiBorder_BO_Right, FBorder.BorderOffsets()->Right() == b.BorderOffsets()->Right());
  check(ztpiBorder_BO_Bottom, FBorder.BorderOffsets()->Bottom() == b.BorderOffsets()->Bottom());
  check(ztpiBorder_Vis_Left, FBorder.VisibleBorders()->Left() == b.VisibleBorders()->Left());
  check(ztpiBorder_Vis_Top, FBorder.VisibleBorders()->Top() == b.VisibleBorders()->Top());
  check(ztpiBorder_Vis_Right, FBorder.VisibleBorders()->Right() == b.VisibleBorders()->Right());
  check(ztpiBorder_Vis_Bottom, FBorder.VisibleBorders()->Bottom() == b.VisibleBorders()->Bottom());
  for (const TOptionProperty& op : kOptionProperties) {
    check(op.property, FOptions.Contains(op.option) == Source.Options().Contains(op.option));
  }
  // The tab list has a single flag, so one differing stop keeps the mark for the whole list.
  check(ztpiTabs, FTabs.IsEqual(*Source.Tabs()));
  check(ztpiBiDiMode, FBiDiMode == Source.BiDiMode());
  check(ztpiOutlineLevel, FOutlineLevel == Source.OutlineLevel());
}

// ---- TErrParaInfo ----

IZTStyleSheet* TErrParaInfo::GetZTStyle() const { return FZTStyle; }

// ---- TParaInfos ----

const TClassInfo& TParaInfos::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TParaInfos>("TParaInfos", &TCustomZTInfos::StaticClassInfo()).NoFactory().Build();
  return info;
}

TParaInfos::TParaInfos(const TClassInfo& itemClass, TPersistent* owner) : TCustomZTInfos(itemClass, owner) {
  // Items casts without checking, so a class not derived from TParaInfo has to be refused here,
  // before any item can exist.
  if (!itemClass.InheritsFrom(TParaInfo::StaticClassInfo())) {
    throw platform::EComponentError(itemClass.Name() + " is not a paragraph style class");
  }
}

TParaInfos::~TParaInfos() = default;

// A bad index gives the marked style instead of failing, so callers can use the result without a
// null test. Writing to that result changes the one object shared by all bad indexes.
TParaInfo* TParaInfos::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) return InvalidItem();
  return static_cast<TParaInfo*>(TCollection::Items(Index));
}

TParaInfo* TParaInfos::InvalidItem() const {
  if (FInvalidItem) return FInvalidItem.get();
  auto* sheet = dynamic_cast<TZTStyle*>(GetOwner());
  if (!sheet) throw platform::EInvalidCast("Invalid class typecast");
  // This style is in no collection through which it could find a sheet, so it is given one
  // directly and returns it from GetZTStyle.
  auto err = std::make_unique<TErrParaInfo>(sheet);
  // Starting from the first style keeps the look familiar. It must come before the settings below,
  // which the copy would otherwise overwrite.
  if (Count() > 0) err->Assign(*TCollection::Items(0));
  err->SetSpaceBefore(sheet->PixelsToUnits(3));
  err->SetSpaceAfter(sheet->PixelsToUnits(3));
  err->SetLeftIndent(sheet->PixelsToUnits(3));
  err->SetRightIndent(sheet->PixelsToUnits(3));
  TZTBorder& border = *err->Border();
  // The red frame makes a paragraph with a bad style number stand out on screen.
  border.SetStyle(ztbSingle);
  border.SetColor(platform::clRed);
  border.SetWidth(sheet->PixelsToUnits(2));
  border.BorderOffsets()->SetAll(sheet->PixelsToUnits(1));
  // Stored only when complete, so an exception during setup leaves no half-made item behind.
  FInvalidItem = std::move(err);
  return FInvalidItem.get();
}

void TParaInfos::SetInvalidItem(const TParaInfo* value) {
  TParaInfo* err = InvalidItem();
  // The values are copied and the caller keeps its object. A null value leaves the marked style as
  // it is, and its own pointer is skipped as there is nothing to copy.
  if (value && value != err) err->Assign(*value);
}

// Finds a style that agrees with Style on the properties in Mask, or returns -1. Callers can then
// add a new style only when none fits.
Integer TParaInfos::FindSuchStyle(Integer BaseStyle, const TParaInfo& Style, TZTParaInfoProperties Mask) const {
  // IsEqual expects what to ignore, so the mask is inverted: with only ztpiAlignment in Mask,
  // every other property flag is ignored.
  const TZTParaInfoProperties ignore = ZTAllParaInfoProperties - Mask;
  // The base style is tried first and wins over earlier matches: if styles 1 and 4 both fit and
  // the base is 4, the result is 4.
  if (Style.IsEqual(*Items(BaseStyle), ignore)) return BaseStyle;
  for (Integer i = 0; i < Count(); ++i) {
    if (i != BaseStyle && Style.IsEqual(*Items(i), ignore)) return i;
  }
  return -1;
}

// Finds a style like BaseStyle but with the wanted alignment; the base itself is returned if it
// already has it.
Integer TParaInfos::FindStyleWithAlignment(Integer BaseStyle, TZTAlignment Alignment) const {
  const TParaInfo& base = *Items(BaseStyle);
  if (base.Alignment() == Alignment) return BaseStyle;
  for (Integer i = 0; i < Count(); ++i) {
    if (i == BaseStyle) continue;
    const TParaInfo& style = *Items(i);
    // The cheap alignment test runs first. The full comparison then ignores alignment alone, so
    // template id and modification marks must agree as well.
    if (style.Alignment() == Alignment && base.IsEqual(style, {ztpiAlignment})) return i;
  }
  return -1;
}

void RegisterParaStyleClasses() {
  // Streaming creates collection items by class name, so both item classes, styles and tab stops,
  // must be registered before a sheet that names them is read.
  platform::RegisterClasses({&TParaInfo::StaticClassInfo(), &TZTTabInfo::StaticClassInfo()});
}

}  // namespace zt
