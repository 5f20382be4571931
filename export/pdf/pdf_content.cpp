// What every writer of page content shares: engine pixels as points, pen operators, the
// bracketing of a drawing and the page background.
#include <cmath>

#include "export/core/support/export_utils.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/pdf_engine.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

// Converts engine pixels to points and turns pens, brushes and the page background into content
// operators. Coordinates are scaled by input resolution over screen resolution, and the matrix
// StartPage writes at the head of the page scales them back. The operator builders only return
// text, which WriteWrapped brackets and appends, while DrawPageBackground appends its own. Hatches
// and the background picture are named in the content first and defined when the document ends,
// through patterns_ and bgImageObj_.
double ToxCustomPDFEngine::PixelToPointX(double X) const {
  return X * pixelToPointMultiplier_ * (InputXRes() / static_cast<double>(ScreenPixelsPerInch));
}

double ToxCustomPDFEngine::PixelToPointY(Integer PageNo, double Y) const {
  const double scale = InputYRes() / static_cast<double>(ScreenPixelsPerInch);
  const double r = Y * pixelToPointMultiplier_ * scale;
  const ToxPageInfo* page = PageInfo(PageNo);
  // Engine pixels count down from the top, PDF points up from the bottom, hence the subtraction.
  // With a multiplier of 0.75, a scale of 1 and a page 792 points high, Y = 100 gives 792 - 75 =
  // 717. Without a page, or with a height of 0, the value stays unturned.
  return page && page->Height != 0 ? page->Height * scale - r : r;
}

// For lengths, not positions: it is not subtracted from the page height.
double ToxCustomPDFEngine::PixelToPointHeight(double Y) const {
  return Y * pixelToPointMultiplier_ * (InputYRes() / static_cast<double>(ScreenPixelsPerInch));
}

std::string ToxCustomPDFEngine::PointText(double X, double Y) const {
  return FormatNumber(PixelToPointX(X)) + " " + FormatNumber(PixelToPointY(Y));
}

std::string ToxCustomPDFEngine::GetLineStyle(platform::TPenStyle PenStyle) const {
  std::string text;
  switch (PenStyle) {
    case platform::psSolid: text = "[]0 d "; break;
    case platform::psDash: text = "[16 8]0 d "; break;
    case platform::psDot: text = "[3 4]0 d "; break;
    case platform::psDashDot: text = "[8 4 2 4]0 d "; break;
    case platform::psDashDotDot: text = "[8 4 2 4 2 8]0 d "; break;
    // Other pen styles write no dash operator, so the pattern already in force stays; the same
    // goes for a join or cap of none.
    default: break;
  }
  switch (penJoin_) {
    case pjsBevel: text += "2 j "; break;
    case pjsMiter: text += "0 j "; break;
    case pjsRound: text += "1 j "; break;
    case pjsNone: break;
  }
  switch (penCap_) {
    case pcsRound: text += "1 J "; break;
    case pcsSquare: text += "2 J "; break;
    case pcsFlat: text += "0 J "; break;
    case pcsNone: break;
  }
  return text;
}

std::string ToxCustomPDFEngine::GetPaintOperator(const platform::TPen* Pen, const platform::TBrush* Brush,
                                                 bool IsClosed) const {
  const bool fill = Brush && Brush->Style() != platform::bsClear;
  const bool stroke = Pen && Pen->Style() != platform::psClear;
  // The starred operators fill by the even-odd rule, so a shape drawn inside another in the same
  // path leaves a hole. b* closes the path itself, which is why IsClosed matters only for a bare
  // stroke.
  if (fill && stroke) return "b*";
  if (fill) return "f*";
  if (stroke) return IsClosed ? "s" : "S";
  // A path has to be ended even when nothing is painted, or it would run on into the next one.
  return "n";
}

std::string ToxCustomPDFEngine::StrokeOperators(const platform::TPen& Pen) const {
  return GetLineStyle(Pen.Style()) + FormatNumber(Pen.Width() * pixelToPointMultiplier_) + " w " +
         ColorToRGBText(Pen.Color()) + " RG ";
}

