// Contract for the other style kinds: text, paragraph and list styles derive their items from
// TCustomZTInfo and their collections from TCustomZTInfos, and answer the virtual operations
// below; merging and closest-style search work on any kind through them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/styles/style_types.h"
#include "foundation/zt_lists.h"
#include "foundation/zt_settings.h"
#include "platform/classes/collection.h"
#include "platform/rtl/string_list.h"

namespace platform {
class TCustomIniFile;
}

namespace zt {

using platform::TCollection;
using platform::TCollectionItem;
using platform::TPersistent;

// A set of the values of an enumeration with at most 64 values: bit e is value e.
template <class E>
struct TZTSet {
  std::uint64_t bits = 0;
  constexpr TZTSet() = default;
  constexpr TZTSet(std::initializer_list<E> values) {
    for (E v : values) bits |= Bit(v);
  }
  static constexpr TZTSet FromBits(std::uint64_t b) { TZTSet s; s.bits = b; return s; }
  // Every value from `first` to `last`.
  static constexpr TZTSet Range(E first, E last) {
    TZTSet s;
    for (int v = first; v <= last; ++v) s.bits |= Bit(static_cast<E>(v));
    return s;
  }
  static constexpr std::uint64_t Bit(E v) { return std::uint64_t{1} << static_cast<int>(v); }
  constexpr bool Contains(E v) const { return (bits & Bit(v)) != 0; }
  constexpr TZTSet& Include(E v) { bits |= Bit(v); return *this; }
  constexpr TZTSet& Exclude(E v) { bits &= ~Bit(v); return *this; }
  constexpr bool Empty() const { return bits == 0; }
  friend constexpr TZTSet operator+(TZTSet a, TZTSet b) { return FromBits(a.bits | b.bits); }
  friend constexpr TZTSet operator-(TZTSet a, TZTSet b) { return FromBits(a.bits & ~b.bits); }
  friend constexpr TZTSet operator*(TZTSet a, TZTSet b) { return FromBits(a.bits & b.bits); }
  friend constexpr bool operator==(TZTSet, TZTSet) = default;
};

// Properties of a text style, for ignore / copy / modified-by-hand sets.
enum TZTFontInfoProperty {
  ztfiFontName, ztfiSize, ztfiCharset, ztfiUnicode, ztfiBold, ztfiItalic, ztfiUnderline,
  ztfiStrikeout, ztfiOverline, ztfiAllCaps, ztfiSubSuperScriptType, ztfiVShift, ztfiColor,
  ztfiBackColor, ztfiJump, ztfiHoverBackColor, ztfiHoverColor, ztfiHoverUnderline,
  ztfiJumpCursor, ztfiNextStyleNo, ztfiProtection, ztfiCharScale, ztfiBaseStyleNo,
  ztfiBiDiMode, ztfiCharSpacing, ztfiHTMLCode, ztfiRTFCode, ztfiHidden, ztfiUnderlineType,
  ztfiUnderlineColor, ztfiHoverUnderlineColor, ztfiCustom, ztfiCustom2, ztfiCustom3,
  ztfiCustom4, ztfiCustom5
};
using TZTFontInfoProperties = TZTSet<TZTFontInfoProperty>;
// The two halves (bits stay at their absolute positions).
using TZTFontInfoProperties1 = TZTFontInfoProperties;  // ztfiFontName .. ztfiJumpCursor
using TZTFontInfoProperties2 = TZTFontInfoProperties;  // ztfiNextStyleNo .. ztfiHoverUnderlineColor
inline constexpr TZTFontInfoProperties ZTAllFontInfoProperties =
    TZTFontInfoProperties::Range(ztfiFontName, ztfiCustom5);
inline constexpr TZTFontInfoProperties ZTFontInfoProperties1Range =
    TZTFontInfoProperties::Range(ztfiFontName, ztfiJumpCursor);
inline constexpr TZTFontInfoProperties ZTFontInfoProperties2Range =
    TZTFontInfoProperties::Range(ztfiNextStyleNo, ztfiHoverUnderlineColor);

// Properties of a paragraph style ("BO" a border offset, "Vis" a visible side).
enum TZTParaInfoProperty {
  ztpiFirstIndent, ztpiLeftIndent, ztpiRightIndent, ztpiSpaceBefore, ztpiSpaceAfter,
  ztpiAlignment, ztpiNextParaNo, ztpiDefStyleNo, ztpiLineSpacing, ztpiLineSpacingType,
  ztpiBackground_Color, ztpiBackground_BO_Left, ztpiBackground_BO_Top, ztpiBackground_BO_Right,
  ztpiBackground_BO_Bottom, ztpiBorder_Color, ztpiBorder_Style, ztpiBorder_Width,
  ztpiBorder_InternalWidth, ztpiBorder_BO_Left, ztpiBorder_BO_Top, ztpiBorder_BO_Right,
  ztpiBorder_BO_Bottom, ztpiBorder_Vis_Left, ztpiBorder_Vis_Top, ztpiBorder_Vis_Right,
  ztpiBorder_Vis_Bottom, ztpiNoWrap, ztpiReadOnly, ztpiStyleProtect, ztpiDoNotWantReturns,
  ztpiKeepLinesTogether, ztpiKeepWithNext, ztpiTabs, ztpiBiDiMode, ztpiOutlineLevel,
  ztpiCustom, ztpiCustom2, ztpiCustom3, ztpiCustom4, ztpiCustom5
};
using TZTParaInfoProperties = TZTSet<TZTParaInfoProperty>;
using TZTParaInfoProperties1 = TZTParaInfoProperties;  // ztpiFirstIndent .. ztpiBorder_Vis_Bottom
using TZTParaInfoProperties2 = TZTParaInfoProperties;  // ztpiNoWrap .. ztpiOutlineLevel
inline constexpr TZTParaInfoProperties ZTAllParaInfoProperties =
    TZTParaInfoProperties::Range(ztpiFirstIndent, ztpiCustom5);
inline constexpr TZTParaInfoProperties ZTParaInfoProperties1Range =
    TZTParaInfoProperties::Range(ztpiFirstIndent, ztpiBorder_Vis_Bottom);
inline constexpr TZTParaInfoProperties ZTParaInfoProperties2Range =
    TZTParaInfoProperties::Range(ztpiNoWrap, ztpiOutlineLevel);

// The enumeration names of the values first .. last (the elements of a set over that subrange).
std::vector<std::string> ZTFontInfoPropertyNames(TZTFontInfoProperty first, TZTFontInfoProperty last);
std::vector<std::string> ZTParaInfoPropertyNames(TZTParaInfoProperty first, TZTParaInfoProperty last);

enum TZTStyleMergeMode { zts_merge_SmartMerge, zts_merge_Map, zts_merge_Append };

// The switches ZTCompareStyleNames, ZTMergedStylesNotStandard and ZTMergeNumberedListsAsNew
// are in zt_settings.h.

// What styles read from the style sheet that owns their collection. TZTStyle implements it;
// code that needs the whole sheet casts (dynamic_cast<TZTStyle*>).
class IZTStyleSheet {
 public:
  virtual ~IZTStyleSheet() = default;
  virtual TZTStyleUnits Units() const = 0;
  // A length of the sheet in screen pixels / twips / the given units.
  virtual platform::Integer GetAsPixels(TZTStyleLength value) const = 0;
  virtual platform::Integer GetAsTwips(TZTStyleLength value) const = 0;
  virtual TZTStyleLength GetAsDifferentUnits(TZTStyleLength value, TZTStyleUnits units) const = 0;
  virtual bool DefaultUnicodeStyles() const = 0;
  virtual platform::TColor HoverColor() const = 0;
  virtual platform::TColor SelColor() const = 0;
  virtual platform::TColor SelTextColor() const = 0;
  virtual platform::TColor InactiveSelColor() const = 0;
  virtual platform::TColor InactiveSelTextColor() const = 0;
  virtual platform::TColor DisabledFontColor() const = 0;
};

// GetAsDifferentUnits of `sheet`; without a sheet the value is taken to be in the other unit.
TZTStyleLength ZTGetAsDifferentUnits(const IZTStyleSheet* sheet, TZTStyleLength value,
                                     TZTStyleUnits units);

class TCustomZTInfo;

// The document that receives merged styles (ZTData of MergeWith) implements this.
class IZTStyleAddedSink {
 public:
  virtual ~IZTStyleAddedSink() = default;
  virtual void AfterAddStyle(TCustomZTInfo* styleInfo) = 0;
};

// A reference of a style to another style, translated when the style is merged.
struct TZTStyleReference {
  platform::Integer* value;
  bool textStyle;  // an index of a text style (translated through TextStyleMapping)
};

class TCustomZTInfo : public TCollectionItem {
 public:
  explicit TCustomZTInfo(TCollection* collection = nullptr);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Copies the four common fields from another style; anything else: EConvertError.
  void Assign(const TPersistent& source) override;
  std::string GetDisplayName() const override { return FName; }
  // The sheet owning the collection; nullptr when the style is in none.
  virtual IZTStyleSheet* GetZTStyle() const;

