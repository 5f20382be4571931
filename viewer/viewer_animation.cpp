// The viewer's side of picture animation: starting and stopping window timer 2, switching
// the animation mode and handling the timer.
#include "platform/ui/timers.h"
#include "viewer/animators.h"
#include "viewer/viewer.h"

namespace zt {

// The playing flag is set before the early return, so a request made with no animators or no
// window yet is remembered, and InsertAnimator consults it when an animator arrives. A list that
// is already active keeps its running timer.
void TCustomZentrova::StartAnimation() {
  ZTData->FPlayingAnimation = true;
  TZTAnimatorList* list = ZTData->FAnimatorList.get();
  if (!list || list->Count() == 0 || list->Active || !HandleAllocated()) return;
  list->Active = true;
  list->LastMinInterval = list->MinInterval;
  // The interval is raised to at least 1, so a MinInterval of 0 still asks for a valid timer.
  platform::SetTimer(Handle(), ZTAnimationTimerID, static_cast<platform::UINT>(std::max<Integer>(list->MinInterval, 1)));
}

void TCustomZentrova::StopAnimation() {
  if (!ZTData) return;
  ZTData->FPlayingAnimation = false;
  TZTAnimatorList* list = ZTData->FAnimatorList.get();
  if (!HandleAllocated() || !list || !list->Active) return;
  list->Active = false;
  platform::KillTimer(Handle(), ZTAnimationTimerID);
}

void TCustomZentrova::ResetAnimation() {
  if (TZTAnimatorList* list = ZTData->FAnimatorList.get()) list->Reset();
}

void TCustomZentrova::SetAnimationMode(TZTAnimationMode value) {
  if (value == FAnimationMode) return;
  FAnimationMode = value;
  // StopAnimation has to run while the list still exists, because it reads Active there to decide
  // whether to kill the timer.
  if (value == ztaniDisabled) {
    StopAnimation();
    if (ZTData->FAnimatorList) {
      ZTData->FAnimatorList->FreeAnimators();
      ZTData->FAnimatorList.reset();
    }
    return;
  }
  Integer unused = 0;
  ZTData->EnumItems([](TCustomZTData& data, Integer itemNo, Integer&, const std::u16string&,
                       bool&) { data.GetItem(itemNo)->UpdateAnimator(&data); },
                    unused, {});
}

void TCustomZentrova::TimerAnimate() {
  TZTAnimatorList* list = ZTData->FAnimatorList.get();
  // A tick that arrives after the list was stopped or freed only ends the timer.
  if (!list || !list->Active) {
    platform::KillTimer(Handle(), ZTAnimationTimerID);
    return;
  }
  list->TimerEvent();
  // Count and interval are read after TimerEvent, so a change made during the tick takes effect at
  // once. FPlayingAnimation stays set here, unlike in StopAnimation.
  if (list->Count() == 0) {
    list->Active = false;
    platform::KillTimer(Handle(), ZTAnimationTimerID);
  } else if (list->MinInterval != list->LastMinInterval) {
    list->LastMinInterval = list->MinInterval;
    platform::SetTimer(Handle(), ZTAnimationTimerID, static_cast<platform::UINT>(std::max<Integer>(list->MinInterval, 1)));
  }
}

}  // namespace zt
