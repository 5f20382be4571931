// The bytes a graphic writes to a stream, for tests of picture formats.
#pragma once

#include <string>

#include "platform/graphics/graphic.h"
#include "platform/rtl/streams.h"

namespace platform::test {

inline std::string Saved(const TGraphic& g) {
  TStringStream s;
  g.SaveToStream(s);
  return s.DataString();
}

}  // namespace platform::test
