// The demo's main form on a real X display: it opens with the sample, a screenshot shows the
// sample's first page (the page's white rectangle where the page-layout editor puts it, on the
// editor's own colour, with text on it), and the window's close box ends the application's
// loop and takes the window off the screen. A click in the text shows the blinking caret on the
// clicked line under the pointer, at the default width and in a window widened to 1600 pixels,
// and nothing blinks in the workspace beside the page; a typed letter appears where the caret
// was; a double-clicked word shows no caret. Copied text reaches other programs whole; the panel,
// buttons and setup dialogs take the desktop theme's colours. An export that had to change
// something of the document says what in a warning box.
#include <gtk/gtk.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/demo_engines.h"
#include "app/demo_form.h"
#include "export/core/engine/document_engine.h"
#include "export/core/settings/preferences.h"
#include "layout/selection.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/timers.h"
#include "platform/ui/input_state.h"
#include "platform/ui/window_registry.h"
#include "tests/peer/gtk/gtk_demo_fixture.h"

namespace platform {
namespace {

constexpr char kDemoTitle[] = "Pelloric Ombrexa - Nimbara Interface Demo";
constexpr TColor kEditorColor = 10070188;

class GtkDemoPeer : public GtkDemoFormTest {
 protected:
  void SetUp() override {
    GtkDemoFormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowDemo();
  }

  bool Visible() {
    return RunsWell(
        {peer::FindTool("xdotool"), "search", "--onlyvisible", "--name", std::string("^") + kDemoTitle + "$"});
  }
  // A shell command that waits (up to 30 s) until a window titled `title` is on the screen. The
  // search is retried: xdotool gives up when a window closes while it looks.
  static std::string WaitForWindow(const std::string& xdotool, const std::string& title) {
    return "i=0; until " + xdotool + " search --onlyvisible --name '^" + title +
           "$' >/dev/null 2>&1; do i=$((i+1)); [ $i -lt 150 ] || exit 1; sleep 0.2; done";
  }
  // Runs the user's steps in a shell while this program answers. When a step fails, Escape twice
  // closes what they left open, so that no modal dialog waits for input that never comes.
  static bool RunUserSteps(const std::string& xdotool, const std::string& steps) {
    return RunWhilePumping({"/bin/sh", "-c",
                            "( " + steps + " ) || { " + xdotool + " key Escape; sleep 0.5; " + xdotool +
                                " key Escape; exit 1; }"})
        .has_value();
  }
  // The window's size as the user sets it, through the window system.
  bool ResizeWindow(Integer width, Integer height) {
    return Xdotool({"search", "--sync", "--onlyvisible", "--name", std::string("^") + kDemoTitle + "$",
                    "windowsize", "--sync", std::to_string(width), std::to_string(height)}) &&
           PumpUntil([&] { return form->Width() == width && form->Height() == height; });
  }

