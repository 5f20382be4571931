// The zoom of the page-layout editor: the percent each zoom mode gives, applying it, the zoom of
// a page, and conversion of every document to other style units.
#include <algorithm>
#include <vector>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;
using namespace zt;

// Works in percent: 100 times the free pixels divided by the page size at 100%. Full page fits
// both directions, page width only the horizontal one, and custom hands back current, as does a
// page size of zero.
float TNimbaraEdit::ZoomForMode(TZTZoomMode zoomMode, float current) const {
  const double w = GetClientWidth(), h = GetClientHeight();
  const double b = FPageProperty->BoundLeftRight();
  const double pw = FPageWidth100Pix, ph = FPageHeight100Pix;
  switch (zoomMode) {
    case ztzmFullPage: {
      if (pw <= 0 || ph <= 0) return current;
      const double byWidth = (w * 100 - 2 * b * 100 - 200) / pw;
      const double c = std::min((h * 100 - 200) / ph, byWidth);
      // A client area too small for any page: the zoom setter raises this to its minimum.
      if (c <= 0) return static_cast<float>(c);
      // The gap above and below the page is scaled by the trial zoom c, then held within its pixel
      // limits. The inner max keeps the upper limit from falling below the lower one, which
      // std::clamp requires.
      double g = FPageProperty->PageBreakHeight() * c / 100;
      g = std::clamp(g, static_cast<double>(FPageProperty->MinPageBreakHeight()),
                     static_cast<double>(std::max(FPageProperty->MaxPageBreakHeight(),
                                                  FPageProperty->MinPageBreakHeight())));
      // The clamped gap is turned back into 100% units so that it can be added to the page height.
      // With h = 800, ph = 1000, a gap of 20 and wide limits, c is 79.8, g is 15.96, and the
      // height allows 79800 / 1040, about 76.7.
      return static_cast<float>(std::min(byWidth, (h * 100 - 200) / (ph + 2 * (g * 100 / c))));
    }
    case ztzmPageWidth: {
      const Integer z = MulDiv(GetClientWidth() - 2 * FPageProperty->BoundLeftRight() - 2, 100, FPageWidth100Pix);
      return FPageWidth100Pix == 0 ? current : static_cast<float>(z);
    }
    case ztzmCustom: return current;
  }
  return current;
}

void TNimbaraEdit::ApplyZoomMode() {
  if (!FZentrovaEdit) return;
  const TZTZoomMode mode = FViewProperty->ZoomMode();
  FViewProperty->SetZoomPercent(ZoomForMode(mode, FViewProperty->ZoomPercent()));
  // The mode read at the start is stored again after the percent is set, so the setter cannot
  // leave another mode behind.
  FViewProperty->StoreZoomMode(mode);
  FOffsetDocX = 0;
  FZentrovaEdit->DocParameters().SetZoomMode(mode);
}

void TNimbaraEdit::ApplyZoomModeQuietly() {
  FViewProperty->SetZoomModeWrites(false);
  ApplyZoomMode();
  FViewProperty->SetZoomModeWrites(true);
}

// Pages count from 1 while the array counts from 0. A number out of range gets the common zoom.
float TNimbaraEdit::GetZoomPercent(Integer pageNo) const {
  if (FViewProperty->FreePosPage() && pageNo >= 1 && pageNo <= FPageCount)
    return FPages.PageZoomPercent[static_cast<std::size_t>(pageNo - 1)];
  return FViewProperty->ZoomPercent();
}

void TNimbaraEdit::RefreshZoomPageSize() {
  const Extended zoom = FViewProperty->ZoomPercent();
  FPageWidthPix = RoundInt(FPageWidth100Pix * zoom / 100);
  FPageHeightPix = RoundInt(FPageHeight100Pix * zoom / 100);
}

void TNimbaraEdit::ZoomPercentChanged(float oldZoom, bool changed) {
  (void)oldZoom;
  if (!FZentrovaEdit) return;
  const float x = FViewProperty->ZoomPercent();
  FZentrovaEdit->DocParameters().SetZoomPercent(RoundInt(x));
  // Held false until the end and then put back to its earlier value, so a caller that had already
  // cleared it keeps it cleared.
  const bool canUpdate = FCanUpdate;
  FCanUpdate = false;
  RefreshZoomPageSize();
  RefreshZoomMargins();
  FOffsetDocX = FOffsetDocX * x / 100;
  FOffsetDocY = FOffsetDocY * x / 100;
  // Needs the new page sizes and margins, and must precede the tests of Max below.
  UpdateScrollRanges();
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  if (FScrollBarH) {
    if (FScrollBarH->Max() == 0) FOffsetDocX = 0;
    const bool busy = fBusy;
    fBusy = true;
    FScrollBarH->SetPosition(RoundInt(FOffsetDocX));
    fBusy = busy;
  }
  if (FScrollBarV) {
    if (FScrollBarV->Max() == 0) FOffsetDocY = 0;
    const bool busy = fBusy;
    fBusy = true;
    // The vertical bar counts in steps, the horizontal one in pixels: an offset of 450 with a step
    // of 20 gives position 22. The step is at least 1, so the division is defined.
    FScrollBarV->SetPosition(RoundInt(FOffsetDocY) / step);
    fBusy = busy;
  }
  ApplyScrollPositions();
  if (FViewProperty->UseTableIcons()) PlaceTableIcon();
  if (changed) {
    if (FPageProperty->AutoWidth()) FPageProperty->SetPageFormat(FPageProperty->PageFormat());
    ScrollToCaret();
    // The handlers run after the scroll position is settled but while FCanUpdate is still false.
    if (NMBRHZoomChanged) NMBRHZoomChanged(this);
    if (NMBVTZoomChanged) NMBVTZoomChanged(this);
    if (OnZoomChanged) OnZoomChanged(this);
  }
  FCanUpdate = canUpdate;
}

void TNimbaraEdit::CheckAutoWidth(float zoom) {
  if (!FPageProperty->AutoWidth() || zoom <= 0) return;
  // Client width taken back to 100% units, less both bounds: 1000 pixels at 125% with bounds of 10
  // give 780. The page width is applied only when this differs.
  const Integer width = RoundInt(GetClientWidth() * 100.0L / zoom) - 2 * FPageProperty->BoundLeftRight();
  if (width != FPageWidth100Pix) FPageProperty->ApplyPageWidth();
}

void TNimbaraEdit::ConvertToDifferentUnits(TZTStyleUnits units) {
  NoteTextsChanged();
  // The items convert from their style sheet's units, so every document goes before the style
  // sheets, and a style sheet shared by several editors is converted once, the main one last.
  const std::vector<TZentrovaEdit*> editors{FZTHeader, FZTFooter, FZTNote, ZTNPaint, FZentrovaEdit};
  for (TZentrovaEdit* e : editors)
    if (e && e->Style()) e->ZTData->ConvertToDifferentUnits(units, e->Style(), true);
  std::vector<TZTStyle*> styles;
  for (TZentrovaEdit* e : editors)
    if (e && e->Style() && std::find(styles.begin(), styles.end(), e->Style()) == styles.end())
      styles.push_back(e->Style());
  // Styles failing the test move to the end, so the main style goes last and the rest keep their
  // order.
  if (FZentrovaEdit && FZentrovaEdit->Style())
    std::stable_partition(styles.begin(), styles.end(), [&](TZTStyle* s) { return s != FZentrovaEdit->Style(); });
  for (TZTStyle* style : styles) style->ConvertToDifferentUnits(units);
}

}  // namespace nmb
