// Events that arise while another message is being handled (hyperlink jumps, clicks and mouse
// buttons inside nested documents) reach the root viewer later: a record is posted to its
// window with WM_ZTDEFERREDEVENT and fired when that message arrives. The viewer owns every
// record from posting until it is fired or the viewer goes, so a record whose message never
// arrives (the window was destroyed first) is still freed. The message carries the record's
// number, never its address, and a drag record's object that is freed before the message
// arrives is cleared from it.
#pragma once

#include <string>

#include "platform/ui/control_types.h"
#include "platform/ui/messages.h"
#include "viewer/viewer_options.h"

namespace zt {

inline constexpr platform::UINT WM_ZTDEFERREDEVENT = platform::WM_USER + 15;

struct TZTMessageData {
  explicit TZTMessageData(TZTEventType event) : Event(event) {}
  virtual ~TZTMessageData() = default;
  TZTEventType Event;
};

struct TZTClickMessageData : TZTMessageData {
  TZTClickMessageData() : TZTMessageData(ztetClick) {}
};

struct TZTTripleClickMessageData : TZTMessageData {
  TZTTripleClickMessageData() : TZTMessageData(ztetTripleClick) {}
};

struct TZTDblClickMessageData : TZTMessageData {
  TZTDblClickMessageData(std::u16string word, Integer styleNo)
      : TZTMessageData(ztetZTDblClick), ClickedWord(std::move(word)), StyleNo(styleNo) {}
  std::u16string ClickedWord;
  Integer StyleNo;
};

struct TZTJumpMessageData : TZTMessageData {
  explicit TZTJumpMessageData(Integer jumpId) : TZTMessageData(ztetJump), id(jumpId) {}
  Integer id;
};

// X, Y: client coordinates of the root viewer (the poster converts them).
struct TZTMouseMoveMessageData : TZTMessageData {
  TZTMouseMoveMessageData(TZTEventType event, Integer x, Integer y, Integer itemNo, platform::TShiftState shift)
      : TZTMessageData(event), X(x), Y(y), ItemNo(itemNo), Shift(shift) {}
  Integer X, Y, ItemNo;
  platform::TShiftState Shift;
};

struct TZTMouseUpDownMessageData : TZTMouseMoveMessageData {
  TZTMouseUpDownMessageData(TZTEventType event, Integer x, Integer y, Integer itemNo, platform::TShiftState shift,
                            platform::TMouseButton button)
      : TZTMouseMoveMessageData(event, x, y, itemNo, shift), Button(button) {}
  platform::TMouseButton Button;
};

// Obj: the drag source or target (not owned; null once it was freed).
struct TZTDNDMessageData : TZTMessageData {
  TZTDNDMessageData(TZTEventType event, Integer x, Integer y, platform::TComponent* obj)
      : TZTMessageData(event), X(x), Y(y), Obj(obj) {}
  Integer X, Y;
  platform::TComponent* Obj;
};

}  // namespace zt
