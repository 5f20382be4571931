// A memory stream that grows in 256 KB steps, for documents, pictures and clipboard data
// written piecewise.
#pragma once

#include <string>

#include "platform/rtl/streams.h"

namespace zt {

using platform::Int64;

class TZTMemoryStream : public platform::TCustomMemoryStream {
 public:
  static constexpr Int64 GrowthStep = 262144;

  ~TZTMemoryStream() override;

  // Copies min(count, Size - Position) bytes; 0 without effect when Position < 0, count < 0
  // or Position >= Size.
  Int64 Read(void* buffer, Int64 count) override;
  // 0 without effect when Position < 0, count < 0 or Position + count <= 0. Bytes between the
  // old end and a write past it read as zero.
  Int64 Write(const void* buffer, Int64 count) override;
  // No range check: the position may become negative or lie beyond Size. An unknown origin
  // leaves the position.
  Int64 Seek(Int64 offset, platform::Word origin) override;
  // When the old position lies beyond newSize it moves to newSize. Grown bytes read as zero.
  void SetSize(Int64 newSize) override;
  // Releases the buffer; capacity, size and position become 0.
  void Clear();

  void LoadFromStream(platform::TStream& stream);
  void LoadFromFile(const std::string& fileName);

  Int64 Capacity() const { return capacity_; }

 private:
  // A positive request that differs from Size is rounded up to the growth step; a request
  // equal to Size is taken exactly; 0 frees the buffer.
  void Realloc(Int64 newCapacity);

  Int64 capacity_ = 0;
};

}  // namespace zt
