/*
 * Turns page items into lines of text that a test can compare as strings. DumpItem finds an item's
 * kind by trying one cast after another and builds the line from small formatters for points,
 * pens, brushes and fonts, with fractional coordinates going through Dec. DumpPage reads the
 * engine's content band and passes its two lists to DumpItems, which calls DumpItem for each
 * entry. Many settings appear only when they differ from the plain case, so a missing word in a
 * row also says something. The items are only read.
 */
#include "tests/export/core/item_dump.h"

#include <cmath>

#include "export/core/support/export_utils.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox_test {
namespace {

using namespace ox;

// Keeps the low 24 bits, so flags in the top byte do not show: 0xFF000008 gives "000008".
std::string Hex(platform::TColor color) { return platform::IntToHex(static_cast<Integer>(color) & 0xFFFFFF, 6); }

std::string Point(const ToxPoint& p) { return Dec(p.X) + "," + Dec(p.Y); }

// The separator depends on the text gathered so far, so no blank leads the list: (1,2) and (3.5,4)
// give "1,2 3.5,4". An empty list gives an empty string.
std::string Points(const ToxPoints& points) {
  std::string text;
  for (const ToxPoint& p : points) text += (text.empty() ? "" : " ") + Point(p);
  return text;
}

// The style is the index into the table, so the names must stay in the order of the enum's values.
std::string PenText(const platform::TPen& pen) {
  static const char* styles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "clear", "insideframe", "user",
                                 "alternate"};
  return "pen=" + platform::IntToStr(pen.Width()) + "/" + Hex(pen.Color()) + "/" + styles[pen.Style()];
}

std::string BrushText(const platform::TBrush& brush) {
  static const char* styles[] = {"solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross",
                                 "diagcross"};
  return "brush=" + Hex(brush.Color()) + "/" + styles[brush.Style()] + (brush.Bitmap() ? "/pattern" : "");
}

// Style letters come in the fixed order B, I, U, S, however the set was built: bold and underlined
// ends in "/BU". A plain font gets no third part.
std::string FontText(const platform::TFont& font) {
  std::string styles;
  if (font.Style().Contains(platform::fsBold)) styles += "B";
  if (font.Style().Contains(platform::fsItalic)) styles += "I";
  if (font.Style().Contains(platform::fsUnderline)) styles += "U";
  if (font.Style().Contains(platform::fsStrikeOut)) styles += "S";
  return font.Name() + "/" + platform::IntToStr(font.Height()) + (styles.empty() ? "" : "/" + styles);
}

std::string RectText(const ToxRect& r) { return Dec(r.Left) + "," + Dec(r.Top) + "," + Dec(r.Right) + "," + Dec(r.Bottom); }

const char* ShapeName(ToxShapeType type) {
  static const char* names[] = {"Line", "Rectangle", "RoundRect", "Ellipse", "Polygon",
                                "PolyLine", "Arc", "Chord", "Pie", "PolyBezier"};
  return names[type];
}

// Also used for the members of a poly shape. The empty first entries of both tables only hold
// index 0; a join or cap of "none" is skipped before the lookup. A shape without a brush object
// prints no brush part.
std::string ShapeText(const ToxShapeItem& shape) {
  static const char* joins[] = {"", "bevel", "miter", "round"};
  static const char* caps[] = {"", "round", "square", "flat"};
  std::string text = std::string(ShapeName(shape.ShapeType)) + " " + Points(shape.GetPoints()) + " " + PenText(shape.Pen);
  if (shape.Brush) text += " " + BrushText(*shape.Brush);
  if (shape.PenJoinStyle != pjsNone) text += std::string(" join=") + joins[shape.PenJoinStyle];
  if (shape.PenCapStyle != pcsNone) text += std::string(" cap=") + caps[shape.PenCapStyle];
  return text;
}

}  // namespace

// Rounds to thousandths, so tiny arithmetic noise does not make rows differ: 1.23456 becomes
// 1.235. A value such as -0.0004 rounds to negative zero, which equals 0 and is replaced by a
// plain 0 so that no sign can be printed.
std::string Dec(double value) {
  const double rounded = std::round(value * 1000) / 1000;
  return FloatToStrDot(rounded == 0 ? 0 : rounded);
}

