// The Delete and Backspace keys: characters and clusters, words, whole items (an item alone on
// its line gives way to an empty text item), objects and list markers, empty paragraphs, and the
// joining of a line with the one before or after it, each refused where protection, read-only
// paragraphs or persistent checkpoints forbid it.
#include <algorithm>
#include <string>

#include "editor/edit_data.h"
#include "editor/item_queries.h"
#include "editor/undo_info.h"
#include "editor/undo_lists.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "layout/draw_item_lookup.h"
#include "layout/protection.h"
#include "platform/rtl/unicode_props.h"
#include "viewer/viewer.h"

namespace zt {
namespace {

bool IsEmptyText(TCustomZTData& data, Integer itemNo) {
  return data.GetItem(itemNo)->StyleNo >= 0 && data.ItemLength(itemNo) == 0;
}

bool IsFullWidth(TCustomZTData& data, Integer itemNo) {
  return itemNo >= 0 && data.GetItem(itemNo)->GetBoolValue(ztbpFullWidth);
}

bool HasPageBreak(TCustomZTData& data, Integer itemNo) {
  return data.GetItem(ParagraphFlagItemNo(data, itemNo))->PageBreakBefore();
}

// Closes a key command: an empty undo group is not left behind.
struct TZTKeyGroup {
  TZTEditZTData& data;
  ~TZTKeyGroup() { data.UndoList->PopIfEmpty(); }
};

}  // namespace

// ---- Counting characters.

Integer TZTEditZTData::CharsBefore(Integer ItemNo, Integer P, bool Ctrl, bool MultiDelete) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  const std::u16string text = ItemChars(*item);
  const Integer end = std::min<Integer>(P - 1, static_cast<Integer>(text.size()));  // characters before
  if (end <= 0) return 0;
  if (Ctrl) {
    const platform::Cardinal codePage = GetItemCodePage2(*item);
    auto delimiter = [&](Integer index) { return IsDelimiter(item->ItemText, index, item->ItemOptions, codePage); };
    Integer i = end;
    while (i >= 1 && text[i - 1] == u' ') --i;
    if (i >= 1 && delimiter(i)) {
      while (i >= 1 && delimiter(i) && text[i - 1] != u' ') --i;
    } else {
      while (i >= 1 && !delimiter(i)) --i;
    }
    return std::max<Integer>(end - i, 1);
  }
  if (MultiDelete && item->ItemOptions.IsUnicode()) {
    const std::size_t start = platform::GraphemeBoundaryAtOrBefore(text, static_cast<std::size_t>(end - 1));
    return end - static_cast<Integer>(start);
  }
  // One character: a surrogate pair is never split.
  if (end >= 2 && platform::IsLowSurrogate(text[end - 1]) && platform::IsHighSurrogate(text[end - 2])) return 2;
  return 1;
}

Integer TZTEditZTData::CharsAfter(Integer ItemNo, Integer P) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  const std::u16string text = ItemChars(*item);
  const Integer from = P - 1;
  if (from < 0 || from >= static_cast<Integer>(text.size())) return 0;
  if (!item->ItemOptions.IsUnicode()) return 1;
  return static_cast<Integer>(platform::GraphemeBoundaryAfter(text, static_cast<std::size_t>(from))) - from;
}

// ---- The steps.

void TZTEditZTData::FinishKeyDeletion(Integer ItemNo, Integer Offs, bool ApplyStyle) {
  if (ItemNo < 0) {
    ItemNo = std::max<Integer>(GetFirstShownItemNo(), 0);
    Offs = GetOffsBeforeItem(ItemNo);
  }
  PutCaretAt(ItemNo, Offs);
  ChangeCaret(false, true, false, true);
  if (ApplyStyle) ApplyParaStyleQuiet(GetItemPara(GetCurItemNo()), ztscParaStyle, false, false);
  RenumberAfterDeletion(FNumberingBefore, ItemNo);
  DoAfterFormatAndCaretPositioning(true);
}

