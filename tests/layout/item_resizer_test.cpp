// The geometry of the resize handles: where the eight handles sit and which one a point hits,
// the drag rectangle under each handle with the minimum size, mirroring and proportions, the
// cursors, and a cancelled drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/item_resizer.h"

namespace zt {
namespace {

using platform::TShiftState;

// An object of w x h pixels at (100, 50) in document coordinates.
class ItemResizerTest : public ::testing::Test {
 protected:
  void Make(Integer w, Integer h, Integer border = 0) {
    drawItem.Left = 100;
    drawItem.Top = 50;
    drawItem.Width = w;
    drawItem.Height = h;
    drawItem.ItemNo = 7;
    resizer = std::make_unique<TZTItemResizer>(&drawItem, nullptr, 3, border, border, false);
  }
  // Handle centres as "x,y" relative to the object, shifted.
  std::vector<std::string> Centres() {
    std::vector<std::string> out;
    for (int i = ztrhLeftTop; i <= ztrhLeft; ++i) {
      Integer x = 0, y = 0;
      resizer->GetResizeHandleCoords(static_cast<TZTResizeHandleIndex>(i), true, x, y);
      out.push_back(std::to_string(x) + "," + std::to_string(y));
    }
    return out;
  }
  std::string Rect() {
    const TRect& r = resizer->DragRect();
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  // Grabs handle at its shifted centre and drags it by (dx, dy).
  void Drag(TZTResizeHandleIndex handle, Integer dx, Integer dy, TShiftState shift = {}) {
    Integer x = 0, y = 0;
    resizer->GetResizeHandleCoords(handle, true, x, y);
    ASSERT_TRUE(resizer->MouseDown(100 + x, 50 + y));
    resizer->DragTo(shift, 100 + x + dx, 50 + y + dy);
  }

  TZTDrawLineInfo drawItem;
  std::unique_ptr<TZTItemResizer> resizer;
};

TEST_F(ItemResizerTest, HandlesSitInsideOrOutsideTheBox) {
  Make(40, 20);
  EXPECT_EQ(Centres(), (std::vector<std::string>{"3,3", "37,3", "37,17", "3,17", "20,3", "37,10", "20,17", "3,10"}));
  resizer->SetPosition(zthpOutside);
  EXPECT_EQ(Centres(),
            (std::vector<std::string>{"-3,-3", "43,-3", "43,23", "-3,23", "20,-3", "43,10", "20,23", "-3,10"}));
  // An object under 12 pixels wide gets outside handles whatever the position says.
  Make(10, 30);
  EXPECT_EQ(Centres()[0], "-3,-3");
}

TEST_F(ItemResizerTest, HitTestingTakesTheFirstHandleWithinThreePixels) {
  Make(40, 20);
  TZTResizeHandleIndex index = ztrhLeft;
  EXPECT_TRUE(resizer->GetResizeHandleAt(100 + 37 + 3, 50 + 17 - 3, index));
  EXPECT_EQ(index, ztrhRightBottom);
  EXPECT_FALSE(resizer->GetResizeHandleAt(100 + 37 + 4, 50 + 17, index));
  EXPECT_FALSE(resizer->GetResizeHandleAt(120, 60, index));  // the middle of the object
  EXPECT_FALSE(resizer->MouseDown(120, 60));
  EXPECT_FALSE(resizer->Dragging());
}

TEST_F(ItemResizerTest, CursorsSwapWhenRotated) {
  Make(40, 20);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhLeftTop), platform::crSizeNWSE);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhRightTop), platform::crSizeNESW);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhTop), platform::crSizeNS);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhLeft), platform::crSizeWE);
  resizer = std::make_unique<TZTItemResizer>(&drawItem, nullptr, 3, 0, 0, true);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhLeftTop), platform::crSizeNESW);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhBottom), platform::crSizeWE);
  EXPECT_EQ(resizer->GetResizeHandleCursor(ztrhRight), platform::crSizeNS);
}

TEST_F(ItemResizerTest, DragRectangles) {
  struct Row {
    const char* name;
    Integer w, h;
    TZTResizeHandleIndex handle;
    Integer dx, dy;
    TShiftState shift;
    const char* rect;
  };
  const Row rows[] = {
      {"right_handle_widens", 40, 20, ztrhRight, 15, 9, {}, "0,0,55,20"},
      {"right_past_the_left_edge_keeps_two_pixels", 40, 20, ztrhRight, -100, 0, {}, "0,0,2,20"},
      {"bottom_past_the_top_keeps_two_pixels", 40, 20, ztrhBottom, 0, -50, {}, "0,0,40,2"},
      {"corner_keeps_proportions", 200, 100, ztrhRightBottom, 100, 0, {}, "0,0,300,150"},
      {"top_handle_alone_never_scales_the_width", 200, 100, ztrhTop, 30, -20, {}, "0,-20,200,100"},
      {"top_handle_with_shift_scales_the_width", 200, 100, ztrhTop, 0, -50, {platform::ssShift}, "0,-50,300,100"},
      {"ctrl_mirrors_about_the_centre", 40, 20, ztrhRight, 10, 0, {platform::ssCtrl}, "-10,0,50,20"},
      {"left_top_corner_grows_up_and_left", 200, 100, ztrhLeftTop, -100, -10, {}, "-100,-50,200,100"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Make(r.w, r.h);
    Drag(r.handle, r.dx, r.dy, r.shift);
    EXPECT_EQ(Rect(), r.rect);
  }
}

TEST_F(ItemResizerTest, BordersAreLeftOutOfTheProportions) {
  Make(110, 60, 5);  // a 100 x 50 picture with 5 pixels of spacing around it
  Drag(ztrhRightBottom, 100, 0);  // the picture twice as wide
  EXPECT_EQ(Rect(), "0,0,210,110");
}

TEST_F(ItemResizerTest, MouseUpTakesTheSizeUnlessTheDragWasCancelled) {
  Make(200, 100);
  Drag(ztrhRight, 50, 0);
  resizer->CancelDrag();
  EXPECT_FALSE(resizer->Dragging());
  resizer->MouseUp(0, 0);
  EXPECT_EQ(resizer->Width(), 200);
  EXPECT_EQ(resizer->Height(), 100);
  EXPECT_FALSE(resizer->DragCancelled());
  Drag(ztrhRight, 50, 0);
  resizer->MouseUp(0, 0);
  EXPECT_EQ(resizer->Width(), 250);
  EXPECT_EQ(resizer->Height(), 100);
  EXPECT_EQ(resizer->ItemNo(), 7);
  EXPECT_EQ(resizer->DrawItemNo(), 3);
}

}  // namespace
}  // namespace zt
