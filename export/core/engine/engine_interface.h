// The interface through which the export interface and the demo drive any engine: the settings
// (IoxDocumentSettings) and the document, band and state operations (IoxDocumentEngine). The
// engine implements it by inheritance; holding it never owns the engine, whose owner controls
// its lifetime. Getters return the engine's own objects; setters copy the given object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"

namespace platform {
// Declares, with no state or code of its own, the calls that configure an engine and then write a
// document with it. The document operations derive from the settings, so one IoxDocumentEngine
// reference serves for both. A document runs from BeginDoc, which opens the first page, through
// drawing calls and NewPage to EndDoc, which renders what remains and finishes the output.
// Paragraphs, tables and bands are bracketed by their own Begin and End calls in between.
class TMetafile;
}

namespace ox {

// Forward declarations are enough here, because these types appear only behind references and
// inside a pointer type. Code that touches their members has to include the headers that define
// them.
class ToxDocInfo;
class ToxFrame;
class ToxImageSettings;
class ToxPageSettings;
class ToxBorder;
class ToxColumn;
class ToxRichEdit;
class ToxPreferences;
class ToxTableSettings;
class ToxTextFormatting;

// Getters that hand out a non-const reference let the caller edit the object in place, without the
// matching setter. Plain values and strings come back read-only, so these change only through
// their setters. The editing getters are not const, so a const reference to the settings can read
// just the colour, the display type and the strings.
class IoxDocumentSettings {
 public:
  virtual TColor BackgroundColor() const = 0;
  virtual platform::TPicture& BackgroundImage() = 0;
  virtual ToxBackgroundDisplayType BackgroundImageDisplayType() const = 0;
  virtual platform::TBrush& Brush() = 0;
  virtual platform::TFont& DefaultFont() = 0;
  virtual const std::string& FileDescription() const = 0;
  virtual ToxDocInfo& DocInfo() = 0;
  virtual const std::string& FileExtension() const = 0;
  virtual const std::string& FileName() const = 0;
  virtual platform::TFont& Font() = 0;
  virtual ToxFrame& Frame() = 0;
  virtual ToxImageSettings& ImageSettings() = 0;
  virtual ToxPageSettings& Page() = 0;
  virtual ToxBorder& PageBorder() = 0;
  virtual platform::TPen& Pen() = 0;
  virtual ToxPreferences& Preferences() = 0;
  virtual ToxTableSettings& TableSettings() = 0;
  virtual ToxTextFormatting& TextFormatting() = 0;

  virtual void SetBackgroundColor(TColor value) = 0;
  virtual void SetBackgroundImage(const platform::TPicture& value) = 0;
  virtual void SetBackgroundImageDisplayType(ToxBackgroundDisplayType value) = 0;
  virtual void SetBrush(const platform::TBrush& value) = 0;
  virtual void SetDefaultFont(const platform::TFont& value) = 0;
  virtual void SetFileDescription(const std::string& value) = 0;
  virtual void SetDocInfo(const ToxDocInfo& value) = 0;
  virtual void SetFileExtension(const std::string& value) = 0;
  virtual void SetFileName(const std::string& value) = 0;
  virtual void SetFont(const platform::TFont& value) = 0;
  virtual void SetFrame(const ToxFrame& value) = 0;
  virtual void SetImageSettings(const ToxImageSettings& value) = 0;
  virtual void SetPage(const ToxPageSettings& value) = 0;
  virtual void SetPageBorder(const ToxBorder& value) = 0;
  virtual void SetPen(const platform::TPen& value) = 0;
  virtual void SetPreferences(const ToxPreferences& value) = 0;
  virtual void SetTableSettings(const ToxTableSettings& value) = 0;
  virtual void SetTextFormatting(const ToxTextFormatting& value) = 0;

 protected:
  // Protected and not virtual: deleting an engine through a pointer to this interface does not
  // compile, so a holder cannot end the engine's life by mistake.
  ~IoxDocumentSettings() = default;
};

class IoxDocumentEngine : public IoxDocumentSettings {
 public:
  // Returns nothing even when the user cancels the set-up dialog, so a caller cannot tell from the
  // call itself whether a document was started. A call while a document is open is ignored.
  virtual void BeginDoc() = 0;
  virtual void EndDoc() = 0;
  // Not needed for the first page, since BeginDoc opens that one; calling it straight after
  // BeginDoc leaves page 1 empty.
  virtual void NewPage() = 0;

