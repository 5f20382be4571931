// PgUp and PgDn over a multi-page document with a fixed-advance font: the screen-sized step at
// each zoom, the kept column, the probe search past the document's end, Ctrl+PgUp/PgDn by
// pages, and the selection Shift extends, also out of a table cell.
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "tables/table_inplace_edit.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// Key presses through the main editor's key-down handling, and the caret or selection read back.
class PageKeysBase : public PaginatorTest {
 protected:
  void CaretAt(Integer itemNo, Integer offs) {
    zt::SetSelectionBounds(doc(), itemNo, offs, itemNo, offs);
    edit->CalculateCaretPos();
  }
  void Press(Word key, TShiftState shift = {}) {
    TZentrovaEdit* m = &main();
    m->OnKeyDown(m, key, shift);
    H().Pump();
  }
  // "item:offset" of the caret in the innermost editor, or "start-end" of a selection.
  std::string Caret() {
    zt::TCustomZentrovaEdit* inner = main().TopLevelEditor();
    Integer s = -1, so = 0, e = -1, eo = 0;
    zt::GetSelectionBounds(*inner->ZTData, s, so, e, eo, false);
    if (s == e && so == eo) return std::to_string(s) + ":" + std::to_string(so);
    return std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" + std::to_string(eo);
  }
};

// 60 one-line paragraphs of 30 characters, except paragraph 19, which holds "ab". The client
// area is 300 pixels high: at zoom 100 a page key moves 270 document pixels, 18 lines.
class PageKeysTest : public PageKeysBase {
 protected:
  void SetUp() override {
    PageKeysBase::SetUp();
    SetSize(850, 317);
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    for (Integer i = 0; i < 60; ++i) main().AddNL(i == 19 ? u"ab" : std::u16string(30, u'x'), 0, 0);
    Paginate();
    ASSERT_EQ(edit->GetClientHeight(), 300);
    ASSERT_EQ(edit->PageCount(), 4);
  }
};

TEST_F(PageKeysTest, PageDownMovesByNinetyPercentOfTheVisibleHeightAndKeepsTheColumn) {
  CaretAt(0, 21);  // after 20 characters
  // 15 + 270 below the first line's top: line 19, which is too short and takes the caret to
  // its end; the next press goes on from the remembered column, 18 lines further down.
  Press(VK_NEXT);
  EXPECT_EQ(Caret(), "19:3");
  Press(VK_NEXT);
  EXPECT_EQ(Caret(), "38:21");
  Press(VK_PRIOR);
  EXPECT_EQ(Caret(), "21:21");
  EXPECT_EQ(edit->CurrentPage(), 2);
}

TEST_F(PageKeysTest, AtZoomTwoHundredTheStepIsHalfAsLong) {
  edit->ViewProperty().SetZoomPercent(200);
  CaretAt(0, 1);
  Press(VK_NEXT);  // round(300 x 90 / 200) = 135 pixels: 9 lines below the caret's bottom
  EXPECT_EQ(Caret(), "10:1");
}

TEST_F(PageKeysTest, NothingBelowTheLastLineLeavesTheCaretWhereItIs) {
  CaretAt(59, 4);
  Press(VK_NEXT);
  EXPECT_EQ(Caret(), "59:4");
  CaretAt(0, 4);
  Press(VK_PRIOR);
  EXPECT_EQ(Caret(), "0:4");
}

TEST_F(PageKeysTest, ShiftExtendsTheSelectionFromWhereItStarted) {
  CaretAt(2, 5);
  Press(VK_NEXT, {ssShift});
  EXPECT_EQ(Caret(), "2:5-21:5");
  Press(VK_NEXT, {ssShift});
  EXPECT_EQ(Caret(), "2:5-40:5");
}

TEST_F(PageKeysTest, CtrlMovesByPagesAndShiftSelectsAlong) {
  CaretAt(3, 2);
  Press(VK_NEXT, {ssCtrl});
  EXPECT_EQ(Caret(), "17:1");  // the first line of page 2
  EXPECT_EQ(edit->CurrentPage(), 2);
  Press(VK_NEXT, {ssCtrl, ssShift});
  EXPECT_EQ(Caret(), "17:1-34:1");
  Press(VK_PRIOR, {ssCtrl});
  EXPECT_EQ(edit->CurrentPage(), 2);
}

using PageKeysTableTest = PageKeysBase;

TEST_F(PageKeysTableTest, ShiftPageDownOutOfACellSelectsTheTableWhole) {
  SetSize(850, 117);  // 100 pixels high: 90 pixels, 6 lines, a step
  edit->ViewProperty().SetZoomPercent(100);
  main().Clear();
  Lines(2);
  zt::TZTTableItemInfo& table = Table({1, 1});
  Lines(12);
  Paginate();
  table.EditCell(0, 0);
  Integer row = -1, col = -1;
  zt::TZTTableInplaceEdit* cellEditor = table.GetEditedCell(row, col);
  ASSERT_NE(cellEditor, nullptr);
  zt::SetSelectionBounds(*cellEditor->ZTData, 0, 2, 0, 2);
  edit->CalculateCaretPos();
  Press(VK_NEXT, {ssShift});
  // The caret leaves the cell for a line below the table; the main document's selection runs
  // from before the table to the caret.
  Integer openRow = -1;
  EXPECT_EQ(table.GetEditedCell(openRow, col), nullptr);
  const std::string caret = Caret();
  EXPECT_EQ(caret.substr(0, 4), "2:0-") << caret;
  EXPECT_GT(std::stoi(caret.substr(4)), 2) << caret;
}

// Five lines, a table of 30 one-line rows that runs over pages 1 to 3, twenty lines: Ctrl+PgDn
// and Ctrl+PgUp visit every page, a page that starts inside the table in the cell editor of its
// first row.
TEST_F(PageKeysTableTest, CtrlPageDownAndUpVisitEveryPageOfATable) {
  SetSize(850, 317);
  edit->ViewProperty().SetZoomPercent(100);
  main().Clear();
  Lines(5);
  zt::TZTTableItemInfo& table = Table(std::vector<Integer>(30, 1));
  Lines(20);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 4);
  auto where = [&] {
    Integer row = -1, col = -1;
    const bool inCell = table.GetEditedCell(row, col) && main().TopLevelEditor() != &main();
    return std::to_string(edit->CurrentPage()) + (inCell ? " row " + std::to_string(row) : " text");
  };
  auto start = [&](Integer page) {
    const Integer row = edit->GetPageStartTableRow(page);
    return std::to_string(page) + (edit->GetPageStartTableItem(page) >= 0 ? " row " + std::to_string(row) : " text");
  };
  CaretAt(0, 1);
  std::vector<std::string> visited;
  for (int i = 0; i < 3; ++i) {
    Press(VK_NEXT, {ssCtrl});
    visited.push_back(where());
  }
  for (int i = 0; i < 3; ++i) {
    Press(VK_PRIOR, {ssCtrl});
    visited.push_back(where());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{start(2), start(3), start(4), start(3), start(2), start(1)}));
  EXPECT_EQ(start(2).substr(0, 6), "2 row ");
  EXPECT_EQ(Caret(), "0:1");  // the start of the first line
}

}  // namespace
}  // namespace nmb::test
