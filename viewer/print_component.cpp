// The print component, its hidden printable viewer and the main printable document.
#include "viewer/print_component.h"

#include <algorithm>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/zt_error.h"
#include "foundation/zt_settings.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/printing/printer.h"
#include "platform/rtl/sysutils.h"
#include "viewer/note_printing.h"

namespace zt {

using platform::MulDiv;

// ---- The main printable document

TCustomMainPtblZTData::TCustomMainPtblZTData(TCustomZentrova* viewer) : TCustomMultiPagePtblZTData(viewer) {}

// Fills PrnSad with the printer's and the screen's resolution and turns the vertical margins from
// screen into device pixels. Both conversions round, so a margin may not come back exactly: 392
// device pixels at 600 dpi are kept as 63 screen pixels at 96 dpi, and become 394 here.
void TCustomMainPtblZTData::InitPrinterSad() {
  TZTStyle* style = GetZTStyle();
  InitScreenAndDevice(PrnSad, PrinterCanvas, style ? style->GraphicInterface() : nullptr);
  // The override has to stand before the margins are scaled, since both divisions use ppiyScreen.
  // TZTPrint::FormatPages divides by the same setting when it stores the margins.
  if (ZTPixelsPerInch > 0) PrnSad.ppixScreen = PrnSad.ppiyScreen = ZTPixelsPerInch;
  TmpTMPix = MulDiv(FTopMarginPix, PrnSad.ppiyDevice, PrnSad.ppiyScreen);
  TmpBMPix = MulDiv(FBottomMarginPix, PrnSad.ppiyDevice, PrnSad.ppiyScreen);
}

// First step of a pagination: takes the printer canvas, which stays in PrinterCanvas until
// FinalizeFormatPages, and lays the whole document out for it as one run without page breaks.
// Without a canvas or a style the page list is left empty.
void TCustomMainPtblZTData::InitFormatPages() {
  DoFormatting(0, 0);
  PrinterCanvas = FPrint->AcquirePrinterCanvas();
  FIsDestinationReady = PrinterCanvas != nullptr;
  FPages.Clear();
  if (!PrinterCanvas || !GetZTStyle()) {
    ClearTemporal();
    return;
  }
  // Must come before the width below and before Format_: GetScreenAndDevice hands out PrnSad only
  // once its device resolution is set.
  InitPrinterSad();
  TCustomZentrova& viewer = *Zentrova();
  // The client width is in device pixels while the margins and the text width are in screen
  // pixels. A page 4800 wide at 600 dpi is 768 at 96 dpi, and with margins of 63 on both sides
  // leaves 642 for the text.
  viewer.SetMaxTextWidth(MulDiv(viewer.ClientWidth(), PrnSad.ppixScreen, PrnSad.ppixDevice) - viewer.LeftMargin() -
                         viewer.RightMargin());
  AlreadyFormatted = false;
  Format_(false, true, false, 0, PrinterCanvas, false, true, false, false, false);
}

Integer TCustomMainPtblZTData::FormatPages() {
  FPages.Clear();
  if (DrawItems.Count() == 0 || !PrinterCanvas) return 0;
  // DoFormatting reports the stages of one pagination: 0 from InitFormatPages, 1 here, and 2 with
  // the page count from FinalizeFormatPages.
  DoFormatting(0, 1);
  // The state lives outside the loop because it carries the position in the document from one page
  // to the next; only the height and the footnote list start afresh for each page.
  TZTPaginationState st;
  st.FootnotesChangeHeight = true;
  // Every page starts with its whole height less the room of the notes going on from the pages
  // before (half the height at most: the text goes on beside them), and no footnotes of its own.
  const Integer height = Zentrova()->ClientHeight() - TmpTMPix - TmpBMPix;
  TCustomPrintableZT& viewer = FPrint->PrintableViewer();
  do {
    st.MaxHeight = height - viewer.CarriedNotesRoom(height / 2);
    st.FootnoteZTDataList.Clear();
  } while (FormatNextPage(st));
  return FPages.Count();
}

// Gives the canvas back and forgets it, so that GetCanvas falls back to the viewer's own canvas.
// It also works when no canvas was acquired, and the last stage is reported either way.
void TCustomMainPtblZTData::FinalizeFormatPages() {
  if (PrinterCanvas) FPrint->ReleasePrinterCanvas(PrinterCanvas);
  PrinterCanvas = nullptr;
  DoFormatting(FPages.Count(), 2);
}

// The document y that lies at the very top of the sheet, so that the page's first line falls below
// the top margin. With StartY 6000 and a margin of 394 the result is 5606, which puts y 6000 at
// 394 on the page. Page 1 moves down by StartAt as well. An unknown page number gives the top of
// an unpaged document.
Integer TCustomMainPtblZTData::GetPageTop(Integer PageNo) {
  if (FPages.Count() == 0 || PageNo < 1 || PageNo > FPages.Count()) return -TmpTMPix;
  return FPages.Items(PageNo - 1).StartY - TmpTMPix - (PageNo == 1 ? GetFirstPageStartAt() : 0);
}

// As GetPageTop, but measured from the page's StartY2.
Integer TCustomMainPtblZTData::GetPageTop2(Integer PageNo) {
  if (FPages.Count() == 0 || PageNo < 1 || PageNo > FPages.Count()) return -TmpTMPix;
  return FPages.Items(PageNo - 1).StartY2 - TmpTMPix - (PageNo == 1 ? GetFirstPageStartAt() : 0);
}

void TCustomMainPtblZTData::CheckPageNo(Integer PageNo) {
  if (PageNo < 1 || PageNo > PageCount()) throw EZentrovaError("Invalid page number is specified for printing");
}

void TCustomMainPtblZTData::GetPrintableItemsRange(Integer& MinItemNo, Integer& MaxItemNo) {
  MinItemNo = FPrint->MinPrintedItemNo;
  MaxItemNo = FPrint->MaxPrintedItemNo < 0 ? ItemCount() - 1 : FPrint->MaxPrintedItemNo;
}

void TCustomMainPtblZTData::DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction) {
  if (PageNo < 1) return;
  TCustomMultiPagePtblZTData::DrawPage(PageNo, Canvas, Preview, Correction);
}

