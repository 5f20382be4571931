// The canvases on which positioned printing measures a run as the formatting did: with the
// run's style applied for the format canvas (CanvasScaleFactor times the pixels). They draw
// nothing; each thread keeps a few, one per style font, so that runs of alternating styles
// do not make and realise a font again for every run.
#pragma once

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/text_styles.h"

namespace zt {

class TZTStyle;

// The thread's measuring canvas with style `styleNo` of `sheet` applied as ApplyStyle applies
// it for the format canvas (without a sheet, `style` as TFontInfo::Apply does); `drawing` is
// the canvas the run is drawn on, whose font an OnApplyStyle handler starts from.
TCanvas& FormatMeasureCanvas(const TFontInfo& style, TZTStyle* sheet, Integer styleNo, TZTBiDiMode direction,
                             TCanvas* drawing, TZTGraphicInterface* gi);

}  // namespace zt
