// The primitives that change item text, styles, paragraph flags, tags, extra properties,
// checkpoints and vertical alignment, the joining of two items, and the markers for undo.
#include <algorithm>
#include <utility>
#include <vector>

#include "editor/edit_data.h"
#include "editor/item_queries.h"
#include "editor/undo_items.h"
#include "editor/undo_lists.h"
#include "editor/undo_property_items.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "layout/protection.h"

namespace zt {

// ---- Text.

void TZTEditZTData::Do_DeleteSubstring(Integer ItemNo, Integer Index, Integer ALength) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  const TZTItemOptions options = item->ItemOptions;
  // An ALength of -1 stands for everything from Index on: with 10 characters and Index 4 it
  // becomes 10 - 4 + 1 = 7, that is characters 4 to 10. Index counts from 1, and lengths are
  // measured by ItemTextLength under the item's options.
  const Integer length = ALength == -1 ? ItemTextLength(item->ItemText, options) - Index + 1 : ALength;
  if (length <= 0) return;
  // The piece is copied out first because the undo record needs it. An empty copy ends the call
  // with nothing changed or recorded.
  TZTRawByteString deleted = ItemTextCopy(item->ItemText, Index, length, options);
  if (deleted.empty()) return;
  TZTRawByteString text = item->ItemText;
  // Deletes as many characters as were really copied, which can be fewer than asked for, so the
  // recorded string matches what leaves the text.
  ItemTextDelete(text, Index, ItemTextLength(deleted, options), options);
  // ItemAction gets the new text while the item still holds the old one, so an exception here or
  // in PrepareRecord comes before the item's text is replaced.
  ItemAction(ztiaTextModifying, item, text);
  TZTUndoList* list = PrepareRecord();
  Items().Put(ItemNo, text);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoDeleteSubstringInfo>(ztuDeleteSubstring, ItemNo);
    ui->Index = Index;
    ui->s = std::move(deleted);
    Record(list, std::move(ui));
  }
}

void TZTEditZTData::Do_InsertSubstring(Integer ItemNo, Integer Index, const TZTRawByteString& s) {
  // The index is tested before GetItem uses it. A negative StyleNo marks an item that is not text,
  // which cannot take a substring.
  if (ItemNo < 0 || ItemNo >= ItemCount() || GetItem(ItemNo)->StyleNo < 0) throw platform::Exception(errUndo);
  if (s.empty()) return;
  TCustomZTItemInfo* item = GetItem(ItemNo);
  const TZTItemOptions options = item->ItemOptions;
  if (options.IsUnicode()) CheckUnicodeByteLength(s.size());
  // An Index outside the text is moved to the nearest end: in a text of 3 characters, 0 becomes 1
  // (insert in front) and 9 becomes 4 (append). The record below stores this clamped value, so it
  // names the place really used.
  Index = std::clamp<Integer>(Index, 1, ItemTextLength(item->ItemText, options) + 1);
  TZTRawByteString text = item->ItemText;
  ItemTextInsert(s, text, Index, options);
  ItemAction(ztiaTextModifying, item, text);
  TZTUndoList* list = PrepareRecord();
  Items().Put(ItemNo, text);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoInsertSubstringInfo>(ztuInsertSubstring, ItemNo);
    ui->Index = Index;
    // Measured with the item's options, the same way as Index, and not as the byte size of s.
    ui->Length = ItemTextLength(s, options);
    Record(list, std::move(ui));
  }
}

// Replaces the whole text and keeps the old one in the record. Equal text returns before the byte
// check and before a record is prepared.
void TZTEditZTData::Do_ChangeTextR(Integer ItemNo, const TZTRawByteString& s) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  if (item->ItemText == s) return;
  if (item->ItemOptions.IsUnicode()) CheckUnicodeByteLength(s.size());
  TZTRawByteString text = s;
  ItemAction(ztiaTextModifying, item, text);
  TZTUndoList* list = PrepareRecord();
  // Copied before Put replaces the text in the item.
  TZTRawByteString old = item->ItemText;
  Items().Put(ItemNo, text);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoChangeTextInfo>(ztuChangeText, ItemNo);
    ui->s = std::move(old);
    Record(list, std::move(ui));
  }
}

// ---- Styles and paragraphs.

