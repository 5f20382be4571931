#include "platform/ui/gtk/gtk_themes.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

// Icons drawn on steppers are never larger than GTK's own stepper icons.
constexpr int kMaxArrowSize = 16;

enum class ThemeClass { ScrollBar, Edit };

struct ClassTheme : TThemeData {
  ThemeClass kind = ThemeClass::ScrollBar;
  HWND window = 0;
};

bool SameName(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The first class of the list this service draws.
std::optional<ThemeClass> ClassOf(std::u16string_view classList) {
  while (!classList.empty()) {
    const std::size_t end = std::min(classList.find(u';'), classList.size());
    const std::u16string_view name = classList.substr(0, end);
    if (SameName(name, u"ScrollBar")) return ThemeClass::ScrollBar;
    if (SameName(name, u"Edit")) return ThemeClass::Edit;
    classList.remove_prefix(std::min(end + 1, classList.size()));
  }
  return std::nullopt;
}

// What a part and state of the scroll bar's class show: which node, along which direction.
struct PartLook {
  enum Kind { UpperTrack, LowerTrack, Thumb, DecArrow, IncArrow } kind;
  bool vertical;
  TScrollBarThemeState state;
};

std::optional<PartLook> LookOf(int part, int state) {
  if (part == sbpArrowButton) {
    const std::optional<TArrowButtonState> arrow = SplitArrowButtonThemeState(state);
    if (!arrow) return std::nullopt;
    const bool vertical = arrow->arrow == TThemeArrow::Up || arrow->arrow == TThemeArrow::Down;
    const bool dec = arrow->arrow == TThemeArrow::Up || arrow->arrow == TThemeArrow::Left;
    return PartLook{dec ? PartLook::DecArrow : PartLook::IncArrow, vertical, arrow->state};
  }
  if (state < sbsNormal || state > sbsHover) return std::nullopt;
  const auto s = static_cast<TScrollBarThemeState>(state);
  switch (part) {
    case sbpThumbHorz: return PartLook{PartLook::Thumb, false, s};
    case sbpThumbVert: return PartLook{PartLook::Thumb, true, s};
    case sbpUpperTrackHorz: return PartLook{PartLook::UpperTrack, false, s};
    case sbpUpperTrackVert: return PartLook{PartLook::UpperTrack, true, s};
    case sbpLowerTrackHorz: return PartLook{PartLook::LowerTrack, false, s};
    case sbpLowerTrackVert: return PartLook{PartLook::LowerTrack, true, s};
    default: return std::nullopt;  // the grippers: GTK draws none
  }
}

// The scroll bar's node is lit while the pointer is anywhere over it; a part's node only while
// it is over that part, and active while it is pressed.
GtkStateFlags BarFlags(TScrollBarThemeState s) {
  if (s == sbsDisabled) return GTK_STATE_FLAG_INSENSITIVE;
  return s == sbsNormal ? GTK_STATE_FLAG_NORMAL : GTK_STATE_FLAG_PRELIGHT;
}

GtkStateFlags PartFlags(TScrollBarThemeState s) {
  switch (s) {
    case sbsDisabled: return GTK_STATE_FLAG_INSENSITIVE;
    case sbsHot: return GTK_STATE_FLAG_PRELIGHT;
    case sbsPressed: return static_cast<GtkStateFlags>(GTK_STATE_FLAG_PRELIGHT | GTK_STATE_FLAG_ACTIVE);
    default: return GTK_STATE_FLAG_NORMAL;
  }
}

// The style contexts of a chain of CSS nodes, freed together.
class NodeChain {
 public:
  NodeChain() = default;
  NodeChain(const NodeChain&) = delete;
  NodeChain& operator=(const NodeChain&) = delete;
  ~NodeChain() {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) g_object_unref(*it);
  }
  // A node below the last one (the first is the root); the path carries every ancestor's
  // classes and state, so that selectors such as "scrollbar:hover slider" match.
  GtkStyleContext* Add(GType type, const char* name, const char* styleClass, GtkStateFlags state) {
    GtkStyleContext* parent = nodes_.empty() ? nullptr : nodes_.back();
    GtkWidgetPath* path = parent ? gtk_widget_path_copy(gtk_style_context_get_path(parent)) : gtk_widget_path_new();
    gtk_widget_path_append_type(path, type);
    gtk_widget_path_iter_set_object_name(path, -1, name);
    if (styleClass) gtk_widget_path_iter_add_class(path, -1, styleClass);
    gtk_widget_path_iter_set_state(path, -1, state);
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_path(context, path);
    gtk_widget_path_unref(path);
    if (parent) gtk_style_context_set_parent(context, parent);
    gtk_style_context_set_state(context, state);
    nodes_.push_back(context);
    return context;
  }

 private:
  std::vector<GtkStyleContext*> nodes_;
};

