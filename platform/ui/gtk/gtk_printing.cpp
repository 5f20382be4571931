// Printing on the desktop: a written print job (a PDF file) goes through the system's print
// dialog to the printer chosen there, which takes the file as it is. The file's pages are final:
// the dialog offers their paper and orientation as they are, the pages the user picks there go
// to the printing system as the job's page ranges (a printer outside it, such as printing to a
// file, gets a file of those pages), and the job is followed until the printing system has taken
// it, so that a refusal reaches the user.
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/printing/pdf_page_selection.h"
#include "platform/printing/printer.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/gtk/gtk_backend.h"
#include "platform/ui/print_job_request.h"

namespace platform {
namespace {

// The answer of an asynchronous send, and the job's state after it.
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

// The job's sheet: a paper GTK knows by name where one is within half a millimetre (so that the
// printing system gets the paper's own name), else a custom one.
GtkPageSetup* JobPageSetup(const TPrintJobRequest& job) {
  GtkPaperSize* paper = nullptr;
  GList* known = gtk_paper_size_get_paper_sizes(FALSE);
  for (GList* p = known; p && !paper; p = p->next) {
    auto* size = static_cast<GtkPaperSize*>(p->data);
    if (std::fabs(gtk_paper_size_get_width(size, GTK_UNIT_MM) - job.PaperWidthMM) < 0.5 &&
        std::fabs(gtk_paper_size_get_height(size, GTK_UNIT_MM) - job.PaperHeightMM) < 0.5)
      paper = gtk_paper_size_copy(size);
  }
  g_list_free_full(known, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
  if (!paper) paper = gtk_paper_size_new_custom("custom", "Custom", job.PaperWidthMM, job.PaperHeightMM, GTK_UNIT_MM);
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
  gtk_page_setup_set_orientation(setup, job.Landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_paper_size_free(paper);
  return setup;
}

// The pages chosen in the dialog (pages from 1), limited to the job's pages: empty for all of
// them, nullopt when none of the chosen is in the job.
std::optional<std::set<int>> ChosenPages(GtkPrintSettings* settings, const TPrintJobRequest& job) {
  std::set<int> pages;
  const auto add = [&](int first, int last) {
    for (int page = std::max(first, 1); page <= std::min(last, job.PageCount); ++page) pages.insert(page);
  };
  switch (gtk_print_settings_get_print_pages(settings)) {
    case GTK_PRINT_PAGES_CURRENT:
      if (job.CurrentPage < 1) return pages;
      add(job.CurrentPage, job.CurrentPage);
      break;
    case GTK_PRINT_PAGES_RANGES: {
      gint count = 0;
      GtkPageRange* chosen = gtk_print_settings_get_page_ranges(settings, &count);
      for (gint i = 0; i < count; ++i)
        // An open end (a range typed as "3-") runs to the last page.
        add(chosen[i].start + 1, chosen[i].end < 0 ? job.PageCount : chosen[i].end + 1);
      g_free(chosen);
      if (count == 0) return pages;
      break;
    }
    default:
      return pages;
  }
  if (pages.empty()) return std::nullopt;
  // Every page is as good as all of them.
  if (static_cast<int>(pages.size()) == job.PageCount) pages.clear();
  return pages;
}

// Pages as the printing system's page ranges ("2-3,5").
std::string PageRanges(const std::set<int>& pages) {
  std::string ranges;
  for (auto page = pages.begin(); page != pages.end();) {
    const int first = *page;
    int last = first;
    while (++page != pages.end() && *page == last + 1) ++last;
    if (!ranges.empty()) ranges += ',';
    ranges += std::to_string(first);
    if (last > first) ranges += '-' + std::to_string(last);
  }
  return ranges;
}

// The chosen pages of the job's file in a file of their own, for a printer that prints a file
// whole (the file is gone once closed); null with `error` set when they cannot be taken.
std::FILE* FileOfPages(const TPrintJobRequest& job, const std::set<int>& pages, std::string& error) {
  GError* mapError = nullptr;
  GMappedFile* mapped = g_mapped_file_new(job.FileName.c_str(), FALSE, &mapError);
  if (!mapped) {
    error = mapError ? mapError->message : "The print job could not be read";
    g_clear_error(&mapError);
    return nullptr;
  }
  std::FILE* file = std::tmpfile();
  try {
    if (!file) throw EPrinter("The pages chosen could not be written");
    SelectPdfPages(std::string_view(g_mapped_file_get_contents(mapped), g_mapped_file_get_length(mapped)), pages,
                   [&](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), file); });
    if (std::fflush(file) != 0 || std::ferror(file) || std::fseek(file, 0, SEEK_SET) != 0)
      throw EPrinter("The pages chosen could not be written");
  } catch (const EPrinter& e) {
    error = e.Message();
    if (file) std::fclose(file);
    file = nullptr;
  }
  g_mapped_file_unref(mapped);
  return file;
}

// Whether the printer is one of the CUPS printing system's: a job that system takes gets a
// number there, and with its state followed it is pending once sent; one that it refuses gets
// none and ends at once.
bool IsCupsPrinter(GtkPrinter* printer) {
  return std::string(G_OBJECT_TYPE_NAME(gtk_printer_get_backend(printer))) == "GtkPrintBackendCups";
}

// A job the printing system took is followed until it ends: one that fails there is reported
// then (the print call has returned by that time). The handler holds the job until it ends.
void FollowedJobChanged(GtkPrintJob* job, gpointer) {
  const GtkPrintStatus status = gtk_print_job_get_status(job);
  if (status != GTK_PRINT_STATUS_FINISHED && status != GTK_PRINT_STATUS_FINISHED_ABORTED) return;
  if (status == GTK_PRINT_STATUS_FINISHED_ABORTED)
    UiBackend().ReportException("The printer \"" + std::string(gtk_printer_get_name(gtk_print_job_get_printer(job))) +
                                "\" could not print the job \"" + gtk_print_job_get_title(job) + "\".");
  g_signal_handlers_disconnect_by_func(job, reinterpret_cast<gpointer>(FollowedJobChanged), nullptr);
  g_object_unref(job);
}

}  // namespace

bool TGtkBackend::PrintFile(const TPrintJobRequest& job) {
  // A job without a title is named after its file.
  const std::string name =
      job.Title.empty() ? std::filesystem::path(job.FileName).stem().string() : UTF16ToUTF8(job.Title);
  // A file name proposed from the name holds no folder.
  std::string baseName = name;
  std::replace(baseName.begin(), baseName.end(), '/', '-');
  GtkWidget* dialog = gtk_print_unix_dialog_new(name.c_str(), DialogParent());
  GtkPrintUnixDialog* chooser = GTK_PRINT_UNIX_DIALOG(dialog);
  // The file is final: the printing system does copies and page ranges, nothing is drawn anew,
  // and only printers that take PDF as it is can print it; printing to a file writes that PDF.
  gtk_print_unix_dialog_set_manual_capabilities(chooser, GTK_PRINT_CAPABILITY_GENERATE_PDF);
  gtk_print_unix_dialog_set_embed_page_setup(chooser, FALSE);
  GtkPageSetup* pageSetup = JobPageSetup(job);
  gtk_print_unix_dialog_set_page_setup(chooser, pageSetup);
  if (job.CurrentPage >= 1) gtk_print_unix_dialog_set_current_page(chooser, job.CurrentPage - 1);
  {
    GtkPrintSettings* settings = gtk_print_settings_new();
    // Printing to a file proposes the job's name, unless a file was chosen before.
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, baseName.c_str());
    for (const auto& [key, value] : PrintSettings) gtk_print_settings_set(settings, key.c_str(), value.c_str());
    gtk_print_unix_dialog_set_settings(chooser, settings);
    g_object_unref(settings);
  }
  const gint response = RunDialog(GTK_DIALOG(dialog));
  GtkPrinter* printer = response == GTK_RESPONSE_OK ? gtk_print_unix_dialog_get_selected_printer(chooser) : nullptr;
  if (!printer) {
    g_object_unref(pageSetup);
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
  const std::optional<std::set<int>> pages = ChosenPages(settings, job);
  // The printing system prints the chosen pages of the file; another printer prints the file
  // whole, which must then hold those pages only.
  const bool choosesPages = pages && !pages->empty();
  const bool filePrintsWhole = choosesPages && !IsCupsPrinter(printer);
  if (choosesPages && !filePrintsWhole) gtk_print_settings_set(settings, "cups-page-ranges", PageRanges(*pages).c_str());
  // The job keeps the file's own sheet whatever the dialog held.
  GtkPrintJob* printJob = gtk_print_job_new(name.c_str(), printer, settings, pageSetup);
  g_object_unref(settings);
  g_object_unref(pageSetup);
  gtk_widget_destroy(dialog);

  TSendState state;
  GError* error = nullptr;
  std::FILE* chosenPages = nullptr;
  if (!pages)
    state.error = "None of the pages chosen is in the document";
  else if (!gtk_printer_accepts_pdf(printer))
    state.error = "The chosen printer does not print PDF files";
  else if (filePrintsWhole)
    chosenPages = FileOfPages(job, *pages, state.error);
  if (state.error.empty() && !(chosenPages ? gtk_print_job_set_source_fd(printJob, fileno(chosenPages), &error)
                                            : gtk_print_job_set_source_file(printJob, job.FileName.c_str(), &error))) {
    state.error = error ? error->message : "The print job could not be read";
    g_clear_error(&error);
  }
  if (state.error.empty()) {
    gtk_print_job_set_track_print_status(printJob, TRUE);
    gtk_print_job_send(printJob, JobFinished, &state, nullptr);
    {
      // The file must stay until the printing system has taken it.
      NestedLoop loop(*this);
      while (!state.done) g_main_context_iteration(nullptr, TRUE);
    }
    const GtkPrintStatus status = gtk_print_job_get_status(printJob);
    if (state.sent && IsCupsPrinter(printer) && status == GTK_PRINT_STATUS_FINISHED) {
      state.sent = false;
      state.error = "The printer \"" + std::string(gtk_printer_get_name(printer)) + "\" refused the print job.";
    } else if (state.sent && status != GTK_PRINT_STATUS_FINISHED && status != GTK_PRINT_STATUS_FINISHED_ABORTED) {
      g_signal_connect(printJob, "status-changed", G_CALLBACK(FollowedJobChanged), nullptr);
      g_object_ref(printJob);
    }
  }
  g_object_unref(printJob);
  if (chosenPages) std::fclose(chosenPages);
  if (!state.error.empty()) ReportException(state.error);
  return state.sent;
}

}  // namespace platform
