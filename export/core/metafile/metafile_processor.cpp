// The processor's run over a metafile, the dispatch of every record type, the coordinate
// mapping, the object table and the records that only change state, clipping or paths.
#include "export/core/metafile/metafile_processor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "export/core/engine/document_engine.h"
#include "export/core/support/screen_values.h"
#include "platform/gdi/device_geometry.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/left_out_picture.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

using platform::TEmfRecord;

// GDI's object indexes are 16-bit (the header's nHandles); a larger one names no object.
constexpr std::uint32_t kMaxObjectIndex = 0xFFFF;

// The transform that applies `first`, then `second`.
platform::XFORM Combine(const platform::XFORM& first, const platform::XFORM& second) {
  return platform::TAffine::Then(platform::TAffine::FromXform(first), platform::TAffine::FromXform(second)).ToXform();
}

// cx * num div den, truncating, kept in 32 bits; nothing for a zero denominator.
bool ScaleExtent(std::int32_t& value, std::int32_t num, std::int32_t den) {
  if (den == 0) return false;
  // The product is formed in 64 bits because two 32-bit factors can overflow 32. Division cuts
  // toward zero, so -7 * 1 / 2 gives -3, and INT32_MIN * -1 / 1 is held at INT32_MAX instead of
  // wrapping.
  const long long r = static_cast<long long>(value) * num / den;
  value = static_cast<std::int32_t>(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
  return true;
}

// Drawing records this processor does not turn into items: they are counted, never guessed at.
bool IsUndrawnRecord(std::uint32_t type) {
  switch (type) {
    case platform::EMR_SETPIXELV:
    case platform::EMR_OFFSETCLIPRGN:
    case platform::EMR_EXCLUDECLIPRECT:
    case platform::EMR_ANGLEARC:
    case platform::EMR_EXTFLOODFILL:
    case platform::EMR_ARCTO:
    case platform::EMR_WIDENPATH:
    case platform::EMR_FRAMERGN:
    case platform::EMR_INVERTRGN:
    case platform::EMR_PAINTRGN:
    case platform::EMR_PLGBLT:
    case platform::EMR_POLYTEXTOUTA:
    case platform::EMR_POLYTEXTOUTW:
    case platform::EMR_SMALLTEXTOUT:
    case platform::EMR_GRADIENTFILL: return true;
    // A type that is neither handled nor listed here is passed over without being counted.
    default: return false;
  }
}

}  // namespace

// Adds up occurrences, not distinct types: one type met three times and another met once give 4.
Integer ToxMetafileWarnings::SkippedCount() const {
  Integer n = 0;
  for (const auto& [type, count] : SkippedRecords) n += count;
  return n;
}

// Counts merge type by type, a type new to this object starting from zero. Errors are appended in
// their order, and repeated messages are kept.
void ToxMetafileWarnings::Add(const ToxMetafileWarnings& other) {
  for (const auto& [type, count] : other.SkippedRecords) SkippedRecords[type] += count;
  Errors.insert(Errors.end(), other.Errors.begin(), other.Errors.end());
}

// Starts from the state of a zero mask (left, top, position not updated) and swaps one member per
// axis, so exactly one horizontal and one vertical alignment remain. For 30, the 24 gives baseline
// and leaves 6, which gives centre, and the position stays un-updated.
ToxEMFAlignment DecodeTextAlign(std::uint32_t a) {
  ToxEMFAlignment result{TA_NOUPDATECP, TA_LEFT, TA_TOP};
  // Baseline (24) contains the bit for bottom (8), and centre (6) below contains the bit for right
  // (2). The full pattern has to be tested first, or baseline would be read as bottom and centre
  // as right.
  if ((a & 24) == 24) {
    result.Exclude(TA_TOP);
    result.Include(TA_BASELINE);
    a -= 24;
  } else if (a & 8) {
    result.Exclude(TA_TOP);
    result.Include(TA_BOTTOM);
    a -= 8;
  }
  if ((a & 6) == 6) {
    result.Exclude(TA_LEFT);
    result.Include(TA_CENTER);
    a -= 6;
  } else if (a & 2) {
    result.Exclude(TA_LEFT);
    result.Include(TA_RIGHT);
  }
  if (a & 1) {
    result.Exclude(TA_NOUPDATECP);
    result.Include(TA_UPDATECP);
  }
  if (a & 256) result.Include(TA_RTLREADING);
  return result;
}

