#include "export/core/support/ext_mem_stream.h"

#include <algorithm>

namespace ox {

std::uint32_t ToxExtMemStream::ReadBigEndian(int bytes) {
  Byte buffer[4] = {};
  Read(buffer, bytes);
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | buffer[i];
  return value;
}

void ToxExtMemStream::WriteBigEndian(std::uint32_t value, int bytes) {
  Byte buffer[4];
  for (int i = bytes - 1; i >= 0; --i) {
    buffer[i] = static_cast<Byte>(value & 0xFF);
    value >>= 8;
  }
  WriteBuffer(buffer, bytes);
}

Byte ToxExtMemStream::ReadByte() { return static_cast<Byte>(ReadBigEndian(1)); }
std::int16_t ToxExtMemStream::ReadShort() { return static_cast<std::int16_t>(ReadBigEndian(2)); }
std::uint16_t ToxExtMemStream::ReadUShort() { return static_cast<std::uint16_t>(ReadBigEndian(2)); }
std::int32_t ToxExtMemStream::ReadLong() { return static_cast<std::int32_t>(ReadBigEndian(4)); }
std::uint32_t ToxExtMemStream::ReadULong() { return ReadBigEndian(4); }

std::string ToxExtMemStream::ReadString(Int64 length) {
  const Int64 available = std::max<Int64>(0, Size() - Position());
  std::string bytes(static_cast<std::size_t>(std::clamp<Int64>(length, 0, available)), '\0');
  Read(bytes.data(), static_cast<Int64>(bytes.size()));
  return bytes;
}

Int64 ToxExtMemStream::ReadByteArray(std::span<Byte> buffer, Int64 offset, Int64 count) {
  const auto size = static_cast<Int64>(buffer.size());
  if (count <= 0 || offset < 0 || offset >= size) return 0;
  return Read(buffer.data() + offset, std::min(count, size - offset));
}

void ToxExtMemStream::WriteByte(Byte value) { WriteBigEndian(value, 1); }
void ToxExtMemStream::WriteShort(std::int16_t value) { WriteBigEndian(static_cast<std::uint16_t>(value), 2); }
void ToxExtMemStream::WriteUShort(std::uint16_t value) { WriteBigEndian(value, 2); }
void ToxExtMemStream::WriteLong(std::int32_t value) { WriteBigEndian(static_cast<std::uint32_t>(value), 4); }
void ToxExtMemStream::WriteULong(std::uint32_t value) { WriteBigEndian(value, 4); }

void ToxExtMemStream::WriteString(std::string_view bytes) {
  WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void ToxExtMemStream::WriteByteArray(std::span<const Byte> bytes) {
  WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void ToxExtMemStream::WriteUShortArray(std::span<const std::uint16_t> values) {
  for (std::uint16_t v : values) WriteUShort(v);
}

void ToxExtMemStream::WriteULongArray(std::span<const std::uint32_t> values) {
  for (std::uint32_t v : values) WriteULong(v);
}

Integer ToxExtMemStream::SkipBytes(Int64 count) {
  // Compared before adding, so that no count can overflow the position.
  const Int64 position = Position();
  SetPosition(count >= Size() - position ? Size() : count <= -position ? 0 : position + count);
  return 0;
}

void ToxExtMemStream::PadTo4Bytes() {
  Seek(0, platform::soFromEnd);
  const Int64 rest = Size() % 4;
  padSize_ = rest == 0 ? 0 : 4 - rest;
  static constexpr Byte zeros[4] = {};
  WriteBuffer(zeros, padSize_);
}

}  // namespace ox
