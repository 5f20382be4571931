/*
 * Supplies the font for text markers, with a default name and size that the constructor, the
 * storing conditions and the default test share, so a change to either constant reaches all of
 * them. The class info publishes the base font's accessors and decides which values are worth
 * storing. Size can be set by name but is not stored, because Height carries it. Two comparisons
 * complete the class, one against the defaults and one against another font.
 */
#include "foundation/styles/list_marker_font.h"

#include "platform/classes/class_builder.h"
#include "platform/classes/ident_maps.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"

namespace zt {

using platform::TFont;
using platform::TFontPitch;
using platform::TFontStyles;

namespace {
constexpr const char* kDefaultName = "Arial";
constexpr platform::Integer kDefaultSize = 8;
}  // namespace

TZTMarkerFont::TZTMarkerFont() {
  SetName(kDefaultName);
  SetSize(kDefaultSize);
}

const platform::TClassInfo& TZTMarkerFont::StaticClassInfo() {
  static const platform::TClassInfo info =
      platform::TClassBuilder<TZTMarkerFont>("TZTMarkerFont", nullptr)
          .Int("Charset", &TFont::Charset, &TFont::SetCharset, platform::CharsetIdents())
          .Default(platform::DEFAULT_CHARSET)
          .Int("Color", &TFont::Color, &TFont::SetColor, platform::ColorIdents())
          .Default(platform::clWindowText)
          .Int("Height", &TFont::Height, &TFont::SetHeight)
          .Stored([](TZTMarkerFont& f) { return f.Size() != kDefaultSize; })
          .String("Name", &TFont::Name, &TFont::SetName)
          .Stored([](TZTMarkerFont& f) { return f.Name() != kDefaultName; })
          .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"})
          .Default(platform::fpDefault)
          .Int("Size", &TFont::Size, &TFont::SetSize)
          .Stored(false)
          .SetOf(
              "Style", [](TZTMarkerFont& f) { return f.Style().bits; },
              [](TZTMarkerFont& f, platform::Byte bits) {
                TFontStyles s;
                // The mask keeps the four bits that have names below: 0x13 becomes 0x03.
                s.bits = bits & 0x0F;
                f.SetStyle(s);
              },
              {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
          .Default(0)
          .Build();
  return info;
}

// The name is compared without case, unlike in the storing condition above: "arial" is a default
// here but is still stored.
bool TZTMarkerFont::IsDefault() const {
  return Size() == kDefaultSize && Color() == platform::clWindowText && Charset() == platform::DEFAULT_CHARSET &&
         Style() == TFontStyles() && platform::SameText(Name(), kDefaultName);
}

// Pitch takes no part: two fonts that differ only in pitch are equal.
bool TZTMarkerFont::IsEqual(const TFont& font) const {
  return Height() == font.Height() && Style() == font.Style() && Color() == font.Color() &&
         Charset() == font.Charset() && platform::SameText(Name(), font.Name());
}

}  // namespace zt
