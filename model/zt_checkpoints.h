// Checkpoints (named anchors on items) and the record of one run of deleting unused styles.
#pragma once

#include <memory>
#include <string>

#include "foundation/zt_lists.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;
class TCustomZTItemInfo;
class TZTStyle;

class TZTCPInfo {
 public:
  std::u16string Name;
  TZTCPInfo* Next = nullptr;  // chain links do not own
  TZTCPInfo* Prev = nullptr;
  bool RaiseEvent = false;
  bool Persistent = false;
  TCustomZTItemInfo* ItemInfo = nullptr;
  Integer ItemNo = -1;
  std::u16string Tag;

  // Name, RaiseEvent, tag and Persistent; not the links, the item or the index.
  void Assign(const TZTCPInfo& Source, bool TagsArePChars);
  std::unique_ptr<TZTCPInfo> CreateCopy(bool TagsArePChars) const;
};

// Which text, paragraph and list styles are in use; after ConvertFlagsToShifts each surviving
// style s has the entry 1 + (deleted styles before s): its new number is s + 1 - entry.
class TZTDeleteUnusedStylesData {
 public:
  TZTDeleteUnusedStylesData(bool ATextStyles, bool AParaStyles, bool AListStyles);

  // Once: one entry per style (1 for kinds not cleaned up, else 0), then marks the default
  // Unicode style and every Standard style.
  void Init(TZTStyle& ZTStyle);
  // Once: turns flags into shifts, frees unused styles and renumbers the styles' references.
  void ConvertFlagsToShifts(TZTStyle& ZTStyle);

  bool ConvertedToShifts() const { return FConvertedToShifts; }
  bool TextStyles() const { return FTextStyles; }
  bool ParaStyles() const { return FParaStyles; }
  bool ListStyles() const { return FListStyles; }
  TZTIntegerList& UsedTextStyles() { return FUsedTextStyles; }
  TZTIntegerList& UsedParaStyles() { return FUsedParaStyles; }
  TZTIntegerList& UsedListStyles() { return FUsedListStyles; }
  const TZTIntegerList& UsedTextStyles() const { return FUsedTextStyles; }
  const TZTIntegerList& UsedParaStyles() const { return FUsedParaStyles; }
  const TZTIntegerList& UsedListStyles() const { return FUsedListStyles; }

  // Marking (before the conversion): out-of-range and negative numbers are ignored.
  static void MarkUsed(TZTIntegerList& list, Integer styleNo);
  // The new number of a reference (after the conversion): r + 1 - entry[r] for 0 <= r < count,
  // -1 for r at or beyond the count or for a deleted style, negative r unchanged.
  static Integer NewStyleNo(const TZTIntegerList& list, Integer r);

 private:
  bool FInitialized = false;
  bool FConvertedToShifts = false;
  TZTIntegerList FUsedTextStyles;
  TZTIntegerList FUsedParaStyles;
  TZTIntegerList FUsedListStyles;
  bool FTextStyles;
  bool FParaStyles;
  bool FListStyles;
};

}  // namespace zt
