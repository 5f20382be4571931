// Style templates: named, inheritable sets of text and paragraph formatting kept by the style
// sheet. A template declares which properties it defines (its valid sets); applying it copies
// each valid property from the nearest template of its parent chain that declares it.
//
// Guarantees: a template's Id is positive and unique within its collection once read; the
// resolved parent links never form a circle (the ParentId setter refuses one, and
// UpdateParentReferences cuts one that a stream or a file brings in), so every walk up a chain
// ends; a template that leaves its collection unlinks its parent and its children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "platform/rtl/string_list.h"

namespace platform {
class TCustomIniFile;
}

namespace zt {

class TZTStyleTemplate;
class TZTStyleTemplateCollection;

// A parent link that was cut because it would have closed a circle.
struct TZTCutTemplateLink {
  TZTStyleTemplate* styleTemplate;
  TZTStyleTemplateId parentId;  // the identifier it named
};

inline constexpr const char* errNotValidHere = "This property is not valid here";
inline constexpr const char* errCircularReferences = "Circular references are not allowed";

// The sheet of the collection holding the template `owner` (nullptr for none).
IZTStyleSheet* ZTStyleTemplateSheet(const TPersistent* owner);
// EZentrovaError "This property is not valid here".
[[noreturn]] void ZTRaiseNotValidHere();

// A style object held by a template: owned by it and answering for the template's sheet. The
// common style properties (StyleName, BaseStyleNo, Standard, StyleTemplateId) do not apply:
// their setters raise EZentrovaError.
template <class Base>
class TZTTemplateStyle : public Base {
 public:
  // `owner` is the template.
  explicit TZTTemplateStyle(TPersistent* owner) : Base(nullptr), FOwner(owner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  IZTStyleSheet* GetZTStyle() const override { return ZTStyleTemplateSheet(FOwner); }
  void SetStyleName(const std::string&) { ZTRaiseNotValidHere(); }
  void SetBaseStyleNo(platform::Integer) { ZTRaiseNotValidHere(); }
  void SetStandard(bool) { ZTRaiseNotValidHere(); }
  void SetStyleTemplateId(TZTStyleTemplateId) { ZTRaiseNotValidHere(); }

 private:
  TPersistent* FOwner;
};

class TZTSTFontInfo : public TZTTemplateStyle<TCustomZTFontInfo> {
 public:
  explicit TZTSTFontInfo(TPersistent* owner = nullptr) : TZTTemplateStyle(owner) {}
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TZTSTParaInfo : public TZTTemplateStyle<TCustomZTParaInfo> {
 public:
  explicit TZTSTParaInfo(TPersistent* owner = nullptr) : TZTTemplateStyle(owner) {}
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TZTSTListInfo : public TZTTemplateStyle<TZTListInfo> {
 public:
  explicit TZTSTListInfo(TPersistent* owner = nullptr) : TZTTemplateStyle(owner) {}
};

class TZTStyleTemplate : public TCollectionItem {
 public:
  explicit TZTStyleTemplate(TCollection* collection = nullptr);
  // Leaves its parent, unlinks its children and stops being the Normal template.
  ~TZTStyleTemplate() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // "IDProp": the identifier, always written; reading sets it directly.
  void DefineProperties(platform::TFiler& filer) override;

  // From another template: both styles, the name, the valid sets, and ParentId when both are
  // in the same collection; never the identifier.
  void Assign(const TPersistent& source) override;
  std::string GetDisplayName() const override { return FName; }

  const std::string& Name() const { return FName; }
  // The name "Normal" makes the template its collection's Normal template.
  void SetName(const std::string& value);
  // Drawn at random (unique in the collection) the first time it is read.
  TZTStyleTemplateId Id() const;
  TZTStyleTemplateId ParentId() const { return FParentId; }
  // Links to the template with that identifier when linking is active (in a collection whose
  // owner is not being loaded); EZentrovaError "Circular references are not allowed" when the
  // new parent descends from this template (the template is then left without parent).
  void SetParentId(TZTStyleTemplateId value);
  TZTStyleTemplate* Parent() const { return FParent; }
  const std::vector<TZTStyleTemplate*>& Children() const { return FChildren; }

  TZTSTFontInfo* TextStyle() const { return FTextStyle.get(); }
  void SetTextStyle(const TCustomZTFontInfo& value) { FTextStyle->Assign(value); }
  TZTSTParaInfo* ParaStyle() const { return FParaStyle.get(); }
  void SetParaStyle(const TCustomZTParaInfo& value) { FParaStyle->Assign(value); }
  TZTSTListInfo* ListStyle() const { return FListStyle.get(); }

  // The valid sets keep only the bits of their halves.
  TZTFontInfoProperties1 ValidTextProperties1() const { return FValidTextProperties1; }
  void SetValidTextProperties1(TZTFontInfoProperties1 v) { FValidTextProperties1 = v * ZTFontInfoProperties1Range; }
  TZTFontInfoProperties2 ValidTextProperties2() const { return FValidTextProperties2; }
  void SetValidTextProperties2(TZTFontInfoProperties2 v) { FValidTextProperties2 = v * ZTFontInfoProperties2Range; }
  TZTParaInfoProperties1 ValidParaProperties1() const { return FValidParaProperties1; }
  void SetValidParaProperties1(TZTParaInfoProperties1 v) { FValidParaProperties1 = v * ZTParaInfoProperties1Range; }
  TZTParaInfoProperties2 ValidParaProperties2() const { return FValidParaProperties2; }
  void SetValidParaProperties2(TZTParaInfoProperties2 v) { FValidParaProperties2 = v * ZTParaInfoProperties2Range; }
  TZTFontInfoProperties ValidTextProperties() const { return FValidTextProperties1 + FValidTextProperties2; }
  TZTParaInfoProperties ValidParaProperties() const { return FValidParaProperties1 + FValidParaProperties2; }

  // True when this template is StyleTemplate or one of its ancestors.
  bool IsAncestorFor(const TZTStyleTemplate* StyleTemplate) const;

  // Copies into ATextStyle every text property the chain declares (hand-made changes of a
  // TFontInfo stay unless OverrideModifiedProperties); the paragraph's template (AParaStyle's
  // StyleTemplateId) fills what this chain leaves open; the rest comes from the Normal
  // template, or from text style 0 of the sheet.
  void ApplyToTextStyle(TCustomZTFontInfo& ATextStyle, const TCustomZTParaInfo* AParaStyle,
                        bool OverrideModifiedProperties) const;
  void ApplyToParaStyle(TCustomZTParaInfo& AParaStyle, bool OverrideModifiedProperties) const;
  // Un-marks in the style the properties of PossibleProps that the chain declares and whose
  // value equals this template's own style.
  void ExcludeUnmodifiedTextStyleProperties(TFontInfo& ATextStyle, TZTFontInfoProperties PossibleProps) const;
  void ExcludeUnmodifiedParaStyleProperties(TParaInfo& AParaStyle, TZTParaInfoProperties PossibleProps) const;

  // Keys Id, Name, ParentId and the valid sets (bit masks of the halves: ValidText1, ValidText2,
  // ValidPara1, ValidPara2), then the text style with the pattern Format(fs, "Font%s") and the
  // paragraph style with Format(fs, "Para%s"). Reading stores Name and ParentId without linking.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs);

 private:
  friend class TZTStyleTemplateCollection;
  TZTStyleTemplateCollection* Templates() const;
  // In a collection whose owner component (if any) is not loading.
  bool LinkingActive() const;
  void Unlink();
  void JoinParent(TZTStyleTemplate* parent);
  void LeaveParent();
  // The applied set: each property of Allowed taken from the nearest template declaring it.
  TZTFontInfoProperties ApplyTextChain(TCustomZTFontInfo& Target, TZTFontInfoProperties Allowed) const;
  TZTParaInfoProperties ApplyParaChain(TCustomZTParaInfo& Target, TZTParaInfoProperties Allowed) const;
  // Calls visit for this template and each ancestor until it returns false; a walk never
  // visits more templates than the collection holds.
  void WalkChain(const std::function<bool(const TZTStyleTemplate&)>& visit) const;

  std::string FName;
  mutable TZTStyleTemplateId FId = -1;
  TZTStyleTemplateId FParentId = -1;
  std::unique_ptr<TZTSTFontInfo> FTextStyle;
  std::unique_ptr<TZTSTParaInfo> FParaStyle;
  std::unique_ptr<TZTSTListInfo> FListStyle;
  TZTFontInfoProperties1 FValidTextProperties1;
  TZTFontInfoProperties2 FValidTextProperties2;
  TZTParaInfoProperties1 FValidParaProperties1;
  TZTParaInfoProperties2 FValidParaProperties2;
  TZTStyleTemplate* FParent = nullptr;
  std::vector<TZTStyleTemplate*> FChildren;
};

class TZTStyleTemplateCollection : public TCollection {
 public:
  // `owner`: the style sheet, or nullptr.
  explicit TZTStyleTemplateCollection(TPersistent* owner = nullptr);
  ~TZTStyleTemplateCollection() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TZTStyleTemplate* Add() { return static_cast<TZTStyleTemplate*>(TCollection::Add()); }
  TZTStyleTemplate* Items(platform::Integer index) const {
    return static_cast<TZTStyleTemplate*>(TCollection::Items(index));
  }
  void ResetNameCounter() { FNameCounter = 0; }
  TZTStyleTemplate* GetNormalStyleTemplate() const { return FNormalStyleTemplate; }
  // The format of generated names ("Style %d").
  const std::string& DefStyleName() const { return FDefStyleName; }
  void SetDefStyleName(const std::string& value) { FDefStyleName = value; }

  // Reorders by Name (case-sensitive).
  void Sort();
  platform::Integer FindById(TZTStyleTemplateId Id) const;
  platform::Integer FindByName(const std::string& Name) const;
  // Clears Strings and adds every name (with the template as object when AssignObjects).
  void AssignToStrings(platform::TStringList& Strings, bool AssignObjects) const;
  void Assign(const TPersistent& source) override;
  // Copies Source's templates. With CopyIds the copies keep the identifiers and parents;
  // without, they get new identifiers and the parent structure is kept by position.
  void AssignStyleTemplates(const TZTStyleTemplateCollection& Source, bool CopyIds);
  // Resets a style to the Normal template (overriding hand-made changes), or without one to
  // style 0 of the sheet.
  void ClearTextFormat(TCustomZTFontInfo& ATextStyle, const TCustomZTParaInfo* AParaStyle) const;
  void ClearParaFormat(TCustomZTParaInfo& AParaStyle) const;

  // "STItemCount", then template i under "STItem%s<i>".
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const;
  // Clears and reads the templates back, then links them (UpdateParentReferences); returns
  // the templates whose parent link was cut.
  std::vector<TZTCutTemplateLink> LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section);
  // Resolves every template's parent from its ParentId. A link that would close a circle (a
  // template its own ancestor) is cut: ParentId becomes -1. Returns the templates cut.
  std::vector<TZTCutTemplateLink> UpdateParentReferences();

  // The style sheet owning the collection, or nullptr.
  IZTStyleSheet* GetZTStyle() const;

 protected:
  void Notify(TCollectionItem* item, platform::TCollectionNotification action) override;

 private:
  friend class TZTStyleTemplate;
  void GenerateName(TZTStyleTemplate& item);
  bool OwnerLoading() const;

  platform::Integer FNameCounter = 0;
  std::string FDefStyleName = "Style %d";
  TZTStyleTemplate* FNormalStyleTemplate = nullptr;
};

// Registers the template classes for streams.
void RegisterStyleTemplateClasses();

}  // namespace zt
