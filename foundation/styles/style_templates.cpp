/*
 * Resolves named, inheritable templates into concrete text and paragraph styles and maintains the
 * tree they inherit through. A parent is held in two forms: FParentId is the stored number, while
 * FParent and the parent's FChildren are the live links that the chain walks follow. SetParentId
 * makes the links one at a time and UpdateParentReferences rebuilds them in bulk; a number
 * recorded while the owner is loading stays unlinked until the latter runs. Applying a template
 * climbs FParent, takes a property from the nearest template that declares it, and then turns to
 * the paragraph's template, the Normal template or style 0 of the sheet for what is left. The
 * collection supplies identifiers' uniqueness, generated names, the Normal role and the INI round
 * trip.
 */
#include "foundation/styles/style_templates.h"

#include <algorithm>

#include "foundation/styles/style_ini.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/ini_file.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/format.h"
#include "platform/rtl/random.h"
#include "platform/rtl/string_list.h"

namespace zt {

using platform::Integer;
using platform::TClassBuilder;
using platform::TClassInfo;

// ---- Style objects of a template

IZTStyleSheet* ZTStyleTemplateSheet(const TPersistent* owner) {
  // The sheet is looked up through template and collection on each call and not stored, so a style
  // object follows its template into another collection. A template outside a collection yields
  // nullptr.
  const auto* t = dynamic_cast<const TZTStyleTemplate*>(owner);
  if (!t) return nullptr;
  const auto* templates = dynamic_cast<const TZTStyleTemplateCollection*>(t->Collection());
  return templates ? templates->GetZTStyle() : nullptr;
}

void ZTRaiseNotValidHere() { throw EZentrovaError(errNotValidHere); }

namespace {

// The common properties are not published on a template's style objects: written never, and
// a stream that holds one makes the reader fail through the setter.
template <class T>
TClassBuilder<T>& HideCommonProperties(TClassBuilder<T>& b) {
  // T is the template-held class, so &T::SetStyleName and its neighbours name the raising setters
  // of TZTTemplateStyle, which hide those of the style base class.
  return b.String("StyleName", &T::StyleName, &T::SetStyleName).Stored(false)
      .Int("BaseStyleNo", &T::BaseStyleNo, &T::SetBaseStyleNo).Stored(false)
      .Bool("Standard", &T::Standard, &T::SetStandard).Stored(false)
      .Int("StyleTemplateId", &T::StyleTemplateId, &T::SetStyleTemplateId).Stored(false);
}

}  // namespace

const TClassInfo& TZTSTFontInfo::StaticClassInfo() {
  // Built once, on the first call. HideCommonProperties returns a reference to b, so Build has to
  // run inside the lambda while b still exists.
  static const TClassInfo info = [] {
    TClassBuilder<TZTSTFontInfo> b("TZTSTFontInfo", &TCustomZTFontInfo::StaticClassInfo());
    return HideCommonProperties(b).Build();
  }();
  return info;
}

const TClassInfo& TZTSTParaInfo::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TZTSTParaInfo> b("TZTSTParaInfo", &TCustomZTParaInfo::StaticClassInfo());
    return HideCommonProperties(b).Build();
  }();
  return info;
}

// ---- TZTStyleTemplate

TZTStyleTemplate::TZTStyleTemplate(TCollection* collection)
    : TCollectionItem(nullptr),
      FTextStyle(std::make_unique<TZTSTFontInfo>(this)),
      FParaStyle(std::make_unique<TZTSTParaInfo>(this)),
      FListStyle(std::make_unique<TZTSTListInfo>(this)) {
  // Joining after the members exist: the collection names the template when it arrives.
  if (collection) SetCollection(collection);
}

// Unlinking has to happen here: once the base destructor runs, Notify's dynamic_cast no longer
// recognises the item, and parent and children would keep pointers to a dead template.
TZTStyleTemplate::~TZTStyleTemplate() { Unlink(); }

// Children become roots with ParentId -1 and are not handed to the grandparent. Running it twice,
// from Notify and then from the destructor, does no harm because the first run leaves no links
// behind.
void TZTStyleTemplate::Unlink() {
  LeaveParent();
  for (TZTStyleTemplate* child : FChildren) {
    child->FParent = nullptr;
    child->FParentId = -1;
  }
  FChildren.clear();
  if (TZTStyleTemplateCollection* templates = Templates(); templates && templates->FNormalStyleTemplate == this)
    templates->FNormalStyleTemplate = nullptr;
}

