// The abstract export engine. Drawing calls and decoded metafile records become page items on
// the current page or band (never output); EndDoc (or each NewPage, when the preferences ask
// for processing after each page) renders every page by handing each item to the writer hook
// for its kind, which the format engines answer.
//
// What holds:
// - Outside a document (BeginDoc .. EndDoc) drawing calls, NewPage and EndDoc do nothing and a
//   second BeginDoc is ignored; FileName and UserStream cannot change while one is open.
// - The engine owns its settings objects, pages, bands and saved states; every object-valued
//   setter copies the given object into the engine's own.
// - Every length the caller passes is in MeasurementUnit and relative to the origin chosen by
//   ReferencePoint; items hold screen pixels from the page's top-left corner.
// - A document always ends closed: EndDoc, an abort (AbortCreation) and any failure while the
//   writer works (EFileCreateError and every other exception out of BeginDoc, NewPage or
//   EndDoc) free the pages, bands and states and restore the drawing state saved at BeginDoc.
//   An aborted or failed document leaves no output file behind and ends with esCancelled or
//   esError, never esFinished.
// - PagesToRender that selects no page of the document ends it at EndDoc as failed (esError,
//   no output left) with EPagesToRenderError, to OnErrorMessage when assigned, else raised.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/core/engine/engine_interface.h"
#include "export/core/engine/image_resources.h"
#include "export/core/engine/page_ranges.h"
#include "export/core/engine/unwritten_characters.h"
#include "export/core/engine/word_runs.h"
#include "export/core/items/band_items.h"
#include "export/core/items/table_item.h"
#include "export/core/metafile/metafile_processor.h"
#include "export/core/settings/image_settings.h"
#include "export/core/settings/layout_settings.h"
#include "export/core/settings/page_settings.h"
#include "export/core/settings/preferences.h"
#include "export/core/support/base_component.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/string_list.h"
#include "platform/ui/forms.h"

namespace ox {

class ToxBaseDlg;
class ToxDocSettings;
class ToxRichEdit;

using TNotifyEvent = std::function<void(platform::TObject* Sender)>;
// Receives the error instead of its being raised; the engine frees the object afterwards.
using ToxErrorMessageEvent = std::function<void(platform::TObject* Sender, const platform::Exception& AException)>;
// Variable: the name between "<%" and "%>"; Value: its text (empty on entry).
using ToxCalcVariablesEvent =
    std::function<void(platform::TObject* Sender, const UnicodeString& Variable, UnicodeString& Value)>;
// FileName: the proposed name without extension, which the handler may change.
using ToxNeedFileNameEvent = std::function<void(platform::TObject* Sender, std::string& FileName, Integer PageNo)>;
// Row -1 is a table's title row; the pen, brush, font and frame the handler leaves are the
// cell's.
using ToxCellDrawEvent =
    std::function<void(platform::TObject* Sender, Integer Row, Integer Column, platform::TPen& Pen,
                       platform::TBrush& Brush, platform::TFont& Font, ToxFrame& Frame, ToxHAlignment& Align)>;

class ToxCustomDocumentEngine : public ToxBaseComponent, public IoxDocumentEngine {
 public:
  // `preferences`: an engine's own preferences class (null: the base ToxPreferences).
  explicit ToxCustomDocumentEngine(platform::TComponent* AOwner = nullptr,
                                   std::unique_ptr<ToxPreferences> preferences = nullptr);
  ~ToxCustomDocumentEngine() override;

