// ToxExExcelEngine extends the workbook writer with drawing objects and formula cells;
// ToxExcelEngine is the engine an application places.
//
// Pictures, shapes and text boxes of a page become OBJ records floating over the worksheet,
// anchored to the cells under them (excel_drawing.cpp); a picture's data follow its OBJ in an
// IMDATA record and CONTINUE records. The worksheet's background picture is written before the
// cells; with Preferences.MetafileAsImage a played metafile becomes one picture.
//
// What holds:
// - Every object carries its own identifier (1, 2, ... through the document). Pictures and
//   closed shapes end with a name as Excel gives them ("Picture 3", the background picture
//   "__BkgndObj"): readers take an OBJ record that ends where its name would begin as cut short.
// - Anchors lie inside the worksheet (columns 0 .. 255, rows 0 .. 65535); column offsets are
//   in 1/1024 of the column width, row offsets in 1/256 of the row height, both within range.
//   Row heights are those of the text rows of the worksheet (the tallest "W" of a row's fonts);
//   rows without text have the default height. An object reaching below the page's last text
//   row moves the next page below it. Every row taller than the default has a ROW record of its
//   height (in twips, marked as set by hand), so that readers show the rows as tall as anchored.
// - Picture data are a Windows metafile or a 24-bit device-independent bitmap; IMDATA and its
//   CONTINUE records hold exactly the data and the 8-byte IMDATA header, and after a bitmap
//   one zero byte (gnumeric reads no bitmap whose records end with it).
// - A formula is compiled at the call and written with the page it was given on, its row
//   counted from that page's row offset like TextOut's; outside an open document nothing
//   happens. A formula that cannot be compiled raises EExcelFormulaError to the caller and
//   writes nothing.
#pragma once

#include "export/formats/sheets/excel_engine.h"
#include "export/formats/sheets/excel_formula.h"

namespace ox {

class ToxExExcelEngine : public ToxCustomExcelEngine {
 public:
  using ToxCustomExcelEngine::ToxCustomExcelEngine;

  // "The Excel Engine supports only  BMP and Metafile image formats"
  static const char* const UnsupportedImageFormatMessage;

  // A FORMULA cell at (Row, Column) with the engine's Font and Brush. An empty text writes
  // nothing.
  void FormulaOut(Integer Row, Integer Column, const UnicodeString& Text, ToxHAlignment Alignment,
                  ToxExcelFormulaType FormulaType);

  // BMP and metafiles only.
  bool IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) override;

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  // Writes the formulas of the page, then closes it.
  void FinishPage() override;
  // The layout, then the heights of the page's text rows, which anchor the page's objects.
  void SortTextItems(ToxTextItemList& List) override;

  void RenderTextBoxItem(ToxTextBoxItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) override;
  void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2, double X3,
                       double Y3) override;
  void RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                     bool IsClosed) override;
  void RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) override;
  // With Preferences.MetafileAsImage one picture item of the metafile's size at (X, Y);
  // otherwise its records become items.
  void ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) override;
  // The background picture (BackgroundImage as a 24-bit bitmap) over the top-left cells.
  void WriteSheetBackground(std::string& Sheet) override;
  // A ROW record with its height for every row of the worksheet taller than the default, so
  // that a reader shows a large heading whole.
  void WriteRowHeights(std::string& Sheet, Integer SheetNo) override;

 private:
  // Where an object lies: left and right column, top and bottom row (page rows), with their
  // offsets.
  struct ToxObjectAnchor {
    Integer ColL = 0, DxL = 0, ColR = 0, DxR = 0, RowT = 0, DyT = 0, RowB = 0, DyB = 0;
  };
  Integer ColumnWidth(Integer Column);
  // The height of page row Row: its text's, or the default.
  double RowHeight(Integer Row) const;
  void HorizontalAnchor(double X1, double W, ToxObjectAnchor& Anchor);
  void VerticalAnchor(double Y1, double H, ToxObjectAnchor& Anchor);
  // The name Excel gives the next object of the type ("Rectangle 2", after the identifier
  // ObjectHeader gives it); empty for lines and text boxes, which go unnamed.
  std::string NextObjectName(unsigned Type) const;
  // The 34 bytes every OBJ record starts with; RowOffset is added to the rows. Name's length is
  // declared here; the name itself ends the record.
  std::string ObjectHeader(unsigned Type, double X1, double Y1, double X2, double Y2, Integer RowOffset,
                           const std::string& Name = {});
  // Bytes 34 .. 41 of a shape: fill (white background, brush colour and pattern) and line.
  std::string FillAndLine(const platform::TBrush* Brush, const platform::TPen& Pen);
  void WriteShape(unsigned Type, const platform::TPen& Pen, const platform::TBrush* Brush, double X1, double Y1,
                  double X2, double Y2, unsigned Frame = 0);
  // A picture object and its data at (X1, Y1, X2, Y2), into Out.
  void WritePicture(std::string& Out, double X1, double Y1, double X2, double Y2, const platform::TBitmap* Bitmap,
                    const platform::TMetafile* Metafile, bool Background);

  struct PendingFormula {
    Integer Row, Column, XF;
    std::string Tokens;
  };
  std::vector<PendingFormula> formulas_;
  Integer objectCount_ = 0;
  // Pixel height of each worksheet row holding text (index: worksheet row); rows beyond it
  // have the default height.
  std::vector<double> rowHeights_;
  Integer rowHeightsSheet_ = 0;  // the worksheet (sheetCount_) rowHeights_ belongs to
};

class ToxExcelEngine : public ToxExExcelEngine {
 public:
  using ToxExExcelEngine::ToxExExcelEngine;
};

}  // namespace ox
