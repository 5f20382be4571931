// The GTK back end's desktop services on a real X display: the clipboard as other programs
// (xclip) see it and fill it, and native message boxes (also for errors no handler took) and
// file choosers answered through xdotool from model timers, which keep running inside the
// dialogs' own loops.
#include <fcntl.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clipboard/clipboard.h"
#include "platform/graphics/dib_codec.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_clipboard.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {
namespace {

// A value of xdotool's getwindowgeometry --shell output ("WIDTH=300" lines); 0 when missing.
Integer GeometryField(const std::string& shell, const std::string& key) {
  std::istringstream in(shell);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
  return 0;
}

class GtkDesktopPeer : public GtkPeerTest {
 protected:
  // Calls `step` with the count of every tick of a 100 ms thread timer (the timer dies with
  // the returned guard).
  struct TimerGuard {
    WPARAM id = 0;
    ~TimerGuard() { KillTimer(0, id); }
  };
  TimerGuard Every100ms(std::function<void(int)> step) {
    auto count = std::make_shared<int>(0);
    return TimerGuard{SetTimer(0, 0, 100, [count, step](HWND, UINT, WPARAM, Cardinal) { step(++*count); })};
  }
  // xdotool, given the keyboard of the window titled `title` once it is on the screen.
  static bool KeysTo(const std::string& title, const std::vector<std::string>& keys) {
    std::vector<std::string> args{peer::FindTool("xdotool"), "search", "--sync", "--onlyvisible", "--name",
                                  "^" + title + "$", "windowfocus", "--sync", "key", "--clearmodifiers"};
    args.insert(args.end(), keys.begin(), keys.end());
    return RunsWell(args);
  }
  static std::optional<std::string> Xclip(const std::string& target) {
    return RunWhilePumping({peer::FindTool("xclip"), "-selection", "clipboard", "-o", "-t", target});
  }
};

TEST_F(GtkDesktopPeer, ClipboardOffersTheFormatsThatCrossAsMimeTypes) {
  TClipboardFormat rtf = RegisterClipboardFormat("Rich Text Format");
  TClipboardFormat ztf = RegisterClipboardFormat("Zentrova Format");
  TClipboardFormat own = RegisterClipboardFormat("Peer Private Format");
  TPixelSurface picture(5, 3, 24);
  picture.SetPixel(4, 2, 0x0000FF);
  Clipboard().Open();
  Clipboard().SetAsText(u"Gr\u00fc\u00dfe \u20ac");
  Clipboard().SetData(rtf, "{\\rtf1 hi}");
  Clipboard().SetData(ztf, std::string("\x03\0\0\0abc", 7));
  Clipboard().SetData(CF_DIB, EncodePackedDib(picture));
  Clipboard().SetData(own, "private");
  Clipboard().Close();

  std::optional<std::string> targets = Xclip("TARGETS");
  ASSERT_TRUE(targets);
  for (const char* mime : {"UTF8_STRING", "text/plain;charset=utf-8", "text/rtf", "application/x-zentrova", "image/png"})
    EXPECT_NE(targets->find(std::string(mime) + "\n"), std::string::npos) << mime << " missing from " << *targets;
  EXPECT_EQ(targets->find("Private"), std::string::npos);
  EXPECT_EQ(Xclip("UTF8_STRING"), "Gr\u00fc\u00dfe \u20ac");
  EXPECT_EQ(Xclip("text/plain;charset=utf-8"), "Gr\u00fc\u00dfe \u20ac");
  EXPECT_EQ(Xclip("text/rtf"), "{\\rtf1 hi}");
  EXPECT_EQ(Xclip("application/x-zentrova"), std::string("\x03\0\0\0abc", 7));
  // The picture as ImageMagick reads it.
  std::optional<std::string> png = Xclip("image/png");
  ASSERT_TRUE(png);
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("clip.png"), *png);
  peer::ToolResult id = peer::RunTool({peer::FindTool("identify"), "-format", "%m %wx%h", dir.File("clip.png")});
  EXPECT_EQ(id.output, "PNG 5x3");
  // This program still reads everything it put there, the private format too.
  EXPECT_EQ(Clipboard().GetData(own), "private");
  EXPECT_EQ(Clipboard().AsText(), u"Gr\u00fc\u00dfe \u20ac");
}