bool TZTEditZTData::Do_Para(Integer FirstItemNo, Integer EndItemNo, Integer ParaNo, bool& FullReformat) {
  // Cleared first so that the early return for an empty range, where the end lies before the
  // start, reports no reformatting.
  FullReformat = false;
  if (EndItemNo < FirstItemNo) return false;
  CheckItemIndex(FirstItemNo);
  CheckItemIndex(EndItemNo);
  // The new styles first: an item of a style-protected paragraph changes only when it continues a
  // paragraph whose previous item has (by then) the new style.
  std::vector<Integer> styles;
  styles.reserve(static_cast<std::size_t>(EndItemNo - FirstItemNo + 1));
  bool changed = false;
  // Holds the style the previous item will have after the change. Say item 2 has style 7, items 3
  // to 6 are protected and ParaNo is 7: items 3 and 4, which continue item 2, change one after the
  // other, but item 5 starts a paragraph and keeps its style, so item 6, which continues it, keeps
  // its own too.
  Integer prev = FirstItemNo > 0 ? GetItemPara(FirstItemNo - 1) : -1;
  for (Integer i = FirstItemNo; i <= EndItemNo; ++i) {
    TCustomZTItemInfo* item = GetItem(i);
    Integer para = item->ParaNo;
    if (para != ParaNo &&
        (!IsParaProtected(*this, para, ztpaoStyleProtect) || ((item->SameAsPrev() || item->BR()) && i > 0 && prev == ParaNo))) {
      para = ParaNo;
      changed = true;
    }
    styles.push_back(para);
    prev = para;
  }
  // Called even if no style differs, in which case a record of the old styles is still made but no
  // widths are compared.
  return ApplyParaStyles(FirstItemNo, styles, changed, false, FullReformat);
}

// Gives each item its own style: entry k belongs to item StartItemNo + k, so a start of 4 with
// three entries covers items 4 to 6. Unlike Do_Para it does not look at style protection.
bool TZTEditZTData::Do_ParaList(Integer StartItemNo, const TZTIntegerList& ParaList, bool& FullReformat) {
  FullReformat = false;
  const Integer count = ParaList.Count();
  if (count == 0) return false;
  const Integer last = StartItemNo + count - 1;
  CheckItemIndex(StartItemNo);
  CheckItemIndex(last);
  std::vector<Integer> styles(ParaList.Values().begin(), ParaList.Values().end());
  bool changed = false;
  for (Integer i = 0; i < count && !changed; ++i) changed = GetItemPara(StartItemNo + i) != ParaList[i];
  return ApplyParaStyles(StartItemNo, styles, changed, true, FullReformat);
}

// The common end of Do_Para and Do_ParaList. It expects one style for each item from StartItemNo
// on, with the range already checked by the caller, and FullReformat already cleared, because it
// is left alone when nothing changed.
bool TZTEditZTData::ApplyParaStyles(Integer StartItemNo, const std::vector<Integer>& styles, bool changed,
                                    bool widthMustChange, bool& FullReformat) {
  const Integer last = StartItemNo + static_cast<Integer>(styles.size()) - 1;
  TZTUndoList* list = PrepareRecord();
  // Measured while the items still have their old styles, since the loop below overwrites them.
  const Integer oldWidth = changed ? MinParaSectionsWidth(StartItemNo, last) : 0;
  std::unique_ptr<TZTUndoParaListInfo> ui;
  if (list) {
    ui = std::make_unique<TZTUndoParaListInfo>();
    ui->Action = ztuPara;
    ui->StartItemNo = StartItemNo;
    // The old styles go into the record in item order, starting at StartItemNo, so position alone
    // tells which item each belongs to.
    for (Integer i = StartItemNo; i <= last; ++i) ui->List.Add(GetItemPara(i));
  }
  for (Integer i = StartItemNo; i <= last; ++i) GetItem(i)->ParaNo = styles[static_cast<std::size_t>(i - StartItemNo)];
  Record(list, std::move(ui));
  if (changed) {
    const Integer newWidth = MinParaSectionsWidth(StartItemNo, last);
    // Do_ParaList leaves the decision to the comparison of both widths. Do_Para also asks for full
    // reformatting when the range was at least as wide as the document: with DocumentWidth 500,
    // going from 500 to 300 asks for it, going from 400 to 450 does not.
    FullReformat = widthMustChange ? WidthCrossesDocumentWidth(oldWidth, newWidth, DocumentWidth)
                                   : newWidth > DocumentWidth || oldWidth >= DocumentWidth;
  }
  return changed;
}

