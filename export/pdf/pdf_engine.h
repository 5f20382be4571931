// The engine that writes a PDF 1.4 file, in one pass, front to back, straight into the output:
// a page's objects (page dictionary, content stream, its length, the image objects it
// introduced) when the page ends; the shared objects (catalog, thumbnails, outlines, page tree,
// resources, patterns, fonts, information) and the cross-reference table when the document
// ends.
//
// What holds:
// - Objects 1 to 5 are the catalog, the page tree, the information dictionary, the ProcSet
//   array and the resources shared by every page; every other number is drawn when its object
//   is needed, and every number drawn is written, so the cross-reference table has no hole.
// - Every page's content stream opens with "q" and the page scale and closes with "Q", and every
//   "q" written between them is closed before the page ends, clip states included.
// - Each image object has a resource name of its own; a picture placed again in a way that gives
//   the same data uses the object written before.
// - With the clock fixed (platform/rtl/clock.h) the output is the same byte for byte.
//
// Text: every line of a text item is analysed into runs (string_analyzer.h); each run becomes one
// self-contained text object in a simple WinAnsi TrueType font or, when it needed shaping, in a
// composite font of glyph ids (pdf_font.h). Fonts are written when the document ends, their
// programs embedded whole or as subsets.
//
// Encryption (Encryption().Enabled when the document starts): one standard security handler
// lives from StartDocument to the document end, and every stream and every string outside
// content streams passes through EncryptObjectStream or EncryptObjectString with the number of
// the object that holds it - whatever writes a stream or a string object of its own (metadata
// included) must do the same, or readers decrypt it into garbage.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/core/engine/plain_sheet_engine.h"
#include "export/core/support/serial_worker.h"
#include "export/pdf/pdf_encryption.h"
#include "export/pdf/pdf_font.h"
#include "export/pdf/pdf_image_settings.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_preferences.h"
#include "export/pdf/string_analyzer.h"
#include "export/pdf/viewer_preferences.h"
#include "platform/graphics/bitmap.h"
#include "platform/script/symbol_font_text.h"

namespace ox {

// One written page: its object and its size in points.
struct ToxPageInfo {
  Integer ObjNo = 0;
  double Width = 0, Height = 0;
};

enum ToxPathStatus { psPathBegins, psPathEnds, psNoPath };

class ToxMapFont;

// One run waiting to be written: analysed runs of a line that can be written together.
struct ToxRunStore {
  UnicodeString FRunText;
  platform::TFont FFont;  // the item's font at its real size with the run's mapped name
  ToxGlyphInfoList FGlyphInfoList;
  ToxRunInfo FRunInfo;
  ToxWordArray FLogClust;
  Integer FAngle = 0;
  // The horizontal scaling (Tz, 1 = none) that gives the run's font the widths the text has in
  // the face the page drew it with, where the PDF writes it in another (a stand-in with other
  // metrics): its words keep their letters together where the page has them.
  double FWidthScale = 1;
};

class ToxCustomPDFEngine : public ToxCustomPlainSheetEngine {
 public:
  explicit ToxCustomPDFEngine(platform::TComponent* AOwner = nullptr);
  ~ToxCustomPDFEngine() override;

  ToxPDFPreferences& Preferences() override {
    return static_cast<ToxPDFPreferences&>(ToxCustomPlainSheetEngine::Preferences());
  }
  // Names of fonts (exact) whose programs are not embedded in simple fonts; composite fonts are
  // always embedded.
  std::vector<std::string>& FontEmbedExcludeList() { return fontEmbedExcludeList_; }

  ToxPDFEncryptionSettings& Encryption() { return encryption_; }
  void SetEncryption(const ToxPDFEncryptionSettings& value) { encryption_.Assign(value); }
  ToxCompression& Compression() { return compression_; }
  void SetCompression(const ToxCompression& value) { compression_.Assign(value); }
  ToxPDFFontEncoding FontEncoding() const { return fontEncoding_; }
  void SetFontEncoding(ToxPDFFontEncoding value) { fontEncoding_ = value; }

  // The setup dialog, modal; its result.
  platform::TModalResult ExecuteSetupDialog() override;

  ToxViewerPreferences& ViewerPreferences() { return viewerPreferences_; }
  void SetViewerPreferences(const ToxViewerPreferences& value) { viewerPreferences_.Assign(value); }

  // Queues the picture (stored like any image, see StoreImage) as the thumbnail of page PageNo.
  // Only while a document is open.
  void AddThumbnailImage(const platform::TGraphic& AGraphic, Integer PageNo);
  // Queues stored picture Index as the thumbnail of page PageNo, in the engine's image format,
  // pixel format and quality. With ProcessAfterEachPage the first request for a page counts,
  // otherwise the last. Only while a document is open.
  void AddThumbnailImage(Integer Index, Integer PageNo);

