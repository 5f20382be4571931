// Drawing primitives of the standard controls: the flat-3D classic desktop look (bevels,
// button faces, focus rectangles, check boxes, radio circles, arrow glyphs, captions).
// Every function leaves the canvas's pen, brush and font as it found them.
#pragma once

#include <string>

#include "platform/graphics/canvas.h"
#include "platform/rtl/types.h"

namespace platform {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The 3D edges (top-left / bottom-right colours). Two pixels: Raised (highlight/dark shadow,
// then light/shadow: buttons), Lowered (shadow/highlight, then dark shadow/light: edits,
// check boxes), Etched (group boxes) and Bump. One pixel: RaisedOuter (highlight/dark
// shadow), RaisedInner (highlight/shadow: panels), LoweredOuter (shadow/highlight: panels),
// LoweredInner (dark shadow/light).
enum class TEdge3D { Raised, Lowered, RaisedOuter, RaisedInner, LoweredOuter, LoweredInner, Etched, Bump };

enum class TArrowDirection { Up, Down, Left, Right };

// Caption layout flags (combine with |).
constexpr unsigned kTextLeft = 0x00, kTextCenter = 0x01, kTextRight = 0x02, kTextVCenter = 0x04,
                   kTextBottom = 0x08,
                   kTextWordWrap = 0x10,   // break lines at spaces to fit the rectangle's width
                   kTextNoPrefix = 0x20;   // '&' is an ordinary character

// A colour as plain RGB (system colours resolved), for comparing pixels.
TColor StdColor(TColor color);

// A solid rectangle in `color`.
void FillSolid(TCanvas& c, const TRect& r, TColor color);
// A one-pixel frame: top and left edges in `topLeft`, bottom and right in `bottomRight`.
// Shrinks `r` by one pixel on each side.
void Frame3D(TCanvas& c, TRect& r, TColor topLeft, TColor bottomRight);
// Draws the edge on the border of `r` and shrinks `r` to the area inside it.
void DrawEdge3D(TCanvas& c, TRect& r, TEdge3D edge);
// A push button: raised face (pressed: sunken), a dark frame around it when `isDefault`.
// Answers the content rectangle (shifted by one pixel when pressed).
TRect DrawButtonFace(TCanvas& c, const TRect& r, bool pressed, bool isDefault, TColor face = clBtnFace);
// The dotted focus rectangle (drawn by inversion: drawing it twice removes it).
void DrawFocusRectangle(TCanvas& c, const TRect& r);

// Check box and radio glyph size in pixels.
constexpr Integer kCheckSize = 13;
constexpr Integer kRadioSize = 12;
// A sunken check box of kCheckSize at (x, y): a check mark when checked, a grey mark on a
// face-coloured box when grayed; disabled/pressed boxes have a face-coloured inside.
void DrawCheckBox(TCanvas& c, Integer x, Integer y, TCheckBoxState state, bool enabled, bool pressed = false);
// A sunken round radio button of kRadioSize at (x, y) with a dot when checked.
void DrawRadioCircle(TCanvas& c, Integer x, Integer y, bool checked, bool enabled, bool pressed = false);
// A solid triangle (7 pixels wide for Up/Down) centred in `r`; disabled: embossed grey.
void DrawArrowGlyph(TCanvas& c, const TRect& r, TArrowDirection dir, bool enabled);
// The combo box's arrow glyph.
inline void DrawDropDownArrow(TCanvas& c, const TRect& r, bool enabled) {
  DrawArrowGlyph(c, r, TArrowDirection::Down, enabled);
}

// The caption without its '&' markers ("&&" stays one '&'), and the index in the result of
// the character to underline (-1: none).
std::u16string StripHotkey(const std::u16string& text, Integer* hotkeyIndex = nullptr);
// The hot key of a caption, upper-cased ('\0' for none).
WideChar HotkeyOf(const std::u16string& text);
// Size the caption takes with the canvas's font (wrapped to `width` with kTextWordWrap).
TSize CaptionExtent(TCanvas& c, const std::u16string& text, unsigned flags = 0, Integer width = 0);
// The same, measured with `font` off screen (for sizing outside a paint pass).
TSize MeasureCaption(const TFont& font, const std::u16string& text, unsigned flags = 0, Integer width = 0);
// Draws a caption inside `r` with transparent background, in the font's colour; disabled
// text is embossed (highlight offset by one pixel under grey). Clipped to `r`.
void DrawCaption(TCanvas& c, const TRect& r, const std::u16string& text, unsigned flags, bool enabled);
// Embossed grey text at (x, y), no prefix handling.
void DrawDisabledText(TCanvas& c, Integer x, Integer y, const std::u16string& text);

}  // namespace platform
