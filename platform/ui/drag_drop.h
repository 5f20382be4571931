// Drag and drop between windows: a data object offers bytes by clipboard format, a drop
// source decides when the drag ends, drop targets registered per window take part while the
// pointer is over them. DoDragDrop hands the drag to the back end; the in-process model loop
// (every back end's default) runs it over the queued mouse and key input, so headless tests
// drive a drag by feeding input: press on the source, move over the targets, release.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard/clipboard.h"
#include "platform/rtl/result_codes.h"
#include "platform/ui/messages.h"

namespace platform {

class TWinControl;

constexpr UINT DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4;
constexpr Integer DRAGDROP_S_DROP = 0x40100, DRAGDROP_S_CANCEL = 0x40101,
                  DRAGDROP_S_USEDEFAULTCURSORS = 0x40102;
// The Alt bit of a drag's key state (the others are the MK_* flags).
constexpr UINT MK_ALT = 0x20;

// What a drag (or the clipboard) offers.
class TDataObject {
 public:
  virtual ~TDataObject() = default;
  virtual std::vector<TClipboardFormat> Formats() const = 0;
  virtual bool HasFormat(TClipboardFormat format) const;
  // The bytes in `format`; nullopt when it cannot give them.
  virtual std::optional<std::string> GetData(TClipboardFormat format) const = 0;
};

// A data object holding its bytes.
class TMemoryDataObject : public TDataObject {
 public:
  void SetData(TClipboardFormat format, std::string bytes);
  std::vector<TClipboardFormat> Formats() const override;
  std::optional<std::string> GetData(TClipboardFormat format) const override;

 private:
  std::vector<std::pair<TClipboardFormat, std::string>> data_;  // in the order set
};

// Decides how the drag goes on; the defaults end it as the desktop does.
class TDropSource {
 public:
  virtual ~TDropSource() = default;
  // DRAGDROP_S_CANCEL on Escape, DRAGDROP_S_DROP once the left button is up, else S_OK.
  virtual Integer QueryContinueDrag(bool escapePressed, UINT keyState);
  // The effect the pointer shows now; DRAGDROP_S_USEDEFAULTCURSORS lets the loop choose.
  virtual Integer GiveFeedback(UINT effect) { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// A window taking drops. `effect` comes in as the allowed effects and goes out as what the
// target would do (the loop keeps only allowed ones). Points are screen coordinates; key
// states are MK_* flags (and MK_ALT).
class TDropTarget {
 public:
  virtual ~TDropTarget() = default;
  virtual void DragEnter(TDataObject& data, UINT keyState, TPoint screen, UINT& effect) = 0;
  // Also called after every timer tick while the pointer rests over the target.
  virtual void DragOver(UINT keyState, TPoint screen, UINT& effect) = 0;
  virtual void DragLeave() = 0;
  virtual void Drop(TDataObject& data, UINT keyState, TPoint screen, UINT& effect) = 0;
};

// Registers `target` (not owned; revoke before freeing it) for the window. False for an
// unknown window or one already registered.
bool RegisterDragDrop(HWND wnd, TDropTarget* target);
bool RegisterDragDrop(TWinControl& control, TDropTarget* target);
bool RevokeDragDrop(HWND wnd);
// The target of a live window, or null.
TDropTarget* DropTargetOf(HWND wnd);
// The window under a screen point that takes drops: the window there or its nearest
// registered parent; 0 when none.
HWND DropWindowAt(TPoint screen);

// Runs a drag: DRAGDROP_S_DROP with `effect` the drop's effect (within okEffects), or
// DRAGDROP_S_CANCEL with DROPEFFECT_NONE. Takes the mouse capture from the source window.
Integer DoDragDrop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect);

// The model drag loop the back ends use by default.
Integer RunModelDragLoop(TDataObject& data, TDropSource& source, UINT okEffects, UINT& effect);

// The drag's key state from the key state as of the current message.
UINT DragKeyState();

// Forgets every registration; for tests.
void ResetDragDrop();

}  // namespace platform
