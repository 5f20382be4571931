// RGNDATA from outside bytes (metafile clip records): parsing must never read past the buffer,
// and every accepted region must be in band normal form and survive a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/region.h"

using namespace platform;

namespace {

void CheckNormalForm(const TRegion& r) {
  const auto& rects = r.Rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const TRect& a = rects[i];
    if (a.left >= a.right || a.top >= a.bottom) std::abort();
    if (i == 0) continue;
    const TRect& p = rects[i - 1];
    bool sameBand = p.top == a.top;
    if (sameBand && (p.bottom != a.bottom || p.right >= a.left)) std::abort();
    if (!sameBand && a.top < p.bottom) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks an optional transform taken from the next 24 bytes.
  const XFORM* xform = nullptr;
  XFORM x;
  if (size > 25 && (data[0] & 1)) {
    std::memcpy(&x, data + 1, sizeof x);
    xform = &x;
    data += 25;
    size -= 25;
  } else if (size > 0) {
    ++data;
    --size;
  }
  std::optional<TRegion> r = RegionFromData(data, size, xform);
  if (!r) return 0;
  CheckNormalForm(*r);
  std::vector<std::uint8_t> bytes = RegionToData(*r);
  std::optional<TRegion> back = RegionFromData(bytes.data(), bytes.size());
  if (!back || !(*back == *r)) std::abort();
  TRegion shifted = *r;
  shifted.Offset(3, -7);
  TRegion x1 = TRegion::Combine(*r, shifted, RGN_XOR);
  CheckNormalForm(x1);
  CheckNormalForm(TRegion::Combine(*r, shifted, RGN_DIFF));
  return 0;
}
