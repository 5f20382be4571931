/*
 * Connects GTK's drag signals with the model's drop targets, in both directions. For a drag coming
 * in, motion and drop signals go through Follow, which ties the single shared DesktopDrop record
 * to the drag's context; Track then calls the target under the pointer, and the effect it leaves
 * is reported to the source. When a target reads data, RequestBytes asks the source and spins the
 * main loop until OnDragDataReceived fills the same record. For a drag going out, RunDesktopDrag
 * connects handlers to a local record and spins until drag-end. Forget closes an incoming drag and
 * gives up its context reference.
 */
#include "platform/ui/gtk/gtk_drag_drop.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/ui/application.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/gtk/gtk_clipboard.h"
#include "platform/ui/ui_clipboard.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

// How long a drop waits for the drag's source to hand over one format.
constexpr guint kRequestTimeoutMs = 5000;

std::string AtomName(GdkAtom atom) {
  gchar* name = gdk_atom_name(atom);
  std::string s = name ? name : "";
  g_free(name);
  return s;
}

// The one effect shown for a set: move before copy before link.
UINT SingleEffect(UINT effects) {
  // The order of this list is the priority: copy and link together give copy, and adding move
  // gives move.
  for (UINT e : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK})
    if (effects & e) return e;
  return DROPEFFECT_NONE;
}

// Declared early because GetData needs it, while its body needs DesktopDrop, which in turn holds a
// TDesktopDragData.
std::optional<std::string> RequestBytes(const std::string& mime);

// What a desktop drag over this program offers: formats from its targets, bytes asked from its
// source on first use and kept for the rest of the drag.
class TDesktopDragData : public TDataObject {
 public:
  explicit TDesktopDragData(GdkDragContext* context) {
    // The list belongs to the context, so it is walked but not freed. Only the target names are
    // taken here; no bytes are requested until GetData.
    for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next)
      mimes_.push_back(AtomName(GDK_POINTER_TO_ATOM(t->data)));
    formats_ = FormatsOfMimeTypes(mimes_);
  }
  std::vector<TClipboardFormat> Formats() const override { return formats_; }
  // Blocks in a nested main loop the first time a format is asked for, so other GTK signals and
  // timers can run before it returns. Later calls for that format answer from the cache.
  std::optional<std::string> GetData(TClipboardFormat format) const override {
    if (auto it = cache_.find(format); it != cache_.end()) return it->second;
    // The entry exists before the source is asked, so a refusal or timeout is remembered as an
    // empty answer and not tried again during this drag. std::map keeps this reference valid even
    // if other formats are added while the request waits.
    std::optional<std::string>& bytes = cache_[format];
    if (IsTextFormat(format)) {
      // Tried in order of preference: the names read as UTF-8 come first, and STRING last, since
      // Latin-1 holds the fewest characters. A name that is offered but brings no answer passes
      // the turn to the next.
      for (const char* mime : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING"}) {
        if (!Offers(mime)) continue;
        std::optional<std::string> raw = RequestBytes(mime);
        if (!raw) continue;
        std::string_view view(*raw);
        // Text ends at the first NUL, so "ab\0" gives "ab". Without a NUL, find returns npos and
        // the minimum keeps the whole view.
        view = view.substr(0, std::min(view.find('\0'), view.size()));
        // STRING is Latin-1; the others UTF-8.
        std::u16string text;
        // Latin-1 bytes equal their code points. Going through unsigned char keeps byte 0xE9 as
        // U+00E9; a signed char would be extended to U+FFE9.
        if (std::string_view(mime) == "STRING")
          for (char c : view) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
        else
          text = UTF8ToUTF16(view);
        bytes = format == CF_TEXT ? AnsiTextBytes(text) : UnicodeTextBytes(text);
        break;
      }
    } else {
      // A type whose bytes ModelBytesOf cannot turn into the format does not end the search; the
      // next offered type is asked.
      for (const std::string& mime : MimeTypesOfFormat(format)) {
        if (!Offers(mime)) continue;
        std::optional<std::string> raw = RequestBytes(mime);
        if (raw) bytes = ModelBytesOf(format, mime, *raw);
        if (bytes) break;
      }
    }
    return bytes;
  }

 private:
  bool Offers(std::string_view mime) const { return std::find(mimes_.begin(), mimes_.end(), mime) != mimes_.end(); }

  std::vector<std::string> mimes_;
  std::vector<TClipboardFormat> formats_;
  // Mutable because GetData is const but fills it. An empty optional means the format was asked
  // for without result.
  mutable std::map<TClipboardFormat, std::optional<std::string>> cache_;
};

