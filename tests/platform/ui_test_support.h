// Shared fixture of the window-layer tests: a fresh headless back end and empty queue, input
// and message log for every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_input.h"

namespace platform::uitest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, so state left in the process-wide queue, input and application
    // objects by one test does not reach the next.
    SetUiBackend(std::make_unique<THeadlessBackend>());
    ClearMessageQueue();
    ResetInputState();
    ResetClickTracking();
    SetDoubleClickTime(0);
    Application().ResetTerminated();
    Application().OnMessage = nullptr;
  }
  void TearDown() override {
    // The watcher and handler outlive the fixture object. A lambda that captures a test's locals
    // would dangle if it stayed installed.
    SetMessageWatcher(nullptr);
    Application().OnMessage = nullptr;
    Screen().SetCursor(crDefault);
  }
  THeadlessBackend& H() { return Headless(); }

  // A shown form at screen (left, top).
  std::unique_ptr<TForm> MakeForm(Integer left = 100, Integer top = 100, Integer width = 200, Integer height = 150) {
    // The caller owns the form. Bounds are set before Show, and the pump handles the messages
    // queued by showing it, so they do not mix with the test's own.
    auto form = std::make_unique<TForm>();
    form->SetBounds(left, top, width, height);
    form->Show();
    H().Pump();
    return form;
  }
};

// A windowed control that logs its focus and key traffic by name.
class LogControl : public TCustomControl {
 public:
  LogControl(TComponent* owner, TWinControl* parent, std::vector<std::string>* log, const std::string& name,
             TRect bounds, bool tabStop = true)
      : TCustomControl(owner), log_(log) {
    // The log pointer and name are set before SetParent, so messages arriving while the control is
    // being parented are already logged under its name.
    SetName(name);
    SetTabStop(tabStop);
    SetParent(parent);
    SetBoundsRect(bounds);
  }
  LRESULT dlgCode = 0;

  void WndProc(TMessage& m) override {
    const char* what = nullptr;
    switch (m.Msg) {
      case WM_SETFOCUS: what = "setfocus"; break;
      case WM_KILLFOCUS: what = "killfocus"; break;
      case CM_ENTER: what = "enter"; break;
      case CM_EXIT: what = "exit"; break;
      default: break;
    }
    // Logged before the base class acts, so an entry precedes whatever its handling causes. A
    // control named "a" gives "a:setfocus".
    if (what && log_) log_->push_back(Name() + ":" + what);
    // Answered without the base class, so the result is exactly dlgCode.
    if (m.Msg == WM_GETDLGCODE) {
      m.Result = dlgCode;
      return;
    }
    TCustomControl::WndProc(m);
  }
  void KeyDown(Word& key, TShiftState shift) override {
    // Read before the base call, which gets key by reference and may change it. VK_TAB is logged
    // as "keydown 9".
    if (log_) log_->push_back(Name() + ":keydown " + std::to_string(key));
    TCustomControl::KeyDown(key, shift);
  }

 private:
  // Not owned: it may be null, which turns logging off, and otherwise must outlive the control.
  std::vector<std::string>* log_;
};

}  // namespace platform::uitest