  // BMP and JPEG; the fax formats only when the engine has a fax encoder (EncodeCCITTImage).
  bool IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) override;

 protected:
  // ---- overridable operations of the PDF engine ----
  // The body of the catalog (draws the outline root's number when there is a table of contents).
  virtual std::string GetCatalogDictionary();
  // The body of the current page's object (ObjNo is its number).
  virtual std::string GetPageDictionary(Integer ObjNo);
  // Draws a number and writes the encryption dictionary when the document is encrypted.
  virtual void WriteEncryptionDictionary();
  // With encryption also /ID and /Encrypt.
  virtual std::string GetTrailerDictionary();
  // The bytes encrypted with the key of object ObjNo when the document is encrypted, unchanged
  // otherwise.
  virtual void EncryptObjectStream(std::string& Data, Integer ObjNo, Integer GenNo);
  virtual std::string EncryptObjectString(const std::string& Text, Integer ObjNo, Integer GenNo);
  // The handler of the open document; none when it is not encrypted.
  const ToxPDFEncryption* EncryptionHandler() const { return cryptHandler_.get(); }
  // Fax data (group 3 for ifCCITT3, group 4 for ifCCITT4) of a 1-bit bitmap; nothing when the
  // engine has no encoder, as here.
  virtual std::optional<std::string> EncodeCCITTImage(const platform::TBitmap& Bitmap, ToxOutputImageFormat Format) {
    return std::nullopt;
  }
  // Whether EncodeCCITTImage gives data (engines with an encoder answer true).
  virtual bool HasCCITTEncoder() const { return false; }

