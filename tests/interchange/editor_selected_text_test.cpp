// The editor's selected text (GetSelText) with the plain-text writer installed, after
// selections made through the selection API and with the mouse in the headless back end: the
// selected part of the text, a word picked in a table cell's editor, and every cell of a table
// in a selection over it, also after one of its cells was edited in place.
#include <gtest/gtest.h>

#include <string>

#include "interchange/document_interchange.h"
#include "tests/tables/table_editing_support.h"

namespace zt {
namespace {

class EditorSelectedText : public table_test::TableEditorFixture {
 protected:
  void SetUp() override {
    InstallDocumentInterchange();
    TableEditorFixture::SetUp();
    edit->Log().passThrough = true;
  }
  std::string Selected() { return edit_test::Utf8(edit->GetSelText()); }
  void Drag(Integer x1, Integer y1, Integer x2, Integer y2) {
    H().MouseDown(platform::mbLeft, edit->ClientToScreen(platform::TPoint{x1, y1}));
    H().Pump();
    H().MouseMove(edit->ClientToScreen(platform::TPoint{x2, y2}));
    H().Pump();
    H().MouseUp(platform::mbLeft, edit->ClientToScreen(platform::TPoint{x2, y2}));
    H().Pump();
    H().Advance(1000);  // the next press is no double click
  }
};

const char* const kWhole = "before\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nafter";

TEST_F(EditorSelectedText, FollowsSelectionsMadeThroughTheAPI) {
  edit->SetSelectionBounds(0, 2, 0, 5);
  EXPECT_EQ(Selected(), "efo");
  edit->SelectAll();
  EXPECT_EQ(Selected(), kWhole);
  edit->SetSelectionBounds(2, 3, 2, 3);
  EXPECT_EQ(Selected(), "");
}

TEST_F(EditorSelectedText, FollowsSelectionsMadeWithTheMouse) {
  // The first line, "before" from x 5 on in characters 10 pixels wide: a drag over two of its
  // letters selects them.
  Drag(17, 8, 37, 8);
  EXPECT_EQ(Selected(), "ef");
  // In a cell (the first, from y 20 on) the press opens the cell's editor and the drag selects
  // there, word by word: the editor answers with the cell editor's selection.
  table_test::SetText(*table->GetCells(0, 0), u"abcdefgh");
  edit->Format();
  Drag(12, 28, 60, 28);
  ASSERT_NE(edit->TopLevelEditor(), edit.get());
  EXPECT_EQ(Selected(), "abcdefgh");
}

TEST_F(EditorSelectedText, CoversEveryCellAfterOneWasEditedInPlace) {
  table_test::SetText(*table->GetCells(0, 0), u"abcdefgh");
  edit->Format();
  const std::string whole = "before\r\nabcdefgh" + std::string(kWhole).substr(9);
  edit->SelectAll();
  ASSERT_EQ(Selected(), whole);
  // A click into the first cell opens its editor.
  H().MouseDown(platform::mbLeft, edit->ClientToScreen(platform::TPoint{12, 28}));
  H().MouseUp(platform::mbLeft, edit->ClientToScreen(platform::TPoint{12, 28}));
  H().Pump();
  ASSERT_NE(edit->TopLevelEditor(), edit.get());
  // A selection in the text before the table ends the cell's editing.
  edit->SetSelectionBounds(0, 1, 0, 4);
  EXPECT_EQ(Selected(), "bef");
  EXPECT_EQ(edit->TopLevelEditor(), edit.get());
  edit->SelectAll();
  EXPECT_EQ(Selected(), whole);
  edit->SetSelectionBounds(0, 1, 2, 6);
  EXPECT_EQ(Selected(), whole);
}

}  // namespace
}  // namespace zt
