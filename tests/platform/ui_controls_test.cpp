/*
 * Checks controls, forms and the application on the headless back end: when windows are made and
 * destroyed, what children take over from their parents, and how input, modal loops and closing
 * reach the program. Most tests follow one path: build a small tree of controls, queue input or
 * post a message, pump so that the handlers run, then compare the recorded strings in order. Small
 * recorder types note window messages, scroll messages and back end notices. State that belongs to
 * the whole application, such as the main form, has to be put back before a test's local forms go.
 */
#include "platform/ui/scroll_bars.h"
#include "platform/ui/window_registry.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiControlsTest = UiTest;

// Logs window creation and destruction messages by control name.
struct MessageLog {
  // Each line is the control's name and the message number: "F:1" is WM_CREATE for F, "F:2" its
  // WM_DESTROY.
  std::vector<std::string> lines;
  // The watcher keeps `this`, so the log must stay where it was built until its destructor removes
  // the watcher.
  MessageLog(std::initializer_list<UINT> wanted) : wanted_(wanted) {
    SetMessageWatcher([this](TControl* c, const TMessage& m) {
      for (UINT w : wanted_)
        if (m.Msg == w) lines.push_back(c->Name() + ":" + std::to_string(m.Msg));
    });
  }
  ~MessageLog() { SetMessageWatcher(nullptr); }

 private:
  std::vector<UINT> wanted_;
};

TEST_F(UiControlsTest, HandlesAreMadeOnDemandParentsFirst) {
  TForm form;
  form.SetName("F");
  TWinControl panel(&form);
  panel.SetName("P");
  panel.SetParent(&form);
  TCustomControl inner(&form);
  inner.SetName("I");
  inner.SetParent(&panel);
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(inner.HandleAllocated());
  EXPECT_EQ(inner.Perform(WM_GETDLGCODE), 0);  // Perform needs no window

  MessageLog log({WM_CREATE, WM_DESTROY});
  // Asking for the innermost handle makes the whole chain, from the form down, since a child
  // window needs its parent's window first.
  HWND h = inner.Handle();
  EXPECT_NE(h, 0u);
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_TRUE(panel.HandleAllocated());
  EXPECT_EQ(FindControl(h), &inner);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"F:1", "P:1", "I:1"}));
  EXPECT_TRUE(inner.WindowStyle() & WS_CHILD);
  EXPECT_FALSE(form.WindowStyle() & WS_CHILD);

  log.lines.clear();
  panel.RecreateWnd();  // children go down and come back with it
  EXPECT_EQ(log.lines, (std::vector<std::string>{"I:2", "P:2", "P:1", "I:1"}));
  EXPECT_FALSE(IsWindow(h));
  // Recreating gives a new handle, so one read earlier must not be kept across RecreateWnd.
  EXPECT_NE(inner.Handle(), h);

  log.lines.clear();
  inner.SetParent(nullptr);  // a control without a parent has no window
  EXPECT_FALSE(inner.HandleAllocated());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"I:2"}));
  inner.SetParent(&panel);  // the parent has one: so does the child at once
  EXPECT_TRUE(inner.HandleAllocated());
}

TEST_F(UiControlsTest, ChildrenOutliveTheirParentWithoutIt) {
  auto panel = std::make_unique<TWinControl>();
  // Lives on the stack, so the parent's destructor may only unlink it; deleting it would free
  // memory that was never allocated.
  TCustomControl child;
  child.SetParent(panel.get());
  panel.reset();
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_FALSE(child.Showing());
}

TEST_F(UiControlsTest, OwnerFreesItsControls) {
  auto form = std::make_unique<TForm>();
  auto* a = new TCustomControl(form.get());
  a->SetParent(form.get());
  auto* b = new TCustomControl(form.get());
  // Owned by the form but placed inside `a`, so owner and parent differ and the teardown has to
  // keep both links right.
  b->SetParent(a);
  form->Show();
  b->SetTabStop(true);
  // Puts the focus inside the tree about to be destroyed; afterwards no window may still hold it.
  b->SetFocus();
  form.reset();  // no leaks or dangling parents under the sanitizer
  EXPECT_EQ(GetFocus(), 0u);
}

