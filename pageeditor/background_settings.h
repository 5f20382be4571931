// The workspace around the pages: a flat colour, a horizontal or vertical three-colour
// gradient, and a picture placed over it; and the colour every page takes when it is set.
//
// While Visible, the prepared workspace image (Background) has the control's client size and
// is rebuilt by every setter; otherwise it does not exist.
#pragma once

#include <memory>

#include "pageeditor/nimbara_types.h"
#include "platform/classes/persistent.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"

namespace nmb {

class TNMBBackgroundProperty : public platform::TPersistent {
 public:
  explicit TNMBBackgroundProperty(TNimbaraEdit* owner);
  ~TNMBBackgroundProperty() override;
  TNimbaraEdit* NimbaraEdit() const { return FOwner; }
  // Every field but the middle colour and its percentage, which stay this object's own, and
  // the prepared image.
  void Assign(const platform::TPersistent& source) override;

  platform::TColor GlobalPageBackgroundColor() const { return FGlobalPageBackgroundColor; }
  void SetGlobalPageBackgroundColor(platform::TColor v);
  platform::TColor ColorBegin() const { return FColorBegin; }
  void SetColorBegin(platform::TColor v);
  platform::TColor ColorMiddle() const { return FColorMiddle; }
  void SetColorMiddle(platform::TColor v);
  platform::TColor ColorEnd() const { return FColorEnd; }
  void SetColorEnd(platform::TColor v);
  float PercentMiddle() const { return FPercentMiddle; }
  void SetPercentMiddle(float v);
  platform::TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(platform::TColor v);
  TNMBFillType FillType() const { return FFillType; }
  void SetFillType(TNMBFillType v);
  TNMBPicturePosition PicturePosition() const { return FPicturePosition; }
  void SetPicturePosition(TNMBPicturePosition v);
  platform::TPicture& Picture() { return FPicture; }
  void SetPicture(const platform::TPicture& v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);

  // The prepared workspace image (null unless Visible).
  platform::TBitmap* Background() const { return FBackground.get(); }
  // Prepares the image at the control's client size (Visible) or frees it; then redraws.
  void RebuildBackground();
  // Draws the workspace (fill, then the picture) into a width x height area of the canvas.
  void DrawPageBackground(platform::TCanvas& canvas, Integer width, Integer height);

 private:
  template <class T>
  void StoreAndRebuild(T& field, const T& value);

  TNimbaraEdit* FOwner;
  platform::TColor FGlobalPageBackgroundColor = platform::clNone;
  platform::TColor FColorBegin = 15187615, FColorMiddle = 12420701, FColorEnd = 13472101;
  float FPercentMiddle = 50;
  platform::TColor FTransparentColor = platform::clNone;
  TNMBFillType FFillType = nmbtfFlat;
  TNMBPicturePosition FPicturePosition = nmbtpNone;
  platform::TPicture FPicture;
  bool FVisible = false;
  std::unique_ptr<platform::TBitmap> FBackground;
};

}  // namespace nmb
