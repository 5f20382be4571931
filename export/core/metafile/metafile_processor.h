// Turns the records of one enhanced metafile into page items of an engine's current page or
// band. It enumerates the records in order through the platform's bounds-checked reader, keeps
// a model of the recording device context (object table, colours, map mode, transforms, text
// alignment, clipping, saved states) and appends an item for every drawing record.
//
// What holds:
// - Records are read only through the checked views of platform/metafile: no offset or count
//   of a record is followed before it has been checked against the record's size. A malformed
//   record is skipped and counted in Warnings(); the records after it are still processed.
// - Object indexes name slots 1 .. 65535 of the table (GDI's range); index 0, stock indexes and
//   indexes past the table never reach a slot.
// - A record type that the processor does not turn into items, or only in part, is counted in
//   Warnings() instead of being drawn wrongly.
// - Every produced coordinate is in page pixels with the start offset of Execute added.
// - Items belong to the engine once appended; pattern bitmaps that items' brushes refer to are
//   kept by the engine's image resources for the whole document.
// - The processor keeps no state between metafiles: each Execute of a new processor starts from
//   the start values.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/core/items/page_items.h"
#include "export/core/metafile/metafile_objects.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/word_cut_note.h"

namespace ox {

// A colour of a metafile record as a TColor: values past 24 bits give black.
inline platform::TColor MetafileColor(std::uint32_t c) { return c < 0x1000000 ? static_cast<platform::TColor>(c) : 0; }

class ToxCustomDocumentEngine;

// What a run left out: records of types it does not draw (by EMF type number), and records it
// could not read, with the reader's message.
struct ToxMetafileWarnings {
  std::map<std::uint32_t, Integer> SkippedRecords;
  std::vector<std::string> Errors;

  bool Empty() const { return SkippedRecords.empty() && Errors.empty(); }
  Integer SkippedCount() const;
  void Add(const ToxMetafileWarnings& other);
};

// The text alignment of SETTEXTALIGN, decoded: exactly one of each group, RTL reading optional.
enum ToxEMFAlignments {
  TA_NOUPDATECP, TA_UPDATECP, TA_LEFT, TA_RIGHT, TA_CENTER, TA_TOP, TA_BOTTOM, TA_BASELINE, TA_RTLREADING,
  TA_MASK
};
using ToxEMFAlignment = platform::TEnumSet<ToxEMFAlignments, std::uint16_t>;

// The alignment set of a GDI TA_ value.
ToxEMFAlignment DecodeTextAlign(std::uint32_t mode);

class ToxMetafileProcessor {
 public:
  explicit ToxMetafileProcessor(ToxCustomDocumentEngine& ADocumentEngine);
  ~ToxMetafileProcessor();
  ToxMetafileProcessor(const ToxMetafileProcessor&) = delete;
  ToxMetafileProcessor& operator=(const ToxMetafileProcessor&) = delete;

  // Enumerates the metafile with (AStartX, AStartY) added to every coordinate (a Windows
  // metafile is converted to an enhanced one when it is loaded; one kept in its old form gives
  // an error). Nothing happens outside an open document of the engine.
  void Execute(const platform::TMetafile& AMetafile, double AStartX, double AStartY);
  void Execute(platform::HENHMETAFILE AMetafileHandle, double AStartX, double AStartY);
  // The same over metafile bytes; bytes that are no sound metafile give no items and an error
  // in Warnings().
  void Execute(std::span<const platform::Byte> bytes, double AStartX, double AStartY);

  const ToxMetafileWarnings& Warnings() const { return warnings_; }
  // The metafile's coordinates are screen pixels already (it was played at the screen's
  // resolution): the engine's input resolution no longer scales them.
  void UseScreenResolution() { factorX_ = factorY_ = 1; }

  // Texts drawn at the current position follow one another (ProcessMetafile sets it).
  bool CombineCharsToSentence = false;

 private:
  using TRecord = platform::TEmfRecord;

  // ---- dispatch and warnings ----
  void ProcessRecord(const TRecord& r);
  // This system's notes: a picture the recording left out, a word a line break cuts.
  void Comment(const TRecord& r);
  void Skip(const TRecord& r);
  void Fail(const std::string& error);

