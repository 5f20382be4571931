// The RTF engine: one Rich Text Format document for the whole export. Each page becomes a
// section; its items become absolutely positioned frames and drawing objects, so that a page
// looks in a word processor as it does in the source. In etEaseOfEditing the text of a page
// body is sorted into lines and written as paragraphs with tab stops instead.
//
// What holds:
// - The body is kept in memory until EndDoc; the header (font and colour tables, written
//   then) comes first, so nothing but the file's creation reaches the output before EndDoc.
// - Every text that reaches the file (item text, titles, font and bookmark names) is escaped:
//   "\", "{" and "}" get a backslash; a character the system's ANSI code page holds is written
//   as its bytes (a single byte as it is, the bytes of a double-byte character as \'hh each),
//   every other one as \uN? (N signed 16-bit), in every mode and font. The file is therefore
//   read right under the \ansicpg it declares.
// - Header, footer and watermark bands are rendered on page 1 only and go into the first
//   section's header and footer groups, which later sections inherit.
// - Lengths are twips: R(pixels x RTFFactor), R rounding halves to even.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "export/core/engine/plain_sheet_engine.h"
#include "platform/graphics/bitmap.h"

namespace ox {

enum ToxRTFEncodingType { etPositionalAccuracy, etEaseOfEditing };

// "\qr", "\qc", "\qj", else "\ql".
std::string GetAlignment(ToxHAlignment HAlign);

// The hexadecimal header and records of a Windows metafile that stretches a device-independent
// bitmap (a BMP file of S bytes, Width x Height pixels) over its window, up to the bitmap's
// bytes, ending in CR LF.
std::string GetBitmapWMFHeader(std::uint32_t S, std::uint32_t Width, std::uint32_t Height);

class ToxRTFPreferences : public ToxPlainSheetPreferences {
 public:
  using ToxPlainSheetPreferences::ToxPlainSheetPreferences;
  // Copies only what the plain-sheet preferences copy.
  void Assign(const ToxPreferences& source) override { ToxPlainSheetPreferences::Assign(source); }

  bool GraphicDataInBinary = false;  // picture data as \bin bytes instead of hexadecimal text
  bool MetafileAsImage = false;      // a played metafile becomes one picture
};

// A tab block collected between BeginTab and EndTab: its texts are written as one paragraph
// whose pieces are reached through tab stops.
class ToxTabItem : public ToxDocumentItem {
 public:
  double FBeforeSpace = 0;     // pixels
  double FLineSpacing = 1;     // a multiple of the line height
  double FDefaultTabStop = 0;  // pixels
  std::vector<UnicodeString> FTextList;
  std::vector<Integer> FTabStopList;  // whole pixels, in the order given
  platform::TFont FFont;
};

// A named bookmark at a page position (pixels).
class ToxBookmarkItem : public ToxDocumentItem {
 public:
  UnicodeString FName;
  double FX = 0, FY = 0;
};

class ToxRTFEngine : public ToxCustomPlainSheetEngine {
 public:
  static const char* const UnsupportedImageFormatMessage;  // "The RTF Engine does not support this format"

  explicit ToxRTFEngine(platform::TComponent* AOwner = nullptr);
  ~ToxRTFEngine() override;

  ToxRTFPreferences& Preferences() override {
    return static_cast<ToxRTFPreferences&>(ToxCustomDocumentEngine::Preferences());
  }
  // dtTile raises ExUnsupportedBackgroundDisplayType and keeps the setting.
  void SetBackgroundImageDisplayType(ToxBackgroundDisplayType value) override;
  bool IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) override;

  ToxRTFEncodingType DocumentEncodingType = etPositionalAccuracy;
  bool RemoveDuplicates = false;  // drop text items repeating an earlier one of the same page
  // Pixels. Set in the measurement unit; half an inch until set, and a value set before
  // BeginDoc holds for the document.
  double DefaultTabStop() const { return defaultTabStop_; }
  void SetDefaultTabStop(double Value);

  // ---- tab blocks and bookmarks ----
  // Opens a tab block (with an open document and no open one): text goes into it until EndTab.
  void BeginTab();
  void EndTab();
  // Explicit stops of the open block, in the measurement unit; nothing outside a block.
  void InsertTabStop(const std::vector<double>& Stops);
  // Appends Text to the open tab block and answers -1; outside a block it is the paragraph
  // text of the base.
  double TextOut(const UnicodeString& Text) override;
  using ToxCustomPlainSheetEngine::TextOut;
  // Ignored inside a tab block (no paragraph opens while one is open, nor a block while a
  // paragraph is).
  void BeginPara() override;
  void InsertBookmark(const UnicodeString& BookmarkName, double X, double Y);

