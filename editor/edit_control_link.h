// What the editor's document asks of the control that shows it. The editor control answers it;
// a viewer that does not (a plain host) gets the defaults of TZTEditZTData: not read-only, the
// system caret, current styles stored without events.
#pragma once

#include "platform/rtl/types.h"

namespace zt {

class IZTEditorControl {
 public:
  virtual ~IZTEditorControl() = default;
  virtual bool GetReadOnly() = 0;
  // The editor options ztoHideReadOnlyCaret and ztoNoCaretHighlightJumps.
  virtual bool HideReadOnlyCaret() = 0;
  virtual bool NoCaretHighlightJumps() = 0;
  // Below 1: the system caret; otherwise the custom caret blinks at this interval.
  virtual platform::Integer CustomCaretInterval() = 0;
  // Modified := False, without an event.
  virtual void ClearModified() = 0;
  virtual void AfterCaretMove() = 0;
  // The control's setters of the current styles, which fire the change events.
  virtual void SetCurTextStyleNo(platform::Integer value) = 0;
  virtual void SetCurParaStyleNo(platform::Integer value) = 0;
};

}  // namespace zt
