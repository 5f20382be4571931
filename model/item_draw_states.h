// How an item is being drawn: selection, focus, printing and the like, one bit each.
#pragma once

#include <cstdint>

namespace zt {

enum TZTItemDrawState : std::uint8_t {
  ztidsSelected,
  ztidsCurrent,
  ztidsHover,
  ztidsPrinting,
  ztidsPreview,
  ztidsPreviewCorrection,
  ztidsControlFocused,
  ztidsControlDisabled,
  ztidsPrintSimulation,
  ztidsRTL,
  ztidsShowSpecialCharacters,
  ztidsCanUseCustomPPI,
  ztidsDrawInplaceOnMainCanvas,
};

struct TZTItemDrawStates {
  std::uint32_t bits = 0;
  constexpr bool Contains(TZTItemDrawState s) const { return (bits >> s) & 1u; }
  constexpr void Include(TZTItemDrawState s) { bits |= std::uint32_t{1} << s; }
  constexpr void Exclude(TZTItemDrawState s) { bits &= ~(std::uint32_t{1} << s); }
};

}  // namespace zt
