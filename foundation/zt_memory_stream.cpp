/*
 * Implements a growable memory stream over a malloc-family buffer. Write and SetSize obtain room
 * through Realloc, and both zero new bytes that no data covers, so old heap content never shows up
 * in the stream. Size, position and capacity are tracked separately: capacity may exceed size, and
 * the position may lie outside the content until a read or write checks it.
 */
#include "foundation/zt_memory_stream.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

// Larger buffers are refused rather than allowed to overflow size arithmetic.
constexpr Int64 kMaxCapacity = std::numeric_limits<Int64>::max() / 4;

[[noreturn]] void OutOfMemory() { throw platform::EStreamError("Out of memory while expanding memory stream"); }

char* Bytes(void* p) { return static_cast<char*>(p); }

}  // namespace

TZTMemoryStream::~TZTMemoryStream() { Clear(); }

void TZTMemoryStream::Realloc(Int64 newCapacity) {
  if (newCapacity < 0 || newCapacity > kMaxCapacity) OutOfMemory();
  // The mask rounds up correctly only while GrowthStep is a power of two. A request for 300000
  // bytes in an empty stream becomes 524288. Since the request is compared with size_, callers
  // must update size_ after this call; SetSize with the current size trims the spare room.
  if (newCapacity > 0 && newCapacity != size_) newCapacity = (newCapacity + GrowthStep - 1) & ~(GrowthStep - 1);
  if (newCapacity == capacity_) return;
  if (newCapacity == 0) {
    std::free(memory_);
    memory_ = nullptr;
    capacity_ = 0;
    return;
  }
  if (static_cast<std::uint64_t>(newCapacity) > std::numeric_limits<std::size_t>::max()) OutOfMemory();
  // The result goes to a local first: when realloc fails the old block stays valid, and memory_
  // must still point to it.
  void* p = std::realloc(memory_, static_cast<std::size_t>(newCapacity));
  if (!p) OutOfMemory();
  memory_ = p;
  capacity_ = newCapacity;
}

Int64 TZTMemoryStream::Read(void* buffer, Int64 count) {
  if (position_ < 0 || count < 0 || position_ >= size_) return 0;
  Int64 n = std::min(count, size_ - position_);
  if (n > 0) std::memcpy(buffer, Bytes(memory_) + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

Int64 TZTMemoryStream::Write(const void* buffer, Int64 count) {
  // The sum is tested by subtraction, so position_ + count cannot overflow on the next line.
  if (position_ < 0 || count < 0 || count > kMaxCapacity || position_ > kMaxCapacity - count) return 0;
  Int64 newEnd = position_ + count;
  if (newEnd <= 0) return 0;
  // With size 10 and position 20, writing 5 bytes zeroes bytes 10 to 19 and makes the size 25. A
  // write of 0 bytes there still extends the size to 20.
  if (newEnd > size_) {
    if (newEnd > capacity_) Realloc(newEnd);
    if (position_ > size_) std::memset(Bytes(memory_) + size_, 0, static_cast<std::size_t>(position_ - size_));
    size_ = newEnd;
  }
  if (count > 0) std::memcpy(Bytes(memory_) + position_, buffer, static_cast<std::size_t>(count));
  position_ = newEnd;
  return count;
}

Int64 TZTMemoryStream::Seek(Int64 offset, platform::Word origin) {
  switch (origin) {
    case platform::soFromBeginning: position_ = offset; break;
    case platform::soFromCurrent: position_ += offset; break;
    case platform::soFromEnd: position_ = size_ + offset; break;
    default: break;
  }
  return position_;
}

void TZTMemoryStream::SetSize(Int64 newSize) {
  if (newSize < 0) newSize = 0;
  Int64 oldPosition = position_;
  Int64 oldSize = size_;
  // Realloc may throw, so it runs before size_ and position_ change, and a failed resize leaves
  // the stream as it was.
  Realloc(newSize);
  if (newSize > oldSize) std::memset(Bytes(memory_) + oldSize, 0, static_cast<std::size_t>(newSize - oldSize));
  size_ = newSize;
  if (oldPosition > newSize) position_ = newSize;
}

void TZTMemoryStream::Clear() {
  std::free(memory_);
  memory_ = nullptr;
  capacity_ = 0;
  size_ = 0;
  position_ = 0;
}

// Reads the source from its start whatever its position was. The bytes go straight into the
// buffer, so this stream's own position changes only if SetSize has to lower it.
void TZTMemoryStream::LoadFromStream(platform::TStream& stream) {
  stream.SetPosition(0);
  Int64 count = stream.Size();
  SetSize(count);
  if (count > 0) stream.ReadBuffer(memory_, count);
}

void TZTMemoryStream::LoadFromFile(const std::string& fileName) {
  // Denying writes to others keeps the file's size from changing between measuring and reading it.
  platform::TFileStream file(fileName, platform::fmOpenRead | platform::fmShareDenyWrite);
  LoadFromStream(file);
}

}  // namespace zt