  // ---- settings objects (getters give the engine's own, setters copy) ----
  TColor BackgroundColor() const override { return backgroundColor_; }
  void SetBackgroundColor(TColor value) override { backgroundColor_ = value; }
  platform::TPicture& BackgroundImage() override { return backgroundImage_; }
  void SetBackgroundImage(const platform::TPicture& value) override { backgroundImage_.Assign(value); }
  ToxBackgroundDisplayType BackgroundImageDisplayType() const override { return backgroundDisplayType_; }
  void SetBackgroundImageDisplayType(ToxBackgroundDisplayType value) override { backgroundDisplayType_ = value; }
  platform::TBrush& Brush() override { return brush_; }
  void SetBrush(const platform::TBrush& value) override { brush_.Assign(value); }
  platform::TFont& DefaultFont() override { return defaultFont_; }
  void SetDefaultFont(const platform::TFont& value) override { defaultFont_.Assign(value); }
  const std::string& FileDescription() const override { return fileDescription_; }
  void SetFileDescription(const std::string& value) override { fileDescription_ = value; }
  ToxDocInfo& DocInfo() override { return docInfo_; }
  void SetDocInfo(const ToxDocInfo& value) override { docInfo_.Assign(value); }
  // Without the dot.
  const std::string& FileExtension() const override { return fileExtension_; }
  void SetFileExtension(const std::string& value) override { fileExtension_ = value; }
  // The output name without the engine's extension.
  const std::string& FileName() const override { return fileName_; }
  // Ignored while a document is open. A name ending in "." + one of the engine's own extensions
  // (IsOwnExtension, any case) is stored without that ending, which then names the output files
  // as typed; any other name is stored whole (writers append "." + OutputExtension).
  void SetFileName(const std::string& value) override;
  // The extension of the output files: the engine's own extension as the file name was given
  // with it (a user who chose "f8.dif" gets "f8.dif", not "f8.DIF"; "x.html" for the HTML
  // engine stays "x.html"), else FileExtension.
  const std::string& OutputExtension() const;
  // Whether `extension` (without the dot, any case) names the engine's files: FileExtension,
  // and for engines whose format users also type otherwise, that spelling ("html" for "htm").
  virtual bool IsOwnExtension(const std::string& extension) const;
  platform::TFont& Font() override { return font_; }
  void SetFont(const platform::TFont& value) override { font_.Assign(value); }
  ToxFrame& Frame() override { return frame_; }
  void SetFrame(const ToxFrame& value) override { frame_.Assign(value); }
  ToxImageSettings& ImageSettings() override { return imageSettings_; }
  void SetImageSettings(const ToxImageSettings& value) override { imageSettings_.Assign(value); }
  ToxPageSettings& Page() override { return page_; }
  void SetPage(const ToxPageSettings& value) override { page_.Assign(value); }
  ToxBorder& PageBorder() override { return pageBorder_; }
  void SetPageBorder(const ToxBorder& value) override { pageBorder_.Assign(value); }
  platform::TPen& Pen() override { return pen_; }
  void SetPen(const platform::TPen& value) override { pen_.Assign(value); }
  ToxPreferences& Preferences() override { return *preferences_; }
  void SetPreferences(const ToxPreferences& value) override { preferences_->Assign(value); }
  ToxTableSettings& TableSettings() override { return tableSettings_; }
  // Copies the settings and takes the given lengths and margins as lengths in this engine's
  // unit.
  void SetTableSettings(const ToxTableSettings& value) override;
  ToxTextFormatting& TextFormatting() override { return textFormatting_; }
  // Copies the settings and takes the given indents as lengths in this engine's unit.
  void SetTextFormatting(const ToxTextFormatting& value) override;
  ToxTextEffects& TextEffects() { return textEffects_; }
  void SetTextEffects(const ToxTextEffects& value) { textEffects_.Assign(value); }

  // ---- other properties ----
  ToxUnitType MeasurementUnit() const { return measurementUnit_; }
  // Also sets the conversion factor of the engine's page settings, text formatting and table
  // settings.
  void SetMeasurementUnit(ToxUnitType value);
  double NativeConversionFactor() const { return nativeConversionFactor_; }
  ToxReferencePoint ReferencePoint() const { return referencePoint_; }
  void SetReferencePoint(ToxReferencePoint value);
  // Resolution of pixel input (pixels per inch); values below 1 are ignored.
  Integer InputXRes() const { return inputXRes_; }
  Integer InputYRes() const { return inputYRes_; }
  void SetInputXRes(Integer value);
  void SetInputYRes(Integer value);
  ToxItemsToRender ItemsToRender() const { return itemsToRender_; }
  void SetItemsToRender(ToxItemsToRender value) { itemsToRender_ = value; }
  const std::string& PagesToRender() const { return pagesToRender_; }
  // The syntax is ToxPageRanges'; a malformed entry raises EConvertError and keeps the old value.
  void SetPagesToRender(const std::string& value);
  bool AutoPaginate() const { return autoPaginate_; }
  void SetAutoPaginate(bool value) { autoPaginate_ = value; }
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode value) { biDiMode_ = value; }
  ToxCapabilities Capabilities() const { return capabilities_; }
  ToxBaseDlg* SetupDialog() const { return setupDialog_; }
  void SetSetupDialog(ToxBaseDlg* value);
  ToxDocSettings* Settings() const { return settings_; }
  // Leaves the old shared settings and joins the new one, which copies its settings in.
  void SetSettings(ToxDocSettings* value);
  platform::TStream* UserStream() const { return userStream_; }
  // Not owned; ignored while a document is open.
  void SetUserStream(platform::TStream* value);
  // The current page's drawing canvas (what is drawn on it becomes items of that page); null
  // outside a document.
  platform::TCanvas* Canvas() const { return canvas_.get(); }
  Integer CurrentPage() const { return currentPage_; }
  Integer PageCount() const { return pageCount_; }
  bool AbortCreation() const { return abortCreation_; }
  // Set to abandon the document at the next NewPage or EndDoc; any thread may set it, also
  // while the export interface renders pages on a thread of its own.
  void SetAbortCreation(bool value) { abortCreation_ = value; }
  ToxEngineStatus EngineStatus() const { return engineStatus_; }
  bool IsDocumentStarted() const { return isDocumentStarted_; }
  // The full names of the output files made in the open document.
  const std::vector<std::string>& OutputFileNames() const { return engineFileNames_; }
  // The first file of the document the last EndDoc finished, as written (with the extension the
  // engine gave it); empty when that document went to a stream, and from the next BeginDoc on.
  const std::string& WrittenDocumentFileName() const { return writtenDocumentFile_; }

