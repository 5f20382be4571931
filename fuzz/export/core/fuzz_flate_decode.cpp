// Decodes arbitrary bytes as zlib data under a 1 MiB output limit. Whatever decodes must
// encode and decode back to the same bytes at every level; everything else must end in
// EFlateError, never in a crash or in unbounded output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/core/support/flate_filter.h"

using namespace ox;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ToxFlateFilter filter(Int64{1} << 20);
  std::string decoded;
  try {
    decoded = filter.Decode(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const EFlateError&) {
    return 0;
  }
  if (static_cast<Int64>(decoded.size()) > filter.MaxDecodedSize()) __builtin_trap();
  for (TCompressionLevel level : {clNone, clFastest, clDefault, clMax})
    if (filter.Decode(filter.Encode(decoded, level)) != decoded) __builtin_trap();
  return 0;
}
