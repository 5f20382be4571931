// make_sample's command line: options never become file names, --help prints the usage and
// succeeds, anything it does not know fails with the usage on the error stream.
#include "tools/make_sample/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zt::sample {
namespace {

namespace fs = std::filesystem;

// A fresh folder that the tests write into, as the working folder for relative names.
class MakeSampleCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("make_sample_cli_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    previous = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunMakeSample(args, out, err);
  }
  bool NothingWritten() const { return fs::is_empty(dir); }

  fs::path dir, previous;
  std::ostringstream out, err;
};

TEST_F(MakeSampleCommandLine, HelpPrintsTheUsageAndWritesNothing) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--help"}, {"-h"}, {"out.ztf", "--help"}}) {
    EXPECT_EQ(Run(args), 0) << args[0];
    EXPECT_EQ(out.str(), kMakeSampleUsage);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(NothingWritten());
  }
}

TEST_F(MakeSampleCommandLine, WrongCommandLinesFailWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const Case cases[] = {
      {{"--hlep"}, "make_sample: unknown option '--hlep'"},
      {{"-o", "out.ztf"}, "make_sample: unknown option '-o'"},
      {{"out.ztf", "-"}, "make_sample: unknown option '-'"},
      {{}, "make_sample: no output file"},
      {{"--"}, "make_sample: no output file"},
      {{"a.ztf", "b.ztf"}, "make_sample: one output file only"},
      {{""}, "make_sample: empty output file name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.reason;
    EXPECT_EQ(err.str(), c.reason + "\n" + kMakeSampleUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(NothingWritten()) << c.reason;
  }
}

TEST_F(MakeSampleCommandLine, WritesTheOneFileNamed) {
  EXPECT_EQ(Run({"sample.ztf"}), 0);
  EXPECT_TRUE(fs::exists(dir / "sample.ztf"));
  // After "--" a name may start with a dash.
  EXPECT_EQ(Run({"--", "-odd.ztf"}), 0);
  EXPECT_TRUE(fs::exists(dir / "-odd.ztf"));
  EXPECT_EQ(fs::file_size(dir / "-odd.ztf"), fs::file_size(dir / "sample.ztf"));
  EXPECT_EQ(out.str() + err.str(), "");
  // A folder that does not exist.
  EXPECT_EQ(Run({"missing/sample.ztf"}), 1);
  EXPECT_EQ(err.str(), "make_sample: cannot write missing/sample.ztf\n");
}

}  // namespace
}  // namespace zt::sample