void TZTEditZTData::Do_StyleNo(Integer ItemNo, Integer StyleNo) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  // Items that are not text have a negative StyleNo that must not be replaced by a text style, so
  // they are left alone.
  if (item->StyleNo < 0 || item->StyleNo == StyleNo) return;
  // Both answers are taken from the resolved style, which can depend on the paragraph, and the
  // first one has to be read before StyleNo changes. The Unicode option of the item then follows
  // the new style.
  const bool wasUnicode = IsUnicodeTextStyle(*this, GetActualStyle(*item));
  const bool willBeUnicode = IsUnicodeTextStyle(*this, GetActualStyle2(StyleNo, item->ParaNo));
  TZTUndoList* list = PrepareRecord();
  const Integer old = item->StyleNo;
  if (wasUnicode && !willBeUnicode) item->ItemOptions.Exclude(ztioUnicode);
  if (!wasUnicode && willBeUnicode) item->ItemOptions.Include(ztioUnicode);
  item->StyleNo = StyleNo;
  if (list) {
    auto ui = MakeUndoItem<TZTUndoStyleNoInfo>(ztuStyleNo, ItemNo);
    ui->WasStyleNo = old;
    Record(list, std::move(ui));
  }
}

// For the text style an item carries beside its StyleNo. The item is asked for the value again
// through its own getter, and an equal value leaves no record.
void TZTEditZTData::Do_AssociatedTextStyleNo(Integer ItemNo, Integer TextStyleNo) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  const Integer old = item->GetAssociatedTextStyleNo();
  if (old == TextStyleNo) return;
  TZTUndoList* list = PrepareRecord();
  item->SetAssociatedTextStyleNo(TextStyleNo);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoAssociatedTextStyleNoInfo>(ztuStyleNo, ItemNo);
    ui->WasStyleNo = old;
    Record(list, std::move(ui));
  }
}

// ---- Paragraph flags.

void TZTEditZTData::Do_NewLine(Integer ItemNo, bool SameAsPrev, Integer ParaNo, bool& FullReformat,
                               bool KeepParaStyles) {
  FullReformat = false;
  TCustomZTItemInfo* item = GetItem(ItemNo);
  // A full-width item stands on a line of its own: it is never made to continue a paragraph
  // (the undo of a new line puts back what was), but one that continues a list marker's
  // paragraph starts its own when the marker goes.
  if (item->GetBoolValue(ztbpFullWidth) && SameAsPrev && !KeepParaStyles) return;
  // The item already starts a paragraph, so there is nothing to split.
  if (!SameAsPrev && !item->SameAsPrev()) return;
  // The steps below make several records of their own. If a later one fails, RollBackTo(mark)
  // takes back those already done, so the caller sees either the whole change or none of it.
  const TZTRecordMark mark = MarkRecords();
  try {
    if (SameAsPrev) {
      // An item that joins the previous paragraph must first lose its line break, as its own
      // undoable change.
      Do_BR(ItemNo, false, FullReformat);
      // Only an item that starts a paragraph has a page break of its own to lose; the break of
      // the paragraph it may already continue stays where it is.
      if (!item->SameAsPrev()) Do_PageBreak(ItemNo, false);
    }
    // Finds the last item that follows ItemNo within the same paragraph, because those items
    // change paragraph with it. It stays -1 when ItemNo is the last of its paragraph, and the
    // record keeps that -1; afterwards it becomes ItemNo so that the range is never empty.
    Integer last = -1;
    if (ItemNo + 1 < ItemCount() && !IsParaStart(ItemNo + 1)) {
      last = ItemNo + 1;
      while (last + 1 < ItemCount() && !IsParaStart(last + 1)) ++last;
    }
    TZTUndoList* list = PrepareRecord();
    // Marks the place just before this method's own record, which is made before the flag is
    // really changed.
    const TZTRecordMark beforeOwn = MarkRecords();
    if (list) {
      auto ui = MakeUndoItem<TZTUndoNewLineInfo>(ztuNewLine, ItemNo);
      ui->WasSameAsPrev = item->SameAsPrev();
      ui->WasParaNo = item->ParaNo;
      ui->LastAffectedItemNo = last;
      Record(list, std::move(ui));
    }
    if (last == -1) last = ItemNo;
    bool fr = false;
    try {
      // The paragraph styles are judged with the flags as they are before the change.
      if (!KeepParaStyles && SameAsPrev && ItemNo > 0)
        Do_Para(ItemNo, last, GetItemPara(ItemNo - 1), fr);
      else if (!KeepParaStyles && !SameAsPrev && ParaNo != -1)
        Do_Para(ItemNo, last, ParaNo, fr);
    } catch (...) {
      // The flag has not been changed yet, so the record for it must be dropped and not undone.
      // The outer handler then rolls back the earlier steps, which did happen.
      DropRecordsTo(beforeOwn);
      throw;
    }
    FullReformat = FullReformat || fr;
    // Joining the paragraph before or leaving it changes whose indents (a list marker's among
    // them) the items take.
    const Integer widthBefore = MinParaSectionsWidth(ItemNo, last);
    // The flag changes last, after the styles were set and the old width was measured, since both
    // depend on how the items were joined before.
    item->SetSameAsPrev(SameAsPrev);
    FullReformat = FullReformat || WidthCrossesDocumentWidth(widthBefore, MinParaSectionsWidth(ItemNo, last), DocumentWidth);
  } catch (...) {
    RollBackTo(mark);
    throw;
  }
}

