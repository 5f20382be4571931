// The page settings of the page-layout editor (format, size, orientation, margins, header and
// footer offsets, page numbers, page-break marks, pens) and the look of a page-break mark.
//
// Lengths are in the control's UnitsProgram. Setters apply their change to the control at once
// and write size, margins, offsets and orientation through to the main document's parameters;
// Assign copies the fields only (no setter runs, nothing is redrawn).
#pragma once

#include <string>

#include "pageeditor/nimbara_types.h"
#include "pageeditor/page_formats.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/graphics_objects.h"

namespace nmb {

// The look of a page-break mark: pen, text and where the text stands.
class TNMBPageBreak : public platform::TPersistent {
 public:
  TNMBPageBreak();
  platform::TPen& Pen() { return FPen; }
  const std::u16string& Text() const { return FText; }
  void SetText(const std::u16string& v) { FText = v; }
  platform::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(platform::TAlignment v) { FAlignment = v; }
  void Assign(const platform::TPersistent& source) override;

 private:
  platform::TPen FPen;
  std::u16string FText;
  platform::TAlignment FAlignment = platform::taRightJustify;
};

class TNMBPageProperty : public platform::TPersistent {
 public:
  explicit TNMBPageProperty(TNimbaraEdit* owner);
  TNimbaraEdit* NimbaraEdit() const { return FOwner; }
  void Assign(const platform::TPersistent& source) override;

  platform::TPen& PrintableAreaPen() { return FPrintableAreaPen; }
  platform::TPen& CaretPen() { return FCaretPen; }
  platform::TPen& BorderPen() { return FBorderPen; }
  // Copies the pen and redraws.
  void SetPrintableAreaPen(const platform::TPen& v);
  void SetCaretPen(const platform::TPen& v);
  void SetBorderPen(const platform::TPen& v);

  bool AutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool v);
  bool PageViewMode() const { return FPageViewMode; }
  void SetPageViewMode(bool v);
  bool ShowPageBreaks() const { return FShowPageBreaks; }
  void SetShowPageBreaks(bool v);

