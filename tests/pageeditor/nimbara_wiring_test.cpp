// The page-layout editor's hold on its main inner editor: the editor's events reach the page
// editor's, swapping editors gives each its own handlers back, the page keys post the page
// editor's messages, and the rich-text core finds the page editor's interface.
#include <gtest/gtest.h>

#include <functional>

#include "layout/selection.h"
#include "pageeditor/control_registry.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/window_input.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/pageeditor/paginator_fixture.h"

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
  // Drags `source` with the mouse to the page editor's client point (x, y), through (200, 150);
  // before dropping it there, `over` runs.
  void DragOntoPageEditor(TControl& source, Integer x, Integer y, const std::function<void()>& over = {}) {
    const auto at = [](TControl& c, Integer cx, Integer cy) { return c.ClientToScreen(TPoint{cx, cy}); };
    InputMouseMove(at(source, 5, 5));
    InputMouseButton(mbLeft, true, at(source, 5, 5));
    H().Pump();
    InputMouseMove(at(*edit, 200, 150));
    H().Pump();
    InputMouseMove(at(*edit, x, y));
    H().Pump();
    if (over) over();
    InputMouseButton(mbLeft, false, at(*edit, x, y));
    H().Pump();
  }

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

// A control dragged with the mouse onto the page editor is the main editor's: the page editor's
// events hear of it through the relays (the inner editor as their sender), at the point in the
// page editor's client coordinates, and the drag's source learns the page editor took it.
TEST_F(WiringTest, AControlDraggedOntoThePageEditorReachesItsEventsThroughTheMainEditor) {
  TZentrovaEdit* main = edit->ZentrovaEdit();
  form->SetBounds(0, 0, 1100, 800);  // on the screen, where the mouse goes
  auto* source = new TPanel(form.get());
  source->SetParent(form.get());
  source->SetBounds(1000, 10, 40, 40);
  source->OnMouseDown = [source](TObject*, TMouseButton, TShiftState, Integer, Integer) { source->BeginDrag(false); };
  source->OnEndDrag = [&](TObject*, TObject* target, Integer x, Integer y) {
    log.push_back(std::string(target == edit.get() ? "taken by the page editor" : "not taken") + " at " +
                  std::to_string(x) + "," + std::to_string(y));
  };
  edit->OnDragOver = [&](zt::TCustomZentrova* sender, TObject* object, Integer x, Integer y, TDragState state,
                         bool& accept) {
    if (state == dsDragMove)
      log.push_back(std::string(sender == main && object == source ? "over " : "over? ") + std::to_string(x) + "," +
                    std::to_string(y));
    EXPECT_TRUE(accept);
  };
  edit->OnDragDrop = [&](zt::TCustomZentrova* sender, TObject* object, Integer x, Integer y) {
    log.push_back(std::string(sender == main && object == source ? "drop " : "drop? ") + std::to_string(x) + "," +
                  std::to_string(y));
  };
  DragOntoPageEditor(*source, 210, 160);
  EXPECT_EQ(Take(), (std::vector<std::string>{"over 210,160", "drop 210,160", "taken by the page editor at 210,160"}));
}

