// Middle-button panning from a table's cell editor: a middle press on the cell editor pans the
// editor that holds the table, not the cell. The panning window shows centred at the press point,
// the cell editor stays open, and while the pointer stands below the window the holding editor
// scrolls down, faster the farther away, above it up, and not at all within it. A press of any
// button or a key ends panning, and so does releasing the middle button after the pointer left
// the window; a middle click without moving keeps panning. No panning starts while a control is
// dragged.
#include <functional>

#include "platform/ui/control_types.h"
#include "platform/ui/panning_window.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using platform::TPoint;

// The table between two paragraphs, then enough lines for the holding editor to scroll.
class CellPanningTest : public TableEditorFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    AddDocument();
    for (int i = 0; i < 80; ++i) Doc().AddNL(u"line", 0, 0);
    Ready();
    table->EditCell(1, 1);
    Integer row = -1, col = -1;
    cell = table->GetEditedCell(row, col);
    ASSERT_NE(cell, nullptr);
    H().Pump();
    press = cell->ClientToScreen(TPoint{4, 4});
  }
  void TearDown() override {
    platform::StopPanning();
    TableEditorFixture::TearDown();
  }
  // Starts panning with a middle click in the cell (press and release where it was).
  void StartInCell() {
    H().Click(platform::mbMiddle, press);
    H().Pump();
    ASSERT_EQ(platform::PanningControl(), edit.get());
  }
  // How many units the holding editor scrolls while the pointer stands `dy` below the press
  // point for `ms`.
  Integer ScrolledWith(Integer dy, Integer ms) {
    H().MouseMove(TPoint{press.x, press.y + dy});
    H().Pump();
    const Integer before = edit->VScrollPos();
    H().Advance(ms);
    return edit->VScrollPos() - before;
  }
  bool CellStillOpen() {
    Integer row = -1, col = -1;
    return table->GetEditedCell(row, col) == cell;
  }

  TZTTableInplaceEdit* cell = nullptr;
  TPoint press;
};

TEST_F(CellPanningTest, AMiddleClickInTheCellPansTheHoldingEditorTowardThePointer) {
  StartInCell();
  const Integer half = platform::kPanningWindowSize / 2;
  EXPECT_EQ(platform::PanningWindowBounds(),
            (platform::TRect{press.x - half, press.y - half, press.x + half, press.y + half}));
  EXPECT_TRUE(CellStillOpen());
  EXPECT_EQ(H().Cursor(), platform::crSizeAll);

  EXPECT_EQ(ScrolledWith(half - 2, 500), 0);  // within the window
  const Integer near = ScrolledWith(half + 20, 1000);
  EXPECT_EQ(H().Cursor(), platform::crSizeNS);
  const Integer far = ScrolledWith(half + 60, 1000);
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 2 * near);  // faster the farther away
  EXPECT_LT(ScrolledWith(-(half + 40), 500), 0);
  EXPECT_TRUE(CellStillOpen());
}

TEST_F(CellPanningTest, PressesKeysAndADraggedMiddleButtonEndPanning) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const TPoint below{press.x, press.y + 80};
  const Case cases[] = {
      {"left press", [&] { H().Click(platform::mbLeft, below); }},
      {"right press", [&] { H().Click(platform::mbRight, below); }},
      {"key", [&] { H().PressKey(platform::VK_DOWN); }},
      {"middle press, drag and release", [&] { H().MouseUp(platform::mbMiddle, below); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    H().MouseDown(platform::mbMiddle, press);
    H().Pump();
    ASSERT_EQ(platform::PanningControl(), edit.get());
    H().MouseMove(below);
    H().Advance(200);
    ASSERT_EQ(platform::PanningControl(), edit.get());
    const Integer caretItem = cell->EditData().CaretDrawItemNo, caretOffset = cell->EditData().CaretOffs;
    c.end();
    H().Pump();
    EXPECT_EQ(platform::PanningControl(), nullptr);
    EXPECT_EQ(platform::PanningWindowBounds(), platform::TRect{});
    // What ended panning did nothing else in the cell.
    ASSERT_TRUE(CellStillOpen());
    EXPECT_EQ(cell->EditData().CaretDrawItemNo, caretItem);
    EXPECT_EQ(cell->EditData().CaretOffs, caretOffset);
    const Integer at = edit->VScrollPos();
    H().Advance(500);
    EXPECT_EQ(edit->VScrollPos(), at);
    EXPECT_NE(H().Cursor(), platform::crSizeNS);
    edit->SetVScrollPos(0);
  }
}

TEST_F(CellPanningTest, AMiddleClickWithoutMovingKeepsPanningUntilTheNextPress) {
  StartInCell();
  H().Advance(1000);
  EXPECT_EQ(platform::PanningControl(), edit.get());
  EXPECT_GT(ScrolledWith(60, 500), 0);
  H().Click(platform::mbMiddle, TPoint{press.x, press.y + 60});
  H().Pump();
  EXPECT_EQ(platform::PanningControl(), nullptr);
}

TEST_F(CellPanningTest, NoPanningStartsWhileAControlIsDragged) {
  platform::TCustomControl dragged;
  dragged.SetParent(form.get());
  dragged.SetBounds(450, 10, 40, 40);
  dragged.BeginDrag(false, 50);
  H().MouseDown(platform::mbMiddle, press);
  H().Pump();
  EXPECT_EQ(platform::PanningControl(), nullptr);
  dragged.EndDrag(false);
  H().MouseUp(platform::mbMiddle, press);
  H().Pump();
}

}  // namespace
}  // namespace zt::table_test
