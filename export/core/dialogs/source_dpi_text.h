// The Source DPI edit of the setup dialogs: -1 (a picture keeps its own pixel size) or a
// resolution from 1 up. Anything else would give pictures no size or a negative one.
#pragma once

#include <string_view>

#include "platform/rtl/types.h"

namespace ox {

// The edit's text as a Source DPI; EConvertError for a text that is no whole number and for
// 0 or a negative value other than -1.
platform::Integer SourceDPIFromText(std::string_view Text);

}  // namespace ox
