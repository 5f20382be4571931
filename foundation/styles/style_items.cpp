/*
 * Implements what text, paragraph and other style kinds share: the common properties, their INI
 * form, unit conversion and the merging of one style collection into another. A merge first checks
 * the source's references, then finds or appends a target for each source style and records its
 * index in Mapping. Only after that are the references inside the appended styles translated
 * through Mapping. Derived styles steer this through virtual methods for equality, similarity and
 * references; the base versions of the equality tests report no match, so a style kind without
 * overrides is appended by a smart merge.
 */
#include "foundation/styles/style_items.h"

#include <array>
#include <memory>

#include "foundation/device_units.h"
#include "foundation/styles/style_ini.h"
#include "foundation/zt_settings.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// Indexed by the numeric value of TZTFontInfoProperty, so the order has to follow that
// enumeration.
const std::array<const char*, 36> kFontInfoPropertyNames = {
    "ztfiFontName", "ztfiSize", "ztfiCharset", "ztfiUnicode", "ztfiBold", "ztfiItalic", "ztfiUnderline",
    "ztfiStrikeout", "ztfiOverline", "ztfiAllCaps", "ztfiSubSuperScriptType", "ztfiVShift", "ztfiColor",
    "ztfiBackColor", "ztfiJump", "ztfiHoverBackColor", "ztfiHoverColor", "ztfiHoverUnderline",
    "ztfiJumpCursor", "ztfiNextStyleNo", "ztfiProtection", "ztfiCharScale", "ztfiBaseStyleNo",
    "ztfiBiDiMode", "ztfiCharSpacing", "ztfiHTMLCode", "ztfiRTFCode", "ztfiHidden", "ztfiUnderlineType",
    "ztfiUnderlineColor", "ztfiHoverUnderlineColor", "ztfiCustom", "ztfiCustom2", "ztfiCustom3",
    "ztfiCustom4", "ztfiCustom5"};

// Indexed by TZTParaInfoProperty in the same way; a name inserted out of order would shift the
// ones after it.
const char* const kParaPropertyNames[] = {
    "ztpiFirstIndent", "ztpiLeftIndent", "ztpiRightIndent", "ztpiSpaceBefore", "ztpiSpaceAfter",
    "ztpiAlignment", "ztpiNextParaNo", "ztpiDefStyleNo", "ztpiLineSpacing", "ztpiLineSpacingType",
    "ztpiBackground_Color", "ztpiBackground_BO_Left", "ztpiBackground_BO_Top", "ztpiBackground_BO_Right",
    "ztpiBackground_BO_Bottom", "ztpiBorder_Color", "ztpiBorder_Style", "ztpiBorder_Width",
    "ztpiBorder_InternalWidth", "ztpiBorder_BO_Left", "ztpiBorder_BO_Top", "ztpiBorder_BO_Right",
    "ztpiBorder_BO_Bottom", "ztpiBorder_Vis_Left", "ztpiBorder_Vis_Top", "ztpiBorder_Vis_Right",
    "ztpiBorder_Vis_Bottom", "ztpiNoWrap", "ztpiReadOnly", "ztpiStyleProtect", "ztpiDoNotWantReturns",
    "ztpiKeepLinesTogether", "ztpiKeepWithNext", "ztpiTabs", "ztpiBiDiMode", "ztpiOutlineLevel",
    "ztpiCustom", "ztpiCustom2", "ztpiCustom3", "ztpiCustom4", "ztpiCustom5"};

}  // namespace

std::vector<std::string> ZTFontInfoPropertyNames(TZTFontInfoProperty first, TZTFontInfoProperty last) {
  // The property last is included, hence the + 1 for the end iterator.
  return {kFontInfoPropertyNames.begin() + first, kFontInfoPropertyNames.begin() + last + 1};
}

std::vector<std::string> ZTParaInfoPropertyNames(TZTParaInfoProperty first, TZTParaInfoProperty last) {
  return std::vector<std::string>(kParaPropertyNames + first, kParaPropertyNames + last + 1);
}


using platform::Integer;
using platform::TClassBuilder;
using platform::TClassInfo;

