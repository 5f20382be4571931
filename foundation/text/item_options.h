// The option bits of a document item, kept in one byte.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zt {

enum TZTItemOption : std::uint8_t {
  ztioSameAsPrev = 0,       // continues the paragraph of the previous item
  ztioPageBreakBefore = 1,
  ztioBR = 2,               // line break before the item inside its paragraph
  ztioUnicode = 3,          // the text bytes are UTF-16LE
  ztioClearLeft = 4,
  ztioClearRight = 5,
  ztioGroupWithNext = 6,
};

// A set of TZTItemOption; `bits` is the byte stored in documents.
struct TZTItemOptions {
  std::uint8_t bits = 0;

  constexpr TZTItemOptions() = default;
  constexpr explicit TZTItemOptions(std::uint8_t b) : bits(b) {}
  constexpr TZTItemOptions(std::initializer_list<TZTItemOption> options) {
    for (TZTItemOption o : options) bits |= static_cast<std::uint8_t>(1u << o);
  }
  constexpr bool Contains(TZTItemOption o) const { return (bits >> o) & 1u; }
  constexpr void Include(TZTItemOption o) { bits |= static_cast<std::uint8_t>(1u << o); }
  constexpr void Exclude(TZTItemOption o) { bits &= static_cast<std::uint8_t>(~(1u << o)); }
  constexpr bool IsUnicode() const { return Contains(ztioUnicode); }
  friend constexpr bool operator==(TZTItemOptions, TZTItemOptions) = default;
};

// Only bits 0 to 5 are written into native-format headers.
constexpr std::uint8_t ZTFItemOptionsMask = 0x3F;

// What an item that opens a paragraph or a line holds of it, besides not continuing the line.
constexpr TZTItemOptions ZTLineStartOptions{ztioPageBreakBefore, ztioBR, ztioClearLeft, ztioClearRight};

// `options` of an item that continues the line before it.
constexpr TZTItemOptions ZTContinuingOptions(TZTItemOptions options) {
  options.bits &= static_cast<std::uint8_t>(~ZTLineStartOptions.bits);
  options.Include(ztioSameAsPrev);
  return options;
}

// `options` of an item that opens the paragraph or line that `start` opened.
constexpr TZTItemOptions ZTStartingOptions(TZTItemOptions options, TZTItemOptions start) {
  options = ZTContinuingOptions(options);
  options.Exclude(ztioSameAsPrev);
  options.bits |= static_cast<std::uint8_t>(start.bits & ZTLineStartOptions.bits);
  return options;
}

}  // namespace zt
