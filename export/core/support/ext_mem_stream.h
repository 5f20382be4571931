// A memory stream whose 16- and 32-bit values are big-endian (most significant byte first),
// for font tables and PNG chunks. Every read and write works at the position and advances it.
// Reads past the end give what the stream holds: the missing bytes read as zero and the
// position stops at the end.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace ox {

using platform::Byte;
using platform::Int64;
using platform::Integer;

class ToxExtMemStream : public platform::TMemoryStream {
 public:
  Byte ReadByte();
  std::int16_t ReadShort();
  std::uint16_t ReadUShort();
  std::int32_t ReadLong();
  std::uint32_t ReadULong();
  // `length` bytes as they are (no terminator, no length prefix); fewer at the end.
  std::string ReadString(Int64 length);
  // Reads up to `count` bytes into buffer[offset ...], never past the buffer's end or the
  // stream's end; the number of bytes read (0 for a negative count or an offset outside the
  // buffer).
  Int64 ReadByteArray(std::span<Byte> buffer, Int64 offset, Int64 count);

  void WriteByte(Byte value);
  void WriteShort(std::int16_t value);
  void WriteUShort(std::uint16_t value);
  void WriteLong(std::int32_t value);
  void WriteULong(std::uint32_t value);
  void WriteString(std::string_view bytes);
  void WriteByteArray(std::span<const Byte> bytes);
  void WriteUShortArray(std::span<const std::uint16_t> values);
  void WriteULongArray(std::span<const std::uint32_t> values);

  // Moves the position by `count`, kept within 0 .. Size; always 0.
  Integer SkipBytes(Int64 count);
  // Goes to the end and appends zero bytes up to a multiple of 4; PadSize is their number.
  void PadTo4Bytes();
  Int64 PadSize() const { return padSize_; }

 private:
  std::uint32_t ReadBigEndian(int bytes);
  void WriteBigEndian(std::uint32_t value, int bytes);
  Int64 padSize_ = 0;
};

}  // namespace ox