TZTStyleTemplateCollection* TZTStyleTemplate::Templates() const {
  return dynamic_cast<TZTStyleTemplateCollection*>(Collection());
}

// False outside a collection as well as during loading; SetParentId then just records the number.
bool TZTStyleTemplate::LinkingActive() const {
  const TZTStyleTemplateCollection* templates = Templates();
  return templates && !templates->OwnerLoading();
}

// The caller must have left any earlier parent and ruled out a circle. Otherwise this template
// would stay in the old parent's FChildren, or the chain would loop.
void TZTStyleTemplate::JoinParent(TZTStyleTemplate* parent) {
  FParent = parent;
  parent->FChildren.push_back(this);
}

void TZTStyleTemplate::LeaveParent() {
  // Drops the live link and leaves FParentId as it is; callers decide what the number becomes.
  if (!FParent) return;
  std::erase(FParent->FChildren, this);
  FParent = nullptr;
}

const TClassInfo& TZTStyleTemplate::StaticClassInfo() {
  using T = TZTStyleTemplate;
  static const TClassInfo info =
      TClassBuilder<T>("TZTStyleTemplate", &TCollectionItem::StaticClassInfo())
          .String("Name", &T::Name, &T::SetName)
          .NoDefault()
          .Int("ParentId", &T::ParentId, &T::SetParentId)
          .Default(-1)
          .Object("TextStyle", [](T& t) { return t.FTextStyle.get(); })
          .Object("ParaStyle", [](T& t) { return t.FParaStyle.get(); })
          // A second half starts at its first property: element i of the stream is bit first + i.
          .SetOf("ValidTextProperties1", [](T& t) { return t.FValidTextProperties1.bits; },
                 [](T& t, std::uint64_t v) { t.SetValidTextProperties1(TZTFontInfoProperties::FromBits(v)); },
                 ZTFontInfoPropertyNames(ztfiFontName, ztfiJumpCursor))
          .Default(0)
          .SetOf("ValidTextProperties2", [](T& t) { return t.FValidTextProperties2.bits >> ztfiNextStyleNo; },
                 [](T& t, std::uint64_t v) {
                   // Undoes the getter's shift, so stream bit 0 returns to bit ztfiNextStyleNo.
                   // Unshifted, the low bits would fall outside the second half and be masked away
                   // by the setter.
                   t.SetValidTextProperties2(TZTFontInfoProperties::FromBits(v << ztfiNextStyleNo));
                 },
                 ZTFontInfoPropertyNames(ztfiNextStyleNo, ztfiHoverUnderlineColor))
          .Default(0)
          .SetOf("ValidParaProperties1", [](T& t) { return t.FValidParaProperties1.bits; },
                 [](T& t, std::uint64_t v) { t.SetValidParaProperties1(TZTParaInfoProperties::FromBits(v)); },
                 ZTParaInfoPropertyNames(ztpiFirstIndent, ztpiBorder_Vis_Bottom))
          .Default(0)
          .SetOf("ValidParaProperties2", [](T& t) { return t.FValidParaProperties2.bits >> ztpiNoWrap; },
                 [](T& t, std::uint64_t v) {
                   t.SetValidParaProperties2(TZTParaInfoProperties::FromBits(v << ztpiNoWrap));
                 },
                 ZTParaInfoPropertyNames(ztpiNoWrap, ztpiOutlineLevel))
          .Default(0)
          .Build();
  return info;
}

void TZTStyleTemplate::DefineProperties(platform::TFiler& filer) {
  TCollectionItem::DefineProperties(filer);
  // Writing goes through Id(), so saving draws an identifier for a template that has none yet.
  // Reading takes the number as it comes; 0 or less counts as missing and is replaced at the next
  // Id() call.
  filer.DefineProperty(
      "IDProp", [this](platform::TReader& r) { FId = r.ReadInteger(); },
      [this](platform::TWriter& w) { w.WriteInteger(Id()); }, true);
}

