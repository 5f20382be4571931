// The live-spelling thread: walks a viewer's document word by word in the background, hands
// every word to the application's OnSpellingCheck (in this thread) and marks the words it
// reports as misspelled.
//
// What holds, and how the two threads share the work:
// - The worker reads and changes no document, style sheet or painter list itself. Loading the
//   next item to check (with the walk through non-text items and nested documents), marking a
//   word and finishing an item are synchronised calls that run on the user-interface thread
//   (platform::Synchronize). Only the scan of the worker's own copy of the item's text and the
//   OnSpellingCheck call run in the background, so painting and editing never race the worker.
// - Every field the two threads share is guarded by one mutex (FLock). Waits are blocking
//   waits on condition variables, each with a timeout where the other side may not answer:
//   the worker sleeps on them while delaying, stopped or parked at the end of the document;
//   the interface waits on them in Stop and Finish, running the worker's pending synchronised
//   calls meanwhile. Nothing spins and the worker is never suspended from outside.
// - Each Stop, restart and reset starts a new generation; results of a word handed to
//   OnSpellingCheck in an older generation are dropped, so a word edited meanwhile is never
//   marked from stale text.
// - The object is shared between the viewer and the running worker (shared_ptr); Finish ends
//   the worker and lets go of it, and a worker that does not come back from OnSpellingCheck in
//   time finishes on its own later without touching the viewer or its documents.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/types.h"
#include "viewer/viewer.h"

namespace zt {

class TZTWordEnumThread : public std::enable_shared_from_this<TZTWordEnumThread> {
 public:
  // Handshake states of StopWorking.
  enum : Integer { swRunning = 0, swStopRequested = 1, swStopped = 2, swEnded = 3 };

  // Starts the worker parked (the framework's "created suspended"); Resume or ContinueCheck
  // lets it run.
  static std::shared_ptr<TZTWordEnumThread> Create();
  ~TZTWordEnumThread();
  TZTWordEnumThread(const TZTWordEnumThread&) = delete;
  TZTWordEnumThread& operator=(const TZTWordEnumThread&) = delete;

  // ---- User-interface thread.
  // Starts over at the first item of the viewer's root document, taking the viewer's
  // OnSpellingCheck; nullptr stops all work.
  void Reset(TCustomZentrova* viewer);
  void Resume();
  // Asks the worker to stop and waits (a bounded wait) for it to acknowledge; ResetNexts
  // forgets the pending restart and clears the current item's results.
  void Stop(bool ResetNexts);
  // Applies a pending restart and lets the worker go on after a quiet 50 ms.
  void ContinueCheck();
  void ContinueCheckWithoutResuming();
  // Ends the worker; the object is let go of (the caller drops its reference).
  void Finish();
  // Records a restart position, keeping the earliest one.
  void LaterSetBackTo(TCustomZTData* Data, Integer ItemNo, Integer Offs);
  void SetBackToCurItem(TCustomZTData* Data, Integer ItemNo);
  // Data goes away: the worker must not use it again.
  void RemoveZTData(TCustomZTData* Data);
  // The worker has reached (Data, ItemNo): it is checked or being checked.
  bool IsChecked(TCustomZTData* Data, Integer ItemNo);

  bool HasModifiedWord();
  void SetHasModifiedWord(bool value);
  void SetCheckUnchecked(bool value);
  Integer StopWorking();
  bool Suspended();
  // The number of OnSpellingCheck calls so far (for tests and diagnostics).
  std::uint64_t WordsChecked();

 private:
  TZTWordEnumThread() = default;
  void Execute();
  // Synchronised steps (user-interface thread); each does nothing for an old generation.
  void LoadNextItem(std::uint64_t generation);
  void FinishItem(std::uint64_t generation);
  void MarkMisspelling(std::uint64_t generation, Integer wordOffs, Integer wordLen);
  // Under FLock.
  void ResetLocked(TCustomZentrova* viewer);
  void ApplySetBackLocked();
  void ForgetPendingLocked();
  bool GetNextWordLocked(std::u16string& word);
  bool IsSeparator(char16_t ch) const;
  bool IsWordEnd(std::size_t at) const;
  bool IsDelimiter(char16_t ch) const;
  bool CurrentMarkedAt(Integer offs) const;
  // Copies what the worker scans of item itemNo of data (text, style, marks, delimiters).
  void LoadTextLocked(TCustomZTData* data, Integer itemNo);
  // Runs step on the interface thread, FLock released meanwhile; gives up when terminated.
  void RunSynchronised(std::unique_lock<std::mutex>& lk, const std::function<void()>& step);
  // Waits until done() holds (asked under FLock), running the worker's synchronised calls;
  // False on timeout.
  bool WaitUntil(std::unique_lock<std::mutex>& lk, const std::function<bool()>& done, int timeoutMs);

  std::mutex FLock;
  std::condition_variable FWake;  // the worker waits here
  std::condition_variable FAck;   // the interface waits here
  std::thread FThread;

  // ---- Guarded by FLock.
  Integer NextItemNo = -1;
  Integer NextOffs = -1;
  Integer FStopWorking = swRunning;
  std::u16string CurText;
  std::size_t CurTextPos = 0;  // scanning position in CurText
  TCustomZentrova* FZentrova = nullptr;
  Integer CurItemNo = 0;
  Integer WordOffs = 0;
  Integer WordLen = 0;
  bool CurItemCheckStarted = false;
  TCustomZTData* NextZTData = nullptr;
  TCustomZTData* CurZTData = nullptr;
  bool FForceSetBack = false;
  bool Delaying = false;
  bool EditedWhileDelayed = false;
  bool FHasModifiedWord = false;
  bool CheckUnchecked = false;
  bool FSuspended = true;
  bool FTerminated = false;
  std::uint64_t FGeneration = 0;
  std::uint64_t FWordsChecked = 0;
  // Copies taken on the interface thread: the delimiters, the handler, the current item's
  // text style and its misspelling marks (for CheckUnchecked).
  std::u16string FDelimiters;
  std::shared_ptr<const TZTSpellingCheckEvent> FHandler;
  bool FApostropheInWords = true;
  Integer CurStyleNo = 0;
  std::vector<std::pair<Integer, Integer>> CurMarks;
};

}  // namespace zt
