// WMF to EMF: the picture's mapping set up on a recording context, then the records played.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/wmf_player.h"

namespace platform {

namespace {

// The first window extent the metafile sets (absolute values), if any.
std::optional<TSize> FirstWindowExtent(const TWmfReader& reader) {
  std::optional<TSize> found;
  reader.ForEachRecord([&](const TWmfRecord& r) {
    if (r.function != META_SETWINDOWEXT || !r.Has(2)) return true;
    // The parameters run last to first: word 1 is the x extent, word 0 the y extent.
    const TSize e{std::abs(int(r.S(1))), std::abs(int(r.S(0)))};
    // An extent with a zero in it does not end the search; the next record is tried.
    if (e.cx > 0 && e.cy > 0) found = e;
    return !found;
  });
  return found;
}

int HimetricToPixels(std::int64_t himetric) {
  // Rounds to the nearest pixel at 96 per inch, 2540 himetric being one inch. The lower bound of 1
  // keeps a tiny picture from getting an empty viewport.
  return static_cast<int>(std::clamp<std::int64_t>((himetric * 96 + 1270) / 2540, 1, 1 << 26));
}

}  // namespace

std::optional<std::vector<Byte>> WmfToEmf(std::span<const Byte> wmf, const METAFILEPICT& picture) {
  if (wmf.size() >= sizeof(WMFPLACEABLEHEADER)) {
    std::uint32_t key;
    std::memcpy(&key, wmf.data(), 4);
    // The placeable header is only skipped; the size comes from `picture` or from the records.
    if (key == WMF_PLACEABLE_KEY) wmf = wmf.subspan(sizeof(WMFPLACEABLEHEADER));
  }
  TWmfReader reader(wmf);
  if (!reader.Ok()) return std::nullopt;
  int mode = picture.mm;
  // A mode of 0, as in a default METAFILEPICT, ends up here too.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) mode = MM_ANISOTROPIC;
  const bool stretched = mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC;
  // Extents may be negative. They are widened before the sign is dropped, as INT32_MIN has no
  // positive 32-bit value, and capped so that they fit an int again.
  const std::int64_t width = std::min<std::int64_t>(std::llabs(std::int64_t{picture.xExt}), INT32_MAX);
  const std::int64_t height = std::min<std::int64_t>(std::llabs(std::int64_t{picture.yExt}), INT32_MAX);
  const bool sized = width > 0 && height > 0;

  TEmfWriterOptions options;
  TSize viewport{1, 1};
  if (stretched) {
    if (sized) {
      options.frame = RECTL{0, 0, static_cast<int>(width), static_cast<int>(height)};
      viewport = {HimetricToPixels(width), HimetricToPixels(height)};
    } else if (const std::optional<TSize> window = FirstWindowExtent(reader)) {
      // Without a size, one window unit becomes one pixel.
      viewport = *window;
      options.frame = RECTL{0, 0, EmfPixelsToHimetric(window->cx), EmfPixelsToHimetric(window->cy)};
    }
  } else if (mode == MM_TEXT && sized) {
    // In MM_TEXT the extents are pixels, so they are converted for the frame.
    const int w = static_cast<int>(std::min<std::int64_t>(width, 1 << 26));
    const int h = static_cast<int>(std::min<std::int64_t>(height, 1 << 26));
    options.frame = RECTL{0, 0, EmfPixelsToHimetric(w), EmfPixelsToHimetric(h)};
  }

  TMetafileDC dc(std::move(options));
  // The mode comes first because GDI ignores extents in the fixed-scale modes.
  SetMapMode(&dc, mode);
  if (stretched) {
    // The window is 1:1 until the metafile sets its own.
    SetWindowExtEx(&dc, viewport.cx, viewport.cy, nullptr);
    SetViewportExtEx(&dc, viewport.cx, viewport.cy, nullptr);
  }
  if (!PlayWmfRecords(&dc, reader, stretched)) return std::nullopt;
  return dc.Finish();
}

}  // namespace platform
