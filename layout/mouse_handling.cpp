// The mouse over a formatted document: selection by characters, words, lines and paragraphs,
// hyperlink hover and jumps, cursor shapes, item-level mouse events and the start of a drag.
// A press inside the selection only marks a possible drag; the drag itself starts from a
// message posted once the mouse has moved far enough, after the mouse handler returned.
#include <algorithm>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/formatted_data.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "model/zt_item.h"
#include "platform/ui/controls.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/win_control.h"

namespace zt {

namespace {

using platform::ssDouble;
using platform::ssLeft;
using platform::ssShift;

// The selection in drawing items, for "did it change" tests.
struct TSelSnapshot {
  // Both ends are copied as they stand, start then end, without sorting them, so a selection whose
  // ends swap places counts as changed.
  Integer s, so, e, eo;
  explicit TSelSnapshot(const TCustomZTFormattedData& d)
      : s(d.FSelStartNo), so(d.FSelStartOffs), e(d.FSelEndNo), eo(d.FSelEndOffs) {}
  bool operator==(const TSelSnapshot&) const = default;
};

// The range test lets callers pass -1 for "no drawing item", and it also turns away a number that
// lies past the end of the current list.
bool IsJumpItem(TCustomZTFormattedData& data, Integer drawItemNo) {
  return drawItemNo >= 0 && drawItemNo < data.DrawItems.Count() &&
         data.GetItem(data.DrawItems[drawItemNo]->ItemNo)->GetBoolValueEx(ztbpJump, data.GetZTStyle());
}

bool RootUsesJumps(TCustomZTFormattedData& data) {
  return data.GetAbsoluteRootData()->GetFlags().Contains(ztflUseJumps);
}

// Null when the absolute root is not a formatted document, so callers test the result before using
// it.
TCustomZTFormattedData* AbsRoot(TCustomZTFormattedData& data) {
  return dynamic_cast<TCustomZTFormattedData*>(data.GetAbsoluteRootData());
}

bool RootAllowsTabNavigation(TCustomZTFormattedData& data) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(data.GetRootData());
  return root && root->AllowsTabNavigation();
}

bool IsRightToLeft(TCustomZTFormattedData& data) { return data.GetBiDiMode() == ztbdRightToLeft; }

// Expects coordinates before the scroll offset is added. With a width of 300, X = -20 becomes 0
// and X = 350 becomes 300. The inner max keeps the upper bound from falling below 0, which
// std::clamp requires. With ztflMouseXYAlwaysCorrect on the absolute root the point passes
// unchanged.
void ClampToArea(TCustomZTFormattedData& data, Integer& X, Integer& Y) {
  if (data.GetAbsoluteRootData()->GetFlags().Contains(ztflMouseXYAlwaysCorrect)) return;
  X = std::clamp<Integer>(X, 0, std::max<Integer>(0, data.GetWidth()));
  Y = std::clamp<Integer>(Y, 0, std::max<Integer>(0, data.GetHeight()));
}

// The position found strictly at the document point lies inside the selection (borders count).
bool IsPointInsideSelection(TCustomZTFormattedData& data, Integer docX, Integer docY) {
  // The first flag after offs is true here and false in the lookups that place a selection end. A
  // point with no position under it leaves no negative and counts as outside.
  Integer no = -1, offs = -1;
  FindDrawItemForSel(data, docX, docY, no, offs, true, false, false, false, data.HitTestMeasurer());
  return no >= 0 && IsDrawItemPosInsideSelection(data, no, offs, true);
}

// Hover update for drawing item di (-1: none); True when di is a hyperlink (cursor set).
bool UpdateHover(TCustomZTFormattedData& data, Integer di, bool jumpsJustBuilt, Integer previous) {
  if (!RootUsesJumps(data)) return false;
  const bool jump = IsJumpItem(data, di);
  if (jump) {
    TCustomZTItemInfo* item = data.GetItem(data.DrawItems[di]->ItemNo);
    TZTStyle* style = data.GetZTStyle();
    // An item with a negative StyleNo has no entry in the text styles to index, so it supplies the
    // hyperlink cursor itself.
    if (item->StyleNo < 0)
      data.SetCursor(item->GetHypertextCursor(style));
    else
      data.SetCursor(style->TextStyles()->Items(data.GetActualStyle(*item))->JumpCursor());
  }
  // The cursor is set before this exit, so it is renewed on every move over a hyperlink, while the
  // event and the repaint wait for a change of drawing item. Freshly built jumps force the full
  // update even when the mouse stayed on the same item.
  if (di == previous && !jumpsJustBuilt) return jump;
  // The event number is the document's first jump number plus the item's JumpID: 10 and 2 report
  // 12. Leaving is reported as -1, and just when a hyperlink was highlighted before.
  if (jump)
    data.DoZTMouseMove(data.FirstJumpNo + data.GetItem(data.DrawItems[di]->ItemNo)->JumpID);
  else if (data.LastJumpDIMovedAboveFirst >= 0)
    data.DoZTMouseMove(-1);
  // Called while the old range is still stored, so the old highlight gets repainted; the call in
  // the branch below does the same for the new range. Moving this after the assignments would
  // leave the old highlight on screen.
  InvalidateHighlightedJump(data);
  if (jump) {
    // Just the first end is set here. The last end is left to ExpandLastJumpMovedAbove, and
    // MouseLeave later repaints from first to last.
    data.LastJumpDIMovedAboveFirst = di;
    data.ExpandLastJumpMovedAbove();
    data.State.Include(ztstDrawHover);
    InvalidateHighlightedJump(data);
  } else {
    data.LastJumpDIMovedAboveFirst = data.LastJumpDIMovedAboveLast = -1;
    data.State.Exclude(ztstDrawHover);
  }
  return jump;
}

// Item number -1 stands for "no item". Without ztoShowItemHints the control's hint is left
// untouched.
void ClearItemHint(TCustomZTFormattedData& data) {
  if (HasOption(data.GetOptions(), ztoShowItemHints)) data.SetControlHint(data.GetItemHint(&data, -1, u""));
}

// The item under the mouse gets the move; answers whether a cursor was set.
bool ProcessItemUnderMouse(TCustomZTFormattedData& data, platform::TShiftState shift, Integer X, Integer Y,
                           bool hover, bool jumpsJustBuilt) {
  // Saved before UpdateMovedAbove overwrites it, because UpdateHover needs the old number to tell
  // whether the mouse changed items.
  const Integer previous = data.LastDIMovedAbove;
  data.UpdateMovedAbove(X, Y, data.GetHOffs(), data.GetVOffs());
  const Integer di = data.LastDIMovedAbove;
  // UpdateHover still has to hear about empty space, or the last hyperlink would stay highlighted.
  // The hint is left alone while a selection is being dragged.
  if (di < 0) {
    if (hover) UpdateHover(data, -1, jumpsJustBuilt, previous);
    if (!data.State.Contains(ztstMakingSelection)) ClearItemHint(data);
    return false;
  }
  TZTDrawLineInfo* d = data.DrawItems[di];
  // Control coordinates become document coordinates by adding the scroll offset and then undoing
  // rotation. Items receive the point relative to their drawing item: without rotation, X = 50
  // with an offset of 100 and Left = 120 gives 30.
  Integer dx = X + data.GetHOffs(), dy = Y + data.GetVOffs();
  RotateCoordsFromScreenToDoc(data, dx, dy, false, false);
  TCustomZTItemInfo* item = data.GetItem(d->ItemNo);
  if (HasOption(data.GetOptions(), ztoShowItemHints))
    data.SetControlHint(data.GetItemHint(&data, d->ItemNo, u""));
  // A hyperlink's cursor takes precedence: neither the drag arrow nor DoGetItemCursor is tried
  // after it, though the item still receives the move.
  if (hover && UpdateHover(data, di, jumpsJustBuilt, previous)) {
    item->MouseMove(shift, dx - d->Left, dy - d->Top, d->ItemNo, &data);
    return true;
  }
  bool set = false;
  if (!item->MouseMove(shift, dx - d->Left, dy - d->Top, d->ItemNo, &data) && !shift.Contains(ssShift) &&
      data.CanStartDragging() && IsPointInsideSelection(data, X + data.GetHOffs(), Y + data.GetVOffs())) {
    // The arrow tells the user that a press here would begin a drag. Shift rules it out because a
    // press with Shift extends the selection instead, as in MouseDown.
    data.SetCursor(platform::crArrow);
    set = true;
  }
  if (!set) {
    // -1 marks "no cursor chosen"; if DoGetItemCursor leaves it so, the caller falls back to the
    // normal cursor.
    TCursor cursor = -1;
    data.DoGetItemCursor(&data, d->ItemNo, cursor);
    if (cursor != -1) {
      data.SetCursor(cursor);
      set = true;
    }
  }
  return set;
}

// Both ends at the clicked place; keepInside: not when the click lies inside the selection.
void PlaceCaretAtClick(TCustomZTFormattedData& data, Integer X, Integer Y, bool keepInside) {
  Integer no = -1, offs = -1;
  FindDrawItemForSel(data, X + data.GetHOffs(), Y + data.GetVOffs(), no, offs, false, false, false, false,
                     data.HitTestMeasurer());
  if (no < 0) return;
  // A right click inside the selection ends here and keeps it. The release of a drag that never
  // started passes keepInside as false, so that click does collapse the selection.
  if (keepInside && IsDrawItemPosInsideSelection(data, no, offs, true)) return;
  data.FSelStartNo = data.FSelEndNo = no;
  data.FSelStartOffs = data.FSelEndOffs = offs;
  // Adjusted before the selection event, and SelectionExists is asked afterwards rather than taken
  // as false just because both ends were set equal.
  data.AdjustMouseUpSelection();
  data.DoOnSelection(true);
  if (SelectionExists(data, true, true)) ChooseMe(data);
  data.Refresh();
  data.DoSelect();
}

}  // namespace

