// A table keeps its drawn size when it is read into a document whose style sheet counts lengths
// in another unit than the one the table was saved in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

// Borders, padding, spacing, rules and a fixed cell height, given in pixels and kept in the
// sheet's unit, with a nested table in one cell.
void AddMeasuredTable(THostDoc& doc) {
  auto units = [&doc](Integer pixels) { return doc.sheet.PixelsToUnits(pixels); };
  doc.AddNL(u"before", 0, 0);
  TZTTableItemInfo& t = doc.AddTable(2, 2);
  NameCells(t);
  t.SetBorderWidth(units(3));
  t.SetBorderVSpacing(units(4));
  t.SetBorderHSpacing(units(5));
  t.SetCellBorderWidth(units(2));
  t.SetCellHPadding(units(6));
  t.SetCellVPadding(units(7));
  t.SetCellHSpacing(units(8));
  t.SetCellVSpacing(units(9));
  t.SetVRuleWidth(units(1));
  t.SetHRuleWidth(units(1));
  t.GetCells(1, 0)->SetBestHeight(units(50));
  TZTTableCellData& holder = *t.GetCells(1, 1);
  holder.Clear();
  auto inner = std::make_unique<TZTTableItemInfo>(1, 2, &holder);
  inner->ParaNo = 0;
  inner->SetCellHPadding(units(4));
  inner->SetBorderWidth(units(2));
  NameCells(*inner);
  holder.AddItem(u"", std::move(inner));
  doc.AddNL(u"after", 0, 0);
}

std::string Save(THostDoc& doc) {
  platform::TMemoryStream out;
  EXPECT_TRUE(doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
  return std::string(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
}

// The drawn width and height of the table (item 1), the outer and the nested one.
std::vector<Integer> DrawnSizes(THostDoc& doc) {
  doc.FormatAll();
  auto* t = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(1));
  if (!t) return {};
  auto* inner = dynamic_cast<TZTTableItemInfo*>(t->GetCells(1, 1)->GetItem(0));
  if (!inner) return {};
  return {t->Fmt.FWidth, t->Fmt.FHeight, inner->Fmt.FWidth, inner->Fmt.FHeight};
}

// A stream in twips carries its unit; one in pixels carries none and is read in the reading
// sheet's unit, so only the first can be read into a sheet of another unit.
TEST(TableUnitsOnReading, ATableSavedInTwipsIsDrawnAtTheSameSizeInPixels) {
  THostDoc source;
  source.sheet.ConvertToTwips();
  AddMeasuredTable(source);
  const std::vector<Integer> drawn = DrawnSizes(source);
  ASSERT_EQ(drawn.size(), 4u);

  THostDoc reader;
  const std::string bytes = Save(source);
  platform::TPointerStream in(bytes);
  platform::TColor color = platform::clNone;
  ASSERT_TRUE(reader.LoadZTFFromStream(in, color, nullptr, nullptr));
  EXPECT_EQ(DrawnSizes(reader), drawn);
}

}  // namespace
}  // namespace zt::table_test
