// What goes with a scroll of the viewer: the XOR image taken away and drawn again, the scroll
// events, a mouse move for the content now under a resting cursor, the checkpoint-visible event
// and the redraw.
#include <array>
#include <utility>

#include "layout/rotated_coords.h"
#include "platform/ui/input_state.h"
#include "viewer/viewer.h"

namespace zt {

void TCustomZentrova::BeforeScroll() {
  TZTScroller::BeforeScroll();
  // Moved with the pixels, the image would no longer be where erasing it inverts them.
  if (ZTData && ZTData->ClearXorDrawing()) FXorHiddenForScroll = true;
}

void TCustomZentrova::RestoreXorAfterScroll() {
  // The mouse move after the scroll has drawn it again when the pointer is over the window.
  if (std::exchange(FXorHiddenForScroll, false) && ZTData && !ZTData->XorImageDrawn) ZTData->XorDrawing();
}

void TCustomZentrova::DoOnVScrolled() {
  TZTScroller::DoOnVScrolled();
  GenerateMouseMove();
  RestoreXorAfterScroll();
  if (ZTData) AfterVScroll(*ZTData);
  RedrawAfterScroll(false);
}

void TCustomZentrova::DoOnHScrolled() {
  TZTScroller::DoOnHScrolled();
  GenerateMouseMove();
  RestoreXorAfterScroll();
  RedrawAfterScroll(false);
}

void TCustomZentrova::GenerateMouseMove() {
  std::array<platform::Byte, 256> keys{};
  platform::GetKeyboardState(keys);
  auto down = [&](platform::Word vk) { return (keys[vk] & 0x80) != 0; };
  platform::TShiftState shift;
  if (down(platform::VK_SHIFT)) shift.Include(platform::ssShift);
  if (down(platform::VK_CONTROL)) shift.Include(platform::ssCtrl);
  if (down(platform::VK_MENU)) shift.Include(platform::ssAlt);
  if (down(platform::VK_LBUTTON)) shift.Include(platform::ssLeft);
  if (down(platform::VK_RBUTTON)) shift.Include(platform::ssRight);
  if (down(platform::VK_MBUTTON)) shift.Include(platform::ssMiddle);
  const platform::TPoint p = ScreenToClient(platform::GetCursorPos());
  if (p.x >= 0 && p.x < ClientWidth() && p.y >= 0 && p.y < ClientHeight()) MouseMove(shift, p.x, p.y);
}

}  // namespace zt
