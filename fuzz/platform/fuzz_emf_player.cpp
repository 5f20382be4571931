// Enhanced metafiles from outside bytes played onto a small raster context, stretched and
// mirrored: no record, however it lies, may read outside the metafile, leak an object or leave
// the context changed. The same metafile as a picture drawn onto a recording context (a page
// recorded for export, zoomed): the recording must pass the full check and play back, and the
// recording context's state must be as before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_dc.h"

using namespace platform;

// fontconfig keeps what its configuration loading allocates (a few hundred bytes, once).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MatchFontFace(u"Liberation Sans", 400, false, 0);
  return 0;
}

namespace {

// The picture recorded into a page, then the page's recording played onto `dc`.
void RecordAsPicture(HDC dc, std::span<const Byte> bytes) {
  TMetafile picture;
  picture.SetHandle(SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data()));
  if (picture.Empty()) return;
  TMetafileDC page;
  SetMapMode(&page, MM_ANISOTROPIC);
  SetWindowExtEx(&page, 10000, 10000, nullptr);
  SetViewportExtEx(&page, 7500, 7500, nullptr);
  SelectObject(&page, GetStockObject(GRAY_BRUSH));
  DrawGraphicOnDC(&page, TRect{4, 50, 60, 4}, picture);
  if (page.SavedStateCount() != 0 || GetGraphicsMode(&page) != GM_COMPATIBLE || GetMapMode(&page) != MM_ANISOTROPIC ||
      GetCurrentObject(&page, OBJ_BRUSH) != GetStockObject(GRAY_BRUSH))
    std::abort();
  const std::vector<Byte> recorded = page.Finish();
  if (!ValidateEnhMetaFile(recorded).Ok()) std::abort();
  PlayEnhMetaFileBytes(dc, recorded, TRect{0, 0, 48, 40});
}

}  // namespace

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
  RecordAsPicture(dc, bytes);
  if (GdiObjectCount() != objects) std::abort();
  DeleteDC(dc);
  return 0;
}
