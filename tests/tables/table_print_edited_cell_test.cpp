// Printing a table while one of its cells is open in the cell editor: the cell's items live in
// the editor's document then, and the cell prints them, the text typed but not yet saved back
// into the cell included, with as much ink as once the editor has closed.
#include <gtest/gtest.h>

#include "tables/table_inplace_edit.h"
#include "tests/tables/table_editing_support.h"
#include "tests/tables/table_paint_support.h"
#include "tests/viewer/print_support.h"
#include "viewer/cell_printable_data.h"

namespace zt::table_test {
namespace {

// Formatting pages formats the source again afterwards, which closes a cell editor; the pages
// are formatted again without that, as they are when printed while the editor stays open.
class TEditorKeepingPrint : public TZTPrint {
 public:
  using TZTPrint::FormatPagesOfPrintable;
};

class TablePrintEditedCell : public TableEditorFixture {
 protected:
  void SetUp() override {
    TableEditorFixture::SetUp();
    test::UseTestPrinter(400, 300, 96);
    print = std::make_unique<TEditorKeepingPrint>();
    print->AssignSource(edit.get());
    ASSERT_EQ(print->FormatPages(), 1);
  }
  void TearDown() override {
    print.reset();
    platform::Printer().Abort();
    platform::Printer().SetSetup(platform::TPrinterSetup{});
    TableEditorFixture::TearDown();
  }
  void Paginate() { ASSERT_EQ(print->FormatPagesOfPrintable(), 1); }
  TZTTablePrintInfo* Info() {
    TCustomMainPtblZTData& data = print->PrintableViewer().MainData();
    for (Integer i = 0; i < data.DrawItems.Count(); ++i)
      if (auto* info = dynamic_cast<TZTTablePrintInfo*>(data.DrawItems[i])) return info;
    return nullptr;
  }
  std::unique_ptr<platform::TBitmap> PrintedPage() {
    Paginate();
    auto bmp = WhiteBitmap(400, 300);
    print->PrintableViewer().DrawPage(1, bmp->Canvas(), false, false);
    return bmp;
  }
  static Integer Ink(const platform::TBitmap& bmp) {
    Integer n = 0;
    for (Integer y = 0; y < bmp.Height(); ++y)
      for (Integer x = 0; x < bmp.Width(); ++x) n += bmp.GetPixel(x, y) != platform::clWhite;
    return n;
  }
  void TypeIntoCell(Integer row, Integer col, const std::u16string& text) {
    table->EditCell(row, col);
    Integer r = -1, c = -1;
    ASSERT_NE(table->GetEditedCell(r, c), nullptr);
    Type(text);
    ASSERT_EQ(table->GetCells(row, col)->ItemCount(), 0);  // the items are the editor's
  }

  std::unique_ptr<TEditorKeepingPrint> print;
};

TEST_F(TablePrintEditedCell, TheEditedCellsPrintingDocumentReadsTheEditorsDocument) {
  TypeIntoCell(1, 1, u"XY");
  Paginate();
  TZTTablePrintInfo* info = Info();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->CellDoc(1, 1), nullptr);
  EXPECT_EQ(CellText(*info->CellDoc(1, 1)), "XYe");
  EXPECT_EQ(CellText(*info->CellDoc(1, 0)), "d");
  Integer r = -1, c = -1;
  EXPECT_NE(table->GetEditedCell(r, c), nullptr);
}

TEST_F(TablePrintEditedCell, AnEditedCellPrintsItsTextAsOnceTheEditorHasClosed) {
  TypeIntoCell(1, 1, u"XY");
  auto whileEdited = PrintedPage();
  table->DestroyInplace(true);
  H().Pump();
  ASSERT_EQ(CellText(*table->GetCells(1, 1)), "XYe");
  auto afterwards = PrintedPage();
  EXPECT_EQ(Ink(*whileEdited), Ink(*afterwards));
}

}  // namespace
}  // namespace zt::table_test
