// Metafile paths built from several items, poly-shapes, clipping and the tiling patterns of
// hatched brushes and of the background picture.
//
// Every piece starts with white space, so that it never runs into the operator before it.
// Clipping opens a "q" for each clip it sets and counts it; restoring the clip, the end of a
// played metafile and the end of the page close every one of them, so "q" and "Q" balance on
// every page.
#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "export/pdf/pdf_engine.h"

namespace ox {

namespace {

bool PenShows(const platform::TPen* pen) { return pen && pen->Style() != platform::psClear; }
bool BrushShows(const platform::TBrush* brush) { return brush && brush->Style() != platform::bsClear; }

// The tile operators of the hatch patterns (5 x 5 tiles).
const char* HatchTile(const std::string& name) {
  if (name == "PH") return "2 J 2 j 0.3 w 0 2.5 m 5 2.5 l S";
  if (name == "PV") return "2 J 2 j 0.3 w 2.5 0 m 2.5 5 l S";
  if (name == "PFD") return "2 J 2 j 0.3 w 0 2.5 m 2.5 0 l 5 2.5 m 2.5 5 l S";
  if (name == "PBD") return "2 J 2 j 0.3 w 0 2.5 m 2.5 5 l 2.5 0 m 5 2.5 l S";
  if (name == "PC") return "2 J 2 j 0.3 w 0 2.5 m 5 2.5 l 2.5 0 m 2.5 5 l S";
  return "2 J 2 j 0.3 w 2.5 0 m 5 2.5 l 2.5 5 l 0 2.5 l s";
}

}  // namespace

void ToxCustomPDFEngine::CloseClipStates() {
  std::string text;
  for (Integer i = 0; i < clipDepth_; ++i) text += " Q ";
  AppendContent(text);
  clipDepth_ = 0;
  isClipState_ = false;
}

std::string ToxCustomPDFEngine::PathColours(const platform::TPen* Pen, const platform::TBrush* Brush) const {
  const std::string brushColour = ColorToRGBText(Brush ? Brush->Color() : platform::clBlack);
  if (!PenShows(Pen)) return brushColour + " rg\r\n";
  if (!BrushShows(Brush)) return StrokeOperators(*Pen) + "\r\n";
  return StrokeOperators(*Pen) + brushColour + " rg \r\n";
}

void ToxCustomPDFEngine::FinishPath(const ToxPathItem& Item, const std::string& PaintOperator) {
  pathStatus_ = psNoPath;
  // A path without figures paints nothing.
  if (!path_.empty())
    AppendContent("\r\n" + PathColours(Item.Pen.get(), Item.Brush.get()) + path_ + PaintOperator + "\r\n");
  path_.clear();
}

void ToxCustomPDFEngine::WriteClipPath(const std::string& Path, const std::string& ClipOperator) {
  AppendContent("\r\n q \r\n" + Path + ClipOperator + "\r\n");
  ++clipDepth_;
  isClipState_ = true;
}

void ToxCustomPDFEngine::RenderPathItem(ToxPathItem& Item) {
  switch (Item.PathOperation) {
    case poBeginPath:
      pathStatus_ = psPathBegins;
      firstPoint_ = true;
      path_.clear();
      break;
    case poEndPath:
      if (pathStatus_ == psPathBegins) {
        isPathClosed_ = false;
        pathStatus_ = psPathEnds;
      }
      break;
    case poCloseFigure:
      if (pathStatus_ == psPathBegins) {
        isPathClosed_ = true;
        firstPoint_ = true;
      }
      break;
    case poAbortPath:
      AppendContent(" n \r\n");
      pathStatus_ = psNoPath;
      break;
    case poFillPath: FinishPath(Item, Item.FillAlternate ? "h f*" : "h f"); break;
    case poStrokeAndFillPath: {
      const bool closed = isPathClosed_, alternate = Item.FillAlternate;
      std::string paint;
      // Filling closes a figure anyway: open and closed paths take the same fill operator.
      if (!PenShows(Item.Pen.get()))
        paint = alternate ? "f*" : "f";
      else if (!BrushShows(Item.Brush.get()))
        paint = closed ? "s" : "S";
      else
        paint = closed ? (alternate ? "b*" : "b") : (alternate ? "B*" : "B");
      FinishPath(Item, paint);
      break;
    }
    case poStrokePath: FinishPath(Item, isPathClosed_ ? "s" : "S"); break;
    case poSelectClipPath: {
      pathStatus_ = psNoPath;
      std::string path = std::move(path_);
      path_.clear();
      if (path.empty()) break;  // no figure: the clip stays as it is
      if (isPathClosed_) path += PointText(initialPos_.X, initialPos_.Y) + " l ";
      if (Item.Mode == 5) {
        // A copy replaces the clip in force.
        CloseClipStates();
        WriteClipPath(path, " W* n ");
        isClipPath_ = true;
      } else if (Item.Mode == 1) {
        // An intersection nests inside the clip in force; the first one opens its own "q" too.
        WriteClipPath(path, isClipPath_ ? " W n " : " W* n ");
        isClipPath_ = true;
      } else {
        AppendContent("\r\n" + path + " n \r\n");  // other combinations clip nothing
      }
      break;
    }
  }
}

void ToxCustomPDFEngine::RenderClipItem(ToxClipItem& Item) {
  if (Item.Restore) {
    if (isClipState_) {
      CloseClipStates();
      AppendContent("\r\n");
    } else {
      AppendContent(" ");
    }
    return;
  }
  if (Item.NoRects() == 0 || (Item.Mode != 1 && Item.Mode != 5)) {
    AppendContent(" ");  // other combinations, and no rectangles, change nothing
    return;
  }
  // The region: its one rectangle, or its own rectangles after the box that bounds them (which
  // the even-odd rule would otherwise cut out of the region).
  std::string rects = " ";
  for (Integer i = Item.NoRects() >= 2 ? 1 : 0; i < Item.NoRects(); ++i) {
    const platform::TRect r = Item.GetRects(i);
    rects += PointText(r.left, r.top) + " m \r\n" + PointText(r.right, r.top) + " l \r\n" +
             PointText(r.right, r.bottom) + " l \r\n" + PointText(r.left, r.bottom) + " l \r\n" +
             PointText(r.left, r.top) + " l \r\n";
  }
  // A copy replaces the clip in force; an intersection nests inside it, so that what follows is
  // clipped by both.
  if (Item.Mode == 5 && isClipState_) CloseClipStates();
  AppendContent(" q " + rects + " W* n \r\n");
  ++clipDepth_;
  isClipState_ = true;
}

void ToxCustomPDFEngine::RenderEOFItem(ToxEOFItem& Item) {
  if (Item.Status && isClipState_) CloseClipStates();
}

void ToxCustomPDFEngine::RenderPolyDrawItem(ToxPolyDrawItem& Item) {
  if (pathStatus_ != psPathBegins) return;
  const std::size_t count = std::min({static_cast<std::size_t>(std::max<Integer>(Item.NoPoints, 0)), Item.Points.size(),
                                      Item.Operations.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const ToxPoint& p = Item.Points[i];
    switch (Item.Operations[i]) {
      case 6: path_ += PointText(p.X, p.Y) + " m \r\n"; break;
      case 2: path_ += PointText(p.X, p.Y) + " l \r\n"; break;
      case 3:
        path_ += PointText(p.X, p.Y) + " l \r\n";
        isPathClosed_ = true;
        break;
      case 4:
        if (i + 2 < count) {
          const ToxPoint& p2 = Item.Points[i + 1];
          const ToxPoint& p3 = Item.Points[i + 2];
          path_ += PointText(p.X, p.Y) + " " + PointText(p2.X, p2.Y) + " " + PointText(p3.X, p3.Y) + " c \r\n";
          if (Item.Operations[i + 2] == 5) isPathClosed_ = true;
        }
        i += 2;
        break;
      default: break;
    }
  }
}

void ToxCustomPDFEngine::RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed) {
  if (Item.Shapes.empty()) return;
  const ToxShapeItem& first = *Item.Shapes.front();
  const platform::TPen& pen = first.Pen;
  const platform::TBrush* brush = first.Brush.get();
  const bool penVisible = pen.Width() != 0 && pen.Style() != platform::psClear;
  const bool brushVisible = BrushShows(brush);
  if (!penVisible && !(IsClosed && brushVisible)) return;
  std::string figures;
  for (const auto& shape : Item.Shapes) {
    const ToxPoints& points = shape->GetPoints();
    for (std::size_t i = 0; i < points.size(); ++i) figures += PointText(points[i].X, points[i].Y) + (i ? " l " : " m ");
    if (IsClosed && !points.empty()) figures += PointText(points[0].X, points[0].Y) + " l ";
  }
  // The fill operator ends its line, so that the outline after it starts on its own.
  const std::string fill = Item.FillAlternate ? "f*\r\n" : "f\r\n";
  std::string block;
  if (penVisible) block += StrokeOperators(pen);
  if (IsClosed && brushVisible) {
    if (brush->Style() == platform::bsSolid)
      block += ColorToRGBText(brush->Color()) + " rg\r\n" + figures + "\r\n" + fill;
    else
      block += "/CSP cs " + ColorToRGBText(brush->Color()) + " /" + GetHatchPattern(brush->Style()) + " scn n\r\n" +
               figures + "\r\n" + fill;
  }
  if (penVisible) block += figures + (IsClosed ? "s" : "S");
  AppendContent(isClipState_ ? "\r\n" + block + "\r\n" : "\r\nq\r\n" + block + "\r\nQ");
}

void ToxCustomPDFEngine::RenderPolyPolygonItem(ToxPolyPolygonItem& Item) {
  std::string figures;
  std::size_t next = 0;
  for (Integer polygon = 1; polygon <= Item.NoPoly && polygon < static_cast<Integer>(Item.NoPoints.size()); ++polygon) {
    const Integer count = std::max<Integer>(Item.NoPoints[static_cast<std::size_t>(polygon)], 0);
    for (Integer i = 0; i < count && next < Item.Points.size(); ++i, ++next)
      figures += PointText(Item.Points[next].X, Item.Points[next].Y) + (i ? " l " : " m ") + "\r\n";
  }
  figures += "\r\n";
  const std::string fill = Item.FillAlternate ? "f*" : "f";
  std::string block = "\r\n";
  if (Item.Brush.Style() == platform::bsSolid)
    block += ColorToRGBText(Item.Brush.Color()) + " rg\r\n" + figures + "\r\n" + fill;
  else if (Item.Brush.Style() != platform::bsClear)
    block += "/CSP cs " + ColorToRGBText(Item.Brush.Color()) + " /" + GetHatchPattern(Item.Brush.Style()) +
             " scn n\r\n" + figures + "\r\n" + fill;
  if (Item.Pen.Style() != platform::psClear) block += StrokeOperators(Item.Pen) + figures + " s";
  WriteWrapped(block);
}

void ToxCustomPDFEngine::WritePatterns() {
  for (const auto& [name, number] : patterns_) {
    std::string dictionary, stream;
    if (name == "PI") {
      const std::string W = FormatNumber(bgImageWidth_), H = FormatNumber(bgImageHeight_);
      dictionary = "/Type/Pattern/PatternType 1/PaintType 1/Resources << /ProcSet [/PDF /ImageC] /XObject << /Img0 " +
                   GetObjRef(bgImageObj_) + " >> \r\n>>/TilingType 1/BBox [0 0 " + W + " " + H + "]/Matrix [1 0 0 1 " +
                   FormatNumber(bgImageLeft_) + " " + FormatNumber(bgImageTop_) + "]/XStep " + W + "/YStep " + H;
      stream = "\r\nq\r\n" + W + " 0 0 " + H + " 0 0 cm\r\n/Img0 Do\r\nQ";
    } else {
      dictionary = "/Type /Pattern\r\n/Resources << /ProcSet [/PDF ] >>\r\n/PatternType 1\r\n/PaintType 2\r\n"
                   "/TilingType 1\r\n/BBox [0 0 5 5]\r\n/XStep 5\r\n/YStep 5\r\n";
      stream = HatchTile(name);
    }
    const Integer lengthObjNo = GetNextObjNo();
    dictionary += "/Length\r\n" + GetObjRef(lengthObjNo) + "/Filter/FlateDecode\r\n";
    WriteObject(dictionary, number, false);
    std::string deflated = ToxFlateFilter().Encode(stream, clDefault);
    const std::size_t length = deflated.size();
    WriteStreamData(std::move(deflated), number);
    WriteObject(std::to_string(length), lengthObjNo, true);
  }
}

}  // namespace ox
