/*
 * Holds the page settings and pushes each change into the owning control. A typical setter stores
 * its value, converts lengths to pixels at zoom 100 (the control's 100Pix fields), derives the
 * zoomed Pix fields from those, and then reformats, repaginates or redraws. Format and orientation
 * changes end in the width and height setters, and so does a margin change, which the control's
 * margin event may first adjust or refuse. The control's busy and update flags are shared by these
 * paths, so the order in which they are set and put back matters.
 */
#include "pageeditor/page_settings.h"

#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;
using namespace zt;

TNMBPageBreak::TNMBPageBreak() {
  FPen.SetStyle(psDash);
  FPen.SetColor(clBtnShadow);
}

void TNMBPageBreak::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TNMBPageBreak*>(&source)) {
    FPen.Assign(s->FPen);
    FText = s->FText;
    FAlignment = s->FAlignment;
  } else {
    TPersistent::Assign(source);
  }
}

// The owner must not be null: the constructor already writes its empty-header and empty-footer
// flags.
TNMBPageProperty::TNMBPageProperty(TNimbaraEdit* owner) : FOwner(owner) {
  FPrintableAreaPen.SetStyle(psClear);
  FPrintableAreaPen.SetColor(255);
  FCaretPen.SetColor(0);
  FCaretPen.SetWidth(2);
  FBorderPen.SetColor(4079166);
  FBorderPen.SetWidth(1);
  FPageNoFont.SetName("Arial");
  FPageNoFont.SetSize(8);
  FPageBreak.SetText(u"Page break");
  FOwner->IsEmptyHeader = FOwner->IsEmptyFooter = true;
}

// The owner and the remembered zoom mode are not copied, and the control's pixel fields keep their
// old values. A caller that wants the copied sizes and margins to show must apply them afterwards.
void TNMBPageProperty::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBPageProperty*>(&source);
  if (!s) {
    TPersistent::Assign(source);
    return;
  }
  FPrintableAreaPen.Assign(s->FPrintableAreaPen);
  FCaretPen.Assign(s->FCaretPen);
  FBorderPen.Assign(s->FBorderPen);
  FAutoWidth = s->FAutoWidth;
  FPageViewMode = s->FPageViewMode;
  FShowPageBreaks = s->FShowPageBreaks;
  FPageWidth = s->FPageWidth;
  FPageHeight = s->FPageHeight;
  FPageFormat = s->FPageFormat;
  FOrientation = s->FOrientation;
  FPageBreakHeight = s->FPageBreakHeight;
  FMinPageBreakHeight = s->FMinPageBreakHeight;
  FMaxPageBreakHeight = s->FMaxPageBreakHeight;
  FBoundLeftRight = s->FBoundLeftRight;
  FLeftMargin = s->FLeftMargin;
  FRightMargin = s->FRightMargin;
  FTopMargin = s->FTopMargin;
  FBottomMargin = s->FBottomMargin;
  FPageNoVisible = s->FPageNoVisible;
  FPageNoFirst = s->FPageNoFirst;
  FPageNoFromNumber = s->FPageNoFromNumber;
  FPageNoHAlign = s->FPageNoHAlign;
  FPageNoVAlign = s->FPageNoVAlign;
  FPageNoFont.Assign(s->FPageNoFont);
  FUsePageOrders = s->FUsePageOrders;
  FSoftPageBreak.Assign(s->FSoftPageBreak);
  FPageBreak.Assign(s->FPageBreak);
  FHeaderY = s->FHeaderY;
  FFooterY = s->FFooterY;
  FHeaderVisible = s->FHeaderVisible;
  FFooterVisible = s->FFooterVisible;
}

// Pixels per inch divided by program units per inch. At 96 pixels per inch with millimetres, 96 /
// 25.4 is about 3.78, so a width of 210 becomes 794 pixels.
Extended TNMBPageProperty::PixelsPerUnitH() const {
  return UnitsPerInchH(ztuPixels) / UnitsPerInchH(FOwner->UnitsProgram());
}

Extended TNMBPageProperty::PixelsPerUnitV() const {
  return UnitsPerInchV(ztuPixels) / UnitsPerInchV(FOwner->UnitsProgram());
}

void TNMBPageProperty::SetPrintableAreaPen(const TPen& v) {
  FPrintableAreaPen.Assign(v);
  FOwner->UpdateBuffer();
}

