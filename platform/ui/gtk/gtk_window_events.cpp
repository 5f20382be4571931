// GDK events of a form's window entering the model: keys (virtual keys, then the characters
// the input method commits or the key gives by itself), compositions of the input method
// (start, result, end; their keys stay with the input method), mouse buttons, moves and the wheel
// at screen coordinates, focus, the close box, and the window manager's moves, resizes and
// state changes.
#include "platform/ui/gtk/gtk_window_events.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/codepage.h"
#include "platform/ui/application.h"
#include "platform/ui/gtk/gtk_keys.h"
#include "platform/ui/input_method.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window_input.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

using Window = TGtkBackend::Window;

bool Alive(const Window* w) { return IsWindow(w->wnd); }

// Screen point of a point of the drawing area (the form's window is the whole area).
TPoint EventScreenPoint(const Window* w, double x, double y) {
  return TPoint{w->form->Left() + static_cast<Integer>(std::floor(x)), w->form->Top() + static_cast<Integer>(std::floor(y))};
}

// Modifier keys pressed or released while another program had the keyboard.
void SyncModifiers(guint state) {
  const std::pair<Word, guint> keys[] = {{VK_SHIFT, GDK_SHIFT_MASK}, {VK_CONTROL, GDK_CONTROL_MASK}, {VK_MENU, GDK_MOD1_MASK}};
  for (auto [vk, mask] : keys) {
    bool down = (state & mask) != 0;
    if ((GetAsyncKeyState(vk) < 0) != down) SetAsyncKeyDown(vk, down);
  }
}

Word VirtualKeyOf(const GdkEventKey* e) {
  // The key's unshifted symbol of the first layout gives the virtual key (Shift+1 is VK '1').
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(e->window));
  guint base = 0;
  if (gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode, static_cast<GdkModifierType>(e->state & GDK_MOD2_MASK),
                                          0, &base, nullptr, nullptr, nullptr))
    if (Word vk = VirtualKeyOfKeysym(base)) return vk;
  return VirtualKeyOfKeysym(e->keyval);
}

bool ButtonOf(guint button, TMouseButton& out) {
  switch (button) {
    case 1: out = mbLeft; return true;
    case 2: out = mbMiddle; return true;
    case 3: out = mbRight; return true;
    default: return false;
  }
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (Alive(w)) w->backend->DrawWindow(*w, cr);
  return TRUE;
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return FALSE;
  gint x = e->x, y = e->y;
  if (GdkWindow* gw = gtk_widget_get_window(widget)) gdk_window_get_origin(gw, &x, &y);
  w->backend->WindowConfigured(*w, TRect{x, y, x + e->width, y + e->height});
  return FALSE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (Alive(w)) w->backend->WindowStateChanged(*w, e->new_window_state);
  return FALSE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (Alive(w)) PostMessage(w->wnd, WM_CLOSE);
  return TRUE;  // the model decides whether the window goes
}

// The composition has ended: the focus window hears of it after the result.
void EndComposition(Window* w) {
  w->endPending = false;
  if (!w->composing) return;
  w->composing = false;
  InputImeEndComposition();
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return TRUE;
  SyncModifiers(e->state);
  // The input method sees the key first; a key that it takes for a composition (one under
  // way or one the key starts) is not the model's. Typed characters follow the key's press.
  bool composing = w->composing;
  w->inKey = true;
  w->typed.clear();
  bool filtered = gtk_im_context_filter_keypress(w->im, e);
  w->inKey = false;
  if (filtered && (composing || w->composing)) {
    w->imeKeys.insert(e->hardware_keycode);
  } else {
    if (Word vk = VirtualKeyOf(e)) InputKey(vk, true);
    if (!filtered)
      if (WideChar ch = CharOfUnfilteredKey(e->keyval, e->state)) InputChar(ch);
    for (char16_t ch : w->typed) InputChar(ch);
  }
  w->typed.clear();
  if (w->endPending) EndComposition(w);
  return TRUE;  // GTK's own key handling (focus moves, mnemonics) stays out
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return TRUE;
  gtk_im_context_filter_keypress(w->im, e);
  if (w->imeKeys.erase(e->hardware_keycode)) return TRUE;
  if (Word vk = VirtualKeyOf(e)) InputKey(vk, false);
  return TRUE;
}

void OnCommit(GtkIMContext*, const gchar* text, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return;
  std::u16string committed = UTF8ToUTF16(text);
  if (w->composing)
    InputImeResult(committed);
  else if (w->inKey)
    w->typed += committed;
  else
    for (char16_t ch : committed) InputChar(ch);
}

void OnPreeditStart(GtkIMContext*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w) || w->composing) return;
  w->composing = true;
  w->endPending = false;
  InputImeStartComposition();
  w->backend->PlaceComposition(*w);
}

void OnPreeditChanged(GtkIMContext* im, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return;
  gchar* text = nullptr;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(im, &text, nullptr, &cursor);
  std::string utf8 = text ? text : "";
  g_free(text);
  w->preedit = UTF8ToUTF16(utf8);
  // The cursor counts characters; the model counts UTF-16 units.
  const char* end = g_utf8_offset_to_pointer(utf8.c_str(), std::clamp<glong>(cursor, 0, g_utf8_strlen(utf8.c_str(), -1)));
  w->preeditCursor = static_cast<Integer>(UTF8ToUTF16(std::string_view(utf8.c_str(), end - utf8.c_str())).size());
  gtk_widget_queue_draw(w->area);
}