TEST_F(UiControlsTest, ParentFontColorAndShowHintFlowDown) {
  TForm form;
  TWinControl panel(&form);
  panel.SetParent(&form);
  TCustomControl child(&form);
  child.SetParent(&panel);
  form.Font().SetName("Arial");
  form.Font().SetHeight(-20);
  EXPECT_EQ(child.Font().Name(), "Arial");
  EXPECT_EQ(child.Font().Height(), -20);
  EXPECT_TRUE(child.ParentFont());
  // Changing the child's own font is enough to cut it off from its parent: ParentFont turns false
  // without being set, and the later -30 reaches only the panel.
  child.Font().SetHeight(-9);  // its own font from now on
  EXPECT_FALSE(child.ParentFont());
  form.Font().SetHeight(-30);
  EXPECT_EQ(child.Font().Height(), -9);
  EXPECT_EQ(panel.Font().Height(), -30);

  child.SetParentColor(true);
  panel.SetColor(clRed);
  EXPECT_EQ(child.Color(), clRed);
  child.SetColor(clBlue);
  EXPECT_FALSE(child.ParentColor());
  panel.SetColor(clLime);
  EXPECT_EQ(child.Color(), clBlue);

  form.SetShowHint(true);
  // Gets its parent after the form's hint flag was set, so the value has to be taken over in
  // SetParent and not just when the flag changes.
  TCustomControl late(&form);
  late.SetParent(&form);
  EXPECT_TRUE(late.ShowHint());
}

TEST_F(UiControlsTest, ContextMenuFromRightButtonAndKeyboard) {
  auto form = MakeForm(0, 0, 200, 100);
  TCustomControl c(form.get());
  c.SetParent(form.get());
  c.SetBounds(10, 10, 50, 50);
  c.SetTabStop(true);
  std::vector<std::string> seen;
  c.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { seen.push_back("up"); };
  // Leaves `handled` alone, which is what passes the popup on to the form; the form's handler sets
  // it and so ends the search.
  c.OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
    seen.push_back("popup " + std::to_string(p.x) + "," + std::to_string(p.y));
  };
  form->OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
    seen.push_back("form popup");
    handled = true;
  };
  // The form sits at (0, 0) and the control at (10, 10), so the click at (20, 30) arrives as (10,
  // 20).
  H().Click(mbRight, {20, 30});
  H().Pump();
  // After the release; unhandled, the parent gets its turn.
  EXPECT_EQ(seen, (std::vector<std::string>{"up", "popup 10,20", "form popup"}));
  seen.clear();
  c.SetFocus();
  // A popup from the keyboard has no mouse point and reports (-1, -1) instead.
  H().PressKey(VK_APPS);
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"popup -1,-1", "form popup"}));
}

TEST_F(UiControlsTest, LeavingEveryWindowSendsMouseLeave) {
  auto form = MakeForm(0, 0, 100, 100);
  std::vector<std::string> seen;
  form->OnMouseEnter = [&](TObject*) { seen.push_back("enter"); };
  form->OnMouseLeave = [&](TObject*) { seen.push_back("leave"); };
  H().MouseMove({50, 50});
  // Both this point and the next are outside the 100 by 100 form, yet only the first crossing
  // gives a leave.
  H().MouseMove({500, 500});
  H().MouseMove({500, 600});
  H().Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_EQ(Screen().MouseControl(), nullptr);
}

// Records scroll messages as bar, code, the position carried in the message and the full tracking
// position, and keeps them from the base class. Other messages take the normal way.
class ScrollLog : public TCustomControl {
 public:
  std::vector<std::string> seen;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_VSCROLL || m.Msg == WM_HSCROLL) {
      SCROLLINFO si;
      // The message has only 16 bits for the position, so the full value is asked from the scroll
      // bar while the message is being handled.
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(Handle(), m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, si);
      seen.push_back(std::string(m.Msg == WM_VSCROLL ? "v" : "h") + std::to_string(LoWord(m.WParam)) + " " +
                     std::to_string(static_cast<std::int16_t>(HiWord(m.WParam))) + " track " +
                     std::to_string(si.nTrackPos));
      return;
    }
    TCustomControl::WndProc(m);
  }
};

TEST_F(UiControlsTest, ScrollBarInputArrivesAsScrollMessages) {
  auto form = MakeForm(0, 0, 200, 100);
  ScrollLog c;
  c.SetParent(form.get());
  c.SetBounds(0, 0, 100, 100);
  InputScrollBar(c.Handle(), SB_VERT, SB_LINEDOWN);
  H().Pump();
  // In 16 signed bits 40000 wraps to 40000 - 65536 = -25536, while the tracking position keeps
  // 40000. Code that scrolls long content has to read the latter.
  InputScrollBar(c.Handle(), SB_VERT, SB_THUMBTRACK, 40000);  // beyond 16 bits
  H().Pump();
  InputScrollBar(c.Handle(), SB_HORZ, SB_ENDSCROLL);
  H().Pump();
  EXPECT_EQ(c.seen, (std::vector<std::string>{"v1 0 track 0", "v5 -25536 track 40000", "h8 0 track 0"}));
}