void TZTStyleTemplate::Assign(const TPersistent& source) {
  const auto* src = dynamic_cast<const TZTStyleTemplate*>(&source);
  if (!src) {
    TCollectionItem::Assign(source);
    return;
  }
  if (src == this) return;
  FTextStyle->Assign(*src->FTextStyle);
  FParaStyle->Assign(*src->FParaStyle);
  // Identifiers have a meaning only within one collection, hence the test. If the source is a
  // child of this template, its ParentId is this template's own identifier and SetParentId raises;
  // both styles have been copied by then, the name and valid sets have not.
  if (Collection() && src->Collection() == Collection()) SetParentId(src->FParentId);
  SetName(src->FName);
  FValidTextProperties1 = src->FValidTextProperties1;
  FValidTextProperties2 = src->FValidTextProperties2;
  FValidParaProperties1 = src->FValidParaProperties1;
  FValidParaProperties2 = src->FValidParaProperties2;
}

// The last template to be named "Normal" through here takes the role, even if another already
// bears the name. Renaming the holder empties the role and does not pass it to a namesake. Names
// are not checked for duplicates.
void TZTStyleTemplate::SetName(const std::string& value) {
  if (value == FName) return;
  TZTStyleTemplateCollection* templates = Templates();
  if (templates && FName == "Normal" && templates->FNormalStyleTemplate == this) templates->FNormalStyleTemplate = nullptr;
  FName = value;
  if (templates && FName == "Normal") templates->FNormalStyleTemplate = this;
}

TZTStyleTemplateId TZTStyleTemplate::Id() const {
  const TZTStyleTemplateCollection* templates = Templates();
  while (FId <= 0) {
    // The candidate is stored in FId before it is compared. other->Id() may have to draw a number
    // itself and will then look at this template; finding a positive FId, that inner call returns
    // at once instead of recursing back here.
    FId = platform::Random(2147483647);
    if (FId <= 0 || !templates) continue;
    for (Integer i = 0; i < templates->Count(); ++i) {
      const TZTStyleTemplate* other = templates->Items(i);
      if (other != this && other->Id() == FId) {
        // A clash resets FId to -1, which makes the outer loop draw again. Without a collection
        // the first positive draw is accepted.
        FId = -1;
        break;
      }
    }
  }
  return FId;
}

// Setting the number already held returns early and makes no link, so numbers recorded during
// loading are linked by UpdateParentReferences and not by setting them again.
void TZTStyleTemplate::SetParentId(TZTStyleTemplateId value) {
  if (value == FParentId) return;
  const bool active = LinkingActive();
  if (active && FParentId > 0) LeaveParent();
  FParentId = value;
  FParent = nullptr;
  if (!active || value <= 0) return;
  TZTStyleTemplateCollection* templates = Templates();
  const Integer index = templates->FindById(value);
  // An unknown identifier is kept in FParentId without a link, so a later UpdateParentReferences
  // can still resolve it.
  if (index < 0) return;
  TZTStyleTemplate* parent = templates->Items(index);
  // The walk starts at the proposed parent. With B a child of A, giving A the parent B visits B,
  // then A, finds this template and raises; a template named as its own parent is found at the
  // first step.
  if (IsAncestorFor(parent)) {
    FParentId = -1;
    throw EZentrovaError(errCircularReferences);
  }
  JoinParent(parent);
}

void TZTStyleTemplate::WalkChain(const std::function<bool(const TZTStyleTemplate&)>& visit) const {
  const TZTStyleTemplateCollection* templates = Templates();
  // Links are acyclic; the bound keeps a walk finite whatever happens.
  Integer left = templates ? templates->Count() : 1;
  // The walk starts with this template itself and goes on to the root unless visit returns false.
  // Outside a collection the bound is 1, so just this template is visited.
  for (const TZTStyleTemplate* t = this; t && left > 0; t = t->FParent, --left) {
    if (!visit(*t)) return;
  }
}

bool TZTStyleTemplate::IsAncestorFor(const TZTStyleTemplate* StyleTemplate) const {
  if (!StyleTemplate) return false;
  bool found = false;
  // Searches upwards from StyleTemplate, which needs one path instead of the whole subtree below
  // this template.
  StyleTemplate->WalkChain([&](const TZTStyleTemplate& t) {
    found = &t == this;
    return !found;
  });
  return found;
}

TZTFontInfoProperties TZTStyleTemplate::ApplyTextChain(TCustomZTFontInfo& Target, TZTFontInfoProperties Allowed) const {
  TZTFontInfoProperties applied;
  // Nearest declaration wins: if the child declares ztfiFontName and its parent declares
  // ztfiFontName and ztfiJumpCursor, the child supplies the font name and the parent just the
  // cursor. Properties outside Allowed are not counted as applied, so the caller still sees them
  // as open.
  WalkChain([&](const TZTStyleTemplate& t) {
    const TZTFontInfoProperties props = (t.ValidTextProperties() - applied) * Allowed;
    if (!props.Empty()) {
      Target.AssignSelectedProperties(*t.FTextStyle, props);
      applied = applied + props;
    }
    return true;
  });
  return applied;
}