void TNMBPageProperty::SetCaretPen(const TPen& v) {
  FCaretPen.Assign(v);
  FOwner->UpdateBuffer();
}

void TNMBPageProperty::SetBorderPen(const TPen& v) {
  FBorderPen.Assign(v);
  FOwner->UpdateBuffer();
}

// ---- Page size and format.

void TNMBPageProperty::ConvertPageFormatToPageSize(TNMBPageFormat pageFormat, TZTUnits unitsPaper,
                                                   TZTLength& paperWidth, TZTLength& paperHeight) const {
  if (PageFormatSize(pageFormat, unitsPaper, paperWidth, paperHeight)) return;
  // Reached when the format has no size of its own. A landscape page of 297 x 210 is handed out as
  // 210 x 297, because SetPageFormat expects a portrait pair and swaps it back for landscape.
  const bool portrait = FOrientation == poPortrait;
  paperWidth = portrait ? FPageWidth : FPageHeight;
  paperHeight = portrait ? FPageHeight : FPageWidth;
}

// The format is kept even without a main editor, but the size is then left alone. The page size
// events fire last, once both sides and the page count are up to date.
void TNMBPageProperty::SetPageFormat(TNMBPageFormat v) {
  FPageFormat = v;
  TNimbaraEdit& c = *FOwner;
  if (!c.ZentrovaEdit()) return;
  const bool canUpdate = c.CanUpdate();
  // Stays false across both size setters. ApplyPageWidth saves and restores the flag as it finds
  // it, so it does not raise it midway.
  c.FCanUpdate = false;
  TZTLength w = 0, h = 0;
  ConvertPageFormatToPageSize(v, c.UnitsProgram(), w, h);
  if (FOrientation == poPortrait) {
    SetPageWidth(w);
    SetPageHeight(h);
  } else {
    SetPageWidth(h);
    SetPageHeight(w);
  }
  // A previous count of 0 makes Paginate report pages 1 to the new count as changed, even if their
  // slices come out equal to the old ones.
  c.OldPageCount = 0;
  c.CalculatePageCount();
  c.MainEditorChange(this);
  if (canUpdate) c.FCanUpdate = true;
  if (c.OnPageFormatChanged) c.OnPageFormatChanged(this);
  if (c.PSFormatChanged) c.PSFormatChanged(&c);
}

void TNMBPageProperty::SetOrientation(TPrinterOrientation v) {
  FOrientation = v;
  if (TZentrovaEdit* e = FOwner->ZentrovaEdit()) e->DocParameters().SetOrientation(v);
  // The orientation must be stored before this call, which reads it to choose the side that
  // becomes the width: A4 in landscape is set 297 wide and 210 high.
  SetPageFormat(FPageFormat);
}

// Does nothing while margins may not be updated or the control is busy, so neither the field nor
// the pixels change. Without a main editor both are stored, but no layout follows.
void TNMBPageProperty::SetPageWidth(TZTLength x) {
  TNimbaraEdit& c = *FOwner;
  if (!c.CanUpdateMargin() || c.isBusy()) return;
  c.FPageWidth100Pix = RoundInt(x * PixelsPerUnitH());
  FPageWidth = x;
  TZentrovaEdit* main = c.ZentrovaEdit();
  if (!main) return;
  main->DocParameters().SetPageWidth(x);
  // While busy, a size setter called again from the reformatting or the change notification
  // returns at its first test instead of starting a nested layout.
  c.SetBusy(true);
  ApplyPageWidth();
  c.ApplyZoomModeQuietly();
  if (c.IsLoaded()) main->Change();
  c.SetBusy(false);
  if (c.NMBRHZoomChanged) c.NMBRHZoomChanged(&c);
  if (!FPageViewMode && c.PSFormatChanged) c.PSFormatChanged(&c);
}

