// An edited cell painted twice over: by the table on a canvas other than the editor's window
// (the page-layout editor's pages ask for that), and by the editor in its own window. In both the
// cell's text stands where the table painted it before the editor opened, in a turned cell too.
// A cell too tall for the editor, whose editor scrolls, is hatched where the editor is not.
#include "layout/doc_transforms.h"
#include "platform/ui/form_render.h"
#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"
#include "tests/tables/table_paint_support.h"

namespace zt::table_test {
namespace {

class InplacePaintTest : public TableEditorFixture {
 protected:
  // The whole document painted as a page painter does: cell editors on the same canvas.
  std::unique_ptr<platform::TBitmap> PaintOnMainCanvas() {
    auto bmp = WhiteBitmap(edit->ClientWidth(), edit->ClientHeight());
    Doc().PaintTo(bmp->Canvas(), platform::TRect{}, false, false, true, false, 0, 0, 0, Doc().ItemCount() - 1);
    return bmp;
  }
  static Integer Differing(const platform::TBitmap& a, const platform::TBitmap& b) {
    Integer n = 0;
    for (Integer y = 0; y < a.Height(); ++y)
      for (Integer x = 0; x < a.Width(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
  }
  static Integer Ink(const platform::TBitmap& bmp) {
    Integer n = 0;
    for (Integer y = 0; y < bmp.Height(); ++y)
      for (Integer x = 0; x < bmp.Width(); ++x) n += bmp.GetPixel(x, y) != platform::clWhite;
    return n;
  }
  // Cell (1, 1) with a longer text, turned and aligned as asked; the editor closed.
  void Prepare(TZTDocRotation rotation, TZTCellVAlign align) {
    table->DestroyInplace(true);
    table->SetCellHPadding(4);
    table->SetCellVPadding(3);
    TZTTableCellData& cell = *table->GetCells(1, 1);
    SetText(cell, u"Edited");
    cell.SetRotation(rotation);
    cell.SetVAlign(align);
    // Row 1 taller than the text, so that the alignment shows.
    SetText(*table->GetCells(1, 0), u"x");
    table->GetCells(1, 0)->AddNL(u"y", 0, 0);
    table->GetCells(1, 0)->AddNL(u"z", 0, 0);
    table->GetCells(1, 0)->AddNL(u"w", 0, 0);
    table->Changed();
    edit->Format();
  }
  TZTTableInplaceEdit* Open() {
    table->EditCell(1, 1);
    Integer row = -1, col = -1;
    return table->GetEditedCell(row, col);
  }
};

struct LookCase {
  const char* name;
  TZTDocRotation rotation;
  TZTCellVAlign align;
};

const LookCase kLooks[] = {
    {"level, the row's (top)", ztrotNone, ztcVDefault},
    {"level, middle", ztrotNone, ztcMiddle},
    {"level, bottom", ztrotNone, ztcBottom},
    {"a quarter turn, middle", ztrot90, ztcMiddle},
    {"half a turn, bottom", ztrot180, ztcBottom},
    {"three quarters, top", ztrot270, ztcTop},
};

// The same cell looks the same three ways: painted by the table before the editor opened, painted
// by the table on a canvas of its own while the editor is open (the editor's document drawn in
// the cell's place), and painted by the editor in its own window over the cell.
TEST_F(InplacePaintTest, AnEditedCellsTextStandsWhereTheTableShowedIt) {
  for (const LookCase& c : kLooks) {
    SCOPED_TRACE(c.name);
    Prepare(c.rotation, c.align);
    auto before = PaintOnMainCanvas();
    TZTTableInplaceEdit* editor = Open();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(table->GetCells(1, 1)->ItemCount(), 0);  // the items are the editor's now
    auto after = PaintOnMainCanvas();
    EXPECT_EQ(Differing(*before, *after), 0);
    EXPECT_FALSE(editor->InplaceData().DrawOnParentMode);
    // A screen paint of the holding document leaves the cell to the editor's window.
    auto screen = WhiteBitmap(edit->ClientWidth(), edit->ClientHeight());
    Doc().PaintTo(screen->Canvas(), platform::TRect{}, false, false, false, false, 0, 0, 0, Doc().ItemCount() - 1);
    EXPECT_GT(Differing(*before, *screen), 20);

    const Integer w = editor->ClientWidth(), h = editor->ClientHeight();
    auto own = WhiteBitmap(w, h);
    editor->ZTData->PaintTo(own->Canvas(), platform::TRect{}, false, false, false, false, 0, 0, 0,
                            editor->ZTData->ItemCount() - 1);
    ASSERT_GT(Ink(*own), 20);
    // The edges carry the dotted grid, which the editor draws over its document.
    Integer differing = 0;
    for (Integer y = 1; y < h - 1; ++y)
      for (Integer x = 1; x < w - 1; ++x)
        differing += own->GetPixel(x, y) != before->GetPixel(editor->Left() + x, editor->Top() + y);
    EXPECT_EQ(differing, 0);
  }
}

// A cell taller than a cell editor may be is edited in an editor that scrolls its document: the
// holding editor shows, where the editor does not cover the cell, the cell's colour (the window's
// where it has none) under a diagonal hatch. A page painted on one canvas shows the content.
TEST_F(InplacePaintTest, ACellEditedInAScrollingEditorShowsAHatchWhereTheEditorIsNot) {
  struct TCase {
    const char* name;
    platform::TColor tableColor, cellColor, shown;
  };
  const TCase cases[] = {
      {"a cell without a colour", platform::clYellow, platform::clNone, platform::clWindow},
      {"a red cell", platform::clYellow, platform::clRed, platform::clRed},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    table->DestroyInplace(true);
    edit->ScrollTo(0);
    TZTTableCellData& cell = *table->GetCells(1, 1);
    cell.Clear();
    for (int l = 0; l < 700; ++l) cell.AddNL(u"x", 0, 0);  // 11200 pixels of lines
    cell.SetColor(c.cellColor);
    table->SetColor(c.tableColor);
    table->Changed();
    edit->Format();
    TZTTableInplaceEdit* editor = Open();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->NormalScrolling);
    // The view 10500 pixels down the cell: the editor (10000 pixels at most) lies above it.
    Integer left = 0, top = 0;
    ASSERT_TRUE(GetItemCoords(Doc(), table->GetMyItemNo(), left, top));
    edit->ScrollTo(top + cell.Top() + 10500);
    H().Pump();
    ASSERT_LE(editor->Top() + editor->Height(), 0);
    platform::TBitmap shot;
    platform::RenderControl(*edit, shot);
    // A blank stretch of the cell, right of its lines.
    const Integer x0 = editor->Left() + 20, x1 = x0 + 40;
    Integer shown = 0, hatch = 0, other = 0;
    for (Integer y = 40; y < 80; ++y)
      for (Integer x = x0; x < x1; ++x) {
        const platform::TColor p = shot.GetPixel(x, y);
        if (p == RGBOf(c.shown))
          ++shown;
        else if (p == RGBOf(platform::clBtnShadow))
          ++hatch;
        else
          ++other;
      }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(hatch, 40 * 40 / 8);  // one pixel in eight on each line
    EXPECT_EQ(shown, 40 * 40 - hatch);

    // Drawn on one canvas (a page) the cell shows its colour without the hatch.
    auto page = WhiteBitmap(edit->ClientWidth(), edit->ClientHeight());
    const platform::TRect clip{0, 0, edit->ClientWidth(), 100};
    Doc().PaintTo(page->Canvas(), clip, false, false, true, false, 0, 0, 0, Doc().ItemCount() - 1);
    const platform::TColor own = c.cellColor != platform::clNone ? c.cellColor : c.tableColor;
    EXPECT_EQ(CountInRow(*page, 50, editor->Left() + 20, editor->Left() + 60, own), 40);
  }
}

}  // namespace
}  // namespace zt::table_test
