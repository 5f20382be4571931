// The framework's font, pen and brush objects: properties that realise a device-layer handle
// on demand. Changing a property drops the handle and fires OnChange.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/gdi/gdi_types.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

namespace platform {

class TBitmap;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

struct TFontStyles {
  Byte bits = 0;
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) bits |= static_cast<Byte>(1u << s);
  }
  constexpr bool Contains(TFontStyle s) const { return (bits >> s) & 1u; }
  constexpr void Include(TFontStyle s) { bits |= static_cast<Byte>(1u << s); }
  constexpr void Exclude(TFontStyle s) { bits &= static_cast<Byte>(~(1u << s)); }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;
};

enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TGraphicsObject;

// The change handler of a graphics object, kept behind a pointer: most fonts, pens and brushes
// never get one, and an empty handler then costs a pointer instead of a whole std::function.
class TGraphicsObjectChangeHandler {
 public:
  using TFunction = std::function<void(TGraphicsObject&)>;
  TGraphicsObjectChangeHandler() = default;
  TGraphicsObjectChangeHandler& operator=(std::nullptr_t) {
    function_.reset();
    return *this;
  }
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TGraphicsObjectChangeHandler> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
  TGraphicsObjectChangeHandler& operator=(F&& handler) {
    TFunction function(std::forward<F>(handler));
    if (function) {
      function_ = std::make_unique<TFunction>(std::move(function));
    } else {
      function_.reset();
    }
    return *this;
  }
  explicit operator bool() const { return function_ != nullptr; }
  void operator()(TGraphicsObject& object) const { (*function_)(object); }

 private:
  std::unique_ptr<TFunction> function_;
};

// A device-layer handle owned by one graphics object.
class TGraphicsObject : public TObject {
 public:
  ~TGraphicsObject() override;
  TGraphicsObjectChangeHandler OnChange;

 protected:
  void Changed();
  void ReleaseHandle();
  HGDIOBJ handle_ = 0;
};

class TFont : public TGraphicsObject {
 public:
  TFont();
  void Assign(const TFont& source);

  // Face name in UTF-8.
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Height in pixels: negative for the character height, positive for the cell height.
  Integer Height() const { return height_; }
  void SetHeight(Integer height);
  // Size in points: -MulDiv(Height, 72, PixelsPerInch).
  Integer Size() const;
  void SetSize(Integer size);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  Byte Charset() const { return charset_; }
  void SetCharset(Byte charset);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  // The family class (FF_ROMAN, FF_SWISS, ...): guides the choice of an installed face for a
  // name that is not installed.
  Byte FamilyClass() const { return familyClass_; }
  void SetFamilyClass(Byte familyClass);
  Integer Orientation() const { return orientation_; }
  void SetOrientation(Integer tenthsOfDegree);
  // The resolution Size converts with; per font object.
  Integer PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(Integer ppi) { pixelsPerInch_ = ppi; }

  // The font handle, made from the properties on first use.
  HFONT Handle();
  // Adopts a handle: the properties take its values and the font owns it. Its LOGFONT may say
  // more than the properties can (a width): setting any property but the colour afterwards, even
  // to the value it has, makes the font from the properties again.
  void SetHandle(HFONT handle);
  LOGFONTW ToLogFont() const;

 private:
  std::string name_ = "Tahoma";
  Integer height_ = -11;
  TFontStyles style_;
  TColor color_ = clWindowText;
  Byte charset_ = 1;  // DEFAULT_CHARSET
  TFontPitch pitch_ = fpDefault;
  Byte familyClass_ = 0;  // FF_DONTCARE
  Integer orientation_ = 0;
  Integer pixelsPerInch_ = 96;
  bool adopted_ = false;  // the handle was adopted, not made from the properties

  void PropertiesChanged();
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
// The binary raster operation of a pen mode.
int PenModeToROP2(TPenMode mode);

class TPen : public TGraphicsObject {
 public:
  void Assign(const TPen& source);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  Integer Width() const { return width_; }
  void SetWidth(Integer width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  // The mode is a device-context setting applied when the pen is selected.
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);
  HPEN Handle();

 private:
  TColor color_ = clBlack;
  Integer width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
 public:
  void Assign(const TBrush& source);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  // A pattern bitmap (not owned); null for none.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* bitmap);
  HBRUSH Handle();

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
};

}  // namespace platform
