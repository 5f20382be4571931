// The plain-text engine's setup form on a real X display: BeginDoc opens "Text Setup" as a
// centred dialog window of the designed size; xdotool's clicks choose the Formatting page,
// turn on separator mode and one file per page and press OK, and the engine takes them.
#include <memory>
#include <string>

#include "export/formats/text/text_engine.h"
#include "platform/ui/forms.h"
#include "platform/ui/responder.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/timers.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {
namespace {

using GtkSetupDialogPeer = GtkPeerTest;

// Moves the pointer to a control's client point and clicks there.
bool ClickAt(TControl& c, TPoint p) {
  const TPoint s = c.ClientToScreen(p);
  return peer::RunTool({peer::FindTool("xdotool"), "mousemove", "--sync", std::to_string(s.x), std::to_string(s.y),
                        "click", "1"})
             .exitCode == 0;
}

TEST_F(GtkSetupDialogPeer, TheTextSetupFormOpensCentredAndStoresWhatIsClicked) {
  ox::ToxTextEngine engine;
  TMemoryStream out;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
  std::string geometry;
  int ticks = 0;
  bool clicked = true;
  // Model timers run inside the dialog's modal loop: one step every few ticks, so that each
  // click is handled before the next.
  const WPARAM timer = SetTimer(0, 0, 100, [&](HWND, UINT, WPARAM, Cardinal) {
    ++ticks;
    TCustomForm* form = Screen().ActiveForm();
    if (!form || form->Name() != "oxTextEngineDlg") {
      if (ticks == 300) clicked = false;  // the dialog never came
      return;
    }
    if (ticks == 300) form->SetModalResult(mrAbort);  // a click never arrived
    if (ticks % 5 != 0 || ticks > 20) return;
    const std::string xdotool = peer::FindTool("xdotool");
    switch (ticks / 5) {
      case 1: {
        peer::RunTool({xdotool, "search", "--sync", "--onlyvisible", "--name", "^Text Setup$"});
        geometry = peer::RunTool({xdotool, "search", "--onlyvisible", "--name", "^Text Setup$", "getwindowgeometry",
                                  "--shell"})
                       .output;
        auto& list = NamedControl<TListBox>(*form, "lstPages");
        const TRect entry = list.ItemRect(1);
        clicked &= ClickAt(list, {entry.left + 4, entry.top + 4});
        break;
      }
      case 2: clicked &= ClickAt(NamedControl<TControl>(*form, "chkUseSeparator"), {6, 8}); break;
      case 3: clicked &= ClickAt(NamedControl<TControl>(*form, "chkTextSingleFile"), {6, 8}); break;
      case 4: clicked &= ClickAt(NamedControl<TControl>(*form, "btnOK"), {20, 12}); break;
    }
  });
  engine.BeginDoc();
  KillTimer(0, timer);
  EXPECT_TRUE(clicked);
  ASSERT_EQ(engine.EngineStatus(), ox::esStarted);
  engine.EndDoc();
  // Centred on the 1024 x 768 screen at its designed client size.
  EXPECT_NE(geometry.find("X=272\nY=155\nWIDTH=479\nHEIGHT=458"), std::string::npos) << geometry;
  EXPECT_TRUE(engine.UseSeparator());
  EXPECT_FALSE(engine.SingleFile());
  EXPECT_TRUE(engine.PageEndLines());
}

}  // namespace
}  // namespace platform
