// What the pixels of one document's pictures may take together, whatever road they come by
// (RTF, the native format, a field's picture file, a paste): a few hundred bytes of a document
// can name pictures of gigabytes. Every reader keeps one budget for a read and asks it before it
// keeps a picture; a picture it refuses is left out, with the budget's message as the warning.
#pragma once

#include <optional>
#include <string>

#include "platform/graphics/graphic.h"
#include "platform/rtl/types.h"

namespace platform {

// As much as one picture may take (MaxImageBytes), which a desktop affords several times over.
constexpr Int64 kDefaultPictureMemoryBudget = Int64{512} << 20;

class TPictureMemoryBudget {
 public:
  explicit TPictureMemoryBudget(Int64 limit = kDefaultPictureMemoryBudget) : limit_(limit) {}

  Int64 Limit() const { return limit_; }
  Int64 Used() const { return used_; }
  // Counts the picture's PixelMemory when it fits what is left and answers nothing; otherwise
  // counts nothing and answers why the picture is left out, as the reader tells the user.
  std::optional<std::string> Admit(const TGraphic& graphic);

 private:
  Int64 limit_;
  Int64 used_ = 0;
};

}  // namespace platform
