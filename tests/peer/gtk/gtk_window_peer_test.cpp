// The GTK back end on a real X display (Xvfb, see run_on_xvfb.sh): a form with a panel, a
// button, an edit and a label opens through the back end; a screenshot of the root window
// (ImageMagick's import) shows the button face, the panel and the label's text where the model
// put them; xdotool's typing reaches the edit (also through the input method), its click fires
// the button's OnClick, a modal dialog is a fixed window above its owner, and closing the main
// form ends the application's loop and takes the window off the screen.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/rtl/codepage.h"
#include "platform/ui/input_method.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/timers.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {
namespace {

constexpr char kTitle[] = "Zentrova GTK peer";
constexpr TColor kPanelColor = 0x00FFDCC8;  // a light blue no standard colour has

class GtkWindowPeer : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    form = std::make_unique<TForm>();
    form->SetCaption(u"Zentrova GTK peer");
    form->SetColor(clWindow);
    form->SetBounds(40, 30, 420, 220);
    panel = Add<TPanel>(form.get(), {10, 10, 400, 200});
    panel->SetColor(kPanelColor);
    button = Add<TButton>(panel, {230, 20, 340, 50});
    button->SetCaption(u"Press");
    button->OnClick = [this](TObject*) { ++clicks; };
    edit = Add<TEdit>(panel, {20, 20, 200, 44});
    label = Add<TLabel>(panel, {20, 100, 200, 120});
    label->SetCaption(u"Label text here");
    Application().SetMainForm(form.get());
    form->Show();
    ASSERT_TRUE(PumpUntil([this] {
      shot = TakeShot();
      return shot.valid && shot.At(button->ClientToScreen({6, 15})) == StdColor(clBtnFace);
    })) << "the form never showed its button";
  }

  void TearDown() override {
    if (form) Application().SetMainForm(nullptr);
    form.reset();
    GtkPeerTest::TearDown();
  }

  template <typename C>
  C* Add(TWinControl* parent, TRect bounds) {
    auto* c = new C(form.get());
    c->SetParent(parent);
    c->SetBoundsRect(bounds);
    return c;
  }

  // Moves the pointer to a control's client point and clicks there.
  static bool ClickAt(TControl& c, TPoint p) {
    TPoint s = c.ClientToScreen(p);
    return RunsWell({peer::FindTool("xdotool"), "mousemove", "--sync", std::to_string(s.x), std::to_string(s.y), "click", "1"});
  }

  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TButton* button = nullptr;
  TEdit* edit = nullptr;
  TLabel* label = nullptr;
  int clicks = 0;
  Shot shot;
};

TEST_F(GtkWindowPeer, ScreenShowsTheControlsWhereTheModelPutsThem) {
  // The window lies where the model says: the form's own colour at its corner, the panel's
  // inside its bevel, the button's face beside its caption.
  EXPECT_EQ(shot.At(form->ClientToScreen({3, 3})), StdColor(clWindow));
  EXPECT_EQ(shot.At(panel->ClientToScreen({200, 150})), kPanelColor);
  EXPECT_EQ(shot.At(button->ClientToScreen({6, 15})), StdColor(clBtnFace));
  EXPECT_EQ(shot.At(button->ClientToScreen({100, 5})), StdColor(clBtnFace));
  // The edit's white field.
  EXPECT_EQ(shot.At(edit->ClientToScreen({150, 12})), StdColor(clWindow));
  // The label's caption: dark text pixels inside its bounds, none in as big an empty strip below.
  auto darkIn = [&](TPoint topLeft) {
    int dark = 0;
    for (Integer y = 0; y < label->Height(); ++y)
      for (Integer x = 0; x < label->Width(); ++x) {
        TColor c = shot.At(panel->ClientToScreen({topLeft.x + x, topLeft.y + y}));
        dark += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
      }
    return dark;
  };
  EXPECT_GT(darkIn({label->Left(), label->Top()}), 30);
  EXPECT_EQ(darkIn({label->Left(), label->Top() + 40}), 0);
}

