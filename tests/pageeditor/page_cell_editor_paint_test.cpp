// A table cell edited on a page: the page editor keeps its documents in hidden editors, so the
// open cell editor's window never shows; the page must show the cell's text all the same, where
// it stood before the editor opened (paddings, vertical alignment, rotation), also after typing.
#include <gtest/gtest.h>

#include "layout/draw_item_lookup.h"
#include "pageeditor/rect_utils.h"
#include "tables/table_cell.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "platform/graphics/png_image.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/small_doc_fixture.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;
using zt::TZTTableItemInfo;

// A 2 x 2 table below a line of text; cell (0, 1) holds three lines, so row 0 is taller than
// the one line of cell (0, 0).
class PageCellEditorPaintTest : public SmallDocTest {
 protected:
  PageCellEditorPaintTest() : SmallDocTest(u"Before the table") {}
  void SetUp() override {
    SmallDocTest::SetUp();
    auto made = std::make_unique<TZTTableItemInfo>(2, 2, Main().ZTData);
    table = made.get();
    table->ParaNo = 0;
    table->SetBestWidth(360);
    table->SetCellHPadding(6);
    table->SetCellVPadding(5);
    const char16_t* texts[2][2] = {{u"Alpha beta", u"one\rtwo\rthree"}, {u"gamma", u"delta"}};
    for (Integer r = 0; r < 2; ++r)
      for (Integer c = 0; c < 2; ++c) {
        zt::TZTTableCellData* cell = table->GetCells(r, c);
        cell->Clear();
        std::u16string text = texts[r][c];
        for (std::size_t from = 0;;) {
          const std::size_t cr = text.find(u'\r', from);
          cell->AddNL(text.substr(from, cr == std::u16string::npos ? cr : cr - from), 0, 0);
          if (cr == std::u16string::npos) break;
          from = cr + 1;
        }
      }
    Main().ZTData->AddItem(u"", std::move(made));
    Main().AddNL(u"After the table", 0, 0);
  }
  // The cell's box in the page editor's client coordinates (at zoom 100).
  TRect CellRect(Integer row, Integer col) {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(*Main().ZTData, 1, drawNo);
    const zt::TZTDrawLineInfo& d = *Main().ZTData->DrawItems[drawNo];
    const zt::TZTTableCellData& cell = *table->GetCells(row, col);
    const TPoint p = edit->ConvertZTtoNMB(TPoint{d.Left + cell.Left(), d.Top + cell.Top()});
    return TRect{p.x, p.y, p.x + cell.Width(), p.y + cell.Height()};
  }
  // The pixels of r, one row of colours after another.
  static std::vector<TColor> Pixels(const TBitmap& shot, const TRect& r) {
    std::vector<TColor> out;
    for (Integer y = r.top; y < r.bottom; ++y)
      for (Integer x = r.left; x < r.right; ++x) out.push_back(shot.GetPixel(x, y));
    return out;
  }
  static Integer Ink(const std::vector<TColor>& pixels) {
    Integer n = 0;
    for (TColor c : pixels) n += (GetRValue(c) + GetGValue(c) + GetBValue(c)) < 384;
    return n;
  }
  // The cell's box on page 1 in page pixels at zoom 100.
  TRect CellOnPage(Integer row, Integer col) {
    const TRect r = CellRect(row, col);
    const TRect page = edit->GetPageClientRect(1);
    return TRect{r.left - page.left, r.top - page.top, r.right - page.left, r.bottom - page.top};
  }
  // The dark pixels in every cell's box, row by row.
  std::vector<Integer> CellInk(const TBitmap& shot, bool onPage, Integer scale = 1) {
    std::vector<Integer> ink;
    for (Integer r = 0; r < 2; ++r)
      for (Integer c = 0; c < 2; ++c) {
        const TRect b = onPage ? CellOnPage(r, c) : CellRect(r, c);
        ink.push_back(Ink(Pixels(shot, TRect{b.left * scale, b.top * scale, b.right * scale, b.bottom * scale})));
      }
    return ink;
  }
  static void Whiten(TBitmap& page) {
    page.Canvas()->Brush().SetColor(clWhite);
    page.Canvas()->FillRect(TRect{0, 0, page.Width(), page.Height()});
  }
  zt::TZTTableInplaceEdit* Open(Integer row, Integer col) {
    table->EditCell(row, col);
    H().Pump();
    Integer r = -1, c = -1;
    return table->GetEditedCell(r, c);
  }

  TZTTableItemInfo* table = nullptr;
};

