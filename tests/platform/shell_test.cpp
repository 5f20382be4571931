// Opening files and web addresses with the shell: the installed opener gets the name; tests
// never start xdg-open.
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

TEST(Shell, OnlyWebAddressesOpenAsAddresses) {
  std::vector<std::string> opened;
  TShellOpener previous = SetShellOpener([&](const std::string& name) {
    opened.push_back(name);
    return true;
  });
  EXPECT_TRUE(ShellOpenURL("https://www.example.com/ombrexa"));
  EXPECT_TRUE(ShellOpenURL("HTTP://example.com"));
  for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "-x https://example.com",
                              "https://example.com/a b", "https://example.com/\n", "/tmp/file.pdf"})
    EXPECT_FALSE(ShellOpenURL(refused)) << refused;
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.example.com/ombrexa", "HTTP://example.com"}));
  SetShellOpener(std::move(previous));
}

}  // namespace
}  // namespace platform