Integer TCustomMainPtblZTData::ShownPageFoot() { return FPrint->PrintableViewer().PageTextFoot(FPageNo); }

TZTBackground* TCustomMainPtblZTData::GetPrintBackground() { return Zentrova() ? Zentrova()->Background.get() : nullptr; }

platform::TColor TCustomMainPtblZTData::GetColor() {
  return Transparent ? platform::clNone : TZentrovaZTData::GetColor();
}

// PrinterCanvas is set only while pages are formatted or printed; at other times, as during a
// preview, the inherited canvas serves.
platform::TCanvas* TCustomMainPtblZTData::GetCanvas() {
  return PrinterCanvas ? PrinterCanvas : TZentrovaZTData::GetCanvas();
}

platform::TCanvas* TCustomMainPtblZTData::GetFormatCanvasEx(platform::TCanvas* defCanvas) { return defCanvas; }

// A device resolution of 0 means that no printer has been measured yet. After that the printer's
// values are given for whatever canvas is passed, so a preview uses the same measures as the
// printed page.
void TCustomMainPtblZTData::GetScreenAndDevice(platform::TCanvas* canvas, TZTScreenAndDevice& sad) {
  if (PrnSad.ppixDevice == 0) return TZentrovaZTData::GetScreenAndDevice(canvas, sad);
  sad = PrnSad;
}

Integer TCustomMainPtblZTData::GetFirstPageStartAt() { return FPrint->StartAt; }

// The document is made before SetPrint gives it its print component, hence the test of FPrint.
// Without a source document it is its own source.
TCustomZTData* TCustomMainPtblZTData::GetSourceData() {
  TCustomZentrova* source = FPrint ? FPrint->GetSourceViewer() : nullptr;
  return source && source->ZTData ? source->ZTData : this;
}

// The printable document shares the source's items, so item numbers are the source's.
static TCustomZTData* PrintedSource(TCustomZTPrint* print, TCustomZTData* data, TCustomZTData* self) {
  // Only the main printable document is replaced by the source's. A nested document, such as a
  // table cell, is passed on as it is.
  TCustomZentrova* source = print->GetSourceViewer();
  return data == self && source && source->ZTData ? source->ZTData : data;
}

void TCustomMainPtblZTData::HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) {
  FPrint->HyperlinkPrinted(PrintedSource(FPrint, SourceData, this), ItemNo, Rect);
}

