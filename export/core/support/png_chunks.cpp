#include "export/core/support/png_chunks.h"

#include "export/core/support/flate_filter.h"

namespace ox {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

}  // namespace

std::uint32_t PNGCrc(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = CrcTable[(static_cast<std::uint8_t>(ch) ^ crc) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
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

void WritePNGImageData(ToxExtMemStream& Stream, const std::string& Rows) {
  WritePNGDataChunks(Stream, ToxFlateFilter().Encode(Rows, clMax));
}

void WritePNGDataChunks(ToxExtMemStream& Stream, std::string_view Packed) {
  const std::size_t pieces = Packed.size() / PNGImageDataChunkSize + 1;
  for (std::size_t i = 0; i < pieces; ++i)
    WritePNGChunk(Stream, "IDAT", Packed.substr(i * PNGImageDataChunkSize, PNGImageDataChunkSize));
}

}  // namespace ox
