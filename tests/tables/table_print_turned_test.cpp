// Turned table cells printed: each is laid out for the printer with lines as long as its box is
// high, drawn turned into its box by its alignment, and a row holding one that does not fit on
// the page is cut with the others, the turned cell going on with the next slice of its box.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"
#include "tests/tables/table_print_support.h"
#include "viewer/cell_printable_data.h"

namespace zt::test {
namespace {

using platform::Integer;
using table_test::TTableStyle;

class TablePrintTurned : public TablePrintTest {
 public:
  // A new source and print component for the next case (the printer's setup stays).
  void Fresh() {
    print.reset();
    source = std::make_unique<TZentrova>();
    source->SetStyle(&style);
    print = std::make_unique<TZTPrint>();
    SetMarginsPx(20);
  }
  static void Turn(TZTTableItemInfo& table, Integer row, Integer col, TZTDocRotation rotation,
                   std::u16string_view text) {
    table.GetCells(row, col)->SetRotation(rotation);
    table_test::SetText(*table.GetCells(row, col), text);
  }
  // The lines of a printing document, "text@left,top+width" each, then its size:
  // "abcd@0,0+80 efgh@0,16+80 | 96x90 dh=32".
  static std::string Lines(TCellPtblZTData& doc) {
    std::string out;
    for (Integer d = 0; d < doc.DrawItems.Count(); ++d) {
      const TZTDrawLineInfo* di = doc.DrawItems[d];
      const std::u16string text = doc.GetItemTextW(di->ItemNo).substr(static_cast<std::size_t>(di->Offs - 1),
                                                                      static_cast<std::size_t>(di->Length));
      out += (d ? " " : "") + platform::UTF16ToUTF8(text) + "@" + std::to_string(di->Left) + "," +
             std::to_string(di->Top) + "+" + std::to_string(di->Width);
    }
    return out + " | " + std::to_string(doc.Width) + "x" + std::to_string(doc.Height) +
           " dh=" + std::to_string(doc.DocumentHeight);
  }
  // The slices of a paginated turned cell, "start+height" each.
  static std::string Slices(TCellPtblZTData& doc) {
    std::string out;
    for (Integer p = 0; p < doc.PageCount(); ++p)
      out += (p ? " " : "") + std::to_string(doc.Pages().Items(p).StartY) + "+" +
             std::to_string(doc.Pages().Items(p).DocumentHeight);
    return out;
  }
};

// The bounds of the dark pixels of a bitmap inside a rectangle; empty when there are none.
platform::TRect InkIn(const platform::TBitmap& bmp, const platform::TRect& r) {
  platform::TRect ink{r.right, r.bottom, r.left, r.top};
  for (Integer y = r.top; y < r.bottom; ++y)
    for (Integer x = r.left; x < r.right; ++x) {
      const platform::TColor c = bmp.GetPixel(x, y);
      if (c < 0 || (c & 0xFF) > 0x80) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  return ink;
}

TEST_F(TablePrintTurned, ATurnedCellIsLaidOutForThePrinterAlongItsPrintedHeight) {
  // At 192 dots per inch a character advances 20 device pixels; lines stay 16 high. The row is
  // as high as its neighbour's six lines, 96 device pixels: a line turned by 90 or 270 degrees
  // holds four characters, as the device measures them (the screen's layout would hold nine).
  struct Case {
    TZTDocRotation rotation;
    const char* lines;
  };
  const Case cases[] = {
      {ztrot90, "abcd@0,0+80 efgh@0,16+80 ijkl@0,32+80"},
      {ztrot270, "abcd@0,0+80 efgh@0,16+80 ijkl@0,32+80"},
  };
  UseTestPrinter(800, 600, 192);
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.rotation));
    Fresh();
    TZTTableItemInfo& table = AddTable(1, 2, 0);
    Turn(table, 0, 0, k.rotation, u"abcd efgh ijkl");
    TallCell(table, 0, 1, 6);
    ASSERT_EQ(Paginate(), 1);
    TCellPtblZTData* doc = Info()->CellDoc(0, 0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Height, 96);
    EXPECT_EQ(doc->Height, Info()->Fmt.RowHeights[0]);
    EXPECT_EQ(doc->Width, Info()->Fmt.ColWidths[0]);
    EXPECT_EQ(Lines(*doc), std::string(k.lines) + " | " + std::to_string(doc->Width) + "x96 dh=48");
    // The turned cell does not make its row taller.
    EXPECT_EQ(Info()->Fmt.RowHeights[0], Info()->CellDoc(0, 1)->DocumentHeight);
  }
}

