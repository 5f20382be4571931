// Arithmetic on the numbers of an RTF file. The reader keeps lengths within ±kRTFMaxLengthTw but
// passes other numbers on as the file gives them, and sums over rows or cells have no bound, so
// such arithmetic is done in 64 bits and its result brought back into Integer's range.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/rtl/types.h"

namespace zt {

// v, or the end of Integer's range nearest to it.
constexpr platform::Integer RTFSaturate(platform::Int64 v) {
  return static_cast<platform::Integer>(std::clamp<platform::Int64>(v, INT32_MIN, INT32_MAX));
}

}  // namespace zt