bool TZTEditZTData::DeleteCharsOrItem(Integer ItemNo, Integer Index, Integer Count, Integer StartDI, Integer EndDI) {
  TCustomZTItemInfo* k = GetItem(ItemNo);
  const bool text = k->StyleNo >= 0;
  if (text && Count < ItemLength(ItemNo)) {
    if (IsProtected(*this, ItemNo, ztprModifyProtect)) {
      Beep();
      return false;
    }
    bool full = MinItemWidth(ItemNo) >= DocumentWidth;
    const TZTRawByteString old = k->ItemText;
    Do_DeleteSubstring(ItemNo, Index, Count);
    DoItemTextEdit(old, ItemNo);
    // A space gone may join two words into one wider than the document.
    full = full || MinItemWidth(ItemNo) > DocumentWidth;
    Zentrova()->AdjustLiveSpellingOnDelete(this, ItemNo, Index, Count);
    // Characters of one item: its paragraph is all that changes, and the item's width all that
    // may change the document's.
    Reformat_(full, CharEnds.Items(0).DrawItemNo, CharEnds.Last().DrawItemNo, 0);
    FinishKeyDeletion(ItemNo, Index, false);
    return true;
  }
  const TZTEditedRange Range = MeasureEditedRange(StartDI, EndDI);
  const bool startsLine = !k->SameAsPrev() || IsListMarkerAt(*this, ItemNo - 1);
  const bool aloneOnLine = startsLine && (ItemNo + 1 == ItemCount() || !GetItem(ItemNo + 1)->SameAsPrev());
  if (!aloneOnLine) return DeleteObject(ItemNo, Range);
  if (IsProtected(*this, ItemNo, ztprDeleteProtect) || IsItemParaProtected(*this, ItemNo)) {
    Beep();
    return false;
  }
  // The line keeps an empty text item, with the place's paragraph flags and checkpoint.
  bool full = MinItemWidth(ItemNo) >= DocumentWidth, fr = false;
  std::unique_ptr<TZTCPInfo> cp =
      k->Checkpoint ? k->Checkpoint->CreateCopy((GetOptions() & ztoTagsArePChars) != 0) : nullptr;
  const TZTTag tag = text && k->StyleNo == FCurTextStyleNo ? k->Tag : TZTTag{};
  const bool br = k->BR(), sameAsPrev = k->SameAsPrev(), pageBreak = k->PageBreakBefore();
  const bool clearLeft = k->ClearLeft(), clearRight = k->ClearRight();
  const TZTRawByteString old = k->ItemText;
  Do_DeleteItem(ItemNo, fr);
  full = full || fr;
  InsertNewTextItemAt({}, ItemNo, fr, tag, FCurParaStyleNo, FCurTextStyleNo, sameAsPrev, br);
  full = full || fr;
  if (pageBreak) Do_PageBreak(ItemNo, true);
  if (clearLeft || clearRight) Do_ClearTextFlow(ItemNo, clearLeft, clearRight);
  if (cp) Do_AddCP(ItemNo, cp);
  if (text) DoItemTextEdit(old, ItemNo);
  LaterSetBackLiveSpellingTo(ItemNo, 0, true);
  Reformat_(full, Range, 0);
  FinishKeyDeletion(ItemNo, 1, false);
  return true;
}

bool TZTEditZTData::DeleteObject(Integer ItemNo, const TZTEditedRange& Range) {
  if (IsItemParaProtected(*this, ItemNo) || IsProtected(*this, ItemNo, ztprDeleteProtect) ||
      !MovePersistentCP(ItemNo, false)) {
    Beep();
    return false;
  }
  TCustomZTItemInfo* k = GetItem(ItemNo);
  bool full = MinWidthAroundItem(ItemNo) >= DocumentWidth, fr = false;
  const bool sameAsPrev = k->SameAsPrev(), br = k->BR(), pageBreak = k->PageBreakBefore();
  const bool clearLeft = k->ClearLeft(), clearRight = k->ClearRight();
  const Integer para = k->ParaNo;
  Integer caretItem = ItemNo - 1;
  Integer caretOffs = caretItem >= 0 ? GetOffsAfterItem(caretItem) : 0;
  Do_DeleteItem(ItemNo, fr);
  full = full || fr;
  Integer added = -1;
  if (ItemNo < ItemCount() && GetItem(ItemNo)->SameAsPrev()) {
    if (sameAsPrev) {
      if (ItemNo > 0 && CanConcateItems(ItemNo - 1, GetItem(ItemNo - 1), GetItem(ItemNo), false, false)) {
        Do_Concate(ItemNo - 1);
        --added;
        full = full || MinItemWidth(ItemNo - 1) > DocumentWidth;
      }
    } else {
      Do_NewLine(ItemNo, false, para, fr);
      full = full || fr;
      Do_BR(ItemNo, br, fr);
      full = full || fr;
      if (pageBreak) Do_PageBreak(ItemNo, true);
      if (clearLeft || clearRight) Do_ClearTextFlow(ItemNo, clearLeft, clearRight);
      caretItem = ItemNo;
      caretOffs = GetOffsBeforeItem(ItemNo);
    }
  }
  LaterSetBackLiveSpellingTo(std::max<Integer>(caretItem, 0), 0, true);
  Reformat_(full, Range, added);
  FinishKeyDeletion(caretItem, caretOffs, false);
  return true;
}

