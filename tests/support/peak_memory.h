// The growth of the process's resident set while a piece of work runs, from the kernel's
// high-water mark (reset before the work). A bound on memory, for tests that must not build
// structures per grid slot or per claimed byte; never a time.
#pragma once

#include <fstream>
#include <optional>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zt_test {

// Kilobytes of a field of /proc/self/status (VmRSS, VmHWM); -1 when the kernel does not say.
inline long ProcessStatusKB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// Megabytes by which the resident set's peak while fn runs exceeds the resident set before it;
// nothing when the high-water mark cannot be reset or read.
template <class Fn>
std::optional<double> PeakGrowthMB(Fn fn) {
#if defined(__GLIBC__)
  malloc_trim(0);  // what earlier work freed leaves the resident set, so fn's own growth shows
#endif
  {
    std::ofstream clear("/proc/self/clear_refs");
    if (!clear || !(clear << "5" << std::flush)) return std::nullopt;
  }
  const long before = ProcessStatusKB("VmRSS:");
  fn();
  const long peak = ProcessStatusKB("VmHWM:");
  if (before < 0 || peak < 0) return std::nullopt;
  return static_cast<double>(peak - before) / 1024;
}

}  // namespace zt_test
