/*
 * Collects a job's bytes in a temporary file and moves them to the final name with one rename. The
 * first failure is kept in error_, turns the later steps into no-ops and is thrown only by Commit.
 * fd_ is -1 whenever no temporary file is open, which is how Discard knows it has nothing to do.
 */
#include "platform/printing/print_job_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/printing/printer.h"

namespace platform {

// tempName_ is built from the member fileName_, not the moved-from parameter; this relies on
// fileName_ being declared first.
TPrintJobFile::TPrintJobFile(std::string fileName) : fileName_(std::move(fileName)), tempName_(fileName_ + ".tmp-XXXXXX") {
  fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
  if (fd_ < 0) error_ = errno;
}

TPrintJobFile::~TPrintJobFile() { Discard(); }

void TPrintJobFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(tempName_.c_str());
}

bool TPrintJobFile::Write(const void* data, std::size_t length) {
  const auto* bytes = static_cast<const char*>(data);
  while (error_ == 0 && length > 0) {
    const ssize_t written = ::write(fd_, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      break;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return error_ == 0;
}

void TPrintJobFile::Commit() {
  // A replaced file keeps its permissions.
  struct stat target;
  const mode_t mode =
      (::stat(fileName_.c_str(), &target) == 0 && S_ISREG(target.st_mode)) ? (target.st_mode & 07777) : 0644;
  if (error_ == 0 && ::fchmod(fd_, mode) != 0) error_ = errno;
  if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
  if (error_ == 0) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) error_ = errno;
    if (error_ == 0 && ::rename(tempName_.c_str(), fileName_.c_str()) != 0) error_ = errno;
    // fd_ is already -1 here, so Discard below returns at once and would leave the temporary file.
    if (error_ != 0) ::unlink(tempName_.c_str());
  }
  if (error_ != 0) {
    Discard();
    throw EPrinter("Cannot create file \"" + fileName_ + "\". " + std::strerror(error_));
  }
}

}  // namespace platform