ToxMetafileProcessor::ToxMetafileProcessor(ToxCustomDocumentEngine& ADocumentEngine) : FEngine(ADocumentEngine) {
  const ToxCustomDocumentEngine& e = FEngine;
  // Each kind of item needs both the caller's request and the engine's ability. The flags are read
  // once, so a later change to the engine's sets does not reach this processor.
  FProcessText = e.itemsToRender_.Contains(irText) && e.capabilities_.Contains(ckText);
  FProcessImage = e.itemsToRender_.Contains(irImage) && e.capabilities_.Contains(ckImage);
  FProcessShape = e.itemsToRender_.Contains(irShape) && e.capabilities_.Contains(ckShape);
  // Factors turn input resolution into screen resolution: an input at twice the screen's pixels
  // per inch gives 0.5. They are computed in floating point, so ratios below one are not lost.
  factorX_ = static_cast<double>(ScreenPixelsPerInch) / e.inputXRes_;
  factorY_ = static_cast<double>(ScreenPixelsPerInch) / e.inputYRes_;
  if (platform::HDC dc = platform::GetDC(0)) {
    screenPixelsPerInchY_ = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
    platform::ReleaseDC(0, dc);
  }
  // A device that answers with zero or less is replaced by the same constant the factors above
  // use.
  if (screenPixelsPerInchY_ <= 0) screenPixelsPerInchY_ = ScreenPixelsPerInch;
  UpdateMapFactors();
}

ToxMetafileProcessor::~ToxMetafileProcessor() = default;

// ---- runs ----

void ToxMetafileProcessor::Execute(const platform::TMetafile& AMetafile, double AStartX, double AStartY) {
  // The size is known only from the metafile object; the overloads taking a handle or bytes do not
  // set it.
  FWidth = AMetafile.Width();
  FHeight = AMetafile.Height();
  if (const auto emf = AMetafile.EnhMetaFile()) {
    // The span only borrows the bytes, so emf has to stay in scope until the run returns.
    Execute(std::span<const platform::Byte>(emf->Bytes()), AStartX, AStartY);
    return;
  }
  // A Windows metafile the platform could not convert when it was loaded has no records to
  // enumerate.
  if (!AMetafile.Empty()) Fail("a Windows metafile without an enhanced form gives no items");
}

void ToxMetafileProcessor::Execute(platform::HENHMETAFILE AMetafileHandle, double AStartX, double AStartY) {
  const auto emf = platform::FindEnhMetaFile(AMetafileHandle);
  // An unknown handle ends the run quietly, with no error recorded.
  if (!emf) return;
  Execute(std::span<const platform::Byte>(emf->Bytes()), AStartX, AStartY);
}

void ToxMetafileProcessor::Execute(std::span<const platform::Byte> bytes, double AStartX, double AStartY) {
  if (!FEngine.IsDocumentStarted()) return;
  // Only the start offsets are set for a run. The object table, the saved states, the selected
  // objects and the record counter are not reset here, so a second run on the same processor
  // continues from what the first one left.
  FStartX = AStartX;
  FStartY = AStartY;
  const platform::TEmfReader reader(bytes);
  if (!reader.Ok()) {
    Fail(reader.Status().error);
    return;
  }
  reader.ForEachRecord(
      [this](const TEmfRecord& r) {
        // The engine's lists can go while a record is processed (a writer may end the
        // document); the records after that have nowhere to go.
        if (!FEngine.IsDocumentStarted()) return false;
        // The fixed part is checked here; the variable parts by the view each handler reads
        // them through.
        if (r.size < platform::EmfRecordMinSize(r.type))
          Fail(platform::EmfRecordError(r, "the record is shorter than its fixed part"));
        else
          ProcessRecord(r);
        // A record that was too short costs only itself: its error is noted and the run goes on
        // with the next one.
        return true;
      },
      false);
}

void ToxMetafileProcessor::Skip(const TRecord& r) { ++warnings_.SkippedRecords[r.type]; }

void ToxMetafileProcessor::Fail(const std::string& error) { warnings_.Errors.push_back(error); }

void ToxMetafileProcessor::Comment(const TRecord& r) {
  // A comment record from which no data can be taken is ignored without an error.
  const auto data = platform::EmfCommentData(r);
  if (!data) return;
  // An engine without pictures misses none.
  if (const std::optional<std::string> why = platform::LeftOutPictureReason(*data)) {
    if (FProcessImage) LeaveOutPicture(r, *why);
  } else if (const std::optional<platform::TWordCutNote> note = platform::WordCutNoteOf(*data)) {
    NoteWordCut(*note);
  }
}

// ---- dispatch ----

