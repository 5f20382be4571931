// Shared by the setup-dialog tests: the headless user interface with the application's
// exception handler collecting messages, dialogs shown without a modal loop, clicks as the
// user makes them and controls found by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/core/dialogs/base_dlg.h"
#include "platform/ui/application.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/responder.h"
#include "platform/ui/std_lists.h"

namespace ox_test {

class SetupDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
    platform::ClearMessageQueue();
    platform::Application().OnException = [this](platform::TObject*, const std::exception& e) {
      errors.push_back(e.what());
    };
  }
  void TearDown() override {
    platform::Application().OnException = nullptr;
    platform::SetUiBackend(nullptr);
  }
  platform::THeadlessBackend& H() { return platform::Headless(); }

  // The dialog D for the engine, shown without a modal loop.
  template <typename D>
  std::unique_ptr<D> ShownFor(ox::ToxCustomDocumentEngine& engine) {
    auto dialog = ox::CreateSetupDialog<D>();
    dialog->SetEngine(&engine);
    dialog->Show();
    H().Pump();
    return dialog;
  }
  // A click as the user makes it: through the message queue, so a handler's exception ends in
  // the application's handler and the dialog goes on.
  void UserClick(platform::TControl& control, platform::TPoint at = {3, 3}) {
    H().Click(platform::mbLeft, control.ClientToScreen(at));
    H().Pump();
  }
  // The texts of a list's entries.
  static std::vector<std::u16string> Entries(const platform::TControlItems& items) {
    std::vector<std::u16string> entries;
    for (platform::Integer i = 0; i < items.Count(); ++i) entries.push_back(items[i]);
    return entries;
  }
  template <typename T>
  static T& Get(platform::TComponent& dialog, const char* name) {
    return platform::NamedControl<T>(dialog, name);
  }

  std::vector<std::string> errors;  // what the application's handler was given
};

}  // namespace ox_test
