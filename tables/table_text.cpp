// The table as plain text: the cells' documents joined by the table's column and row separators.
#include <algorithm>

#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// A separator in the output form: UTF-16 bytes, or 8-bit text in the style sheet's code page.
std::string Separator(const std::u16string& text, bool unicode, const TZTStyle* style) {
  if (unicode) return UnicodeToRaw(text);
  const platform::Cardinal codePage = style ? static_cast<platform::Cardinal>(style->DefCodePage()) : platform::CP_ACP;
  return platform::WideToAnsi(text, codePage);
}

// Whether the cell in its own slot (row, col) meets the table's multi-cell selection.
bool InCellSelection(const TZTTableItemInfo& table, const TZTTableCellData& cell, Integer row, Integer col) {
  if (table.FSelStartRow < 0 || table.FSelStartCol < 0) return false;
  const Integer r1 = std::min(table.FSelStartRow, table.FSelStartRow + table.FSelRowOffs);
  const Integer r2 = std::max(table.FSelStartRow, table.FSelStartRow + table.FSelRowOffs);
  const Integer c1 = std::min(table.FSelStartCol, table.FSelStartCol + table.FSelColOffs);
  const Integer c2 = std::max(table.FSelStartCol, table.FSelStartCol + table.FSelColOffs);
  return row <= r2 && row + cell.RowSpan() - 1 >= r1 && col <= c2 && col + cell.ColSpan() - 1 >= c1;
}

}  // namespace

TZTRawByteString TZTTableItemInfo::AsText(Integer LineWidth, platform::TPersistent*, const TZTRawByteString&,
                                          const std::string& Path, bool TextOnly, bool Unicode,
                                          platform::Cardinal CodePage) const {
  const std::string rowSeparator = Separator(FTextRowSeparator, Unicode, GetZTStyle());
  const std::string colSeparator = Separator(FTextColSeparator, Unicode, GetZTStyle());
  platform::TStringStream out;
  for (Integer r = 0; r < RowCount(); ++r) {
    for (Integer c = 0; c < ColCount(); ++c) {
      if (TZTTableCellData* cell = Rows().CellAt(r, c))
        cell->SaveTextToStream(Path, out, LineWidth, false, TextOnly, Unicode, false, CodePage);
      if (c < ColCount() - 1) out.WriteString(colSeparator);
    }
    if (r < RowCount() - 1) out.WriteString(rowSeparator);
  }
  return out.DataString();
}

void TZTTableItemInfo::SaveTextSelection(platform::TStream& Stream, platform::TPersistent*, Integer LineWidth,
                                         const std::string& Path, bool TextOnly, bool Unicode,
                                         platform::Cardinal CodePage) {
  const std::string rowSeparator = Separator(FTextRowSeparator, Unicode, GetZTStyle());
  const std::string colSeparator = Separator(FTextColSeparator, Unicode, GetZTStyle());
  for (Integer r = 0; r < RowCount(); ++r) {
    bool any = false;
    for (Integer c = 0; c < ColCount(); ++c) {
      TZTTableCellData* cell = Rows().CellAt(r, c);
      if (!cell || !InCellSelection(*this, *cell, r, c)) continue;
      if (any) Stream.WriteString(colSeparator);
      cell->SaveTextToStream(Path, Stream, LineWidth, false, TextOnly, Unicode, false, CodePage);
      any = true;
    }
    if (any) Stream.WriteString(rowSeparator);
  }
}

}  // namespace zt
