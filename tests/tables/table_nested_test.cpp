// A table in a cell of a table in a cell of a table: it lays out at the widths its cells give
// it and paints in its place.
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/support/golden_image.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// Replaces the content of cell with a new 2 x 2 table with cell borders and a background.
TZTTableItemInfo& NestInto(TZTTableCellData& cell, platform::TColor color) {
  cell.Clear();
  auto table = std::make_unique<TZTTableItemInfo>(2, 2, &cell);
  TZTTableItemInfo* raw = table.get();
  raw->ParaNo = 0;
  raw->SetCellBorderWidth(1);
  raw->SetColor(color);
  cell.AddItem(u"", std::move(table));
  return *raw;
}

TEST(TableNested, ThreeLevelsLayOutAndPaint) {
  THostDoc doc;
  doc.width = 320;
  TZTTableItemInfo& outer = doc.AddTable(2, 2);
  outer.SetBorderWidth(2);
  outer.SetCellBorderWidth(1);
  NameCells(outer);
  TZTTableItemInfo& middle = NestInto(*outer.GetCells(0, 0), 0xE0E0FF);
  NameCells(middle);
  TZTTableItemInfo& inner = NestInto(*middle.GetCells(1, 1), 0xE0FFE0);
  NameCells(inner);
  SetText(*inner.GetCells(1, 0), u"deep text");
  outer.GetCells(1, 1)->SetColor(0xC0C0FF);
  doc.FormatAll();
  for (TZTTableItemInfo* t : {&outer, &middle, &inner}) ExpectSoundGrid(*t);

  // Each table fills the cell that holds it (automatic width).
  EXPECT_EQ(outer.Fmt.FWidth, 320);
  EXPECT_EQ(middle.Fmt.FWidth, outer.GetCells(0, 0)->GetWidth());
  EXPECT_EQ(inner.Fmt.FWidth, middle.GetCells(1, 1)->GetWidth());
  // The innermost text wraps at its space in its narrow column; the heights add up through
  // the levels.
  EXPECT_EQ(inner.GetCells(1, 0)->DocumentHeight, 32);
  EXPECT_EQ(middle.GetCells(1, 1)->DocumentHeight, inner.Fmt.FHeight);
  EXPECT_EQ(outer.GetCells(0, 0)->DocumentHeight, middle.Fmt.FHeight);
  EXPECT_EQ(outer.Fmt.RowHeights[0], middle.Fmt.FHeight);

  platform::TBitmap bmp(doc.width, doc.DocumentHeight, platform::pf32bit);
  bmp.Canvas()->Brush().SetColor(0xFFFFFF);
  bmp.Canvas()->FillRect(platform::TRect{0, 0, bmp.Width(), bmp.Height()});
  doc.PaintTo(bmp.Canvas(), platform::TRect{}, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  // The innermost table's background shows in the padding of its first cell, where the
  // layout puts that cell's content.
  Integer left = 0, top = 0;
  inner.GetCells(0, 0)->GetOrigin(left, top);
  EXPECT_EQ(bmp.GetPixel(left - 1, top - 1), 0xE0FFE0);
  zt_test::ExpectMatchesGoldenFile(bmp, zt_test::GoldenPath("tables", "nested_tables"));
}

// The published properties go through a component stream and come back; defaults are not
// written.
TEST(TableProperties, StreamRoundTrip) {
  THostDoc doc;
  TZTTableItemInfo& table = doc.AddTable(1, 1);
  table.SetBestWidth(-80);
  table.SetColor(platform::clNone);
  table.SetCellPadding(4);
  table.SetBorderStyle(zttbColor);
  table.SetOptions(TZTTableOptions{zttoEditing, zttoIgnoreContentWidth});
  table.VisibleBorders()->SetTop(false);
  table.SetTextColSeparator(u"\t");
  platform::TMemoryStream stream;
  {
    platform::TWriter writer(stream);
    writer.WriteProperties(table);
    writer.WriteListEnd();
    writer.FlushBuffer();
  }
  TZTTableItemInfo copy(&doc);
  stream.SetPosition(0);
  platform::TReader reader(stream);
  while (!reader.EndOfList()) reader.ReadProperty(copy);
  EXPECT_EQ(copy.BestWidth(), -80);
  EXPECT_EQ(copy.Color(), platform::clNone);
  EXPECT_EQ(copy.CellHPadding(), 4);
  EXPECT_EQ(copy.CellVPadding(), 4);
  EXPECT_EQ(copy.BorderStyle(), zttbColor);
  EXPECT_EQ(copy.Options().bits, table.Options().bits);
  EXPECT_FALSE(copy.VisibleBorders()->Top());
  EXPECT_TRUE(copy.VisibleBorders()->Left());
  EXPECT_EQ(copy.TextColSeparator(), u"\t");
  EXPECT_EQ(copy.TextRowSeparator(), u"\r\n");
  // Only what differs from the defaults (and the separators, which have none) is written.
  const platform::TClassInfo& info = TZTTableItemInfo::StaticClassInfo();
  ASSERT_NE(info.FindProp("CellPadding"), nullptr);
  EXPECT_FALSE(info.FindProp("CellHPadding")->stored(table));
  EXPECT_TRUE(info.FindProp("CellPadding")->stored(table));
  table.SetCellVPadding(1);
  EXPECT_TRUE(info.FindProp("CellHPadding")->stored(table));
  EXPECT_FALSE(info.FindProp("CellVPadding")->stored(table));
}

}  // namespace
}  // namespace zt::table_test