void ToxMetafileProcessor::ProcessRecord(const TRecord& r) {
  // Counted before dispatch, so a handler sees the number of its own record. Records rejected for
  // their size never reach this point and are not counted.
  ++FCurrentRecord;
  namespace p = platform;
  switch (r.type) {
    case p::EMR_SELECTOBJECT: SelectObject(r.As<p::EMRSELECTOBJECT>()->ihObject); return;
    case p::EMR_SELECTPALETTE: SelectPalette(r.As<p::EMRSELECTPALETTE>()->ihPal); return;
    case p::EMR_DELETEOBJECT: DeleteObject(r.As<p::EMRDELETEOBJECT>()->ihObject); return;
    case p::EMR_CREATEPALETTE: CreatePalette(r); return;
    case p::EMR_INTERSECTCLIPRECT:
    case p::EMR_EXTSELECTCLIPRGN:
    // The end record goes to the clip handler because it also closes the clip state.
    case p::EMR_EOF: ClipRecord(r); return;
    case p::EMR_BEGINPATH:
    case p::EMR_ENDPATH:
    case p::EMR_CLOSEFIGURE:
    case p::EMR_ABORTPATH:
    case p::EMR_FILLPATH:
    case p::EMR_STROKEANDFILLPATH:
    case p::EMR_STROKEPATH:
    case p::EMR_SELECTCLIPPATH: PathRecord(r); return;
    case p::EMR_EXTCREATEFONTINDIRECTW: CreateFont(r); return;
    case p::EMR_EXTTEXTOUTA:
    case p::EMR_EXTTEXTOUTW: TextOut(r); return;
    case p::EMR_BITBLT:
    case p::EMR_STRETCHBLT:
    case p::EMR_MASKBLT:
    case p::EMR_SETDIBITSTODEVICE:
    case p::EMR_STRETCHDIBITS:
    case p::EMR_ALPHABLEND:
    case p::EMR_TRANSPARENTBLT: BitmapRecord(r); return;
    case p::EMR_CREATEMONOBRUSH:
    case p::EMR_CREATEDIBPATTERNBRUSHPT: PatternBrush(r); return;
    case p::EMR_CREATEPEN: CreatePen(r); return;
    case p::EMR_EXTCREATEPEN: ExtCreatePen(r); return;
    case p::EMR_CREATEBRUSHINDIRECT: CreateBrushIndirect(r); return;
    case p::EMR_LINETO:
    case p::EMR_RECTANGLE:
    case p::EMR_ROUNDRECT:
    case p::EMR_ELLIPSE:
    case p::EMR_ARC:
    case p::EMR_CHORD:
    case p::EMR_PIE: ShapeRecord(r); return;
    case p::EMR_POLYGON:
    case p::EMR_POLYGON16:
    case p::EMR_POLYLINE:
    case p::EMR_POLYLINE16:
    case p::EMR_POLYLINETO:
    case p::EMR_POLYLINETO16:
    case p::EMR_POLYBEZIER:
    case p::EMR_POLYBEZIER16:
    case p::EMR_POLYBEZIERTO:
    case p::EMR_POLYBEZIERTO16:
    case p::EMR_POLYPOLYGON:
    case p::EMR_POLYPOLYGON16:
    case p::EMR_POLYPOLYLINE:
    case p::EMR_POLYPOLYLINE16:
    case p::EMR_POLYDRAW:
    case p::EMR_POLYDRAW16: PolyRecord(r); return;
    case p::EMR_FILLRGN: FillRgn(r); return;
    case p::EMR_GDICOMMENT: Comment(r); return;
    case p::EMR_SETARCDIRECTION:
      // Arcs are drawn counter-clockwise; the other direction draws the other part.
      if (r.As<p::EMRSETARCDIRECTION>()->iArcDirection == 2) Skip(r);
      return;
    case p::EMR_SETLAYOUT:
      if (r.As<p::EMRSETLAYOUT>()->iMode != 0) Skip(r);  // mirrored drawing
      return;
    default:
      // StateRecord answers true once it has dealt with the record, so the undrawn list is
      // consulted only for types that no handler claimed.
      if (StateRecord(r)) return;
      if (IsUndrawnRecord(r.type)) Skip(r);
      return;
  }
}

// ---- coordinates ----


ToxPoint ToxMetafileProcessor::ApplyWorldTransform(double x, double y) const {
  // Points are row vectors, so eM21 carries y into x and eM12 carries x into y. With eM11 = eM22 =
  // 0, eM12 = 1, eM21 = -1 and no offset, (3, 4) becomes (-4, 3).
  return {x * FXForm.eM11 + y * FXForm.eM21 + FXForm.eDx, x * FXForm.eM12 + y * FXForm.eM22 + FXForm.eDy};
}

