// Pictures moved by a drag within one editor are pictures the document already holds: the
// document's picture budget, which keeps pictures from outside in bounds, leaves none of them out.
#include <memory>

#include "layout/doc_transforms.h"
#include "platform/graphics/bitmap.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

class PictureDrag : public EditControlFixture {
 protected:
  int Pictures() {
    int count = 0;
    for (Integer i = 0; i < Doc().ItemCount(); ++i)
      if (const platform::TGraphic* image = Doc().GetItem(i)->AsImage()) count += image->Width() == 40;
    return count;
  }
  platform::TPoint OnItem(Integer itemNo, Integer dx) {
    Integer x = 0, y = 0;
    EXPECT_TRUE(GetItemClientCoords(Doc(), itemNo, x, y));
    return edit->ClientToScreen({x + dx, y + 4});
  }
};

TEST_F(PictureDrag, PicturesMovedWithinTheEditorAreAllKeptWhateverTheBudget) {
  edit->AddNL(u"alpha", 0, 0);
  for (int i = 0; i < 3; ++i) edit->AddPictureEx("", std::make_unique<platform::TBitmap>(40, 20), 0, ztvaBaseline);
  edit->AddNL(u"omega", 0, 0);
  edit->Format();
  // Room for one of the three: a paste of them would keep one.
  edit->ZTData->SetPictureMemoryBudget(40 * 20 * 4);
  SetSelectionBounds(Doc(), 1, 0, 3, 1);
  ASSERT_TRUE(MouseDrag(OnItem(1, 10), OnItem(4, 21), false));
  EXPECT_EQ(Pictures(), 3);
  EXPECT_TRUE(edit->ZTData->ReadWarningMessages().empty());
  EXPECT_EQ(Doc().GetItem(0)->AsImage(), nullptr);
}

}  // namespace
}  // namespace zt::edit_test