  // The part of the page editor's page area (without its scroll bars) on the screen, in screen
  // coordinates.
  TRect EditorOnScreen(const Shot& shot) {
    nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
    const TRect client = edit.GetClientRect();
    const TPoint a = edit.ClientToScreen({client.left, client.top});
    const TPoint b = edit.ClientToScreen({client.right, client.bottom});
    return TRect{std::max(a.x, 0), std::max(a.y, 0), std::min(b.x, shot.width), std::min(b.y, shot.height)};
  }
  // The screen rectangle of the main document's line that starts with `start`, empty when no
  // line does.
  TRect LineStartingWith(const std::u16string& start) {
    nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
    zt::TZentrovaEdit& main = *edit.ZentrovaEdit();
    zt::TCustomZTFormattedData& data = *main.ZTData;
    for (Integer i = 0; i < data.DrawItems.Count(); ++i) {
      const zt::TZTDrawLineInfo& d = *data.DrawItems[i];
      if (!d.FromNewLine || d.Offs < 1) continue;
      const std::u16string text = data.GetItemTextW(d.ItemNo);
      if (text.compare(static_cast<std::size_t>(d.Offs - 1), start.size(), start) != 0) continue;
      // The line runs on over the drawing items up to the next line's first.
      Integer right = d.Left + d.Width;
      for (Integer j = i + 1; j < data.DrawItems.Count() && !data.DrawItems[j]->FromNewLine; ++j)
        right = data.DrawItems[j]->Left + data.DrawItems[j]->Width;
      const TPoint a = edit.ClientToScreen(edit.ConvertZTtoNMB(main.DocumentToClient({d.Left, d.Top})));
      const TPoint b = edit.ClientToScreen(edit.ConvertZTtoNMB(main.DocumentToClient({right, d.Top + d.Height})));
      return TRect{a.x, a.y, b.x, b.y};
    }
    return TRect{};
  }
  void ClickAt(TPoint screen) {
    ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y), "click", "1"}));
    Pump(800);
  }
  // The box around the pixels of `area` that differ between two shots; empty when none do.
  static TRect Changed(const Shot& a, const Shot& b, const TRect& area) {
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (Integer y = area.top; y < area.bottom; ++y)
      for (Integer x = area.left; x < area.right; ++x)
        if (a.At({x, y}) != b.At({x, y}))
          box = TRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    return box.left == INT_MAX ? TRect{} : box;
  }
  // The caret as the screen shows it: what blinks in `area` while nothing else happens, and a
  // shot taken with it off.
  struct Blink {
    TRect box;
    Shot off;
  };
  // Watches the area for a change between two shots: at least eight shots and three seconds,
  // some blink phases of the caret.
  Blink Blinking(const TRect& area) {
    Shot first = TakeShot();
    const Int64 until = UiBackend().Now() + 3000;
    for (int i = 0; i < 8 || UiBackend().Now() < until; ++i) {
      Pump(150);
      Shot next = TakeShot();
      const TRect box = Changed(first, next, area);
      if (box == TRect{}) continue;
      // The caret is drawn by inverting: the shot with it off is the lighter there.
      auto light = [&](const Shot& s) {
        long sum = 0;
        for (Integer y = box.top; y < box.bottom; ++y)
          for (Integer x = box.left; x < box.right; ++x) sum += s.At({x, y}) & 0xFF;
        return sum;
      };
      return Blink{box, light(first) > light(next) ? first : next};
    }
    return Blink{};
  }
};

TEST_F(GtkDemoPeer, TheSampleShowsAsPagesAndTheWindowCloses) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_GE(edit.PageCount(), 2);
  // The first page's visible part in screen coordinates.
  TRect page = edit.GetPageClientRect(1);
  const TRect client = edit.ClientRect();
  page = TRect{std::max(page.left, client.left), std::max(page.top, client.top), std::min(page.right, client.right),
               std::min(page.bottom, client.bottom)};
  ASSERT_GT(page.Width(), 100);
  ASSERT_GT(page.Height(), 100);
  const TPoint origin = edit.ClientToScreen({0, 0});
  const TRect screenPage{origin.x + page.left, origin.y + page.top, origin.x + page.right, origin.y + page.bottom};

  Shot shot;
  ASSERT_TRUE(PumpUntil([&] {
    shot = TakeShot();
    return shot.valid && shot.At({screenPage.left + 2, screenPage.top + 2}) == clWhite;
  })) << "the page never showed";
  // Beside the page the editor's colour; on it text.
  EXPECT_EQ(shot.At({screenPage.left - 3, screenPage.top + 2}), kEditorColor);
  int ink = 0;
  for (Integer y = screenPage.top; y < screenPage.bottom; ++y)
    for (Integer x = screenPage.left; x < screenPage.right; ++x)
      if (shot.At({x, y}) != clWhite) ++ink;
  EXPECT_GT(ink, page.Width() * page.Height() / 100) << "too little drawn on the page";
  // The buttons' captions sit on the panel.
  EXPECT_EQ(form->Button1->Caption(), u"Load ZTF/RTF File...");

  ASSERT_TRUE(Visible());
  PostMessage(form->Handle(), WM_CLOSE);
  Application().Run();
  EXPECT_TRUE(Application().Terminated());
  Application().SetMainForm(nullptr);
  form.reset();
  EXPECT_TRUE(PumpUntil([&] { return !Visible(); })) << "the window stayed on the screen";
  Application().ResetTerminated();
}

