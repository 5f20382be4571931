// The viewer's input: auto-scrolling, triple clicks from message times, the context menu, keys,
// the dialog code, the tab order and deferred records whose drag object went away.
#include <gtest/gtest.h>

#include "foundation/clipboard_formats.h"
#include "layout/selection.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

using platform::TPoint;
using platform::TShiftState;

// Drives a viewer holding 151 one-line paragraphs in a 400 x 300 window, far more than fits, so
// vertical scrolling has room. Input takes two routes: some tests call the viewer's own methods
// with client coordinates, others send screen points through H(), where Pump delivers what is
// queued and Advance lets time pass for timers and click intervals. Results are read from the
// viewer's state, its selection, or handlers that capture local variables. A test that changes
// process-wide state such as ZTAutoScrollEnabled affects whatever runs after it.
class ViewerInputTest : public ViewerTest {
 protected:
  // The base SetUp has to run first because it creates the viewer. The bounds and the window
  // handle come before Format, since the layout depends on the client width.
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->AddNL(u"First paragraph with words", 0, 0);
    for (int i = 0; i < 150; ++i) viewer->AddNL(u"line " + std::u16string(1, u'a' + i % 26), 0, 0);
    viewer->SetBounds(0, 0, 400, 300);
    viewer->HandleNeeded();
    viewer->Format();
  }
  TPoint Screen(Integer x, Integer y) { return viewer->ClientToScreen(TPoint{x, y}); }
  // Returns start item, start offset, end item and end offset in one vector, so that a test
  // compares the whole selection at once.
  std::vector<Integer> Sel() {
    Integer s = 0, so = 0, e = 0, eo = 0;
    GetSelectionBounds(*viewer->ZTData, s, so, e, eo, true);
    return {s, so, e, eo};
  }
};

TEST_F(ViewerInputTest, AutoScrollStepsFollowThePointerOutsideTheWindow) {
  // The far-edge cases are offsets from these sizes, so the table holds whatever the borders and
  // scroll bars take from the 400 x 300 window.
  const Integer w = viewer->ClientWidth(), h = viewer->ClientHeight();
  struct Case {
    // Up to 20 pixels outside gives one unit per step and 21 or more gives ten, with the sign
    // showing the direction. The far edge itself still counts as inside: with h = 296, y = 296
    // gives 0, 297 gives 1 and 317 gives 10.
    bool pastFarEdge;  // measured from the bottom/right edge instead of the top/left one
    Integer at, step;
  } cases[] = {{false, -21, -10}, {false, -20, -1}, {false, -1, -1}, {false, 0, 0}, {false, 10, 0},
               {true, 0, 0},      {true, 1, 1},      {true, 20, 1},    {true, 21, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at) + (c.pastFarEdge ? " past the far edge" : ""));
    // The other coordinate stays at 10, inside the window, so its delta has to be 0. The second
    // move also shows that a delta left by the first is reset and does not linger.
    viewer->MouseMove({}, 10, c.pastFarEdge ? h + c.at : c.at);
    EXPECT_EQ(viewer->VScrollDelta(), c.step);
    EXPECT_EQ(viewer->HScrollDelta(), 0);
    viewer->MouseMove({}, c.pastFarEdge ? w + c.at : c.at, 10);
    EXPECT_EQ(viewer->HScrollDelta(), c.step);
    EXPECT_EQ(viewer->VScrollDelta(), 0);
  }
}

TEST_F(ViewerInputTest, TimerScrollsWhileTheLeftButtonIsHeldOutside) {
  // Starting at position 100 leaves room to scroll up; at 0 the negative steps below could not
  // move the view.
  viewer->SetVScrollPos(100);
  H().MouseMove(Screen(10, 10));
  H().MouseDown(platform::mbLeft, Screen(10, 10));
  H().Pump();
  EXPECT_TRUE(viewer->ScrollTimerActive());
  // Read after the press, so the steps are counted from wherever the press left the view.
  const Integer start = viewer->VScrollPos();
  // Traced from 100: y = -21 moves to 90, y = -5 to 89, and y = 50 is back inside and leaves it at
  // 89.
  struct Step {
    Integer y, moved;
  } steps[] = {{-21, -10}, {-5, -1}, {50, 0}};
  Integer expected = start;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.y);
    H().MouseMove(Screen(10, s.y));
    // Each wait must let exactly one scroll step through; two steps at y = -21 would move 20 units
    // and fail the check.
    H().Advance(100);
    expected += s.moved;
    EXPECT_EQ(viewer->VScrollPos(), expected);
  }
  H().MouseUp(platform::mbLeft, Screen(10, 50));
  H().Pump();
  EXPECT_FALSE(viewer->ScrollTimerActive());
  // This position scrolled ten units per step while the button was down. Three times the earlier
  // wait without any movement shows that the release ended the scrolling.
  H().MouseMove(Screen(10, -21));
  H().Advance(300);
  EXPECT_EQ(viewer->VScrollPos(), expected);
  // Clearing the document stops a running timer too.
  viewer->ActivateScrollTimer(true);
  EXPECT_TRUE(viewer->ScrollTimerActive());
  viewer->Clear();
  EXPECT_FALSE(viewer->ScrollTimerActive());
  // With auto-scrolling switched off for the process, nothing starts it.
  ZTAutoScrollEnabled = false;
  viewer->ActivateScrollTimer(true);
  EXPECT_FALSE(viewer->ScrollTimerActive());
  // The switch belongs to the process, so it is turned on again for later tests. The check above
  // is an EXPECT and not an ASSERT, so a failure there still reaches this line.
  ZTAutoScrollEnabled = true;
}

