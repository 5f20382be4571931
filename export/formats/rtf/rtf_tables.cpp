// The RTF engine's tables: the rows of a table item that fall on the page being rendered, as
// an RTF table whose first row stands at the table's page position.
#include <algorithm>

#include "export/core/settings/layout_settings.h"
#include "export/core/support/font_services.h"
#include "export/formats/rtf/rtf_engine.h"
#include "foundation/text/rtf_text.h"

namespace ox {
std::string ToxRTFEngine::GetCellShading(const platform::TBrush& Brush) {
  static const char* const kWords[] = {"\\clshdng10000", "\\clshdng0",   "\\clbghoriz", "\\clbgvert",
                                       "\\clbgfdiag",    "\\clbgbdiag", "\\clbgcross", "\\clbgdcross"};
  // A solid brush is the cell's background colour (a reader shows a full shading in the
  // automatic colour otherwise).
  if (Brush.Style() == platform::bsSolid) return "\\clcbpat" + zt::RTFNum(GetColorIndex(Brush.Color()));
  // The pattern colours before the shading: readers take the colours in force at the shading.
  return "\\clcfpat" + zt::RTFNum(GetColorIndex(Brush.Color())) + "\\clcbpat" + zt::RTFNum(GetColorIndex(0xFFFFFF)) +
         kWords[static_cast<int>(Brush.Style())];
}

std::string ToxRTFEngine::TableRow(ToxTableItem& Item, Integer Row, double X, double Y) {
  const bool title = Row < 0;
  const double height = title ? Item.Settings.TitleHeight() * Item.Settings.NativeFactor()
                              : (Row < static_cast<Integer>(Item.RowHeights.size()) ? Item.RowHeights[static_cast<std::size_t>(Row)] : 0);
  std::string definition = "\\pard\\trowd\\trgaph50\\trqc\\trrh" + zt::RTFNum(Twips(height)) + "\\trql\\trkeep";
  std::string cells;
  double cw = 0;
  platform::TPen pen;
  platform::TBrush brush;
  platform::TFont font;
  ToxFrame frame;
  const ToxItemList* items = title ? nullptr : Item.GetRowItems(Row);
  for (Integer j = 0; j < Item.ColCount(); ++j) {
    ToxColumn& column = *Item.GetColumn(j);
    pen.Assign(Item.Pen);
    brush.Assign(Item.Brush);
    font.Assign(Item.Font);
    frame.IsLeft = frame.IsTop = frame.IsRight = frame.IsBottom = true;
    ToxHAlignment align = column.Alignment;
    if (OnCellDraw) OnCellDraw(this, Item.SourceRow(Row), j, pen, brush, font, frame, align);
    cw += column.Width();
    const std::string border = GetPenBorder(pen);
    if (frame.IsLeft) definition += "\\clbrdrl" + border;
    if (frame.IsTop) definition += "\\clbrdrt" + border;
    if (frame.IsRight) definition += "\\clbrdrr" + border;
    if (frame.IsBottom) definition += "\\clbrdrb" + border;
    definition += GetCellShading(brush) + "\\clvertalc\\cellx" + zt::RTFNum(Twips(cw)) + " ";
    std::string prefix = "\\pard\\intbl";
    if (j == 0) prefix += "\\pvpg\\phpg\\posx" + zt::RTFNum(Twips(X)) + "\\posy" + zt::RTFNum(Twips(Y));
    if (title) {
      cells += prefix + GetAlignment(column.Alignment) + "{" + GetFontFormatting(font) + " " +
               MarkHyperlinks(EncodeText(TextForReaders(column.Title, font))) + "}\\cell";
      continue;
    }
    // The first item of the row in this column is the cell's.
    const ToxDocumentItem* cell = nullptr;
    if (items) {
      for (const auto& candidate : *items) {
        if (const auto* text = dynamic_cast<const ToxTextItem*>(candidate.get()); text && text->X == j) { cell = text; break; }
        if (const auto* image = dynamic_cast<const ToxImageItem*>(candidate.get()); image && image->X == j) { cell = image; break; }
      }
    }
    if (const auto* text = dynamic_cast<const ToxTextItem*>(cell)) {
      cells += prefix + GetAlignment(column.Alignment) + "{" + GetCharacterShading(text->Brush) + GetFontFormatting(font) + " " +
               MarkHyperlinks(JoinLines(text->Lines, font, "\\par ", true)) + "}\\cell";
    } else if (auto* image = const_cast<ToxImageItem*>(dynamic_cast<const ToxImageItem*>(cell))) {
      image->Pen.Assign(pen);
      image->Brush.Assign(brush);
      cells += prefix + "{\\pict" + GetPictureData(*image) + "}\\cell ";
    } else if (j == 0) {
      // The first cell carries the row's position even when it is empty.
      cells += prefix + " \\cell";
    } else {
      cells += " \\cell";
    }
  }
  return definition + "{" + cells + "} \\pard\\intbl{\\row}";
}

void ToxRTFEngine::RenderTableItem(ToxTableItem& Item) {
  Integer firstRow = 0, count = 0;
  bool lastPage = false;
  if (!TableRowsOnPage(Item, CurrentPage(), firstRow, count, lastPage)) return;
  TableOnLastpage[static_cast<std::size_t>(Item.TableNumber)] = lastPage;
  const bool startPage = CurrentPage() == RowsOnPage[static_cast<std::size_t>(Item.TableNumber)][0];
  if (startPage && Item.Settings.EnableTitle) {
    firstRow = -1;
    ++count;
  }
  // Later pages take the table's rows below the top margin and the header.
  const double y = startPage ? Item.Y : Page().PixelTopMargin() + Page().PixelHeaderHeight();
  // A plain paragraph ahead of the table: frames written before it on the page anchor there
  // (a reader that anchors them in the table's first cell drops them).
  std::string text = "{\\pard\\plain\\par}{";
  for (Integer row = firstRow; row < firstRow + count; ++row) text += TableRow(Item, row, Item.X, y);
  WriteText(text + "\\pard}");
}

}  // namespace ox
