#include "platform/rtl/memory_reuse.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForReuse() {
  // glibc's largest heap threshold; a fixed one also stops its own raising and lowering.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace platform