  // ---- coordinates ----
  ToxPoint ApplyWorldTransform(double x, double y) const;
  ToxPoint LogicalToPage(double x, double y) const;
  ToxPoint LogicalToPageExtent(double cx, double cy) const;
  ToxRect LogicalRectToPage(const platform::TRect& rect) const;
  double ScaleLogicalLength(double length) const;
  void UpdateMapFactors();
  // The screen's resolution over the engine's input resolution.
  double FactorX() const { return factorX_; }
  double FactorY() const { return factorY_; }
  bool Scaled() const { return mapMode_ == 7 || mapMode_ == 8; }
  // LogicalToPage plus the start offset.
  ToxPoint PagePoint(double x, double y) const;

  // ---- object table and state (metafile_processor.cpp) ----
  void PlaceObject(std::uint32_t ih, std::unique_ptr<ToxGDIOBJ> object);
  ToxGDIOBJ* Slot(std::uint32_t ih) const;
  void SelectObject(std::uint32_t ih);
  void SelectStockObject(std::uint32_t index);
  // The stock brush of a GDI index (false for other objects).
  static bool StockBrush(std::uint32_t index, platform::TBrush& brush);
  void SelectPalette(std::uint32_t ih);
  void DeleteObject(std::uint32_t ih);
  void CreatePalette(const TRecord& r);
  bool StateRecord(const TRecord& r);
  void SaveDCState();
  void RestoreDCState(std::int32_t level);
  void ClipRecord(const TRecord& r);
  void PathRecord(const TRecord& r);
  void AppendClipRestore();

  // ---- text (metafile_text.cpp) ----
  void CreateFont(const TRecord& r);
  void TextOut(const TRecord& r);
  // A note of a word that a soft line break cuts (word_cut_note.h): an end note goes to the text
  // drawn last, a start note to the text drawn next, each only when that text shows the note's
  // drawn characters at that end.
  void NoteWordCut(const platform::TWordCutNote& note);
  void OpaqueBackground(const platform::RECTL& rect);
  // A text's baseline on the page: its angle in degrees counter-clockwise and the page length
  // of one logical unit along it (negative where a mirroring transform runs it backwards).
  struct TBaseline {
    double angle = 0, unit = 1;
  };
  // The baseline of a font of that escapement (tenths of a degree) under the world transform
  // and the mapping. A transform that turns the page (a turned table cell) turns the text with
  // it; one that only scales or mirrors keeps the escapement.
  TBaseline TextBaseline(Integer escapement) const;
  // The world transform turns what it draws (not just scales or mirrors it).
  bool TransformTurns() const;
  // The length of one logical unit across a text's baseline, which font heights take.
  double FontHeightScale() const;
  // The sum of a text record's x advances, mapped by `unit`; each advance goes to `advances`
  // when given.
  double TextAdvances(const platform::TEmfText& t, std::size_t nChars, double unit, ToxAdvances* advances) const;
  ToxPoint AdjustTextOrigin(const UnicodeString& text, platform::TFont& font, ToxPoint p, double W, double angle) const;
  double FontHeightToPoints(double height) const;
  bool DetectUnderlineStrike();
  Integer TestUnderlineStrike(platform::TFont& font, double Y, const ToxRect& rect) const;

  // ---- bitmaps (metafile_bitmaps.cpp) ----
  void BitmapRecord(const TRecord& r);
  // A picture whose data cannot be decoded (too short for its pixels, run lengths declaring
  // far more pixels than they set, a broken header): skipped, with an error and a content
  // warning of the engine saying why. So is one that the metafile's recording left out already
  // and noted in a comment (left_out_picture.h).
  void LeaveOutPicture(const TRecord& r, const std::string& why);
  void PatternBrush(const TRecord& r);
  std::shared_ptr<ToxImageItem> NewImageItem();
  void SourcelessBlit(const ToxRect& R);
  void EmitBlitFillRect();
  void BitBlt(const TRecord& r, const platform::TEmfBlitView& view);
  void StretchImage(const TRecord& r, const platform::TEmfBlitView& view);
  void SetDIBitsToDevice(const TRecord& r, const platform::TEmfBlitView& view);
  void TilePattern(const ToxPoint& p0, const ToxPoint& p1, platform::TBitmap& pattern);
  Integer FindMergeImage(const ToxRect& rect) const;
  // `part`: the picture the blit copies (the part of its bitmap that its source rectangle holds).
  void MergeImageWithRop(std::uint32_t rop, Integer index, platform::TPixelSurface part,
                         std::shared_ptr<ToxImageItem> item);
  // `sourcePart`, for a picture sent whole: the part it copies.
  void AppendBitmapStrip(const platform::TEmfDib& dib, std::uint32_t scans,
                         const platform::TEmfBlitSource* sourcePart = nullptr);
  // The picture of an ALPHABLEND record with its alpha, as the item's picture.
  void AlphaImage(const platform::EMRALPHABLEND& record, const platform::TEmfDib& dib,
                  std::shared_ptr<ToxImageItem> item);
  // Takes back the image item just appended and the resource slot it reserved.
  void DropLastImage();

