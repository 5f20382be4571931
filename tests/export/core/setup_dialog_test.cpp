// The setup dialog around BeginDoc, driving an engine through its interface, and enabling
// groups of dialog controls.
#include <gtest/gtest.h>

#include "export/core/dialogs/base_dlg.h"
#include "export/core/support/control_state.h"
#include "export/core/support/export_constants.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_lists_combo.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/ui_backend.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

// Each test gets a new headless backend before its body runs, so dialogs can be shown without a
// screen.
class SetupDialog : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()); }
};

// The engine is lent to the dialog for the time it is shown and taken back afterwards. OK lets the
// document start and Cancel leaves it cancelled.
TEST_F(SetupDialog, TheDialogHoldsTheEngineWhileItIsShownAndItsAnswerDecides) {
  for (const platform::TModalResult answer : {platform::mrOk, platform::mrCancel}) {
    TSpyEngine engine;
    engine.Preferences().SetShowSetupDialog(true);
    engine.Preferences().SetOutputToUserStream(true);
    ToxBaseDlg dialog;
    ToxCustomDocumentEngine* shownFor = nullptr;
    // The handler runs while BeginDoc is waiting for the dialog. It notes which engine is attached
    // and sets the modal result, which ends the wait at once.
    dialog.OnShow = [&](platform::TObject*) {
      shownFor = dialog.Engine();
      dialog.SetModalResult(answer);
    };
    engine.SetSetupDialog(&dialog);
    engine.BeginDoc();
    EXPECT_EQ(shownFor, &engine);
    EXPECT_EQ(dialog.Engine(), nullptr);
    EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "ExecuteSetupDialog"), 0);  // the engine's own is not shown
    EXPECT_EQ(engine.EngineStatus(), answer == platform::mrOk ? esStarted : esCancelled);
    // EndDoc is called after a cancelled start too and has to cope with a document that never
    // began.
    engine.EndDoc();
  }
}

// The engine does not own the dialog, so destroying the dialog must reset the engine's pointer to
// null.
TEST_F(SetupDialog, AFreedDialogIsForgotten) {
  TSpyEngine engine;
  auto dialog = std::make_unique<ToxBaseDlg>();
  engine.SetSetupDialog(dialog.get());
  dialog.reset();
  EXPECT_EQ(engine.SetupDialog(), nullptr);
}

TEST_F(SetupDialog, TheInterfaceDrivesTheEngineItself) {
  TSpyEngine engine;
  engine.Preferences().SetOutputToUserStream(true);
  IoxDocumentEngine& document = engine;
  platform::TFont font;
  font.SetName("Liberation Serif");
  document.SetFont(font);
  // The addresses are compared to show that the interface gives access to the engine's own font
  // and not to a copy.
  EXPECT_EQ(&document.Font(), &engine.Font());
  EXPECT_EQ(engine.Font().Name(), "Liberation Serif");
  document.BeginDoc();
  document.BeginHeader();
  // Text added between BeginHeader and EndHeader is repeated on the pages. With the page NewPage
  // adds there are two, hence two log entries from one call.
  AddText(engine, u"header", 1, 1);
  document.EndHeader();
  document.NewPage();
  document.EndDoc();
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "Text header 'header' @1,1"), 2);
}

TEST_F(SetupDialog, EnableControlsReachesNestedControlsAndColoursEditBoxes) {
  platform::TPanel container;
  auto* edit = new platform::TEdit(&container);
  edit->SetParent(&container);
  auto* group = new platform::TPanel(&container);
  group->SetParent(&container);
  auto* combo = new platform::TComboBox(&container);
  // The combo box sits inside the group and not directly in the container, so it is reached only
  // if the walk goes down a level.
  combo->SetParent(group);
  auto* inner = new platform::TPanel(&container);
  inner->SetParent(group);

  EnableControls(container, false);
  // The container itself is left as it was; the call concerns what lies inside it.
  EXPECT_TRUE(container.Enabled());
  for (platform::TControl* control : std::vector<platform::TControl*>{edit, group, combo, inner})
    EXPECT_FALSE(control->Enabled());
  EXPECT_EQ(edit->Color(), ControlColors[0]);
  EXPECT_EQ(combo->Color(), ControlColors[0]);
  // Panels are disabled like the rest but keep their colour, since the grey is meant for edit and
  // combo boxes.
  EXPECT_NE(inner->Color(), ControlColors[0]);

  EnableControls(container, true);
  EXPECT_TRUE(combo->Enabled());
  EXPECT_EQ(edit->Color(), platform::clWindow);
}

}  // namespace
}  // namespace ox_test
