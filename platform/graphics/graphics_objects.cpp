/*
 * Holds the drawing properties of fonts, pens and brushes and turns them into GDI handles on
 * demand. Setters store a value, drop the cached handle and fire OnChange; the next Handle() call
 * builds a new one from the current properties. Values that are not part of the handle, the font
 * colour and the pen mode, fire OnChange alone. A font can also take over an existing handle and
 * read its properties back from it. A handle obtained from Handle() is therefore good only until
 * the object next changes or is destroyed.
 */
#include "platform/graphics/graphics_objects.h"

#include <algorithm>

#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pen_brush.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace platform {

TGraphicsObject::~TGraphicsObject() { ReleaseHandle(); }

// The object owns its handle, so it is deleted here; zeroing it makes a second call harmless and
// tells Handle() to build anew.
void TGraphicsObject::ReleaseHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = 0;
}

void TGraphicsObject::Changed() {
  // The handle goes before the callback, so a listener that calls Handle() gets one with the new
  // properties.
  ReleaseHandle();
  if (OnChange) OnChange(*this);
}

// ---- TFont ----

TFont::TFont() = default;

void TFont::Assign(const TFont& source) {
  if (this == &source) return;
  name_ = source.name_;
  // A different resolution keeps the point size, not the pixel height: -16 at 96 per inch is 12
  // points, which becomes -20 at 120. The target's own pixelsPerInch_ stays.
  height_ = source.pixelsPerInch_ == pixelsPerInch_ ? source.height_
                                                     : -MulDiv(source.Size(), pixelsPerInch_, 72);
  style_ = source.style_;
  color_ = source.color_;
  charset_ = source.charset_;
  pitch_ = source.pitch_;
  familyClass_ = source.familyClass_;
  orientation_ = source.orientation_;
  PropertiesChanged();
}

void TFont::PropertiesChanged() {
  // From here on the handle comes from the properties again. While adopted_ is set, setters go
  // ahead even for an equal value, since an adopted handle may carry details the properties do not
  // hold.
  adopted_ = false;
  Changed();
}

void TFont::SetName(const std::string& name) {
  if (name == name_ && !adopted_) return;
  name_ = name;
  PropertiesChanged();
}

void TFont::SetHeight(Integer height) {
  if (height == height_ && !adopted_) return;
  height_ = height;
  PropertiesChanged();
}

Integer TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// A positive size gives a negative height, which GDI takes as character height without internal
// leading: 12 points at 96 per inch is -16.
void TFont::SetSize(Integer size) { SetHeight(-MulDiv(size, pixelsPerInch_, 72)); }

void TFont::SetStyle(TFontStyles style) {
  if (style == style_ && !adopted_) return;
  style_ = style;
  PropertiesChanged();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  if (OnChange) OnChange(*this);  // the colour is not part of the handle
}

void TFont::SetCharset(Byte charset) {
  if (charset == charset_ && !adopted_) return;
  charset_ = charset;
  PropertiesChanged();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_ && !adopted_) return;
  pitch_ = pitch;
  PropertiesChanged();
}

void TFont::SetFamilyClass(Byte familyClass) {
  // The low bits belong to the pitch, so they are cut off before comparing: 0x22 is stored as
  // 0x20.
  familyClass = static_cast<Byte>(familyClass & 0xF0);
  if (familyClass == familyClass_ && !adopted_) return;
  familyClass_ = familyClass;
  PropertiesChanged();
}

void TFont::SetOrientation(Integer tenthsOfDegree) {
  if (tenthsOfDegree == orientation_ && !adopted_) return;
  orientation_ = tenthsOfDegree;
  PropertiesChanged();
}

LOGFONTW TFont::ToLogFont() const {
  LOGFONTW lf;
  lf.lfHeight = height_;
  lf.lfEscapement = orientation_;
  lf.lfOrientation = orientation_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = charset_;
  lf.lfPitchAndFamily = static_cast<Byte>(
      familyClass_ | (pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH));
  std::u16string face = UTF8ToUTF16(name_);
  // Leaves room for the terminator: a longer name is cut to LF_FACESIZE - 1 UTF-16 units.
  std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), n, lf.lfFaceName);
  lf.lfFaceName[n] = 0;
  return lf;
}

HFONT TFont::Handle() {
  if (!handle_) handle_ = CreateFontIndirectW(ToLogFont());
  return handle_;
}