TZTStyleLength ZTGetAsDifferentUnits(const IZTStyleSheet* sheet, TZTStyleLength value, TZTStyleUnits units) {
  // A style sheet does its own conversion; the screen resolution below serves styles without one.
  if (sheet) return sheet->GetAsDifferentUnits(value, units);
  const long double ppi = GetScreenPixelsPerInch();
  // At 96 pixels per inch, 10 pixels become 10 / 96 * 1440 = 150 twips.
  if (units == ztstuTwips) return static_cast<TZTStyleLength>(platform::Round(value / ppi * 1440.0L));
  const Integer pixels = static_cast<Integer>(platform::Round(value / 1440.0L * ppi));
  // A length other than zero stays visible: at 96 pixels per inch 7 twips are 0.47 pixels, which
  // rounds to 0 and is raised to 1. Negative lengths keep their sign as -1.
  if (pixels == 0 && value > 0) return 1;
  if (pixels == 0 && value < 0) return -1;
  return pixels;
}

// ---- TCustomZTInfo ----

const TClassInfo& TCustomZTInfo::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomZTInfo>("TCustomZTInfo", &TCollectionItem::StaticClassInfo())
          .Int("BaseStyleNo", &TCustomZTInfo::BaseStyleNo, &TCustomZTInfo::SetBaseStyleNo).Default(-1)
          .String("StyleName", &TCustomZTInfo::StyleName, &TCustomZTInfo::SetStyleName)
          .Bool("Standard", &TCustomZTInfo::Standard, &TCustomZTInfo::SetStandard).Default(1)
          .Int("StyleTemplateId", &TCustomZTInfo::StyleTemplateId, &TCustomZTInfo::SetStyleTemplateId).Default(-1)
          .NoFactory()
          .Build();
  return info;
}

TCustomZTInfo::TCustomZTInfo(TCollection* collection) : TCollectionItem(collection) {}

void TCustomZTInfo::Assign(const TPersistent& source) {
  const auto* info = dynamic_cast<const TCustomZTInfo*>(&source);
  if (!info) {
    // A source that is no style is left to the base class to handle or refuse.
    TCollectionItem::Assign(source);
    return;
  }
  FBaseStyleNo = info->FBaseStyleNo;
  FName = info->FName;
  FStandard = info->FStandard;
  FStyleTemplateId = info->FStyleTemplateId;
}

IZTStyleSheet* TCustomZTInfo::GetZTStyle() const {
  // A style outside a style collection has no sheet here; a class such as TErrParaInfo overrides
  // this to supply one.
  const auto* infos = dynamic_cast<const TCustomZTInfos*>(Collection());
  return infos ? infos->GetZTStyle() : nullptr;
}

bool TCustomZTInfo::IsSimpleEqual(const TCustomZTInfo&, bool, bool) const { return false; }

bool TCustomZTInfo::IsSimpleEqualEx(TCustomZTInfo&, const TZTIntegerList&) const { return false; }

Integer TCustomZTInfo::SimilarityValue(const TCustomZTInfo&) const { return 0; }

void TCustomZTInfo::GetStyleReferences(std::vector<TZTStyleReference>& refs) {
  // Hands out the address of the field, so that MergeWith can rewrite the number in place. False
  // marks a reference into the style's own collection, not to a text style. Overrides have to
  // report their further references, or these keep the source's numbering after a merge.
  refs.push_back({&FBaseStyleNo, false});
}

bool TCustomZTInfo::IsMergeMapCandidate(const TCustomZTInfo&, Integer) const { return true; }

// ---- TCustomZTInfos ----

const TClassInfo& TCustomZTInfos::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomZTInfos>("TCustomZTInfos", &TCollection::StaticClassInfo()).NoFactory().Build();
  return info;
}

TCustomZTInfos::TCustomZTInfos(const TClassInfo& itemClass, TPersistent* owner) : TCollection(itemClass, owner) {
  // The static_cast to TCustomZTInfo in AppendCopy relies on this check.
  if (!itemClass.InheritsFrom(TCustomZTInfo::StaticClassInfo())) {
    throw platform::EComponentError(itemClass.Name() + " is not a style class");
  }
}

