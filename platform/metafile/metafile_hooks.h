// What the metafile picture needs of the player and the converters, behind one small header so
// the picture does not depend on them directly: playing an enhanced metafile onto pixels or onto
// a device context, EMF to placeable WMF and WMF to EMF.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/metafile/wmf_records.h"
#include "platform/rtl/types.h"

namespace platform {

class TDeviceContext;
class TEnhMetaFile;
class TPixelSurface;

// Draws the metafile stretched onto `dest` of the surface (`clip` limits the pixels touched);
// false when nothing could be drawn.
bool PlayEnhMetaFileOnto(const TEnhMetaFile& metafile, TPixelSurface& target, const TRect& dest, const TRect* clip);
// Plays the metafile's records onto `dc` (any context, a recorder too) so that its frame fills
// `dest` (logical units of `dc`), clipped to `dest`; the context's state, its objects and clip
// among it, is as before afterwards. False when nothing could be played.
bool PlayEnhMetaFileOnDC(const TEnhMetaFile& metafile, TDeviceContext* dc, const TRect& dest);

// The EMF as a placeable WMF (22-byte header with bounding box in `inch` units, 0 = 1440), in
// the anisotropic mapping the screen reference gives; nothing when it cannot be converted.
std::optional<std::vector<Byte>> ConvertEmfToPlaceableWmf(std::span<const Byte> emf, Word inch);

// A Windows metafile (its records from the 18-byte header on) as an EMF, mapped as `picture`
// says; nothing when it cannot be converted.
std::optional<std::vector<Byte>> ConvertWmfToEmf(std::span<const Byte> wmf, const METAFILEPICT& picture);

}  // namespace platform
