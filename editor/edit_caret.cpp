// The caret of an editor document: the caret places of the caret's line, where the caret is in
// item terms, the system caret, and the current styles taken from the text at the caret.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "platform/rtl/unicode_props.h"
#include "platform/ui/input_state.h"
#include "platform/ui/win_control.h"

namespace zt {
namespace {

// Inner boundaries (1 .. n - 1, characters before them) where the caret may stand in text of
// n characters; with whole clusters only the cluster ends.
std::vector<bool> InnerStops(const std::u16string& text, bool byGraphemes) {
  // One entry for each boundary, with index b meaning after b characters. Callers deal with
  // boundaries 0 and n themselves, so those two entries carry no meaning.
  std::vector<bool> stop(text.size() + 1, !byGraphemes);
  // For "e", a combining accent and "x" (n = 3) the first boundary is 2, which is marked, and the
  // next is 3, which ends the loop: no stop falls between the letter and its accent.
  if (byGraphemes)
    for (std::size_t b = platform::GraphemeBoundaryAfter(text, 0); b < text.size();
         b = platform::GraphemeBoundaryAfter(text, b))
      stop[b] = true;
  return stop;
}

}  // namespace

// ---- Caret places of the line.

void TZTEditZTData::LogicalCaretPositions(Integer drawItemNo, bool isFirst, bool rtlPara) {
  // Appends the places of one drawing item in logical order. Only the first drawing item of the
  // line gets a place before its content; for the others, the end place of the drawing item before
  // them serves.
  const TZTDrawLineInfo* d = DrawItems[drawItemNo];
  TCustomZTItemInfo* item = GetItem(d->ItemNo);
  const bool text = item->StyleNo >= 0;
  auto add = [&](Integer x, Integer offset, Integer moveRightTo) {
    TZTCharPos& p = CharEnds.Add();
    p.X = x;
    p.DrawItemNo = drawItemNo;
    p.Offset = offset;
    p.MoveRightTo = moveRightTo;
  };
  const Integer textLeft = d->Left + (text ? d->GetSpaceAtLeft() : 0);
  // Empty text gets no leading place: its end place below has offset 0 + 1 = 1, which is the same
  // position.
  if (isFirst && !(text && d->Length <= 0)) {
    // In a right-to-left paragraph an object begins at its right edge, so the places before and
    // after it change sides.
    if (!text && rtlPara)
      add(d->Left + d->Width, 0, 2);
    else
      add(textLeft, text ? 1 : 0, 1);
  }
  if (text && d->Length > 0) {
    const std::u16string shown = GetDrawItemDisplayText(*this, drawItemNo);
    std::vector<Integer> pos;
    bool byPlacement = false;
    // When no boundaries can be had, the inner places are left out but the end place is still
    // added.
    if (!shown.empty() && GetDrawItemCharBoundaries(*this, drawItemNo, shown, false, pos, byPlacement)) {
      const std::vector<bool> stop = InnerStops(shown, ZTCaretByGraphemes && item->ItemOptions.IsUnicode());
      // Boundary i lies after i characters, which is offset i + 1: after the second character, i =
      // 2 and the offset is 3.
      for (std::size_t i = 1; i < shown.size(); ++i)
        if (stop[i]) add(textLeft + pos[i], static_cast<Integer>(i) + 1, 1);
    }
  }
  const Integer after = text ? d->Length + 1 : 1;
  if (!text && rtlPara)
    add(d->Left, after, 1);
  else
    add(d->Left + d->Width, after, text ? 1 : 2);
}

// Takes the places from the positions of the placed characters. All checks come before the first
// Add, so on false CharEnds is unchanged and the caller can fall back on LogicalCaretPositions
// without duplicates.
bool TZTEditZTData::PlacedCaretPositions(Integer drawItemNo, bool isFirst) {
  const TZTDrawLineInfo* d = DrawItems[drawItemNo];
  TCustomZTItemInfo* item = GetItem(d->ItemNo);
  if (item->StyleNo < 0 || d->Length <= 0) return false;
  const std::u16string shown = GetDrawItemDisplayText(*this, drawItemNo);
  std::vector<Integer> pos;
  bool byPlacement = false;
  if (shown.empty() || !GetDrawItemCharBoundaries(*this, drawItemNo, shown, true, pos, byPlacement) || !byPlacement)
    return false;
  const Integer textLeft = d->Left + d->GetSpaceAtLeft();
  const std::vector<bool> stop = InnerStops(shown, ZTCaretByGraphemes && item->ItemOptions.IsUnicode());
  // Both ends of the text come from pos too, not from the edges of the drawing item, so X need not
  // grow with the offset.
  for (std::size_t i = isFirst ? 0 : 1; i <= shown.size(); ++i) {
    if (i > 0 && i < shown.size() && !stop[i]) continue;
    TZTCharPos& p = CharEnds.Add();
    p.X = textLeft + pos[i];
    p.DrawItemNo = drawItemNo;
    p.Offset = static_cast<Integer>(i) + 1;
    p.MoveRightTo = 0;
  }
  return true;
}

// Rebuilds CharEnds for the line of CaretDrawItemNo and sets CaretOffs, the index of the caret's
// place in it. DLOffs is the offset inside the drawing item minus 2, so callers pass offs - 2.
// With no valid drawing item the list stays empty and CaretDrawItemNo becomes -1.
void TZTEditZTData::OnChangeCaretLine(Integer DLOffs) {
  CharEnds.Clear();
  if (CaretDrawItemNo < 0 || CaretDrawItemNo >= DrawItems.Count()) {
    CaretDrawItemNo = -1;
    return;
  }
  // Stays beyond the end of the list if neither search below finds a place; ChangeCaret checks the
  // index against the count.
  CaretOffs = 100000;
  Integer first = 0, last = 0;
  GetLineDrawItemRange(*this, CaretDrawItemNo, first, last);
  // A list marker offers no caret places, unless it is alone on its line, where the caret would
  // otherwise have nowhere to stand.
  if (GetItem(DrawItems[first]->ItemNo)->StyleNo == ztsnListMarker && first < last) {
    if (first == CaretDrawItemNo) {
      CaretDrawItemNo = first + 1;
      DLOffs = GetOffsBeforeDrawItem(CaretDrawItemNo) - 2;
    }
    ++first;
  }
  for (Integer i = first; i <= last; ++i) {
    const Integer itemNo = DrawItems[i]->ItemNo;
    const bool isFirst = i == first;
    // Placement is tried only where a text direction is set; a refusal leads to the logical
    // places.
    const bool placed = GetItemBiDiMode(itemNo) != ztbdUnspecified && PlacedCaretPositions(i, isFirst);
    if (!placed)
      LogicalCaretPositions(i, isFirst, GetParaBiDiMode(GetItemPara(itemNo)) == ztbdRightToLeft);
  }
  // The caret's offset inside its drawing item: the first place of that drawing item at or after
  // it (inside a cluster: its end); before the drawing item's first place, the place just before
  // it (the end of the previous drawing item on the line).
  const Integer offset = DLOffs + 2;
  // Say the line has a three-character drawing item with offsets 1 to 4 at k = 0 to 3, then a
  // second one whose first place is offset 2 at k = 4. A caret at offset 1 of the second stops at
  // k = 4, finds that place too far on and takes k = 3, the end of the first.
  for (Integer k = 0; k < CharEnds.Count(); ++k) {
    const TZTCharPos& p = CharEnds.Items(k);
    if (p.DrawItemNo != CaretDrawItemNo) continue;
    if (p.Offset >= offset) {
      const bool beforeFirstPlace = k > 0 && CharEnds.Items(k - 1).DrawItemNo != CaretDrawItemNo &&
                                    offset <= GetOffsBeforeDrawItem(CaretDrawItemNo) && p.Offset > offset;
      CaretOffs = beforeFirstPlace ? k - 1 : k;
      return;
    }
  }
  // The offset is past every place of the drawing item, so its last place is taken.
  for (Integer k = CharEnds.Count() - 1; k >= 0; --k)
    if (CharEnds.Items(k).DrawItemNo == CaretDrawItemNo) {
      CaretOffs = k;
      return;
    }
}

// ---- Where the caret is.

Integer TZTEditZTData::GetCaretItemOffs(Integer Index) {
  // Turns an offset in the drawing item into one in the whole item. For a wrapped piece with Offs
  // 11, place offset 3 gives 11 + 3 - 1 = 13; objects keep their 0 or 1.
  const TZTCharPos& p = CharEnds.Items(Index);
  const TZTDrawLineInfo* d = DrawItems[p.DrawItemNo];
  return IsTextDrawItem(p.DrawItemNo) ? d->Offs + p.Offset - 1 : p.Offset;
}

// A partly selected or chosen item takes precedence over the caret's own. The result is -1 when
// there is neither such an item nor a valid caret.
Integer TZTEditZTData::GetCurItemNo() {
  TCustomZTItemInfo* item = PartialSelectedItem();
  if (!item) item = GetChosenItem();
  const bool valid = CaretDrawItemNo >= 0 && CaretDrawItemNo < DrawItems.Count();
  if (item) {
    if (valid && GetItem(DrawItems[CaretDrawItemNo]->ItemNo) == item) return DrawItems[CaretDrawItemNo]->ItemNo;
    return GetItemNo(item);
  }
  return valid ? DrawItems[CaretDrawItemNo]->ItemNo : -1;
}

// A partly selected item reports 1, whatever the caret's place; -1 means that there is no valid
// place.
Integer TZTEditZTData::GetOffsetInCurItem() {
  if (PartialSelectedItem()) return 1;
  if (CaretDrawItemNo < 0 || CaretDrawItemNo >= DrawItems.Count() || CaretOffs < 0 || CaretOffs >= CharEnds.Count())
    return -1;
  return GetCaretItemOffs(CaretOffs);
}

// True only at the last place of the line, and only if the item ends there: text that wraps on to
// the next line gives false.
bool TZTEditZTData::IsCharOffsAtTheLineEndAndItemEnd(Integer Offs) {
  if (Offs != CharEnds.Count() - 1 || Offs < 0) return false;
  return GetCaretItemOffs(Offs) >= GetOffsAfterItem(DrawItems[CharEnds.Items(Offs).DrawItemNo]->ItemNo);
}

// The counterpart for the first place: an item continued from the line above has a larger offset
// there and gives false.
bool TZTEditZTData::IsCharOffsAtTheLineStartAndItemStart(Integer Offs) {
  if (Offs != 0 || CharEnds.Count() == 0) return false;
  return GetCaretItemOffs(Offs) <= GetOffsBeforeItem(DrawItems[CharEnds.Items(Offs).DrawItemNo]->ItemNo);
}

// Goes forward when asked to, or when the marker is the first drawing item, and otherwise back.
// Offs is set only if the caret moves, so a marker with no neighbour to go to leaves both as they
// were.
void TZTEditZTData::MoveCaretOffListMarker(bool PreferNext, Integer& Offs) {
  if (CaretDrawItemNo < 0 || CaretDrawItemNo >= DrawItems.Count()) return;
  if (GetItem(DrawItems[CaretDrawItemNo]->ItemNo)->StyleNo != ztsnListMarker) return;
  if ((CaretDrawItemNo == 0 || PreferNext) && CaretDrawItemNo + 1 < DrawItems.Count()) {
    ++CaretDrawItemNo;
    Offs = GetOffsBeforeDrawItem(CaretDrawItemNo);
  } else if (CaretDrawItemNo > 0) {
    --CaretDrawItemNo;
    Offs = GetOffsAfterDrawItem(CaretDrawItemNo);
  }
}

// Copies the caret into the selection end and leaves the start alone, so the selection grows or
// shrinks with the caret. DoOnSelection goes the other way.
void TZTEditZTData::UpdateSelectionEnd() {
  if (CaretOffs < 0 || CaretOffs >= CharEnds.Count()) return;
  FSelEndNo = CharEnds.Items(CaretOffs).DrawItemNo;
  FSelEndOffs = CharEnds.Items(CaretOffs).Offset;
}

// Sets the caret from the selection end, stepping off a list marker first. CreateResizer comes
// before ChangeCaret, which takes a different path when FResizer is set.
void TZTEditZTData::DoOnSelection(bool AllowScrolling) {
  if (FSelEndNo >= 0 && FSelEndNo < DrawItems.Count()) {
    if (GetItem(DrawItems[FSelEndNo]->ItemNo)->StyleNo == ztsnListMarker && FSelEndNo + 1 < DrawItems.Count()) {
      ++FSelEndNo;
      FSelEndOffs = GetOffsBeforeDrawItem(FSelEndNo);
    }
    CaretDrawItemNo = FSelEndNo;
    OnChangeCaretLine(FSelEndOffs - 2);
    CreateResizer();
    ChangeCaret(false, AllowScrolling, false, false);
  }
  ResetAniBackground();
}

// ---- The system caret and the current styles.

void TZTEditZTData::ChangeCaret(bool ForceCreate, bool ScrollToCaret, bool DontChangeStyle, bool RefreshBefore) {
  // Brings the selection, the system caret, the current styles and the scroll position into line
  // with CaretOffs, in that order. While formatting is skipped nothing happens, and the control is
  // not notified either.
  if (State.Contains(ztstSkipFormatting)) return;
  IZTEditorControl* control = EditorControl();
  auto afterCaretMove = [control] {
    if (control) control->AfterCaretMove();
  };
  auto* window = dynamic_cast<platform::TWinControl*>(GetParentControl());
  // True only with a window, which the later uses of window->Handle() under this flag rely on.
  const bool focused = window && IsParentControlFocused();
  if (RefreshBefore && !GetNimbaraInterface()) {
    UpdateResizer();
    UpdateView();
  }
  if (PartialSelectedItem() || GetInplaceEditor() || State.Contains(ztstCompletelySelected)) {
    if (window && window->HandleAllocated()) platform::HideCaret(window->Handle());
    afterCaretMove();
    return;
  }
  if (FResizer) {
    // A selected object shows its handles instead of the caret; the styles still follow.
    if (window && window->HandleAllocated()) platform::HideCaret(window->Handle());
    // TakeCurrentStyles indexes DrawItems and CharEnds without checks, so the place is tested
    // here.
    if (CaretDrawItemNo != -1 && CaretOffs >= 0 && CaretOffs < CharEnds.Count()) TakeCurrentStyles(DontChangeStyle);
    afterCaretMove();
    return;
  }
  Integer height = 0, x = 0, y = 0, itemHeight = 0;
  if (CaretDrawItemNo != -1) {
    if (CaretOffs < 0 || CaretOffs >= CharEnds.Count()) {
      // The caret is first put at the start of the document, off any list marker, and its line
      // rebuilt; only then is the error thrown, so that a later call does not meet the same stale
      // place.
      CaretDrawItemNo = DrawItems.Count() > 0 ? 0 : -1;
      Integer offs = CaretDrawItemNo == 0 ? GetOffsBeforeDrawItem(0) : 0;
      MoveCaretOffListMarker(false, offs);
      OnChangeCaretLine(offs - 2);
      throw EZentrovaError(errInvalidCaretPosition);
    }
    const TZTCharPos& p = CharEnds.Items(CaretOffs);
    // The place may belong to the drawing item before the caret's, as OnChangeCaretLine can
    // choose, so the number is taken from the place.
    CaretDrawItemNo = p.DrawItemNo;
    // An empty selection follows the caret; otherwise the start stays and only the end moves.
    if (FSelStartNo < 0 || IsSelectionEmpty(*this)) {
      FSelStartNo = CaretDrawItemNo;
      FSelStartOffs = p.Offset;
    }
    FSelEndNo = CaretDrawItemNo;
    FSelEndOffs = p.Offset;
    const TZTDrawLineInfo* d = DrawItems[CaretDrawItemNo];
    itemHeight = d->Height;
    // One pixel more above and below than the drawing item: a height of 16 gives 18, before the
    // limits apply.
    height = std::clamp<Integer>(d->Height + 2, ZTMinCaretHeight, ZTMaxCaretHeight);
    x = p.X + p.MoveRightTo - 1;
    y = d->Top - 1;
  }
  // CaretHeight is still that of the previous call here, so this removes the old caret before a
  // new one is made.
  if (CaretHeight != 0 && focused) {
    platform::HideCaret(window->Handle());
    platform::DestroyCaret();
  }
  const bool hideReadOnly = control && control->GetReadOnly() && control->HideReadOnlyCaret();
  if (height != 0 && !GetDragDropCaretInfo() && !hideReadOnly && focused) {
    platform::TRect r;
    r.left = x - GetHOffs() - ZTCaretWidth / 2;
    // The bottom works out as d->Top + itemHeight + ZTCaretExtraHeight - GetVOffs(), whatever the
    // limits did to height: a caret made shorter or taller keeps its foot on the drawing item and
    // changes at the top.
    r.top = y + itemHeight - GetVOffs() - ZTCaretExtraHeight - height + 1;
    r.right = r.left + ZTCaretWidth;
    r.bottom = r.top + height + 2 * ZTCaretExtraHeight;
    if (!control || control->CustomCaretInterval() < 1) {
      // A turned document (a turned table cell's) shows a turned caret.
      platform::TRect shown = r;
      RotateRectFromDocToScreen(*this, shown, zttrbRoot);
      platform::CreateCaret(window->Handle(), shown.right - shown.left, shown.bottom - shown.top);
      platform::SetCaretPos(shown.left, shown.top);
      platform::ShowCaret(window->Handle());
    }
    // The rectangle is kept unturned, and also when a custom caret interval means that no system
    // caret is created.
    FCustomCaretRect = r;
  }
  CaretHeight = height;
  if (CaretDrawItemNo != -1) TakeCurrentStyles(DontChangeStyle);
  if (ScrollToCaret && CaretHeight != 0 && !FCaptureMouseItem) ShowRectangle(x, y, 5, CaretHeight);
  afterCaretMove();
  (void)ForceCreate;
}

void TZTEditZTData::TakeCurrentStyles(bool DontChangeStyle) {
  TZTStyle* style = GetZTStyle();
  Integer itemNo = DrawItems[CaretDrawItemNo]->ItemNo;
  // The caret at the very start of a run takes the style of the run before it.
  if (itemNo > 0 && !IsFromNewLine(itemNo) && !IsItemHiddenInView(itemNo - 1) &&
      GetItem(itemNo - 1)->StyleNo != ztsnListMarker && GetOffsBeforeItem(itemNo) >= GetCaretItemOffs(CaretOffs))
    --itemNo;
  TCustomZTItemInfo* item = GetItem(itemNo);
  // Taken before the selection below can put another item in place of this one.
  if (!DontChangeStyle) SetCurParaStyleNo(item->ParaNo);
  if (item->GetBoolValueEx(ztbpDisplayActiveState, style)) {
    FActiveItem = item;
    Invalidate();
  } else if (FActiveItem) {
    FActiveItem = nullptr;
    Invalidate();
  }
  Integer endDrawItem = CaretDrawItemNo;
  if (FSelStartNo >= 0 && FSelEndNo >= 0 && !IsSelectionEmpty(*this)) {
    endDrawItem = FSelEndNo;
    itemNo = DrawItems[FSelEndNo]->ItemNo;
    // A backward selection that ends after the last character of a drawing item really begins with
    // the next one. With "cd" selected backwards after "ab", the end is stored behind "b", yet the
    // style wanted is that of "cd".
    if (!IsSelectionForward(*this) && FSelEndOffs >= GetOffsAfterDrawItem(FSelEndNo) &&
        FSelEndNo + 1 < DrawItems.Count() && !IsParaStart(DrawItems[FSelEndNo + 1]->ItemNo)) {
      endDrawItem = FSelEndNo + 1;
      itemNo = DrawItems[endDrawItem]->ItemNo;
    }
    item = GetItem(itemNo);
  }
  if (!DontChangeStyle && style) {
    Integer textStyle = -1;
    if (item->StyleNo >= 0)
      textStyle = GetActualStyle(*item);
    else if (item->GetAssociatedTextStyleNo() >= 0 && item->GetBoolValue(ztbpSwitchToAssStyleNo))
      textStyle = item->GetAssociatedTextStyleNo();
    if (textStyle >= 0) {
      auto autoSwitchOff = [style](Integer s) {
        return s >= 0 && s < style->TextStyles()->Count() &&
               style->TextStyles()->Items(s)->Protection().Contains(ztprDoNotAutoSwitch);
      };
      // A style marked ztprDoNotAutoSwitch does not become current; the last accepted style is set
      // again, unless it now carries the mark too.
      if (autoSwitchOff(textStyle)) {
        if (!autoSwitchOff(FPrevTextStyleNo)) SetCurTextStyleNo(FPrevTextStyleNo);
      } else {
        // Text passes on its own StyleNo, not the actual style that was tested above.
        const Integer value = item->StyleNo >= 0 ? item->StyleNo : textStyle;
        SetCurTextStyleNo(value);
        FPrevTextStyleNo = value;
      }
    }
  }
  if (IsReadOnly()) return;
  IZTEditorControl* control = EditorControl();
  // The caret on a jump highlights it, starting from endDrawItem; once the caret is elsewhere, the
  // branch below clears the highlight.
  if (item->GetBoolValueEx(ztbpHotColdJump, style) && !(control && control->NoCaretHighlightJumps())) {
    LastJumpDIMovedAboveFirst = endDrawItem;
    ExpandLastJumpMovedAbove();
    State.Include(ztstDrawHover);
    Invalidate();
  } else if (State.Contains(ztstDrawHover) && LastJumpDIMovedAboveFirst >= 0) {
    ClearJumps(false);
    Invalidate();
  }
}

}  // namespace zt
