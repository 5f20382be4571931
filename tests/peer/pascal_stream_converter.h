// Fixture bases for checks against the Free Pascal run-time library (fp-compiler): a small
// Pascal program of this folder is compiled once per suite and run on files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace peer {

// Program names the Pascal source (Program::kSource, a file of this folder).
template <class Program>
class PascalProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const std::string source = zt::source_paths::PeerSourceDir() + "/" + Program::kSource;
    const ToolResult r = RunTool({"fpc", "-O1", "-FE" + dir_->Path(), "-o" + dir_->File("program"), source});
    if (r.started && r.exitCode == 0)
      program_ = dir_->File("program");
    else
      failure_ = r.started ? r.output + r.errors : "";
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // Skips when fpc is absent; fails when it is there and the program does not compile.
  void RequireConverter() {
    if (program_.empty() && failure_.empty())
      GTEST_SKIP() << "fpc is not installed; scripts/setup installs fp-compiler";
    ASSERT_TRUE(failure_.empty()) << failure_;
  }

  // Runs the program with the leading arguments, an input file holding `input` and an output
  // file; the output file's content.
  static std::string RunOnFile(const std::vector<std::string>& leading, const std::string& input) {
    const std::string in = dir_->File("in"), out = dir_->File("out");
    WriteWholeFile(in, input);
    std::filesystem::remove(out);
    std::vector<std::string> args{program_};
    args.insert(args.end(), leading.begin(), leading.end());
    args.push_back(in);
    args.push_back(out);
    const ToolResult r = RunTool(args);
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    return ReadWholeFile(out);
  }

 private:
  static inline std::unique_ptr<TempDir> dir_;
  static inline std::string program_;
  static inline std::string failure_;
};

struct ObjectStreamConvertProgram {
  static constexpr const char* kSource = "object_stream_convert.pas";
};

// The framework's converter between the binary and the text form of component streams.
class PascalStreamConverter : public PascalProgramTest<ObjectStreamConvertProgram> {
 protected:
  // mode: "totext" or "tobinary".
  static std::string Convert(const std::string& mode, const std::string& input) { return RunOnFile({mode}, input); }
};

}  // namespace peer