void TFont::SetHandle(HFONT handle) {
  LOGFONTW lf;
  // The current handle, or one that yields no full LOGFONTW, leaves the font untouched. An
  // accepted handle is owned from now on.
  if (handle == handle_ || GetFontObjectW(handle, sizeof lf, &lf) != static_cast<int>(sizeof lf)) return;
  ReleaseHandle();
  handle_ = handle;
  adopted_ = true;
  // The fields are set directly because the setters would delete the handle just adopted. The
  // properties can be coarser than the handle: a weight of 900 reads back as plain bold.
  std::u16string face(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  name_ = UTF16ToUTF8(face);
  height_ = lf.lfHeight;
  style_ = TFontStyles();
  if (lf.lfWeight >= FW_BOLD) style_.Include(fsBold);
  if (lf.lfItalic) style_.Include(fsItalic);
  if (lf.lfUnderline) style_.Include(fsUnderline);
  if (lf.lfStrikeOut) style_.Include(fsStrikeOut);
  charset_ = lf.lfCharSet;
  Byte pitch = lf.lfPitchAndFamily & 3;
  pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  familyClass_ = static_cast<Byte>(lf.lfPitchAndFamily & 0xF0);
  orientation_ = lf.lfEscapement;
  if (OnChange) OnChange(*this);
}

// ---- TPen ----

int PenModeToROP2(TPenMode mode) {
  // Indexed by the mode's value, so the entries must stay in the order of TPenMode.
  static constexpr int kRop2[] = {R2_BLACK,      R2_WHITE,       R2_NOP,         R2_NOT,
                                  R2_COPYPEN,    R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,    R2_NOTMASKPEN,  R2_XORPEN,      R2_NOTXORPEN};
  return kRop2[mode];
}

void TPen::Assign(const TPen& source) {
  if (this == &source) return;
  color_ = source.color_;
  width_ = source.width_;
  style_ = source.style_;
  mode_ = source.mode_;
  Changed();
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TPen::SetWidth(Integer width) {
  // A negative width is ignored; zero is accepted.
  if (width < 0 || width == width_) return;
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // The mode is not used in creating the pen, so the handle is kept.
  if (OnChange) OnChange(*this);
}

HPEN TPen::Handle() {
  if (!handle_) {
    static constexpr std::uint32_t kStyles[] = {PS_SOLID, PS_DASH,        PS_DOT,       PS_DASHDOT,  PS_DASHDOTDOT,
                                                PS_NULL,  PS_INSIDEFRAME, PS_USERSTYLE, PS_ALTERNATE};
    std::uint32_t style = kStyles[style_];
    // Both styles give the same cosmetic alternate pen, one pixel wide whatever width_ says.
    if (style == PS_ALTERNATE || style == PS_USERSTYLE) {
      LOGBRUSH lb{BS_SOLID, ColorRef(static_cast<TColor>(ColorToRGB(color_))), 0};
      handle_ = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
    } else {
      handle_ = CreatePen(static_cast<int>(style), width_, ColorToRGB(color_));
    }
  }
  return handle_;
}

// ---- TBrush ----

void TBrush::Assign(const TBrush& source) {
  if (this == &source) return;
  color_ = source.color_;
  style_ = source.style_;
  // Both brushes then refer to the same bitmap; its pixels are not copied.
  bitmap_ = source.bitmap_;
  Changed();
}

void TBrush::SetColor(TColor color) {
  if (color == color_ && style_ != bsClear) return;
  color_ = color;
  // A colour makes a clear brush solid, even when it equals the stored one.
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TBrush::SetBitmap(TBitmap* bitmap) {
  if (bitmap == bitmap_) return;
  bitmap_ = bitmap;
  Changed();
}

HBRUSH TBrush::Handle() {
  if (!handle_) {
    COLORREF rgb = ColorToRGB(color_);
    // A non-empty bitmap wins over style and colour; an empty one falls through to them. The
    // pattern copies the pixels now, so later drawing on the bitmap does not reach an existing
    // handle.
    if (bitmap_ && !bitmap_->Empty()) {
      TBrushPattern pattern;
      pattern.width = bitmap_->Width();
      pattern.height = bitmap_->Height();
      pattern.monochrome = bitmap_->Monochrome();
      pattern.pixels.reserve(static_cast<std::size_t>(pattern.width) * pattern.height);
      for (Integer y = 0; y < pattern.height; ++y)
        for (Integer x = 0; x < pattern.width; ++x) pattern.pixels.push_back(static_cast<std::uint32_t>(bitmap_->GetPixel(x, y)));
      handle_ = CreatePatternBrush(pattern);
    } else if (style_ == bsSolid) {
      handle_ = CreateSolidBrush(rgb);
    } else if (style_ == bsClear) {
      LOGBRUSH lb{BS_NULL, 0, 0};
      handle_ = CreateBrushIndirect(&lb);
    } else {
      // Maps by offset: bsHorizontal becomes HS_HORIZONTAL and the styles after it follow, so both
      // sequences must keep the same order.
      handle_ = CreateHatchBrush(static_cast<int>(style_) - bsHorizontal + HS_HORIZONTAL, rgb);
    }
  }
  return handle_;
}

}  // namespace platform