  // Equality used by merging; the base answers False.
  virtual bool IsSimpleEqual(const TCustomZTInfo& Value, bool IgnoreReferences, bool IgnoreID) const;
  // Equality used by smart merge: Value (a source style) with its references translated
  // through Mapping. May set Value's forward reference to -1. The base answers False.
  virtual bool IsSimpleEqualEx(TCustomZTInfo& Value, const TZTIntegerList& Mapping) const;
  // Closeness of Value to this style (larger is closer); the base answers 0.
  virtual platform::Integer SimilarityValue(const TCustomZTInfo& Value) const;
  // Converts every length from the sheet's current units into NewUnits.
  virtual void ConvertToDifferentUnits(TZTStyleUnits NewUnits) = 0;

  // Merge hooks (see TCustomZTInfos::MergeWith).
  // Adds the style's references to other styles; the base adds BaseStyleNo.
  virtual void GetStyleReferences(std::vector<TZTStyleReference>& refs);
  // List styles with numbering answer True.
  virtual bool HasNumbering() const { return false; }
  // Fills a style added by merging from its source; list styles also take the list id.
  virtual void AssignForMerge(const TCustomZTInfo& source) { Assign(source); }
  // Map mode tries candidates in stages; the first stage with a candidate decides.
  virtual platform::Integer MergeMapStageCount() const { return 1; }
  virtual bool IsMergeMapCandidate(const TCustomZTInfo& existing, platform::Integer stage) const;