// Takes document coordinates, scroll offset already added, and rotates its own copies, so the
// caller's values stay as they were. With a left margin of 5, X = 4 is in the margin and X = 5 is
// not.
bool TCustomZTFormattedData::IsAboveLineSelectMargin(Integer X, Integer Y) {
  RotateCoordsFromScreenToDoc(*this, X, Y, false, false);
  return X < GetLeftMargin();
}

void TCustomZTFormattedData::UpdateMovedAbove(Integer X, Integer Y, Integer HOffs, Integer VOffs) {
  // While an item holds the mouse the remembered drawing item is frozen, so moves and the release
  // keep reaching it even when the pointer is elsewhere.
  if (FCaptureMouseItem) return;
  X += HOffs;
  Y += VOffs;
  RotateCoordsFromScreenToDoc(*this, X, Y, false, false);
  // Saves a search while the mouse stays over the same drawing item. The count test guards against
  // a number that outlived a shorter list. The right edge is exclusive: Left 10 and Width 20 cover
  // 10 to 29.
  if (LastDIMovedAbove >= 0 && LastDIMovedAbove < DrawItems.Count()) {
    const TZTDrawLineInfo* d = DrawItems[LastDIMovedAbove];
    const Integer top = d->Top - d->GetExtraSpaceAbove();
    if (X >= d->Left && X < d->Left + d->Width && Y >= top && Y < top + d->Height) return;
  }
  LastDIMovedAbove = FindDrawItemAt(*this, X, Y);
}

