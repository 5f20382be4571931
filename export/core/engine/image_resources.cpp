/*
 * Keeps pictures in a list addressed by index, with bounds checked on reading and replacing, and
 * holds brush patterns in a second list that freeing the pictures does not touch.
 */
#include "export/core/engine/image_resources.h"

namespace ox {

Integer ToxImageResources::AddGraphic(std::unique_ptr<platform::TGraphic> graphic, bool resource) {
  entries_.push_back(Entry{std::move(graphic), resource});
  return Count() - 1;
}

void ToxImageResources::SetGraphic(Integer index, std::unique_ptr<platform::TGraphic> graphic) {
  if (index >= 0 && index < Count()) entries_[static_cast<std::size_t>(index)].graphic = std::move(graphic);
}

void ToxImageResources::RemoveLast() {
  if (!entries_.empty()) entries_.pop_back();
}

platform::TGraphic* ToxImageResources::Graphic(Integer index) const {
  return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)].graphic.get() : nullptr;
}

void ToxImageResources::FreeGraphics() {
  for (Entry& entry : entries_)
    if (!entry.resource) entry.graphic.reset();
}

platform::TBitmap* ToxImageResources::KeepPattern(std::unique_ptr<platform::TBitmap> pattern) {
  patterns_.push_back(std::move(pattern));
  // The list holds pointers, so its growth does not move bitmaps handed out earlier.
  return patterns_.back().get();
}

}  // namespace ox
