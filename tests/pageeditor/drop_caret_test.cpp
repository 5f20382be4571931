// The drop caret of a drag over the pages: the page editor's drop target feeds the main editor
// with document points, and the caret line is placed on the page showing the drop position, at
// the same place the text caret takes there; it goes away when the drag leaves or drops.
#include <gtest/gtest.h>

#include "editor/edit_data.h"
#include "pageeditor/nmb_drop_target.h"
#include "platform/ui/drag_drop.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class PageDropCaretTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    Lines(2);
    Para(20);  // lines 2 to 21: 15 lines on page 1, 5 on page 2
    Paginate();
    text.SetData(CF_TEXT, std::string("x\0", 2));
  }
  // Where the text caret shows (window coordinates) at item 2, offset `offs`; the caret is then
  // put back to the start of the document.
  TRect CaretAt(Integer offs) {
    main().SetSelectionBounds(2, offs, 2, offs);
    edit->CalculateCaretPos();
    TRect r = edit->CaretRect();
    const TRect client = edit->GetClientRect();
    r.left += client.left, r.right += client.left, r.top += client.top, r.bottom += client.top;
    main().SetSelectionBounds(0, 1, 0, 1);
    edit->CalculateCaretPos();
    return r;
  }
  // The screen point a few pixels into the line of a caret rectangle.
  TPoint ScreenAt(const TRect& caret) { return edit->ClientToScreen(TPoint{caret.left, caret.top + 5}); }
  zt::TZTDragDropCaretInfo* Info() { return main().EditData().GetDragDropCaretInfo(); }

  TMemoryDataObject text;
  static constexpr UINT kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
};

TEST_F(PageDropCaretTest, TheDropCaretIsDrawnOnTheSecondPageAndErasedAfterTheDrop) {
  ASSERT_EQ(edit->PageCount(), 2);
  TNMBDropTarget* target = edit->DropTarget();
  ASSERT_NE(target, nullptr);
  // Three characters into the second line that page 2 shows.
  const zt::TZTDrawLineInfo& line = *doc().DrawItems[18];
  ASSERT_EQ(line.ItemNo, 2);
  ASSERT_EQ(edit->GetZTPageNoEx(18), 2);
  const Integer offs = line.Offs + 3;
  const TRect caret = CaretAt(offs);
  ASSERT_NE(caret.left, -1);

  UINT effect = kAll;
  target->DragEnter(text, 0, ScreenAt(caret), effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  ASSERT_NE(Info(), nullptr);
  EXPECT_EQ(Info()->ItemNo, 2);
  EXPECT_EQ(Info()->ItemOffs, offs);
  const TRect dd = edit->PaintedDDCaretRect();
  // A zero-wide line where the caret would stand, over the line's height, on page 2.
  EXPECT_EQ(dd.left, dd.right);
  EXPECT_NEAR(dd.left, caret.left, 1);
  EXPECT_EQ(dd.top, caret.top);
  EXPECT_EQ(dd.bottom, caret.bottom);
  EXPECT_EQ(dd.bottom - dd.top, 15);
  TRect page2 = edit->GetPageClientRect(2);
  const TRect client = edit->GetClientRect();
  page2.left += client.left, page2.right += client.left, page2.top += client.top, page2.bottom += client.top;
  EXPECT_TRUE(dd.left > page2.left && dd.left < page2.right && dd.top > page2.top && dd.bottom < page2.bottom);

  // Dragging on by one character moves it 10 pixels right; a repaint keeps it.
  const TRect next = CaretAt(offs + 1);
  effect = kAll;
  target->DragOver(0, ScreenAt(next), effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(edit->PaintedDDCaretRect().left, dd.left + 10);
  edit->UpdateRect(edit->GetClientRect());
  EXPECT_EQ(edit->PaintedDDCaretRect().left, dd.left + 10);

  effect = kAll;
  target->Drop(text, 0, ScreenAt(next), effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(Info(), nullptr);
  EXPECT_TRUE(edit->PaintedDDCaretRect() == TRect{});
  const std::u16string after = doc().GetItemTextW(2);
  EXPECT_EQ(after.substr(static_cast<std::size_t>(offs), 1), u"x");
}

TEST_F(PageDropCaretTest, LeavingRemovesTheDropCaret) {
  TNMBDropTarget* target = edit->DropTarget();
  ASSERT_NE(target, nullptr);
  const TRect caret = CaretAt(3);
  UINT effect = kAll;
  target->DragEnter(text, 0, ScreenAt(caret), effect);
  ASSERT_FALSE(edit->PaintedDDCaretRect() == TRect{});
  target->DragLeave();
  EXPECT_EQ(Info(), nullptr);
  EXPECT_TRUE(edit->PaintedDDCaretRect() == TRect{});
}

}  // namespace
}  // namespace nmb::test
