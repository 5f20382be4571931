/*
 * Keeps an editor document's editing state and the services its commands share: opening undo
 * groups, recording changes and reformatting afterwards. A Begin...Sequence call sets UndoDest,
 * from which GetUndoList picks the recording list; a change first calls PrepareRecord, then hands
 * its undo item to Record, and MarkRecords with RollBackTo takes back a step that failed.
 * MeasureEditedRange has to run before a command changes items, because Reformat_ compares that
 * width with the new one to choose between a full pass and a few paragraphs. Read-only state and
 * current styles go through the editor control when there is one.
 */
#include "editor/edit_data.h"

#include <algorithm>

#include "editor/edit_control_link.h"
#include "editor/undo_lists.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/min_widths.h"
#include "layout/pass_measuring.h"
#include "layout/partial_format.h"
#include "viewer/viewer.h"

namespace zt {

TZTEditZTData::TZTEditZTData(TCustomZentrova* zentrova) : TZentrovaZTData(zentrova) {
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  UndoList = std::make_unique<TZTUndoList>(root);
  RedoList = std::make_unique<TZTRedoList>(root);
  TabNavigation = zttnNone;
}

// Left to implicit member destruction, the lists would go after CharEnds and FResizer, which are
// declared later and so destroyed earlier.
TZTEditZTData::~TZTEditZTData() {
  // Held items announce their destruction to this document while it is still whole.
  UndoList.reset();
  RedoList.reset();
}

bool IsUnicodeTextStyle(TCustomZTData& data, Integer styleNo) {
  TZTStyle* style = data.GetZTStyle();
  return style && styleNo >= 0 && styleNo < style->TextStyles()->Count() &&
         style->TextStyles()->Items(styleNo)->Unicode();
}

// ---- Life cycle.

void TZTEditZTData::ClearTemporal() {
  CharEnds.Clear();
  // The caret indices go together with CharEnds, whose entries name drawing items by number; -1
  // marks that there is no caret until one is placed again.
  CaretDrawItemNo = CaretOffs = -1;
  DestroyResizer();
  ClearCurTag();
  State.Exclude(ztstDoNotClearCurTag);
  if (IZTEditorControl* control = EditorControl()) control->DropCustomCaret();
  TCustomZTData* root = GetRootData();
  // The remembered x outlives this reset while soft page breaks are preserved or the root is
  // creating an in-place editor.
  if (!State.Contains(ztstPreserveSoftPageBreaks) && !(root && root->State.Contains(ztstCreatingInplace)))
    ResetUpDownMovingX();
  TZentrovaZTData::ClearTemporal();
}

void TZTEditZTData::Clear() {
  TZentrovaZTData::Clear();
  if (IZTEditorControl* control = EditorControl()) control->ClearModified();
  if (UndoList) UndoList->Clear();
  if (RedoList) RedoList->Clear();
  FPrevTextStyleNo = 0;
  SetCurTextStyleNo(0);
  SetCurParaStyleNo(0);
  State.Include(ztstEditorUnformatted);
}

// ---- The control.

IZTEditorControl* TZTEditZTData::EditorControl() const { return dynamic_cast<IZTEditorControl*>(Zentrova()); }

bool TZTEditZTData::IsReadOnly() const {
  IZTEditorControl* control = EditorControl();
  return control && control->GetReadOnly();
}

bool TZTEditZTData::BeforeChange(bool FromOutside) {
  IZTEditorControl* control = EditorControl();
  return !control || control->BeforeChange(FromOutside);
}

void TZTEditZTData::SetCurTextStyleNo(Integer value) {
  if (IZTEditorControl* control = EditorControl())
    control->SetCurTextStyleNo(value);
  else
    FCurTextStyleNo = value;
}

void TZTEditZTData::SetCurParaStyleNo(Integer value) {
  if (IZTEditorControl* control = EditorControl())
    control->SetCurParaStyleNo(value);
  else
    FCurParaStyleNo = value;
}

void TZTEditZTData::ClearCurTag() {
  FCurTag.clear();
  FCurTagStyleNo = -1;
}

// A nested document forwards to its root, so both see one remembered x; the comparison with this
// ends the recursion at the root.
Integer TZTEditZTData::GetUpDownMovingX() {
  auto* root = dynamic_cast<TZTEditZTData*>(GetRootData());
  return root && root != this ? root->GetUpDownMovingX() : FUpDownMovingX;
}

void TZTEditZTData::SetUpDownMovingX(Integer value) {
  auto* root = dynamic_cast<TZTEditZTData*>(GetRootData());
  if (root && root != this)
    root->SetUpDownMovingX(value);
  else
    FUpDownMovingX = value;
}

// ---- Undo sequences.

TZTUndoList* TZTEditZTData::GetUndoList() const {
  switch (UndoDest) {
    case udUndo:
      return UndoList->Limit == 0 ? nullptr : UndoList.get();
    case udRedo:
      return RedoList.get();
    default:
      return nullptr;
  }
}

void TZTEditZTData::BeginUndoSequence(TZTUndoType UndoType, bool AllowFinalize) {
  BeginNamedUndoSequence(UndoType, u"", AllowFinalize);
}

void TZTEditZTData::BeginNamedUndoSequence(TZTUndoType UndoType, const std::u16string& Caption, bool AllowFinalize) {
  // An item edited in place folds its pending undo in before the new group opens, so the two do
  // not mix.
  if (AllowFinalize) FinalizeUndoGroup();
  // When BeginItem answers false, UndoDest becomes udNone, GetUndoList gives null and the changes
  // that follow run unrecorded.
  UndoDest = UndoList->BeginItem(UndoType, Caption, GetCurItemNo(), GetOffsetInCurItem()) ? udUndo : udNone;
}

void TZTEditZTData::BeginRedoSequence(TZTUndoType UndoType, const std::u16string& Caption) {
  UndoDest = RedoList->BeginItem(UndoType, Caption, GetCurItemNo(), GetOffsetInCurItem()) ? udRedo : udNone;
}

void TZTEditZTData::FinalizeUndoGroup() {
  if (State.Contains(ztstFinalizingUndo)) return;
  State.Include(ztstFinalizingUndo);
  // The destructor clears the flag even when an item's finalizing throws; left set, it would turn
  // each later call into a no-op.
  struct Restore {
    TZTStates& s;
    ~Restore() { s.Exclude(ztstFinalizingUndo); }
  } restore{State};
  if (TCustomZTItemInfo* item = PartialSelectedItem())
    item->FinalizeUndoGroup();
  else if (TCustomZTItemInfo* chosen = GetChosenItem())
    chosen->FinalizeUndoGroup();
}

void TZTEditZTData::SetUndoGroupMode(bool GroupUndo) { UndoList->SetUndoGroupMode(GroupUndo); }

void TZTEditZTData::EndUndoSequence() { UndoList->EndItem(); }

// ---- Recording.

TZTEditZTData::TZTRecordMark TZTEditZTData::MarkRecords() const {
  TZTUndoList* list = GetUndoList();
  TZTUndoInfos* group = list ? list->LastGroup() : nullptr;
  return group ? TZTRecordMark{group, group->Count()} : TZTRecordMark{};
}

// The mark holds a plain pointer to its group, so it must be used while that group still exists.
// With a mark at 2 and 5 records now, records 4, 3 and 2 are undone in that order, each seeing the
// document as its own change left it.
void TZTEditZTData::RollBackTo(const TZTRecordMark& mark) noexcept {
  if (!mark.Group) return;
  const TZTUndoDest saved = UndoDest;
  // Undoing runs primitives that would otherwise record into the very group being emptied.
  UndoDest = udNone;
  while (mark.Group->Count() > mark.Count) {
    const Integer last = mark.Group->Count() - 1;
    std::unique_ptr<TZTUndoInfo> info(mark.Group->Infos(last));
    // The record leaves the group without being freed, since info already owns it.
    mark.Group->DeleteAsPointer(last);
    try {
      info->Undo(*this);
    } catch (...) {
    }
  }
  UndoDest = saved;
}

// Unlike RollBackTo, this leaves the document alone: the caller must have reverted the change
// already.
void TZTEditZTData::DropRecordsTo(const TZTRecordMark& mark) noexcept {
  if (!mark.Group) return;
  while (mark.Group->Count() > mark.Count) mark.Group->Delete(mark.Group->Count() - 1);
}

TZTUndoList* TZTEditZTData::PrepareRecord() {
  TZTUndoList* list = GetUndoList();
  if (list) list->PrepareAddInfo();
  return list;
}

void TZTEditZTData::Record(TZTUndoList* list, std::unique_ptr<TZTUndoInfo> info) {
  if (list) list->AddInfo(std::move(info));
}

// ---- Formatting after a command.

void TZTEditZTData::Reformat_(bool FullFormat, Integer StartDrawItem, Integer EndDrawItem, Integer ItemsAdded) {
  // A requested full pass is made only if the document's minimal width really differs from its
  // current width; otherwise laying out the touched paragraphs is enough.
  if (FullFormat && CalculateMinDocWidthPlus(*this, 0, nullptr, nullptr) != DocumentWidth) {
    Format_(false, true, false, 0, GetFormatCanvas(), false, false, false, false, false);
    Invalidate();
  } else {
    FormatParas(*this, StartDrawItem, EndDrawItem, ItemsAdded);
  }
}

TZTEditZTData::TZTEditedRange TZTEditZTData::MeasureEditedRange(Integer StartDrawItem, Integer EndDrawItem) {
  TZTEditedRange range;
  // An invalid range comes back with its defaults, LastItem -1 below FirstItem 0, which
  // EditedRangeWidthChanged takes as unchanged.
  if (StartDrawItem < 0 || EndDrawItem < StartDrawItem || EndDrawItem >= DrawItems.Count()) return range;
  range.StartDI = StartDrawItem;
  range.EndDI = EndDrawItem;
  range.FirstItem = DrawItems[StartDrawItem]->ItemNo;
  range.LastItem = DrawItems[EndDrawItem]->ItemNo;
  range.WidthBefore = MinParaSectionsWidth(range.FirstItem, range.LastItem);
  return range;
}

bool TZTEditZTData::EditedRangeWidthChanged(const TZTEditedRange& Range, Integer ItemsAdded) {
  if (Range.LastItem < Range.FirstItem || ItemCount() == 0) return false;
  const Integer first = std::min(Range.FirstItem, ItemCount() - 1);
  // Old item numbers are shifted to the present ones: items 4 to 6 with 2 added are measured as 4
  // to 8. If instead all three were deleted from the end of a 7-item document, 4 items remain and
  // both bounds become 3.
  const Integer last = std::clamp<Integer>(Range.LastItem + ItemsAdded, first, ItemCount() - 1);
  return WidthCrossesDocumentWidth(Range.WidthBefore, MinParaSectionsWidth(first, last), DocumentWidth);
}

void TZTEditZTData::Reformat_(bool FullFormat, const TZTEditedRange& Range, Integer ItemsAdded) {
  FullFormat = FullFormat || EditedRangeWidthChanged(Range, ItemsAdded);
  Reformat_(FullFormat, Range.StartDI, Range.EndDI, ItemsAdded);
}

Integer TZTEditZTData::WithContinuingItems(Integer EndDrawItem) {
  while (EndDrawItem >= 0 && EndDrawItem + 1 < DrawItems.Count()) {
    const Integer next = DrawItems[EndDrawItem + 1]->ItemNo;
    // A wrapped item's further drawing items count as continuing too. If drawing items 5 and 6
    // belong to item 3, and 7 to item 4 that continues the line, 5 is extended to 7.
    if (next != DrawItems[EndDrawItem]->ItemNo && !GetItem(next)->SameAsPrev()) break;
    ++EndDrawItem;
  }
  return EndDrawItem;
}

Integer TZTEditZTData::WithParagraphLines(Integer EndDrawItem) {
  if (EndDrawItem < 0 || EndDrawItem >= DrawItems.Count()) return EndDrawItem;
  // The paragraph's end is found among the items first, then the drawing items are followed up to
  // that item number.
  Integer last = DrawItems[EndDrawItem]->ItemNo;
  while (last + 1 < ItemCount() && !IsParaStart(last + 1)) ++last;
  while (EndDrawItem + 1 < DrawItems.Count() && DrawItems[EndDrawItem + 1]->ItemNo <= last) ++EndDrawItem;
  return EndDrawItem;
}

void TZTEditZTData::DoAfterFormatAndCaretPositioning(bool UpdateControl) {
  if (IsRoot())
    if (IZTNimbaraInterface* nmb = GetNimbaraInterface()) nmb->DoOnFormat(this);
  if (UpdateControl) UpdateView();
}

// ---- Widths.

TZTLineMeasurer* TZTEditZTData::WidthMeasurer() { return FWidthMeasuring ? &FWidthMeasuring->Measurer() : nullptr; }

// A result of 0 can also mean that there is no style sheet or that measuring is switched off, not
// that the item is narrow.
Integer TZTEditZTData::MinItemWidth(Integer ItemNo) {
  return GetZTStyle() && !FWidthsUnread ? CalculateMinItemWidthPlusEx(*this, ItemNo, WidthMeasurer()) : 0;
}

Integer TZTEditZTData::MinWidthAroundItem(Integer ItemNo) {
  if (GetItem(ItemNo)->StyleNo != ztsnListMarker) return MinItemWidth(ItemNo);
  Integer first = ItemNo, last = ItemNo;
  // The marker opens its paragraph, so only the last item found is needed.
  ExpandToPara(ItemNo, ItemNo, first, last);
  return MinParaSectionsWidth(ItemNo, last);
}

Integer TZTEditZTData::MinItemsWidth(Integer StartItemNo, Integer EndItemNo) {
  return GetZTStyle() && !FWidthsUnread
             ? CalculateMinItemsWidthPlusEx(*this, StartItemNo, EndItemNo, WidthMeasurer())
             : 0;
}

Integer TZTEditZTData::MinParaSectionsWidth(Integer StartItemNo, Integer EndItemNo) {
  return GetZTStyle() && !FWidthsUnread
             ? CalculateParaSectionsMinWidthDef(*this, StartItemNo, EndItemNo, WidthMeasurer())
             : 0;
}

TZTEditZTData::TZTWidthMeasuring::TZTWidthMeasuring(TZTEditZTData& data, bool needed) : data_(data) {
  if (!needed) {
    // Only the object that switched measuring off remembers to switch it on again, so an inner one
    // cannot end an outer one's effect early.
    skipped_ = !data.FWidthsUnread;
    data.FWidthsUnread = true;
    return;
  }
  // An inner object shares the outer font cache and does not own it; if an outer one switched
  // measuring off, widths stay 0 even though this one needs them.
  if (data.FWidthMeasuring || data.FWidthsUnread || !data.GetZTStyle()) return;
  data.FWidthMeasuring = std::make_unique<TZTPassMeasuring>(data, nullptr, false, true);
  own_ = true;
}

// The objects must end in reverse order of creation and before the document does, as they reset
// its fields through a reference.
TZTEditZTData::TZTWidthMeasuring::~TZTWidthMeasuring() {
  if (own_) data_.FWidthMeasuring.reset();
  if (skipped_) data_.FWidthsUnread = false;
}

}  // namespace zt
