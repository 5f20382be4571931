// The paginator: page records of small documents laid out with a fixed-advance font (lines 16
// pixels high, 16 lines a page), keep rules, page breaks, floating boxes, footnotes, endnote
// pages, tables split between rows, and documents whose rules can never all be met.
#include <gtest/gtest.h>

#include <functional>

#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

struct PagingCase {
  const char* name;
  std::function<void(PaginatorTest&)> build;
  std::vector<std::string> pages;
};

class PaginatorDumps : public PaginatorTest, public ::testing::WithParamInterface<PagingCase> {};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PaginatorDumps, PageRecords) {
  GetParam().build(*this);
  Paginate();
  EXPECT_EQ(Dump(), GetParam().pages);
}

// Page records as Dump gives them. A page holds 17 lines of 15 pixels (the text column runs
// from y 20 to 280); a slice reaches from its first line's top - 1 to its last line's bottom + 1.
const PagingCase kCases[] = {
    {"PlainTextAcrossPages", [](PaginatorTest& t) { t.Lines(40); },
     {"d0 i0-16 y19-276", "d17 i17-33 y274-531", "d34 i34-39 y529-621"}},
    // Lines 14-18 keep together: all five go to page 2.
    {"KeepTogetherMovesWhole",
     [](PaginatorTest& t) {
       t.Lines(14);
       t.Para(5, kTogether);
       t.Lines(3);
     },
     {"d0 i0-13 y19-231", "d14 i14-17 y229-351"}},
    // A paragraph that keeps together but is longer than a page fills whole pages.
    {"KeepTogetherLongerThanAPage",
     [](PaginatorTest& t) {
       t.Lines(2);
       t.Para(40, kTogether);
     },
     {"d0 i0-1 y19-51", "d2 i2-2 y49-306", "d19 i2-2 y304-561", "d36 i2-2 y559-651"}},
    // Only the first line would stay at the bottom: the paragraph moves.
    {"OrphanMovesTheParagraph",
     [](PaginatorTest& t) {
       t.Lines(16);
       t.Para(3, kWidowOrphan);
     },
     {"d0 i0-15 y19-261", "d16 i16-16 y259-306"}},
    // Widow and orphan control keeps only a paragraph's first line from standing alone: its
    // last line goes over by itself.
    {"WidowGoesOverAlone",
     [](PaginatorTest& t) {
       t.Lines(14);
       t.Para(4, kWidowOrphan);
       t.Lines(2);
     },
     {"d0 i0-14 y19-276", "d17 i14-16 y274-321"}},
    {"TwoLineParagraphsWithWidowOrphanControl",
     [](PaginatorTest& t) {
       for (int n = 0; n < 20; ++n) t.Para(2, kWidowOrphan);
     },
     {"d0 i0-7 y19-261", "d16 i8-15 y259-501", "d32 i16-19 y499-621"}},
    {"KeepWithNextMovesTheHeading",
     [](PaginatorTest& t) {
       t.Lines(16);
       t.Lines(1, kKeepNext);
       t.Para(3);
     },
     {"d0 i0-15 y19-261", "d16 i16-17 y259-321"}},
    // Every paragraph keeps with the next: the chain is given up, pages fill.
    {"KeepWithNextChainLongerThanAPage", [](PaginatorTest& t) { t.Lines(40, kKeepNext); },
     {"d0 i0-16 y19-276", "d17 i17-33 y274-531", "d34 i34-39 y529-621"}},
    // The chain moves from page 1; on later pages it is given up and each paragraph still
    // keeps its lines together.
    {"KeepWithNextAndTogetherChain",
     [](PaginatorTest& t) {
       t.Lines(10);
       for (int n = 0; n < 10; ++n) t.Para(3, kKeepNextTogether);
     },
     {"d0 i0-9 y19-171", "d10 i10-14 y169-396", "d25 i15-19 y394-621"}},
    {"PageBreaks",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.Lines(2);
       t.PageBreak();
       t.Lines(1);
       t.PageBreak();
     },
     {"d0 i0-3 y19-81", "d4 i4-4 y79-96", "d5 i5-5 y94-111"}},
    // A box 400 high is alone on its page, its slice cut at the page's height; the page shows
    // the rest of its line below the slice, down to the page's edge (its bottom at 450).
    {"LineTallerThanAPage",
     [](PaginatorTest& t) {
       t.Lines(2);
       t.Box(100, 400, false);
       t.Lines(2);
     },
     {"d0 i0-1 y19-51", "d2 i2-2 y49-309 o450", "d3 i3-4 y449-481"}},
    {"FloatingBoxMovesWithItsLine",
     [](PaginatorTest& t) {
       t.Lines(15);
       t.Box(100, 60, true);
       t.Lines(5);
     },
     {"d0 i0-14 y19-246", "d15 i15-20 y240-322"}},
    // Lines beside a box taller than the page break below it; the box stays on its page, which
    // shows it below the slice as well.
    {"FloatingBoxTallerThanAPage",
     [](PaginatorTest& t) {
       t.Lines(2);
       t.Box(100, 300, true);
       t.Lines(30);
     },
     {"d0 i0-1 y19-51", "d2 i2-18 y45-305 o350", "d19 i19-32 y290-502"}},
    // A footnote of 3 lines takes 10 + 45 pixels: 13 lines are left.
    {"FootnotesReserveSpace",
     [](PaginatorTest& t) {
       t.Lines(10);
       t.Footnote(3);
       t.Lines(20);
     },
     {"d0 i0-13 y19-216 n55 [1..1]", "d14 i14-30 y214-471"}},
    // A box fits at the bottom of page 1 but not with the footnote referred to beside it: the
    // whole line goes to page 2, whose slice takes in the box (43 pixels with the line's descent).
    {"FootnoteBreakTakesItsLineAlong",
     [](PaginatorTest& t) {
       t.Lines(12);
       t.Box(100, 40, false);
       t.Footnote(3);
       t.Lines(2);
     },
     {"d0 i0-11 y19-201", "d12 i12-15 y199-274 n55 [1..1]"}},
    {"FootnotesRenumberedPerPage",
     [](PaginatorTest& t) {
       t.style.SetFootnotePageReset(true);
       t.Lines(2);
       t.Footnote(1);
       t.Lines(2);
       t.Footnote(1);
       t.Lines(20);
       t.Footnote(1);
       t.Lines(2);
     },
     {"d0 i0-15 y19-231 n40 [1..2]", "d16 i16-28 y229-411 n25 [1..1]"}},
    // Endnotes of 75 pixels start 10 below the text (150 high) and go on over new pages, each
    // of which counts them from the header offset plus the footer offset (40).
    {"EndnotePages",
     [](PaginatorTest& t) {
       t.Lines(10);
       for (int n = 0; n < 4; ++n) t.Endnote(5);
       t.control().UpdateNotes();
     },
     {"d0 i0-13 y19-171 e[i..i]", "d-1 i-1--1 y0-0 n-1 e[ii..iii]", "d-1 i-1--1 y0-0 n-1 e[iv..iv]"}},
    // The footnotes endnotes reference take room at the bottom of the endnote page that shows
    // them, 10 for the separator and their heights: 162 + 15 + 40 fits on the last page of the
    // text, the second note opens a page (217 + 75), where the third note fits with its
    // footnote (115 + 15 + 55).
    {"FootnotesOfEndnotes",
     [](PaginatorTest& t) {
       t.Lines(10);
       t.EndnoteWithFootnote(1, 2);
       t.Endnote(5);
       t.EndnoteWithFootnote(1, 3);
       t.control().UpdateNotes();
     },
     {"d0 i0-12 y19-171 e[i..i] ef40", "d-1 i-1--1 y0-0 n-1 e[ii..iii] ef55"}},
    // The second note fits below the first (237 + 15) but not with its footnote (+ 25): it opens
    // a page.
    {"AnEndnoteWithoutRoomForItsFootnoteOpensAPage",
     [](PaginatorTest& t) {
       t.Lines(10);
       t.Endnote(5);
       t.EndnoteWithFootnote(1, 1);
       t.control().UpdateNotes();
     },
     {"d0 i0-11 y19-171 e[i..i]", "d-1 i-1--1 y0-0 n-1 e[ii..ii] ef25"}},
    // Below the footnotes of the text's last page, without a separator of their own.
    {"EndnoteFootnotesBelowTheTextsFootnotes",
     [](PaginatorTest& t) {
       t.Lines(5);
       t.Footnote(1);
       t.Lines(5);
       t.EndnoteWithFootnote(1, 2);
       t.control().UpdateNotes();
     },
     {"d0 i0-11 y19-171 n25 [1..1] e[i..i] ef30"}},
    // An endnote of 40 lines (600 pixels) below 10 lines has no room on the text's page: it opens
    // page 2 and goes on over page 3 (220 pixels a page, counted from the header and footer
    // offsets), where the next note follows its last lines.
    {"AnEndnoteTallerThanAPageGoesOnOverPages",
     [](PaginatorTest& t) {
       t.Lines(10);
       t.Endnote(40);
       t.Endnote(2);
       t.control().UpdateNotes();
     },
     {"d0 i0-11 y19-171 e[-..-]", "d-1 i-1--1 y0-0 n-1 e[i..i] 0-210", "d-1 i-1--1 y0-0 n-1 e[i..i] 210-420",
      "d-1 i-1--1 y0-0 n-1 e[i..ii] 420-600,0-30"}},
    // The footnotes an endnote's lines reference go with them: the 12th line (from 165) marks a
    // footnote of 4 lines, which with its separator leaves page 2 no room for it (165 + 15 + 70
    // of 220): it opens page 3 with the footnote and the lines after it.
    {"AnEndnoteCutWithItsFootnotes",
     [](PaginatorTest& t) {
       t.Lines(10);
       zt::TZTNoteData& text = *t.Endnote(12)->Document();
       zt::TZTNoteData& footnote = *t.FootnoteIn(text, u"foot")->Document();
       for (int n = 0; n < 3; ++n) footnote.AddNL(u"foot", 0, 0);
       for (int n = 0; n < 4; ++n) text.AddNL(u"note", 0, 0);
       t.control().UpdateNotes();
     },
     {"d0 i0-10 y19-171 e[-..-]", "d-1 i-1--1 y0-0 n-1 e[i..i] 0-165", "d-1 i-1--1 y0-0 n-1 e[i..i] 165-240 ef70"}},
    // A footnote of 45 lines (675 pixels) after the only line: the page holds 15 of them below
    // it and the separator, then pages of notes only hold 16 each, the rest on a third.
    {"AFootnoteTallerThanAPageGoesOnOverPages",
     [](PaginatorTest& t) {
       t.Lines(1);
       t.Footnote(45);
     },
     {"d0 i0-1 y19-36 n235 [1..1]", "d-1 i-1--1 y0-0 n250 +225[1..1]", "d-1 i-1--1 y0-0 n220 +465[1..1]"}},
    // A footnote longer than half a page counts for half a page where its reference stands: the
    // text fills the page's upper half and the note the rest, going on at the foot of page 2
    // before that page's own footnote.
    {"TextGoesOnBesideALongFootnote",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.Footnote(20);
       t.Lines(20);
       t.Footnote(2);
       t.Lines(20);
     },
     {"d0 i0-7 y19-126 n145 [1..1]", "d8 i8-14 y124-231 n145 +135[1..1]", "d15 i15-27 y229-411 n70 [1..1] +270[1..1]",
      "d28 i28-44 y409-666"}},
    // Rows 19 pixels apart; the heading row (21 pixels with its spacing) repeats from page 2,
    // which holds 12 rows below it: 249 of its 260 pixels, where a 13th row would overflow.
    {"TableSplitWithHeadingRows",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.Table(std::vector<Integer>(30, 1)).SetHeadingRowCount(1);
       t.Lines(2);
     },
     {"d0 i0-3 y19-275 t-1/0>3/10", "d3 i3-3 y254-503 t3/11>3/22 h21", "d3 i3-5 y482-668 t3/23>-1/-1 h21"}},
    // Row 1 is 452 pixels high: its first 12 lines follow row 0 on page 1, the next 17 fill
    // page 2 and the last one opens page 3; each page after a cut starts at the top of the line
    // that did not fit (267 and 522), the page before ending where the room does.
    {"TableRowTallerThanAPage",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.Table({1, 30, 1});
       t.Lines(1);
     },
     {"d0 i0-3 y19-280 t-1/0>3/1", "d3 i3-3 y266-527 t3/1>3/1 cr[1/0:12]", "d3 i3-4 y521-575 t3/1>-1/-1 cr[1/0:29]"}},
    // A row of 8 lines below 12 lines and row 0 is cut where the room ends: 3 lines on page 1.
    {"TableRowCutWhereTheRoomEnds",
     [](PaginatorTest& t) {
       t.Lines(12);
       t.Table({1, 8, 1});
       t.Lines(1);
     },
     {"d0 i0-12 y19-280 t-1/0>12/1", "d12 i12-13 y266-380 t12/1>-1/-1 cr[1/0:3]"}},
    // A cell's paragraphs that keep with the next (its lines 8 to 11, after an empty one and 6
    // plain ones) stay together: where the cut would have split them after line 8, they go on
    // page 2 together with the line after them.
    {"TableCellKeepsLinesWithTheNext",
     [](PaginatorTest& t) {
       t.Lines(9);
       zt::TZTTableCellData& cell = *t.Table({0}).GetCells(0, 0);
       for (int n = 0; n < 6; ++n) cell.AddNL(u"plain", 0, kPlain);
       for (int n = 0; n < 4; ++n) cell.AddNL(u"keep", 0, kKeepNext);
       for (int n = 0; n < 2; ++n) cell.AddNL(u"plain", 0, kPlain);
     },
     {"d0 i0-9 y19-280 t-1/0>9/0", "d9 i9-9 y262-358 t9/0>-1/-1 cr[0/0:7]"}},
    // Below 14 lines a row whose first 6 lines keep with the next has room for 3 of them: it
    // cannot begin there, and the table opens page 2.
    {"TableRowThatCannotBeginWaits",
     [](PaginatorTest& t) {
       t.Lines(14);
       zt::TZTTableCellData& cell = *t.Table({0}).GetCells(0, 0);
       cell.GetItem(0)->ParaNo = kKeepNext;
       for (int n = 0; n < 5; ++n) cell.AddNL(u"keep", 0, kKeepNext);
       for (int n = 0; n < 3; ++n) cell.AddNL(u"plain", 0, kPlain);
     },
     {"d0 i0-13 y19-230", "d14 i14-14 y229-373"}},
    // A first column merged over 30 rows of 19 pixels: the block, taller than a page, starts
    // below the lines and goes on between its rows, a page starting at a row the merged cell
    // reaches into, as high as the merged cell's line that the break runs through (262): that
    // line ends on no page but the next.
    {"TableRowsHeldByAMergedCell",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.NamedGrid(30, 2).MergeCells(0, 0, 1, 30, true);
       t.Lines(1);
     },
     {"d0 i0-3 y19-275 t-1/0>3/10", "d3 i3-3 y262-522 t3/11>3/23 c[0/0:13]", "d3 i3-4 y522-653 t3/24>-1/-1 c[0/0:30]"}},
    // A table nested in a one-row table, 30 rows of one line: rows 0-9 below three lines, 10-22
    // on page 2 (starting at row 10's top), the rest on page 3.
    {"NestedTableSplitBetweenItsRows",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.NestedTable(*t.Table({0}).GetCells(0, 0), std::vector<Integer>(30, 1));
       t.Lines(1);
     },
     {"d0 i0-3 y19-280 t-1/0>3/0", "d3 i3-3 y274-535 t3/0>3/0 cr[0/0:1{10[]}]",
      "d3 i3-4 y521-674 t3/0>-1/-1 cr[0/0:1{23[]}]"}},
    // A nested row of 30 lines is cut between its lines: 10 of them on page 1 below the holding
    // cell's two lines and row 0, 17 on page 2, the last 3 on page 3.
    {"NestedRowTallerThanAPage",
     [](PaginatorTest& t) {
       t.Lines(3);
       t.NestedTable(*t.Table({2}).GetCells(0, 0), {1, 30, 1});
       t.Lines(1);
     },
     {"d0 i0-3 y19-280 t-1/0>3/0", "d3 i3-3 y269-530 t3/0>3/0 cr[0/0:2{r1[1/0:10]}]",
      "d3 i3-4 y524-611 t3/0>-1/-1 cr[0/0:2{r1[1/0:27]}]"}},
    // Three levels: the innermost row of 40 lines goes on over three pages, each cut recorded at
    // every level it goes through.
    {"TablesNestedThreeDeep",
     [](PaginatorTest& t) {
       t.Lines(2);
       zt::TZTTableItemInfo& middle = t.NestedTable(*t.Table({1}).GetCells(0, 0), {1, 0, 1});
       t.NestedTable(*middle.GetCells(1, 0), {2, 40});
       t.Lines(1);
     },
     {"d0 i0-2 y19-280 t-1/0>2/0", "d2 i2-2 y276-537 t2/0>2/0 cr[0/0:1{r1[1/0:1{r1[1/0:9]}]}]",
      "d2 i2-3 y531-786 t2/0>-1/-1 cr[0/0:1{r1[1/0:1{r1[1/0:26]}]}]"}},
};

