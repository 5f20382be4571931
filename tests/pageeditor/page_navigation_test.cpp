// Item positions on the pages, the search for items of a kind through table cells, the caret in
// page units, saving and restoring the caret, and deleting what a page shows, over a small
// document with a fixed-advance font (17 lines of 15 pixels a page, margins of 20 pixels).
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/input_method.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

class PageNavigationTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
  }
  // "document:item" with the document named: "main" or "cell r,c" of the table at item 2.
  std::string Where(zt::TCustomZTData* data, Integer itemNo) {
    if (data == &doc()) return "main:" + std::to_string(itemNo);
    auto& table = static_cast<zt::TZTTableItemInfo&>(*doc().GetItem(2));
    Integer r = -1, c = -1;
    table.GetCellPosition(dynamic_cast<zt::TZTTableCellData*>(data->GetSourceZTData()), r, c);
    return "cell " + std::to_string(r) + "," + std::to_string(c) + ":" + std::to_string(itemNo);
  }
};

TEST_F(PageNavigationTest, AnItemSplitOverTwoPagesHasEachCornerOnItsOwnPage) {
  Lines(2);
  Para(20);  // lines 2 to 21: 15 lines on page 1, 5 on page 2
  Paginate();
  ASSERT_EQ(edit->PageCount(), 2);
  TRect r;
  Integer b = -1, e = -1;
  ASSERT_TRUE(edit->GetItemBounds100(&doc(), 2, r, b, e, -1));
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e, 2);
  // Top-left: two lines below page 1's text top; bottom-right: five lines below page 2's.
  EXPECT_EQ(r.top - edit->GetHeaderOffs(), 2 * 15 + doc().DrawItems[0]->Top - edit->Pages().FZTPageRectArray[0].top);
  EXPECT_EQ(r.bottom - edit->GetHeaderOffs(),
            doc().DrawItems[21]->Top + 15 - edit->Pages().FZTPageRectArray[1].top);
  // The sixteenth drawing item of the paragraph lies on page 2.
  ASSERT_TRUE(edit->GetItemBounds100(&doc(), 2, r, b, e, 15));
  EXPECT_EQ(b, 2);
  EXPECT_EQ(e, 2);
  Integer first = 0, last = 0;
  ASSERT_TRUE(edit->GetItemPages(&doc(), 0, first, last, -1));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(edit->GetPageNo(&doc(), 2, 1), 1);
  EXPECT_EQ(edit->GetPageNo(&doc(), 2, doc().GetOffsAfterItem(2)), 2);
  EXPECT_FALSE(edit->GetItemBounds100(nullptr, 0, r, b, e, 0));
  EXPECT_FALSE(edit->GetItemBounds100(&doc(), -1, r, b, e, 0));
  EXPECT_TRUE(edit->GetItemBounds(&doc(), 99, 0) == (TRect{-1, -1, -1, -1}));
}

TEST_F(PageNavigationTest, SearchesEnterTableCellsInReadingOrder) {
  Lines(2);
  Table({1, 2});
  Lines(2);
  Paginate();
  zt::TCustomZTData* data = &doc();
  Integer itemNo = 1;
  std::vector<std::string> forward;
  while (edit->FindNextItem({}, data, itemNo)) forward.push_back(Where(data, itemNo));
  EXPECT_EQ(forward, (std::vector<std::string>{"cell 0,0:0", "cell 1,0:0", "cell 1,0:1", "main:3", "main:4"}));
  data = &doc();
  itemNo = 4;
  std::vector<std::string> backward;
  while (edit->FindPriorItem({0}, data, itemNo)) backward.push_back(Where(data, itemNo));
  EXPECT_EQ(backward, (std::vector<std::string>{"main:3", "cell 1,0:1", "cell 1,0:0", "cell 0,0:0", "main:1",
                                                "main:0"}));
  data = &doc();
  itemNo = 0;
  EXPECT_FALSE(edit->FindNextHyperlink(data, itemNo));
  EXPECT_FALSE(edit->FindNextCheckpoint(data, itemNo, false));
}

TEST_F(PageNavigationTest, HeadingSearchesPassOverTheHeadingHoldingTheStart) {
  style.ParaStyles()->Items(kKeepNext)->SetOutlineLevel(1);
  main().AddNL(u"intro", 0, kPlain);
  main().AddNL(u"First", 0, kKeepNext);   // 1
  main().AddNL(u" heading", 1, -1);       // 2, same paragraph
  main().AddNL(u"text", 0, kPlain);       // 3
  main().AddNL(u"Second", 0, kKeepNext);  // 4
  main().AddNL(u" heading", 1, -1);       // 5
  Paginate();
  zt::TCustomZTData* data = &doc();
  Integer itemNo = 2;
  ASSERT_TRUE(edit->FindNextHeading(data, itemNo));
  EXPECT_EQ(itemNo, 4);
  itemNo = 5;
  ASSERT_TRUE(edit->FindPriorHeading(data, itemNo));
  EXPECT_EQ(itemNo, 1);
  itemNo = 4;  // the heading's own start: the one before it
  ASSERT_TRUE(edit->FindPriorHeading(data, itemNo));
  EXPECT_EQ(itemNo, 1);
  EXPECT_FALSE(edit->FindPriorHeading(data, itemNo));
}

