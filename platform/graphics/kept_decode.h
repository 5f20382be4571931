// A decode of a picture made for one draw (a JPEG at an eighth of its size, a large PNG averaged
// down), kept for the next draw of that picture at that size. Every picture's kept decodes share
// one budget, the least recently drawn given up first: a document of many large pictures drawn
// one after another holds a few of them decoded, not one for each.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/graphics/pixel_surface.h"

namespace platform {

class TKeptDecode {
 public:
  // What all pictures keep together at most, and one decode at most.
  static constexpr std::size_t kBudgetBytes = std::size_t{32} << 20;
  static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

  // The decode kept for `size` (the picture's own measure of the reduction), null when there
  // is none or it was given up.
  std::shared_ptr<const TPixelSurface> Find(int size) const;
  // Keeps `pixels` for `size` when they fit a single decode's share.
  void Keep(int size, const std::shared_ptr<const TPixelSurface>& pixels);
  void Forget();

 private:
  std::weak_ptr<const TPixelSurface> pixels_;
  int size_ = 0;
};

}  // namespace platform
