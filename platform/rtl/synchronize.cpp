/*
 * Passes calls from worker threads to the main thread through one queue guarded by one mutex.
 * Synchronize queues a call and blocks; CheckSynchronize takes calls from the front, runs them
 * without the lock and marks them done. The main thread must keep calling CheckSynchronize, or
 * workers without a cancel test wait forever.
 */
#include "platform/rtl/synchronize.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr auto kCancelCheckInterval = std::chrono::milliseconds(5);

struct TPendingCall {
  // Points at the worker's own function object, which stays alive because Synchronize returns only
  // once the call is done or has left the queue unstarted.
  const std::function<void()>* call;
  bool started = false;
  bool done = false;
};

struct TSyncQueue {
  std::mutex lock;
  std::condition_variable queued;  // the main thread waits for calls
  std::condition_variable ran;     // workers wait for their call
  std::deque<std::shared_ptr<TPendingCall>> calls;
  std::function<void()> wakeUp;
  std::thread::id mainThread = std::this_thread::get_id();
};

TSyncQueue& TheSyncQueue() {
  static TSyncQueue queue;
  return queue;
}

// Started at program start so that the main thread is the one that ran static initialisation.
[[maybe_unused]] const bool kMainThreadNoted = (TheSyncQueue(), true);

}  // namespace

bool IsMainThread() {
  TSyncQueue& q = TheSyncQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  return q.mainThread == std::this_thread::get_id();
}

void SetMainThreadToCurrent() {
  TSyncQueue& q = TheSyncQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.mainThread = std::this_thread::get_id();
}

void SetSynchronizeWakeUp(std::function<void()> wakeUp) {
  TSyncQueue& q = TheSyncQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.wakeUp = std::move(wakeUp);
}

bool Synchronize(const std::function<void()>& call, const std::function<bool()>& cancelled) {
  if (IsMainThread()) {
    call();
    return true;
  }
  TSyncQueue& q = TheSyncQueue();
  auto pending = std::make_shared<TPendingCall>();
  pending->call = &call;
  std::function<void()> wakeUp;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.calls.push_back(pending);
    // Copied under the lock but called after it is released, so the hook may itself use this queue
    // without deadlock.
    wakeUp = q.wakeUp;
  }
  q.queued.notify_all();
  if (wakeUp) wakeUp();
  std::unique_lock<std::mutex> guard(q.lock);
  while (!pending->done) {
    if (!pending->started && cancelled) {
      guard.unlock();
      const bool giveUp = cancelled();
      guard.lock();
      // The lock was released during cancelled(), so the call may have started meanwhile; then it
      // can no longer be withdrawn.
      if (giveUp && !pending->started) {
        std::erase(q.calls, pending);
        return false;
      }
    }
    if (cancelled)
      q.ran.wait_for(guard, kCancelCheckInterval);
    else
      q.ran.wait(guard);
  }
  return true;
}

bool CheckSynchronize(int waitMs) {
  TSyncQueue& q = TheSyncQueue();
  std::unique_lock<std::mutex> guard(q.lock);
  if (q.calls.empty() && waitMs > 0)
    q.queued.wait_for(guard, std::chrono::milliseconds(waitMs), [&] { return !q.calls.empty(); });
  bool any = false;
  // Also picks up calls queued while earlier ones run.
  while (!q.calls.empty()) {
    std::shared_ptr<TPendingCall> pending = q.calls.front();
    q.calls.pop_front();
    pending->started = true;
    guard.unlock();
    try {
      (*pending->call)();
    } catch (...) {
      // The exception goes on to the caller of CheckSynchronize, not to the worker, which is
      // released and gets true. Calls still queued wait for the next round.
      guard.lock();
      pending->done = true;
      q.ran.notify_all();
      throw;
    }
    guard.lock();
    pending->done = true;
    q.ran.notify_all();
    any = true;
  }
  return any;
}

}  // namespace platform
