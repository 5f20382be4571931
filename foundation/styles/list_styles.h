// List styles of a style sheet: each a collection of levels with an identity, kept in the
// sheet's ListStyles collection.
#pragma once

#include <string>

#include "foundation/styles/list_levels.h"
#include "foundation/styles/style_items.h"

namespace zt {

class TZTListInfo : public TCustomZTInfo {
 public:
  explicit TZTListInfo(TCollection* collection = nullptr);
  ~TZTListInfo() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // "LstID": the list identifier, always written.
  void DefineProperties(platform::TFiler& filer) override;

  // From a list style: the levels, OneLevelPreview, the identifier when the collection allows
  // it, then the common properties.
  void Assign(const TPersistent& source) override;
  void AssignForMerge(const TCustomZTInfo& source) override;

  bool IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const override;
  // IsSimpleEqual(Value, True, False); Mapping is not consulted.
  bool IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& Mapping) const override;
  Integer SimilarityValue(const TCustomZTInfo& Value) const override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits) override;

  // INI form: the common keys, LevelsCount, OneLevelPreview, ListId, then level j with the
  // pattern fs without its "%s" + "Lvl%s" + j. Reading stops at the first level the section lacks.
  virtual void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const;
  virtual void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs);

  // Some level has numbering.
  bool HasNumbering() const override;
  // Every level has numbering (True without levels).
  bool AllNumbered() const;
  bool HasVariableWidth() const;

  TZTListLevelCollection& Levels() { return FLevels; }
  const TZTListLevelCollection& Levels() const { return FLevels; }
  // Copies the levels.
  void SetLevels(const TZTListLevelCollection& value);
  bool OneLevelPreview() const { return FOneLevelPreview; }
  void SetOneLevelPreview(bool value) { FOneLevelPreview = value; }
  // A random identifier in 1 .. 2147483646 is drawn the first time it is asked for.
  Integer ListID() const;

 private:
  TZTListLevelCollection FLevels;
  bool FOneLevelPreview = false;
  mutable Integer FListID = 0;
};

class TZTListInfos : public TCustomZTInfos {
 public:
  // `owner`: the style sheet; `itemClass` must derive from TZTListInfo.
  explicit TZTListInfos(TPersistent* owner = nullptr,
                        const platform::TClassInfo& itemClass = TZTListInfo::StaticClassInfo());

  TZTListInfo* Add() { return static_cast<TZTListInfo*>(TCollection::Add()); }
  TZTListInfo* Insert(Integer index) { return static_cast<TZTListInfo*>(TCollection::Insert(index)); }
  TZTListInfo* Items(Integer index) const { return static_cast<TZTListInfo*>(TCollection::Items(index)); }

  // The document the styles belong to (image lists are found through it when it is an
  // IZTImageListSource); nullptr in a style sheet.
  TPersistent* ZTData() const { return FZTData; }
  void SetZTData(TPersistent* value) { FZTData = value; }
  // When set, Assign also copies list identifiers.
  bool AllowAssignListID() const { return FZentrovaAllowAssignListID; }
  void SetAllowAssignListID(bool value) { FZentrovaAllowAssignListID = value; }

  // The first style IsSimpleEqual(Style, False, True) to Style; otherwise -1, or with
  // AddIfNotFound the index of a new copy of Style.
  Integer FindSuchStyle(const TZTListInfo& Style, bool AddIfNotFound);
  // The first style whose levels equal Levels; otherwise -1, or with AddIfNotFound the index of
  // a new style with that name, OneLevelPreview and a copy of Levels.
  Integer FindStyleWithLevels(const TZTListLevelCollection& Levels, const std::string& StyleNameForAdding,
                              bool AddIfNotFound);
  // "ListCount" (always), then style i with the pattern "List%s<i>"; loading clears first.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section);

  // Levels using this image list lose it.
  void RemoveImageListReferences(const platform::TComponent* Component);

 private:
  TPersistent* FZTData = nullptr;
  bool FZentrovaAllowAssignListID = false;
};

}  // namespace zt
