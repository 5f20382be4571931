// Nesting bound of the component readers of one thread.
#pragma once

#include "platform/classes/reader.h"
#include "platform/rtl/exceptions.h"

namespace platform {

struct ReaderDepth {
  static inline thread_local int depth = 0;
  ReaderDepth() {
    if (depth >= TReader::kMaxDepth) throw EReadError("Stream nested too deeply");
    ++depth;
  }
  ~ReaderDepth() { --depth; }
  ReaderDepth(const ReaderDepth&) = delete;
  ReaderDepth& operator=(const ReaderDepth&) = delete;
};

}  // namespace platform
