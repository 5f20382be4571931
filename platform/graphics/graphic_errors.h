// The exceptions of the picture classes and codecs.
#pragma once

#include "platform/rtl/exceptions.h"

namespace platform {

// Bad picture data ("Bitmap image is not valid", "Icon image is not valid", ...).
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};
// Picture data declaring far more pixels than it holds (a run-length picture of millions of
// rows in a few bytes): refused before any buffer is made.
class EPictureTooLarge : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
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