void TCustomMainPtblZTData::BeforeDrawPage(platform::TCanvas* Canvas, Integer PageNo, bool FirstItemPrinted,
                                           bool Correction, bool Preview) {
  FPrint->BeforeDrawPage(Canvas, PageNo, FirstItemPrinted, Correction, Preview);
}

void TCustomMainPtblZTData::DrawPageNotes(platform::TCanvas* Canvas, Integer PageNo, bool LastItemPrinted,
                                          bool Preview) {
  FPrint->PrintableViewer().DrawPageFootnotes(PageNo, Canvas, Preview);
  FPrint->DrawPageNotes(Canvas, PageNo, LastItemPrinted, Preview);
}

// Numbers and places the footnotes of a page just closed, then settles how much of them it can
// hold. With a client height of 6600, margins of 394 and 5000 of text, the room is 812; on page 1
// with StartAt 200 it is 612. Forced is false, so a page without room may pass its notes on whole.
void TCustomMainPtblZTData::PageFootnotesDone(Integer PageNo) {
  TZTPageInfo& page = FPages.Items(PageNo - 1);
  TCustomPrintableZT& viewer = FPrint->PrintableViewer();
  viewer.CalcFootnotesCoords(&page.FootnoteZTDataList, PageNo);
  const Integer room = Zentrova()->ClientHeight() - TmpTMPix - TmpBMPix - page.DocumentHeight -
                       (PageNo == 1 ? GetFirstPageStartAt() : 0);
  viewer.SettlePageFootnotes(PageNo, page.FootnoteZTDataList, room, false);
}

void TCustomMainPtblZTData::CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) {
  FPrint->CheckpointPrinted(PrintedSource(FPrint, SourceData, this), ItemNo, Y, X);
}

void TCustomMainPtblZTData::SetEndAt(Integer Value) { FPrint->EndAt = Value; }

// On a single page the content was moved down by StartAt, so its bottom moves too: an EndAt of
// 1200 with StartAt 300 becomes 1500. With more pages the last one is not page 1 and has no such
// offset. EndAt must already have been set for this document, as the offset is added to it.
void TCustomMainPtblZTData::AfterLastPage(Integer PageCount) {
  if (PageCount == 1) FPrint->EndAt += FPrint->StartAt;
}

// ---- The printable viewer

TCustomPrintableZT::TCustomPrintableZT(TCustomZTPrint* print)
    : TCustomZentrova(nullptr,
                      [](TCustomZentrova* viewer) -> TZentrovaZTData* { return new TCustomMainPtblZTData(viewer); }),
      FZTPrint(print) {
  // The factory above receives only the viewer, so the document learns of its print component
  // here.
  MainData().SetPrint(print);
  SetVisible(false);
  for (TZTFlag f : {ztflUseJumps, ztflCanUseCustomPPI, ztflCanProcessGetText}) Flags.Exclude(f);
  for (TZTFlag f : {ztflShareContents, ztflAllowCustomDrawItems, ztflPrinting}) Flags.Include(f);
  // The viewer has no vertical margins of its own: the document keeps them in FTopMarginPix and
  // FBottomMarginPix and takes them into account for each page. The left and right margins do stay
  // with the viewer.
  SetTopMargin(0);
  SetBottomMargin(0);
  SetBorderStyle(platform::bsNone);
}

void TCustomPrintableZT::DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction) {
  if (PageNo < FZTPrint->FirstPageNo() || PageNo > FZTPrint->LastPageNo()) return;
  TCustomMainPtblZTData& main = MainData();
  main.DrawPage(PageNo, Canvas, Preview, Correction);
  // Endnotes print when the printed items reach the document's end, after the pages of notes
  // going on past the text.
  const Integer last = main.ItemCount() - 1;
  // With ten items, a MaxPrintedItemNo of -1, 9 or more reaches the end, while 8 leaves the
  // endnotes out.
  const bool toEnd = FZTPrint->MinPrintedItemNo <= last &&
                     (FZTPrint->MaxPrintedItemNo < 0 || FZTPrint->MaxPrintedItemNo >= last);
  // Endnotes begin on the last page already in use, as their page 0. With 5 main pages and 2 pages
  // of notes, page 7 shows endnote page 0 below the notes and page 8 shows endnote page 1.
  const Integer beforeEndnotes = main.PageCount() + FNotePages;
  if (FEndnotes && PageNo >= beforeEndnotes && toEnd)
    FEndnotes->DrawPage(PageNo, PageNo - beforeEndnotes, Canvas, Preview, Correction);
}

