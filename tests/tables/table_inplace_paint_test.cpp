// An edited cell painted twice over: by the table on a canvas other than the editor's window
// (the page-layout editor's pages ask for that), and by the editor in its own window. In both the
// cell's text stands where the table painted it before the editor opened, in a turned cell too.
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

}  // namespace
}  // namespace zt::table_test
