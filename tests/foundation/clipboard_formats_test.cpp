/*
 * Checks that the clipboard format getters share one registration order, and that a refused
 * clipboard open is retried with growing waits until it succeeds or raises. The fixture replaces
 * the sleep hook with one that only records each wait, so the retry tests run without delay. Each
 * retry test sets an openGate on the shared clipboard model to decide the outcome of an attempt,
 * then checks the attempts counted and the waits recorded.
 */
#include "foundation/clipboard_formats.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

TEST(ClipboardFormats, FourNamesRegisteredInOrder) {
  const platform::TClipboardFormat rtf = ClipboardFormatRTF();  // any first call registers all four
  const platform::TClipboardFormat ztf = ClipboardFormatZTF();
  const platform::TClipboardFormat url = ClipboardFormatURL();
  const platform::TClipboardFormat html = ClipboardFormatHTML();
  EXPECT_EQ(platform::GetClipboardFormatName(ztf), "Zentrova Format");
  EXPECT_EQ(platform::GetClipboardFormatName(rtf), "Rich Text Format");
  EXPECT_EQ(platform::GetClipboardFormatName(url), "UniformResourceLocator");
  EXPECT_EQ(platform::GetClipboardFormatName(html), "HTML Format");
  EXPECT_LT(ztf, rtf);
  EXPECT_LT(rtf, url);
  EXPECT_LT(url, html);
  // Registering again must not hand out a new id.
  RegisterZTClipboardFormats();
  EXPECT_EQ(ClipboardFormatZTF(), ztf);
}

// Records the waits instead of waiting, and lets each test decide which opens fail.
class OpenClipboardWithRetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClockHooks hooks;
    hooks.sleep = [this](platform::Cardinal ms) { waits.push_back(ms); };
    previous_ = platform::SetClockHooks(hooks);
  }
  // The model is one shared instance and both the gate and the sleep hook capture this fixture, so
  // both are removed before it is destroyed.
  void TearDown() override {
    clipboard().openGate = nullptr;
    clipboard().Close(&owner);
    platform::SetClockHooks(previous_);
  }
  static platform::TClipboardModel& clipboard() { return platform::TClipboardModel::Instance(); }

  // Only its address matters, as the identity of whoever opens the clipboard.
  int owner = 0;
  int attempts = 0;
  std::vector<platform::Cardinal> waits;

 private:
  platform::ClockHooks previous_;
};

TEST_F(OpenClipboardWithRetryTest, SucceedsOnThirdAttempt) {
  clipboard().openGate = [this] { return ++attempts >= 3; };
  EXPECT_TRUE(OpenClipboardWithRetry(&owner));
  EXPECT_EQ(attempts, 3);
  EXPECT_EQ(waits, (std::vector<platform::Cardinal>{250, 500}));
  EXPECT_TRUE(clipboard().IsOpen());
}

TEST_F(OpenClipboardWithRetryTest, RaisesAfterFiveFailedAttempts) {
  clipboard().openGate = [this] {
    ++attempts;
    return false;
  };
  EXPECT_THROW(OpenClipboardWithRetry(&owner), platform::EClipboardException);
  EXPECT_EQ(attempts, 5);
  // Five attempts give four waits, as none follows the last failure.
  EXPECT_EQ(waits, (std::vector<platform::Cardinal>{250, 500, 750, 1000}));
  EXPECT_FALSE(clipboard().IsOpen());
}

// Only a refused open is retried; an exception from the gate leaves with its own type.
TEST_F(OpenClipboardWithRetryTest, OtherErrorsPassAtOnce) {
  clipboard().openGate = [this]() -> bool {
    ++attempts;
    throw std::runtime_error("broken");
  };
  EXPECT_THROW(OpenClipboardWithRetry(&owner), std::runtime_error);
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(waits.empty());
}

}  // namespace
}  // namespace zt