  virtual void HTMLTextOut(double X, double Y, const UnicodeString& HTMLText) = 0;
  virtual void TextOutV(double X, double Y, const UnicodeString& Text, bool TopDown) = 0;
  // The TextOut overloads differ by argument count: three place text at a position, two put it in
  // a table column, and one adds it to the flow.
  virtual void TextOut(double X, double Y, const UnicodeString& Text) = 0;
  virtual void TextRect(const ToxRect& Rect, double X, double Y, const UnicodeString& Text) = 0;
  // Flowing content: a paragraph word-wrapped from the current vertical offset, and a table of
  // columns and rows split over pages.
  virtual void BeginPara() = 0;
  virtual double TextOut(const UnicodeString& Text) = 0;
  virtual void EndPara() = 0;
  // The columns belong to the unique_ptr elements of the vector. Change them through the returned
  // pointer, but do not move one out, which would leave a null column behind.
  virtual std::vector<std::unique_ptr<ToxColumn>>* BeginTable(double X, double Y, Integer NoColumns) = 0;
  virtual double NewRow(double Height) = 0;
  virtual double NewRow() = 0;
  virtual void TextOut(Integer ColumnNo, const UnicodeString& Text) = 0;
  // The fourth argument sets this apart from DrawImage(X, Y, AGraphic). A call that forgets Height
  // still compiles, and takes the column number and the width as a position.
  virtual void DrawImage(Integer ColumnNo, double Width, double Height, const platform::TGraphic& AGraphic) = 0;
  virtual void EndTable() = 0;
  // Formatted text drawn into a rectangle of the pages, page after page.
  virtual void DrawRichText(ToxRichEdit& RichEdit, double ALeft, double ATop, double ARight, double ABottom,
                            Integer StartPos, Integer EndPos, TColor BackgroundColor) = 0;
  virtual void ExportRichText(const std::string& FilePath, double ALeft, double ATop, double ARight, double ABottom,
                              Integer StartPos, Integer EndPos, TColor BackgroundColor) = 0;
  virtual void ExportRichText(platform::TStream& FileStream, double ALeft, double ATop, double ARight, double ABottom,
                              Integer StartPos, Integer EndPos, TColor BackgroundColor) = 0;
  virtual void TextBox(const ToxRect& TextRect, const UnicodeString& Text, ToxHAlignment HAlignment,
                       ToxVAlignment VAlignment) = 0;
  virtual void SetTextRotation(Integer Angle) = 0;
  virtual void SetTextAlignment(ToxHAlignment Alignment) = 0;
  virtual void DrawJPEGDirect(const ToxRect& ARect, Integer AImagePixelWidth, Integer AImagePixelHeight,
                              platform::TStream& AStream) = 0;
  virtual void DrawJPEGDirect(const ToxRect& ImageRect, const platform::TGraphic& AGraphic) = 0;
  virtual void DrawImage(double X, double Y, const platform::TGraphic& AGraphic) = 0;
  virtual void DrawImage(const ToxRect& ImageRect, const platform::TGraphic& AGraphic) = 0;
  virtual void DrawImage(const ToxRect& ImageRect, Integer Index) = 0;
  // The engine makes a new set of image resources when a document begins and drops it when the
  // document closes. An index from one document therefore means nothing in the next, and the image
  // has to be added again.
  virtual Integer AddImageAsResource(const platform::TGraphic& AGraphic) = 0;

  virtual void Line(double X1, double Y1, double X2, double Y2) = 0;
  virtual void Rectangle(double X1, double Y1, double X2, double Y2, bool IsFill) = 0;
  virtual void RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3, bool IsFill) = 0;
  virtual void Ellipse(double X1, double Y1, double X2, double Y2, bool IsFill) = 0;
  virtual void Polygon(const ToxPoints& Points, bool IsFill) = 0;
  virtual void PolyLine(const ToxPoints& Points) = 0;
  virtual void Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4) = 0;
  virtual void Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                   bool IsFill) = 0;
  virtual void Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                     bool IsFill) = 0;
  virtual void PolyBezier(const ToxPoints& Points) = 0;
  virtual void PlayMetafile(platform::TMetafile& Metafile) = 0;
  virtual void PlayMetafile(const ToxRect& DestRect, platform::TMetafile& Metafile) = 0;
  virtual void PlayMetafile(double X, double Y, platform::TMetafile& Metafile) = 0;

  // The engine creates the four bands empty at the start of a document and drops them at its
  // close, so their content must be drawn for each document. NewPage switches drawing back to page
  // content, so end a band before opening a page.
  virtual void BeginHeader() = 0;
  virtual void EndHeader() = 0;
  virtual void ClearHeader() = 0;
  virtual void BeginFooter() = 0;
  virtual void EndFooter() = 0;
  virtual void ClearFooter() = 0;
  virtual void BeginWaterMark() = 0;
  virtual void EndWaterMark() = 0;
  virtual void ClearWaterMark() = 0;
  virtual void BeginStamp() = 0;
  virtual void EndStamp() = 0;
  virtual void ClearStamp() = 0;

  // The result is the index to pass to RestoreEngineState. The engine saves a state of its own
  // when a document begins, in the same list.
  virtual Integer SaveEngineState() = 0;
  virtual void RestoreEngineState(Integer Index) = 0;
  // The engine's own default state is in that list too. If EndDoc finds its index past the end of
  // the list, it still closes the document and then reports EInvalidEngineState.
  virtual void ClearEngineStates() = 0;
  virtual void SetWorkingPage(Integer PageNo) = 0;

  // Screen pixels of a UTF-16 and of an 8-bit text in Font.
  virtual void TextExtent(const UnicodeString& Text, platform::TFont& Font, platform::TSize& Size) = 0;
  // The 8-bit text is converted to UTF-16 and measured by the overload above, so both treat empty
  // text and trailing line breaks alike.
  virtual void TextExtent(const std::string& Text, platform::TFont& Font, platform::TSize& Size) = 0;

 protected:
  // Declared again on purpose: the destructor the compiler would supply here would be public, and
  // would allow deletion through this type.
  ~IoxDocumentEngine() = default;
};

}  // namespace ox
