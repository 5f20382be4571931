// Saving a document file in one step: its bytes are written to memory first and the file is
// replaced only after the write is complete, so a failed save leaves the old file as it was.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl/streams.h"

namespace zt {

// write gets the stream and the file's folder with its trailing separator (where items put the
// files they write beside it). False from write, or any exception, gives False.
bool SaveFileInOneStep(const std::string& fileName,
                       const std::function<bool(platform::TStream& stream, const std::string& path)>& write);

}  // namespace zt