bool TZTEditZTData::DeleteEmptyItem(Integer ItemNo, bool ParaStartFollows, const TZTEditedRange& Range) {
  if (IsProtected(*this, ItemNo, ztprDeleteProtect) || IsItemParaProtected(*this, ItemNo) ||
      ParaHasPersistentCP(ItemNo) || (IsListMarkerAt(*this, ItemNo - 1) && IsProtected(*this, ItemNo - 1, ztprDeleteProtect))) {
    Beep();
    return false;
  }
  TCustomZTItemInfo* item = GetItem(ItemNo);
  bool full = false, fr = false;
  if (ParaStartFollows && ItemNo + 1 < ItemCount()) {
    // The following line takes over the place of the empty paragraph start.
    if (!item->BR()) Do_BR(ItemNo + 1, false, fr);
    full = full || fr;
    if (item->PageBreakBefore() && !IsListMarkerAt(*this, ItemNo - 1)) Do_PageBreak(ItemNo + 1, true);
  }
  Integer first = ItemNo;
  if (IsListMarkerAt(*this, ItemNo - 1)) --first;
  Do_DeleteItems(first, ItemNo, fr);
  full = full || fr;
  const Integer added = first - ItemNo - 1;
  LaterSetBackLiveSpellingTo(std::min(first, ItemCount() - 1), 0, true);
  Reformat_(full, Range, added);
  if (ParaStartFollows && first < ItemCount())
    FinishKeyDeletion(first, GetOffsBeforeItem(first), false);
  else
    FinishKeyDeletion(first - 1, first > 0 ? GetOffsAfterItem(first - 1) : 0, true);
  return true;
}

bool TZTEditZTData::PassLineStartOn(Integer ItemNo, const TZTEditedRange& Range) {
  TCustomZTItemInfo* k = GetItem(ItemNo);
  const Integer para = k->ParaNo;
  const bool br = k->BR(), clearLeft = k->ClearLeft(), clearRight = k->ClearRight();
  bool full = MinItemWidth(ItemNo) >= DocumentWidth, fr = false;
  Do_DeleteItem(ItemNo, fr);
  full = full || fr;
  Do_NewLine(ItemNo, false, para, fr);
  full = full || fr;
  Do_BR(ItemNo, br, fr);
  full = full || fr;
  if (clearLeft || clearRight) Do_ClearTextFlow(ItemNo, clearLeft, clearRight);
  LaterSetBackLiveSpellingTo(ItemNo, 0, true);
  Reformat_(full, Range, -1);
  FinishKeyDeletion(ItemNo, GetOffsBeforeItem(ItemNo), false);
  return true;
}

bool TZTEditZTData::MergeParagraphs(Integer First, const TZTEditedRange& Range) {
  const Integer second = First + 1;
  if (IsItemParaProtected(*this, First) || IsItemParaProtected(*this, second) ||
      IsProtected(*this, second, ztprParaStartProtect) || ParaHasPersistentCP(second)) {
    Beep();
    return false;
  }
  bool full = MinItemWidth(First) >= DocumentWidth;
  const Integer join = GetOffsAfterItem(First);
  const TZTRawByteString old = GetItem(First)->ItemText;
  Do_Concate(First);
  // The last word of the one and the first of the other may join wider than the document.
  full = full || MinItemWidth(First) > DocumentWidth;
  DoItemTextEdit(old, First);
  LaterSetBackLiveSpellingTo(First, join, true);
  Reformat_(full, Range, -1);
  FinishKeyDeletion(First, join, true);
  return true;
}

