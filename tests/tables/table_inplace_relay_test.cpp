// The cell editor reports the pointer to the viewer that holds its table: presses and releases
// arrive there as deferred item events (after the message that caused them), moves, drags over
// it and drops at once, each in the holding viewer's client coordinates.
#include "platform/ui/input_state.h"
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
  platform::TComponent dragSource, dropTarget;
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

// The root viewer hears of a click in the cell, and of a double click on a word there, once the
// message that caused it is through.
TEST_F(InplaceRelayTest, ClicksAndDoubleClickedWordsReachTheRootViewerAfterTheMessage) {
  Lines seen;
  edit->OnClick = [&](platform::TObject* sender) { seen.push_back(sender == edit.get() ? "click" : "click?"); };
  edit->OnZTDblClick = [&](TCustomZentrova* sender, const std::u16string& word, Integer) {
    seen.push_back((sender == edit.get() ? "word " : "word? ") + std::string(word.begin(), word.end()));
  };
  editor->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakeLParam(3, 4));
  editor->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(3, 4));
  EXPECT_TRUE(seen.empty());
  H().Pump();
  EXPECT_EQ(seen, (Lines{"click"}));
  seen.clear();
  // Cell (1, 1) holds "e"; the double click finds its word under the pointer.
  platform::SetCursorPos(editor->ClientToScreen(platform::TPoint{3, 6}));
  editor->Perform(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, platform::MakeLParam(3, 6));
  editor->Perform(platform::WM_LBUTTONUP, 0, platform::MakeLParam(3, 6));
  EXPECT_TRUE(seen.empty());
  H().Pump();
  EXPECT_EQ(seen, (Lines{"word e"}));
}

// A drag over the cell editor is the holding viewer's to accept: its handler sees the point in
// its own coordinates with the drag's state and gives the answer; without one nothing is taken.
TEST_F(InplaceRelayTest, DragsOverTheEditorAreAcceptedOrRefusedByTheHoldingViewer) {
  bool refuse = false;
  edit->OnDragOver = [&](TCustomZentrova* sender, platform::TObject* source, Integer x, Integer y,
                         platform::TDragState state, bool& accept) {
    EXPECT_TRUE(accept);
    const char* name = state == platform::dsDragEnter ? "enter" : state == platform::dsDragLeave ? "leave" : "over";
    Log(source == &dragSource ? name : "over?", sender, x, y, -1, platform::mbLeft);
    if (refuse) accept = false;
  };
  bool accept = false;
  editor->DragOver(&dragSource, 1, 2, platform::dsDragEnter, accept);
  EXPECT_TRUE(accept);
  refuse = true;
  editor->DragOver(&dragSource, 6, 8, platform::dsDragMove, accept);
  EXPECT_FALSE(accept);
  editor->DragOver(&dragSource, 30, 1, platform::dsDragLeave, accept);
  EXPECT_EQ(log, (Lines{"enter@1,2", "over@6,8", "leave@30,1"}));
  edit->OnDragOver = nullptr;
  accept = true;
  editor->DragOver(&dragSource, 1, 1, platform::dsDragMove, accept);
  EXPECT_FALSE(accept);
  EXPECT_EQ(log.size(), 3u);
}

// Moves arrive at once; a control dropped on the cell editor, and the end of a control drag
// from it, are the root viewer's deferred events: after the current message, in its client
// coordinates, carrying the dragged component (none once it is gone).
TEST_F(InplaceRelayTest, MovesArriveAtOnceAndDropsAndDragEndsAfterTheMessage) {
  edit->OnEndDrag = [this](TCustomZentrova* sender, platform::TObject* target, Integer x, Integer y) {
    Log(target == &dropTarget ? "end" : target ? "end?" : "end nowhere", sender, x, y, -1, platform::mbLeft);
  };
  edit->OnDragDrop = [this](TCustomZentrova* sender, platform::TObject* source, Integer x, Integer y) {
    Log(source == &dragSource ? "drop" : source ? "drop?" : "drop of nothing", sender, x, y, -1, platform::mbLeft);
  };
  editor->Perform(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(7, 1));
  EXPECT_EQ(log, (Lines{"move@7,1"}));
  editor->DragDrop(&dragSource, 4, 9);
  editor->DoEndDrag(&dropTarget, 2, 3);
  EXPECT_EQ(log, (Lines{"move@7,1"}));
  H().Pump();
  EXPECT_EQ(log, (Lines{"move@7,1", "drop@4,9", "end@2,3"}));
  // A dragged component freed before the message arrives is not handed on.
  log.clear();
  {
    platform::TComponent gone;
    editor->DragDrop(&gone, 1, 1);
  }
  H().Pump();
  EXPECT_EQ(log, (Lines{"drop of nothing@1,1"}));
  // Without handlers on the holding viewer nothing is reported and nothing fails.
  log.clear();
  edit->OnMouseMove = nullptr;
  edit->OnDragDrop = nullptr;
  edit->OnEndDrag = nullptr;
  editor->Perform(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(1, 1));
  editor->DragDrop(&dragSource, 1, 1);
  editor->DoEndDrag(nullptr, 1, 1);
  H().Pump();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zt::table_test