TEST_F(ViewerInputTest, PressSoonAfterADoubleClickIsATripleClick) {
  // Sets the limit explicitly, so that the 100 ms wait below falls inside it and the 600 ms wait
  // outside it.
  platform::SetDoubleClickTime(500);
  viewer->SetVScrollPos(0);
  Integer presses = 0;
  // A press that the viewer takes as a triple click never reaches this handler, so the counter
  // tells the two kinds of press apart.
  viewer->OnMouseDown = [&](platform::TObject*, platform::TMouseButton, TShiftState, Integer, Integer) { ++presses; };
  const TPoint p = Screen(30, 12);  // on "First paragraph with words"
  H().MouseMove(p);
  H().Click(platform::mbLeft, p);
  H().Advance(50);
  H().Click(platform::mbLeft, p);  // the double click
  H().Pump();
  // Offsets count from 1 and the end lies after the last selected character, so 1 to 6 is "First".
  // The triple click keeps the start and moves the end to 27, just after the 26 characters of the
  // paragraph.
  SetSelectionBounds(*viewer->ZTData, 0, 1, 0, 6);  // a word, as a double click leaves it
  const Integer pressesBefore = presses;
  H().Advance(100);
  H().MouseDown(platform::mbLeft, p);
  H().Pump();
  EXPECT_EQ(presses, pressesBefore);  // swallowed
  EXPECT_EQ(Sel(), (std::vector<Integer>{0, 1, 0, 27}));
  H().MouseUp(platform::mbLeft, p);
  H().Pump();
  // A double click, then a press after 600 ms: an ordinary press.
  H().Advance(1000);
  // The second of waiting before this click separates it from the triple click above, so that a
  // new sequence begins here.
  H().Click(platform::mbLeft, p);
  H().Advance(50);
  H().Click(platform::mbLeft, p);
  // 600 ms is past the 500 ms limit, so the next press is counted by OnMouseDown like any other.
  H().Advance(600);
  const Integer before = presses;
  H().MouseDown(platform::mbLeft, p);
  H().Pump();
  EXPECT_EQ(presses, before + 1);
  H().MouseUp(platform::mbLeft, p);
  H().Pump();
}

TEST_F(ViewerInputTest, RightClickOpensTheFirstMenuUpTheParentsUnlessHandled) {
  platform::TPopupMenu menu;
  // The viewer has no menu of its own yet, so the search has to go up to the form to find this
  // one.
  form->SetPopupMenu(&menu);
  Integer popups = 0, handlerCalls = 0;
  bool ignoringMouseLeave = false;
  // The flag is sampled while the menu is opening, because it is set only around the popup and is
  // cleared again by the time the click returns.
  menu.OnPopup = [&](platform::TObject*) {
    ++popups;
    ignoringMouseLeave = viewer->Flags.Contains(ztflIgnoreMouseLeave);
  };
  // Leaves the handled argument alone, so the menu still opens after the handler has run.
  viewer->OnContextPopup = [&](platform::TObject*, TPoint, bool&) { ++handlerCalls; };
  H().Click(platform::mbRight, Screen(20, 30));
  H().Pump();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(handlerCalls, 1);  // the window's context-menu message adds no second call
  EXPECT_EQ(menu.PopupComponent(), viewer.get());
  EXPECT_EQ(menu.PopupPoint(), Screen(20, 30));
  EXPECT_TRUE(ignoringMouseLeave);
  EXPECT_FALSE(viewer->Flags.Contains(ztflIgnoreMouseLeave));
  // A handler that handles it: no menu; it gets the point in the viewer's client coordinates.
  TPoint seen{};
  viewer->OnContextPopup = [&](platform::TObject*, TPoint p, bool& handled) {
    seen = p;
    handled = true;
  };
  // The point differs from the first click's, so the coordinates checked below belong to this one.
  H().Click(platform::mbRight, Screen(25, 35));
  H().Pump();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(seen, (TPoint{25, 35}));
  // A menu of the viewer's own comes first; one without AutoPopup shows nothing.
  viewer->OnContextPopup = nullptr;
  platform::TPopupMenu own;
  own.AutoPopup = false;
  Integer ownPopups = 0;
  own.OnPopup = [&](platform::TObject*) { ++ownPopups; };
  viewer->SetPopupMenu(&own);
  H().Click(platform::mbRight, Screen(20, 30));
  H().Pump();
  // The viewer's own menu ends the search even though it may not open by itself: the form's menu
  // is not used in its place, and its count stays at 1.
  EXPECT_EQ(ownPopups, 0);
  EXPECT_EQ(popups, 1);
}

