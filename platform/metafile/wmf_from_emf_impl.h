// The EMF to WMF converter's state, shared by its source files (wmf_from_emf*.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/device_geometry.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/wmf_writer.h"

namespace platform::wmf_detail {

// An object selected in the player's context: its slot and the slot's generation; slot -1 is
// the context's default object.
struct TWmfSelection {
  int slot = -1;
  std::uint32_t generation = 0;
  friend bool operator==(const TWmfSelection&, const TWmfSelection&) = default;
};

// The player's context as the records written so far leave it.
struct TWmfDcState {
  TWmfSelection pen, brush, font, palette;
  COLORREF textColor = 0, bkColor = 0xFFFFFF;
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, polyFillMode = ALTERNATE, stretchMode = BLACKONWHITE;
  std::uint32_t textAlign = 0;
  std::optional<POINTS> position = POINTS{0, 0};  // nothing once text moved it
};

// The EMF's mapping, as its player keeps it.
struct TEmfMapping {
  int mode = MM_TEXT;
  TDPoint windowOrg, viewportOrg;
  TDPoint windowExt{1, 1}, viewportExt{1, 1};
  TAffine world;
};

// What an EMF SAVEDC keeps besides the player's context.
struct TEmfSide {
  TEmfMapping map;
  int arcDirection = AD_COUNTERCLOCKWISE;
  TDPoint position;  // logical
  std::uint32_t font = EmfStockObject(SYSTEM_FONT);
  std::uint32_t brush = EmfStockObject(WHITE_BRUSH);
  std::uint32_t pen = EmfStockObject(BLACK_PEN);
  std::uint32_t palette = EmfStockObject(DEFAULT_PALETTE);
};

// A WMF save level: opened for an EMF SAVEDC, or by the converter around clipping.
struct TLevel {
  bool clip = false;
  TWmfDcState saved;
  TEmfSide emf;  // EMF levels
};

enum class TObjectKind { Pen, Brush, PatternBrush, Font, Palette };

// An EMF object and the WMF objects made of it (one per scale it was selected under).
struct TEmfObject {
  TObjectKind kind = TObjectKind::Pen;
  LOGPEN pen{};
  bool cosmetic = false;  // 1 pixel whatever the scale
  LOGBRUSH brush{};
  std::vector<Byte> dib;  // pattern brushes: BITMAPINFO + bits
  std::uint32_t usage = DIB_RGB_COLORS;
  bool mono = false;
  LOGFONTW font{};
  std::vector<PALETTEENTRY> palette;
  struct TVariant {
    std::vector<Byte> params;
    TWmfSelection selection;
  };
  std::vector<TVariant> variants;
  std::vector<Word> retired;  // slots of variants no longer looked up, deleted with the object
};


class TEmfToWmf {
 public:
  TEmfToWmf(const TEmfReader& reader, double unitsPerPixelX, double unitsPerPixelY);
  // Writes the mapping records, then every record; false when a record is malformed.
  bool Convert(const WMFPLACEABLEHEADER& placeable);
  std::vector<Byte> Finish(const WMFPLACEABLEHEADER& placeable) { return out_.Finish(placeable); }

 private:
  bool Record(const TEmfRecord& r);

  // ---- coordinates (wmf_from_emf.cpp) ----
  void UpdateTransform();
  TDPoint Units(double x, double y) const { return toUnits_.Apply(x, y); }
  static std::int16_t Clamp16(double v);
  POINTS Pt(double x, double y) const;
  static POINTS Pt(const TDPoint& p) { return POINTS{Clamp16(p.x), Clamp16(p.y)}; }
  bool Aligned() const;
  double ScaleX() const;  // units per logical unit along x
  double ScaleY() const;
  // The box of a logical rectangle in units (normalised).
  TRect UnitBox(double left, double top, double right, double bottom) const;
  // Unit values for `scale` times a logical length.
  static std::int16_t Length16(double logical, double scale);

  // ---- state and clipping (wmf_from_emf_state.cpp) ----
  void SaveDC();
  void RestoreDC(std::int32_t relative);
  void SetValue(Word function, int value, int& state);
  void SetColor(Word function, COLORREF color, COLORREF& state);
  void MoveTo(POINTS p);
  // MoveTo unless the player's position is `p` already.
  void SyncPosition(POINTS p);
  // Opens a clip level unless the top one is.
  void EnsureClipLevel();
  // Pops the clip level at the top (if any) and writes back what the pop undid.
  void ResetClip();
  // Records that bring the player's context from `from` back to `to`.
  void Reapply(const TWmfDcState& from, const TWmfDcState& to);
  void ClipRect(Word function, const TRect& units);
  bool ClipRegion(const TEmfRecord& r);