  // ---- text and words (public for the writers of this engine and its tests) ----
  // "\", "{", "}" escaped; characters the ANSI code page holds as its bytes, others \uN? (a
  // surrogate without its partner as U+FFFD's).
  std::string EncodeText(const UnicodeString& Text);
  // EncodeText, and in the header, footer and watermark bands "<%Pg#%>" and "<%PgCnt%>" (any
  // case) as PAGE and NUMPAGES fields. Only the engine's own text comes here: a document's
  // text (played metafiles) is encoded as it stands, so that it never becomes RTF words.
  std::string EncodeWithPageFields(const UnicodeString& Text);
  // Link fields for the links of escaped text (with ActiveHyperLinks); Cut: the word a line
  // break cuts at the text's start or end, as the page gives it (not escaped).
  std::string MarkHyperlinks(const std::string& Text, const ToxWordCut* Cut = nullptr);
  Integer GetColorIndex(TColor Color);
  // The font's entry in the font table, by name and the character set written for it
  // (WrittenCharset: no symbol set for a face whose text is ordinary characters).
  Integer GetFontIndex(const platform::TFont& Font);
  std::string GetFontFormatting(const platform::TFont& Font);
  std::string GetCharacterShading(const platform::TBrush& Brush);
  std::string GetParagraphShading(const platform::TBrush& Brush);
  std::string GetBorderProperties(Integer Width, TColor Color, platform::TPenStyle Style);
  std::string GetPenBorder(const platform::TPen& Pen);
  std::string GetLineProperties(const platform::TPen& Pen);
  std::string GetFillProperties(const platform::TBrush& Brush);
  std::string GetCellShading(const platform::TBrush& Brush);
  // The picture words and data of an image item (its own output image format).
  std::string GetPictureData(ToxImageItem& Item);
  // Twips of a length in screen pixels.
  long long Twips(double pixels) const;
  double RTFFactor() const { return rtfFactor_; }

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItem(ToxTextItem& Item) override;
  void RenderTextItems(ToxTextItemList& List) override;
  void SortTextItems(ToxTextItemList& List) override;
  void RenderParagraphItem(ToxParagraphItem& Item) override;
  void RenderTextBoxItem(ToxTextBoxItem& Item) override;
  void RenderCustomItem(ToxDocumentItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  // The JPEG data as they came, in a positioned frame.
  void RenderImageStreamItem(ToxImageStream& Item) override;
  void RenderTableItem(ToxTableItem& Item) override;
  void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) override;
  void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                       double X3, double Y3) override;
  void RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                     bool IsClosed) override;
  void RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) override;
  // The border is part of each section (StartPage).
  void RenderPageBorder() override {}
  // Header, footer and watermark: the page variables stay for EncodeWithPageFields; elsewhere
  // the digits.
  UnicodeString ReplacePageVariables(const UnicodeString& Text) override;
  void ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) override;
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  // Appends to the header, footer or body stream by the current band.
  void WriteText(const std::string& Text);
  void WriteBody(const std::string& Text) { body_ += Text; }
  bool InPageFieldBand() const;
  void WriteBackgroundImage();
  void RenderTabItem(const ToxTabItem& Item);
  void RenderBookmarkItem(const ToxBookmarkItem& Item);
  // The lines of an item in Font encoded and joined (a symbol font's codes as what they mean,
  // TextForReaders); with more than one line a final CR LF goes and each CR LF becomes
  // Separator. PageFields: encoded with EncodeWithPageFields.
  std::string JoinLines(const TWideStrings& Lines, const platform::TFont& Font, const std::string& Separator, bool PageFields);
  // The bytes of a character of the ANSI code page; empty when it has none.
  const std::string& CodePageBytes(char16_t Unit);
  // The picture words and data of a bitmap (RenderBitmap).
  std::string BitmapPictureData(platform::TBitmap& Bitmap);
  // "\bin" N bytes or hexadecimal digits; the wrapped bitmap is always hexadecimal.
  std::string PictureBytes(const std::string& Data, bool Wrapped);
  // A text box as a shape placed on the page, holding the encoded Text.
  std::string ShapeTextBox(const ToxTextBoxItem& Item, const std::string& Text);
  // The shape properties of a pen's line and a brush's fill.
  std::string ShapeLineAndFill(const platform::TPen& Pen, const platform::TBrush& Brush);
  // English Metric Units (635 to a twip) of a length in screen pixels, as shape properties give
  // lengths.
  long long Emu(double pixels) const { return Twips(pixels) * 635; }
  std::string ShapeOpening(const char* Kind, double X1, double Y1, double X2, double Y2);
  // Text of a row of a table, one cell content per column.
  std::string TableRow(ToxTableItem& Item, Integer Row, double X, double Y);

  double rtfFactor_ = 15;
  double defaultTabStop_;
  std::string body_, header_, footer_;
  std::unique_ptr<platform::TStream> ownedOutput_;
  platform::TStream* output_ = nullptr;
  std::vector<TColor> colorTable_;
  std::vector<std::tuple<std::string, Byte, Byte>> fontTable_;  // name, character set, family class
  std::unique_ptr<ToxTabItem> tabItem_;
  bool isTabStarted_ = false;
  // The text item written last, across pages of a page (cleared at each page start).
  UnicodeString checkRepeatText_;
  double repeatTextX_ = 0, repeatTextY_ = 0;
  std::vector<std::shared_ptr<ToxTextItem>> repeatedText_;
  Integer countTextItem_ = 1;
  // Bytes of each UTF-16 unit in the ANSI code page, filled on first use.
  platform::Cardinal codePage_ = 0;
  std::vector<std::string> codePageBytes_;
  std::vector<bool> codePageKnown_;
};

}  // namespace ox