TEST_F(UiControlsTest, ShowModalPumpsUntilAResult) {
  auto owner = MakeForm(0, 0, 100, 100);
  TForm dialog;
  std::vector<TModalResult> results;
  int idles = 0;
  // Called when the modal loop runs out of input. The first call only gives it a key press, so the
  // loop goes round again; the second sets the result that ends it.
  H().OnModalIdle = [&](TCustomForm& f) {
    ++idles;
    EXPECT_FALSE(owner->Enabled());
    EXPECT_TRUE(f.Modal());
    H().PressKey(VK_RETURN);  // some input, then an answer
    if (idles == 2) f.SetModalResult(mrOk);
    return true;
  };
  results.push_back(dialog.ShowModal());
  EXPECT_EQ(idles, 2);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(owner->Enabled());
  EXPECT_EQ(Screen().ActiveForm(), owner.get());

  // Closing without a result counts as mrCancel, and the mrOk of the run before must not come
  // back.
  H().OnModalIdle = [&](TCustomForm& f) {
    f.Close();
    return true;
  };
  results.push_back(dialog.ShowModal());
  H().OnModalIdle = nullptr;  // nobody answers: cancelled instead of hanging
  results.push_back(dialog.ShowModal());
  EXPECT_EQ(results, (std::vector<TModalResult>{mrOk, mrCancel, mrCancel}));
  // ShowModal takes only a form that is not yet visible, so this Show makes the next call throw.
  dialog.Show();
  EXPECT_THROW(dialog.ShowModal(), EInvalidOperation);
}

// A window recording what the back end is told about it.
class WindowChanges : public THeadlessBackend {
 public:
  // Keeps repeated handles, so a test can count the notices as well as see which window they were
  // for.
  std::vector<HWND> changed;
  void WindowChanged(HWND wnd) override { changed.push_back(wnd); }
};

TEST_F(UiControlsTest, CloseBoxClosesAndTheMainFormEndsTheApplication) {
  auto main = MakeForm(0, 0, 100, 100);
  auto other = MakeForm(200, 0, 100, 100);
  Application().SetMainForm(main.get());
  // One answer for each close of the main form, in order: the first refuses, the second lets the
  // application end.
  std::vector<TCloseAction> answers{caNone, caHide};
  int asked = 0;
  main->OnClose = [&](TObject*, TCloseAction& action) { action = answers[static_cast<std::size_t>(asked++)]; };
  // WM_CLOSE (the close box) closes a form; another form just hides.
  PostMessage(other->Handle(), WM_CLOSE);
  H().Pump();
  EXPECT_FALSE(other->Visible());
  EXPECT_FALSE(Application().Terminated());
  // The main form's OnClose can refuse; otherwise the application ends, the form stays.
  PostMessage(main->Handle(), WM_CLOSE);
  H().Pump();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Application().Terminated());
  PostMessage(main->Handle(), WM_CLOSE);
  H().Pump();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(Application().Terminated());
  EXPECT_TRUE(main->Visible());
  // The application object outlives this test, so its pointer to the local form and its terminated
  // flag are both reset before the form is destroyed.
  Application().SetMainForm(nullptr);
  Application().ResetTerminated();
}

TEST_F(UiControlsTest, TitleAndWindowStateReachTheBackEnd) {
  // The back end's ownership passes to SetUiBackend on the next line; this pointer is only for
  // reading what was recorded.
  auto* backend = new WindowChanges;
  SetUiBackend(std::unique_ptr<TUiBackend>(backend));
  TForm form;
  form.SetCaption(u"before the window");
  form.SetWindowState(wsMaximized);
  EXPECT_TRUE(backend->changed.empty());  // nothing to tell without a window
  form.Show();
  // Drops whatever showing the window reported, so that only the changes below are counted.
  backend->changed.clear();
  form.SetCaption(u"Title");
  form.SetWindowState(wsMaximized);  // unchanged: no news
  form.SetWindowState(wsNormal);
  // Two notices for three calls: the caption and the change to wsNormal. Setting wsMaximized again
  // tells nothing.
  EXPECT_EQ(backend->changed, (std::vector<HWND>{form.Handle(), form.Handle()}));
  EXPECT_EQ(form.WindowState(), wsNormal);
  // The form was never sized, so 320 is its default width, and going through wsMaximized did not
  // alter it.
  EXPECT_EQ(form.Width(), 320);  // the headless back end keeps the bounds
}

}  // namespace
}  // namespace platform::uitest