// Setting the break does nothing on an item that already has one or that continues the previous
// item. A caller that wants a line break on a continuing item has to make it start a paragraph
// first, as Do_Concate does.
void TZTEditZTData::Do_BR(Integer ItemNo, bool BR, bool& FullReformat) {
  FullReformat = false;
  TCustomZTItemInfo* item = GetItem(ItemNo);
  if (BR == (item->SameAsPrev() || item->BR())) return;
  // The lines from here to the paragraph's end change paragraphs, and so whose indents (a list
  // marker's among them) they take.
  Integer last = ItemNo;
  while (last + 1 < ItemCount() && !IsParaStart(last + 1)) ++last;
  // The old width has to be taken before SetBR, because the flag decides which paragraph these
  // lines are measured with.
  const Integer before = MinParaSectionsWidth(ItemNo, last);
  TZTUndoList* list = PrepareRecord();
  const bool wasBR = item->BR();
  item->SetBR(BR);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoBRInfo>(ztuBR, ItemNo);
    ui->WasBR = wasBR;
    ui->LastAffectedItemNo = last;
    Record(list, std::move(ui));
  }
  FullReformat = WidthCrossesDocumentWidth(before, MinParaSectionsWidth(ItemNo, last), DocumentWidth);
}

void TZTEditZTData::Do_PageBreak(Integer ItemNo, bool PageBreak) {
  // The flag belongs to the item that ParagraphFlagItemNo names, which may differ from ItemNo, so
  // it is read and changed there.
  const Integer target = ParagraphFlagItemNo(*this, ItemNo);
  TCustomZTItemInfo* item = GetItem(target);
  if (PageBreak == (item->SameAsPrev() || item->PageBreakBefore())) return;
  // Clearing the line break and setting the page break are two records; a failure in the second
  // step also takes back the first.
  const TZTRecordMark mark = MarkRecords();
  try {
    // A page break clears the line break, which comes back by its own undoable change.
    if (PageBreak && item->BR()) {
      bool fr = false;
      Do_BR(target, false, fr);
    }
    TZTUndoList* list = PrepareRecord();
    const bool was = item->PageBreakBefore();
    item->SetPageBreakBefore(PageBreak);
    if (list) {
      auto ui = MakeUndoItem<TZTUndoPageBreakInfo>(ztuPageBreak, ItemNo);
      ui->WasPageBreak = was;
      Record(list, std::move(ui));
    }
  } catch (...) {
    RollBackTo(mark);
    throw;
  }
}

void TZTEditZTData::Do_ClearTextFlow(Integer ItemNo, bool Left, bool Right) {
  TCustomZTItemInfo* item = GetItem(ParagraphFlagItemNo(*this, ItemNo));
  // An item that continues the previous one has no flags of its own to set, and equal values on
  // both sides leave no record.
  if (item->SameAsPrev() || (item->ClearLeft() == Left && item->ClearRight() == Right)) return;
  TZTUndoList* list = PrepareRecord();
  const bool wasLeft = item->ClearLeft(), wasRight = item->ClearRight();
  item->SetClearLeft(Left);
  item->SetClearRight(Right);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoClearTextFlowInfo>(ztuPageBreak, ItemNo);
    ui->WasClearLeft = wasLeft;
    ui->WasClearRight = wasRight;
    Record(list, std::move(ui));
  }
}

// ---- Extra properties, tags, vertical alignment.