  // ---- writer hooks ----
  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItem(ToxTextItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  void RenderImageStreamItem(ToxImageStream& Item) override;
  void RenderClipItem(ToxClipItem& Item) override;
  void RenderPathItem(ToxPathItem& Item) override;
  void RenderPolyPolygonItem(ToxPolyPolygonItem& Item) override;
  void RenderEOFItem(ToxEOFItem& Item) override;
  void RenderPolyDrawItem(ToxPolyDrawItem& Item) override;
  void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) override;
  void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                       double X3, double Y3) override;
  void RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                     bool IsClosed) override;
  void RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed) override;
  void RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                 double Y4) override;
  void RenderPie(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2, double X3,
                 double Y3, double X4, double Y4) override;
  void RenderChord(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2, double X3,
                   double Y3, double X4, double Y4) override;
  void RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, platform::TPen& Pen) override;

  // ---- object writer ----
  Integer GetNextObjNo() { return xref_.GetNextObjNo(); }
  void AddXRefEntry(Int64 Offset, Integer N) { xref_.AddXRefEntry(Offset, N); }
  // One indirect object: "N 0 obj" CR LF, the body (in "<<" CR LF .. ">>" when it holds a CR LF)
  // and CR LF, then "endobj" CR LF when WriteEndObj (stream objects finish themselves).
  void WriteObject(const std::string& Body, Integer N, bool WriteEndObj);
  // "stream" CR LF, the data (encrypted for ObjNo), CR LF "endstream" CR LF "endobj" CR LF.
  void WriteStreamData(std::string Data, Integer ObjNo);
  // Both first write what the last page left to write (CompletePageEnd).
  void WriteBytes(std::string_view Bytes);
  Int64 OutputSize();
  // Adds " N 0 R" to the current page's /Annots.
  void AddPageAnnotation(Integer ObjNo) { annots_ += " " + GetObjRef(ObjNo); }
  // "D:" and the local time with its zone ("D:20240315143005+01'00'").
  std::string CreationDate() const;
  // Whether the document has an output (an abandoned document may end before it has one).
  bool IsWriting() const { return outputStream_ != nullptr; }
  // Text's FE FF UTF-16BE bytes, encrypted for ObjNo, as upper-case hexadecimal digits.
  std::string EncodeTextString(const UnicodeString& Text, Integer ObjNo, Integer GenNo);

  // ---- page content ----
  // Engine pixels to points: positions and horizontal sizes; vertical positions turned to run up
  // from the bottom of page PageNo; vertical sizes.
  double PixelToPointX(double X) const;
  double PixelToPointY(Integer PageNo, double Y) const;
  double PixelToPointY(double Y) const { return PixelToPointY(CurrentPage(), Y); }
  double PixelToPointHeight(double Y) const;
  double PixelToPointMultiplier() const { return pixelToPointMultiplier_; }
  // P(x, y): both coordinates through FormatNumber, separated by a blank.
  std::string PointText(double X, double Y) const;
  // Dash, join and cap operators of a pen with the current join and cap ("[16 8]0 d 1 j 0 J ").
  std::string GetLineStyle(platform::TPenStyle PenStyle) const;
  std::string GetPaintOperator(const platform::TPen* Pen, const platform::TBrush* Brush, bool IsClosed) const;
  // The pen's dash, join, cap, width and colour operators ("... w r g b RG ").
  std::string StrokeOperators(const platform::TPen& Pen) const;
  // The pattern of a hatched brush style, registered on first use; empty for other styles.
  std::string GetHatchPattern(platform::TBrushStyle BrushStyle);
  // "/CSP cs r g b /PX scn n " for a hatched brush.
  std::string HatchOperators(const platform::TBrush& Brush);
  // The block in "q" .. "Q" outside a clip state, between line ends inside one; nothing when empty.
  void WriteWrapped(const std::string& Block);
  void AppendContent(std::string_view Text) { contentStream_.append(Text); }

  // ---- images ----
  // 24-bit R, G, B samples, rows top to bottom, no padding.
  static std::string BitmapToRGBStream(const platform::TBitmap& Bitmap);
  static std::string GetImageFilter(ToxOutputImageFormat Format);
  // The bitmap's samples deflated (ifBMP) or as JPEG data at Quality (any other format).
  static std::string EncodeImageData(const platform::TBitmap& Bitmap, ToxOutputImageFormat Format, Integer Quality);
  std::string GetImageDrawOperators(const std::string& Name, ToxImageItem& Item);
  std::string GetImageFrameOperators(ToxImageItem& Item);
  Integer WriteBackgroundImage(const platform::TBitmap& Bitmap);

  const ToxPageInfo* PageInfo(Integer PageNo) const;

  // ---- text ----
  // The string analysis's callback: collects the runs of a line and writes them after the last.
  void AddScriptRun(const UnicodeString& AText, Integer ARunIndex, Integer ARunCount,
                    std::unique_ptr<ToxGlyphInfoList>& AGlyphInfoList, const ToxRunInfo& AGlyphDetail,
                    const ToxWordArray& ALogClust);
  // Writes one run as a text object at the run position, advances the position, and answers
  // the bottom of the run's box (points); without NeedsBottom (and without a background) the
  // box is not measured and the answer is meaningless.
  double WriteRun(ToxRunStore& Run, Integer RunIndex, double CharSpacing, Integer Angle, bool NeedsBottom = true);
  // The font table's index of the font for Font in the given form, made on first use; a font kept
  // whole (FindWholeFont) serves page text only where page text keeps its fonts whole too.
  Integer FindRunFont(const platform::TFont& Font, bool IsCID, bool IsIdentityH = true);
  // The font table's index of a font for Font in the given form that is never a subset, made on
  // first use: for text a reader may draw later with glyphs no page showed (form fields). It is
  // embedded whole where it is embedded at all (a composite font always is).
  Integer FindWholeFont(const platform::TFont& Font, bool IsCID);
  // Analyses Text as the line of a text item is analysed (runs in visual order to Callback); Font
  // first gets the name of the installed TrueType font that page text in it would be drawn in.
  void AnalyseText(const UnicodeString& Text, platform::TFont& Font, const ToxScriptRunCallback& Callback);
  // The top of the text font's bounding box (thousandths of an em): every run of a line stands
  // on the baseline it gives, also one drawn in a fallback font of another ascent.
  Integer LineFontBBoxTop();
  const std::vector<std::unique_ptr<ToxPDFFont>>& FontTable() const { return fontTable_; }
  ToxPDFFont& TableFont(Integer Index) { return *fontTable_[static_cast<std::size_t>(Index)]; }
  platform::TSize MeasureText(const UnicodeString& Text, const platform::TFont& Font);
  // Whether the program of a font of this name and form is embedded, and as a subset.
  bool EmbedsFont(const std::string& Name, bool IsCID);
  bool SubsetsFont(const std::string& Name, bool IsCID);

 private:
  // Document end.
  std::string ResourcesDictionary();
  std::string InformationDictionary();
  void WritePatterns();
  void WriteFonts();
  // A font's embedded program: its bytes (empty for none), the descriptor's key for its stream
  // and what that stream's dictionary says of it before /Length.
  struct TFontProgram {
    std::string data, key, entries;
  };
  // The program embedded for font Index and the name it is written under; a subset's name
  // carries a tag no other subset of the document has.
  TFontProgram FontProgram(ToxPDFFont& Font, Integer Index, bool IsCID, std::string& Name);
  void WriteSimpleFont(ToxPDFFont& Font, Integer Index);
  void WriteCIDFont(ToxPDFFont& Font, Integer Index);
  // A deflated stream object N with its length object; Extra goes before /Length (as /Length1).
  void WriteFontStream(Integer N, const std::string& Data, const std::string& Extra);
  void WriteThumbnails();
  void WriteOutlines();
  void FreeDocumentState();

  // Page content.
  void DrawPageBackground();
  // Closes every "q" that clipping opened on this page.
  void CloseClipStates();
  void WriteClipPath(const std::string& Path, const std::string& ClipOperator);
  std::string PathColours(const platform::TPen* Pen, const platform::TBrush* Brush) const;
  void FinishPath(const ToxPathItem& Item, const std::string& PaintOperator);
  std::string EllipsePath(double X1, double Y1, double X2, double Y2, bool MoveToStart) const;
  std::string RoundRectPath(double X1, double Y1, double X2, double Y2, double X3, double Y3) const;
  std::string GetArcPath(const platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                         double X4, double Y4) const;
  std::string FillOperators(const platform::TBrush* Brush);

  // Text runs.
  void MoveRunGlyphs(ToxRunStore& Store, ToxGlyphInfoList& List);
  void AppendRunArrays(ToxRunStore& Store, const ToxRunInfo& Info, const ToxWordArray& LogClust);
  void PushRunStore();
  void FlushRuns();
  double GetRunCharSpacing();
  double GetRightToLeftShift() const;
  void AppendTextClip(std::string& Out) const;
  // The render mode of the text effects (fill and stroke for fill where the face is emboldened)
  // and the rise.
  void AppendTextStateOperators(std::string& Out, bool Embolden) const;
  // ColorToRGBText of Color, kept for the next run of the same colour.
  const std::string& RGBText(platform::TColor Color);
  // A font like Font kept for the document, so that measuring with it realises it once.
  platform::TFont& MeasuringFont(const platform::TFont& Font);
  // The horizontal scaling (Tz, 1 = none) a run of the current item is written with: its
  // stand-in's and the item's own (the page's font may ask its glyphs narrower or wider).
  double RunWidthScale(const ToxRunStore& Run) const;
  // The natural width of a store's text: glyph advances, or the PDF font's widths of its
  // characters, in pixels of a 1000-point font, at the run's horizontal scaling.
  double StoreNaturalWidth(ToxRunStore& Store);
  void AppendTextBackground(std::string& Out, const ToxPoint& BL, const ToxPoint& BR, const ToxPoint& TR,
                            const ToxPoint& TL);
  void AppendDecorationLine(std::string& Out, const ToxPDFFont& Font, bool StrikeOut, double X, double Y, double Width,
                            double Theta) const;
  // Displacements of a run written with the metafile's advances (thousandths of the font size,
  // before the run's horizontal scaling) and the run's width; false when the advances do not
  // cover the run.
  bool GetEmfDisplacements(const ToxRunStore& Run, const ToxPDFFont& Font, std::vector<double>& Displacements,
                           double& Width);
  double GetRunAdvance(ToxRunStore& Run, double CharSpacing);
  // The glyphs [First, End) of a shaped run as the inside of a TJ array at the metafile's
  // displacements.
  void AppendGlyphTJArray(std::string& Out, const ToxRunStore& Run, const std::vector<double>& Displacements,
                          std::size_t First, std::size_t End) const;
  void AppendCharTJArray(std::string& Out, const UnicodeString& Text, const std::vector<double>& Displacements) const;
  // Link annotations for the web and e-mail addresses of the current item's line, measured
  // from the line's start (input units) down to LineBottom (points); once per line.
  void WriteLinkAnnotations(double LineX, double LineY, double LineBottom);

  // Images.
  std::string ImageName(Integer Index, std::size_t Variant) const;
  std::vector<std::unique_ptr<ToxPDFImageSettings>>& ImageVariants(Integer Index);
  void WriteImageObject(Integer N, const std::string& Dictionary, std::string Data);
  // The soft mask of an image of Bitmap's size (8-bit grey coverage); its object number.
  Integer WriteSoftMaskObject(const platform::TBitmap& Bitmap, const std::string& Alpha);

  // Thumbnails at the end of a page.
  void NumberThumbnail(Integer PageNo);

  // Settings.
  ToxViewerPreferences viewerPreferences_;
  ToxPDFEncryptionSettings encryption_;
  ToxCompression compression_;
  ToxPDFFontEncoding fontEncoding_ = feWinAnsiEncoding;
  double pixelToPointMultiplier_;

  // The open document.
  platform::TStream* outputStream_ = nullptr;
  std::unique_ptr<platform::TStream> ownedOutput_;
  Int64 outputBytes_ = 0;  // written into the output in this document
  ToxPDFXRefTable xref_;
  std::vector<std::optional<ToxPageInfo>> pageList_;  // by page number - 1
  std::string contentStream_, imageStream_;
  std::vector<std::pair<Int64, Integer>> imageXRefList_;  // offset in imageStream_, number
  Integer contentsObjNo_ = 0, lengthObjNo_ = 0;
  std::string annots_;
  std::string creationTime_;
  std::vector<std::unique_ptr<ToxPDFFont>> fontTable_;
  std::vector<std::pair<std::string, Integer>> patterns_;  // name, number; in order of first use
  std::vector<std::vector<std::unique_ptr<ToxPDFImageSettings>>> imageSettings_;
  Integer bgImageObj_ = -1;
  double bgImageWidth_ = 0, bgImageHeight_ = 0, bgImageLeft_ = 0, bgImageTop_ = 0;
  std::vector<std::pair<Integer, std::unique_ptr<ToxPDFThumbnailItem>>> thumbnailList_;  // page, item
  std::vector<std::vector<std::unique_ptr<ToxPDFThumbnailItem>>> thumbnailReuseList_;   // by image index
  Integer outlines_ = 0;
  // Made at StartDocument when Encryption().Enabled is set; the document's strings and streams
  // are encrypted exactly while it exists.
  std::unique_ptr<ToxPDFEncryption> cryptHandler_;
  Integer encryptionObjNo_ = 0;
  std::unordered_map<UnicodeString, UnicodeString> sysFonts_;  // installed names by their upper case
  // What a font name means for its text, by the name as items and runs give it: how a font
  // asking for a symbol face shows its codes with the face matched to the name, and the
  // installed spelling ("" for a name not installed).
  struct TFontNameFacts {
    platform::TCodeReading codeReading;
    std::shared_ptr<platform::TFontFace> symbolFace;
    std::string installedName;
  };
  const TFontNameFacts& FontNameFacts(const std::string& Name);
  std::unordered_map<std::string, TFontNameFacts> fontNameFacts_;
  std::vector<std::string> fontEmbedExcludeList_;
  std::unique_ptr<ToxMapFont> mapFont_;
  std::unordered_map<std::string, std::unique_ptr<platform::TFont>> measuringFonts_;  // by FontKey
  std::string measuringKey_;  // the key of the last look-up, kept for its buffer
  platform::TFont* lastMeasuringFont_ = nullptr;  // the answer of the last look-up
  std::set<std::string> subsetTags_;  // tags of the subsets written

  // The text item being written and its pending runs.
  ToxTextItem* currentTextObj_ = nullptr;
  platform::TFont runFont_;
  platform::TFont pageFont_;  // runFont_ with the item's own font name, which the page drew with
  std::optional<Integer> lineBBoxTop_;  // LineFontBBoxTop of the line being written
  std::vector<double> runDisplacements_;  // WriteRun's, kept for their buffer
  std::optional<platform::TColor> rgbTextColor_;  // the colour of rgbText_
  std::string rgbText_;
  double runTextX_ = 0, runTextY_ = 0;
  std::unique_ptr<ToxRunStore> runStore_;
  std::vector<std::unique_ptr<ToxRunStore>> runStoreList_;

  // Path and clip state of the current page.
  ToxPathStatus pathStatus_ = psNoPath;
  std::string path_;
  bool firstPoint_ = true;
  ToxPoint initialPos_;
  bool isPathClosed_ = false;
  bool isClipState_ = false;
  bool isClipPath_ = false;
  Integer clipDepth_ = 0;  // "q" operators opened by clipping and not yet closed

  // What follows a page's content stream in the file (its data, its length object and the
  // page's pictures), written once the data are deflated on pageWorker_ while the next page is
  // made. Any later output writes it first, so the file's bytes are those of writing it at once.
  struct TPageEnd {
    Integer contentsObjNo = 0, lengthObjNo = 0;
    std::string imageStream;
    std::vector<std::pair<Int64, Integer>> imageXRefList;
  };
  void CompletePageEnd();
  // Waits for the worker and forgets what the last page left to write (the document ends
  // without it).
  void DropPageEnd();
  std::optional<TPageEnd> pageEnd_;
  std::string deflating_, deflated_;  // the worker's input and output
  // From the first page to the end of the document; last, so that it stops before what its
  // job uses goes.
  std::unique_ptr<ToxSerialWorker> pageWorker_;
};

}  // namespace ox
