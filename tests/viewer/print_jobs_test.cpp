// Print jobs of the print component: a range of pages with nothing in it opens no job (an empty
// job would still give a blank sheet); a range with pages is one job.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

class PrintJobs : public PrintTestBase<> {};

TEST_F(PrintJobs, ARangeStartingAfterItsEndOpensNoJob) {
  zt_test::TempDir dir;
  const std::string file = dir.File("job.pdf");
  Lines(40);
  ASSERT_EQ(Paginate(), 3);
  platform::Printer().SetFileName(file);
  const int jobs = platform::Printer().JobsStarted();
  EXPECT_FALSE(print->PrintPages(3, 2, u"nothing"));
  EXPECT_FALSE(print->PrintPages(5, 9, u"past the end"));
  EXPECT_EQ(platform::Printer().JobsStarted(), jobs);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(print->PrintPages(2, 3, u"two pages"));
  EXPECT_EQ(platform::Printer().JobsStarted(), jobs + 1);
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace zt::test
