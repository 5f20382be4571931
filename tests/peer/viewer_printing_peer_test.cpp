// A viewer's document printed through the print component, read back by the poppler tools: the
// page count, each page's first and last words, a long table repeating its heading rows on
// every page, a row cut across pages (and each of its pages saved, read back and printed alone),
// a cell merged across rows cut across pages, and the preview's page image against the printed
// page.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"
#include "tests/viewer/viewer_test_support.h"
#include "tests/support/source_paths.h"

namespace zt::test {
namespace {

using platform::Integer;

using peer::PageText;
using peer::PdfPages;
using peer::Tool;

class ViewerPrintingPeer : public PrintTestBase<TZTStyle> {
 protected:
  static constexpr int kDpi = 100;

  void SetUp() override {
    PrintTestBase::SetUp();
    pdf = dir.File("printed.pdf");
    UseTestPrinter(827, 1169, kDpi, pdf);  // A4
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = 20;
  }
  // The first and last words of the text drawing items of a printed page.
  std::pair<std::string, std::string> EdgeWords(Integer page) {
    Integer first = -1, last = -1, part = -1;
    data().GetDrawItemsRange(page, first, last, part);
    std::string head, tail;
    for (Integer d = first; d <= last; ++d) {
      const TZTDrawLineInfo* di = data().DrawItems[d];
      if (data().GetItemStyle(di->ItemNo) < 0) continue;
      const std::string text = platform::UTF16ToUTF8(data().GetItemTextW(di->ItemNo).substr(
          static_cast<std::size_t>(di->Offs - 1), static_cast<std::size_t>(di->Length)));
      static const std::regex wordPattern("[A-Za-z]{3,}");
      std::smatch m;
      const std::string word = std::regex_search(text, m, wordPattern) ? m[0].str() : "";
      std::string lastWord;
      for (std::sregex_iterator it(text.begin(), text.end(), wordPattern), end; it != end; ++it)
        lastWord = it->str();
      if (head.empty()) head = word;
      if (!lastWord.empty()) tail = lastWord;
    }
    return {head, tail};
  }
  // An empty table of rows x cols with headingRows heading rows, appended to the source.
  TZTTableItemInfo& AddTable(Integer rows, Integer cols, Integer headingRows) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, source->ZTData);
    TZTTableItemInfo& t = *table;
    t.ParaNo = 0;
    t.SetHeadingRowCount(headingRows);
    source->ZTData->AddItem(u"", std::move(table));
    return t;
  }
  // "Inventory", then a table of a heading row ("Heada", "Headb"), a row whose first cell holds
  // kCutRowLines lines "Entry1001", "Entry1002", ... beside "Sidenote", and a row "Aftera",
  // "Afterb".
  static constexpr int kCutRowLines = 150;
  void AddCutRowTable() {
    source->AddNL(u"Inventory", 0, 0);
    TZTTableItemInfo& t = AddTable(3, 2, 1);
    auto setText = [&](Integer r, Integer c, const std::u16string& text) {
      t.GetCells(r, c)->Clear();
      t.GetCells(r, c)->AddNL(text, 0, 0);
    };
    setText(0, 0, u"Heada");
    setText(0, 1, u"Headb");
    setText(1, 1, u"Sidenote");
    setText(2, 0, u"Aftera");
    setText(2, 1, u"Afterb");
    TZTTableCellData& tall = *t.GetCells(1, 0);
    tall.Clear();
    for (int l = 1; l <= kCutRowLines; ++l)
      tall.AddNL(platform::UTF8ToUTF16("Entry" + std::to_string(1000 + l)), 0, 0);
  }
  // That table printed to the PDF file; its page count (0 when it printed otherwise than paginated).
  Integer PrintCutRowTable() {
    AddCutRowTable();
    const Integer pages = Paginate();
    if (!print->Print(u"Cut row") || PdfPages(pdf) != pages) return 0;
    return pages;
  }
  // The "EntryNNNN" lines of a page's text, which must go on from line `next` in order; how
  // many there are (next moves past them).
  static int EntriesInOrder(const std::string& text, int& next) {
    static const std::regex entry("Entry(\\d{4})");
    int onPage = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
      EXPECT_EQ(std::stoi((*it)[1].str()) - 1000, next) << text;
      ++next;
      ++onPage;
    }
    return onPage;
  }
  peer::TempDir dir;
  std::string pdf;
};

