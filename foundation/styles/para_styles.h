// Paragraph styles: indents, spacing, line spacing, alignment, border, background, tab
// stops, options, direction and outline level; their collection with its error style and
// searches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/para_borders.h"
#include "foundation/styles/style_items.h"
#include "foundation/styles/style_types.h"
#include "foundation/styles/tab_stops.h"

namespace platform {
class TStream;
}

namespace zt {

class TZTStyle;
class TParaInfo;

enum TZTLineSpacingType { ztlsPercent, ztlsSpaceBetween, ztlsLineHeightAtLeast, ztlsLineHeightExact };
// Percent of single spacing for ztlsPercent, else a length in style units.
using TZTLineSpacingValue = Integer;
enum TZTAlignment { ztaLeft, ztaRight, ztaCenter, ztaJustify };
enum TZTParaOption {
  ztpaoNoWrap, ztpaoReadOnly, ztpaoStyleProtect, ztpaoDoNotWantReturns, ztpaoKeepLinesTogether,
  ztpaoKeepWithNext, ztpaoWidowOrphanControl
};
using TZTParaOptions = TZTSet<TZTParaOption>;

class TCustomZTParaInfo : public TCustomZTInfo {
 public:
  explicit TCustomZTParaInfo(TCollection* collection = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // From a paragraph style: every paragraph property, then the common ones. From another
  // style kind only the common ones; anything else: EConvertError.
  void Assign(const TPersistent& source) override;
  // Copies what Props names (not NextParaNo, DefStyleNo, WidowOrphanControl).
  void AssignSelectedProperties(const TCustomZTParaInfo& Source, TZTParaInfoProperties Props);

  bool IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const override;
  Integer SimilarityValue(const TCustomZTInfo& Value) const override;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits) override;
  // Every property outside IgnoreList equal (WidowOrphanControl is not compared).
  virtual bool IsEqual(const TCustomZTParaInfo& Value, TZTParaInfoProperties IgnoreList) const;
  // INI form (para_style_ini.cpp): the common keys, then the paragraph keys with the pattern fs,
  // the border ("Border%s"), the background ("Background%s") and the tab stops ("Tab%s").
  virtual void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const;
  virtual void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs);
  // CSS declarations (para_style_css.cpp), each only where the style differs from BaseStyle (all
  // of them without one). IgnoreLeftAlignment: a left alignment without base is not written;
  // IgnoreLeftIndents: no text-indent and no left margin.
  virtual void SaveCSSToStream(platform::TStream& Stream, const TParaInfo* BaseStyle, bool Multiline,
                               bool IgnoreLeftAlignment, bool IgnoreLeftIndents) const;
  // For ztlsPercent LineSpacing other than 100, otherwise LineSpacing above 0.
  bool HasCustomLineSpacing() const;

  // ---- Properties
  TZTStyleLength FirstIndent() const { return FFirstIndent; }
  void SetFirstIndent(TZTStyleLength v) { FFirstIndent = v; }
  TZTStyleLength LeftIndent() const { return FLeftIndent; }
  void SetLeftIndent(TZTStyleLength v) { FLeftIndent = v; }
  TZTStyleLength RightIndent() const { return FRightIndent; }
  void SetRightIndent(TZTStyleLength v) { FRightIndent = v; }
  TZTStyleLength SpaceBefore() const { return FSpaceBefore; }
  // A negative value stores 0.
  void SetSpaceBefore(TZTStyleLength v) { FSpaceBefore = v < 0 ? 0 : v; }
  TZTStyleLength SpaceAfter() const { return FSpaceAfter; }
  void SetSpaceAfter(TZTStyleLength v) { FSpaceAfter = v < 0 ? 0 : v; }
  TZTLineSpacingValue LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(TZTLineSpacingValue v) { FLineSpacing = v; }
  TZTLineSpacingType LineSpacingType() const { return FLineSpacingType; }
  void SetLineSpacingType(TZTLineSpacingType v) { FLineSpacingType = v; }
  TZTAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TZTAlignment v) { FAlignment = v; }
  TZTBorder* Border() { return &FBorder; }
  const TZTBorder* Border() const { return &FBorder; }
  void SetBorder(const TZTBorder* v) { FBorder.Assign(*v); }
  TZTBackgroundRect* Background() { return &FBackground; }
  const TZTBackgroundRect* Background() const { return &FBackground; }
  void SetBackground(const TZTBackgroundRect* v) { FBackground.Assign(*v); }
  TZTParaOptions Options() const { return FOptions; }
  void SetOptions(TZTParaOptions v) { FOptions = v; }
  TZTBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TZTBiDiMode v) { FBiDiMode = v; }
  Integer OutlineLevel() const { return FOutlineLevel; }
  void SetOutlineLevel(Integer v) { FOutlineLevel = v; }
  TZTTabInfos* Tabs() { return &FTabs; }
  const TZTTabInfos* Tabs() const { return &FTabs; }
  void SetTabs(const TZTTabInfos* v) { FTabs.Assign(*v); }

 protected:
  // k of the scores: 15 when the sheet is in twips, else 1.
  Integer UnitsWeightDivisor() const;

  TZTStyleLength FFirstIndent = 0;
  TZTStyleLength FLeftIndent = 0;
  TZTStyleLength FRightIndent = 0;
  TZTStyleLength FSpaceBefore = 0;
  TZTStyleLength FSpaceAfter = 0;
  TZTLineSpacingValue FLineSpacing = 100;
  TZTLineSpacingType FLineSpacingType = ztlsPercent;
  TZTAlignment FAlignment = ztaLeft;
  TZTBorder FBorder{this};
  TZTBackgroundRect FBackground{this};
  TZTParaOptions FOptions;
  TZTBiDiMode FBiDiMode = ztbdUnspecified;
  Integer FOutlineLevel = 0;
  TZTTabInfos FTabs{this};
};

