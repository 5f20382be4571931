// The table as plain text: the cells' documents joined by the table's column and row separators.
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
  // Without a style sheet the separator falls back to the system's ANSI code page.
  const platform::Cardinal codePage = style ? static_cast<platform::Cardinal>(style->DefCodePage()) : platform::CP_ACP;
  return platform::WideToAnsi(text, codePage);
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
      // A slot without a cell writes no text, but its separators still come out, so later columns
      // keep their place: A, an empty slot and C give A, two column separators, C.
      if (TZTTableCellData* cell = Rows().CellAt(r, c))
        cell->SaveTextToStream(Path, out, LineWidth, false, TextOnly, Unicode, false, CodePage);
      if (c < ColCount() - 1) out.WriteString(colSeparator);
    }
    // Separators stand only between rows, as between columns, so the text of the last row ends
    // without one.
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
      // Unselected cells leave no gap, unlike the empty slots in AsText: with the first and third
      // of three cells selected, the row is A, one column separator, C.
      if (!cell || !IsCellSelected(r, c)) continue;
      // The separator goes before each cell but the first one written, because it is not known in
      // advance whether another selected cell follows.
      if (any) Stream.WriteString(colSeparator);
      cell->SaveTextToStream(Path, Stream, LineWidth, false, TextOnly, Unicode, false, CodePage);
      any = true;
    }
    // Each row that wrote a cell ends with a row separator, the last one included; a row with no
    // selected cell writes nothing at all.
    if (any) Stream.WriteString(rowSeparator);
  }
}

}  // namespace zt