// Derives page and text width from the settings, or from the window in auto-width mode, then
// reformats the inner editors and paginates. It leaves the busy flag to the caller.
void TNMBPageProperty::ApplyPageWidth() {
  TNimbaraEdit& c = *FOwner;
  const bool canUpdate = c.FCanUpdate;
  c.FCanUpdate = false;
  const float zoom = c.ViewProperty().ZoomPercent();
  Integer textWidth = 0;
  if (FAutoWidth) {
    c.ViewProperty().StoreZoomMode(ztzmCustom);
    // Screen pixels are divided by the zoom, and the side bound counts twice. With a client width
    // of 1000, a bound of 20 and zoom 200, the page is 500 - 20 = 480 pixels wide at zoom 100.
    c.FPageWidth100Pix = RoundInt(c.GetClientWidth() * 100.0L / zoom) - RoundInt(FBoundLeftRight * 200.0L / zoom);
    textWidth = c.FPageWidth100Pix - c.FLeftMargin100Pix - c.FRightMargin100Pix;
    // Keeps at least 4 pixels of text width in a narrow window by widening the page instead of
    // shrinking the margins: margins of 132 and 57 give a page of 193.
    if (textWidth < 4) {
      c.FPageWidth100Pix = c.FLeftMargin100Pix + c.FRightMargin100Pix + 4;
      textWidth = 4;
    }
    c.ViewProperty().StorePageSize(c.FPageWidth100Pix / PixelsPerUnitH(), c.ViewProperty().PageHeight());
  } else {
    c.FPageWidth100Pix = RoundInt(FPageWidth * PixelsPerUnitH());
    c.ViewProperty().StorePageSize(FPageWidth, c.ViewProperty().PageHeight());
    textWidth = c.FPageWidth100Pix - c.FLeftMargin100Pix - c.FRightMargin100Pix;
  }
  c.SetInnerMarginsAndWidth(c.FLeftMargin100Pix, c.FRightMargin100Pix, textWidth);
  c.FPageWidthPix = RoundInt(c.FPageWidth100Pix * static_cast<Extended>(zoom) / 100);
  c.NotePageReset = true;
  // Reformatting has to come before the page count, since pagination walks the main editor's
  // drawing items and their positions.
  for (TZentrovaEdit* e : {c.ZentrovaEdit(), c.ZTHeader(), c.ZTFooter()})
    if (e) e->Reformat();
  c.OldPageCount = 0;
  c.CalculatePageCount();
  c.FCanUpdate = canUpdate;
}

void TNMBPageProperty::SetAutoWidth(bool v) {
  if (v == FAutoWidth || FOwner->IsNotReady()) return;
  FAutoWidth = v;
  TNMBViewProperty& view = FOwner->ViewProperty();
  // Remembered before ApplyPageWidth, whose auto-width branch overwrites the zoom mode with the
  // custom one. Switching auto width off brings this mode back.
  if (v) OldZoomMode = view.ZoomMode();
  ApplyPageWidth();
  if (!v && OldZoomMode != view.ZoomMode()) view.SetZoomMode(OldZoomMode);
}

void TNMBPageProperty::SetPageHeight(TZTLength x) {
  TNimbaraEdit& c = *FOwner;
  if (!c.CanUpdateMargin() || c.isBusy()) return;
  c.FPageHeight100Pix = RoundInt(x * PixelsPerUnitV());
  FPageHeight = x;
  TZentrovaEdit* main = c.ZentrovaEdit();
  if (!main) return;
  main->DocParameters().SetPageHeight(x);
  // Unlike ApplyPageWidth this does not paginate; SetPageFormat and SetPageViewMode count the
  // pages themselves afterwards. In the continuous view it also replaces the pixel height computed
  // above with the document's.
  ApplyPageHeight();
  c.SetBusy(true);
  main->SetTopMargin(c.FTopMargin100Pix);
  main->SetBottomMargin(c.FBottomMargin100Pix);
  main->Reformat();
  c.ApplyZoomModeQuietly();
  if (c.IsLoaded()) main->Change();
  c.SetBusy(false);
  if (c.NMBRHZoomChanged) c.NMBRHZoomChanged(&c);
}

void TNMBPageProperty::ApplyPageHeight() {
  TNimbaraEdit& c = *FOwner;
  if (FPageViewMode) {
    c.FPageHeight100Pix = RoundInt(FPageHeight * PixelsPerUnitV());
    c.ViewProperty().StorePageSize(c.ViewProperty().PageWidth(), FPageHeight);
  } else if (TZentrovaEdit* main = c.ZentrovaEdit()) {
    // The continuous view is one page as tall as the document.
    c.FPageHeight100Pix = main->DocumentHeight() + c.GetHeaderOffs() + c.GetFooterOffs() + main->VSmallStep() -
                          main->TopMargin() - main->BottomMargin() + 1;
    // Only the view gets this height, rounded to a whole unit: 1000 pixels at 3.78 per unit become
    // 265. FPageHeight keeps the paper height for the return to the page view.
    c.ViewProperty().StorePageSize(c.ViewProperty().PageWidth(),
                                   static_cast<TZTLength>(platform::Round(c.FPageHeight100Pix / PixelsPerUnitV())));
  }
  c.FPageHeightPix = RoundInt(c.FPageHeight100Pix * static_cast<Extended>(c.ViewProperty().ZoomPercent()) / 100);
  c.NotePageReset = true;
}

