// Questions about single items and the document's position: hidden items, text direction and
// rotation.
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/zt_data.h"

namespace zt {

namespace {

// The property has to be both supported by the item and non-zero; an item that doesn't know
// ztepHidden counts as visible.
bool NonTextHidden(const TCustomZTItemInfo& item) {
  Integer hidden = 0;
  return item.GetExtraIntProperty(ztepHidden, hidden) && hidden != 0;
}

Integer RotationDegrees(TZTDocRotation r) {
  switch (r) {
    case ztrot90: return 90;
    case ztrot180: return 180;
    case ztrot270: return 270;
    default: return 0;
  }
}

bool IsVertical(TZTDocRotation r) { return r == ztrot90 || r == ztrot270; }

}  // namespace

// A text item, with StyleNo 0 or more, takes its answer from the ztteoHidden option of its actual
// text style, and is visible when that style number is out of range. Other items answer from their
// own property. A list marker without that property looks ahead: one visible item before the next
// line start is enough to keep it visible.
bool TCustomZTData::IsHiddenItem(Integer itemNo) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->StyleNo >= 0) {
    TZTStyle* style = GetZTStyle();
    const Integer styleNo = GetActualStyle(*item);
    if (!style || styleNo < 0 || styleNo >= style->TextStyles()->Count()) return false;
    return style->TextStyles()->Items(styleNo)->Options().Contains(ztteoHidden);
  }
  if (NonTextHidden(*item)) return true;
  if (item->StyleNo != ztsnListMarker) return false;
  // A marker is hidden with the rest of its line.
  for (Integer i = itemNo + 1; i < ItemCount() && !IsFromNewLine(i); ++i)
    if (!IsHiddenItem(i)) return false;
  return true;
}

// The most specific setting wins: the text style's direction, then the paragraph style's, then the
// document's own. ztbdUnspecified, a missing style or a number out of range passes the question on
// to the next level.
TZTBiDiMode TCustomZTData::GetItemBiDiMode(Integer itemNo) {
  TCustomZTItemInfo* item = GetItem(itemNo);
  if (item->StyleNo >= 0) {
    TZTStyle* style = GetZTStyle();
    const Integer styleNo = GetActualStyle(*item);
    if (style && styleNo >= 0 && styleNo < style->TextStyles()->Count()) {
      const TZTBiDiMode mode = style->TextStyles()->Items(styleNo)->BiDiMode();
      if (mode != ztbdUnspecified) return mode;
    }
  }
  return GetParaBiDiMode(item->ParaNo);
}

TZTBiDiMode TCustomZTData::GetParaBiDiMode(Integer paraNo) {
  TZTStyle* style = GetZTStyle();
  if (style && paraNo >= 0 && paraNo < style->ParaStyles()->Count()) {
    const TZTBiDiMode mode = style->ParaStyles()->Items(paraNo)->BiDiMode();
    if (mode != ztbdUnspecified) return mode;
  }
  return GetBiDiMode();
}

// Without fromAbsRoot a nested document reports just its own rotation. Otherwise the rotations of
// this document and those it stands in are added up.
TZTDocRotation TCustomZTData::GetRealRotation(bool fromAbsRoot) {
  if (GetParentData() && !fromAbsRoot) return GetRotation();
  Integer degrees = 0;
  for (TCustomZTData* data = this; data; data = data->GetAbsoluteParentData()) {
    degrees += RotationDegrees(data->GetRotation());
    // One subtraction is enough, because the sum is at most 360 before a step adds at most 270.
    // 270 + 180 = 450 becomes 90. An exact 360 is left alone and maps to ztrotNone below; adding
    // 90 to it later gives 450 and so 90.
    if (degrees > 360) degrees -= 360;
  }
  switch (degrees) {
    case 90: return ztrot90;
    case 180: return ztrot180;
    case 270: return ztrot270;
    default: return ztrotNone;
  }
}

bool TCustomZTData::IsVerticalText() { return IsVertical(GetRotation()); }

// Counts the rotations of the surrounding documents too: a cell turned by 90 inside one turned by
// 270 is vertical for IsVerticalText but not here.
bool TCustomZTData::IsReallyVerticalText() { return IsVertical(GetRealRotation(true)); }

// Looks for a rotation at any level, even where the levels cancel out: with 90 inside 270 this is
// true although GetRealRotation(true) gives ztrotNone.
bool TCustomZTData::IsRotationUsed() {
  for (TCustomZTData* data = this; data; data = data->GetAbsoluteParentData())
    if (data->GetRotation() != ztrotNone) return true;
  return false;
}

}  // namespace zt