TEST_F(GtkDesktopPeer, ClipboardReadsWhatAnotherProgramPutThere) {
  TClipboardFormat rtf = RegisterClipboardFormat("Rich Text Format");
  std::string xclip = peer::FindTool("xclip");
  // xclip keeps serving the clipboard from the background until another owner takes it.
  ASSERT_TRUE(RunsWell({xclip, "-selection", "clipboard", "-i", "-t", "text/rtf"}, "{\\rtf1 from xclip}"));
  // The desktop tells this program it lost the clipboard when its loop runs.
  ASSERT_TRUE(PumpUntil([&] { return Clipboard().GetData(rtf) == "{\\rtf1 from xclip}"; }));
  EXPECT_FALSE(Clipboard().HasFormat(CF_UNICODETEXT));

  ASSERT_TRUE(RunsWell({xclip, "-selection", "clipboard", "-i"}, "plain \u00e9t\u00e9"));
  ASSERT_TRUE(PumpUntil([&] { return Clipboard().HasFormat(CF_UNICODETEXT) && !Clipboard().HasFormat(rtf); }));
  EXPECT_EQ(Clipboard().AsText(), u"plain \u00e9t\u00e9");
  EXPECT_EQ(Clipboard().GetData(CF_TEXT), std::string("plain \xe9t\xe9\0", 10));  // the ANSI code page
  // Taking the clipboard back ends the xclip that served it.
  Clipboard().SetAsText(u"mine");
  EXPECT_EQ(Xclip("UTF8_STRING"), "mine");
}