// Gives the resource name of a hatch and, at its first use, reserves the object number; later uses
// find the entry and add nothing. Styles that are no hatch give an empty name.
std::string ToxCustomPDFEngine::GetHatchPattern(platform::TBrushStyle BrushStyle) {
  const char* name = nullptr;
  switch (BrushStyle) {
    case platform::bsHorizontal: name = "PH"; break;
    case platform::bsVertical: name = "PV"; break;
    case platform::bsFDiagonal: name = "PFD"; break;
    case platform::bsBDiagonal: name = "PBD"; break;
    case platform::bsCross: name = "PC"; break;
    case platform::bsDiagCross: name = "PDC"; break;
    default: return {};
  }
  for (const auto& pattern : patterns_)
    if (pattern.first == name) return name;
  patterns_.emplace_back(name, GetNextObjNo());
  return name;
}

// Call it for hatch styles only, as an empty name would leave scn without a pattern. The colour
// stands before the name, so one pattern object serves every colour.
std::string ToxCustomPDFEngine::HatchOperators(const platform::TBrush& Brush) {
  return "/CSP cs " + ColorToRGBText(Brush.Color()) + " /" + GetHatchPattern(Brush.Style()) + " scn n ";
}

void ToxCustomPDFEngine::WriteWrapped(const std::string& Block) {
  if (Block.empty()) return;
  // Inside a clip state the block gets no q and Q of its own, so the colours and widths it sets
  // stay in force for what follows.
  AppendContent(isClipState_ ? "\r\n" + Block + "\r\n" : "\r\nq\r\n" + Block + "\r\nQ");
}

// The page's entry in pageList_ must exist already; StartPage stores it before calling this.
void ToxCustomPDFEngine::DrawPageBackground() {
  const ToxPageInfo& page = *PageInfo(CurrentPage());
  const double W = page.Width, H = page.Height;
  std::string text;
  if (BackgroundColor() != platform::clNone)
    text = ColorToRGBText(BackgroundColor()) + " rg n 0.0000 0.0000 " + FormatNumber(W) + " " + FormatNumber(H) +
           " re f \r\n";
  platform::TGraphic* picture = BackgroundImage().Graphic();
  if (picture && !picture->Empty()) {
    const double pw = picture->Width(), ph = picture->Height();
    const ToxBackgroundDisplayType type = BackgroundImageDisplayType();
    double x = 0, y = 0, w = W, h = H;
    if (type != dtTile) {
      w = pw;
      h = ph;
    }
    // The origin is the bottom left corner, so top means H - ph. On a page of 595 by 842, a
    // picture of 200 by 100 at dtTopRight gets x = 395 and y = 742. dtBottomLeft matches no test
    // and stays at 0, 0; a tiled one fills the page.
    if (type == dtCenterLeft || type == dtCenter || type == dtCenterRight) y = H / 2 - ph / 2;
    if (type == dtTopLeft || type == dtTopCenter || type == dtTopRight) y = H - ph;
    if (type == dtTopCenter || type == dtCenter || type == dtBottomCenter) x = W / 2 - pw / 2;
    if (type == dtTopRight || type == dtCenterRight || type == dtBottomRight) x = W - pw;
    // The picture is written once, while the first rendered page starts; the pattern PI shows
    // it on every page.
    if (bgImageObj_ == -1) {
      // Drawing onto a 24-bit bitmap gives the writer one pixel format, whatever kind of graphic
      // was set.
      platform::TBitmap bitmap(picture->Width(), picture->Height(), platform::pf24bit);
      bitmap.Canvas()->Draw(0, 0, picture);
      bitmap.Modified();
      bgImageObj_ = WriteBackgroundImage(bitmap);
    }
    bgImageWidth_ = pw;
    bgImageHeight_ = ph;
    bgImageLeft_ = x;
    bgImageTop_ = y;
    text += "/CSP cs /PI scn n " + FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(w) + " " +
            FormatNumber(h) + " re f";
  }
  AppendContent("\r\nq\r\n" + text + "\r\nQ");
}

}  // namespace ox