// The right click's menu is shown with its items, and the item picked there runs.
TEST_F(ViewerInputTest, AnItemPickedFromTheRightClicksMenuRuns) {
  platform::TPopupMenu menu;
  std::vector<std::string> ran;
  menu.Items().Add(u"&Copy", [&](platform::TObject*) { ran.push_back("copy"); }, u"Ctrl+C");
  menu.Items().Add(u"Select &All", [&](platform::TObject*) { ran.push_back("select all"); });
  viewer->SetPopupMenu(&menu);
  // Plays the user's part: it receives the menu being shown and returns the item to pick.
  H().OnPopupMenu = [&](platform::TPopupMenu& shown, TPoint at) -> platform::TMenuItem* {
    EXPECT_EQ(at, Screen(20, 30));
    EXPECT_EQ(shown.PopupComponent(), viewer.get());
    // The item is looked up without the ampersand that marks the access key in its caption,
    // "Select &All".
    return shown.Items().Find(u"Select All");
  };
  H().Click(platform::mbRight, Screen(20, 30));
  H().Pump();
  EXPECT_EQ(ran, std::vector<std::string>{"select all"});
  EXPECT_EQ(H().MenusShown(), 1);
}

TEST_F(ViewerInputTest, ClipboardShortcuts) {
  const TShiftState none, ctrl{platform::ssCtrl}, ctrlAlt{platform::ssCtrl, platform::ssAlt},
      shift{platform::ssShift}, ctrlShift{platform::ssCtrl, platform::ssShift};
  // Every row is tried against all three functions, so it also shows that a combination belongs to
  // no other command. Ctrl+Alt must not match, because Windows reports AltGr as Ctrl+Alt and
  // characters typed with it would be lost.
  struct Case {
    const char* name;
    TShiftState shift;
    platform::Word key;
    bool copy, cut, paste;
  } cases[] = {
      {"Ctrl+C", ctrl, 'C', true, false, false},
      {"Ctrl+Insert", ctrl, platform::VK_INSERT, true, false, false},
      {"Ctrl+Alt+C", ctrlAlt, 'C', false, false, false},
      {"C", none, 'C', false, false, false},
      {"Ctrl+X", ctrl, 'X', false, true, false},
      {"Shift+Delete", shift, platform::VK_DELETE, false, true, false},
      {"Ctrl+Shift+Delete (Shift is among the keys)", ctrlShift, platform::VK_DELETE, false, true, false},
      {"Ctrl+V", ctrl, 'V', false, false, true},
      {"Ctrl+Alt+V", ctrlAlt, 'V', false, false, false},
      {"Shift+Insert", shift, platform::VK_INSERT, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsCopyShortcut(c.shift, c.key), c.copy);
    EXPECT_EQ(IsCutShortcut(c.shift, c.key), c.cut);
    EXPECT_EQ(IsPasteShortcut(c.shift, c.key), c.paste);
  }
}