TEST_F(ViewerPrintingPeer, TheSamplePrintsEveryPageWithItsFirstAndLastWords) {
  ASSERT_TRUE(source->LoadZTF(viewer_test::SamplePath()));
  const Integer pages = Paginate();
  ASSERT_GE(pages, 2);
  ASSERT_TRUE(print->Print(u"Sample"));
  ASSERT_EQ(PdfPages(pdf), pages);
  for (Integer page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const auto [head, tail] = EdgeWords(page);
    const std::string text = PageText(pdf, static_cast<int>(page));
    ASSERT_FALSE(head.empty());
    EXPECT_NE(text.find(head), std::string::npos) << head << "\n" << text;
    EXPECT_NE(text.find(tail), std::string::npos) << tail << "\n" << text;
  }
  EXPECT_NE(PageText(pdf, 1).find("Nimbara"), std::string::npos);
  EXPECT_NE(Tool({"/usr/bin/pdfinfo", pdf}).find("Sample"), std::string::npos);
}

TEST_F(ViewerPrintingPeer, ALongTableRepeatsItsHeadingRowsOnEveryPage) {
  source->AddNL(u"Quarterly report", 0, 0);
  TZTTableItemInfo* t = &AddTable(62, 2, 2);
  for (Integer r = 0; r < 62; ++r)
    for (Integer c = 0; c < 2; ++c) {
      TZTTableCellData& cell = *t->GetCells(r, c);
      cell.Clear();
      const std::string text = r < 2 ? "Head" + std::to_string(r + 1) + (c ? "b" : "a")
                                     : "Row" + std::to_string(r - 1) + (c ? "b" : "a");
      cell.AddNL(platform::UTF8ToUTF16(text), 0, 0);
    }
  source->AddNL(u"Closing remarks", 0, 0);
  const Integer pages = Paginate();
  ASSERT_GE(pages, 2);
  ASSERT_TRUE(print->Print(u"Table"));
  ASSERT_EQ(PdfPages(pdf), pages);

  TZTTablePrintInfo* info = nullptr;
  for (Integer d = 0; d < data().DrawItems.Count() && !info; ++d)
    info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[d]);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->PartCount(), pages);
  for (Integer page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = PageText(pdf, static_cast<int>(page));
    const TZTTablePrintPart& part = *info->TablePart(page - 1);
    const Integer n = part.FRowIndices.Count() - 1;
    const Integer first = part.FRowIndices[0] - 1, last = part.FRowIndices[n - 1] - 1;
    for (const std::string word : {"Head1a", "Head1b", "Head2a", "Head2b"})
      EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The part's body rows and no others.
    EXPECT_NE(text.find("Row" + std::to_string(first) + "a"), std::string::npos) << first << "\n" << text;
    EXPECT_NE(text.find("Row" + std::to_string(last) + "b"), std::string::npos) << last << "\n" << text;
    EXPECT_EQ(text.find("Row" + std::to_string(last + 1) + "a "), std::string::npos) << text;
    EXPECT_EQ(text.find("Row" + std::to_string(first - 1) + "a "), std::string::npos) << text;
    // The heading rows come before the body rows.
    EXPECT_LT(text.find("Head2a"), text.find("Row" + std::to_string(first) + "a"));
  }
  EXPECT_NE(PageText(pdf, 1).find("Quarterly report"), std::string::npos);
  EXPECT_NE(PageText(pdf, static_cast<int>(pages)).find("Closing remarks"), std::string::npos);
  EXPECT_NE(PageText(pdf, static_cast<int>(pages)).find("Row60b"), std::string::npos);
}