// Without a handler that accepts it anywhere (the page editor's or the main editor's own), a
// control dragged onto the page editor is refused: the cursor says so and nothing is dropped.
TEST_F(WiringTest, AControlDragNobodyHandlesIsRefused) {
  form->SetBounds(0, 0, 1100, 800);
  auto* source = new TPanel(form.get());
  source->SetParent(form.get());
  source->SetBounds(1000, 10, 40, 40);
  source->OnMouseDown = [source](TObject*, TMouseButton, TShiftState, Integer, Integer) { source->BeginDrag(false); };
  source->OnEndDrag = [this](TObject*, TObject* target, Integer, Integer) {
    log.push_back(target ? "taken" : "not taken");
  };
  std::unique_ptr<TZentrovaEdit> ext;
  struct Case {
    const char* name;
    std::function<void()> handlers;
    std::vector<std::string> heard;
  } cases[] = {
      {"no handler", [] {}, {"not taken"}},
      {"the main editor's own handlers",
       [&] {
         ext = MakeExternal();
         ext->OnDragOver = [](zt::TCustomZentrova*, TObject*, Integer, Integer, TDragState, bool&) {};
         ext->OnDragDrop = [this](zt::TCustomZentrova*, TObject*, Integer, Integer) { log.push_back("main drop"); };
         edit->SetZentrovaEdit(ext.get());
       },
       {"main drop", "taken"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.handlers();
    log.clear();
    DragOntoPageEditor(*source, 210, 160, [&] { EXPECT_EQ(Screen().Cursor() == crNoDrop, c.heard.size() == 1); });
    EXPECT_EQ(log, c.heard);
  }
  edit->SetZentrovaEdit(nullptr);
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

// A selection change in the main editor brings a caret out of view into view, but not the
// caret at a table, whose cells show where they are edited.
TEST_F(PaginatorTest, TheMainEditorsSelectionScrollsToTheCaretUnlessItIsAtATable) {
  Lines(60);
  Grid();
  const Integer tableItemNo = doc().ItemCount() - 1;
  Lines(5);
  Paginate();
  struct Case {
    const char* name;
    Integer itemNo;
    bool scrolls;
  };
  for (const Case& c : {Case{"a table", tableItemNo, false}, Case{"a line", tableItemNo - 5, true}}) {
    SCOPED_TRACE(c.name);
    zt::SetSelectionBounds(doc(), c.itemNo, 0, c.itemNo, 0);
    edit->ScrollVTo(0);
    ASSERT_EQ(edit->VScrollPos(), 0);
    main().OnSelect(&main());
    EXPECT_EQ(edit->VScrollPos() > 0, c.scrolls);
  }
}

// The main editor resized ends a scroll hint that shows; with none showing, the full-page view
// of the continuous strip repaints at once.
TEST_F(PaginatorTest, TheMainEditorResizedEndsTheScrollHintOrRepaintsAFullPage) {
  Lines(60);
  Paginate();
  edit->ScrollBarVScroll(5);
  ASSERT_GT(edit->ScrollHintTicks(), 0);
  main().OnResize(&main());
  EXPECT_EQ(edit->ScrollHintTicks(), 0);
  edit->PageProperty().SetShowPageBreaks(true);
  edit->ViewProperty().SetZoomMode(zt::ztzmFullPage);
  H().Pump();
  // The new view may have scrolled and shown the hint: that resize only ends it.
  main().OnResize(&main());
  ASSERT_EQ(edit->ScrollHintTicks(), 0);
  edit->Invalidate();
  // A paint pass erases (WM_ERASEBKGND) before it paints.
  int paints = 0;
  SetMessageWatcher([&](TControl* control, const TMessage& m) { paints += control == edit.get() && m.Msg == WM_ERASEBKGND; });
  main().OnResize(&main());
  SetMessageWatcher(nullptr);
  EXPECT_EQ(paints, 1);
}

TEST_F(WiringTest, ResettingARulersHooksClearsAllEightAndLeavesTheOthers) {
  const TNotifyEvent notify = [](TObject*) {};
  const auto bidi = [](TObject*, TControl*) {};
  const auto cell = [](TObject*, zt::TZTTableInplaceEdit*) {};
  const auto table = [](TObject*, zt::TZTTableItemInfo*) {};
  const auto active = [](TObject*, TZentrovaEdit*) {};
  TNimbaraEdit& e = *edit;
  for (int ruler = 0; ruler < 2; ++ruler) {
    const bool h = ruler == 0;
    (h ? e.NMBRHZoomChanged : e.NMBVTZoomChanged) = notify;
    (h ? e.NMBRHHScrolled : e.NMBVTHScrolled) = notify;
    (h ? e.NMBRHVScrolled : e.NMBVTVScrolled) = notify;
    (h ? e.NMBRHCaretMove : e.NMBVTCaretMove) = notify;
    (h ? e.NMBRHResizeTable : e.NMBVTResizeTable) = table;
    (h ? e.NMBRHResizeCell : e.NMBVTResizeCell) = cell;
    (h ? e.NMBRHBiDiModeChanged : e.NMBVTBiDiModeChanged) = bidi;
    (h ? e.NMBRHChangeActiveEditor : e.NMBVTChangeActiveEditor) = active;
  }
  e.ResetEventRulerH();
  EXPECT_FALSE(e.NMBRHZoomChanged || e.NMBRHHScrolled || e.NMBRHVScrolled || e.NMBRHCaretMove || e.NMBRHResizeTable ||
               e.NMBRHResizeCell || e.NMBRHBiDiModeChanged || e.NMBRHChangeActiveEditor);
  EXPECT_TRUE(e.NMBVTZoomChanged && e.NMBVTHScrolled && e.NMBVTVScrolled && e.NMBVTCaretMove && e.NMBVTResizeTable &&
              e.NMBVTResizeCell && e.NMBVTBiDiModeChanged && e.NMBVTChangeActiveEditor);
  e.ResetEventRulerV();
  EXPECT_FALSE(e.NMBVTZoomChanged || e.NMBVTHScrolled || e.NMBVTVScrolled || e.NMBVTCaretMove || e.NMBVTResizeTable ||
               e.NMBVTResizeCell || e.NMBVTBiDiModeChanged || e.NMBVTChangeActiveEditor);
}

// A preview follows the page editor: the page reached by a vertical scroll when it changes,
// and the continuous view switched on or off.
TEST_F(PaginatorTest, APreviewHearsOfThePageScrolledToAndOfTheContinuousView) {
  Lines(60);
  Paginate();
  ASSERT_GE(edit->PageCount(), 3);
  std::vector<std::string> heard;
  edit->PSPageScrolled = [&](TObject*) { heard.push_back("preview page " + std::to_string(edit->ScrolledPage())); };
  edit->OnPageScrolled = [&](TObject*) { heard.push_back("page " + std::to_string(edit->ScrolledPage())); };
  edit->PSPageBreakView = [&](TObject*) { heard.push_back("break view"); };
  const Integer step = std::max(main().VSmallStep(), 1);
  const Integer pitch = (edit->PageHeightPix() + static_cast<Integer>(edit->PageGap())) / step;
  edit->ScrollVTo(pitch + 1);
  edit->ScrollVTo(pitch + 2);
  edit->ScrollVTo(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"preview page 2", "page 2", "preview page 1", "page 1"}));
  heard.clear();
  edit->PageProperty().SetShowPageBreaks(true);
  edit->PageProperty().SetShowPageBreaks(false);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "break view"), 2);
}

}  // namespace
}  // namespace nmb::test