// The item under the mouse gets the press first and may take it over. What remains is a left press
// that either marks a possible drag or sets the selection ends and starts a mouse selection, which
// MouseMove extends and MouseUp finishes.
void TCustomZTFormattedData::MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x,
                                       Integer y) {
  BeforeSelectionChange();
  UpdateMovedAbove(x, y, GetHOffs(), GetVOffs());
  FClickedDrawItemNo = LastDIMovedAbove;
  auto* parent = dynamic_cast<platform::TWinControl*>(GetParentControl());
  auto takeFocus = [&] {
    // The second press of a double-click does not move the focus again.
    if (!shift.Contains(ssDouble) && parent && parent->CanFocus()) parent->SetFocus();
  };
  Integer clickedItemNo = -1;
  if (LastDIMovedAbove < 0) {
    DestroyInplaceEditor();
    takeFocus();
  } else {
    TZTDrawLineInfo* d = DrawItems[LastDIMovedAbove];
    clickedItemNo = d->ItemNo;
    TCustomZTItemInfo* item = GetItem(clickedItemNo);
    // A press in the partially selected or chosen item must not drop the selection inside it, so
    // just a press on some other item deselects.
    if (item != FPartialSelectedItem && item != GetChosenItem()) {
      DeselectPartiallySelectedItem(nullptr);
      takeFocus();
    }
    // An editor belonging to the pressed item stays open; one belonging to another item is closed
    // before the new item sees the press.
    if (platform::TControl* editor = GetInplaceEditor(); editor && !item->OwnsInplaceEditor(editor)) {
      DestroyInplaceEditor();
      takeFocus();
    }
    Integer dx = x + GetHOffs(), dy = y + GetVOffs();
    RotateCoordsFromScreenToDoc(*this, dx, dy, false, false);
    // The mouse capture and the inplace editor are both tested again after this call, so an item
    // that captures the mouse or opens an editor here keeps the press for itself.
    item->MouseDown(button, shift, dx - d->Left, dy - d->Top, clickedItemNo, this);
  }
  if (!GetInplaceEditor() && IsAssignedZTMouseDown()) DoZTMouseDown(button, shift, clickedItemNo, x, y);
  // MouseUp jumps only if the release finds this same drawing item. It is set ahead of the early
  // returns below, so no value from an earlier press survives.
  LastJumpDIDowned = RootUsesJumps(*this) && IsJumpItem(*this, LastDIMovedAbove) ? LastDIMovedAbove : -1;

  if (FCaptureMouseItem || GetInplaceEditor()) {
    if (LastDIMovedAbove >= 0) {
      // The item has taken the press: the document's own selection collapses onto it, and
      // ztstMakingSelection is not set, so later moves do not extend a selection here.
      FSelStartNo = FSelEndNo = LastDIMovedAbove;
      FSelStartOffs = FSelEndOffs = 1;
      DoOnSelection(true);
    }
    return;
  }
  TCustomZTData* absRoot = GetAbsoluteRootData();
  if (button != platform::mbLeft || shift.Contains(ssDouble) || absRoot->State.Contains(ztstStartingDragDrop))
    return;
  const TZTOptions options = GetOptions();
  // With ztoSingleClick the double-click event fires on the press itself. The word may lie in
  // another document than this one, so the data that FindWordAtR returns converts its text.
  if (HasOption(options, ztoSingleClick) && IsAssignedZTDblClick()) {
    TZTRawByteString word;
    Integer styleNo = 0, itemNo = -1, offs = 0;
    TCustomZTFormattedData* data = nullptr;
    if (FindWordAtR(word, x, y, styleNo, itemNo, offs, data))
      DoZTDblClick(data->ItemRawToString(itemNo, word), styleNo);
  }
  if (!HasOption(options, ztoAllowSelection) || !shift.Contains(ssLeft)) return;
  State.Exclude(ztstLineSelection);
  DeselectPartiallySelectedItem(nullptr);
  // Loads the current selection's start, so that a press with Shift moves just the end. Without
  // Shift, or with no start to keep, it is replaced below.
  GetSelStart(FSelStartNo, FSelStartOffs);

  const Integer docX = x + GetHOffs(), docY = y + GetVOffs();
  Integer no = -1, offs = -1;
  FindDrawItemForSel(*this, docX, docY, no, offs, false, false, false, false, HitTestMeasurer());
  // Two lookups must agree before a drag is considered: the nearest position, and the position
  // strictly under the point. A press that only resolves to a selected position nearby therefore
  // starts a new selection.
  if (no >= 0 && IsDrawItemPosInsideSelection(*this, no, offs, true) && !shift.Contains(ssShift) &&
      !IsAboveLineSelectMargin(docX, docY) && IsPointInsideSelection(*this, docX, docY) && CanStartDragging()) {
    // The flag sits on the absolute root and the selection stays intact. MouseMove turns it into a
    // drag once the mouse is far enough from these coordinates; a release before that clears it
    // and places the caret.
    absRoot->State.Include(ztstStartingDragDrop);
    SetClickCoords(docX, docY);
    return;
  }
  FSelEndNo = no;
  FSelEndOffs = offs;
  if (!shift.Contains(ssShift) || FSelStartNo < 0) {
    FSelStartNo = no;
    FSelStartOffs = offs;
  }
  if (no < 0) {
    State.Exclude(ztstMakingSelection);
  } else {
    State.Include(ztstMakingSelection);
    FSelectingInfo.reset();
    TZTStyle* style = GetZTStyle();
    // A line cursor of crNone switches off selecting by lines, and right-to-left documents do
    // without it. MouseMove applies the same conditions to the cursor it shows.
    if (style->LineSelectCursor() != platform::crNone && !IsRightToLeft(*this) &&
        IsAboveLineSelectMargin(docX, docY) && !shift.Contains(ssShift)) {
      State.Include(ztstLineSelection);
      ExpandSelectionToLines(*this, true);
    } else if (style->SelectionMode() != ztsmChar) {
      // Word and paragraph modes need the original press position for the whole drag, because
      // FSelStartNo and FSelStartOffs get rewritten as the selection snaps to larger units.
      FSelectingInfo = std::make_unique<TZTSelectingInfo>();
      FSelectingInfo->DrawItemSNo = FSelStartNo;
      FSelectingInfo->DrawItemSOffs = FSelectingInfo->DrawItemEOffs = FSelStartOffs;
      if (style->SelectionMode() == ztsmParagraph) {
        FSelectingInfo->InitE(ztsesParaMode);
        // With Shift the start comes from the earlier selection, so the range up to the click is
        // widened to paragraphs at once, without waiting for a move.
        if (shift.Contains(ssShift)) AdjustSelectionToMouse(docX, docY);
      } else if (IsInsideWord(FSelStartNo, FSelStartOffs)) {
        // The bounds of the pressed word are kept so that AdjustSelectionToMouse can tell when the
        // mouse leaves it. Until then the selection follows single characters.
        GetWordBoundsInDrawItem(FSelStartNo, FSelStartOffs, FSelectingInfo->DrawItemSWordOffs1,
                                FSelectingInfo->DrawItemSWordOffs2);
        FSelectingInfo->InitE(ztsesInWord);
      } else {
        FSelectingInfo->InitE(ztsesFreeMode);
      }
    }
  }
  DoOnSelection(!State.Contains(ztstMakingSelection));
  Invalidate();
}