TZTParaInfoProperties TZTStyleTemplate::ApplyParaChain(TCustomZTParaInfo& Target, TZTParaInfoProperties Allowed) const {
  TZTParaInfoProperties applied;
  WalkChain([&](const TZTStyleTemplate& t) {
    const TZTParaInfoProperties props = (t.ValidParaProperties() - applied) * Allowed;
    if (!props.Empty()) {
      Target.AssignSelectedProperties(*t.FParaStyle, props);
      applied = applied + props;
    }
    return true;
  });
  return applied;
}

namespace {

TZTFontInfoProperties ModifiedOf(const TFontInfo& s) { return s.ModifiedProperties1() + s.ModifiedProperties2(); }
TZTParaInfoProperties ModifiedOf(const TParaInfo& s) { return s.ModifiedProperties1() + s.ModifiedProperties2(); }

void SetModified(TFontInfo& s, TZTFontInfoProperties props) {
  s.SetModifiedProperties1(props);
  s.SetModifiedProperties2(props);
}
void SetModified(TParaInfo& s, TZTParaInfoProperties props) {
  s.SetModifiedProperties1(props);
  s.SetModifiedProperties2(props);
}

// Gives nullptr without a collection, without an owner, or when the owner's sheet is not a
// TZTStyle; callers then leave the remaining properties unchanged.
TZTStyle* SheetOf(const TZTStyleTemplateCollection* templates) {
  return templates ? dynamic_cast<TZTStyle*>(templates->GetZTStyle()) : nullptr;
}

}  // namespace

void TZTStyleTemplate::ApplyToTextStyle(TCustomZTFontInfo& ATextStyle, const TCustomZTParaInfo* AParaStyle,
                                        bool OverrideModifiedProperties) const {
  auto* fontInfo = dynamic_cast<TFontInfo*>(&ATextStyle);
  TZTFontInfoProperties allowed = ZTAllFontInfoProperties;
  // Hand-made changes are taken out before the walk, so they are neither overwritten nor reported
  // as applied.
  if (!OverrideModifiedProperties && fontInfo) allowed = allowed - ModifiedOf(*fontInfo);
  TZTFontInfoProperties applied = ApplyTextChain(ATextStyle, allowed);

  const TZTStyleTemplateCollection* templates = Templates();
  if (AParaStyle && AParaStyle->StyleTemplateId() > 0 && templates) {
    const Integer index = templates->FindById(AParaStyle->StyleTemplateId());
    if (index >= 0) {
      const TZTStyleTemplate* paraTemplate = templates->Items(index);
      TZTFontInfoProperties allowed2 = ZTAllFontInfoProperties - applied;
      // Even when overriding, hand-made changes hold against the paragraph's template, unless the
      // text style already names that same template. This reads the old StyleTemplateId, so it
      // must come before SetStyleTemplateId below.
      if (fontInfo && paraTemplate->Id() != fontInfo->StyleTemplateId()) allowed2 = allowed2 - ModifiedOf(*fontInfo);
      applied = applied + paraTemplate->ApplyTextChain(ATextStyle, allowed2);
    }
  }
  // A target that is not a TFontInfo has no modified marks or template reference here and gets no
  // fallback: properties that neither chain declares keep their values.
  if (!fontInfo) return;
  if (OverrideModifiedProperties) {
    // Marks go just for properties a template has supplied. Take P, Q and R with P and Q marked,
    // and a chain declaring P: applied is {P}, the mark on Q stays, and rest below becomes {R}, so
    // Q keeps its hand-made value.
    SetModified(*fontInfo, ModifiedOf(*fontInfo) - applied);
    fontInfo->SetStyleTemplateId(Id());
  }
  const TZTFontInfoProperties rest = ZTAllFontInfoProperties - applied - ModifiedOf(*fontInfo);
  if (rest.Empty()) return;
  // Style 0 of the sheet is used only when there is no Normal template. Properties that an
  // existing Normal chain does not declare keep the value they had.
  if (const TZTStyleTemplate* normal = templates ? templates->GetNormalStyleTemplate() : nullptr) {
    normal->ApplyTextChain(ATextStyle, rest);
  } else if (const TZTStyle* sheet = SheetOf(templates)) {
    ATextStyle.AssignSelectedProperties(*sheet->TextStyles()->Items(0), rest);
  }
}