  TZTLength PageWidth() const { return FPageWidth; }
  void SetPageWidth(TZTLength x);
  TZTLength PageHeight() const { return FPageHeight; }
  void SetPageHeight(TZTLength x);
  TNMBPageFormat PageFormat() const { return FPageFormat; }
  void SetPageFormat(TNMBPageFormat v);
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation v);
  // The field only (the loader sets it before the page size).
  void StoreOrientation(TPrinterOrientation v) { FOrientation = v; }

  Integer PageBreakHeight() const { return FPageBreakHeight; }
  void SetPageBreakHeight(Integer v);
  Integer MinPageBreakHeight() const { return FMinPageBreakHeight; }
  void SetMinPageBreakHeight(Integer v);
  Integer MaxPageBreakHeight() const { return FMaxPageBreakHeight; }
  void SetMaxPageBreakHeight(Integer v);
  Integer BoundLeftRight() const { return FBoundLeftRight; }
  void SetBoundLeftRight(Integer v);

  TZTLength LeftMargin() const { return FLeftMargin; }
  TZTLength RightMargin() const { return FRightMargin; }
  TZTLength TopMargin() const { return FTopMargin; }
  TZTLength BottomMargin() const { return FBottomMargin; }
  void SetLeftMargin(TZTLength x);
  void SetRightMargin(TZTLength x);
  void SetTopMargin(TZTLength x);
  void SetBottomMargin(TZTLength x);
  // The fields only (the control's margin routines keep the pixels themselves).
  void StoreMargins(TZTLength left, TZTLength top, TZTLength right, TZTLength bottom);
  void StoreLeftMargin(TZTLength x) { FLeftMargin = x; }
  void StoreTopMargin(TZTLength x) { FTopMargin = x; }
  void StoreRightMargin(TZTLength x) { FRightMargin = x; }
  void StoreBottomMargin(TZTLength x) { FBottomMargin = x; }
  void StorePageSize(TZTLength width, TZTLength height) {
    FPageWidth = width;
    FPageHeight = height;
  }
  // Page output sets these for one page and puts them back, without a redraw.
  void StorePageNoVisible(bool v) { FPageNoVisible = v; }
  void StoreShowPageBreaks(bool v) { FShowPageBreaks = v; }
  void StoreOffsets(TZTLength headerY, TZTLength footerY) {
    FHeaderY = headerY;
    FFooterY = footerY;
  }

  bool PageNoVisible() const { return FPageNoVisible; }
  void SetPageNoVisible(bool v);
  Integer PageNoFirst() const { return FPageNoFirst; }
  void SetPageNoFirst(Integer v);
  Integer PageNoFromNumber() const { return FPageNoFromNumber; }
  void SetPageNoFromNumber(Integer v);
  TNMBHAlign PageNoHAlign() const { return FPageNoHAlign; }
  void SetPageNoHAlign(TNMBHAlign v);
  TNMBVAlign PageNoVAlign() const { return FPageNoVAlign; }
  void SetPageNoVAlign(TNMBVAlign v);
  platform::TFont& PageNoFont() { return FPageNoFont; }
  // A different, non-null font is copied; redraws.
  void SetPageNoFont(const platform::TFont* v);
  bool UsePageOrders() const { return FUsePageOrders; }
  void SetUsePageOrders(bool v);
  TNMBPageBreak& SoftPageBreak() { return FSoftPageBreak; }
  TNMBPageBreak& PageBreak() { return FPageBreak; }

  TZTLength HeaderY() const { return FHeaderY; }
  void SetHeaderY(TZTLength x) { SetBandOffset(true, x); }
  TZTLength FooterY() const { return FFooterY; }
  void SetFooterY(TZTLength x) { SetBandOffset(false, x); }
  bool HeaderVisible() const { return FHeaderVisible; }
  void SetHeaderVisible(bool v) { SetBandVisible(true, v); }
  bool FooterVisible() const { return FFooterVisible; }
  void SetFooterVisible(bool v) { SetBandVisible(false, v); }

  // The portrait size of the format in `unitsPaper`; nmbfmCustom gives the current size (as a
  // portrait pair: a landscape page's sides swapped).
  void ConvertPageFormatToPageSize(TNMBPageFormat pageFormat, TZTUnits unitsPaper, TZTLength& paperWidth,
                                   TZTLength& paperHeight) const;
  // The page width and height recomputed from the settings and given to the inner editors.
  void ApplyPageWidth();
  void ApplyPageHeight();

 private:
  // Margins in pixels at zoom 100 per unit of UnitsProgram.
  Extended PixelsPerUnitH() const;
  Extended PixelsPerUnitV() const;
  // The header (header True) or footer offset and visibility.
  void SetBandOffset(bool header, TZTLength x);
  void SetBandVisible(bool header, bool v);
  // When data refresh is allowed: paginate afresh and redraw.
  void Repaginate();
  // Fires OnMarginsChanged for one side (0 left, 1 top, 2 right, 3 bottom) and stores it.
  void ChangeMargin(int side, TZTLength x);

  TNimbaraEdit* FOwner;
  platform::TPen FPrintableAreaPen, FCaretPen, FBorderPen;
  bool FAutoWidth = false;
  bool FPageViewMode = true;
  bool FShowPageBreaks = false;
  TZTLength FPageWidth = 210, FPageHeight = 297;
  TNMBPageFormat FPageFormat = nmbfmA4;
  TPrinterOrientation FOrientation = zt::poPortrait;
  Integer FPageBreakHeight = 20, FMinPageBreakHeight = 5, FMaxPageBreakHeight = 25;
  Integer FBoundLeftRight = 20;
  TZTLength FLeftMargin = 35, FRightMargin = 15, FTopMargin = 25, FBottomMargin = 25;
  bool FPageNoVisible = true;
  Integer FPageNoFirst = 1, FPageNoFromNumber = 1;
  TNMBHAlign FPageNoHAlign = nmbhaCenter;
  TNMBVAlign FPageNoVAlign = nmbvaDown;
  platform::TFont FPageNoFont;
  bool FUsePageOrders = false;
  TNMBPageBreak FSoftPageBreak, FPageBreak;
  TZTLength FHeaderY = 10, FFooterY = 10;
  bool FHeaderVisible = true, FFooterVisible = true;
  TNMBPageFormat OldPageFormat = nmbfmA4;
  TZTZoomMode OldZoomMode = zt::ztzmCustom;
};

}  // namespace nmb