  // ---- objects and text (wmf_from_emf_objects.cpp) ----
  // EMR_CREATE*, EMR_EXTCREATE* and EMR_SETPALETTEENTRIES.
  bool CreateRecord(const TEmfRecord& r);
  TEmfObject* Object(std::uint32_t index);
  TEmfObject* StockObject(std::uint32_t index);
  void Store(std::uint32_t index, TEmfObject object);
  void DeleteEmfObject(std::uint32_t index);
  // The creation record's parameters for the object under the current scale.
  std::optional<std::pair<Word, TWmfParams>> CreateParams(const TEmfObject& object) const;
  // The WMF object for the EMF object under the current scale (made when needed).
  std::optional<TWmfSelection> Realise(TEmfObject& object);
  // The WMF object for an EMF index (stock objects included), made when needed.
  std::optional<TWmfSelection> RealiseIndex(std::uint32_t index);
  void Select(std::uint32_t index);
  void SelectSlot(TObjectKind kind, const TWmfSelection& selection);
  TWmfSelection& SelectionFor(TObjectKind kind);
  // Selects `temporary` (an EMF index) for `draw`, then selects back what was there.
  void WithObject(std::uint32_t temporary, const std::function<void()>& draw);
  Byte FontCharset();
  // The character set a font's wide text is written in: its own, but for a font made with the
  // symbol set in a family that is not symbol-only (OpenSymbol's bullets), whose text is
  // ordinary characters, the system's ANSI one; a reader would take its bytes for symbol codes.
  Byte TextCharsetOf(const TEmfObject& font);
  // Text in the selected font, cut where its characters need another character set.
  void Text(const TEmfText& text);
  // Selects `font` in `charset` for `draw`, then the font as it is.
  void WithCharset(TEmfObject& font, Byte charset, const std::function<void()>& draw);
  // One EXTTEXTOUT of `text` (part of t's) in `charset` at logical x; only the first piece of a
  // record fills its box.
  void TextPiece(const TEmfText& t, std::u16string_view text, const std::vector<double>& advances, Byte charset,
                 double x, bool first);

  // ---- drawing (wmf_from_emf_draw.cpp) ----
  bool Shape(const TEmfRecord& r);
  bool Poly(const TEmfRecord& r);
  bool Blit(const TEmfRecord& r);
  bool RegionPaint(const TEmfRecord& r);
  void Box(Word function, const RECTL& box, const TRect* extra = nullptr);
  void ArcRecord(std::uint32_t type, const EMRARC& a);
  // Logical arc points (flattened) through the transform.
  std::vector<TDPoint> ArcUnits(const RECTL& box, const POINTL& start, const POINTL& end) const;
  std::vector<TDPoint> EllipseUnits(const RECTL& box) const;
  std::vector<TDPoint> RoundRectUnits(const RECTL& box, const SIZEL& corner) const;
  void Polyline(const std::vector<TDPoint>& units);
  void Polygon(const std::vector<TDPoint>& units);
  void PolyPolygon(const TFigureList& figures);
  // A shape as a figure: into the path when one is open, else drawn.
  void Figure(std::vector<TDPoint> units, bool closed);
  // Lines from the current position (LINETO, POLYLINETO, POLYBEZIERTO, ARCTO, POLYDRAW).
  void LinesFromPosition(const std::vector<TDPoint>& units, const TDPoint& logicalEnd);
  void PaintPath(std::uint32_t type);
  void PatBlt(const TRect& units, std::uint32_t rop);

  const TEmfReader& reader_;
  TWmfWriter out_;
  double unitsPerPixelX_, unitsPerPixelY_;
  double mmPerPixelX_, mmPerPixelY_;
  TAffine toUnits_;

  TWmfDcState dc_;
  TEmfSide emf_;
  std::vector<TLevel> levels_;
  std::size_t emfLevels_ = 0;
  std::size_t skippedSaves_ = 0;

  std::unordered_map<std::uint32_t, TEmfObject> objects_;  // by EMF index, stock ones with the top bit
  std::unordered_map<std::u16string, bool> symbolOnlyFamilies_;  // IsSymbolOnlyFamily by face name

  // The open or finished path: figures in units.
  bool pathOpen_ = false;
  TFigureList path_;
  std::vector<TDPoint> pathFigure_;
};

}  // namespace platform::wmf_detail