// Follows the same steps as ApplyToTextStyle, without the one for a paragraph's template: this
// chain first, then the marks, then Normal or paragraph style 0 for what is neither applied nor
// marked.
void TZTStyleTemplate::ApplyToParaStyle(TCustomZTParaInfo& AParaStyle, bool OverrideModifiedProperties) const {
  auto* paraInfo = dynamic_cast<TParaInfo*>(&AParaStyle);
  TZTParaInfoProperties allowed = ZTAllParaInfoProperties;
  if (!OverrideModifiedProperties && paraInfo) allowed = allowed - ModifiedOf(*paraInfo);
  const TZTParaInfoProperties applied = ApplyParaChain(AParaStyle, allowed);
  if (!paraInfo) return;
  if (OverrideModifiedProperties) {
    SetModified(*paraInfo, ModifiedOf(*paraInfo) - applied);
    paraInfo->SetStyleTemplateId(Id());
  }
  const TZTParaInfoProperties rest = ZTAllParaInfoProperties - applied - ModifiedOf(*paraInfo);
  if (rest.Empty()) return;
  const TZTStyleTemplateCollection* templates = Templates();
  if (const TZTStyleTemplate* normal = templates ? templates->GetNormalStyleTemplate() : nullptr) {
    normal->ApplyParaChain(AParaStyle, rest);
  } else if (const TZTStyle* sheet = SheetOf(templates)) {
    AParaStyle.AssignSelectedProperties(*sheet->ParaStyles()->Items(0), rest);
  }
}

void TZTStyleTemplate::ExcludeUnmodifiedTextStyleProperties(TFontInfo& ATextStyle,
                                                            TZTFontInfoProperties PossibleProps) const {
  WalkChain([&](const TZTStyleTemplate& t) {
    const TZTFontInfoProperties props = PossibleProps * t.ValidTextProperties();
    // Compared with this template's own style at every step, as the editor expects.
    ATextStyle.ExcludeUnmodifiedProperties(*FTextStyle, props);
    // Each property is tested once, at the nearest template declaring it, and the walk stops when
    // none are left. PossibleProps is a by-value parameter, so the caller's set is not changed.
    PossibleProps = PossibleProps - props;
    return !PossibleProps.Empty();
  });
}

void TZTStyleTemplate::ExcludeUnmodifiedParaStyleProperties(TParaInfo& AParaStyle,
                                                            TZTParaInfoProperties PossibleProps) const {
  // Works as the text version does: t decides which properties are due at this step, while the
  // values compared come from this template's FParaStyle.
  WalkChain([&](const TZTStyleTemplate& t) {
    const TZTParaInfoProperties props = PossibleProps * t.ValidParaProperties();
    AParaStyle.ExcludeUnmodifiedProperties(*FParaStyle, props);
    PossibleProps = PossibleProps - props;
    return !PossibleProps.Empty();
  });
}

void TZTStyleTemplate::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section,
                                 const std::string& fs) const {
  IniWriteInteger(ini, Section, IniKey(fs, "Id"), Id());
  IniWriteString(ini, Section, IniKey(fs, "Name"), FName);
  IniWriteInteger(ini, Section, IniKey(fs, "ParentId"), FParentId);
  // The valid sets, as bit masks of their halves (bit 0 is the first property of the half).
  IniWriteInteger(ini, Section, IniKey(fs, "ValidText1"), static_cast<Integer>(FValidTextProperties1.bits), 0);
  // The second half is shifted down to start at bit 0, so that it fits an Integer; LoadFromINI
  // shifts it back by the same amount.
  IniWriteInteger(ini, Section, IniKey(fs, "ValidText2"),
                  static_cast<Integer>(FValidTextProperties2.bits >> ztfiNextStyleNo), 0);
  IniWriteInteger(ini, Section, IniKey(fs, "ValidPara1"), static_cast<Integer>(FValidParaProperties1.bits), 0);
  IniWriteInteger(ini, Section, IniKey(fs, "ValidPara2"),
                  static_cast<Integer>(FValidParaProperties2.bits >> ztpiNoWrap), 0);
  // The styles' keys follow the template's own pattern: "Font%s" + the identifier alone would
  // share the keys of the sheet's text style whose index equals the identifier.
  FTextStyle->SaveToINI(ini, Section, IniKey(fs, "Font%s"));
  FParaStyle->SaveToINI(ini, Section, IniKey(fs, "Para%s"));
}

