// A canvas that records into a metafile picture. What is drawn on it becomes the picture's
// content when the canvas is freed; the picture keeps the size it had when the canvas was
// made (that size is the recording's frame), so a page-sized picture stays page-sized even
// when little or nothing was drawn.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile.h"

namespace platform {

class TMetafileCanvas : public TCanvas {
 public:
  // `metafile` must outlive the canvas. Its earlier content is replaced when the canvas goes.
  explicit TMetafileCanvas(TMetafile& metafile);
  ~TMetafileCanvas() override;

 private:
  TMetafile& metafile_;
  HDC recorder_ = nullptr;
};

}  // namespace platform
