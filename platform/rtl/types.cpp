#include "platform/rtl/types.h"

#include <array>
#include <atomic>
#include <iterator>

namespace platform {
namespace {

// The classic light desktop scheme, indexed by the system colour's low byte.
constexpr std::uint32_t kClassicSystemColors[] = {
    RGB(0xC8, 0xC8, 0xC8),  // scroll bar
    RGB(0x00, 0x00, 0x00),  // background
    RGB(0x99, 0xB4, 0xD1),  // active caption
    RGB(0xBF, 0xCD, 0xDB),  // inactive caption
    RGB(0xF0, 0xF0, 0xF0),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x64, 0x64, 0x64),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0x00, 0x00, 0x00),  // caption text
    RGB(0xB4, 0xB4, 0xB4),  // active border
    RGB(0xF4, 0xF7, 0xFC),  // inactive border
    RGB(0xAB, 0xAB, 0xAB),  // application work space
    RGB(0x00, 0x78, 0xD7),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xF0, 0xF0, 0xF0),  // button face
    RGB(0xA0, 0xA0, 0xA0),  // button shadow
    RGB(0x6D, 0x6D, 0x6D),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0x00, 0x00, 0x00),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x69, 0x69, 0x69),  // 3D dark shadow
    RGB(0xE3, 0xE3, 0xE3),  // 3D light
    RGB(0x00, 0x00, 0x00),  // info text
    RGB(0xFF, 0xFF, 0xE1),  // info background
};
constexpr std::size_t kSystemColorCount = std::size(kClassicSystemColors);

// The values in force: set on the interface thread, read by any thread that draws.
std::array<std::atomic<std::uint32_t>, kSystemColorCount>& SystemColors() {
  static std::array<std::atomic<std::uint32_t>, kSystemColorCount> colors;
  static const bool filled = [] {
    for (std::size_t i = 0; i < kSystemColorCount; ++i) colors[i].store(kClassicSystemColors[i]);
    return true;
  }();
  (void)filled;
  return colors;
}

}  // namespace

std::uint32_t ColorToRGB(TColor color) {
  auto value = static_cast<std::uint32_t>(color);
  if ((value & 0xFF000000u) == 0xFF000000u) {
    std::uint32_t index = value & 0xFF;
    return index < kSystemColorCount ? SystemColors()[index].load(std::memory_order_relaxed) : 0;
  }
  return value & 0x00FFFFFFu;
}

void SetSystemColorRGB(int index, std::uint32_t rgb) {
  if (index >= 0 && static_cast<std::size_t>(index) < kSystemColorCount)
    SystemColors()[static_cast<std::size_t>(index)].store(rgb & 0x00FFFFFFu, std::memory_order_relaxed);
}

void ResetSystemColors() {
  for (std::size_t i = 0; i < kSystemColorCount; ++i) SystemColors()[i].store(kClassicSystemColors[i]);
}

}  // namespace platform
