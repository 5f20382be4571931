// The engines' setup forms on a real X display: BeginDoc opens the engine's dialog as a centred
// dialog window of the designed size; xdotool's clicks choose a page, change its settings and
// press OK, and the engine takes them. The plain-text engine's "Text Setup", the PNG engine's
// "PNG Setup" (its Advanced page) and the HTML engine's navigator page are driven; a screenshot
// shows the navigator's colour in its swatch.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/formats/graphics/png_engine.h"
#include "export/formats/html/html_engine.h"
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

// Clicks the list entry that chooses page `index`.
bool ClickPageEntry(TCustomForm& form, Integer index) {
  auto& list = NamedControl<TListBox>(form, "lstPages");
  const TRect entry = list.ItemRect(index);
  return ClickAt(list, {entry.left + 4, entry.top + 4});
}

using Step = std::function<bool(TCustomForm&)>;

// What driving an engine's setup form found.
struct DriveResult {
  std::string geometry;  // of the dialog window, as xdotool's --shell output
  bool clicked = true;   // every step ran and the dialog came
};

// Begins a document on `engine`, whose setup form `formName` (window title `title`) takes
// `steps` one after the other. Model timers run inside the dialog's modal loop: one step every
// few ticks, so that each click is handled before the next.
DriveResult DriveSetupForm(ox::ToxCustomDocumentEngine& engine, const std::string& formName, const std::string& title,
                           const std::vector<Step>& steps) {
  DriveResult result;
  int ticks = 0;
  const int lastTick = 5 * static_cast<int>(steps.size());
  const WPARAM timer = SetTimer(0, 0, 100, [&](HWND, UINT, WPARAM, Cardinal) {
    ++ticks;
    TCustomForm* form = Screen().ActiveForm();
    if (!form || form->Name() != formName) {
      if (ticks == 300) result.clicked = false;  // the dialog never came
      return;
    }
    if (ticks == 300) form->SetModalResult(mrAbort);  // a click never arrived
    if (ticks % 5 != 0 || ticks > lastTick) return;
    if (ticks == 5) {
      const std::string xdotool = peer::FindTool("xdotool");
      const std::string name = "^" + title + "$";
      peer::RunTool({xdotool, "search", "--sync", "--onlyvisible", "--name", name});
      result.geometry =
          peer::RunTool({xdotool, "search", "--onlyvisible", "--name", name, "getwindowgeometry", "--shell"}).output;
    }
    result.clicked &= steps[static_cast<std::size_t>(ticks / 5 - 1)](*form);
  });
  engine.BeginDoc();
  KillTimer(0, timer);
  return result;
}

// Centred on the display at the dialogs' designed client size, as xdotool's --shell tells it.
std::string CentredGeometry() {
  const TPoint at = CentredOnDisplay(479, 458);
  return "X=" + std::to_string(at.x) + "\nY=" + std::to_string(at.y) + "\nWIDTH=479\nHEIGHT=458";
}

TEST_F(GtkSetupDialogPeer, TheTextSetupFormOpensCentredAndStoresWhatIsClicked) {
  ox::ToxTextEngine engine;
  TMemoryStream out;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
  const DriveResult run = DriveSetupForm(
      engine, "oxTextEngineDlg", "Text Setup",
      {[](TCustomForm& form) { return ClickPageEntry(form, 1); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "chkUseSeparator"), {6, 8}); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "chkTextSingleFile"), {6, 8}); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "btnOK"), {20, 12}); }});
  EXPECT_TRUE(run.clicked);
  ASSERT_EQ(engine.EngineStatus(), ox::esStarted);
  engine.EndDoc();
  EXPECT_NE(run.geometry.find(CentredGeometry()), std::string::npos) << run.geometry;
  EXPECT_TRUE(engine.UseSeparator());
  EXPECT_FALSE(engine.SingleFile());
  EXPECT_TRUE(engine.PageEndLines());
}

TEST_F(GtkSetupDialogPeer, ThePngSetupFormStoresTheAdvancedPageAsClicked) {
  ox::ToxPNGEngine engine;
  TMemoryStream out;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
  const DriveResult run = DriveSetupForm(
      engine, "oxPNGEngineDlg", "PNG Setup",
      {[](TCustomForm& form) { return ClickPageEntry(form, 3); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "chkPixelDimensions"), {6, 8}); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "chkTransparency"), {6, 8}); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "btnOK"), {20, 12}); }});
  EXPECT_TRUE(run.clicked);
  ASSERT_EQ(engine.EngineStatus(), ox::esStarted);
  engine.EndDoc();
  EXPECT_NE(run.geometry.find(CentredGeometry()), std::string::npos) << run.geometry;
  EXPECT_TRUE(engine.PixelDimensions().Enabled);
  EXPECT_TRUE(engine.Transparency().Enabled());
  EXPECT_EQ(engine.ColorType(), ox::ctRGB);
}

// The colour of a screen point in a screenshot of the root window, as ImageMagick reads it.
std::string ScreenColour(const std::string& shot, TPoint p) {
  return peer::RunTool({peer::FindTool("convert"), shot, "-format",
                        "%[hex:p{" + std::to_string(p.x) + "," + std::to_string(p.y) + "}]", "info:"})
      .output;
}

TEST_F(GtkSetupDialogPeer, TheHtmlSetupFormShowsTheNavigatorPageAndStoresWhatIsClicked) {
  ox::ToxHTMLEngine engine;
  TMemoryStream out;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&out);
  engine.Preferences().SetShowSetupDialog(true);
  engine.Navigator.LinkHoverBackColor = 0x00FF00;  // green
  peer::TempDir dir;
  const std::string shot = dir.File("html_setup.png");
  std::string swatchColour, showEnabled;
  const DriveResult run = DriveSetupForm(
      engine, "oxHTMLEngineDlg", "HTML Setup",
      {[](TCustomForm& form) { return ClickPageEntry(form, 4); },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "chkSingleFile"), {6, 8}); },
       [&](TCustomForm& form) {
         showEnabled = NamedControl<TControl>(form, "chkShowNavigator").Enabled() ? "enabled" : "disabled";
         peer::RunTool({peer::FindTool("import"), "-window", "root", shot});
         swatchColour = ScreenColour(shot, NamedControl<TControl>(form, "shpHoverBackColor").ClientToScreen({10, 8}));
         if (const char* keep = std::getenv("ZT_KEEP_SHOT"))
           std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
         return true;
       },
       [](TCustomForm& form) { return ClickAt(NamedControl<TControl>(form, "btnOK"), {20, 12}); }});
  EXPECT_TRUE(run.clicked);
  ASSERT_EQ(engine.EngineStatus(), ox::esStarted);
  engine.EndDoc();
  EXPECT_EQ(showEnabled, "enabled");
  EXPECT_EQ(swatchColour, "00FF00");  // the swatch shows the hover background in red, green, blue
  EXPECT_FALSE(engine.Preferences().SingleFile);
}

}  // namespace
}  // namespace platform
