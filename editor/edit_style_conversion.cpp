// Text style conversion of the selection: text items are split at the selection bounds so that
// exactly the selected characters change (a split-protected item changes whole), their text is
// re-encoded when the Unicode flag of the style changes, items that became alike are merged, and
// the current text style follows. Also the current styles' part in deleting unused styles.
#include <algorithm>
#include <utility>

#include "editor/edit_control_link.h"
#include "editor/edit_data.h"
#include "editor/undo_lists.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "layout/draw_item_lookup.h"
#include "layout/partial_format.h"
#include "layout/protection.h"
#include "layout/selection.h"
#include "model/zt_checkpoints.h"

namespace zt {
namespace {

// A selection kept in items while items are split and merged; Start before End.
struct TZTItemRange {
  Integer StartNo = 0, StartOffs = 0, EndNo = 0, EndOffs = 0;
};

// Converts text items of one conversion command and counts what it changed.
class TZTTextConverter {
 public:
  TZTTextConverter(TZTEditZTData& data, Integer userData, bool toWholeParas)
      : data_(data), userData_(userData), toWholeParas_(toWholeParas) {
    IZTEditorControl* control = data.EditorControl();
    clearTag_ = control && control->ClearTagOnStyleApp();
  }

  Integer Added() const { return added_; }
  bool Changed() const { return changed_; }

  // The style the conversion gives item itemNo's text.
  Integer NewStyle(Integer itemNo) {
    TCustomZTItemInfo* item = data_.GetItem(itemNo);
    const Integer actual = data_.GetActualStyle(*item);
    Integer result = actual;
    if (data_.FCurStyleConversion)
      data_.FCurStyleConversion(actual, item->ParaNo, userData_, true, result, toWholeParas_);
    return result == actual ? item->StyleNo : result;
  }

  // Text of an item of style `from` re-encoded for style `to`.
  TZTRawByteString Encode(const TZTRawByteString& text, Integer from, Integer to) {
    const bool wasUnicode = IsUnicodeTextStyle(data_, from), willBeUnicode = IsUnicodeTextStyle(data_, to);
    if (wasUnicode == willBeUnicode) return text;
    if (wasUnicode) return RawUnicodeToAnsi(data_.GetStyleCodePage(to), text);
    return AnsiToRawUnicode(data_.GetStyleCodePage(from), text);
  }

  // Item itemNo whole: a text item takes the new style (text re-encoded while the item is
  // 8-bit, so that every step and its undo sees text of its own form); a non-text item converts
  // itself and the text style it carries.
  void Whole(Integer itemNo, TZTEStyleConversionType convType, bool recursive) {
    TCustomZTItemInfo* item = data_.GetItem(itemNo);
    if (item->StyleNo < 0) {
      changed_ = item->ApplyStyleConversion(&data_, itemNo, userData_, convType, recursive) || changed_;
      if (item->GetBoolValue(ztbpSwitchToAssStyleNo) && item->GetAssociatedTextStyleNo() >= 0) {
        const Integer before = item->GetAssociatedTextStyleNo();
        Integer styleNo = data_.GetActualStyle2(before, item->ParaNo);
        data_.DoCurrentTextStyleConversion(styleNo, item->ParaNo, itemNo, userData_, false);
        changed_ = changed_ || item->GetAssociatedTextStyleNo() != before;
      }
      return;
    }
    const Integer newStyle = NewStyle(itemNo);
    if (newStyle == item->StyleNo) return;
    changed_ = true;
    if (clearTag_ && !item->Tag.empty()) data_.Do_Tag(itemNo, {}, true);
    const Integer oldActual = data_.GetActualStyle(*item);
    const Integer newActual = data_.GetActualStyle2(newStyle, item->ParaNo);
    const TZTRawByteString text = Encode(item->ItemText, oldActual, newActual);
    if (!item->ItemOptions.IsUnicode()) {
      data_.Do_ChangeTextR(itemNo, text);
      data_.Do_StyleNo(itemNo, newStyle);
    } else {
      data_.Do_StyleNo(itemNo, newStyle);
      data_.Do_ChangeTextR(itemNo, text);
    }
  }