// Takes document coordinates and answers whether either end changed. Without FSelectingInfo the
// end simply follows the mouse; with it, the start and end words each carry a state that decides
// whether their end snaps to a word boundary.
bool TCustomZTFormattedData::AdjustSelectionToMouse(Integer X, Integer Y) {
  const TSelSnapshot before(*this);
  Integer no = -1, o = -1;
  FindDrawItemForSel(*this, X, Y, no, o, false, false, false, false, HitTestMeasurer());
  if (no < 0) return false;
  TZTSelectingInfo* si = FSelectingInfo.get();
  if (si && si->SWordState == ztsesParaMode) {
    si->DrawItemENo = no;
    si->DrawItemEOffs = o;
    // The start goes back to the pressed position each time, since the last expansion moved it.
    // Without this, dragging back would keep paragraphs the mouse has already left.
    FSelStartNo = si->DrawItemSNo;
    FSelStartOffs = si->DrawItemSOffs;
    FSelEndNo = no;
    FSelEndOffs = o;
    ExpandSelectionToParagraph(*this, true);
    return !(TSelSnapshot(*this) == before);
  }
  if (si) {
    bool snap = true;
    if (si->SWordState == ztsesInWord) {
      // On leaving the start word, the start jumps to the word's far side so the whole word is
      // selected. For a word at offsets 5 to 10 pressed at 7, dragging before it puts the start at
      // 10, and dragging past it puts it at 5.
      if (si->IsAboveSWord(no, o)) {  // before the start word
        si->SWordState = ztsesOutsideWord;
        FSelStartOffs = si->DrawItemSWordOffs2;
      } else if (si->IsBelowSWord(no, o)) {
        si->SWordState = ztsesOutsideWord;
        FSelStartOffs = si->DrawItemSWordOffs1;
      } else {
        snap = false;
      }
    } else if (si->SWordState == ztsesOutsideWord && si->IsInSWord(no, o)) {
      // Back in the start word, the exact pressed offset returns (7 in the example above). The
      // free state matches neither branch again, so the start stays there for the rest of this
      // drag.
      FSelStartOffs = si->DrawItemSOffs;
      si->SWordState = ztsesFreeMode;
      snap = false;
    }
    if (snap) {
      if (IsInsideWord(no, o)) {
        Integer ws = 0, we = 0;
        GetWordBoundsInDrawItem(no, o, ws, we);
        if (si->IsEWord(no, ws, we)) {
          // Still in the end word of the last move. Once that word is free, its end follows single
          // characters; entering a different word sets ztsesInWord and snaps again.
          if (si->EWordState != ztsesInWord) {
            snap = si->EWordState != ztsesFreeMode;
          } else if (si->IsEFreeStateNeeded(no, o)) {
            si->EWordState = ztsesFreeMode;
            snap = false;
          } else {
            si->DrawItemEOffs = o;
          }
        } else {
          si->EWordState = ztsesInWord;
          si->DrawItemENo = no;
          si->DrawItemEWordOffs1 = ws;
          si->DrawItemEWordOffs2 = we;
          si->DrawItemEOffs = o;
        }
        if (snap) {
          // The end snaps away from the start word. With the mouse at 22 in a word spanning 20 to
          // 26, the end is 26 when that word follows the start word and 20 when it precedes it.
          if (si->IsAboveSWord(no, o))
            o = ws;
          else if (si->IsBelowSWord(no, o))
            o = we;
        }
      } else {
        // Between words the end stays exactly at the mouse, and bounds of -1 record that no end
        // word is held.
        si->EWordState = ztsesInWord;
        si->DrawItemENo = no;
        si->DrawItemEWordOffs1 = si->DrawItemEWordOffs2 = -1;
      }
    }
  }
  FSelEndNo = no;
  FSelEndOffs = o;
  return !(TSelSnapshot(*this) == before);
}