ToxPoint ToxMetafileProcessor::LogicalToPageExtent(double cx, double cy) const {
  // An extent moves with neither the transform's offset nor the origins.
  const double mx = Scaled() ? FMapMXmul : 1.0, my = Scaled() ? FMapMYmul : 1.0;
  // Signs are kept, so a mirrored mapping gives a negative extent; a caller that needs a size has
  // to take the absolute value.
  return {(cx * FXForm.eM11 + cy * FXForm.eM21) * mx * FactorX(),
          (cx * FXForm.eM12 + cy * FXForm.eM22) * my * FactorY()};
}

// The order is world transform, window origin, map factor, resolution factor, viewport origin.
// With an identity transform, window origin 100, map factor 0.5, resolution factor 1 and viewport
// origin 20, x = 300 becomes (300 - 100) * 0.5 + 20 = 120.
ToxPoint ToxMetafileProcessor::LogicalToPage(double x, double y) const {
  const ToxPoint p = ApplyWorldTransform(x, y);
  const double mx = Scaled() ? FMapMXmul : 1.0, my = Scaled() ? FMapMYmul : 1.0;
  // The viewport origin is added last and so is not scaled by the resolution factor. The start
  // offset is not included; PagePoint adds it.
  return {(p.X - FWindowOrigin.x) * mx * FactorX() + FViewPortOrigin.x,
          (p.Y - FWindowOrigin.y) * my * FactorY() + FViewPortOrigin.y};
}

ToxRect ToxMetafileProcessor::LogicalRectToPage(const platform::TRect& rect) const {
  // Just these two corners are mapped and their order is kept, so under a mirrored mapping the
  // left value can exceed the right one.
  const ToxPoint a = LogicalToPage(rect.left, rect.top), b = LogicalToPage(rect.right, rect.bottom);
  return {a.X, a.Y, b.X, b.Y};
}

ToxPoint ToxMetafileProcessor::PagePoint(double x, double y) const {
  const ToxPoint p = LogicalToPage(x, y);
  return {p.X + FStartX, p.Y + FStartY};
}

// Takes lengths along x only. With a window extent of 1000, a viewport extent of 500, a resolution
// factor of 1 and no transform, t is 500 and a length of 8 becomes 8 / (1000 / 500) = 4.
double ToxMetafileProcessor::ScaleLogicalLength(double length) const {
  if (Scaled() && FWindowExtent.cx != 0) {
    const double t = static_cast<double>(platform::Round(FViewPortExtent.cx / FactorX()));
    // The resolution factor is already inside t, so apart from rounding it cancels and the length
    // scales by viewport over window. The result is a whole number here, while an unscaled mode
    // leaves the length unrounded.
    if (t != 0) length = static_cast<double>(platform::Round(length / (FWindowExtent.cx / t) * FactorX()));
  }
  // The length of a unit along x after the transform: a mirrored or turned drawing keeps
  // its pens as wide as they are.
  return length * std::hypot(FXForm.eM11, FXForm.eM12);
}

void ToxMetafileProcessor::UpdateMapFactors() {
  // A zero window extent (which GDI refuses) keeps the factors.
  if (!Scaled() || FWindowExtent.cx == 0 || FWindowExtent.cy == 0) return;
  // The extents' signs pass into the factors: a viewport height of -500 over a window height of
  // 1000 gives -0.5, which turns the y axis over. Any code that changes an extent has to call this
  // method afterwards, or points are mapped with the old ratio.
  FMapMXmul = static_cast<double>(FViewPortExtent.cx) / FWindowExtent.cx;
  FMapMYmul = static_cast<double>(FViewPortExtent.cy) / FWindowExtent.cy;
}

// ---- object table ----

ToxGDIOBJ* ToxMetafileProcessor::Slot(std::uint32_t ih) const {
  // Indexes count from 1 while the list counts from 0. Null is returned for an index outside the
  // table and for an empty slot alike. The table keeps ownership, so the pointer holds only until
  // the slot is replaced or deleted.
  if (ih == 0 || ih > FGDIOBJList.size()) return nullptr;
  return FGDIOBJList[ih - 1].get();
}

void ToxMetafileProcessor::PlaceObject(std::uint32_t ih, std::unique_ptr<ToxGDIOBJ> object) {
  // Checked before the table grows, since a damaged index could otherwise ask for billions of
  // slots.
  if (ih == 0 || ih > kMaxObjectIndex) {
    Fail("an object record names index " + std::to_string(ih) + ", outside the object table");
    return;
  }
  // The table grows to the index with empty slots, so the object is found under its own
  // index whatever indexes the producer chose.
  if (FGDIOBJList.size() < ih) FGDIOBJList.resize(ih);
  // An object already in the slot is destroyed. The current pen, brush and font are separate
  // objects, so a selection made from it stays usable.
  FGDIOBJList[ih - 1] = std::move(object);
}

