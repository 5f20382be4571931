// What a memory stream holds, as bytes.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/zt_memory_stream.h"

namespace zt::stream_test {

// An empty stream may hold no memory at all.
inline std::string Content(TZTMemoryStream& s) {
  return s.Size() == 0 ? "" : std::string(static_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.Size()));
}

}  // namespace zt::stream_test
