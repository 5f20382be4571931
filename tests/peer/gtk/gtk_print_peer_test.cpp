// Printing on the desktop: a written print job goes through the system print dialog. Cancelling
// the dialog sends nothing; choosing GTK's "Print to File" printer sends the job's PDF as it is
// to the file named in the dialog. The dialog is answered from a GLib timer, which keeps running
// inside the dialog's own loop.
#include <gtk/gtkunixprint.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/printing/printer.h"
#include "platform/ui/gtk/gtk_backend.h"
#include "tests/peer/gtk/gtk_peer_support.h"

namespace platform {
namespace {

// Watches for the print dialog and answers it once its printer is chosen (or at once, for a
// cancel); counts the ticks.
struct TDialogAnswer {
  gint response = GTK_RESPONSE_CANCEL;
  const char* printer = nullptr;  // the printer to wait for before answering
  std::string shot;               // a screenshot of the dialog is taken first when named
  bool seen = false;
  bool done = false;  // the timer is gone
  int ticks = 0;
};

GtkPrintUnixDialog* FindPrintDialog() {
  GtkPrintUnixDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      found = GTK_PRINT_UNIX_DIALOG(w->data);
  g_list_free(windows);
  return found;
}

gboolean AnswerTick(gpointer data) {
  auto* answer = static_cast<TDialogAnswer*>(data);
  answer->done = ++answer->ticks > 300;  // 30 seconds: give up, the test fails
  if (answer->done) return G_SOURCE_REMOVE;
  GtkPrintUnixDialog* dialog = FindPrintDialog();
  if (!dialog || answer->ticks < 5) return G_SOURCE_CONTINUE;
  answer->seen = true;
  if (answer->printer) {
    GtkPrinter* chosen = gtk_print_unix_dialog_get_selected_printer(dialog);
    if (!chosen || std::string(gtk_printer_get_name(chosen)) != answer->printer) return G_SOURCE_CONTINUE;
  }
  if (!answer->shot.empty()) {
    peer::RunTool({peer::FindTool("import"), "-window", "root", answer->shot});
    if (const char* keep = std::getenv("ZT_KEEP_SHOT"))
      std::filesystem::copy_file(answer->shot, keep, std::filesystem::copy_options::overwrite_existing);
  }
  gtk_dialog_response(GTK_DIALOG(dialog), answer->response);
  answer->done = true;
  return G_SOURCE_REMOVE;
}

class GtkPrintPeer : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped()) return;
    Printer().SetSetup(TPrinterSetup{});
    Printer().SetInstalled(true);
    Printer().SetFileName(dir.File("job.pdf"));
    Printer().Title = u"Peer print";
  }
  void TearDown() override {
    Printer().Abort();
    Printer().SetFileName({});
    Printer().Title.clear();
    GtkPeerTest::TearDown();
  }
  // A two-page job, handed to the dialog that `answer` answers.
  void PrintJob(TDialogAnswer& answer) {
    Printer().BeginDoc();
    Printer().Canvas()->TextOut(300, 300, u"first page");
    Printer().NewPage();
    Printer().Canvas()->TextOut(300, 300, u"second page");
    const guint timer = g_timeout_add(100, AnswerTick, &answer);
    Printer().EndDoc();
    if (!answer.done) g_source_remove(timer);
  }
  peer::TempDir dir;
};

TEST_F(GtkPrintPeer, CancellingThePrintDialogSendsNothing) {
  TDialogAnswer answer;
  answer.shot = dir.File("dialog.png");
  PrintJob(answer);
  EXPECT_TRUE(answer.seen);
  EXPECT_FALSE(Printer().JobSent());
  // The written job stays.
  EXPECT_TRUE(std::filesystem::exists(dir.File("job.pdf")));
  EXPECT_TRUE(std::filesystem::exists(answer.shot));
}

TEST_F(GtkPrintPeer, ThePrinterChosenInTheDialogGetsTheJobsFile) {
  if (peer::FindTool("pdfinfo").empty()) GTEST_SKIP() << "pdfinfo is not installed";
  auto& backend = static_cast<TGtkBackend&>(UiBackend());
  const std::string out = dir.File("printed.pdf");
  backend.PrintSettings = {{GTK_PRINT_SETTINGS_PRINTER, "Print to File"},
                           {GTK_PRINT_SETTINGS_OUTPUT_URI, "file://" + out},
                           {GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf"}};
  TDialogAnswer answer;
  answer.response = GTK_RESPONSE_OK;
  answer.printer = "Print to File";
  PrintJob(answer);
  EXPECT_TRUE(answer.seen);
  EXPECT_TRUE(Printer().JobSent());
  ASSERT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(peer::ReadWholeFile(out), peer::ReadWholeFile(dir.File("job.pdf")));
  const std::string info = peer::RunTool({peer::FindTool("pdfinfo"), out}).output;
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  // The dialog's choice is kept for the next print.
  EXPECT_EQ(backend.PrintSettings[GTK_PRINT_SETTINGS_PRINTER], "Print to File");
}

}  // namespace
}  // namespace platform
