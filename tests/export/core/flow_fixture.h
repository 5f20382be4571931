// Shared by the paragraph and table tests: a spy engine on a page of a whole number of
// character cells of Courier New 10 (the installed Liberation Mono, fixed advance), no margins,
// header or footer, and the rendered log cut down to pages, text and cell backgrounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/export/core/pinned_cell.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {

class FlowTest : public ::testing::Test {
 protected:
  // A page of `columns` x `rows` cells (fractions allowed).
  void PreparePage(double columns, double rows) {
    engine.Preferences().SetOutputToUserStream(true);  // no file: the log is the output
    engine.SetReferencePoint(rpBand);
    engine.Page().SetPaperSize(ToxPaperSize::Custom);
    engine.Page().SetWidth(columns * cw);
    engine.Page().SetHeight(rows * lh);
    for (auto set : {&ToxPageSettings::SetLeftMargin, &ToxPageSettings::SetRightMargin, &ToxPageSettings::SetTopMargin,
                     &ToxPageSettings::SetBottomMargin, &ToxPageSettings::SetHeaderHeight,
                     &ToxPageSettings::SetFooterHeight})
      (engine.Page().*set)(0);
    engine.Font().SetName("Courier New");
    engine.Font().SetSize(10);
  }
  // Pages, texts and rectangles of the rendered log, positions in cells ("@column,row").
  std::vector<std::string> Rendered() const {
    std::vector<std::string> lines;
    for (const std::string& line : engine.log)
      if (line.rfind("StartPage", 0) == 0 || line.rfind("Text", 0) == 0 || line.rfind("Rectangle", 0) == 0 ||
          line.rfind("Image", 0) == 0)
        lines.push_back(line);
    return lines;
  }
  std::string At(double column, double row) const { return "@" + Num(column * cw) + "," + Num(row * lh); }

  TSpyEngine engine;
  const double cw = PinnedCell().cx, lh = PinnedCell().cy;
};

}  // namespace ox_test
