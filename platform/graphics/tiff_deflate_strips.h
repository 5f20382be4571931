// The strips of a zip (Adobe Deflate) TIFF page, each its own zlib stream at libdeflate's level
// 2: on page images (long runs of the paper's colour and small repeated glyphs) it takes a
// quarter less time than zlib's fastest level, which these strips had, for strips 6 % smaller,
// and both less time and half the size of run-length matching. No horizontal predictor: it
// makes such pages larger. The strips share out among threads when there are several.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/tiff_writer.h"

namespace platform {

// Rows per strip of a page whose rows take `rowBytes`: strips of about 64 KiB before compression.
uint32_t TiffDeflateRowsPerStrip(std::size_t rowBytes);

// Strip i holds rows i * rowsPerStrip onwards (TiffRowFromScanLine of `lines`, top first),
// deflated.
std::vector<std::string> DeflateTiffStrips(const std::vector<const Byte*>& lines, uint32_t width, TTiffColour colour,
                                           uint32_t rowsPerStrip);

}  // namespace platform
