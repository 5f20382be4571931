#include "platform/metafile/wmf_records.h"

namespace platform {

Word WmfPlaceableChecksum(const WMFPLACEABLEHEADER& header) {
  const auto* words = reinterpret_cast<const Byte*>(&header);
  Word sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= static_cast<Word>(words[2 * i] | (words[2 * i + 1] << 8));
  return sum;
}

}  // namespace platform