TEST_F(GtkWindowPeer, TypingReachesTheEdit) {
  ASSERT_TRUE(ClickAt(*edit, {10, 10}));
  ASSERT_TRUE(PumpUntil([this] { return edit->Focused(); })) << "the click did not focus the edit";
  ASSERT_TRUE(RunsWell({peer::FindTool("xdotool"), "type", "--delay", "20", "Hello gtk!"}));
  ASSERT_TRUE(RunsWell({peer::FindTool("xdotool"), "key", "BackSpace", "BackSpace"}));
  ASSERT_TRUE(RunsWell({peer::FindTool("xdotool"), "type", "--delay", "20", "X"}));
  PumpUntil([this] { return edit->Text() == u"Hello gtX"; });
  EXPECT_EQ(UTF16ToUTF8(edit->Text()), "Hello gtX");
  // What the edit now paints reaches the screen: dark text pixels in its field.
  ASSERT_TRUE(PumpUntil([this] {
    shot = TakeShot();
    int dark = 0;
    for (Integer x = 4; x < 80; ++x)
      for (Integer y = 4; y < 20; ++y) {
        TColor c = shot.At(edit->ClientToScreen({x, y}));
        dark += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
      }
    return dark > 30;
  })) << "the typed text never showed";
}

TEST_F(GtkWindowPeer, CompositionsShowWhereTheEditAsksAndArriveAsOneResult) {
  // GTK's simple input method (the test's GTK_IM_MODULE) composes a character from its code
  // after Ctrl+Shift+U; the keys of the composition are the input method's, not the edit's.
  std::vector<std::string> log;
  SetMessageWatcher([&](TControl* c, const TMessage& m) {
    if (c != edit) return;
    switch (m.Msg) {
      case WM_IME_STARTCOMPOSITION: log.push_back("start"); break;
      case WM_IME_COMPOSITION: log.push_back("result"); break;
      case WM_IME_ENDCOMPOSITION: log.push_back("end"); break;
      case WM_KEYDOWN:
        if (m.WParam != VK_SHIFT && m.WParam != VK_CONTROL) log.push_back("key " + std::to_string(m.WParam));
        break;
      case WM_CHAR: log.push_back("char " + std::to_string(m.WParam)); break;
      default: break;
    }
  });
  struct Unwatch {
    ~Unwatch() { SetMessageWatcher(nullptr); }
  } unwatch;
  ASSERT_TRUE(ClickAt(*edit, {10, 10}));
  ASSERT_TRUE(PumpUntil([this] { return edit->Focused(); })) << "the click did not focus the edit";
  COMPOSITIONFORM place;
  place.dwStyle = CFS_POINT;
  place.ptCurrentPos = {4, 40};  // below the edit, over the panel
  ASSERT_TRUE(ImmSetCompositionWindow(edit->Handle(), place));
  TPoint corner = edit->ClientToScreen({4, 40});
  std::string xdotool = peer::FindTool("xdotool");
  ASSERT_TRUE(RunsWell({xdotool, "key", "ctrl+shift+u"}));
  ASSERT_TRUE(RunsWell({xdotool, "type", "--delay", "20", "e9"}));
  // The composition so far shows in a framed white box with dark text at that place.
  EXPECT_TRUE(PumpUntil([&] {
    shot = TakeShot();
    int dark = 0;
    for (Integer y = 2; y < 18; ++y)
      for (Integer x = 2; x < 30; ++x) {
        TColor c = shot.At({corner.x + x, corner.y + y});
        dark += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
      }
    return shot.At({corner.x + 1, corner.y + 1}) == clWhite && shot.At({corner.x, corner.y + 1}) == clBlack && dark > 10;
  })) << "no composition window at the asked place";
  EXPECT_TRUE(edit->Text().empty());
  ASSERT_TRUE(RunsWell({xdotool, "key", "space"}));
  PumpUntil([&] { return !log.empty() && log.back() == "end"; });
  EXPECT_EQ(edit->Text(), u"\u00E9");
  EXPECT_EQ(log, (std::vector<std::string>{"start", "result", "char 233", "end"}));
  // The box is gone with the composition.
  EXPECT_TRUE(PumpUntil([&] {
    shot = TakeShot();
    return shot.At({corner.x + 1, corner.y + 1}) == kPanelColor;
  }));
}

