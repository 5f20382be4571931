/*
 * Checks spelling with one background loop, Execute, and a set of interface methods that share its
 * state under FLock. The loop has LoadNextItem copy an item's text, cuts words from it with
 * GetNextWordLocked, passes them to the handler with the lock released, has MarkMisspelling record
 * bad ones and closes the item with FinishItem. Around an edit the interface calls Stop, names a
 * restart point with LaterSetBackTo or SetBackToCurItem, and calls ContinueCheck. CurZTData and
 * CurItemNo hold the place reached, and FGeneration tells current steps from outdated ones.
 */
#include "viewer/spell_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_settings.h"
#include "layout/draw_item_lookup.h"
#include "layout/formatted_data.h"
#include "model/word_painters.h"
#include "platform/rtl/synchronize.h"

namespace zt {

namespace {

constexpr auto kQuietPeriod = std::chrono::milliseconds(50);
// Kept short because a newly queued synchronised call does not signal FAck; WaitUntil finds it
// only by polling again.
constexpr auto kWaitSlice = std::chrono::milliseconds(2);
// How long the interface waits for the worker to acknowledge a stop. The worker never touches
// a document outside synchronised calls, so a worker still inside OnSpellingCheck after this
// is harmless: its result belongs to an old generation and is dropped.
constexpr int kStopTimeoutMs = 250;
// How long Finish waits for the worker to end before letting it finish on its own.
constexpr int kFinishTimeoutMs = 2000;
// Items one synchronised load may walk past before it lets the interface breathe.
constexpr int kItemsPerLoad = 256;
constexpr platform::Byte kSymbolCharset = 2;

bool IsApostrophe(char16_t ch) { return ch == u'\'' || ch == u'\u2019'; }

// < 0 when (a, aNo) lies before (b, bNo); positions that share no document count as after.
Integer ComparePositions(TCustomZTData* a, Integer aNo, TCustomZTData* b, Integer bNo) {
  // Counting unknown positions as after makes a restart go back and check again instead of
  // skipping text.
  if (!a || !b) return 1;
  try {
    return a->CompareItemPositions(aNo, b, bNo);
  } catch (const std::exception&) {
    return 1;
  }
}

TCustomZTItemInfo* ItemAt(TCustomZTData* data, Integer itemNo) {
  return data && itemNo >= 0 && itemNo < data->ItemCount() ? data->GetItem(itemNo) : nullptr;
}

// Repaints the drawing items that hold characters from..to of the item (failures ignored).
void InvalidateChars(TCustomZTData* data, Integer itemNo, Integer from, Integer to) {
  auto* formatted = dynamic_cast<TCustomZTFormattedData*>(data);
  if (!formatted || formatted->DrawItems.Count() == 0) return;
  try {
    Integer first = -1, last = -1, offs = 0;
    Item2DrawItem(*formatted, itemNo, from, first, offs, ztdpStrict);
    Item2DrawItem(*formatted, itemNo, to, last, offs, ztdpStrict);
    if (first < 0 || last < first || last >= formatted->DrawItems.Count()) return;
    for (Integer i = first; i <= last; ++i) InvalidateDrawItem(*formatted, i, 3);
  } catch (const std::exception&) {
  }
}

void ClearItemResults(TCustomZTData* data, Integer itemNo) {
  TCustomZTItemInfo* item = ItemAt(data, itemNo);
  if (!item) return;
  // Taken before the results are cleared, so that an item without painters costs no repaint.
  const bool hadMarks = item->WordPaintList != nullptr;
  item->ClearLiveSpellingResult();
  if (hadMarks) InvalidateChars(data, itemNo, 1, data->ItemLength(itemNo) + 1);
}

}  // namespace

std::shared_ptr<TZTWordEnumThread> TZTWordEnumThread::Create() {
  std::shared_ptr<TZTWordEnumThread> thread(new TZTWordEnumThread());
  // Execute needs this lock before it enters its loop, so the worker cannot get there before
  // FThread is assigned. The lambda's copy of the pointer keeps the object alive while the worker
  // runs.
  std::lock_guard<std::mutex> guard(thread->FLock);
  thread->FThread = std::thread([self = thread] { self->Execute(); });
  return thread;
}

// The last reference may be dropped by the worker itself, and a thread cannot join itself.
// Destroying a std::thread that is still joinable would terminate the program, hence the detach.
TZTWordEnumThread::~TZTWordEnumThread() {
  // Only reached once the worker has let go of the object (it holds a reference while it runs).
  if (FThread.joinable()) FThread.detach();
}

// ---- The worker.

void TZTWordEnumThread::Execute() {
  // The lowest priority; a thread may always lower its own.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  std::unique_lock<std::mutex> lk(FLock);
  // Each wait is followed by a fresh pass through all the tests, because the interface may have
  // changed any of the state meanwhile. The order matters: parked comes before delaying, and
  // delaying before a stop request.
  while (!FTerminated) {
    if (FSuspended) {
      FWake.wait(lk);
      continue;
    }
    if (Delaying) {
      EditedWhileDelayed = false;
      // The predicate ignores ordinary wake-ups, so the pause runs its full length unless the
      // thread is terminated. A ContinueCheck during the pause sets EditedWhileDelayed and adds
      // another: calls at 0 and 30 ms let checking start at about 100 ms.
      FWake.wait_for(lk, kQuietPeriod, [this] { return FTerminated; });
      Delaying = EditedWhileDelayed;
      continue;
    }
    if (FStopWorking == swStopRequested) {
      // From swStopped only ContinueCheck leads back to swRunning; Reset and Resume leave this
      // state as it is.
      FStopWorking = swStopped;
      FAck.notify_all();
      continue;
    }
    if (FStopWorking == swStopped || !FZentrova) {
      FWake.wait(lk);
      continue;
    }
    // Taken under the same lock as the state it describes. The synchronised steps compare it
    // again, because the lock is free between queueing and running them.
    const std::uint64_t generation = FGeneration;
    if (!CurItemCheckStarted) {
      RunSynchronised(lk, [this, generation] { LoadNextItem(generation); });
      continue;
    }
    std::u16string word;
    if (!GetNextWordLocked(word)) {
      RunSynchronised(lk, [this, generation] { FinishItem(generation); });
      continue;
    }
    // Copies are needed because the interface may replace these members while the lock is
    // released. The shared pointer also keeps this handler alive if a reset installs another one
    // during the call.
    const Integer offs = WordOffs, len = WordLen, styleNo = CurStyleNo;
    const std::shared_ptr<const TZTSpellingCheckEvent> handler = FHandler;
    TCustomZentrova* viewer = FZentrova;
    ++FWordsChecked;
    lk.unlock();
    bool misspelled = false, failed = false;
    try {
      if (handler && *handler) (*handler)(viewer, word, styleNo, misspelled);
    } catch (...) {
      failed = true;  // the handler's failure ends the thread, as any failure of the loop
    }
    lk.lock();
    if (failed) break;
    // Checked once more after the unlocked call: a stop, restart or reset in the meantime has
    // raised FGeneration, and the offsets may no longer fit the text.
    if (misspelled && generation == FGeneration)
      RunSynchronised(lk, [this, generation, offs, len] { MarkMisspelling(generation, offs, len); });
  }
  // Reached on termination and after a handler failure. The state is final: Stop and ContinueCheck
  // return at once when they see it.
  FStopWorking = swEnded;
  CurText.clear();
  FAck.notify_all();
}

void TZTWordEnumThread::RunSynchronised(std::unique_lock<std::mutex>& lk, const std::function<void()>& step) {
  // The step locks FLock itself on the interface thread and the mutex is not recursive, so holding
  // it here would deadlock both threads. After the call the caller must treat the shared state as
  // changed.
  lk.unlock();
  platform::Synchronize(step, [this] {
    std::lock_guard<std::mutex> guard(FLock);
    return FTerminated;
  });
  lk.lock();
}

bool TZTWordEnumThread::IsDelimiter(char16_t ch) const { return FDelimiters.find(ch) != std::u16string::npos; }

// Characters skipped before a word. An apostrophe counts here wherever it stands, while IsWordEnd
// lets it stay inside a word; an ampersand splits words even if the document does not list it as a
// delimiter.
bool TZTWordEnumThread::IsSeparator(char16_t ch) const {
  return (FApostropheInWords && IsApostrophe(ch)) || IsDelimiter(ch) || ch == u'&';
}

bool TZTWordEnumThread::IsWordEnd(std::size_t at) const {
  const char16_t ch = CurText[at];
  // An apostrophe ends the word only at the end of the text or before a delimiter. In 'don't' with
  // its outer quotes, the inner one is followed by t and stays, and the last one ends the word:
  // offset 2, length 5.
  if (FApostropheInWords && IsApostrophe(ch)) return at + 1 >= CurText.size() || IsDelimiter(CurText[at + 1]);
  return IsDelimiter(ch) || ch == u'&';
}

bool TZTWordEnumThread::CurrentMarkedAt(Integer offs) const {
  // Marks use 1-based offsets and exclude their end: a mark (5, 3) covers 5, 6 and 7, not 8.
  for (const auto& [start, length] : CurMarks)
    if (start <= offs && offs < start + length) return true;
  return false;
}

// Finds the next word from CurTextPos and leaves its 1-based offset and its length in WordOffs and
// WordLen. False means the item has no more words, and Execute then finishes it.
bool TZTWordEnumThread::GetNextWordLocked(std::u16string& word) {
  const std::size_t n = CurText.size();
  std::size_t p = std::min(CurTextPos, n);
  for (;;) {
    while (p < n && IsSeparator(CurText[p])) ++p;
    if (p >= n) {
      // The mode lasts for one item; later items are checked in full again.
      CheckUnchecked = false;
      CurTextPos = n;
      return false;
    }
    const std::size_t start = p++;
    while (p < n && !IsWordEnd(p)) ++p;
    // The word already carries a mark, so the scan goes on behind it without asking the handler
    // again.
    if (CheckUnchecked && CurrentMarkedAt(static_cast<Integer>(start) + 1)) continue;
    WordOffs = static_cast<Integer>(start) + 1;
    WordLen = static_cast<Integer>(p - start);
    word = CurText.substr(start, p - start);
    CurTextPos = p;
    return true;
  }
}

// ---- Synchronised steps (interface thread).

void TZTWordEnumThread::LoadTextLocked(TCustomZTData* data, Integer itemNo) {
  // The caller must pass a valid document and item number; neither is tested here.
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  CurText = data->GetItemTextW(itemNo);
  CurStyleNo = item->StyleNo;
  FDelimiters = data->GetDelimiters();
  FApostropheInWords = ZTApostropheInWords;
  CurMarks.clear();
  for (Integer i = 0; item->WordPaintList && i < item->WordPaintList->Count(); ++i) {
    const TZTWordPainter* p = item->WordPaintList->GetItems(i);
    if (dynamic_cast<const TZTWordMisspellPainter*>(p)) CurMarks.emplace_back(p->StartOffs, p->Length);
  }
  CurTextPos = 0;
  CurItemCheckStarted = true;
}

void TZTWordEnumThread::LoadNextItem(std::uint64_t generation) {
  std::lock_guard<std::mutex> guard(FLock);
  // The step may run long after it was queued, so every condition for loading is tested again
  // under the lock.
  if (generation != FGeneration || FStopWorking != swRunning || FTerminated || !FZentrova || CurItemCheckStarted)
    return;
  // After RemoveZTData the current document may be gone, so the position must be replaced before
  // the walk below uses it.
  if (FForceSetBack) ApplySetBackLocked();
  // When the limit is reached CurItemCheckStarted is still false, so Execute queues another load,
  // which goes on from the stored CurZTData and CurItemNo.
  for (int walked = 0; walked < kItemsPerLoad; ++walked) {
    TCustomZTData* data = CurZTData;
    if (!data) {
      ResetLocked(FZentrova);
      data = CurZTData;
    }
    if (CurItemNo >= data->ItemCount()) {
      if (data == FZentrova->ZTData) {
        FSuspended = true;  // the whole document is checked; an edit resumes the thread
        return;
      }
      // A nested document is done: its next sibling in the parent item, else the parent's
      // next item.
      Integer parentNo = -1;
      std::unique_ptr<TZTStoreSubZTData> location;
      // With a table as item 1, the walk goes through its cells one after another and then
      // continues at item 2 of the parent. If the parent item cannot be found, the check starts
      // over at the root document.
      data->GetParentInfoEx(parentNo, location);
      TCustomZTData* parent = data->GetParentData();
      TCustomZTItemInfo* parentItem = ItemAt(parent, parentNo);
      if (!parentItem) {
        ResetLocked(FZentrova);
        continue;
      }
      if (auto* next = dynamic_cast<TCustomZTData*>(parentItem->GetSubZTData(location, ztdNext))) {
        CurZTData = next->GetSourceZTData();
        CurItemNo = 0;
      } else {
        CurZTData = parent->GetSourceZTData();
        CurItemNo = parentNo + 1;
      }
      continue;
    }
    TCustomZTItemInfo* item = data->GetItem(CurItemNo);
    // Non-text items and items already checked are not loaded, but a document nested in them is
    // entered first. CheckUnchecked loads checked text again to offer its unmarked words.
    if (item->StyleNo < 0 || (item->ItemState.Contains(ztisSpellChecked) && !CheckUnchecked)) {
      std::unique_ptr<TZTStoreSubZTData> state;
      if (auto* sub = dynamic_cast<TCustomZTData*>(item->GetSubZTData(state, ztdFirst))) {
        CurZTData = sub->GetSourceZTData();
        CurItemNo = 0;
      } else {
        ++CurItemNo;
      }
      continue;
    }
    LoadTextLocked(data, CurItemNo);
    TZTStyle* style = data->GetZTStyle();
    const Integer styleNo = item->GetActualStyleNo(style);
    const TFontInfo* font =
        style && styleNo >= 0 && styleNo < style->TextStyles()->Count() ? style->TextStyles()->Items(styleNo) : nullptr;
    // Links that look like addresses and text in symbol fonts are not spelling material. With the
    // text emptied, the next scan finds no word and the item is simply finished.
    if (font && ((font->Jump() && (IsURL(CurText) || IsEmail(CurText))) || font->Charset() == kSymbolCharset)) {
      ClearItemResults(data, CurItemNo);
      CurText.clear();
    } else if (!CheckUnchecked) {
      // A full check reports every word anew, so old marks go first; otherwise a corrected word
      // would keep its mark.
      ClearItemResults(data, CurItemNo);
      CurMarks.clear();
    }
    return;
  }
}

void TZTWordEnumThread::FinishItem(std::uint64_t generation) {
  std::lock_guard<std::mutex> guard(FLock);
  // FForceSetBack means CurZTData may no longer exist, so it must not be touched even if the
  // generation still matches.
  if (generation != FGeneration || FStopWorking != swRunning || !CurItemCheckStarted || FForceSetBack) return;
  if (TCustomZTItemInfo* item = ItemAt(CurZTData, CurItemNo)) item->ItemState.Include(ztisSpellChecked);
  ++CurItemNo;
  CurItemCheckStarted = false;
}

void TZTWordEnumThread::MarkMisspelling(std::uint64_t generation, Integer wordOffs, Integer wordLen) {
  std::lock_guard<std::mutex> guard(FLock);
  if (generation != FGeneration || FStopWorking != swRunning || !CurItemCheckStarted || FForceSetBack) return;
  TCustomZTItemInfo* item = ItemAt(CurZTData, CurItemNo);
  if (!item) return;
  item->AddMisspelling(wordOffs, wordLen);
  InvalidateChars(CurZTData, CurItemNo, wordOffs, wordOffs + wordLen);
}

// ---- Interface thread.

void TZTWordEnumThread::ResetLocked(TCustomZentrova* viewer) {
  // A null viewer only raises the generation and leaves the worker waiting. Parking and the stop
  // state are not changed here, so a parked worker still needs Resume or ContinueCheck.
  FZentrova = viewer;
  ++FGeneration;
  if (!viewer) return;
  CurZTData = viewer->ZTData;
  CurItemNo = 0;
  CurItemCheckStarted = FForceSetBack = CheckUnchecked = FHasModifiedWord = false;
  NextZTData = nullptr;
  NextItemNo = -1;
  // The handler is copied only here, so one assigned to the viewer later takes effect at the next
  // reset.
  FHandler = std::make_shared<const TZTSpellingCheckEvent>(viewer->OnSpellingCheck);
}

void TZTWordEnumThread::Reset(TCustomZentrova* viewer) {
  std::lock_guard<std::mutex> guard(FLock);
  ResetLocked(viewer);
}

void TZTWordEnumThread::Resume() {
  std::lock_guard<std::mutex> guard(FLock);
  FSuspended = false;
  FWake.notify_all();
}

bool TZTWordEnumThread::WaitUntil(std::unique_lock<std::mutex>& lk, const std::function<bool()>& done,
                                  int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // The worker may be waiting for one of its synchronised calls: run them.
    lk.unlock();
    const bool ran = platform::CheckSynchronize();
    lk.lock();
    if (!ran && !done()) FAck.wait_for(lk, kWaitSlice);
  }
  return true;
}