TEST_F(ViewerInputTest, TabMovesOnOnlyWithTheKeysOfTheTabNavigation) {
  std::vector<std::string> log;
  // A second control on the form, placed below the viewer, gives the focus somewhere to go when
  // Tab moves on.
  platform::uitest::LogControl after(form.get(), form.get(), &log, "after", {0, 400, 50, 20});
  struct Case {
    const char* name;
    TZTTabNavigationType navigation;
    TShiftState shift;
    bool moves;
  } cases[] = {
      {"Tab with zttnTab", zttnTab, {}, true},
      {"Ctrl+Tab with zttnTab", zttnTab, {platform::ssCtrl}, false},
      {"Tab with zttnCtrlTab", zttnCtrlTab, {}, false},
      {"Ctrl+Tab with zttnCtrlTab", zttnCtrlTab, {platform::ssCtrl}, true},
      {"Alt+Ctrl+Tab with zttnCtrlTab", zttnCtrlTab, {platform::ssCtrl, platform::ssAlt}, false},
      {"no tab navigation", zttnNone, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer->SetTabNavigation(c.navigation);
    // An earlier case may have left the focus on the other control, so each case takes it back
    // first. Without that the final check could pass on an old result.
    viewer->SetFocus();
    ASSERT_TRUE(viewer->Focused());
    // Set anew for every case, so that nothing done to the variable in one round reaches the next.
    platform::Word key = platform::VK_TAB;
    viewer->KeyDown(key, c.shift);
    EXPECT_EQ(after.Focused(), c.moves);
  }
}

TEST_F(ViewerInputTest, DialogCodeAsksForTabsOnlyWithTabNavigation) {
  viewer->SetTabNavigation(zttnNone);
  EXPECT_EQ(viewer->Perform(platform::WM_GETDLGCODE), platform::DLGC_WANTARROWS);
  viewer->SetTabNavigation(zttnCtrlTab);
  EXPECT_EQ(viewer->Perform(platform::WM_GETDLGCODE), platform::DLGC_WANTARROWS | platform::DLGC_WANTTAB);
  viewer->ZTData->TopLevelFocusedZTData = viewer->ZTData;
  EXPECT_EQ(viewer->Perform(platform::WM_GETDLGCODE),
            platform::DLGC_WANTARROWS | platform::DLGC_WANTTAB | platform::DLGC_WANTALLKEYS);
  // The pointer was set by hand only to bring out the third answer, and is cleared before the
  // viewer is torn down.
  viewer->ZTData->TopLevelFocusedZTData = nullptr;
}

TEST_F(ViewerInputTest, TabOrderPutsTheViewerAmongItsEmbeddedControls) {
  // The vector is local to the test, so the controls are destroyed and leave their parent while
  // the viewer still exists.
  std::vector<std::unique_ptr<platform::uitest::LogControl>> children;
  for (const char* name : {"c0", "c1", "c2", "c3"})
    children.push_back(std::make_unique<platform::uitest::LogControl>(form.get(), viewer.get(), nullptr, name,
                                                                      platform::TRect{0, 0, 10, 10}));
  // The viewer can occur several times in the list, so entries are turned into names and the
  // viewer is recognised by its address.
  auto names = [&] {
    std::vector<platform::TWinControl*> list;
    viewer->GetTabOrderList(list);
    std::vector<std::string> out;
    for (platform::TWinControl* c : list) out.push_back(c == viewer.get() ? "viewer" : c->Name());
    return out;
  };
  viewer->SetTabNavigation(zttnTab);
  // With tab navigation the viewer follows the second child and every later one, so the focus
  // returns to it between controls. Without navigation it is left out altogether.
  EXPECT_EQ(names(), (std::vector<std::string>{"c0", "c1", "viewer", "c2", "viewer", "c3", "viewer"}));
  viewer->SetTabNavigation(zttnNone);
  EXPECT_EQ(names(), (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
}

TEST_F(ViewerInputTest, CopyShortcutCopiesTheSelection) {
  viewer->SetFocus();
  viewer->ZTData->SelectAll();
  // The clipboard model is one shared instance, so it is emptied first; the format found at the
  // end can then only come from this copy.
  platform::TClipboardModel::Instance().Open(this);
  platform::TClipboardModel::Instance().Empty(this);
  platform::TClipboardModel::Instance().Close(this);
  platform::Word key = 'C';
  viewer->KeyDown(key, {platform::ssCtrl});
  EXPECT_TRUE(platform::TClipboardModel::Instance().HasFormat(ClipboardFormatZTF()));
}

TEST_F(ViewerInputTest, DragRecordForgetsAnObjectFreedBeforeItArrives) {
  std::vector<std::string> seen;
  viewer->OnDragDrop = [&](TCustomZentrova*, platform::TObject* source, Integer x, Integer) {
    seen.push_back((source ? "source " : "none ") + std::to_string(x));
  };
  // One object dies before delivery and one outlives it, and the x values 1 and 2 tell their
  // records apart in the log.
  auto gone = std::make_unique<platform::TComponent>();
  platform::TComponent kept;
  viewer->PostDeferredEvent(std::make_unique<TZTDNDMessageData>(ztetDragDrop, 1, 0, gone.get()));
  viewer->PostDeferredEvent(std::make_unique<TZTDNDMessageData>(ztetDragDrop, 2, 0, &kept));
  // Freed after posting but before Pump delivers. The event must still fire, with a null source in
  // place of the dangling pointer.
  gone.reset();
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"none 1", "source 2"}));
  // A record's message that arrives at a viewer that did not post it fires nothing.
  platform::PostMessage(viewer->Handle(), WM_ZTDEFERREDEVENT, 0, 12345);
  H().Pump();
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace zt::viewer_test