void TZTStyleTemplate::LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  // The fields are set directly because the parent may not have been read yet and the setters
  // would try to link or claim the Normal role. The collection's LoadFromINI does both afterwards,
  // so a lone call leaves the template unlinked.
  FId = IniReadInteger(ini, Section, IniKey(fs, "Id"), -1);
  FName = IniReadString(ini, Section, IniKey(fs, "Name"), "");
  FParentId = IniReadInteger(ini, Section, IniKey(fs, "ParentId"), -1);
  auto bits = [&](const char* key, int shift) {
    // A mask with bit 31 set comes back as a negative number. Going through 32 unsigned bits first
    // keeps the sign from filling the upper half: -2147483648 becomes 0x80000000 and not
    // 0xFFFFFFFF80000000.
    const auto v = static_cast<std::uint32_t>(IniReadInteger(ini, Section, IniKey(fs, key), 0));
    return std::uint64_t{v} << shift;
  };
  SetValidTextProperties1(TZTFontInfoProperties::FromBits(bits("ValidText1", 0)));
  SetValidTextProperties2(TZTFontInfoProperties::FromBits(bits("ValidText2", ztfiNextStyleNo)));
  SetValidParaProperties1(TZTParaInfoProperties::FromBits(bits("ValidPara1", 0)));
  SetValidParaProperties2(TZTParaInfoProperties::FromBits(bits("ValidPara2", ztpiNoWrap)));
  FTextStyle->LoadFromINI(ini, Section, IniKey(fs, "Font%s"), false, crJumpCursor);
  FParaStyle->LoadFromINI(ini, Section, IniKey(fs, "Para%s"));
}

// ---- TZTStyleTemplateCollection

TZTStyleTemplateCollection::TZTStyleTemplateCollection(TPersistent* owner)
    : TCollection(TZTStyleTemplate::StaticClassInfo(), owner) {}

// Clearing here, while the object is still a TZTStyleTemplateCollection, lets the leaving
// templates find it through Templates() and lets this class's Notify run. In the base destructor
// neither would work.
TZTStyleTemplateCollection::~TZTStyleTemplateCollection() { Clear(); }

const TClassInfo& TZTStyleTemplateCollection::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TZTStyleTemplateCollection>("TZTStyleTemplateCollection", &TCollection::StaticClassInfo())
          .NoFactory()
          .Build();
  return info;
}

IZTStyleSheet* TZTStyleTemplateCollection::GetZTStyle() const { return dynamic_cast<IZTStyleSheet*>(GetOwner()); }

// An owner that is missing or is no component counts as not loading, so naming and linking are
// active for a free-standing collection.
bool TZTStyleTemplateCollection::OwnerLoading() const {
  const auto* component = dynamic_cast<const platform::TComponent*>(GetOwner());
  return component && component->ComponentState().Contains(platform::csLoading);
}

void TZTStyleTemplateCollection::Notify(TCollectionItem* item, platform::TCollectionNotification action) {
  // While the base destructor of an item runs, the item is no template any more.
  auto* t = dynamic_cast<TZTStyleTemplate*>(item);
  if (!t) return;
  if (action == platform::cnAdded) {
    // During loading the stream brings the names, so none is generated. Any action other than
    // cnAdded unlinks the template.
    if (!OwnerLoading()) GenerateName(*t);
  } else {
    t->Unlink();
  }
}

void TZTStyleTemplateCollection::GenerateName(TZTStyleTemplate& item) {
  // The new item is already counted, so a count of 1 means the list was empty before and numbering
  // starts again at 1.
  if (Count() == 1 || FNameCounter == 2147483647) FNameCounter = 0;
  // A format without a number would give one name for every counter: a number is appended.
  std::string format = FDefStyleName;
  // Two trial numbers show whether the format uses its argument. "Style %d" gives "Style 1" and
  // "Style 2" and is kept; "Heading" gives the same text twice, and a format that fails gives an
  // empty string twice, so both are replaced by "Style %d". Without this the loop below could run
  // forever on a taken name.
  if (platform::TryFormat(format, {1}).value_or("") == platform::TryFormat(format, {2}).value_or(""))
    format = "Style %d";
  auto taken = [&](const std::string& name) {
    for (Integer i = 0; i < Count(); ++i) {
      if (Items(i) != &item && Items(i)->Name() == name) return true;
    }
    return false;
  };
  std::string name;
  do {
    // Wrapping before the increment avoids signed overflow; numbers in use are then skipped by the
    // taken test.
    if (FNameCounter == 2147483647) FNameCounter = 0;
    ++FNameCounter;
    name = platform::Format(format, {FNameCounter});
  } while (taken(name));
  item.SetName(name);
}

