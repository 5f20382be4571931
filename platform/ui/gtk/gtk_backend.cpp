/*
 * Shows the model's forms as GTK windows and carries the desktop's changes back to the model. A
 * form without a parent gets one native window with one drawing area; its child controls are
 * rendered with it into an image that DrawWindow copies out. Model changes come in through
 * WindowChanged and WindowPainted, which mark that image stale so that a later draw composes it
 * again. Changes made by the window manager come in through WindowConfigured and
 * WindowStateChanged, with syncing_ set so that SyncWindow does not send them back. GLib's default
 * main context drives the waiting and the caret's blinking.
 */
#include "platform/ui/gtk/gtk_backend.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/clipboard/clipboard.h"
#include "platform/gdi/font_catalog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/synchronize.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/form_render.h"
#include "platform/ui/gtk/gtk_clipboard.h"
#include "platform/ui/gtk/gtk_drag_drop.h"
#include "platform/ui/gtk/gtk_themes.h"
#include "platform/ui/gtk/gtk_window_events.h"
#include "platform/ui/input_method.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/screen_cursors.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

// Milliseconds until the next model timer is due (0: due now), -1 without timers.
gint TimeoutUntilDue() {
  std::optional<Int64> due = NextTimerDue();
  if (!due) return -1;
  // An overdue timer gives a negative difference, which becomes 0; one due in 250 ms gives 250.
  // The upper bound keeps a far-off time within gint.
  return static_cast<gint>(std::clamp<Int64>(*due - UiBackend().Now(), 0, INT_MAX));
}

// The model's queue as a GLib source; it is ready only while a native dialog runs its loop
// (the model's own pump handles the queue otherwise).
struct ModelSource {
  // Has to stay the first member: GLib allocates the whole struct but hands out a GSource*, and
  // the casts below rely on both having the same address.
  GSource source;
  TGtkBackend* backend;
};

// The loop test comes first, so outside a nested loop the queue is not even looked at.
bool ModelReady(GSource* s) {
  TMsg msg;
  return reinterpret_cast<ModelSource*>(s)->backend->InNestedLoop() && PeekMessage(msg, false);
}

gboolean ModelPrepare(GSource* s, gint* timeout) {
  *timeout = -1;
  // With the timeout left at -1 this source sets no limit on GLib's wait.
  if (!reinterpret_cast<ModelSource*>(s)->backend->InNestedLoop()) return FALSE;
  if (ModelReady(s)) {
    *timeout = 0;
    return TRUE;
  }
  *timeout = TimeoutUntilDue();
  // Not ready yet, but the timeout set above makes GLib wake no later than the next timer's due
  // time and ask ModelCheck.
  return FALSE;
}

gboolean ModelCheck(GSource* s) { return ModelReady(s); }