TEST_F(ViewerPrintingPeer, ARowTallerThanAPageGoesOnWhereItStopped) {
  const Integer pages = PrintCutRowTable();
  ASSERT_GE(pages, 3);

  // Every page repeats the heading row; the tall cell's lines appear once each, in order, a
  // run of them per page.
  int next = 1;
  for (Integer page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = PageText(pdf, static_cast<int>(page));
    EXPECT_NE(text.find("Heada"), std::string::npos) << text;
    EXPECT_NE(text.find("Headb"), std::string::npos) << text;
    const int onPage = EntriesInOrder(text, next);
    if (page < pages) {
      EXPECT_GT(onPage, 10);
    }
    // The neighbour cell finished on the first page; the next row follows the cut row's end.
    EXPECT_EQ(text.find("Sidenote") != std::string::npos, page == 1);
    EXPECT_EQ(text.find("Aftera") != std::string::npos, page == pages);
  }
  EXPECT_EQ(next, kCutRowLines + 1);
  EXPECT_NE(PageText(pdf, 1).find("Inventory"), std::string::npos);
}

// Each page of that document saved in the native format, read into a viewer of its own and
// printed alone, prints on one page what the page printed: the heading row, that page's lines of
// the cut cell, its neighbour only where it stood, the row after it only at the end.
TEST_F(ViewerPrintingPeer, APageSavedAndPrintedAgainShowsWhatThePageShowed) {
  const Integer pages = PrintCutRowTable();
  ASSERT_GE(pages, 3);
  int next = 1;
  for (Integer page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    platform::TMemoryStream stream;
    ASSERT_TRUE(print->SavePageAsZTF(stream, page));
    TZentrova saved;
    saved.SetStyle(&style);
    stream.SetPosition(0);
    ASSERT_TRUE(saved.LoadZTFFromStream(stream));
    TZTPrint reprint;
    reprint.LeftMarginMM = reprint.RightMarginMM = reprint.TopMarginMM = reprint.BottomMarginMM = 20;
    reprint.AssignSource(&saved);
    ASSERT_EQ(reprint.FormatPages(), 1);
    const std::string again = dir.File("page" + std::to_string(page) + ".pdf");
    platform::Printer().SetFileName(again);
    ASSERT_TRUE(reprint.Print(u"Saved page"));
    ASSERT_EQ(PdfPages(again), 1);
    const std::string printed = PageText(pdf, static_cast<int>(page));
    const std::string text = PageText(again, 1);
    EXPECT_NE(text.find("Heada"), std::string::npos) << text;
    int first = next;
    const int onPage = EntriesInOrder(printed, next);
    EXPECT_EQ(EntriesInOrder(text, first), onPage) << text;
    EXPECT_EQ(text.find("Sidenote") != std::string::npos, page == 1) << text;
    EXPECT_EQ(text.find("Aftera") != std::string::npos, page == pages) << text;
    EXPECT_EQ(text.find("Inventory") != std::string::npos, page == 1) << text;
  }
  EXPECT_EQ(next, kCutRowLines + 1);
}

