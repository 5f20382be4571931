// Byte streams: the abstract stream, memory streams, file streams and a string stream.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace platform {

enum : Word { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TStream : public TObject {
 public:
  // Reads up to `count` bytes; returns how many were read.
  virtual Int64 Read(void* buffer, Int64 count) = 0;
  // Writes up to `count` bytes; returns how many were written.
  virtual Int64 Write(const void* buffer, Int64 count) = 0;
  // Moves the position (origin soFromBeginning, soFromCurrent or soFromEnd); returns it.
  virtual Int64 Seek(Int64 offset, Word origin) = 0;
  virtual Int64 GetSize();
  virtual void SetSize(Int64 newSize);

  Int64 Position() { return Seek(0, soFromCurrent); }
  void SetPosition(Int64 pos) { Seek(pos, soFromBeginning); }
  Int64 Size() { return GetSize(); }

  // Read or write exactly `count` bytes; EReadError "Stream read error" /
  // EWriteError "Stream write error" otherwise.
  void ReadBuffer(void* buffer, Int64 count);
  void WriteBuffer(const void* buffer, Int64 count);
  void WriteString(std::string_view bytes) { WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size())); }
  // Copies `count` bytes from source's position; count 0 copies the whole source from its start.
  Int64 CopyFrom(TStream& source, Int64 count);
};

// A stream over a block of memory it does not grow.
class TCustomMemoryStream : public TStream {
 public:
  Int64 Read(void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, Word origin) override;
  Int64 GetSize() override { return size_; }
  void* Memory() const { return memory_; }
  void SaveToStream(TStream& stream);
  void SaveToFile(const std::string& fileName);

 protected:
  void SetPointer(void* memory, Int64 size) { memory_ = memory; size_ = size; }
  void* memory_ = nullptr;
  Int64 size_ = 0;
  Int64 position_ = 0;
};

// Reads bytes it does not own (they must outlive the stream); nothing can be written.
class TPointerStream : public TCustomMemoryStream {
 public:
  TPointerStream(const void* memory, Int64 size) { SetPointer(const_cast<void*>(memory), size); }
  explicit TPointerStream(std::string_view bytes) : TPointerStream(bytes.data(), static_cast<Int64>(bytes.size())) {}
  Int64 Write(const void*, Int64) override { return 0; }
};

// A growing memory stream; bytes between the old end and a write or SetSize past it read as
// zero. Capacity at least doubles when it grows and is kept in 8 KiB steps.
class TMemoryStream : public TCustomMemoryStream {
 public:
  ~TMemoryStream() override;
  Int64 Write(const void* buffer, Int64 count) override;
  void SetSize(Int64 newSize) override;
  void Clear();
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);
  Int64 Capacity() const { return capacity_; }

 protected:
  // Grows or shrinks the buffer; EStreamError "Out of memory while expanding memory stream".
  virtual void SetCapacity(Int64 newCapacity);

 private:
  void GrowFor(Int64 needed);
  Int64 capacity_ = 0;
};

// A memory stream over a byte string.
class TStringStream : public TStream {
 public:
  TStringStream() = default;
  explicit TStringStream(std::string data) : data_(std::move(data)) {}
  Int64 Read(void* buffer, Int64 count) override;
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, Word origin) override;
  Int64 GetSize() override { return static_cast<Int64>(data_.size()); }
  void SetSize(Int64 newSize) override;
  const std::string& DataString() const { return data_; }

 private:
  std::string data_;
  Int64 position_ = 0;
};

enum : Word {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,
};

// A stream on a file. Opening errors raise EFOpenError "Cannot open file \"%s\". %s",
// creation errors EFCreateError "Cannot create file \"%s\". %s". Share modes are accepted and
// not enforced.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& fileName, Word mode);
  ~TFileStream() override;
  Int64 Read(void* buffer, Int64 count) override;
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, Word origin) override;
  void SetSize(Int64 newSize) override;
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
  int fd_ = -1;
};

// Reads a whole file; EFOpenError when it cannot be opened.
std::string ReadFileBytes(const std::string& fileName);
// Writes a file through a temporary file beside it that is renamed into place, so a failed
// save never leaves a half-written target; EFCreateError when that fails.
void WriteFileReplacing(const std::string& fileName, std::string_view bytes);

}  // namespace platform
