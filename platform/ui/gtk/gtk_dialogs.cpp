/*
 * Shows the model's file, font, color and message requests as GTK dialogs. Each Run method builds
 * a dialog from its request, with DialogParent() as parent, runs it inside a NestedLoop so that
 * the model's queue is still handled, and reads the answer before the dialog is destroyed. The
 * file, font and color methods write an accepted choice back into the request and return true; on
 * a refusal the request stays as it was. RunMessageBox instead returns the code of the chosen
 * button. The helpers before them supply labels, icons, the width for a title and the file
 * filters' patterns.
 */
#include "platform/ui/gtk/gtk_dialogs.h"

#include <algorithm>
#include <filesystem>

#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/dialogs_requests.h"
#include "platform/ui/gtk/gtk_backend.h"

namespace platform {
namespace {

// The underscore marks the key that works with Alt. "N_o to All" and "Yes to A_ll" use O and L, so
// they do not clash with Yes, No and All in the same box.
const char* ButtonLabel(Integer result) {
  switch (result) {
    case IDOK: return "_OK";
    case IDCANCEL: return "_Cancel";
    case IDABORT: return "_Abort";
    case IDRETRY: return "_Retry";
    case IDIGNORE: return "_Ignore";
    case IDYES: return "_Yes";
    case IDNO: return "_No";
    case mrAll: return "_All";
    case mrNoToAll: return "N_o to All";
    case mrYesToAll: return "Yes to A_ll";
    case mrClose: return "_Close";
    default: return "?";
  }
}

GtkMessageType MessageType(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Error: return GTK_MESSAGE_ERROR;
    case TMessageIcon::Question: return GTK_MESSAGE_QUESTION;
    case TMessageIcon::Warning: return GTK_MESSAGE_WARNING;
    case TMessageIcon::Information: return GTK_MESSAGE_INFO;
    default: return GTK_MESSAGE_OTHER;
  }
}

// The icon theme's picture of the box's kind (the desktop theme ships them in colour).
const char* IconName(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::Error: return "dialog-error";
    case TMessageIcon::Question: return "dialog-question";
    case TMessageIcon::Warning: return "dialog-warning";
    case TMessageIcon::Information: return "dialog-information";
    // Null tells RunMessageBox to set no image.
    default: return nullptr;
  }
}

// Room the window manager takes beside a title in the title bar (its buttons and margins).
constexpr int kTitleBarRoom = 120;

// The box as wide as its title needs, so that the window manager shows the title whole.
void FitTitle(GtkWidget* dialog, const std::string& title) {
  PangoLayout* layout = gtk_widget_create_pango_layout(dialog, title.c_str());
  PangoFontDescription* bold = pango_font_description_from_string("Bold");
  // Merging without replacing fills in what "Bold" leaves open: family and size come from the
  // widget's font while the weight stays bold.
  pango_font_description_merge(bold, pango_context_get_font_description(pango_layout_get_context(layout)), FALSE);
  pango_layout_set_font_description(layout, bold);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  pango_font_description_free(bold);
  g_object_unref(layout);
  // A title 300 pixels wide gives a default width of 420. The height of -1 leaves that side to
  // GTK, and contents that need more width still get it.
  gtk_window_set_default_size(GTK_WINDOW(dialog), width + kTitleBarRoom, -1);
}

// A save chooser's name follows the filter the user picks (NameFollowingFilter).
struct NameFollowsFilter {
  // Both are references, so the two lists must live as long as the signal can fire. RunFileDialog
  // destroys the dialog before its own list goes away.
  const std::vector<GtkFileFilter*>& gtkFilters;
  const std::vector<TFileFilter>& filters;
  void FilterChanged(GtkFileChooser* chooser) const {
    // With no filter set, or one that is not in the list, the search ends at end() and the index
    // passed on equals the number of filters.
    const auto chosen = std::find(gtkFilters.begin(), gtkFilters.end(), gtk_file_chooser_get_filter(chooser));
    gchar* name = gtk_file_chooser_get_current_name(chooser);
    if (!name) return;
    const std::string now = name;
    g_free(name);
    const std::string next =
        NameFollowingFilter(now, filters, static_cast<std::size_t>(chosen - gtkFilters.begin()));
    // Setting the name only on a real change leaves the user's text and cursor in the entry alone
    // otherwise.
    if (next != now) gtk_file_chooser_set_current_name(chooser, next.c_str());
  }
};

}  // namespace