void TZTWordEnumThread::Stop(bool ResetNexts) {
  std::unique_lock<std::mutex> lk(FLock);
  if (FStopWorking == swEnded) return;
  if (ResetNexts) ForgetPendingLocked();
  // A parked worker has nothing to acknowledge and the place it reached stays valid.
  if (FSuspended) return;
  // The new generation makes a late result worthless, so returning after the timeout is
  // acceptable: the worker sees the request, or a later ContinueCheck, when its handler returns.
  FStopWorking = swStopRequested;
  ++FGeneration;
  FWake.notify_all();
  // While delaying the worker is asleep and looks at the request before anything else.
  if (!Delaying)
    WaitUntil(lk, [this] { return FStopWorking != swStopRequested || FSuspended; }, kStopTimeoutMs);
  if (ResetNexts && !FForceSetBack) ClearItemResults(CurZTData, CurItemNo);
  // The text may change while stopped, so the copy is given up and the item is loaded again.
  CurItemCheckStarted = false;
}

void TZTWordEnumThread::ContinueCheck() {
  std::lock_guard<std::mutex> guard(FLock);
  if (FStopWorking == swEnded) return;
  // The restart point is applied before the worker is woken, so it cannot go on from the old
  // place.
  if (NextItemNo >= 0 || FForceSetBack) ApplySetBackLocked();
  Delaying = true;
  EditedWhileDelayed = true;
  FStopWorking = swRunning;
  ++FGeneration;
  FSuspended = false;
  FWake.notify_all();
}

