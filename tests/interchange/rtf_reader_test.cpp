#include <gtest/gtest.h>

#include "tests/interchange/rtf_log.h"

namespace zt {
namespace {

using testing::ErrorCodeName;
using testing::RTFLog;
using testing::RTFLogOptions;

TEST(RTFReader, Smoke) {
  RTFLog log;
  EXPECT_STREQ(ErrorCodeName(log.Read("{\\rtf1 a\\par\\par b}")), "OK");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"text \"a\" para", "text \"\" para", "end", "text \"b\" para"}));
}

}  // namespace
}  // namespace zt
