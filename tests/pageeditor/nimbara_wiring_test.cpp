// The page-layout editor's hold on its main inner editor: the editor's events reach the page
// editor's, swapping editors gives each its own handlers back, the page keys post the page
// editor's messages, and the rich-text core finds the page editor's interface.
#include <gtest/gtest.h>

#include "pageeditor/control_registry.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class WiringTest : public NimbaraTest {
 protected:
  // An editor of the test's own with handlers that log what reaches them.
  std::unique_ptr<TZentrovaEdit> MakeExternal() {
    auto ext = std::make_unique<TZentrovaEdit>();
    ext->SetStyle(&style);
    ext->OnJump = [this](zt::TCustomZentrova*, Integer id) { log.push_back("ext jump " + std::to_string(id)); };
    ext->OnKeyDown = [this](TObject*, Word& key, TShiftState) { log.push_back("ext key " + std::to_string(key)); };
    return ext;
  }
  void HookOwnEvents() {
    edit->OnJump = [this](zt::TCustomZentrova*, Integer id) { log.push_back("page jump " + std::to_string(id)); };
    edit->OnKeyDown = [this](TObject* sender, Word& key, TShiftState) {
      log.push_back(std::string(sender == edit.get() ? "page" : "?") + " key " + std::to_string(key));
    };
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  zt::TZTStyle style;
  std::vector<std::string> log;
};

TEST_F(WiringTest, TheMainEditorsEventsReachThePageEditors) {
  HookOwnEvents();
  TZentrovaEdit* main = edit->ZentrovaEdit();
  main->OnJump(main, 7);
  Word key = 'A';
  main->OnKeyDown(main, key, {});
  EXPECT_EQ(Take(), (std::vector<std::string>{"page jump 7", "page key 65"}));
  // A drag over the main editor is the page editor's to accept.
  edit->OnDragOver = [this](zt::TCustomZentrova*, TObject*, Integer x, Integer y, TDragState, bool& accept) {
    log.push_back("page drag over " + std::to_string(x) + "," + std::to_string(y));
    accept = false;
  };
  bool accept = true;
  main->DragOver(nullptr, 3, 4, dsDragMove, accept);
  EXPECT_FALSE(accept);
  EXPECT_EQ(Take(), (std::vector<std::string>{"page drag over 3,4"}));
  // The core asks the main editor for its host and gets the page editor's interface.
  zt::IZTNimbaraInterface* ifc = nullptr;
  main->OnGetNimbaraInterface(ifc);
  EXPECT_EQ(ifc, edit->NimbaraInterface());
  EXPECT_EQ(main->ZTData->GetNimbaraInterface(), edit->NimbaraInterface());
  EXPECT_EQ(ifc->GetNimbaraEdit(), edit.get());
}

TEST_F(WiringTest, SwappingMainEditorsGivesEachItsOwnHandlersBack) {
  HookOwnEvents();
  TZentrovaEdit* made = edit->ZentrovaEdit();
  auto ext = MakeExternal();
  edit->SetZentrovaEdit(ext.get());
  EXPECT_EQ(edit->ZentrovaEdit(), ext.get());
  EXPECT_EQ(edit->ActiveEditor(), ext.get());
  // The editor made at creation had no handlers of its own.
  EXPECT_FALSE(made->OnJump);
  EXPECT_FALSE(made->OnKeyDown);
  EXPECT_FALSE(made->OnGetNimbaraInterface);
  ext->OnJump(ext.get(), 1);
  Word key = 'B';
  ext->OnKeyDown(ext.get(), key, {});
  EXPECT_EQ(Take(), (std::vector<std::string>{"ext jump 1", "page jump 1", "ext key 66", "page key 66"}));

  edit->SetZentrovaEdit(nullptr);
  EXPECT_EQ(edit->ZentrovaEdit(), made);
  ext->OnJump(ext.get(), 2);
  ext->OnKeyDown(ext.get(), key, {});
  EXPECT_FALSE(ext->OnGetNimbaraInterface);
  EXPECT_EQ(Take(), (std::vector<std::string>{"ext jump 2", "ext key 66"}));
  made->OnJump(made, 3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"page jump 3"}));

  // Destroying the page editor leaves an installed editor's handlers as they were before.
  edit->SetZentrovaEdit(ext.get());
  edit.reset();
  ext->OnJump(ext.get(), 4);
  EXPECT_EQ(Take(), (std::vector<std::string>{"ext jump 4"}));
  EXPECT_FALSE(ext->OnGetNimbaraInterface);
}

