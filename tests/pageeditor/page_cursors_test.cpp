// The screen cursors the page-layout editor and its style sheet show over its pages are
// registered under their numbers when the control is made, so that a desktop back end can show
// each as its own picture (a table installs its row and column cursors when it is made).
#include <gtest/gtest.h>

#include "platform/ui/screen_cursors.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

TEST_F(NimbaraTest, ThePagesCursorsAreRegisteredByTheirResourceNames) {
  const std::pair<TCursor, const char*> cursors[] = {
      {102, "ZT_ZOOMIN_CURSOR"},     {103, "ZT_ZOOMOUT_CURSOR"}, {1981, "TABLE_HINT"},
      {106, "ZT_FLIPARROW_CURSOR"},  {107, "ZT_LAYINGIBEAM_CURSOR"},  // with its style sheet
  };
  for (const auto& [id, name] : cursors) EXPECT_EQ(CursorResource(id), name) << id;
  EXPECT_EQ(CursorResource(108), "");
}

}  // namespace
}  // namespace nmb::test