void TZTEditZTData::Do_ExtraIntProperty(Integer ItemNo, TZTExtraItemProperty Prop, Integer Value) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  Integer old = 0;
  // An item that does not know the property is passed over without an error, as is one that
  // already has the value.
  if (!item->GetExtraIntProperty(Prop, old) || old == Value) return;
  TZTUndoList* list = PrepareRecord();
  item->SetExtraIntProperty(Prop, Value);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoExtraIntProperty>(ztuModifyItem, ItemNo);
    ui->OldValue = old;
    ui->Prop = Prop;
    Record(list, std::move(ui));
  }
  // The animator depends on the image size and the interval, so it is brought up to date once the
  // new value is in the item.
  if (Prop == ztepImageWidth || Prop == ztepImageHeight || Prop == ztepAnimationInterval) item->UpdateAnimator(this);
}

void TZTEditZTData::Do_ExtraStrProperty(Integer ItemNo, TZTExtraItemStrProperty Prop, const std::u16string& Value) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  std::u16string old;
  if (!item->GetExtraStrProperty(Prop, old) || old == Value) return;
  TZTUndoList* list = PrepareRecord();
  item->SetExtraStrProperty(Prop, Value);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoExtraStrProperty>(ztuModifyItem, ItemNo);
    ui->OldValue = std::move(old);
    ui->Prop = Prop;
    Record(list, std::move(ui));
  }
}

// With AssignAsIs the item gets Tag itself, otherwise a copy made by CopyTag. The record always
// receives a copy of the old tag, taken before the assignment.
void TZTEditZTData::Do_Tag(Integer ItemNo, const TZTTag& Tag, bool AssignAsIs) {
  TCustomZTItemInfo* item = GetItem(ItemNo);
  if (AreTagsEqual(item->Tag, Tag)) return;
  TZTUndoList* list = PrepareRecord();
  std::unique_ptr<TZTUndoTagInfo> ui;
  if (list) {
    ui = MakeUndoItem<TZTUndoTagInfo>(ztuTag, ItemNo);
    ui->WasTag = CopyTag(item->Tag);
    ui->TagsArePChars = (GetOptions() & ztoTagsArePChars) != 0;
  }
  item->Tag = AssignAsIs ? Tag : CopyTag(Tag);
  Record(list, std::move(ui));
}

void TZTEditZTData::Do_ChangeVAlign(Integer ItemNo, TZTVAlign VAlign) {
  auto* item = dynamic_cast<TZTRectItemInfo*>(GetItem(ItemNo));
  // Vertical alignment exists only on rectangular items; for another kind the call raises before
  // anything is recorded.
  if (!item) throw EZentrovaError(errWrongItemInfo);
  if (item->VAlign == VAlign) return;
  TZTUndoList* list = PrepareRecord();
  const TZTVAlign old = item->VAlign;
  item->VAlign = VAlign;
  if (list) {
    auto ui = MakeUndoItem<TZTUndoChangeVAlignInfo>(ztuChangeVAlign, ItemNo);
    ui->VAlign = old;
    Record(list, std::move(ui));
  }
}

// ---- Checkpoints.

void TZTEditZTData::Do_AddCP(Integer ItemNo, std::unique_ptr<TZTCPInfo>& Checkpoint) {
  // A slot holds one checkpoint, so an occupied one raises even if Checkpoint is null. With a free
  // slot, a null Checkpoint does nothing.
  if (GetCheckpointInSlot(ItemNo)) throw EZentrovaError(errCheckpoint);
  if (!Checkpoint) return;
  TZTUndoList* list = PrepareRecord();
  AttachCheckpoint(ItemNo, Checkpoint);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoAddCPInfo>(ztuCheckpoint, ItemNo);
    Record(list, std::move(ui));
  }
}

void TZTEditZTData::Do_DeleteCP(Integer ItemNo) {
  if (!GetCheckpointInSlot(ItemNo)) throw EZentrovaError(errCheckpoint);
  TZTUndoList* list = PrepareRecord();
  // The detached checkpoint is handed to the undo record. When nothing is being recorded, it is
  // destroyed at the end of this method.
  std::unique_ptr<TZTCPInfo> cp = DetachCheckpoint(ItemNo);
  if (list) {
    auto ui = MakeUndoItem<TZTUndoDeleteCPInfo>(ztuCheckpoint, ItemNo);
    ui->Checkpoint = std::move(cp);
    ui->TagsArePChars = (GetOptions() & ztoTagsArePChars) != 0;
    Record(list, std::move(ui));
  }
}

