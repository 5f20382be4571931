// The message of the platform exception a call throws, for tests of error texts.
#pragma once

#include <string>

#include "platform/rtl/exceptions.h"

namespace platform::test {

template <typename Fn>
std::string MessageOf(Fn&& fn) {
  try {
    fn();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

}  // namespace platform::test