  // ---- shapes (metafile_shapes.cpp) ----
  void CreatePen(const TRecord& r);
  void ExtCreatePen(const TRecord& r);
  void CreateBrushIndirect(const TRecord& r);
  void ShapeRecord(const TRecord& r);
  void PolyRecord(const TRecord& r);
  void FillRgn(const TRecord& r);
  std::shared_ptr<ToxShapeItem> NewShape(ToxShapeType type) const;
  void AppendShape(ToxShapeType type, ToxPoints points);

  // ---- appending ----
  void AppendItem(std::shared_ptr<ToxDocumentItem> item);
  void AppendText(std::shared_ptr<ToxTextItem> item);
  // A copy of the brush for an item.
  void CopyBrush(platform::TBrush& target, const platform::TBrush& source) const { target.Assign(source); }

  ToxCustomDocumentEngine& FEngine;
  ToxMetafileWarnings warnings_;
  double FStartX = 0, FStartY = 0;
  std::uint32_t FROP2 = 0, FStretchMode = 0, FICMMode = 0, FPolyFillMode = 0;
  TColor FBKColor = 0xFFFFFF;
  std::uint32_t mapMode_ = 0;
  float FMiterLimit = 10.0f;
  ToxFont FCurrentFont;
  platform::TBrush FCurrentBrush;
  platform::TPen FCurrentPen;
  ToxPenJoinStyle currentPenJoin_ = pjsNone;
  ToxPenCapStyle currentPenCap_ = pcsNone;
  ToxPalette FCurrentPalette;
  ToxEMFAlignment FTextAlignment{TA_LEFT};
  TColor FTextColor = 0;
  platform::TPoint FCurrentPathPoint{0, 0};
  double FUpdatePathX = 0;
  Byte FBKMode = 2;
  ToxRect FStretchBltRect;
  Integer FJustProcessedTextItem = 0;
  // The text item of the latest text record (none when it made none), and the start note that
  // waits for the next text record.
  std::shared_ptr<ToxTextItem> lastTextItem_;
  std::optional<platform::TWordCutNote> pendingWordStart_;
  bool FFontStyleChanged = false;
  ToxRect FClipRect;
  // The 1-bit mask a SRCAND blit laid down as picture FMaskIndex, which a SRCPAINT or SRCINVERT
  // blit of the picture's colours onto it turns into the picture's transparency.
  Integer FMaskIndex = -1;
  platform::TPixelSurface FMask;
  bool FJustProcessedStretchBltShape = false;
  Integer FSymbolCharsetFontIdx = -1;
  Integer FCurrentRecord = 0;
  std::vector<std::unique_ptr<ToxGDIOBJ>> FGDIOBJList;  // slot i - 1 holds index i; null when none
  bool FProcessText = false, FProcessImage = false, FProcessShape = false;
  bool FIsClipRect = false, FIsIntersectClipRect = false;
  platform::XFORM FXForm;
  std::vector<std::unique_ptr<ToxMetaState>> FMetaState;
  platform::TPoint FViewPortOrigin{0, 0};
  platform::TSize FViewPortExtent{1, 1};
  platform::TPoint FWindowOrigin{0, 0};
  platform::TSize FWindowExtent{1, 1};
  double FMapMXmul = 1.0, FMapMYmul = 1.0;
  Integer FWidth = 0, FHeight = 0;
  double factorX_ = 1, factorY_ = 1;
  // The screen's vertical resolution, looked up once.
  int screenPixelsPerInchY_ = 96;
  // The latest font record's face name and its UTF-8 form: a page makes its few faces again
  // for nearly every run.
  std::u16string lastFaceName_;
  std::string lastFaceNameUtf8_;
};

}  // namespace ox