bool TZTEditZTData::JoinAtLineEnd(Integer C, Integer N, Integer StartDI, Integer EndDI) {
  const TZTEditedRange Range = MeasureEditedRange(StartDI, EndDI);
  // A list marker alone on its line is an empty list paragraph, hidden with its empty line: it
  // goes as an empty list item would, and the paragraph after it keeps its own marker and style.
  if (N > C + 1 && IsListMarkerAt(*this, C + 1) && IsFromNewLine(C + 2))
    return DeleteObject(C + 1, Range);
  if (IsEmptyText(*this, C)) return DeleteEmptyItem(C, true, Range);
  if (IsEmptyText(*this, N)) return DeleteEmptyItem(N, false, Range);
  if (N == C + 1 && CanConcateItems(C, GetItem(C), GetItem(N), true, false)) return MergeParagraphs(C, Range);
  const bool marker = IsListMarkerAt(*this, N);
  if (IsItemParaProtected(*this, C) || IsItemParaProtected(*this, N) || IsProtected(*this, N, ztprParaStartProtect) ||
      ParaHasPersistentCP(N) || (marker && IsProtected(*this, N, ztprDeleteProtect))) {
    Beep();
    return false;
  }
  // N's paragraph continues C's; a list marker of it goes. The caret stays where it is.
  const Integer caretOffs = GetOffsAfterItem(N - 1);
  Integer last = N;
  while (last + 1 < ItemCount() && !IsParaStart(last + 1)) ++last;
  // Without the marker's indent and width the lines may narrow, and C's last word and N's first
  // may join into one wider than the document.
  const Integer widthBefore = MinParaSectionsWidth(C, last);
  bool full = false, fr = false;
  Do_NewLine(N, true, -1, fr);
  full = full || fr;
  Integer added = 0;
  if (marker) {
    Do_DeleteItem(N, fr);
    full = full || fr;
    --added;
    if (N < ItemCount() && N > 0 && CanConcateItems(N - 1, GetItem(N - 1), GetItem(N), false, false)) {
      Do_Concate(N - 1);
      --added;
    }
  }
  full = full || WidthCrossesDocumentWidth(widthBefore, MinParaSectionsWidth(C, last + added), DocumentWidth);
  LaterSetBackLiveSpellingTo(C, 0, true);
  Reformat_(full, Range, added);
  FinishKeyDeletion(N - 1, caretOffs, true);
  return true;
}

