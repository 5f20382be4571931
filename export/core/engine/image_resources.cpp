#include "export/core/engine/image_resources.h"

namespace ox {

Integer ToxImageResources::AddGraphic(std::unique_ptr<platform::TGraphic> graphic) {
  graphics_.push_back(std::move(graphic));
  return Count() - 1;
}

platform::TGraphic* ToxImageResources::Graphic(Integer index) const {
  return index >= 0 && index < Count() ? graphics_[static_cast<std::size_t>(index)].get() : nullptr;
}

void ToxImageResources::FreeGraphics() {
  for (auto& graphic : graphics_) graphic.reset();
}

}  // namespace ox