class TParaInfo : public TCustomZTParaInfo {
 public:
  explicit TParaInfo(TCollection* collection = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // NextParaNo, DefStyleNo and the two modified sets from a TParaInfo, then the rest.
  void Assign(const TPersistent& source) override;
  bool IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const override;
  bool IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& Mapping) const override;
  bool IsEqual(const TCustomZTParaInfo& Value, TZTParaInfoProperties IgnoreList) const override;
  // BaseStyleNo, NextParaNo (paragraph styles) and DefStyleNo (a text style).
  void GetStyleReferences(std::vector<TZTStyleReference>& refs) override;
  // Unmarks the properties of PossibleProps whose value equals Source's.
  void ExcludeUnmodifiedProperties(const TCustomZTParaInfo& Source, TZTParaInfoProperties PossibleProps);
  // Adds NextParaNo, DefStyleNo and the modified-property sets.
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const override;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) override;
  // 1 <= OutlineLevel <= MaxLevel.
  bool IsHeading(Integer MaxLevel) const { return FOutlineLevel >= 1 && FOutlineLevel <= MaxLevel; }

  Integer NextParaNo() const { return FNextParaNo; }
  void SetNextParaNo(Integer v) { FNextParaNo = v; }
  Integer DefStyleNo() const { return FDefStyleNo; }
  void SetDefStyleNo(Integer v) { FDefStyleNo = v; }
  TZTParaInfoProperties1 ModifiedProperties1() const { return FModifiedProperties1; }
  void SetModifiedProperties1(TZTParaInfoProperties1 v) { FModifiedProperties1 = v * ZTParaInfoProperties1Range; }
  TZTParaInfoProperties2 ModifiedProperties2() const { return FModifiedProperties2; }
  void SetModifiedProperties2(TZTParaInfoProperties2 v) { FModifiedProperties2 = v * ZTParaInfoProperties2Range; }

 protected:
  Integer FNextParaNo = -1;
  Integer FDefStyleNo = -1;
  TZTParaInfoProperties1 FModifiedProperties1;
  TZTParaInfoProperties2 FModifiedProperties2;
};

// The error style: in no collection, but knows its style sheet.
class TErrParaInfo : public TParaInfo {
 public:
  explicit TErrParaInfo(TZTStyle* ZTStyle) : FZTStyle(ZTStyle) {}
  IZTStyleSheet* GetZTStyle() const override;

 private:
  TZTStyle* FZTStyle;
};

class TParaInfos : public TCustomZTInfos {
 public:
  // The items are of `itemClass` (TParaInfo or a class derived from it).
  TParaInfos(const platform::TClassInfo& itemClass, TPersistent* owner);
  explicit TParaInfos(TPersistent* owner = nullptr) : TParaInfos(TParaInfo::StaticClassInfo(), owner) {}
  ~TParaInfos() override;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // A style with the defaults, appended.
  TParaInfo* Add() { return static_cast<TParaInfo*>(TCollection::Add()); }
  // The style at Index; the error style for an index outside the collection.
  TParaInfo* Items(Integer Index) const;
  TParaInfo* operator[](Integer Index) const { return Items(Index); }

  // The error style (made on first use: a copy of style 0 in a red single frame).
  // EInvalidCast when the owner is not a style sheet.
  TParaInfo* InvalidItem() const;
  // Copies value into the error style (unless it is the error style).
  void SetInvalidItem(const TParaInfo* value);
  // The error style when it was made, else nullptr.
  TParaInfo* InvalidItemIfMade() const { return FInvalidItem.get(); }
  bool HasInvalidItem() const { return FInvalidItem != nullptr; }

  // "ParasCount" (always), then style i with the pattern "Para%s<i>". Loading clears the
  // collection and reads ParasCount styles (2 without the key; at most the section's key count).
  void SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const;
  void LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section);

  // BaseStyle when Style equals it in the properties of Mask, else the first other such
  // style; -1 when none.
  Integer FindSuchStyle(Integer BaseStyle, const TParaInfo& Style, TZTParaInfoProperties Mask) const;
  // A style differing from BaseStyle only in having Alignment; -1 when none.
  Integer FindStyleWithAlignment(Integer BaseStyle, TZTAlignment Alignment) const;

 private:
  mutable std::unique_ptr<TParaInfo> FInvalidItem;
};

// Registers the paragraph style classes for streams.
void RegisterParaStyleClasses();

}  // namespace zt
