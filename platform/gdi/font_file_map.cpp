/*
 * Owns at most one read-only mapping of a file, as an address and a length that are set and
 * cleared together. A move hands both to the new owner and empties the old one, so each mapping is
 * unmapped once.
 */
#include "platform/gdi/font_file_map.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

TFontFileMap::~TFontFileMap() { Unmap(); }

TFontFileMap::TFontFileMap(TFontFileMap&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TFontFileMap& TFontFileMap::operator=(TFontFileMap&& other) noexcept {
  // Without this test a self-move would unmap the file and lose it.
  if (this != &other) {
    Unmap();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void TFontFileMap::Unmap() {
  if (data_) munmap(const_cast<Byte*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

bool TFontFileMap::Map(const std::string& path, std::size_t maxSize) {
  // The previous mapping is given up first, so it is gone even if the new file cannot be opened.
  Unmap();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // Directories and devices are turned away, and so are empty files, since mmap rejects a length
  // of zero.
  const bool sized = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                     static_cast<unsigned long long>(info.st_size) <= maxSize;
  void* mapped = MAP_FAILED;
  if (sized) mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping stays valid without the descriptor
  if (mapped == MAP_FAILED) return false;
  data_ = static_cast<const Byte*>(mapped);
  size_ = static_cast<std::size_t>(info.st_size);
  return true;
}

}  // namespace platform