  // A new text item of style styleNo with the properties of item template (a copy of it).
  std::unique_ptr<TCustomZTItemInfo> Piece(const TCustomZTItemInfo& tmpl, Integer styleNo, bool keepTag) {
    std::unique_ptr<TCustomZTItemInfo> piece = CreateTextItemCopy(tmpl, data_);
    piece->StyleNo = styleNo;
    piece->ItemOptions.Exclude(ztioUnicode);
    if (IsUnicodeTextStyle(data_, data_.GetActualStyle2(styleNo, tmpl.ParaNo))) piece->ItemOptions.Include(ztioUnicode);
    piece->ItemOptions.Exclude(ztioSameAsPrev);
    if (!keepTag) piece->Tag.clear();
    return piece;
  }

  // Inserts piece (text s) before item itemNo, taking over its line start: itemNo then
  // continues the line and gives the piece its checkpoint.
  void InsertHead(Integer itemNo, std::unique_ptr<TCustomZTItemInfo> piece, TZTRawByteString s) {
    TCustomZTItemInfo* item = data_.GetItem(itemNo);
    if (item->SameAsPrev()) piece->SetSameAsPrev(true);
    else piece->SetBR(item->BR());
    piece->SetPageBreakBefore(item->PageBreakBefore());
    piece->SetClearLeft(item->ClearLeft());
    piece->SetClearRight(item->ClearRight());
    bool fr = false;
    data_.Do_InsertItem(itemNo, s, piece, false, fr);
    ++added_;
    if (data_.IsFromNewLine(itemNo + 1)) data_.Do_NewLine(itemNo + 1, true, -1, fr);
    if (data_.GetItem(itemNo + 1)->ClearLeft() || data_.GetItem(itemNo + 1)->ClearRight())
      data_.Do_ClearTextFlow(itemNo + 1, false, false);
    if (data_.GetItem(itemNo + 1)->Checkpoint) data_.Do_MoveCP(itemNo + 1, itemNo);
  }

  void InsertTail(Integer itemNo, std::unique_ptr<TCustomZTItemInfo> piece, TZTRawByteString s) {
    piece->SetSameAsPrev(true);
    bool fr = false;
    data_.Do_InsertItem(itemNo + 1, s, piece, false, fr);
    ++added_;
  }

  // Characters from..to - 1 of text item itemNo (not all of them) take the new style. Returns
  // the index the converted characters end up in (itemNo when nothing changed).
  Integer Part(Integer itemNo, Integer from, Integer to) {
    TCustomZTItemInfo* item = data_.GetItem(itemNo);
    const Integer newStyle = NewStyle(itemNo);
    if (newStyle == item->StyleNo) return itemNo;
    changed_ = true;
    const TZTItemOptions options = item->ItemOptions;
    const Integer length = data_.ItemLength(itemNo);
    const TZTRawByteString text = item->ItemText;
    const Integer oldActual = data_.GetActualStyle(*item);
    const Integer newActual = data_.GetActualStyle2(newStyle, item->ParaNo);
    if (from <= 1) {  // head
      TZTRawByteString part = Encode(ItemTextCopy(text, 1, to - 1, options), oldActual, newActual);
      std::unique_ptr<TCustomZTItemInfo> piece = Piece(*item, newStyle, !clearTag_);
      data_.Do_DeleteSubstring(itemNo, 1, to - 1);
      InsertHead(itemNo, std::move(piece), std::move(part));
      return itemNo;
    }
    if (to > length) {  // tail
      TZTRawByteString part = Encode(ItemTextCopy(text, from, length - from + 1, options), oldActual, newActual);
      std::unique_ptr<TCustomZTItemInfo> piece = Piece(*item, newStyle, !clearTag_);
      data_.Do_DeleteSubstring(itemNo, from, -1);
      InsertTail(itemNo, std::move(piece), std::move(part));
      return itemNo + 1;
    }
    // The middle: the item keeps it; the text around goes to copies of the old style.
    std::unique_ptr<TCustomZTItemInfo> before = Piece(*item, item->StyleNo, true);
    std::unique_ptr<TCustomZTItemInfo> after = Piece(*item, item->StyleNo, true);
    data_.Do_DeleteSubstring(itemNo, to, -1);
    data_.Do_DeleteSubstring(itemNo, 1, from - 1);
    InsertTail(itemNo, std::move(after), ItemTextCopy(text, to, length - to + 1, options));
    InsertHead(itemNo, std::move(before), ItemTextCopy(text, 1, from - 1, options));
    Whole(itemNo + 1, ztscTextStyle, false);
    return itemNo + 1;
  }

