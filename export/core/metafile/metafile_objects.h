// The recording device context's objects as the metafile processor models them: the font with
// its escapement, the palette header, one entry of the object table and one saved state.
#pragma once

#include <memory>

#include "export/core/engine_types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/graphics/graphics_objects.h"

namespace ox {

// A font that also keeps the escapement of the logical font it came from (tenths of a degree)
// and the horizontal stretch its width asks of its face (1: the face's own width).
class ToxFont : public platform::TFont {
 public:
  void Assign(const ToxFont& source) {
    platform::TFont::Assign(source);
    FRotateFont = source.FRotateFont;
    FHorizontalScale = source.FHorizontalScale;
  }
  Integer FRotateFont = 0;
  double FHorizontalScale = 1;
};

// A logical palette's header and its first entry (palettes are recorded, never used to decode
// pictures).
struct ToxPalette {
  platform::Word Version = 0x300;
  platform::Word NumEntries = 0;
  platform::PALETTEENTRY FirstEntry{};
};

enum ToxGDIOBJType { goPen, goBrush, goFont, goPalette, goNone };

// One slot of the object table. Every slot holds all four drawing objects whatever its type;
// an empty slot stands for a deleted or never created object (later indexes keep their places). A pattern
// brush's bitmap is not owned here: the engine keeps it for the document (items copy the brush).
class ToxGDIOBJ {
 public:
  explicit ToxGDIOBJ(ToxGDIOBJType type) : FGDIOBJType(type) {}
  ToxGDIOBJ(const ToxGDIOBJ&) = delete;
  ToxGDIOBJ& operator=(const ToxGDIOBJ&) = delete;

  ToxGDIOBJType FGDIOBJType;
  platform::TPen FPen;
  platform::TBrush FBrush;
  ToxFont FFont;
  ToxPalette FPalette;
  ToxPenJoinStyle FPenJoinStyle = pjsNone;
  ToxPenCapStyle FPenCapStyle = pcsNone;
};

// One SAVEDC: copies of the font, brush and pen (with the pen's join and cap) and the values
// RESTOREDC brings back. Background colour, mix and fill modes, clipping, the current position
// and the palette are not saved.
class ToxMetaState {
 public:
  ToxMetaState() = default;
  ToxMetaState(const ToxMetaState&) = delete;
  ToxMetaState& operator=(const ToxMetaState&) = delete;

  ToxFont FFont;
  platform::TBrush FBrush;
  platform::TPen FPen;
  ToxPenJoinStyle FPenJoinStyle = pjsNone;
  ToxPenCapStyle FPenCapStyle = pcsNone;
  TColor FCurrentTextColor = 0;
  Byte FBKMode = 2;
  std::uint32_t FMapMode = 0;
  platform::XFORM FXForm;
  platform::TSize FWinExtent{1, 1}, FViewExtent{1, 1};
  platform::TPoint FWinOrg{0, 0}, FViewOrg{0, 0};
  std::uint32_t FTextAlign = 0;  // the decoded alignment set (ToxEMFAlignment bits)
  bool FSymbolFont = true;       // the selected font is symbol-only (or no font was selected)
};

// Record bounds include their right and bottom edges; as a rectangle they end one further.
inline platform::TRect EmfBoundsRect(const platform::TRect& bounds) {
  return {bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
}

}  // namespace ox
