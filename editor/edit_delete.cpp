// Deleting the selection: whether protection allows it, the items that go whole or in part,
// the paragraph starts and persistent checkpoints that must survive, and the rollback of a
// deletion that failed half way.
#include <algorithm>
#include <utility>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/zt_helpers.h"
#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "layout/protection.h"
#include "layout/selection.h"

namespace zt {
namespace {

bool IsPersistent(const TCustomZTItemInfo& item) { return item.Checkpoint && item.Checkpoint->Persistent; }

// After a failure half way the layout no longer matches the items; a failure of laying out
// again is not the one to report.
void LayOutAgain(TZTEditZTData& data) noexcept {
  try {
    data.Format_(false, true, false, 0, data.GetFormatCanvas(), false, false, false, false, false);
  } catch (...) {
  }
}

}  // namespace

bool TZTEditZTData::MovePersistentCP(Integer ItemNo, bool PreferPrevious) {
  if (!HasPersistentCP(ItemNo)) return true;
  if (!PreferPrevious && ItemNo + 1 < ItemCount() && !IsParaStart(ItemNo + 1) && !GetItem(ItemNo + 1)->Checkpoint) {
    Do_MoveCP(ItemNo, ItemNo + 1);
    return true;
  }
  if (!IsParaStart(ItemNo) && ItemNo > 0 && !GetItem(ItemNo - 1)->Checkpoint) {
    Do_MoveCP(ItemNo, ItemNo - 1);
    return true;
  }
  return false;
}

void TZTEditZTData::CaretParaRange(Integer& StartDrawItem, Integer& EndDrawItem) {
  Integer s = 0, e = 0, so = 0, eo = 0;
  GetSelBoundsEx(s, e, so, eo, true);
  if (s < 0) s = e = std::max<Integer>(CaretDrawItemNo, 0);
  GetParaBoundsEx(*this, s, e, StartDrawItem, EndDrawItem, true);
}

bool TZTEditZTData::CanDelete() {
  IZTEditorControl* control = EditorControl();
  auto deleting = [control] { return !control || control->Deleting(); };
  if (!SelectionExists(*this, false, false)) {
    TCustomZTItemInfo* partial = PartialSelectedItem();
    if (!partial) return true;
    return partial->CanDeletePartiallySelected() && deleting();
  }
  if (TCustomZTData* chosen = GetChosenZTData()) {
    auto* sub = dynamic_cast<TZTEditZTData*>(chosen);
    return sub && sub->CanDelete();
  }
  Integer s = 0, so = 0, e = 0, eo = 0;
  GetSelectionBounds(*this, s, so, e, eo, true);
  if (s < 0 || e < 0) return true;
  for (Integer i = s + 1; i < e; ++i)
    if (IsProtected(*this, i, ztprDeleteProtect)) return false;
  // The part from..to of item i.
  auto partAllowed = [&](Integer i, Integer from, Integer to) {
    const Integer before = GetOffsBeforeItem(i), after = GetOffsAfterItem(i);
    from = std::max(from, before);
    to = std::min(to, after);
    if (from >= to) return true;
    if (GetItem(i)->StyleNo < 0) return !IsProtected(*this, i, ztprDeleteProtect);
    const bool whole = from == before && to == after;
    return whole ? !IsProtected(*this, i, ztprDeleteProtect) : !IsProtected(*this, i, ztprModifyProtect);
  };
  if (!partAllowed(s, so, s == e ? eo : GetOffsAfterItem(s))) return false;
  if (e != s && !partAllowed(e, GetOffsBeforeItem(e), eo)) return false;
  if (s == e && so == eo && IsItemParaProtected(*this, s)) return false;
  if (IsItemParaProtected(*this, s) && !(IsParaStart(s) && so <= GetOffsBeforeItem(s))) return false;
  if (IsItemParaProtected(*this, e) &&
      !(eo >= GetOffsAfterItem(e) && (e + 1 == ItemCount() || IsParaStart(e + 1))))
    return false;
  if (IsParaProtected(*this, FCurParaStyleNo, ztpaoReadOnly)) return false;
  // Joined paragraphs must not carry a persistent checkpoint into another paragraph.
  Integer firstStart = -1;
  for (Integer i = s + 1; i <= e && firstStart < 0; ++i)
    if (IsParaStart(i)) firstStart = i;
  const bool reachesParaEnd = eo >= GetOffsAfterItem(e) && (e + 1 == ItemCount() || IsParaStart(e + 1));
  if (firstStart >= 0 && !reachesParaEnd) {
    Integer last = e;
    while (last + 1 < ItemCount() && !IsParaStart(last + 1)) ++last;
    for (Integer i = firstStart; i <= last; ++i)
      if (IsPersistent(*GetItem(i))) return false;
  }
  return deleting();
}

bool TZTEditZTData::DeleteSelection_() {
  if (!SelectionExists(*this, false, false)) {
    if (TCustomZTItemInfo* partial = PartialSelectedItem()) {
      if (partial->CanDeletePartiallySelected())
        partial->DeletePartiallySelected();
      else
        Beep();
    }
    return true;
  }
  if (GetChosenZTData() || !CanDelete()) {
    Beep();
    return false;
  }
  const Integer savedStyle = FCurTextStyleNo;
  // With the undo list switched off (Limit 0) the deletion records into a group of its own all
  // the same, so that a failure can be taken back; the group goes when the deletion is done.
  const bool scratch = UndoList->Limit == 0 && UndoList->Count() == 0;
  if (scratch) UndoList->Limit = -1;
  BeginUndoSequence(ztutDelete, true);
  const TZTRecordMark mark = MarkRecords();
  auto closeGroup = [&] {
    if (scratch) {
      if (UndoList->Count() > 0) UndoList->Delete(UndoList->Count() - 1);
      UndoList->Limit = 0;
      UndoDest = udNone;
    } else {
      UndoList->PopIfEmpty();
    }
  };
  Integer caretItem = 0, caretOffs = 0;
  bool changed = false;
  try {
    changed = DeleteSelectionSteps(caretItem, caretOffs);
  } catch (...) {
    // What was recorded is taken back: the document is as before the command, laid out again,
    // and no change is announced.
    RollBackTo(mark);
    closeGroup();
    LayOutAgain(*this);
    SetCurTextStyleNo(savedStyle);
    DoAfterFormatAndCaretPositioning(true);
    DoSelect();
    throw;
  }
  closeGroup();
  SetCurTextStyleNo(savedStyle);
  DoAfterFormatAndCaretPositioning(true);
  if (changed) Change();
  DoSelect();
  return true;
}

bool TZTEditZTData::DeleteSelectionSteps(Integer& caretItem, Integer& caretOffs) {
  Integer sNo = 0, sOffs = 0, eNo = 0, eOffs = 0;
  GetSelectionBounds(*this, sNo, sOffs, eNo, eOffs, true);
  if (sNo < 0 || eNo < 0 || (sNo == eNo && sOffs == eOffs)) return false;
  const TZTNumberingSnapshot numbering = PrepareNumberingForDeletion(sNo, eNo);
  Integer rangeStart = 0, rangeEnd = 0;
  CaretParaRange(rangeStart, rangeEnd);
  const TCustomZTItemInfo* endItem = GetItem(eNo);
  const TZTTag keptTag = endItem->StyleNo == FCurTextStyleNo ? endItem->Tag : TZTTag{};
  Deselect(nullptr, false);

  // A start at the very beginning of an item that continues a paragraph is the end of the item
  // before; no end stands on a list marker.
  if (sOffs <= GetOffsBeforeItem(sNo) && sNo > 0 && !IsParaStart(sNo)) {
    --sNo;
    sOffs = GetOffsAfterItem(sNo);
  }
  if (GetItem(sNo)->StyleNo == ztsnListMarker && sNo + 1 < ItemCount()) {
    ++sNo;
    sOffs = GetOffsBeforeItem(sNo);
  }
  if (GetItem(eNo)->StyleNo == ztsnListMarker && eNo + 1 < ItemCount()) {
    ++eNo;
    eOffs = GetOffsBeforeItem(eNo);
  }
  if (eNo < sNo || (eNo == sNo && eOffs <= sOffs)) return false;
  // A start item that goes whole leaves the caret at the end of the item before it, whose line
  // takes what follows: that line's section is laid out again too (the start may have moved
  // back into it from the selection's own section).
  if (sNo > 0) {
    Integer before = -1, sectionStart = 0, sectionEnd = 0;
    Item2FirstDrawItem(*this, sNo - 1, before);
    if (before >= 0) {
      GetParaBoundsEx(*this, before, before, sectionStart, sectionEnd, false);
      rangeStart = std::min(rangeStart, sectionStart);
    }
  }

  bool full = MinItemsWidth(sNo, eNo) >= DocumentWidth;
  // The rest of the last paragraph joins the first one: every line of it loses its own indents
  // (a list marker's among them).
  {
    Integer first = 0, last = 0;
    ExpandToPara(eNo, eNo, first, last);
    if (first > sNo) {
      full = full || MinParaSectionsWidth(eNo, last) >= DocumentWidth;
      // Its lines after line breaks take the first paragraph's style (its alignment) as well.
      Integer lastDI = -1;
      Item2LastDrawItem(*this, last, lastDI);
      rangeEnd = std::max(rangeEnd, lastDI);
    }
  }
  const TZTEditedRange range = MeasureEditedRange(rangeStart, rangeEnd);
  bool fr = false;
  auto orFR = [&] { full = full || fr; };
  Integer added = 0;

  const bool startWhole = sOffs <= GetOffsBeforeItem(sNo) && (sNo != eNo || eOffs >= GetOffsAfterItem(sNo));
  const bool endWhole = eNo != sNo && eOffs >= GetOffsAfterItem(eNo);
  const bool reachesParaEnd = eOffs >= GetOffsAfterItem(eNo) && (eNo + 1 == ItemCount() || IsParaStart(eNo + 1));
  // The first item starts the document's first paragraph whatever its flags say.
  const bool startsPara = sNo == 0 || IsParaStart(sNo);
  const bool afterMarker = !startsPara && GetItem(sNo - 1)->StyleNo == ztsnListMarker;
  // A list marker's line always holds text of its own: what is left of the last paragraph joins
  // it, but an item that fills a line of its own (a table) cannot, and then an empty text item
  // stays after the marker.
  const bool endFillsLine = eNo != sNo && !endWhole && GetItem(eNo)->GetBoolValue(ztbpFullWidth);
  const bool startReplaced =
      startWhole && ((reachesParaEnd && (startsPara || afterMarker)) || (afterMarker && endFillsLine));

  // Persistent checkpoint rescue: the first one on an item that goes goes to the item that
  // stays before the selection (or, with none there, to the first one after it).
  {
    Integer source = -1;
    if (startWhole && !startReplaced && IsPersistent(*GetItem(sNo))) source = sNo;
    for (Integer i = sNo + 1; source < 0 && i < eNo; ++i)
      if (IsPersistent(*GetItem(i))) source = i;
    if (source < 0 && endWhole && IsPersistent(*GetItem(eNo))) source = eNo;
    if (source >= 0) {
      const Integer before = !startWhole || startReplaced ? sNo : sNo - 1;
      const Integer after = endWhole ? eNo + 1 : eNo;
      if (before >= 0 && before < source && !IsPersistent(*GetItem(before))) {
        Do_MoveCP(source, before);
      } else if (after < ItemCount() && !GetItem(after)->Checkpoint) {
        Do_MoveCP(source, after);
      }
    }
  }

  // The end item, the items between, then the start item.
  bool endKept = false;
  if (eNo != sNo) {
    if (!endWhole) {
      endKept = true;
      if (GetItem(eNo)->StyleNo >= 0 && eOffs > 1) {
        const TZTRawByteString old = GetItem(eNo)->ItemText;
        Do_DeleteSubstring(eNo, 1, eOffs - 1);
        DoItemTextEdit(old, eNo);
      }
    } else {
      Do_DeleteItem(eNo, fr);
      orFR();
      --added;
    }
    if (eNo - 1 >= sNo + 1) {
      Do_DeleteItems(sNo + 1, eNo - 1, fr);
      orFR();
      added -= eNo - 1 - sNo;
    }
  }
  const Integer K = sNo;
  TCustomZTItemInfo* k = GetItem(K);
  const Integer A = std::max(sOffs, GetOffsBeforeItem(K));
  const Integer B = sNo == eNo ? std::min(eOffs, GetOffsAfterItem(K)) : GetOffsAfterItem(K);
  if (startWhole) {
    if (startReplaced) {
      std::unique_ptr<TZTCPInfo> cp =
          IsPersistent(*k) ? k->Checkpoint->CreateCopy((GetOptions() & ztoTagsArePChars) != 0) : nullptr;
      const bool br = K > 0 && k->BR(), sameAsPrev = K > 0 && k->SameAsPrev();
      const Integer para = k->ParaNo;
      Do_DeleteItem(K, fr);
      orFR();
      InsertEmptyTextItemAt(K, keptTag, br, sameAsPrev, FCurTextStyleNo, para);
      if (cp) Do_AddCP(K, cp);
      caretItem = K;
      caretOffs = 1;
    } else if (!startsPara || K == ItemCount() - 1) {
      Do_DeleteItem(K, fr);
      orFR();
      --added;
      caretItem = K - 1;
      caretOffs = GetOffsAfterItem(K - 1);
      // A remainder of the end item joins this line, and so does a line left right after a list
      // marker: the marker's line always holds text of its own.
      const auto lineJoins = [&] {
        return endKept || (K > 0 && GetItem(K - 1)->StyleNo == ztsnListMarker && !IsParaStart(K));
      };
      if (K < ItemCount() && IsFromNewLine(K) && lineJoins()) {
        Do_NewLine(K, true, -1, fr);
        orFR();
      }
    } else {
      // The next item takes over the paragraph start while K still stands before it, so that
      // every state undo passes through has its items in whole paragraphs: a line of another
      // paragraph never follows K when K comes back.
      const Integer next = K + 1;
      if (!IsProtected(*this, next, ztprParaStartProtect)) {
        Do_NewLine(next, false, k->ParaNo, fr);
        orFR();
        Do_BR(next, K > 0 && k->BR(), fr);
        orFR();
        if (k->PageBreakBefore()) Do_PageBreak(next, true);
      }
      Do_DeleteItem(K, fr);
      orFR();
      --added;
      caretItem = K;
      caretOffs = GetOffsBeforeItem(K);
    }
  } else {
    if (k->StyleNo >= 0 && B > A) {
      const TZTRawByteString old = k->ItemText;
      Do_DeleteSubstring(K, A, B - A);
      DoItemTextEdit(old, K);
    }
    caretItem = K;
    caretOffs = k->StyleNo >= 0 ? A : 1;
    if (K + 1 < ItemCount()) {
      if (k->GetBoolValue(ztbpFullWidth)) {
        Do_NewLine(K + 1, false, -1, fr);
        orFR();
      } else if (endKept && IsFromNewLine(K + 1)) {
        Do_NewLine(K + 1, true, -1, fr);
        orFR();
      }
    }
  }

  // Alike items meeting at the caret become one.
  if (caretItem >= 0 && caretItem + 1 < ItemCount() &&
      CanConcateItems(caretItem, GetItem(caretItem), GetItem(caretItem + 1), false, false)) {
    Do_Concate(caretItem);
    --added;
  }
  if (caretItem < 0) {
    caretItem = 0;
    caretOffs = GetOffsBeforeItem(0);
  }
  LaterSetBackLiveSpellingTo(caretItem, 0, true);
  // What followed the selection in its last paragraph now continues the first one, whose style
  // it takes.
  {
    Integer first = 0, last = 0;
    ExpandToPara(caretItem, caretItem, first, last);
    Do_Para(first, last, GetItemPara(first), fr);
    orFR();
  }
  // The text on both sides may now be one word wider than the document.
  full = full || MinItemWidth(caretItem) > DocumentWidth;
  Reformat_(full, range, added);
  PutCaretAt(caretItem, caretOffs);
  ChangeCaret(false, true, true, false);
  ApplyParaStyleQuiet(GetItemPara(caretItem), ztscParaStyle, false, false);
  RenumberAfterDeletion(numbering, caretItem);
  return true;
}

}  // namespace zt