void ToxMetafileProcessor::SelectObject(std::uint32_t ih) {
  if (ih == 0) {
    // Index 0 never names a table slot; it is taken as stock object 0, the white brush.
    SelectStockObject(0);
    return;
  }
  if (platform::IsEmfStockObject(ih)) {
    // Clearing the stock flag leaves the plain stock number: 0x80000007 becomes 7, the black pen.
    SelectStockObject(ih & ~platform::ENHMETA_STOCK_OBJECT);
    return;
  }
  ToxGDIOBJ* object = Slot(ih);
  // Selecting a deleted or never created object leaves the current selection as it was.
  if (!object) return;
  switch (object->FGDIOBJType) {
    case goPen:
      FCurrentPen.Assign(object->FPen);
      // Join and cap are kept beside the pen, not in it, so they have to be copied whenever the
      // pen changes.
      currentPenJoin_ = object->FPenJoinStyle;
      currentPenCap_ = object->FPenCapStyle;
      break;
    case goBrush: FCurrentBrush.Assign(object->FBrush); break;
    case goFont:
      FCurrentFont.Assign(object->FFont);
      // The value -1 marks a symbol-only font. SaveDCState and RestoreDCState translate this same
      // marker, so the two values have to stay in step with them.
      FSymbolCharsetFontIdx = FEngine.IsSymbolOnlyFont(object->FFont.Name()) ? -1 : 1;
      break;
    case goPalette:
    // Palettes are not selected through this record; SelectPalette handles them.
    case goNone: break;
  }
}

// Returns true only when the index names a brush, and leaves the brush untouched otherwise, which
// lets SelectStockObject go on to pens, fonts and the palette.
bool ToxMetafileProcessor::StockBrush(std::uint32_t index, platform::TBrush& brush) {
  TColor color;
  switch (index) {
    case 0:                                  // WHITE_BRUSH
    case 5:                                  // NULL_BRUSH
    case 18: color = platform::clWhite; break;  // DC_BRUSH
    case 1: color = 0xC0C0C0; break;         // LTGRAY_BRUSH
    case 2: color = 0x808080; break;         // GRAY_BRUSH
    case 3: color = 0x404040; break;         // DKGRAY_BRUSH
    case 4: color = platform::clBlack; break;  // BLACK_BRUSH
    default: return false;
  }
  // Starting from a default brush drops the earlier brush's style, which setting the colour alone
  // would not do.
  brush.Assign(platform::TBrush());
  brush.SetColor(color);
  if (index == 5) brush.SetStyle(platform::bsClear);
  return true;
}

void ToxMetafileProcessor::SelectStockObject(std::uint32_t index) {
  if (StockBrush(index, FCurrentBrush)) return;
  const auto pen = [this](TColor color, platform::TPenStyle style) {
    // A default pen comes first so that the width of the pen selected before does not carry over
    // to the stock pen.
    FCurrentPen.Assign(platform::TPen());
    FCurrentPen.SetColor(color);
    FCurrentPen.SetStyle(style);
    currentPenJoin_ = pjsNone;
    currentPenCap_ = pcsNone;
  };
  switch (index) {
    case 6: pen(platform::clWhite, platform::psSolid); break;   // WHITE_PEN
    case 7:                                                     // BLACK_PEN
    case 19: pen(platform::clBlack, platform::psSolid); break;  // DC_PEN
    case 8: pen(platform::clBlack, platform::psClear); break;   // NULL_PEN
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:  // the fixed, variable, system and device fonts
      // These stock fonts all become the default font, with no escapement and a stretch of 1.
      FCurrentFont.Assign(ToxFont());
      FSymbolCharsetFontIdx = FEngine.IsSymbolOnlyFont(FCurrentFont.Name()) ? -1 : 1;
      break;
    case 15: FCurrentPalette = ToxPalette(); break;  // DEFAULT_PALETTE
    default: break;                                 // DEFAULT_GUI_FONT and unknown indexes
  }
}

void ToxMetafileProcessor::SelectPalette(std::uint32_t ih) {
  if (platform::IsEmfStockObject(ih)) {
    SelectStockObject(ih & ~platform::ENHMETA_STOCK_OBJECT);
    return;
  }
  // An empty slot or an object of another type leaves the current palette unchanged.
  if (ToxGDIOBJ* object = Slot(ih); object && object->FGDIOBJType == goPalette) FCurrentPalette = object->FPalette;
}

