/*
 * Passes jobs to one thread through a single slot: Start fills job_ and sets busy_, Run takes the
 * job, and clearing busy_ lets Wait return; mutex_ guards these and failure_.
 */
#include "export/core/support/serial_worker.h"

#include <utility>

namespace ox {

ToxSerialWorker::ToxSerialWorker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

ToxSerialWorker::~ToxSerialWorker() {
  {
    std::unique_lock lock(mutex_);
    // Not Wait(), which could rethrow a job's exception out of the destructor and end the program.
    changed_.wait(lock, [this] { return !busy_; });
  }
  thread_.request_stop();
  thread_.join();
}

void ToxSerialWorker::Start(std::function<void()> Job) {
  Wait();
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(Job);
    busy_ = true;
  }
  changed_.notify_all();
}

void ToxSerialWorker::Wait() {
  std::exception_ptr failure;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    failure = std::exchange(failure_, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

void ToxSerialWorker::Run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (changed_.wait(lock, stop, [this] { return busy_; })) {
    std::function<void()> job = std::move(job_);
    lock.unlock();
    std::exception_ptr failure;
    try {
      job();
    } catch (...) {
      failure = std::current_exception();
    }
    // Destroys what the job captured before busy_ falls, so it is gone when Wait returns.
    job = nullptr;
    lock.lock();
    failure_ = failure;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace ox
