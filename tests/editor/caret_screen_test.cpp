// The system caret on the screen: a line across the caret's drawing item where that item is
// shown, turned with a rotated document (as a turned table cell's editor is), upright in a plain
// one.
#include <gtest/gtest.h>

#include <string>

#include "layout/rotated_coords.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

class CaretScreenTest : public TurnedLinesFixture {
 protected:
  // The caret's drawing item as shown in the (unscrolled) editor.
  platform::TRect ShownCaretItem() {
    const TZTDrawLineInfo& d = *Doc().DrawItems[Doc().CaretDrawItemNo];
    platform::TRect r{d.Left, d.Top, d.Left + d.Width, d.Top + d.Height};
    RotateRectFromDocToScreen(Doc(), r, zttrbRoot);
    return r;
  }
  // A one-pixel line at least as long as the item is high (wide, when turned), in the item.
  void ExpectCaretAcross(const platform::TRect& item) {
    const platform::TCaretState& caret = platform::CaretState();
    ASSERT_EQ(caret.owner, edit->Handle());
    const bool across = GetParam() == ztrot90 || GetParam() == ztrot270;
    const Integer along = across ? caret.height : caret.width;
    const Integer thick = across ? caret.width : caret.height;
    EXPECT_EQ(along, 1) << "a one-pixel line";
    EXPECT_GE(thick, across ? item.Width() : item.Height());
    const platform::TPoint mid{caret.pos.x + caret.width / 2, caret.pos.y + caret.height / 2};
    EXPECT_TRUE(mid.x >= item.left - 1 && mid.x <= item.right + 1 && mid.y >= item.top - 1 &&
                mid.y <= item.bottom + 1)
        << "caret at " << caret.pos.x << "," << caret.pos.y << " " << caret.width << "x" << caret.height
        << ", item " << item.left << "," << item.top << "-" << item.right << "," << item.bottom;
  }
};

TEST_P(CaretScreenTest, TheCaretCrossesItsItemWhereItIsShown) {
  PutCaret(2, 3);
  ExpectCaretAcross(ShownCaretItem());
}

INSTANTIATE_TEST_SUITE_P(Rotations, CaretScreenTest, ::testing::Values(ztrotNone, ztrot90, ztrot180, ztrot270),
                         [](const auto& info) { return "rotation" + std::to_string(info.param); });

}  // namespace
}  // namespace zt::edit_test
