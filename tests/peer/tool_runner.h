// Runs an outside program for a peer check: input bytes on its standard input, its standard
// output and error captured. Arguments go as a vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace peer {

struct ToolResult {
  bool started = false;  // false when the program could not be run at all
  int exitCode = -1;
  std::string output;
  std::string errors;
};

ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = {});

// A fresh temporary directory, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The full path of an installed program (also LibreOffice's own folder); empty when missing.
std::string FindTool(const char* name);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace peer
