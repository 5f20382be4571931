// Calls handed from worker threads to the main thread: where and when they run, and a worker
// that gives up before its call starts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/rtl/synchronize.h"

namespace platform {
namespace {

TEST(Synchronize, AWorkersCallRunsOnTheMainThreadWhileTheWorkerWaits) {
  ASSERT_TRUE(IsMainThread());
  std::thread::id ranOn;
  std::atomic<bool> returned{false};
  bool result = false;
  std::thread worker([&] {
    result = Synchronize([&] { ranOn = std::this_thread::get_id(); });
    returned = true;
  });
  // Waits for the call to arrive (no polling), then runs it.
  while (!CheckSynchronize(50)) {
  }
  worker.join();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(result);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Synchronize, OnTheMainThreadTheCallRunsAtOnce) {
  int runs = 0;
  EXPECT_TRUE(Synchronize([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(CheckSynchronize());  // nothing was queued
}

TEST(Synchronize, AWorkerThatGivesUpLeavesNoCallBehind) {
  std::atomic<bool> giveUp{false};
  int runs = 0;
  bool result = true;
  std::thread worker([&] { result = Synchronize([&] { ++runs; }, [&] { return giveUp.load(); }); });
  giveUp = true;
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_FALSE(CheckSynchronize());
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace platform