// Comparing after the expansion means that a move which leaves the same lines selected reports no
// change. In paragraph mode the lines are widened further to paragraphs.
bool TCustomZTFormattedData::ExtendLineSelectionTo(Integer X, Integer Y) {
  const TSelSnapshot before(*this);
  Integer no = -1, o = -1;
  FindDrawItemForSel(*this, X, Y, no, o, false, false, false, false, HitTestMeasurer());
  if (no < 0) return false;
  FSelEndNo = no;
  FSelEndOffs = o;
  ExpandSelectionToLines(*this, false);
  if (GetZTStyle()->SelectionMode() == ztsmParagraph) ExpandSelectionToParagraph(*this, true);
  return !(TSelSnapshot(*this) == before);
}

void TCustomZTFormattedData::MouseMove(platform::TShiftState shift, Integer x, Integer y) {
  TCustomZTData* absRoot = GetAbsoluteRootData();
  // Read and cleared in one go, so rebuilt jumps force a hover update for a single move.
  const bool jumpsJustBuilt = absRoot->State.Contains(ztstJumpsJustBuilt);
  absRoot->State.Exclude(ztstJumpsJustBuilt);
  if (!GetZTStyle()) return;
  // The left button is up although no MouseUp ended the selection, for example after a release
  // elsewhere. Ending it here keeps plain moves from extending it.
  if (State.Contains(ztstMakingSelection) && !shift.Contains(ssLeft)) {
    State.Exclude(ztstMakingSelection);
    FSelectingInfo.reset();
  }
  // The XOR drawing is removed before anything can repaint and drawn again as the last step.
  // Repainting beneath it would leave remnants when it is next inverted.
  ClearXorDrawing();
  if (!FCaptureMouseItem) {
    // Far enough from the pressed point, the drag is only posted and the move goes no further.
    // Until then, hover handling goes on as usual.
    if (absRoot->State.Contains(ztstStartingDragDrop) && CanStartDragBecauseMouseMoved(x + GetHOffs(), y + GetVOffs())) {
      if (auto* root = AbsRoot(*this)) root->PostStartDrag();
      return;
    }
    if (State.Contains(ztstMakingSelection)) {
      // The clamped copy serves the selection alone; hover and cursor below use the real mouse
      // position.
      Integer cx = x, cy = y;
      ClampToArea(*this, cx, cy);
      const TSelSnapshot before(*this);
      if (State.Contains(ztstLineSelection)) {
        if (ExtendLineSelectionTo(cx + GetHOffs(), cy + GetVOffs())) {
          ExpandSelectionToLines(*this, false);
          if (!(TSelSnapshot(*this) == before)) {
            DoOnSelection(false);
            Refresh();
          }
        }
      } else if (AdjustSelectionToMouse(cx + GetHOffs(), cy + GetVOffs()) && !(TSelSnapshot(*this) == before)) {
        DoOnSelection(true);
        Refresh();
      }
    }
    TZTStyle* style = GetZTStyle();
    if (style->LineSelectCursor() != platform::crNone && !State.Contains(ztstMakingSelection) &&
        !IsRightToLeft(*this) && IsAboveLineSelectMargin(x + GetHOffs(), y + GetVOffs()) &&
        HasOption(GetOptions(), ztoAllowSelection)) {
      ClearItemHint(*this);
      SetCursor(style->LineSelectCursor());
    } else if (!ProcessItemUnderMouse(*this, shift, x, y, true, jumpsJustBuilt)) {
      SetCursor(GetNormalCursor());
    }
  } else if (!ProcessItemUnderMouse(*this, shift, x, y, false, jumpsJustBuilt)) {
    // With the mouse captured, hover is passed as false, so hyperlink highlighting does not change
    // during the capture.
    SetCursor(GetNormalCursor());
  }
  XorDrawingEx(x, y);
}

