// The system printer: a print job drawn page by page on a printer device context and written
// as a PDF file.
//
// What holds:
// - The device context is a raster context at the printer's resolution over the printable area
//   (the paper less its unprintable border); GetDeviceCaps answers the printer's values
//   (LOGPIXELSX/Y, HORZRES/VERTRES, PHYSICALWIDTH/HEIGHT, PHYSICALOFFSETX/Y, DT_RASPRINTER). It
//   exists outside a job too, as an information context, and follows the paper and orientation.
// - Each page goes into the PDF as its device-resolution image, placed at the physical offsets
//   on a page of the paper's size, so the PDF shows exactly what was drawn. The image is cut
//   into bands of rows, bands of bare paper left out, so that a job needs no copy of the page.
// - Text that outlines show exactly as drawn (printed_glyph_run.h: a transparent background,
//   simple text, wholly inside the clip, nothing drawn over it later) is taken out of the image
//   and written as glyphs over it, at the places the raster text puts them, with its text; a
//   page of such text leaves bare paper, which is not written. The text of every other
//   ExtTextOutW call goes into the PDF at its place and size but beneath the image; so all the
//   printed text can be searched and copied. Text that the clip hides wholly does not, as it is
//   not printed.
// - A job starts with BeginDoc and gets a page at every NewPage; its PDF is written as it runs
//   into a temporary file beside the target, renamed into place at EndDoc (print_job_file.h);
//   Abort (or a failure) leaves no file. Pages are freed as soon as they are written into the
//   PDF, so a job of many pages holds one page image.
// - A written job goes to the window back end's printing (TUiBackend::PrintFile: on a desktop the
//   system print dialog, which sends the file to the chosen printer) unless SendToSystem is off;
//   the headless back end sends nothing, so the file is all there is. OnJobDone then receives
//   the file.
// - While a job is drawn (BeginDoc until EndDoc or Abort) the screen shows the busy cursor.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/control_types.h"

namespace platform {

class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

enum class TPaperOrientation { Portrait, Landscape };

// The paper and the device as installed; sizes are for portrait.
struct TPrinterSetup {
  std::u16string Name = u"PDF file";
  double PaperWidthMM = 210, PaperHeightMM = 297;
  int PixelsPerInchX = 300, PixelsPerInchY = 300;
  // The unprintable border in device pixels (portrait sides; landscape turns them).
  int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
};

class TPrinterDC;
struct TDeviceCaps;

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The installed printers: 1, or 0 once the printer is removed (SetInstalled(false)).
  int PrinterCount() const { return installed_ ? 1 : 0; }
  void SetInstalled(bool value) { installed_ = value; }
  const TPrinterSetup& Setup() const { return setup_; }
  // EPrinter while a job runs; the device context is remade for the new paper.
  void SetSetup(const TPrinterSetup& setup);
  TPaperOrientation Orientation() const { return orientation_; }
  // EPrinter while a job runs.
  void SetOrientation(TPaperOrientation value);
  // Where EndDoc writes the job (UTF-8 path).
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string value) { fileName_ = std::move(value); }
  // The document title stored in the PDF.
  std::u16string Title;
  std::function<void(const std::string& fileName)> OnJobDone;
  // Whether EndDoc hands the written file to the back end's printing.
  bool SendToSystem = true;
  // The page of the next job the user is at (1 for the job's first page), which the system's
  // print dialog offers to print alone; 0 for none.
  int CurrentPage = 0;
  // Whether the last job written went to a printer of the system and was taken there (false
  // after Abort, and when the printer refused the job or it failed).
  bool JobSent() const { return jobSent_; }

  // EPrinter without a printer, without a file name or while a job runs.
  void BeginDoc();
  // EPrinter outside a job.
  void NewPage();
  // Writes the file (EPrinter when it cannot; nothing is left then), hands it to the system's
  // printing (SendToSystem), then OnJobDone.
  void EndDoc();
  // Drops the job; nothing outside one.
  void Abort();
  bool Printing() const { return printing_; }
  bool Aborted() const { return aborted_; }
  // The page being drawn (1 for the first), 0 outside a job.
  int PageNumber() const { return pageNumber_; }
  // Jobs started since the program began (ended, aborted or running).
  int JobsStarted() const { return jobsStarted_; }

  // The printer's device context (an information context outside a job).
  HDC Handle();
  // A new device context of the printer as it is set up now, apart from the job's (what is drawn
  // on it is printed nowhere); nullptr without a printer. The caller frees it with DeleteDC.
  HDC CreateDC() const;
  TCanvas* Canvas();
  // The printable area in device pixels.
  int PageWidth() const;
  int PageHeight() const;

 private:
  struct TJob;
  TDeviceCaps Caps() const;
  void MakeDC();
  void FlushPage();

  TPrinterSetup setup_;
  TPaperOrientation orientation_ = TPaperOrientation::Portrait;
  bool installed_ = true;
  std::string fileName_;
  std::unique_ptr<TPrinterDC> dc_;
  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<TJob> job_;
  // The screen's cursor before the job, put back when the drawing ends.
  TCursor cursorBeforeJob_ = crDefault;
  bool printing_ = false, aborted_ = false, jobSent_ = false;
  int pageNumber_ = 0, jobsStarted_ = 0;
};

// The process's printer.
TPrinter& Printer();

}  // namespace platform
