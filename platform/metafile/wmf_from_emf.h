// Enhanced metafile to placeable Windows metafile.
//
// The WMF draws in fixed units: `inch` units per inch (0 = 1440), with MM_ANISOTROPIC, the
// window origin at the bounding box's corner and the window extent its size, so that a player
// maps the picture onto whatever rectangle it likes. Every EMF coordinate is taken through the
// EMF's own mapping (map mode, window, viewport, world transform) to the reference device and
// from there to these units, rounded and clamped to 16 bits. Fonts and pens are scaled the same
// way (an object selected under another scale than before gets a new WMF object).
//
// What WMF has no record for is rebuilt where it can be: Bezier curves and paths become
// polylines and polygons, *TO records a polyline and a move, rotated boxes and ellipses
// polygons, region fills pattern blits, clip regions an intersection with their box minus the
// rest, and a clip reset the restore of a saved state opened for the clipping. The rest (alpha
// blends, region frames, path clipping, OR/XOR clip regions, comments) is left out.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/rtl/types.h"

namespace platform {

// The placeable WMF (22-byte header with the EMF frame as bounding box in `inch` units, the
// metafile header, the records); nothing when the EMF is malformed. When the frame does not fit
// 16-bit units at `inch`, the header names a smaller resolution that fits.
std::optional<std::vector<Byte>> EmfToPlaceableWmf(std::span<const Byte> emf, Word inch);

}  // namespace platform