// GTK's patterns are case-sensitive, so each ASCII letter becomes a class of its two cases:
// "*.txt" turns into "*.[tT][xX][tT]". Wildcards, digits and non-ASCII bytes pass through
// unchanged.
std::vector<std::string> GlobPatternsOfMasks(std::string_view masks) {
  std::vector<std::string> patterns;
  for (std::string_view mask : SplitMasks(masks)) {
    // As a glob "*.*" asks for a dot and would hide names such as "Makefile"; "*" shows them.
    if (mask == "*.*") {
      patterns.push_back("*");
      continue;
    }
    std::string p;
    for (char c : mask) {
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        // Setting bit 0x20 gives the lower case of either form: 'T' (0x54) becomes 't' (0x74), and
        // 32 less is 'T' again.
        char lower = static_cast<char>(c | 0x20), upper = static_cast<char>(lower - 32);
        p += {'[', lower, upper, ']'};
      } else if (c == '[' || c == ']' || c == '\\') {
        // A backslash makes these characters match themselves instead of opening or closing a
        // class.
        p += {'\\', c};
      } else {
        p += c;
      }
    }
    patterns.push_back(std::move(p));
  }
  return patterns;
}

// The dialog still exists when this returns, so the caller can read its choices and has to destroy
// it. The nesting count drops again as `loop` leaves scope.
gint TGtkBackend::RunDialog(GtkDialog* dialog) {
  NestedLoop loop(*this);
  return gtk_dialog_run(dialog);
}

bool TGtkBackend::RunFileDialog(TFileDialogRequest& request) {
  bool save = request.kind == TFileDialogKind::Save;
  std::string title = request.title.empty() ? (save ? "Save As" : "Open") : UTF16ToUTF8(request.title);
  // A save chooser is GTK's own dialog, whose filter changes the name can follow (a desktop
  // chooser tells nothing while it is up); an open chooser is the desktop's.
  GtkFileChooserNative* native = nullptr;
  GtkWidget* dialog = nullptr;
  if (save) {
    dialog = gtk_file_chooser_dialog_new(title.c_str(), DialogParent(), GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                         GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  } else {
    native = gtk_file_chooser_native_new(title.c_str(), DialogParent(), GTK_FILE_CHOOSER_ACTION_OPEN, "_Open",
                                         "_Cancel");
  }
  // Both kinds implement the same chooser interface, so the setup below serves either one.
  GtkFileChooser* chooser = save ? GTK_FILE_CHOOSER(dialog) : GTK_FILE_CHOOSER(native);
  gtk_file_chooser_set_select_multiple(chooser, !save && request.options.Contains(ofAllowMultiSelect));
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, save && request.options.Contains(ofOverwritePrompt));
  gtk_file_chooser_set_show_hidden(chooser, request.options.Contains(ofForceShowHidden));

  std::vector<GtkFileFilter*> filters;  // owned by the chooser
  for (const TFileFilter& f : request.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.description.c_str());
    for (const std::string& pattern : GlobPatternsOfMasks(f.masks)) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
    filters.push_back(filter);
  }
  // filterIndex counts from 1: 2 selects filters[1]. A value outside the list selects nothing
  // here.
  if (request.filterIndex >= 1 && request.filterIndex <= static_cast<Integer>(filters.size()))
    gtk_file_chooser_set_filter(chooser, filters[static_cast<std::size_t>(request.filterIndex - 1)]);
  // The name after the filter. GTK drops the filter of a chooser asked to select a file that
  // the filter hides, and shows a blank filter box while the filter chosen here still decides:
  // an open chooser shows only the folder of such a name.
  std::filesystem::path proposed(request.fileName);
  // The request's own directory wins; the folder part of the proposed name is used when there is
  // none.
  std::string folder = request.initialDir;
  if (folder.empty() && proposed.has_parent_path()) folder = proposed.parent_path().string();
  if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  // The range tests come first and keep the index below within request.filters. Without a valid
  // filter index the name counts as shown.
  const bool filterShowsName = request.filterIndex < 1 || request.filterIndex > static_cast<Integer>(filters.size()) ||
                               MatchesFileMasks(proposed.filename().string(),
                                                request.filters[static_cast<std::size_t>(request.filterIndex - 1)].masks);
  // A save chooser takes the bare file name. An open chooser takes a path: with the initial
  // directory "/data", the name "old/a.txt" becomes "/data/a.txt", while an absolute name, or one
  // without any folder to join, is used as it stands.
  if (!request.fileName.empty()) {
    if (save)
      gtk_file_chooser_set_current_name(chooser, proposed.filename().string().c_str());
    else if (filterShowsName)
      gtk_file_chooser_set_filename(chooser, (proposed.is_absolute() || folder.empty() ? proposed
                                                                                        : folder / proposed.filename())
                                                 .string()
                                                 .c_str());
  }

  // Connected after the first filter and name are set, so this setup does not rename anything. The
  // object sits on the stack and is passed by address, which holds because the dialog is destroyed
  // before this function returns.
  NameFollowsFilter follows{filters, request.filters};
  if (save)
    g_signal_connect(chooser, "notify::filter", G_CALLBACK(+[](GObject* object, GParamSpec*, gpointer data) {
                       static_cast<NameFollowsFilter*>(data)->FilterChanged(GTK_FILE_CHOOSER(object));
                     }),
                     &follows);

  gint response;
  if (save) {
    response = RunDialog(GTK_DIALOG(dialog));
  } else {
    // A native chooser is no GtkDialog and cannot go through RunDialog, so the nested loop is
    // marked here.
    NestedLoop loop(*this);
    response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(native));
  }
  bool accepted = response == GTK_RESPONSE_ACCEPT;
  if (accepted) {
    // The caller owns both the list and its strings: the strings are freed in the loop, the list
    // after it.
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* n = names; n; n = n->next) {
      request.fileNames.emplace_back(static_cast<char*>(n->data));
      g_free(n->data);
    }
    g_slist_free(names);
    // Filters are compared by pointer. If none matches, filterIndex keeps the value it came with.
    GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
    for (std::size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosen) request.filterIndex = static_cast<Integer>(i + 1);
    // The chooser asked about replacing exactly the names it returns; a default extension
    // the model adds afterwards names another file, which the model checks itself.
    bool named = true;
    // With the default extension "txt", the name "report" leaves the request unvalidated, since
    // the model will turn it into another name; "report.txt" counts as checked. One name without
    // an extension is enough to clear the flag for the whole request.
    for (const std::string& name : request.fileNames)
      named = named && (request.defaultExt.empty() || std::filesystem::path(name).has_extension());
    request.validated = save && named;
  }
  // The native chooser is a plain object rather than a widget, so dropping the reference releases
  // it.
  if (save)
    gtk_widget_destroy(dialog);
  else
    g_object_unref(native);
  return accepted;
}

