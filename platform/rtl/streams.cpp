#include "platform/rtl/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

namespace platform {

namespace {

// CopyFrom and whole-file reads move data in blocks of this size.
constexpr Int64 kCopyChunk = 64 * 1024;
// Memory streams grow in steps of this size (and at least double, see GrowFor).
constexpr Int64 kMemoryDelta = 8 * 1024;
// Largest size a memory stream accepts; larger requests fail like an allocation failure.
constexpr Int64 kMaxMemorySize = PTRDIFF_MAX / 2;
// Largest single read(2)/write(2) request; Linux transfers at most about 2 GiB per call.
constexpr std::size_t kMaxIoChunk = 1u << 30;

[[noreturn]] void OutOfMemory() { throw EStreamError("Out of memory while expanding memory stream"); }

// New position for a seek; no range check, saturating instead of overflowing.
Int64 SeekTarget(Int64 position, Int64 size, Int64 offset, Word origin) {
  Int64 base;
  switch (origin) {
    case soFromBeginning: return offset;
    case soFromCurrent: base = position; break;
    case soFromEnd: base = size; break;
    default: return position;
  }
  Int64 result;
  if (__builtin_add_overflow(base, offset, &result)) return offset < 0 ? INT64_MIN : INT64_MAX;
  return result;
}

Int64 RoundUpToDelta(Int64 value) {
  Int64 rounded = (value + (kMemoryDelta - 1)) & ~(kMemoryDelta - 1);
  return std::min(rounded, kMaxMemorySize);
}

std::string ErrorText(int error) { return std::strerror(error); }

[[noreturn]] void RaiseOpenError(const std::string& fileName, int error) {
  throw EFOpenError(Format("Cannot open file \"%s\". %s", {fileName, ErrorText(error)}));
}

[[noreturn]] void RaiseCreateError(const std::string& fileName, int error) {
  throw EFCreateError(Format("Cannot create file \"%s\". %s", {fileName, ErrorText(error)}));
}

// Reads until `count` bytes arrived, the end of the file or an error; retries EINTR.
// Returns the bytes read; `error` is 0 unless a read failed.
Int64 ReadFully(int fd, void* buffer, Int64 count, int& error) {
  error = 0;
  auto* out = static_cast<char*>(buffer);
  Int64 done = 0;
  while (done < count) {
    std::size_t want = static_cast<std::size_t>(std::min<Int64>(count - done, kMaxIoChunk));
    ssize_t n = ::read(fd, out + done, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Writes all `count` bytes unless an error stops it; retries EINTR and short writes.
Int64 WriteFully(int fd, const void* buffer, Int64 count, int& error) {
  error = 0;
  const auto* in = static_cast<const char*>(buffer);
  Int64 done = 0;
  while (done < count) {
    std::size_t want = static_cast<std::size_t>(std::min<Int64>(count - done, kMaxIoChunk));
    ssize_t n = ::write(fd, in + done, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) {
      error = EIO;
      break;
    }
    done += n;
  }
  return done;
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens an existing file for reading and/or writing; directories are refused.
int OpenExisting(const std::string& fileName, int accessFlags) {
  int fd = OpenRetrying(fileName.c_str(), accessFlags, 0);
  if (fd < 0) RaiseOpenError(fileName, errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseOpenError(fileName, EISDIR);
  }
  return fd;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TStream

Int64 TStream::GetSize() {
  Int64 position = Seek(0, soFromCurrent);
  Int64 size = Seek(0, soFromEnd);
  Seek(position, soFromBeginning);
  return size;
}

// The base stream has no storage to resize; streams that have one override this.
void TStream::SetSize(Int64) {}

void TStream::ReadBuffer(void* buffer, Int64 count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, Int64 count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

Int64 TStream::CopyFrom(TStream& source, Int64 count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  if (count <= 0) return 0;
  std::vector<char> buffer(static_cast<std::size_t>(std::min(count, kCopyChunk)));
  Int64 left = count;
  while (left > 0) {
    Int64 n = std::min<Int64>(left, static_cast<Int64>(buffer.size()));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------
// TCustomMemoryStream

Int64 TCustomMemoryStream::Read(void* buffer, Int64 count) {
  if (count <= 0 || position_ < 0 || position_ >= size_) return 0;
  Int64 n = std::min(count, size_ - position_);
  std::memcpy(buffer, static_cast<const char*>(memory_) + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

Int64 TCustomMemoryStream::Seek(Int64 offset, Word origin) {
  position_ = SeekTarget(position_, size_, offset, origin);
  return position_;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
  if (size_ > 0) stream.WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// ---------------------------------------------------------------------------------------------
// TMemoryStream
//
// Capacity grows to at least twice the old capacity, rounded up to 8 KiB, so a run of small
// writes costs amortised constant time. Bytes between the old size and a new, larger size are
// always zero, whether the size grew by SetSize or by a write after a seek past the end.

TMemoryStream::~TMemoryStream() { std::free(memory_); }

void TMemoryStream::SetCapacity(Int64 newCapacity) {
  if (newCapacity < 0 || newCapacity > kMaxMemorySize) OutOfMemory();
  if (newCapacity == capacity_) return;
  if (newCapacity == 0) {
    std::free(memory_);
    memory_ = nullptr;
    capacity_ = 0;
    return;
  }
  void* block = std::realloc(memory_, static_cast<std::size_t>(newCapacity));
  if (block == nullptr) {
    // A failed shrink keeps the larger block, which still holds everything.
    if (newCapacity < capacity_) return;
    OutOfMemory();
  }
  memory_ = block;
  capacity_ = newCapacity;
}

// Makes room for `needed` bytes; leaves everything unchanged when that fails.
void TMemoryStream::GrowFor(Int64 needed) {
  if (needed <= capacity_) return;
  if (needed > kMaxMemorySize) OutOfMemory();
  Int64 doubled = capacity_ > kMaxMemorySize / 2 ? kMaxMemorySize : capacity_ * 2;
  Int64 preferred = RoundUpToDelta(std::max(needed, doubled));
  try {
    SetCapacity(preferred);
  } catch (const EStreamError&) {
    // The generous size did not fit; the exact one may still.
    Int64 exact = RoundUpToDelta(needed);
    if (exact == preferred) throw;
    SetCapacity(exact);
  }
}

Int64 TMemoryStream::Write(const void* buffer, Int64 count) {
  if (count <= 0 || position_ < 0) return 0;
  if (count > kMaxMemorySize || position_ > kMaxMemorySize - count) OutOfMemory();
  Int64 end = position_ + count;
  if (end > size_) {
    GrowFor(end);
    if (position_ > size_) {
      std::memset(static_cast<char*>(memory_) + size_, 0, static_cast<std::size_t>(position_ - size_));
    }
    size_ = end;
  }
  std::memcpy(static_cast<char*>(memory_) + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

void TMemoryStream::SetSize(Int64 newSize) {
  if (newSize < 0) throw EStreamError("Invalid stream size");
  if (newSize > size_) {
    GrowFor(newSize);
    std::memset(static_cast<char*>(memory_) + size_, 0, static_cast<std::size_t>(newSize - size_));
  } else if (newSize < size_) {
    SetCapacity(newSize == 0 ? 0 : std::min(RoundUpToDelta(newSize), capacity_));
  }
  size_ = newSize;
  if (position_ > newSize) position_ = newSize;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  size_ = 0;
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  Int64 count = stream.Size();
  SetSize(count);
  if (count != 0) stream.ReadBuffer(memory_, count);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead);
  LoadFromStream(file);
}

// ---------------------------------------------------------------------------------------------
// TStringStream

Int64 TStringStream::Read(void* buffer, Int64 count) {
  Int64 size = GetSize();
  if (count <= 0 || position_ < 0 || position_ >= size) return 0;
  Int64 n = std::min(count, size - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

Int64 TStringStream::Write(const void* buffer, Int64 count) {
  if (count <= 0 || position_ < 0) return 0;
  if (count > kMaxMemorySize || position_ > kMaxMemorySize - count) OutOfMemory();
  Int64 end = position_ + count;
  if (end > GetSize()) SetSize(end);  // resize fills a gap with zeros
  std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

Int64 TStringStream::Seek(Int64 offset, Word origin) {
  position_ = SeekTarget(position_, GetSize(), offset, origin);
  return position_;
}

void TStringStream::SetSize(Int64 newSize) {
  if (newSize < 0) throw EStreamError("Invalid stream size");
  if (newSize > kMaxMemorySize || static_cast<std::uint64_t>(newSize) > data_.max_size()) OutOfMemory();
  try {
    data_.resize(static_cast<std::size_t>(newSize));
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  } catch (const std::length_error&) {
    OutOfMemory();
  }
  if (position_ > newSize) position_ = newSize;
}

// ---------------------------------------------------------------------------------------------
// TFileStream

TFileStream::TFileStream(const std::string& fileName, Word mode) : fileName_(fileName) {
  if ((mode & fmCreate) == fmCreate) {
    fd_ = OpenRetrying(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd_ < 0) RaiseCreateError(fileName, errno);
    return;
  }
  int access;
  switch (mode & 0x0003) {
    case fmOpenRead: access = O_RDONLY; break;
    case fmOpenWrite: access = O_WRONLY; break;
    case fmOpenReadWrite: access = O_RDWR; break;
    default: RaiseOpenError(fileName, EINVAL);
  }
  fd_ = OpenExisting(fileName, access);
}

TFileStream::~TFileStream() {
  // close(2) is not retried on EINTR: on Linux the descriptor is gone either way.
  if (fd_ >= 0) ::close(fd_);
}

Int64 TFileStream::Read(void* buffer, Int64 count) {
  if (count <= 0) return 0;
  int error;
  return ReadFully(fd_, buffer, count, error);
}

Int64 TFileStream::Write(const void* buffer, Int64 count) {
  if (count <= 0) return 0;
  int error;
  return WriteFully(fd_, buffer, count, error);
}

// Returns the new position, or -1 (position unchanged) when the file cannot seek there.
Int64 TFileStream::Seek(Int64 offset, Word origin) {
  int whence;
  switch (origin) {
    case soFromBeginning: whence = SEEK_SET; break;
    case soFromCurrent: whence = SEEK_CUR; break;
    case soFromEnd: whence = SEEK_END; break;
    default: return -1;
  }
  return ::lseek(fd_, static_cast<off_t>(offset), whence);
}

// Truncates or extends (with zeros) the file; a position past the new end moves to it.
void TFileStream::SetSize(Int64 newSize) {
  int error = newSize < 0 ? EINVAL : 0;
  while (error == 0 && ::ftruncate(fd_, static_cast<off_t>(newSize)) != 0) {
    if (errno != EINTR) error = errno;
  }
  if (error != 0) {
    throw EStreamError(Format("Cannot set the size of file \"%s\". %s", {fileName_, ErrorText(error)}));
  }
  if (Position() > newSize) Seek(newSize, soFromBeginning);
}

// ---------------------------------------------------------------------------------------------
// Whole files

std::string ReadFileBytes(const std::string& fileName) {
  int fd = OpenExisting(fileName, O_RDONLY);
  std::string bytes;
  int error = 0;
  try {
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    // Read until the end instead of trusting the size: files may change or report none.
    for (;;) {
      std::size_t old = bytes.size();
      std::size_t room = std::max<std::size_t>(bytes.capacity() - old, static_cast<std::size_t>(kCopyChunk));
      bytes.resize(old + room);
      Int64 n = ReadFully(fd, bytes.data() + old, static_cast<Int64>(room), error);
      bytes.resize(old + static_cast<std::size_t>(n));
      if (error != 0 || static_cast<std::size_t>(n) < room) break;
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (error != 0) throw EReadError("Stream read error");
  return bytes;
}

void WriteFileReplacing(const std::string& fileName, std::string_view bytes) {
  std::string tempName = fileName + ".tmp-XXXXXX";
  int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) RaiseCreateError(fileName, errno);

  auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempName.c_str());
    RaiseCreateError(fileName, error);
  };

  // A replaced file keeps its permissions; a new one gets the usual 0644.
  struct stat st;
  mode_t mode = (::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) fail(errno);

  int error;
  WriteFully(fd, bytes.data(), static_cast<Int64>(bytes.size()), error);
  if (error != 0) fail(error);
  if (::fsync(fd) != 0) fail(errno);
  int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0 && errno != EINTR) fail(errno);
  if (::rename(tempName.c_str(), fileName.c_str()) != 0) fail(errno);
}

}  // namespace platform