TEST_F(TablePrintTurned, ATurnedCellIsDrawnTurnedInItsBoxByItsAlignment) {
  // "ab" is one line 16 pixels high and two characters (20 pixels) long. Turned by 90 degrees
  // it runs down from the box's top and its alignment moves it from the right edge (top) to the
  // left one (bottom); by 270 degrees it runs up from the bottom, top alignment at the left;
  // upside down it hangs from the bottom right corner, top alignment at the bottom.
  struct Case {
    TZTDocRotation rotation;
    TZTCellVAlign align;
  };
  const Case cases[] = {{ztrot90, ztcTop},   {ztrot90, ztcMiddle},   {ztrot90, ztcBottom},
                        {ztrot270, ztcTop},  {ztrot270, ztcMiddle},  {ztrot270, ztcBottom},
                        {ztrot180, ztcTop},  {ztrot180, ztcMiddle},  {ztrot180, ztcBottom}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.rotation) + " aligned " + std::to_string(k.align));
    Fresh();
    TZTTableItemInfo& table = AddTable(1, 2, 0);
    Turn(table, 0, 0, k.rotation, u"ab");
    table.GetCells(0, 0)->SetVAlign(k.align);
    table.GetCells(0, 0)->SetBestWidth(100);
    table_test::SetText(*table.GetCells(0, 1), u"");
    table.GetCells(0, 1)->SetBestHeight(96);  // the row's height, without ink
    ASSERT_EQ(Paginate(), 1);
    platform::TBitmap bmp;
    bmp.SetSize(400, 300);
    print->DrawPreview(1, bmp.Canvas(), platform::TRect{0, 0, 400, 300});
    TCellPtblZTData& doc = *Info()->CellDoc(0, 0);
    const Integer L = doc.Left, T = doc.Top, W = doc.Width, H = doc.Height;
    ASSERT_GT(W, 40);
    ASSERT_GT(H, 40);
    const bool sideways = k.rotation != ztrot180;
    const Integer space = (sideways ? W : H) - 16;
    const Integer off = k.align == ztcTop ? 0 : k.align == ztcMiddle ? space / 2 : space;
    EXPECT_EQ(doc.VOffsInRotatedCell, off);
    platform::TRect want;
    if (k.rotation == ztrot90) want = {L + W - off - 16, T, L + W - off, T + 20};
    if (k.rotation == ztrot270) want = {L + off, T + H - 20, L + off + 16, T + H};
    if (k.rotation == ztrot180) want = {L + W - 20, T + H - off - 16, L + W, T + H - off};
    const platform::TRect ink = InkIn(bmp, platform::TRect{L - 4, T - 4, L + W + 4, T + H + 4});
    ASSERT_LT(ink.left, ink.right) << "no ink in the box";
    EXPECT_GE(ink.left, want.left);
    EXPECT_GE(ink.top, want.top);
    EXPECT_LE(ink.right, want.right);
    EXPECT_LE(ink.bottom, want.bottom);
  }
}