// The last line of the sample's first paragraph is left aligned: text typed into it moves only
// what follows the caret.
constexpr char16_t kLineStart[] = u"model can hold";

TEST_F(GtkDemoPeer, AClickInTheTextShowsTheCaretUnderThePointerAndTypingGoesThere) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  ASSERT_TRUE(ResizeWindow(1600, 700));
  const TRect line = LineStartingWith(kLineStart);
  ASSERT_GT(line.Width(), 400) << "the sample's line was not found";
  // The user's click: 700 pixels into the window, on the line.
  const TPoint click{form->ClientOrigin().x + 700, (line.top + line.bottom) / 2};
  ASSERT_GT(click.x, line.left + 50);
  ASSERT_LT(click.x, line.right - 50);
  ClickAt(click);
  ASSERT_EQ(edit.ActiveEditor(), edit.ZentrovaEdit());
  const Shot shot = TakeShot();
  ASSERT_TRUE(shot.valid);
  const TRect area = EditorOnScreen(shot);
  const Blink caret = Blinking(area);
  ASSERT_NE(caret.box, TRect{}) << "no caret blinks in the editor";
  EXPECT_LE(std::abs(caret.box.left - click.x), 6) << "caret box " << caret.box.left << "-" << caret.box.right;
  EXPECT_LE(caret.box.Width(), 3);
  EXPECT_LE(caret.box.top, click.y);
  EXPECT_GT(caret.box.bottom, click.y);
  EXPECT_GE(caret.box.top, line.top - 2);
  EXPECT_LE(caret.box.bottom, line.bottom + 2);
  // The workspace left of the page (inside the editor's frame) is the editor's colour alone.
  const Integer pageLeft = edit.ClientToScreen({edit.GetPageClientRect(1).left, 0}).x;
  ASSERT_GT(pageLeft - area.left, 100);
  for (Integer y = area.top + 2; y < area.bottom - 2; ++y)
    for (Integer x = area.left + 2; x < pageLeft; ++x)
      ASSERT_EQ(caret.off.At({x, y}), kEditorColor) << "at " << x << "," << y;

  // Typed, the letter stands where the caret was and the caret after it, on the same line;
  // the line's text before the caret stays where it was.
  zt::TZentrovaEdit& main = *edit.ZentrovaEdit();
  const Integer itemNo = main.CurItemNo(), offset = main.OffsetInCurItem();
  ASSERT_TRUE(Xdotool({"key", "--clearmodifiers", "W"}));
  ASSERT_TRUE(PumpUntil([&] { return main.OffsetInCurItem() == offset + 1; }));
  Pump(800);
  EXPECT_EQ(main.ZTData->GetItemTextW(itemNo).substr(static_cast<std::size_t>(offset - 1), 1), u"W");
  const Blink typed = Blinking(area);
  ASSERT_NE(typed.box, TRect{});
  EXPECT_EQ(typed.box.top, caret.box.top);
  EXPECT_GE(typed.box.left - caret.box.left, 8);
  EXPECT_LE(typed.box.left - caret.box.left, 16);
  const TRect band{line.left, caret.box.top, line.right, caret.box.bottom};
  EXPECT_EQ(Changed(caret.off, typed.off, TRect{band.left, band.top, caret.box.left - 1, band.bottom}), TRect{})
      << "the text before the caret moved";
  const TRect letter = Changed(caret.off, typed.off, TRect{caret.box.left - 1, band.top, typed.box.left, band.bottom});
  EXPECT_NE(letter, TRect{}) << "nothing drawn where the caret was";
}

TEST_F(GtkDemoPeer, AtTheDefaultWidthTheCaretIsOnTheClickedLine) {
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  const TRect line = LineStartingWith(kLineStart);
  ASSERT_GT(line.Width(), 300) << "the sample's line was not found";
  const TPoint click{line.left + 200, (line.top + line.bottom) / 2};
  ClickAt(click);
  const Shot shot = TakeShot();
  ASSERT_TRUE(shot.valid);
  const Blink caret = Blinking(EditorOnScreen(shot));
  ASSERT_NE(caret.box, TRect{}) << "no caret blinks in the editor";
  EXPECT_LE(std::abs(caret.box.left - click.x), 6);
  EXPECT_LE(caret.box.top, click.y);
  EXPECT_GT(caret.box.bottom, click.y);
  EXPECT_GE(caret.box.top, line.top - 2);
  EXPECT_LE(caret.box.bottom, line.bottom + 2);
}