TEST_F(GtkDesktopPeer, MessageBoxAnswersWithTheButtonsTheModelAsks) {
  // Escape cancels a box that has a cancel answer.
  auto escape = Every100ms([](int tick) {
    if (tick == 3) KeysTo("Peer question", {"Escape"});
  });
  EXPECT_EQ(MessageBox(u"Keep going?", u"Peer question", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
  // A Yes/No box stays on Escape and answers the button pressed.
  int ticks = 0;
  auto answer = Every100ms([&ticks](int tick) {
    ticks = tick;
    if (tick == 3) KeysTo("Peer choice", {"Escape"});
    if (tick == 8) KeysTo("Peer choice", {"alt+n"});
  });
  EXPECT_EQ(MessageBox(u"Replace it?", u"Peer choice", MB_YESNO | MB_ICONWARNING), IDNO);
  EXPECT_GE(ticks, 8);  // the box outlived the Escape
}

// An error box shows the theme's error icon (red on the screen) beside its text, and is as wide
// as its title needs with the window manager's buttons beside it; a box without an icon has no
// red in it.
TEST_F(GtkDesktopPeer, MessageBoxesShowTheirIconAndFitTheirTitle) {
  const std::string title = "Pelloric Ombrexa - Nimbara Interface Demo";
  struct Seen {
    TRect box;
    int red = 0;
  };
  auto show = [&](UINT icon) {
    Seen seen;
    auto look = Every100ms([&](int tick) {
      if (tick != 5) return;
      const std::string xdotool = peer::FindTool("xdotool");
      peer::RunTool({xdotool, "search", "--sync", "--onlyvisible", "--name", "^" + title + "$"});
      Pump(300);
      const std::string geometry =
          peer::RunTool({xdotool, "search", "--onlyvisible", "--name", "^" + title + "$", "getwindowgeometry", "--shell"})
              .output;
      const Integer x = GeometryField(geometry, "X"), y = GeometryField(geometry, "Y");
      seen.box = TRect{x, y, x + GeometryField(geometry, "WIDTH"), y + GeometryField(geometry, "HEIGHT")};
      const Shot shot = TakeShot();
      if (const char* keep = std::getenv("ZT_KEEP_SHOT"))
        peer::RunTool({peer::FindTool("import"), "-window", "root", std::string(keep) + std::to_string(icon) + ".png"});
      for (Integer py = seen.box.top; py < seen.box.bottom; ++py)
        for (Integer px = seen.box.left; px < seen.box.right; ++px) {
          const std::uint32_t c = ColorToRGB(shot.At({px, py}));
          seen.red += GetRValue(c) > 170 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
      KeysTo(title, {"Return"});
    });
    EXPECT_EQ(MessageBox(u"Stop.", UTF8ToUTF16(title), MB_OK | icon), IDOK);
    return seen;
  };
  const Seen error = show(MB_ICONERROR);
  ASSERT_GT(error.box.Width(), 0) << "the box was not found";
  EXPECT_GT(error.red, 100) << "no error icon";
  // The title in the desktop's bold title font, with room for the title bar's buttons.
  GtkWidget* probe = gtk_label_new(nullptr);
  PangoLayout* layout = gtk_widget_create_pango_layout(probe, title.c_str());
  PangoFontDescription* bold = pango_font_description_from_string("Bold");
  pango_font_description_merge(bold, pango_context_get_font_description(pango_layout_get_context(layout)), FALSE);
  pango_layout_set_font_description(layout, bold);
  int titleWidth = 0, titleHeight = 0;
  pango_layout_get_pixel_size(layout, &titleWidth, &titleHeight);
  pango_font_description_free(bold);
  g_object_unref(layout);
  g_object_ref_sink(probe);
  g_object_unref(probe);
  ASSERT_GT(titleWidth, 150);
  EXPECT_GE(error.box.Width(), titleWidth + 100) << "title " << titleWidth << " pixels wide";
  const Seen plain = show(0);
  ASSERT_GT(plain.box.Width(), 0);
  EXPECT_EQ(plain.red, 0);
}

TEST_F(GtkDesktopPeer, AHandlersErrorNobodyTakesShowsInAnErrorBox) {
  Application().SetTitle("Peer errors");
  TForm form;
  form.SetBounds(40, 40, 200, 100);
  form.WindowProc = [&form](TMessage& m) {
    if (m.Msg == WM_USER) throw EConvertError("'96.5' is not a valid integer value");
    form.WndProc(m);
  };
  form.Show();
  bool boxShown = false;
  auto close = Every100ms([&boxShown](int tick) {
    if (tick == 3) boxShown = KeysTo("Peer errors", {"Return"});
  });
  PostMessage(form.Handle(), WM_USER);
  Application().ProcessMessages();  // returns once the box is answered
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(Application().LastException(), "'96.5' is not a valid integer value");
  form.WindowProc = nullptr;
  Application().SetTitle("");
}

TEST_F(GtkDesktopPeer, SaveDialogKeepsTheFilterAndAddsTheDefaultExtension) {
  peer::TempDir dir;
  TSaveDialog dialog;
  dialog.SetTitle(u"Peer save");
  dialog.SetFilter("Rich text (*.rtf)|*.rtf|Plain text|*.txt;*.text");
  dialog.SetFilterIndex(2);
  dialog.SetDefaultExt("txt");
  dialog.SetInitialDir(dir.Path());
  // The chooser takes Enter only once it has read the folder: the name first, Enter later.
  auto typing = Every100ms([](int tick) {
    if (tick == 3) KeysTo("Peer save", {"n", "o", "t", "e", "s"});
    if (tick == 15) KeysTo("Peer save", {"Return"});
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), dir.File("notes.txt"));
  EXPECT_EQ(dialog.FilterIndex(), 2);

  // Cancelling answers false and keeps the dialog's values.
  dialog.SetFilterIndex(1);
  auto cancel = Every100ms([](int tick) {
    if (tick == 15) KeysTo("Peer save", {"Escape"});
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

// The save chooser proposes "long.pdf" with the stem selected; the user types "mixed.rtf" over
// it and then picks the RTF filter: the name's extension follows the filter ("mixed.rtf", not
// "mixed.rtf.pdf"), as it does for a name left as proposed.
TEST_F(GtkDesktopPeer, SaveDialogsNameFollowsTheFilterPicked) {
  peer::TempDir dir;
  struct Case {
    std::vector<std::string> typed;
    const char* shown;
  } cases[] = {
      {{"m", "i", "x", "e", "d", "period", "r", "t", "f"}, "mixed.rtf"},
      {{}, "long.rtf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TSaveDialog dialog;
    dialog.SetTitle(u"Peer filter");
    dialog.SetFilter("Adobe PDF Files (*.pdf)|*.pdf|Rich Text Format (*.rtf)|*.rtf|");
    dialog.SetFilterIndex(1);
    dialog.SetFileName(dir.File("long.pdf"));
    std::string shown;
    // The filter picked as the user picks it in the chooser's list: the chooser's filter changes.
    auto pickRtf = [&] {
      GList* windows = gtk_window_list_toplevels();
      for (GList* w = windows; w; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
          GtkFileChooser* chooser = GTK_FILE_CHOOSER(w->data);
          GSList* filters = gtk_file_chooser_list_filters(chooser);
          if (g_slist_length(filters) == 2) gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(g_slist_nth_data(filters, 1)));
          g_slist_free(filters);
          gchar* name = gtk_file_chooser_get_current_name(chooser);
          shown = name ? name : "";
          g_free(name);
        }
      g_list_free(windows);
    };
    auto steps = Every100ms([&](int tick) {
      if (tick == 10 && !c.typed.empty()) KeysTo("Peer filter", c.typed);
      if (tick == 15) pickRtf();
      if (tick == 20) KeysTo("Peer filter", {"Return"});
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(dialog.FileName(), dir.File(c.shown));
    EXPECT_EQ(dialog.FilterIndex(), 2);
  }
}

// The demo's open dialog titled `title` over a folder holding an empty report.ztf and letter.rtf.
void DemoOpenDialog(const peer::TempDir& dir, TOpenDialog& dialog, const std::u16string& title) {
  for (const char* name : {"report.ztf", "letter.rtf"}) {
    std::FILE* f = std::fopen(dir.File(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  dialog.SetTitle(title);
  dialog.SetFilter("ZTF Files (*.ztf) |*.ztf|RTF files (*.rtf) |*.rtf");  // the demo's own
}

TEST_F(GtkDesktopPeer, OpenDialogFindsAFileUnderTheChosenFilter) {
  peer::TempDir dir;
  TOpenDialog dialog;
  DemoOpenDialog(dir, dialog, u"Peer open");
  dialog.SetFilterIndex(2);
  dialog.SetInitialDir(dir.Path());
  dialog.Options().Include(ofFileMustExist);
  // Ctrl+L opens the chooser's location field; the name is typed there once the folder is read.
  auto typing = Every100ms([](int tick) {
    if (tick == 10) KeysTo("Peer open", {"ctrl+l"});
    if (tick == 13) KeysTo("Peer open", {"l", "e", "t", "t", "e", "r", "period", "r", "t", "f"});
    if (tick == 20) KeysTo("Peer open", {"Return"});
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), dir.File("letter.rtf"));
  EXPECT_EQ(dialog.Files(), std::vector<std::string>{dir.File("letter.rtf")});
  EXPECT_EQ(dialog.FilterIndex(), 2);
}

// The text the combo boxes of `widget` and its children show, in tree order ("" for one that
// shows nothing).
void ComboTexts(GtkWidget* widget, std::vector<std::string>& texts) {
  if (GTK_IS_COMBO_BOX_TEXT(widget)) {
    gchar* text = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(widget));
    texts.push_back(text ? text : "");
    g_free(text);
  }
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c; c = c->next) ComboTexts(GTK_WIDGET(c->data), texts);
    g_list_free(children);
  }
}

// The demo's Open again after a name that the chosen filter hides (an .rtf typed under "ZTF
// Files"): the chooser shows the filter that the dialog answers with, in its filter box too.
TEST_F(GtkDesktopPeer, OpenDialogShowsItsFilterWithANameTheFilterHides) {
  peer::TempDir dir;
  TOpenDialog dialog;
  DemoOpenDialog(dir, dialog, u"Peer shown filter");
  dialog.SetFilterIndex(1);
  dialog.SetFileName(dir.File("letter.rtf"));
  std::string chosen = "(no chooser)";
  std::vector<std::string> boxes;
  auto look = [&] {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
      if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
        GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(w->data));
        const char* name = filter ? gtk_file_filter_get_name(filter) : nullptr;
        chosen = name ? name : "";
        boxes.clear();
        ComboTexts(GTK_WIDGET(w->data), boxes);
      }
    g_list_free(windows);
  };
  // Looked at once the chooser has read the folder and selected what it could.
  auto steps = Every100ms([&](int tick) {
    if (tick == 20) look();
    if (tick == 22) KeysTo("Peer shown filter", {"Escape"});
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(chosen, "ZTF Files (*.ztf) ");
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "ZTF Files (*.ztf) "), boxes.end()) << ::testing::PrintToString(boxes);
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(GtkDesktopPeer, FontAndColourChoosersGiveBackWhatTheyShow) {
  TFontDialog fonts;
  fonts.SetTitle(u"Peer font");
  fonts.Font().SetName("DejaVu Sans");
  fonts.Font().SetSize(14);
  fonts.Font().SetStyle({fsBold, fsUnderline});
  auto acceptFont = Every100ms([](int tick) {
    if (tick == 10) KeysTo("Peer font", {"Return"});
  });
  ASSERT_TRUE(fonts.Execute());
  EXPECT_EQ(fonts.Font().Name(), "DejaVu Sans");
  EXPECT_EQ(fonts.Font().Size(), 14);
  EXPECT_EQ(fonts.Font().Style(), (TFontStyles{fsBold, fsUnderline}));  // underline is not the chooser's

  TColorDialog colours;
  colours.SetTitle(u"Peer colour");
  colours.SetColor(static_cast<TColor>(RGB(0x12, 0x80, 0xC4)));
  auto acceptColour = Every100ms([](int tick) {
    if (tick == 10) KeysTo("Peer colour", {"alt+s"});  // the Select button (Enter picks the focused swatch)
  });
  ASSERT_TRUE(colours.Execute());
  EXPECT_EQ(colours.Color(), static_cast<TColor>(RGB(0x12, 0x80, 0xC4)));
  auto cancelColour = Every100ms([](int tick) {
    if (tick == 10) KeysTo("Peer colour", {"Escape"});
  });
  colours.SetColor(clRed);
  EXPECT_FALSE(colours.Execute());
  EXPECT_EQ(colours.Color(), clRed);
}

}  // namespace
}  // namespace platform
