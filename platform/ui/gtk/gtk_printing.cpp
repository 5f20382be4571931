// Printing on the desktop: a written print job (a PDF file) goes through the system's print
// dialog to the printer chosen there, which takes the file as it is.
#include <gtk/gtkunixprint.h>

#include "platform/rtl/codepage.h"
#include "platform/ui/gtk/gtk_backend.h"

namespace platform {
namespace {

// The answer of an asynchronous send.
struct TSendState {
  bool done = false;
  bool sent = false;
  std::string error;
};

void JobFinished(GtkPrintJob*, gpointer data, const GError* error) {
  auto* state = static_cast<TSendState*>(data);
  state->done = true;
  state->sent = !error;
  if (error) state->error = error->message;
}

}  // namespace

bool TGtkBackend::PrintFile(const std::string& fileName, const std::u16string& title) {
  const std::string name = title.empty() ? std::string("Print") : UTF16ToUTF8(title);
  GtkWidget* dialog = gtk_print_unix_dialog_new(name.c_str(), DialogParent());
  GtkPrintUnixDialog* chooser = GTK_PRINT_UNIX_DIALOG(dialog);
  // The file is final: the printing system does copies and page ranges, nothing is drawn anew,
  // and only printers that take PDF as it is can print it.
  gtk_print_unix_dialog_set_manual_capabilities(chooser, static_cast<GtkPrintCapabilities>(0));
  gtk_print_unix_dialog_set_embed_page_setup(chooser, FALSE);
  if (!PrintSettings.empty()) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    for (const auto& [key, value] : PrintSettings) gtk_print_settings_set(settings, key.c_str(), value.c_str());
    gtk_print_unix_dialog_set_settings(chooser, settings);
    g_object_unref(settings);
  }
  const gint response = RunDialog(GTK_DIALOG(dialog));
  GtkPrinter* printer = response == GTK_RESPONSE_OK ? gtk_print_unix_dialog_get_selected_printer(chooser) : nullptr;
  if (!printer) {
    gtk_widget_destroy(dialog);
    return false;
  }
  GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(chooser);
  PrintSettings.clear();
  gtk_print_settings_foreach(
      settings,
      [](const gchar* key, const gchar* value, gpointer data) {
        (*static_cast<std::map<std::string, std::string>*>(data))[key] = value;
      },
      &PrintSettings);
  GtkPrintJob* job = gtk_print_job_new(name.c_str(), printer, settings, gtk_print_unix_dialog_get_page_setup(chooser));
  g_object_unref(settings);
  gtk_widget_destroy(dialog);

  TSendState state;
  GError* error = nullptr;
  if (!gtk_printer_accepts_pdf(printer)) {
    state.error = "The chosen printer does not print PDF files";
  } else if (!gtk_print_job_set_source_file(job, fileName.c_str(), &error)) {
    state.error = error ? error->message : "The print job could not be read";
    g_clear_error(&error);
  } else {
    gtk_print_job_send(job, JobFinished, &state, nullptr);
    // The file must stay until the printing system has taken it.
    NestedLoop loop(*this);
    while (!state.done) g_main_context_iteration(nullptr, TRUE);
  }
  g_object_unref(job);
  if (!state.error.empty()) ReportException(state.error);
  return state.sent;
}

}  // namespace platform