// Moves the position only; a parked or stopped worker stays so.
void TZTWordEnumThread::ContinueCheckWithoutResuming() {
  std::lock_guard<std::mutex> guard(FLock);
  if (NextItemNo >= 0 || FForceSetBack) ApplySetBackLocked();
}

void TZTWordEnumThread::Finish() {
  std::unique_lock<std::mutex> lk(FLock);
  // The flag also makes a pending RunSynchronised give up, so the worker can reach its end while
  // the interface waits here.
  FTerminated = true;
  FZentrova = nullptr;
  FWake.notify_all();
  const bool ended = WaitUntil(lk, [this] { return FStopWorking == swEnded; }, kFinishTimeoutMs);
  lk.unlock();
  if (!FThread.joinable()) return;
  if (ended)
    FThread.join();
  else
    FThread.detach();  // it still holds the object and ends after its OnSpellingCheck call
}

void TZTWordEnumThread::ForgetPendingLocked() {
  NextZTData = nullptr;
  NextItemNo = -1;
  NextOffs = -1;
}

void TZTWordEnumThread::LaterSetBackTo(TCustomZTData* Data, Integer ItemNo, Integer Offs) {
  std::lock_guard<std::mutex> guard(FLock);
  // Earlier is judged within one document; a position in another one replaces the record. With (5,
  // 3) pending, (5, 9) is ignored, while (5, 2) and (4, 20) are taken.
  if (Data != NextZTData || NextItemNo < 0 || ItemNo < NextItemNo || (ItemNo == NextItemNo && Offs < NextOffs)) {
    NextZTData = Data;
    NextItemNo = ItemNo;
    NextOffs = Offs;
  }
}

