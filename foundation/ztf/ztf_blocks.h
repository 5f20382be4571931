// Size-prefixed binary blocks of the native format: a 32-bit little-endian byte count, then
// that many bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace zt {

// A block of the whole content of `source`, copied from its start.
void ZTFSaveStreamBinary(platform::TStream& stream, platform::TCustomMemoryStream& source);
// A block whose size is not known in advance: a placeholder count, what `writeData` writes,
// then the count patched and the position back at the end. EWriteError when the data does not
// fit a 32-bit count.
void ZTFWriteSizePrefixed(platform::TStream& stream, const std::function<void(platform::TStream&)>& writeData);
// Reads the count of a block; EReadError "Stream read error" when the four bytes are missing
// or the count is negative or larger than what is left in the stream.
platform::Integer ZTFReadBlockSize(platform::TStream& stream);

// A 32-bit little-endian integer of a binary record: appended to `out`, and read from the
// four bytes at `at` of `in` (they must be there).
void ZTFPutInt32(std::string& out, platform::Integer v);
platform::Integer ZTFGetInt32(std::string_view in, std::size_t at);

}  // namespace zt