// The desktop drag over this program's windows (one at a time).
struct DesktopDrop {
  // The held reference also keeps the address from being reused, so Follow can tell a new drag
  // from the known one by comparing pointers.
  GdkDragContext* context = nullptr;  // referenced while kept
  // Not referenced; DropSiteGone must clear it before the widget goes.
  GtkWidget* widget = nullptr;        // the drop site it is over
  guint32 time = 0;
  std::unique_ptr<TDesktopDragData> data;
  HWND over = 0;  // the model window whose target has the drag
  // Allowed is what the source permits; shown is the single effect last worked out from the
  // target's answer, which OnDragDrop checks before it delivers a drop.
  UINT allowed = DROPEFFECT_NONE, shown = DROPEFFECT_NONE;
  // Source id of the idle callback queued by OnDragLeave, or 0 when none is pending.
  guint leaveLater = 0;
  // A request to the source under way, and its answer.
  bool waiting = false;
  std::optional<std::string> received;
};

DesktopDrop& Current() {
  static DesktopDrop d;
  return d;
}

// Turns GTK's asynchronous request into a blocking call. Returns nothing when no drag is known,
// when another request is still waiting (there is room for one answer only), or when the source
// fails or takes longer than the timeout.
std::optional<std::string> RequestBytes(const std::string& mime) {
  DesktopDrop& d = Current();
  if (!d.context || !d.widget || d.waiting) return std::nullopt;
  d.waiting = true;
  d.received.reset();
  gtk_drag_get_data(d.widget, d.context, gdk_atom_intern(mime.c_str(), FALSE), d.time);
  bool timedOut = false;
  // The timer also wakes the blocking iteration below, which could otherwise sleep on when the
  // source sends nothing.
  guint timer = g_timeout_add(
      kRequestTimeoutMs,
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &timedOut);
  while (d.waiting && !timedOut) g_main_context_iteration(nullptr, TRUE);
  // The callback holds the address of a local, so a timer that has not fired must be removed
  // before returning. One that has fired already removed itself.
  if (!timedOut) g_source_remove(timer);
  d.waiting = false;
  std::optional<std::string> bytes = std::move(d.received);
  d.received.reset();
  return bytes;
}

template <typename F>
void Guarded(F f) {
  // Target and data object code is called from GTK's C callbacks, through which an exception must
  // not unwind. Standard exceptions go to the application's handler, and the caller carries on
  // with its own cleanup.
  try {
    f();
  } catch (const std::exception& e) {
    Application().HandleException(e);
  }
}

// The drag signals carry no button or modifier state, so the pointer device is queried. Returns 0
// while the widget has no GdkWindow.
UINT KeysNow(GtkWidget* widget) {
  GdkWindow* gw = gtk_widget_get_window(widget);
  GdkDisplay* display = gdk_display_get_default();
  if (!gw || !display) return 0;
  GdkModifierType mask = static_cast<GdkModifierType>(0);
  gdk_window_get_device_position(gw, gdk_seat_get_pointer(gdk_display_get_default_seat(display)), nullptr, nullptr,
                                 &mask);
  UINT k = 0;
  if (mask & GDK_BUTTON1_MASK) k |= MK_LBUTTON;
  // GDK numbers the right button 3 and the middle button 2.
  if (mask & GDK_BUTTON3_MASK) k |= MK_RBUTTON;
  if (mask & GDK_BUTTON2_MASK) k |= MK_MBUTTON;
  if (mask & GDK_SHIFT_MASK) k |= MK_SHIFT;
  if (mask & GDK_CONTROL_MASK) k |= MK_CONTROL;
  if (mask & GDK_MOD1_MASK) k |= MK_ALT;
  return k;
}

