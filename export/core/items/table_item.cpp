/*
 * Builds a table's columns and answers lookups on its rows and columns from the stored vectors,
 * checking each index before it is used.
 */
#include "export/core/items/table_item.h"

#include <algorithm>

namespace ox {

void ToxColumn::SetWidth(double value) {
  width_ = value;
  if (Onchange) Onchange(width_);
}

ToxTableItem::ToxTableItem(Integer NoColumns, ToxCustomDocumentEngine* Parent) : Parent(Parent) {
  for (Integer i = 0; i < NoColumns; ++i) {
    auto column = std::make_unique<ToxColumn>();
    column->Onchange = [](double&) {};
    Columns.push_back(std::move(column));
  }
}

std::vector<std::unique_ptr<ToxColumn>>& ToxTableItem::GetColumnsList() {
  // Runs on every call, so a width set through an earlier call is overwritten and Onchange is told
  // again.
  for (auto& column : Columns) column->SetWidth(Settings.ColumnWidth());
  return Columns;
}

ToxColumn* ToxTableItem::GetColumn(Integer index) const {
  return index >= 0 && index < ColCount() ? Columns[static_cast<std::size_t>(index)].get() : nullptr;
}

ToxItemList* ToxTableItem::GetRowItems(Integer index) {
  return index >= 0 && index < static_cast<Integer>(RowItemsList.size()) ? &RowItemsList[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

double ToxTableItem::CalculateRowHeight() const {
  double height = Settings.EnableTitle ? Settings.TitleHeight() : 0;
  // RowCount is an index, so 2 adds up to three heights and the initial -1 adds none; the max
  // keeps a lower value from turning into a huge unsigned count.
  const auto rows = std::min<std::size_t>(RowHeights.size(), static_cast<std::size_t>(std::max<Integer>(0, RowCount + 1)));
  for (std::size_t i = 0; i < rows; ++i) height += RowHeights[i];
  return height;
}

Integer ToxTableItem::SourceRow(Integer Row) const {
  // An empty SourceRows sends every row here unchanged.
  return Row >= 0 && Row < static_cast<Integer>(SourceRows.size()) ? SourceRows[static_cast<std::size_t>(Row)] : Row;
}

}  // namespace ox
