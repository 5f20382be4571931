// A thread that runs one job at a time while its owner goes on with other work: a writer hands
// it a finished page's encoding and draws the next page meanwhile. The owner waits for a job
// before it starts the next, so jobs end in the order they were given and their results are
// written in that order. The thread lives as long as the object, so what a job keeps per
// thread (compressors, buffers) serves every later job.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace ox {

class ToxSerialWorker {
 public:
  ToxSerialWorker();
  // Waits for the running job, then ends the thread; what the job threw is dropped.
  ~ToxSerialWorker();
  ToxSerialWorker(const ToxSerialWorker&) = delete;
  ToxSerialWorker& operator=(const ToxSerialWorker&) = delete;

  // Runs Job on the thread; waits first for the job before it.
  void Start(std::function<void()> Job);
  // Waits until the last job started has ended and rethrows what it threw (once). Returns at
  // once when no job runs.
  void Wait();

 private:
  void Run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::function<void()> job_;
  bool busy_ = false;
  std::exception_ptr failure_;
  std::jthread thread_;  // last: it starts after the members it uses and stops before they go
};

}  // namespace ox
