// Pictures as side image files shown by img elements (one file for every picture, size and
// setting drawn), and tables as table elements with the rows that fall on the current page.
#include <algorithm>
#include <cmath>

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/image_support.h"
#include "export/core/support/picture_alpha.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/html/html_markup.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/sysutils.h"

namespace ox {
// Gives the side file of an item's picture and writes it only when none fits yet: the records kept
// under the picture's number are compared with the item first. The pointer returned belongs to
// imgSettingList_ and stays good while the lists grow, as each record is held by its own
// unique_ptr. Null means there is no picture or nothing could be drawn; the caller then writes no
// markup.
const ToxHTMLImageSettings* ToxCustomHTMLEngine::SideImage(ToxImageItem& Item) {
  platform::TGraphic* picture = GetImageResource(Item.IndexNo);
  if (!picture || Item.IndexNo < 0) return nullptr;
  const auto index = static_cast<std::size_t>(Item.IndexNo);
  // Picture number 4 in an empty list makes five slots, four of them without records. The resize
  // has to come before the reference below is taken, since growing the list can move its slots.
  if (imgSettingList_.size() <= index) imgSettingList_.resize(index + 1);
  auto& written = imgSettingList_[index];
  for (const auto& settings : written)
    if (settings->IsEqual(Item, picture->Width(), picture->Height())) return settings.get();

  // With a file name of "report" and a count of 3 the base name is report_3_I. The count moves on
  // even when no bitmap results, so numbers may have gaps but are not used twice.
  std::string base = FileName() + "_" + std::to_string(imageCount_++) + "_I";
  auto settings = std::make_unique<ToxHTMLImageSettings>();
  settings->Assign(Item.Settings);
  // Only the size of the box is kept, not its position, so a record does not tie the file to one
  // place on a page.
  settings->DispWidth = Item.DisplayRect.Right - Item.DisplayRect.Left;
  settings->DispHeight = Item.DisplayRect.Bottom - Item.DisplayRect.Top;
  settings->ImageWidth = Item.Width;
  settings->ImageHeight = Item.Height;
  // Partial alpha needs a PNG with an alpha channel, whatever format is chosen.
  std::unique_ptr<ToxExtMemStream> alpha = PartialAlphaPNGStream(*this, Item);
  // Partial alpha overrides the chosen format here, before the handler and the extension use it,
  // so both see PNG.
  const ToxOutputImageFormat format = alpha ? ifPNG : Item.Settings.OutputImageFormat();
  bool createNewImage = true;
  // Base name and create flag are passed before either is used, so a change made by the handler
  // counts. The extension is added afterwards: a base name set to "logo" becomes logo.png for a
  // PNG.
  if (OnNeedImageFileName)
    OnNeedImageFileName(this, static_cast<Integer>(platform::Round(Item.Width)),
                        static_cast<Integer>(platform::Round(Item.Height)), format, base, createNewImage);
  // Formats other than BMP, PNG and GIF fall to .jpg, matching the last branch below, which
  // encodes JPEG. Keep the two in step.
  const std::string extension = format == ifBMP ? ".bmp" : format == ifPNG ? ".png" : format == ifGIF ? ".gif" : ".jpg";
  const std::string name = base + extension;
  if (createNewImage) {
    const std::unique_ptr<platform::TBitmap> bitmap = GetImageBitmap(*this, Item);
    // Leaving here records nothing, so the next item with this picture tries again.
    if (!bitmap || bitmap->Empty()) return nullptr;
    // The alpha stream already holds the finished PNG; the bitmap was needed only for the check
    // for an empty picture.
    if (alpha) {
      WriteSideFile(name, *alpha);
    } else if (format == ifBMP) {
      platform::TMemoryStream data;
      bitmap->SaveToStream(data);
      WriteSideFile(name, data);
    } else if (format == ifPNG) {
      WriteSideFile(name, *BitmapToPNGStream(*bitmap, platform::clWhite));
    } else if (format == ifGIF) {
      WriteSideFile(name, *BitmapToGIFStream(*bitmap));
    } else {
      WriteSideFile(name, *BitmapToJPEGStream(*bitmap, Item.Settings.JPEGQuality()));
    }
  } else {
    // The handler supplies the file itself, so nothing is drawn and only its name joins the
    // attachments.
    attachmentList_.push_back(name);
  }
  // The final name is stored, so a later match refers to the same file without asking the handler
  // again.
  settings->FileName = name;
  written.push_back(std::move(settings));
  return written.back().get();
}

// Builds a div that clips to the display box, with the img inside it. In a table both positions
// are left out, so the cell decides where the picture stands.
UnicodeString ToxCustomHTMLEngine::GetImageMarkup(ToxImageItem& Item, bool InTable) {
  const ToxHTMLImageSettings* image = SideImage(Item);
  if (!image) return {};
  const double pw = Item.Pen.Width();
  const ToxRect& r = Item.DisplayRect;
  UnicodeString markup = u"<div style=\"";
  // A page offset of 1000, a top of 50.4 and a pen of width 1 give 1000 + 50 + 1 - 1 = 1050.
  if (!InTable)
    markup += positionAbsolute_ + u"top: " + PxText(GetPageTopOffset() + platform::Round(r.Top) + pw - 1) + u"; left: " +
              PxText(r.Left) + u"; ";
  // The pen counts on both sides, frame or not: a box from 100 to 300 with a pen of 2 is 204 wide.
  markup += u"width: " + PxText(2 * pw + r.Right - r.Left) + u"; height: " + PxText(2 * pw + r.Bottom - r.Top) +
            u"; overflow: hidden";
  if (Item.Settings.IsFrame) {
    const UnicodeString border = BorderDeclaration(Item.Pen);
    if (Item.Frame.IsLeft) markup += u"; border-left: " + border;
    if (Item.Frame.IsTop) markup += u"; border-top: " + border;
    if (Item.Frame.IsRight) markup += u"; border-right: " + border;
    if (Item.Frame.IsBottom) markup += u"; border-bottom: " + border;
  }
  markup += u";\"><img style=\"";
  // The position is relative to the div: a picture at 90 in a box starting at 100 gets left -10,
  // and the hidden overflow cuts off those 10 pixels.
  if (!InTable) markup += positionAbsolute_ + u"top: " + PxText(Item.Y - r.Top) + u"; left: " + PxText(Item.X - r.Left) + u"; ";
  return markup + u"width: " + PxText(Item.Width) + u"; height: " + PxText(Item.Height) + u";\" src=\"" +
         SideFileReference(image->FileName, FileName()) + u"\" alt=\"\"" + EmptyEnd() + u"</div>\r\n";
}

void ToxCustomHTMLEngine::RenderImageItem(ToxImageItem& Item) {
  // The base class goes first, so a change it makes to the item is in the markup.
  ToxCustomPlainSheetEngine::RenderImageItem(Item);
  Write(GetImageMarkup(Item, false));
}

// ---- tables ----

void ToxCustomHTMLEngine::TableRowsOfPage(ToxTableItem& Item, Integer& First, Integer& Count, double& Top) {
  // Finds the rows that fit on the current page and moves the table's progress on, so it must be
  // called once per page. Progress is kept in tables_ under the item's address; the following
  // pages must therefore pass the same object.
  const ToxPageSettings* page = CurrentPageSettings();
  const double pageTop = page ? page->PixelTopMargin() + page->PixelHeaderHeight() : 0;
  const double pageBottom = page ? page->PixelHeight() - page->PixelBottomMargin() - page->PixelFooterHeight() : 0;
  const double content = std::max(0.0, pageBottom - pageTop);
  // The insertion succeeds only when the table has no progress yet, which marks its first page.
  auto [it, first] = tables_.try_emplace(&Item);
  TableProgress& progress = it->second;
  double y;
  if (first) {
    Top = Item.Y;
    y = Item.Y + (Item.Settings.EnableTitle ? Item.Settings.TitleHeight() : 0);
  } else {
    // The following pages continue below the top margin and the header.
    Top = pageTop;
    y = pageTop;
  }
  // RowCount is one less than the number of rows: 9 allows ten rows, -1 none. The number of stored
  // heights is a second limit.
  const auto rows = static_cast<Integer>(
      std::min<std::size_t>(Item.RowHeights.size(), static_cast<std::size_t>(std::max<Integer>(Item.RowCount + 1, 0))));
  First = progress.RowsDone;
  Integer last = First;
  while (last < rows) {
    // A row taller than the page's content counts as one full page: 2000 pixels on 900 usable ones
    // are taken as 900.
    const double height = std::min<double>(Item.RowHeights[static_cast<std::size_t>(last)], std::floor(content));
    // A page that starts with the row always takes it, so every row is written once.
    if (y + height > pageBottom && !(last == First && !first)) break;
    y += height;
    ++last;
  }
  Count = last - First;
  // With y at 720, a bottom of 800 and rows of 30, two rows end at 780 and the third would end at
  // 810; RowsDone becomes 2 and the next page starts there.
  progress.RowsDone = last;
  // The title is row -1, on the first page only: First 0 and Count 2 become -1 and 3. It is
  // written even when no row fits below it.
  if (first && Item.Settings.EnableTitle) {
    First = -1;
    ++Count;
  }
  // Dropping the entry lets the same item start afresh later. The progress reference is dead from
  // here on.
  if (progress.RowsDone >= rows) tables_.erase(it);
}

// Row -1 gives a title cell, rows from 0 a data cell. Column must be a valid index, as its column
// object is used at once.
UnicodeString ToxCustomHTMLEngine::TableCell(ToxTableItem& Item, Integer Row, Integer Column) {
  const ToxColumn* column = Item.GetColumn(Column);
  const ToxRect m = Item.Settings.InternalMargin();
  // The cell's own pen, brush and font, as the cell handler gives them.
  platform::TPen pen;
  pen.Assign(Item.Pen);
  platform::TBrush brush;
  brush.Assign(Item.Brush);
  platform::TFont font;
  font.Assign(Item.Font);
  // The handler gets the source row, not the drawn one, and works on local copies, so its changes
  // to pen, brush and font end with this cell.
  if (OnCellDraw) {
    ToxFrame frame;
    ToxHAlignment align = column->Alignment;
    OnCellDraw(this, Item.SourceRow(Row), Column, pen, brush, font, frame, align);
  }
  const bool xhtml = IsXHTML();
  const UnicodeString border =
      pen.Style() == platform::psClear ? UnicodeString(u"; border: 0px") : u"; border: " + BorderDeclaration(pen);
  const UnicodeString padding =
      u"; padding: " + PxText(m.Top) + u" " + PxText(m.Right) + u" " + PxText(m.Bottom) + u" " + PxText(m.Left);
  const UnicodeString alignment = AlignmentName(column->Alignment == haGeneral ? haLeft : column->Alignment);
  const bool solid = brush.Style() == platform::bsSolid;
  const UnicodeString color = u"#" + Ascii(ColorToHex(brush.Color()));
  // XHTML 1.1 has no bgcolor: the colour goes into the style.
  const UnicodeString background = solid && xhtml ? u"; background-color: " + color : UnicodeString();
  const UnicodeString bgcolor = solid && !xhtml ? u" bgcolor=\"" + color + u"\"" : UnicodeString();

  if (Row < 0) {
    TWideStrings lines;
    const UnicodeString title = ReplaceTextVariables(column->Title, true);
    WordWrapWide(title, lines, column->Width() - m.Left - m.Right, column->Width() - m.Left - m.Right,
                 Item.Settings.AutoAdjustColumnWidth, font);
    // A leading empty line from the wrapping would count towards the height below.
    if (lines.Count() > 0 && lines.Get(0).empty()) lines.Delete(0);
    platform::TSize w;
    TextExtent(UnicodeString(u"W"), font, w);
    // Three lines of 15 with margins of 2 above and below need 49. A larger need is stored in the
    // item's settings, so the title cells after this one use it too.
    const double needed = w.cy * lines.Count() + m.Top + m.Bottom;
    if (Item.Settings.TitleHeight() < needed) Item.Settings.SetTitleHeight(needed);
    UnicodeString content;
    for (const UnicodeString& line : lines.Strings()) content += TrimText(line) + u"\r\n";
    content = title.empty() ? UnicodeString(Space()) : TextContent(content, font);
    return u"<th" + bgcolor + u" style=\"text-align: " + alignment + border + background + u"; width: " +
           PxText(column->Width()) + u"; height: " + PxText(Item.Settings.TitleHeight()) + padding + u"; " +
           GetFontStyle(font) + u"\">" + content + u"</th>\r\n";
  }

  const UnicodeString head = u"<td" + bgcolor + u" style=\"text-align: " + alignment + border + background +
                             u"; width: " + PxText(column->Width()) + u"; height: " +
                             PxText(Item.RowHeights[static_cast<std::size_t>(Row)]) + padding + u"; ";
  UnicodeString cell = head + GetFontStyle(font) + u"\">";
  // A row's items carry their column number in X, so an X of 2 means column 2. The first item that
  // matches fills the cell and ends the search.
  if (ToxItemList* items = Item.GetRowItems(Row)) {
    for (const auto& entry : *items) {
      if (auto* text = dynamic_cast<ToxTextItem*>(entry.get())) {
        if (platform::Round(text->X) != Column) continue;
        UnicodeString joined;
        for (const UnicodeString& line : text->Lines.Strings()) joined += TrimText(line) + u"\r\n";
        // The text is drawn in the cell's font, as on the page.
        const UnicodeString content = TextContent(ReplaceTextVariables(joined, true), font);
        cell = head + GetFontStyle(font) + u"\">" + (content.empty() ? UnicodeString(Space()) : content);
        break;
      }
      if (auto* image = dynamic_cast<ToxImageItem*>(entry.get())) {
        if (platform::Round(image->X) != Column) continue;
        // Its frame is drawn in the cell's pen, its background in the cell's brush.
        image->Pen.Assign(pen);
        image->Brush.Assign(brush);
        // Pen and brush must be set before this call, because border and box size are taken from
        // the pen.
        cell += GetImageMarkup(*image, true);
        break;
      }
    }
  }
  return cell + u"</td>\r\n";
}

void ToxCustomHTMLEngine::RenderTableItem(ToxTableItem& Item) {
  Integer first = 0, count = 0;
  double top = Item.Y;
  TableRowsOfPage(Item, first, count, top);
  // Without a title and without room for the first row the count is 0: nothing is written here,
  // and the next page takes that row whatever its height.
  if (count <= 0 || Item.ColCount() == 0) return;
  const platform::TPen& pen = Item.Pen;
  double width = 0;
  for (const auto& column : Item.Columns) width += column->Width();
  UnicodeString markup =
      u"<table summary=\"\" style=\"border-collapse: collapse; " + positionAbsolute_ + u"top: " +
      PxText(GetPageTopOffset() + top + pen.Width() - 1) + u"; left: " + PxText(Item.X) + u"; width: " + PxText(width) + u"; " +
      (pen.Style() == platform::psClear ? UnicodeString(u"border: 0px") : u"border: " + BorderDeclaration(pen)) +
      u"\">\r\n";
  // Starts at -1 on the page that carries the title.
  for (Integer row = first; row < first + count; ++row) {
    markup += u"<tr>\r\n";
    for (Integer column = 0; column < Item.ColCount(); ++column) markup += TableCell(Item, row, column);
    markup += u"</tr>\r\n";
  }
  Write(markup + u"</table>\r\n");
}

}  // namespace ox
