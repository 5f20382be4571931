/*
 * Shares decoded surfaces through one mutex-guarded, process-wide list that owns them, while each
 * TKeptDecode holds just a weak pointer. Keep puts a surface at the front of the list and Find
 * moves it back there. Eviction from the tail lets the weak pointer expire once no draw holds the
 * surface, so a later Find answers null.
 */
#include "platform/graphics/kept_decode.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace platform {
namespace {

// The kept decodes, the most recently drawn first; they live while they are listed here (and
// while a draw holds them).
class TKeptDecodes {
 public:
  static TKeptDecodes& Instance() {
    static TKeptDecodes decodes;
    return decodes;
  }

  void Add(std::shared_ptr<const TPixelSurface> pixels) {
    const std::lock_guard<std::mutex> lock(mutex_);
    bytes_ += pixels->BitsSize();
    kept_.push_front(std::move(pixels));
    // The newest entry stays listed whatever its size, so Add cannot evict what it was just given.
    while (bytes_ > TKeptDecode::kBudgetBytes && kept_.size() > 1) {
      bytes_ -= kept_.back()->BitsSize();
      kept_.pop_back();
    }
  }

  void Touch(const TPixelSurface* pixels) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const auto& p) { return p.get() == pixels; });
    if (found != kept_.end()) kept_.splice(kept_.begin(), kept_, found);
  }

 private:
  std::mutex mutex_;
  std::list<std::shared_ptr<const TPixelSurface>> kept_;
  std::size_t bytes_ = 0;
};

}  // namespace

std::shared_ptr<const TPixelSurface> TKeptDecode::Find(int size) const {
  if (size != size_) return nullptr;
  std::shared_ptr<const TPixelSurface> pixels = pixels_.lock();
  // The lock above already holds the surface, so an eviction by another thread before Touch leaves
  // it valid.
  if (pixels) TKeptDecodes::Instance().Touch(pixels.get());
  return pixels;
}

void TKeptDecode::Keep(int size, const std::shared_ptr<const TPixelSurface>& pixels) {
  Forget();
  if (!pixels || pixels->BitsSize() > kMaxBytes) return;
  TKeptDecodes::Instance().Add(pixels);
  pixels_ = pixels;
  size_ = size;
}

void TKeptDecode::Forget() {
  pixels_.reset();
  size_ = 0;
}

}  // namespace platform