void ToxMetafileProcessor::DeleteObject(std::uint32_t ih) {
  // The slot is emptied but not removed, because removing it would shift every later object to a
  // wrong index. Slot has already checked the range, so ih - 1 is valid here.
  if (Slot(ih)) FGDIOBJList[ih - 1].reset();
}

void ToxMetafileProcessor::CreatePalette(const TRecord& r) {
  const auto view = platform::EmfPalette(r);
  if (!view) return Fail(view.Error());
  auto object = std::make_unique<ToxGDIOBJ>(goPalette);
  object->FPalette.Version = view->version;
  // The count covers all the recorded entries although only the first is kept.
  object->FPalette.NumEntries = static_cast<platform::Word>(view->entries.size());
  if (!view->entries.empty()) object->FPalette.FirstEntry = view->entries[0];
  PlaceObject(view->ihPal, std::move(object));
}

// ---- state ----

bool ToxMetafileProcessor::StateRecord(const TRecord& r) {
  namespace p = platform;
  // Records that carry a single mode value share one layout, so this one structure reads them all.
  const auto mode = [&r] { return r.As<p::EMRSELECTCLIPPATH>()->iMode; };
  switch (r.type) {
    case p::EMR_SETWINDOWEXTEX:
      FWindowExtent = r.As<p::EMRSETWINDOWEXTEX>()->szlExtent;
      UpdateMapFactors();
      return true;
    case p::EMR_SETWINDOWORGEX: FWindowOrigin = r.As<p::EMRSETWINDOWORGEX>()->ptlOrigin; return true;
    case p::EMR_SETVIEWPORTEXTEX:
      FViewPortExtent = r.As<p::EMRSETVIEWPORTEXTEX>()->szlExtent;
      UpdateMapFactors();
      return true;
    case p::EMR_SETVIEWPORTORGEX: FViewPortOrigin = r.As<p::EMRSETVIEWPORTORGEX>()->ptlOrigin; return true;
    case p::EMR_SCALEVIEWPORTEXTEX:
    case p::EMR_SCALEWINDOWEXTEX: {
      const auto* s = r.As<p::EMRSCALEVIEWPORTEXTEX>();
      p::TSize& extent = r.type == p::EMR_SCALEVIEWPORTEXTEX ? FViewPortExtent : FWindowExtent;
      // Both axes are worked out on a copy and stored together. If the x ratio is 1/2 but the y
      // denominator is zero, the halved width is dropped too.
      p::TSize scaled = extent;
      // A zero denominator leaves the extent as it is.
      if (ScaleExtent(scaled.cx, s->xNum, s->xDenom) && ScaleExtent(scaled.cy, s->yNum, s->yDenom)) extent = scaled;
      UpdateMapFactors();
      return true;
    }
    case p::EMR_SETMAPMODE:
      mapMode_ = mode();
      if (mapMode_ == 1) {  // MM_TEXT
        FViewPortOrigin = {0, 0};
        FViewPortExtent = {1, 1};
        FWindowOrigin = {0, 0};
        FWindowExtent = {1, 1};
        // Set directly because UpdateMapFactors leaves the factors alone in an unscaled mode.
        FMapMXmul = FMapMYmul = 1.0;
      }
      return true;
    case p::EMR_SETBKMODE: FBKMode = static_cast<Byte>(mode() & 0xFF); return true;
    case p::EMR_SETBKCOLOR: FBKColor = MetafileColor(r.As<p::EMRSETBKCOLOR>()->crColor); return true;
    case p::EMR_SETTEXTCOLOR: FTextColor = MetafileColor(r.As<p::EMRSETTEXTCOLOR>()->crColor); return true;
    case p::EMR_SETTEXTALIGN: FTextAlignment = DecodeTextAlign(mode()); return true;
    case p::EMR_SETPOLYFILLMODE: FPolyFillMode = mode(); return true;
    case p::EMR_SETROP2: FROP2 = mode(); return true;
    case p::EMR_SETSTRETCHBLTMODE: FStretchMode = mode(); return true;
    case p::EMR_SETICMMODE: FICMMode = mode(); return true;
    case p::EMR_SETMITERLIMIT:
      // The bits are copied as they stand, without a numeric conversion.
      std::memcpy(&FMiterLimit, &r.As<p::EMRSETMITERLIMIT>()->eMiterLimit, sizeof FMiterLimit);
      return true;
    case p::EMR_SETWORLDTRANSFORM: FXForm = r.As<p::EMRSETWORLDTRANSFORM>()->xform; return true;
    case p::EMR_MODIFYWORLDTRANSFORM: {
      const auto* m = r.As<p::EMRMODIFYWORLDTRANSFORM>();
      // Mode 1 resets to identity, 2 applies the record's transform before the current one, 3
      // applies it after, and other values replace the current one. If the current transform adds
      // 10 and the record's doubles, x = 5 becomes 20 in mode 2 and 30 in mode 3.
      switch (m->iMode) {
        case 1: FXForm = p::XFORM(); break;
        case 2: FXForm = Combine(m->xform, FXForm); break;
        case 3: FXForm = Combine(FXForm, m->xform); break;
        default: FXForm = m->xform; break;
      }
      return true;
    }
    case p::EMR_MOVETOEX:
      // Kept in logical units, so the mapping in force when the point is used decides where it
      // lands.
      FCurrentPathPoint = r.As<p::EMRMOVETOEX>()->ptl;
      FUpdatePathX = 0;
      return true;
    case p::EMR_SAVEDC: SaveDCState(); return true;
    case p::EMR_RESTOREDC:
      RestoreDCState(r.As<p::EMRRESTOREDC>()->iRelative);
      // The saved states hold no clipping, so the clip is cleared instead of brought back. This
      // happens even when the level names no saved state.
      FClipRect = ToxRect{};
      AppendClipRestore();
      return true;
    default: return false;
  }
}