void TZTWordEnumThread::SetBackToCurItem(TCustomZTData* Data, Integer ItemNo) {
  std::lock_guard<std::mutex> guard(FLock);
  if (!FHasModifiedWord) return;
  FHasModifiedWord = false;
  const Integer order = FForceSetBack ? 1 : ComparePositions(CurZTData, CurItemNo, Data, ItemNo);
  // The worker has not come to this item yet and will check it in its normal course.
  if (order < 0) return;
  if (order > 0) ClearItemResults(Data, ItemNo);
  NextZTData = Data;
  NextItemNo = ItemNo;
  // An offset of 0 makes ApplySetBackLocked take the whole item, not just the part around an edit.
  NextOffs = 0;
  CheckUnchecked = false;
  ApplySetBackLocked();
}

void TZTWordEnumThread::ApplySetBackLocked() {
  ++FGeneration;
  if (NextItemNo >= 0 && NextZTData) {
    TCustomZTData* data = NextZTData;
    const Integer itemNo = NextItemNo, offs = NextOffs;
    ForgetPendingLocked();
    // A removed current document cannot be compared, so the pending position wins. The flag is
    // cleared only after this test has read it.
    const Integer order = FForceSetBack ? 1 : ComparePositions(CurZTData, CurItemNo, data, itemNo);
    FForceSetBack = false;
    // The worker is past the restart point and is moved back. If it is still before it, nothing
    // changes, since it will get there anyway.
    if (order > 0) {
      CurZTData = data;
      CurItemNo = itemNo;
      TCustomZTItemInfo* item = ItemAt(data, itemNo);
      if (offs > 1 && item && item->StyleNo >= 0) {
        LoadTextLocked(data, itemNo);
        // Back to the delimiter before the character before offs: its word is checked again.
        std::size_t p = std::min<std::size_t>(static_cast<std::size_t>(offs - 2), CurText.size());
        while (p > 0 && !(p < CurText.size() && IsDelimiter(CurText[p]))) --p;
        // In "one two" with the space as delimiter, offset 4 starts at index 2 and runs back to 0,
        // so "one" is checked again; offset 6 stops at the space, index 3, and "two" comes next.
        CurTextPos = p;
      } else {
        CurItemCheckStarted = false;
      }
    } else if (order == 0) {
      if (!CheckUnchecked) ClearItemResults(data, itemNo);
      CurItemCheckStarted = false;
    }
  } else if (FForceSetBack) {
    // With no restart point recorded, the lost position can only be replaced by the start of the
    // root document.
    ResetLocked(FZentrova);
  }
}