gboolean ModelDispatch(GSource*, GSourceFunc, gpointer) {
  // One step per dispatch. The source stays attached, and ModelPrepare reports it ready again
  // while messages remain.
  Application().Step();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs kModelSourceFuncs = {ModelPrepare, ModelCheck, ModelDispatch, nullptr, nullptr, nullptr};

// Gives the desktop's name for a cursor number: built-in numbers through the switch, others
// through the name of their resource. Null means the default pointer.
const char* CursorName(Integer cursor) {
  switch (cursor) {
    case crNone: return "none";
    case crCross: return "crosshair";
    case crIBeam: return "text";
    case crSizeNESW: return "nesw-resize";
    case crSizeNS: return "ns-resize";
    case crSizeNWSE: return "nwse-resize";
    case crSizeWE: return "ew-resize";
    case crHourGlass: return "wait";
    case crDrag: return "grabbing";
    case crNoDrop: return "no-drop";
    case crHSplit: return "col-resize";
    case crVSplit: return "row-resize";
    case crMultiDrag: return "copy";
    case crSQLWait: case crAppStart: return "progress";
    case crNo: return "not-allowed";
    case crHelp: return "help";
    case crHandPoint: return "pointer";
    case crSizeAll: return "move";
    default: break;
  }
  // A program's own cursor shows the desktop's picture nearest to its resource's.
  static const std::pair<const char*, const char*> kResourcePictures[] = {
      {"ZT_ZOOMIN_CURSOR", "zoom-in"},          {"ZT_ZOOMOUT_CURSOR", "zoom-out"},
      {"ZT_SELECTROW_CURSOR", "e-resize"},      {"ZT_SELECTCOL_CURSOR", "s-resize"},
      {"ZT_FLIPARROW_CURSOR", "e-resize"},      {"ZT_LAYINGIBEAM_CURSOR", "vertical-text"},
      {"TABLE_HINT", "context-menu"},          {"ZT_JUMP_CURSOR", "pointer"},
  };
  const std::string resource = CursorResource(cursor);
  for (const auto& [name, picture] : kResourcePictures)
    if (resource == name) return picture;
  return nullptr;  // the arrow (crDefault, crArrow, crUpArrow and unknown numbers)
}

// The setting must be an integer property, because g_object_get writes a gint through the pointer.
// Without a settings object the fallback is the answer.
gint IntSetting(const char* name, gint fallback) {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return fallback;
  gint value = fallback;
  g_object_get(settings, name, &value, nullptr);
  return value;
}

// True for a rectangle that has an area; one whose edges meet or cross, such as left 5 and right
// 5, counts as empty.
bool Intersects(const TRect& r) { return r.left < r.right && r.top < r.bottom; }

// No handler runs for the window once this starts.
void DestroyNative(TGtkBackend::Window& w) {
  // Handlers are matched by their data pointer, the Window itself. They go first because
  // destroying the widgets emits signals that would otherwise reach a Window being torn down.
  for (gpointer object : {static_cast<gpointer>(w.im), static_cast<gpointer>(w.area), static_cast<gpointer>(w.window)})
    g_signal_handlers_disconnect_by_data(object, &w);
  // The input method lets go of its GdkWindow before the destroy below takes that window away.
  gtk_im_context_set_client_window(w.im, nullptr);
  g_object_unref(w.im);
  // Destroying the top-level window destroys the drawing area inside it as well.
  gtk_widget_destroy(w.window);
  if (w.image) cairo_surface_destroy(w.image);
}

}  // namespace

TGtkBackend::TGtkBackend() {
  ShareFontconfigWithToolkit();
  modelSource_ = g_source_new(&kModelSourceFuncs, sizeof(ModelSource));
  // Set before the source is attached, so that no callback meets a null back end.
  reinterpret_cast<ModelSource*>(modelSource_)->backend = this;
  g_source_attach(modelSource_, nullptr);
  clipboard_ = std::make_unique<TGtkClipboardBridge>();
  // The clipboard model gets a plain pointer while clipboard_ keeps the ownership, which is why
  // the destructor has to withdraw it.
  TClipboardModel::Instance().SetBridge(clipboard_.get());
  themes_ = std::make_unique<TGtkThemeService>();
  // A worker's synchronised call wakes the loop from its wait (safe from any thread).
  SetSynchronizeWakeUp([] { g_main_context_wakeup(nullptr); });
}

TGtkBackend::~TGtkBackend() {
  SetSynchronizeWakeUp(nullptr);
  // A bridge that was installed by someone else in the meantime stays in place.
  if (TClipboardModel::Instance().Bridge() == clipboard_.get()) TClipboardModel::Instance().SetBridge(nullptr);
  if (caretTimer_) g_source_remove(caretTimer_);
  for (auto& [wnd, w] : windows_) DestroyNative(*w);
  windows_.clear();
  // Null entries stand for the default pointer and hold no reference.
  for (auto& [id, cursor] : cursors_)
    if (cursor) g_object_unref(cursor);
  // Destroying detaches the source from the main context; the unref then gives up the reference
  // that g_source_new returned.
  g_source_destroy(modelSource_);
  g_source_unref(modelSource_);
}

TThemeService& TGtkBackend::Themes() { return *themes_; }

// GLib counts microseconds, the model milliseconds. The clock is monotonic, so setting the system
// time does not disturb the timers.
Int64 TGtkBackend::Now() const { return g_get_monotonic_time() / 1000; }

