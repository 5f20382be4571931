// The page-layout editor as the export interface sees its pages: every question is answered
// by the editor itself (its pagination, page size at 100 % zoom, orientation and page
// drawing). The editor must outlive the adapter.
#pragma once

#include "export/core/interface/nimbara_pages.h"
#include "pageeditor/nimbara_edit.h"

namespace demo {

class TEditorPages : public ox::IoxNimbaraPages {
 public:
  explicit TEditorPages(nmb::TNimbaraEdit& edit) : edit_(edit) {}
  virtual ~TEditorPages() = default;

  ox::Integer PageCount() const override { return edit_.PageCount(); }
  ox::Integer PageWidth100Pix() const override { return edit_.PageWidth100Pix(); }
  ox::Integer PageHeight100Pix() const override { return edit_.PageHeight100Pix(); }
  ox::TPrinterOrientation Orientation() const override {
    return edit_.PageProperty().Orientation() == zt::poLandscape ? ox::poLandscape : ox::poPortrait;
  }
  void DrawMetafile(ox::Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                    bool Printing) override {
    edit_.DrawMetafile(PageNo, PicturePage, PageNoVisible, ClipMargins, Printing);
  }
  void SetCanUpdate(bool value) override { edit_.SetCanUpdate(value); }
  void SetUseDrawHyperlinksEvent(bool value) override { edit_.SetUseDrawHyperlinksEvent(value); }

 private:
  nmb::TNimbaraEdit& edit_;
};

}  // namespace demo