struct Box {
  double x, y, width, height;
  Box Shrunk(const GtkBorder& b) const {
    return Box{x + b.left, y + b.top, width - b.left - b.right, height - b.top - b.bottom};
  }
};

GtkBorder Margin(GtkStyleContext* c) {
  GtkBorder b;
  gtk_style_context_get_margin(c, gtk_style_context_get_state(c), &b);
  return b;
}

GtkBorder Inside(GtkStyleContext* c) {
  GtkBorder border, padding;
  gtk_style_context_get_border(c, gtk_style_context_get_state(c), &border);
  gtk_style_context_get_padding(c, gtk_style_context_get_state(c), &padding);
  return GtkBorder{static_cast<gint16>(border.left + padding.left), static_cast<gint16>(border.right + padding.right),
                   static_cast<gint16>(border.top + padding.top), static_cast<gint16>(border.bottom + padding.bottom)};
}

// The node's background and frame over its margin box.
Box RenderNode(GtkStyleContext* c, cairo_t* cr, const Box& outer) {
  const Box b = outer.Shrunk(Margin(c));
  if (b.width > 0 && b.height > 0) {
    gtk_render_background(c, cr, b.x, b.y, b.width, b.height);
    gtk_render_frame(c, cr, b.x, b.y, b.width, b.height);
  }
  return b.Shrunk(Inside(c));
}

// The part in an image of `width` x `height`. The bar's and the trough's boxes go on past the
// image where the bar goes on past the part, so that their rounded ends show only where the
// bar or its trough really ends.
void RenderPart(cairo_t* cr, const PartLook& look, int width, int height) {
  const double reach = std::max(width, height);
  const bool openStart = look.kind == PartLook::Thumb || look.kind == PartLook::LowerTrack ||
                         look.kind == PartLook::IncArrow;
  const bool openEnd = look.kind == PartLook::Thumb || look.kind == PartLook::UpperTrack ||
                       look.kind == PartLook::DecArrow;
  Box whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
  Box along = whole;  // `whole` stretched where the bar goes on
  if (look.vertical) {
    if (openStart) along.y -= reach, along.height += reach;
    if (openEnd) along.height += reach;
  } else {
    if (openStart) along.x -= reach, along.width += reach;
    if (openEnd) along.width += reach;
  }
  const bool arrow = look.kind == PartLook::DecArrow || look.kind == PartLook::IncArrow;
  const bool track = look.kind == PartLook::UpperTrack || look.kind == PartLook::LowerTrack;
  const GtkStateFlags disabled = look.state == sbsDisabled ? GTK_STATE_FLAG_INSENSITIVE : GTK_STATE_FLAG_NORMAL;
  NodeChain nodes;
  GtkStyleContext* bar =
      nodes.Add(GTK_TYPE_SCROLLBAR, "scrollbar", look.vertical ? "vertical" : "horizontal", BarFlags(look.state));
  GtkStyleContext* contents = nodes.Add(G_TYPE_NONE, "contents", nullptr, disabled);
  Box inner = RenderNode(contents, cr, RenderNode(bar, cr, along));
  if (arrow) {
    // The stepper lies across the bar's content at the part's place along it.
    Box place = inner;
    if (look.vertical) place.y = 0, place.height = height;
    else place.x = 0, place.width = width;
    GtkStyleContext* button =
        nodes.Add(G_TYPE_NONE, "button", look.kind == PartLook::DecArrow ? "up" : "down", PartFlags(look.state));
    const Box content = RenderNode(button, cr, place);
    const double size = std::min({content.width, content.height, static_cast<double>(kMaxArrowSize)});
    if (size <= 0) return;
    const double angle = look.vertical ? (look.kind == PartLook::DecArrow ? 0 : G_PI)
                                       : (look.kind == PartLook::DecArrow ? 1.5 * G_PI : 0.5 * G_PI);
    gtk_render_arrow(button, cr, angle, content.x + (content.width - size) / 2, content.y + (content.height - size) / 2,
                     size);
    return;
  }
  GtkStyleContext* trough = nodes.Add(G_TYPE_NONE, "trough", nullptr, track ? PartFlags(look.state) : disabled);
  const Box troughContent = RenderNode(trough, cr, inner);
  if (track) return;
  // The slider fills the trough across and the part along.
  Box slider = troughContent;
  if (look.vertical) slider.y = 0, slider.height = height;
  else slider.x = 0, slider.width = width;
  RenderNode(nodes.Add(G_TYPE_NONE, "slider", nullptr, PartFlags(look.state)), cr, slider);
}

