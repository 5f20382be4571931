// The export engine's enumerations, sets, rectangles and points. Every value keeps its place
// (the numbers from 0 in declaration order are part of the engines' stored settings).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/enum_set.h"
#include "platform/rtl/types.h"

namespace ox {

using platform::Byte;
using platform::Int64;
using platform::Integer;
using platform::TColor;
using platform::UnicodeString;

// A new unit goes after muTwips: placed before muMM it would take number 2, and a setting stored
// as 2 for muMM would come back as the new unit.
enum ToxUnitType { muPixels, muInches, muMM, muPoints, muTwips };
enum ToxBandType { btContent, btHeader, btFooter, btWatermark, btStamp };
// The type decides how a shape item's points are read: for stRoundRect the third point is a width
// and height, not a place on the page.
enum ToxShapeType { stLine, stRectangle, stRoundRect, stEllipse, stPolygon, stPolyLine, stArc, stChord, stPie, stPolyBezier };
enum ToxPenJoinStyle { pjsNone, pjsBevel, pjsMiter, pjsRound };
enum ToxPenCapStyle { pcsNone, pcsRound, pcsSquare, pcsFlat };
enum ToxPathOperation {
  poBeginPath, poEndPath, poCloseFigure, poAbortPath, poFillPath, poStrokeAndFillPath, poStrokePath, poSelectClipPath
};
enum ToxHAlignment { haLeft, haRight, haCenter, haJustify, haGeneral };
enum ToxVAlignment { vaTop, vaCenter, vaBottom };
enum ToxOutputImageFormat { ifBMP, ifJPEG, ifGIF, ifPNG, ifMetafile, ifCCITT3, ifCCITT4 };
enum ToxItemsToRenderKind { irText, irImage, irShape };
// Ten kinds, so ToxCapabilities needs its 16-bit store; the 8-bit one that serves the three kinds
// above has room for eight.
enum ToxCapabilityKind {
  ckText, ckImage, ckShape, ckHeader, ckFooter, ckWatermark, ckStamp, ckImageStretch, ckImageFrame, ckInputRes
};
enum ToxBackgroundDisplayType {
  dtTile, dtTopLeft, dtTopCenter, dtTopRight, dtCenterLeft, dtCenter, dtCenterRight, dtBottomLeft, dtBottomCenter,
  dtBottomRight
};
// RenderDocument plays pages only if BeginExport leaves the engine at esStarted; on another status
// it restores the unit and returns.
enum ToxEngineStatus { esNone, esStarted, esFinished, esCancelled, esError };
enum ToxReferencePoint { rpPage, rpMargin, rpBand };
enum ToxTextRenderMode { trmFill, trmStroke, trmFillStroke };
enum ToxTextRise { trNormal, trSuperscript, trSubscript };

// The reading order of text (the framework's bidirectional modes).
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Every mode but the first reads right to left.
constexpr bool ReadsRightToLeft(TBiDiMode mode) { return mode != bdLeftToRight; }

using ToxItemsToRender = platform::TEnumSet<ToxItemsToRenderKind, std::uint8_t>;
using ToxCapabilities = platform::TEnumSet<ToxCapabilityKind, std::uint16_t>;

// Holds edges, not a size, and nothing here keeps Left below Right or Top below Bottom. Equality
// compares the doubles exactly, so the same rectangle computed in two ways may differ by a
// rounding step and compare unequal.
struct ToxRect {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const ToxRect&, const ToxRect&) = default;
};

struct ToxPoint {
  double X = 0, Y = 0;
  friend bool operator==(const ToxPoint&, const ToxPoint&) = default;
};

using ToxPoints = std::vector<ToxPoint>;

inline ToxPoint MakePoint(double X, double Y) { return ToxPoint{X, Y}; }

}  // namespace ox
