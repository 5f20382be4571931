/*
 * Converts the text of a Source DPI edit, leaving non-numeric text to StrToInt's own error and
 * checking the range afterwards.
 */
#include "export/core/dialogs/source_dpi_text.h"

#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace ox {

platform::Integer SourceDPIFromText(std::string_view Text) {
  const platform::Integer dpi = platform::StrToInt(Text);
  if (dpi != -1 && dpi < 1)
    throw platform::EConvertError("'" + std::string(Text) + "' is not a valid Source DPI (-1 or a whole number from 1)");
  return dpi;
}

}  // namespace ox
