#include "platform/printing/printer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_instance.h"
#include "platform/gdi/raster_dc.h"
#include "platform/gdi/raster_text.h"
#include "platform/gdi/region.h"
#include "platform/printing/print_job_file.h"
#include "platform/printing/printed_glyph_run.h"
#include "platform/printing/printer_dc.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/forms.h"
#include "platform/ui/print_job_request.h"
#include "platform/ui/ui_backend.h"

namespace platform {

namespace {

int DevicePixels(double mm, int pixelsPerInch) {
  return static_cast<int>(std::lround(mm / 25.4 * pixelsPerInch));
}

cairo_status_t WriteToJobFile(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<TPrintJobFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// A symbol face's run beneath the page image from its start, stretched to `width` points: the
// glyphs the page draws in the face (the missing glyph for characters it takes from another),
// each read as the character the page shows. False, writing nothing, for other runs.
bool ShowFaceGlyphs(cairo_t* cr, const TPrinterTextRun& run, double width) {
  if (run.faceGlyphs.empty()) return false;
  const std::string& text = run.utf8;
  std::vector<cairo_text_cluster_t> clusters;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    clusters.push_back({static_cast<int>(end - at), 1});
    at = end;
  }
  if (clusters.size() != run.faceGlyphs.size()) return false;
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  std::vector<cairo_glyph_t> glyphs;
  double x = 0;
  for (const std::uint32_t id : run.faceGlyphs) {
    glyphs.push_back({id, x, 0});
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &glyphs.back(), 1, &extents);
    x += extents.x_advance;
  }
  if (x > 0 && width > 0) cairo_scale(cr, width / x, 1);
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                         clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  return true;
}

}  // namespace

struct TPrinter::TJob {
  explicit TJob(const std::string& fileName) : file(fileName) {}
  // Declared before the surface, which writes into it until destroyed.
  TPrintJobFile file;
  cairo_surface_t* surface = nullptr;
  // The faces of the job's text; cairo reads them until the surface is finished (faces live
  // as long as the process).
  std::map<const TFontFace*, cairo_font_face_t*> faces;
  ~TJob() {
    if (surface) cairo_surface_destroy(surface);
    for (const auto& [face, cairoFace] : faces) cairo_font_face_destroy(cairoFace);
  }
  cairo_font_face_t* FaceOf(const TFontFace& face) {
    cairo_font_face_t*& cairoFace = faces[&face];
    if (!cairoFace) cairoFace = cairo_ft_font_face_create_for_ft_face(face.FreeTypeFace(), 0);
    return cairoFace;
  }
};

TPrinter::TPrinter() { MakeDC(); }

TPrinter::~TPrinter() {
  if (canvas_) canvas_->SetHandle(nullptr);
}

void TPrinter::SetSetup(const TPrinterSetup& setup) {
  if (printing_) throw EPrinter("Printing in progress");
  setup_ = setup;
  MakeDC();
}

void TPrinter::SetOrientation(TPaperOrientation value) {
  if (printing_) throw EPrinter("Printing in progress");
  if (orientation_ == value) return;
  orientation_ = value;
  MakeDC();
}

