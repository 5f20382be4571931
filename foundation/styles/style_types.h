// Small types shared by the style kinds and the style sheet.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/rtl/types.h"

namespace zt {

// Unit of every style length of a style sheet.
enum TZTStyleUnits { ztstuPixels, ztstuTwips };
// A length in the style sheet's units.
using TZTStyleLength = platform::Integer;
// Identifier of a style template; -1 for none.
using TZTStyleTemplateId = platform::Integer;

enum TZTBiDiMode { ztbdUnspecified, ztbdLeftToRight, ztbdRightToLeft };

// How a piece of text is being drawn.
enum TZTTextDrawState {
  zttsSelected, zttsHover, zttsItemStart, zttsItemEnd, zttsDrawItemStart, zttsDrawItemEnd,
  zttsControlFocused, zttsSpecialCharacters, zttstControlDisabled
};
// A set of TZTTextDrawState: bit s is state s.
struct TZTTextDrawStates {
  std::uint32_t bits = 0;
  constexpr TZTTextDrawStates() = default;
  constexpr TZTTextDrawStates(std::initializer_list<TZTTextDrawState> states) {
    for (TZTTextDrawState s : states) bits |= 1u << s;
  }
  constexpr bool Contains(TZTTextDrawState s) const { return (bits >> s) & 1u; }
  constexpr TZTTextDrawStates& Include(TZTTextDrawState s) { bits |= 1u << s; return *this; }
  constexpr TZTTextDrawStates& Exclude(TZTTextDrawState s) { bits &= ~(1u << s); return *this; }
  friend constexpr bool operator==(TZTTextDrawStates, TZTTextDrawStates) = default;
};

}  // namespace zt
