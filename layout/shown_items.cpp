// Items as the layout sees them (hidden items skipped) and the indents of lines.
#include <algorithm>
#include <cstdint>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "layout/lines/line_layout.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"

namespace zt {

bool TCustomZTFormattedData::ShowHiddenText() { return (GetOptions() & ztoShowHiddenText) != 0; }

bool TCustomZTFormattedData::IsItemHiddenInView(Integer itemNo) {
  return !ShowHiddenText() && IsHiddenItem(itemNo);
}

// Judges an item by its info object, so no item number is needed. Items with a StyleNo of 0 or
// more are hidden through their text style, the others through an extra property.
bool TCustomZTFormattedData::IsItemInfoHiddenInView(const TCustomZTItemInfo& item) {
  if (ShowHiddenText()) return false;
  if (item.StyleNo >= 0) {
    TZTStyle* style = GetZTStyle();
    const Integer styleNo = item.GetActualStyleNo(style);
    // A missing style or a style number out of range counts as shown.
    return style && styleNo >= 0 && styleNo < style->TextStyles()->Count() &&
           style->TextStyles()->Items(styleNo)->Options().Contains(ztteoHidden);
  }
  // Stays 0 when the item does not supply the property, which leaves the item shown.
  Integer hidden = 0;
  return item.GetExtraIntProperty(ztepHidden, hidden) && hidden != 0;
}

bool TCustomZTFormattedData::IsLineHiddenFrom(Integer itemNo) {
  if (!IsItemHiddenInView(itemNo)) return false;
  // Checks up to the next item that begins a new line. With items 4 and 5 hidden and item 6
  // starting a line, asking for 4 gives true; a shown item 5 would give false.
  for (Integer i = itemNo + 1; i < ItemCount() && !IsFromNewLine(i); ++i)
    if (!IsItemHiddenInView(i)) return false;
  return true;
}

Integer TCustomZTFormattedData::GetFirstShownItemNo() { return GetNextShownItemNo(-1); }

Integer TCustomZTFormattedData::GetLastShownItemNo() { return GetPrevShownItemNo(ItemCount()); }

Integer TCustomZTFormattedData::GetPrevShownItemNo(Integer itemNo) {
  // The clamp lets ItemCount() or anything larger mean "from the end"; the search excludes itemNo
  // itself.
  for (Integer i = std::min(itemNo, ItemCount()) - 1; i >= 0; --i)
    if (!IsItemHiddenInView(i)) return i;
  return -1;
}

Integer TCustomZTFormattedData::GetNextShownItemNo(Integer itemNo) {
  // Any negative itemNo starts the search at item 0.
  for (Integer i = std::max(itemNo, -1) + 1; i < ItemCount(); ++i)
    if (!IsItemHiddenInView(i)) return i;
  return -1;
}

bool TCustomZTFormattedData::IsShownStart(Integer itemNo, bool countBR) {
  auto starts = [&](Integer i) { return countBR ? IsFromNewLine(i) : IsParaStart(i); };
  // An item's own start flag decides first, even for a hidden item.
  if (starts(itemNo)) return true;
  if (ShowHiddenText() || IsItemHiddenInView(itemNo)) return false;
  const Integer prev = GetPrevShownItemNo(itemNo);
  // With nothing shown before it, or right after a full-width item, a shown item has to begin a
  // line whatever its own flags say.
  if (prev < 0 || GetItem(prev)->GetBoolValue(ztbpFullWidth)) return true;
  // The first item after prev passes its start on to the shown item. If 3 is shown, 4 and 5 are
  // hidden and 4 starts a paragraph, item 6 counts as a start; if only 5 started one, item 6 would
  // join the paragraph of item 3.
  return starts(prev + 1);
}

bool TCustomZTFormattedData::IsShownParaStart(Integer itemNo) { return IsShownStart(itemNo, false); }
bool TCustomZTFormattedData::IsShownFromNewLine(Integer itemNo) { return IsShownStart(itemNo, true); }

bool TCustomZTFormattedData::IsNextShownStart(Integer itemNo, bool countBR) {
  const Integer next = GetNextShownItemNo(itemNo);
  // Running out of shown items counts as a start, so the last shown item ends its paragraph or
  // line.
  return next < 0 || IsShownStart(next, countBR);
}

bool TCustomZTFormattedData::IsNextShownParaStart(Integer itemNo) { return IsNextShownStart(itemNo, false); }
bool TCustomZTFormattedData::IsNextShownFromNewLine(Integer itemNo) { return IsNextShownStart(itemNo, true); }

Integer TCustomZTFormattedData::GetShownParaStartItemNo(Integer itemNo) {
  while (itemNo > 0 && !IsShownParaStart(itemNo)) --itemNo;
  return std::max(itemNo, 0);
}

Integer TCustomZTFormattedData::GetShownLineStartItemNo(Integer itemNo) {
  while (itemNo > 0 && !IsShownFromNewLine(itemNo)) --itemNo;
  return std::max(itemNo, 0);
}

Integer TCustomZTFormattedData::GetShownItemParaNo(Integer itemNo) {
  // A hidden item, or any item while hidden text is displayed, simply keeps its own paragraph
  // style.
  if (ShowHiddenText() || IsItemHiddenInView(itemNo)) return GetItemPara(itemNo);
  for (Integer j = itemNo; j >= 0; --j) {
    if (IsItemHiddenInView(j)) continue;
    // A paragraph start right behind a shown item governs even when it is hidden. With 2 shown, 3
    // (a paragraph start) and 4 hidden, asking for 5, which starts nothing, walks back to 2 and
    // returns the style of 3.
    if (j < itemNo && IsParaStart(j + 1)) return GetItemPara(j + 1);
    if (IsParaStart(j)) return GetItemPara(j);
  }
  return GetItemPara(itemNo);
}

void TCustomZTFormattedData::ExpandToShown(Integer firstItemNo, Integer lastItemNo, Integer& newFirst,
                                           Integer& newLast, bool countBR) {
  // Hidden items never bound the range, so it grows across them in both directions.
  auto inside = [&](Integer i) { return IsItemHiddenInView(i) || !IsShownStart(i, countBR); };
  newFirst = firstItemNo;
  while (newFirst > 0 && inside(newFirst)) --newFirst;
  // Runs one past the end until it meets a shown start, then steps back. For a last item 5 with 6
  // hidden and 7 a shown start, it stops at 7 and the result is 6.
  newLast = lastItemNo + 1;
  while (newLast < ItemCount() && inside(newLast)) ++newLast;
  --newLast;
}

void TCustomZTFormattedData::ExpandToShownPara(Integer firstItemNo, Integer lastItemNo, Integer& newFirst,
                                               Integer& newLast) {
  ExpandToShown(firstItemNo, lastItemNo, newFirst, newLast, false);
}

void TCustomZTFormattedData::ExpandToShownLines(Integer firstItemNo, Integer lastItemNo, Integer& newFirst,
                                                Integer& newLast) {
  ExpandToShown(firstItemNo, lastItemNo, newFirst, newLast, true);
}

// ---- Indents

TParaInfo* TCustomZTFormattedData::ParaStyle(Integer paraNo) {
  TZTStyle* style = GetZTStyle();
  if (!style || style->ParaStyles()->Count() == 0) return nullptr;
  // A number out of range falls back to the first paragraph style; null is returned only without
  // any styles.
  if (paraNo < 0 || paraNo >= style->ParaStyles()->Count()) paraNo = 0;
  return style->ParaStyles()->Items(paraNo);
}

TZTListLevel* TCustomZTFormattedData::MarkerLevel(Integer itemNo) {
  auto* marker = dynamic_cast<TZTMarkerItemInfo*>(GetItem(itemNo));
  // The cast also accepts derived classes, so the style number is tested as well.
  return marker && marker->StyleNo == ztsnListMarker ? marker->GetLevelInfo(GetZTStyle()) : nullptr;
}

TZTListLevel* TCustomZTFormattedData::FirstParaAbortedLevel(Integer paraStartItemNo) {
  Integer listNo = -1, level = -1;
  // Applies solely to the first shown paragraph, and only while the state says its beginning is
  // cut off.
  if (!State.Contains(ztstFirstParaAborted) || paraStartItemNo != GetFirstShownItemNo() ||
      !GetFirstParaListNoAndLevel(listNo, level))
    return nullptr;
  return GetListLevelInfo(GetZTStyle(), listNo, level);
}

TZTListLevel* TCustomZTFormattedData::GetParaListLevel(Integer itemNo) {
  const Integer start = GetShownParaStartItemNo(itemNo);
  if (TZTListLevel* level = MarkerLevel(start)) return level;
  return FirstParaAbortedLevel(start);
}

void TCustomZTFormattedData::GetLineIndents(Integer itemNo, bool newLine, TZTStyleLength& firstIndent,
                                            TZTStyleLength& rightIndent, TZTStyleLength& leftIndent,
                                            Integer& paraStartItemNo) {
  // A negative value asks for the lookup; the result goes back to the caller, who can pass it in
  // again for further lines of the same paragraph.
  if (paraStartItemNo < 0) paraStartItemNo = GetShownParaStartItemNo(itemNo);
  const Integer start = paraStartItemNo;
  const Integer paraNo = GetShownItemParaNo(start);
  const TParaInfo* p = ParaStyle(paraNo);
  const TZTStyleLength pLeft = p ? p->LeftIndent() : 0, pRight = p ? p->RightIndent() : 0;
  const TZTStyleLength pFirst = p ? p->FirstIndent() : 0;
  const bool rtl = GetParaBiDiMode(paraNo) == ztbdRightToLeft;
  TZTListLevel* level = MarkerLevel(start);
  firstIndent = 0;
  rightIndent = pRight;
  // The first line of a cut-off paragraph is laid out as a continuation, without first-line or
  // marker indent.
  if (State.Contains(ztstFirstParaAborted) && start == GetFirstShownItemNo()) newLine = false;
  if (newLine) {
    const bool afterBR = GetItem(GetShownLineStartItemNo(itemNo))->BR();
    if (level) {
      // The line with the marker begins at the marker's indent, while a line after a forced break
      // aligns with the list text.
      const TZTStyleLength side = afterBR ? level->LeftIndent() : level->MarkerIndent();
      // Right to left, the list indent moves to the right side and the paragraph's left indent
      // stays; left to right, the right indent set above remains.
      if (rtl) {
        rightIndent = side;
        leftIndent = pLeft;
      } else {
        leftIndent = side;
      }
    } else {
      // The first-line indent is returned separately, not added to leftIndent: left 20 and first
      // 10 give 20 and 10.
      if (!GetItem(itemNo)->GetBoolValue(ztbpFullWidth) && !afterBR) firstIndent = pFirst;
      leftIndent = pLeft;
    }
    return;
  }
  // Needed only for continuation lines, because a cut-off first paragraph always arrives here.
  if (!level) level = FirstParaAbortedLevel(start);
  if (level) {
    if (rtl) {
      rightIndent = level->LeftIndent();
      leftIndent = pLeft;
    } else {
      leftIndent = level->LeftIndent();
    }
  } else {
    leftIndent = pLeft;
  }
}

Integer TCustomZTFormattedData::GetParaIndentsWidth(Integer itemNo, Integer& paraStartItemNo,
                                                    const TZTScreenAndDevice* sad) {
  if (paraStartItemNo < 0) paraStartItemNo = GetShownParaStartItemNo(itemNo);
  TZTStyle* style = GetZTStyle();
  // paraStartItemNo has already been filled in, even when the width is 0.
  if (!style) return 0;
  const Integer paraNo = GetShownItemParaNo(paraStartItemNo);
  const TParaInfo* p = ParaStyle(paraNo);
  if (!p) return 0;
  TZTListLevel* level = MarkerLevel(paraStartItemNo);
  if (!level) level = FirstParaAbortedLevel(paraStartItemNo);
  std::int64_t width;  // the indents of a hostile file pass the 32-bit range together
  if (level) {
    const bool rtl = GetParaBiDiMode(paraNo) == ztbdRightToLeft;
    // The list level replaces the paragraph's indent on the marker side; the opposite side still
    // comes from the paragraph.
    width = std::int64_t{level->LeftIndent()} + std::max<TZTStyleLength>(level->FirstIndent(), 0) +
            (rtl ? p->LeftIndent() : p->RightIndent());
  } else {
    width = std::int64_t{p->LeftIndent()} + p->RightIndent();
    // A negative first-line indent does not narrow the sum: left 20, right 10 and first -5 give
    // 30, while first 5 gives 35.
    if (p->FirstIndent() > 0 && !GetItem(itemNo)->GetBoolValue(ztbpFullWidth)) width += p->FirstIndent();
  }
  return style->GetAsDevicePixelsX(ExtentAsInteger(width), sad);
}

}  // namespace zt
