// Animation of pictures: a bitmap holding several frames of the picture's display size, side
// by side and row under row, shown one frame at a time at the picture's own interval.
//
// - The item owns its animator; the root document's animator list holds the animators without
//   owning them, and an animator leaves its list when it is freed.
// - One window timer (the viewer's timer 2) drives the whole list: its interval is always the
//   smallest remaining interval, and it is set again only when that value changes.
// - A list holds at most ZTMaxAnimatorCount animators; a picture beyond that stays still.
// - Everything runs on the user-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "model/items/picture_writers.h"
#include "platform/rtl/types.h"

namespace platform {
class TCanvas;
class TGraphic;
}  // namespace platform

namespace zt {

using platform::Integer;
class TCustomZTFormattedData;
class TZTGraphicItemInfo;
class TZTAnimatorList;

inline Integer ZTMaxAnimatorCount = 100000;

class TZTAnimator : public TZTPictureAnimator {
 public:
  platform::TRect FZTZTDataRect{};  // the item's box in its document
  platform::TRect FZTClientRect{};  // the same box in the root viewer's client coordinates
  platform::TRect FNMBClientRect{};  // in the page-layout editor's client coordinates, when hosted
  float FZoomPercent = 100;
  TZTAnimatorList* List = nullptr;  // not owned
  Integer FrameIndex = 0;
  TZTRectItemInfo* Item;  // not owned: the item owns the animator
  Integer Interval = 0;   // milliseconds to the next frame change
  bool Moved = false;
  TCustomZTFormattedData* ZTData;

  TZTAnimator(TCustomZTFormattedData* ZTData, TZTRectItemInfo* Item);
  // Leaves the list and makes the item forget the animator.
  ~TZTAnimator() override;

  virtual Integer GetFrameCount() const = 0;
  virtual void ResetBackground() {}
  virtual void Reset() = 0;
  virtual void ChangeFrame() = 0;
  void GetExportImageSize(Integer& Width, Integer& Height) override;
  void SetItem(TZTRectItemInfo* AItem) override { Item = AItem; }
  // Stores the item, and the document unless it is nullptr.
  void Update(TCustomZTFormattedData* AZTData, TZTRectItemInfo* AItem);

  // Whether the item's box can be seen now (updates the client boxes and Moved).
  bool IsVisible();
  // Shows the current frame on screen: the item's box is repainted, which draws the frame.
  void DrawFrame();
};

// Frames of a bitmap picture.
class TZTBitmapAnimator : public TZTAnimator {
 public:
  using TZTAnimator::TZTAnimator;
  // (W div w) x (H div h) for a graphic of W x H shown at w x h; 0 when w or h is 0.
  Integer GetFrameCount() const override;
  void Reset() override;
  void ChangeFrame() override;
  // Copies frame FrameIndex to (X, Y) at the display size.
  void Draw(Integer X, Integer Y, platform::TCanvas* Canvas) override;
  // Frame 0 at (0, 0); FrameIndex is kept.
  void DrawForExport(platform::TCanvas* Canvas) override;
  bool ExportIgnoresScale() const override { return true; }

 private:
  platform::TGraphic* DrawnGraphic() const;
  platform::TRect FrameRect(Integer index) const;
};

class TZTAnimatorList {
 public:
  bool Active = false;  // the window timer runs
  Integer LastMinInterval = 2147483647;
  Integer MinInterval = 2147483647;

  ~TZTAnimatorList() { Clear(); }
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TZTAnimator* Items(Integer i) const { return items_[static_cast<std::size_t>(i)]; }
  // Resets and appends the animator; beyond the limit it is freed (through the owner's
  // pointer) and set to nullptr.
  void Add(std::unique_ptr<TZTPictureAnimator>& Owner);
  void Remove(TZTAnimator* Animator);
  // Every animator forgets the list; the list empties and becomes inactive.
  void Clear();
  // The same, freeing each animator (their items forget them).
  void FreeAnimators();
  void Reset();
  void ResetBackground();
  // One timer tick: every animator counts the elapsed MinInterval down, changes its frame when
  // due and shows it when visible; MinInterval becomes the smallest remaining interval.
  void TimerEvent();

 private:
  std::vector<TZTAnimator*> items_;
};

// The factory the picture items call (installed into ZTAnimatorHook by the viewer).
void UpdateBitmapAnimator(TZTGraphicItemInfo& Item, std::unique_ptr<TZTPictureAnimator>& Animator,
                          platform::TObject* ZTData);
void InstallBitmapAnimatorFactory();

}  // namespace zt
