// A table with a turned cell printed to PDF and read back by the poppler tools: the turned
// words are in the page's text, and a turned cell whose row goes on over pages shows the next
// slice of its box on every page, as pdftoppm renders it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/zt_style.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"
#include "viewer/cell_printable_data.h"

namespace zt::test {
namespace {

using platform::Integer;

class TurnedCellPrintingPeer : public PrintTestBase<TZTStyle> {
 protected:
  static constexpr int kDpi = 100;

  void SetUp() override {
    PrintTestBase::SetUp();
    pdf = dir.File("turned.pdf");
    UseTestPrinter(827, 1169, kDpi, pdf);  // A4
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = 20;
  }
  TZTTableItemInfo& AddTable(Integer rows, Integer cols, Integer headingRows) {
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, source->ZTData);
    TZTTableItemInfo& t = *table;
    t.ParaNo = 0;
    t.SetHeadingRowCount(headingRows);
    source->ZTData->AddItem(u"", std::move(table));
    return t;
  }
  static void SetText(TZTTableItemInfo& t, Integer r, Integer c, const std::u16string& text) {
    t.GetCells(r, c)->Clear();
    t.GetCells(r, c)->AddNL(text, 0, 0);
  }
  // Page `page` of the PDF as pdftoppm renders it at the printer's resolution.
  void Render(int page, platform::TPngImage& png) {
    const std::string out = dir.File("page" + std::to_string(page));
    peer::Tool({"/usr/bin/pdftoppm", "-r", std::to_string(kDpi), "-f", std::to_string(page), "-l",
                std::to_string(page), "-png", "-singlefile", pdf, out});
    platform::TFileStream stream(out + ".png", platform::fmOpenRead);
    png.LoadFromStream(stream);
    if (const char* keep = std::getenv("ZT_KEEP_TURNED")) png.SaveToFile(std::string(keep) + "/pdf" + std::to_string(page) + ".png");
  }
  // How many rows of a rectangle of the image hold a dark pixel, and the first and last of them.
  struct TInkRows {
    int count = 0, first = -1, last = -1;
  };
  static TInkRows InkRows(const platform::TPixelSurface& s, const platform::TRect& r) {
    TInkRows ink;
    for (Integer y = r.top; y < r.bottom && y < s.Height(); ++y)
      for (Integer x = r.left; x < r.right && x < s.Width(); ++x)
        if ((s.GetPixel(x, y) & 0xFF) < 0x80) {
          if (ink.first < 0) ink.first = static_cast<int>(y);
          ink.last = static_cast<int>(y);
          ++ink.count;
          break;
        }
    return ink;
  }
  peer::TempDir dir;
  std::string pdf;
};

TEST_F(TurnedCellPrintingPeer, ATurnedCellGoesOnOverThePagesItsRowIsCutOver) {
  TZTTableItemInfo& t = AddTable(3, 2, 1);
  SetText(t, 0, 0, u"Heada");
  SetText(t, 0, 1, u"Headb");
  SetText(t, 2, 0, u"Aftera");
  SetText(t, 2, 1, u"Afterb");
  TZTTableCellData& tall = *t.GetCells(1, 0);
  tall.Clear();
  for (int l = 1; l <= 150; ++l) tall.AddNL(platform::UTF8ToUTF16("Entry" + std::to_string(1000 + l)), 0, 0);
  // Turned words enough for two lines as long as the row.
  std::u16string words;
  for (int w = 1; w <= 120; ++w) words += platform::UTF8ToUTF16((w > 1 ? " Turned" : "Turned") + std::to_string(100 + w));
  t.GetCells(1, 1)->SetRotation(ztrot90);
  SetText(t, 1, 1, words);
  const Integer pages = Paginate();
  ASSERT_GE(pages, 3);
  ASSERT_TRUE(print->Print(u"Turned"));
  ASSERT_EQ(peer::PdfPages(pdf), pages);

  // The turned words are printed as text.
  const std::string raw = peer::Tool({"/usr/bin/pdftotext", "-f", "1", "-l", "1", "-raw", pdf, "-"});
  EXPECT_NE(raw.find("Turned101"), std::string::npos) << raw;

  TZTTablePrintInfo* info = nullptr;
  for (Integer d = 0; d < data().DrawItems.Count() && !info; ++d)
    info = dynamic_cast<TZTTablePrintInfo*>(data().DrawItems[d]);
  ASSERT_NE(info, nullptr);
  TCellPtblZTData& turned = *info->CellDoc(1, 1);
  ASSERT_EQ(turned.PageCount(), pages);
  ASSERT_GE(turned.DrawItems.Count(), 2);
  Integer shown = 0;
  for (Integer page = 1; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    // Where the cell's box lies on this page: the preview places it as the printer does.
    platform::TBitmap preview;
    preview.SetSize(827, 1169);
    print->DrawPreview(page, preview.Canvas(), platform::TRect{0, 0, 827, 1169});
    const Integer slice = turned.Pages().Items(page - 1).DocumentHeight;
    shown += slice;
    const platform::TRect box{turned.Left, turned.Top, turned.Left + turned.Width, turned.Top + slice};
    platform::TPngImage png;
    Render(static_cast<int>(page), png);
    ASSERT_GE(png.Surface().Width(), 826);
    // The turned lines run through the whole slice: ink from its top to its bottom (gaps only
    // between words), and none of the lines' rest below the slice.
    const TInkRows ink = InkRows(png.Surface(), box);
    EXPECT_GT(ink.count, slice * 2 / 3) << ink.count << " of " << slice;
    EXPECT_LE(ink.first, box.top + 12);
    EXPECT_GE(ink.last, box.bottom - 12);
    const TInkRows below = InkRows(png.Surface(), platform::TRect{box.left, box.bottom + 2, box.right, 1169});
    EXPECT_EQ(below.count, 0);
  }
  EXPECT_LT(shown, turned.Height);
  EXPECT_EQ(shown + turned.Pages().Items(pages - 1).DocumentHeight, turned.Height);
}

}  // namespace
}  // namespace zt::test