  // ---- document ----
  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;

  // ---- bands (each ignored outside a document) ----
  void BeginHeader() override { BeginBand(btHeader); }
  void EndHeader() override { EndBand(btHeader); }
  void ClearHeader() override { ClearBand(btHeader); }
  void BeginFooter() override { BeginBand(btFooter); }
  void EndFooter() override { EndBand(btFooter); }
  void ClearFooter() override { ClearBand(btFooter); }
  void BeginWaterMark() override { BeginBand(btWatermark); }
  void EndWaterMark() override { EndBand(btWatermark); }
  void ClearWaterMark() override { ClearBand(btWatermark); }
  void BeginStamp() override { BeginBand(btStamp); }
  void EndStamp() override { EndBand(btStamp); }
  void ClearStamp() override { ClearBand(btStamp); }
  ToxBandType BandType() const { return bandType_; }
  // Screen pixels; Left and Top are the origin of caller coordinates.
  const ToxRect& BandRect() const { return bandRect_; }
  // The band's holder, null outside a document.
  ToxBandItem* Band(ToxBandType band) const;

  // ---- saved states and the working page (errors: see ReportError) ----
  // -1 outside a document. The state saved at BeginDoc has index 0.
  Integer SaveEngineState() override;
  // Index -1 is the last saved state (nothing happens when there is none); other indexes
  // outside the list are EInvalidEngineState.
  void RestoreEngineState(Integer Index) override;
  // Frees every saved state, the one of BeginDoc too (the drawing state then stays as it is
  // at EndDoc).
  void ClearEngineStates() override;
  // Drawing goes to page PageNo until NewPage or another SetWorkingPage; nothing happens with
  // ProcessAfterEachPage. EInvalidPageNumber outside 1 .. PageCount and for a page rendered
  // already.
  void SetWorkingPage(Integer PageNo) override;

  // ---- units ----
  // Caller units to screen pixels, without the band origin; pixel input is scaled from
  // InputXRes / InputYRes to the screen's resolution.
  double UnitToPixelsX(double X) const;
  double UnitToPixelsY(double Y) const;
  ToxRect UnitRectToPixels(const ToxRect& Rect) const;
  // Each point converted and moved by the band origin.
  void UnitPointsToPixels(ToxPoints& Points, Integer Count) const;
  // Inside the band rectangle, right and bottom edges excluded.
  bool IsInBandRect(double X, double Y) const;

  // ---- drawing calls (each ignored outside a document and for a kind the engine does not
  // accept: its capabilities and ItemsToRender; positions in MeasurementUnit from the band
  // origin) ----
  // Text items take copies of Font, Brush and TextEffects and the current rotation and
  // alignment. A position outside the band adds nothing.
  void TextOut(double X, double Y, const UnicodeString& Text) override;
  // Character by character, each next one moved by the text's height along the rotation
  // (down when TopDown, up otherwise).
  void TextOutV(double X, double Y, const UnicodeString& Text, bool TopDown) override;
  // Text with the inline tags <B> <U> <I> <S> and their closing forms (any case) as a row of
  // text items; "/" escapes the next character. The font's styles are those of before the
  // call afterwards.
  void HTMLTextOut(double X, double Y, const UnicodeString& HTMLText) override;
  // TextOut clipped to Rect.
  void TextRect(const ToxRect& Rect, double X, double Y, const UnicodeString& Text) override;
  // Text word-wrapped in a box (limited to the band) with the engine's Frame and Pen.
  void TextBox(const ToxRect& TextRect, const UnicodeString& Text, ToxHAlignment HAlignment,
                       ToxVAlignment VAlignment) override;
  // ---- paragraphs (engine_paragraphs.cpp) ----
  // Opens a paragraph at the current vertical offset plus the text formatting's BeforeSpace,
  // on the next page when that lies below the band (an open paragraph is ended first). Nothing
  // happens outside a document or in a band without height.
  void BeginPara() override;
  // Word-wraps Text (variables replaced) into the open paragraph after what it holds; lines
  // past the band's bottom move to continuation pieces for the following pages. The height
  // still free in the last piece in the measurement unit (positive), -1 in the unit when the
  // text overflowed the footer band (the overflowing lines are dropped there); 0 without an
  // open paragraph.
  double TextOut(const UnicodeString& Text) override;
  // Adds the paragraph to the page and moves the offset below it; with AutoPaginate each
  // continuation piece goes onto a new page, without it the pieces are dropped.
  void EndPara() override;
  // Like EndPara, but every line becomes a text item of its own (aligned and justified as
  // the paragraph's formatting says) instead of a paragraph item.
  void FlushParagraph();
  bool IsParagraphStarted() const { return paragraphItem_ != nullptr; }

