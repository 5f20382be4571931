/*
 * Reads a printer context's figures into one shared record and works out from such a record where
 * a page lands on the paper. UpdatePrinterMetrics overwrites the record that PrinterMetrics()
 * hands out, so readers see the last context passed in and must refresh it first. PlacePageOnPaper
 * uses only the metrics given to it. ControlPointToAncestor stands apart and walks the parent
 * chain of a control.
 */
#include "pageeditor/printer_metrics.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;

namespace {

Integer ToMM(Integer pixels, Integer pixelsPerInch) {
  if (pixelsPerInch <= 0) return 0;
  return static_cast<Integer>(platform::Round(static_cast<Extended>(pixels) / pixelsPerInch * 25.4L));
}

// A top beyond the window-coordinate limit lives in the control's Tag.
Integer RealTop(const TControl& control) { return control.Top() > 9999 ? control.Tag() : control.Top(); }

}  // namespace

TNMBPrinterMetrics& PrinterMetrics() {
  static TNMBPrinterMetrics metrics;
  return metrics;
}

Integer UpdatePrinterMetrics(HDC dc) {
  TNMBPrinterMetrics& m = PrinterMetrics();
  m.PrinterPixelsPerInchX = GetDeviceCaps(dc, LOGPIXELSX);
  m.PrinterPixelsPerInchY = GetDeviceCaps(dc, LOGPIXELSY);
  m.PrinterWidthMM = GetDeviceCaps(dc, HORZSIZE);
  m.PrinterHeightMM = GetDeviceCaps(dc, VERTSIZE);
  m.PrinterOffsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
  m.PrinterOffsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  m.PrinterPhysicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  m.PrinterPhysicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  m.PrinterResX = GetDeviceCaps(dc, HORZRES);
  m.PrinterResY = GetDeviceCaps(dc, VERTRES);
  m.PrinterMarginLeftMM = ToMM(m.PrinterOffsetX, m.PrinterPixelsPerInchX);
  m.PrinterMarginTopMM = ToMM(m.PrinterOffsetY, m.PrinterPixelsPerInchY);
  // What the sheet has left after the left offset and the printable width: 5100 - 4900 - 100 = 100
  // pixels, at 600 per inch 4.23, so 4 mm.
  m.PrinterMarginRightMM =
      ToMM(m.PrinterPhysicalWidth - m.PrinterResX - m.PrinterOffsetX, m.PrinterPixelsPerInchX);
  m.PrinterMarginBottomMM =
      ToMM(m.PrinterPhysicalHeight - m.PrinterResY - m.PrinterOffsetY, m.PrinterPixelsPerInchY);
  return m.PrinterMarginRightMM;
}

TNMBPrintPlacement PlacePageOnPaper(const TNMBPrinterMetrics& m, Extended wmm, Extended hmm, Extended leftPart,
                                    Extended topPart, bool autoCorrect) {
  auto R = [](Extended v) { return static_cast<Integer>(platform::Round(v)); };
  TNMBPrintPlacement p{m.PrinterPhysicalWidth, m.PrinterPhysicalHeight, -m.PrinterOffsetX, -m.PrinterOffsetY};
  const Extended dpiX = std::max(m.PrinterPixelsPerInchX, 1), dpiY = std::max(m.PrinterPixelsPerInchY, 1);
  if (wmm <= 0 || hmm <= 0) return p;
  if (std::fabs(wmm - m.PrinterPhysicalWidth / dpiX * 25.4L) <= 1 &&
      std::fabs(hmm - m.PrinterPhysicalHeight / dpiY * 25.4L) <= 1)
    return p;
  if (wmm > m.PrinterWidthMM || hmm > m.PrinterHeightMM) {
    // Scaled to the paper: the side that reaches the paper's edge first decides.
    const Extended o = wmm * m.PrinterPhysicalHeight / hmm;
    // On paper of 2100 x 2970 pixels a 420 x 297 mm page gives o = 4200, ratio 2, so the width
    // stays 2100 and the height becomes 1485. The ratio is rounded to hundredths: 1.004 counts as
    // 1 and takes the other branch.
    if (platform::Round(o * 100 / std::max(m.PrinterPhysicalWidth, 1)) / 100.0L > 1) {
      p.PageHt = R(hmm * m.PrinterPhysicalWidth / wmm);
      if (autoCorrect && R(p.PageHt * topPart) < m.PrinterOffsetY) p.OffY = 0;
    } else {
      p.PageWd = R(o);
      if (autoCorrect && R(o * leftPart) < m.PrinterOffsetX) p.OffX = 0;
    }
  } else {
    p.PageWd = R(wmm * dpiX / 25.4L);
    p.PageHt = R(hmm * dpiY / 25.4L);
    if (autoCorrect) {
      // The page moves back by its own margin at most: a margin of 100 pixels against an offset of
      // 120 gives -100, so the margin's inner edge stays inside the printable area.
      p.OffX = -std::min(R(p.PageWd * leftPart), m.PrinterOffsetX);
      p.OffY = -std::min(R(p.PageHt * topPart), m.PrinterOffsetY);
    }
  }
  return p;
}

void ControlPointToAncestor(TPoint point, const TControl* control, const TWinControl* ancestor, TPoint& result) {
  result = point;
  if (!control || !ancestor || control == ancestor) return;
  result.x += control->Left();
  result.y += RealTop(*control);
  for (const TWinControl* parent = control->Parent(); parent; parent = parent->Parent()) {
    // A parent with no parent of its own adds nothing, and the walk ends there.
    if (parent->Parent()) {
      result.x += parent->Left();
      result.y += RealTop(*parent);
    }
    if (parent == ancestor) break;
  }
}

}  // namespace nmb