// Zero only polls, a positive timeout waits at most that long, and a negative one waits until
// something happens.
bool TGtkBackend::WaitForEvents(Int64 timeoutMs) {
  if (timeoutMs == 0) {
    PollEvents();
    return true;
  }
  // Holds the source's id and also tells whether it is still pending: the callback clears it on
  // firing, because its return value already removes the source and the id must not be removed
  // again.
  guint timer = 0;
  if (timeoutMs > 0)
    timer = g_timeout_add(
        static_cast<guint>(std::min<Int64>(timeoutMs, INT_MAX)),
        [](gpointer id) -> gboolean {
          *static_cast<guint*>(id) = 0;
          return G_SOURCE_REMOVE;
        },
        &timer);
  g_main_context_iteration(nullptr, TRUE);
  // Something else ended the wait. The pending timeout holds the address of a local variable, so
  // it has to go before this function returns.
  if (timer) g_source_remove(timer);
  return true;
}

void TGtkBackend::PollEvents() {
  // Bounded, so a source that is always ready cannot keep the model from running.
  for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

// Without timers the timeout is -1, which makes this an open-ended wait.
bool TGtkBackend::WaitUntilNextTimer() { return WaitForEvents(TimeoutUntilDue()); }
// Answering true after the wait keeps a modal form pumping instead of ending it with mrCancel.
bool TGtkBackend::ModalIdle(TCustomForm&) { return WaitUntilNextTimer(); }
bool TGtkBackend::DragIdle() { return WaitUntilNextTimer(); }

// ---- Windows ----

TGtkBackend::Window* TGtkBackend::FindWindow(HWND wnd) {
  auto it = windows_.find(wnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Climbs to the outermost parent and finds the window by its form. Null comes back for a null
// control, for one that is not on a form and for a form without a native window.
TGtkBackend::Window* TGtkBackend::WindowOf(const TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  auto* form = dynamic_cast<const TCustomForm*>(control);
  if (!form) return nullptr;
  for (auto& [wnd, w] : windows_)
    if (w->form == form) return w.get();
  return nullptr;
}

void TGtkBackend::WindowCreated(HWND wnd, TWinControl* control) {
  auto* form = dynamic_cast<TCustomForm*>(control);
  if (!form || form->Parent()) return;  // child controls draw into their form's window
  auto w = std::make_unique<Window>();
  w->wnd = wnd;
  w->form = form;
  w->backend = this;
  w->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  w->area = gtk_drawing_area_new();
  gtk_widget_set_can_focus(w->area, TRUE);
  gtk_container_add(GTK_CONTAINER(w->window), w->area);
  w->im = gtk_im_multicontext_new();
  ConnectWindowSignals(*w);
  ConnectDropSite(*w);
  // A form of zero width or height still asks GTK for one pixel.
  gtk_window_set_default_size(GTK_WINDOW(w->window), std::max(form->Width(), 1), std::max(form->Height(), 1));
  gtk_window_move(GTK_WINDOW(w->window), form->Left(), form->Top());
  Window& ref = *w;
  // Only the unique_ptr moves into the map; the Window keeps its address, which serves as the
  // handlers' data and must stay the same until DestroyNative.
  windows_[wnd] = std::move(w);
  SyncWindow(ref);
}

void TGtkBackend::WindowDestroyed(HWND wnd) {
  auto it = windows_.find(wnd);
  if (it == windows_.end()) return;
  // Taken out of the map before the tear-down, so that FindWindow and WindowOf no longer find a
  // window that is being destroyed.
  std::unique_ptr<Window> w = std::move(it->second);
  windows_.erase(it);
  DropSiteGone(w->area);
  // A drag may have started from this window; DragLeftProgram tests for null.
  if (dragWindow_ == w.get()) dragWindow_ = nullptr;
  DestroyNative(*w);
}

void TGtkBackend::WindowChanged(HWND wnd) {
  if (Window* w = FindWindow(wnd)) {
    SyncWindow(*w);
    return;
  }
  // A child moved, showed, hid or changed its scroll bars: its form is composed again.
  if (Window* w = WindowOf(FindControl(wnd))) {
    w->stale = true;
    gtk_widget_queue_draw(w->area);
  }
}

// Brings the native window in line with its form: title and modality, frame, bounds, state, then
// visibility. Bounds, state and visibility are compared with what the Window remembers in known,
// state and shown, so a repeated call does not move, resize or show it again.
void TGtkBackend::SyncWindow(Window& w) {
  w.stale = true;
  // The desktop caused this change, and passing it on would send it straight back. The picture is
  // stale all the same.
  if (syncing_) return;
  TCustomForm& form = *w.form;
  GtkWindow* window = GTK_WINDOW(w.window);
  gtk_window_set_title(window, UTF16ToUTF8(form.Caption()).c_str());
  gtk_window_set_modal(window, form.Modal());
  // A modal form stays above the form that was active when it was shown.
  if (form.Visible() && !w.shown) {
    Window* owner = form.Modal() ? WindowOf(Screen().ActiveForm()) : nullptr;
    // The owner must be another window that is on screen; otherwise any earlier owner is cleared.
    gtk_window_set_transient_for(window, owner && owner != &w && owner->shown ? GTK_WINDOW(owner->window) : nullptr);
  }
  TFormBorderStyle border = form.BorderStyle();
  bool resizable = border == bsSizeable || border == bsSizeToolWin;
  gtk_window_set_decorated(window, border != bsNone);
  if (!w.shown)  // the window manager reads the kind of window when it maps it
    gtk_window_set_type_hint(window, border == bsDialog                                ? GDK_WINDOW_TYPE_HINT_DIALOG
                                     : border == bsToolWindow || border == bsSizeToolWin ? GDK_WINDOW_TYPE_HINT_UTILITY
                                                                                         : GDK_WINDOW_TYPE_HINT_NORMAL);
  // Different bounds count here too, because a fixed window's size request has to follow them.
  if (gtk_window_get_resizable(window) != resizable || form.BoundsRect() != w.known) {
    // A fixed window takes its size from what it holds.
    gtk_window_set_resizable(window, resizable);
    // A request of -1 lifts the minimum, so the user can make the window smaller again.
    if (resizable)
      gtk_widget_set_size_request(w.area, -1, -1);
    else
      gtk_widget_set_size_request(w.area, std::max(form.Width(), 1), std::max(form.Height(), 1));
  }
  if (form.BoundsRect() != w.known) {
    // The model's bounds are the content's; the window manager's frame lies outside them.
    Integer dx = 0, dy = 0;
    // Before the window is realized there is no GdkWindow to measure, and the offsets stay 0.
    if (GdkWindow* gw = gtk_widget_get_window(w.window)) {
      GdkRectangle frame;
      gint x = 0, y = 0;
      gdk_window_get_frame_extents(gw, &frame);
      gdk_window_get_origin(gw, &x, &y);
      // With the frame's corner at (100, 100) and the content's at (104, 130), dx is 4 and dy is
      // 30, so a form at Left 300, Top 200 is moved to (296, 170).
      dx = x - frame.x;
      dy = y - frame.y;
    }
    gtk_window_move(window, form.Left() - dx, form.Top() - dy);
    gtk_window_resize(window, std::max(form.Width(), 1), std::max(form.Height(), 1));
    w.known = form.BoundsRect();
  }
  if (form.WindowState() != w.state) {
    w.state = form.WindowState();
    if (w.state == wsMaximized) gtk_window_maximize(window);
    if (w.state == wsMinimized) gtk_window_iconify(window);
    // The window may have been maximized, minimized or both, so both are undone.
    if (w.state == wsNormal) {
      gtk_window_unmaximize(window);
      gtk_window_deiconify(window);
    }
  }
  if (form.Visible() && !w.shown) {
    // Set before the GTK calls, so that a sync entered again from within them does not show the
    // window twice.
    w.shown = true;
    gtk_widget_show_all(w.window);
    gtk_window_present(window);
  } else if (!form.Visible() && w.shown) {
    w.shown = false;
    gtk_widget_hide(w.window);
  }
}

void TGtkBackend::WindowConfigured(Window& w, TRect bounds) {
  // Recorded before the form is told, so a later SyncWindow takes these bounds as already applied.
  // If the form settles on other bounds, they differ from known and that sync sends them out.
  w.known = bounds;
  // The event that answers a move made by SyncWindow usually ends here, since the form already has
  // these bounds.
  if (w.form->BoundsRect() == bounds) return;
  syncing_ = true;
  // The exception is handled here so that syncing_ is cleared even when the form's own code
  // throws; left set, it would stop SyncWindow from passing on later changes.
  try {
    w.form->SetBoundsRect(bounds);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  syncing_ = false;
}

void TGtkBackend::WindowStateChanged(Window& w, GdkWindowState state) {
  // Minimized is tested first, so a maximized window that is then minimized counts as minimized.
  TWindowState s = (state & GDK_WINDOW_STATE_ICONIFIED)   ? wsMinimized
                   : (state & GDK_WINDOW_STATE_MAXIMIZED) ? wsMaximized
                                                          : wsNormal;
  // Recorded first, so that a later SyncWindow finds the state already applied.
  w.state = s;
  syncing_ = true;
  w.form->SetWindowState(s);
  syncing_ = false;
}

void TGtkBackend::WindowPainted(HWND wnd, const TRect& area) {
  if (drawing_) return;  // the composition under way takes it in
  TWinControl* control = FindControl(wnd);
  Window* w = WindowOf(control);
  if (!w) return;
  w->stale = true;
  TPoint origin = control->ClientOrigin();
  // Moves the area from the control's client coordinates to the window's. With a client origin of
  // (150, 120), a form at (100, 80) and an area starting at (5, 3), the redraw starts at (55, 43).
  Integer x = origin.x - w->form->Left() + area.left, y = origin.y - w->form->Top() + area.top;
  gtk_widget_queue_draw_area(w->area, x, y, area.Width(), area.Height());
}

// Renders the whole form and copies the result into the window's image, which is kept between
// draws.
void TGtkBackend::Compose(Window& w) {
  TBitmap shot;
  drawing_ = true;
  try {
    RenderControl(*w.form, shot);
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
  drawing_ = false;
  w.stale = false;
  Integer width = shot.Width(), height = shot.Height();
  // The surface is reused while the size stays the same. An empty rendering drops it, and
  // DrawWindow then shows the form's colour alone.
  if (w.image && (cairo_image_surface_get_width(w.image) != width || cairo_image_surface_get_height(w.image) != height)) {
    cairo_surface_destroy(w.image);
    w.image = nullptr;
  }
  if (width <= 0 || height <= 0 || shot.PixelFormat() != pf32bit) return;
  if (!w.image) w.image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards.
  cairo_surface_flush(w.image);
  unsigned char* data = cairo_image_surface_get_data(w.image);
  // Cairo may pad its rows, so rows are stepped by the stride, while only the pixels are copied:
  // 40 bytes for a width of 10.
  int stride = cairo_image_surface_get_stride(w.image);
  // Both hold B, G, R, unused bytes per pixel; the bitmap's rows may run either way.
  for (Integer y = 0; y < height; ++y)
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, shot.ScanLine(y), static_cast<std::size_t>(width) * 4);
  cairo_surface_mark_dirty(w.image);
}

// Paints in layers from the bottom up: the form's colour, the composed image, the caret, the input
// method's composition.
void TGtkBackend::DrawWindow(Window& w, cairo_t* cr) {
  if (w.stale || !w.image) Compose(w);
  // What lies beyond the form's size (the window grew ahead of the model) shows its colour.
  std::uint32_t face = ColorToRGB(w.form->Color());
  cairo_set_source_rgb(cr, GetRValue(face) / 255.0, GetGValue(face) / 255.0, GetBValue(face) / 255.0);
  cairo_paint(cr);
  if (w.image) {
    cairo_set_source_surface(cr, w.image, 0, 0);
    cairo_paint(cr);
  }
  TRect caret = CaretRect();
  // The caret is drawn over the image and not into it, so a blink needs no new composition.
  if (caretOn_ && Intersects(caret) && WindowOf(FindControl(caret_.owner)) == &w) {
    // The difference with white inverts what lies beneath: a channel of 200 becomes 55, and white
    // becomes black.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, caret.left, caret.top, caret.Width(), caret.Height());
    cairo_fill(cr);
    // DrawComposition uses the same context and needs the normal operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  DrawComposition(w, cr);
}

GtkWindow* TGtkBackend::DialogParent() {
  Window* w = WindowOf(Screen().ActiveForm());
  return w && w->shown ? GTK_WINDOW(w->window) : nullptr;
}

// ---- Caret, cursor, capture ----

TRect TGtkBackend::CaretRect() const {
  // An empty rectangle means that no caret is to be seen; the callers test for it with Intersects.
  if (!caret_.Visible()) return TRect{};
  TWinControl* owner = FindControl(caret_.owner);
  if (!owner) return TRect{};
  const TControl* top = owner;
  while (top->Parent()) top = top->Parent();
  TPoint origin = owner->ClientOrigin();
  // From the owner's client coordinates to those of the window's drawing area.
  Integer x = origin.x - top->Left() + caret_.pos.x, y = origin.y - top->Top() + caret_.pos.y;
  // A width of 0 asks for the thinnest caret.
  TRect caret{x, y, x + std::max(caret_.width, 1), y + std::max(caret_.height, 1)};
  // The caret shows only where its window is seen: inside the client area of the owner and of
  // each of its ancestors (a control kept in a tiny or hidden panel shows none).
  for (const TControl* c = owner; c; c = c->Parent()) {
    // One hidden ancestor is enough to hide the caret.
    if (!c->Visible()) return TRect{};
    TPoint at = c->ClientOrigin();
    at = TPoint{at.x - top->Left(), at.y - top->Top()};
    // Cuts the caret to this client area: one spanning 98 to 100 in an area that ends at 99 keeps
    // 98 to 99.
    caret = TRect{std::max(caret.left, at.x), std::max(caret.top, at.y), std::min(caret.right, at.x + c->ClientWidth()),
                  std::min(caret.bottom, at.y + c->ClientHeight())};
    if (!Intersects(caret)) return TRect{};
  }
  return caret;
}

// Queues just the caret's own rectangle, in the on and the off phase alike, since hiding it needs
// a redraw too.
void TGtkBackend::QueueCaret() {
  TRect r = CaretRect();
  if (!Intersects(r)) return;
  if (Window* w = WindowOf(FindControl(caret_.owner)))
    gtk_widget_queue_draw_area(w->area, r.left, r.top, r.Width(), r.Height());
}

// Begins again with the visible phase, so a caret that keeps moving does not blink away. A hidden
// caret gets no timer.
void TGtkBackend::RestartCaretBlink() {
  if (caretTimer_) g_source_remove(caretTimer_);
  caretTimer_ = 0;
  caretOn_ = true;
  if (!caret_.Visible()) return;
  caretTimer_ = g_timeout_add(
      std::max<UINT>(GetCaretBlinkTime(), 50),
      [](gpointer self) -> gboolean {
        auto* b = static_cast<TGtkBackend*>(self);
        b->caretOn_ = !b->caretOn_;
        b->QueueCaret();
        return G_SOURCE_CONTINUE;
      },
      this);
}

void TGtkBackend::CaretChanged(const TCaretState& caret) {
  // Queued with the old state to wipe the caret where it was, and again below with the new state
  // to draw it where it is.
  QueueCaret();
  caret_ = caret;
  RestartCaretBlink();
  QueueCaret();
  if (Window* w = WindowOf(FindControl(caret_.owner))) PlaceComposition(*w);
}

// ---- The input method's composition window ----

namespace {

// The font a window asked its compositions to be shown in, as a cairo face and pixel size.
struct CompositionFont {
  std::string face = "Sans";
  double size = 16;
  bool bold = false, italic = false;
};

CompositionFont FontOfComposition(HWND wnd) {
  CompositionFont f;
  const TImeWindowState& ime = ImeWindowState(wnd);
  if (!ime.hasFont) return f;
  const char16_t* name = ime.font.lfFaceName;
  // The name may fill the whole array without a terminator, so the search stops at LF_FACESIZE.
  std::u16string face(name, std::find(name, name + LF_FACESIZE, u'\0'));
  if (!face.empty()) f.face = UTF16ToUTF8(face);
  // The height may be negative, and only its size counts: -20 gives 20, while -3 is raised to 6.
  // Zero keeps the default.
  if (ime.font.lfHeight != 0) f.size = std::clamp(std::abs(ime.font.lfHeight), 6, 200);
  f.bold = ime.font.lfWeight >= 600;
  f.italic = ime.font.lfItalic != 0;
  return f;
}

}  // namespace

// Finds where the composition goes, in window coordinates: the position the focused control asked
// for, else its caret, else the corner of its client area. When the focus is not in this window it
// is (0, 0).
TPoint TGtkBackend::CompositionPoint(Window& w) {
  HWND focus = GetFocus();
  TWinControl* control = FindControl(focus);
  if (control && WindowOf(control) == &w) {
    const TImeWindowState& ime = ImeWindowState(focus);
    TPoint origin = control->ClientOrigin();
    TPoint at{origin.x - w.form->Left(), origin.y - w.form->Top()};
    if (ime.hasWindow && ime.window.dwStyle != CFS_DEFAULT)
      return TPoint{at.x + ime.window.ptCurrentPos.x, at.y + ime.window.ptCurrentPos.y};
    TRect caret = CaretRect();
    if (Intersects(caret) && caret_.owner == focus) return TPoint{caret.left, caret.top};
    return at;
  }
  return TPoint{0, 0};
}

void TGtkBackend::PlaceComposition(Window& w) {
  TPoint at = CompositionPoint(w);
  // The input method places its candidate list by this rectangle, so it is as high as the text and
  // the list need not cover the line.
  GdkRectangle where{at.x, at.y, 1, static_cast<int>(FontOfComposition(GetFocus()).size)};
  gtk_im_context_set_cursor_location(w.im, &where);
}

void TGtkBackend::CompositionWindowChanged(HWND wnd) {
  Window* w = WindowOf(FindControl(wnd));
  if (!w) return;
  PlaceComposition(*w);
  // Without a composition under way nothing on screen depends on the position.
  if (!w->preedit.empty()) gtk_widget_queue_draw(w->area);
}

// The composition so far in a framed box at the composition point, underlined, with the
// input method's cursor.
void TGtkBackend::DrawComposition(Window& w, cairo_t* cr) {
  if (w.preedit.empty()) return;
  CompositionFont font = FontOfComposition(GetFocus());
  std::string text = UTF16ToUTF8(w.preedit);
  // The cursor counts UTF-16 units, so the text is cut before it is converted. A cursor beyond the
  // end would make substr throw.
  std::string before = UTF16ToUTF8(w.preedit.substr(0, static_cast<std::size_t>(w.preeditCursor)));
  cairo_save(cr);
  cairo_select_font_face(cr, font.face.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t all, head;
  cairo_text_extents(cr, text.c_str(), &all);
  cairo_text_extents(cr, before.c_str(), &head);
  TPoint at = CompositionPoint(w);
  // Leaves 2 pixels around the text: an advance of 60 with ascent 12 and descent 4 gives a box of
  // 64 by 20.
  double x = at.x, y = at.y, width = all.x_advance + 4, height = fe.ascent + fe.descent + 4;
  // The half pixel puts the one-pixel frame on whole pixels, which keeps it sharp.
  cairo_rectangle(cr, x + 0.5, y + 0.5, width, height);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Keeps the path, so the stroke below frames the same box.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  double baseline = y + 2 + fe.ascent;
  cairo_move_to(cr, x + 2, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_move_to(cr, x + 2, baseline + 1.5);
  cairo_rel_line_to(cr, all.x_advance, 0);
  // The cursor stands after the advance of the text before it; the stroke below draws it together
  // with the underline.
  cairo_move_to(cr, x + 2.5 + head.x_advance, y + 2);
  cairo_rel_line_to(cr, 0, fe.ascent + fe.descent);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void TGtkBackend::ApplyCursor(Window& w) {
  GdkWindow* gw = gtk_widget_get_window(w.area);
  // An unrealized drawing area has no GdkWindow to carry a cursor.
  if (!gw) return;
  auto it = cursors_.find(cursor_);
  if (it == cursors_.end()) {
    const char* name = CursorName(cursor_);
    GdkCursor* c = name ? gdk_cursor_new_from_name(gdk_window_get_display(gw), name) : nullptr;
    // A null is stored too, so a number without a picture is looked up once.
    it = cursors_.emplace(cursor_, c).first;
  }
  // With null, GDK shows the cursor of the parent window.
  gdk_window_set_cursor(gw, it->second);
}

void TGtkBackend::CursorChanged(Integer cursor) {
  cursor_ = cursor;
  for (auto& [wnd, w] : windows_) ApplyCursor(*w);
  // A busy cursor is set before long work that runs no loop: it must reach the display now.
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

// Null, or a window whose drawing area is not realized yet, releases the grab.
void TGtkBackend::GrabPointer(Window* w) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkWindow* gw = w ? gtk_widget_get_window(w->area) : nullptr;
  // Events then report to that form wherever the pointer is (owner_events off).
  if (gw)
    gdk_seat_grab(seat, gw, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr, nullptr);
  else
    gdk_seat_ungrab(seat);
}

void TGtkBackend::CaptureChanged(HWND wnd) {
  // During a drag the grab belongs to DoDragDrop, which settles it by the current capture at its
  // end.
  if (!dragging_) GrabPointer(wnd ? WindowOf(FindControl(wnd)) : nullptr);
}

Integer TGtkBackend::DoDragDrop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect) {
  // The drag starts from the control that has the capture, else from the window under the pointer,
  // else from the active form.
  TControl* from = FindControl(GetCapture());
  if (!from) from = Screen().WindowFromPoint(GetCursorPos());
  Window* w = WindowOf(from ? from : Screen().ActiveForm());
  GrabPointer(w);
  dragging_ = true;
  dragWindow_ = w;
  // The destructor runs however the drag loop ends, by an exception too. It hands the pointer to
  // the window of the control that has the capture by then, or releases it.
  struct Release {
    TGtkBackend& b;
    ~Release() {
      b.dragging_ = false;
      b.dragWindow_ = nullptr;
      b.GrabPointer(b.WindowOf(FindControl(GetCapture())));
    }
  } release{*this};
  return RunModelDragLoop(data, source, okEffects, effect);
}

std::optional<Integer> TGtkBackend::DragLeftProgram(TDataObject& data, UINT okEffects, UINT& effect) {
  // Without a shown window to start from, no desktop drag is run.
  if (!dragWindow_ || !dragWindow_->shown) return std::nullopt;
  // GTK's drag takes the pointer from here on.
  GrabPointer(nullptr);
  return RunDesktopDrag(*dragWindow_, data, okEffects, effect);
}

void TGtkBackend::ReportException(const std::string& message) {
  MessageBox(UTF8ToUTF16(message), u"", MB_OK | MB_ICONERROR);
}

void TGtkBackend::Beep(UINT) {
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}

// ---- Settings ----

Integer TGtkBackend::SystemMetric(int index) const {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      GdkDisplay* display = gdk_display_get_default();
      GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
      // A display may name no primary monitor; its first one then stands in.
      if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
      // Falls through to the base class's answer.
      if (!monitor) break;
      GdkRectangle r;
      gdk_monitor_get_geometry(monitor, &r);
      return index == SM_CXSCREEN ? r.width : r.height;
    }
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      // GTK's distance reaches to either side of the first click, while the metric spans the whole
      // rectangle: 5 gives 10.
      return 2 * IntSetting("gtk-double-click-distance", 2);
    case SM_CXDRAG:
    case SM_CYDRAG:
      return IntSetting("gtk-dnd-drag-threshold", 4);
    default:
      break;
  }
  return TUiBackend::SystemMetric(index);
}

UINT TGtkBackend::DefaultDoubleClickTime() const {
  return static_cast<UINT>(std::max(IntSetting("gtk-double-click-time", 500), 1));
}

// GTK's blink time is a whole on-off cycle; the caret's is one phase.
UINT TGtkBackend::DefaultCaretBlinkTime() const {
  // A cycle of 1060 gives 530; one of 80 would give 40 and is raised to 50.
  return static_cast<UINT>(std::max(IntSetting("gtk-cursor-blink-time", 1060) / 2, 50));
}

}  // namespace platform