  // ---- tables (engine_tables.cpp) ----
  // Opens a table at (X, Y) of the band with NoColumns columns (an open table is ended first);
  // the caller sets each column's width (pixels), alignment and title through the list. Null
  // outside a document or when (X, Y) lies outside the band.
  std::vector<std::unique_ptr<ToxColumn>>* BeginTable(double X, double Y, Integer NoColumns) override;
  // Starts a row of Height (cut to the page's content height less the title); the room left
  // below it in the band, in the measurement unit; -1 in the unit without an open table.
  double NewRow(double Height) override;
  // A row of the table settings' RowHeight.
  double NewRow() override;
  // Text (variables replaced) word-wrapped into the cell of ColumnNo in the current row; the
  // row grows to it, or with AutoAdjustColumnWidth the column widens to one line. Ignored
  // before the first row and for a column outside the table.
  void TextOut(Integer ColumnNo, const UnicodeString& Text) override;
  // A picture in the cell of ColumnNo in the current row, fitted to the column (or widening
  // it with AutoAdjustColumnWidth); the row grows to it.
  void DrawImage(Integer ColumnNo, double Width, double Height, const platform::TGraphic& AGraphic) override;
  // Splits the rows over pages (a new page for each with AutoPaginate; without it the rows
  // that do not fit the table's page are cut off) and adds the table to each page once.
  void EndTable() override;
  bool IsTableStarted() const { return tableItem_ != nullptr; }
  // The rows of Table on page PageNo: the first row's number and how many there are; false
  // for a page the table does not cover. LastPage: no rows follow on later pages.
  bool TableRowsOnPage(const ToxTableItem& Table, Integer PageNo, Integer& FirstRow, Integer& Count,
                       bool& LastPage) const;

  // ---- formatted text (engine_rich_text.cpp) ----
  // The characters StartPos to EndPos (-1: the end) of RichEdit drawn into the rectangle
  // (measurement unit, from the page's corner whatever the reference point, limited to the
  // band) of the current page and, for what does not fit, of as many new pages as it needs;
  // each page's rectangle is first filled with
  // BackgroundColor unless that is white. Nothing happens outside a document.
  void DrawRichText(ToxRichEdit& RichEdit, double ALeft, double ATop, double ARight, double ABottom, Integer StartPos,
                    Integer EndPos, TColor BackgroundColor) override;
  // The same for rich text (RTF) loaded from a file or from a whole stream; a file or stream
  // that cannot be read raises the loading error.
  void ExportRichText(const std::string& FilePath, double ALeft, double ATop, double ARight, double ABottom,
                      Integer StartPos, Integer EndPos, TColor BackgroundColor) override;
  void ExportRichText(platform::TStream& FileStream, double ALeft, double ATop, double ARight, double ABottom,
                      Integer StartPos, Integer EndPos, TColor BackgroundColor) override;

  // Logical-order text with Hebrew or Arabic in left-to-right visual order, for writers that
  // place characters strictly from left to right (see right_to_left.h).
  virtual UnicodeString ReorderRightToLeft(const UnicodeString& Text);

  // Degrees, kept as the truncated remainder of 360 (370 gives 10, -30 stays -30).
  void SetTextRotation(Integer Angle) override { textRotation_ = Angle % 360; }
  void SetTextAlignment(ToxHAlignment Alignment) override { textAlignment_ = Alignment; }
  Integer TextRotation() const { return textRotation_; }
  ToxHAlignment TextAlignment() const { return textAlignment_; }
  // In the measurement unit, with Font; 0 for an empty text.
  double TextWidth(const UnicodeString& Text);
  double TextHeight(const UnicodeString& Text);

  // The picture stored (StoreImage with Preferences.UseImagesAsResources) and placed at its
  // natural size (scaled from InputXRes / InputYRes), or in a rectangle.
  void DrawImage(double X, double Y, const platform::TGraphic& AGraphic) override;
  void DrawImage(const ToxRect& ImageRect, const platform::TGraphic& AGraphic) override;
  // A picture stored before (its index).
  void DrawImage(const ToxRect& ImageRect, Integer Index) override;
  // JPEG data passed to the writers unchanged (the whole stream, from its start).
  void DrawJPEGDirect(const ToxRect& ARect, Integer AImagePixelWidth, Integer AImagePixelHeight,
                              platform::TStream& AStream) override;
  void DrawJPEGDirect(const ToxRect& ImageRect, const platform::TGraphic& AGraphic) override;