// A double-click selects the word under the pointer, and the caret its first click placed
// goes: nothing blinks, nothing in the line shows the selection's inverse (what the caret drawn
// over it shows), and the page editor paints no caret.
TEST_F(GtkDemoPeer, ADoubleClickedWordShowsNoCaretInItsSelection) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  const TRect line = LineStartingWith(kLineStart);
  ASSERT_GT(line.Width(), 300) << "the sample's line was not found";
  const TPoint click{line.left + 200, (line.top + line.bottom) / 2};
  ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(click.x), std::to_string(click.y), "click", "--repeat",
                       "2", "--delay", "60", "1"}));
  zt::TZentrovaEdit& main = *edit.ZentrovaEdit();
  ASSERT_TRUE(PumpUntil([&] { return zt::SelectionExists(*main.ZTData, false, true); })) << "no word was selected";
  Pump(1500);
  const Shot shot = TakeShot();
  ASSERT_TRUE(shot.valid);
  EXPECT_EQ(Blinking(EditorOnScreen(shot)).box, TRect{}) << "something blinks in the selection";
  // The selection's colour: the commonest colour but the page's white around the click.
  std::map<TColor, int> counts;
  for (Integer y = line.top; y < line.bottom; ++y)
    for (Integer x = click.x - 20; x < click.x + 20; ++x)
      if (shot.At({x, y}) != clWhite) ++counts[shot.At({x, y})];
  ASSERT_FALSE(counts.empty()) << "the word does not look selected";
  const TColor selection =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  ASSERT_GT(counts[selection], 100) << "the word does not look selected";
  const TColor inverse = static_cast<TColor>(~static_cast<std::uint32_t>(selection) & 0xFFFFFF);
  int inverted = 0;
  for (Integer y = line.top; y < line.bottom; ++y)
    for (Integer x = line.left; x < line.right; ++x) inverted += shot.At({x, y}) == inverse;
  EXPECT_LE(inverted, 1) << "a caret is drawn in the selection";
  EXPECT_EQ(edit.PaintedCaretRect(), TRect{});
}

