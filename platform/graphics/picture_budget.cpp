/*
 * Admits pictures against a running total of pixel memory.
 */
#include "platform/graphics/picture_budget.h"

namespace platform {

std::optional<std::string> TPictureMemoryBudget::Admit(const TGraphic& graphic) {
  const Int64 bytes = graphic.PixelMemory();
  // Comparing with what is left avoids the overflow that used_ + bytes could reach for a huge
  // picture.
  if (bytes <= limit_ - used_) {
    used_ += bytes;
    return std::nullopt;
  }
  return "a picture of " + std::to_string(graphic.Width()) + " x " + std::to_string(graphic.Height()) +
         " pixels was left out: the document's pictures may take " + std::to_string(limit_ >> 20) + " MiB";
}

}  // namespace platform
