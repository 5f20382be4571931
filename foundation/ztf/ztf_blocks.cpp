/*
 * Writes and reads blocks made of a four-byte count followed by data, and packs single integers
 * the same way into strings. Bytes are produced and combined by shifts, so the format does not
 * depend on the byte order of the machine.
 */
#include "foundation/ztf/ztf_blocks.h"

#include <cstdint>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

using platform::Int64;

void WriteCount(platform::TStream& stream, Int64 count) {
  // The limit is the signed maximum, because ZTFReadBlockSize rejects a count with the top bit
  // set.
  if (count < 0 || count > std::numeric_limits<platform::Integer>::max()) {
    throw platform::EWriteError("Stream write error");
  }
  const auto n = static_cast<std::uint32_t>(count);
  const unsigned char bytes[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                  static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
  stream.WriteBuffer(bytes, 4);
}

}  // namespace

void ZTFSaveStreamBinary(platform::TStream& stream, platform::TCustomMemoryStream& source) {
  const Int64 size = source.Size();
  WriteCount(stream, size);
  if (size > 0) stream.WriteBuffer(source.Memory(), size);
}

// The stream must be seekable, and writeData must leave the position at the end of its data.
// Starting at 10 and writing 7 bytes ends at 21, and 21 - 10 - 4 gives the count 7.
void ZTFWriteSizePrefixed(platform::TStream& stream, const std::function<void(platform::TStream&)>& writeData) {
  const Int64 start = stream.Position();
  WriteCount(stream, 0);
  writeData(stream);
  const Int64 end = stream.Position();
  stream.SetPosition(start);
  WriteCount(stream, end - start - 4);
  stream.SetPosition(end);
}

platform::Integer ZTFReadBlockSize(platform::TStream& stream) {
  unsigned char bytes[4];
  stream.ReadBuffer(bytes, 4);
  const std::uint32_t n = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  const auto count = static_cast<platform::Integer>(n);
  // Checked before returning, so a caller can size a buffer by the count without a damaged file
  // causing a huge allocation.
  if (count < 0 || count > stream.Size() - stream.Position()) throw platform::EReadError("Stream read error");
  return count;
}

void ZTFPutInt32(std::string& out, platform::Integer v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

platform::Integer ZTFGetInt32(std::string_view in, std::size_t at) {
  std::uint32_t u = 0;
  // The inner cast to unsigned char stops a byte of 0x80 or more from being sign-extended and
  // setting all higher bits.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return static_cast<platform::Integer>(u);
}

}  // namespace zt