TEST_F(GtkWindowPeer, ClicksAndDoubleClicksReachTheControls) {
  ASSERT_TRUE(ClickAt(*button, {30, 15}));
  PumpUntil([this] { return clicks > 0; });
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->Focused());
  // A double click beside the button is the panel's (the model makes it from two presses).
  int doubles = 0;
  panel->OnDblClick = [&doubles](TObject*) { ++doubles; };
  TPoint p = panel->ClientToScreen({200, 150});
  ASSERT_TRUE(RunsWell({peer::FindTool("xdotool"), "mousemove", "--sync", std::to_string(p.x), std::to_string(p.y),
                        "click", "--repeat", "2", "--delay", "60", "1"}));
  PumpUntil([&doubles] { return doubles > 0; });
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GtkWindowPeer, BoundsGoBothWaysBetweenFormAndWindow) {
  std::string xdotool = peer::FindTool("xdotool");
  auto geometry = [&] {
    peer::ToolResult r = peer::RunTool({xdotool, "search", "--onlyvisible", "--name", std::string("^") + kTitle + "$",
                                        "getwindowgeometry", "--shell"});
    return r.output;
  };
  // The model moves and sizes the form: the window follows.
  form->SetBounds(60, 50, 380, 240);
  EXPECT_TRUE(PumpUntil([&] {
    std::string g = geometry();
    return g.find("X=60\n") != std::string::npos && g.find("Y=50\n") != std::string::npos &&
           g.find("WIDTH=380\n") != std::string::npos && g.find("HEIGHT=240\n") != std::string::npos;
  })) << geometry();
  // The window is resized from outside (as a window manager would): the form follows and
  // its children align again.
  int resized = 0;
  form->OnResize = [&resized](TObject*) { ++resized; };
  panel->SetAlign(alClient);
  ASSERT_TRUE(RunsWell({xdotool, "search", "--onlyvisible", "--name", std::string("^") + kTitle + "$", "windowsize",
                        "300", "200"}));
  EXPECT_TRUE(PumpUntil([&] { return form->Width() == 300 && form->Height() == 200; }));
  EXPECT_GT(resized, 0);
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, 300, 200}));
  EXPECT_EQ(form->Left(), 60);
}

