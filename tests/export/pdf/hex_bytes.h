// Bytes as the PDF tests compare them: two upper-case hexadecimal digits each.
#pragma once

#include <string>
#include <string_view>

#include "export/core/support/export_utils.h"

namespace ox_pdf_test {

inline std::string Hex(std::string_view bytes) { return ox::BinToHexStr(bytes); }

}  // namespace ox_pdf_test
