// The file a print job is written into as it runs: a temporary file beside the target, renamed
// into place when the job ends, so that a job of many pages never holds its PDF in memory and a
// reader never sees half a file.
//
// What holds:
// - Nothing is at the target's name before Commit; Commit replaces what was there, keeping that
//   file's permissions (a new file gets 0644).
// - A file that cannot be made or written fails at Commit (EPrinter naming the file and the
//   system's reason), not before: the job runs to its end and leaves nothing behind.
// - Destroyed without Commit (an aborted or failed job), the temporary file is removed.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class TPrintJobFile {
 public:
  explicit TPrintJobFile(std::string fileName);
  ~TPrintJobFile();
  TPrintJobFile(const TPrintJobFile&) = delete;
  TPrintJobFile& operator=(const TPrintJobFile&) = delete;

  // False once the file could not be made or a write failed; later writes are dropped.
  bool Write(const void* data, std::size_t length);
  bool Good() const { return error_ == 0; }
  // Flushes the file to disk and renames it into place; EPrinter when it cannot.
  void Commit();

 private:
  void Discard();

  std::string fileName_, tempName_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
