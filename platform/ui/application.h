// TApplication: the message pump the caller runs, step by step or until idle.
#pragma once

#include <string>

#include "platform/ui/forms.h"

namespace platform {

using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner = nullptr);

  // Retrieves and handles one message; false when none was ready.
  bool Step();
  // Handles messages until none is ready (timers due later are left).
  void ProcessMessages();
  // One step, or when none is ready the idle handling and a wait for native input.
  void HandleMessage();
  // Pumps until Terminate (or WM_QUIT); headless: until the queue runs dry.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ResetTerminated() { terminated_ = false; }

  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* form) { mainForm_ = form; }
  // The application owns the form.
  template <typename F>
  F* CreateForm() {
    F* form = new F(this);
    if (!mainForm_) mainForm_ = form;
    return form;
  }

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }
  // Handler exceptions escaping a message: OnException, or kept as LastException and reported
  // by the back end (a desktop shows an error box).
  void HandleException(const std::exception& e);
  const std::string& LastException() const { return lastException_; }

  // Hints: after HintPause ms over a control whose ShowHint is on, its Hint becomes
  // ActiveHint (OnHint fires); leaving the control clears it.
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v) { showHint_ = v; }
  UINT HintPause() const { return hintPause_; }
  void SetHintPause(UINT ms) { hintPause_ = ms; }
  const std::u16string& ActiveHint() const { return activeHint_; }
  void MouseEntered(TControl* control);
  void ControlDestroying(TControl* control);
  // Hides the active hint now (OnHint fires when one was shown).
  void CancelHint();
  // Shows the hint of the control under the screen point now, without the pause (nothing
  // when hints are off there).
  void ActivateHint(TPoint screenPos);

  TMessageEvent OnMessage;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;
  TNotifyEvent OnHint;

 private:
  void HintTimerFired();

  bool terminated_ = false;
  TCustomForm* mainForm_ = nullptr;
  std::string title_;
  std::string lastException_;
  bool showHint_ = true;
  UINT hintPause_ = 500;
  WPARAM hintTimer_ = 0;
  TControl* hintControl_ = nullptr;
  std::u16string activeHint_;
};

// The process's application object (made on first use, never freed).
TApplication& Application();

}  // namespace platform
