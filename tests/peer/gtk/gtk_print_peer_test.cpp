// Printing on the desktop: a written print job goes through the system print dialog. Cancelling
// the dialog sends nothing; choosing GTK's "Print to File" printer sends the job's PDF as it is
// to the file named in the dialog. The dialog is answered from a GLib timer, which keeps running
// inside the dialog's own loop.
#include <gtk/gtkunixprint.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>

#include "app/demo_form.h"
#include "interchange/document_interchange.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/printing/printer.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/gtk/gtk_backend.h"
#include "tests/peer/gtk/gtk_peer_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/support/source_paths.h"

namespace platform {
namespace {

// Watches for the print dialog and answers it once its printer is chosen (or at once, for a
// cancel); counts the ticks.
struct TDialogAnswer {
  gint response = GTK_RESPONSE_CANCEL;
  const char* printer = nullptr;  // the printer to wait for before answering
  std::string shot;               // a screenshot of the dialog is taken first when named
  std::function<void()> beforeAnswer;  // what the user does while the dialog is open
  bool seen = false;
  bool done = false;  // the timer is gone
  int ticks = 0;
  // A message box that follows the dialog is read and closed.
  bool answered = false;
  std::string message;
};

// The last shown top-level window of GTK type `type`, or null.
GtkWidget* FindShownWindow(GType type) {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (G_TYPE_CHECK_INSTANCE_TYPE(w->data, type) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      found = GTK_WIDGET(w->data);
  g_list_free(windows);
  return found;
}

GtkPrintUnixDialog* FindPrintDialog() {
  return reinterpret_cast<GtkPrintUnixDialog*>(FindShownWindow(GTK_TYPE_PRINT_UNIX_DIALOG));
}

GtkMessageDialog* FindMessageBox() {
  return reinterpret_cast<GtkMessageDialog*>(FindShownWindow(GTK_TYPE_MESSAGE_DIALOG));
}

// The text a message box shows: its primary and secondary text.
std::string MessageBoxText(GtkMessageDialog* box) {
  std::string text;
  for (const char* property : {"text", "secondary-text"}) {
    gchar* value = nullptr;
    g_object_get(box, property, &value, nullptr);
    if (value) text += std::string(value) + "\n";
    g_free(value);
  }
  return text;
}

gboolean AnswerTick(gpointer data) {
  auto* answer = static_cast<TDialogAnswer*>(data);
  answer->done = ++answer->ticks > 600;  // a minute: give up, the test fails
  if (answer->done) return G_SOURCE_REMOVE;
  if (answer->answered) {
    if (GtkMessageDialog* box = FindMessageBox()) {
      answer->message = MessageBoxText(box);
      gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    }
    return G_SOURCE_CONTINUE;
  }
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
  if (answer->beforeAnswer) answer->beforeAnswer();
  gtk_dialog_response(GTK_DIALOG(dialog), answer->response);
  answer->answered = true;
  return G_SOURCE_CONTINUE;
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
  // A job of `pages` pages handed to the dialog that `answer` answers. Each page says "page N"
  // and has a black square of half an inch whose left edge stands N x 2/3 inch from the paper's
  // (the printer's 300 pixels per inch), so that a page tells which it is when its text is gone.
  static void PrintJob(TDialogAnswer& answer, int pages = 2) {
    Printer().BeginDoc();
    TCanvas& canvas = *Printer().Canvas();
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) Printer().NewPage();
      canvas.Brush().SetColor(clBlack);
      canvas.FillRect(TRect{200 * page, 200, 200 * page + 150, 350});
      canvas.Brush().SetColor(clWhite);
      canvas.TextOut(300, 600, u"page " + UTF8ToUTF16(std::to_string(page)));
    }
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

// Printing to a file proposes the job's name in the folder the settings name: the document's
// title, else the name of the job's file; and what it writes is the job's PDF.
TEST_F(GtkPrintPeer, PrintingToAFileProposesTheJobsName) {
  auto& backend = static_cast<TGtkBackend&>(UiBackend());
  for (const auto& [title, proposed] : {std::pair{std::u16string(u"Quarterly report"), "Quarterly report.pdf"},
                                        std::pair{std::u16string(), "job.pdf"}}) {
    SCOPED_TRACE(proposed);
    const std::string folder = dir.File(title.empty() ? "untitled" : "titled");
    std::filesystem::create_directory(folder);
    backend.PrintSettings = {{GTK_PRINT_SETTINGS_PRINTER, "Print to File"}, {GTK_PRINT_SETTINGS_OUTPUT_DIR, folder}};
    Printer().Title = title;
    TDialogAnswer answer;
    answer.response = GTK_RESPONSE_OK;
    answer.printer = "Print to File";
    PrintJob(answer);
    EXPECT_TRUE(Printer().JobSent());
    const std::string out = folder + "/" + proposed;
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(peer::ReadWholeFile(out), peer::ReadWholeFile(dir.File("job.pdf")));
  }
  backend.PrintSettings.clear();
}

// The page-layout editor printing a document it loaded and never laid out: the file printed holds
// the document's pages with their text, not a blank page.
TEST_F(GtkPrintPeer, ADocumentNotYetLaidOutPrintsItsPages) {
  zt::InstallDocumentInterchange();
  const std::string rtf = dir.File("not laid out.rtf");
  std::ofstream(rtf) << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\paperw11906\\paperh16838\\f0\\fs28 "
                        "Section one\\par\\page Section two\\par}";
  demo::TForm1 form(nullptr, (std::filesystem::path(zt::source_paths::SourceDir()) / "app").string() + "/");
  form.Show();
  nmb::TNimbaraEdit& edit = *form.NimbaraEdit1;
  edit.Clear();
  ASSERT_TRUE(edit.LoadRTF(rtf));
  auto& backend = static_cast<TGtkBackend&>(UiBackend());
  const std::string out = dir.File("printed.pdf");
  backend.PrintSettings = {{GTK_PRINT_SETTINGS_PRINTER, "Print to File"},
                           {GTK_PRINT_SETTINGS_OUTPUT_URI, "file://" + out},
                           {GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf"}};
  TDialogAnswer answer;
  answer.response = GTK_RESPONSE_OK;
  answer.printer = "Print to File";
  const guint timer = g_timeout_add(100, AnswerTick, &answer);
  edit.PrintAll();
  if (!answer.done) g_source_remove(timer);
  backend.PrintSettings.clear();
  EXPECT_TRUE(Printer().JobSent());
  ASSERT_TRUE(std::filesystem::exists(out)) << answer.message;
  ASSERT_EQ(peer::PdfPages(out), 2);
  EXPECT_NE(peer::PageText(out, 1).find("Section one"), std::string::npos) << peer::PageText(out, 1);
  EXPECT_NE(peer::PageText(out, 2).find("Section two"), std::string::npos) << peer::PageText(out, 2);
}

// The page-layout editor's untitled document of five pages, loaded from a file, printed to a file
// with the pages "2-3" typed in the dialog: the dialog proposes the name of the document's file,
// and the file it writes holds those two pages, in order, and no other.
TEST_F(GtkPrintPeer, PagesChosenForAFileAreAllTheFileHolds) {
  zt::InstallDocumentInterchange();
  const std::string rtf = dir.File("five sections.rtf");
  {
    std::ofstream out(rtf);
    out << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\paperw11906\\paperh16838\\f0\\fs28 ";
    const char* const words[] = {"one", "two", "three", "four", "five"};
    for (const char* word : words) out << (word == words[0] ? "" : "\\page ") << "Section " << word << "\\par ";
    out << "}";
  }
  demo::TForm1 form(nullptr, (std::filesystem::path(zt::source_paths::SourceDir()) / "app").string() + "/");
  form.Show();
  nmb::TNimbaraEdit& edit = *form.NimbaraEdit1;
  // Loading RTF adds to what is there: the sample the form opened goes first.
  edit.Clear();
  ASSERT_TRUE(edit.LoadRTF(rtf));
  edit.Format();
  ASSERT_EQ(edit.PageCount(), 5);

  auto& backend = static_cast<TGtkBackend&>(UiBackend());
  const std::string folder = dir.File("printed");
  std::filesystem::create_directory(folder);
  backend.PrintSettings = {{GTK_PRINT_SETTINGS_PRINTER, "Print to File"}, {GTK_PRINT_SETTINGS_OUTPUT_DIR, folder}};
  TDialogAnswer answer;
  answer.response = GTK_RESPONSE_OK;
  answer.printer = "Print to File";
  bool typed = false;
  answer.beforeAnswer = [&] {
    GtkWidget* dialog = GTK_WIDGET(FindPrintDialog());
    GObject* radio = gtk_widget_get_template_child(dialog, GTK_TYPE_PRINT_UNIX_DIALOG, "page_range_radio");
    GObject* entry = gtk_widget_get_template_child(dialog, GTK_TYPE_PRINT_UNIX_DIALOG, "page_range_entry");
    if (!radio || !entry) return;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(radio), TRUE);
    gtk_entry_set_text(GTK_ENTRY(entry), "2-3");
    typed = true;
  };
  const guint timer = g_timeout_add(100, AnswerTick, &answer);
  edit.PrintAll();
  if (!answer.done) g_source_remove(timer);
  backend.PrintSettings.clear();
  ASSERT_TRUE(typed) << "the dialog's page range was not found";
  EXPECT_TRUE(Printer().JobSent());
  const std::string out = folder + "/five sections.pdf";
  ASSERT_TRUE(std::filesystem::exists(out)) << answer.message;
  ASSERT_EQ(peer::PdfPages(out), 2);
  const std::string first = peer::PageText(out, 1), second = peer::PageText(out, 2);
  EXPECT_NE(first.find("Section two"), std::string::npos) << first;
  EXPECT_NE(second.find("Section three"), std::string::npos) << second;
  const std::string all = peer::Tool({"/usr/bin/pdftotext", out, "-"});
  for (const char* other : {"Section one", "Section four", "Section five"})
    EXPECT_EQ(all.find(other), std::string::npos) << other;
  // The job itself still holds every page.
  EXPECT_EQ(peer::PdfPages(dir.File("job.pdf")), 5);
}

// A queue of a CUPS daemon of the test run's own (run_with_cups.sh), printing through cups-pdf:
// what arrives is the PDF file cups-pdf writes from what the printing system made of the job.
class GtkCupsPrintPeer : public GtkPrintPeer {
 protected:
  void SetUp() override {
    GtkPrintPeer::SetUp();
    if (IsSkipped()) return;
    if (const char* error = std::getenv("ZT_CUPS_ERROR")) FAIL() << error;
    const char* queue = std::getenv("ZT_CUPS_QUEUE");
    const char* out = std::getenv("ZT_CUPS_OUT");
    ASSERT_TRUE(queue && out) << "no CUPS queue of the test run: run the program through tests/peer/gtk/run_with_cups.sh";
    ASSERT_FALSE(peer::FindTool("pdfinfo").empty()) << "pdfinfo is not installed";
    queue_ = queue;
    out_ = out;
    for (const auto& entry : std::filesystem::directory_iterator(out_)) std::filesystem::remove(entry.path());
    static_cast<TGtkBackend&>(UiBackend()).PrintSettings = {{GTK_PRINT_SETTINGS_PRINTER, queue_}};
  }
  void TearDown() override {
    if (!queue_.empty()) peer::RunTool({"/usr/sbin/cupsaccept", queue_});
    static_cast<TGtkBackend&>(UiBackend()).PrintSettings.clear();
    GtkPrintPeer::TearDown();
  }
  // Prints a job of `pages` pages to the queue with the dialog's settings `settings` added.
  TDialogAnswer PrintToQueue(int pages, const std::map<std::string, std::string>& settings = {}) {
    auto& backend = static_cast<TGtkBackend&>(UiBackend());
    for (const auto& [key, value] : settings) backend.PrintSettings[key] = value;
    TDialogAnswer answer;
    answer.response = GTK_RESPONSE_OK;
    answer.printer = queue_.c_str();
    PrintJob(answer, pages);
    EXPECT_TRUE(answer.seen);
    return answer;
  }
  // The file cups-pdf wrote for the job, once it is there ("" after a minute without one).
  std::string Arrived() {
    std::string found;
    PumpUntil([&] {
      for (const auto& entry : std::filesystem::directory_iterator(out_))
        if (entry.path().extension() == ".pdf") found = entry.path().string();
      // cups-pdf writes the file in place: wait until a reader takes it whole.
      return !found.empty() && peer::RunTool({peer::FindTool("pdfinfo"), found}).exitCode == 0;
    });
    return found;
  }
  // Which page of PrintJob page `page` of `pdf` is, by its square (0 for none or several).
  int PageOfSquare(const std::string& pdf, int page) {
    // At 30 pixels per inch the square of page N covers 20 N .. 20 N + 15 across, 20 .. 35 down.
    const auto png = peer::RenderPage(pdf, page, 30, dir.File("square"));
    const TPixelSurface& pixels = png->Surface();
    int found = 0;
    for (int n = 1; 20 * n + 8 < pixels.Width(); ++n)
      if ((pixels.GetPixel(20 * n + 8, 28) & 0xFF) < 0x80) found = found ? -1 : n;
    return std::max(found, 0);
  }
  static std::string PdfInfo(const std::string& file) {
    return peer::RunTool({peer::FindTool("pdfinfo"), file}).output;
  }
  std::string queue_, out_;
};

TEST_F(GtkCupsPrintPeer, OnlyThePagesChosenInTheDialogArrive) {
  // Pages 2 to 3 (the settings count from 0).
  PrintToQueue(5, {{GTK_PRINT_SETTINGS_PRINT_PAGES, "ranges"}, {GTK_PRINT_SETTINGS_PAGE_RANGES, "1-2"}});
  EXPECT_TRUE(Printer().JobSent());
  const std::string arrived = Arrived();
  ASSERT_FALSE(arrived.empty()) << "nothing arrived";
  const std::string info = PdfInfo(arrived);
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  // cups-pdf gives the pages as pictures: the squares tell which arrived, in order.
  EXPECT_EQ(PageOfSquare(arrived, 1), 2);
  EXPECT_EQ(PageOfSquare(arrived, 2), 3);
}

TEST_F(GtkCupsPrintPeer, TheJobArrivesOnThePaperItWasDrawnOn) {
  // The queue's own paper is A4: a job on Letter, and one on A5 turned, keep theirs (the printer
  // may feed the turned sheet either way).
  struct Case {
    double widthMM, heightMM;
    TPaperOrientation orientation;
    const char* size;
  };
  for (const Case& c : {Case{215.9, 279.4, TPaperOrientation::Portrait, "612 x 792 pts (letter)"},
                        Case{148, 210, TPaperOrientation::Landscape, "pts (A5)"}}) {
    SCOPED_TRACE(c.size);
    TPrinterSetup setup;
    setup.PaperWidthMM = c.widthMM;
    setup.PaperHeightMM = c.heightMM;
    Printer().SetSetup(setup);
    Printer().SetOrientation(c.orientation);
    PrintToQueue(1);
    Printer().SetOrientation(TPaperOrientation::Portrait);
    EXPECT_TRUE(Printer().JobSent());
    const std::string arrived = Arrived();
    ASSERT_FALSE(arrived.empty()) << "nothing arrived";
    const std::string info = PdfInfo(arrived);
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
    std::filesystem::remove(arrived);
  }
}

// A Letter document of the page-layout editor, loaded from RTF and printed with the printer's
// paper left at A4, arrives on Letter, and turned Letter on Letter too (the printer may feed the
// turned sheet either way); the printer keeps its A4.
TEST_F(GtkCupsPrintPeer, ADocumentArrivesOnItsOwnPaper) {
  zt::InstallDocumentInterchange();
  demo::TForm1 form(nullptr, (std::filesystem::path(zt::source_paths::SourceDir()) / "app").string() + "/");
  form.Show();
  nmb::TNimbaraEdit& edit = *form.NimbaraEdit1;
  struct Case {
    const char* paper;
    const char* size;
  };
  for (const Case& c : {Case{"\\paperw12240\\paperh15840", "612 x 792 pts (letter)"},
                        Case{"\\paperw15840\\paperh12240\\landscape", "pts (letter)"}}) {
    SCOPED_TRACE(c.paper);
    const std::string rtf = dir.File("letter.rtf");
    std::ofstream(rtf) << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}" << c.paper
                       << "\\f0\\fs28 A letter\\par}";
    edit.Clear();
    ASSERT_TRUE(edit.LoadRTF(rtf));
    edit.Format();
    ASSERT_EQ(edit.PageCount(), 1);
    TDialogAnswer answer;
    answer.response = GTK_RESPONSE_OK;
    answer.printer = queue_.c_str();
    const guint timer = g_timeout_add(100, AnswerTick, &answer);
    edit.PrintAll();
    if (!answer.done) g_source_remove(timer);
    EXPECT_TRUE(answer.seen);
    EXPECT_TRUE(Printer().JobSent()) << answer.message;
    EXPECT_EQ(Printer().Setup().PaperWidthMM, 210);
    EXPECT_EQ(Printer().Setup().PaperHeightMM, 297);
    const std::string arrived = Arrived();
    ASSERT_FALSE(arrived.empty()) << "nothing arrived";
    const std::string info = PdfInfo(arrived);
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
    std::filesystem::remove(arrived);
  }
}

TEST_F(GtkCupsPrintPeer, AJobTheQueueRefusesIsReportedAndNotSent) {
  auto& backend = static_cast<TGtkBackend&>(UiBackend());
  TDialogAnswer answer;
  answer.response = GTK_RESPONSE_OK;
  answer.printer = queue_.c_str();
  // The queue stops taking jobs while the dialog is open.
  answer.beforeAnswer = [&] { peer::RunTool({"/usr/sbin/cupsreject", queue_}); };
  PrintJob(answer, 1);
  EXPECT_FALSE(Printer().JobSent());
  EXPECT_NE(answer.message.find("refused the print job"), std::string::npos) << answer.message;
  EXPECT_EQ(backend.PrintSettings[GTK_PRINT_SETTINGS_PRINTER], queue_);
}

}  // namespace
}  // namespace platform