// The edit control as GTK draws a GtkEntry: the entry node's background and frame over the
// whole image.
void RenderEntry(cairo_t* cr, int width, int height) {
  NodeChain nodes;
  RenderNode(nodes.Add(GTK_TYPE_ENTRY, "entry", nullptr, GTK_STATE_FLAG_NORMAL), cr,
             Box{0, 0, static_cast<double>(width), static_cast<double>(height)});
}

// The image's premultiplied pixels as a picture with an alpha channel, drawn at the rectangle.
void DrawImage(TCanvas& canvas, cairo_surface_t* image, const TRect& rect) {
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  TBitmap picture(width, height, pf32bit);
  picture.SetAlphaFormat(afDefined);
  for (int y = 0; y < height; ++y) {
    const unsigned char* from = data + static_cast<std::ptrdiff_t>(y) * stride;
    Byte* to = picture.ScanLine(y);
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
      const unsigned a = from[3];
      for (int k = 0; k < 3; ++k) to[k] = a == 0 ? 0 : static_cast<Byte>(std::min(255u, (from[k] * 255u + a / 2) / a));
      to[3] = static_cast<Byte>(a);
    }
  }
  canvas.Draw(rect.left, rect.top, &picture);
}

// ---- The system colours from the theme.

std::uint32_t ToRGB(const GdkRGBA& c) {
  auto channel = [](double v) { return static_cast<Byte>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return RGB(channel(c.red), channel(c.green), channel(c.blue));
}

// Each channel times `factor`, as GTK shades a colour for bevels.
std::uint32_t Shade(std::uint32_t rgb, double factor) {
  auto channel = [&](Byte v) { return static_cast<Byte>(std::clamp(v * factor, 0.0, 255.0)); };
  return RGB(channel(GetRValue(rgb)), channel(GetGValue(rgb)), channel(GetBValue(rgb)));
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double share) {
  auto channel = [&](Byte x, Byte y) { return static_cast<Byte>(x + (y - x) * share + 0.5); };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

// The colours controls paint with, from the theme's public named colours (those every GTK 3
// theme defines for applications); a colour the theme does not name keeps the classic value.
void ApplyThemeColors() {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) return;
  GtkStyleContext* context = gtk_style_context_new();
  GtkWidgetPath* path = gtk_widget_path_new();
  gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
  gtk_widget_path_iter_set_object_name(path, -1, "window");
  gtk_style_context_set_path(context, path);
  gtk_widget_path_unref(path);
  gtk_style_context_set_screen(context, screen);
  auto named = [&](const char* name) -> std::optional<std::uint32_t> {
    GdkRGBA c;
    if (!gtk_style_context_lookup_color(context, name, &c)) return std::nullopt;
    return ToRGB(c);
  };
  auto set = [](TColor color, std::optional<std::uint32_t> rgb) {
    if (rgb) SetSystemColorRGB(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF), *rgb);
  };
  const std::optional<std::uint32_t> face = named("theme_bg_color"), text = named("theme_fg_color");
  const std::optional<std::uint32_t> base = named("theme_base_color"), baseText = named("theme_text_color");
  set(clBtnFace, face);
  set(clMenu, face);
  set(clBtnText, text);
  set(clMenuText, text);
  set(clWindow, base);
  set(clWindowText, baseText);
  set(clHighlight, named("theme_selected_bg_color"));
  set(clHighlightText, named("theme_selected_fg_color"));
  std::optional<std::uint32_t> grey = named("insensitive_fg_color");
  if (!grey && face && text) grey = Mix(*text, *face, 0.5);
  set(clGrayText, grey);
  if (face) {
    set(clBtnHighlight, Shade(*face, 1.3));
    set(cl3DLight, Shade(*face, 0.94));
    set(clBtnShadow, Shade(*face, 0.7));
    set(cl3DDkShadow, Shade(*face, 0.45));
    set(clAppWorkSpace, Shade(*face, 0.7));
    if (text) set(clScrollBar, Mix(*face, *text, 0.15));
  }
  g_object_unref(context);
}