void TCustomZTFormattedData::MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x,
                                     Integer y) {
  TCustomZTData* absRoot = GetAbsoluteRootData();
  // The button came up before the mouse moved far enough, so the press was a plain click after
  // all: the pending drag is cancelled and the caret goes to the click.
  if (button == platform::mbLeft && absRoot->State.Contains(ztstStartingDragDrop)) {
    absRoot->State.Exclude(ztstStartingDragDrop);
    PlaceCaretAtClick(*this, x, y, false);
  }
  // Read after a cancelled drag has collapsed the selection and before the final adjustment below.
  // A true value blocks both the focus change and the hyperlink jump, so finishing a selection
  // over a hyperlink does not follow it.
  const bool selected = SelectionExists(*this, true, true);
  if (!FCaptureMouseItem) {
    if (State.Contains(ztstMakingSelection) && button == platform::mbLeft) {
      Integer cx = x, cy = y;
      ClampToArea(*this, cx, cy);
      // The release may be at a point no move reported, so the end is brought up to date before
      // the selection is closed.
      if (State.Contains(ztstLineSelection))
        ExtendLineSelectionTo(cx + GetHOffs(), cy + GetVOffs());
      else
        AdjustSelectionToMouse(cx + GetHOffs(), cy + GetVOffs());
      // The selecting states are dropped before the selection events, so handlers see a finished
      // selection.
      State.Exclude(ztstMakingSelection);
      State.Exclude(ztstLineSelection);
      FSelectingInfo.reset();
      UpdateMovedAbove(x, y, GetHOffs(), GetVOffs());
      AdjustMouseUpSelection();
      DoOnSelection(true);
      if (SelectionExists(*this, true, true)) ChooseMe(*this);
      Invalidate();
      DoSelect();
    } else if (button == platform::mbRight && HasOption(GetOptions(), ztoRClickDeselects)) {
      PlaceCaretAtClick(*this, x, y, true);
    }
  }
  UpdateMovedAbove(x, y, GetHOffs(), GetVOffs());
  const Integer di = LastDIMovedAbove;
  const Integer itemNo = di >= 0 ? DrawItems[di]->ItemNo : -1;
  if (di >= 0) {
    Integer dx = x + GetHOffs(), dy = y + GetVOffs();
    RotateCoordsFromScreenToDoc(*this, dx, dy, false, false);
    GetItem(itemNo)->MouseUp(button, shift, dx - DrawItems[di]->Left, dy - DrawItems[di]->Top, itemNo, this);
  }
  // An item that still holds the mouse after its own MouseUp keeps the release: no focus change,
  // event or jump follows.
  if (FCaptureMouseItem) return;
  if (!selected && (button == platform::mbLeft || button == platform::mbRight) && itemNo >= 0 &&
      GetItem(itemNo)->GetBoolValueEx(ztbpAllowsFocus, GetZTStyle()) && RootAllowsTabNavigation(*this)) {
    AdjustFocus(itemNo, this, itemNo);
    GetItem(itemNo)->Focusing();
  }
  if (IsAssignedZTMouseUp()) DoZTMouseUp(button, shift, itemNo, x, y);
  if (button == platform::mbRight && IsAssignedZTRightClick()) {
    TZTRawByteString word;
    Integer styleNo = 0, wordItemNo = -1, offs = 0;
    TCustomZTFormattedData* data = nullptr;
    if (FindWordAtR(word, x, y, styleNo, wordItemNo, offs, data)) {
      // The right-click event receives screen coordinates, unlike the mouse-up event above, which
      // gets control coordinates.
      platform::TPoint p{x, y};
      if (platform::TControl* parent = GetParentControl()) p = parent->ClientToScreen(p);
      DoZTRightClick(data->ItemRawToString(wordItemNo, word), styleNo, p.x, p.y);
    }
  }
  if (button == platform::mbLeft && LastJumpDIDowned >= 0 && LastJumpDIDowned == LastDIMovedAbove && !selected) {
    auto* root = AbsRoot(*this);
    if (root && root->IsAssignedJump()) root->DoJump(FirstJumpNo + GetItem(itemNo)->JumpID);
  }
  LastJumpDIDowned = -1;
  FClickedDrawItemNo = -1;
}