void OnPreeditEnd(GtkIMContext*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return;
  w->preedit.clear();
  gtk_widget_queue_draw(w->area);
  // Inside a key the result may still come (it goes first).
  if (w->inKey)
    w->endPending = true;
  else
    EndComposition(w);
}

gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return FALSE;
  SetDesktopFocus(true);
  gtk_im_context_focus_in(w->im);
  if (w->form->Enabled() && w->form->Visible() && !w->form->Active()) {
    try {
      w->form->Activate();
    } catch (const std::exception& ex) {
      Application().HandleException(ex);
    }
  }
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return FALSE;
  // Another program (or a native dialog) has the desktop's focus, until one of the program's
  // windows gets it back.
  SetDesktopFocus(false);
  gtk_im_context_focus_out(w->im);
  w->imeKeys.clear();
  // Keys released elsewhere would stay down for us.
  for (Word vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
    if (GetAsyncKeyState(vk) < 0) InputKey(vk, false);
  return FALSE;
}

gboolean OnButton(GtkWidget* widget, GdkEventButton* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  TMouseButton button;
  // Double clicks are the model's to make: GDK's extra double and triple press events go.
  if (!Alive(w) || !ButtonOf(e->button, button) || e->type == GDK_2BUTTON_PRESS || e->type == GDK_3BUTTON_PRESS)
    return TRUE;
  if (e->type == GDK_BUTTON_PRESS) gtk_widget_grab_focus(widget);
  SyncModifiers(e->state);
  InputMouseButton(button, e->type == GDK_BUTTON_PRESS, EventScreenPoint(w, e->x, e->y));
  return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return TRUE;
  SyncModifiers(e->state);
  InputMouseMove(EventScreenPoint(w, e->x, e->y));
  return TRUE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  // Crossings made by grabs are not the pointer leaving.
  if (!Alive(w) || e->mode != GDK_CROSSING_NORMAL || GetCapture()) return FALSE;
  InputMouseMove(EventScreenPoint(w, e->x, e->y));
  return FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer data) {
  auto* w = static_cast<Window*>(data);
  if (!Alive(w)) return TRUE;
  double notches = 0;
  switch (e->direction) {
    case GDK_SCROLL_UP: notches = 1; break;
    case GDK_SCROLL_DOWN: notches = -1; break;
    case GDK_SCROLL_SMOOTH: notches = -e->delta_y; break;
    default: return TRUE;  // no horizontal wheel message in the model
  }
  w->wheelRest += notches * WHEEL_DELTA;
  auto delta = static_cast<Integer>(w->wheelRest);
  if (delta == 0) return TRUE;
  w->wheelRest -= delta;
  SyncModifiers(e->state);
  InputMouseWheel(delta, EventScreenPoint(w, e->x, e->y), true);
  return TRUE;
}

void OnRealize(GtkWidget* widget, gpointer data) {
  auto* w = static_cast<Window*>(data);
  gtk_im_context_set_client_window(w->im, gtk_widget_get_window(widget));
  w->backend->ApplyCursor(*w);
}

}  // namespace

void ConnectWindowSignals(Window& w) {
  gtk_widget_add_events(w.area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK |
                                    GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(w.area, "draw", G_CALLBACK(OnDraw), &w);
  g_signal_connect(w.area, "realize", G_CALLBACK(OnRealize), &w);
  g_signal_connect(w.area, "button-press-event", G_CALLBACK(OnButton), &w);
  g_signal_connect(w.area, "button-release-event", G_CALLBACK(OnButton), &w);
  g_signal_connect(w.area, "motion-notify-event", G_CALLBACK(OnMotion), &w);
  g_signal_connect(w.area, "leave-notify-event", G_CALLBACK(OnLeave), &w);
  g_signal_connect(w.area, "scroll-event", G_CALLBACK(OnScroll), &w);
  g_signal_connect(w.window, "configure-event", G_CALLBACK(OnConfigure), &w);
  g_signal_connect(w.window, "window-state-event", G_CALLBACK(OnWindowState), &w);
  g_signal_connect(w.window, "delete-event", G_CALLBACK(OnDelete), &w);
  g_signal_connect(w.window, "key-press-event", G_CALLBACK(OnKeyPress), &w);
  g_signal_connect(w.window, "key-release-event", G_CALLBACK(OnKeyRelease), &w);
  g_signal_connect(w.window, "focus-in-event", G_CALLBACK(OnFocusIn), &w);
  g_signal_connect(w.window, "focus-out-event", G_CALLBACK(OnFocusOut), &w);
  g_signal_connect(w.im, "commit", G_CALLBACK(OnCommit), &w);
  g_signal_connect(w.im, "preedit-start", G_CALLBACK(OnPreeditStart), &w);
  g_signal_connect(w.im, "preedit-changed", G_CALLBACK(OnPreeditChanged), &w);
  g_signal_connect(w.im, "preedit-end", G_CALLBACK(OnPreeditEnd), &w);
}

}  // namespace platform
