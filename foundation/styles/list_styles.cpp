/*
 * Keeps list styles as collections of levels with an identifier, and finds the one in a collection
 * that matches a given style or set of levels. Assigning, comparing and converting a style hand
 * the levels to the level collection; the style itself adds the preview flag, the identifier and
 * the common properties. The identifier is drawn when first needed, so even a comparison or a save
 * can fix it. Both searches ignore identifiers and can add a copy when nothing matches.
 */
#include "foundation/styles/list_styles.h"

#include <algorithm>

#include "platform/classes/class_builder.h"
#include "platform/classes/classes_errors.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/random.h"

namespace zt {

// ---- TZTListInfo ----

TZTListInfo::TZTListInfo(TCollection* collection) : TCustomZTInfo(collection), FLevels(this) {
  FName = "List Style";
}

TZTListInfo::~TZTListInfo() = default;

const platform::TClassInfo& TZTListInfo::StaticClassInfo() {
  using S = TZTListInfo;
  static const platform::TClassInfo info =
      platform::TClassBuilder<S>("TZTListInfo", &TCustomZTInfo::StaticClassInfo())
          .Collection("Levels", [](S& s) { return &s.Levels(); })
          .Bool("OneLevelPreview", &S::OneLevelPreview, &S::SetOneLevelPreview)
          .Default(0)
          .Build();
  return info;
}

void TZTListInfo::DefineProperties(platform::TFiler& filer) {
  TCustomZTInfo::DefineProperties(filer);
  filer.DefineProperty(
      "LstID", [this](platform::TReader& r) { FListID = r.ReadInteger(); },
      [this](platform::TWriter& w) { w.WriteInteger(ListID()); }, true);
}

void TZTListInfo::Assign(const TPersistent& source) {
  if (const auto* src = dynamic_cast<const TZTListInfo*>(&source); src && src != this) {
    FLevels.Assign(src->FLevels);
    FOneLevelPreview = src->FOneLevelPreview;
    // A style outside a TZTListInfos collection, or in one that does not allow it, keeps its own
    // identifier. Copying it within one collection would give two styles the same identity.
    const auto* infos = dynamic_cast<const TZTListInfos*>(Collection());
    if (infos && infos->AllowAssignListID()) FListID = src->ListID();
  }
  TCustomZTInfo::Assign(source);
}

// Takes over the identifier whatever AllowAssignListID says, so a merged style keeps the identity
// it had in its source.
void TZTListInfo::AssignForMerge(const TCustomZTInfo& source) {
  Assign(source);
  if (const auto* src = dynamic_cast<const TZTListInfo*>(&source)) FListID = src->ListID();
}

void TZTListInfo::SetLevels(const TZTListLevelCollection& value) {
  if (&value != &FLevels) FLevels.Assign(value);
}

// 0 means "not drawn yet", and Random can return it, hence a loop and not a single draw. The field
// is mutable because const callers such as SaveToINI may be the first to ask.
Integer TZTListInfo::ListID() const {
  while (FListID == 0) FListID = platform::Random(2147483647);
  return FListID;
}

bool TZTListInfo::IsSimpleEqual(const TCustomZTInfo& Value, bool /*IgnoreReferences*/, bool IgnoreID) const {
  const auto* v = dynamic_cast<const TZTListInfo*>(&Value);
  if (!v) return false;
  if (FOneLevelPreview != v->FOneLevelPreview || FLevels.Count() != v->FLevels.Count()) return false;
  // Styles without an identifier each draw one here, so two new styles with equal levels will
  // almost certainly differ unless IgnoreID is set.
  if (!IgnoreID && ListID() != v->ListID()) return false;
  if (!FLevels.IsSimpleEqual(v->FLevels)) return false;
  // Names count only while ZTCompareStyleNames is set.
  return !ZTCompareStyleNames || StyleName() == v->StyleName();
}

bool TZTListInfo::IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& /*Mapping*/) const {
  return IsSimpleEqual(Value, true, false);
}