IZTStyleSheet* TCustomZTInfos::GetZTStyle() const { return dynamic_cast<IZTStyleSheet*>(GetOwner()); }

void TCustomZTInfos::AssignTo(platform::TStringList& dest) const {
  dest.Clear();
  for (Integer i = 0; i < Count(); ++i) dest.Add(Info(i)->StyleName());
}

void TCustomZTInfos::ConvertToDifferentUnits(TZTStyleUnits NewUnits) {
  for (Integer i = 0; i < Count(); ++i) Info(i)->ConvertToDifferentUnits(NewUnits);
}

// Later stages are tried only when the earlier ones offer no candidate at all. Within a stage the
// highest score wins and the lowest index wins a tie.
Integer TCustomZTInfos::FindClosest(const TCustomZTInfo& style) const {
  const Integer stages = style.MergeMapStageCount();
  for (Integer stage = 0; stage < stages; ++stage) {
    Integer best = -1, bestScore = 0;
    for (Integer j = 0; j < Count(); ++j) {
      const TCustomZTInfo& candidate = *Info(j);
      if (!style.IsMergeMapCandidate(candidate, stage)) continue;
      const Integer score = style.SimilarityValue(candidate);
      // The test for -1 accepts the first candidate whatever its score, so a zero or negative
      // score can still be the best.
      if (best == -1 || score > bestScore) {
        best = j;
        bestScore = score;
      }
    }
    if (best != -1) return best;
  }
  return -1;
}

// Runs before the target changes, because MergeWith later uses these numbers as indexes into the
// mappings. Own references are checked against the source's count, text style references against
// TextStyleMapping when there is one.
void TCustomZTInfos::CheckMergeReferences(TCustomZTInfos& Styles, const TZTIntegerList* TextStyleMapping) const {
  std::vector<TZTStyleReference> refs;
  for (Integer i = 0; i < Styles.Count(); ++i) {
    refs.clear();
    Styles.Info(i)->GetStyleReferences(refs);
    for (const TZTStyleReference& ref : refs) {
      const Integer r = *ref.value;
      // Negative numbers mean no reference and are left alone by the translation too.
      if (r < 0) continue;
      if (!ref.textStyle && r >= Styles.Count()) platform::ListIndexError(r);
      if (ref.textStyle && TextStyleMapping && r >= TextStyleMapping->Count()) platform::ListIndexError(r);
    }
  }
}

TCustomZTInfo* TCustomZTInfos::AppendCopy(const TCustomZTInfo& source, TPersistent* ZTData) {
  auto* added = static_cast<TCustomZTInfo*>(Add());
  added->AssignForMerge(source);
  // The sink is told before MergeWith translates references, so the added style still holds the
  // source's style numbers at this moment.
  if (auto* sink = dynamic_cast<IZTStyleAddedSink*>(ZTData)) sink->AfterAddStyle(added);
  return added;
}

// Expects an empty Mapping and adds one entry per source style, in order. While style i is
// compared, Mapping covers only styles 0 .. i-1, so an IsSimpleEqualEx override cannot look up a
// later number in it.
void TCustomZTInfos::SmartMerge(TCustomZTInfos& Styles, TZTIntegerList& Mapping, TPersistent* ZTData) {
  // Targets taken by numbered source styles are not given out again. If two equal numbered styles
  // meet one equal target style, the first maps to it and the second is appended, which keeps the
  // lists separate.
  TZTIntegerList usedByNumbered;
  auto usable = [&](Integer j) { return usedByNumbered.IndexOf(j) < 0; };
  for (Integer i = 0; i < Styles.Count(); ++i) {
    TCustomZTInfo& s = *Styles.Info(i);
    const bool numbered = s.HasNumbering();
    const bool reuse = !(ZTMergeNumberedListsAsNew && numbered);
    Integer target = -1;
    if (reuse) {
      // The same index is preferred, so merging equal sheets maps each reusable style to its own
      // position even when duplicates exist. Otherwise the first usable match is taken.
      if (i < Count() && Info(i)->IsSimpleEqualEx(s, Mapping) && usable(i)) {
        target = i;
      } else {
        // Count() includes styles appended earlier in this merge, so they can be reused as well.
        for (Integer j = 0; j < Count(); ++j) {
          if (Info(j)->IsSimpleEqualEx(s, Mapping) && usable(j)) {
            target = j;
            break;
          }
        }
      }
    }
    if (target == -1) target = AppendCopy(s, ZTData)->Index();
    Mapping.Add(target);
    if (numbered) usedByNumbered.Add(target);
  }
}

