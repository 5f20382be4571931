// The GTK 3 back end. The control model stays the one source of truth: every form is a
// top-level GtkWindow holding one drawing area that shows the form composed from its back
// buffers (RenderControl) with the caret on top; GDK input enters the model through
// window_input.h; the model's bounds, visibility, title and window state are pushed to the
// window, and the window manager's moves and resizes come back as the form's bounds. Child
// controls have no native windows. Time is GLib's monotonic clock; waiting runs the default
// GLib main context, and while a native dialog runs its own loop the model's queue (posted
// messages, input, paints, due timers) is handled from that loop.
//
// Only files of platform/ui/gtk include this header (it brings in GTK).
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <set>
#include <string>
#include <memory>

#include "platform/ui/forms.h"
#include "platform/ui/ui_backend.h"

namespace platform {

class TGtkClipboardBridge;
class TGtkThemeService;

class TGtkBackend : public TUiBackend {
 public:
  // gtk_init_check must have succeeded.
  TGtkBackend();
  ~TGtkBackend() override;
  TGtkBackend(const TGtkBackend&) = delete;
  TGtkBackend& operator=(const TGtkBackend&) = delete;

  Int64 Now() const override;
  bool WaitForEvents(Int64 timeoutMs) override;
  void PollEvents() override;
  // Both wait for input or the next due timer (never past it).
  bool ModalIdle(TCustomForm& form) override;
  bool DragIdle() override;

  void WindowCreated(HWND wnd, TWinControl* control) override;
  void WindowDestroyed(HWND wnd) override;
  void WindowChanged(HWND wnd) override;
  void WindowPainted(HWND wnd, const TRect& area) override;
  void CaretChanged(const TCaretState& caret) override;
  // The input method's candidates then appear at the place the window asked for.
  void CompositionWindowChanged(HWND wnd) override;
  void CursorChanged(Integer cursor) override;
  void CaptureChanged(HWND wnd) override;
  void Beep(UINT kind) override;
  // An error box captioned with the application's title.
  void ReportException(const std::string& message) override;

  Integer SystemMetric(int index) const override;
  UINT DefaultDoubleClickTime() const override;
  UINT DefaultCaretBlinkTime() const override;

  // The model's drag loop over real input, the pointer held by the dragging form meanwhile
  // (so moves and the release outside every window of the program still arrive).
  Integer DoDragDrop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect) override;
  // Out of every window of the program the drag becomes a desktop drag (gtk_drag_drop.h).
  std::optional<Integer> DragLeftProgram(TDataObject& data, UINT okEffects, UINT& effect) override;

  // A GtkMenu at the point, run until it closes (gtk_menus.cpp).
  TMenuItem* RunPopupMenu(TPopupMenu& menu, TPoint screen) override;

  // GTK's theme draws the scroll bar's parts (gtk_themes.h).
  TThemeService& Themes() override;

  bool RunFileDialog(TFileDialogRequest& request) override;
  bool RunFontDialog(TFontDialogRequest& request) override;
  bool RunColorDialog(TColorDialogRequest& request) override;
  Integer RunMessageBox(const TMessageBoxRequest& request) override;
  // The system print dialog (gtk_printing.cpp); the chosen printer gets the file through a
  // print job, followed until the printing system has taken it or refused it.
  bool PrintFile(const TPrintJobRequest& job) override;
  // What the print dialog starts with (GtkPrintSettings keys such as "printer" and "output-uri");
  // an accepted dialog's settings replace them, so the next print offers the same choice.
  std::map<std::string, std::string> PrintSettings;

  // One top-level window per form (the signal handlers of gtk_window_events.cpp use it).
  struct Window {
    HWND wnd = 0;
    TCustomForm* form = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkIMContext* im = nullptr;
    TGtkBackend* backend = nullptr;
    bool shown = false;
    TRect known;                    // the content's bounds as last pushed or reported
    TWindowState state = wsNormal;  // as last pushed or reported
    double wheelRest = 0;  // smooth scrolling left over below one notch
    // The input method's composition: its text as typed so far (drawn in a composition
    // window at the place the focus window asked for), whether a composition is under way
    // (its commit is a composition result, not typed characters) and whether its end still
    // waits for the key being handled (the end follows the result).
    std::u16string preedit;
    Integer preeditCursor = 0;
    bool composing = false;
    bool endPending = false;
    bool inKey = false;
    // Characters the input method committed for the key being handled; they follow the key's
    // own message.
    std::u16string typed;
    // Keys the input method took for a composition: the model sees neither their press nor
    // their release.
    std::set<guint16> imeKeys;
    // The form as last composed; composed again once something on it painted or moved.
    cairo_surface_t* image = nullptr;
    bool stale = true;
  };
  Window* FindWindow(HWND wnd);
  // The window of the form holding `control`, or null.
  Window* WindowOf(const TControl* control);
  // The window manager moved or resized the window: the form follows.
  void WindowConfigured(Window& w, TRect bounds);
  void WindowStateChanged(Window& w, GdkWindowState state);
  // Paints the form (composed again when stale, pending model paints first) and the caret
  // onto `cr`; a caret blink only shows the last composition again.
  void DrawWindow(Window& w, cairo_t* cr);
  // The cursor the model shows now, for a window that was just realised.
  void ApplyCursor(Window& w);
  // Where the composition window of the focus window goes (form coordinates), and the
  // input method's candidates with it.
  TPoint CompositionPoint(Window& w);
  void PlaceComposition(Window& w);

  // Native dialogs run their own loop; the model's queue is handled from it meanwhile.
  class NestedLoop {
   public:
    explicit NestedLoop(TGtkBackend& b) : b_(b) { ++b_.nestedLoops_; }
    ~NestedLoop() { --b_.nestedLoops_; }

   private:
    TGtkBackend& b_;
  };
  bool InNestedLoop() const { return nestedLoops_ > 0; }
  // Runs a GTK dialog's own loop (a NestedLoop) until it answers.
  gint RunDialog(GtkDialog* dialog);
  // The window to make dialogs transient for (the active form's), or null.
  GtkWindow* DialogParent();

 private:
  void SyncWindow(Window& w);
  void Compose(Window& w);
  TRect CaretRect() const;  // in the caret's form window, empty when not shown
  void DrawComposition(Window& w, cairo_t* cr);
  void RestartCaretBlink();
  void QueueCaret();
  bool WaitUntilNextTimer();
  // Holds all pointer events for `w` (null: lets them go).
  void GrabPointer(Window* w);

  std::map<HWND, std::unique_ptr<Window>> windows_;
  GSource* modelSource_ = nullptr;
  int nestedLoops_ = 0;
  bool syncing_ = false;   // the model follows the window: do not push back
  bool drawing_ = false;   // inside a draw handler: painting needs no new redraw
  TCaretState caret_;
  bool caretOn_ = false;   // blink phase
  guint caretTimer_ = 0;
  bool dragging_ = false;  // the drag holds the pointer whatever the capture does
  Window* dragWindow_ = nullptr;  // the window the model's drag started from
  Integer cursor_ = 0;
  std::map<Integer, GdkCursor*> cursors_;
  std::unique_ptr<TGtkClipboardBridge> clipboard_;
  std::unique_ptr<TGtkThemeService> themes_;
};

}  // namespace platform
