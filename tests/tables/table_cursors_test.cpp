#include <gtest/gtest.h>

#include "platform/ui/screen_cursors.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// The row and column selection pointers a table shows at its edges come with the table, in an
// editor of any kind.
TEST(TableCursors, MakingATableInstallsItsSelectionCursors) {
  THostDoc doc;
  TZTTableItemInfo table(2, 2, &doc);
  EXPECT_EQ(platform::CursorResource(104), "ZT_SELECTROW_CURSOR");
  EXPECT_EQ(platform::CursorResource(105), "ZT_SELECTCOL_CURSOR");
}

}  // namespace
}  // namespace zt::table_test
