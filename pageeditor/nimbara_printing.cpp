// Printing the pages on the system printer, and the range of items that is printed.
#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/device_units.h"
#include "layout/draw_item_lookup.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/printer_metrics.h"
#include "platform/printing/printer.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The job's paper, title and current page on the printer, the printer's own put back however
// printing ends. The paper is a sheet of the page's sides, as printing systems name papers: a
// portrait pair, turned for a page wider than high; a page without a size keeps the printer's
// paper. An empty title keeps the printer's.
class TPrintJobScope {
 public:
  TPrintJobScope(TPrinter& printer, Extended pageWidthMM, Extended pageHeightMM, const std::u16string& title,
                 int currentPage)
      : printer_(printer), setup_(printer.Setup()), orientation_(printer.Orientation()), title_(printer.Title),
        currentPage_(printer.CurrentPage) {
    if (pageWidthMM > 0 && pageHeightMM > 0) {
      TPrinterSetup job = setup_;
      job.PaperWidthMM = static_cast<double>(std::min(pageWidthMM, pageHeightMM));
      job.PaperHeightMM = static_cast<double>(std::max(pageWidthMM, pageHeightMM));
      printer.SetSetup(job);
      printer.SetOrientation(pageWidthMM > pageHeightMM ? TPaperOrientation::Landscape : TPaperOrientation::Portrait);
    }
    if (!title.empty()) printer.Title = title;
    printer.CurrentPage = currentPage;
  }
  ~TPrintJobScope() {
    if (printer_.Printing()) printer_.Abort();
    printer_.SetSetup(setup_);
    printer_.SetOrientation(orientation_);
    printer_.Title = title_;
    printer_.CurrentPage = currentPage_;
  }
  TPrintJobScope(const TPrintJobScope&) = delete;
  TPrintJobScope& operator=(const TPrintJobScope&) = delete;

 private:
  TPrinter& printer_;
  TPrinterSetup setup_;
  TPaperOrientation orientation_;
  std::u16string title_;
  int currentPage_;
};

}  // namespace

Integer TNimbaraEdit::GetFirstPageNo() const {
  if (!FZentrovaEdit) return FPageCount + 1;
  auto& doc = *FZentrovaEdit->ZTData;
  if (FMinPrintedItemNo >= doc.ItemCount()) return FPageCount + 1;
  Integer drawItemNo = -1;
  Item2FirstDrawItem(doc, std::max(FMinPrintedItemNo, 0), drawItemNo);
  return drawItemNo < 0 ? 1 : std::max(GetZTPageNoEx(drawItemNo), 1);
}

Integer TNimbaraEdit::GetLastPageNo() const {
  if (!FZentrovaEdit) return FPageCount;
  auto& doc = *FZentrovaEdit->ZTData;
  if (FMaxPrintedItemNo < 0 || FMaxPrintedItemNo >= doc.ItemCount() - 1) return FPageCount;
  Integer drawItemNo = -1;
  Item2LastDrawItem(doc, FMaxPrintedItemNo, drawItemNo);
  return drawItemNo < 0 ? FPageCount : GetZTPageNoEx(drawItemNo);
}

bool TNimbaraEdit::PrintedItemsOfPage(Integer pageFirst, Integer pageLast, Integer& first, Integer& last) const {
  const Integer lastItem = FZentrovaEdit ? FZentrovaEdit->ZTData->ItemCount() - 1 : -1;
  first = std::max({FMinPrintedItemNo, Integer{0}, pageFirst});
  last = std::min(pageLast, FMaxPrintedItemNo < 0 ? lastItem : FMaxPrintedItemNo);
  return first <= last;
}

std::u16string TNimbaraEdit::JobTitle() const {
  const std::u16string& title = FZentrovaEdit->DocParameters().Title();
  if (!title.empty() || FLoadedFileName.empty()) return title;
  return UTF8ToUTF16(std::filesystem::path(FLoadedFileName).stem().string());
}

void TNimbaraEdit::LayOutBeforePrinting() {
  // Pages counted before the document was filled are none of its own: they would print blank.
  if (FZentrovaEdit && !FZentrovaEdit->ZTData->IsFormatted()) FZentrovaEdit->Format();
}

void TNimbaraEdit::PrintAll() {
  LayOutBeforePrinting();
  PrintRange(1, FPageCount);
}

void TNimbaraEdit::PrintRange(Integer StartPageNo, Integer EndPageNo) {
  TPrinter& printer = Printer();
  if (printer.PrinterCount() == 0) return;
  LayOutBeforePrinting();
  if (FPageCount == 0) return;
  const Integer firstPage = std::max(StartPageNo, GetFirstPageNo());
  const Integer lastPage = std::min(EndPageNo, GetLastPageNo());
  // A range with nothing in it opens no job (an empty job would still give a blank sheet).
  if (firstPage > lastPage) return;

  const Extended unitsPerInch = UnitsPerInch(FUnitsProgram);
  const Extended pageWidth = FPageProperty->PageWidth(), pageHeight = FPageProperty->PageHeight();
  const Extended pageWidthMM = pageWidth / unitsPerInch * 25.4L, pageHeightMM = pageHeight / unitsPerInch * 25.4L;
  const TPrintJobScope job(printer, pageWidthMM, pageHeightMM, JobTitle(),
                           // The page the user is at, counted in the job, when the job holds it.
                           FCurrentPage >= firstPage && FCurrentPage <= lastPage ? FCurrentPage - firstPage + 1 : 0);
  UpdatePrinterMetrics(printer.Handle());
  printer.BeginDoc();
  TCanvas canvas;
  canvas.SetHandle(printer.Handle());

  const TNMBPrintPlacement at = PlacePageOnPaper(
      PrinterMetrics(), pageWidthMM, pageHeightMM, pageWidth > 0 ? FPageProperty->LeftMargin() / pageWidth : 0,
      pageHeight > 0 ? FPageProperty->TopMargin() / pageHeight : 0, FFixMarginsMode == nmbfmmAutoCorrect);

  for (Integer page = firstPage; page <= lastPage; ++page) {
    DrawPage(page, at.PageWd, at.PageHt, at.OffX, at.OffY, &canvas, FPageProperty->PageNoVisible(), true, true);
    if (page < lastPage) printer.NewPage();
  }
  canvas.SetHandle(nullptr);
  printer.EndDoc();
}

}  // namespace nmb