void LeaveTarget() {
  DesktopDrop& d = Current();
  HWND over = d.over;
  // Cleared before DragLeave runs, so a nested call from the target does not leave it a second
  // time.
  d.over = 0;
  d.shown = DROPEFFECT_NONE;
  if (TDropTarget* t = over ? DropTargetOf(over) : nullptr) Guarded([&] { t->DragLeave(); });
}

// Does nothing harmful when no drag is known, so it can be called repeatedly. The target is left
// first, while the data object it was given on DragEnter still exists.
void Forget() {
  DesktopDrop& d = Current();
  LeaveTarget();
  if (d.leaveLater) g_source_remove(d.leaveLater);
  d.leaveLater = 0;
  d.data.reset();
  if (d.context) g_object_unref(d.context);
  d.context = nullptr;
  d.widget = nullptr;
}

// A new drag, or the one already known; the site and time of its latest call.
void Follow(GtkWidget* widget, GdkDragContext* context, guint time) {
  DesktopDrop& d = Current();
  if (d.context != context) {
    Forget();
    d.context = static_cast<GdkDragContext*>(g_object_ref(context));
    d.data = std::make_unique<TDesktopDragData>(context);
  }
  // A further motion or drop shows that the drag is still here, so the leave queued by OnDragLeave
  // is cancelled.
  if (d.leaveLater) g_source_remove(d.leaveLater);
  d.leaveLater = 0;
  d.widget = widget;
  d.time = time;
  d.allowed = EffectsOfActions(gdk_drag_context_get_actions(context));
}

// Enters, leaves or moves over the model's targets as the pointer goes.
void Track(TPoint screen, UINT keys) {
  DesktopDrop& d = Current();
  HWND wnd = DropWindowAt(screen);
  UINT e = d.allowed;
  // The window is recorded even when it has no target; shown then stays DROPEFFECT_NONE from
  // LeaveTarget, and the drag is refused there.
  if (wnd != d.over) {
    LeaveTarget();
    d.over = wnd;
    if (TDropTarget* t = wnd ? DropTargetOf(wnd) : nullptr) {
      Guarded([&] { t->DragEnter(*d.data, keys, screen, e); });
      // The target's answer is cut to what the source permits. With copy and link allowed, a
      // target that leaves e unchanged shows copy, and one that answers only move shows none.
      d.shown = SingleEffect(e & d.allowed);
    }
  } else if (TDropTarget* t = wnd ? DropTargetOf(wnd) : nullptr) {
    Guarded([&] { t->DragOver(keys, screen, e); });
    d.shown = SingleEffect(e & d.allowed);
  }
}

// GTK gives coordinates relative to the drawing area; adding the form's position makes them screen
// coordinates. A form at (100, 50) with the pointer at (10, 5) gives (110, 55).
TPoint DragScreenPoint(const TGtkBackend::Window& w, gint x, gint y) { return TPoint{w.form->Left() + x, w.form->Top() + y}; }

gboolean OnDragMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto& w = *static_cast<TGtkBackend::Window*>(data);
  if (!IsWindow(w.wnd)) return FALSE;
  Follow(widget, context, time);
  Track(DragScreenPoint(w, x, y), KeysNow(widget));
  gdk_drag_status(context, ActionsOfEffects(Current().shown), time);
  return TRUE;
}

