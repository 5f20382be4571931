// A fixture base for checks against the Free Pascal run-time library (fp-compiler): the small
// converter program is compiled once per suite; Convert runs it ("totext" or "tobinary").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/peer/tool_runner.h"

namespace peer {

class PascalStreamConverter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const std::string source = std::string(ZT_PEER_SOURCE_DIR) + "/object_stream_convert.pas";
    const ToolResult r = RunTool({"fpc", "-O1", "-FE" + dir_->Path(), "-o" + dir_->File("convert"), source});
    if (r.started && r.exitCode == 0) converter_ = dir_->File("convert");
    else failure_ = r.started ? r.output + r.errors : "";
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // Skips when fpc is absent; fails when it is there and the program does not compile.
  void RequireConverter() {
    if (converter_.empty() && failure_.empty()) GTEST_SKIP() << "fpc is not installed; scripts/setup installs fp-compiler";
    ASSERT_TRUE(failure_.empty()) << failure_;
  }

  static std::string Convert(const std::string& mode, const std::string& input) {
    const std::string in = dir_->File("in"), out = dir_->File("out");
    WriteWholeFile(in, input);
    std::filesystem::remove(out);
    const ToolResult r = RunTool({converter_, mode, in, out});
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    return ReadWholeFile(out);
  }

 private:
  static inline std::unique_ptr<TempDir> dir_;
  static inline std::string converter_;
  static inline std::string failure_;
};

}  // namespace peer
