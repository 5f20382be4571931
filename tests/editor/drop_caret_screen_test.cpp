// The drop caret on the screen: while something is dragged over the editor, its picture shows a
// dotted line at the drop position (the window is drawn only by its painting), which follows
// the pointer and goes with the drag; also turned with a rotated document, and while the
// editor's own selection is dragged with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "layout/doc_transforms.h"
#include "layout/drop_caret.h"
#include "layout/rotated_coords.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/form_render.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

using platform::TBitmap;

// The pixels of b that differ from a: their count and bounding box.
struct Difference {
  Integer count = 0;
  platform::TRect box{1 << 20, 1 << 20, -1, -1};
};
Difference Compare(const TBitmap& a, const TBitmap& b) {
  Difference d;
  for (Integer y = 0; y < std::min(a.Height(), b.Height()); ++y)
    for (Integer x = 0; x < std::min(a.Width(), b.Width()); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
        ++d.count;
        d.box = {std::min(d.box.left, x), std::min(d.box.top, y), std::max(d.box.right, x + 1),
                 std::max(d.box.bottom, y + 1)};
      }
  return d;
}

class DropCaretScreenTest : public TurnedLinesFixture {
 protected:
  void SetUp() override {
    TurnedLinesFixture::SetUp();
    data.SetData(platform::CF_UNICODETEXT, std::string("x\0\0\0", 4));
  }
  std::unique_ptr<TBitmap> Shot() {
    H().Pump();
    auto shot = std::make_unique<TBitmap>();
    platform::RenderControl(*edit, *shot);
    return shot;
  }
  // The caret's line in the picture of the (unscrolled) window, inside its frame.
  platform::TRect ShownCaret() {
    const TZTDragDropCaretInfo* info = Doc().GetDragDropCaretInfo();
    EXPECT_NE(info, nullptr);
    if (!info) return {};
    platform::TRect r{info->X, info->Y, info->X + 1, info->Y + info->Height};
    RotateRectFromDocToScreen(Doc(), r, zttrbRoot);
    const Integer frame = edit->BorderWidth();
    return {r.left + frame, r.top + frame, r.right + frame, r.bottom + frame};
  }
  // What the drag changed on the screen: a line at the caret, dotted (about every other pixel),
  // and besides at most a line where it stood before (`left`).
  void ExpectCaretOnly(const TBitmap& before, const TBitmap& during, const platform::TRect* left = nullptr) {
    const Difference d = Compare(before, during);
    platform::TRect caret = ShownCaret();
    const Integer length = std::max(caret.Width(), caret.Height());
    if (left)
      caret = {std::min(caret.left, left->left), std::min(caret.top, left->top), std::max(caret.right, left->right),
               std::max(caret.bottom, left->bottom)};
    EXPECT_GE(d.count, length / 3) << "no drop caret on the screen";
    EXPECT_GE(d.box.left, caret.left - 1);
    EXPECT_LE(d.box.right, caret.right + 1);
    EXPECT_GE(d.box.top, caret.top - 1);
    EXPECT_LE(d.box.bottom, caret.bottom + 1);
  }
  // On the screen: the boundary after `chars` characters of item itemNo.
  platform::TPoint At(Integer itemNo, Integer chars) {
    Integer x = 0, y = 0;
    EXPECT_TRUE(GetItemCoords(Doc(), itemNo, x, y));
    x += 10 * chars + 1;
    y += 4;
    RotateCoordsFromDocToScreen(Doc(), x, y, zttrbRoot);
    return edit->ClientToScreen({x, y});
  }

  platform::TMemoryDataObject data;
};

TEST_P(DropCaretScreenTest, TheCaretShowsWhereTheDragIsAndGoesWithIt) {
  const std::unique_ptr<TBitmap> before = Shot();
  TZTDropTarget* target = edit->DropTarget();
  ASSERT_NE(target, nullptr);
  platform::UINT effect = platform::DROPEFFECT_COPY;
  target->DragEnter(data, 0, At(0, 3), effect);
  ASSERT_EQ(effect, platform::DROPEFFECT_COPY);
  std::unique_ptr<TBitmap> during = Shot();
  ExpectCaretOnly(*before, *during);

  // Moved to another line: only the new place shows it.
  effect = platform::DROPEFFECT_COPY;
  target->DragOver(0, At(1, 5), effect);
  during = Shot();
  ExpectCaretOnly(*before, *during);

  target->DragLeave();
  EXPECT_EQ(Compare(*before, *Shot()).count, 0);
}

// The editor's own selection dragged with the mouse as a user drags it: pictures taken while the
// drag is held show the caret where the pointer is, and only there.
TEST_P(DropCaretScreenTest, TheCaretShowsWhileTheSelectionIsDraggedWithTheMouse) {
  SetSelectionBounds(Doc(), 0, 1, 0, 6);  // "first"
  const platform::TPoint press = At(0, 2);
  H().MouseDown(platform::mbLeft, press);
  H().MouseMove({press.x + (GetParam() == ztrotNone ? 8 : 0), press.y + (GetParam() == ztrotNone ? 0 : 8)});
  std::unique_ptr<TBitmap> first, second;
  platform::TRect firstCaret{};
  int idle = 0;
  H().OnDragIdle = [&]() {
    switch (idle++) {
      case 0: H().MouseMove(At(2, 3)); return true;
      case 1:
        first = std::make_unique<TBitmap>();
        platform::RenderControl(*edit, *first);
        firstCaret = ShownCaret();
        H().MouseMove(At(1, 5));
        return true;
      case 2:
        second = std::make_unique<TBitmap>();
        platform::RenderControl(*edit, *second);
        ExpectCaretOnly(*first, *second, &firstCaret);
        H().KeyDown(platform::VK_ESCAPE);
        return true;
      default: return false;
    }
  };
  H().Pump();
  H().OnDragIdle = nullptr;
  H().MouseUp(platform::mbLeft, At(1, 5));
  H().Pump();
  ASSERT_GE(idle, 3) << "the drag ended early";
  EXPECT_EQ(Short(Doc()), "|\"first line\" |\"second line\" |\"third line\"") << "a cancelled drag changed the text";
}

INSTANTIATE_TEST_SUITE_P(Rotations, DropCaretScreenTest, ::testing::Values(ztrotNone, ztrot90),
                         [](const auto& info) { return "rotation" + std::to_string(info.param); });

}  // namespace
}  // namespace zt::edit_test
