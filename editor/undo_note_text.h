// The undo item of a note whose text was replaced as a whole (the page-layout editor's note
// editor saving into the note): it holds the text the note had before.
#pragma once

#include <memory>

#include "editor/undo_info.h"
#include "foundation/zt_memory_stream.h"

namespace zt {

class TZTUndoChangeDocInfo : public TZTUndoItemNoInfo {
 public:
  std::unique_ptr<TZTMemoryStream> Stream;  // the note text in the native format
  // The note at ItemNo gets its old text back; replacing it records the text it had for redo.
  void Undo(TZTEditZTData& ZTData) override;
  // The note's own size does not change with its text.
  bool RequiresFormat() override { return false; }
};

}  // namespace zt
