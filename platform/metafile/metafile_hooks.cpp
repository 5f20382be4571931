// Playing onto a picture surface goes through a raster context over its pixels; the WMF
// conversions go to their own modules.
#include "platform/metafile/metafile_hooks.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster_target.h"
#include "platform/gdi/region.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/wmf_from_emf.h"
#include "platform/metafile/wmf_player.h"

namespace platform {

namespace {

bool PlayOnto(const TEnhMetaFile& metafile, const TRasterTarget& target, const TRect& dest, const TRect* clip) {
  HDC dc = CreateTargetDC(target);
  if (!dc) return false;
  if (clip) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
  const bool ok = PlayEnhMetaFileBytes(dc, metafile.Bytes(), dest);
  DeleteDC(dc);
  return ok;
}

}  // namespace

bool PlayEnhMetaFileOnto(const TEnhMetaFile& metafile, TPixelSurface& target, const TRect& dest, const TRect* clip) {
  const int width = target.Width(), height = target.Height();
  if (width <= 0 || height <= 0) return false;
  if (target.BitCount() == 32 || target.BitCount() == 24) {
    // The surface's rows lie bottom-up: row 0 of the picture is the last in the buffer.
    TRasterTarget raster{width, height, target.BitCount(), target.ScanLine(0),
                         -static_cast<std::ptrdiff_t>(target.Stride())};
    return PlayOnto(metafile, raster, dest, clip);
  }
  // Other formats: draw on a 32-bit copy and write the rows back.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) target.ReadRow(y, pixels.data() + static_cast<std::size_t>(y) * width);
  TRasterTarget raster{width, height, 32, reinterpret_cast<std::uint8_t*>(pixels.data()),
                       static_cast<std::ptrdiff_t>(width) * 4};
  const bool ok = PlayOnto(metafile, raster, dest, clip);
  for (int y = 0; y < height; ++y) target.WriteRow(y, pixels.data() + static_cast<std::size_t>(y) * width);
  return ok;
}

bool PlayEnhMetaFileOnDC(const TEnhMetaFile& metafile, TDeviceContext* dc, const TRect& dest) {
  if (!dc || dest.Width() == 0 || dest.Height() == 0) return false;
  const int saved = SaveDC(dc);
  if (saved <= 0) return false;
  IntersectClipRect(dc, std::min(dest.left, dest.right), std::min(dest.top, dest.bottom),
                    std::max(dest.left, dest.right), std::max(dest.top, dest.bottom));
  // The clip selected once more as a region: a recorder writes an intersected rectangle as a
  // rectangle in logical units, which not every reader of its metafiles clips by, while a
  // region is what every reader takes.
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(dc, clip) == 1) SelectClipRgn(dc, clip);
  DeleteObject(clip);
  const bool ok = PlayEnhMetaFileBytes(dc, metafile.Bytes(), dest);
  RestoreDC(dc, saved);
  return ok;
}

std::optional<std::vector<Byte>> ConvertEmfToPlaceableWmf(std::span<const Byte> emf, Word inch) {
  return EmfToPlaceableWmf(emf, inch);
}

std::optional<std::vector<Byte>> ConvertWmfToEmf(std::span<const Byte> wmf, const METAFILEPICT& picture) {
  return WmfToEmf(wmf, picture);
}

}  // namespace platform
