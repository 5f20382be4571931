// The cell editor reports the pointer to the viewer that holds its table: presses and releases
// arrive there as deferred item events (after the message that caused them), moves and drops at
// once, each in the holding viewer's client coordinates.
#include "platform/ui/message_queue.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

class InplaceRelayTest : public TableEditorFixture {
 protected:
  void SetUp() override {
    TableEditorFixture::SetUp();
    edit->OnZTMouseDown = [this](TCustomZentrova* sender, platform::TMouseButton button, platform::TShiftState,
                                 Integer itemNo, Integer x, Integer y) {
      Log("down", sender, x, y, itemNo, button);
    };
    edit->OnZTMouseUp = [this](TCustomZentrova* sender, platform::TMouseButton button, platform::TShiftState,
                               Integer itemNo, Integer x, Integer y) { Log("up", sender, x, y, itemNo, button); };
    edit->OnMouseMove = [this](platform::TObject* sender, platform::TShiftState, Integer x, Integer y) {
      Log("move", sender, x, y, -1, platform::mbLeft);
    };
    edit->OnDragDrop = [this](TCustomZentrova* sender, platform::TObject* source, Integer x, Integer y) {
      Log(source == &dragSource ? "drop" : "drop?", sender, x, y, -1, platform::mbLeft);
    };
    table->EditCell(1, 1);
    Integer row = -1, col = -1;
    editor = table->GetEditedCell(row, col);
    ASSERT_NE(editor, nullptr);
    // Nothing of the opening reaches the log.
    H().Pump();
    log.clear();
  }
  // "what@x,y" in the holding viewer's coordinates, relative to the editor's place; item and
  // button when they matter.
  void Log(const char* what, platform::TObject* sender, Integer x, Integer y, Integer itemNo,
           platform::TMouseButton button) {
    std::string line = std::string(what) + "@" + std::to_string(x - editor->Left()) + "," +
                       std::to_string(y - editor->Top());
    if (itemNo >= 0) line += " item" + std::to_string(itemNo);
    if (button == platform::mbRight) line += " right";
    if (sender != edit.get()) line += " from another sender";
    log.push_back(line);
  }

  TZTTableInplaceEdit* editor = nullptr;
  platform::TObject dragSource;
  Lines log;
};

TEST_F(InplaceRelayTest, PressesAndReleasesArriveAfterTheMessageAsTheTablesItemEvents) {
  ASSERT_GT(editor->Left() + editor->Top(), 0);
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakeLParam(3, 4));
  editor->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(5, 6));
  // Deferred: nothing of the relay yet. (The left press started a cell selection, so the
  // release also ran the holding viewer's own mouse-up at once, over the table.)
  EXPECT_EQ(log, (Lines{"up@5,6 item1"}));
  log.clear();
  H().Pump();
  // The table is item 1 of the holding document.
  EXPECT_EQ(log, (Lines{"down@3,4 item1", "up@5,6 item1"}));
  log.clear();
  editor->Perform(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, platform::MakeLParam(2, 2));
  editor->Perform(platform::WM_RBUTTONUP, 0, platform::MakeLParam(2, 2));
  H().Pump();
  EXPECT_EQ(log, (Lines{"down@2,2 item1 right", "up@2,2 item1 right"}));
}

TEST_F(InplaceRelayTest, MovesAndDropsArriveAtOnceInTheHoldersCoordinates) {
  editor->Perform(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(7, 1));
  EXPECT_EQ(log, (Lines{"move@7,1"}));
  editor->DragDrop(&dragSource, 4, 9);
  EXPECT_EQ(log, (Lines{"move@7,1", "drop@4,9"}));
  // Without handlers on the holding viewer nothing is reported and nothing fails.
  edit->OnMouseMove = nullptr;
  edit->OnDragDrop = nullptr;
  editor->Perform(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(1, 1));
  editor->DragDrop(&dragSource, 1, 1);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace zt::table_test
