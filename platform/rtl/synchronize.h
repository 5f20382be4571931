// Calls that worker threads hand to the main (user-interface) thread, the stand-in for the
// framework's synchronised calls. A worker's call runs on the main thread inside
// CheckSynchronize, which the message loop runs at every step; the worker waits for it.
//
// Guarantees: calls run in the order they were queued, one at a time, on the main thread
// only; a worker never waits without being able to notice that it should give up (the
// `cancelled` test is asked while it waits, and a call given up is never run).
#pragma once

#include <functional>

namespace platform {

// The thread that counts as the main thread: the one that started the program (static
// initialisation runs there). Tests that drive the user interface from another thread may set
// the calling thread.
bool IsMainThread();
void SetMainThreadToCurrent();

// From a worker: runs `call` on the main thread and waits until it has run; True then. False
// when `cancelled` said so (asked every few milliseconds) before the call started. Called on
// the main thread, the call runs at once.
bool Synchronize(const std::function<void()>& call, const std::function<bool()>& cancelled = nullptr);

// On the main thread: runs the calls queued so far; True when one ran. With waitMs > 0 and
// nothing queued, first waits up to that long for a call to arrive (no polling).
bool CheckSynchronize(int waitMs = 0);

// Told (on the worker's thread) that a call was queued, so that a sleeping message loop wakes.
void SetSynchronizeWakeUp(std::function<void()> wakeUp);

}  // namespace platform
