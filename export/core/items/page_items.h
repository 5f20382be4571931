// Page items: every drawing call and every decoded metafile record becomes one item holding a
// piece of page content with its own copies of the pen, brush, font and settings that were
// current when it was made (an item never keeps a caller's object). Coordinates are screen
// pixels from the page's top-left corner with the band origin added; only the cells of a table
// hold column and row numbers instead (table_item.h).
//
// Writers tell the kinds apart by class (RenderItems tests subclasses before their bases);
// engines may add kinds of their own, which reach RenderCustomItem.
#pragma once

#include <memory>
#include <vector>

#include "export/core/engine_types.h"
#include "export/core/items/text_advances.h"
#include "export/core/items/word_cut.h"
#include "export/core/settings/image_settings.h"
#include "export/core/settings/layout_settings.h"
#include "export/core/support/wide_strings.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/streams.h"

namespace ox {

class ToxDocumentItem {
 public:
  ToxDocumentItem() = default;
  ToxDocumentItem(const ToxDocumentItem&) = delete;
  ToxDocumentItem& operator=(const ToxDocumentItem&) = delete;
  virtual ~ToxDocumentItem() = default;
};

using ToxItemList = std::vector<std::shared_ptr<ToxDocumentItem>>;

// One line of text (or the lines of a text block) at a position.
class ToxTextItem : public ToxDocumentItem {
 public:
  bool IsClipRect() const { return isClipRect_; }
  // Turning it off empties ClipRect; turning it on leaves ClipRect as it is.
  void SetIsClipRect(bool value);

  // The wide members first and the narrow ones together at the end: a long document keeps tens
  // of thousands of text items.
  double X = 0, Y = 0;
  // Glyphs drawn this many times their face's own width (a metafile font's width asks it).
  double HorizontalScale = 1;
  TWideStrings Lines;
  platform::TFont Font;
  platform::TBrush Brush;  // the text's background
  ToxTextEffects TextEffects;
  ToxRect ClipRect;
  ToxAdvances CharSpaceArray;  // advance of each character, from metafiles only
  // The word a soft line break cuts at the item's start or end (from metafiles only; none for
  // nearly every item).
  std::unique_ptr<ToxWordCut> WordCut;
  Integer RotationAngle = 0;   // whole degrees, counter-clockwise
  ToxHAlignment Alignment = haLeft;
  TBiDiMode BiDiMode = bdLeftToRight;
  bool IsFromMetafile = false;
  bool IsWideString = false;  // holds a character above 255

 private:
  bool isClipRect_ = false;
};

using ToxTextItemList = std::vector<std::shared_ptr<ToxTextItem>>;

// How wide the page drew the first Length characters of a text item: the sum of its metafile
// advances when they cover them, else Measured (the text measured in the item's font).
double PageTextWidth(const ToxTextItem& Item, std::size_t Length, double Measured);
// The stretch of a text item's glyphs for a reader that places them at its own advances: the
// item's own, but no wider than the page's room for its first Length characters (Measured: their
// width in the item's font, unstretched); a font's width in whole pixels may ask a little more
// than the page laid out.
double ReaderStretch(const ToxTextItem& Item, std::size_t Length, double Measured);

// Text laid out in a box at (X, Y); Lines are already broken to the box less the frame's
// margins.
class ToxTextBoxItem : public ToxTextItem {
 public:
  double BoxWidth = 0, BoxHeight = 0;
  ToxFrame Frame;
  ToxHAlignment HAlign = haLeft;
  ToxVAlignment VAlign = vaTop;
  platform::TPen Pen;  // the frame's pen
};

// A picture of the engine's image resources (IndexNo) placed on the page.
class ToxImageItem : public ToxDocumentItem {
 public:
  ToxImageItem() = default;
  // Any corner order: the rectangle is normalised into X, Y, Width, Height and DisplayRect.
  explicit ToxImageItem(const ToxRect& ImageRect);

  double X = 0, Y = 0, Width = 0, Height = 0;
  Integer IndexNo = -1;
  ToxFrame Frame;
  platform::TPen Pen;      // frame pen
  platform::TBrush Brush;  // background; its colour is the transparent one with Settings.Transparent
  ToxImageSettings Settings;
  ToxRect DisplayRect;
};

// JPEG data that pass to the output unchanged. The item owns the stream; the engine's image
// resources only refer to it.
class ToxImageStream : public ToxImageItem {
 public:
  ToxImageStream() = default;
  explicit ToxImageStream(const ToxRect& ImageRect) : ToxImageItem(ImageRect) {}

