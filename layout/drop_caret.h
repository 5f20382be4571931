// The drop caret: while something is dragged over an editor, a dotted vertical caret, drawn in
// NOT mode over the painted document, marks where a drop would insert. Its one record
// is owned by the editor's root document (a plain viewer has none, and then every operation
// here does nothing).
#pragma once

#include "layout/formatted_data.h"

namespace zt {

class TZTDragDropCaretInfo {
 public:
  Integer X = 0;       // in document coordinates of ZTData
  Integer Y = 0;       // top
  Integer Height = 0;
  Integer ItemNo = -1;
  Integer ItemOffs = 0;
  TCustomZTFormattedData* ZTData = nullptr;  // the document showing the caret; null: not placed (not owned)
  Integer RefCount = 0;
  bool Shown = false;  // painting draws the caret (from SetDragDropCaretTo to RemoveDragDropCaret)
};

}  // namespace zt