bool TCustomPrintableZT::GetPrintComponentImage(platform::TControl* Control,
                                                std::unique_ptr<platform::TBitmap>& Image) {
  if (!FZTPrint || !FZTPrint->OnPrintComponent) return false;
  // Emptied first, so that a handler that sets nothing prints nothing instead of a picture left in
  // the variable. The result is still true then: it tells only that a handler was asked.
  Image.reset();
  FZTPrint->OnPrintComponent(FZTPrint, Control, Image);
  return true;
}

// ---- The print component

TCustomZTPrint::TCustomZTPrint(platform::TComponent* owner) : platform::TComponent(owner) {
  zt = std::make_unique<TCustomPrintableZT>(this);
}

TCustomZTPrint::~TCustomZTPrint() = default;

// Drops the notes, the items and the pages together, so that no page refers to items that are
// gone. PrintPages refuses to work until the pages are formatted again.
void TCustomZTPrint::Clear() {
  zt->ClearNotes();
  zt->ZTData->Clear();
  zt->MainData().Pages().Clear();
  Ready = false;
}

// Runs the whole pagination in a fixed order. Ready is cleared first and set last, so an exception
// on the way leaves it false.
Integer TCustomZTPrint::FormatPagesOfPrintable() {
  TCustomMainPtblZTData& data = zt->MainData();
  Ready = false;
  zt->ClearNotes();
  data.InitFormatPages();
  // Keeps the printer canvas until the endnotes are cut into pages, and releases it even when a
  // step throws. It runs after the returned page count has been worked out.
  struct TFinalize {
    TCustomMainPtblZTData& data;
    ~TFinalize() { data.FinalizeFormatPages(); }
  } finalize{data};
  // The note documents need the main document's layout, and must exist before FormatPages, which
  // reserves room for them at the foot of the pages.
  zt->CreateNoteDocuments();
  data.FormatPages();
  // Footnotes still going on after the text get their pages first, because the endnotes start
  // after them.
  zt->AppendNotePages();
  zt->PaginateEndnotes();
  Ready = true;
  return PagesCount();
}

void TCustomZTPrint::GetFirstItemOnPageEx(Integer PageNo, Integer& ItemNo, Integer& OffsetInItem, Integer& ExtraData) {
  zt->MainData().GetFirstItemOnPageEx(PageNo, ItemNo, OffsetInItem, ExtraData);
}

void TCustomZTPrint::GetFirstItemOnPage(Integer PageNo, Integer& ItemNo, Integer& OffsetInItem) {
  Integer extra = -1;
  GetFirstItemOnPageEx(PageNo, ItemNo, OffsetInItem, extra);
}

Integer TCustomZTPrint::GetPageNo(Integer ItemNo, Integer OffsetInItem) {
  return zt->MainData().GetPageNo(ItemNo, OffsetInItem);
}

Integer TCustomZTPrint::GetPageNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem) {
  return zt->MainData().GetPageNo(Data, ItemNo, OffsetInItem, GetSourceViewer()->ZTData);
}

// When the range starts past the last item, the result is one more than the page count: with 4
// pages it is 5, which no LastPageNo reaches, so nothing is drawn. A position without a page
// counts as page 1.
Integer TCustomZTPrint::FirstPageNo() {
  if (MinPrintedItemNo <= 0) return 1;
  if (MinPrintedItemNo >= zt->MainData().ItemCount()) return PagesCount() + 1;
  return std::max<Integer>(GetPageNo(MinPrintedItemNo, zt->MainData().GetOffsBeforeItem(MinPrintedItemNo)), 1);
}

// A range that ends before the last item ends with the page holding the end of its last item.
// Otherwise, or when that position has no page, the pages of notes and endnotes count too.
Integer TCustomZTPrint::LastPageNo() {
  const Integer last = zt->MainData().ItemCount() - 1;
  if (MaxPrintedItemNo >= 0 && MaxPrintedItemNo < last) {
    const Integer page = GetPageNo(MaxPrintedItemNo, zt->MainData().GetOffsAfterItem(MaxPrintedItemNo));
    if (page > 0) return page;
  }
  return PagesCount();
}