// Ctrl+C in the demo puts the selected text on the desktop's clipboard whole: Cyrillic and
// Hebrew come out of the UTF-8 text targets as they stand in the document.
TEST_F(GtkDemoPeer, CopiedCyrillicAndHebrewReachTheClipboardWhole) {
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  peer::TempDir dir;
  const std::string rtf = dir.File("scripts.rtf");
  {
    std::FILE* f = std::fopen(rtf.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // "Привет мир" and "שלום" as Unicode escapes.
    const char text[] =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
        "\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? \\u1084?\\u1080?\\u1088? "
        "\\u1513?\\u1500?\\u1493?\\u1501?\\par}";
    std::fputs(text, f);
    std::fclose(f);
  }
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  zt::TZentrovaEdit& main = *edit.ZentrovaEdit();
  // What "Load ZTF/RTF File..." does with an RTF file.
  edit.Clear();
  main.Clear();
  ASSERT_TRUE(main.LoadRTF(rtf));
  main.Format();
  ASSERT_EQ(main.ZTData->GetItemTextW(0).substr(0, 10), u"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440");
  const TRect line = LineStartingWith(u"\u041f\u0440\u0438");
  ASSERT_GT(line.Width(), 20) << "the line was not found";
  ClickAt({line.left + 5, (line.top + line.bottom) / 2});
  main.SelectAll();
  main.Invalidate();
  Pump(300);
  ASSERT_TRUE(Xdotool({"key", "--clearmodifiers", "ctrl+c"}));
  const std::string expected = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xbc\xd0\xb8\xd1\x80 "
                               "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
  for (const char* target : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
    SCOPED_TRACE(target);
    std::optional<std::string> text;
    ASSERT_TRUE(PumpUntil([&] {
      text = RunWhilePumping({peer::FindTool("xclip"), "-selection", "clipboard", "-o", "-t", target});
      return text && text->find(expected.substr(0, 6)) != std::string::npos;
    })) << "the clipboard holds " << (text ? *text : std::string("nothing"));
    EXPECT_NE(text->find(expected), std::string::npos) << *text;
  }
}

int Brightness(TColor c) {
  const std::uint32_t v = ColorToRGB(c);
  return (GetRValue(v) * 3 + GetGValue(v) * 6 + GetBValue(v)) / 10;
}

// Under GTK's dark variant the demo's own controls turn dark with the file chooser and the
// message boxes: the top panel, its buttons (with light captions) and an engine's setup dialog
// take the theme's colours; back in the light variant, the light ones.
TEST_F(GtkDemoPeer, ThePanelButtonsAndSetupDialogsFollowTheDesktopsDarkTheme) {
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  GtkSettings* settings = gtk_settings_get_default();
  struct LightAgain {
    GtkSettings* settings;
    ~LightAgain() { g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr); }
  } lightAgain{settings};
  const TPoint panel = form->Panel1->ClientToScreen({form->Button2->Left() + form->Button2->Width() + 60, 5});
  TButton& button = *form->Button2;
  const TPoint face = button.ClientToScreen({5, button.Height() / 2});
  const TRect caption{button.ClientToScreen({6, 6}).x, button.ClientToScreen({6, 6}).y,
                      button.ClientToScreen({button.Width() - 6, 0}).x, button.ClientToScreen({0, button.Height() - 6}).y};
  auto lightestInCaption = [&](const Shot& s) {
    int most = 0;
    for (Integer y = caption.top; y < caption.bottom; ++y)
      for (Integer x = caption.left; x < caption.right; ++x) most = std::max(most, Brightness(s.At({x, y})));
    return most;
  };
  ASSERT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && Brightness(s.At(panel)) > 180 && Brightness(s.At(face)) > 180;
  })) << "the panel never showed light";

  g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  Shot dark;
  EXPECT_TRUE(PumpUntil([&] {
    dark = TakeShot();
    return dark.valid && Brightness(dark.At(panel)) < 100 && Brightness(dark.At(face)) < 100;
  })) << "the panel stayed at luma " << Brightness(dark.At(panel)) << ", the button at " << Brightness(dark.At(face));
  EXPECT_GT(lightestInCaption(dark), 180) << "the button's caption is not light on dark";

  // An export's setup dialog opens dark: its background seen while it is up.
  ox::ToxCustomDocumentEngine& pdf = *form->Engines().EngineOfFilter(1);
  pdf.Preferences().SetShowSetupDialog(true);
  pdf.Preferences().SetOpenAfterCreate(false);
  peer::TempDir out;
  const std::string shotFile = out.File("setup.ppm");
  const std::string xdotool = peer::FindTool("xdotool");
  const TPoint onButton = button.ClientToScreen({button.Width() / 2, button.Height() / 2});
  // The user: a click on Export Report, the name typed into the chooser, and Escape in the
  // setup dialog once the screen was taken.
  const std::string script =
      xdotool + " mousemove --sync " + std::to_string(onButton.x) + " " + std::to_string(onButton.y) + " click 1 && " +
      WaitForWindow(xdotool, "Save As") + " && sleep 1 && " + xdotool + " type --delay 20 '" + out.File("dark.pdf") +
      "' && sleep 0.5 && " + xdotool + " key Return && " + WaitForWindow(xdotool, "PDF Setup") + " && sleep 1.5 && " +
      peer::FindTool("import") + " -window root -depth 8 ppm:" + shotFile + " && " + xdotool + " key Escape";
  ASSERT_TRUE(RunUserSteps(xdotool, script)) << "the save chooser or the setup dialog did not come";
  const Shot setup = ReadShot(shotFile);
  ASSERT_TRUE(setup.valid);
  // The setup dialog stands centred on the screen: its middle band is its own face.
  std::map<TColor, int> counts;
  for (Integer x = setup.width / 2 - 150; x < setup.width / 2 + 150; ++x) ++counts[setup.At({x, setup.height / 2})];
  const TColor common =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  EXPECT_LT(Brightness(common), 100) << "the setup dialog is not dark";

  g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
  EXPECT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && Brightness(s.At(panel)) > 180 && Brightness(s.At(face)) > 180;
  })) << "the panel did not turn light again";
}

