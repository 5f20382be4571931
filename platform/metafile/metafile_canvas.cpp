/*
 * Records canvas drawing into a metafile picture: the constructor opens a recorder and gives it to
 * the base canvas, and the destructor closes it and hands the result to the picture.
 */
#include "platform/metafile/metafile_canvas.h"

#include "platform/metafile/metafile_dc.h"

namespace platform {

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : metafile_(metafile) {
  const TRect frame{0, 0, metafile.MMWidth(), metafile.MMHeight()};
  const bool sized = frame.right > 0 && frame.bottom > 0;
  recorder_ = CreateEnhMetaFileW(nullptr, nullptr, sized ? &frame : nullptr, nullptr);
  SetHandle(recorder_);
}

TMetafileCanvas::~TMetafileCanvas() {
  // Read before SetHandle below, which replaces the picture's size with that of the recorded
  // frame.
  const Integer mmWidth = metafile_.MMWidth(), mmHeight = metafile_.MMHeight();
  SetHandle(nullptr);
  metafile_.SetHandle(CloseEnhMetaFile(recorder_));
  if (mmWidth > 0 && mmHeight > 0) {
    metafile_.SetMMWidth(mmWidth);
    metafile_.SetMMHeight(mmHeight);
  }
}

}  // namespace platform