void TZTWordEnumThread::RemoveZTData(TCustomZTData* Data) {
  std::lock_guard<std::mutex> guard(FLock);
  // CurZTData is not cleared here; the flag keeps the other methods from using it until a new
  // position is set. The source document is compared too, because the walk stores that one.
  if (Data && CurZTData && (Data == CurZTData || Data->GetSourceZTData() == CurZTData)) FForceSetBack = true;
  if (Data == NextZTData) ForgetPendingLocked();
}

bool TZTWordEnumThread::IsChecked(TCustomZTData* Data, Integer ItemNo) {
  std::lock_guard<std::mutex> guard(FLock);
  if (FForceSetBack || !CurZTData) return false;
  // With the worker at item 4, items 0 to 4 give true and item 5 false. Positions that cannot be
  // compared count as reached.
  return ComparePositions(CurZTData, CurItemNo, Data, ItemNo) >= 0;
}

bool TZTWordEnumThread::HasModifiedWord() {
  std::lock_guard<std::mutex> guard(FLock);
  return FHasModifiedWord;
}

void TZTWordEnumThread::SetHasModifiedWord(bool value) {
  std::lock_guard<std::mutex> guard(FLock);
  FHasModifiedWord = value;
}

// Holds until the scan of an item ends or a reset clears it.
void TZTWordEnumThread::SetCheckUnchecked(bool value) {
  std::lock_guard<std::mutex> guard(FLock);
  CheckUnchecked = value;
}

Integer TZTWordEnumThread::StopWorking() {
  std::lock_guard<std::mutex> guard(FLock);
  return FStopWorking;
}

bool TZTWordEnumThread::Suspended() {
  std::lock_guard<std::mutex> guard(FLock);
  return FSuspended;
}

std::uint64_t TZTWordEnumThread::WordsChecked() {
  std::lock_guard<std::mutex> guard(FLock);
  return FWordsChecked;
}

}  // namespace zt