// GTK leaves before every drop: the model's target is left only when no drop follows.
void OnDragLeave(GtkWidget*, GdkDragContext* context, guint, gpointer) {
  DesktopDrop& d = Current();
  if (context != d.context || d.leaveLater) return;
  // Waits for the idle phase so that a drop signal following the leave can reach Follow first and
  // cancel this.
  d.leaveLater = g_idle_add(
      [](gpointer) -> gboolean {
        DesktopDrop& drop = Current();
        if (drop.waiting) return G_SOURCE_CONTINUE;  // a target is reading the data
        // Zeroed before Forget, which would otherwise remove the source whose callback is running;
        // the return value removes it instead.
        drop.leaveLater = 0;
        Forget();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

gboolean OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto& w = *static_cast<TGtkBackend::Window*>(data);
  if (!IsWindow(w.wnd)) return FALSE;
  Follow(widget, context, time);
  DesktopDrop& d = Current();
  const TPoint screen = DragScreenPoint(w, x, y);
  const UINT keys = KeysNow(widget);
  // The pointer may have reached another window since the last motion, so that window's target is
  // entered first and can set the shown effect.
  if (DropWindowAt(screen) != d.over) Track(screen, keys);
  UINT effect = DROPEFFECT_NONE;
  TDropTarget* t = d.over ? DropTargetOf(d.over) : nullptr;
  // If the target refused, Drop is not called; over stays set, so Forget below sends it DragLeave
  // instead.
  if (t && d.shown != DROPEFFECT_NONE) {
    UINT e = d.allowed;
    d.over = 0;  // the drop ends the target's part; no leave follows
    Guarded([&] { t->Drop(*d.data, keys, screen, e); });
    effect = SingleEffect(e & d.allowed);
    if (effect != DROPEFFECT_NONE) gdk_drag_status(context, ActionsOfEffects(effect), time);
  }
  // Called for refused drops too, since the source waits for the end of the drag. The third
  // argument asks it to delete its data, which only a move does.
  gtk_drag_finish(context, effect != DROPEFFECT_NONE, effect == DROPEFFECT_MOVE, time);
  Forget();
  return TRUE;
}

void OnDragDataReceived(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint, guint,
                        gpointer) {
  DesktopDrop& d = Current();
  // An answer that arrives when no request is waiting, such as after a timeout, or one for another
  // drag, is dropped.
  if (!d.waiting || context != d.context) return;
  d.waiting = false;
  gint length = gtk_selection_data_get_length(selection);
  // A negative length means the source gave nothing; received then stays empty and RequestBytes
  // reports failure. Length 0 is a real, empty answer.
  if (length >= 0)
    d.received.emplace(reinterpret_cast<const char*>(gtk_selection_data_get_data(selection)),
                       static_cast<std::size_t>(length));
}

// ---- Drags out of the program.

struct OutgoingDrag {
  // Borrowed from RunDesktopDrag's caller, which waits until the drag has ended.
  TDataObject* data = nullptr;
  bool ended = false, failed = false;
  GdkDragAction action = static_cast<GdkDragAction>(0);
};

// Runs when the taker asks for one target. The info number set in RunDesktopDrag says which kind
// it is: kTextTargetInfo for text, otherwise the clipboard format itself.
void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint info, guint, gpointer p) {
  auto& drag = *static_cast<OutgoingDrag*>(p);
  Guarded([&] {
    if (info == kTextTargetInfo) {
      std::u16string text;
      // Unicode text is preferred; the ANSI form is read only when there is none. With neither, an
      // empty text is sent.
      if (std::optional<std::string> wide = drag.data->GetData(CF_UNICODETEXT))
        text = UnicodeTextOf(*wide);
      else if (std::optional<std::string> ansi = drag.data->GetData(CF_TEXT))
        text = AnsiTextOf(*ansi);
      std::string utf8 = UTF16ToUTF8(text);
      gtk_selection_data_set_text(selection, utf8.c_str(), static_cast<gint>(utf8.size()));
      return;
    }
    const auto format = static_cast<TClipboardFormat>(info);
    std::optional<std::string> bytes = drag.data->GetData(format);
    if (!bytes) return;
    GdkAtom target = gtk_selection_data_get_target(selection);
    std::optional<std::string> out = DesktopBytesOf(format, AtomName(target), *bytes);
    if (!out) return;  // a payload that cannot be read is refused
    // The 8 is the unit size in bits, marking the payload as plain bytes.
    gtk_selection_data_set(selection, target, 8, reinterpret_cast<const guchar*>(out->data()),
                           static_cast<gint>(out->size()));
  });
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer p) {
  static_cast<OutgoingDrag*>(p)->failed = true;
  return TRUE;  // no animation back to the start
}

void OnDragEnd(GtkWidget*, GdkDragContext* context, gpointer p) {
  auto& drag = *static_cast<OutgoingDrag*>(p);
  drag.action = gdk_drag_context_get_selected_action(context);
  drag.ended = true;
}

}  // namespace

