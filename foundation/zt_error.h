// The exception class of the rich-text family, raised with fixed English messages.
#pragma once

#include <cstddef>

#include "platform/rtl/exceptions.h"

namespace zt {

class EZentrovaError : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

inline constexpr const char* errUnicodeOperation = "Can't perform Unicode operation";

// Raw UTF-16 text must have an even byte length.
inline void CheckUnicodeByteLength(std::size_t byteLength) {
  if (byteLength % 2 != 0) throw EZentrovaError(errUnicodeOperation);
}

}  // namespace zt