TEST_F(ViewerPrintingPeer, ACellMergedAcrossRowsTallerThanAPageGoesOnBesideTheRowsItSpans) {
  TZTTableItemInfo* t = &AddTable(5, 2, 1);
  auto setText = [&](Integer r, Integer c, const std::u16string& text) {
    t->GetCells(r, c)->Clear();
    t->GetCells(r, c)->AddNL(text, 0, 0);
  };
  setText(0, 0, u"Heada");
  setText(0, 1, u"Headb");
  for (Integer r = 1; r <= 3; ++r) setText(r, 1, u"Side" + platform::UTF8ToUTF16(std::to_string(r)));
  setText(4, 0, u"Aftera");
  setText(4, 1, u"Afterb");
  t->MergeCells(1, 0, 1, 3, true);  // column 0 of rows 1 to 3
  constexpr int kLines = 150;
  TZTTableCellData& tall = *t->GetCells(1, 0);
  tall.Clear();
  for (int l = 1; l <= kLines; ++l) tall.AddNL(platform::UTF8ToUTF16("Entry" + std::to_string(1000 + l)), 0, 0);
  const Integer pages = Paginate();
  ASSERT_GE(pages, 3);
  ASSERT_TRUE(print->Print(u"Merged"));
  ASSERT_EQ(PdfPages(pdf), pages);
  // Every page repeats the heading row; the merged cell's lines appear once each, in order;
  // the rows it spans show their own cells on the first page beside it and nothing more after.
  int next = 1;
  for (Integer page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = PageText(pdf, static_cast<int>(page));
    EXPECT_NE(text.find("Heada"), std::string::npos) << text;
    EXPECT_NE(text.find("Headb"), std::string::npos) << text;
    const int onPage = EntriesInOrder(text, next);
    if (page < pages) {
      EXPECT_GT(onPage, 10);
    }
    for (const char* side : {"Side1", "Side2", "Side3"})
      EXPECT_EQ(text.find(side) != std::string::npos, page == 1) << side << "\n" << text;
    EXPECT_EQ(text.find("Aftera") != std::string::npos, page == pages);
    // The merged cell's lines come before the next row.
    if (page == pages) {
      EXPECT_LT(text.find("Entry1150"), text.find("Aftera"));
    }
  }
  EXPECT_EQ(next, kLines + 1);
}

TEST_F(ViewerPrintingPeer, ThePreviewDrawsThePrintedPage) {
  ASSERT_TRUE(source->LoadZTF(viewer_test::SamplePath()));
  ASSERT_GE(Paginate(), 1);
  ASSERT_TRUE(print->PrintPages(1, 1, u"Preview"));
  const std::string p = dir.File("page1");
  Tool({"/usr/bin/pdftoppm", "-r", std::to_string(kDpi), "-f", "1", "-l", "1", "-png", "-singlefile", pdf, p});
  platform::TPngImage png;
  platform::TFileStream stream(p + ".png", platform::fmOpenRead);
  png.LoadFromStream(stream);
  const platform::TPixelSurface& theirs = png.Surface();

  // The page at its own size (827 x 1169 device pixels) and at half size.
  platform::TBitmap ours;
  ours.SetSize(827, 1169);
  print->DrawPreview(1, ours.Canvas(), platform::TRect{0, 0, 827, 1169});
  platform::TBitmap half;
  half.SetSize(414, 585);
  print->DrawPreview(1, half.Canvas(), platform::TRect{0, 0, 414, 585});
  if (const char* out = std::getenv("ZT_KEEP_PREVIEW")) {
    platform::TPngImage keep;
    keep.Assign(half);
    keep.SaveToFile(std::string(out) + "/preview_half.png");
  }
  ASSERT_GE(theirs.Width(), 826);
  int samples = 0, equal = 0, ink = 0, halfInk = 0;
  for (int y = 0; y < 1160; y += 7)
    for (int x = 0; x < 820; x += 5) {
      ++samples;
      const std::uint32_t a = theirs.GetPixel(x, y) & 0xFFFFFF;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          if (x + dx >= 0 && y + dy >= 0)
            found = platform::emf_peer::ChannelDistance(a, ours.Surface().GetPixel(x + dx, y + dy) & 0xFFFFFF) <= 64;
      if (found) ++equal;
      if (platform::emf_peer::ChannelDistance(a, 0xFFFFFF) > 100) ++ink;
      if (platform::emf_peer::ChannelDistance(half.Surface().GetPixel(x / 2, y / 2) & 0xFFFFFF, 0xFFFFFF) > 100) ++halfInk;
    }
  EXPECT_GT(ink, samples / 200);
  EXPECT_GE(equal, samples * 98 / 100) << equal << " of " << samples;
  // The half-size preview shows the same page: ink where the page has ink.
  EXPECT_GT(halfInk, ink / 4);
}

}  // namespace
}  // namespace zt::test