bool TZTEditZTData::BackspaceAtLineStart(Integer K, Integer StartDI, Integer EndDI) {
  const Integer d = CharEnds.Items(0).DrawItemNo;
  bool fr = false;
  if (HasPageBreak(*this, K)) {
    Do_PageBreak(K, false);
    Format_(true, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
    FinishKeyDeletion(K, GetOffsBeforeItem(K), false);
    Invalidate();
    return true;
  }
  const TZTEditedRange Range = MeasureEditedRange(StartDI, EndDI);
  const Integer prevDIItem = d > 0 ? DrawItems[d - 1]->ItemNo : -1;
  if (IsListMarkerAt(*this, prevDIItem)) return DeleteObject(prevDIItem, Range);
  const Integer prev = GetPrevShownItemNo(K);
  if (IsEmptyText(*this, K)) {
    if (IsProtected(*this, K, ztprDeleteProtect) || HasPersistentCP(K)) {
      Beep();
      return false;
    }
    // After a full-width item nothing joins it: the rest of the empty item's paragraph, on its
    // line or after a line break, opens the paragraph in its place.
    if (IsFullWidth(*this, prev) && K + 1 < ItemCount() && !IsParaStart(K + 1)) return PassLineStartOn(K, Range);
    const bool full = MinItemWidth(K) >= DocumentWidth;
    Do_DeleteItem(K, fr);
    Reformat_(full || fr, Range, -1);
    if (prev >= 0)
      FinishKeyDeletion(prev, GetOffsAfterItem(prev), true);
    else
      FinishKeyDeletion(-1, 0, true);
    return true;
  }
  if (prevDIItem >= 0 && IsEmptyText(*this, prevDIItem)) {
    const Integer E = prevDIItem;
    const bool afterMarker = IsListMarkerAt(*this, E - 1);
    if (IsProtected(*this, E, ztprDeleteProtect) || IsItemParaProtected(*this, E) || ParaHasPersistentCP(E) ||
        (afterMarker && ParaHasPersistentCP(K))) {
      Beep();
      return false;
    }
    const bool eBR = GetItem(E)->BR();
    const bool pageBreak = GetItem(E)->PageBreakBefore();
    bool full = false;
    Do_DeleteItem(E, fr);
    full = full || fr;
    const Integer k = K - 1;
    if (afterMarker) {
      Do_NewLine(k, true, -1, fr);
    } else if (!eBR) {
      Do_BR(k, false, fr);
      if (pageBreak) Do_PageBreak(k, true);
    }
    full = full || fr;
    Reformat_(full, Range, -1);
    // Joined to the marker's paragraph, the line's paragraph is one of a single style, as every
    // join at a line start leaves it.
    FinishKeyDeletion(k, GetOffsBeforeItem(k), afterMarker);
    return true;
  }
  if (prev == K - 1 && CanConcateItems(prev, GetItem(prev), GetItem(K), true, false))
    return MergeParagraphs(prev, Range);
  if (IsProtected(*this, K, ztprParaStartProtect) || (prev >= 0 && IsItemParaProtected(*this, prev)) ||
      ParaHasPersistentCP(K)) {
    Beep();
    return false;
  }
  Do_NewLine(K, true, -1, fr);
  Reformat_(fr, Range, 0);
  FinishKeyDeletion(K, GetOffsBeforeItem(K), true);
  return true;
}

// ---- The keys.

bool TZTEditZTData::BeginKeyDeletion(bool Outermost, Integer& StartDI, Integer& EndDI) {
  if (CaretOffs < 0 || CaretOffs >= CharEnds.Count()) return false;
  if (IsItemParaProtected(*this, DrawItems[CharEnds.Items(CaretOffs).DrawItemNo]->ItemNo)) {
    Beep();
    return false;
  }
  CaretParaRange(StartDI, EndDI);
  // A paragraph joined to another takes its style on every line, and a list marker that goes
  // takes its indent from every line of its paragraph: the range reaches the end of the
  // paragraph it ends in.
  Integer paraFirst = 0, paraLast = 0, paraLastDI = -1;
  const Integer endItem = DrawItems[EndDI]->ItemNo;
  ExpandToPara(endItem, endItem, paraFirst, paraLast);
  Item2LastDrawItem(*this, paraLast, paraLastDI);
  EndDI = std::max(EndDI, paraLastDI);
  // The keys delete inside the caret's paragraphs and the one joined to them.
  if (Outermost)
    FNumberingBefore = PrepareNumberingForDeletion(DrawItems[StartDI]->ItemNo, DrawItems[EndDI]->ItemNo);
  return true;
}

bool TZTEditZTData::OnBackSpacePress_(bool Ctrl, bool MultiDelete, bool FromNextLine) {
  Integer startDI = 0, endDI = 0;
  if (!BeginKeyDeletion(!FromNextLine, startDI, endDI)) return false;
  const Integer d = CharEnds.Items(CaretOffs).DrawItemNo;
  const Integer K = DrawItems[d]->ItemNo;
  TCustomZTItemInfo* k = GetItem(K);
  if (IsCharOffsAtTheLineStartAndItemStart(CaretOffs)) {
    const Integer prev = GetPrevShownItemNo(K);
    if (prev < 0) {
      if (!HasPageBreak(*this, K) || !BeforeChange(false)) return false;
      BeginUndoSequence(ztutRemovePageBreak, true);
      TZTKeyGroup group{*this};
      Do_PageBreak(K, false);
      Format_(true, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
      FinishKeyDeletion(K, GetOffsBeforeItem(K), false);
      Invalidate();
      return true;
    }
    if (IsFullWidth(*this, K) ||
        (IsFullWidth(*this, prev) && (k->StyleNo < 0 || ItemLength(K) > 0))) {
      OnLeftPress(false, false);
      return false;
    }
    const bool afterMarker = d > 0 && IsListMarkerAt(*this, DrawItems[d - 1]->ItemNo);
    if (!IsShownFromNewLine(K) && !afterMarker) {
      // A wrapped line: the character before is the last one of the line above.
      CaretDrawItemNo = d - 1;
      OnChangeCaretLine(GetOffsAfterDrawItem(d - 1) - 2);
      const bool changed = OnBackSpacePress_(Ctrl, MultiDelete, true);
      ChangeCaret(false, true, false, true);
      return changed;
    }
    if (!BeforeChange(false)) return false;
    BeginUndoSequence(ztutDelete, true);
    TZTKeyGroup group{*this};
    return BackspaceAtLineStart(K, startDI, endDI);
  }
  State.Include(ztstKeyPress);
  bool allowed = false;
  try {
    allowed = BeforeChange(false);
  } catch (...) {
    State.Exclude(ztstKeyPress);
    throw;
  }
  State.Exclude(ztstKeyPress);
  if (!allowed) return false;
  BeginUndoSequence(ztutDelete, true);
  TZTKeyGroup group{*this};
  Integer P = GetCaretItemOffs(CaretOffs);
  // From the next line: characters dropped at the wrap belong to the caret's item end.
  if (FromNextLine && d + 1 < DrawItems.Count() && DrawItems[d + 1]->ItemNo != K) P = GetOffsAfterItem(K);
  if (k->StyleNo < 0) return P >= 1 && DeleteCharsOrItem(K, 0, 1, startDI, endDI);
  const Integer n = CharsBefore(K, P, Ctrl, MultiDelete);
  return n > 0 && DeleteCharsOrItem(K, P - n, n, startDI, endDI);
}

bool TZTEditZTData::OnDeletePress_(bool Ctrl, bool MovedFromLineEnd) {
  (void)Ctrl;  // Delete never takes a word
  Integer startDI = 0, endDI = 0;
  if (!BeginKeyDeletion(!MovedFromLineEnd, startDI, endDI)) return false;
  const Integer d = CharEnds.Items(CaretOffs).DrawItemNo;
  const Integer K = DrawItems[d]->ItemNo;
  TCustomZTItemInfo* k = GetItem(K);
  if (IsCharOffsAtTheLineEndAndItemEnd(CaretOffs)) {
    const Integer next = GetNextShownItemNo(K);
    if (IsFullWidth(*this, K) || (IsFullWidth(*this, next) && (k->StyleNo < 0 || ItemLength(K) > 0))) {
      OnRightPress(false, false);
      return false;
    }
    if (next < 0) return IsEmptyText(*this, K) && OnBackSpacePress_(false, false, false);
    if (!IsShownFromNewLine(next)) {
      // The line wraps before the next item: Delete acts at the start of the next line.
      Integer di = -1;
      Item2FirstDrawItem(*this, next, di);
      if (di < 0 || MovedFromLineEnd) return false;
      CaretDrawItemNo = di;
      OnChangeCaretLine(GetOffsBeforeDrawItem(di) - 2);
      const bool changed = OnDeletePress_(Ctrl, true);
      ChangeCaret(false, true, false, true);
      return changed;
    }
    if (!BeforeChange(false)) return false;
    BeginUndoSequence(ztutDelete, true);
    TZTKeyGroup group{*this};
    return JoinAtLineEnd(K, next, startDI, endDI);
  }
  if (!BeforeChange(false)) return false;
  BeginUndoSequence(ztutDelete, true);
  TZTKeyGroup group{*this};
  Integer T = K, P = GetCaretItemOffs(CaretOffs);
  if (P >= GetOffsAfterItem(K) && CaretOffs + 1 < CharEnds.Count()) {
    // At an item end inside the line: the first character of the next item on the line.
    T = DrawItems[CharEnds.Items(CaretOffs + 1).DrawItemNo]->ItemNo;
    P = GetOffsBeforeItem(T);
  }
  if (GetItem(T)->StyleNo < 0) return DeleteCharsOrItem(T, 0, 1, startDI, endDI);
  const Integer n = CharsAfter(T, P);
  return n > 0 && DeleteCharsOrItem(T, P, n, startDI, endDI);
}

}  // namespace zt
