// Runs an outside program for a peer check: input bytes on its standard input, its standard
// output and error captured. Arguments go as a vector, never through a shell.
#pragma once

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace peer {

struct ToolResult {
  bool started = false;  // false when the program could not be run at all
  int exitCode = -1;
  std::string output;
  std::string errors;
};

ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = {});

using zt_test::TempDir;

// The full path of an installed program (also LibreOffice's own folder); empty when missing.
std::string FindTool(const char* name);

using zt_test::ReadWholeFile;
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace peer
