// The printer metrics the page-layout editor prints with, the conversion of a control's point
// to an ancestor's coordinates, and the colour pass-through of its painters.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/ui/win_control.h"

namespace nmb {

using platform::Integer;

// Read from a printer's device context by UpdatePrinterMetrics.
struct TNMBPrinterMetrics {
  Integer PrinterPixelsPerInchX = 0, PrinterPixelsPerInchY = 0;  // logical pixels per inch
  Integer PrinterWidthMM = 0, PrinterHeightMM = 0;              // physical size in millimetres
  Integer PrinterOffsetX = 0, PrinterOffsetY = 0;                // printable area's offset (device pixels)
  Integer PrinterPhysicalWidth = 0, PrinterPhysicalHeight = 0;  // whole paper (device pixels)
  Integer PrinterResX = 0, PrinterResY = 0;                      // printable area (device pixels)
  // The unprintable border in whole millimetres.
  Integer PrinterMarginLeftMM = 0, PrinterMarginTopMM = 0, PrinterMarginRightMM = 0, PrinterMarginBottomMM = 0;
};

// Where a printed page lands on the printer's device context: drawn PageWd x PageHt device
// pixels at (OffX, OffY) of the printable area.
struct TNMBPrintPlacement {
  Integer PageWd = 0, PageHt = 0, OffX = 0, OffY = 0;
};

// The placement of a page of pageWidthMM x pageHeightMM whose left and top margins are the
// given fractions of its width and height. A page within 1 mm of the paper takes the paper's
// physical size at the negative physical offsets (so it covers the whole sheet); a page larger
// than the printable area is scaled down to the paper, keeping its shape; a smaller one prints
// at its true size. With autoCorrect the offsets give way so that the margins stay on the paper.
TNMBPrintPlacement PlacePageOnPaper(const TNMBPrinterMetrics& m, platform::Extended pageWidthMM,
                                    platform::Extended pageHeightMM, platform::Extended leftMarginPart,
                                    platform::Extended topMarginPart, bool autoCorrect);

// The metrics printing and the printable-area frame read.
TNMBPrinterMetrics& PrinterMetrics();
// Refreshes PrinterMetrics() from the printer's context; returns the right margin in
// millimetres. A context that reports no resolution leaves the margins 0.
Integer UpdatePrinterMetrics(platform::HDC printerDC);

// `point` of `control` in the coordinates of `ancestor`: the control's and each parent's left
// and top added up to the ancestor, a top above 9999 replaced by the control's Tag (controls
// moved beyond the window-coordinate limit keep their real top there). Unchanged when either
// is null or they are the same control.
void ControlPointToAncestor(platform::TPoint point, const platform::TControl* control,
                            const platform::TWinControl* ancestor, platform::TPoint& result);

// The colour, whatever the flag.
inline platform::TColor ColorPassThrough(platform::TColor color, bool) { return color; }

}  // namespace nmb