// Scores the levels pairwise and takes 100 off for each level without a partner: with 9 levels
// against 7, seven pairs are scored and 200 is subtracted. The result can be negative, so below
// the 0 returned for another class: three levels against none, with different identifiers and
// preview flags, give -300.
Integer TZTListInfo::SimilarityValue(const TCustomZTInfo& Value) const {
  const auto* v = dynamic_cast<const TZTListInfo*>(&Value);
  if (!v) return 0;
  Integer result = 0;
  if (ListID() == v->ListID()) result += 50;
  if (FOneLevelPreview == v->FOneLevelPreview) result += 100;
  const Integer common = std::min(FLevels.Count(), v->FLevels.Count());
  for (Integer i = 0; i < common; ++i) result += FLevels.Items(i)->SimilarityValue(*v->FLevels.Items(i));
  result -= 100 * (std::max(FLevels.Count(), v->FLevels.Count()) - common);
  return result;
}

void TZTListInfo::ConvertToDifferentUnits(TZTStyleUnits NewUnits) {
  FLevels.ConvertToDifferentUnits(NewUnits, GetZTStyle());
}

bool TZTListInfo::HasNumbering() const {
  for (Integer i = 0; i < FLevels.Count(); ++i) {
    if (FLevels.Items(i)->HasNumbering()) return true;
  }
  return false;
}

bool TZTListInfo::AllNumbered() const {
  for (Integer i = 0; i < FLevels.Count(); ++i) {
    if (!FLevels.Items(i)->HasNumbering()) return false;
  }
  return true;
}

bool TZTListInfo::HasVariableWidth() const {
  for (Integer i = 0; i < FLevels.Count(); ++i) {
    if (FLevels.Items(i)->HasVariableWidth()) return true;
  }
  return false;
}

// ---- TZTListInfos ----

TZTListInfos::TZTListInfos(TPersistent* owner, const platform::TClassInfo& itemClass)
    : TCustomZTInfos(itemClass, owner) {
  // Add, Insert and Items cast without a check, so an item class of another kind has to be refused
  // before any item exists.
  if (!itemClass.InheritsFrom(TZTListInfo::StaticClassInfo())) {
    throw platform::EComponentError(itemClass.Name() + " is not a list style class");
  }
}

Integer TZTListInfos::FindSuchStyle(const TZTListInfo& Style, bool AddIfNotFound) {
  for (Integer i = 0; i < Count(); ++i) {
    // The identifier is ignored, so a style with the same content is reused even when its identity
    // differs.
    if (Items(i)->IsSimpleEqual(Style, false, true)) return i;
  }
  if (!AddIfNotFound) return -1;
  TZTListInfo* added = Add();
  added->Assign(Style);
  // Set after Assign, which copies the common properties and could otherwise overwrite it.
  if (ZTMergedStylesNotStandard) added->SetStandard(false);
  return added->Index();
}

Integer TZTListInfos::FindStyleWithLevels(const TZTListLevelCollection& Levels, const std::string& StyleNameForAdding,
                                          bool AddIfNotFound) {
  for (Integer i = 0; i < Count(); ++i) {
    // Levels alone decide: a style found this way may have another name or preview flag than a
    // newly added one would get.
    if (Items(i)->Levels().IsSimpleEqual(Levels)) return i;
  }
  if (!AddIfNotFound) return -1;
  TZTListInfo* added = Add();
  if (ZTMergedStylesNotStandard) added->SetStandard(false);
  added->SetStyleName(StyleNameForAdding);
  added->SetOneLevelPreview(true);
  added->SetLevels(Levels);
  return added->Index();
}

// Compares addresses as TComponent, so any component can be passed; one that no level uses changes
// nothing.
void TZTListInfos::RemoveImageListReferences(const platform::TComponent* Component) {
  if (!Component) return;
  for (Integer i = 0; i < Count(); ++i) {
    TZTListLevelCollection& levels = Items(i)->Levels();
    for (Integer j = 0; j < levels.Count(); ++j) {
      TZTListLevel* level = levels.Items(j);
      if (level->ImageList() && static_cast<const platform::TComponent*>(level->ImageList()) == Component) {
        // The setter is used, not the field, because the level's free-notification handler belongs
        // to the reference.
        level->SetImageList(nullptr);
      }
    }
  }
}

}  // namespace zt
