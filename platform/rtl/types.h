// Basic value types shared by every layer.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using Integer = std::int32_t;
using Cardinal = std::uint32_t;
using Word = std::uint16_t;
using Byte = std::uint8_t;
using Int64 = std::int64_t;
using Extended = long double;

// 8-bit text (bytes in some code page), UTF-16 text and UTF-8 text.
using AnsiString = std::string;
using RawByteString = std::string;
using UnicodeString = std::u16string;
using UTF8String = std::string;
using WideChar = char16_t;

// 0x00BBGGRR for RGB colours; a top byte 0xFF marks a system colour.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index)); }
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// Red, green and blue of a colour; system colours are resolved to the platform's values.
std::uint32_t ColorToRGB(TColor color);
// The value system colour `index` (clBtnFace's 15) resolves to from now on: a window back end
// gives the desktop theme's; other indexes are ignored. Reset: the classic light scheme again.
void SetSystemColorRGB(int index, std::uint32_t rgb);
void ResetSystemColors();
constexpr Byte GetRValue(std::uint32_t rgb) { return static_cast<Byte>(rgb & 0xFF); }
constexpr Byte GetGValue(std::uint32_t rgb) { return static_cast<Byte>((rgb >> 8) & 0xFF); }
constexpr Byte GetBValue(std::uint32_t rgb) { return static_cast<Byte>((rgb >> 16) & 0xFF); }
constexpr std::uint32_t RGB(Byte r, Byte g, Byte b) { return r | (g << 8) | (static_cast<std::uint32_t>(b) << 16); }

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TPoint {
  Integer x = 0;
  Integer y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  Integer cx = 0;
  Integer cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  Integer left = 0;
  Integer top = 0;
  Integer right = 0;
  Integer bottom = 0;
  Integer Width() const { return right - left; }
  Integer Height() const { return bottom - top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(Integer l, Integer t, Integer r, Integer b) { return TRect{l, t, r, b}; }
inline TPoint Point(Integer x, Integer y) { return TPoint{x, y}; }

}  // namespace platform