TEST_F(WiringTest, StyleConversionRelaysAskThePageEditorFirst) {
  TZentrovaEdit* main = edit->ZentrovaEdit();
  auto ext = MakeExternal();
  ext->OnStyleConversion = [this](zt::TCustomZentrovaEdit*, Integer, Integer, bool, Integer& n) {
    log.push_back("ext " + std::to_string(n));
    n = 2;
  };
  edit->OnStyleConversion = [this](zt::TCustomZentrovaEdit*, Integer, Integer, bool, Integer& n) {
    log.push_back("page " + std::to_string(n));
    n = 1;
  };
  edit->SetZentrovaEdit(ext.get());
  Integer n = 0;
  ext->OnStyleConversion(ext.get(), 0, 0, true, n);
  EXPECT_EQ(Take(), (std::vector<std::string>{"page 0", "ext 1"}));
  EXPECT_EQ(n, 2);
  (void)main;
}

struct PageKeyCase {
  Word key;
  TShiftState shift;
  const char* posted;
};

TEST_F(WiringTest, PageKeysPostThePageEditorsMessagesAndAreUsedUp) {
  const PageKeyCase cases[] = {
      {VK_NEXT, {}, "3005 34 0"},
      {VK_PRIOR, {ssShift}, "3005 33 1"},
      {VK_NEXT, {ssShift, ssCtrl}, "3007 34 1"},
      {VK_PRIOR, {ssCtrl}, "3007 33 0"},
  };
  TZentrovaEdit* main = edit->ZentrovaEdit();
  H().Pump();
  for (const PageKeyCase& c : cases) {
    Word key = c.key;
    main->OnKeyDown(main, key, c.shift);
    EXPECT_EQ(key, 0);
    // The page moves the handlers make may ask for a redraw (3006) besides.
    std::vector<std::string> posted = PumpPosted(WM_NMBPAGEUPDOWN, WM_NMBPRIORNEXTPAGE);
    std::erase_if(posted, [](const std::string& m) { return m.starts_with("3006 "); });
    EXPECT_EQ(posted, (std::vector<std::string>{c.posted}));
  }
  Word other = VK_DOWN;
  main->OnKeyDown(main, other, {});
  EXPECT_EQ(other, VK_DOWN);
  EXPECT_TRUE(PumpPosted(WM_NMBPAGEUPDOWN, WM_NMBPRIORNEXTPAGE).empty());
}

TEST_F(WiringTest, AChangeInTheHeaderIsRefusedWhenTheMainEditorIsReadOnly) {
  auto ext = MakeExternal();
  bool asked = false;
  ext->OnChanging = [&](zt::TCustomZentrovaEdit*, bool&) { asked = true; };
  edit->SetZentrovaEdit(ext.get());
  ext->SetReadOnly(true);
  bool allow = true;
  ext->OnChanging(edit->ZTHeader(), allow);
  EXPECT_FALSE(allow);
  EXPECT_FALSE(asked);
  allow = true;
  ext->SetReadOnly(false);
  ext->OnChanging(edit->ZTHeader(), allow);
  EXPECT_TRUE(allow);
  EXPECT_TRUE(asked);
}

TEST_F(WiringTest, FormattingReportsFromOtherEditorsAreIgnored) {
  TZentrovaEdit other;
  other.SetStyle(&style);
  int counted = 0;
  edit->OnPageCountChanged = [&](TObject*) { ++counted; };
  edit->NimbaraInterface()->DoOnFormat(other.ZTData);
  edit->NimbaraInterface()->DoOnFormat(nullptr);
  EXPECT_EQ(counted, 0);
}

// A control that logs CM_ENTER as it arrives.
class TLoggingControl : public TCustomControl {
 public:
  std::vector<UINT> got;
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_ENTER || m.Msg == CM_TEXTCHANGED) got.push_back(m.Msg);
    TCustomControl::WndProc(m);
  }
};

TEST_F(WiringTest, HostedControlsKeepGettingTheirMessages) {
  TLoggingControl control;
  control.SetParent(form.get());
  int seen = 0;
  edit->OnMessageControl = [&](TObject*, TControl* c, TMessage&) { seen += c == &control; };
  const Integer before = HostedControlCount();
  edit->RegisterCtrl(&control);
  edit->RegisterCtrl(&control);
  EXPECT_EQ(HostedControlCount(), before + 1);
  control.Perform(CM_TEXTCHANGED);
  EXPECT_EQ(seen, 1);
  // A new window: the registry no longer knows the handle but passes the message on.
  control.RecreateWnd();
  const int afterRecreate = seen;
  control.Perform(CM_ENTER);
  EXPECT_EQ(control.got, (std::vector<UINT>{CM_TEXTCHANGED, CM_ENTER}));
  EXPECT_EQ(seen, afterRecreate);
  edit->UnregisterCtrl(&control);
  EXPECT_EQ(HostedControlCount(), before);
  control.Perform(CM_TEXTCHANGED);
  EXPECT_EQ(seen, afterRecreate);
  EXPECT_EQ(control.got.size(), 3u);
}

}  // namespace
}  // namespace nmb::test