// The first cast that fits decides the line, so a kind derived from another one tested here has to
// be tested before its base.
std::string DumpItem(const ToxDocumentItem& item) {
  if (const auto* text = dynamic_cast<const ToxTextItem*>(&item)) {
    // Only the first line of the text goes into the row; a difference in later lines does not show
    // up here.
    std::string line = "Text '" + platform::UTF16ToUTF8(text->Lines.Get(0)) + "' @" + Dec(text->X) + "," + Dec(text->Y) +
                       " " + FontText(text->Font) + " color=" + Hex(text->Font.Color()) +
                       " bk=" + Hex(text->Brush.Color()) + (text->Brush.Style() == platform::bsClear ? "/clear" : "");
    if (text->RotationAngle != 0) line += " rot=" + platform::IntToStr(text->RotationAngle);
    if (text->IsClipRect()) line += " clip=" + RectText(text->ClipRect);
    if (text->IsWideString) line += " wide";
    if (text->BiDiMode != bdLeftToRight) line += " rtl";
    // A side is printed when it has characters or is not whole, so an unknown side without
    // characters still shows: an empty After with AfterWhole false gives after=''... in the row.
    if (const ToxWordCut* cut = text->WordCut.get()) {
      // "..." where the word goes on past what the page said.
      if (!cut->Before.empty() || !cut->BeforeWhole)
        line += std::string(" before=") + (cut->BeforeWhole ? "" : "...") + "'" + platform::UTF16ToUTF8(cut->Before) + "'";
      if (!cut->After.empty() || !cut->AfterWhole)
        line += " after='" + platform::UTF16ToUTF8(cut->After) + "'" + (cut->AfterWhole ? "" : "...");
    }
    if (!text->CharSpaceArray.empty()) {
      line += " dx=";
      for (std::size_t i = 0; i < text->CharSpaceArray.size(); ++i) line += (i ? "," : "") + Dec(text->CharSpaceArray[i]);
    }
    return line;
  }
  if (const auto* image = dynamic_cast<const ToxImageItem*>(&item)) {
    std::string line = "Image #" + platform::IntToStr(image->IndexNo) + " @" + Dec(image->X) + "," + Dec(image->Y) + " " +
                       Dec(image->Width) + "x" + Dec(image->Height);
    if (image->Settings.Stretch) line += " stretch";
    if (image->Settings.Center) line += " center";
    // The transparent colour is taken from the item's brush and is printed only when it matters.
    if (image->Settings.Transparent) line += " transparent=" + Hex(image->Brush.Color());
    return line;
  }
  if (const auto* shape = dynamic_cast<const ToxShapeItem*>(&item)) return ShapeText(*shape);
  if (const auto* clip = dynamic_cast<const ToxClipItem*>(&item)) {
    // A restore is complete in itself: its mode and rectangles are left out.
    if (clip->Restore) return "Clip restore";
    std::string line = "Clip mode=" + platform::IntToStr(static_cast<Integer>(clip->Mode));
    for (const platform::TRect& r : clip->ClipRects)
      line += " " + platform::IntToStr(r.left) + "," + platform::IntToStr(r.top) + "," + platform::IntToStr(r.right) +
              "," + platform::IntToStr(r.bottom);
    return line;
  }
  if (const auto* path = dynamic_cast<const ToxPathItem*>(&item)) {
    static const char* ops[] = {"BeginPath", "EndPath",         "CloseFigure", "AbortPath",
                                "FillPath",  "StrokeAndFillPath", "StrokePath",  "SelectClipPath"};
    std::string line = std::string("Path ") + ops[path->PathOperation];
    if (path->FillAlternate) line += " alternate";
    // The mode is printed for this operation alone, so a mode set on another path item does not
    // change its row.
    if (path->PathOperation == poSelectClipPath) line += " mode=" + platform::IntToStr(static_cast<Integer>(path->Mode));
    if (path->Pen) line += " " + PenText(*path->Pen);
    if (path->Brush) line += " " + BrushText(*path->Brush);
    return line;
  }
  if (const auto* poly = dynamic_cast<const ToxPolyPolygonItem*>(&item)) {
    std::string line = "PolyPolygon ";
    // The first number is set off by a colon and the rest are joined by commas: {7, 3, 4} gives
    // "7:3,4", and a single 7 gives "7:".
    for (std::size_t i = 0; i < poly->NoPoints.size(); ++i)
      line += platform::IntToStr(poly->NoPoints[i]) + (i == 0 ? ":" : i + 1 < poly->NoPoints.size() ? "," : "");
    line += " " + Points(poly->Points) + " " + PenText(poly->Pen) + " " + BrushText(poly->Brush);
    if (poly->FillAlternate) line += " alternate";
    return line;
  }
  if (const auto* polyShape = dynamic_cast<const ToxPolyShapeItem*>(&item)) {
    std::string line = "PolyShape";
    for (const auto& shape : polyShape->Shapes) line += " [" + ShapeText(*shape) + "]";
    return line;
  }
  if (const auto* polyDraw = dynamic_cast<const ToxPolyDrawItem*>(&item)) {
    std::string line = "PolyDraw " + Points(polyDraw->Points) + " ops=";
    for (std::size_t i = 0; i < polyDraw->Operations.size(); ++i)
      line += (i ? "," : "") + platform::IntToStr(polyDraw->Operations[i]);
    return line + " " + PenText(polyDraw->Pen);
  }
  if (dynamic_cast<const ToxEOFItem*>(&item)) return "EOF";
  // An item that no cast recognises still yields a row, so the number and order of rows match the
  // list.
  return "Custom";
}

std::vector<std::string> DumpItems(const ToxItemList& items) {
  std::vector<std::string> lines;
  for (const auto& item : items) lines.push_back(DumpItem(*item));
  return lines;
}

std::vector<std::string> DumpItems(const ToxTextItemList& items) {
  std::vector<std::string> lines;
  for (const auto& item : items) lines.push_back(DumpItem(*item));
  return lines;
}

std::vector<std::string> DumpPage(const ToxCustomDocumentEngine& engine) {
  const ToxBandItem* page = engine.Band(btContent);
  // Without a content band the result is empty, just as for a band without items; a test that must
  // tell them apart has to check the band itself.
  if (!page) return {};
  std::vector<std::string> lines = DumpItems(page->DocumentItems);
  // The temporary vector lives until the loop ends, so its strings can be moved out instead of
  // copied.
  for (std::string& line : DumpItems(page->TextItems)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace ox_test
