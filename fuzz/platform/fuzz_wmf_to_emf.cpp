// Windows metafiles from outside bytes turned into EMF: no read may leave the record it belongs
// to, and whatever converts must be an EMF that passes the full check. The first byte picks
// the map mode and extents the picture comes with; the rest is the metafile.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/wmf_player.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pick = data[0];
  METAFILEPICT picture;
  picture.mm = 1 + pick % 9;  // 1..8 and one unknown mode
  const int extents[4] = {0, 2540, -1270, 100000};
  picture.xExt = extents[(pick >> 4) & 3];
  picture.yExt = extents[(pick >> 6) & 3];
  const std::span<const Byte> wmf(data + 1, size - 1);
  const auto emf = WmfToEmf(wmf, picture);
  if (emf && !ValidateEnhMetaFile(*emf).Ok()) std::abort();
  // The reader alone: every record's parameters lie inside the bytes.
  TWmfReader reader(wmf);
  std::uint64_t sum = 0;
  reader.ForEachRecord([&](const TWmfRecord& r) {
    for (std::size_t i = 0; i < r.Words(); ++i) sum += r.W(i);
    return true;
  });
  volatile std::uint64_t keep = sum;
  (void)keep;
  return 0;
}
