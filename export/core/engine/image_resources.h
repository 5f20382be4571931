// The pictures stored once per document (StoreImage) and referred to by index from image
// items. The entries own their pictures.
#pragma once

#include <memory>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/graphics/graphic.h"

namespace ox {

class ToxImageResources {
 public:
  Integer Count() const { return static_cast<Integer>(graphics_.size()); }
  Integer AddGraphic(std::unique_ptr<platform::TGraphic> graphic);
  // The picture at `index`; null outside the list and for a freed entry.
  platform::TGraphic* Graphic(Integer index) const;
  // Frees every stored picture; the entries stay, empty, so later indexes keep their meaning.
  void FreeGraphics();

 private:
  std::vector<std::unique_ptr<platform::TGraphic>> graphics_;
};

}  // namespace ox