void TNMBPageProperty::SetPageViewMode(bool v) {
  FPageViewMode = v;
  if (FOwner->IsNotReady()) return;
  // The height comes first because the paginator takes the room on a page from FPageHeight100Pix.
  ApplyPageHeight();
  FOwner->OldPageCount = 0;
  FOwner->CalculatePageCount();
  FOwner->UpdateBuffer();
}

void TNMBPageProperty::SetShowPageBreaks(bool v) {
  FShowPageBreaks = v;
  if (FOwner->IsNotReady()) return;
  FOwner->UpdateBuffer();
  if (FOwner->PSFullRedraw) FOwner->PSFullRedraw(FOwner);
  if (FOwner->PSPageBreakView) FOwner->PSPageBreakView(FOwner);
}

void TNMBPageProperty::SetPageBreakHeight(Integer v) {
  if (!FOwner->CanUpdateMargin()) return;
  FPageBreakHeight = v;
  FOwner->ViewProperty().SetZoomPercent(FOwner->ViewProperty().ZoomPercent());
}

void TNMBPageProperty::SetMinPageBreakHeight(Integer v) {
  if (!FOwner->CanUpdateMargin()) return;
  FMinPageBreakHeight = v;
  FOwner->ViewProperty().SetZoomPercent(FOwner->ViewProperty().ZoomPercent());
}

void TNMBPageProperty::SetMaxPageBreakHeight(Integer v) {
  if (!FOwner->CanUpdateMargin()) return;
  FMaxPageBreakHeight = v;
  FOwner->ViewProperty().SetZoomPercent(FOwner->ViewProperty().ZoomPercent());
}

void TNMBPageProperty::SetBoundLeftRight(Integer v) {
  FBoundLeftRight = v;
  FOwner->ApplyZoomMode();
}

// ---- Margins.

void TNMBPageProperty::StoreMargins(TZTLength left, TZTLength top, TZTLength right, TZTLength bottom) {
  FLeftMargin = left;
  FTopMargin = top;
  FRightMargin = right;
  FBottomMargin = bottom;
}

// Side is 0 left, 1 top, 2 right or 3 bottom and indexes all the arrays below, so their order must
// stay the same.
void TNMBPageProperty::ChangeMargin(int side, TZTLength x) {
  TNimbaraEdit& c = *FOwner;
  if (!c.CanUpdateMargin()) return;
  const bool horizontal = side == 0 || side == 2;
  const Extended factor = horizontal ? PixelsPerUnitH() : PixelsPerUnitV();
  Integer* const pix100[4] = {&c.FLeftMargin100Pix, &c.FTopMargin100Pix, &c.FRightMargin100Pix,
                              &c.FBottomMargin100Pix};
  Integer* const pix[4] = {&c.FLeftMarginPix, &c.FTopMarginPix, &c.FRightMarginPix, &c.FBottomMarginPix};
  const Integer computed = RoundInt(x * factor);
  // -1 marks the sides that are not changing. The changing side's entry is read back after the
  // event, and -1 there cancels the change before anything is stored.
  Integer values[4] = {-1, -1, -1, -1};
  Integer olds[4] = {-1, -1, -1, -1};
  values[side] = computed;
  olds[side] = *pix100[side];
  if (c.OnMarginsChanged) {
    const bool forbid = c.ForbidChangeHeight;
    c.ForbidChangeHeight = true;
    c.OnMarginsChanged(&c, values[0], values[1], values[2], values[3], olds[0], olds[1], olds[2], olds[3]);
    c.ForbidChangeHeight = forbid;
  }
  const Integer chosen = values[side];
  if (chosen == -1) return;
  // The length is recomputed only if the handler chose other pixels. Otherwise 10 mm stays exactly
  // 10 rather than the 10.05 that its rounded 38 pixels would give.
  if (chosen != computed) x = chosen / factor;
  *pix100[side] = chosen;
  TZTLength* const fields[4] = {&FLeftMargin, &FTopMargin, &FRightMargin, &FBottomMargin};
  *fields[side] = x;
  if (TZentrovaEdit* main = c.ZentrovaEdit()) {
    TZTDocParameters& params = main->DocParameters();
    switch (side) {
      case 0: params.SetLeftMargin(x); break;
      case 1: params.SetTopMargin(x); break;
      case 2: params.SetRightMargin(x); break;
      default: params.SetBottomMargin(x); break;
    }
  }
  *pix[side] = RoundInt(chosen * static_cast<Extended>(c.ViewProperty().ZoomPercent()) / 100);
  // Passing the current size again lays the page out with the new margin, so the pixel margins
  // must be stored by now. While the control is busy these setters return at once, and the margin
  // is stored without a new layout.
  if (horizontal) {
    SetPageWidth(FPageWidth);
  } else {
    SetPageHeight(FPageHeight);
    c.UpdateBuffer();
  }
}

