// A HarfBuzz buffer a thread keeps for its whole life (hold it in a thread_local): growing a
// fresh buffer for every long line costs more than the shaping itself.
#pragma once

#include <hb.h>

namespace platform {

struct TThreadShapingBuffer {
  hb_buffer_t* buffer = hb_buffer_create();
  ~TThreadShapingBuffer() { hb_buffer_destroy(buffer); }
};

}  // namespace platform