TDeviceCaps TPrinter::Caps() const {
  const bool landscape = orientation_ == TPaperOrientation::Landscape;
  TDeviceCaps caps;
  caps.technology = DT_RASPRINTER;
  caps.logPixelsX = std::max(1, landscape ? setup_.PixelsPerInchY : setup_.PixelsPerInchX);
  caps.logPixelsY = std::max(1, landscape ? setup_.PixelsPerInchX : setup_.PixelsPerInchY);
  const double widthMM = landscape ? setup_.PaperHeightMM : setup_.PaperWidthMM;
  const double heightMM = landscape ? setup_.PaperWidthMM : setup_.PaperHeightMM;
  caps.physicalWidth = std::clamp(DevicePixels(widthMM, caps.logPixelsX), 1, 32767);
  caps.physicalHeight = std::clamp(DevicePixels(heightMM, caps.logPixelsY), 1, 32767);
  // Landscape swaps the axes, and with them the sides of the border.
  const int left = landscape ? setup_.MarginTop : setup_.MarginLeft;
  const int top = landscape ? setup_.MarginLeft : setup_.MarginTop;
  const int right = landscape ? setup_.MarginBottom : setup_.MarginRight;
  const int bottom = landscape ? setup_.MarginRight : setup_.MarginBottom;
  caps.physicalOffsetX = std::clamp(left, 0, caps.physicalWidth - 1);
  caps.physicalOffsetY = std::clamp(top, 0, caps.physicalHeight - 1);
  caps.horzRes = std::max(1, caps.physicalWidth - caps.physicalOffsetX - std::max(right, 0));
  caps.vertRes = std::max(1, caps.physicalHeight - caps.physicalOffsetY - std::max(bottom, 0));
  caps.rasterCaps = RC_BITBLT | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  return caps;
}

HDC TPrinter::CreateDC() const { return installed_ ? new TPrinterDC(Caps()) : nullptr; }

void TPrinter::MakeDC() {
  const TDeviceCaps caps = Caps();
  if (canvas_) canvas_->SetHandle(nullptr);
  dc_ = std::make_unique<TPrinterDC>(caps);
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  canvas_->SetHandle(dc_.get());
  // Font sizes in points give heights in the printer's pixels.
  canvas_->Font().SetPixelsPerInch(caps.logPixelsY);
}

HDC TPrinter::Handle() { return dc_.get(); }

TCanvas* TPrinter::Canvas() { return canvas_.get(); }

int TPrinter::PageWidth() const { return dc_->DeviceCaps().horzRes; }

int TPrinter::PageHeight() const { return dc_->DeviceCaps().vertRes; }