// An export through the save chooser and the engine's setup dialog, as the user does it: the
// setup dialog disables the main form while it is up, and Export Report, repainted meanwhile,
// takes the disabled look. Once the export is through, its caption is black again and it has
// the focus again.
TEST_F(GtkDemoPeer, ExportReportLooksEnabledAfterAnExportThroughItsDialogs) {
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  ox::ToxCustomDocumentEngine& pdf = *form->Engines().EngineOfFilter(1);
  pdf.Preferences().SetShowSetupDialog(true);
  pdf.Preferences().SetOpenAfterCreate(false);
  TButton& button = *form->Button2;
  ASSERT_EQ(button.Caption(), u"Export Report");
  const TPoint topLeft = button.ClientToScreen({0, 0});
  const TRect onScreen{topLeft.x, topLeft.y, topLeft.x + button.Width(), topLeft.y + button.Height()};
  // The caption's band, inside the button's frame and focus rectangle: the enabled look's text
  // is black, the disabled look's no darker than the shadow grey.
  auto darkInCaption = [&](const Shot& shot) {
    int dark = 0;
    for (Integer y = onScreen.top + 6; y < onScreen.bottom - 6; ++y)
      for (Integer x = onScreen.left + 6; x < onScreen.right - 6; ++x) {
        const std::uint32_t c = ColorToRGB(shot.At({x, y}));
        dark += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
      }
    return dark;
  };
  Shot before;
  ASSERT_TRUE(PumpUntil([&] {
    before = TakeShot();
    return before.valid && darkInCaption(before) > 20;
  })) << "Export Report never showed enabled";

  peer::TempDir out;
  const std::string file = out.File("report.pdf");
  // The user: a click on the button, the file's name typed into the save chooser, OK in the
  // setup dialog.
  const std::string xdotool = peer::FindTool("xdotool");
  const std::string script =
      xdotool + " mousemove --sync " + std::to_string((onScreen.left + onScreen.right) / 2) + " " +
      std::to_string((onScreen.top + onScreen.bottom) / 2) + " click 1 && " + WaitForWindow(xdotool, "Save As") +
      " && sleep 1 && " + xdotool + " type --delay 20 '" + file + "' && sleep 0.5 && " + xdotool + " key Return && " +
      WaitForWindow(xdotool, "PDF Setup") + " && sleep 1 && " + xdotool + " key Return";
  ASSERT_TRUE(RunUserSteps(xdotool, script)) << "the save chooser or the setup dialog did not come";
  ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(file) && form->Enabled(); })) << "no export was made";
  // The focus is back on the button that started the export, not on the form's first button.
  EXPECT_TRUE(PumpUntil([&] { return FindControl(GetFocus()) == form->Button2; }))
      << "the focus is on " << (FindControl(GetFocus()) ? FindControl(GetFocus())->Name() : "nothing");
  Shot after;
  ASSERT_TRUE(PumpUntil([&] {
    after = TakeShot();
    return after.valid && darkInCaption(after) > 20;
  })) << "Export Report still looks disabled after the export";
}


