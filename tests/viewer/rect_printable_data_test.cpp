// A document printed inside a rectangle of the main printable document: it shares its source's
// items, takes the print job's canvas, device resolutions and colour mode, lays the items out
// for the rectangle's width, places its pages at the rectangle's corner and reports printed
// links against its source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/viewer/print_support.h"
#include "viewer/rect_printable_data.h"

namespace zt::test {
namespace {

using platform::Integer;

class LinkLog : public TZTPrint {
 public:
  void HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) override {
    sources.push_back(SourceData);
    log.push_back("link i" + std::to_string(ItemNo) + " (" + std::to_string(Rect.left) + "," +
                  std::to_string(Rect.top) + ")");
  }
  std::vector<std::string> log;
  std::vector<TCustomZTData*> sources;
};

class RectPrintable : public PrintTestBase<> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    auto logging = std::make_unique<LinkLog>();
    links = logging.get();
    print = std::move(logging);
    SetMarginsPx(20);
    style.TextStyles()->Items(1)->SetJump(true);
    other = std::make_unique<TZentrova>();
    other->SetStyle(&style);
    source->AddNL(u"main", 0, 0);
    ASSERT_EQ(Paginate(), 1);
    // Formatting and drawing the rectangle happen while the printer canvas is held.
    data().PrinterCanvas = platform::Printer().Canvas();
  }
  void TearDown() override {
    data().PrinterCanvas = nullptr;
    rect.reset();
    other.reset();
    PrintTestBase::TearDown();
  }
  // A rectangle document over `other`'s items, Width x Height at (Left + DX, Top + DY).
  TRectPtblZTData& MakeRect() {
    rect = std::make_unique<TRectPtblZTData>(&print->PrintableViewer(), &data(), other->ZTData);
    rect->Left = 100;
    rect->DX = 5;
    rect->Top = 40;
    rect->DY = 2;
    rect->Width = 100;
    rect->Height = 200;
    return *rect;
  }
  void FormatRect() { rect->Format_(false, true, false, 0, rect->GetCanvas(), false, true, false, false, false); }

  LinkLog* links = nullptr;
  std::unique_ptr<TZentrova> other;
  std::unique_ptr<TRectPtblZTData> rect;
};

TEST_F(RectPrintable, SharesTheSourceItemsAndAnswersForItsRectangle) {
  other->AddNL(u"one", 0, 0);
  other->AddNL(u"two", 0, 0);
  TRectPtblZTData& r = MakeRect();
  ASSERT_EQ(r.ItemCount(), 2);
  EXPECT_EQ(r.GetItem(0), other->ZTData->GetItem(0));
  EXPECT_EQ(r.GetItem(1), other->ZTData->GetItem(1));
  EXPECT_EQ(r.GetSourceData(), other->ZTData);
  // The chain: printed in the main document, whose root it reports; never a root itself.
  EXPECT_EQ(r.GetParentData(), &data());
  EXPECT_EQ(r.GetAbsoluteParentData(), &data());
  EXPECT_EQ(r.GetRootData(), data().GetRootData());
  EXPECT_EQ(r.GetAbsoluteRootData(), data().GetAbsoluteRootData());
  EXPECT_FALSE(r.GetFlags().Contains(ztflRoot));
  EXPECT_TRUE(r.GetFlags().Contains(ztflPrinting));
  EXPECT_EQ(r.MainPrintData(), &data());
  // The print job's canvas, resolutions and colour mode.
  EXPECT_EQ(r.GetCanvas(), platform::Printer().Canvas());
  TZTScreenAndDevice sad;
  r.GetScreenAndDevice(nullptr, sad);
  EXPECT_EQ(sad.ppiyDevice, data().PrnSad.ppiyDevice);
  print->SetColorMode(ztcmGrayScale);
  EXPECT_EQ(r.GetColorMode(), ztcmGrayScale);
  // The rectangle.
  EXPECT_EQ(r.GetPrintableAreaLeft(1), 105);
  EXPECT_EQ(r.GetPrintableAreaTop(), 42);
  EXPECT_EQ(r.GetWidth(), 100);
  EXPECT_EQ(r.GetHeight(), 200);
  EXPECT_EQ(r.GetLeftMargin() + r.GetTopMargin() + r.GetMaxTextWidth(), 0);
  r.VOffsInRotatedCell = 7;
  EXPECT_EQ(r.GetRotatedCellOffset(), 7);
  EXPECT_EQ(r.GetPageTop(1), -42);  // without pages
  r.FColor = 0x00FF00;
  EXPECT_EQ(r.GetColor(), 0x00FF00);
  EXPECT_FALSE(r.IsFootnoteDocument());
  // Freeing it leaves the source's items alone.
  rect.reset();
  EXPECT_EQ(other->ZTData->ItemCount(), 2);
}

TEST_F(RectPrintable, IsLaidOutForItsWidthAndPaginatedIntoPagesAtItsCorner) {
  // 12 characters of 10 pixels do not fit into 100: each paragraph takes two lines.
  for (int p = 0; p < 4; ++p) other->AddNL(u"abcdefghi ijkl", 0, 0);
  TRectPtblZTData& r = MakeRect();
  FormatRect();
  ASSERT_EQ(r.DrawItems.Count(), 8);
  EXPECT_EQ(r.DocumentHeight, 8 * 15);
  // The source keeps its own layout: its items were not touched.
  EXPECT_EQ(other->ZTData->DrawItems.Count(), 0);
  // Pages of 50 pixels: three lines each.
  TZTPaginationState st;
  st.MaxHeight = 50;
  while (r.FormatNextPage(st)) {
  }
  ASSERT_EQ(r.PageCount(), 3);
  EXPECT_EQ(r.Pages().Items(1).StartDrawItemNo, 3);
  EXPECT_EQ(r.Pages().Items(2).StartDrawItemNo, 6);
  // Page 2's first line maps to the rectangle's top.
  EXPECT_EQ(r.GetPageTop(2), 45 - 42);
  EXPECT_EQ(r.GetPageTop2(1), -42);
}

TEST_F(RectPrintable, ReportsPrintedLinksAgainstItsSourceAtTheirPlaceOnThePage) {
  other->AddNL(u"plain", 0, 0);
  other->AddNL(u"link", 1, 0);
  TRectPtblZTData& r = MakeRect();
  FormatRect();
  platform::TBitmap bmp;
  bmp.SetSize(400, 300);
  r.DrawPage(1, bmp.Canvas(), false, false);
  EXPECT_EQ(links->log, (std::vector<std::string>{"link i1 (105,57)"}));
  ASSERT_EQ(links->sources.size(), 1u);
  EXPECT_EQ(links->sources[0], other->ZTData);
}

}  // namespace
}  // namespace zt::test
