// Text the printer writes as glyph outlines over the page image instead of as its pixels.
//
// Every run of text is drawn into the page image as on any raster context. A run that outlines
// can show exactly as drawn (CaptureGlyphRun) also keeps the pixels its glyphs may cover as they
// were before it, and a fingerprint of them after. At the page's end the runs are taken back out
// of the image, the last first (TakeBackGlyphRun): a run whose pixels are still what it left -
// nothing drawn later changed them, or a later run taken out already gave them back - gets its
// kept pixels back and is written as glyphs over the image; any other stays in the image, and
// with it every earlier run beneath it, whose pixels now differ from what that run left. So the
// page looks as drawn, and a page of text leaves an image of bare paper, which is not written.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/raster_target.h"
#include "platform/gdi/raster_text.h"

namespace platform {

// One glyph: face slot and id of the run's font, pen position in device pixels, the text it shows.
struct TPrintedGlyph {
  std::uint32_t glyph = 0;
  int slot = 0;
  double x = 0, y = 0;
  std::string utf8;  // empty for a glyph drawn as nothing (a zero-width space)
};

using TBoxFingerprint = std::array<std::uint64_t, 8>;

struct TPrintedGlyphRun {
  std::shared_ptr<TFontInstance> font;
  std::vector<TPrintedGlyph> glyphs;
  std::vector<TRect> lines;  // underline and strike-out, filled in the colour over the glyphs
  TDPoint along, across;   // device vectors of one text-space unit along and across the baseline
  std::uint32_t color = 0;  // 0x00RRGGBB
  TRect box;               // device pixels the glyphs may cover (within the page and the clip)
  TRect ink;               // the pixels drawing the run may change: within the box, at most a pixel from its glyphs
  // The box's pixels before the run: all `uniform` when `before` is empty.
  std::vector<std::uint32_t> before;
  std::uint32_t uniform = 0;
  TBoxFingerprint after{};  // of the box's pixels once the run is drawn
};

// The run of a text job, placed by PlaceRasterText, about to be drawn on `page` with `clip` in
// `color` (a COLORREF) when it can be written as outlines: an upright or turned run of simple
// text (no shaping, reordering or glyph indices) without simulated bold or italic, underlined or
// struck out only when upright, in a plain RGB colour, its glyphs wholly inside the clip. The
// background and the opaque rectangle are the caller's to check. Keeps the pixels of its box;
// FinishGlyphRun must follow the drawing.
std::optional<TPrintedGlyphRun> CaptureGlyphRun(const TRasterTextJob& job, const TRasterTextPlacement& placed,
                                                std::uint32_t color, const TRegion& clip, const TRasterTarget& page);
void FinishGlyphRun(TPrintedGlyphRun& run, const TRasterTarget& page);
// CaptureGlyphRun in two steps, for a device that draws the run later: the run and its box
// without looking at a pixel, then (before the run is drawn) the pixels of its box.
std::optional<TPrintedGlyphRun> PlanGlyphRun(const TRasterTextJob& job, const TRasterTextPlacement& placed,
                                             std::uint32_t color, const TRegion& clip, const TRasterTarget& page);
void KeepPixelsUnder(TPrintedGlyphRun& run, const TRasterTarget& page);

// A drawing that `run.box` holds, whose pixels from before it KeepPixelsUnder kept, made a run
// of one solid rectangle (a rule, a border): true when the pixels it changed are all of one colour
// and fill their bounding box, which becomes the run's only line, in that colour, without glyphs.
bool CaptureSolidRect(TPrintedGlyphRun& run, const TRasterTarget& page);

// The device pixels raster text may touch when drawn (glyphs, underline and strike-out, an
// opaque background cell), within `clip`'s box; the clip's box where that cannot be told.
TRect RasterTextReach(const TRasterTextJob& job, const TRasterTextPlacement& placed, const TRegion& clip);

// Gives the box its pixels from before the run when they are still those the run left; false
// (nothing changed) otherwise.
bool TakeBackGlyphRun(const TPrintedGlyphRun& run, const TRasterTarget& page);

// The characters text in `font` shows, for searching and copying: a symbol face's codes (the
// Symbol font's "a", a private-use code) as the characters they mean, other text as it is seen
// (text_as_seen.h: a soft hyphen as "-", a zero-width space as nothing).
std::string PrintedTextOf(const TFontInstance& font, std::u16string_view text);

// Where the page image's device pixels are on the PDF page, in points.
struct TPageMapping {
  double offsetX = 0, offsetY = 0;  // device pixels of the paper's edge before the image
  double scaleX = 1, scaleY = 1;    // points per device pixel
  double X(double x) const { return (offsetX + x) * scaleX; }
  double Y(double y) const { return (offsetY + y) * scaleY; }
};

// Writes the run's glyphs, with their text for searching, on `cr` (its user space is
// replaced by the page's points); `faceOf` gives cairo's face of a font face. Glyph positions
// are given in points, so that glyphs on one baseline stay on one line in the PDF.
void WriteGlyphRun(cairo_t* cr, const TPrintedGlyphRun& run, const TPageMapping& page,
                   const std::function<cairo_font_face_t*(const TFontFace&)>& faceOf);

}  // namespace platform
