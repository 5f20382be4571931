// Pagination of a printed document with fixed text metrics: where pages break (keep rules, page
// breaks, paragraphs longer than a page), the page of a position, the first item of a page,
// the printed page range, and page drawing outside the pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/zt_error.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;

class PrintPagination : public PrintTestBase<> {
 public:
  using PrintTestBase::Lines;
  // A paragraph of `lines` full lines of 36 characters.
  void Para(Integer lines, Integer paraNo = kPlain) {
    std::u16string text;
    for (Integer l = 0; l < lines; ++l) text += std::u16string(35, u'x') + u' ';
    text.pop_back();
    source->AddNL(text, 0, paraNo);
  }
  void PageBreak() { source->ZTData->GetItem(source->ItemCount() - 1)->SetPageBreakBefore(true); }
  // A paragraph style with `after` pixels of space after its paragraphs.
  Integer SpacedAfter(Integer after) {
    style.ParaStyles()->Add()->SetSpaceAfter(after);
    return style.ParaStyles()->Count() - 1;
  }
  // Page `page` saved in the native format (from it on with `from`), loaded into a new viewer.
  std::unique_ptr<TZentrova> SavedPage(Integer page, bool from = false) {
    platform::TMemoryStream stream;
    const bool saved = from ? print->SaveFromPageAsZTF(stream, page) : print->SavePageAsZTF(stream, page);
    EXPECT_FALSE(data().State.Contains(ztstSavingPage));
    if (!saved) return nullptr;
    auto loaded = std::make_unique<TZentrova>();
    loaded->SetStyle(&style);
    stream.SetPosition(0);
    EXPECT_TRUE(loaded->LoadZTFFromStream(stream));
    return loaded;
  }

  std::string Dump() { return PageDump(data()); }
};

struct TPaginationCase {
  const char* name;
  std::function<void(PrintPagination&)> build;
  const char* pages;
};

class PrintPaginationCases : public PrintPagination, public ::testing::WithParamInterface<TPaginationCase> {};