  std::shared_ptr<platform::TMemoryStream> Stream = std::make_shared<platform::TMemoryStream>();
  Integer ImageWidth = 0, ImageHeight = 0;  // the picture's own pixels
};

// One figure. Points by shape: line start and end; two opposite corners (rectangle, ellipse);
// corners then a point holding the corner ellipse's width and height (round rectangle);
// vertices (polygon, polyline, Bezier: start, then three per segment); two corners then the
// start and end radial points (arc, chord, pie).
class ToxShapeItem : public ToxDocumentItem {
 public:
  // A filled figure gets a brush; an unfilled one has none at all.
  ToxShapeItem(bool isFill, ToxShapeType shapeType);

  void SetPoints(const ToxPoints& points);
  const ToxPoints& GetPoints() const { return points_; }
  Integer NoPoints() const { return static_cast<Integer>(points_.size()); }

  ToxShapeType ShapeType;
  platform::TPen Pen;
  std::unique_ptr<platform::TBrush> Brush;
  ToxPenJoinStyle PenJoinStyle = pjsNone;
  ToxPenCapStyle PenCapStyle = pcsNone;

 private:
  ToxPoints points_;
};

// A change of the clipping region: back to the saved region (Restore), or rectangles combined
// with the current region by Mode (1 AND, 2 OR, 3 XOR, 4 DIFF, 5 COPY). ClipRects[0] bounds the
// region; when there are more, ClipRects[1 ..] are the region's own rectangles (their union is
// the region), otherwise the region is that one rectangle.
class ToxClipItem : public ToxDocumentItem {
 public:
  void SetRects(Integer count);
  // Rectangle `index`; an empty rectangle outside 0 .. NoRects - 1.
  platform::TRect GetRects(Integer index) const;
  Integer NoRects() const { return static_cast<Integer>(ClipRects.size()); }

  platform::TBrush Brush;
  platform::TPen Pen;
  bool Restore = false;
  std::uint32_t Mode = 0;
  std::vector<platform::TRect> ClipRects;  // page pixels
};

// The end of one played metafile.
class ToxEOFItem : public ToxDocumentItem {
 public:
  bool Status = false;
};

// One path operation; the path's figures travel as shape items between poBeginPath and
// poEndPath.
class ToxPathItem : public ToxDocumentItem {
 public:
  void SetPen(const platform::TPen& pen);
  void SetBrush(const platform::TBrush& brush);

  ToxPathOperation PathOperation = poBeginPath;
  std::uint32_t Mode = 0;  // region combination of poSelectClipPath
  bool FillAlternate = false;
  std::unique_ptr<platform::TPen> Pen;      // none until assigned
  std::unique_ptr<platform::TBrush> Brush;  // none until assigned
};

// Several figures drawn as one.
class ToxPolyShapeItem : public ToxDocumentItem {
 public:
  std::vector<std::unique_ptr<ToxShapeItem>> Shapes;
  bool FillAlternate = false;
};

// Closed polygons filled as one figure. NoPoints[0] is the total point count, NoPoints[1 ..
// NoPoly] the count of each polygon; Points hold the polygons one after the other.
class ToxPolyPolygonItem : public ToxDocumentItem {
 public:
  // Sizes NoPoints to NoPoly + 1 entries (new entries 0).
  void SetNoPoints();
  // Sizes Points to NoPoints[0] (0 when NoPoints is empty or negative).
  void SetPoints();

  platform::TPen Pen;
  platform::TBrush Brush;
  Integer NoPoly = 0;
  std::vector<Integer> NoPoints;
  ToxPoints Points;
  bool FillAlternate = false;
};

// Points with a drawing operation each (6 move-to, 2 line-to, 4 Bezier-to, plus 1 to close the
// figure).
class ToxPolyDrawItem : public ToxDocumentItem {
 public:
  // Sizes Operations and Points to NoPoints (0 for a negative count).
  void SetPoints();

  platform::TPen Pen;
  platform::TBrush Brush;
  Integer NoPoints = 0;
  std::vector<Byte> Operations;
  ToxPoints Points;
};

// A paragraph the writer lays out itself: Lines already fit Width.
class ToxParagraphItem : public ToxDocumentItem {
 public:
  double X = 0, Y = 0, Width = 0, Height = 0;
  platform::TFont Font;
  platform::TBrush Brush;
  TWideStrings Lines;
  ToxTextFormatting Settings;
  ToxTextEffects TextEffects;
  TBiDiMode BiDiMode = bdLeftToRight;  // the engine's reading direction when the paragraph began
};

}  // namespace ox
