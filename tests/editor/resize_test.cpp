// Resizing a picture with its handles: the handles exist only for a selected resizable object, a
// mouse drag through the window changes its size in one undoable step and tells OnItemResize, and
// Escape or the option that forbids resizing leave it alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

class ResizeTest : public EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    edit->AddNL(u"ab", 0, 0);
    auto picture = std::make_unique<TZTGraphicItemInfo>(
        &Doc(), std::make_unique<platform::TBitmap>(100, 50, platform::pf24bit), ztvaBaseline);
    picture->ParaNo = -1;
    edit->AddItem(u"", std::move(picture));
    edit->Add(u"cd", 0);
    Ready();
  }
  void SelectPicture() {
    SetSelectionBounds(Doc(), 1, 0, 1, 1);
    Doc().DoOnSelection(false);
  }
  // Screen position of a point given relative to the picture's top-left corner.
  platform::TPoint At(Integer dx, Integer dy) {
    const TZTDrawLineInfo* d = Doc().DrawItems[Doc().FResizer->DrawItemNo()];
    return edit->ClientToScreen(platform::TPoint{d->GetObjectLeft() - Doc().GetHOffs() + dx,
                                                 d->GetObjectTop() - Doc().GetVOffs() + dy});
  }
  Integer ImageWidth() { return Extra(ztepImageWidth); }
  Integer ImageHeight() { return Extra(ztepImageHeight); }
  Integer Extra(TZTExtraItemProperty p) {
    Integer v = 0;
    Doc().GetItem(1)->GetExtraIntProperty(p, v);
    return v;
  }
};

TEST_F(ResizeTest, HandlesOnlyForTheSelectedResizablePicture) {
  EXPECT_FALSE(Doc().FResizer);
  SelectPicture();
  ASSERT_TRUE(Doc().FResizer);
  EXPECT_EQ(Doc().FResizer->ItemNo(), 1);
  EXPECT_EQ(Doc().FResizer->Width(), 102);  // with one pixel of spacing on each side
  PutCaret(0, 2);
  EXPECT_FALSE(Doc().FResizer);
  edit->SetEditorOptions({ztoNoImageResize});
  SelectPicture();
  EXPECT_FALSE(Doc().FResizer);
}

TEST_F(ResizeTest, ADragResizesThePictureInOneUndoableStep) {
  std::vector<std::string> resized;
  edit->OnItemResize = [&](TCustomZentrovaEdit* sender, TCustomZTFormattedData* data, Integer itemNo, Integer v1,
                           Integer v2) {
    EXPECT_EQ(sender, edit.get());
    EXPECT_EQ(data, edit->ZTData);
    resized.push_back(std::to_string(itemNo) + ":" + std::to_string(v1) + "," + std::to_string(v2));
  };
  SelectPicture();
  const std::vector<std::string> before = Dump(Doc());
  const std::size_t groups = Doc().UndoList->Count();
  // The right-bottom corner (3 pixels inside), dragged 50 pixels right: proportions kept.
  H().MouseMove(At(97, 47));
  H().MouseDown(platform::mbLeft, At(97, 47));
  H().Pump();
  EXPECT_TRUE(Doc().FResizer->Dragging());
  EXPECT_EQ(H().Cursor(), platform::crCross);
  H().MouseMove(At(122, 47));
  H().MouseMove(At(147, 47));
  H().MouseUp(platform::mbLeft, At(147, 47));
  H().Pump();
  EXPECT_EQ(ImageWidth(), 150);
  EXPECT_EQ(ImageHeight(), 75);
  EXPECT_EQ(resized, std::vector<std::string>{"1:-1,-1"});
  ASSERT_EQ(Doc().UndoList->Count(), groups + 1);
  EXPECT_EQ(Doc().UndoList->LastGroup()->UndoType, ztutModifyItem);
  // The handles follow the new size.
  ASSERT_TRUE(Doc().FResizer);
  EXPECT_EQ(Doc().FResizer->Width(), 152);
  edit->Undo();
  EXPECT_EQ(Dump(Doc()), before);
  edit->Redo();
  EXPECT_EQ(ImageWidth(), 150);
}

TEST_F(ResizeTest, EscapeCancelsTheDrag) {
  SelectPicture();
  H().MouseDown(platform::mbLeft, At(97, 47));
  H().MouseMove(At(147, 47));
  H().Pump();
  Press(platform::VK_ESCAPE);
  EXPECT_FALSE(Doc().FResizer->Dragging());
  EXPECT_FALSE(Doc().XorImageDrawn);
  H().MouseUp(platform::mbLeft, At(147, 47));
  H().Pump();
  EXPECT_EQ(ImageWidth(), 0);  // the picture's own size, never set
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

TEST_F(ResizeTest, TheDragFrameIsDrawnOnTheWindowAndErasedAgain) {
  SelectPicture();
  edit->Repaint();
  const platform::TPoint corner = edit->ScreenToClient(At(0, 0));
  const platform::TColor before = edit->BackBuffer().GetPixel(corner.x + 120, corner.y);
  H().MouseDown(platform::mbLeft, At(97, 47));
  H().MouseMove(At(147, 47));
  H().Pump();
  EXPECT_TRUE(Doc().XorImageDrawn);
  // The dotted top edge of the new size runs beyond the old right edge.
  bool drawn = false;
  for (Integer x = corner.x + 110; x < corner.x + 140; ++x)
    drawn = drawn || edit->BackBuffer().GetPixel(x, corner.y) != before;
  EXPECT_TRUE(drawn);
  Press(platform::VK_ESCAPE);
  for (Integer x = corner.x + 110; x < corner.x + 140; ++x)
    EXPECT_EQ(edit->BackBuffer().GetPixel(x, corner.y), before) << x;
}

}  // namespace
}  // namespace zt::edit_test