  // The common keys in a style sheet's INI form: StyleName (always), BaseStyleNo, Standard and
  // StyleTemplateId (when not at their defaults). Reading gives a missing StyleName DefName.
  void SaveCommonToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const;
  void LoadCommonFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs,
                         const std::string& DefName);

  platform::Integer BaseStyleNo() const { return FBaseStyleNo; }
  void SetBaseStyleNo(platform::Integer value) { FBaseStyleNo = value; }
  const std::string& StyleName() const { return FName; }
  void SetStyleName(const std::string& value) { FName = value; }
  bool Standard() const { return FStandard; }
  void SetStandard(bool value) { FStandard = value; }
  TZTStyleTemplateId StyleTemplateId() const { return FStyleTemplateId; }
  void SetStyleTemplateId(TZTStyleTemplateId value) { FStyleTemplateId = value; }

 protected:
  platform::Integer FBaseStyleNo = -1;
  std::string FName;  // each kind sets its default
  bool FStandard = true;
  TZTStyleTemplateId FStyleTemplateId = -1;
};

class TCustomZTInfos : public TCollection {
 public:
  // `owner` is the style sheet (may be another persistent, or none); the item class must
  // derive from TCustomZTInfo (EComponentError otherwise).
  TCustomZTInfos(const platform::TClassInfo& itemClass, TPersistent* owner);

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TCustomZTInfo* Info(platform::Integer index) const { return static_cast<TCustomZTInfo*>(Items(index)); }
  // The owner as a style sheet; nullptr when it is none.
  IZTStyleSheet* GetZTStyle() const;

  // Clears `dest` and adds every StyleName in index order.
  void AssignTo(platform::TStringList& dest) const;
  using TCollection::Assign;

  // Brings Styles into this collection and fills Mapping (source index -> index here).
  // Smart merge and append check the references of every source style first: one outside
  // the mapping raises EListError before anything (Mapping included) changes. TextStyleMapping may be nullptr;
  // ZTData, when it is an IZTStyleAddedSink, hears of every style added.
  void MergeWith(TCustomZTInfos& Styles, TZTStyleMergeMode Mode, TZTIntegerList& Mapping,
                 const TZTIntegerList* TextStyleMapping, TPersistent* ZTData);
  // Index of the style closest to `style` by its SimilarityValue (lower index on ties), in
  // the stages the style asks for; -1 for an empty collection.
  platform::Integer FindClosest(const TCustomZTInfo& style) const;
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits);

 protected:
  using TCollection::AssignTo;

 private:
  void CheckMergeReferences(TCustomZTInfos& Styles, const TZTIntegerList* TextStyleMapping) const;
  void SmartMerge(TCustomZTInfos& Styles, TZTIntegerList& Mapping, TPersistent* ZTData);
  TCustomZTInfo* AppendCopy(const TCustomZTInfo& source, TPersistent* ZTData);
};

}  // namespace zt
