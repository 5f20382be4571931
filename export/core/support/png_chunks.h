// The pieces of a PNG file that the export pack writes with its own encoder: the signature,
// chunks with their CRC-32 and the image data cut into IDAT chunks. Non-interlaced images with
// filter type 0 on every row; the caller lays out the rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/core/support/ext_mem_stream.h"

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
// libdeflate levels (platform/rtl/zlib_deflate.h) of image data. Pictures take the level of
// zlib's best size. Page images take level 4: on the long benchmark document's pages (mostly
// runs of the paper's colour and small repeated glyphs) it writes about 160-190 KB a page in
// 6-7 ms, where level 6 saves 3 % for a quarter more time and zlib's run-length matching at its
// best level wrote 380-470 KB in 9 ms.
constexpr int PNGPictureDeflateLevel = 9;
constexpr int PNGPageDeflateLevel = 4;

// Rows (each a filter byte 0 and its samples) deflated at Level into IDAT chunks of 10240 bytes,
// the last holding the rest: an empty last chunk when the size is a multiple of 10240.
void WritePNGImageData(ToxExtMemStream& Stream, std::string_view Rows, int Level = PNGPictureDeflateLevel);
// Compressed image data cut into those IDAT chunks.
void WritePNGDataChunks(ToxExtMemStream& Stream, std::string_view Packed);

constexpr std::size_t PNGImageDataChunkSize = 10240;

}  // namespace ox