void TCustomZTInfos::MergeWith(TCustomZTInfos& Styles, TZTStyleMergeMode Mode, TZTIntegerList& Mapping,
                               const TZTIntegerList* TextStyleMapping, TPersistent* ZTData) {
  if (&Styles == this) {
    // Merging into itself: work from a copy, so the source does not grow or change underway.
    TCustomZTInfos copy(ItemClass(), GetOwner());
    copy.Assign(*this);
    MergeWith(copy, Mode, Mapping, TextStyleMapping, ZTData);
    return;
  }
  // Done before Mapping is cleared or a style is added, so an invalid reference throws with both
  // unchanged. Map mode adds no styles and therefore translates no references.
  if (Mode != zts_merge_Map) CheckMergeReferences(Styles, TextStyleMapping);
  Mapping.Clear();
  // Styles from this index on are the ones added by the merge; those before it keep their
  // references.
  const Integer oldCount = Count();
  switch (Mode) {
    case zts_merge_SmartMerge:
      SmartMerge(Styles, Mapping, ZTData);
      break;
    case zts_merge_Map:
      for (Integer i = 0; i < Styles.Count(); ++i) Mapping.Add(FindClosest(*Styles.Info(i)));
      break;
    case zts_merge_Append:
      for (Integer i = 0; i < Styles.Count(); ++i) {
        // The count before appending is the index the copy will get.
        Mapping.Add(Count());
        AppendCopy(*Styles.Info(i), ZTData);
      }
      break;
  }
  std::vector<TZTStyleReference> refs;
  // Translation waits until Mapping is complete because a style may refer to a later one.
  // Appending two styles to a collection of three gives the mapping 3, 4, so an added style with
  // BaseStyleNo 1 ends with 4.
  for (Integer i = oldCount; i < Count(); ++i) {
    TCustomZTInfo& added = *Info(i);
    if (ZTMergedStylesNotStandard) added.SetStandard(false);
    refs.clear();
    added.GetStyleReferences(refs);
    for (const TZTStyleReference& ref : refs) {
      if (*ref.value < 0) continue;
      if (!ref.textStyle) *ref.value = Mapping[*ref.value];
      else if (TextStyleMapping) *ref.value = (*TextStyleMapping)[*ref.value];
    }
  }
}

// ---- INI form

void TCustomZTInfo::SaveCommonToINI(platform::TCustomIniFile& ini, const std::string& Section,
                                    const std::string& fs) const {
  // Written even when empty, since the default name on loading is chosen by the caller.
  IniWriteString(ini, Section, IniKey(fs, "StyleName"), FName);
  IniWriteInteger(ini, Section, IniKey(fs, "BaseStyleNo"), FBaseStyleNo, -1);
  IniWriteInteger(ini, Section, IniKey(fs, "Standard"), FStandard ? 1 : 0, 1);
  IniWriteInteger(ini, Section, IniKey(fs, "StyleTemplateId"), FStyleTemplateId, -1);
}

void TCustomZTInfo::LoadCommonFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs,
                                      const std::string& DefName) {
  FName = IniReadString(ini, Section, IniKey(fs, "StyleName"), DefName);
  FBaseStyleNo = IniReadInteger(ini, Section, IniKey(fs, "BaseStyleNo"), -1);
  // Only the low byte counts: 256 reads as false, while -1 reads as true.
  FStandard = (IniReadInteger(ini, Section, IniKey(fs, "Standard"), 1) & 0xFF) != 0;
  FStyleTemplateId = IniReadInteger(ini, Section, IniKey(fs, "StyleTemplateId"), -1);
}

}  // namespace zt
