// The page-layout editor as the export interface sees it: the editor's pagination, its page
// size at 100 % zoom, its orientation, the drawing of one page into a metafile and the
// suspension of its screen updates. The editor answers it (through an adapter where it cannot
// derive from it); tests answer it with pages of their own.
#pragma once

#include "export/core/engine_types.h"
#include "export/core/settings/page_settings.h"
#include "platform/metafile/metafile.h"

namespace ox {

class IoxNimbaraPages {
 public:
  // Pages of the current pagination.
  virtual Integer PageCount() const = 0;
  // The page in screen pixels at 100 % zoom; the width holds the long side of a landscape page.
  virtual Integer PageWidth100Pix() const = 0;
  virtual Integer PageHeight100Pix() const = 0;
  virtual TPrinterOrientation Orientation() const = 0;
  // Makes PicturePage enhanced and draws page PageNo (1-based) into it, its page rectangle
  // scaled to the metafile's whole size; nothing for a null metafile.
  virtual void DrawMetafile(Integer PageNo, platform::TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                            bool Printing) = 0;
  // False suspends the editor's repainting; True redraws its back buffer.
  virtual void SetCanUpdate(bool value) = 0;
  // True draws hyperlinks through the editor's own handler.
  virtual void SetUseDrawHyperlinksEvent(bool value) = 0;
  // Whether drawing a page runs code of the application that may call into the engine the pages
  // go to, besides the editor's own handlers (OnPaintPage, OnDrawHyperlink, OnPaintComponent),
  // which the export interface watches itself: true has the pages drawn and played one after
  // the other. No answer lets the engine work on a page while such a handler runs.
  virtual bool DrawingRunsHandlers() const { return false; }

 protected:
  ~IoxNimbaraPages() = default;
};

}  // namespace ox
