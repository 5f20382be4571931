// The exception class of the rich-text family, raised with fixed English messages.
#pragma once

#include "platform/rtl/exceptions.h"

namespace zt {

class EZentrovaError : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

inline constexpr const char* errUnicodeOperation = "Can't perform Unicode operation";

}  // namespace zt
