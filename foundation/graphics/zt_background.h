// The background picture of a document area: one owned picture and how it is placed.
#pragma once

#include <memory>
#include <utility>

#include "foundation/device_units.h"
#include "foundation/palette_action.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace platform {
class TCanvas;
}

namespace zt {

class TCustomZTData;
class TZTGraphicInterface;

enum TBackgroundStyle {
  bsNoBitmap, bsStretched, bsTiled, bsTiledAndScrolled, bsCentered, bsTopLeft, bsTopRight, bsBottomLeft,
  bsBottomRight
};

// The background style as items (tables, cells) see it.
enum TZTItemBackgroundStyle { ztbsColor, ztbsStretched, ztbsTiled, ztbsCentered };

// What a palette update does with the picture.

// Draws the page behind a printed picture: the page's background of layer at the given
// screen-pixel position in the page, into bitmap.
class IZTPageBackgroundSource {
 public:
  virtual ~IZTPageBackgroundSource() = default;
  virtual void DrawBackToBitmap(Integer left, Integer top, platform::TBitmap* bitmap, const TZTScreenAndDevice* sad,
                                Integer layer, bool allowBitmaps) = 0;
};

class TZTBackground {
 public:
  // With createBitmap, Image starts as a new empty bitmap.
  explicit TZTBackground(bool createBitmap);
  ~TZTBackground();
  TZTBackground(const TZTBackground&) = delete;
  TZTBackground& operator=(const TZTBackground&) = delete;

  TBackgroundStyle Style = bsNoBitmap;

  platform::TGraphic* Image() const { return image_.get(); }
  // A palette-adjusted copy of Image (drawn instead of it when present).
  platform::TGraphic* ImageCopy() const { return imageCopy_.get(); }
  // Image when it is a bitmap, else nullptr.
  platform::TBitmap* Bitmap() const;
  // Image as a bitmap; a new empty bitmap replaces an image that is missing or not a bitmap.
  platform::TBitmap& EnsureBitmap();

  void FreeImage();
  // Copies `image` (nothing when it already is Image; nullptr only frees).
  void AssignImage(const platform::TGraphic* image, TCustomZTData* data);
  // Takes `image` as Image.
  void TakeImage(std::unique_ptr<platform::TGraphic> image, TCustomZTData* data);
  // Gives up Image without freeing it (an undo item keeps it); the background has none after.
  std::unique_ptr<platform::TGraphic> ReleaseImage() {
    imageCopy_.reset();
    return std::move(image_);
  }

  TZTItemBackgroundStyle ItemBackStyle() const;
  void SetItemBackStyle(TZTItemBackgroundStyle value);

  // Frees ImageCopy. Devices are true-colour, so no palette copy is ever made.
  void UpdatePaletted(TZTPaletteAction paletteAction);

  // No picture to place: bsNoBitmap and no image or an empty one.
  bool Empty() const;
  // A picture is placed: not bsNoBitmap and a non-empty image.
  bool Visible() const;
  // The area shows through: a transparent picture, or one that does not cover the area.
  bool IsSemitransparent() const;
  // Scrolling by moving pixels is wrong: the picture does not scroll with the content.
  bool ScrollRequiresFullRedraw() const;

  // Paints the piece rect of the area (left, top, width, height) with the picture and color
  // (clNone: no fill). The piece lands with rect's top-left at the canvas origin; with
  // clipping, on rect itself, clipped to it. hOffs, vOffs: scroll position (for
  // bsTiledAndScrolled). printSimulation prints the picture as a bitmap at its own size.
  void Draw(platform::TCanvas* canvas, const platform::TRect& rect, Integer hOffs, Integer vOffs, Integer left,
            Integer top, Integer width, Integer height, TColor color, bool clipping, bool printSimulation,
            TZTGraphicInterface* gi) const;
  // Prints the part aRect of a background over aFullRect (relative to aRect's top-left) on a
  // canvas in device pixels. pageBack (may be null) fills what lies behind a transparent
  // picture without color.
  void Print(platform::TCanvas* canvas, const platform::TRect& aRect, const platform::TRect& aFullRect,
             const TZTScreenAndDevice* sad, TColor color, bool preview, IZTPageBackgroundSource* pageBack,
             Integer itemBackgroundLayer, TZTGraphicInterface* gi) const;

 private:
  // ImageCopy when present, else Image.
  platform::TGraphic* Shown() const { return imageCopy_ ? imageCopy_.get() : image_.get(); }

  std::unique_ptr<platform::TGraphic> imageCopy_;
  std::unique_ptr<platform::TGraphic> image_;
};

}  // namespace zt
