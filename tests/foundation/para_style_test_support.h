// Helpers of the paragraph style tests: a fixed screen resolution, a graphics interface that
// records the rectangles it fills, and a component holding a paragraph style collection.
#pragma once

#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/para_styles.h"
#include "foundation/zt_settings.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"
#include "platform/graphics/canvas.h"

namespace zt::para_test {

// Conversions see a 96-ppi screen while it lives.
class TPpi96 {
 public:
  TPpi96() : saved_(ZTPixelsPerInch) { ZTPixelsPerInch = 96; }
  ~TPpi96() { ZTPixelsPerInch = saved_; }

 private:
  Integer saved_;
};

struct TFilled {
  TRect rect;
  TColor color;
  platform::TBrushStyle brushStyle;
  platform::TPenStyle penStyle;
  friend bool operator==(const TFilled&, const TFilled&) = default;
};

// FillRect is recorded with the brush and pen in force, and not drawn.
class TFillRecorder : public TZTWinGraphicInterface {
 public:
  void FillRect(TCanvas* canvas, const TRect& r) override {
    fills.push_back({r, canvas->Brush().Color(), canvas->Brush().Style(), canvas->Pen().Style()});
  }
  std::vector<TRect> Rects() const {
    std::vector<TRect> rects;
    for (const TFilled& f : fills) rects.push_back(f.rect);
    return rects;
  }
  std::vector<TFilled> fills;
};

class TParaStyleHolder : public platform::TComponent {
 public:
  explicit TParaStyleHolder(platform::TComponent* owner = nullptr) : TComponent(owner) {}

  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TParaStyleHolder>("TParaStyleHolder", &platform::TComponent::StaticClassInfo())
            .Collection("ParaStyles", [](TParaStyleHolder& h) { return &h.paraStyles; })
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TParaInfos paraStyles{this};
};

}  // namespace zt::para_test
