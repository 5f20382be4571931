// List-marker records of the RTF reader: the old-style paragraph markers of `pn` groups with
// their section defaults, and the Word 97 list table and list override table.
//
// Counts from the input are bounded: a list keeps at most kRTFMaxListLevels levels, a level text
// at most kRTFMaxLevelTextLength characters. Asking for a level that cannot exist gives nullptr,
// never an error: a bad level in a file is ignored and the read goes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interchange/rtf/rtf_types.h"
#include "platform/graphics/graphics_objects.h"

namespace zt {

class TZTRTFCharProperties;

constexpr int kRTFMaxListLevels = 9;
constexpr int kRTFMaxLevelTextLength = 1024;
// Section marker levels 1 to 11 (`pnseclvl`; 10 is `pnlvlbody`, 11 `pnlvlblt`).
constexpr int kRTFSectionMarkerLevels = 11;

class TZTRTFCustomMarkerProperties {
 public:
  // The colour, font index and size follow the text unless fixed; so do bold, italic and
  // strike-out; underline never follows.
  void UpdateFrom(const TZTRTFCharProperties& charProps);
  // List type, alignment, indent, space, start and the fixed set are copied. Without
  // `fromDefaults` the font index, style, colour and size are copied too; with it (a marker
  // taking a section level's defaults) only those the defaults fix are.
  void Assign(const TZTRTFCustomMarkerProperties& source, bool fromDefaults);

  TZTRTFParaListType FListType = rtf_pn_Default;
  Integer FFontIndex = -1;
  Integer FIndentTw = 0;
  Integer FSpaceTw = 0;
  Integer FStart = 0;
  platform::TFontStyles FFontStyle;
  TColor FColor = kRTFAutoColor;
  TZTRTFAlignment FAlignment = rtf_al_Left;
  TZTRTFMarkerProps FFixedProperties;
  Integer FFontSize = 12;
};

// The marker of an old-style `pn` group.
class TZTRTFMarkerProperties : public TZTRTFCustomMarkerProperties {
 public:
  // As the base, plus hanging and the texts; the level only without `fromDefaults`.
  void AssignMarker(const TZTRTFMarkerProperties& source, bool fromDefaults);

  Integer FLevel = 0;
  bool FHanging = false;
  TZTAnsiString FTextAfter;
  TZTAnsiString FTextBefore;
};

class TZTRTFListLevel97 : public TZTRTFCustomMarkerProperties {
 public:
  bool FOldStyle = false;
  bool FLegal = false;
  bool FNoRestart = false;
  TZTAnsiString FText;  // a length character followed by the text
  TZTAnsiString FNumbers;
  TZTUnicodeString FTextW;
  TZTRTFLevelFollow97 FFollow = rtf_lf_Tab;
  Integer FLeftIndentTw = 0;
  Integer FFirstIndentTw = 0;
  Integer FTabPosTw = -1000;
  bool FFontSizeDefined = false;
  bool FIndentsUpdated = false;
};

class TZTRTFList97 {
 public:
  Integer Count() const { return static_cast<Integer>(FLevels.size()); }
  // The existing level at `index`, or nullptr.
  TZTRTFListLevel97* Items(Integer index) const;
  // Adds a level at the end; nullptr when the list is full.
  TZTRTFListLevel97* AddLevel();
  // Level `index`, adding the missing levels below kRTFMaxListLevels first: each a copy of the
  // last existing level, its left indent 720 twips more per added level, its indents not yet
  // taken. nullptr for an index outside 0..kRTFMaxListLevels-1 or a list with no level.
  TZTRTFListLevel97* GetLevel(Integer index);

  Integer FId = 0;
  bool FSimple = false;
  TZTAnsiString FName;
  std::vector<std::unique_ptr<TZTRTFListLevel97>> FLevels;
};

class TZTRTFListTable97 {
 public:
  Integer Count() const { return static_cast<Integer>(FLists.size()); }
  TZTRTFList97* Items(Integer index) const;
  TZTRTFList97* Last() const { return FLists.empty() ? nullptr : FLists.back().get(); }
  // A new empty list at the end; nullptr when the table is full.
  TZTRTFList97* AddList();
  // Index of the first list with the identifier, -1 when none.
  Integer FindListById(Integer id) const;
  void Clear() { FLists.clear(); }

  std::vector<std::unique_ptr<TZTRTFList97>> FLists;
};

struct TZTRTFListOverrideLevel97 {
  bool FUseStart = false;
  Integer FStart = 1;
  bool Used = false;
};

class TZTRTFListOverride97 {
 public:
  Integer Count() const { return static_cast<Integer>(FLevels.size()); }
  TZTRTFListOverrideLevel97* Items(Integer index) const;
  // A new override level at the end; nullptr when full (kRTFMaxListLevels).
  TZTRTFListOverrideLevel97* AddLevel();

  Integer FListIndex = -1;
  Integer FNumber = 0;
  Integer FOverrideCount = 0;
  std::vector<std::unique_ptr<TZTRTFListOverrideLevel97>> FLevels;
};

class TZTRTFListOverrideTable97 {
 public:
  Integer Count() const { return static_cast<Integer>(FOverrides.size()); }
  TZTRTFListOverride97* Items(Integer index) const;
  TZTRTFListOverride97* Last() const { return FOverrides.empty() ? nullptr : FOverrides.back().get(); }
  // nullptr when the table is full.
  TZTRTFListOverride97* AddOverride();
  // Index of the first override with the `ls` number, -1 when none.
  Integer FindByNumber(Integer number) const;
  void Clear() { FOverrides.clear(); }

  std::vector<std::unique_ptr<TZTRTFListOverride97>> FOverrides;
};

// Bound on the lists and overrides of one file.
constexpr int kRTFMaxLists = 4096;

}  // namespace zt