void TPrinter::BeginDoc() {
  if (printing_) throw EPrinter("Printing in progress");
  if (!installed_) throw EPrinter("There is no default printer currently selected");
  if (fileName_.empty()) throw EPrinter("No file is given for the print job");
  jobSent_ = false;
  auto job = std::make_unique<TJob>(fileName_);
  // The sheet in points from its millimetres: device pixels would round it.
  const bool landscape = orientation_ == TPaperOrientation::Landscape;
  const double widthPt = (landscape ? setup_.PaperHeightMM : setup_.PaperWidthMM) / 25.4 * 72;
  const double heightPt = (landscape ? setup_.PaperWidthMM : setup_.PaperHeightMM) / 25.4 * 72;
  job->surface = cairo_pdf_surface_create_for_stream(WriteToJobFile, &job->file, widthPt, heightPt);
  if (cairo_surface_status(job->surface) != CAIRO_STATUS_SUCCESS) throw EPrinter("The print job cannot start");
  const std::string title = UTF16ToUTF8(Title);
  if (!title.empty()) cairo_pdf_surface_set_metadata(job->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(job->surface, CAIRO_PDF_METADATA_CREATOR, "Zentrova printing");
  job_ = std::move(job);
  dc_->ClearPage();
  cursorBeforeJob_ = Screen().Cursor();
  Screen().SetCursor(crHourGlass);
  printing_ = true;
  aborted_ = false;
  pageNumber_ = 1;
  ++jobsStarted_;
}

void TPrinter::FlushPage() {
  const TDeviceCaps& caps = dc_->DeviceCaps();
  const double ptX = 72.0 / caps.logPixelsX, ptY = 72.0 / caps.logPixelsY;
  cairo_surface_t* surface = job_->surface;

  const TPrinterDC::TPrintedText text = dc_->TakeOutGlyphRuns();

  // The text left in the image first: the image covers it.
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const TPrinterTextRun* covered : text.covered) {
    const TPrinterTextRun& run = *covered;
    if (!run.face || !run.face->FreeTypeFace()) continue;
    const std::lock_guard<std::mutex> lock(run.face->Mutex());
    cairo_save(cr);
    cairo_set_font_face(cr, job_->FaceOf(*run.face));
    cairo_translate(cr, (caps.physicalOffsetX + run.left) * ptX, (caps.physicalOffsetY + run.baseline) * ptY);
    cairo_set_font_size(cr, run.emHeight * ptY);
    if (!ShowFaceGlyphs(cr, run, run.width * ptX)) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, run.utf8.c_str(), &extents);
      if (extents.x_advance > 0 && run.width > 0) cairo_scale(cr, run.width * ptX / extents.x_advance, 1);
      cairo_move_to(cr, 0, 0);
      cairo_show_text(cr, run.utf8.c_str());
    }
    cairo_restore(cr);
  }
  cairo_destroy(cr);

  // The page image goes in bands of rows: cairo then converts and compresses a band at a time
  // instead of a copy of the whole page, writes a band without colour as a grey image of a third
  // of the size, and a band of bare paper is left out. Each band reaches one row into the next,
  // so that a viewer smoothing the edges of images shows no seam between them. The bands must
  // outlive the page: cairo reads them when the page is shown.
  const TRasterTarget& pixels = dc_->Pixels();
  cr = cairo_create(surface);
  cairo_translate(cr, caps.physicalOffsetX * ptX, caps.physicalOffsetY * ptY);
  cairo_scale(cr, ptX, ptY);
  std::vector<cairo_surface_t*> bands;
  dc_->ForEachInkedBand([&](int top, int rows) {
    bands.push_back(cairo_image_surface_create_for_data(pixels.Row(top), CAIRO_FORMAT_RGB24, pixels.width, rows,
                                                        static_cast<int>(pixels.rowStep)));
    cairo_set_source_surface(cr, bands.back(), 0, top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  });
  // The glyphs over the image, in the order they were drawn.
  const auto faceOf = [&](const TFontFace& face) { return job_->FaceOf(face); };
  const TPageMapping mapping{static_cast<double>(caps.physicalOffsetX), static_cast<double>(caps.physicalOffsetY), ptX, ptY};
  for (const TPrintedGlyphRun* run : text.glyphs) WriteGlyphRun(cr, *run, mapping, faceOf);
  cairo_show_page(cr);
  cairo_destroy(cr);
  for (cairo_surface_t* band : bands) cairo_surface_destroy(band);
  // The next page starts on bare paper.
  dc_->ClearPage();
}

void TPrinter::NewPage() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  FlushPage();
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  FlushPage();
  const std::unique_ptr<TJob> job = std::move(job_);
  const int pages = pageNumber_;
  printing_ = false;
  pageNumber_ = 0;
  Screen().SetCursor(cursorBeforeJob_);
  {
    // Finishing embeds the fonts: cairo reads the FreeType faces again.
    std::vector<std::unique_lock<std::mutex>> locks;
    for (const auto& [face, cairoFace] : job->faces) locks.emplace_back(face->Mutex());
    cairo_surface_finish(job->surface);
  }
  // A file that could not be written fails the job with its own reason (in Commit).
  if (cairo_surface_status(job->surface) != CAIRO_STATUS_SUCCESS && job->file.Good())
    throw EPrinter("The print job could not be written");
  job->file.Commit();
  jobSent_ = SendToSystem && UiBackend().PrintFile(TPrintJobRequest{fileName_, Title, setup_.PaperWidthMM,
                                                                     setup_.PaperHeightMM,
                                                                     orientation_ == TPaperOrientation::Landscape,
                                                                     pages, CurrentPage});
  if (OnJobDone) OnJobDone(fileName_);
}

void TPrinter::Abort() {
  if (!printing_) return;
  job_.reset();
  dc_->ClearPage();
  Screen().SetCursor(cursorBeforeJob_);
  printing_ = false;
  aborted_ = true;
  pageNumber_ = 0;
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace platform
