// TImage: shows a picture.
#pragma once

#include "platform/graphics/picture.h"
#include "platform/ui/controls.h"

namespace platform {

// Draws Picture at its own size in the top-left corner, or: Stretch fills the control;
// Proportional keeps the picture's aspect (scaling large pictures down, and with Stretch
// small ones up); Center centres it. Transparent is passed on to a bitmap picture, so its
// transparent colour shows the parent (other pictures keep their own transparency). AutoSize sizes the control to the picture.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner = nullptr);
  ~TImage() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TPicture& Picture() { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);

  // Where the picture is drawn, in client coordinates.
  TRect DestRect() const;

 protected:
  void Paint() override;

 private:
  void PictureChanged();

  TPicture picture_;
  bool stretch_ = false, center_ = false, proportional_ = false, transparent_ = false, autoSize_ = false;
};

}  // namespace platform
