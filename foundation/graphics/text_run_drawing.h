// Drawing one run of text in a text style (TFontInfo::Draw and DrawVertical are defined with
// it): the characters, placed one by one when printing so that they land where the formatting
// canvas measured them, the background of a leading gap, hand-drawn underlines of every kind,
// the dotted mark of hidden text, the overline and the marks of spaces when special
// characters are shown.
#pragma once

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/text_styles.h"

namespace zt {

// For the drawing of one run: the canvas reads right to left (TA_RTLREADING in its text
// alignment) exactly when `direction` is right to left, whatever an earlier run or paragraph
// left on it; the alignment the canvas had comes back at the end of the scope.
class TZTRunDirection {
 public:
  TZTRunDirection(TCanvas* canvas, TZTBiDiMode direction, TZTGraphicInterface* gi);
  ~TZTRunDirection();
  TZTRunDirection(const TZTRunDirection&) = delete;
  TZTRunDirection& operator=(const TZTRunDirection&) = delete;

 private:
  TCanvas* canvas_;
  TZTGraphicInterface* gi_;
  Cardinal saved_;
};

// An underline of the given kind between left and right centred on y. The thick kinds double
// lineWidth; a double underline draws two lines of half that width at y - lineWidth and
// y + lineWidth. Nothing when left = right.
void DrawUnderline(TCanvas* canvas, TZTUnderlineType underlineType, TColor color, Integer left, Integer right,
                   Integer y, Integer lineWidth, TZTGraphicInterface* gi);
// One-pixel dots every three pixels between left and right at y (the mark of hidden text).
void DrawDottedLine(TCanvas* canvas, TColor color, Integer left, Integer right, Integer y, TZTGraphicInterface* gi);

}  // namespace zt
