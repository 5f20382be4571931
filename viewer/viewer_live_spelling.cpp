// The viewer's side of live spelling: starting, stopping and steering the root viewer's
// spelling thread for the editors, and clearing and validating the marks.
#include "model/word_painters.h"
#include "viewer/spell_thread.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

// The item's text as UTF-16, as the thread and the painters count characters.
std::u16string ItemTextW(TCustomZTData& data, Integer itemNo) { return data.GetItemTextW(itemNo); }

}  // namespace

// The thread belongs to the root, so an embedded editor reaches it through RootViewer. The result
// is null until StartLiveSpelling has created a thread, and the methods below then do nothing.
TZTWordEnumThread* TCustomZentrova::WordEnumThread() { return RootViewer()->FWordEnumThread.get(); }

void TCustomZentrova::StartLiveSpelling() {
  if (!Flags.Contains(ztflRoot) || !OnSpellingCheck || !FStyle) return;
  // An existing thread is stopped and reused. The marks are cleared between the stop and Resume,
  // so that the new pass starts on items without old results.
  if (FWordEnumThread)
    FWordEnumThread->Stop(true);
  else
    FWordEnumThread = TZTWordEnumThread::Create();
  ClearAllLiveSpellingResults();
  FWordEnumThread->Reset(this);
  FWordEnumThread->Resume();
}

void TCustomZentrova::ClearLiveSpellingResults() {
  if (!FWordEnumThread) return;
  // The thread is finished and freed before the marks go, so it cannot set new ones behind the
  // clearing.
  FWordEnumThread->Finish();
  FWordEnumThread.reset();
  ClearAllLiveSpellingResults();
  InvalidateInplaceChain();
}

void TCustomZentrova::ClearAllLiveSpellingResults() {
  if (!ZTData) return;
  Integer unused = 0;
  ZTData->EnumItems(
      [](TCustomZTData& data, Integer itemNo, Integer&, const std::u16string&, bool&) {
        data.GetItem(itemNo)->ClearLiveSpellingResult();
      },
      unused, {});
}

void TCustomZentrova::InvalidateInplaceChain() {
  // Follows the chain of in-place editors inwards and stops at the first control that is no
  // viewer, has no window or is being destroyed.
  for (platform::TControl* c = this; c;) {
    auto* viewer = dynamic_cast<TCustomZentrova*>(c);
    if (!viewer || !viewer->HandleAllocated() || viewer->ComponentState().Contains(platform::csDestroying)) break;
    viewer->Invalidate();
    c = viewer->InplaceEditor();
  }
}

void TCustomZentrova::LiveSpellingValidateWord(const std::u16string& AWord) {
  Integer dropped = 0;
  // EnumItems carries dropped along as a flag across the items, and one repaint after the walk
  // covers them all. The list test comes first, so text is fetched just for items with marks.
  ZTData->EnumItems(
      [&AWord](TCustomZTData& data, Integer itemNo, Integer& any, const std::u16string&, bool&) {
        TCustomZTItemInfo* item = data.GetItem(itemNo);
        if (item->WordPaintList && item->ValidateMisspelledWord(ItemTextW(data, itemNo), AWord)) any = 1;
      },
      dropped, {});
  if (dropped) InvalidateInplaceChain();
}

void TCustomZentrova::LaterSetBackLiveSpellingTo(TCustomZTData* ZTData_, Integer ItemNo, Integer Offs) {
  if (TZTWordEnumThread* thread = WordEnumThread()) thread->LaterSetBackTo(ZTData_->GetSourceZTData(), ItemNo, Offs);
}

void TCustomZentrova::RemoveZTDataFromLiveSpelling(TCustomZTData* ZTData_) {
  if (TZTWordEnumThread* thread = WordEnumThread()) thread->RemoveZTData(ZTData_);
}

void TCustomZentrova::AdjustLiveSpellingOnKeyPress(TCustomZTData* ZTData_, Integer ItemNo, Integer Index,
                                                   char16_t ch) {
  TZTWordEnumThread* thread = WordEnumThread();
  // An item the thread has not checked yet needs no adjustment: its turn comes with the new
  // character already in it.
  if (!thread || !thread->IsChecked(ZTData_, ItemNo)) return;
  TCustomZTData* edited = ZTData_->GetZTData();
  if (ItemNo < 0 || ItemNo >= edited->ItemCount()) return;
  TCustomZTItemInfo* item = edited->GetItem(ItemNo);
  // True sends the thread back to the start of the item for its unmarked words. False means the
  // word may still be changing: it is just noted as modified, and LiveSpellingCheckCurrentItem has
  // it checked later.
  if (item->AdjustWordPaintersOnInsert(Index, ItemTextW(*edited, ItemNo), ch, edited)) {
    thread->SetHasModifiedWord(false);
    thread->SetCheckUnchecked(true);
    thread->LaterSetBackTo(ZTData_->GetSourceZTData(), ItemNo, 0);
  } else {
    thread->SetHasModifiedWord(true);
  }
}

void TCustomZentrova::AdjustLiveSpellingOnDelete(TCustomZTData* ZTData_, Integer ItemNo, Integer Index,
                                                 Integer Count) {
  TZTWordEnumThread* thread = WordEnumThread();
  if (!thread || !thread->IsChecked(ZTData_->GetSourceZTData(), ItemNo)) return;
  if (ItemNo < 0 || ItemNo >= ZTData_->ItemCount()) return;
  TCustomZTItemInfo* item = ZTData_->GetItem(ItemNo);
  if (item->AdjustWordPaintersOnDelete(Index, Count)) {
    // Otherwise the item would still count as checked after its marks were changed.
    item->ItemState.Exclude(ztisSpellChecked);
    // A word cut by the deletion may keep what is left of its mark: the item is checked again
    // as a whole (not only its unmarked words), so no trimmed mark outlives the check.
    thread->SetHasModifiedWord(false);
    thread->SetCheckUnchecked(false);
    thread->LaterSetBackTo(ZTData_->GetSourceZTData(), ItemNo, 0);
  } else {
    thread->SetHasModifiedWord(true);
  }
}

void TCustomZentrova::ResumeLiveSpelling() {
  if (TZTWordEnumThread* thread = WordEnumThread()) {
    thread->Stop(false);
    thread->ContinueCheck();
  }
}

void TCustomZentrova::LiveSpellingCheckCurrentItem(TCustomZTData* ZTData_, Integer ItemNo) {
  TZTWordEnumThread* thread = WordEnumThread();
  // Goes on just when an edit left a modified word behind. The flag is cleared before the check
  // continues, so a second call does not restart the thread for the same word.
  if (!thread || !thread->HasModifiedWord()) return;
  thread->Stop(true);
  thread->SetHasModifiedWord(false);
  thread->SetCheckUnchecked(true);
  thread->LaterSetBackTo(ZTData_->GetSourceZTData(), ItemNo, 0);
  thread->ContinueCheck();
}

}  // namespace zt