void TZTEditZTData::Do_MoveCP(Integer SrcItemNo, Integer DestItemNo) {
  TZTCPInfo* source = GetCheckpointInSlot(SrcItemNo);
  if (!source || SrcItemNo == DestItemNo) return;
  // The copy is made before any checkpoint is removed, while source still points to a living
  // object.
  std::unique_ptr<TZTCPInfo> copy = source->CreateCopy((GetOptions() & ztoTagsArePChars) != 0);
  const TZTRecordMark mark = MarkRecords();
  try {
    // The target slot must be emptied first, because Do_AddCP raises on an occupied one. The
    // source is deleted last, and a failure at any step rolls back the earlier ones.
    if (GetCheckpointInSlot(DestItemNo)) Do_DeleteCP(DestItemNo);
    Do_AddCP(DestItemNo, copy);
    Do_DeleteCP(SrcItemNo);
  } catch (...) {
    RollBackTo(mark);
    throw;
  }
}

// ---- Joining two items.

void TZTEditZTData::Do_Concate(Integer FirstItemNo) {
  TCustomZTItemInfo* a = GetItem(FirstItemNo);
  TCustomZTItemInfo* b = GetItem(FirstItemNo + 1);
  const bool aText = a->StyleNo >= 0, bText = b->StyleNo >= 0;
  const TZTRecordMark mark = MarkRecords();
  bool fr = false;
  try {
    // An empty second text item adds nothing, so deleting it is the whole join, whatever kind the
    // first item is.
    if (bText && b->ItemText.empty()) {
      Do_DeleteItem(FirstItemNo + 1, fr);
    } else if (aText && a->ItemText.empty()) {
      // The empty first item starts a paragraph or line, and the second must take that over before
      // the first goes. Do_NewLine has to run first, since Do_BR with true and Do_ClearTextFlow
      // both do nothing on an item that still continues the previous one.
      if (!a->SameAsPrev()) {
        Do_NewLine(FirstItemNo + 1, false, a->ParaNo, fr);
        Do_BR(FirstItemNo + 1, a->BR(), fr);
        Do_ClearTextFlow(FirstItemNo + 1, a->ClearLeft(), a->ClearRight());
      }
      // The checkpoint moves over only if the second item has none, because its slot can hold just
      // one.
      if (a->Checkpoint && !b->Checkpoint) {
        std::unique_ptr<TZTCPInfo> copy = a->Checkpoint->CreateCopy((GetOptions() & ztoTagsArePChars) != 0);
        Do_AddCP(FirstItemNo + 1, copy);
      }
      Do_DeleteItem(FirstItemNo, fr);
    } else if (aText && bText && a->ItemOptions.IsUnicode() == b->ItemOptions.IsUnicode()) {
      // Two filled text items join only when both are Unicode or both are not, because the strings
      // are put together byte for byte; otherwise nothing happens. Length + 1 is the position
      // after the last character: with "abc" in the first item, the second text goes in at 4.
      Do_InsertSubstring(FirstItemNo, ItemLength(FirstItemNo) + 1, b->ItemText);
      if (b->Checkpoint && !a->Checkpoint) {
        std::unique_ptr<TZTCPInfo> copy = b->Checkpoint->CreateCopy((GetOptions() & ztoTagsArePChars) != 0);
        Do_AddCP(FirstItemNo, copy);
      }
      Do_DeleteItem(FirstItemNo + 1, fr);
    }
  } catch (...) {
    // Takes back the steps already recorded, so a failed join does not leave the text of the
    // second item in both.
    RollBackTo(mark);
    throw;
  }
}

// ---- Markers for undo.

void TZTEditZTData::Do_ItemModifyTerminator(Integer ItemNo, bool Opening) {
  // Changes nothing in the document: the record marks one end of a group of item changes, with
  // Opening telling which end. Without an undo list there is nothing to do.
  if (TZTUndoList* list = PrepareRecord()) {
    auto ui = std::make_unique<TZTUndoModifyItemTerminator>();
    ui->ItemNo = ItemNo;
    ui->Opening = Opening;
    Record(list, std::move(ui));
  }
}

// Records a range of items and the kind of reformatting for it, and reformats nothing itself.
void TZTEditZTData::Do_ReformateRange(Integer StartNo, Integer EndNo, bool SuperReformat) {
  if (TZTUndoList* list = PrepareRecord()) {
    auto ui = MakeUndoItem<TZTUndoReformateRange>(ztuMisc, StartNo);
    ui->LastAffectedItemNo = EndNo;
    ui->SuperReformat = SuperReformat;
    Record(list, std::move(ui));
  }
}

}  // namespace zt
