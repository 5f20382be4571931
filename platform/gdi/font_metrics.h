// TEXTMETRICW and OUTLINETEXTMETRICW of a font at a size, computed from its tables the way
// GDI does for TrueType fonts: design units scaled by pixels-per-em / units-per-em and rounded
// half away from zero, ascent and descent from usWinAscent/usWinDescent.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/font_tables.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

// What a realised font asks of the metrics.
struct TMetricsRequest {
  double emPixels = 16;     // em height in logical pixels
  double xScale = 1;        // horizontal stretch (from a LOGFONT width)
  int cellHeight = 0;       // > 0: the LOGFONT asked for this cell height
  int avgWidthUnits = 0;    // average character width in design units
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  Byte charset = 0;         // the character set the font is realised in
  bool symbolCmap = false;  // the face's characters are at U+F0xx
};

// Rounds half away from zero, as GDI scales design units (clamped to the int range).
inline int RoundMetric(double v) {
  if (!(v > -2147483648.0)) return v != v ? 0 : -2147483647 - 1;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<int>(std::lround(v));
}

// The em height in pixels for a LOGFONT height: negative = em height, positive = cell height
// (ascent + descent), 0 = a cell height of 16.
double EmPixelsForHeight(const TFontTables& tables, int lfHeight);
// usWinAscent + usWinDescent, or the hhea extent when the OS/2 values are missing.
int CellUnits(const TFontTables& tables);

TEXTMETRICW ComputeTextMetrics(const TFontTables& tables, const TMetricsRequest& request);

// The whole OUTLINETEXTMETRICW record: the 216-byte fixed part followed by the family, face,
// style and full names (NUL-terminated UTF-16, offsets in the otmp* fields).
std::vector<Byte> BuildOutlineTextMetrics(const TFontTables& tables, const TMetricsRequest& request,
                                          const TEXTMETRICW& metrics);

// The family class bits of tmPitchAndFamily (FF_ROMAN, FF_SWISS, ...).
Byte FontFamilyBits(const TFontTables& tables);

}  // namespace platform