void TZTStyleTemplateCollection::Sort() {
  std::vector<TZTStyleTemplate*> order;
  // Works on a copy of the pointers because SetIndex moves items within the collection. Going
  // upwards, positions below i are already final. Equal names keep their relative order, and upper
  // case sorts before lower case.
  for (Integer i = 0; i < Count(); ++i) order.push_back(Items(i));
  std::stable_sort(order.begin(), order.end(),
                   [](const TZTStyleTemplate* a, const TZTStyleTemplate* b) { return a->Name() < b->Name(); });
  for (Integer i = 0; i < static_cast<Integer>(order.size()); ++i) order[i]->SetIndex(i);
}

// Compares through Id(), so a search may draw identifiers for templates that lack one. As those
// are positive, looking for 0 or a negative number gives -1.
Integer TZTStyleTemplateCollection::FindById(TZTStyleTemplateId Id) const {
  for (Integer i = 0; i < Count(); ++i) {
    if (Items(i)->Id() == Id) return i;
  }
  return -1;
}

Integer TZTStyleTemplateCollection::FindByName(const std::string& Name) const {
  for (Integer i = 0; i < Count(); ++i) {
    if (Items(i)->Name() == Name) return i;
  }
  return -1;
}

void TZTStyleTemplateCollection::AssignToStrings(platform::TStringList& Strings, bool AssignObjects) const {
  Strings.Clear();
  // The objects are the live templates, so the pointers are good just as long as the templates
  // exist.
  for (Integer i = 0; i < Count(); ++i) Strings.Add(Items(i)->Name(), AssignObjects ? Items(i) : nullptr);
}

void TZTStyleTemplateCollection::Assign(const TPersistent& source) {
  if (const auto* src = dynamic_cast<const TZTStyleTemplateCollection*>(&source)) {
    AssignStyleTemplates(*src, false);
    return;
  }
  TCollection::Assign(source);
}

void TZTStyleTemplateCollection::AssignStyleTemplates(const TZTStyleTemplateCollection& Source, bool CopyIds) {
  // Clear would empty the source if it were this collection.
  if (&Source == this) return;
  BeginUpdate();
  Clear();
  FNormalStyleTemplate = nullptr;
  for (Integer i = 0; i < Source.Count(); ++i) {
    TZTStyleTemplate* copy = Add();
    // Source and copy are in different collections, so Assign leaves the parent alone; the name it
    // sets replaces the generated one and may give the copy the Normal role.
    copy->Assign(*Source.Items(i));
    if (CopyIds) copy->FId = Source.Items(i)->Id();
  }
  // Parents are linked once every copy exists, so a parent later in the list is found too.
  for (Integer i = 0; i < Source.Count(); ++i) {
    const TZTStyleTemplate* src = Source.Items(i);
    if (CopyIds) {
      // Keeps the number even if no copy has it, whereas the branch below carries over resolved
      // parents only. There, a source parent at index 3 becomes the copy at index 3, under that
      // copy's own new identifier.
      Items(i)->SetParentId(src->ParentId());
    } else if (src->Parent()) {
      const Integer parentIndex = src->Parent()->Index();
      if (parentIndex >= 0 && parentIndex < Count()) Items(i)->SetParentId(Items(parentIndex)->Id());
    }
  }
  EndUpdate();
}

void TZTStyleTemplateCollection::ClearTextFormat(TCustomZTFontInfo& ATextStyle,
                                                 const TCustomZTParaInfo* AParaStyle) const {
  // Going through the Normal template leaves the style referring to it, and hand-made changes
  // remain where neither it nor the paragraph's template declares the property. The path by style
  // 0 replaces everything, clears all marks and sets the reference to -1.
  if (FNormalStyleTemplate) {
    FNormalStyleTemplate->ApplyToTextStyle(ATextStyle, AParaStyle, true);
    return;
  }
  const TZTStyle* sheet = SheetOf(this);
  if (!sheet) return;
  ATextStyle.AssignSelectedProperties(*sheet->TextStyles()->Items(0), ZTAllFontInfoProperties);
  if (auto* fontInfo = dynamic_cast<TFontInfo*>(&ATextStyle)) {
    SetModified(*fontInfo, {});
    fontInfo->SetStyleTemplateId(-1);
  }
}

