// Opening files with the shell: the installed opener gets the name; tests never start xdg-open.
#include <gtest/gtest.h>

#include "platform/shell/shell.h"

namespace platform {
namespace {

TEST(Shell, TheInstalledOpenerGetsTheFileAndTheOldOneComesBack) {
  std::vector<std::string> opened;
  TShellOpener previous = SetShellOpener([&](const std::string& name) {
    opened.push_back(name);
    return name != "refused";
  });
  EXPECT_TRUE(ShellOpenFile("/tmp/a file; rm -rf x.pdf"));
  EXPECT_FALSE(ShellOpenFile("refused"));
  EXPECT_FALSE(ShellOpenFile(""));  // nothing to open: the opener is not asked
  EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/a file; rm -rf x.pdf", "refused"}));
  SetShellOpener(std::move(previous));
}

}  // namespace
}  // namespace platform