void TNMBPageProperty::SetLeftMargin(TZTLength x) { ChangeMargin(0, x); }
void TNMBPageProperty::SetTopMargin(TZTLength x) { ChangeMargin(1, x); }
void TNMBPageProperty::SetRightMargin(TZTLength x) { ChangeMargin(2, x); }
void TNMBPageProperty::SetBottomMargin(TZTLength x) { ChangeMargin(3, x); }

// ---- Page numbers, orders, header and footer.

void TNMBPageProperty::SetPageNoVisible(bool v) { StoreAndRedraw(*FOwner, FPageNoVisible, v); }
void TNMBPageProperty::SetPageNoFirst(Integer v) { StoreAndRedraw(*FOwner, FPageNoFirst, v); }

void TNMBPageProperty::SetPageNoFromNumber(Integer v) { StoreAndRedraw(*FOwner, FPageNoFromNumber, v); }

void TNMBPageProperty::SetPageNoHAlign(TNMBHAlign v) { StoreAndRedraw(*FOwner, FPageNoHAlign, v); }

void TNMBPageProperty::SetPageNoVAlign(TNMBVAlign v) { StoreAndRedraw(*FOwner, FPageNoVAlign, v); }

void TNMBPageProperty::SetPageNoFont(const TFont* v) {
  // Null leaves the font as it is, and assigning the property's own font to itself is skipped.
  if (!v || v == &FPageNoFont) return;
  FPageNoFont.Assign(*v);
  FOwner->UpdateBuffer();
}

void TNMBPageProperty::SetUsePageOrders(bool v) {
  if (v == FUsePageOrders) return;
  FUsePageOrders = v;
  // PlacePage collects stacking orders only while this setting is on, so after switching it on the
  // pages are placed again to fill the order list.
  if (v && FOwner->ViewProperty().FreePosPage()) FOwner->CalculateAllPagePositions();
  FOwner->UpdateBuffer();
}

void TNMBPageProperty::SetBandOffset(bool header, TZTLength x) {
  TZTLength& field = header ? FHeaderY : FFooterY;
  if (x == field) return;
  field = x;
  TNimbaraEdit& c = *FOwner;
  (header ? c.FHeaderY100Pix : c.FFooterY100Pix) = RoundInt(x * PixelsPerUnitV());
  if (TZentrovaEdit* main = c.ZentrovaEdit()) {
    TZTDocParameters& params = main->DocParameters();
    // The document's parameters may use other units than the control, so the offset is converted
    // for them while the field keeps the control's units.
    const TZTLength converted = ConvertLength(x, c.UnitsProgram(), params.Units());
    if (header)
      params.SetHeaderY(converted);
    else
      params.SetFooterY(converted);
  }
  Repaginate();
}

void TNMBPageProperty::SetBandVisible(bool header, bool v) {
  bool& field = header ? FHeaderVisible : FFooterVisible;
  if (v == field) return;
  field = v;
  TNimbaraEdit& c = *FOwner;
  // An editor is made only while the band has none, so hiding and showing a band keeps the
  // existing editor and its content.
  if (header && !c.ZTHeader()) c.SetZTHeader(c.HeaderEditorMade());
  if (!header && !c.ZTFooter()) c.SetZTFooter(c.FooterEditorMade());
  Repaginate();
}

void TNMBPageProperty::Repaginate() {
  TNimbaraEdit& c = *FOwner;
  // When refreshing is not allowed the caller's new value is already stored, and it takes effect
  // with a later pagination.
  if (!c.CanRefreshData()) return;
  c.OldPageCount = 0;
  c.CalculatePageCount();
  c.UpdateBuffer();
}

}  // namespace nmb
