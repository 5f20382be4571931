// The drop caret over a table on the screen: something dragged over a cell shows the dotted
// caret in the cell where the pointer is, in the holding editor's picture for a closed cell and
// in the cell editor's for an open one, and nothing of it stays once the drag leaves.
#include <algorithm>
#include <memory>

#include "layout/doc_transforms.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/form_render.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"
#include "viewer/drop_target.h"

namespace zt::table_test {
namespace {

class TableDropCaretScreen : public TableEditorFixture {
 protected:
  void SetUp() override {
    TableEditorFixture::SetUp();
    data.SetData(platform::CF_UNICODETEXT, std::string("x\0\0\0", 4));
  }
  std::unique_ptr<platform::TBitmap> Shot() {
    H().Pump();
    auto shot = std::make_unique<platform::TBitmap>();
    platform::RenderControl(*edit, *shot);
    return shot;
  }
  // Over `target` at the screen point `at`, what the picture shows besides what it showed
  // before: a dotted line (about every other pixel) standing at the pointer, and nothing after
  // the drag left.
  void ExpectCaretAt(TZTDropTarget& target, platform::TPoint at) {
    const std::unique_ptr<platform::TBitmap> before = Shot();
    platform::UINT effect = platform::DROPEFFECT_COPY;
    target.DragEnter(data, 0, at, effect);
    ASSERT_EQ(effect, platform::DROPEFFECT_COPY);
    const std::unique_ptr<platform::TBitmap> during = Shot();
    // The picture's pixels are the control's window: its frame, then the client area.
    const platform::TPoint pointer = edit->ScreenToClient(at);
    const Integer frame = edit->BorderWidth();
    Integer count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (Integer y = 0; y < before->Height(); ++y)
      for (Integer x = 0; x < before->Width(); ++x)
        if (before->GetPixel(x, y) != during->GetPixel(x, y)) {
          ++count;
          left = std::min(left, x - frame);
          right = std::max(right, x - frame);
          top = std::min(top, y - frame);
          bottom = std::max(bottom, y - frame);
        }
    ASSERT_GT(count, 0) << "no drop caret on the screen";
    EXPECT_LE(right - left, 2) << "more than a line changed";
    EXPECT_GE(count, (bottom - top + 1) / 3);
    EXPECT_GE(bottom - top + 1, 8);
    EXPECT_LE(std::abs(left - pointer.x), 10);
    EXPECT_LE(top, pointer.y);
    EXPECT_GE(bottom, pointer.y);
    // Painted again, the holding editor and the cell editor show the caret as before.
    edit->Invalidate();
    EXPECT_TRUE(Same(*during, *Shot()));
    target.DragLeave();
    const std::unique_ptr<platform::TBitmap> after = Shot();
    Integer leftOver = 0;
    for (Integer y = 0; y < before->Height(); ++y)
      for (Integer x = 0; x < before->Width(); ++x) leftOver += before->GetPixel(x, y) != after->GetPixel(x, y);
    EXPECT_EQ(leftOver, 0);
  }

  static bool Same(const platform::TBitmap& a, const platform::TBitmap& b) {
    for (Integer y = 0; y < a.Height(); ++y)
      for (Integer x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  }

  platform::TMemoryDataObject data;
};

TEST_F(TableDropCaretScreen, OverAClosedCell) {
  Integer x = 0, y = 0;
  ASSERT_TRUE(GetItemClientCoords(*table->GetCells(1, 1), 0, x, y));
  ExpectCaretAt(*edit->DropTarget(), edit->ClientToScreen({x + 1, y + 4}));
}

TEST_F(TableDropCaretScreen, OverTheOpenCellsEditor) {
  table->EditCell(0, 2);
  Integer row = -1, col = -1;
  TZTTableInplaceEdit* cellEditor = table->GetEditedCell(row, col);
  ASSERT_NE(cellEditor, nullptr);
  Integer x = 0, y = 0;
  ASSERT_TRUE(GetItemClientCoords(cellEditor->EditData(), 0, x, y));
  ExpectCaretAt(*cellEditor->DropTarget(), cellEditor->ClientToScreen({x + 1, y + 4}));
}

}  // namespace
}  // namespace zt::table_test