// Has to mirror RestoreDCState: a value added to one needs its counterpart in the other, or a
// restore would bring back a default.
void ToxMetafileProcessor::SaveDCState() {
  auto state = std::make_unique<ToxMetaState>();
  state->FFont.Assign(FCurrentFont);
  state->FBrush.Assign(FCurrentBrush);
  state->FPen.Assign(FCurrentPen);
  state->FPenJoinStyle = currentPenJoin_;
  state->FPenCapStyle = currentPenCap_;
  state->FCurrentTextColor = FTextColor;
  state->FBKMode = FBKMode;
  state->FMapMode = mapMode_;
  state->FXForm = FXForm;
  state->FWinExtent = FWindowExtent;
  state->FViewExtent = FViewPortExtent;
  state->FWinOrg = FWindowOrigin;
  state->FViewOrg = FViewPortOrigin;
  state->FTextAlign = FTextAlignment.bits;
  state->FSymbolFont = FSymbolCharsetFontIdx == -1;
  FMetaState.push_back(std::move(state));
}

void ToxMetafileProcessor::RestoreDCState(std::int32_t level) {
  const auto count = static_cast<std::int64_t>(FMetaState.size());
  // Worked out in signed 64 bits so that a negative level can be added to the count without
  // wrapping. With three saved states, -1 gives index 2 and leaves two states, while 1 gives index
  // 0 and leaves none.
  if (count == 0 || level == 0) return;
  // Negative: relative to the newest state (-1); positive: the n-th state saved (1 first).
  const std::int64_t index = level < 0 ? count + level : std::int64_t{level} - 1;
  // A level outside the saved states changes nothing in the device state and removes no saved
  // state.
  if (index < 0 || index >= count) return;
  // This refers into the list itself, so the list may be shortened only after the last value has
  // been read.
  const ToxMetaState& state = *FMetaState[static_cast<std::size_t>(index)];
  FCurrentFont.Assign(state.FFont);
  FCurrentBrush.Assign(state.FBrush);
  FCurrentPen.Assign(state.FPen);
  currentPenJoin_ = state.FPenJoinStyle;
  currentPenCap_ = state.FPenCapStyle;
  FTextColor = state.FCurrentTextColor;
  FBKMode = state.FBKMode;
  mapMode_ = state.FMapMode;
  FXForm = state.FXForm;
  FWindowExtent = state.FWinExtent;
  FViewPortExtent = state.FViewExtent;
  FWindowOrigin = state.FWinOrg;
  FViewPortOrigin = state.FViewOrg;
  FTextAlignment.bits = static_cast<std::uint16_t>(state.FTextAlign);
  FSymbolCharsetFontIdx = state.FSymbolFont ? -1 : 1;
  // The factors are not saved but derived again, which needs the map mode and both extents
  // restored first.
  UpdateMapFactors();
  // As GDI does: the named state and every state saved after it are gone.
  FMetaState.resize(static_cast<std::size_t>(index));
}

// ---- clipping and paths ----

void ToxMetafileProcessor::AppendClipRestore() {
  auto clip = std::make_shared<ToxClipItem>();
  clip->Restore = true;
  AppendItem(std::move(clip));
}