void TCustomZTFormattedData::MouseLeave() {
  if (!RootUsesJumps(*this)) return;
  // Copied before ClearJumps, so the repaint does not depend on what that call leaves in the
  // fields. A first of -1 makes the loop below do nothing, and the count test stops it at the end
  // of a shorter list.
  const Integer first = LastJumpDIMovedAboveFirst, last = LastJumpDIMovedAboveLast;
  ClearJumps(true);
  for (Integer i = std::max<Integer>(first, 0); first >= 0 && i <= last && i < DrawItems.Count(); ++i)
    InvalidateDrawItem(*this, i, 5);
}

void TCustomZTFormattedData::DblClick() {
  platform::TPoint p = platform::GetCursorPos();
  if (platform::TControl* parent = GetParentControl()) p = parent->ScreenToClient(p);
  DblClickAt(p);
}

void TCustomZTFormattedData::DblClickAt(platform::TPoint p) {
  const TZTOptions options = GetOptions();
  const bool selectsWord = HasOption(options, ztoDblClickSelectsWord);
  // With ztoSingleClick the press has already raised the event, so there is nothing left to do
  // here unless a double-click also selects the word.
  if ((HasOption(options, ztoSingleClick) || !IsAssignedZTDblClick()) && !selectsWord) return;
  TZTRawByteString word;
  Integer styleNo = 0, itemNo = -1, offs = 0;
  TCustomZTFormattedData* data = nullptr;
  if (!selectsWord || !HasOption(options, ztoAllowSelection)) {
    if (IsAssignedZTDblClick() && FindWordAtR(word, p.x, p.y, styleNo, itemNo, offs, data))
      DoZTDblClick(data->ItemRawToString(itemNo, word), styleNo);
    return;
  }
  if (!FindWordAtR(word, p.x, p.y, styleNo, itemNo, offs, data)) return;
  // The word may belong to a nested document, so the selection is made there and that document
  // becomes the chosen one.
  data->SelectWordInItem(itemNo, offs, word);
  ChooseMe(*data);
  // The left button may still be down from the second press. Without clearing both flags, the next
  // move would drag the end and spoil the word selection.
  data->State.Exclude(ztstMakingSelection);
  State.Exclude(ztstMakingSelection);
  Invalidate();
  DoZTDblClick(data->ItemRawToString(itemNo, word), styleNo);
}

// Passes down the chain of chosen documents to the innermost one, where a preceding double-click
// left its word selected. That selection is the seed widened here, hence the need for both
// options.
void TCustomZTFormattedData::TripleClick() {
  if (auto* chosen = dynamic_cast<TCustomZTFormattedData*>(GetChosenZTData())) {
    chosen->TripleClick();
    return;
  }
  const TZTOptions options = GetOptions();
  if (!HasOption(options, ztoDblClickSelectsWord) || !HasOption(options, ztoAllowSelection)) return;
  Integer s = -1, so = 0, e = -1, eo = 0;
  GetSelectionBoundsEx(s, so, e, eo, true);
  if (s < 0 || e < 0) return;
  Integer first = s, last = e;
  // Widens the item range to the shown paragraph; the bounds then run from before its first item
  // to after its last, so the offsets of the old selection no longer matter.
  ExpandToShownPara(s, e, first, last);
  SetSelectionBounds(*this, first, GetOffsBeforeItem(first), last, GetOffsAfterItem(last));
  Invalidate();
}

}  // namespace zt
