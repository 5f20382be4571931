// What the command-line programs of bench/app share: the clock of their phases, the process's
// memory and processor time, and how they end (a one-line reason and exit status 1 on failure,
// 2 for a wrong command line). They keep freed memory for reuse as the demo does.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/memory_reuse.h"

namespace bench_program {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's processor time so far (user and system), in milliseconds.
inline double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto milliseconds = [](const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

inline double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The resident set now, which tells a leak between rounds from the peak of one round.
inline double ResidentMemoryMiB() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
  std::fclose(statm);
  return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The extension of an input or output file name, lower case ("" when it has none).
inline std::string LowerExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

inline int Fail(const char* program, const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
  return 1;
}

// Parses the command line with `parse` (a wrong one prints `usage`), runs the request with `run` and turns an exception
// into a failure whose reason is one line.
template <class Parse, class Run>
int RunProgram(const char* program, const char* usage, int argc, char** argv, Parse parse, Run run) {
  const auto request = parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!request) {
    std::fprintf(stderr, "%s\n", usage);
    return 2;
  }
  platform::KeepFreedMemoryForReuse();
  try {
    return run(*request);
  } catch (const std::exception& e) {
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    std::replace(what.begin(), what.end(), '\r', ' ');
    return Fail(program, what);
  }
}

}  // namespace bench_program