TEST_F(PageNavigationTest, TheCaretInMillimetresFromThePageCorner) {
  Lines(30);
  Paginate();
  zt::SetSelectionBounds(doc(), 20, 3, 20, 3);  // page 2, its fourth line, after two characters
  edit->CalculateCaretPos();
  TZTLength x = 0, y = 0;
  ASSERT_TRUE(edit->GetCaretPosInUnits(zt::ztuPixels, x, y));
  const TZTLength px = x, py = y;
  EXPECT_EQ(px, 20 + 20);
  EXPECT_EQ(py, doc().DrawItems[20]->Top - edit->Pages().FZTPageRectArray[1].top + 20);
  ASSERT_TRUE(edit->GetCaretPosInUnits(zt::ztuMillimeters, x, y));
  EXPECT_NEAR(x, px * 25.4 / 96, 1e-6);
  EXPECT_NEAR(y, py * 25.4 / 96, 1e-6);
}

TEST_F(PageNavigationTest, TheCaretIsSavedAndRestoredAlsoInACell) {
  Lines(1);
  Lines(1);
  zt::TZTTableItemInfo& table = Table({2, 1});
  Paginate();
  zt::SetSelectionBounds(doc(), 0, 2, 1, 3);
  const TDataCaretPos saved = edit->SaveCaretPos();
  EXPECT_EQ(saved.ZTData, &doc());
  table.EditCell(1, 0);
  EXPECT_NE(main().TopLevelEditor(), &main());
  edit->RestoreCaretPos(saved);
  Integer s = -1, so = 0, e = -1, eo = 0;
  zt::GetSelectionBounds(*main().TopLevelEditor()->ZTData, s, so, e, eo, false);
  EXPECT_EQ(main().TopLevelEditor(), &main());
  EXPECT_EQ(std::vector<Integer>({s, so, e, eo}), std::vector<Integer>({0, 2, 1, 3}));
  // Into the cell from the main document (row 0 holds two lines).
  table.EditCell(0, 0);
  zt::SetSelectionBounds(*main().TopLevelEditor()->ZTData, 1, 1, 1, 2);
  const TDataCaretPos inCell = edit->SaveCaretPos();
  EXPECT_NE(inCell.ZTData, &doc());
  edit->RestoreCaretPos(saved);
  EXPECT_EQ(main().TopLevelEditor(), &main());
  edit->RestoreCaretPos(inCell);
  Integer r = -1, c = -1;
  EXPECT_NE(table.GetEditedCell(r, c), nullptr);
  EXPECT_EQ(r, 0);
  zt::GetSelectionBounds(*main().TopLevelEditor()->ZTData, s, so, e, eo, false);
  EXPECT_EQ(std::vector<Integer>({s, so, e, eo}), std::vector<Integer>({1, 1, 1, 2}));
}

TEST_F(PageNavigationTest, DeletingAPageTakesItsLinesInOneUndoableStep) {
  for (Integer i = 0; i < 40; ++i) main().AddNL(u"line" + std::u16string(1, u'a' + i % 26), 0, 0);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 3);
  edit->DeletePage(2);  // lines 17 to 33
  Paginate();
  EXPECT_EQ(doc().ItemCount(), 40 - 17);
  EXPECT_EQ(doc().GetItemTextW(16), u"lineq");
  EXPECT_EQ(doc().GetItemTextW(17), u"linei");  // line 34
  edit->DeletePage(0);
  edit->DeletePage(9);
  EXPECT_EQ(doc().ItemCount(), 40 - 17);
  main().Undo();
  EXPECT_EQ(doc().ItemCount(), 40);
  EXPECT_EQ(doc().GetItemTextW(17), u"liner");
}

}  // namespace
}  // namespace nmb::test

namespace nmb::test {
namespace {

// The composition window sits at the caret the page editor paints, carried into the inner
// editor's client coordinates; a Korean layout gets the area from the caret down; the font
// follows the zoom.
TEST_F(PageNavigationTest, TheCompositionWindowFollowsThePaintedCaret) {
  Lines(30);
  Paginate();
  zt::SetSelectionBounds(doc(), 20, 3, 20, 3);
  edit->CalculateCaretPos();
  main().HandleNeeded();
  edit->Perform(WM_NMBIMEPOSITION, 0, 0);
  auto ime = [&] { return ImeWindowState(main().Handle()); };  // a copy: a reset drops the state
  ASSERT_TRUE(ime().hasWindow);
  const TPoint caret = main().ScreenToClient(edit->ClientToScreen(edit->CaretPos()));
  EXPECT_EQ(ime().window.ptCurrentPos, caret);
  EXPECT_EQ(ime().window.dwStyle, CFS_RECT);
  EXPECT_EQ(ime().window.rcArea.Width(), edit->GetClientWidth());
  SetKeyboardLayoutLanguage(LANG_KOREAN_LAYOUT);
  edit->Perform(WM_NMBIMEPOSITION, 0, 0);
  EXPECT_EQ(ime().window.rcArea.left, caret.x);
  EXPECT_EQ(ime().window.rcArea.top, caret.y + 1);
  ResetInputMethod();
  edit->Perform(WM_IME_STARTCOMPOSITION, 0, 0);
  ASSERT_TRUE(ime().hasFont);
  const Integer height100 = ime().font.lfHeight;
  edit->ViewProperty().SetZoomPercent(200);
  edit->Perform(WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_EQ(ime().font.lfHeight, 2 * height100);
  edit->ViewProperty().SetZoomPercent(25);  // never below half size
  edit->Perform(WM_IME_STARTCOMPOSITION, 0, 0);
  EXPECT_EQ(ime().font.lfHeight, RoundInt(height100 * 0.5));
}

}  // namespace
}  // namespace nmb::test