// Scales the device width back to the screen: 4800 at 600 dpi gives 768 at 96 dpi. Before the
// first formatting no resolution is known and the client width is returned unscaled.
Integer TCustomZTPrint::Preview100PercentWidth() const {
  const TZTScreenAndDevice& sad = zt->MainData().PrnSad;
  return sad.ppixDevice ? MulDiv(zt->ClientWidth(), sad.ppixScreen, sad.ppixDevice) : zt->ClientWidth();
}

Integer TCustomZTPrint::Preview100PercentHeight() const {
  const TZTScreenAndDevice& sad = zt->MainData().PrnSad;
  return sad.ppiyDevice ? MulDiv(zt->ClientHeight(), sad.ppiyScreen, sad.ppiyDevice) : zt->ClientHeight();
}

void TCustomZTPrint::DrawPreview(Integer PageNo, platform::TCanvas* Canvas, const platform::TRect& PageRect) {
  TZTStyle* style = zt->Style();
  if (!style || !Canvas) return;
  const platform::HDC dc = Canvas->Handle();
  // The canvas's mapping is put back however drawing ends.
  struct TRestore {
    platform::TCanvas& canvas;
    platform::HDC dc;
    int mode;
    platform::TPoint org;
    platform::TSize viewport, window;
    platform::Integer ppi;
    ~TRestore() {
      canvas.Font().SetPixelsPerInch(ppi);
      // The mode goes back before the extents, because GDI accepts extents only in the isotropic
      // and anisotropic modes; in a fixed mode such as MM_TEXT the two calls that follow have no
      // effect. The window goes before the viewport, the order the isotropic mode requires.
      platform::SetMapMode(dc, mode);
      platform::SetWindowExtEx(dc, window.cx, window.cy, nullptr);
      platform::SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr);
      platform::SetViewportOrgEx(dc, org.x, org.y, nullptr);
    }
  } restore{*Canvas, dc, platform::GetMapMode(dc), {}, {}, {}, Canvas->Font().PixelsPerInch()};
  // The old mapping has to be read before the first change below, or the restorer would put back
  // the preview's own values.
  platform::GetViewportOrgEx(dc, &restore.org);
  platform::GetViewportExtEx(dc, &restore.viewport);
  platform::GetWindowExtEx(dc, &restore.window);

  // Filled while the caller's mapping still holds, since PageRect is given in the caller's
  // coordinates.
  style->GraphicInterface()->FillColorRect(Canvas, PageRect, platform::clWhite);
  platform::SetMapMode(dc, platform::MM_ANISOTROPIC);
  // From here on drawing is done in printer pixels and the mapping shrinks it. With a page 4800
  // wide and a rectangle 480 wide, x 2400 lands 240 to the right of PageRect.left.
  platform::SetWindowExtEx(dc, zt->ClientWidth(), zt->ClientHeight(), nullptr);
  platform::SetViewportExtEx(dc, PageRect.right - PageRect.left, PageRect.bottom - PageRect.top, nullptr);
  platform::SetViewportOrgEx(dc, PageRect.left, PageRect.top, nullptr);
  const TZTScreenAndDevice& sad = zt->MainData().PrnSad;
  // Fonts must be sized for the printer's resolution too, as the mapping scales them down with
  // everything else; at the screen's resolution the text would come out far too small.
  if (sad.ppiyDevice > 0) Canvas->Font().SetPixelsPerInch(sad.ppiyDevice);
  zt->DrawPage(PageNo, Canvas, true, PreviewCorrection);
}