void TZTStyleTemplateCollection::ClearParaFormat(TCustomZTParaInfo& AParaStyle) const {
  if (FNormalStyleTemplate) {
    FNormalStyleTemplate->ApplyToParaStyle(AParaStyle, true);
    return;
  }
  const TZTStyle* sheet = SheetOf(this);
  // With neither a Normal template nor a sheet there is nothing to reset to, and the style stays
  // as it is.
  if (!sheet) return;
  AParaStyle.AssignSelectedProperties(*sheet->ParaStyles()->Items(0), ZTAllParaInfoProperties);
  if (auto* paraInfo = dynamic_cast<TParaInfo*>(&AParaStyle)) {
    SetModified(*paraInfo, {});
    paraInfo->SetStyleTemplateId(-1);
  }
}

void TZTStyleTemplateCollection::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const {
  IniWriteInteger(ini, Section, "STItemCount", Count());
  IniWriteString(ini, Section, "STDefStyleName", FDefStyleName, "Style %d");
  // The "%s" is left in the prefix for IniKey to fill: template 3 has the pattern "STItem%s3", so
  // its name is stored under "STItemName3" and its text style gets the pattern "STItemFont%s3".
  for (Integer i = 0; i < Count(); ++i) Items(i)->SaveToINI(ini, Section, "STItem%s" + std::to_string(i));
}

std::vector<TZTCutTemplateLink> TZTStyleTemplateCollection::LoadFromINI(platform::TCustomIniFile& ini,
                                                                      const std::string& Section) {
  BeginUpdate();
  Clear();
  FNormalStyleTemplate = nullptr;
  FDefStyleName = IniReadString(ini, Section, "STDefStyleName", "Style %d");
  const Integer count = IniReadCount(ini, Section, "STItemCount", 0);
  for (Integer i = 0; i < count; ++i) {
    TZTStyleTemplate* t = Add();
    t->LoadFromINI(ini, Section, "STItem%s" + std::to_string(i));
    // The item's LoadFromINI bypasses SetName, so the role is given here, and the first "Normal"
    // in the file gets it.
    if (t->Name() == "Normal" && !FNormalStyleTemplate) FNormalStyleTemplate = t;
  }
  // Identifiers read from a file may repeat or be missing: such templates draw new ones.
  for (Integer i = 0; i < Count(); ++i) {
    for (Integer j = 0; j < i; ++j) {
      // The first holder keeps the number: 5, 7, 5 becomes 5, 7, -1, and children naming 5 resolve
      // to the first template. This must precede the linking below, which searches by identifier.
      if (Items(i)->FId > 0 && Items(j)->FId == Items(i)->FId) Items(i)->FId = -1;
    }
  }
  EndUpdate();
  return UpdateParentReferences();
}

std::vector<TZTCutTemplateLink> TZTStyleTemplateCollection::UpdateParentReferences() {
  // All links are dropped first, so the method can be called repeatedly without doubling entries
  // in FChildren, and the circle test sees just the links made in this pass.
  for (Integer i = 0; i < Count(); ++i) {
    Items(i)->FParent = nullptr;
    Items(i)->FChildren.clear();
  }
  std::vector<TZTCutTemplateLink> cut;
  for (Integer i = 0; i < Count(); ++i) {
    TZTStyleTemplate* t = Items(i);
    if (t->FParentId <= 0) continue;
    const Integer index = FindById(t->FParentId);
    // A number with no matching template is kept and is not reported as cut.
    if (index < 0) continue;
    TZTStyleTemplate* parent = Items(index);
    // Links made so far form no circle, so this walk ends; a link back to t would close one.
    if (t->IsAncestorFor(parent)) {
      cut.push_back({t, t->FParentId});
      t->FParentId = -1;
      continue;
    }
    t->JoinParent(parent);
  }
  return cut;
}

void RegisterStyleTemplateClasses() {
  platform::RegisterClass(TZTStyleTemplate::StaticClassInfo());
}

}  // namespace zt