// Mapped flag by flag because GDK's lowest action bit is DEFAULT, so the two sets cannot simply be
// cast into each other.
GdkDragAction ActionsOfEffects(UINT effects) {
  int a = 0;
  if (effects & DROPEFFECT_COPY) a |= GDK_ACTION_COPY;
  if (effects & DROPEFFECT_MOVE) a |= GDK_ACTION_MOVE;
  if (effects & DROPEFFECT_LINK) a |= GDK_ACTION_LINK;
  return static_cast<GdkDragAction>(a);
}

UINT EffectsOfActions(GdkDragAction actions) {
  UINT e = DROPEFFECT_NONE;
  // A source that offers only GDK's default action is taken to allow a copy.
  if (actions & (GDK_ACTION_COPY | GDK_ACTION_DEFAULT)) e |= DROPEFFECT_COPY;
  if (actions & GDK_ACTION_MOVE) e |= DROPEFFECT_MOVE;
  if (actions & GDK_ACTION_LINK) e |= DROPEFFECT_LINK;
  return e;
}

void DropSiteGone(GtkWidget* area) {
  if (Current().widget == area) Forget();
}

void ConnectDropSite(TGtkBackend::Window& w) {
  // No default handling: every decision is the model's target's.
  gtk_drag_dest_set(w.area, static_cast<GtkDestDefaults>(0), nullptr, 0,
                    static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK));
  g_signal_connect(w.area, "drag-motion", G_CALLBACK(OnDragMotion), &w);
  g_signal_connect(w.area, "drag-leave", G_CALLBACK(OnDragLeave), &w);
  g_signal_connect(w.area, "drag-drop", G_CALLBACK(OnDragDrop), &w);
  g_signal_connect(w.area, "drag-data-received", G_CALLBACK(OnDragDataReceived), &w);
}

Integer RunDesktopDrag(TGtkBackend::Window& w, TDataObject& data, UINT okEffects, UINT& effect) {
  effect = DROPEFFECT_NONE;
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  std::vector<TClipboardFormat> formats = data.Formats();
  // One entry covers both text formats; GTK adds its usual text target names and converts in
  // gtk_selection_data_set_text.
  if (std::any_of(formats.begin(), formats.end(), IsTextFormat)) gtk_target_list_add_text_targets(list, kTextTargetInfo);
  for (TClipboardFormat f : formats)
    for (const std::string& mime : MimeTypesOfFormat(f)) gtk_target_list_add(list, gdk_atom_intern(mime.c_str(), FALSE), 0, f);
  OutgoingDrag drag;
  drag.data = &data;
  // Connected before the drag begins so no signal is missed.
  const gulong handlers[] = {
      g_signal_connect(w.area, "drag-data-get", G_CALLBACK(OnDragDataGet), &drag),
      g_signal_connect(w.area, "drag-failed", G_CALLBACK(OnDragFailed), &drag),
      g_signal_connect(w.area, "drag-end", G_CALLBACK(OnDragEnd), &drag),
  };
  // Button 1 is taken as the one held. There is no triggering event, and the coordinates -1, -1
  // let GTK use the pointer's position.
  GdkDragContext* context =
      gtk_drag_begin_with_coordinates(w.area, list, ActionsOfEffects(okEffects), 1, nullptr, -1, -1);
  gtk_target_list_unref(list);
  if (context) {
    // The model's queue (timers, posted messages) goes on meanwhile.
    TGtkBackend::NestedLoop nested(*w.backend);
    while (!drag.ended) g_main_context_iteration(nullptr, TRUE);
  }
  // The handlers point at the local drag record, so they must be gone before this function
  // returns, even when no drag started.
  for (gulong id : handlers) g_signal_handler_disconnect(w.area, id);
  if (!context || drag.failed) return DRAGDROP_S_CANCEL;
  // The chosen action is cut to okEffects. A drag that ended with no permitted effect counts as
  // cancelled, even if GTK reported no failure.
  effect = SingleEffect(EffectsOfActions(drag.action) & okEffects);
  return effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

}  // namespace platform