TEST_P(PrintPaginationCases, BreaksPagesWhereTheRulesSay) {
  GetParam().build(*this);
  const Integer count = Paginate();
  EXPECT_EQ(Dump(), GetParam().pages);
  EXPECT_EQ(count, data().PageCount());
  EXPECT_EQ(print->PagesCount(), count);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintPaginationCases,
    ::testing::Values(
        TPaginationCase{"SeventeenLinesAPage", [](PrintPagination& t) { t.Lines(40); },
                        "d0-16 i0-16 | d17-33 i17-33 | d34-39 i34-39"},
        TPaginationCase{"ExactlyOnePage", [](PrintPagination& t) { t.Lines(17); }, "d0-16 i0-16"},
        // A long paragraph is cut between its lines.
        TPaginationCase{"LongParagraphCutBetweenLines", [](PrintPagination& t) { t.Para(20); },
                        "d0-16 i0-0 | d17-19 i0-0"},
        // Lines kept together move whole to the next page ...
        TPaginationCase{"KeepLinesTogetherMovesWhole",
                        [](PrintPagination& t) {
                          t.Lines(10);
                          t.Para(10, kTogether);
                        },
                        "d0-9 i0-9 | d10-19 i10-10"},
        // ... and when the paragraph alone is longer than a page, it is cut there at the last
        // line that fits.
        TPaginationCase{"KeepTogetherLongerThanAPage",
                        [](PrintPagination& t) {
                          t.Lines(3);
                          t.Para(20, kTogether);
                        },
                        "d0-2 i0-2 | d3-19 i3-3 | d20-22 i3-3"},
        // A heading kept with the next paragraph goes with its first line.
        TPaginationCase{"KeepWithNextMovesTheHeading",
                        [](PrintPagination& t) {
                          t.Lines(16);
                          t.Lines(1, kKeepNext);
                          t.Para(3);
                        },
                        "d0-15 i0-15 | d16-19 i16-17"},
        TPaginationCase{"PageBreakBefore",
                        [](PrintPagination& t) {
                          t.Lines(5);
                          t.Lines(1);
                          t.PageBreak();
                          t.Lines(2);
                        },
                        "d0-4 i0-4 | d5-7 i5-7"},
        // A page break on the document's first item gives no empty first page.
        TPaginationCase{"PageBreakOnTheFirstItem",
                        [](PrintPagination& t) {
                          t.Lines(1);
                          t.PageBreak();
                          t.Lines(2);
                        },
                        "d0-2 i0-2"},
        // A paragraph's last line goes to the next page when the paragraph's space after does
        // not fit below it (16 lines of 15 leave 20 pixels: the line fits, its 25 after not).
        TPaginationCase{"SpaceAfterMustFit",
                        [](PrintPagination& t) {
                          t.Lines(16);
                          t.Lines(1, t.SpacedAfter(25));
                          t.Lines(1);
                        },
                        "d0-15 i0-15 | d16-17 i16-17"},
        TPaginationCase{"SpaceAfterThatFits",
                        [](PrintPagination& t) {
                          t.Lines(16);
                          t.Lines(1, t.SpacedAfter(5));
                          t.Lines(1);
                        },
                        "d0-16 i0-16 | d17-17 i17-17"},
        // Only a paragraph's last line carries its space after.
        TPaginationCase{"SpaceAfterBelowTheLastLineOnly",
                        [](PrintPagination& t) {
                          t.Lines(15);
                          t.Para(3, t.SpacedAfter(25));
                        },
                        "d0-16 i0-15 | d17-17 i15-15"},
        // A keep-with-next chain longer than a page still moves on.
        TPaginationCase{"KeepWithNextChainLongerThanAPage", [](PrintPagination& t) { t.Lines(40, kKeepNext); },
                        "d0-16 i0-16 | d17-33 i17-33 | d34-39 i34-39"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintPagination, FindsThePagesOfPositionsAndTheFirstItemsOfPages) {
  Lines(10);
  Para(20);
  ASSERT_EQ(Paginate(), 2);
  // The long paragraph (item 10) starts on page 1; its 8th line (character 7 * 36 + 1) is the
  // first of page 2.
  EXPECT_EQ(print->GetPageNo(0, 1), 1);
  EXPECT_EQ(print->GetPageNo(10, 1), 1);
  EXPECT_EQ(print->GetPageNo(10, 7 * 36), 1);
  EXPECT_EQ(print->GetPageNo(10, 7 * 36 + 1), 2);
  Integer item = -1, offs = -1, extra = 0;
  print->GetFirstItemOnPageEx(2, item, offs, extra);
  EXPECT_EQ(item, 10);
  EXPECT_EQ(offs, 7 * 36 + 1);
  EXPECT_EQ(extra, -1);
  print->GetFirstItemOnPage(3, item, offs);
  EXPECT_EQ(item, -1);
  EXPECT_EQ(offs, -1);
  // The bottom of the content on the last page: 13 lines of 15.
  EXPECT_EQ(print->EndAt, 195);
}

// Every kind of position answers the page where its character (or picture) is printed: the
// start of a text item that opens a page, given before its first character or as offset 0 (as
// the printed range passes it), the end of a page's last item, and a picture's two sides.
TEST_F(PrintPagination, APositionIsOnThePageWhereItsCharacterIsPrinted) {
  Lines(16);
  source->AddPictureEx("pic", std::make_unique<platform::TBitmap>(20, 10), kPlain, ztvaBaseline);
  Lines(17);
  source->AddPictureEx("pic", std::make_unique<platform::TBitmap>(20, 10), kPlain, ztvaBaseline);
  Lines(2);
  // Page 1: items 0-16 (the picture last); page 2: items 17-33; page 3 opens with the picture 34.
  ASSERT_EQ(Paginate(), 3);
  ASSERT_EQ(Dump(), "d0-16 i0-16 | d17-33 i17-33 | d34-36 i34-36");
  struct TPosition {
    Integer item, offset, page;
  };
  for (const TPosition& p : {TPosition{17, 1, 2}, TPosition{17, 0, 2}, TPosition{33, 0, 2},
                             TPosition{15, 5, 1}, TPosition{33, 5, 2}, TPosition{16, 0, 1}, TPosition{16, 1, 1},
                             TPosition{34, 0, 3}, TPosition{34, 1, 3}, TPosition{35, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << "item " << p.item << " offset " << p.offset);
    EXPECT_EQ(print->GetPageNo(p.item, p.offset), p.page);
  }
  // A printed range that begins with a page's first item begins with that page.
  print->MinPrintedItemNo = 17;
  EXPECT_EQ(print->FirstPageNo(), 2);
  print->MaxPrintedItemNo = 16;
  EXPECT_EQ(print->LastPageNo(), 1);
}

TEST_F(PrintPagination, PrintsThePagesOfTheItemRange) {
  Lines(40);
  ASSERT_EQ(Paginate(), 3);
  EXPECT_EQ(print->FirstPageNo(), 1);
  EXPECT_EQ(print->LastPageNo(), 3);
  print->MinPrintedItemNo = 20;
  print->MaxPrintedItemNo = 30;
  EXPECT_EQ(print->FirstPageNo(), 2);
  EXPECT_EQ(print->LastPageNo(), 2);
  // Beyond the last item nothing is printed.
  print->MinPrintedItemNo = 40;
  print->MaxPrintedItemNo = -1;
  EXPECT_EQ(print->FirstPageNo(), 4);
  EXPECT_FALSE(print->Print(u"nothing"));
  EXPECT_EQ(platform::Printer().Printing(), false);
}

TEST_F(PrintPagination, AOnePageDocumentEndsBelowWhatCameBefore) {
  Lines(3);
  print->StartAt = 100;
  ASSERT_EQ(Paginate(), 1);
  // 45 pixels of content below the 100 already used.
  EXPECT_EQ(print->EndAt, 145);
  // 10 lines fit below 100 pixels on the first page; the next page has the full height.
  source->Clear();
  Lines(30);
  ASSERT_EQ(Paginate(), 3);
  EXPECT_EQ(Dump(), "d0-9 i0-9 | d10-26 i10-26 | d27-29 i27-29");
}

TEST_F(PrintPagination, SavesAPageOrThePagesFromAPageOn) {
  Lines(10);
  Para(20);
  Lines(30);
  ASSERT_EQ(Paginate(), 4);
  // Page 2: the long paragraph's last 13 lines and 4 more lines.
  std::unique_ptr<TZentrova> page = SavedPage(2);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->ItemCount(), 5);
  EXPECT_EQ(page->ZTData->GetItemTextW(0).size(), std::size_t{13 * 36 - 1});
  EXPECT_EQ(page->ZTData->GetItemTextW(4), u"line");
  // From page 3 on: the remaining 26 lines.
  page = SavedPage(3, true);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ItemCount(), 26);
  // The last page, and pages there are not.
  page = SavedPage(4);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ItemCount(), 30 - 4 - 17);
  EXPECT_EQ(SavedPage(5), nullptr);
  EXPECT_EQ(SavedPage(0), nullptr);
}