TEST_F(TablePrintTurned, ARowWithATurnedCellTallerThanThePageIsCutAndTheCellGoesOn) {
  TZTTableItemInfo& table = AddTable(3, 2, 1);
  TallCell(table, 1, 0, 40);  // 640 pixels of lines in a page of 260
  Turn(table, 1, 1, ztrot90, u"turned text");
  const Integer pages = Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  // Both cells of row 1 go on over three parts; row 2 follows on the last.
  ASSERT_EQ(pages, 3) << Cuts();
  EXPECT_EQ(Cuts(), "1-1 /2,2 h=260 | 1-1 2,2/3,3 h=260 | 1-2 3,3/ h=" + std::to_string(info->TablePart(2)->Height));
  // The turned cell's box is the row's 640 pixels; its slices take the room each part leaves
  // below the heading row and cover the box once, in order.
  TCellPtblZTData& turned = *info->CellDoc(1, 1);
  ASSERT_EQ(turned.Height, 640);
  EXPECT_EQ(Slices(turned), "0+234 234+234 468+172");
  // The lines cell's pages end where its whole lines do; the part's row holds the longer.
  TCellPtblZTData& lines = *info->CellDoc(1, 0);
  ASSERT_EQ(lines.PageCount(), 3);
  EXPECT_EQ(info->TablePart(2)->FRowStarts[1] - info->TablePart(2)->FRowStarts[0],
            std::max(lines.PageContentHeight(3), 172) + 4);
  // A position in the turned cell is on its row's first part; no soft page break goes into it.
  EXPECT_EQ(info->GetPartNo(table.GetCells(1, 1), 0, 1), 0);
  source->AssignSoftPageBreaks(data());
  EXPECT_EQ(table.GetCells(1, 1)->GetSoftPageBreaks(), nullptr);
  EXPECT_NE(table.GetCells(1, 0)->GetSoftPageBreaks(), nullptr);

  // Taking parts back takes the slices back with them, and splitting again gives the same.
  const std::string cuts = Cuts(), slices = Slices(turned);
  ASSERT_TRUE(info->InitSplit(info->sad));
  EXPECT_EQ(turned.PageCount(), 0);
  Integer maxHeight = 260;
  TZTFootnoteRefList footnotes;
  ASSERT_TRUE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  ASSERT_TRUE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  EXPECT_EQ(turned.CurPageNo, 2);
  info->UnformatLastPage();
  EXPECT_EQ(turned.CurPageNo, 1);
  EXPECT_EQ(Slices(turned), "0+234");
  ASSERT_TRUE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  ASSERT_FALSE(info->SplitAt(260, info->sad, true, footnotes, maxHeight, false));
  EXPECT_EQ(Cuts(), cuts);
  EXPECT_EQ(Slices(turned), slices);
}

TEST_F(TablePrintTurned, EachPartShowsTheNextSliceOfTheTurnedCell) {
  // A turned line as long as the row: its characters go on from one page to the next.
  TZTTableItemInfo& table = AddTable(3, 2, 1);
  TallCell(table, 1, 0, 40);
  Turn(table, 1, 1, ztrot90, std::u16string(64, u'W'));
  ASSERT_EQ(Paginate(), 3);
  TCellPtblZTData& turned = *Info()->CellDoc(1, 1);
  ASSERT_EQ(turned.DrawItems.Count(), 1);  // one line of 640 pixels
  Integer inked = 0;
  for (Integer page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    platform::TBitmap bmp;
    bmp.SetSize(400, 300);
    print->DrawPreview(page, bmp.Canvas(), platform::TRect{0, 0, 400, 300});
    if (const char* out = std::getenv("ZT_KEEP_TURNED")) {
      platform::TPngImage keep;
      keep.Assign(bmp);
      keep.SaveToFile(std::string(out) + "/turned" + std::to_string(page) + ".png");
    }
    const Integer slice = turned.Pages().Items(page - 1).DocumentHeight;
    // The slice fills the box from its top: ink down to its end, none below it.
    const platform::TRect box{turned.Left, turned.Top, turned.Left + turned.Width, turned.Top + slice};
    const platform::TRect ink = InkIn(bmp, box);
    ASSERT_LT(ink.left, ink.right);
    EXPECT_LE(ink.top, box.top + 10);
    EXPECT_GE(ink.bottom, box.bottom - 10);
    // Clipped to the part: nothing of the rest of the line below it, in the page's margin.
    if (page < 3) {
      const platform::TRect below = InkIn(bmp, platform::TRect{box.left, box.bottom + 1, box.right, 300});
      EXPECT_GE(below.left, below.right) << "ink below the slice";
    }
    inked += slice;
  }
  EXPECT_EQ(inked, 640);
}

}  // namespace
}  // namespace zt::test
