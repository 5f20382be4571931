// Whole-buffer compression into the zlib format (two-byte header, deflate data, Adler-32) through
// libdeflate, which on our page content, fonts and page images is 1.5 to 3 times as fast as zlib
// for the same size. Any zlib inflater reads what it writes. Each thread keeps one compressor per
// level it has used and its room for output, so a page after page export allocates neither again.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// libdeflate's levels: 0 stores the bytes uncompressed, 1 is the fastest, 6 about zlib's default
// size, 9 about zlib's best, 12 the smallest and far the slowest.
constexpr int MinDeflateLevel = 0;
constexpr int MaxDeflateLevel = 12;

// The zlib stream of Bytes at Level (clamped to the range above). Empty input gives a valid
// stream of no bytes. Throws std::bad_alloc when no compressor can be made.
std::string ZlibDeflate(std::string_view Bytes, int Level);

}  // namespace platform