TEST_F(GtkWindowPeer, ModalDialogIsAFixedWindowAboveItsOwnerAndEndsWithTheButtonClickedOnIt) {
  TForm dialog;
  dialog.SetCaption(u"Peer modal");
  dialog.SetBounds(520, 60, 200, 120);
  dialog.SetBorderStyle(bsDialog);
  dialog.SetPosition(poScreenCenter);
  auto* ok = new TButton(&dialog);
  ok->SetParent(&dialog);
  ok->SetBounds(50, 40, 100, 30);
  ok->SetCaption(u"OK");
  ok->SetModalResult(mrOk);
  bool ownerDisabled = false;
  std::string properties, geometry;
  int ticks = 0;
  // Model timers run inside the modal loop: one clicks the button once its window is up.
  WPARAM timer = SetTimer(0, 0, 100, [&](HWND, UINT, WPARAM, Cardinal) {
    ++ticks;
    if (ticks == 2) {
      ownerDisabled = !form->Enabled();
      std::string xdotool = peer::FindTool("xdotool");
      RunsWell({xdotool, "search", "--sync", "--onlyvisible", "--name", "^Peer modal$"});
      properties = peer::RunTool({peer::FindTool("xprop"), "-name", "Peer modal"}).output;
      geometry = peer::RunTool({xdotool, "search", "--onlyvisible", "--name", "^Peer modal$", "getwindowgeometry",
                                "--shell"}).output;
      ClickAt(*ok, {50, 15});
    }
    if (ticks == 300) dialog.SetModalResult(mrAbort);  // the click never arrived
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  KillTimer(0, timer);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(form->Enabled());
  // Centred on the display, a dialog window that keeps its size, above the main form.
  const TPoint centred = CentredOnDisplay(200, 120);
  EXPECT_EQ(dialog.BoundsRect(), (TRect{centred.x, centred.y, centred.x + 200, centred.y + 120}));
  EXPECT_NE(geometry.find("X=" + std::to_string(centred.x) + "\nY=" + std::to_string(centred.y) +
                          "\nWIDTH=200\nHEIGHT=120"),
            std::string::npos)
      << geometry;
  EXPECT_NE(properties.find("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << properties;
  EXPECT_NE(properties.find("program specified minimum size: 200 by 120"), std::string::npos) << properties;
  EXPECT_NE(properties.find("program specified maximum size: 200 by 120"), std::string::npos) << properties;
  EXPECT_NE(properties.find("WM_TRANSIENT_FOR(WINDOW): window id #"), std::string::npos) << properties;
}

// Takes drops of text and tells what it saw.
class TextDropTarget : public TDropTarget {
 public:
  int entered = 0, left = 0;
  std::string dropped;
  void DragEnter(TDataObject&, UINT, TPoint, UINT& effect) override {
    ++entered;
    effect = DROPEFFECT_COPY;
  }
  void DragOver(UINT, TPoint, UINT& effect) override { effect = DROPEFFECT_COPY; }
  void DragLeave() override { ++left; }
  void Drop(TDataObject& data, UINT, TPoint, UINT& effect) override {
    dropped = data.GetData(CF_TEXT).value_or("");
    effect = DROPEFFECT_COPY;
  }
};

TEST_F(GtkWindowPeer, DragFromThePanelDropsOnTheEdit) {
  TextDropTarget target;
  ASSERT_TRUE(RegisterDragDrop(*edit, &target));
  Integer result = -1;
  UINT effect = DROPEFFECT_NONE;
  TPoint into = edit->ClientToScreen({40, 10});
  panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) {
    TMemoryDataObject data;
    data.SetData(CF_TEXT, std::string("dragged\0", 8));
    TDropSource source;
    // The drag runs its own loop over real input; a timer in it moves the pointer over the
    // edit, out of every window of the program (the drag keeps the pointer), back, and lets go.
    int ticks = 0;
    WPARAM timer = SetTimer(0, 0, 100, [&](HWND, UINT, WPARAM, Cardinal) {
      std::string xdotool = peer::FindTool("xdotool");
      auto moveTo = [&](Integer x, Integer y) {
        RunsWell({xdotool, "mousemove", "--sync", std::to_string(x), std::to_string(y)});
      };
      switch (++ticks) {
        case 2: moveTo(into.x, into.y); break;
        case 4: moveTo(form->Left() + form->Width() + 100, into.y); break;
        case 6: moveTo(into.x, into.y); break;
        case 8:
          moveTo(into.x + 5, into.y);
          RunsWell({xdotool, "mouseup", "1"});
          break;
        default: break;
      }
    });
    result = DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    KillTimer(0, timer);
  };
  TPoint from = panel->ClientToScreen({200, 150});
  ASSERT_TRUE(RunsWell({peer::FindTool("xdotool"), "mousemove", "--sync", std::to_string(from.x), std::to_string(from.y),
                        "mousedown", "1"}));
  PumpUntil([&] { return result != -1; });
  EXPECT_EQ(result, DRAGDROP_S_DROP);
  EXPECT_EQ(effect, static_cast<UINT>(DROPEFFECT_COPY));
  EXPECT_EQ(target.entered, 2);
  EXPECT_EQ(target.left, 1);
  EXPECT_EQ(target.dropped, std::string("dragged\0", 8));
  RevokeDragDrop(edit->Handle());
}

TEST_F(GtkWindowPeer, ClosingTheMainFormEndsTheLoopAndTheWindow) {
  std::string xdotool = peer::FindTool("xdotool");
  auto visible = [&] { return RunsWell({xdotool, "search", "--onlyvisible", "--name", std::string("^") + kTitle + "$"}); };
  ASSERT_TRUE(visible());
  bool asked = false;
  form->OnClose = [&](TObject*, TCloseAction&) { asked = true; };
  // What the window's close box sends.
  PostMessage(form->Handle(), WM_CLOSE);
  Application().Run();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Application().Terminated());
  Application().SetMainForm(nullptr);
  form.reset();
  EXPECT_TRUE(PumpUntil([&] { return !visible(); })) << "the window stayed on the screen";
  Application().ResetTerminated();
}

}  // namespace
}  // namespace platform
