/*
 * Fills and looks up the marker records that describe paragraph numbering and bullets. Old-style
 * markers take their look from three places: a full copy, the properties a section default fixes,
 * and the text's character properties for what is left unfixed. The list and override tables own
 * their entries through unique pointers, so a pointer handed out by an add or lookup method stays
 * valid while the table grows, until the entry is cleared or its table destroyed.
 */
#include "interchange/rtf/rtf_list_props.h"

#include "interchange/rtf/rtf_char_props.h"

namespace zt {

using platform::TFontStyle;

void TZTRTFCustomMarkerProperties::UpdateFrom(const TZTRTFCharProperties& charProps) {
  if (!FFixedProperties.Contains(rtfmp_Color)) FColor = charProps.FColor;
  if (!FFixedProperties.Contains(rtfmp_FontIndex)) FFontIndex = charProps.FFontIndex;
  if (!FFixedProperties.Contains(rtfmp_Size)) FFontSize = charProps.FSize;
  // Sets or clears just the one style bit, so the marker's other styles keep their values. Text
  // that is not bold therefore also turns bold off in a marker that does not fix it.
  auto follow = [&](TZTRTFMarkerProp prop, TFontStyle style) {
    if (FFixedProperties.Contains(prop)) return;
    if (charProps.FStyle.Contains(style)) {
      FFontStyle.Include(style);
    } else {
      FFontStyle.Exclude(style);
    }
  };
  follow(rtfmp_Bold, platform::fsBold);
  follow(rtfmp_Italic, platform::fsItalic);
  follow(rtfmp_StrikeOut, platform::fsStrikeOut);
}

void TZTRTFCustomMarkerProperties::Assign(const TZTRTFCustomMarkerProperties& source, bool fromDefaults) {
  FListType = source.FListType;
  FAlignment = source.FAlignment;
  FIndentTw = source.FIndentTw;
  FSpaceTw = source.FSpaceTw;
  FStart = source.FStart;
  // Copied in both modes: a later UpdateFrom consults this set, and without it the text would
  // overwrite the values taken from the defaults.
  FFixedProperties = source.FFixedProperties;
  if (!fromDefaults) {
    FFontIndex = source.FFontIndex;
    FFontStyle = source.FFontStyle;
    FColor = source.FColor;
    FFontSize = source.FFontSize;
    return;
  }
  // The defaults' stated properties are the ones a section level defines; the others follow the
  // text when the paragraph ends anyway.
  const TZTRTFMarkerProps fixed = source.FFixedProperties;
  if (fixed.Contains(rtfmp_FontIndex)) FFontIndex = source.FFontIndex;
  if (fixed.Contains(rtfmp_Color)) FColor = source.FColor;
  if (fixed.Contains(rtfmp_Size)) FFontSize = source.FFontSize;
  auto take = [&](TZTRTFMarkerProp prop, TFontStyle style) {
    // A style the defaults leave open keeps the marker's present value. A fixed one is taken even
    // when it is off: bold fixed but absent from the source style clears bold here.
    if (!fixed.Contains(prop)) return;
    if (source.FFontStyle.Contains(style)) {
      FFontStyle.Include(style);
    } else {
      FFontStyle.Exclude(style);
    }
  };
  take(rtfmp_Bold, platform::fsBold);
  take(rtfmp_Italic, platform::fsItalic);
  take(rtfmp_Underline, platform::fsUnderline);
  take(rtfmp_StrikeOut, platform::fsStrikeOut);
}

void TZTRTFMarkerProperties::AssignMarker(const TZTRTFMarkerProperties& source, bool fromDefaults) {
  Assign(source, fromDefaults);
  if (!fromDefaults) FLevel = source.FLevel;
  FHanging = source.FHanging;
  FTextAfter = source.FTextAfter;
  FTextBefore = source.FTextBefore;
}

TZTRTFListLevel97* TZTRTFList97::Items(Integer index) const {
  // The negative test has to come before the cast, which would turn -1 into a huge unsigned index.
  return index >= 0 && index < Count() ? FLevels[static_cast<std::size_t>(index)].get() : nullptr;
}

TZTRTFListLevel97* TZTRTFList97::AddLevel() {
  if (Count() >= kRTFMaxListLevels) return nullptr;
  FLevels.push_back(std::make_unique<TZTRTFListLevel97>());
  return FLevels.back().get();
}

TZTRTFListLevel97* TZTRTFList97::GetLevel(Integer index) {
  if (index < 0 || index >= kRTFMaxListLevels || FLevels.empty()) return nullptr;
  // Taken by value before the loop, since back() changes with each push and the indents are
  // counted from this one level.
  const TZTRTFListLevel97 last = *FLevels.back();
  // With two levels, the last indented 720, index 3 adds two: 720 + 720 = 1440 and 720 + 1440 =
  // 2160. When the level already exists the loop does not run.
  for (Integer added = 1; Count() <= index; ++added) {
    auto level = std::make_unique<TZTRTFListLevel97>(last);
    level->FLeftIndentTw = last.FLeftIndentTw + 720 * added;
    level->FIndentsUpdated = false;
    FLevels.push_back(std::move(level));
  }
  return FLevels[static_cast<std::size_t>(index)].get();
}

TZTRTFList97* TZTRTFListTable97::Items(Integer index) const {
  return index >= 0 && index < Count() ? FLists[static_cast<std::size_t>(index)].get() : nullptr;
}

TZTRTFList97* TZTRTFListTable97::AddList() {
  if (Count() >= kRTFMaxLists) return nullptr;
  FLists.push_back(std::make_unique<TZTRTFList97>());
  return FLists.back().get();
}

Integer TZTRTFListTable97::FindListById(Integer id) const {
  for (Integer i = 0; i < Count(); ++i) {
    if (FLists[static_cast<std::size_t>(i)]->FId == id) return i;
  }
  return -1;
}

TZTRTFListOverrideLevel97* TZTRTFListOverride97::Items(Integer index) const {
  return index >= 0 && index < Count() ? FLevels[static_cast<std::size_t>(index)].get() : nullptr;
}

TZTRTFListOverrideLevel97* TZTRTFListOverride97::AddLevel() {
  if (Count() >= kRTFMaxListLevels) return nullptr;
  FLevels.push_back(std::make_unique<TZTRTFListOverrideLevel97>());
  return FLevels.back().get();
}

TZTRTFListOverride97* TZTRTFListOverrideTable97::Items(Integer index) const {
  return index >= 0 && index < Count() ? FOverrides[static_cast<std::size_t>(index)].get() : nullptr;
}

TZTRTFListOverride97* TZTRTFListOverrideTable97::AddOverride() {
  if (Count() >= kRTFMaxLists) return nullptr;
  FOverrides.push_back(std::make_unique<TZTRTFListOverride97>());
  return FOverrides.back().get();
}

// The result is a position in FOverrides, not an `ls` number. An entry whose FNumber was not set
// holds 0 and is found by a search for 0.
Integer TZTRTFListOverrideTable97::FindByNumber(Integer number) const {
  for (Integer i = 0; i < Count(); ++i) {
    if (FOverrides[static_cast<std::size_t>(i)]->FNumber == number) return i;
  }
  return -1;
}

}  // namespace zt
