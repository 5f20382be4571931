// Shared by the engine tests that export a document's own text: a viewer holding lines of runs
// (each run a text in one of the default text styles) stands in for the page-layout editor, and
// its pages are played into an engine the way the demo's Export Report plays them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "foundation/styles/para_styles.h"
#include "tests/export/core/viewer_pages.h"

namespace ox_test {

// A run: its text and its text style (0 normal, 1 and 2 bold, 3 italic).
using TRun = std::pair<std::u16string, ox::Integer>;
using TRunLine = std::vector<TRun>;

// Paragraph styles of the viewer: 0 left aligned, 1 centred, 2 justified.
constexpr ox::Integer kJustified = 2;

struct TRunsViewer {
  TRunsViewer(const std::vector<TRunLine>& lines, ox::Integer paraStyle = 0, ox::Integer pageWidth = 600,
              ox::Integer pageHeight = 400)
      : pages(viewer, pageWidth, pageHeight) {
    style.ParaStyles()->Add()->SetAlignment(zt::ztaJustify);
    viewer.SetStyle(&style);
    viewer.SetBounds(0, 0, pageWidth, pageHeight);
    viewer.HandleNeeded();
    for (const TRunLine& line : lines)
      for (std::size_t i = 0; i < line.size(); ++i)
        if (i == 0)
          viewer.AddNL(line[i].first, line[i].second, paraStyle);
        else
          viewer.Add(line[i].first, line[i].second);
    viewer.Format();
  }

  // Every page played into `engine`, which then has finished its document.
  void Export(ox::ToxCustomDocumentEngine& engine) {
    ox::ToxNimbaraInterface intf;
    intf.SetEngine(&engine);
    intf.RenderDocument(pages);
  }

  bool headless = (platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()), true);
  zt::TZTStyle style;
  zt::TZentrova viewer;
  TViewerPages pages;
};

}  // namespace ox_test