// Works out the text area in device pixels, then scales it to the rectangle; the result is the
// same for every page. A left margin of 63 screen pixels is 394 at 600 dpi, and in a rectangle 600
// wide for a page of 4800 it is drawn at 49. The lower limits of 1 keep the divisors from being
// zero before anything is formatted.
void TCustomZTPrint::DrawMarginsRect(platform::TCanvas* Canvas, const platform::TRect& PageRect, Integer) {
  TZTStyle* style = zt->Style();
  if (!style || !Canvas) return;
  TCustomMainPtblZTData& data = zt->MainData();
  const Integer w = std::max<Integer>(zt->ClientWidth(), 1), h = std::max<Integer>(zt->ClientHeight(), 1);
  const Integer pw = PageRect.right - PageRect.left, ph = PageRect.bottom - PageRect.top;
  const Integer left = MulDiv(data.PrnSad.ppixDevice, zt->LeftMargin(), std::max<Integer>(data.PrnSad.ppixScreen, 1));
  const Integer right = w - MulDiv(data.PrnSad.ppixDevice, zt->RightMargin(), std::max<Integer>(data.PrnSad.ppixScreen, 1));
  const platform::TRect r{PageRect.left + MulDiv(left, pw, w), PageRect.top + MulDiv(data.TmpTMPix, ph, h),
                          PageRect.left + MulDiv(right, pw, w), PageRect.top + MulDiv(h - data.TmpBMPix, ph, h)};
  style->GraphicInterface()->Rectangle(Canvas, r.left, r.top, r.right, r.bottom);
}

// The four values are widths of the unprintable strips, not the corners of a rectangle. While no
// resolution is known they stay in device pixels, even if screen pixels are asked for.
void TCustomZTPrint::GetMinimalMargins(platform::TRect& MarginsRect, bool ScreenResolution) const {
  const TCustomMainPtblZTData& data = zt->MainData();
  MarginsRect = data.PhysM;
  const TZTScreenAndDevice& sad = data.PrnSad;
  if (!ScreenResolution || sad.ppixDevice <= 0 || sad.ppiyDevice <= 0) return;
  MarginsRect.left = MulDiv(MarginsRect.left, sad.ppixScreen, sad.ppixDevice);
  MarginsRect.right = MulDiv(MarginsRect.right, sad.ppixScreen, sad.ppixDevice);
  MarginsRect.top = MulDiv(MarginsRect.top, sad.ppiyScreen, sad.ppiyDevice);
  MarginsRect.bottom = MulDiv(MarginsRect.bottom, sad.ppiyScreen, sad.ppiyDevice);
}

bool TCustomZTPrint::SavePagesAsZTF(platform::TStream& Stream, Integer PageNo, bool FromPage) {
  const std::unique_ptr<TZTLayoutInfo> layout = zt->CreateLayoutInfo();
  TCustomMainPtblZTData& main = zt->MainData();
  // The pages after the main document's last one print notes only: footnotes going on, then
  // endnotes. The footnotes' pages save nothing.
  const Integer beforeEndnotes = main.PageCount() + zt->NotePagesAfterMain();
  if (PageNo > main.PageCount() && PageNo <= beforeEndnotes) return false;
  if (PageNo > beforeEndnotes && PageNo <= PagesCount()) {
    // Endnote page 0 shares its sheet with the text or the notes before it, so the pages saved
    // here count from 1: with 5 main pages and 2 pages of notes, page 8 is endnote page 1.
    const Integer first = PageNo - beforeEndnotes;
    const Integer last = FromPage ? zt->EndnotePagesAfterMain() : first;
    return zt->Endnotes()->SavePagesAsZTF(Stream, first, last, zt->Color(), zt->Background.get(), layout.get());
  }
  return FromPage ? main.SaveFromPageAsZTF(Stream, PageNo, zt->Color(), zt->Background.get(), layout.get())
                  : main.SavePageAsZTF(Stream, PageNo, zt->Color(), zt->Background.get(), layout.get());
}

// ---- The concrete print component

TZTPrint::TZTPrint(platform::TComponent* owner) : TCustomZTPrint(owner) {}

// The old content goes first, and with it Ready, so FormatPages has to follow before printing. The
// source is not owned: it must stay alive while it is assigned, and a null source detaches it.
// Colour and options are read once here, so later changes to them need another call.
void TZTPrint::AssignSource(TCustomZentrova* source) {
  Clear();
  FSource = source;
  if (!source) return;
  zt->SetStyle(source->Style());
  zt->SetColor(source->Color());
  zt->SetOptions(source->Options());
  zt->Background->Style = source->Background->Style;
  zt->Background->AssignImage(source->Background->Image(), zt->ZTData);
  zt->ZTData->ShareItemsFrom(*source->ZTData);
}

platform::TCanvas* TZTPrint::AcquirePrinterCanvas() {
  platform::TPrinter& printer = platform::Printer();
  return printer.PrinterCount() > 0 ? printer.Canvas() : nullptr;
}

