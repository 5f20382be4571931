// The Enter key: a new paragraph (Shift: a new line of the paragraph) at the caret. At a line
// start or end an empty text item makes the new line; inside a line the item at the caret, or
// the next one, starts the new line; inside a text item the item is split. List paragraphs
// continue their list; Enter in an empty list paragraph ends the list instead.
#include <algorithm>

#include "editor/edit_data.h"
#include "editor/item_queries.h"
#include "editor/undo_info.h"
#include "editor/undo_lists.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "layout/min_widths.h"
#include "layout/protection.h"

namespace zt {
namespace {

// The enter steps share the caret's paragraph range, taken before anything changes.
struct TZTEnterContext {
  TZTEditZTData& data;
  Integer numbered = data.NumberedItemCount();
  TZTEditZTData::TZTEditedRange range;  // the caret's paragraphs
  bool full = false;
  Integer added = 0;

  // Lays out, puts the caret at the item position and reports. A line that became a list
  // paragraph of its own begins after a marker, a line that left one at the indent: the
  // paragraphs may now be wider or narrower than the document.
  bool Finish(Integer itemNo, Integer offs) {
    data.Reformat_(full, range, added);
    data.PutCaretAt(itemNo, offs);
    data.ChangeCaret(false, true, false, false);
    data.RenumberIfListsChanged(numbered, itemNo);
    data.DoAfterFormatAndCaretPositioning(true);
    return true;
  }
  bool Refuse() {
    data.Beep();
    return false;
  }
};

// Item k begins a new line: with shift a line of its paragraph, else a paragraph of its own (a
// list item when the list continues). True when a list marker copy went in before k.
bool StartOnNewLine(TZTEditZTData& data, Integer k, bool shift, TZTEnterContext& c) {
  bool fr = false;
  if (shift) {
    data.Do_NewLine(k, false, -1, fr);
    c.full = c.full || fr;
    data.Do_BR(k, true, fr);
    c.full = c.full || fr;
    return false;
  }
  if (data.DuplicateListMarker(k, k, true, true)) {
    ++c.added;
    return true;
  }
  data.Do_NewLine(k, false, -1, fr);
  c.full = c.full || fr;
  return false;
}

}  // namespace

bool TZTEditZTData::OnEnterPress_(bool Shift, bool Recursive) {
  if (CaretOffs < 0 || CaretOffs >= CharEnds.Count() || !GetZTStyle()) return false;
  TZTStyle& sheet = *GetZTStyle();
  const Integer d = CharEnds.Items(CaretOffs).DrawItemNo;
  const Integer K = DrawItems[d]->ItemNo;
  TCustomZTItemInfo* k = GetItem(K);
  TZTEnterContext c{*this};
  const Integer para = k->ParaNo;
  const bool readOnly = IsItemParaProtected(*this, K);
  if (IsParaProtected(*this, para, ztpaoDoNotWantReturns) || (Shift && readOnly)) return c.Refuse();
  const bool atLineEnd = IsCaretAtEnd(false);
  const bool atLineStart = !atLineEnd && IsCaretAtStart(false);
  Integer startDI = 0, endDI = 0;
  CaretParaRange(startDI, endDI);
  // A new paragraph takes the lines after the caret's line along.
  if (!Shift) endDI = WithParagraphLines(endDI);
  c.range = MeasureEditedRange(startDI, endDI);
  bool fr = false;

  if (atLineEnd || atLineStart) {
    if (readOnly && !(atLineEnd ? IsCaretAtEnd(true) : IsCaretAtStart(true))) return c.Refuse();
    BeginUndoSequence(ztutMiscTyping, true);
    struct Close {
      TZTEditZTData& d;
      ~Close() { d.UndoList->PopIfEmpty(); }
    } close{*this};
    if (IsProtected(*this, K, ztprParaStartProtect)) return c.Refuse();
    if (atLineEnd ? K + 1 < ItemCount() && IsSticking(K, false) : K > 0 && IsSticking(K - 1, false)) return false;
    Integer first = 0, last = 0;
    ExpandToParaSection(K, K, first, last);
    if (IsListMarkerAt(*this, first) && first < last) ++first;
    bool shift = Shift;
    if (shift && atLineEnd && GetItemPara(last) != para) shift = false;
    if (shift && atLineStart && K != first) shift = false;
    // Enter in an empty list paragraph ends the list.
    const Integer prevShown = GetPrevShownItemNo(K);
    if (!shift && !Recursive && k->StyleNo >= 0 && ItemLength(K) == 0 && IsListMarkerAt(*this, prevShown)) {
      OnBackSpacePress_(false, false, false);
      OnEnterPress_(false, true);
      return true;
    }
    // The new empty text item.
    Integer styleNo = FCurTextStyleNo;
    const Integer actualCur = GetActualCurStyleNo();
    if (actualCur >= 0 && actualCur < sheet.TextStyles()->Count() &&
        sheet.TextStyles()->Items(actualCur)->Protection().Contains(ztprModifyProtect))
      styleNo = 0;
    if (atLineEnd && k->StyleNo == FCurTextStyleNo && FCurTextStyleNo >= 0 &&
        FCurTextStyleNo < sheet.TextStyles()->Count()) {
      const Integer next = sheet.TextStyles()->Items(FCurTextStyleNo)->NextStyleNo();
      if (next >= 0 && next < sheet.TextStyles()->Count()) {
        SetCurTextStyleNo(next);
        styleNo = next;
      }
    }
    const bool lastSection = last + 1 >= ItemCount() || IsParaStart(last + 1);
    if (!shift && lastSection && para >= 0 && para < sheet.ParaStyles()->Count()) {
      const Integer nextPara = sheet.ParaStyles()->Items(para)->NextParaNo();
      if (readOnly || (atLineEnd && nextPara != -1)) SetCurParaStyleNo(nextPara < 0 ? 0 : nextPara);
    }
    std::unique_ptr<TCustomZTItemInfo> item = CreateTextItem({}, shift ? para : FCurParaStyleNo, styleNo, false, false);
    if (item->StyleNo == k->StyleNo) {
      item->Tag = CopyTag(k->Tag);
      item->Hint = k->Hint;
    }
    Integer at = 0, caretItem = 0;
    if (atLineEnd) {
      at = last + 1;
      if (shift) item->SetBR(true);
      if (!shift && item->ParaNo == para && DuplicateListMarker(K, at, false, true)) {
        ++c.added;
        ++at;
        item->SetSameAsPrev(true);
      }
      caretItem = at;
    } else {
      at = first;
      TCustomZTItemInfo* start = GetItem(first);
      const bool afterMarker = IsListMarkerAt(*this, first - 1);
      if (!shift) {
        if (afterMarker) item->SetSameAsPrev(true);
        if (DuplicateListMarker(first, first, true, true)) {
          ++c.added;
          if (IsFromNewLine(first + 1)) Do_NewLine(first + 1, true, -1, fr);
        } else {
          // The old line start begins a paragraph of its own.
          Do_BR(first, false, fr);
        }
        c.full = c.full || fr;
      } else if (afterMarker) {
        item->SetSameAsPrev(true);
        Do_NewLine(first, false, -1, fr);
        c.full = c.full || fr;
        Do_BR(first, true, fr);
        c.full = c.full || fr;
      } else {
        // The new item begins the paragraph in the old start's place, with its page break; the
        // old start goes on as a line of it.
        item->SetBR(start->BR());
        item->SetPageBreakBefore(start->PageBreakBefore());
        Do_PageBreak(first, false);
        Do_BR(first, true, fr);
        c.full = c.full || fr;
      }
    }
    TZTRawByteString none;
    Do_InsertItem(at, none, item, false, fr);
    c.full = c.full || fr;
    ++c.added;
    if (!atLineEnd) {
      caretItem = K + c.added;
      if (!IsProtected(*this, caretItem, ztprModifyProtect) && GetItem(caretItem)->Checkpoint)
        Do_MoveCP(caretItem, at);
    }
    LaterSetBackLiveSpellingTo(at, 0, true);
    return c.Finish(caretItem, GetOffsBeforeItem(caretItem));
  }

  if (readOnly) return c.Refuse();
  BeginUndoSequence(ztutMiscTyping, true);
  struct Close {
    TZTEditZTData& d;
    ~Close() { d.UndoList->PopIfEmpty(); }
  } close{*this};
  const Integer width = CalculateParaSectionMinWidthDef(*this, K);
  const bool noWrap = IsParaProtected(*this, para, ztpaoNoWrap) || !GetWordWrap();
  // Splitting the item that makes the document as wide as it is may narrow the document.
  c.full = (noWrap && width >= DocumentWidth) || MinItemWidth(K) >= DocumentWidth;
  const Integer P = GetCaretItemOffs(CaretOffs);
  if (k->StyleNo >= 0 && P > GetOffsBeforeItem(K) && P < GetOffsAfterItem(K)) {
    if (IsProtected(*this, K, ztprParaStartProtect) || IsProtected(*this, K, ztprModifyProtect)) return c.Refuse();
    const TZTRawByteString old = k->ItemText;
    TZTRawByteString tail = ItemTextCopy(old, P, ItemTextLength(old, k->ItemOptions) - P + 1, k->ItemOptions);
    std::unique_ptr<TCustomZTItemInfo> copy = CreateTextItemCopy(*k, *this);
    copy->SetSameAsPrev(false);
    Do_DeleteSubstring(K, P, -1);
    DoItemTextEdit(old, K);
    Integer at = K + 1;
    if (Shift) {
      copy->SetBR(true);
    } else if (DuplicateListMarker(K, K + 1, true, true)) {
      ++c.added;
      ++at;
      copy->SetSameAsPrev(true);
    }
    Do_InsertItem(at, tail, copy, false, fr);
    c.full = c.full || fr;
    ++c.added;
    DoItemTextEdit(old, at);
    LaterSetBackLiveSpellingTo(K, 0, true);
    return c.Finish(at, GetOffsBeforeItem(at));
  }
  if (P >= GetOffsAfterItem(K)) {
    // The next item on this line begins the new line.
    if (CaretOffs + 1 >= CharEnds.Count()) return false;
    const Integer N = DrawItems[CharEnds.Items(CaretOffs + 1).DrawItemNo]->ItemNo;
    if (N == K || IsFromNewLine(N)) return false;
    if (IsProtected(*this, N, ztprParaStartProtect) || IsSticking(K, false)) return c.Refuse();
    const bool marker = StartOnNewLine(*this, N, Shift, c);
    const Integer target = marker ? N + 1 : N;
    return c.Finish(target, GetOffsBeforeItem(target));
  }
  if (IsProtected(*this, K, ztprParaStartProtect) || (K > 0 && IsSticking(K - 1, false))) return c.Refuse();
  const bool marker = StartOnNewLine(*this, K, Shift, c);
  const Integer target = marker ? K + 1 : K;
  return c.Finish(target, GetOffsBeforeItem(target));
}

}  // namespace zt
