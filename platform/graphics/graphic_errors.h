// The exceptions of the picture classes and codecs.
#pragma once

#include "platform/rtl/exceptions.h"

namespace platform {

// Bad picture data ("Bitmap image is not valid", "Icon image is not valid", ...).
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
// An operation the picture does not allow ("Cannot change the size of an icon", ...).
class EInvalidGraphicOperation : public Exception {
 public:
  using Exception::Exception;
};
// A picture too large to hold ("Out of system resources").
class EOutOfResources : public EOutOfMemory {
 public:
  using EOutOfMemory::EOutOfMemory;
};

}  // namespace platform
