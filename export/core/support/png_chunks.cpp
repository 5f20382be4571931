/*
 * Builds the parts of a PNG file on a stream, with image data passing through WritePNGChunk, which
 * adds the length and the checksum. Image rows are deflated whole first and only then cut, so the
 * IDAT chunks are consecutive slices of one compressed stream and have to follow one another in
 * the file.
 */
#include "export/core/support/png_chunks.h"

#include <zlib.h>

#include <algorithm>

#include "platform/rtl/zlib_deflate.h"

namespace ox {

namespace {

// zlib counts in 32-bit units.
constexpr std::size_t kCrcPiece = std::size_t{1} << 30;

}  // namespace

// zlib's CRC-32 is this very CRC, computed several bytes at a time.
std::uint32_t PNGCrc(std::string_view bytes) {
  uLong crc = crc32(0, nullptr, 0);
  for (std::size_t at = 0; at < bytes.size(); at += kCrcPiece) {
    const std::size_t piece = std::min(bytes.size() - at, kCrcPiece);
    // Feeding the last result back in makes the pieces give the same CRC as one call over all the
    // bytes.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(piece));
  }
  return static_cast<std::uint32_t>(crc);
}

void WritePNGSignature(ToxExtMemStream& Stream) { Stream.WriteString(std::string_view("\x89PNG\r\n\x1A\n", 8)); }

void WritePNGChunk(ToxExtMemStream& Stream, std::string_view Type, std::string_view Data) {
  std::string typed(Type);
  typed += Data;
  Stream.WriteULong(static_cast<std::uint32_t>(Data.size()));
  Stream.WriteString(typed);
  Stream.WriteULong(PNGCrc(typed));
}

std::string PNGHeaderData(std::uint32_t Width, std::uint32_t Height, std::uint8_t ColorType) {
  std::string data;
  for (std::uint32_t v : {Width, Height})
    for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((v >> shift) & 0xFF);
  data += static_cast<char>(8);
  data += static_cast<char>(ColorType);
  data += std::string(3, '\0');
  return data;
}

void WritePNGImageData(ToxExtMemStream& Stream, std::string_view Rows, int Level) {
  WritePNGDataChunks(Stream, platform::ZlibDeflate(Rows, Level));
}

void WritePNGDataChunks(ToxExtMemStream& Stream, std::string_view Packed) {
  // 25000 bytes give 25000 / 10240 + 1 = 3 chunks of 10240, 10240 and 4520; empty input still
  // gives one empty chunk.
  const std::size_t pieces = Packed.size() / PNGImageDataChunkSize + 1;
  for (std::size_t i = 0; i < pieces; ++i)
    WritePNGChunk(Stream, "IDAT", Packed.substr(i * PNGImageDataChunkSize, PNGImageDataChunkSize));
}

}  // namespace ox
