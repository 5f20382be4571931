// A list of same-sized images drawn transparently (toolbar glyphs, bullets, hotspots). Each image
// is kept as 32-bit pixels with an alpha channel: a mask, a mask colour or the picture's own
// alpha decide which pixels show. A component, so that documents and style sheets can refer to
// it by name and hear of its removal.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/classes/component.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace platform {

class TBitmap;
class TCanvas;
class TIcon;

class TCustomImageList : public TComponent {
 public:
  using TNotifyHandler = std::function<void(TCustomImageList&)>;

  // Images of width x height pixels (each 1..32767; EInvalidGraphicOperation "Invalid image
  // size" otherwise).
  explicit TCustomImageList(Integer width = 16, Integer height = 16, TComponent* owner = nullptr);
  // Tells every free-notification handler first.
  ~TCustomImageList() override;

  Integer Width() const { return width_; }
  Integer Height() const { return height_; }
  // A new image size clears the list.
  void SetWidth(Integer width) { SetSize(width, height_); }
  void SetHeight(Integer height) { SetSize(width_, height); }
  void SetSize(Integer width, Integer height);
  Integer Count() const { return static_cast<Integer>(images_.size()); }

  // Adds the images of `image`: a picture wider than the list holds Width() / Width images side
  // by side, a smaller one gives one image (the rest transparent). `mask` (optional) leaves out
  // the pixels where it is white; without a mask a 32-bit bitmap with AlphaFormat afDefined
  // keeps its alpha and other pictures are opaque. The index of the first new image; -1 for
  // no or an empty image.
  Integer Add(TBitmap* image, TBitmap* mask);
  // Leaves out the pixels of `maskColor` (clDefault: the bitmap's TransparentColor; clNone:
  // none).
  Integer AddMasked(TBitmap* image, TColor maskColor);
  // One image: the icon's picture with its mask or alpha, stretched to the list's size.
  Integer AddIcon(TIcon* icon);
  void Clear();
  // Index -1 clears the list; another index outside 0..Count-1 raises
  // EInvalidGraphicOperation "Invalid ImageList Index".
  void Delete(Integer index);

  // The image as a 32-bit bitmap of the list's size, its alpha in the fourth byte (AlphaFormat
  // afDefined, so drawing it is transparent). False (and the bitmap unchanged) for an index
  // outside the list.
  bool GetBitmap(Integer index, TBitmap* image) const;
  // The image's pixels (B, G, R, A; not premultiplied); null for an index outside the list.
  const TPixelSurface* Image(Integer index) const;

  // Draws the image at (x, y) transparently. Disabled images are drawn as their shape (the
  // pixels that show and are not white): in the highlight colour one pixel right and down,
  // then in the shadow colour.
  void Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled = true) const;
  // Draws the image transparently; a blend colour other than clNone mixes every shown pixel
  // half and half with that colour ((c + b + 1) / 2 per channel; clDefault is the highlight
  // colour). Indices outside the list draw nothing.
  void DrawEx(TCanvas* canvas, Integer index, Integer x, Integer y, TColor blendColor) const;

  // Called after every change of the images or the size.
  TNotifyHandler OnChange;
  // Handlers told when the list is destroyed, so that holders drop their pointers. The key
  // removes the handler again.
  int AddFreeNotification(TNotifyHandler handler);
  void RemoveFreeNotification(int key);
  using TComponent::RemoveFreeNotification;

 private:
  Integer AddSurface(const TPixelSurface& pixels);
  void Changed();

  Integer width_, height_;
  std::vector<TPixelSurface> images_;
  std::vector<std::pair<int, TNotifyHandler>> freeNotifications_;
  int nextKey_ = 1;
};

class TImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
};

}  // namespace platform
