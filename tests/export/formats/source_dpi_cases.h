// What the setup dialogs make of a Source DPI edit: -1 (the picture's own pixels) and whole
// numbers from 1 are stored; 0 and other negative values would give pictures no size or a
// negative one, so OK refuses them like a text that is no number and keeps the dialog open.
#pragma once

#include <vector>

#include "platform/rtl/types.h"

namespace ox_test {

struct SourceDpiCase {
  const char16_t* text;
  bool accepted;
  platform::Integer stored;  // the setting after OK, 96 before it
};

inline std::vector<SourceDpiCase> SourceDpiCases() {
  return {{u"0", false, 96}, {u"-2", false, 96}, {u"-1", true, -1}, {u"96", true, 96}, {u"300", true, 300}};
}

}  // namespace ox_test