INSTANTIATE_TEST_SUITE_P(Documents, PaginatorDumps, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Also after a document of three pages: the count becomes 1 without an event.
TEST_F(PaginatorTest, AnEmptyDocumentHasOnePageAndNoPageChange) {
  Lines(40);
  Paginate();
  ASSERT_EQ(edit->PageCount(), 3);
  int changes = 0, counts = 0;
  edit->OnPageChange = [&](TObject*, Integer, Integer, Integer) { ++changes; };
  edit->OnPageCountChanged = [&](TObject*) { ++counts; };
  main().Clear();
  EXPECT_EQ(edit->CalculatePageCount(), 1);
  EXPECT_EQ(edit->PageCount(), 1);
  EXPECT_EQ(Dump(), (std::vector<std::string>{"d-1 i0--1 y0-260"}));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(counts, 0);
}

TEST_F(PaginatorTest, WhilePaginationIsSuspendedNothingChanges) {
  Lines(40);
  Paginate();
  const auto before = Dump();
  edit->SetCanCalculatePage(false);
  Lines(40);
  main().Format();
  EXPECT_EQ(edit->CalculatePageCount(), -1);
  EXPECT_EQ(Dump(), before);
  edit->SetCanCalculatePage(true);
  EXPECT_EQ(edit->PageCount(), 5);
}

TEST_F(PaginatorTest, PageChangeReportsTheChangedPages) {
  std::vector<std::string> events;
  edit->OnPageChange = [&](TObject*, Integer from, Integer to, Integer count) {
    events.push_back(std::to_string(from) + "-" + std::to_string(to) + "/" + std::to_string(count));
  };
  Lines(40);
  Paginate();
  // The first pagination since the page settings were set reports every page.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.back(), "1-3/3");
  Paginate();
  EXPECT_EQ(events.size(), 1u);  // nothing moved
  // Two more lines at the end: page 3 grows.
  Lines(2);
  Paginate();
  EXPECT_EQ(events.back(), "3-3/3");
  // A page break on line 5: every page changes, a fourth comes.
  doc().GetItem(5)->SetPageBreakBefore(true);
  Paginate();
  EXPECT_EQ(events.back(), "1-4/4");
}

// 40 lines from y 20, then the footnote area of 10 + 30 pixels.
TEST_F(PaginatorTest, OutsideThePageViewTheDocumentIsOnePageWithItsFootnotes) {
  Lines(30);
  Footnote(2);
  Lines(10);
  edit->PageProperty().SetPageViewMode(false);
  Paginate();
  EXPECT_EQ(Dump(), (std::vector<std::string>{"d0 i0-40 y19-661 n40 [1..1]"}));
}

// The pages of a long document cover it in order: each starts where the previous one ended.
TEST_F(PaginatorTest, PagesFollowEachOther) {
  for (int n = 0; n < 60; ++n) {
    Para(1 + n % 5, n % 4 == 0 ? kKeepNext : n % 3 == 0 ? kWidowOrphan : kPlain);
    if (n % 7 == 0) Footnote(1 + n % 3);
  }
  Paginate();
  const TNMBPageRecords& p = edit->Pages();
  ASSERT_GT(edit->PageCount(), 5);
  for (Integer page = 1; page < edit->PageCount(); ++page) {
    const auto i = static_cast<std::size_t>(page);
    EXPECT_GT(p.PageStartDrawItemNo[i], p.PageStartDrawItemNo[i - 1]) << page;
    EXPECT_GE(p.FZTPageRectArray[i].top + 2, p.FZTPageRectArray[i - 1].bottom) << page;
    EXPECT_LE(p.FZTPageRectArray[i].Height(), 261 - p.PageFootnoteHeight[i]) << page;
  }
}

}  // namespace
}  // namespace nmb::test