bool TGtkBackend::RunFontDialog(TFontDialogRequest& request) {
  std::string title = request.title.empty() ? "Font" : UTF16ToUTF8(request.title);
  GtkWidget* dialog = gtk_font_chooser_dialog_new(title.c_str(), DialogParent());
  GtkFontChooser* chooser = GTK_FONT_CHOOSER(dialog);
  PangoFontDescription* shown = pango_font_description_new();
  pango_font_description_set_family(shown, request.font.Name().c_str());
  // Pango counts sizes in 1/1024 of a point, so size 10 is passed as 10240. A size of zero or
  // below is shown as 1.
  pango_font_description_set_size(shown, std::max<Integer>(request.font.Size(), 1) * PANGO_SCALE);
  pango_font_description_set_weight(shown, request.font.Style().Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(shown, request.font.Style().Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  gtk_font_chooser_set_font_desc(chooser, shown);
  pango_font_description_free(shown);
  if (request.options.Contains(fdFixedPitchOnly))
    gtk_font_chooser_set_filter_func(
        chooser, [](const PangoFontFamily* family, const PangoFontFace*, gpointer) -> gboolean {
          return pango_font_family_is_monospace(const_cast<PangoFontFamily*>(family));
        },
        nullptr, nullptr);
  gint response = RunDialog(GTK_DIALOG(dialog));
  // The description is a copy owned by this function, which is why it can be read after the dialog
  // is destroyed and has to be freed at the end.
  PangoFontDescription* chosen = response == GTK_RESPONSE_OK ? gtk_font_chooser_get_font_desc(chooser) : nullptr;
  gtk_widget_destroy(dialog);
  if (!chosen) return false;
  // The chooser knows family, size, weight and slant; underline, strike-out and colour stay.
  if (const char* family = pango_font_description_get_family(chosen)) request.font.SetName(family);
  // Half a unit is added to round to whole points: 10.5 points are 10752, and (10752 + 512) / 1024
  // gives 11. A description without a size gives 0 and leaves the font's size alone.
  if (gint size = pango_font_description_get_size(chosen); size > 0)
    request.font.SetSize((size + PANGO_SCALE / 2) / PANGO_SCALE);
  TFontStyles style = request.font.Style();
  // The model knows just bold or not, so semibold and heavier count as bold and medium does not.
  if (pango_font_description_get_weight(chosen) >= PANGO_WEIGHT_SEMIBOLD)
    style.Include(fsBold);
  else
    style.Exclude(fsBold);
  // Oblique counts as italic too.
  if (pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL)
    style.Include(fsItalic);
  else
    style.Exclude(fsItalic);
  request.font.SetStyle(style);
  pango_font_description_free(chosen);
  return true;
}

bool TGtkBackend::RunColorDialog(TColorDialogRequest& request) {
  std::string title = request.title.empty() ? "Color" : UTF16ToUTF8(request.title);
  GtkWidget* dialog = gtk_color_chooser_dialog_new(title.c_str(), DialogParent());
  GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
  gtk_color_chooser_set_use_alpha(chooser, FALSE);
  std::uint32_t rgb = ColorToRGB(request.color);
  // GTK wants channels from 0 to 1, so a byte of 255 becomes 1.0.
  GdkRGBA shown{GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0, 1.0};
  gtk_color_chooser_set_rgba(chooser, &shown);
  // cdFullOpen starts in the editor rather than the palette.
  if (request.options.Contains(cdFullOpen) && !request.options.Contains(cdPreventFullOpen))
    g_object_set(dialog, "show-editor", TRUE, nullptr);
  gint response = RunDialog(GTK_DIALOG(dialog));
  bool accepted = response == GTK_RESPONSE_OK;
  if (accepted) {
    GdkRGBA chosen;
    gtk_color_chooser_get_rgba(chooser, &chosen);
    // Clamping keeps the result within a byte, and adding 0.5 rounds to the nearest value: 0.5
    // gives 128.0, stored as 128.
    auto channel = [](double v) { return static_cast<Byte>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    request.color = static_cast<TColor>(RGB(channel(chosen.red), channel(chosen.green), channel(chosen.blue)));
  }
  gtk_widget_destroy(dialog);
  return accepted;
}

Integer TGtkBackend::RunMessageBox(const TMessageBoxRequest& request) {
  // The text goes in as an argument of "%s", so a percent sign in it is shown and not read as a
  // format.
  GtkWidget* dialog = gtk_message_dialog_new(DialogParent(), GTK_DIALOG_MODAL, MessageType(request.icon),
                                             GTK_BUTTONS_NONE, "%s", UTF16ToUTF8(request.text).c_str());
  const std::string title = UTF16ToUTF8(request.caption);
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  FitTitle(dialog, title);
  if (const char* icon = IconName(request.icon)) {
    GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_show(image);
  }
  // The model's result code serves as the response id. These codes are positive and GTK's own
  // responses negative, which is how the loop below tells a pressed button from a closed box.
  for (Integer button : request.buttons) gtk_dialog_add_button(GTK_DIALOG(dialog), ButtonLabel(button), button);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), request.defaultButton);
  // Without a cancel answer the box asks for no close button in its title bar.
  gtk_window_set_deletable(GTK_WINDOW(dialog), request.cancelResult != 0);
  g_object_ref(dialog);  // kept alive should something else destroy it
  Integer result = 0;
  // A button's code ends the loop at once. Closing the box gives cancelResult if there is one;
  // otherwise the result stays 0 and the same dialog runs again. Another negative response, such
  // as GTK_RESPONSE_NONE after the dialog was destroyed from elsewhere, gives the default button.
  while (result == 0) {
    gint response = RunDialog(GTK_DIALOG(dialog));
    if (response > 0)
      result = response;
    else if (request.cancelResult)
      result = request.cancelResult;
    else if (response != GTK_RESPONSE_DELETE_EVENT)
      result = request.defaultButton;  // the box went away without an answer
    // Escape or the close box on a box without a cancel answer: it stays.
  }
  // The extra reference keeps the pointer valid here even if the dialog was already destroyed; it
  // is given up afterwards.
  gtk_widget_destroy(dialog);
  g_object_unref(dialog);
  return result;
}

}  // namespace platform
