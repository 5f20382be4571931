// A viewer holding a document stands in for the page-layout editor in export tests: page N is
// the viewer scrolled to (N - 1) page heights and painted into the page's metafile.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/interface/nimbara_pages.h"
#include "foundation/styles/zt_style.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/headless_backend.h"
#include "viewer/viewer.h"
#include "tests/support/source_paths.h"

namespace ox_test {

class TViewerPages : public ox::IoxNimbaraPages {
 public:
  TViewerPages(zt::TCustomZentrova& viewer, ox::Integer pageWidth, ox::Integer pageHeight)
      : viewer_(viewer), width_(pageWidth), height_(pageHeight) {}
  ox::Integer PageCount() const override { return (viewer_.DocumentHeight() + height_ - 1) / height_; }
  ox::Integer PageWidth100Pix() const override { return width_; }
  ox::Integer PageHeight100Pix() const override { return height_; }
  ox::TPrinterOrientation Orientation() const override { return ox::poPortrait; }
  void DrawMetafile(ox::Integer PageNo, platform::TMetafile* PicturePage, bool, bool, bool) override {
    viewer_.ScrollTo((PageNo - 1) * height_);
    platform::TMetafileCanvas canvas(*PicturePage);
    viewer_.PaintDocumentTo(&canvas, viewer_.ClientRect());
  }
  void SetCanUpdate(bool) override {}
  void SetUseDrawHyperlinksEvent(bool) override {}

 private:
  zt::TCustomZentrova& viewer_;
  ox::Integer width_, height_;
};

// The sample document app/Nimbara.ztf, or what `load` puts into the viewer, formatted in a
// viewer of the page's size (the headless user-interface back end is installed first).
struct TSampleViewer {
  TSampleViewer(ox::Integer pageWidth, ox::Integer pageHeight)
      : TSampleViewer(pageWidth, pageHeight, [](zt::TZentrova& viewer) {
          return viewer.LoadZTF(zt::source_paths::SampleDocument());
        }) {}
  TSampleViewer(ox::Integer pageWidth, ox::Integer pageHeight, const std::function<bool(zt::TZentrova&)>& load)
      : pages(viewer, pageWidth, pageHeight) {
    viewer.SetStyle(&style);
    viewer.SetBounds(0, 0, pageWidth, pageHeight);
    viewer.HandleNeeded();
    loaded = load(viewer);
    viewer.Format();
  }

  // Before the viewer: its window needs the back end.
  bool headless = (platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()), true);
  zt::TZTStyle style;
  zt::TZentrova viewer;
  TViewerPages pages;
  bool loaded = false;
};

// The words of the viewer's text items in order, as the system code page holds them.
inline std::vector<std::string> DocumentWords(zt::TCustomZentrova& viewer) {
  std::vector<std::string> words;
  for (ox::Integer i = 0; i < viewer.ItemCount(); ++i) {
    if (viewer.GetItemStyle(i) < 0) continue;
    std::istringstream text(platform::WideToAnsi(viewer.GetItemText(i)));
    for (std::string word; text >> word;) words.push_back(word);
  }
  return words;
}

}  // namespace ox_test
