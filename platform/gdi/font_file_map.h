// A font file mapped read-only into memory: the pages are read from the file as they are
// touched and the system may drop them again, so a face keeps no copy of its file.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/rtl/types.h"

namespace platform {

class TFontFileMap {
 public:
  TFontFileMap() = default;
  ~TFontFileMap();
  TFontFileMap(TFontFileMap&& other) noexcept;
  TFontFileMap& operator=(TFontFileMap&& other) noexcept;
  TFontFileMap(const TFontFileMap&) = delete;
  TFontFileMap& operator=(const TFontFileMap&) = delete;

  // Maps the file at `path`; false (and nothing mapped) when it cannot be opened or mapped, is
  // empty or larger than `maxSize`.
  bool Map(const std::string& path, std::size_t maxSize);
  std::span<const Byte> Bytes() const { return {data_, size_}; }

 private:
  void Unmap();

  const Byte* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