// Every cell's text shows in its box on the screen, on a page drawn at its size or twice it, and
// in the page's metafile that exports go through; three lines give more ink than one word.
TEST_F(PageCellEditorPaintTest, CellTextsShowOnTheScreenOnDrawnPagesAndInThePageMetafile) {
  Ready();
  const Integer w = edit->PageWidth100Pix(), h = edit->PageHeight100Pix();
  auto expectTextInEveryCell = [](const std::vector<Integer>& ink, Integer least) {
    ASSERT_EQ(ink.size(), 4u);
    for (std::size_t k = 0; k < ink.size(); ++k) EXPECT_GT(ink[k], least) << "cell " << k;
    EXPECT_GT(ink[1], ink[2]) << "one, two, three against gamma";
  };
  {
    SCOPED_TRACE("screen");
    expectTextInEveryCell(CellInk(PaintAll(), false), 20);
  }
  for (Integer scale : {1, 2}) {
    SCOPED_TRACE(scale == 1 ? "page drawn at its size" : "page drawn twice its size");
    TBitmap page(w * scale, h * scale, pf24bit);
    Whiten(page);
    edit->DrawPage(1, page.Width(), page.Height(), 0, 0, page.Canvas(), true, true, false);
    expectTextInEveryCell(CellInk(page, true, scale), 20 * scale);
  }
  {
    SCOPED_TRACE("page metafile");
    TMetafile mf;
    mf.SetSize(w, h);
    edit->DrawMetafile(1, &mf, true, true, false);
    const std::vector<std::string> texts = PageTexts(mf.EnhMetaFile()->Bytes());
    for (const char* word : {"gamma", "delta", "three"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end()) << word;
    TBitmap shot(w, h, pf24bit);
    Whiten(shot);
    shot.Canvas()->StretchDraw(TRect{0, 0, w, h}, &mf);
    expectTextInEveryCell(CellInk(shot, true), 20);
  }
}

struct CellLookCase {
  const char* name;
  zt::TZTCellVAlign align;
  zt::TZTDocRotation rotation;
};

TEST_F(PageCellEditorPaintTest, AnEditedCellLooksOnThePageAsItDidBeforeItsEditorOpened) {
  const CellLookCase cases[] = {
      {"middle (the default)", zt::ztcVDefault, zt::ztrotNone},
      {"top", zt::ztcTop, zt::ztrotNone},
      {"bottom", zt::ztcBottom, zt::ztrotNone},
      {"turned a quarter", zt::ztcVDefault, zt::ztrot90},
  };
  for (const CellLookCase& c : cases) {
    SCOPED_TRACE(c.name);
    table->GetCells(0, 0)->SetVAlign(c.align);
    table->GetCells(0, 0)->SetRotation(c.rotation);
    Ready();
    const TRect r = CellRect(0, 0);
    ASSERT_TRUE(PtInRect(edit->GetClientRect(), TPoint{r.right - 1, r.bottom - 1}));
    const std::vector<TColor> closed = Pixels(PaintAll(), r);
    ASSERT_GT(Ink(closed), 20);
    zt::TZTTableInplaceEdit* cellEditor = Open(0, 0);
    ASSERT_NE(cellEditor, nullptr);
    // The editor's window lies in the hidden editor's, out of sight.
    EXPECT_EQ(Pixels(PaintAll(), r), closed) << "ink " << Ink(Pixels(PaintAll(), r)) << " of " << Ink(closed);
    // Painting it on the page changes nothing of the editor itself.
    EXPECT_FALSE(cellEditor->InplaceData().DrawOnParentMode);
    table->DestroyInplace(true);
    H().Pump();
  }
}

TEST_F(PageCellEditorPaintTest, TextTypedIntoTheCellShowsOnThePage) {
  Ready();
  const TRect r = CellRect(1, 0);
  const Integer before = Ink(Pixels(PaintAll(), r));
  zt::TZTTableInplaceEdit* cellEditor = Open(1, 0);
  ASSERT_NE(cellEditor, nullptr);
  for (char16_t ch : std::u16string(u" epsilon")) {
    WideChar key = ch;
    cellEditor->KeyPress(key);
  }
  H().Pump();
  TBitmap& shot = PaintAll();
  EXPECT_GT(Ink(Pixels(shot, CellRect(1, 0))), before + 20);
  // The cell with its border and a little of what lies around it.
  const TRect box = CellRect(1, 0);
  const TRect around{box.left - 8, box.top - 8, box.right + 8, box.bottom + 8};
  TBitmap cell(around.right - around.left, around.bottom - around.top, pf24bit);
  cell.Canvas()->CopyRect(TRect{0, 0, cell.Width(), cell.Height()}, shot.Canvas(), around);
  zt_test::ExpectMatchesGoldenFile(cell, zt_test::GoldenPath("pageeditor", "edited_cell_typed"));
}

}  // namespace
}  // namespace nmb::test
