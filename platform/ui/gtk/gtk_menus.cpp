// Popup menus on the desktop: the model's menu items become a GtkMenu (sub-menus, separators,
// check marks, disabled items, mnemonics and the shortcut text beside the caption), shown at
// the screen point and run in a loop of its own until it closes; the model's queue is handled
// meanwhile (a NestedLoop).
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/ui/forms.h"
#include "platform/ui/gtk/gtk_backend.h"
#include "platform/ui/input_state.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

struct MenuRun {
  GMainLoop* loop = nullptr;
  TMenuItem* chosen = nullptr;
  // What each activatable entry's signal carries; lives as long as the run.
  struct Choice {
    MenuRun* run;
    TMenuItem* item;
  };
  std::vector<std::unique_ptr<Choice>> choices;
};

// GTK marks a mnemonic with '_': an '&' becomes '_', "&&" an ampersand, a '_' is doubled.
std::string MnemonicLabel(const std::u16string& caption) {
  std::u16string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char16_t c = caption[i];
    if (c == u'_') {
      out += u"__";
    } else if (c == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&') {
      out += u'&';
      ++i;
    } else {
      out += c == u'&' ? u'_' : c;
    }
  }
  return UTF16ToUTF8(out);
}

void OnChosen(GtkMenuItem*, gpointer data) {
  auto* choice = static_cast<MenuRun::Choice*>(data);
  choice->run->chosen = choice->item;
}

void OnMenuClosed(GtkMenuShell*, gpointer data) { g_main_loop_quit(static_cast<MenuRun*>(data)->loop); }

// The caption on the left, the shortcut text dimmed on the right.
GtkWidget* EntryContent(const TMenuItem& item) {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
  GtkWidget* caption = gtk_label_new_with_mnemonic(MnemonicLabel(item.Caption()).c_str());
  gtk_label_set_xalign(GTK_LABEL(caption), 0);
  gtk_box_pack_start(GTK_BOX(box), caption, TRUE, TRUE, 0);
  if (!item.ShortCutText().empty()) {
    GtkWidget* shortcut = gtk_label_new(UTF16ToUTF8(item.ShortCutText()).c_str());
    gtk_style_context_add_class(gtk_widget_get_style_context(shortcut), GTK_STYLE_CLASS_DIM_LABEL);
    gtk_label_set_xalign(GTK_LABEL(shortcut), 1);
    gtk_box_pack_end(GTK_BOX(box), shortcut, FALSE, FALSE, 0);
  }
  return box;
}

GtkWidget* BuildMenu(TMenuItem& parent, MenuRun& run) {
  GtkWidget* menu = gtk_menu_new();
  for (Integer i = 0; i < parent.Count(); ++i) {
    TMenuItem& item = *parent.Items(i);
    if (!item.Visible()) continue;
    GtkWidget* entry = nullptr;
    if (item.IsLine()) {
      entry = gtk_separator_menu_item_new();
    } else {
      entry = item.Checked() ? gtk_check_menu_item_new() : gtk_menu_item_new();
      if (item.Checked()) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), TRUE);
      gtk_container_add(GTK_CONTAINER(entry), EntryContent(item));
      gtk_widget_set_sensitive(entry, item.Enabled());
      if (item.Count() > 0) {
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), BuildMenu(item, run));
      } else {
        run.choices.push_back(std::make_unique<MenuRun::Choice>(MenuRun::Choice{&run, &item}));
        g_signal_connect(entry, "activate", G_CALLBACK(OnChosen), run.choices.back().get());
      }
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  gtk_widget_show_all(menu);
  return menu;
}

}  // namespace

TMenuItem* TGtkBackend::RunPopupMenu(TPopupMenu& menu, TPoint screen) {
  Window* w = WindowOf(dynamic_cast<TControl*>(menu.PopupComponent()));
  if (!w) w = WindowOf(Screen().ActiveForm());
  GdkWindow* gw = w && w->shown ? gtk_widget_get_window(w->area) : nullptr;
  if (!gw) return nullptr;
  // The menu takes the pointer; the model's capture gives it up meanwhile.
  GrabPointer(nullptr);
  MenuRun run;
  run.loop = g_main_loop_new(nullptr, FALSE);
  GtkWidget* shown = BuildMenu(menu.Items(), run);
  gtk_menu_attach_to_widget(GTK_MENU(shown), w->area, nullptr);
  g_signal_connect(shown, "deactivate", G_CALLBACK(OnMenuClosed), &run);
  // The menu grabs the pointer for the event that opened it; the model handles that event
  // later, so a stand-in for it names the pointer and the time.
  GdkEvent* trigger = gdk_event_new(GDK_BUTTON_PRESS);
  trigger->button.window = GDK_WINDOW(g_object_ref(gw));
  trigger->button.send_event = TRUE;
  trigger->button.time = GDK_CURRENT_TIME;
  trigger->button.button = 3;
  gdk_event_set_device(trigger, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(gw))));
  const GdkRectangle at{screen.x - w->form->Left(), screen.y - w->form->Top(), 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(shown), gw, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
  if (gtk_widget_get_visible(shown)) {
    NestedLoop nested(*this);
    g_main_loop_run(run.loop);
  }
  g_signal_handlers_disconnect_by_data(shown, &run);
  gtk_widget_destroy(shown);
  g_main_loop_unref(run.loop);
  GrabPointer(WindowOf(FindControl(GetCapture())));
  return run.chosen;
}

}  // namespace platform
