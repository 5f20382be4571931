// A small style sheet stand-in for style tests: a component that owns a text style collection
// and answers what styles ask of their sheet.
#pragma once

#include <cmath>
#include <string>

#include "foundation/device_units.h"
#include "foundation/styles/text_styles.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace zt::style_test {

// The component stream of a component: equal bytes mean equal published state.
inline std::string Written(platform::TComponent& component) {
  platform::TMemoryStream stream;
  platform::WriteComponentToStream(stream, component);
  std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
  // Writing leaves the position at the end of the data, so without this rewind ReadBuffer would
  // have nothing left to read.
  stream.SetPosition(0);
  stream.ReadBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  return bytes;
}

// Tests set the public fields directly. The getters read them at each call, so a change shows in
// the next answer without a setter or a notification.
class TTestSheet : public platform::TComponent, public IZTStyleSheet {
 public:
  explicit TTestSheet(platform::TComponent* owner = nullptr) : platform::TComponent(owner) {}

  static const platform::TClassInfo& StaticClassInfo() {
    // Built once, on the first call. The lambda returns the address of the member, so streaming
    // works on the sheet's own collection and not on a copy.
    static const platform::TClassInfo info =
        platform::TClassBuilder<TTestSheet>("TZTTestStyleSheet", &platform::TComponent::StaticClassInfo())
            .Collection("TextStyles", [](TTestSheet& s) { return &s.styles; })
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TZTStyleUnits Units() const override { return units; }
  // Twips to pixels at 96 ppi, never 0 for a non-zero length.
  Integer GetAsPixels(TZTStyleLength v) const override {
    if (units == ztstuPixels) return v;
    // In a twips sheet 720 gives 48, while 1 gives about 0.07 and rounds to 0, which the next line
    // lifts to 1 (-1 becomes -1).
    const Integer r = static_cast<Integer>(platform::Round(v / 1440.0L * 96));
    return r == 0 && v != 0 ? (v > 0 ? 1 : -1) : r;
  }
  Integer GetAsTwips(TZTStyleLength v) const override {
    // One pixel is 15 twips, so a non-zero pixel length cannot round to 0 and needs no guard here.
    return units == ztstuTwips ? v : static_cast<Integer>(platform::Round(v / 96.0L * 1440));
  }
  TZTStyleLength GetAsDifferentUnits(TZTStyleLength v, TZTStyleUnits u) const override {
    // The sheet's own units say how v is read; u picks only the result, and any value but
    // ztstuTwips gives pixels.
    return u == ztstuTwips ? GetAsTwips(v) : GetAsPixels(v);
  }
  bool DefaultUnicodeStyles() const override { return defaultUnicode; }
  TColor HoverColor() const override { return hoverColor; }
  TColor SelColor() const override { return selColor; }
  TColor SelTextColor() const override { return selTextColor; }
  TColor InactiveSelColor() const override { return inactiveSelColor; }
  TColor InactiveSelTextColor() const override { return inactiveSelTextColor; }
  TColor DisabledFontColor() const override { return disabledFontColor; }

  TZTStyleUnits units = ztstuPixels;
  bool defaultUnicode = true;
  TColor hoverColor = platform::clNone;
  TColor selColor = 0x112233;
  TColor selTextColor = 0x445566;
  TColor inactiveSelColor = 0x778899;
  TColor inactiveSelTextColor = 0xAABBCC;
  TColor disabledFontColor = platform::clNone;
  // Declared last, so the other fields hold their values before the collection receives the sheet.
  TFontInfos styles{this};
};

}  // namespace zt::style_test