// The user exports a document with Greek letters as a text file, whose code page (the C
// locale's 1252, or any but a Greek one) lacks them: once the file is written, one message box with the theme's warning
// icon (yellow on the screen) says how many characters were written as "?". OK closes it and
// the form is usable again.
TEST_F(GtkDemoPeer, AnExportThatChangedTheDocumentSaysSoInAWarningBox) {
  ASSERT_TRUE(PumpUntil([&] { return Visible(); }));
  peer::TempDir out;
  peer::WriteWholeFile(out.File("greek.rtf"), "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Greek "
                                              "\\u922?\\u945?\\u955?\\u951? end.\\par}");
  // Loaded in place of the sample, as "Load ZTF/RTF File..." loads it.
  form->NimbaraEdit1->Clear();
  form->NimbaraEdit1->ZentrovaEdit()->Clear();
  ASSERT_TRUE(form->NimbaraEdit1->LoadRTF(out.File("greek.rtf")));
  form->NimbaraEdit1->ZentrovaEdit()->Format();
  ox::ToxCustomDocumentEngine& text = *form->Engines().EngineOfFilter(6);
  text.Preferences().SetShowSetupDialog(false);
  text.Preferences().SetOpenAfterCreate(false);
  form->SaveDialog1->SetFilterIndex(6);
  const std::string file = out.File("greek.txt");

  // Seen while the box is up: its text and the warning-coloured pixels inside it; then Return.
  struct Seen {
    std::string text;
    int yellow = 0, red = 0;
    bool done = false;
  } seen;
  const WPARAM timer = SetTimer(0, 0, 200, [&seen](HWND, UINT, WPARAM, Cardinal) {
    if (seen.done) return;
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* box = nullptr;
    for (GList* w = windows; w; w = w->next)
      if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) box = GTK_WIDGET(w->data);
    g_list_free(windows);
    if (!box) return;
    seen.done = true;
    Pump(500);  // drawn
    gchar* message = nullptr;
    g_object_get(box, "text", &message, nullptr);
    seen.text = message ? message : "";
    g_free(message);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gtk_widget_get_window(box), &frame);
    const Shot shot = TakeShot();
    if (const char* keep = std::getenv("ZT_KEEP_SHOT"))
      peer::RunTool({peer::FindTool("import"), "-window", "root", std::string(keep) + "export-warning.png"});
    for (Integer y = std::max(frame.y, 0); y < std::min(frame.y + frame.height, shot.height); ++y)
      for (Integer x = std::max(frame.x, 0); x < std::min(frame.x + frame.width, shot.width); ++x) {
        const std::uint32_t c = ColorToRGB(shot.At({x, y}));
        seen.yellow += GetRValue(c) > 200 && GetGValue(c) > 120 && GetBValue(c) < 90;
        seen.red += GetRValue(c) > 170 && GetGValue(c) < 90 && GetBValue(c) < 90;
      }
    // The user clicks OK.
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), IDOK);
    if (!ok) return;
    GtkAllocation button{};
    gtk_widget_get_allocation(ok, &button);
    gint left = 0, top = 0;
    gdk_window_get_origin(gtk_widget_get_window(box), &left, &top);
    Xdotool({"mousemove", "--sync", std::to_string(left + button.x + button.width / 2),
             std::to_string(top + button.y + button.height / 2), "click", "1"});
  });
  const std::string xdotool = peer::FindTool("xdotool");
  const TPoint onButton = form->Button2->ClientToScreen({form->Button2->Width() / 2, form->Button2->Height() / 2});
  const std::string script = xdotool + " mousemove --sync " + std::to_string(onButton.x) + " " +
                             std::to_string(onButton.y) + " click 1 && " + WaitForWindow(xdotool, "Save As") +
                             " && sleep 1 && " + xdotool + " type --delay 20 '" + file + "' && sleep 0.5 && " + xdotool +
                             " key Return";
  const bool stepsDone = RunUserSteps(xdotool, script);
  const bool boxSeen = PumpUntil([&] { return seen.done && form->Enabled(); });
  KillTimer(0, timer);
  ASSERT_TRUE(stepsDone) << "the save chooser did not come";
  ASSERT_TRUE(boxSeen) << "no message box after the export";
  EXPECT_NE(peer::ReadWholeFile(file).find("Greek ???? end."), std::string::npos);
  EXPECT_NE(seen.text.find(file), std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find("4 characters that code page "), std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find(" lacks were written as \"?\""), std::string::npos) << seen.text;
  EXPECT_GT(seen.yellow, 100) << "no warning icon";
  EXPECT_EQ(seen.red, 0) << "an error icon";
}

}  // namespace
}  // namespace platform