  // Shapes take a copy of Pen, and of Brush when filled; they are not limited to the band.
  void Line(double X1, double Y1, double X2, double Y2) override;
  void Rectangle(double X1, double Y1, double X2, double Y2, bool IsFill) override;
  // (X3, Y3): the corner ellipse's width and height.
  void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3, bool IsFill) override;
  void Ellipse(double X1, double Y1, double X2, double Y2, bool IsFill) override;
  void Polygon(const ToxPoints& Points, bool IsFill) override;
  void PolyLine(const ToxPoints& Points) override;
  // The bounding box, then the start and end points.
  void Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) override;
  void Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
           bool IsFill) override;
  void Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
             bool IsFill) override;
  void PolyBezier(const ToxPoints& Points) override;

  // The metafile's records become items at the band origin, or at (X, Y); the rectangle form
  // stretches it onto the page canvas (it becomes items when the page closes).
  void PlayMetafile(platform::TMetafile& Metafile) override;
  void PlayMetafile(const ToxRect& DestRect, platform::TMetafile& Metafile) override;
  void PlayMetafile(double X, double Y, platform::TMetafile& Metafile) override;
  // ---- each page rendered as it arrives (the export interface) ----
  // Whether the current page may be rendered as soon as its drawing is played (RenderPageNow),
  // also on another thread, giving the output, files and hooks that EndDoc (or, processing
  // after each page, the next NewPage) would: no handler may watch pages being rendered (page
  // events, variables, file names, cell drawing, error messages), and an engine whose pages
  // refer to later pages says no.
  virtual bool CanRenderPagesAhead();
  // Renders the current page now, as EndDoc would in a document of PageTotal pages (PageCount
  // reads PageTotal meanwhile; processing after each page, as the next NewPage would), and frees
  // its items; NewPage and EndDoc then pass it by. Nothing outside a document or for a page
  // rendered already.
  void RenderPageNow(Integer PageTotal);

  // What the metafiles played in the open (or last) document left out.
  const ToxMetafileWarnings& MetafileWarnings() const { return metafileWarnings_; }
  // What the open (or last) document had to leave out of its pages, one message each (cell lines
  // taller than a page, pictures a metafile could not draw, sheet rows past a format's last; once
  // it ends, the characters an 8-bit code page lacked, written as "?", counted per code page).
  const std::vector<std::string>& ContentWarnings() const { return contentWarnings_; }

  // ---- measuring (screen pixels) ----
  // UTF-16 text as it is, less one final CR LF; an empty text measures a space with width 1.
  void TextExtent(const UnicodeString& Text, platform::TFont& Font, platform::TSize& Size) override;
  // 8-bit text in the system's ANSI code page, measured as UTF-16.
  void TextExtent(const std::string& Text, platform::TFont& Font, platform::TSize& Size) override;
  void MeasureWideText(const UnicodeString& Text, platform::TFont& Font, platform::TSize& Size);
  // Breaks Text into Lines (appended to what Lines holds: new text continues its last line);
  // widths in screen pixels. Lines keep their spaces; a word wider than Width is broken into
  // pieces of at most Width (one character at least, so no text is lost). SingleLine: Text
  // alone. The result is Width rounded (SingleLine: the text's width plus a space and twice
  // the pen's width).
  Integer WordWrapWide(const UnicodeString& Text, TWideStrings& Lines, double Width, double FirstLineWidth,
                       bool SingleLine, platform::TFont& Font);
  Integer WordWrap(const std::string& Text, platform::TStringList& Lines, double Width, double FirstLineWidth,
                   bool SingleLine, platform::TFont& Font);

  // ---- items and pictures ----
  // A plain text item goes to the current text-item list when the engine sorts text, every
  // other item to the current document-item list (the current page's or band's). Ignored
  // outside a document.
  void AddTextItem(std::shared_ptr<ToxTextItem> item);
  void AddDocumentItem(std::shared_ptr<ToxDocumentItem> item);
  // A copy of the picture in the image resources; its index. -1 outside a document, without
  // ckImage and, with an OnErrorMessage handler, for a picture that cannot be copied (without
  // a handler: EUnsupportedGraphics). UseAsResource keeps this picture for the whole document
  // even when each page's pictures go with the page; Preferences.UseImagesAsResources is left
  // as it is.
  Integer StoreImage(const platform::TGraphic& AGraphic, bool UseAsResource);
  Integer AddImageAsResource(const platform::TGraphic& AGraphic) override { return StoreImage(AGraphic, true); }
  platform::TGraphic* GetImageResource(Integer Index) const;

  // Pages chosen by PagesToRender.
  bool IsPageToRender(Integer PageNo) const { return pageRanges_.Contains(PageNo); }
  // Text with the page, date, document and user variables replaced (when CalculateVariables).
  UnicodeString ReplaceTextVariables(const UnicodeString& Text, bool replacePageVariables);
  virtual UnicodeString ReplacePageVariables(const UnicodeString& Text);

  // Asked when an output image format is set on the engine's image settings; a refusal puts
  // the engine's reason in ErrorMessage.
  virtual bool IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage);

  // ---- events (Sender is the engine) ----
  TNotifyEvent OnBeforeBeginDoc, OnAfterBeginDoc, OnBeforeBeginPage, OnAfterBeginPage, OnBeforeEndPage, OnAfterEndPage,
      OnBeforeEndDoc, OnAfterEndDoc;
  ToxErrorMessageEvent OnErrorMessage;
  ToxCalcVariablesEvent OnCalcVariables;
  ToxNeedFileNameEvent OnNeedFileName;
  ToxCellDrawEvent OnCellDraw;

  // Table pagination, by table number in the order the tables end: RowsOnPage[t] holds the
  // page the table starts on, then its row count on each of its pages, then 0; TableOnLastpage[t]
  // turns true once the table's last page has been rendered.
  std::vector<std::vector<Integer>> RowsOnPage;
  std::vector<bool> TableOnLastpage;

  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 protected:
  // Adds Message to the document's content warnings, unless it is there already.
  void WarnOfContent(const std::string& Message);
  // The content band's rectangle (screen pixels) on the current page, whatever band is being
  // drawn: what items that always belong to the page body are placed against.
  ToxRect ContentBandRect();
  // Page text in CodePage (the system's ANSI code page by default; unknown pages fall back to
  // it) as every 8-bit writer puts it in its files: whole characters up to MaxBytes, each that
  // the code page lacks as "?" and counted for the document's content warning. Characters that
  // draw nothing and that the code page lacks are left out, not counted: the zero-width space a
  // soft hyphen is drawn as where its line does not break there, zero-width joiners, direction
  // marks, the byte-order mark.
  std::string CodePageText(std::u16string_view Text, platform::Cardinal CodePage = platform::CP_ACP,
                           std::size_t MaxBytes = std::string::npos);
  // True when the face offers no character set but the symbol one: text drawn in it is the
  // font's own codes, of which the metafile processor keeps the low bytes. Answered once a face
  // for the engine's life.
  bool IsSymbolOnlyFont(const std::string& FaceName);
  // The character set a writer declares for the font: its own, except that a font made with the
  // symbol set in a face that is not symbol-only (OpenSymbol, which LibreOffice's list bullets
  // name so) holds ordinary characters, and text in the Symbol font or Wingdings is written as
  // what it means (TextForReaders): those declare DEFAULT_CHARSET, the text's code page.
  platform::Byte WrittenCharset(const platform::TFont& Font);

  // ---- writer hooks (nothing in the base unless said) ----
  virtual void StartDocument() {}
  virtual void FinishDocument() {}
  virtual void StartPage() {}
  virtual void FinishPage() {}
  // The base changes only the position of a clipped item whose first character lies wholly
  // left of its clip rectangle (and whose line lies inside it): X becomes the clip's left edge.
  // Engines that override it call it first.
  virtual void RenderTextItem(ToxTextItem& Item);
  // The frame's enabled sides, the background, then the lines by LayoutTextLines.
  virtual void RenderTextBoxItem(ToxTextBoxItem& Item);
  // Each line as a text item, indented, aligned and justified by the paragraph's formatting.
  virtual void RenderParagraphItem(ToxParagraphItem& Item);
  virtual void RenderImageItem(ToxImageItem& Item) {}
  virtual void RenderImageStreamItem(ToxImageStream& Item) {}
  // The table's rows of the page being rendered (the title row first on its first page with
  // EnableTitle): each cell's background and frame sides (OnCellDraw may change them), then
  // its first item.
  virtual void RenderTableItem(ToxTableItem& Item);
  virtual void RenderCustomItem(ToxDocumentItem& Item) {}
  virtual void RenderClipItem(ToxClipItem& Item) {}
  virtual void RenderPathItem(ToxPathItem& Item) {}
  virtual void RenderEOFItem(ToxEOFItem& Item) {}
  virtual void RenderPolyDrawItem(ToxPolyDrawItem& Item) {}
  // The shape hooks draw the figure into a bitmap that covers it (the pen's width included;
  // transparent outside the figure, rounded coordinates) and hand it to RenderBitmap at its
  // top-left corner; engines that draw a kind natively override its hook. Nothing is drawn for
  // a figure without a visible pen or fill.
  virtual void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2);
  virtual void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2);
  virtual void RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                               double X3, double Y3);
  virtual void RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2);
  virtual void RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                             bool IsClosed);
  // Closed items as one poly-polygon of their figures (fill mode from FillAlternate), open ones
  // as separate polylines; only when the first figure's pen, or a closed item's brush, shows.
  virtual void RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed);
  virtual void RenderPolyPolygonItem(ToxPolyPolygonItem& Item);
  virtual void RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                         double Y4);
  virtual void RenderPie(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                         double X3, double Y3, double X4, double Y4);
  virtual void RenderChord(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                           double X3, double Y3, double X4, double Y4);
  virtual void RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, platform::TPen& Pen);
  // Receives the rasterised shapes: (X, Y) is the page position of the bitmap's top-left
  // pixel. The bitmap belongs to the caller and lives only during the call. Nothing here.
  virtual void RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) {}
  // Lines along the page margins for the enabled sides of PageBorder (left, right, top,
  // bottom), through RenderLine.
  virtual void RenderPageBorder();
  // Every item of the list to RenderTextItem, in order.
  virtual void RenderTextItems(ToxTextItemList& List);
  // By Y, stably; with a positive FYFactor items of the same Y also by X.
  virtual void SortTextItems(ToxTextItemList& List);
  // Turns the metafile's records into items of the current page or band, with the origin
  // (X, Y) plus the band origin, through the metafile processor. Without ckInputRes a
  // metafile of another input resolution is first played at the screen's.
  virtual void ProcessMetafile(platform::TMetafile& Metafile, double X, double Y);
  // The engine's own setup dialog, shown when no SetupDialog is set; the base shows nothing.
  virtual platform::TModalResult ExecuteSetupDialog() { return platform::mrOk; }

  // ---- rendering ----
  // The page settings of page CurrentPage (its own copy, in screen pixels); null when that
  // page has no items any more or there is no document.
  const ToxPageSettings* CurrentPageSettings() const;
  // Renders page CurrentPage (when PagesToRender selects it) and frees its items.
  void RenderPage();
  // Hands every item to the hook for its kind.
  void RenderItems(ToxItemList& List);
  // RenderImageItem, except that a picture too large to draw (no memory for its bitmap) is left
  // out with a content warning and the rest of the page is still rendered.
  void RenderImageOrLeaveOut(ToxImageItem& Item);
  void RenderShapeItem(ToxShapeItem& Item);
  // The lines of Item that fit Height less the margins, each through RenderTextItem at the
  // box (Item's X, Y) of Width, aligned by HAlign and VAlign.
  void LayoutTextLines(ToxTextItem& Item, ToxHAlignment HAlign, const ToxRect& Margins, double Height, double Width,
                       ToxVAlignment VAlign);
  void RenderPolyShape(ToxPolyShapeItem& Item);
  void FreeItems(ToxItemList& List) { List.clear(); }
  void FreeItems(ToxTextItemList& List) { List.clear(); }

  // ---- output files ----
  // What an output file is to the user: the document (the file, or a page's file), or a side
  // file the document refers to (a picture, a style sheet, a script, a contents page).
  enum class ToxOutputFileRole { Document, SideFile };
  // Creates (or replaces) the file and adds it to OutputFileNames; the caller owns the stream.
  // A file that cannot be created
  // ends the document: status esError, the output made so far deleted, EFileCreateError
  // raised (the document closes when the engine call in progress returns).
  std::unique_ptr<platform::TFileStream> CreateOutputFile(const std::string& Name,
                                                          ToxOutputFileRole Role = ToxOutputFileRole::Document);
  // Deletes every output file made so far; the document closes when the engine call in
  // progress returns. The status stays as the caller set it.
  void DeleteOutputFiles();
  void SetEngineStatus(ToxEngineStatus value) { engineStatus_ = value; }

  // Reports an error of the state, working-page and picture operations: to OnErrorMessage when
  // assigned (the engine carries on), raised otherwise.
  template <class E>
  void ReportError() {
    E error;
    if (OnErrorMessage)
      OnErrorMessage(this, error);
    else
      throw error;
  }

  ToxCapabilities capabilities_{ckText, ckImage, ckShape};
  bool sortTextItems_ = false;
  // The runs of a word are joined into one text item before a band is sorted and rendered
  // (word_runs.h): for the engines that lay text out on a grid of characters or cells.
  bool joinWordRuns_ = false;
  // What one joined item may hold: the label room of a sheet format's cells.
  TTextRoom joinedTextRoom_;
  double yFactor_ = 0;  // line tolerance of SortTextItems
  ToxPenJoinStyle penJoin_ = pjsNone;
  ToxPenCapStyle penCap_ = pcsNone;

 private:
  // The metafile processor reaches the current lists, the image resources and the gates.
  friend class ToxMetafileProcessor;
  // IsSymbolOnlyFont's answers by face name: a metafile processor lives for one page, the
  // fonts' answers for the whole export.
  std::map<std::string, bool> symbolOnlyFonts_;

  // A drawing call's gate: an open document, the capability and the kind to render.
  bool Accepts(ToxCapabilityKind capability, ToxItemsToRenderKind kind) const;
  // An image item for a stored picture, sized and placed by the image settings; the band
  // origin is added here.
  void AddImageItem(ToxRect Rect, Integer Index);
  // Null when the engine does not take shapes.
  ToxShapeItem* AddShape(ToxShapeType type, ToxPoints points, bool isFill);
  // A text item at (X, Y) screen pixels with the engine's text state; null outside the band.
  std::shared_ptr<ToxTextItem> NewTextItem(double X, double Y, const UnicodeString& Text);
  void AddJPEGStream(const ToxRect& ARect, Integer width, Integer height, platform::TStream& stream);

  // Paragraphs and tables.
  std::shared_ptr<ToxParagraphItem> NewParagraphPiece(double Y);
  // Wraps Text into Piece after its lines; the height left below them.
  double WrapIntoPiece(ToxParagraphItem& Piece, const UnicodeString& Text);
  // Sets the piece's height from its lines; the height.
  double CloseParagraphPiece(ToxParagraphItem& Piece);
  // Ends the open paragraph: its Height and the offset; the continuation pieces that go onto
  // the following pages (none without AutoPaginate).
  std::vector<std::shared_ptr<ToxParagraphItem>> CloseParagraph();
  void AddParagraphLines(const ToxParagraphItem& Paragraph);
  void AddRow(double HeightForLimit, double HeightPixels);
  // The page's content height in pixels.
  double ContentHeight() const;
  void RenderTableRow(ToxTableItem& Item, Integer Row, double X, double Y, double Height);
  // Row Row (from 0) of the table is cut to Height: a warning for each cell text losing lines.
  void WarnOfCutRow(const ToxTableItem& Table, std::size_t Row, double Height);
  // Row Row (from 0) taller than a page keeps the lines that fit Room and goes on in a new row
  // after it; false, and nothing changed, when no line fits or a picture does not.
  bool SplitTallRow(ToxTableItem& Table, std::size_t Row, double Room);

  // PagesToRender selects at least one page of the open document.
  bool SelectsAnyPage() const;
  // One content warning per code page that lacked characters CodePageText wrote.
  void WarnOfUnwrittenCharacters();
  void InitDocument();
  void CleanupDocument();
  // Runs a document step; an exception out of it ends the document as failed (status esError,
  // output deleted, document closed) and goes on to the caller. A document that a writer
  // closed through DeleteOutputFiles closes once the step is done.
  template <class F>
  void RunDocumentStep(F step);
  void FailDocument();
  void AbortDocument();
  void DeleteOutputFileList();
  void RestoreState(const ToxEngineState& state);

  ToxPageItem* CurrentPageItem() const;
  void SelectPageLists(ToxPageItem& page);
  void OpenCanvas(const ToxPageSettings& page);
  // Ends the canvas's recording and turns its drawing into items of the current page or band.
  void DecomposeCanvas();
  void SetBandType(ToxBandType value);
  void UpdateBandRect();
  void BeginBand(ToxBandType band);
  void EndBand(ToxBandType band);
  void ClearBand(ToxBandType band);
  void RenderBand(ToxBandItem& band, ToxBandType type, bool sort);
  // With joinWordRuns_, the band's runs of one word become one item each.
  void JoinBandWordRuns(ToxBandItem& band);

  // Settings objects.
  std::unique_ptr<ToxPreferences> preferences_;
  platform::TFont font_, defaultFont_;
  platform::TPen pen_;
  platform::TBrush brush_;
  ToxTextEffects textEffects_;
  ToxFrame frame_{this};
  ToxPageSettings page_;
  ToxBorder pageBorder_;
  ToxImageSettings imageSettings_{this};
  ToxTextFormatting textFormatting_;
  ToxTableSettings tableSettings_;
  platform::TPicture backgroundImage_;
  ToxDocInfo docInfo_;

  TColor backgroundColor_ = platform::clWhite;
  ToxBackgroundDisplayType backgroundDisplayType_ = dtCenter;
  ToxUnitType measurementUnit_ = muInches;
  double nativeConversionFactor_ = 1;
  ToxReferencePoint referencePoint_ = rpBand;
  Integer inputXRes_, inputYRes_;
  ToxItemsToRender itemsToRender_{irText, irImage, irShape};
  std::string pagesToRender_;
  ToxPageRanges pageRanges_;
  bool autoPaginate_ = true;
  TBiDiMode biDiMode_ = bdLeftToRight;
  ToxBaseDlg* setupDialog_ = nullptr;
  ToxDocSettings* settings_ = nullptr;
  platform::TStream* userStream_ = nullptr;
  std::string fileName_, fileExtension_, fileDescription_;
  ToxEngineStatus engineStatus_ = esNone;
  std::atomic<bool> abortCreation_ = false;

  // The open document.
  bool isDocumentStarted_ = false;
  bool closePending_ = false;  // a writer deleted the output: close when the call returns
  std::vector<std::unique_ptr<ToxPageItem>> pages_;  // a rendered page's slot is empty
  std::unique_ptr<ToxBandItem> header_, footer_, watermark_, stamp_;
  std::unique_ptr<platform::TMetafile> metafile_;
  std::unique_ptr<platform::TMetafileCanvas> canvas_;
  std::unique_ptr<ToxImageResources> imageResources_;
  std::vector<std::unique_ptr<ToxEngineState>> engineStates_;
  Integer defaultState_ = 0;
  std::vector<std::string> engineFileNames_;
  std::string documentFileName_;  // the first file of the document itself: opened after creation
  std::string writtenDocumentFile_;
  std::string typedExtension_;  // the file name's own extension, as it was given
  Integer currentPage_ = 0, pageCount_ = 0;
  ToxBandType bandType_ = btContent;
  ToxRect bandRect_;
  ToxItemList* currentDocumentItems_ = nullptr;
  ToxTextItemList* currentTextItems_ = nullptr;
  double currentOffsetY_ = 0;
  Integer textRotation_ = 0;
  ToxHAlignment textAlignment_ = haLeft;
  ToxMetafileWarnings metafileWarnings_;
  std::vector<std::string> contentWarnings_;
  ToxUnwrittenCharacters unwrittenCharacters_;  // for the open document
  std::shared_ptr<ToxParagraphItem> paragraphItem_;
  std::vector<std::shared_ptr<ToxParagraphItem>> paraItems_;  // continuation pieces in use
  std::shared_ptr<ToxTableItem> tableItem_;
  Integer tableNumber_ = -1;  // the last table ended
};

}  // namespace ox
