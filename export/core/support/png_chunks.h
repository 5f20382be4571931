// The pieces of a PNG file that the export pack writes with its own encoder: the signature,
// chunks with their CRC-32 and the image data cut into IDAT chunks. Non-interlaced images with
// filter type 0 on every row; the caller lays out the rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/core/support/ext_mem_stream.h"
#include "export/core/support/flate_filter.h"

namespace ox {

// The CRC-32 of the PNG format (reflected polynomial EDB88320, register started at all ones,
// result complemented) of the bytes.
std::uint32_t PNGCrc(std::string_view bytes);

// The eight bytes 137 80 78 71 13 10 26 10.
void WritePNGSignature(ToxExtMemStream& Stream);
// Length (big-endian, the data's), type, data, CRC over type and data.
void WritePNGChunk(ToxExtMemStream& Stream, std::string_view Type, std::string_view Data);
// The 13 data bytes of IHDR: width, height, bit depth 8, the colour type, compression 0, filter
// 0, interlace 0.
std::string PNGHeaderData(std::uint32_t Width, std::uint32_t Height, std::uint8_t ColorType);
// Rows (each a filter byte 0 and its samples) deflated at the highest level with Strategy (large
// data with fsRunLength in pieces on several threads, see parallel_deflate.h) into IDAT chunks of 10240 bytes, the last holding the rest: an empty last chunk when the size is a
// multiple of 10240.
void WritePNGImageData(ToxExtMemStream& Stream, std::string_view Rows, TFlateStrategy Strategy = fsDefault);
// Compressed image data cut into those IDAT chunks.
void WritePNGDataChunks(ToxExtMemStream& Stream, std::string_view Packed);

constexpr std::size_t PNGImageDataChunkSize = 10240;

}  // namespace ox