void ToxMetafileProcessor::ClipRecord(const TRecord& r) {
  namespace p = platform;
  if (r.type == p::EMR_INTERSECTCLIPRECT) {
    FIsClipRect = true;
    FIsIntersectClipRect = true;
    // The rectangle is only remembered as state, without the start offset; no item is appended for
    // it.
    FClipRect = LogicalRectToPage(r.As<p::EMRINTERSECTCLIPRECT>()->rclClip);
    return;
  }
  if (r.type == p::EMR_EOF) {
    auto eof = std::make_shared<ToxEOFItem>();
    eof->Status = true;
    AppendItem(std::move(eof));
    // Clears the flag so that a following run on this processor does not begin as clipped.
    FIsClipRect = false;
    return;
  }
  const auto region = p::EmfRegion(r);
  if (!region) return Fail(region.Error());
  // A record without region data asks for the default clip, so the clip is reset. A region that
  // has data but no rectangles, below, changes nothing.
  if (region->data.empty()) {
    FClipRect = ToxRect{};
    AppendClipRestore();
    return;
  }
  const std::size_t n = region->rects.size();
  if (n == 0) return;
  // Region rectangles are device units: not mapped, only moved by the start offset.
  const auto moved = [this](const p::TRect& rect) {
    // The offset is added before rounding, so its fraction counts: 10 with an offset of 5.7 gives
    // 16.
    return p::TRect{static_cast<Integer>(p::Round(rect.left + FStartX)), static_cast<Integer>(p::Round(rect.top + FStartY)),
                    static_cast<Integer>(p::Round(rect.right + FStartX)),
                    static_cast<Integer>(p::Round(rect.bottom + FStartY))};
  };
  auto clip = std::make_shared<ToxClipItem>();
  // The first entry is always the region's bounds. A single-rectangle region is described by them
  // alone, while three rectangles give four entries, so a reader of the list must not take the
  // first for one of the parts.
  clip->ClipRects.push_back(moved(region->header.rcBound));
  if (n == 1)
    FIsClipRect = true;
  else
    for (const p::RECTL& rect : region->rects) clip->ClipRects.push_back(moved(rect));
  clip->Restore = false;
  clip->Mode = region->mode;
  clip->Pen.Assign(FCurrentPen);
  CopyBrush(clip->Brush, FCurrentBrush);
  AppendItem(std::move(clip));
}

void ToxMetafileProcessor::PathRecord(const TRecord& r) {
  namespace p = platform;
  // No figure is collected here. Each operation becomes an item of its own, and its place among
  // the other items in the document's list tells which shapes belong to the path.
  auto path = std::make_shared<ToxPathItem>();
  switch (r.type) {
    case p::EMR_BEGINPATH: path->PathOperation = poBeginPath; break;
    case p::EMR_ENDPATH: path->PathOperation = poEndPath; break;
    case p::EMR_CLOSEFIGURE: path->PathOperation = poCloseFigure; break;
    case p::EMR_ABORTPATH: path->PathOperation = poAbortPath; break;
    case p::EMR_FILLPATH:
    case p::EMR_STROKEANDFILLPATH:
      path->PathOperation = r.type == p::EMR_FILLPATH ? poFillPath : poStrokeAndFillPath;
      // Fill mode 1 is the alternate (even-odd) rule; any other value counts as winding. The mode
      // is read now because a later record may change it.
      path->FillAlternate = FPolyFillMode == 1;
      path->SetPen(FCurrentPen);
      path->SetBrush(FCurrentBrush);
      break;
    case p::EMR_STROKEPATH:
      path->PathOperation = poStrokePath;
      path->SetPen(FCurrentPen);
      path->SetBrush(FCurrentBrush);
      break;
    case p::EMR_SELECTCLIPPATH:
      path->PathOperation = poSelectClipPath;
      path->Mode = r.As<p::EMRSELECTCLIPPATH>()->iMode;
      break;
    // The item is appended only after the switch, so an unexpected type leaves nothing behind.
    default: return;
  }
  AppendItem(std::move(path));
}

// ---- appending ----

void ToxMetafileProcessor::AppendItem(std::shared_ptr<ToxDocumentItem> item) {
  // Without a current list the item is released and no warning is recorded.
  if (FEngine.currentDocumentItems_) FEngine.currentDocumentItems_->push_back(std::move(item));
}

void ToxMetafileProcessor::AppendText(std::shared_ptr<ToxTextItem> item) {
  ToxItemList* documentList = FEngine.currentDocumentItems_;
  // Sorted text goes to its own list, not among the other items. If that list is absent the text
  // is dropped and does not fall back to the document's list.
  if (FEngine.sortTextItems_) {
    if (FEngine.currentTextItems_) FEngine.currentTextItems_->push_back(std::move(item));
  } else if (documentList) {
    documentList->push_back(std::move(item));
  }
}

}  // namespace ox