void OnThemeSetting(GObject*, GParamSpec*, gpointer) {
  ApplyThemeColors();
  // What was painted with the old colours is painted again.
  for (HWND wnd : AllWindows()) InvalidateRect(wnd, nullptr);
  NotifyThemeChanged();
}

}  // namespace

TGtkThemeService::TGtkThemeService() {
  ApplyThemeColors();
  if (GtkSettings* settings = gtk_settings_get_default()) {
    settingsHandlers_[0] = g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(OnThemeSetting), this);
    settingsHandlers_[1] =
        g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(OnThemeSetting), this);
  }
}

TGtkThemeService::~TGtkThemeService() {
  if (GtkSettings* settings = gtk_settings_get_default())
    for (unsigned long handler : settingsHandlers_)
      if (handler) g_signal_handler_disconnect(settings, handler);
  ResetSystemColors();
}

HTHEME TGtkThemeService::OpenThemeData(HWND window, std::u16string_view className) {
  const std::optional<ThemeClass> kind = ClassOf(className);
  if (!kind) return nullptr;
  auto theme = std::make_unique<ClassTheme>();
  theme->kind = *kind;
  theme->window = window;
  HTHEME handle = theme.get();
  open_[handle] = std::move(theme);
  return handle;
}

void TGtkThemeService::CloseThemeData(HTHEME theme) { open_.erase(theme); }

bool TGtkThemeService::HasHoverStates(HTHEME theme) const {
  auto it = open_.find(theme);
  return it != open_.end() && static_cast<const ClassTheme&>(*it->second).kind == ThemeClass::ScrollBar;
}

bool TGtkThemeService::DrawThemeBackground(HTHEME theme, TCanvas& canvas, int part, int state, const TRect& rect) {
  auto it = open_.find(theme);
  if (it == open_.end()) return false;
  const bool edit = static_cast<const ClassTheme&>(*it->second).kind == ThemeClass::Edit;
  std::optional<PartLook> look;
  if (edit) {
    if (part != epEditControl || state != esEditNormal) return false;
  } else {
    look = LookOf(part, state);
    if (!look) return false;
  }
  const int width = rect.Width(), height = rect.Height();
  if (width <= 0 || height <= 0) return true;
  // Only what the context shows is rendered: a long document's window is far taller than the
  // screen.
  TRect shown = rect;
  TRect clip{};
  if (canvas.Handle() && GetClipBox(canvas.Handle(), &clip) > NULLREGION) {
    shown = TRect{std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
                  std::min(rect.bottom, clip.bottom)};
    if (shown.Width() <= 0 || shown.Height() <= 0) return true;
  }
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shown.Width(), shown.Height());
  cairo_t* cr = cairo_create(image);
  cairo_translate(cr, rect.left - shown.left, rect.top - shown.top);
  if (edit)
    RenderEntry(cr, width, height);
  else
    RenderPart(cr, *look, width, height);
  cairo_destroy(cr);
  DrawImage(canvas, image, shown);
  cairo_surface_destroy(image);
  return true;
}

}  // namespace platform
