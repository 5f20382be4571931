// What the editor's document asks of the control that shows it. The editor control answers it;
// a viewer that does not (a plain host) gets the defaults of TZTEditZTData and of the bodies
// below: not read-only, every change allowed, the system caret, current styles stored without
// events, no events fired.
#pragma once

#include "model/zt_item.h"
#include "platform/rtl/types.h"

namespace zt {

class TCustomZTData;
class TCustomZTFormattedData;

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

  // The gate every edit passes; a refusal has beeped.
  virtual bool BeforeChange(bool FromOutside) { return true; }
  // After every change: modified, redo list cleared with clearRedo, OnChange.
  virtual void DoChange(bool ClearRedo) {}
  // The editor options ztoNoImageResize and ztoNoReadOnlyJumps.
  virtual bool NoImageResize() { return false; }
  virtual bool NoReadOnlyJumps() { return false; }
  // OnItemTextEdit of the root editor: False when it is not assigned; otherwise it ran and may
  // have changed newTag and newStyleNo.
  virtual bool ItemTextEdit(const TZTRawByteString& oldText, TCustomZTData* data, platform::Integer itemNo,
                            TZTTag& newTag, platform::Integer& newStyleNo) {
    return false;
  }
  // The editor option ztoClearTagOnStyleApp: text whose style changes loses its tag.
  virtual bool ClearTagOnStyleApp() { return false; }
  // OnDeleting of the root editor, asked last before a deletion: True when it may go ahead.
  virtual bool Deleting() { return true; }
  // OnCheckStickingItems of the root editor: False when it is not assigned.
  virtual bool CheckStickingItems(TCustomZTData* data, platform::Integer firstItemNo, bool& sticking) {
    return false;
  }
  // OnItemResize of the root editor (val1, val2: -1 after a resize by the handles).
  virtual void ItemResized(TCustomZTFormattedData* data, platform::Integer itemNo, platform::Integer val1,
                           platform::Integer val2) {}
  // After a full format the custom caret's timer starts again.
  virtual void RestartCustomCaretTimer() {}
  // The layout is gone: the custom caret's timer stops and its saved background is dropped.
  virtual void DropCustomCaret() {}
};

}  // namespace zt
