// Enhanced metafiles from outside bytes played onto a small raster context, stretched and
// mirrored: no record, however it lies, may read outside the metafile, leak an object or leave
// the context changed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/metafile/emf_player.h"

using namespace platform;

// fontconfig keeps what its configuration loading allocates (a few hundred bytes, once).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MatchFontFace(u"Liberation Sans", 400, false, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HDC dc = CreateSurfaceDC(48, 40);
  const std::size_t objects = GdiObjectCount();
  const std::span<const Byte> bytes(data, size);
  const TRect rects[] = {{0, 0, 48, 40}, {40, 4, 8, 36}};
  for (const TRect& rect : rects) {
    PlayEnhMetaFileBytes(dc, bytes, rect);
    if (GdiObjectCount() != objects) std::abort();
    if (GetGraphicsMode(dc) != GM_COMPATIBLE || SaveDC(dc) != 1) std::abort();
    RestoreDC(dc, -1);
  }
  DeleteDC(dc);
  return 0;
}