  // Merges item j with item j + 1 where they are alike, for j from last down to first, keeping r
  // on the same characters.
  void Merge(Integer first, Integer last, TZTItemRange& r) {
    first = std::max<Integer>(first, 0);
    last = std::min<Integer>(last, data_.ItemCount() - 2);
    for (Integer j = last; j >= first; --j) {
      if (j + 1 >= data_.ItemCount() || !data_.CanConcateItems(j, data_.GetItem(j), data_.GetItem(j + 1), false, false))
        continue;
      const bool firstEmpty = data_.GetItem(j)->StyleNo >= 0 && data_.ItemLength(j) == 0;
      const Integer shift = firstEmpty ? 0 : data_.ItemLength(j);
      data_.Do_Concate(j);
      --added_;
      auto follow = [&](Integer& no, Integer& offs) {
        if (no == j + 1) {
          no = j;
          offs += shift;
        } else if (no > j + 1) {
          --no;
        }
      };
      follow(r.StartNo, r.StartOffs);
      follow(r.EndNo, r.EndOffs);
    }
  }

 private:
  TZTEditZTData& data_;
  Integer userData_;
  bool toWholeParas_;
  bool clearTag_ = false;
  Integer added_ = 0;
  bool changed_ = false;
};

bool IsSplitProtected(TZTEditZTData& data, Integer itemNo) {
  return IsProtected(data, itemNo, ztprStyleSplitProtect);
}

}  // namespace

void TZTEditZTData::DoCurrentTextStyleConversion(Integer& styleNo, Integer paraStyleNo, Integer itemNo,
                                                 Integer userData, bool toWholeParagraphs) {
  if (!FCurStyleConversion) return;
  Integer result = styleNo;
  FCurStyleConversion(styleNo, paraStyleNo, userData, true, result, toWholeParagraphs);
  if (itemNo >= 0 && itemNo < ItemCount()) Do_AssociatedTextStyleNo(itemNo, result);
  styleNo = result;
}

void TZTEditZTData::ApplyStyleConversion_(Integer UserData, TZTEStyleConversionType ConvType, bool ApplyToWholeParas,
                                          bool Recursive) {
  if (TCustomZTItemInfo* partial = PartialSelectedItem()) {
    partial->ApplyStyleConversionToSubZTDatas(UserData, true, ConvType);
    return;
  }
  TZTStyle* sheet = GetZTStyle();
  if (!sheet || DrawItems.Count() == 0 || CaretOffs < 0 || CaretOffs >= CharEnds.Count()) return;
  const Integer actualCur = GetActualCurStyleNo();
  if (!(actualCur >= 0 && actualCur < sheet->TextStyles()->Count() &&
        sheet->TextStyles()->Items(actualCur)->Protection().Contains(ztprDoNotAutoSwitch)))
    FPrevTextStyleNo = FCurTextStyleNo;
  Integer newCur = actualCur;
  if (FCurStyleConversion) FCurStyleConversion(actualCur, FCurParaStyleNo, UserData, false, newCur, ApplyToWholeParas);
  TZTTextConverter conv(*this, UserData, ApplyToWholeParas);

  if (!SelectionExists(*this, false, false) && !ApplyToWholeParas) {
    const Integer K = GetCurItemNo();
    if (K >= 0 && GetItem(K)->StyleNo >= 0 && ItemLength(K) == 0) {
      // An empty paragraph takes the style at once.
      BeginUndoSequence(ztutStyleNo, true);
      conv.Whole(K, ConvType, Recursive);
      UndoList->PopIfEmpty();
      if (conv.Changed()) {
        FormatParas(*this, CharEnds.Items(0).DrawItemNo, CharEnds.Last().DrawItemNo, 0);
        PutCaretAt(K, 1);
      }
      SetCurTextStyleNo(newCur);
      ChangeCaret(false, true, true, true);
      if (conv.Changed()) Change();
      return;
    }
    SetCurTextStyleNo(newCur);
    return;
  }

  BeginUndoSequence(ztutStyleNo, true);
  Integer sDI = 0, eDI = 0, sDO = 0, eDO = 0;
  GetSelBoundsEx(sDI, eDI, sDO, eDO, true);
  Integer anchorNo = -1, endNo = -1, anchorOffs = 0, endOffs = 0;
  StoreSelBounds(*this, anchorNo, endNo, anchorOffs, endOffs, false);
  TZTItemRange r;
  GetSelectionBoundsEx(r.StartNo, r.StartOffs, r.EndNo, r.EndOffs, true);
  const bool forward = anchorNo < 0 || anchorNo < endNo || (anchorNo == endNo && anchorOffs <= endOffs);
  if (ApplyToWholeParas) {
    ExpandToPara(r.StartNo, r.EndNo, r.StartNo, r.EndNo);
    r.StartOffs = GetOffsBeforeItem(r.StartNo);
    r.EndOffs = GetOffsAfterItem(r.EndNo);
  }
  Integer rangeStart = 0, rangeEnd = 0;
  GetParaBoundsEx(*this, sDI, eDI, rangeStart, rangeEnd, false);
  Integer paraFirst = 0, paraLast = 0;
  ExpandToParaSection(r.StartNo, r.EndNo, paraFirst, paraLast);
  const Integer oldWidth = MinParaSectionsWidth(paraFirst, paraLast);

  auto isText = [&](Integer i) { return GetItem(i)->StyleNo >= 0; };
  const Integer s = r.StartNo, e = r.EndNo;
  if (s == e) {
    const Integer before = GetOffsBeforeItem(s), after = GetOffsAfterItem(s);
    if (!isText(s)) {
      conv.Whole(s, ConvType, Recursive);
    } else if (IsSplitProtected(*this, s) || (r.StartOffs <= before && r.EndOffs >= after)) {
      conv.Whole(s, ConvType, Recursive);
    } else if (r.EndOffs > r.StartOffs) {
      const Integer at = conv.Part(s, r.StartOffs, r.EndOffs);
      r.StartNo = r.EndNo = at;
      r.StartOffs = GetOffsBeforeItem(at);
      r.EndOffs = GetOffsAfterItem(at);
    }
  } else {
    // The last item first, so that splits leave the earlier indices alone.
    if (!isText(e)) {
      if (r.EndOffs >= 1) conv.Whole(e, ConvType, Recursive);
    } else if (IsSplitProtected(*this, e) || r.EndOffs >= GetOffsAfterItem(e)) {
      conv.Whole(e, ConvType, Recursive);
    } else if (r.EndOffs > 1) {
      conv.Part(e, 1, r.EndOffs);
      r.EndOffs = GetOffsAfterItem(e);
    }
    for (Integer i = e - 1; i > s; --i) conv.Whole(i, ConvType, Recursive);
    if (!isText(s)) {
      if (r.StartOffs <= 0) conv.Whole(s, ConvType, Recursive);
    } else if (IsSplitProtected(*this, s) || r.StartOffs <= 1) {
      conv.Whole(s, ConvType, Recursive);
    } else if (r.StartOffs < GetOffsAfterItem(s)) {
      const Integer added = conv.Added();
      const Integer at = conv.Part(s, r.StartOffs, GetOffsAfterItem(s));
      if (at != s) {
        r.StartNo = at;
        r.StartOffs = 1;
        r.EndNo += conv.Added() - added;
      }
    }
  }
  // Only what changed style meets its neighbours anew.
  if (conv.Changed()) conv.Merge(r.StartNo - 1, r.EndNo, r);
  LaterSetBackLiveSpellingTo(std::max<Integer>(r.StartNo - 1, 0), 0, true);
  UndoList->PopIfEmpty();

  if (conv.Changed()) {
    Integer newFirst = 0, newLast = 0;
    ExpandToParaSection(std::min(r.StartNo, ItemCount() - 1), std::min(r.EndNo, ItemCount() - 1), newFirst, newLast);
    const Integer newWidth = MinParaSectionsWidth(newFirst, newLast);
    State.Include(ztstInvalidSelection);
    try {
      if (newWidth != oldWidth && (oldWidth >= DocumentWidth || newWidth >= DocumentWidth))
        Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
      else
        FormatParas(*this, rangeStart, rangeEnd, conv.Added());
    } catch (...) {
      State.Exclude(ztstInvalidSelection);
      throw;
    }
    State.Exclude(ztstInvalidSelection);
  }
  if (State.Contains(ztstSkipFormatting)) {
    // Items on loan (a table's cell): the lender lays them out, but hears of the change.
    if (conv.Changed()) Change();
    return;
  }
  if (forward)
    RestoreSelBounds(*this, r.StartNo, r.EndNo, r.StartOffs, r.EndOffs);
  else
    RestoreSelBounds(*this, r.EndNo, r.StartNo, r.EndOffs, r.StartOffs);
  if (FSelEndNo >= 0) {
    CaretDrawItemNo = FSelEndNo;
    OnChangeCaretLine(FSelEndOffs - 2);
  }
  SetCurTextStyleNo(newCur);
  ChangeCaret(false, true, true, true);
  DoAfterFormatAndCaretPositioning(true);
  if (conv.Changed()) Change();
}

// ---- Deleting unused styles.

void TZTEditZTData::MarkStylesInUse(TZTDeleteUnusedStylesData& Data) {
  TZentrovaZTData::MarkStylesInUse(Data);
  FCurTextStyleNo = GetActualCurStyleNo();
  if (FCurTextStyleNo != -1) TZTDeleteUnusedStylesData::MarkUsed(Data.UsedTextStyles(), FCurTextStyleNo);
  if (FCurParaStyleNo != -1) TZTDeleteUnusedStylesData::MarkUsed(Data.UsedParaStyles(), FCurParaStyleNo);
}

void TZTEditZTData::AfterDeleteStyles(TZTDeleteUnusedStylesData& Data) {
  // The undo history refers to styles by number: it does not survive their renumbering.
  UndoList->Clear();
  RedoList->Clear();
  auto renumber = [](const TZTIntegerList& used, Integer styleNo, Integer whenDeleted) {
    const Integer n = TZTDeleteUnusedStylesData::NewStyleNo(used, styleNo);
    return styleNo >= 0 && n < 0 ? whenDeleted : n;
  };
  Integer text = FCurTextStyleNo, para = FCurParaStyleNo;
  if (Data.TextStyles()) {
    text = renumber(Data.UsedTextStyles(), text, 0);
    FPrevTextStyleNo = renumber(Data.UsedTextStyles(), FPrevTextStyleNo, 0);
  }
  if (Data.ParaStyles()) para = renumber(Data.UsedParaStyles(), para, 0);
  FCurTextStyleNo = text;
  FCurParaStyleNo = para;
  if (!GetChosenZTData()) {
    State.Include(ztstForceStyleChangeEvent);
    SetCurParaStyleNo(para);
    SetCurTextStyleNo(text);
    State.Exclude(ztstForceStyleChangeEvent);
  }
  TZentrovaZTData::AfterDeleteStyles(Data);
}

}  // namespace zt
