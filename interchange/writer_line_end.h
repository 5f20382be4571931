// The line end of the HTML and RTF writers' output, as the files of other programs have it.
#pragma once

namespace zt {

constexpr const char* kWriterLineEnd = "\r\n";

}  // namespace zt