Integer TZTPrint::FormatPages() {
  if (!FSource || !zt->Style()) return 0;
  platform::TPrinter& printer = platform::Printer();
  if (printer.PrinterCount() == 0) return 0;
  const platform::HDC dc = printer.Handle();
  const Integer ppix = platform::GetDeviceCaps(dc, platform::LOGPIXELSX);
  const Integer ppiy = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
  const Integer screen = ZTPixelsPerInch > 0 ? ZTPixelsPerInch : 96;
  // The printable area is the page; the margins are measured from the paper's edges.
  const Integer offX = platform::GetDeviceCaps(dc, platform::PHYSICALOFFSETX);
  const Integer offY = platform::GetDeviceCaps(dc, platform::PHYSICALOFFSETY);
  const Integer physW = platform::GetDeviceCaps(dc, platform::PHYSICALWIDTH);
  const Integer physH = platform::GetDeviceCaps(dc, platform::PHYSICALHEIGHT);
  const Integer w = printer.PageWidth(), h = printer.PageHeight();
  // A millimetre value in device pixels, rounded to the nearest: 20 mm at 600 dpi is 472.
  auto toDevice = [](double mm, Integer ppi) { return static_cast<Integer>(mm / 25.4 * ppi + 0.5); };
  // The printer cannot reach the paper's edge, so the strip it leaves free counts as part of the
  // margin: 472 with an offset of 80 leaves 392. A margin narrower than the strip becomes 0.
  const Integer left = std::max<Integer>(toDevice(LeftMarginMM, ppix) - offX, 0);
  // The right strip is what the paper has left after the offset and the printable width: 4960 - 80
  // - 4800 = 80.
  const Integer right = std::max<Integer>(toDevice(RightMarginMM, ppix) - (physW - offX - w), 0);
  const Integer top = std::max<Integer>(toDevice(TopMarginMM, ppiy) - offY, 0);
  const Integer bottom = std::max<Integer>(toDevice(BottomMarginMM, ppiy) - (physH - offY - h), 0);
  // Makes the viewer as large as the printable area in device pixels. Pagination, preview and
  // margins all take the page size from its client size, so it must be set before formatting.
  zt->SetBounds(0, 0, w, h);
  zt->SetLeftMargin(MulDiv(left, screen, ppix));
  zt->SetRightMargin(MulDiv(right, screen, ppix));
  TCustomMainPtblZTData& data = zt->MainData();
  data.PhysM = platform::TRect{offX, offY, std::max<Integer>(physW - offX - w, 0), std::max<Integer>(physH - offY - h, 0)};
  data.FTopMarginPix = MulDiv(top, screen, ppiy);
  data.FBottomMarginPix = MulDiv(bottom, screen, ppiy);
  const Integer count = FormatPagesOfPrintable();
  // The source's tables keep their screen layout for their own viewer.
  FSource->Format();
  return count;
}

// Cuts the requested range to the printed pages and draws them as one job. False means that no job
// was opened; an error while drawing aborts the job and reaches the caller as an exception.
bool TZTPrint::PrintPages(Integer First, Integer Last, const std::u16string& Title) {
  platform::TPrinter& printer = platform::Printer();
  if (!Ready || printer.PrinterCount() == 0) return false;
  const Integer first = std::max(First, FirstPageNo());
  const Integer last = std::min(Last, LastPageNo());
  // A range with nothing in it opens no job (an empty job would still give a blank sheet).
  if (first > last) return false;
  printer.Title = Title;
  printer.BeginDoc();
  try {
    TCustomMainPtblZTData& data = zt->MainData();
    // While the job runs the document must measure on the printer's canvas. It is cleared again on
    // both ways out, so that later calls do not use the canvas of a finished job.
    data.PrinterCanvas = printer.Canvas();
    for (Integer page = first; page <= last; ++page) {
      // BeginDoc has already opened the first sheet, so three pages need only two calls.
      if (page > first) printer.NewPage();
      zt->DrawPage(page, printer.Canvas(), false, false);
    }
    data.PrinterCanvas = nullptr;
  } catch (...) {
    zt->MainData().PrinterCanvas = nullptr;
    printer.Abort();
    throw;
  }
  printer.EndDoc();
  return true;
}

}  // namespace zt
