// Enhanced metafiles from outside bytes: the reader, the full check and every typed view must
// never read outside the buffer; a metafile that passes the check gives every view, and its
// copy as a TEnhMetaFile reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"

using namespace platform;

namespace {

// Touches every element a view hands out, so the sanitizer sees any read past the record.
template <class T>
std::uint64_t Sum(const TEmfArray<T>& a) {
  std::uint64_t sum = 0;
  for (T v : a) {
    Byte bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (Byte b : bytes) sum += b;
  }
  return sum;
}

std::uint64_t Sum(std::span<const Byte> s) {
  std::uint64_t sum = 0;
  for (Byte b : s) sum += b;
  return sum;
}

// Every view that applies to the record; returns whether all of them succeeded.
bool Views(const TEmfRecord& r, std::uint64_t& sink) {
  bool ok = true;
  const auto use = [&](const auto& result, auto&& touch) {
    if (result)
      touch(*result);
    else
      ok = false;
  };
  switch (r.type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
      use(EmfExtTextOut(r), [&](const TEmfExtTextOutView& v) { sink += Sum(v.text.text) + Sum(v.text.ansiText) + Sum(v.text.dx); });
      break;
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW:
      use(EmfPolyTextOut(r), [&](const std::vector<TEmfText>& texts) {
        for (const TEmfText& t : texts) sink += Sum(t.text) + Sum(t.ansiText) + Sum(t.dx);
      });
      break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
      use(EmfBlit(r), [&](const TEmfBlitView& v) {
        sink += Sum(v.source.bmi) + Sum(v.source.bits) + Sum(v.mask.bmi) + Sum(v.mask.bits);
        sink += static_cast<std::uint32_t>(v.source.InfoHeader().biWidth);
      });
      break;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
      use(EmfPatternBrush(r), [&](const TEmfPatternBrushView& v) { sink += Sum(v.pattern.bmi) + Sum(v.pattern.bits); });
      break;
    case EMR_EXTCREATEPEN:
      use(EmfExtCreatePen(r), [&](const TEmfExtPenView& v) { sink += Sum(v.styleEntries) + Sum(v.pattern.bits); });
      break;
    case EMR_EXTCREATEFONTINDIRECTW:
      use(EmfExtCreateFont(r), [&](const TEmfFontView& v) { sink += v.FaceName().size() + v.fullName.size(); });
      break;
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
    case EMR_EXTSELECTCLIPRGN:
      use(EmfRegion(r), [&](const TEmfRegionView& v) { sink += Sum(v.rects) + Sum(v.data); });
      break;
    case EMR_CREATEPALETTE:
    case EMR_SETPALETTEENTRIES:
    case EMR_EOF: use(EmfPalette(r), [&](const TEmfPaletteView& v) { sink += Sum(v.entries); }); break;
    case EMR_GDICOMMENT: use(EmfCommentData(r), [&](std::span<const Byte> d) { sink += Sum(d); }); break;
    default:
      if ((r.type >= EMR_POLYBEZIER && r.type <= EMR_POLYPOLYGON) || r.type == EMR_POLYDRAW ||
          (r.type >= EMR_POLYBEZIER16 && r.type <= EMR_POLYDRAW16)) {
        use(EmfPoly(r), [&](const TEmfPolyView& v) {
          for (std::size_t i = 0; i < v.PointCount(); ++i) sink += static_cast<std::uint32_t>(v.Point(i).x);
          sink += Sum(v.polyCounts) + Sum(v.pointTypes);
        });
      }
      break;
  }
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const Byte> bytes(data, size);
  TEmfReader reader(bytes);
  const bool valid = reader.Validate().Ok();
  std::uint64_t sink = reader.Description().size();
  bool allViews = true;
  // Without validation the views must still refuse what does not fit.
  reader.ForEachRecord(
      [&](const TEmfRecord& r) {
        const bool recordOk = ValidateEmfRecord(r).Ok();
        const bool viewsOk = Views(r, sink);
        if (recordOk && !viewsOk) std::abort();  // the check passed a record a view refuses
        allViews &= recordOk;
        return true;
      },
      false);
  if (reader.Ok() && valid != allViews) std::abort();

  auto emf = TEnhMetaFile::FromBytes(bytes);
  if (emf.Ok() != valid) std::abort();
  if (emf) {
    TEmfReader again((*emf)->Bytes());
    if (!again.Validate().Ok() || again.RecordCount() != reader.RecordCount()) std::abort();
    if (again.Header().nBytes != (*emf)->Bytes().size()) std::abort();
  }
  volatile std::uint64_t keep = sink;
  (void)keep;
  return 0;
}