TEST_F(PrintPagination, TheMinimalMarginsAreThePrintersUnprintableBorder) {
  platform::TPrinterSetup setup = platform::Printer().Setup();
  setup.PixelsPerInchX = setup.PixelsPerInchY = 192;
  setup.PaperWidthMM = 800 * 25.4 / 192;
  setup.PaperHeightMM = 600 * 25.4 / 192;
  setup.MarginLeft = 20;
  setup.MarginTop = 10;
  setup.MarginRight = 30;
  setup.MarginBottom = 40;
  platform::Printer().SetSetup(setup);
  Lines(3);
  ASSERT_EQ(Paginate(), 1);
  platform::TRect r{};
  print->GetMinimalMargins(r, false);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 40);
  // Screen pixels: half as many at 96 against 192 dots per inch.
  print->GetMinimalMargins(r, true);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right, 15);
  EXPECT_EQ(r.bottom, 20);
}

TEST_F(PrintPagination, PageNumbersOutsideThePagesDrawNothingOrFail) {
  Lines(5);
  ASSERT_EQ(Paginate(), 1);
  EXPECT_NO_THROW(data().DrawPage(0, platform::Printer().Canvas(), false, false));
  EXPECT_THROW(data().CheckPageNo(2), EZentrovaError);
  EXPECT_NO_THROW(data().CheckPageNo(1));
  Integer first = 0, last = 0, part = 0;
  data().GetDrawItemsRange(2, first, last, part);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
}

TEST_F(PrintPagination, WithoutAStyleSheetAPageCannotBeDrawn) {
  Lines(2);
  ASSERT_EQ(Paginate(), 1);
  print->PrintableViewer().SetStyle(nullptr);
  EXPECT_THROW(data().DrawPage(1, platform::Printer().Canvas(), false, false), EZentrovaError);
}

}  // namespace
}  // namespace zt::test
