#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "platform/ui/screen_cursors.h"

namespace zt {
namespace {

// A style sheet installs the cursors its text styles name, so that a hyperlink, the left margin and
// vertical text show their own pointers in any program, not only in the page-layout editor.
TEST(StyleSheetCursors, MakingAStyleSheetInstallsItsCursors) {
  TZTStyle sheet(nullptr);
  EXPECT_EQ(platform::CursorResource(crJumpCursor), "ZT_JUMP_CURSOR");
  EXPECT_EQ(platform::CursorResource(106), "ZT_FLIPARROW_CURSOR");
  EXPECT_EQ(platform::CursorResource(107), "ZT_LAYINGIBEAM_CURSOR");
}

}  // namespace
}  // namespace zt
